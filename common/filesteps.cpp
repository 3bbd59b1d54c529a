/*
 * Implements the shared steps, repeating each interrupted call through Retry; NotFolderReason
 * words why OpenFolder refused a name.
 */
#include "filesteps.h"

#include "failure.h"

#include <fcntl.h>
#include <sys/stat.h>

int Sync(int fd)
{
    // EINVAL means the descriptor cannot be flushed at all, which counts as success.
    return Retry([&] { return ::fsync(fd); }) != 0 && errno != EINVAL ? errno : 0;
}

Fd OpenFolder(int at, const QByteArray& name)
{
    return Fd(Retry([&] { return ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
}

QString NotFolderReason(int at, const QByteArray& name)
{
    struct stat info {};
    if (::fstatat(at, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return SystemReason(errno);
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("это ссылка, а не папка");
    return QStringLiteral("на его месте файл, а не папка");
}
