#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstring>

// The three row score files "1.txt", "2.txt", "3.txt" in the working directory: the only thing
// the ten programs share. Every operation opens, uses and closes within one call, tests every
// step as it returns, throws Failure at the first one that fails and releases what it opened.

QString RowScoreFileName(int row);

// Creates the three files, or cuts them to length 0.
void ResetRowScoreFiles();

// Appends value and CR LF to the row's existing file (never creates it). Value and line end go
// out in one write on a file opened for appending, so programs finishing at the same moment
// never interleave within a line.
void AppendRowScore(int row, const QString& value);

// A row score file opened for reading. It is released when the object goes, on every path;
// close() is the tested close of the normal path.
class RowScoreReader {
public:
    explicit RowScoreReader(int row);
    ~RowScoreReader();
    RowScoreReader(const RowScoreReader&) = delete;
    RowScoreReader& operator=(const RowScoreReader&) = delete;

    const QString& name() const { return name_; }
    // The file's lines as text, empty lines included; a CR LF or a lone LF ends a line.
    QStringList lines();
    // The whole content, read once on first use.
    const QByteArray& content();
    void close();

private:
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

// Sums the file's lines as decimal integers, wrapping on overflow. An empty or non-numeric
// line throws Failure naming the file and the line.
qint32 SumRowScoreFile(RowScoreReader& file);
