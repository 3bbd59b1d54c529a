#include "reportxlsx.h"

#include "failure.h"
#include "rowscore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>
#include <variant>

namespace {

// The workbook library is loaded the first time a workbook is written, not with the program:
// it brings a cryptography library and a zip library with it, which every start of the
// marathon would load for nothing (about a tenth of a start, and two megabytes).
struct XlsxWriter {
    decltype(&workbook_new_opt) workbookNew = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&workbook_close) workbookClose = nullptr;
    decltype(&format_set_bold) setBold = nullptr;
    decltype(&worksheet_freeze_panes) freezePanes = nullptr;
    decltype(&worksheet_write_number) writeNumber = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_set_column) setColumn = nullptr;
};

std::optional<XlsxWriter> LoadXlsxWriter()
{
    // Kept loaded for the rest of the lesson once found.
    void* library = ::dlopen(XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    XlsxWriter w;
    bool whole = true;
    const auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
        whole = whole && function;
    };
    find(w.workbookNew, "workbook_new_opt");
    find(w.addWorksheet, "workbook_add_worksheet");
    find(w.addFormat, "workbook_add_format");
    find(w.workbookClose, "workbook_close");
    find(w.setBold, "format_set_bold");
    find(w.freezePanes, "worksheet_freeze_panes");
    find(w.writeNumber, "worksheet_write_number");
    find(w.writeString, "worksheet_write_string");
    find(w.setColumn, "worksheet_set_column");
    if (!whole)
        return std::nullopt;
    return w;
}

const XlsxWriter& Library()
{
    static std::optional<XlsxWriter> library;
    // Looked for again at the next save while missing: the teacher may install it meanwhile.
    if (!library)
        library = LoadXlsxWriter();
    if (!library)
        throw Failure(QStringLiteral("Итоги не сохранены: для таблицы .xlsx нужна библиотека «%1» (пакет "
                                     "libxlsxwriter4), а её не удалось загрузить. Установите пакет и сохраните "
                                     "итоги снова; напечатать их можно и сейчас (Ctrl+P). Файлы баллов рядов "
                                     "не изменились.")
                          .arg(QString::fromLatin1(XLSXWRITER_SONAME)));
    return *library;
}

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
    Sheet(const XlsxWriter& library, lxw_workbook* book, lxw_worksheet* sheet)
        : library_(library), sheet_(sheet), bold_(library.addFormat(book))
    {
        library_.setBold(bold_);
        library_.freezePanes(sheet_, 1, 0);
    }

    void write(const TableLine& line)
    {
        for (std::size_t column = 0; column < line.size(); ++column) {
            lxw_format* format = row_ == 0 ? bold_ : nullptr;
            const auto col = lxw_col_t(column);
            if (const auto* number = std::get_if<qint64>(&line[column]))
                keep(library_.writeNumber(sheet_, row_, col, double(*number), format));
            else if (const auto* text = std::get_if<QString>(&line[column]))
                keep(library_.writeString(sheet_, row_, col, text->toUtf8().constData(), format));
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
            keep(library_.setColumn(sheet_, lxw_col_t(column), lxw_col_t(column), width, nullptr));
        }
    }

    bool failed() const { return error_ != LXW_NO_ERROR; }

private:
    void keep(lxw_error error)
    {
        if (error_ == LXW_NO_ERROR)
            error_ = error;
    }

    const XlsxWriter& library_;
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
    const XlsxWriter& library = Library();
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
    lxw_workbook* book = library.workbookNew(path.constData(), &options);
    if (!book)
        Fail();
    lxw_worksheet* worksheet = library.addWorksheet(book, ReportSheet.toUtf8().constData());
    bool failed = !worksheet;
    if (worksheet) {
        Sheet sheet(library, book, worksheet);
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
    if (library.workbookClose(book) != LXW_NO_ERROR || failed)
        Fail();
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        Fail();
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || file.error() != QFileDevice::NoError)
        Fail();
    return bytes;
}
