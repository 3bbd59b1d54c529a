#include "archive/archive.h"
#include "lockholder.h"
#include "tasks_file.h"
#include "workdir.h"
#include "writewhole.h"

#include <QDir>
#include <QProcess>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <memory>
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

// The folders a start builds a marathon in before it takes its name.
QStringList UnfinishedFolders()
{
    return QDir(ArchiveFolder).entryList({".незаконченный*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Starts writers in processes of their own: each appends its value count times, one line every
// pause microseconds, to its row.
struct Writer {
    int row;
    QByteArray value;
};
std::vector<std::unique_ptr<QProcess>> StartWriters(const std::vector<Writer>& writers, int count, int pause)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const Writer& writer : writers) {
        auto process = std::make_unique<QProcess>();
        process->start(APPEND_HELPER, {QString::number(writer.row), QString::fromLatin1(writer.value),
                                       QString::number(count), QString::number(pause)});
        processes.push_back(std::move(process));
    }
    return processes;
}

bool AnyRunning(const std::vector<std::unique_ptr<QProcess>>& processes)
{
    // Polled, since no event loop runs to notice a process ending.
    return std::any_of(processes.begin(), processes.end(), [](const auto& process) {
        return !process->waitForFinished(0) && process->state() != QProcess::NotRunning;
    });
}

// How often each line occurs in a row file's bytes; a torn line counts under its own text.
void CountLines(const QByteArray& bytes, QMap<QByteArray, int>& counts)
{
    QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray()); // every line ends
    for (const QByteArray& line : lines)
        ++counts[line];
}

// A start at a chosen moment, as the start button does it.
void StartAt(const QDateTime& when) { ArchiveAndResetRowFiles(when); }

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
    // The rows' bytes survive the start exactly, a row with a bad line too; empty rows leave no
    // file, and a start with nothing to keep makes no folder. Beside the copies, their table
    // gives every score and each total, and for the bad row the line that is no number.
    void startKeepsTheRowsByteForByteThenEmptiesThem()
    {
        WorkDir dir;
        WriteRows("3\r\n5\r\n\r\n", "", "x\r\n");
        ArchiveAndResetRowFiles();
        QCOMPARE(Rows(), (std::array<QByteArray, 3>{"", "", ""}));
        const QStringList folders = MarathonFolders();
        QCOMPARE(folders.size(), 1);
        QVERIFY2(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d$)").match(folders[0]).hasMatch(),
                 qPrintable(folders[0]));
        QCOMPARE(FilesIn(folders[0]), QStringList({"1.txt", "3.txt", ArchivedTable}));
        const QByteArray table = ReadBytes(ArchiveFolder + "/" + folders[0] + "/" + ArchivedTable);
        QVERIFY(table.startsWith("\xEF\xBB\xBF\"Ряд\";"));
        // An empty line is a task finished before any answer: it scored 0.
        QVERIFY(table.endsWith("1;1;3;;;\r\n1;2;5;;;\r\n1;3;0;;;\r\n3;1;\"x\";;;\r\n1;;;8;;\r\n2;;;0;;\r\n"
                               "3;;;\"не подсчитан: строка 1 — не число\";;\r\n"));
        QCOMPARE(ReadBytes(ArchiveFolder + "/" + folders[0] + "/1.txt"), QByteArray("3\r\n5\r\n\r\n"));
        QCOMPARE(ReadBytes(ArchiveFolder + "/" + folders[0] + "/3.txt"), QByteArray("x\r\n"));
        QCOMPARE(ReadArchivedMarathon(folders[0]), (std::array<QByteArray, 3>{"3\r\n5\r\n\r\n", "", "x\r\n"}));

        ArchiveAndResetRowFiles();
        QCOMPARE(MarathonFolders(), folders);
    }

    // The teacher's tasks file goes into the marathon's folder byte for byte, so the archive
    // says what was played; the file itself stays, and bringing the rows back leaves it alone.
    // A link under its name is not followed.
    void startKeepsTheTasksFileBesideTheRows()
    {
        WorkDir dir;
        const QByteArray tasks = "Название: Массивы, 8Б\r\n[Задание 5, 1 ряд]\r\nЗаголовок: Цепочка\r\n"
                                 "Слова: FORM | MEMO | OPENDIALOG | GAUGE | EDIT\r\n";
        WriteBytes(TasksFileName, tasks);
        WriteRows("3\r\n", "", "");
        ArchiveAndResetRowFiles();
        const QStringList folders = MarathonFolders();
        QCOMPARE(FilesIn(folders[0]), QStringList({"1.txt", TasksFileName, ArchivedTable}));
        QCOMPARE(ReadBytes(ArchiveFolder + "/" + folders[0] + "/" + TasksFileName), tasks);
        QCOMPARE(ReadBytes(TasksFileName), tasks);
        WriteBytes(TasksFileName, "changed");
        RestoreRowFiles(ReadArchivedMarathon(folders[0]));
        QCOMPARE(ReadBytes(TasksFileName), QByteArray("changed"));

        QVERIFY(QFile::remove(TasksFileName));
        WriteBytes("elsewhere.txt", tasks);
        QVERIFY(QFile::link("elsewhere.txt", TasksFileName));
        ArchiveAndResetRowFiles();
        const QStringList later = MarathonFolders();
        QCOMPARE(later.size(), 2);
        QCOMPARE(FilesIn(later[1]), QStringList({"1.txt", ArchivedTable}));
    }

    // The copies are the record and the table only a convenience: a table that cannot be
    // written is left out, and the start goes on.
    void aTableThatCannotBeWrittenNeverStopsTheStart()
    {
        WorkDir dir;
        WriteRows("3\r\n5\r\n", "", "4\r\n");
        {
            // The table, which begins with the byte-order mark, finds the disk full.
            WriteSeam seam([](int fd, const void* data, size_t size) -> ssize_t {
                if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
                    errno = ENOSPC;
                    return -1;
                }
                return ::write(fd, data, size);
            });
            ArchiveAndResetRowFiles();
        }
        QCOMPARE(Rows(), (std::array<QByteArray, 3>{"", "", ""}));
        const QStringList folders = MarathonFolders();
        QCOMPARE(folders.size(), 1);
        QCOMPARE(FilesIn(folders[0]), QStringList({"1.txt", "3.txt"}));
        QCOMPARE(ReadArchivedMarathon(folders[0]), (std::array<QByteArray, 3>{"3\r\n5\r\n", "", "4\r\n"}));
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
        QTest::newRow("disk full at the folder's place in the order") << "full0" << "нет места";
        QTest::newRow("disk full at the first file") << "full1" << "нет места";
        QTest::newRow("disk full at the second file") << "full2" << "нет места";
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
        // Not a marathon's name, however like one it starts.
        QVERIFY(QDir().mkdir(ArchiveFolder + "/2000-01-01 00.00.00\n"));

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
        QVERIFY(QFileInfo(ArchiveFolder + "/2000-01-01 00.00.00\n").isDir());
        QCOMPARE(ReadBytes(elsewhere.path() + "/1.txt"), QByteArray("precious"));
    }

    // A PC whose clock was reset, or lags the PC that made the archive's newest folders: its
    // start's folder sorts first by name, yet it is the newest marathon. It is kept, the oldest
    // by the archive's own order goes, and Ctrl+Z brings back this start's marathon, also after
    // a second start that found nothing to keep.
    void aClockBehindTheArchiveLosesNoMarathon()
    {
        WorkDir dir;
        const QDateTime future = Morning.addYears(3);
        for (int i = 0; i < KeptMarathons; ++i) {
            WriteRows(QByteArray::number(i) + "\r\n", "", "");
            StartAt(future.addSecs(i));
        }
        const std::array<QByteArray, 3> today{"7\r\n", "-2\r\n", ""};
        WriteRows(today[0], today[1], today[2]);
        const std::optional<QString> made = ArchiveAndResetRowFiles(Morning);
        QVERIFY(made);
        QCOMPARE(*made, Morning.toString("yyyy-MM-dd hh.mm.ss"));
        const QStringList marathons = ArchivedMarathons();
        QCOMPARE(marathons.size(), KeptMarathons);
        QCOMPARE(marathons.last(), *made);
        QCOMPARE(marathons.first(), future.addSecs(1).toString("yyyy-MM-dd hh.mm.ss"));
        QCOMPARE(ReadArchivedMarathon(*made), today);
        QCOMPARE(MarathonToUndo(), made);

        QVERIFY(!ArchiveAndResetRowFiles(Morning.addSecs(1)));
        QCOMPARE(MarathonToUndo(), made);
        RestoreRowFiles(ReadArchivedMarathon(*MarathonToUndo()));
        QCOMPARE(Rows(), today);

        // The next start, with the clock still behind: the order goes on from the newest.
        const std::optional<QString> next = ArchiveAndResetRowFiles(Morning.addSecs(2));
        QVERIFY(next);
        QCOMPARE(ArchivedMarathons().last(), *next);
        QVERIFY(ArchivedMarathons().contains(*made));
    }

    // Folders kept before the archive had an order of its own (and any whose order file was
    // tampered with) count as older than every ordered one, oldest by name among themselves.
    void foldersWithoutAnOrderAreTheOldest()
    {
        WorkDir dir;
        for (const char* name : {"2031-01-01 08.00.00", "2030-01-01 08.00.00"}) {
            QVERIFY(QDir().mkpath(ArchiveFolder + "/" + name));
            WriteBytes(ArchiveFolder + "/" + name + "/1.txt", "1\r\n");
        }
        WriteBytes(ArchiveFolder + "/2031-01-01 08.00.00/.порядок", "garbage");
        WriteRows("5\r\n", "", "");
        const std::optional<QString> made = ArchiveAndResetRowFiles(Morning);
        QCOMPARE(ArchivedMarathons(), QStringList({"2030-01-01 08.00.00", "2031-01-01 08.00.00", *made}));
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

        // An empty row that is a second name of another file: writing it would write that one.
        WriteRows("", "", "");
        WriteBytes("teacher.txt", "");
        QVERIFY(QFile::remove("2.txt"));
        QCOMPARE(::link("teacher.txt", "2.txt"), 0);
        QVERIFY_THROWS_EXCEPTION(Failure, RestoreRowFiles(kept));
        QCOMPARE(Rows(), (std::array<QByteArray, 3>{"", "", ""}));
    }

    void restoreThatFailsHalfwayLeavesEveryRowEmpty()
    {
        WorkDir dir;
        WriteRows("", "", "");
        WriteSeam seam(&FillingWrite, 1);
        QVERIFY_THROWS_EXCEPTION(Failure, RestoreRowFiles({"1\r\n", "2\r\n", "3\r\n"}));
        QCOMPARE(Rows(), (std::array<QByteArray, 3>{"", "", ""}));
    }

    // Programs finishing tasks while the start button is pressed again and again: every line
    // is either in an archived marathon or still in its row file, once, and whole.
    void appendsDuringStartsAreArchivedOrKept()
    {
        WorkDir dir;
        WriteRows("", "", "");
        const std::vector<Writer> writers{{1, "1111111111"}, {1, "-222222222"}, {2, "3333333333"}, {3, "4444444444"}};
        constexpr int Lines = 1000;
        auto processes = StartWriters(writers, Lines, 1000);
        int starts = 0;
        // Far fewer starts than the archive keeps, so none of them is dropped.
        for (; AnyRunning(processes) && starts < KeptMarathons / 2; ++starts) {
            ArchiveAndResetRowFiles(Morning.addSecs(starts));
            QTest::qSleep(15);
        }
        for (auto& process : processes) {
            QVERIFY(process->state() == QProcess::NotRunning || process->waitForFinished(60000));
            QCOMPARE(process->exitCode(), 0);
        }

        QMap<QByteArray, int> counts;
        const QStringList marathons = ArchivedMarathons();
        QVERIFY2(marathons.size() > 2, "the starts met no appends");
        for (const QString& marathon : marathons) {
            for (const QByteArray& row : ReadArchivedMarathon(marathon))
                CountLines(row, counts);
        }
        for (const QByteArray& row : Rows())
            CountLines(row, counts);
        QMap<QByteArray, int> expected;
        for (const Writer& writer : writers)
            expected[writer.value + "\r"] = Lines;
        QCOMPARE(counts, expected);
        QCOMPARE(UnfinishedFolders(), QStringList());
    }

    // Programs finishing tasks while a marathon is brought back: the restore writes only rows
    // it found empty under their locks, so no finished line is overwritten, and each restore
    // goes in whole or not at all.
    void appendsDuringRestoresAreNeverOverwritten()
    {
        WorkDir dir;
        WriteRows("", "", "");
        const std::array<QByteArray, 3> kept{"17\r\n", "18\r\n", "19\r\n"};
        const std::vector<Writer> writers{{1, "1111111111"}, {2, "2222222222"}, {3, "3333333333"}};
        constexpr int Lines = 300;
        auto processes = StartWriters(writers, Lines, 3000);
        QMap<QByteArray, int> counts;
        int restored = 0;
        while (AnyRunning(processes)) {
            // A start empties the rows, keeping what they held for the count...
            const auto count = [&](const std::array<OpenRowFile, 3>& files) {
                for (const OpenRowFile& file : files) {
                    struct stat info {};
                    QCOMPARE(::fstat(file.fd, &info), 0);
                    QByteArray bytes(info.st_size, Qt::Uninitialized);
                    QCOMPARE(::pread(file.fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
                    CountLines(bytes, counts);
                }
            };
            // Nothing kept: the count is the record.
            ResetRowScoreFiles([&](const std::array<OpenRowFile, 3>& files) {
                count(files);
                return QString();
            });
            // ...and the restore races the writers for them.
            try {
                RestoreRowFiles(kept);
                ++restored;
            } catch (const Failure&) {
            }
            // A lesson's restores come one at a time, not back to back.
            QTest::qSleep(10);
        }
        for (auto& process : processes) {
            QVERIFY(process->state() == QProcess::NotRunning || process->waitForFinished(60000));
            QCOMPARE(process->exitCode(), 0);
        }
        for (const QByteArray& row : Rows())
            CountLines(row, counts);

        QVERIFY2(restored > 0, "no restore went through");
        for (const Writer& writer : writers)
            QCOMPARE(counts.take(writer.value + "\r"), Lines);
        // Left are the restored lines only, each restore whole: every row's line as often.
        QCOMPARE(counts.keys(), QList<QByteArray>({"17\r", "18\r", "19\r"}));
        QCOMPARE(counts.value("18\r"), counts.value("17\r"));
        QCOMPARE(counts.value("19\r"), counts.value("17\r"));
    }

    // A start stopped at any step, as by a kill or a power cut: every folder with a marathon's
    // name holds the whole marathon, a row is emptied only once its marathon is kept, and the
    // next start removes the unfinished folder the stopped one left.
    void startStoppedAtAnyStepLeavesNoHalfMarathon_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("building");
        QTest::addColumn<bool>("kept");
        QTest::newRow("row files locked") << "row files locked" << false << false;
        QTest::newRow("folder made") << "marathon folder made" << true << false;
        QTest::newRow("folder filled") << "marathon folder filled" << true << false;
        QTest::newRow("folder flushed") << "marathon folder flushed" << true << false;
        QTest::newRow("folder named") << "marathon folder named" << false << true;
        QTest::newRow("archive flushed") << "archive flushed" << false << true;
        QTest::newRow("between the emptyings") << "1.txt emptied" << false << true;
        QTest::newRow("all emptied") << "3.txt emptied" << false << true;
    }
    void startStoppedAtAnyStepLeavesNoHalfMarathon()
    {
        QFETCH(QString, step);
        QFETCH(bool, building);
        QFETCH(bool, kept);
        WorkDir dir;
        const std::array<QByteArray, 3> lesson{"3\r\n5\r\n", "2\r\n", "-1\r\n"};
        WriteRows(lesson[0], lesson[1], lesson[2]);

        QProcess start;
        start.start(STOPPED_START, {step});
        QVERIFY(start.waitForFinished(60000));
        QCOMPARE(start.exitStatus(), QProcess::CrashExit);

        QCOMPARE(UnfinishedFolders().size(), building ? 1 : 0);
        const QStringList marathons = ArchivedMarathons();
        QCOMPARE(marathons.size(), kept ? 1 : 0);
        if (kept)
            QCOMPARE(ReadArchivedMarathon(marathons[0]), lesson);
        const std::array<QByteArray, 3> rows = Rows();
        for (int i = 0; i < 3; ++i)
            QVERIFY(rows[i] == lesson[i] || (kept && rows[i].isEmpty()));

        ArchiveAndResetRowFiles(Morning);
        QCOMPARE(UnfinishedFolders(), QStringList());
        QCOMPARE(Rows(), (std::array<QByteArray, 3>{"", "", ""}));
        // Whatever the stopped start had not emptied is kept by this one.
        QByteArray all;
        for (const QString& marathon : ArchivedMarathons()) {
            for (const QByteArray& row : ReadArchivedMarathon(marathon))
                all += row;
        }
        for (const QByteArray& row : rows)
            QVERIFY(all.contains(row));
    }

    // Only unfinished folders nobody builds any more are removed: their process is gone on this
    // computer, or they are older than a day. Another computer's may be in the making; a link
    // or a file under such a name is not one.
    void abandonedUnfinishedFoldersAreRemoved_data()
    {
        const QString here = QSysInfo::machineHostName();
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("ageDays");
        QTest::addColumn<bool>("removed");
        const QString form = QStringLiteral(".незаконченный марафон, %1, процесс %2");
        QTest::newRow("process gone here") << form.arg(here).arg(999999999) << "folder" << 0 << true;
        QTest::newRow("second of a process gone") << form.arg(here).arg(999999999) + ", 2" << "folder" << 0 << true;
        QTest::newRow("process running here") << form.arg(here).arg(::getpid()) << "folder" << 0 << false;
        QTest::newRow("another computer's, fresh") << form.arg("pc-17").arg(999999999) << "folder" << 0 << false;
        QTest::newRow("another computer's, old") << form.arg("pc-17").arg(999999999) << "folder" << 2 << true;
        QTest::newRow("link under the name") << form.arg(here).arg(999999999) << "link" << 2 << false;
        QTest::newRow("file under the name") << form.arg(here).arg(999999999) << "file" << 2 << false;
        QTest::newRow("name with a line break") << form.arg(here).arg(999999999) + "\n" << "folder" << 2 << false;
    }
    void abandonedUnfinishedFoldersAreRemoved()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, ageDays);
        QFETCH(bool, removed);
        WorkDir dir;
        QTemporaryDir elsewhere;
        WriteBytes(elsewhere.path() + "/1.txt", "precious");
        QVERIFY(QDir().mkdir(ArchiveFolder));
        const QString path = ArchiveFolder + "/" + name;
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
            WriteBytes(path + "/1.txt", "3\r\n");
        } else if (kind == "link") {
            QVERIFY(QFile::link(elsewhere.path(), path));
        } else {
            WriteBytes(path, "notes");
        }
        const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - ageDays * 24 * 60 * 60, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);

        TidyArchive();

        QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
        QCOMPARE(ReadBytes(elsewhere.path() + "/1.txt"), QByteArray("precious"));
    }

    // A start or a restore that finds a row held past the wait by another program's step says
    // which file and changes nothing: no row emptied or written, no marathon folder made.
    void busyRowFileStopsStartAndRestore_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("message");
        QTest::newRow("start") << "start" << "Не удалось дождаться файла «3.txt»: он занят другой программой дольше 300 мс.";
        QTest::newRow("restore")
            << "restore" << "Прошлый марафон не возвращён: «3.txt» — он занят другой программой дольше 300 мс.";
    }
    void busyRowFileStopsStartAndRestore()
    {
        QFETCH(QString, operation);
        QFETCH(QString, message);
        WorkDir dir;
        const std::array<QByteArray, 3> rows = operation == "start" ? std::array<QByteArray, 3>{"3\r\n", "", "1\r\n"}
                                                                    : std::array<QByteArray, 3>{"", "", ""};
        WriteRows(rows[0], rows[1], rows[2]);
        const std::chrono::milliseconds saved = LockWaitLimit();
        SetLockWaitLimit(std::chrono::milliseconds(300));
        QString error;
        {
            LockHolder other(APPEND_HELPER, 3, "shared");
            QVERIFY(other.held());
            try {
                if (operation == "start")
                    ArchiveAndResetRowFiles(Morning);
                else
                    RestoreRowFiles({"1\r\n", "2\r\n", "3\r\n"});
            } catch (const Failure& failure) {
                error = failure.description();
            }
        }
        SetLockWaitLimit(saved);
        QCOMPARE(error, message);
        QCOMPARE(Rows(), rows);
        QCOMPARE(QDir(ArchiveFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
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
