// A start or a restore cut short, by a kill at a step or by an error of a system call, and then
// the next use of the rows: the three rows hold one marathon only, nothing is lost, and the
// archive holds the old marathon whole.
#include "archive/archive.h"
#include "rowchange.h"
#include "rowfollower.h"
#include "workdir.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

const QDateTime Morning(QDate(2026, 12, 17), QTime(10, 15, 42));
const std::array<QByteArray, 3> Lesson{"3\r\n5\r\n", "2\r\n", "-1\r\n"};
const std::array<QByteArray, 3> Nothing{"", "", ""};

void WriteRows(const std::array<QByteArray, 3>& rows)
{
    for (int row = 1; row <= 3; ++row)
        WriteBytes(RowScoreFileName(row), rows[row - 1]);
}

std::array<QByteArray, 3> Rows() { return {ReadBytes("1.txt"), ReadBytes("2.txt"), ReadBytes("3.txt")}; }

// The start (or with folder, the restore of that marathon) in a process of its own, killed at
// step, or with the system calls inject names failing on the row files paths names.
void RunCutShort(const QString& step, const QStringList& inject, const QString& folder = {})
{
    QStringList arguments{step};
    if (!folder.isEmpty())
        arguments << "restore" << folder;
    QProcess child;
    if (inject.isEmpty()) {
        child.start(STOPPED_START, arguments);
    } else {
        child.start("strace", QStringList{"-qq", "-o", "/dev/null"} + inject + QStringList{STOPPED_START} + arguments);
    }
    QVERIFY(child.waitForFinished(60000));
    const QByteArray said = child.readAllStandardError();
    if (inject.isEmpty()) {
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    } else {
        // Told as a failure, never taken for a change that went through.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 1, said.constData());
    }
}

// The rows as the next user of them finds them, after which the rows are read back as they are.
std::array<qint32, 3> NextUse(const QString& use)
{
    std::array<qint32, 3> totals {};
    if (use == "append") {
        AppendRowScore(2, "9");
    } else if (use == "read") {
        for (int row = 1; row <= 3; ++row) {
            RowScoreReader file(row);
            totals[row - 1] = SumRowScoreFile(file);
            file.close();
        }
    } else if (use == "start") {
        ArchiveAndResetRowFiles(Morning.addSecs(60));
    } else if (use == "board") {
        // The board never writes: it shows what the finish will leave.
        const std::array<QByteArray, 3> before = Rows();
        for (int row = 1; row <= 3; ++row) {
            RowFollower follower(row);
            follower.look(Look::Notice);
            totals[row - 1] = follower.standing().total;
        }
        [&] { QCOMPARE(Rows(), before); }();
        FinishAnyRowChange();
    }
    return totals;
}

// One way of cutting a change short: killed at step, or with inject's failures ("none" for the
// step then); lesson tells whether the rows hold the lesson once the next use has finished it
// (else they are empty, the new marathon).
struct Cut {
    const char* name;
    const char* step;
    QStringList inject;
    bool lesson;
};

// Every cut of the change against every next use of the rows.
void AddCuts(const char* change, std::initializer_list<Cut> cuts)
{
    for (const Cut& cut : cuts) {
        for (const char* use : {"append", "read", "start", "board"})
            QTest::addRow("%s %s, then %s", change, cut.name, use) << QString(change) << QString(cut.step) << cut.inject << cut.lesson;
    }
}

bool Skip()
{
    return QStandardPaths::findExecutable("strace").isEmpty();
}

} // namespace

class CutShortTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cutShortChangeIsFinishedWhole_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("inject");
        QTest::addColumn<bool>("lesson");
        AddCuts("start", {
            {"killed once noted", "row change noted", {}, false},
            {"killed after 1.txt", "1.txt emptied", {}, false},
            {"killed after 2.txt", "2.txt emptied", {}, false},
            {"killed after 3.txt", "3.txt emptied", {}, false},
            // The rows emptied so far are written back from the archive.
            {"EIO emptying 2.txt", "none", {"-P", "2.txt", "-e", "inject=ftruncate:error=EIO"}, true},
            {"ENOSPC emptying 3.txt", "none", {"-P", "3.txt", "-e", "inject=ftruncate:error=ENOSPC"}, true},
            // Writing back fails too: the note stays, and the next use finishes the emptying.
            {"EIO emptying 2.txt, ENOSPC writing 1.txt back", "none",
             {"-P", "1.txt", "-P", "2.txt", "-e", "inject=ftruncate:error=EIO:when=2", "-e", "inject=write:error=ENOSPC"}, false},
        });
        AddCuts("restore", {
            {"killed once noted", "row change noted", {}, true},
            {"killed after 1.txt", "1.txt restored", {}, true},
            {"killed after 2.txt", "2.txt restored", {}, true},
            // The rows written so far are emptied again.
            {"ENOSPC writing 2.txt", "none", {"-P", "2.txt", "-e", "inject=write:error=ENOSPC"}, false},
            {"EIO flushing 3.txt", "none", {"-P", "3.txt", "-e", "inject=fsync,fdatasync:error=EIO"}, false},
            // Emptying them again fails too: the note stays, and the next use writes it whole.
            {"ENOSPC writing 2.txt, EIO emptying 1.txt again", "none",
             {"-P", "1.txt", "-P", "2.txt", "-e", "inject=write:error=ENOSPC:when=2", "-e", "inject=ftruncate:error=EIO:when=3+"},
             true},
        });
    }
    void cutShortChangeIsFinishedWhole()
    {
        QFETCH(QString, change);
        QFETCH(QString, step);
        QFETCH(QStringList, inject);
        QFETCH(bool, lesson);
        if (!inject.isEmpty() && Skip())
            QSKIP("strace is not installed (scripts/setup.sh installs it)");
        const QString use = QString(QTest::currentDataTag()).section(", then ", 1);
        WorkDir dir;
        WriteRows(Lesson);
        std::optional<QString> kept;
        if (change == "restore") {
            kept = ArchiveAndResetRowFiles(Morning);
            QVERIFY(kept);
        }
        RunCutShort(step, inject, kept.value_or(QString()));
        if (QTest::currentTestFailed())
            return;

        const std::array<qint32, 3> totals = NextUse(use);
        std::array<QByteArray, 3> expected = lesson && use != "start" ? Lesson : Nothing;
        if (use == "append")
            expected[1] += "9\r\n";
        QCOMPARE(Rows(), expected);
        if (use == "read" || use == "board")
            QCOMPARE(totals, (lesson ? std::array<qint32, 3>{8, 2, -1} : std::array<qint32, 3>{0, 0, 0}));
        QVERIFY(!QFileInfo::exists(RowChangeNote));
        // Every marathon the archive holds is the lesson, whole.
        const QStringList marathons = ArchivedMarathons();
        QVERIFY(!marathons.isEmpty());
        QVERIFY(!kept || marathons.contains(*kept));
        for (const QString& marathon : marathons)
            QCOMPARE(ReadArchivedMarathon(marathon), Lesson);
    }

    // A restore killed in the middle of writing a row leaves a beginning of it: the next use
    // writes the row whole, never a finish glued to the cut line.
    void restoreCutInsideARowIsWrittenWhole()
    {
        WorkDir dir;
        const std::array<QByteArray, 3> large{QByteArray("12\r\n").repeated(2000), "2\r\n", "-1\r\n"};
        WriteRows(large);
        const std::optional<QString> kept = ArchiveAndResetRowFiles(Morning);
        QVERIFY(kept);
        RunCutShort("1.txt restored", {}, *kept);
        QVERIFY(::truncate("1.txt", 4097) == 0);
        AppendRowScore(1, "5");
        QCOMPARE(Rows(), (std::array<QByteArray, 3>{large[0] + "5\r\n", large[1], large[2]}));
    }
};

QTEST_GUILESS_MAIN(CutShortTest)
#include "tst_cut_short.moc"
