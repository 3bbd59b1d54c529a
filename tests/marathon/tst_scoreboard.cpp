#include "descriptors.h"
#include "livescores.h"
#include "lockholder.h"
#include "rowfilesnews.h"
#include "rowscore.h"
#include "workdir.h"

#include <QFileSystemWatcher>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QString Row1 = QStringLiteral("1.txt");

// What the results screen would make of the file now: the reference every settled look must
// agree with.
RowStanding FullRead(int row)
{
    const QByteArray name = QFile::encodeName(RowScoreFileName(row));
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return {RowCondition::Missing};
    if (!S_ISREG(info.st_mode) || info.st_nlink > 1)
        return {RowCondition::NotRegular};
    if (info.st_size > RowScoreFileLimit)
        return {RowCondition::TooLarge};
    RowScoreReader file(row);
    qint64 lines = 0;
    ForEachLine(file.content(), [&](const char*, const char*) { ++lines; });
    try {
        return {RowCondition::Summed, SumRowScoreFile(file), lines};
    } catch (const BadScoreLine& bad) {
        return {RowCondition::BadLine, 0, lines, bad.line()};
    }
}

void Append(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Waits until a write now would stamp the file with a later change time than it has: file
// systems keep the time of a change in clock ticks, and an edit of the same size within the
// tick of the last write would leave no trace for anyone.
void LetTheClockMovePast(const QString& name)
{
    struct stat file {};
    QVERIFY(::stat(QFile::encodeName(name).constData(), &file) == 0);
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 WriteBytes(QStringLiteral("clock"), "x");
                                 struct stat probe {};
                                 ::stat("clock", &probe);
                                 return probe.st_ctim.tv_sec != file.st_ctim.tv_sec
                                        || probe.st_ctim.tv_nsec != file.st_ctim.tv_nsec;
                             }()),
                             5000);
    QFile::remove(QStringLiteral("clock"));
}

struct Probe {
    RowFollower follower{1};
};
using Step = std::function<void(Probe&)>;
using Steps = std::vector<Step>;

Step Write(QByteArray bytes)
{
    return [bytes](Probe&) { WriteBytes(Row1, bytes); };
}
Step Add(QByteArray bytes)
{
    return [bytes](Probe&) { Append(Row1, bytes); };
}
// Another content renamed over the name, as an editor saves.
Step Replace(QByteArray bytes)
{
    return [bytes](Probe&) {
        WriteBytes(QStringLiteral("new.txt"), bytes);
        QVERIFY(::rename("new.txt", "1.txt") == 0);
    };
}
Step EditInPlace(qint64 at, QByteArray bytes)
{
    return [at, bytes](Probe&) {
        LetTheClockMovePast(Row1);
        const int fd = ::open("1.txt", O_WRONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::pwrite(fd, bytes.constData(), size_t(bytes.size()), at), ssize_t(bytes.size()));
        ::close(fd);
    };
}
// Emptied and written again through the same file, as a program that rewrites it in place
// does; no waiting for the clock, so the change may share the last write's time stamp.
Step RewriteInPlace(QByteArray bytes)
{
    return [bytes](Probe&) {
        const int fd = ::open("1.txt", O_WRONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::ftruncate(fd, 0), 0);
        QCOMPARE(::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0), ssize_t(bytes.size()));
        ::close(fd);
    };
}
Step EditWithinTheTick(qint64 at, QByteArray bytes)
{
    return [at, bytes](Probe&) {
        const int fd = ::open("1.txt", O_WRONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::pwrite(fd, bytes.constData(), size_t(bytes.size()), at), ssize_t(bytes.size()));
        ::close(fd);
    };
}
// A second name for the file: what is read through it is some other file's as well.
Step BecomeHardLink()
{
    return [](Probe&) { QVERIFY(::link("1.txt", "elsewhere.txt") == 0); };
}
Step Remove()
{
    return [](Probe&) { QFile::remove(Row1); };
}
Step BecomeLink()
{
    return [](Probe&) {
        WriteBytes(QStringLiteral("elsewhere.txt"), "100\r\n");
        QFile::remove(Row1);
        QVERIFY(::symlink("elsewhere.txt", "1.txt") == 0);
    };
}
Step BecomePipe()
{
    return [](Probe&) {
        QFile::remove(Row1);
        QVERIFY(::mkfifo("1.txt", 0644) == 0);
    };
}
Step BecomeFolder()
{
    return [](Probe&) {
        QFile::remove(Row1);
        QVERIFY(QDir().mkdir(Row1));
    };
}
// Past the limit without writing it: the blocks are never stored.
Step GrowPastLimit()
{
    return [](Probe&) { QVERIFY(::truncate("1.txt", RowScoreFileLimit + 1) == 0); };
}
// A look as a watcher's news brings it.
Step Notice()
{
    return [](Probe& p) { p.follower.look(Look::Notice); };
}
// A look as a watcher's news brings it, and how many bytes it had to read.
Step LookReads(qint64 read)
{
    return [read](Probe& p) {
        p.follower.look(Look::Notice);
        QCOMPARE(p.follower.lastRead(), read);
    };
}
Step Expect(RowStanding standing)
{
    return [standing](Probe& p) { QCOMPARE(p.follower.standing(), standing); };
}
Step Tick()
{
    return [](Probe& p) { p.follower.look(Look::Settle); };
}
// Two once-a-second looks with nothing changing: the file has settled, and the board shows
// what the results screen would.
Step Settled()
{
    return [](Probe& p) {
        p.follower.look(Look::Settle);
        p.follower.look(Look::Settle);
        QCOMPARE(p.follower.standing(), FullRead(1));
    };
}

RowStanding Summed(qint32 total, qint64 lines) { return {RowCondition::Summed, total, lines}; }
RowStanding Bad(qint64 line, qint64 lines) { return {RowCondition::BadLine, 0, lines, line}; }

} // namespace

char* toString(const RowStanding& s)
{
    return qstrdup(QStringLiteral("condition %1, total %2, lines %3, bad line %4")
                       .arg(int(s.condition))
                       .arg(s.total)
                       .arg(s.lines)
                       .arg(s.badLine)
                       .toUtf8()
                       .constData());
}

Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(RowStanding)

class ScoreboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Whatever happens to a row file, a look reads only what it must, and once the file stands
    // still the board agrees with the results screen.
    void followerAgreesWithAFullReadOnceSettled_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::newRow("appends in pieces, a line split across reads")
            << Steps{Write(""), LookReads(0), Expect(Summed(0, 0)), Add("1"), LookReads(1), Expect(Summed(0, 0)),
                     Add("2\r\n-"), LookReads(4), Expect(Summed(12, 1)), Add("3\r"), LookReads(2), Expect(Summed(12, 1)),
                     Add("\n7\r\n"), LookReads(4), Expect(Summed(16, 3)), Settled()};
        QTest::newRow("CR LF split, then a line of blanks and a sign")
            << Steps{Write("5\r"), LookReads(2), Add("\n  +4\r"), LookReads(6), Expect(Summed(5, 1)), Add("\n"), LookReads(1),
                     Expect(Summed(9, 2)), Settled()};
        // A program may still be writing the last line: it counts only once it stood still
        // for a whole once-a-second look, and it is taken back if the line goes on.
        QTest::newRow("a last line without its line end")
            << Steps{Write("5\r\n7"), LookReads(4), Tick(), Expect(Summed(5, 1)), Tick(), Expect(Summed(12, 2)),
                     Add("0\r\n"), LookReads(3), Expect(Summed(75, 2)), Settled()};
        QTest::newRow("a lone CR at the end is part of the line, as the results read it")
            << Steps{Write("5\r\n7\r"), Settled(), Expect(Bad(2, 2)), Add("\n"), LookReads(1), Expect(Summed(12, 2))};
        QTest::newRow("a bad line, then more lines")
            << Steps{Write("1\r\nx\r\n2\r\n"), LookReads(9), Expect(Bad(2, 3)), Add("3\r\n"), LookReads(3), Expect(Bad(2, 4)),
                     Settled()};
        // A task finished before its first answer: a finished task that scored 0.
        QTest::newRow("empty and blank lines count as 0")
            << Steps{Write("4\r\n\r\n  \r\n"), LookReads(9), Expect(Summed(4, 3)), Settled()};
        QTest::newRow("emptied by a start, then scored again")
            << Steps{Write("1\r\n2\r\n"), LookReads(6), Write(""), LookReads(0), Expect(Summed(0, 0)), Add("4\r\n"), LookReads(3),
                     Expect(Summed(4, 1)), Settled()};
        QTest::newRow("emptied and written past its old size between two looks")
            << Steps{Write("1\r\n2\r\n"), LookReads(6), Write("7\r\n8\r\n9\r\n"), LookReads(9), Expect(Summed(24, 3)), Settled()};
        QTest::newRow("replaced by a rename")
            << Steps{Write("1\r\n2\r\n"), LookReads(6), Replace("1\r\n2\r\n30\r\n"), LookReads(10), Expect(Summed(33, 3)),
                     Settled()};
        QTest::newRow("edited in place, the same size")
            << Steps{Write("1\r\n2\r\n"), LookReads(6), EditInPlace(0, "5"), LookReads(6), Expect(Summed(7, 2)), Settled()};
        // The first and last bytes before the old end still match, and it grew: only the full
        // read once it stands still finds the middle changed.
        const QByteArray ones = QByteArray("1\r\n").repeated(11);
        QTest::newRow("rewritten in place and grown, the same ends")
            << Steps{Write(QByteArray("1\r\n").repeated(30)), LookReads(90), Tick(),
                     RewriteInPlace(ones + QByteArray("9\r\n").repeated(8) + ones + QByteArray("1\r\n").repeated(10)),
                     Notice(), Settled(), Expect(Summed(104, 40))};
        QTest::newRow("truncated and rewritten between two looks, shorter")
            << Steps{Write("1\r\n2\r\n3\r\n"), LookReads(9), RewriteInPlace("4\r\n"), Notice(), Settled(),
                     Expect(Summed(4, 1))};
        QTest::newRow("first line edited within the tick of the last write")
            << Steps{Write("1\r\n2\r\n"), LookReads(6), EditWithinTheTick(0, "5"), Notice(), Settled(), Expect(Summed(7, 2))};
        QTest::newRow("given a second name")
            << Steps{Write("5\r\n"), LookReads(3), BecomeHardLink(), LookReads(0), Expect({RowCondition::NotRegular}),
                     Settled()};
        QTest::newRow("turned into a link")
            << Steps{Write("5\r\n"), LookReads(3), BecomeLink(), LookReads(0), Expect({RowCondition::NotRegular}), Settled()};
        // Opened, a pipe would wait for a writer for ever.
        QTest::newRow("turned into a pipe")
            << Steps{Write("5\r\n"), LookReads(3), BecomePipe(), LookReads(0), Expect({RowCondition::NotRegular}), Settled()};
        QTest::newRow("turned into a folder") << Steps{BecomeFolder(), LookReads(0), Expect({RowCondition::NotRegular}), Settled()};
        QTest::newRow("missing, then created")
            << Steps{LookReads(0), Expect({RowCondition::Missing}), Write("3\r\n"), LookReads(3), Expect(Summed(3, 1)), Remove(),
                     LookReads(0), Expect({RowCondition::Missing}), Settled()};
        QTest::newRow("past 16 MiB, then emptied")
            << Steps{Write("5\r\n"), LookReads(3), GrowPastLimit(), LookReads(0), Expect({RowCondition::TooLarge}), Settled(),
                     Write("1\r\n"), LookReads(3), Expect(Summed(1, 1)), Settled()};
        QTest::newRow("sums wrap as the results' do")
            << Steps{Write("2147483647\r\n"), LookReads(12), Add("1\r\n"), LookReads(3), Expect(Summed(-2147483647 - 1, 2)),
                     Settled()};
    }
    void followerAgreesWithAFullReadOnceSettled()
    {
        QFETCH(Steps, steps);
        WorkDir dir;
        Probe probe;
        const int open = OpenDescriptors();
        for (const Step& step : steps) {
            step(probe);
            if (QTest::currentTestFailed())
                return;
            // Nothing is held open between looks: the archive, a start and the task programs
            // are never kept waiting by the board.
            QCOMPARE(OpenDescriptors(), open);
        }
    }

    // A look that finds nothing changed reads nothing and tells of no change.
    void unchangedFileIsNotReadAgain()
    {
        WorkDir dir;
        WriteBytes(Row1, "3\r\n4\r\n");
        RowFollower follower(1);
        QVERIFY(follower.look(Look::Notice));
        QVERIFY(!follower.look(Look::Settle));
        QCOMPARE(follower.lastRead(), 0);
        QVERIFY(!follower.look(Look::Notice));
        QCOMPARE(follower.lastRead(), 0);
        follower.forget();
        QVERIFY(!follower.look(Look::Notice));
        QCOMPARE(follower.lastRead(), 6);
    }

    // A writer's step under way is left for a later look, never read half done and never
    // waited for; another reader is no writer.
    void fileInAnotherProgramsStepIsLookedAtLater()
    {
        WorkDir dir;
        WriteBytes(Row1, "1\r\n");
        RowFollower follower(1);
        follower.look(Look::Notice);
        {
            LockHolder writer(QStringLiteral(APPEND_HELPER), 1, QStringLiteral("exclusive"));
            QVERIFY(writer.held());
            Append(Row1, "2\r\n");
            QVERIFY(!follower.look(Look::Notice));
            QCOMPARE(follower.lastRead(), 0);
            QCOMPARE(follower.standing(), Summed(1, 1));
        }
        LockHolder reader(QStringLiteral(APPEND_HELPER), 1, QStringLiteral("shared"));
        QVERIFY(reader.held());
        QVERIFY(follower.look(Look::Notice));
        QCOMPARE(follower.standing(), Summed(3, 2));
    }

    // The news of an append can come while the writer still holds its lock, and no more news
    // comes after: the board looks again shortly instead of waiting for its clock. A writer that
    // never lets go is left to the clock, not looked at without end.
    void busyFileIsLookedAtAgainSoon()
    {
        WorkDir dir;
        for (const QString name : {"1.txt", "2.txt", "3.txt"})
            WriteBytes(name, "1\r\n");
        LiveScores scores;
        // Only the look made here and what it arranges itself can bring the score.
        scores.findChild<QFileSystemWatcher*>(QStringLiteral("RowFilesWatcher"))->blockSignals(true);
        scores.findChild<QTimer*>(QStringLiteral("LookClock"))->stop();
        auto* retry = scores.findChild<QTimer*>(QStringLiteral("BusyRetry"));
        QVERIFY(retry);
        {
            LockHolder writer(QStringLiteral(APPEND_HELPER), 2, QStringLiteral("exclusive"));
            QVERIFY(writer.held());
            Append(QStringLiteral("2.txt"), "5\r\n");
            scores.settle();
            QCOMPARE(scores.standing(2), Summed(1, 1));
        }
        QTRY_COMPARE_WITH_TIMEOUT(scores.standing(2), Summed(6, 2), 5000);
        QVERIFY(!retry->isActive());

        LockHolder stuck(QStringLiteral(APPEND_HELPER), 3, QStringLiteral("exclusive"));
        QVERIFY(stuck.held());
        Append(QStringLiteral("3.txt"), "2\r\n");
        scores.settle();
        QVERIFY(retry->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!retry->isActive(), 5000);
        QTest::qWait(300);
        QVERIFY(!retry->isActive());
        QCOMPARE(scores.standing(3), Summed(1, 1));
    }

    void conditionsSayWhyThereIsNoTotal_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << int(RowCondition::Missing) << "нет файла";
        QTest::newRow("not regular") << int(RowCondition::NotRegular) << "не обычный файл";
        QTest::newRow("too large") << int(RowCondition::TooLarge) << "слишком большой файл";
        QTest::newRow("bad line") << int(RowCondition::BadLine) << "строка 12: не число";
        QTest::newRow("summed") << int(RowCondition::Summed) << "";
    }
    void conditionsSayWhyThereIsNoTotal()
    {
        QFETCH(int, condition);
        QFETCH(QString, text);
        QCOMPARE(ConditionText({RowCondition(condition), 5, 20, 12}), text);
    }

    // The results' leader words, three equal totals as the report says them, and no leader
    // while a row has no total.
    void leaderLineFollowsTheTotals_data()
    {
        QTest::addColumn<RowStanding>("r1");
        QTest::addColumn<RowStanding>("r2");
        QTest::addColumn<RowStanding>("r3");
        QTest::addColumn<QString>("line");
        QTest::newRow("one row ahead") << Summed(9, 2) << Summed(12, 3) << Summed(3, 1) << "Лидер: 2 РЯД";
        QTest::newRow("negatives") << Summed(-3, 2) << Summed(-1, 2) << Summed(-2, 2) << "Лидер: 2 РЯД";
        QTest::newRow("two share the top") << Summed(7, 1) << Summed(7, 1) << Summed(3, 1) << "Лидеры: 1 и 2 РЯД";
        QTest::newRow("all equal, as after a start")
            << Summed(0, 0) << Summed(0, 0) << Summed(0, 0) << "Все ряды набрали поровну";
        QTest::newRow("a row with a bad line") << Summed(9, 2) << Bad(1, 1) << Summed(3, 1) << "Лидер не определён";
        QTest::newRow("a row without its file")
            << RowStanding{RowCondition::Missing} << Summed(0, 0) << Summed(0, 0) << "Лидер не определён";
    }
    void leaderLineFollowsTheTotals()
    {
        QFETCH(RowStanding, r1);
        QFETCH(RowStanding, r2);
        QFETCH(RowStanding, r3);
        QFETCH(QString, line);
        QCOMPARE(LeaderLine(r1, r2, r3), line);
    }

    // Another program appends, and the news comes by itself: through the watcher on a local
    // folder, or else the once-a-second look, as on a network folder where watchers hear nothing.
    void appendByAnotherProcessArrives_data()
    {
        QTest::addColumn<bool>("watcherHears");
        QTest::newRow("local folder") << true;
        QTest::newRow("watcher deaf") << false;
    }
    void appendByAnotherProcessArrives()
    {
        QFETCH(bool, watcherHears);
        WorkDir dir;
        for (const QString name : {"1.txt", "2.txt", "3.txt"})
            WriteBytes(name, "1\r\n");
        LiveScores scores;
        auto* watcher = scores.findChild<QFileSystemWatcher*>(QStringLiteral("RowFilesWatcher"));
        QVERIFY(watcher);
        watcher->blockSignals(!watcherHears);
        QCOMPARE(scores.standing(2), Summed(1, 1));
        QSignalSpy changed(&scores, &LiveScores::standingsChanged);
        QCOMPARE(QProcess::execute(QStringLiteral(APPEND_HELPER), {"2", "5", "1"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(scores.standing(2), Summed(6, 2), 5000);
        QCOMPARE(changed.first().first().value<QList<int>>(), QList<int>{2});
        QCOMPARE(scores.standing(1), Summed(1, 1));
    }

    // marathon's own start empties the files: the board reads them again there and then.
    void rewriteNewsReadsAllThreeAtOnce()
    {
        WorkDir dir;
        for (const QString name : {"1.txt", "2.txt", "3.txt"})
            WriteBytes(name, "4\r\n");
        LiveScores scores;
        QObject::connect(&RowFilesNews::instance(), &RowFilesNews::rewritten, &scores, &LiveScores::readAgain);
        ResetRowScoreFiles();
        TellRowFilesRewritten();
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(scores.standing(row), Summed(0, 0));
    }

    // The names come from the roster file alone: the sample names of the main page are nobody's.
    void namesComeFromTheRosterFile()
    {
        WorkDir dir;
        LiveScores scores;
        QVERIFY(scores.names(1).isEmpty());
        QSignalSpy changed(&scores, &LiveScores::namesChanged);
        WriteBytes(QStringLiteral("Список класса.txt"), "1 ряд\nИванов Иван\n\n3 ряд\nОрлова Дарья\nЛи Ян\n");
        QTRY_COMPARE_WITH_TIMEOUT(scores.names(3), (QStringList{"Орлова Дарья", "Ли Ян"}), 5000);
        QCOMPARE(scores.names(1), QStringList{"Иванов Иван"});
        QVERIFY(scores.names(2).isEmpty());
        WriteBytes(QStringLiteral("Список класса.txt"), "Иванов Иван\n");
        QTRY_VERIFY_WITH_TIMEOUT(scores.names(1).isEmpty(), 5000);
        QCOMPARE(changed.size(), 2);
    }
};

QTEST_GUILESS_MAIN(ScoreboardTest)
#include "tst_scoreboard.moc"
