#pragma once

#include "rowscore.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <sys/types.h>

// The archive of finished marathons: before a new start empties the row files, what they hold
// is copied into a folder of its own in "Архив марафонов" in the classroom folder, so a start
// pressed by mistake loses nothing. Only marathon reads and writes it.
//
// The classroom folder is not ours: the archive folder, a marathon's folder or a file in it may
// be a link, a file, a pipe or garbage. Nothing here follows a link or waits on a pipe, and
// nothing is removed that does not have the archive's own name form.

inline const QString ArchiveFolder = QStringLiteral("Архив марафонов");
// The oldest marathons go once there are more than this many.
inline constexpr int KeptMarathons = 200;
// Beside the row files a marathon folder holds their table for a spreadsheet, in the form of a
// saved report of the results; a row with a bad line has that line's number for its total.
inline const QString ArchivedTable = QStringLiteral("Итоги.csv");

// Copies every non-empty row file, byte for byte, and writes their table (when it can) into a
// new marathon folder named after now ("2026-12-17 10.15.42", then "2026-12-17 10.15.42 (2)"
// within the same second). The folder is built under a name that says it is unfinished and
// whose it is, and takes its marathon name
// only once it is whole and flushed to disk: a start cut short by a kill or a power cut never
// leaves half a marathon to be brought back as a whole one. Returns the new folder's name, or
// nothing when all three files are empty. Throws Failure with nothing left behind if the copy
// is not complete, so the caller empties nothing. Called with the row files locked.
std::optional<QString> ArchiveRowFiles(const std::array<OpenRowFile, 3>& files,
                                       const QDateTime& now = QDateTime::currentDateTime());

// What a start does once the row files are emptied and let go: removes unfinished folders
// nobody is building any more (their start's process is gone on this computer, or they are
// older than a day, since another computer's start may be building one), then the oldest
// marathons beyond KeptMarathons, never keep (the one a start has just made, whatever its
// name says). Nothing here is worth a failure: it is tried again next time.
void TidyArchive(const QDateTime& now = QDateTime::currentDateTime(), const QString& keep = {});

// The start of a marathon: the row files are archived, then emptied, all under their locks; a
// failed archive empties nothing. Then the archive is tidied. Returns the marathon folder it
// made, which this program remembers for MarathonToUndo().
std::optional<QString> ArchiveAndResetRowFiles(const QDateTime& now = QDateTime::currentDateTime());

// The marathon Ctrl+Z brings back: the one the last start of this program archived, else the
// newest of the archive; none when there is nothing to bring back.
std::optional<QString> MarathonToUndo();

// The marathon folders of the archive, oldest first; none when there is no archive yet.
QStringList ArchivedMarathons();

// The three row files as one archived marathon kept them; a row that was empty has no file.
std::array<QByteArray, 3> ReadArchivedMarathon(const QString& folder);

// The three row files as they stand now; a missing one reads as empty.
std::array<QByteArray, 3> ReadRowFilesNow();

// Puts an archived marathon back into the three row files, which must all still be empty when
// their locks are held: a row that holds anything refuses the lot with nothing written. A
// restore that fails halfway empties again only the rows it wrote. Given the marathon's folder
// (the one rows were read from), the restore is one change (rowchange.h): cut short by a kill
// or a power cut, the next use of the rows finishes it from that folder.
void RestoreRowFiles(const std::array<QByteArray, 3>& rows, const QString& marathon = {});
