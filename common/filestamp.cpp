/*
 * Builds FileStamps from stat results, so two looks at a name compare equal only when identity,
 * type, size and change time all match.
 */
#include "filestamp.h"

#include <fcntl.h>

FileStamp StampOf(const struct stat& info)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.mode = info.st_mode;
    stamp.size = info.st_size;
    // Change time in nanoseconds: 5 s and 7 ns give 5000000007.
    stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    return stamp;
}

FileStamp StampOfName(const QByteArray& name)
{
    struct stat info {};
    if (::fstatat(AT_FDCWD, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return StampOf(info);
    // Every failed look stamps alike, with exists false.
    return {};
}
