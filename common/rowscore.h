#pragma once

#include "failure.h"
#include "rowfile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstring>
#include <functional>
#include <utility>

// The three row score files "1.txt", "2.txt", "3.txt" in the working directory: the only thing
// the ten programs share. Every operation opens, uses and closes within one call, tests every
// step as it returns, throws Failure at the first one that fails and releases what it opened.
//
// The classroom folder is not ours: a name may stand for a link, a pipe, a device or a folder.
// Only a regular file is a row file. Opens never follow a link in the last component and never
// block, so nothing is emptied, written or read through anything else.
//
// Programs run side by side: every step holds the file's lock (see RowFile) while it uses it,
// writers an exclusive one, the reader a shared one, several files always in the order 1, 2, 3.

// Why a file over RowScoreFileLimit is refused, in the words of an error box.
QString TooLargeReason();

// A line of a row score file that holds text that is not a number: its row, its 1-based number
// and its text cut to what a message can quote. (An empty or blank line is a score of 0.)
class BadScoreLine : public Failure {
public:
    BadScoreLine(QString description, int row, qint64 line, QString excerpt)
        : Failure(std::move(description)), row_(row), line_(line), excerpt_(std::move(excerpt)) {}
    int row() const noexcept { return row_; }
    qint64 line() const noexcept { return line_; }
    const QString& excerpt() const noexcept { return excerpt_; }

private:
    int row_;
    qint64 line_;
    QString excerpt_;
};

// One row file as the start of a marathon holds it: open for reading and writing, known to be a
// regular file with one name, locked, not yet emptied.
struct OpenRowFile {
    int row;
    QString name;
    int fd;
};
// Returns where it kept a copy of the rows (a folder below the classroom folder), or nothing.
using BeforeEmptying = std::function<QString(const std::array<OpenRowFile, 3>&)>;

// Opens and locks the three files, creating missing ones, and checks all three before it empties
// any, so one bad name leaves the other rows' scores alone. beforeEmptying (if given) sees the
// three open files first, under their locks, so no score can arrive between what it sees and
// the emptying; a Failure it throws stops the reset with nothing emptied. The emptying of the
// three is one change (rowchange.h): cut short, it is finished by the next use of the rows; a
// row that fails to empty has the rows emptied so far written back from the copy, and the
// Failure says which of the two it came to.
void ResetRowScoreFiles(const BeforeEmptying& beforeEmptying = {});

// Appends value and CR LF to the row's existing file (never creates it). Value and line end go
// out in one write under the file's lock, so programs finishing at the same moment never
// interleave within a line; a write that fails leaves the file as it was. It returns only once
// the line is on the disk, and fails only when the line is not in the file. A last line without
// its line end gets one first, so the score is never glued to it. A value holding a line break
// is refused: one finish is one line; so is a line that would take the file over
// RowScoreFileLimit, which the results would refuse to read.
void AppendRowScore(int row, const QString& value);

// Opens the row's file as RowFile::open does, once a change of the three rows cut short
// (rowchange.h) is finished.
void OpenRowFileWhole(RowFile& file, int row, int flags, LockMode mode, const QString& what);

// A row score file opened for reading, under a shared lock: no writer's step is half seen. It is
// released when the object goes, on every path; close() is the tested close of the normal path.
class RowScoreReader {
public:
    explicit RowScoreReader(int row);
    ~RowScoreReader();
    RowScoreReader(const RowScoreReader&) = delete;
    RowScoreReader& operator=(const RowScoreReader&) = delete;

    int row() const { return row_; }
    const QString& name() const { return name_; }
    // The whole content, read once on first use; a file over RowScoreFileLimit is refused.
    const QByteArray& content();
    bool loaded() const { return loaded_; }
    // Hands the content over once it has served, so its memory can go; it stays loaded, empty.
    QByteArray takeContent() { return std::exchange(content_, QByteArray()); }
    // Reads the next block of the file into buffer; 0 at its end.
    qsizetype readBlock(char* buffer, qsizetype size);
    void close();

private:
    int row_;
    QString name_;
    int fd_ = -1;
    bool loaded_ = false;
    QByteArray content_;
};

// Calls line(begin, end) for every line of a row score file's bytes: a line ends at LF, a CR
// right before the LF belongs to the line end, and a last line without a line end still counts.
template <typename F>
void ForEachLine(const QByteArray& bytes, F&& line)
{
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    while (p != end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* stop = lf ? lf : end;
        const char* lineEnd = (lf && stop != p && stop[-1] == '\r') ? stop - 1 : stop;
        line(p, lineEnd);
        p = lf ? lf + 1 : end;
    }
}

// Sums the file's lines as decimal integers, wrapping on overflow; an empty or blank line adds
// 0. A line holding text that is not a number throws BadScoreLine. A file already loaded is summed from its content; otherwise it is
// streamed in fixed blocks, so the memory used does not grow with the file.
qint32 SumRowScoreFile(RowScoreReader& file);

// Sums a row file's bytes already in hand (a copy kept in the archive, say) by the same rules,
// throwing the same BadScoreLine.
qint32 SumRowScoreBytes(int row, const QByteArray& bytes);

// How many characters of a bad line a message quotes before "…".
inline constexpr int QuotedLineLength = 40;
// The text of a line for a message: at most QuotedLineLength characters, then "…".
QString QuotedLine(const char* begin, qsizetype size);
