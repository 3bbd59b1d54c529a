#pragma once

#include "roster/roster.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <variant>

// A report of a marathon that a teacher keeps: a printable page and a table for a spreadsheet.
// Its numbers are those of one computation of the results, taken as they are; the pupils are
// the main page's lists with their ticks. Plain values in and out, so the rules are tested
// without a window.

// One row as a computation found it: the row file's bytes and what they add up to.
struct RowResult {
    QByteArray lines;
    // Nothing when a line is not a number: then badLine is that line, counted from 1.
    std::optional<qint32> total;
    qint64 badLine = 0;
};

struct MarathonResults {
    std::array<RowResult, 3> rows;
    // When the computation was made: the report is dated by it.
    QDateTime at;
};

// Each row's bytes summed on their own, a row with a bad line keeping that line instead of a
// total: the form of a marathon the archive keeps whatever its files hold.
MarathonResults ResultsOfRowFiles(const std::array<QByteArray, 3>& rows, const QDateTime& at);

inline const QString ReportTitle = QStringLiteral("Марафон: одномерный массив — итоги");
// A page lists this many scores of a row at most; the table always has them all.
inline constexpr int ListedScores = 200;

// The three totals in a chart: where each bar and the zero line stand, as fractions of the
// chart's height from its top, so totals below zero hang under the line.
struct ChartBar {
    qint32 total = 0;
    double top = 0;
    double bottom = 0;
    bool leads = false;
};
struct Chart {
    double zero = 1;
    std::array<ChartBar, 3> bars;
};
Chart ChartOf(qint32 t1, qint32 t2, qint32 t3);

struct ReportRow {
    QString caption;
    // The first ListedScores scores in file order, and how many more there are.
    QStringList scores;
    qint64 unlisted = 0;
    qint32 total = 0;
    QList<ShownPupil> pupils;
    int present = 0;
};

// Everything the printed page shows.
struct ReportPage {
    QString title;
    QString classroom;
    QString when;
    // What was played: the teacher's tasks by their title, or the built-in ones.
    QString tasks;
    QString leader;
    bool hasPupils = false;
    std::array<ReportRow, 3> rows;
    Chart chart;
};

// The page of a computation in which every row was summed. Pupils are given only when the
// class keeps a roster: sample names are nobody's, and the page then names the rows alone.
ReportPage MakeReportPage(const MarathonResults& results, const std::optional<ShownRoster>& pupils,
                          const QString& classroom);

// "… и ещё N" after the listed scores of a row.
QString UnlistedScores(qint64 count);

// One field of the table: nothing, a number, or a text.
using TableField = std::variant<std::monostate, qint64, QString>;
using TableLine = std::array<TableField, 6>;

// The table's lines in order, whatever file holds them: a header line; one line per score
// (row, its line in the row file, the score), then one per row with its total in a column of
// its own, so summing the score column never counts a total twice, then one per pupil. A score
// in the results' number form is a number; any other line is its text as typed.
void ForEachTableLine(const MarathonResults& results, const std::optional<ShownRoster>& pupils,
                      const std::function<void(const TableLine&)>& line);

// The table as text for a spreadsheet told how to read it, and for other tools: UTF-8 with a
// byte-order mark, ";" between fields, CR LF. A number is written as such; a text is quoted,
// and one a spreadsheet would run as a formula is preceded by "'".
QByteArray ReportCsv(const MarathonResults& results, const std::optional<ShownRoster>& pupils);

// A text as one field of the table.
QString CsvText(const QString& text);
