#include "rowchange.h"

#include "filesteps.h"
#include "readwhole.h"
#include "regularfile.h"
#include "writewhole.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far more than a note ever holds; anything larger is not one.
constexpr qint64 NoteLimit = 4096;

const QString EmptyWord = QStringLiteral("очистка");
const QString RestoreWord = QStringLiteral("возврат");

QByteArray NoteText(const RowChange& change)
{
    QString text = (change.kind == RowChange::Kind::Empty ? EmptyWord : RestoreWord) + QLatin1Char('\n');
    text += change.copy + QLatin1Char('\n');
    for (int row = 1; row <= 3; ++row)
        text += QStringLiteral("%1 %2\n").arg(RowScoreFileName(row)).arg(change.sizes[row - 1]);
    return text.toUtf8();
}

// The note's words back; none for anything a whole note never says. A copy is only ever a
// folder below the classroom folder: a note naming one elsewhere is not ours.
std::optional<RowChange> ParseNote(const QByteArray& bytes)
{
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(bytes.chopped(1)).split(QLatin1Char('\n'));
    if (lines.size() != 5)
        return std::nullopt;
    RowChange change;
    if (lines[0] == EmptyWord)
        change.kind = RowChange::Kind::Empty;
    else if (lines[0] == RestoreWord)
        change.kind = RowChange::Kind::Restore;
    else
        return std::nullopt;
    change.copy = lines[1];
    if (!change.copy.isEmpty()) {
        for (const QString& part : change.copy.split(QLatin1Char('/'))) {
            if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
                return std::nullopt;
        }
    }
    if (change.kind == RowChange::Kind::Restore && change.copy.isEmpty())
        return std::nullopt;
    for (int row = 1; row <= 3; ++row) {
        const QString prefix = RowScoreFileName(row) + QLatin1Char(' ');
        bool ok = false;
        const qint64 size = lines[row + 1].startsWith(prefix) ? lines[row + 1].mid(prefix.size()).toLongLong(&ok) : -1;
        if (!ok || size < 0 || size > RowScoreFileLimit)
            return std::nullopt;
        change.sizes[row - 1] = size;
    }
    return change;
}

[[noreturn]] void FailNote(const QString& reason)
{
    throw Failure(QStringLiteral("Не удалось записать файл «%1»: %2. Файлы баллов не изменены.").arg(RowChangeNote, reason));
}

// The row's whole content, read through its held descriptor; throws RowFileFailure.
QByteArray ContentOf(RowFile& file)
{
    QByteArray bytes;
    int error = ::lseek(file.fd(), 0, SEEK_SET) < 0 ? errno : ReadWhole(file.fd(), RowScoreFileLimit, bytes);
    if (error != 0)
        FailRowFile(QStringLiteral("Не удалось прочитать файл"), file.row(), error, SystemReason(error));
    return bytes;
}

} // namespace

std::optional<RowChange> PendingRowChange()
{
    const QByteArray name = QFile::encodeName(RowChangeNote);
    struct stat info {};
    if (::fstatat(AT_FDCWD, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
        || info.st_size > NoteLimit)
        return std::nullopt;
    QString reason;
    Fd note(OpenRegularFile(AT_FDCWD, name, O_RDONLY, info, reason));
    QByteArray bytes;
    if (!note || ReadWhole(note.get(), NoteLimit, bytes) != 0)
        return std::nullopt;
    return ParseNote(bytes);
}

void NoteRowChange(const RowChange& change)
{
    // Only a note left by a change that could not be finished can be there, and the start or
    // restore that writes a new one has just finished that or found it unreadable.
    const QByteArray name = QFile::encodeName(RowChangeNote);
    ::unlink(name.constData());
    Fd note(Retry([&] { return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666); }));
    if (!note)
        FailNote(SystemReason(errno));
    const QByteArray text = NoteText(change);
    // Flushed before any row changes: a note cut short by a power cut is one whose change had
    // not begun, and it reads as no note at all. The file system keeps the order of the note's
    // creation and the rows' changes, so the folder itself needs no flush of its own, which a
    // start would wait for.
    int error = WriteWhole(note.get(), text.constData(), text.size());
    if (error == 0)
        error = Sync(note.get());
    if (error == 0)
        error = note.close();
    if (error != 0) {
        ::unlink(name.constData());
        FailNote(SystemReason(error));
    }
}

void EndRowChange()
{
    // Left in place, the note would have the next use finish a change long done: say so rather.
    if (::unlink(QFile::encodeName(RowChangeNote).constData()) != 0 && errno != ENOENT) {
        const int error = errno;
        throw Failure(QStringLiteral("Не удалось удалить файл «%1»: %2. Удалите его из папки класса.")
                          .arg(RowChangeNote, SystemReason(error)));
    }
}

QByteArray ReadCopiedRow(const QString& copy, int row)
{
    const auto fail = [&](int error) {
        throw Failure(QStringLiteral("Не удалось прочитать копию «%1/%2»: %3.")
                          .arg(copy, RowScoreFileName(row), SystemReason(error)));
    };
    Fd folder(Retry([] { return ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    for (const QString& part : copy.split(QLatin1Char('/'))) {
        if (!folder)
            fail(errno);
        folder = OpenFolder(folder.get(), QFile::encodeName(part));
    }
    if (!folder)
        fail(errno);
    struct stat info {};
    QString reason;
    Fd file(OpenRegularFile(folder.get(), QFile::encodeName(RowScoreFileName(row)), O_RDONLY, info, reason));
    QByteArray bytes;
    if (!file) {
        if (errno == ENOENT)
            return bytes; // an empty row is not copied
        fail(errno);
    }
    if (const int error = ReadWhole(file.get(), RowScoreFileLimit, bytes))
        fail(error);
    return bytes;
}

int RewriteRow(RowFile& file, const QByteArray& bytes)
{
    int error = Retry([&] { return ::ftruncate(file.fd(), 0); }) != 0 ? errno : 0;
    if (error == 0 && ::lseek(file.fd(), 0, SEEK_SET) < 0)
        error = errno;
    if (error == 0 && !bytes.isEmpty())
        error = WriteWhole(file.fd(), bytes.constData(), bytes.size());
    if (error == 0 && !bytes.isEmpty())
        error = Sync(file.fd());
    // A row is the whole copy or empty, never a beginning of it that a finish would add to.
    if (error != 0)
        Retry([&] { return ::ftruncate(file.fd(), 0); });
    return error;
}

void FinishRowChange(const RowChange& change, std::array<RowFile, 3>& files)
{
    if (change.kind == RowChange::Kind::Empty) {
        // An emptying empties a file whole or not at all: a row is its old size or empty.
        for (RowFile& file : files) {
            if (file.size() == change.sizes[file.row() - 1] && change.sizes[file.row() - 1] > 0)
                file.truncate();
        }
        EndRowChange();
        return;
    }
    std::array<QByteArray, 3> copied;
    bool copyGone = false;
    try {
        for (int row = 1; row <= 3; ++row)
            copied[row - 1] = ReadCopiedRow(change.copy, row);
    } catch (const Failure&) {
        copyGone = true;
    }
    for (RowFile& file : files) {
        const int i = file.row() - 1;
        if (copyGone) {
            // The rows were all empty when the restore began: what it wrote goes again.
            if (file.size() <= change.sizes[i])
                file.truncate();
            continue;
        }
        const QByteArray now = ContentOf(file);
        if (now == copied[i] || !copied[i].startsWith(now))
            continue;
        if (const int error = RewriteRow(file, copied[i]))
            FailRowFile(QStringLiteral("Не удалось записать в файл"), file.row(), error, SystemReason(error));
    }
    EndRowChange();
}

void FinishAnyRowChange()
{
    if (!PendingRowChange())
        return;
    std::array<RowFile, 3> files;
    for (int row = 1; row <= 3; ++row)
        files[row - 1].open(row, O_RDWR | O_CREAT, LockMode::Exclusive, QStringLiteral("Не удалось открыть файл"));
    // Another program may have finished it while the files were being taken.
    if (const std::optional<RowChange> change = PendingRowChange())
        FinishRowChange(*change, files);
}
