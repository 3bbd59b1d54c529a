/*
 * Loops a replaceable write function until every byte is out, and retries a replaceable flush
 * after interruptions; tests swap both through the setters.
 */
#include "writewhole.h"

#include <cerrno>
#include <unistd.h>

namespace {

WriteFunction writeFunction = &::write;
FlushFunction flushFunction = &::fdatasync;

} // namespace

int WriteWhole(int fd, const char* data, qint64 size, qint64* written)
{
    qint64 ignored = 0;
    // With no counter given, the count goes to a local, so the loop needs no null checks.
    qint64& done = written ? *written : ignored;
    done = 0;
    while (size > 0) {
        const ssize_t n = writeFunction(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that reports zero bytes would make the loop spin forever, so it ends the call as
        // EIO.
        if (n == 0)
            return EIO;
        data += n;
        size -= n;
        done += n;
    }
    return 0;
}

void SetWriteFunction(WriteFunction write) { writeFunction = write ? write : &::write; }

int FlushToDisk(int fd)
{
    int result;
    do {
        result = flushFunction(fd);
    } while (result != 0 && errno == EINTR);
    // EINVAL, which the header treats as a file system with nothing to flush to, counts as
    // flushed.
    return result == 0 || errno == EINVAL ? 0 : errno;
}

void SetFlushFunction(FlushFunction flush) { flushFunction = flush ? flush : &::fdatasync; }
