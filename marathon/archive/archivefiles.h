#pragma once

// The file steps the archive's writing and reading share: descriptors that close on every path,
// opens that never follow a link, and reads, writes and flushes that retry an interrupted call.

#include "archive.h"
#include "regularfile.h"
#include "writewhole.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace archive_files {

// Owns one descriptor; closes it quietly unless the tested close() already did.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // 0 or the errno of a failed close.
    int close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 && errno != EINTR ? errno : 0;
    }

private:
    int fd_;
};

inline QByteArray Encoded(const QString& name) { return QFile::encodeName(name); }

int Retry(const auto& call)
{
    int result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// "2026-12-17 10.15.42", or "2026-12-17 10.15.42 (2)" for the second within that second.
QString MarathonFolderName(const QString& time, int number);

// This computer's name as an unfinished folder carries it.
QString ThisComputer();

// The name a marathon folder is built under: it says that it is unfinished, and on which
// computer by which process, so a later start knows whether anyone still builds it. attempt
// tells apart the names of one process.
QString UnfinishedFolderName(int attempt);

// The real folders (not links) of the archive with a marathon's name, oldest first.
QStringList ListMarathons(int archive);

// Removes a folder and what it holds without following any link: a link is removed, never
// what it points to. A tree deeper than an archive ever makes is left where it stands.
void RemoveTree(int at, const QByteArray& name, int depth = 0);

// Why something in the archive is not the plain folder it should be.
QString NotFolderReason(int at, const QByteArray& name);

// Opens a folder below at without following a link; -1 with errno set if it is missing.
Fd OpenFolder(int at, const QByteArray& name);

// The archive folder itself; created when missing if create is set, else an empty Fd.
Fd OpenArchive(bool create, const auto& fail)
{
    const QByteArray name = Encoded(ArchiveFolder);
    Fd archive = OpenFolder(AT_FDCWD, name);
    if (!archive && errno == ENOENT && create) {
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
            fail(SystemReason(errno));
        archive = OpenFolder(AT_FDCWD, name);
    }
    if (!archive) {
        const int error = errno;
        if (error == ENOENT && !create)
            return archive;
        fail(error == ELOOP || error == ENOTDIR ? NotFolderReason(AT_FDCWD, name) : SystemReason(error));
    }
    return archive;
}

// Opens a regular file below at without following a link or blocking on a pipe or device. A
// missing file gives an empty Fd with errno ENOENT; anything else wrong goes to fail. The stat
// of the opened file is left in info.
Fd OpenRegularFile(int at, const QByteArray& name, int flags, struct stat& info, const auto& fail)
{
    QString reason;
    Fd fd(::OpenRegularFile(at, name, flags, info, reason));
    if (!fd && errno != ENOENT)
        fail(reason);
    return fd;
}

void WriteAll(int fd, const char* data, qint64 size, const auto& fail)
{
    if (const int error = WriteWhole(fd, data, size))
        fail(SystemReason(error));
}

// One read, repeated when a signal interrupts it; 0 at the end.
qsizetype ReadOnce(const auto& read, const auto& fail)
{
    for (;;) {
        const ssize_t n = read();
        if (n >= 0)
            return n;
        if (errno != EINTR)
            fail(SystemReason(errno));
    }
}

void Sync(int fd, const auto& fail)
{
    if (Retry([&] { return ::fsync(fd); }) != 0 && errno != EINVAL)
        fail(SystemReason(errno));
}

} // namespace archive_files
