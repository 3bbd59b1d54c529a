#include "readwhole.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

int ReadWhole(int fd, qint64 limit, QByteArray& out)
{
    out.clear();
    struct stat info {};
    const qint64 size = ::fstat(fd, &info) == 0 ? info.st_size : 0;
    if (size > limit)
        return EFBIG;
    // One byte past the size the file claims, so reaching its end needs no second buffer, and
    // one past the limit at most, so a file growing beyond it is caught.
    out.resize(std::max<qint64>(size, 0) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == out.size()) {
            if (used > limit) {
                out.clear();
                return EFBIG;
            }
            out.resize(std::min<qint64>(used * 2 + 4096, limit + 1));
        }
        const ssize_t n = ::read(fd, out.data() + used, static_cast<size_t>(out.size() - used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            out.clear();
            return error;
        }
        if (n == 0)
            break;
        used += n;
    }
    out.resize(used);
    return 0;
}
