#include "reportxlsx.h"

#include "failure.h"
#include "rowscore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <variant>

namespace {

// The scratch folder is gone by the time the teacher reads this: name the one it was in.
[[noreturn]] void Fail()
{
    throw Failure(QStringLiteral("Итоги не сохранены: таблицу .xlsx не удалось составить во временной папке «%1» "
                                 "(нет места или нет доступа). Файлы баллов рядов не изменились.")
                      .arg(QDir::tempPath()));
}

// Widths in characters of the default font, as spreadsheets count them.
constexpr double NarrowestColumn = 6;
constexpr double WidestColumn = 60;

qsizetype Width(const TableField& field)
{
    if (const auto* number = std::get_if<qint64>(&field))
        return QString::number(*number).size();
    if (const auto* text = std::get_if<QString>(&field))
        return text->size();
    return 0;
}

class Sheet {
public:
    Sheet(lxw_workbook* book, lxw_worksheet* sheet) : sheet_(sheet), bold_(workbook_add_format(book))
    {
        format_set_bold(bold_);
        worksheet_freeze_panes(sheet_, 1, 0);
    }

    void write(const TableLine& line)
    {
        for (std::size_t column = 0; column < line.size(); ++column) {
            lxw_format* format = row_ == 0 ? bold_ : nullptr;
            const auto col = lxw_col_t(column);
            if (const auto* number = std::get_if<qint64>(&line[column]))
                keep(worksheet_write_number(sheet_, row_, col, double(*number), format));
            else if (const auto* text = std::get_if<QString>(&line[column]))
                keep(worksheet_write_string(sheet_, row_, col, text->toUtf8().constData(), format));
            widths_[column] = std::max(widths_[column], Width(line[column]));
        }
        ++row_;
    }

    lxw_row_t lines() const { return row_; }

    // Done last: the widths are known only once every line is written.
    void fitColumns()
    {
        for (std::size_t column = 0; column < widths_.size(); ++column) {
            // Room for a bold header and a cell's margins.
            const double width = std::clamp(double(widths_[column]) + 2, NarrowestColumn, WidestColumn);
            keep(worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), width, nullptr));
        }
    }

    bool failed() const { return error_ != LXW_NO_ERROR; }

private:
    void keep(lxw_error error)
    {
        if (error_ == LXW_NO_ERROR)
            error_ = error;
    }

    lxw_worksheet* sheet_;
    lxw_format* bold_;
    lxw_row_t row_ = 0;
    std::array<qsizetype, std::tuple_size_v<TableLine>> widths_{};
    lxw_error error_ = LXW_NO_ERROR;
};

// A score line has its line number in the second field; no other line has a number there.
bool IsScore(const TableLine& line) { return std::holds_alternative<qint64>(line[1]); }

} // namespace

QString ScoresNotInSheet(qint64 count)
{
    return QStringLiteral("… и ещё баллов: %1 (на листе нет места; все они в таблице .csv)").arg(count);
}

QByteArray ReportXlsx(const MarathonResults& results, const std::optional<ShownRoster>& pupils, qint64 sheetLines)
{
    // The library writes to a file by name, and its own scratch files beside it: a private
    // folder keeps both from anyone else, and from the report folder until the bytes are whole.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        Fail();
    const QByteArray path = QFile::encodeName(scratch.filePath(QStringLiteral("report.xlsx")));
    QByteArray scratchPath = QFile::encodeName(scratch.path());
    // Rows go to disk as they are written, so a row file of millions of lines costs no memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = scratchPath.data();
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    if (!book)
        Fail();
    lxw_worksheet* worksheet = workbook_add_worksheet(book, ReportSheet.toUtf8().constData());
    bool failed = !worksheet;
    if (worksheet) {
        Sheet sheet(book, worksheet);
        qint64 pupilLines = 0;
        if (pupils) {
            for (const QList<ShownPupil>& row : *pupils)
                pupilLines += row.size();
        }
        qint64 allScores = 0;
        for (const RowResult& row : results.rows)
            ForEachLine(row.lines, [&](const char*, const char*) { ++allScores; });
        // Beside the scores: the header, the three totals, the pupils, and when the scores do
        // not all fit, the line that says so.
        const qint64 roomForAll = sheetLines - 1 - 3 - pupilLines;
        const qint64 scoreRoom = allScores <= roomForAll ? allScores : roomForAll - 1;
        qint64 scores = 0;
        bool ended = false;
        ForEachTableLine(results, pupils, [&](const TableLine& line) {
            if (IsScore(line)) {
                if (scores++ < scoreRoom)
                    sheet.write(line);
                return;
            }
            if (sheet.lines() > 0 && !ended) {
                ended = true;
                if (scores > scoreRoom) {
                    TableLine note;
                    note[2] = ScoresNotInSheet(scores - scoreRoom);
                    sheet.write(note);
                }
            }
            sheet.write(line);
        });
        sheet.fitColumns();
        failed = sheet.failed();
    }
    // Closing writes the file, and frees the workbook whether or not it could.
    if (workbook_close(book) != LXW_NO_ERROR || failed)
        Fail();
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        Fail();
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || file.error() != QFileDevice::NoError)
        Fail();
    return bytes;
}
