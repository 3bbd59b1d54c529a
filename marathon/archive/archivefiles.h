#pragma once

// The file steps the archive's writing and reading share, on top of those of every writer
// (filesteps.h): opens that never follow a link, and reads, writes and flushes that retry an
// interrupted call, each failing through the archive's own words.

#include "archive.h"
#include "filesteps.h"
#include "regularfile.h"
#include "writewhole.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace archive_files {

inline QByteArray Encoded(const QString& name) { return QFile::encodeName(name); }

// "2026-12-17 10.15.42", or "2026-12-17 10.15.42 (2)" for the second within that second.
QString MarathonFolderName(const QString& time, int number);

// This computer's name as an unfinished folder carries it.
QString ThisComputer();

// The name a marathon folder is built under: it says that it is unfinished, and on which
// computer by which process, so a later start knows whether anyone still builds it. attempt
// tells apart the names of one process.
QString UnfinishedFolderName(int attempt);

// Every marathon folder holds this file with its place in the archive's order: one more than
// the newest's when it was made. No clock decides which marathon is older (a school PC's clock
// may be reset or lag another PC's), and the names stay dates for people to read.
inline const QString OrderFile = QStringLiteral(".порядок");

// The real folders (not links) of the archive with a marathon's name, oldest first: by their
// order files, then by name among those made before there were any.
QStringList ListMarathons(int archive);

// The place the next marathon folder takes in the archive's order.
qint64 NextMarathonPlace(int archive);

// Removes a folder and what it holds without following any link: a link is removed, never
// what it points to. A tree deeper than an archive ever makes is left where it stands.
void RemoveTree(int at, const QByteArray& name, int depth = 0);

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
    if (const int error = ::Sync(fd))
        fail(SystemReason(error));
}

} // namespace archive_files
