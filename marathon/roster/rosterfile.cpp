/*
 * Reads, stamps and saves the class roster file in the working folder. ReadRosterFile shows the
 * sample names for a missing or refused file and records a stamp of what it found under the name.
 * SaveRosterFile first compares a fresh stamp with the one passed in, then writes a hidden
 * temporary file beside the roster, syncs it, renames it over the name and flushes the folder.
 */
#include "rosterfile.h"

#include "filesteps.h"
#include "teachertext.h"
#include "writewhole.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray EncodedName() { return QFile::encodeName(RosterFileName); }

// Keeps the reading's stamp, so a refused file can still be saved over, but replaces its lists
// with the sample names.
RosterReading Refused(RosterReading reading, const QString& reason)
{
    reading.roster = SampleRoster();
    reading.source = RosterSource::Refused;
    reading.problem = QStringLiteral("Список класса не прочитан из файла «%1»: %2.\n"
                                     "Показаны примерные имена. Исправьте файл в текстовом редакторе или удалите его.")
                          .arg(RosterFileName, reason);
    return reading;
}

// A name for the new file beside the old one, hidden from a usual listing.
QByteArray TemporaryName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(8, 'x');
    for (char& c : suffix)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return "." + EncodedName() + "." + suffix;
}

} // namespace

RosterStamp StampOfRosterFile()
{
    struct stat info {};
    // With AT_SYMLINK_NOFOLLOW a link is stamped as itself, not as what it points to.
    if (::fstatat(AT_FDCWD, EncodedName().constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return {StampOf(info)};
    RosterStamp stamp;
    // A missing file gives the default stamp; any other failed look counts as existing with its
    // errno, so it never equals a missing file's stamp.
    if (errno != ENOENT) {
        stamp.exists = true;
        stamp.error = errno;
    }
    return stamp;
}

RosterReading ReadRosterFile()
{
    RosterReading reading;
    reading.roster = SampleRoster();
    const TeacherFile file = ReadTeacherFile(EncodedName(), RosterFileLimit, TooLargeForRoster());
    // No file: sample names, Sample source and the default stamp.
    if (file.missing)
        return reading;
    // Taken before the read: a change made while reading shows as a change at the next look.
    reading.stamp = file.opened ? RosterStamp{StampOf(file.info)} : StampOfRosterFile();
    if (!file.read)
        return Refused(reading, file.refusal);
    try {
        reading.roster = ParseRoster(file.bytes);
        reading.source = RosterSource::File;
    } catch (const RosterRefused& refused) {
        return Refused(reading, refused.description());
    }
    return reading;
}

RosterStamp SaveRosterFile(const Roster& roster, const RosterStamp& expected)
{
    if (StampOfRosterFile() != expected)
        throw RosterChangedOutside(QStringLiteral("Файл «%1» изменился после того, как список был прочитан, "
                                                  "и правка не сохранена, чтобы не стереть сделанное в нём. "
                                                  "Списки показаны по файлу заново.")
                                       .arg(RosterFileName));
    // Which message applies depends on whether there was an old file to keep.
    const QString kept = expected.exists ? QStringLiteral("Файл «%1» остался прежним.").arg(RosterFileName)
                                         : QStringLiteral("Файл «%1» не создан.").arg(RosterFileName);
    const auto fail = [&](const QString& reason) {
        throw Failure(QStringLiteral("Список класса не сохранён: %1. %2").arg(reason, kept));
    };
    const QByteArray name = EncodedName();
    // Renaming over it would go through a teacher's write protection.
    if (expected.exists && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
        fail(SystemReason(errno));

    QByteArray temporary;
    int fd = -1;
    // O_EXCL makes a name that is already taken fail with EEXIST, and another name is tried; any
    // other error ends the save.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryName();
        fd = Retry([&] {
            return ::openat(AT_FDCWD, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        });
        if (fd < 0 && errno != EEXIST)
            fail(SystemReason(errno));
    }
    // All 100 names were taken.
    if (fd < 0)
        fail(SystemReason(EEXIST));
    try {
        // The class list keeps the rights the teacher gave it, a shared folder's group included.
        if (expected.exists)
            ::fchmod(fd, expected.mode & 07777);
        const QByteArray text = RosterText(roster);
        if (const int error = WriteWhole(fd, text.constData(), text.size()))
            fail(SystemReason(error));
        if (const int error = Sync(fd))
            fail(SystemReason(error));
        // fd is reset before the error check, so the catch never closes it a second time; an EINTR
        // close counts as closed.
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0 && errno != EINTR)
            fail(SystemReason(errno));
        // If the rename fails, the catch unlinks the temporary file and the old file stays as it
        // was.
        if (::renameat(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData()) != 0)
            fail(SystemReason(errno));
    } catch (const Failure&) {
        // Nothing half-written stays behind.
        if (fd >= 0)
            ::close(fd);
        ::unlinkat(AT_FDCWD, temporary.constData(), 0);
        throw;
    }
    // The new name is in place; flushing the folder makes it last through a power cut.
    const int folder = Retry([] { return ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    // A folder that cannot be opened or flushed does not fail the save, since the rename has
    // already happened.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    // This stamp is what the next save compares against.
    return StampOfRosterFile();
}
