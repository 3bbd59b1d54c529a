#pragma once

#include <QByteArray>

#include <sys/stat.h>
#include <sys/types.h>

// What stands under a name in the classroom folder, as one look tells: the same identity, size
// and change time mean the same file as before, unchanged.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    qint64 size = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& info);

// The stamp of name in the working folder, without following a link; a name that cannot be
// looked at stamps as missing.
FileStamp StampOfName(const QByteArray& name);
