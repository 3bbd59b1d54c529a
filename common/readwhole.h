#pragma once

#include <QByteArray>

// Reads an open file from its current position to its end, but never more than limit bytes:
// a file that is, or grows while being read, larger than that is refused rather than loaded.
// Returns 0 with the bytes in out, or the errno of the failure (EFBIG when too large).
int ReadWhole(int fd, qint64 limit, QByteArray& out);
