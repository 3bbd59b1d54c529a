// The board's two speed goals, each beside its yardstick in interleaved rounds.
//
//   bench_scoreboard latency [ROUNDS]
//     From the start of an append by another process (the programs' own locked, flushed append)
//     to the new total on the board's window; its yardstick in the same rounds, a bare file
//     watcher in this process hearing the same append. Rounds alternate with the board's watcher
//     made deaf, as on a network folder, where only the once-a-second look brings the score.
//     Goal: under 1 s on both paths.
//   bench_scoreboard append-cost [ROUNDS]
//     With 3 x 10^5 lines in the three row files, one appended line: the look the board makes on
//     the news (all three files looked at, the new bytes read and summed) beside a full read and
//     sum of the one file that grew, the least a board that reads again would pay. Goal: < 1 ms.
#include "livescores.h"
#include "rowscore.h"
#include "scoreboardwindow.h"
#include "application.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

qint64 MonotonicNs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Median, least and greatest of a sample.
struct Spread {
    double median, least, most;
};
Spread SpreadOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}
void PrintRow(const char* what, const std::vector<double>& v, const char* unit)
{
    const Spread s = SpreadOf(v);
    std::printf("%-44s %9.3f %9.3f %9.3f  %s (%zu rounds)\n", what, s.median, s.least, s.most, unit, v.size());
}

// The other process: stamps the moment its append begins and appends as a task program does.
int AppendAndStamp(int row, const char* value)
{
    const qint64 begun = MonotonicNs();
    try {
        AppendRowScore(row, QString::fromLatin1(value));
    } catch (const Failure&) {
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(begun));
    return 0;
}

void WriteLines(const QString& name, int lines)
{
    QByteArray bytes;
    auto* random = QRandomGenerator::global();
    for (int i = 0; i < lines; ++i)
        bytes += QByteArray::number(random->bounded(-50, 51)) + "\r\n";
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
}

int Latency(const QString& self, int rounds)
{
    for (int row = 1; row <= 3; ++row)
        WriteLines(RowScoreFileName(row), 0);
    ScoreboardWindow board;
    board.show();
    auto* total = board.findChild<QLabel*>(QStringLiteral("Total2"));
    auto* boardsWatcher = board.findChild<QFileSystemWatcher*>(QStringLiteral("RowFilesWatcher"));
    if (!total || !boardsWatcher)
        qFatal("the board has no Total2 or no watcher");
    QFileSystemWatcher yardstick({RowScoreFileName(2)});

    std::vector<double> heard, watched, deaf;
    qint64 sum = 0;
    for (int round = 0; round < 2 * rounds; ++round) {
        const bool deafRound = round % 2 == 1;
        boardsWatcher->blockSignals(deafRound);
        // Appends come at any moment of the board's second, not just after a look.
        QEventLoop pause;
        QTimer::singleShot(100 + QRandomGenerator::global()->bounded(900), &pause, &QEventLoop::quit);
        pause.exec();

        const int value = round + 1;
        sum += value;
        const QString expected = QString::number(sum);
        qint64 heardAt = 0;
        qint64 shownAt = 0;
        QEventLoop loop;
        auto heardIt = QObject::connect(&yardstick, &QFileSystemWatcher::fileChanged, [&] {
            if (!heardAt)
                heardAt = MonotonicNs();
        });
        // The window draws on the same signal, connected first: the label is new here.
        auto shownIt = QObject::connect(&board.scores(), &LiveScores::standingsChanged, [&] {
            if (!shownAt && total->text() == expected) {
                shownAt = MonotonicNs();
                loop.quit();
            }
        });
        QProcess writer;
        writer.start(self, {QStringLiteral("append"), QStringLiteral("2"), QString::number(value)});
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        writer.waitForFinished(5000);
        QObject::disconnect(heardIt);
        QObject::disconnect(shownIt);
        const qint64 begun = writer.readAllStandardOutput().trimmed().toLongLong();
        if (!shownAt || !begun || writer.exitCode() != 0)
            qFatal("round %d: the total never came (%s)", round, qPrintable(total->text()));
        (deafRound ? deaf : watched).push_back((shownAt - begun) / 1e6);
        if (!deafRound && heardAt)
            heard.push_back((heardAt - begun) / 1e6);
        // A round's own watcher events must not leak into the next one.
        QCoreApplication::processEvents();
        if (!yardstick.files().contains(RowScoreFileName(2)))
            yardstick.addPath(RowScoreFileName(2));
    }
    std::printf("%-44s %9s %9s %9s\n", "from the start of an append to", "median", "least", "most");
    PrintRow("a bare watcher hears it (yardstick)", heard, "ms");
    PrintRow("the board shows it, watcher hearing", watched, "ms");
    PrintRow("the board shows it, watcher deaf", deaf, "ms");
    const double worst = SpreadOf(watched).most;
    std::printf("goal: every round under 1000 ms: %s (worst %.1f ms)\n", worst < 1000 ? "met" : "MISSED", worst);
    // Deaf, the wait is for the next look of the once-a-second clock: up to its second.
    std::printf("watcher deaf, bound by the once-a-second look: worst %.1f ms\n", SpreadOf(deaf).most);
    return 0;
}

int AppendCost(int rounds)
{
    constexpr int LinesPerRow = 100000;
    for (int row = 1; row <= 3; ++row)
        WriteLines(RowScoreFileName(row), LinesPerRow);
    std::array<RowFollower, 3> rows {RowFollower(1), RowFollower(2), RowFollower(3)};
    for (RowFollower& row : rows)
        row.look(Look::Notice);

    std::vector<double> look, fullRead;
    qint64 bytesRead = 0;
    for (int round = 0; round < rounds; ++round) {
        const int row = round % 3 + 1;
        AppendRowScore(row, QString::number(round % 7 - 3));

        QElapsedTimer clock;
        clock.start();
        for (RowFollower& follower : rows)
            follower.look(Look::Notice);
        look.push_back(clock.nsecsElapsed() / 1e3);
        bytesRead += rows[row - 1].lastRead();

        clock.restart();
        RowScoreReader reader(row);
        const qint32 full = SumRowScoreFile(reader);
        reader.close();
        fullRead.push_back(clock.nsecsElapsed() / 1e3);
        if (full != rows[row - 1].standing().total)
            qFatal("round %d: the board's total %d is not the file's %d", round, rows[row - 1].standing().total, full);
    }
    std::printf("%d lines in each of the three row files, one line appended a round\n", LinesPerRow);
    std::printf("%-44s %9s %9s %9s\n", "", "median", "least", "most");
    PrintRow("the board's look at all three files", look, "us");
    PrintRow("a full read of the one file (yardstick)", fullRead, "us");
    std::printf("bytes the board read a round: %.1f on average\n", double(bytesRead) / rounds);
    const double median = SpreadOf(look).median;
    std::printf("goal: under 1000 us: %s; %.0f times less than the full read\n", median < 1000 ? "met" : "MISSED",
                SpreadOf(fullRead).median / median);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "append" && argc == 4)
        return AppendAndStamp(QByteArray(argv[2]).toInt(), argv[3]);
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 21;
    if ((mode != "latency" && mode != "append-cost") || rounds < 1) {
        std::fprintf(stderr, "usage: bench_scoreboard latency|append-cost [ROUNDS]\n");
        return 2;
    }
    QApplication app(argc, argv);
    SetUpApplication();
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 1;
    const QString self = QCoreApplication::applicationFilePath();
    return mode == "latency" ? Latency(self, rounds) : AppendCost(rounds);
}
