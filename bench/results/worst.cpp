// The results screen on the worst row files it accepts: one file just under the row-file limit,
// either one unbroken line of digits or a million short lines. Times the die click (files read,
// listed, summed, any error box raised, screen repainted) and the growth of peak memory over the
// idle screen, against the file's size.
//
//   bench_results_worst one-line|short-lines [repetitions]
//
// Prints one line per click and then "median_ms=<ms> growth_mb=<MiB> file_mb=<MiB> ratio=<x>".

#include "dialogs.h"
#include "results.h"
#include "rowscore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Error boxes are counted, not shown: a real one would wait for a click.
class CountingDialogs final : public Dialogs {
public:
    int errors = 0;
    QString inputText(QWidget*, const QString&) override { return QString(); }
    void message(QWidget*, const QString&) override {}
    bool question(QWidget*, const QString&) override { return false; }
    void error(QWidget*, const QString&) override { ++errors; }
};

qint64 StatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Lets the peak resident size start again from what is resident now.
void ResetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

bool Write(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString shape = args.value(1, QStringLiteral("short-lines"));
    const int repetitions = args.size() > 2 ? args[2].toInt() : 5;

    QTemporaryDir temp;
    if (!temp.isValid() || !QDir::setCurrent(temp.path()))
        return 2;
    QByteArray big;
    if (shape == QLatin1String("one-line")) {
        big = QByteArray(RowScoreFileLimit - 2, '7') + "\r\n";
    } else {
        big.reserve(RowScoreFileLimit);
        for (int i = 0; i < 1000000; ++i)
            big += QByteArray::number(i % 2001 - 1000).rightJustified(14, ' ') + "\r\n";
    }
    if (!Write(QStringLiteral("1.txt"), "3\r\n") || !Write(QStringLiteral("2.txt"), big)
        || !Write(QStringLiteral("3.txt"), "5\r\n"))
        return 2;
    const double fileMb = big.size() / 1048576.0;
    big = QByteArray();

    CountingDialogs dialogs;
    SetDialogs(&dialogs);
    QWidget mainPage;
    ResultsScreen screen(&mainPage);
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        return 2;
    auto* die = screen.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    QCoreApplication::processEvents();

    std::vector<double> times;
    qint64 growthKb = 0;
    for (int i = 0; i < repetitions; ++i) {
        const qint64 before = StatusKb("VmRSS:");
        ResetPeak();
        QElapsedTimer timer;
        timer.start();
        die->click();
        screen.repaint();
        QCoreApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
        growthKb = std::max(growthKb, StatusKb("VmHWM:") - before);
        std::printf("click %d: %.1f ms, peak growth %.1f MiB, error boxes so far %d\n", i + 1, times.back(),
                    (StatusKb("VmHWM:") - before) / 1024.0, dialogs.errors);
    }
    SetDialogs(nullptr);
    std::sort(times.begin(), times.end());
    std::printf("median_ms=%.1f growth_mb=%.1f file_mb=%.1f ratio=%.2f\n", times[times.size() / 2],
                growthKb / 1024.0, fileMb, growthKb / 1024.0 / fileMb);
    return 0;
}
