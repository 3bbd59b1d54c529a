#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

// The file steps the programs' writers share beside WriteWhole (writewhole.h): descriptors that
// close on every path, a folder opened without following a link, and flushes that go on after a
// signal. Each step returns 0 or the errno of its failure, for the caller to word.

// Owns one descriptor; closes it quietly unless the tested close() already did.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // 0 or the errno of a failed close.
    int close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 && errno != EINTR ? errno : 0;
    }

private:
    int fd_;
};

// Repeats a call that a signal interrupted.
int Retry(const auto& call)
{
    int result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// Flushes a file or folder to disk; a file system that cannot is no failure.
int Sync(int fd);

// Opens a folder below at without following a link; an empty Fd with errno set when it cannot.
Fd OpenFolder(int at, const QByteArray& name);

// Why a name below at that should be a plain folder is not one, in the words of an error box.
QString NotFolderReason(int at, const QByteArray& name);
