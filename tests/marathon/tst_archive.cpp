#include "archive/archive.h"
#include "workdir.h"
#include "writewhole.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime Morning(QDate(2026, 12, 17), QTime(10, 15, 42));

QStringList MarathonFolders()
{
    return QDir(ArchiveFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList FilesIn(const QString& folder)
{
    return QDir(ArchiveFolder + "/" + folder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void WriteRows(const QByteArray& one, const QByteArray& two, const QByteArray& three)
{
    WriteBytes("1.txt", one);
    WriteBytes("2.txt", two);
    WriteBytes("3.txt", three);
}

std::array<QByteArray, 3> Rows() { return {ReadBytes("1.txt"), ReadBytes("2.txt"), ReadBytes("3.txt")}; }

// A start at a chosen moment, as the start button does it.
void StartAt(const QDateTime& when)
{
    ResetRowScoreFiles([&](const std::array<OpenRowFile, 3>& files) { ArchiveRowFiles(files, when); });
}

// A disk that fills up after a number of writes.
int writesLeft = 0;
ssize_t FillingWrite(int fd, const void* data, size_t size)
{
    if (writesLeft-- <= 0) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

// A disk that takes nothing and says so only by writing no byte.
ssize_t StuckWrite(int, const void*, size_t) { return 0; }

struct WriteSeam {
    explicit WriteSeam(WriteFunction write, int allowed = 0)
    {
        writesLeft = allowed;
        SetWriteFunction(write);
    }
    ~WriteSeam() { SetWriteFunction(nullptr); }
};

} // namespace

class ArchiveTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows' bytes survive the start exactly; empty rows leave no file, and a start with
    // nothing to keep makes no folder.
    void startKeepsTheRowsByteForByteThenEmptiesThem()
    {
        WorkDir dir;
        WriteRows("3\r\n5\r\n", "", "\r\n");
        ArchiveAndResetRowFiles();
        QCOMPARE(Rows(), (std::array<QByteArray, 3>{"", "", ""}));
        const QStringList folders = MarathonFolders();
        QCOMPARE(folders.size(), 1);
        QVERIFY2(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d$)").match(folders[0]).hasMatch(),
                 qPrintable(folders[0]));
        QCOMPARE(FilesIn(folders[0]), QStringList({"1.txt", "3.txt"}));
        QCOMPARE(ReadBytes(ArchiveFolder + "/" + folders[0] + "/1.txt"), QByteArray("3\r\n5\r\n"));
        QCOMPARE(ReadBytes(ArchiveFolder + "/" + folders[0] + "/3.txt"), QByteArray("\r\n"));
        QCOMPARE(ReadArchivedMarathon(folders[0]), (std::array<QByteArray, 3>{"3\r\n5\r\n", "", "\r\n"}));

        ArchiveAndResetRowFiles();
        QCOMPARE(MarathonFolders(), folders);
    }

    void firstStartInAFreshFolderMakesNoArchive()
    {
        WorkDir dir;
        ArchiveAndResetRowFiles();
        QCOMPARE(Rows(), (std::array<QByteArray, 3>{"", "", ""}));
        QVERIFY(!QFileInfo::exists(ArchiveFolder));
        QCOMPARE(ArchivedMarathons(), QStringList());
    }

    // Whatever stops the copy, the start stops with it: every row keeps its scores and no
    // half-made marathon is left to be mistaken for a whole one.
    void failedCopyEmptiesNothing_data()
    {
        QTest::addColumn<QString>("hostile");
        QTest::addColumn<QString>("reason");
        QTest::newRow("archive is a file") << "file" << "файл, а не папка";
        QTest::newRow("archive is a link") << "link" << "ссылка";
        QTest::newRow("disk full at the first file") << "full0" << "нет места";
        QTest::newRow("disk full at the second file") << "full1" << "нет места";
        QTest::newRow("write takes nothing") << "stuck" << "ввода-вывода";
        QTest::newRow("row file too large") << "huge" << "МБ";
    }
    void failedCopyEmptiesNothing()
    {
        QFETCH(QString, hostile);
        QFETCH(QString, reason);
        WorkDir dir;
        WriteRows("3\r\n5\r\n", "1\r\n", "-2\r\n");
        QTemporaryDir elsewhere;
        std::optional<WriteSeam> seam;
        if (hostile == "file")
            WriteBytes(ArchiveFolder, "notes");
        else if (hostile == "link")
            QVERIFY(QFile::link(elsewhere.path(), ArchiveFolder));
        else if (hostile.startsWith("full"))
            seam.emplace(&FillingWrite, hostile.back().digitValue());
        else if (hostile == "stuck")
            seam.emplace(&StuckWrite);
        else if (hostile == "huge")
            QVERIFY(QFile::resize("2.txt", RowScoreFileLimit + 1));
        const std::array<QByteArray, 3> before = Rows();

        QString error;
        try {
            ArchiveAndResetRowFiles();
        } catch (const Failure& failure) {
            error = failure.description();
        }
        QVERIFY2(error.contains(reason) && error.contains("не очищены"), qPrintable(error));
        QCOMPARE(Rows(), before);
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        if (QFileInfo(ArchiveFolder).isDir() && !QFileInfo(ArchiveFolder).isSymLink())
            QCOMPARE(MarathonFolders(), QStringList());
    }

    // The oldest go first, and only real marathon folders count or go: the teacher's own
    // notes and a link that looks like a marathon stay, and what it points to is untouched.
    void archiveKeepsTheLatestMarathonsOnly()
    {
        WorkDir dir;
        QVERIFY(QDir().mkpath(ArchiveFolder + "/Мои заметки"));
        WriteBytes(ArchiveFolder + "/список.txt", "keep");
        QTemporaryDir elsewhere;
        WriteBytes(elsewhere.path() + "/1.txt", "precious");
        QVERIFY(QFile::link(elsewhere.path(), ArchiveFolder + "/2000-01-01 00.00.00"));

        for (int i = 0; i <= KeptMarathons; ++i) {
            WriteRows(QByteArray::number(i) + "\r\n", "", "");
            StartAt(Morning.addSecs(i));
        }
        const QStringList marathons = ArchivedMarathons();
        QCOMPARE(marathons.size(), KeptMarathons);
        QCOMPARE(marathons.first(), Morning.addSecs(1).toString("yyyy-MM-dd hh.mm.ss"));
        QVERIFY(!QFileInfo::exists(ArchiveFolder + "/" + Morning.toString("yyyy-MM-dd hh.mm.ss")));
        QCOMPARE(ReadArchivedMarathon(marathons.last())[0], QByteArray::number(KeptMarathons) + "\r\n");
        QVERIFY(QFileInfo(ArchiveFolder + "/Мои заметки").isDir());
        QCOMPARE(ReadBytes(ArchiveFolder + "/список.txt"), QByteArray("keep"));
        QVERIFY(QFileInfo(ArchiveFolder + "/2000-01-01 00.00.00").isSymLink());
        QCOMPARE(ReadBytes(elsewhere.path() + "/1.txt"), QByteArray("precious"));
    }

    // Starts within one second get folders of their own, and "(10)" is newer than "(9)" even
    // though it sorts before it as text.
    void startsInOneSecondNeverCollide()
    {
        WorkDir dir;
        for (int i = 1; i <= 10; ++i) {
            WriteRows(QByteArray::number(i) + "\r\n", "", "");
            StartAt(Morning);
        }
        const QStringList marathons = ArchivedMarathons();
        QCOMPARE(marathons.size(), 10);
        QCOMPARE(marathons[0], QStringLiteral("2026-12-17 10.15.42"));
        QCOMPARE(marathons[1], QStringLiteral("2026-12-17 10.15.42 (2)"));
        QCOMPARE(marathons[9], QStringLiteral("2026-12-17 10.15.42 (10)"));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(ReadArchivedMarathon(marathons[i])[0], QByteArray::number(i + 1) + "\r\n");
    }

    // Bringing a marathon back replaces nothing: one row with a score refuses the lot.
    void restoreWritesOnlyIntoEmptyRows()
    {
        WorkDir dir;
        const std::array<QByteArray, 3> kept{"3\r\n5\r\n", "", "\r\n"};
        WriteRows("", "", "");
        QFile::remove("2.txt"); // a missing row counts as empty and comes back as an empty file
        QCOMPARE(ReadRowFilesNow(), (std::array<QByteArray, 3>{"", "", ""}));
        RestoreRowFiles(kept);
        QCOMPARE(Rows(), kept);

        WriteRows("", "", "4\r\n");
        QVERIFY_THROWS_EXCEPTION(Failure, RestoreRowFiles(kept));
        QCOMPARE(Rows(), (std::array<QByteArray, 3>{"", "", "4\r\n"}));
    }

    void restoreThatFailsHalfwayLeavesEveryRowEmpty()
    {
        WorkDir dir;
        WriteRows("", "", "");
        WriteSeam seam(&FillingWrite, 1);
        QVERIFY_THROWS_EXCEPTION(Failure, RestoreRowFiles({"1\r\n", "2\r\n", "3\r\n"}));
        QCOMPARE(Rows(), (std::array<QByteArray, 3>{"", "", ""}));
    }

    // A marathon folder tampered with is refused, not read through a link or a pipe.
    void hostileArchivedFilesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a file") << "link";
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
    }
    void hostileArchivedFilesAreRefused()
    {
        QFETCH(QString, kind);
        WorkDir dir;
        const QString folder = ArchiveFolder + "/2026-12-17 10.15.42";
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + "/2.txt";
        if (kind == "link") {
            WriteBytes("secret", "1\r\n");
            QVERIFY(QFile::link(dir.path() + "/secret", file));
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkdir(file));
        }
        QVERIFY_THROWS_EXCEPTION(Failure, ReadArchivedMarathon("2026-12-17 10.15.42"));
    }
};

QTEST_GUILESS_MAIN(ArchiveTest)
#include "tst_archive.moc"
