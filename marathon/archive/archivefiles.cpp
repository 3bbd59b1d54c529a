#include "archivefiles.h"

namespace archive_files {

QString NotFolderReason(int at, const QByteArray& name)
{
    struct stat info {};
    if (::fstatat(at, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return SystemReason(errno);
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("это ссылка, а не папка");
    return QStringLiteral("на его месте файл, а не папка");
}

// Opens a folder below at without following a link; -1 with errno set if it is missing.
Fd OpenFolder(int at, const QByteArray& name)
{
    return Fd(Retry([&] { return ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
}

} // namespace archive_files
