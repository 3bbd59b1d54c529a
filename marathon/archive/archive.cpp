#include "archivefiles.h"

#include <QRegularExpression>

#include <algorithm>
#include <dirent.h>
#include <vector>

using namespace archive_files;

namespace {

[[noreturn]] void FailArchiving(const QString& reason)
{
    throw Failure(QStringLiteral("Прошлый марафон не сохранён в архив «%1»: %2. Файлы баллов не очищены.")
                      .arg(ArchiveFolder, reason));
}

// A marathon folder's name: its time, then the number within that second (1 for none).
struct MarathonName {
    QString time;
    int number;
    bool operator<(const MarathonName& other) const
    {
        return time != other.time ? time < other.time : number < other.number;
    }
};

std::optional<MarathonName> ParseMarathonName(const QString& name)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d)(?: \(([1-9]\d{0,5})\))?$)"));
    const QRegularExpressionMatch match = form.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const int number = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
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
        if (parsed && ::fstatat(archive, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
            found.emplace_back(*parsed, name);
    }
    ::closedir(dir);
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
    if (depth > 8)
        return;
    {
        Fd folder = OpenFolder(at, name);
        if (!folder)
            return;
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
            if (::unlinkat(folder.get(), child.constData(), 0) != 0 && (errno == EISDIR || errno == EPERM))
                RemoveTree(folder.get(), child, depth + 1);
        }
    }
    ::unlinkat(at, name.constData(), AT_REMOVEDIR);
}
// Copies one open row file, from its beginning, into a new file of folder.
void CopyRowFile(const OpenRowFile& row, int folder)
{
    const auto fail = [&](const QString& reason) { FailArchiving(QStringLiteral("«%1» — %2").arg(row.name, reason)); };
    Fd copy(Retry([&] {
        return ::openat(folder, Encoded(row.name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    }));
    if (!copy)
        fail(SystemReason(errno));
    char block[1 << 16];
    qint64 offset = 0;
    while (const qsizetype n = ReadOnce([&] { return ::pread(row.fd, block, sizeof block, offset); }, fail)) {
        offset += n;
        if (offset > RowScoreFileLimit)
            fail(SystemReason(EFBIG));
        WriteAll(copy.get(), block, n, fail);
    }
    Sync(copy.get(), fail);
    if (const int error = copy.close())
        fail(SystemReason(error));
}

void DropOldest(int archive)
{
    const QStringList marathons = ListMarathons(archive);
    for (qsizetype i = 0; i + KeptMarathons < marathons.size(); ++i)
        RemoveTree(archive, Encoded(marathons[i]));
}

} // namespace

std::optional<QString> ArchiveRowFiles(const std::array<OpenRowFile, 3>& files, const QDateTime& now)
{
    std::array<qint64, 3> sizes {};
    for (int i = 0; i < 3; ++i) {
        struct stat info {};
        if (::fstat(files[i].fd, &info) != 0)
            FailArchiving(QStringLiteral("«%1» — %2").arg(files[i].name, SystemReason(errno)));
        // Not a marathon's scores, and copying it could fill the disk: the teacher looks first.
        if (info.st_size > RowScoreFileLimit) {
            FailArchiving(QStringLiteral("«%1» больше %2 МБ, а файл баллов ряда так велик не бывает")
                              .arg(files[i].name)
                              .arg(RowScoreFileLimit / (1024 * 1024)));
        }
        sizes[i] = info.st_size;
    }
    if (std::all_of(sizes.begin(), sizes.end(), [](qint64 size) { return size == 0; }))
        return std::nullopt;

    Fd archive = OpenArchive(true, [](const QString& reason) { FailArchiving(reason); });
    const QString time = now.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString name;
    QByteArray encoded;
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
            if (sizes[i] > 0)
                CopyRowFile(files[i], folder.get());
        }
        const auto fail = [&](const QString& reason) { FailArchiving(QStringLiteral("папка «%1» — %2").arg(name, reason)); };
        Sync(folder.get(), fail);
        Sync(archive.get(), fail);
    } catch (const Failure&) {
        // Half a marathon would pass for a whole one when it is brought back.
        RemoveTree(archive.get(), encoded);
        throw;
    }
    DropOldest(archive.get());
    return name;
}

void ArchiveAndResetRowFiles()
{
    ResetRowScoreFiles([](const std::array<OpenRowFile, 3>& files) { ArchiveRowFiles(files); });
}

QStringList ArchivedMarathons()
{
    Fd archive = OpenArchive(false, [](const QString& reason) {
        throw Failure(QStringLiteral("Не удалось открыть архив «%1»: %2.").arg(ArchiveFolder, reason));
    });
    return archive ? ListMarathons(archive.get()) : QStringList();
}
