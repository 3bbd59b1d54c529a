#include "rowfollower.h"

#include "filelock.h"
#include "regularfile.h"
#include "rowscore.h"
#include "wrapping.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 Nanoseconds(const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

} // namespace

QString ConditionText(const RowStanding& standing)
{
    switch (standing.condition) {
    case RowCondition::Summed: return {};
    case RowCondition::Missing: return QStringLiteral("нет файла");
    case RowCondition::NotRegular: return QStringLiteral("не обычный файл");
    case RowCondition::TooLarge: return QStringLiteral("слишком большой файл");
    case RowCondition::BadLine: return QStringLiteral("строка %1: не число").arg(standing.badLine);
    case RowCondition::Unreadable: return QStringLiteral("файл не читается");
    }
    return {};
}

RowFollower::RowFollower(int row) : row_(row), name_(RowScoreFileName(row)) {}

void RowFollower::forget() { known_ = false; }

bool RowFollower::look(Look kind)
{
    const RowStanding before = standing_;
    lastRead_ = 0;
    busy_ = false;
    if (const std::optional<RowChange> change = PendingRowChange(); change && showChange(*change))
        return standing_ != before;
    const QByteArray name = QFile::encodeName(name_);
    struct stat seen {};
    if (::fstatat(AT_FDCWD, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        drop(error == ENOENT ? RowCondition::Missing : RowCondition::Unreadable, error);
        return standing_ != before;
    }
    // Told apart before any open: a pipe is never opened, and nothing is read of a huge file or
    // of a file with other names, which is some other file's as much as the row's.
    if (!S_ISREG(seen.st_mode) || seen.st_nlink > 1) {
        drop(RowCondition::NotRegular);
        return standing_ != before;
    }
    if (seen.st_size > RowScoreFileLimit) {
        drop(RowCondition::TooLarge);
        return standing_ != before;
    }
    const bool unchanged = known_ && seen.st_dev == device_ && seen.st_ino == inode_ && seen.st_size == size_
                           && seen.st_size == offset_ && Nanoseconds(seen.st_ctim) == changedNs_
                           && Nanoseconds(seen.st_mtim) == modifiedNs_;
    if (!unchanged) {
        struct stat info {};
        QString reason;
        const int fd = OpenRegularFile(AT_FDCWD, name, O_RDONLY, info, reason);
        if (fd < 0) {
            const int error = errno;
            drop(error == ENOENT ? RowCondition::Missing
                 : error == ENXIO ? RowCondition::NotRegular
                                  : RowCondition::Unreadable,
                 error);
            return standing_ != before;
        }
        if (info.st_nlink > 1) {
            ::close(fd);
            drop(RowCondition::NotRegular);
            return standing_ != before;
        }
        // A writer's step under way: this look is skipped rather than waited for, and a later
        // one sees the step whole. A file system without locks reads as it always did.
        if (TryLockFile(fd, LockMode::Shared) == EWOULDBLOCK) {
            ::close(fd);
            busy_ = true;
            return false;
        }
        const bool read = this->read(fd, info);
        ::close(fd);
        if (!read)
            return standing_ != before;
        readSinceSettle_ = true;
    }
    if (kind == Look::Settle) {
        if (unchanged && !readSinceSettle_ && !verified_) {
            struct stat info {};
            QString reason;
            const int fd = OpenRegularFile(AT_FDCWD, name, O_RDONLY, info, reason);
            // Left for the next look when the file cannot be opened or is being written.
            if (fd >= 0) {
                if (TryLockFile(fd, LockMode::Shared) != EWOULDBLOCK && !verify(fd))
                    readSinceSettle_ = true;
                ::close(fd);
            }
            // The file went wrong while it was read again: its condition is what shows.
            if (!known_)
                return standing_ != before;
        }
        if (unchanged && !readSinceSettle_ && lines_.inLine())
            lastLineCounted_ = true;
        readSinceSettle_ = false;
    }
    return conclude(before);
}

// The row as the next user of the rows will leave it when it finishes the change: emptied, or
// written back from the archived copy. False when this row is not the change's to finish (it
// holds something else), and the file is looked at as ever.
bool RowFollower::showChange(const RowChange& change)
{
    struct stat seen {};
    const QByteArray name = QFile::encodeName(name_);
    if (::fstatat(AT_FDCWD, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode)
        || seen.st_nlink > 1)
        return false;
    QByteArray bytes;
    if (change.kind == RowChange::Kind::Empty) {
        if (seen.st_size != change.sizes[row_ - 1])
            return false;
    } else {
        try {
            bytes = ReadCopiedRow(change.copy, row_);
        } catch (const Failure&) {
            return false;
        }
        if (seen.st_size > bytes.size())
            return false;
    }
    drop(RowCondition::Summed);
    lines_.feed(bytes.constData(), bytes.size(), [this](const ScoreLineStream::Line& line) { tally_.add(line); });
    const Tally now = Finished(tally_, lines_);
    restart();
    standing_ = StandingOf(now);
    return true;
}

RowStanding RowFollower::StandingOf(const Tally& tally)
{
    return tally.badLine != 0 ? RowStanding{RowCondition::BadLine, 0, tally.lines, tally.badLine, 0}
                              : RowStanding{RowCondition::Summed, tally.sum, tally.lines, 0, 0};
}

RowFollower::Tally RowFollower::Finished(Tally tally, ScoreLineStream lines)
{
    lines.finish([&tally](const ScoreLineStream::Line& line) { tally.add(line); });
    return tally;
}

// Reads the whole file again and compares: the same lines keep everything as it is (a last line
// waiting to count included); other lines are taken, as a change just seen. False when the
// lines differed.
bool RowFollower::verify(int fd)
{
    const ScoreLineStream lines = lines_;
    const Tally tally = tally_;
    const qint64 offset = offset_;
    const bool lastLineCounted = lastLineCounted_;
    const std::array<char, 32> tail = tail_;
    const int tailSize = tailSize_;
    restart();
    if (!readFrom(fd, 0))
        return false;
    const qint64 read = lastRead_;
    verified_ = true;
    if (offset_ == offset && tally_ == tally && Finished(tally_, lines_) == Finished(tally, lines)) {
        lines_ = lines;
        lastLineCounted_ = lastLineCounted;
        tail_ = tail;
        tailSize_ = tailSize;
        lastRead_ = read;
        return true;
    }
    return false;
}

bool RowFollower::sameBytes(int fd, qint64 offset, const std::array<char, 32>& kept, int size) const
{
    std::array<char, 32> bytes {};
    const ssize_t n = ::pread(fd, bytes.data(), size_t(size), offset);
    return n == size && std::memcmp(bytes.data(), kept.data(), size_t(size)) == 0;
}

bool RowFollower::read(int fd, const struct stat& info)
{
    const bool grown = known_ && info.st_dev == device_ && info.st_ino == inode_ && info.st_size > offset_;
    // The bytes at the beginning and before the old end must still be there, or this is
    // another content.
    const bool fromStart = !grown || !sameBytes(fd, 0, head_, headSize_)
                           || !sameBytes(fd, offset_ - tailSize_, tail_, tailSize_);
    if (fromStart)
        restart();
    verified_ = false;
    if (!readFrom(fd, offset_))
        return false;
    struct stat after {};
    if (::fstat(fd, &after) != 0) {
        drop(RowCondition::Unreadable, errno);
        return false;
    }
    known_ = true;
    device_ = after.st_dev;
    inode_ = after.st_ino;
    size_ = after.st_size;
    changedNs_ = Nanoseconds(after.st_ctim);
    modifiedNs_ = Nanoseconds(after.st_mtim);
    return true;
}

bool RowFollower::readFrom(int fd, qint64 offset)
{
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::pread(fd, block, sizeof block, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            drop(RowCondition::Unreadable, errno);
            return false;
        }
        if (n == 0)
            return true;
        // It grew past the limit while being read.
        if (offset + n > RowScoreFileLimit) {
            drop(RowCondition::TooLarge);
            return false;
        }
        lines_.feed(block, n, [this](const ScoreLineStream::Line& line) { tally_.add(line); });
        lastLineCounted_ = false;
        offset += n;
        offset_ = offset;
        lastRead_ += n;
        if (offset - n < qint64(head_.size())) {
            const int from = int(offset - n);
            const int take = std::min<int>(int(head_.size()) - from, int(n));
            std::memcpy(head_.data() + from, block, size_t(take));
            headSize_ = from + take;
        }
        keepTail(block, n);
    }
}

void RowFollower::keepTail(const char* p, qsizetype n)
{
    const int size = int(tail_.size());
    if (n >= size) {
        std::memcpy(tail_.data(), p + n - size, size_t(size));
        tailSize_ = size;
        return;
    }
    const int keep = std::min(tailSize_, size - int(n));
    std::memmove(tail_.data(), tail_.data() + tailSize_ - keep, size_t(keep));
    std::memcpy(tail_.data() + keep, p, size_t(n));
    tailSize_ = keep + int(n);
}

void RowFollower::Tally::add(const ScoreLineStream::Line& line)
{
    ++lines;
    if (badLine != 0)
        return;
    if (line.value)
        sum = WrapAdd(sum, *line.value);
    else
        badLine = lines;
}

void RowFollower::restart()
{
    lines_ = ScoreLineStream();
    tally_ = Tally();
    offset_ = 0;
    tailSize_ = 0;
    headSize_ = 0;
    lastLineCounted_ = false;
}

void RowFollower::drop(RowCondition condition, int error)
{
    known_ = false;
    restart();
    readSinceSettle_ = false;
    standing_ = RowStanding{condition, 0, 0, 0, condition == RowCondition::Unreadable ? error : 0};
}

bool RowFollower::conclude(const RowStanding& before)
{
    Tally now = tally_;
    if (lastLineCounted_ && lines_.inLine()) {
        // As the results would read the file now: its last line ends at the end of the file.
        ScoreLineStream rest = lines_;
        rest.finish([&now](const ScoreLineStream::Line& line) { now.add(line); });
    }
    standing_ = StandingOf(now);
    return standing_ != before;
}
