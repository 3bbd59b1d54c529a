/*
 * Moves marathons between the three row score files and an archive folder of timestamped marathon
 * folders. ArchiveRowFiles copies the open row files into a new folder and then prunes the oldest;
 * ArchivedMarathons lists the folders; ReadArchivedMarathon reads one back; RestoreRowFiles writes
 * it into empty row files. Every path below the archive is opened relative to a descriptor with
 * O_NOFOLLOW, so a link is reported through WrongKindReason rather than followed. Failures leave
 * as a thrown Failure whose Russian message is built by a local fail lambda. All copying writes go
 * through archiveWrite, which SetArchiveWrite replaces.
 */
#include "archive.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Every WriteAll call writes through this pointer.
ArchiveWriteFunction archiveWrite = &::write;

// Owns one descriptor; closes it quietly unless the tested close() already did.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    // Swapping hands the old descriptor to other, which closes it when it is destroyed. For
    // example, the temporary in archive = OpenFolder(...) takes the -1 or the failed value away.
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
        // The descriptor is given up before closing, so the destructor never closes it a second
        // time. An interrupted close is reported as success and not retried.
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 && errno != EINTR ? errno : 0;
    }

private:
    int fd_;
};

QByteArray Encoded(const QString& name) { return QFile::encodeName(name); }

// Repeats the call only while it returns a negative value with EINTR. The last result is returned
// with its errno intact for the caller to read.
int Retry(const auto& call)
{
    int result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// Why something in the archive is not the plain folder or file it should be.
QString WrongKindReason(int at, const QByteArray& name, bool folderWanted)
{
    struct stat info {};
    // The entry itself is examined, not what a link points to, matching the O_NOFOLLOW opens whose
    // failure led here.
    if (::fstatat(at, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return SystemReason(errno);
    if (S_ISLNK(info.st_mode))
        return folderWanted ? QStringLiteral("это ссылка, а не папка") : QStringLiteral("это ссылка, а не файл");
    if (S_ISDIR(info.st_mode))
        return SystemReason(EISDIR);
    if (folderWanted)
        return QStringLiteral("на его месте файл, а не папка");
    // Only kinds that are neither a link nor a folder reach this line, such as a pipe or a device,
    // when a file was wanted.
    return SystemReason(ENXIO);
}

// Opens a folder below at without following a link; -1 with errno set if it is missing.
Fd OpenFolder(int at, const QByteArray& name)
{
    // With O_DIRECTORY and O_NOFOLLOW, a link fails with ELOOP and a file with ENOTDIR. Callers
    // turn those two errors into WrongKindReason.
    return Fd(Retry([&] { return ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
}

// Never returns, so the fail lambdas built on it end their caller's work. The message adds that
// the score files were not cleared.
[[noreturn]] void FailArchiving(const QString& reason)
{
    throw Failure(QStringLiteral("Прошлый марафон не сохранён в архив «%1»: %2. Файлы баллов не очищены.")
                      .arg(kArchiveFolder, reason));
}

// The archive folder itself; created when missing if create is set, else an empty Fd.
Fd OpenArchive(bool create, const auto& fail)
{
    const QByteArray name = Encoded(kArchiveFolder);
    Fd archive = OpenFolder(AT_FDCWD, name);
    // A folder is made only when the name is missing. EEXIST is accepted because another process
    // may have made it in between, and the folder is then opened again.
    if (!archive && errno == ENOENT && create) {
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
            fail(SystemReason(errno));
        archive = OpenFolder(AT_FDCWD, name);
    }
    if (!archive) {
        const int error = errno;
        // The one case that returns an empty Fd: no archive yet, and none wanted.
        // ArchivedMarathons reads this as an empty list.
        if (error == ENOENT && !create)
            return archive;
        fail(error == ELOOP || error == ENOTDIR ? WrongKindReason(AT_FDCWD, name, true) : SystemReason(error));
    }
    return archive;
}

// A marathon folder's name: its time, then the number within that second (1 for none).
struct MarathonName {
    QString time;
    int number;
    bool operator<(const MarathonName& other) const
    {
        // Fixed-width time strings sort chronologically as text. Numbers compare as integers, so "
        // (2)" comes before " (10)", which plain text order would reverse.
        return time != other.time ? time < other.time : number < other.number;
    }
};

std::optional<MarathonName> ParseMarathonName(const QString& name)
{
    // The time part has the same fixed form that ArchiveRowFiles writes with toString. The
    // optional suffix " (n)" allows n from 1 to 999999 with no leading zero.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d)(?: \(([1-9]\d{0,5})\))?$)"));
    const QRegularExpressionMatch match = form.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const int number = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
    // MarathonFolderName never writes " (1)", so such a folder is not one of the archive's own and
    // is ignored.
    if (number == 1 && !match.captured(2).isEmpty())
        return std::nullopt;
    return MarathonName{match.captured(1), number};
}

QString MarathonFolderName(const QString& time, int number)
{
    return number == 1 ? time : QStringLiteral("%1 (%2)").arg(time).arg(number);
}

// The real folders (not links) of the archive with the archive's own name form, oldest first.
QStringList ListMarathons(int archive)
{
    // A duplicate is read so that closedir leaves the caller's archive descriptor open. The
    // duplicate shares the original's read position, hence the rewinddir.
    const int copy = ::fcntl(archive, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return {};
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return {};
    }
    ::rewinddir(dir);
    std::vector<std::pair<MarathonName, QString>> found;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        const std::optional<MarathonName> parsed = ParseMarathonName(name);
        struct stat info {};
        // Without following links, a link to a folder is left out of the list.
        if (parsed && ::fstatat(archive, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
            found.emplace_back(*parsed, name);
    }
    ::closedir(dir);
    // Oldest first; DropOldest removes from the front on the strength of this order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& [parsed, name] : found)
        names.append(name);
    return names;
}

// Removes a folder and what it holds without following any link: a link is removed, never
// what it points to. A tree deeper than an archive ever makes is left where it stands.
void RemoveTree(int at, const QByteArray& name, int depth = 0)
{
    // Levels past depth 8 are left in place. Every parent above them then stays too, because
    // removing a non-empty folder fails.
    if (depth > 8)
        return;
    {
        Fd folder = OpenFolder(at, name);
        if (!folder)
            return;
        // If the duplicate fails, fdopendir gets -1, returns null, and the folder is left alone.
        DIR* dir = ::fdopendir(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0));
        if (!dir)
            return;
        std::vector<QByteArray> entries;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray child(entry->d_name);
            if (child != "." && child != "..")
                entries.push_back(child);
        }
        ::closedir(dir);
        for (const QByteArray& child : entries) {
            // Files and links are unlinked directly. Unlinking a folder without AT_REMOVEDIR fails
            // with EISDIR or EPERM, and only then does the function descend into it.
            if (::unlinkat(folder.get(), child.constData(), 0) != 0 && (errno == EISDIR || errno == EPERM))
                RemoveTree(folder.get(), child, depth + 1);
        }
    }
    ::unlinkat(at, name.constData(), AT_REMOVEDIR);
}

void WriteAll(int fd, const char* data, qint64 size, const auto& fail)
{
    while (size > 0) {
        // A short write advances data and size and loops for the rest. A return of 0 becomes EIO,
        // so the loop cannot spin forever.
        const ssize_t n = archiveWrite(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(SystemReason(n < 0 ? errno : EIO));
        data += n;
        size -= n;
    }
}

// One read, repeated when a signal interrupts it; 0 at the end.
qsizetype ReadOnce(const auto& read, const auto& fail)
{
    for (;;) {
        // The fail callbacks throw, so this loop ends by a return or an exception. Only EINTR goes
        // around again.
        const ssize_t n = read();
        if (n >= 0)
            return n;
        if (errno != EINTR)
            fail(SystemReason(errno));
    }
}

void Sync(int fd, const auto& fail)
{
    // EINVAL is ignored because it means the descriptor does not support syncing. Any other error
    // fails.
    if (Retry([&] { return ::fsync(fd); }) != 0 && errno != EINVAL)
        fail(SystemReason(errno));
}

// Copies one open row file, from its beginning, into a new file of folder.
void CopyRowFile(const OpenRowFile& row, int folder)
{
    const auto fail = [&](const QString& reason) { FailArchiving(QStringLiteral("«%1» — %2").arg(row.name, reason)); };
    // O_EXCL with O_NOFOLLOW: the copy never overwrites anything, and never goes through anything,
    // already sitting in the new folder.
    Fd copy(Retry([&] {
        return ::openat(folder, Encoded(row.name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    }));
    if (!copy)
        fail(SystemReason(errno));
    char block[1 << 16];
    qint64 offset = 0;
    // pread with its own offset starts at byte 0 and leaves the row file's position untouched.
    while (const qsizetype n = ReadOnce([&] { return ::pread(row.fd, block, sizeof block, offset); }, fail)) {
        offset += n;
        // The size was checked by fstat before copying began. This catches a file that grows
        // during the copy.
        if (offset > kRowScoreFileLimit)
            fail(SystemReason(EFBIG));
        WriteAll(copy.get(), block, n, fail);
    }
    // The copy is synced and then its close is checked, so a copy that did not reach the disk
    // fails the whole archiving.
    Sync(copy.get(), fail);
    if (const int error = copy.close())
        fail(SystemReason(error));
}

void DropOldest(int archive)
{
    const QStringList marathons = ListMarathons(archive);
    // Everything except the last kKeptMarathons names is removed. If that count were 5 and there
    // were 7 folders, i would run over 0 and 1, the two oldest.
    for (qsizetype i = 0; i + kKeptMarathons < marathons.size(); ++i)
        RemoveTree(archive, Encoded(marathons[i]));
}

} // namespace

void SetArchiveWrite(ArchiveWriteFunction write) { archiveWrite = write ? write : &::write; }

std::optional<QString> ArchiveRowFiles(const std::array<OpenRowFile, 3>& files, const QDateTime& now)
{
    // All three files are checked before anything is created. An oversized file stops the
    // archiving with no folder left behind.
    std::array<qint64, 3> sizes {};
    for (int i = 0; i < 3; ++i) {
        struct stat info {};
        if (::fstat(files[i].fd, &info) != 0)
            FailArchiving(QStringLiteral("«%1» — %2").arg(files[i].name, SystemReason(errno)));
        // Not a marathon's scores, and copying it could fill the disk: the teacher looks first.
        if (info.st_size > kRowScoreFileLimit) {
            FailArchiving(QStringLiteral("«%1» больше %2 МБ, а файл баллов ряда так велик не бывает")
                              .arg(files[i].name)
                              .arg(kRowScoreFileLimit / (1024 * 1024)));
        }
        sizes[i] = info.st_size;
    }
    // Three empty row files mean there is no marathon to keep: no folder is made, and the result
    // is nullopt.
    if (std::all_of(sizes.begin(), sizes.end(), [](qint64 size) { return size == 0; }))
        return std::nullopt;

    Fd archive = OpenArchive(true, [](const QString& reason) { FailArchiving(reason); });
    const QString time = now.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString name;
    QByteArray encoded;
    // A name already taken within the same second gets " (2)", then " (3)", and so on. The search
    // stops with a failure on any error other than EEXIST, or at number 999.
    for (int number = 1;; ++number) {
        name = MarathonFolderName(time, number);
        encoded = Encoded(name);
        if (::mkdirat(archive.get(), encoded.constData(), 0777) == 0)
            break;
        if (errno != EEXIST || number >= 999)
            FailArchiving(QStringLiteral("папка «%1» — %2").arg(name, SystemReason(errno)));
    }
    try {
        Fd folder = OpenFolder(archive.get(), encoded);
        if (!folder)
            FailArchiving(QStringLiteral("папка «%1» — %2").arg(name, SystemReason(errno)));
        for (int i = 0; i < 3; ++i) {
            // Empty rows get no file. ReadArchivedMarathon reads a missing file as an empty row.
            if (sizes[i] > 0)
                CopyRowFile(files[i], folder.get());
        }
        const auto fail = [&](const QString& reason) { FailArchiving(QStringLiteral("папка «%1» — %2").arg(name, reason)); };
        // The new folder is synced so its files' entries last, and then the archive so that the
        // folder's own entry does too.
        Sync(folder.get(), fail);
        Sync(archive.get(), fail);
    } catch (const Failure&) {
        // Half a marathon would pass for a whole one when it is brought back.
        RemoveTree(archive.get(), encoded);
        throw;
    }
    // Pruning happens only after a full success, and the new folder is counted among the kept.
    DropOldest(archive.get());
    return name;
}

void ArchiveAndResetRowFiles()
{
    // The name of the new folder is not used here.
    ResetRowScoreFiles([](const std::array<OpenRowFile, 3>& files) { ArchiveRowFiles(files); });
}

QStringList ArchivedMarathons()
{
    Fd archive = OpenArchive(false, [](const QString& reason) {
        throw Failure(QStringLiteral("Не удалось открыть архив «%1»: %2.").arg(kArchiveFolder, reason));
    });
    return archive ? ListMarathons(archive.get()) : QStringList();
}

std::array<QByteArray, 3> ReadArchivedMarathon(const QString& folderName)
{
    const QString where = kArchiveFolder + QLatin1Char('/') + folderName;
    const auto fail = [&](const QString& reason) {
        throw Failure(QStringLiteral("Не удалось прочитать марафон из архива «%1»: %2.").arg(where, reason));
    };
    // Unlike ArchivedMarathons, a missing archive is an error when one marathon is asked for.
    Fd archive = OpenArchive(false, fail);
    if (!archive)
        fail(SystemReason(ENOENT));
    const QByteArray encoded = Encoded(folderName);
    Fd folder = OpenFolder(archive.get(), encoded);
    if (!folder)
        fail(errno == ELOOP || errno == ENOTDIR ? WrongKindReason(archive.get(), encoded, true) : SystemReason(errno));

    std::array<QByteArray, 3> rows;
    for (int row = 1; row <= 3; ++row) {
        const QString name = RowScoreFileName(row);
        const QByteArray file = Encoded(name);
        const auto failFile = [&](const QString& reason) { fail(QStringLiteral("«%1» — %2").arg(name, reason)); };
        // O_NONBLOCK keeps the open from waiting on a pipe. The S_ISREG check below then rejects
        // it.
        Fd fd(Retry([&] { return ::openat(folder.get(), file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); }));
        if (!fd) {
            if (errno == ENOENT)
                continue; // an empty row is not archived
            // ELOOP means a link. ENXIO comes from kinds that cannot be opened, such as a socket.
            failFile(errno == ELOOP || errno == ENXIO ? WrongKindReason(folder.get(), file, false) : SystemReason(errno));
        }
        struct stat info {};
        if (::fstat(fd.get(), &info) != 0)
            failFile(SystemReason(errno));
        if (!S_ISREG(info.st_mode))
            failFile(WrongKindReason(folder.get(), file, false));
        if (info.st_size > kRowScoreFileLimit)
            failFile(SystemReason(EFBIG));
        QByteArray& bytes = rows[row - 1];
        // One byte past the size, so a file that grows while being read is still caught at the limit.
        bytes.resize(info.st_size + 1);
        qsizetype used = 0;
        for (;;) {
            if (used == bytes.size()) {
                if (used > kRowScoreFileLimit)
                    failFile(SystemReason(EFBIG));
                bytes.resize(std::min<qsizetype>(used * 2 + 4096, kRowScoreFileLimit + 1));
            }
            const auto read = [&] { return ::read(fd.get(), bytes.data() + used, static_cast<size_t>(bytes.size() - used)); };
            const qsizetype n = ReadOnce(read, failFile);
            if (n == 0)
                break;
            used += n;
        }
        bytes.resize(used);
    }
    return rows;
}

std::array<QByteArray, 3> ReadRowFilesNow()
{
    std::array<QByteArray, 3> rows;
    for (int row = 1; row <= 3; ++row) {
        try {
            // A missing row file leaves that row's bytes empty. Every other RowFileFailure is
            // passed on.
            RowScoreReader file(row);
            rows[row - 1] = file.content();
            file.close();
        } catch (const RowFileFailure& failure) {
            if (failure.error() != ENOENT)
                throw;
        }
    }
    return rows;
}

// Works in three phases. First all three files are opened and checked, so nothing is written
// unless every file is an empty regular file. Then all are written and synced. Then all are
// closed, with each close checked.
void RestoreRowFiles(const std::array<QByteArray, 3>& rows)
{
    std::array<Fd, 3> files;
    for (int row = 1; row <= 3; ++row) {
        const QString name = RowScoreFileName(row);
        const QByteArray file = Encoded(name);
        const auto fail = [&](const QString& reason) {
            throw Failure(QStringLiteral("Прошлый марафон не возвращён: «%1» — %2.").arg(name, reason));
        };
        // O_CREAT without O_TRUNC keeps any existing content, which the size check below then
        // refuses.
        Fd fd(Retry([&] {
            return ::open(file.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        }));
        if (!fd)
            fail(errno == ELOOP || errno == ENXIO ? WrongKindReason(AT_FDCWD, file, false) : SystemReason(errno));
        struct stat info {};
        if (::fstat(fd.get(), &info) != 0)
            fail(SystemReason(errno));
        if (!S_ISREG(info.st_mode))
            fail(WrongKindReason(AT_FDCWD, file, false));
        if (info.st_size != 0)
            fail(QStringLiteral("в нём уже есть баллы нового марафона"));
        files[row - 1] = std::move(fd);
    }
    for (int row = 1; row <= 3; ++row) {
        const QString name = RowScoreFileName(row);
        const auto fail = [&](const QString& reason) {
            // All or nothing: the rows already back are emptied again, so a second try starts clean.
            for (const Fd& file : files) {
                if (file)
                    ::ftruncate(file.get(), 0);
            }
            throw Failure(QStringLiteral("Прошлый марафон не возвращён: «%1» — %2.").arg(name, reason));
        };
        WriteAll(files[row - 1].get(), rows[row - 1].constData(), rows[row - 1].size(), fail);
        Sync(files[row - 1].get(), fail);
    }
    for (int row = 1; row <= 3; ++row) {
        // A close error is reported only after every row has been written and synced.
        if (const int error = files[row - 1].close())
            throw Failure(QStringLiteral("Не удалось закрыть файл «%1»: %2.").arg(RowScoreFileName(row), SystemReason(error)));
    }
}
