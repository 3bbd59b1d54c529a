#include "filelock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <thread>

namespace {

std::chrono::milliseconds waitLimit = std::chrono::seconds(5);

} // namespace

int TryLockFile(int fd, LockMode mode)
{
    struct flock lock {};
    lock.l_type = mode == LockMode::Exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // the whole file, however it grows
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return 0;
        switch (errno) {
        case EINTR:
            continue;
        case EAGAIN:
        case EACCES:
            return EWOULDBLOCK;
        // A file system without locks (some network shares): refusing every step there would
        // leave a classroom unable to record or read a score.
        case EINVAL:
        case ENOLCK:
        case EOPNOTSUPP:
        case ENOSYS:
            return 0;
        default:
            return errno;
        }
    }
}

int LockFile(int fd, LockMode mode)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + waitLimit;
    // An append holds a row file for some microseconds, the start of a marathon for tens of
    // milliseconds: the first pauses are short and grow to a few milliseconds. A waiter sleeps
    // rather than yield: on a busy machine a yield hands the processor to anyone, and the
    // storm of appenders measured in bench/ ran slower with it.
    std::chrono::microseconds pause(50);
    for (;;) {
        const int result = TryLockFile(fd, mode);
        if (result != EWOULDBLOCK || Clock::now() >= deadline)
            return result;
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(4));
    }
}

void UnlockFile(int fd)
{
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0 && errno == EINTR) {
    }
}

std::chrono::milliseconds LockWaitLimit() { return waitLimit; }

void SetLockWaitLimit(std::chrono::milliseconds limit) { waitLimit = limit; }

QString BusyReason()
{
    const qint64 ms = waitLimit.count();
    return ms % 1000 == 0 ? QStringLiteral("он занят другой программой дольше %1 с").arg(ms / 1000)
                          : QStringLiteral("он занят другой программой дольше %1 мс").arg(ms);
}
