/*
 * Opens names in a folder that may hold anything, keeping only regular files and turning each
 * refusal into Russian wording for an error box. O_NOFOLLOW and O_NONBLOCK keep the open from
 * following a link or waiting on a pipe's other end; the opened file is then checked with fstat,
 * and NotRegularReason names the kind found.
 */
#include "regularfile.h"

#include "failure.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

QString NotRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return SystemReason(EISDIR);
    if (S_ISLNK(mode))
        return QStringLiteral("это не обычный файл, а ссылка");
    if (S_ISFIFO(mode))
        return QStringLiteral("это не обычный файл, а канал");
    if (S_ISSOCK(mode))
        return QStringLiteral("это не обычный файл, а сокет");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("это не обычный файл, а устройство");
    return SystemReason(ENXIO);
}

int OpenRegularFile(int at, const QByteArray& name, int flags, struct stat& info, QString& reason)
{
    int fd;
    do {
        fd = ::openat(at, name.constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // A link or a socket refuses the open itself; say what stands there.
        struct stat there {};
        // ENXIO also comes from a pipe opened for writing with no reader.
        if ((error == ELOOP || error == ENXIO || error == ENODEV || error == EOPNOTSUPP)
            && ::fstatat(at, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0)
            reason = NotRegularReason(there.st_mode);
        else
            reason = SystemReason(error);
        // Restored because fstatat and SystemReason may have changed errno since the failed open.
        errno = error;
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        reason = SystemReason(error);
        errno = error;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        reason = NotRegularReason(info.st_mode);
        // The open and fstat succeeded, so errno is set here to mark a file that is not regular.
        errno = ENXIO;
        return -1;
    }
    // A regular file never blocks anyway; clear the flag so reads and writes are plain.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
