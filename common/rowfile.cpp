#include "rowfile.h"

#include "regularfile.h"
#include "writewhole.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A write past the file-size limit must fail with EFBIG, so the step cuts the file back and
// says so, rather than kill the program with the line half written. A handler someone else
// installed is left in place.
void KeepRunningPastTheFileSizeLimit()
{
    static const bool done = [] {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            ::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

QString RowScoreFileName(int row)
{
    Q_ASSERT(row >= 1 && row <= 3);
    return QStringLiteral("%1.txt").arg(row);
}

void FailRowFile(const QString& what, int row, int error, const QString& reason)
{
    throw RowFileFailure(QStringLiteral("%1 «%2»: %3.").arg(what, RowScoreFileName(row), reason), row, error, reason);
}

void RowFile::open(int row, int flags, LockMode mode, const QString& what)
{
    release();
    row_ = row;
    name_ = RowScoreFileName(row);
    const bool writing = (flags & O_ACCMODE) != O_RDONLY;
    if (writing)
        KeepRunningPastTheFileSizeLimit();
    struct stat info {};
    QString reason;
    fd_ = OpenRegularFile(AT_FDCWD, QFile::encodeName(name_), flags, info, reason);
    if (fd_ < 0) {
        const int error = errno;
        FailRowFile(what, row, error, reason);
    }
    if (info.st_nlink > 1) {
        release();
        FailRowFile(QStringLiteral("Не удалось использовать файл"), row, EMLINK,
                    writing ? QStringLiteral("у него есть и другие имена (жёсткие ссылки), и запись изменила бы "
                                             "вместе с ним другой файл")
                            : QStringLiteral("у него есть и другие имена (жёсткие ссылки): это не файл баллов "
                                             "ряда, а чей-то ещё"));
    }
    if (const int error = LockFile(fd_, mode)) {
        release();
        if (error == EWOULDBLOCK)
            FailRowFile(QStringLiteral("Не удалось дождаться файла"), row, EBUSY, BusyReason());
        FailRowFile(QStringLiteral("Не удалось заблокировать файл"), row, error, SystemReason(error));
    }
}

qint64 RowFile::size() const
{
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        const int error = errno;
        FailRowFile(QStringLiteral("Не удалось прочитать файл"), row_, error, SystemReason(error));
    }
    return info.st_size;
}

qint64 RowFile::append(const QByteArray& bytes, qint64 size)
{
    qint64 written = 0;
    const int error = WriteWhole(fd_, bytes.constData(), bytes.size(), &written);
    // Under the lock nobody else appends: the file ends where the bytes do. Asking the file
    // again could fail with the line already whole in it, and a finish reported lost then
    // would be pressed again and count twice.
    if (error == 0)
        return size + bytes.size();
    // The part of the line the file got goes again.
    if (written > 0) {
        while (::ftruncate(fd_, size) != 0 && errno == EINTR) {
        }
    }
    FailRowFile(QStringLiteral("Не удалось записать в файл"), row_, error, SystemReason(error));
}

void RowFile::truncate()
{
    int result;
    do {
        result = ::ftruncate(fd_, 0);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        FailRowFile(QStringLiteral("Не удалось очистить файл"), row_, error, SystemReason(error));
    }
}

void RowFile::unlock() { UnlockFile(fd_); }

void RowFile::flushAppended(qint64 begin, qint64 end)
{
    const int error = FlushToDisk(fd_);
    if (error == 0)
        return;
    // The finish is reported as not recorded, so the row presses it again: the line must not
    // count twice. Taken back only while it is still the last, or another score would go too;
    // a line that cannot be taken back stays in the file, and a finish whose line is in the
    // file is no failure, or pressing finish again would count it twice.
    struct stat info {};
    if (LockFile(fd_, LockMode::Exclusive) != 0 || ::fstat(fd_, &info) != 0 || info.st_size != end)
        return;
    int result;
    do {
        result = ::ftruncate(fd_, begin);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        FailRowFile(QStringLiteral("Не удалось сохранить на диске файл"), row_, error, SystemReason(error));
}

void RowFile::close()
{
    const int fd = take();
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        FailRowFile(QStringLiteral("Не удалось закрыть файл"), row_, error, SystemReason(error));
    }
}

void RowFile::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

int RowFile::take()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}
