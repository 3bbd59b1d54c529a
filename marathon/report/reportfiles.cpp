/*
 * Saves three report byte arrays into the report folder, under the working directory, without ever
 * replacing an existing entry. Each array first goes to disk under a hidden temporary name through
 * a ReportFile, whose destructor removes whatever is still unnamed. SaveReportFiles then tries
 * base names built from the time, naming all three files with renames that refuse to replace. When
 * any name is refused, it takes back the names given so far and tries the next number. The folder
 * is synced only after all three are named; every failure ends in Fail, which throws a Failure.
 */
#include "reportfiles.h"

#include "failure.h"
#include "filesteps.h"
#include "writewhole.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Every error in this file ends here, so each message names the report folder and says the row
// score files are unchanged.
[[noreturn]] void Fail(const QString& reason)
{
    throw Failure(QStringLiteral("Итоги не сохранены в папку «%1»: %2. Файлы баллов рядов не изменились.")
                      .arg(ReportFolder, reason));
}

[[noreturn]] void Fail(const QString& name, int error)
{
    Fail(QStringLiteral("«%1» — %2").arg(name, SystemReason(error)));
}

QByteArray Encoded(const QString& name) { return QFile::encodeName(name); }

// Opening is tried first; the folder is created only when the open reports ENOENT, and then opened
// again.
Fd OpenReportFolder()
{
    const QByteArray name = Encoded(ReportFolder);
    Fd folder = OpenFolder(AT_FDCWD, name);
    if (!folder && errno == ENOENT) {
        // EEXIST is accepted because the folder may appear between the failed open and the mkdir;
        // the second open then decides.
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
            Fail(SystemReason(errno));
        folder = OpenFolder(AT_FDCWD, name);
    }
    if (!folder) {
        // errno is copied before NotFolderReason or SystemReason runs, so the reason describes the
        // failed open.
        const int error = errno;
        Fail(error == ELOOP || error == ENOTDIR ? NotFolderReason(AT_FDCWD, name) : SystemReason(error));
    }
    return folder;
}

// A file of the save in the report folder: written whole under a hidden temporary name, then
// named. Whatever has not been named when the object goes is removed.
class ReportFile {
public:
    // The folder descriptor is borrowed, not owned. In SaveReportFiles it is declared before the
    // files, so it is destroyed after them and their destructors can still unlink through it.
    ReportFile(int folder, const char* suffix, const QByteArray& bytes) : folder_(folder), suffix_(suffix)
    {
        Fd file;
        // O_EXCL makes an existing name fail with EEXIST, which moves on to the next attempt
        // number. For example, pid 4242 tries ".итоги-4242-0.tmp", then "-1", and so on; a hundred
        // taken names, or any other error, fails the save.
        for (int attempt = 0; !file; ++attempt) {
            temporary_ = Encoded(QStringLiteral(".итоги-%1-%2.tmp").arg(::getpid()).arg(attempt));
            file = Fd(Retry([&] {
                return ::openat(folder, temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                0666);
            }));
            if (!file && (errno != EEXIST || attempt >= 99))
                Fail(SystemReason(errno));
        }
        // On a write error the temporary file is unlinked and temporary_ is cleared, so the
        // destructor does not unlink it a second time.
        const auto check = [&](int error) {
            if (error != 0) {
                ::unlinkat(folder_, temporary_.constData(), 0);
                temporary_.clear();
                Fail(SystemReason(error));
            }
        };
        // The data is written, then flushed, then closed; the file is named only after all three
        // steps succeed.
        check(WriteWhole(file.get(), bytes.constData(), bytes.size()));
        check(Sync(file.get()));
        check(file.close());
    }
    ~ReportFile()
    {
        if (!temporary_.isEmpty())
            ::unlinkat(folder_, temporary_.constData(), 0);
    }
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // suffix_ is kept as a raw pointer, so the string it points to must outlive the object; the
    // caller passes literals.
    QString nameFor(const QString& base) const { return base + QLatin1String(suffix_); }

    // Gives the file its name unless that name is taken; never replaces. false when taken.
    bool name(const QString& base)
    {
        const QByteArray target = Encoded(nameFor(base));
        if (!move(temporary_, target)) {
            const int error = errno;
            // These errors mean something already occupies the name. Returning false lets the
            // caller try the next base; any other error fails the save.
            if (error == EEXIST || error == ENOTEMPTY || error == EISDIR || error == ENOTDIR)
                return false;
            Fail(nameFor(base), error);
        }
        named_ = target;
        temporary_.clear();
        return true;
    }

    // Takes the name back, so the save can try the next one or give up without a trace.
    void unname()
    {
        if (named_.isEmpty())
            return;
        // The file is renamed to its name plus ".tmp" and becomes temporary again, for the
        // destructor to remove. If that rename fails, the named file is unlinked instead; either
        // way the name is free.
        QByteArray back = named_ + ".tmp";
        if (move(named_, back))
            temporary_ = back;
        else
            ::unlinkat(folder_, named_.constData(), 0);
        named_.clear();
    }

private:
    bool move(const QByteArray& from, const QByteArray& to) const
    {
        if (::renameat2(folder_, from.constData(), folder_, to.constData(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // A file system that cannot refuse to replace: look first, then rename.
        struct stat info {};
        // Any existing entry at the target, or any stat error other than ENOENT, counts as taken.
        // errno is set to EEXIST so that name() returns false.
        if (::fstatat(folder_, to.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) {
            errno = EEXIST;
            return false;
        }
        return ::renameat(folder_, from.constData(), folder_, to.constData()) == 0;
    }

    int folder_;
    const char* suffix_;
    // At most one of temporary_ and named_ is non-empty: naming clears temporary_, and taking the
    // name back clears named_.
    QByteArray temporary_;
    QByteArray named_;
};

// An entry of any kind counts as taken, including a link, because it is not followed. An error
// other than ENOENT fails the save.
bool Taken(int folder, const QString& name)
{
    struct stat info {};
    if (::fstatat(folder, Encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        Fail(name, errno);
    return false;
}

} // namespace

SavedReport SaveReportFiles(const QByteArray& pdf, const QByteArray& csv, const QByteArray& xlsx, const QDateTime& at)
{
    Fd folder = OpenReportFolder();
    // All three files are written before any is named. If a later constructor throws, the earlier
    // objects are destroyed and their temporary files removed.
    ReportFile page(folder.get(), ".pdf", pdf);
    ReportFile table(folder.get(), ".csv", csv);
    ReportFile sheet(folder.get(), ".xlsx", xlsx);
    const std::array<ReportFile*, 3> files{&page, &table, &sheet};
    // Takes back the names given so far, so the save tries the next name or goes without a trace.
    const auto unname = [&] {
        for (ReportFile* file : files)
            file->unname();
    };
    // With number 1 the base is the time alone; number 2 gives "<time> (2)". Bases up to 999 are
    // tried before the save fails with EEXIST.
    const QString time = at.toString(QStringLiteral("yyyy-MM-dd hh.mm"));
    for (int number = 1; number < 1000; ++number) {
        const QString base = number == 1 ? time : QStringLiteral("%1 (%2)").arg(time).arg(number);
        // This check skips a base early when any of its names exists. name() still refuses to
        // replace, because an entry may appear between the check and the rename.
        if (std::any_of(files.begin(), files.end(),
                        [&](const ReportFile* file) { return Taken(folder.get(), file->nameFor(base)); }))
            continue;
        int error = 0;
        try {
            // all_of stops at the first refused name. unname() then takes back the files already
            // named and does nothing for those never named.
            if (!std::all_of(files.begin(), files.end(), [&](ReportFile* file) { return file->name(base); })) {
                unname();
                continue;
            }
            // The names are made to last only once the folder is on disk.
            error = Sync(folder.get());
        } catch (const Failure&) {
            // The names are taken back before rethrowing, so a failed save leaves no named file;
            // the destructors then remove the temporary files.
            unname();
            throw;
        }
        if (error != 0) {
            unname();
            Fail(SystemReason(error));
        }
        // The folder path is made absolute from the current directory, matching the relative path
        // used to open it.
        return {QDir::current().absoluteFilePath(ReportFolder), page.nameFor(base), table.nameFor(base),
                sheet.nameFor(base)};
    }
    Fail(SystemReason(EEXIST));
}

QString SavedReportMessage(const SavedReport& saved)
{
    // The arguments fill %2 with the PDF, %3 with the .xlsx name and %4 with the CSV, which is the
    // order the lines describe them.
    return QStringLiteral("Итоги сохранены в папке «%1»:\n\n«%2» — страница для печати,\n«%3» — таблица для "
                          "электронной таблицы (Excel, LibreOffice Calc),\n«%4» — та же таблица текстом для других "
                          "программ.")
        .arg(saved.folder, saved.pdf, saved.xlsx, saved.csv);
}
