#pragma once

#include "report.h"

#include <QByteArray>

// The report's table as a workbook that opens by double-click in any spreadsheet: one sheet
// «Итоги» holding the lines of ForEachTableLine, numbers as numbers and everything else as
// text cells (which a spreadsheet never runs as formulas, so no text is guarded), the header
// line bold and frozen above the rest, every column as wide as its longest field.

inline const QString ReportSheet = QStringLiteral("Итоги");
// The most lines a sheet can hold.
inline constexpr qint64 SheetLines = 1048576;

// A sheet too short for every score ends the scores early with a line saying how many more
// the .csv table has, and still gives every total and pupil. Throws Failure, worded for the
// teacher, when the workbook cannot be made; it leaves nothing behind.
QByteArray ReportXlsx(const MarathonResults& results, const std::optional<ShownRoster>& pupils,
                      qint64 sheetLines = SheetLines);

// The line that stands for the scores a sheet had no room for.
QString ScoresNotInSheet(qint64 count);
