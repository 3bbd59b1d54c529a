#include "classroom.h"
#include "documents.h"

#include "failure.h"
#include "tasks_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// The system's reasons speak of a file; these two are worded for the folder.
QString FolderReason(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("путь к ней не найден");
    case ENOTDIR: return QStringLiteral("путь к ней проходит через файл, а не папку");
    default: return SystemReason(error);
    }
}

[[noreturn]] void CannotPrepare(const QString& folder, int error)
{
    throw Failure(QStringLiteral("Не удалось подготовить папку класса «%1»: %2.")
                      .arg(QDir::toNativeSeparators(folder), FolderReason(error)));
}

// A step on one entry of the folder that failed: the entry is named, so the teacher knows what
// to look at (a link another user planted in a shared folder, for instance).
[[noreturn]] void CannotPrepare(const QString& folder, const QString& entry, int error)
{
    throw Failure(QStringLiteral("Не удалось подготовить папку класса «%1»: «%2» — %3.")
                      .arg(QDir::toNativeSeparators(folder), entry, SystemReason(error)));
}

bool IsFolder(const QString& path)
{
    struct stat st {};
    return ::stat(Native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p, keeping the system's reason for the step that failed.
void MakeFolder(const QString& folder, const QString& classroom)
{
    if (::mkdir(Native(folder).constData(), 0777) == 0)
        return;
    int error = errno;
    if (error == ENOENT) {
        const QString parent = QFileInfo(folder).path();
        if (parent != folder) {
            MakeFolder(parent, classroom);
            if (::mkdir(Native(folder).constData(), 0777) == 0)
                return;
            error = errno;
        }
    }
    if (error == EEXIST && IsFolder(folder))
        return;
    if (error == EEXIST)
        error = ENOTDIR;
    CannotPrepare(classroom, error);
}

// A link to a folder is honoured (a classroom may share one elsewhere); anything else on the
// folder's place is refused rather than removed.
void EnsureFolder(const QString& folder)
{
    struct stat st {};
    if (::stat(Native(folder).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return;
        throw Failure(QStringLiteral("На месте папки класса «%1» находится файл, а не папка.")
                          .arg(QDir::toNativeSeparators(folder)));
    }
    const int error = errno;
    if (::lstat(Native(folder).constData(), &st) == 0 && S_ISLNK(st.st_mode))
        throw Failure(QStringLiteral("Папка класса «%1» — ссылка на то, чего нет.")
                          .arg(QDir::toNativeSeparators(folder)));
    if (error != ENOENT)
        CannotPrepare(folder, error);
    MakeFolder(folder, folder);
}

// Everything a classroom folder gets must be there before the folder is touched, so a broken
// installation changes nothing.
void CheckInstallation(const Installation& installation)
{
    for (const QString& program : installation.programs) {
        const QString target = QDir(installation.programsFolder).filePath(program);
        struct stat st {};
        if (::stat(Native(target).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            throw Failure(QStringLiteral("Программа «%1» не установлена: нет файла «%2». "
                                         "Установите пакет марафона заново.")
                              .arg(program, QDir::toNativeSeparators(target)));
    }
    for (int row = 1; row <= 3; ++row) {
        const QString sample = QDir(installation.lotsFolder).filePath(QStringLiteral("%1.bmp").arg(row));
        struct stat st {};
        if (::stat(Native(sample).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            throw Failure(QStringLiteral("Нет картинки жребия «%1»: установите пакет марафона "
                                         "заново.")
                              .arg(QDir::toNativeSeparators(sample)));
    }
}

// A program's place in the folder may hold a link (ours from an earlier start, or one a
// teacher made): it is replaced. Anything else may be a teacher's own file, and is kept.
void CheckProgramPlaces(const QString& folder, const Installation& installation)
{
    for (const QString& program : installation.programs) {
        struct stat st {};
        const QString place = QDir(folder).filePath(program);
        if (::lstat(Native(place).constData(), &st) == 0) {
            if (!S_ISLNK(st.st_mode))
                throw Failure(QStringLiteral("В папке класса «%1» уже есть «%2», и это не ссылка на "
                                             "программу марафона. Переименуйте или уберите его и "
                                             "запустите марафон снова.")
                                  .arg(QDir::toNativeSeparators(folder), program));
        } else if (errno != ENOENT) {
            CannotPrepare(folder, program, errno);
        }
    }
}

// A new link under a name of its own, then renamed over the old one: a program started from
// the folder meanwhile finds either the old link or the new, never none.
void LinkProgram(const QString& folder, const QString& program, const QString& target)
{
    QByteArray spare;
    for (int attempt = 0;; ++attempt) {
        spare = Native(QDir(folder).filePath(
            QStringLiteral(".marathon-link-%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                    QLatin1Char('0'))));
        if (::symlink(Native(target).constData(), spare.constData()) == 0)
            break;
        if (errno != EEXIST || attempt == 100)
            CannotPrepare(folder, program, errno);
    }
    if (::rename(spare.constData(), Native(QDir(folder).filePath(program)).constData()) != 0) {
        const int error = errno;
        ::unlink(spare.constData());
        CannotPrepare(folder, program, error);
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // The tested close: a write the disk refused may only show here.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Copies with O_EXCL, so a picture that appears meanwhile is never overwritten.
// Returns 0, or the errno of the step that failed; a half-written copy is removed.
int CopyNew(const QString& source, const QString& destination)
{
    Descriptor in(::open(Native(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return errno;
    const QByteArray out_name = Native(destination);
    Descriptor out(::open(out_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (out.get() < 0)
        return errno == EEXIST ? 0 : errno;
    char buffer[65536];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < n && error == 0;) {
            const ssize_t w = ::write(out.get(), buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                error = w < 0 ? errno : EIO;
            else
                done += w;
        }
        if (error != 0)
            break;
    }
    if (out.close() != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(out_name.constData());
    return error;
}

void CopySampleLots(const QString& folder, const QString& lotsFolder)
{
    for (int row = 1; row <= 3; ++row) {
        const QString name = QStringLiteral("%1.bmp").arg(row);
        const QString place = QDir(folder).filePath(name);
        struct stat st {};
        // Whatever stands there, even a broken link, is the teacher's choice.
        if (::lstat(Native(place).constData(), &st) == 0)
            continue;
        if (errno != ENOENT)
            CannotPrepare(folder, name, errno);
        if (const int error = CopyNew(QDir(lotsFolder).filePath(name), place); error != 0)
            CannotPrepare(folder, name, error);
    }
}

} // namespace

QString NamedClassroomFolder(const QByteArray& bytes, const QString& where)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString folder = utf8(bytes);
    if (utf8.hasError())
        throw Failure(QStringLiteral("Имя папки класса в %1 записано не в кодировке UTF-8, и открыть её нельзя. "
                                     "Переименуйте папку так, чтобы в имени были только обычные буквы.")
                          .arg(where));
    return folder;
}

QString DefaultClassroomFolder()
{
    // Without a home there is no documents folder to guess, and the root folder is no home.
    const QString documents = DocumentsFolder();
    if (documents.isEmpty())
        throw Failure(QStringLiteral("Не задана домашняя папка (переменная HOME пуста), и папку документов не "
                                     "найти. Укажите папку класса: marathon --classroom ПАПКА"));
    return QDir(documents).filePath(QStringLiteral("Марафон"));
}

void PutSampleTasks(const QString& folder)
{
    const QDir dir(folder);
    struct stat info {};
    for (const QString& name : {TasksFileName, SampleTasksFileName}) {
        if (::lstat(Native(dir.filePath(name)).constData(), &info) == 0 || errno != ENOENT)
            return;
    }
    try {
        WriteTasksTemplate(dir.filePath(SampleTasksFileName), false);
    } catch (const Failure&) {
        // A sample is a convenience: the marathon starts without one, on the built-in tasks.
    }
}

QString PrepareClassroom(const QString& folder, const Installation& installation)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    // Links must name their target absolutely: they live in another folder.
    const QDir programs(QDir::current().absoluteFilePath(installation.programsFolder));
    CheckInstallation(installation);
    EnsureFolder(absolute);
    // From here on the folder is the one the system names, so the folder prepared is the one
    // marathon runs in, whatever ".." or links the given name held.
    char* resolved = ::realpath(Native(absolute).constData(), nullptr);
    if (!resolved)
        CannotPrepare(absolute, errno);
    const QString real = QFile::decodeName(resolved);
    ::free(resolved);
    CheckProgramPlaces(real, installation);
    for (const QString& program : installation.programs)
        LinkProgram(real, program, QDir::cleanPath(programs.filePath(program)));
    CopySampleLots(real, installation.lotsFolder);
    PutSampleTasks(real);
    return real;
}
