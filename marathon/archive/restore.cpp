/*
 * Reads an archived marathon's three row files or the live ones, and puts archived rows back into
 * the live files. ReadArchivedMarathon opens the archive without creating it and treats a missing
 * row file as an empty row. RestoreRowFiles takes every row under an exclusive lock, finishes any
 * change left pending, and refuses unless every row is empty. It then notes the restore as a
 * change, rewrites each row, and ends the change, so a restore cut short is finished on next use.
 */
#include "archivefiles.h"
#include "readwhole.h"
#include "rowchange.h"
#include "stepseam.h"

using namespace archive_files;

std::array<QByteArray, 3> ReadArchivedMarathon(const QString& folderName)
{
    const QString where = ArchiveFolder + QLatin1Char('/') + folderName;
    const auto fail = [&](const QString& reason) {
        throw Failure(QStringLiteral("Не удалось прочитать марафон из архива «%1»: %2.").arg(where, reason));
    };
    Fd archive = OpenArchive(false, fail);
    if (!archive)
        fail(SystemReason(ENOENT));
    const QByteArray encoded = Encoded(folderName);
    Fd folder = OpenFolder(archive.get(), encoded);
    // ELOOP or ENOTDIR means a link or a file stands where the folder should be; NotFolderReason
    // tells which.
    if (!folder)
        fail(errno == ELOOP || errno == ENOTDIR ? NotFolderReason(archive.get(), encoded) : SystemReason(errno));

    std::array<QByteArray, 3> rows;
    for (int row = 1; row <= 3; ++row) {
        const QString name = RowScoreFileName(row);
        const QByteArray file = Encoded(name);
        const auto failFile = [&](const QString& reason) { fail(QStringLiteral("«%1» — %2").arg(name, reason)); };
        struct stat info {};
        Fd fd = OpenRegularFile(folder.get(), file, O_RDONLY, info, failFile);
        if (!fd)
            continue; // an empty row is not archived
        // A nonzero error from ReadWhole fails the whole read, naming the file.
        if (const int error = ReadWhole(fd.get(), RowScoreFileLimit, rows[row - 1]))
            failFile(SystemReason(error));
    }
    return rows;
}

std::array<QByteArray, 3> ReadRowFilesNow()
{
    std::array<QByteArray, 3> rows;
    for (int row = 1; row <= 3; ++row) {
        // A RowFileFailure with ENOENT means that row file is missing, so its row stays empty; any
        // other failure propagates to the caller.
        try {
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

void RestoreRowFiles(const std::array<QByteArray, 3>& rows, const QString& marathon)
{
    const auto fail = [](int row, const QString& reason) {
        throw Failure(QStringLiteral("Прошлый марафон не возвращён: «%1» — %2.").arg(RowScoreFileName(row), reason));
    };
    // The question has been asked with no file held; from here on every row is held, in the
    // order every program takes them, and checked again under its lock.
    std::array<RowFile, 3> files;
    for (int row = 1; row <= 3; ++row) {
        try {
            files[row - 1].open(row, O_RDWR | O_CREAT, LockMode::Exclusive, QStringLiteral("Не удалось открыть файл"));
        } catch (const RowFileFailure& failure) {
            fail(row, failure.reason());
        }
    }
    try {
        // A change left by an earlier restore that was cut short is finished first, under these
        // same locks, so the emptiness check below sees its result.
        if (const std::optional<RowChange> change = PendingRowChange())
            FinishRowChange(*change, files);
    } catch (const RowFileFailure& failure) {
        fail(failure.row(), failure.reason());
    }
    // One non-empty row refuses the whole restore before anything is noted or written.
    for (RowFile& file : files) {
        if (file.size() != 0)
            fail(file.row(), QStringLiteral("в нём уже есть баллы нового марафона"));
    }
    RowChange change{RowChange::Kind::Restore, ArchiveFolder + QLatin1Char('/') + marathon, {}};
    for (int row = 1; row <= 3; ++row)
        change.sizes[row - 1] = rows[row - 1].size();
    // Without a marathon folder no change is noted, so a restore cut short here is not finished
    // later.
    if (!marathon.isEmpty())
        NoteRowChange(change);
    PassStep("row change noted");
    for (RowFile& file : files) {
        if (const int error = RewriteRow(file, rows[file.row() - 1])) {
            // All or nothing: the rows written so far were empty under their locks, and nobody
            // else has written them since, so emptying them again gives back exactly what was.
            bool emptied = true;
            // Truncates every file, not only those already written; the rest were checked empty
            // under their locks.
            for (RowFile& written : files) {
                if (Retry([&] { return ::ftruncate(written.fd(), 0); }) != 0)
                    emptied = false;
            }
            // The noted change stays open when any row could not be emptied, so the next use of
            // the rows finishes the restore, as the message tells.
            if (emptied && !marathon.isEmpty())
                EndRowChange();
            fail(file.row(), SystemReason(error)
                                 + (emptied ? QString()
                                            : QStringLiteral("; марафон будет возвращён целиком, как только марафон "
                                                             "или программа задания обратится к файлам рядов")));
        }
        PassStep(file.row() == 1 ? "1.txt restored" : file.row() == 2 ? "2.txt restored" : "3.txt restored");
    }
    if (!marathon.isEmpty())
        EndRowChange();
    // Written and flushed: a close that fails now takes nothing back.
}
