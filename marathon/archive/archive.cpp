#include "archivefiles.h"
#include "report/report.h"
#include "stepseam.h"
#include "tasks_file.h"

#include <algorithm>
#include <new>

using namespace archive_files;

namespace {

[[noreturn]] void FailArchiving(const QString& reason)
{
    throw Failure(QStringLiteral("Прошлый марафон не сохранён в архив «%1»: %2. Файлы баллов не очищены.")
                      .arg(ArchiveFolder, reason));
}

[[noreturn]] void FailFile(const QString& name, const QString& reason)
{
    FailArchiving(QStringLiteral("«%1» — %2").arg(name, reason));
}

// Copies one open row file, from its beginning, into a new file of folder, and leaves it open
// for the flush; copied receives the bytes.
Fd CopyRowFile(const OpenRowFile& row, int folder, QByteArray& copied)
{
    const auto fail = [&](const QString& reason) { FailFile(row.name, reason); };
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
        copied.append(block, n);
    }
    return copy;
}

// The marathon as a table, in the form of a saved report, for a teacher browsing the archive
// without opening the raw files; built from the bytes just copied and left open for the
// flush. The copies are the record: a table that cannot be written is left out (an empty Fd),
// and the start goes on.
Fd WriteMarathonTable(int folder, const std::array<QByteArray, 3>& rows, const QDateTime& now)
{
    const QByteArray name = Encoded(ArchivedTable);
    try {
        const QByteArray table = ReportCsv(ResultsOfRowFiles(rows, now), std::nullopt);
        Fd file(Retry([&] {
            return ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        }));
        if (!file || WriteWhole(file.get(), table.constData(), table.size()) == 0)
            return file;
    } catch (const std::bad_alloc&) {
        // Rows at their size limit on a machine short of memory: the table is what goes.
    }
    ::unlinkat(folder, name.constData(), 0);
    return Fd();
}

// The teacher's tasks file the marathon was played with, beside its rows, left open for the
// flush; like the table it is left out (an empty Fd) when it cannot be copied.
Fd CopyTasksFile(int folder)
{
    const std::optional<QByteArray> tasks = TasksFileBytes();
    if (!tasks)
        return Fd();
    const QByteArray name = Encoded(TasksFileName);
    Fd file(Retry([&] {
        return ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    }));
    if (!file || WriteWhole(file.get(), tasks->constData(), tasks->size()) == 0)
        return file;
    ::unlinkat(folder, name.constData(), 0);
    return Fd();
}

// Everything a marathon folder holds, written and flushed into the folder being built: the
// row files, which must all be there, and their table, which may be missing. All are written
// before any is flushed, and the disk is asked to start on all of them first, so the table
// costs a start little more than the copies alone (bench/README.md).
void FillMarathonFolder(int folder, const std::array<OpenRowFile, 3>& files, const std::array<qint64, 3>& sizes,
                        qint64 place, const QDateTime& now)
{
    // Its place first: a folder without one would pass for one of the oldest.
    const auto failOrder = [](const QString& reason) { FailFile(OrderFile, reason); };
    Fd order(Retry([&] {
        return ::openat(folder, Encoded(OrderFile).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    }));
    if (!order)
        failOrder(SystemReason(errno));
    const QByteArray placeText = QByteArray::number(place) + '\n';
    WriteAll(order.get(), placeText.constData(), placeText.size(), failOrder);
    std::array<QByteArray, 3> copied;
    std::array<Fd, 3> copies;
    for (int i = 0; i < 3; ++i) {
        if (sizes[i] > 0)
            copies[i] = CopyRowFile(files[i], folder, copied[i]);
    }
    Fd table = WriteMarathonTable(folder, copied, now);
    Fd tasks = CopyTasksFile(folder);
    for (const Fd* file : {&order, &copies[0], &copies[1], &copies[2], &table, &tasks}) {
        if (*file)
            ::sync_file_range(file->get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    // Not flushed alone, since a start waits for every flush: the disk is asked to start on it
    // with the copies, and a folder whose order did not reach the disk only sorts among the
    // oldest.
    if (const int error = order.close())
        failOrder(SystemReason(error));
    for (int i = 0; i < 3; ++i) {
        if (!copies[i])
            continue;
        const auto fail = [&](const QString& reason) { FailFile(files[i].name, reason); };
        Sync(copies[i].get(), fail);
        if (const int error = copies[i].close())
            fail(SystemReason(error));
    }
    if (table && (::Sync(table.get()) != 0 || table.close() != 0))
        ::unlinkat(folder, Encoded(ArchivedTable).constData(), 0);
    if (tasks && (::Sync(tasks.get()) != 0 || tasks.close() != 0))
        ::unlinkat(folder, Encoded(TasksFileName).constData(), 0);
}

// Makes the folder a marathon is built in and returns its name.
QByteArray MakeUnfinishedFolder(int archive)
{
    for (int attempt = 1;; ++attempt) {
        const QString name = UnfinishedFolderName(attempt);
        const QByteArray encoded = Encoded(name);
        if (::mkdirat(archive, encoded.constData(), 0777) == 0)
            return encoded;
        // One left behind by this very process, whose removal failed: take another.
        const int error = errno;
        if (error != EEXIST || attempt >= 99)
            FailArchiving(QStringLiteral("папка «%1» — %2").arg(name, SystemReason(error)));
    }
}

// Gives the built folder the first free marathon name of its second; a name is never taken
// over, not even from a folder that another computer's start has just renamed.
QString NameMarathonFolder(int archive, const QByteArray& unfinished, const QDateTime& now)
{
    const QString time = now.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    for (int number = 1;; ++number) {
        const QString name = MarathonFolderName(time, number);
        const QByteArray encoded = Encoded(name);
        int result = ::renameat2(archive, unfinished.constData(), archive, encoded.constData(), RENAME_NOREPLACE);
        // Some network file systems cannot refuse to replace: a plain rename still never
        // replaces a marathon, which is never an empty folder.
        if (result != 0 && (errno == EINVAL || errno == ENOSYS))
            result = ::renameat(archive, unfinished.constData(), archive, encoded.constData());
        if (result == 0)
            return name;
        const int error = errno;
        const bool taken = error == EEXIST || error == ENOTEMPTY || error == ENOTDIR || error == EISDIR;
        if (!taken || number >= 999)
            FailArchiving(QStringLiteral("папка «%1» — %2").arg(name, SystemReason(error)));
    }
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
    QByteArray built = MakeUnfinishedFolder(archive.get());
    PassStep("marathon folder made");
    try {
        const auto fail = [&](const QString& reason) {
            FailArchiving(QStringLiteral("папка «%1» — %2").arg(QFile::decodeName(built), reason));
        };
        Fd folder = OpenFolder(archive.get(), built);
        if (!folder)
            fail(SystemReason(errno));
        FillMarathonFolder(folder.get(), files, sizes, NextMarathonPlace(archive.get()), now);
        PassStep("marathon folder filled");
        Sync(folder.get(), fail);
        PassStep("marathon folder flushed");
        const QString name = NameMarathonFolder(archive.get(), built, now);
        built = Encoded(name);
        PassStep("marathon folder named");
        Sync(archive.get(), fail);
        PassStep("archive flushed");
        return name;
    } catch (const Failure&) {
        // Half a marathon would pass for a whole one when it is brought back; a whole one whose
        // name may not have reached the disk goes too, since its rows are not emptied.
        RemoveTree(archive.get(), built);
        throw;
    }
}

namespace {

// The folder the last start of this program made, for Ctrl+Z.
std::optional<QString> lastStarted;

} // namespace

std::optional<QString> ArchiveAndResetRowFiles(const QDateTime& now)
{
    std::optional<QString> made;
    ResetRowScoreFiles([&](const std::array<OpenRowFile, 3>& files) {
        made = ArchiveRowFiles(files, now);
        return made ? ArchiveFolder + QLatin1Char('/') + *made : QString();
    });
    // A start that found the rows empty made nothing: Ctrl+Z still means the one before it.
    if (made)
        lastStarted = made;
    TidyArchive(now, made.value_or(QString()));
    return made;
}

std::optional<QString> MarathonToUndo()
{
    const QStringList marathons = ArchivedMarathons();
    if (lastStarted && marathons.contains(*lastStarted))
        return lastStarted;
    if (marathons.isEmpty())
        return std::nullopt;
    return marathons.last();
}
