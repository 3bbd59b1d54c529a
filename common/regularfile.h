#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// The classroom folder is not ours: a name that should be a plain file may stand for a link, a
// pipe, a device or a folder. These are the one safe way in for every file the programs read
// or write there.

// Why a name that should be a plain file is not one, in the words of an error box.
QString NotRegularReason(mode_t mode);

// Opens name below the folder at (AT_FDCWD for the working folder) without following a link in
// its last component and without waiting for a pipe's other end, and keeps the descriptor only
// if it is a regular file, in blocking mode, with its stat left in info. On failure it returns
// -1 with errno set (ENOENT for a missing file, ENXIO for one that is not a regular file) and
// reason saying why in Russian.
int OpenRegularFile(int at, const QByteArray& name, int flags, struct stat& info, QString& reason);
