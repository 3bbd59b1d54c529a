#pragma once

#include <QtGlobal>

#include <sys/types.h>

// Writes size bytes from data to fd, going on after a short write and an interrupted call.
// Returns 0, or the errno of the write that failed (EIO for one that wrote nothing); written
// (if given) counts the bytes that went out either way.
int WriteWhole(int fd, const char* data, qint64 size, qint64* written = nullptr);

// Every write of the programs' own files goes through here, so a test can make it fail as a
// full disk or a failing one would. nullptr brings back write(2).
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
void SetWriteFunction(WriteFunction write);

// Waits until what was written to fd is on the disk: 0, or the errno of the flush. A file
// system with nothing to flush to counts as flushed. The same kind of seam: nullptr brings
// back fdatasync(2).
using FlushFunction = int (*)(int fd);
int FlushToDisk(int fd);
void SetFlushFunction(FlushFunction flush);
