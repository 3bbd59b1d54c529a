#include "archivefiles.h"
#include "readwhole.h"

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
        if (const int error = ReadWhole(fd.get(), RowScoreFileLimit, rows[row - 1]))
            failFile(SystemReason(error));
    }
    return rows;
}

std::array<QByteArray, 3> ReadRowFilesNow()
{
    std::array<QByteArray, 3> rows;
    for (int row = 1; row <= 3; ++row) {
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

void RestoreRowFiles(const std::array<QByteArray, 3>& rows)
{
    std::array<Fd, 3> files;
    for (int row = 1; row <= 3; ++row) {
        const QString name = RowScoreFileName(row);
        const QByteArray file = Encoded(name);
        const auto fail = [&](const QString& reason) {
            throw Failure(QStringLiteral("Прошлый марафон не возвращён: «%1» — %2.").arg(name, reason));
        };
        struct stat info {};
        Fd fd = OpenRegularFile(AT_FDCWD, file, O_WRONLY | O_CREAT, info, fail);
        if (!fd) // the classroom folder itself went away
            fail(SystemReason(ENOENT));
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
        if (const int error = files[row - 1].close())
            throw Failure(QStringLiteral("Не удалось закрыть файл «%1»: %2.").arg(RowScoreFileName(row), SystemReason(error)));
    }
}
