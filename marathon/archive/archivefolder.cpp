// The archive folder's names: which entries are marathons, which are unfinished ones, and what
// goes when the archive is tidied.
#include "archivefiles.h"

#include <QRegularExpression>

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <vector>

using namespace archive_files;

namespace {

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
    // Anchored at the very end: "$" alone would also take a name ending in a line break.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral(R"((\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d)(?: \(([1-9]\d{0,5})\))?)")));
    const QRegularExpressionMatch match = form.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const int number = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
    if (number == 1 && !match.captured(2).isEmpty())
        return std::nullopt;
    return MarathonName{match.captured(1), number};
}

// An unfinished folder's computer and process.
struct Builder {
    QString host;
    qint64 pid;
};

std::optional<Builder> ParseUnfinishedName(const QString& name)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(\.незаконченный марафон, ([^,/]+), процесс ([1-9]\d{0,9})(?:, \d{1,3})?)")));
    const QRegularExpressionMatch match = form.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    return Builder{match.captured(1), match.captured(2).toLongLong()};
}

// Every entry of a folder, "." and ".." left out; none when it cannot be read.
std::vector<QByteArray> Entries(int folder)
{
    std::vector<QByteArray> entries;
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return entries;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return entries;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            entries.push_back(name);
    }
    ::closedir(dir);
    return entries;
}

bool IsRealFolder(int at, const QByteArray& name, struct stat& info)
{
    return ::fstatat(at, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

// Nobody builds it any more: its start ran on this computer and its process is gone, or it has
// lain there for a day, longer than any start on any computer takes.
bool Abandoned(const Builder& builder, const struct stat& info, const QDateTime& now)
{
    if (now.toSecsSinceEpoch() - info.st_mtim.tv_sec > 24 * 60 * 60)
        return true;
    return builder.host == ThisComputer() && builder.pid > 0 && builder.pid <= std::numeric_limits<pid_t>::max()
        && ::kill(static_cast<pid_t>(builder.pid), 0) != 0 && errno == ESRCH;
}

// A marathon folder's place in the archive's order; 0 for one made before there was an order,
// or whose order file is missing, tampered with or not a plain file.
qint64 PlaceOf(int archive, const QByteArray& folder)
{
    // One open for the folder and its file: the folder is known to be a real one, and the file
    // is only ever read as a number. Two hundred of these make a start.
    const QByteArray path = folder + '/' + Encoded(OrderFile);
    Fd file(Retry([&] { return ::openat(archive, path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); }));
    struct stat info {};
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > 32)
        return 0;
    char text[33] = {};
    const qsizetype n = ReadOnce([&] { return ::read(file.get(), text, 32); }, [](const QString&) {});
    bool ok = false;
    const qint64 place = QByteArray(text, std::max<qsizetype>(n, 0)).trimmed().toLongLong(&ok);
    return ok && place > 0 ? place : 0;
}

struct Marathon {
    qint64 place;
    MarathonName name;
    QString text;
};

std::vector<Marathon> FindMarathons(int archive)
{
    std::vector<Marathon> found;
    for (const QByteArray& entry : Entries(archive)) {
        const QString name = QFile::decodeName(entry);
        const std::optional<MarathonName> parsed = ParseMarathonName(name);
        struct stat info {};
        if (parsed && IsRealFolder(archive, entry, info))
            found.push_back({PlaceOf(archive, entry), *parsed, name});
    }
    std::sort(found.begin(), found.end(), [](const Marathon& a, const Marathon& b) {
        return a.place != b.place ? a.place < b.place : a.name < b.name;
    });
    return found;
}

} // namespace

namespace archive_files {

QString MarathonFolderName(const QString& time, int number)
{
    return number == 1 ? time : QStringLiteral("%1 (%2)").arg(time).arg(number);
}

QString ThisComputer()
{
    char buffer[256] = {};
    ::gethostname(buffer, sizeof buffer - 1);
    QString host = QString::fromUtf8(buffer);
    // Only what cannot be taken for a part of the name's form.
    for (QChar& c : host) {
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'.' || c == u'_'))
            c = u'_';
    }
    return host.isEmpty() ? QStringLiteral("_") : host;
}

QString UnfinishedFolderName(int attempt)
{
    const QString name = QStringLiteral(".незаконченный марафон, %1, процесс %2").arg(ThisComputer()).arg(::getpid());
    return attempt == 1 ? name : QStringLiteral("%1, %2").arg(name).arg(attempt);
}

QStringList ListMarathons(int archive)
{
    QStringList names;
    for (const Marathon& marathon : FindMarathons(archive))
        names.append(marathon.text);
    return names;
}

qint64 NextMarathonPlace(int archive)
{
    const std::vector<Marathon> found = FindMarathons(archive);
    return found.empty() ? 1 : found.back().place + 1;
}

void RemoveTree(int at, const QByteArray& name, int depth)
{
    if (depth > 8)
        return;
    {
        Fd folder = OpenFolder(at, name);
        if (!folder)
            return;
        for (const QByteArray& child : Entries(folder.get())) {
            if (::unlinkat(folder.get(), child.constData(), 0) != 0 && (errno == EISDIR || errno == EPERM))
                RemoveTree(folder.get(), child, depth + 1);
        }
    }
    ::unlinkat(at, name.constData(), AT_REMOVEDIR);
}

} // namespace archive_files

void TidyArchive(const QDateTime& now, const QString& keep)
{
    Fd archive = OpenFolder(AT_FDCWD, Encoded(ArchiveFolder));
    if (!archive)
        return;
    for (const QByteArray& entry : Entries(archive.get())) {
        const std::optional<Builder> builder = ParseUnfinishedName(QFile::decodeName(entry));
        struct stat info {};
        if (builder && IsRealFolder(archive.get(), entry, info) && Abandoned(*builder, info, now))
            RemoveTree(archive.get(), entry);
    }
    const QStringList marathons = ListMarathons(archive.get());
    for (qsizetype i = 0; i + KeptMarathons < marathons.size(); ++i) {
        if (marathons[i] != keep)
            RemoveTree(archive.get(), Encoded(marathons[i]));
    }
}

QStringList ArchivedMarathons()
{
    Fd archive = OpenArchive(false, [](const QString& reason) {
        throw Failure(QStringLiteral("Не удалось открыть архив «%1»: %2.").arg(ArchiveFolder, reason));
    });
    return archive ? ListMarathons(archive.get()) : QStringList();
}
