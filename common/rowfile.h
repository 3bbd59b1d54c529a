#pragma once

#include "failure.h"
#include "filelock.h"

#include <QByteArray>
#include <QString>

// The name of a row's score file, "1.txt", "2.txt" or "3.txt", in the working directory.
QString RowScoreFileName(int row);

// A file too large to be a row file: a marathon writes a few bytes a task, so this is a million
// lessons, and anything larger is something else that must not be loaded whole.
inline constexpr qint64 RowScoreFileLimit = 16 * 1024 * 1024;

// A step on one row's file that failed; the row and errno let a screen speak of the row, the
// reason lets another step put the failure in words of its own.
class RowFileFailure : public Failure {
public:
    RowFileFailure(QString description, int row, int error, QString reason = {})
        : Failure(std::move(description)), row_(row), error_(error), reason_(std::move(reason)) {}
    int row() const noexcept { return row_; }
    int error() const noexcept { return error_; }
    const QString& reason() const noexcept { return reason_; }

private:
    int row_;
    int error_;
    QString reason_;
};

// Throws RowFileFailure: "<what> «<name>»: <reason>."
[[noreturn]] void FailRowFile(const QString& what, int row, int error, const QString& reason);

// One row score file held for one step of one program. The classroom folder is not ours: only
// a regular file is opened, never through a link and never waiting on a pipe's other end. The
// file is locked for the whole step, against every other program's step, and every read and
// write of the step goes through this one descriptor. It is closed, and so unlocked, on every
// path.
class RowFile {
public:
    RowFile() = default;
    RowFile(const RowFile&) = delete;
    RowFile& operator=(const RowFile&) = delete;
    ~RowFile() { release(); }

    // Opens the row's file with flags and locks it in mode, waiting up to LockWaitLimit(). The
    // file must have one name only: emptying or writing a hard link would change the other file
    // with it, and what is read through one is some other file's. Throws RowFileFailure; a
    // failed open is told with what.
    void open(int row, int flags, LockMode mode, const QString& what);

    // Appends bytes at the end of a file of size bytes (its size under the lock) and returns
    // its new size. On any failure the file is cut back to the size it had, so a full disk never
    // leaves half a line for the next score to be glued to.
    qint64 append(const QByteArray& bytes, qint64 size);
    void truncate();
    // Lets the other programs in before the descriptor goes, for a flush that needs no lock.
    void unlock();
    // Waits, unlocked, until the bytes appended from begin to end are on the disk, so a score a
    // program reported as recorded outlives a power cut. A disk that fails to take them says
    // so here once they are taken back; bytes that cannot be taken back (another program has
    // appended after them) stay in the file, and that is no failure of theirs.
    void flushAppended(qint64 begin, qint64 end);
    // The tested close of the normal path; it also ends the lock.
    void close();
    void release();
    int take();

    int fd() const { return fd_; }
    int row() const { return row_; }
    const QString& name() const { return name_; }
    // The file's size now; under the lock, no other step changes it.
    qint64 size() const;

private:
    int fd_ = -1;
    int row_ = 0;
    QString name_;
};
