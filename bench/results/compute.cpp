// Times the die click of the results screen over three row score files of many lines each:
// from the click until the lists are filled, the totals shown and the screen repainted.
//
//   bench_results_compute [folder [repetitions]]
//
// With a folder, its "1.txt".."3.txt" are used as they are; without one, a temporary folder
// gets three files of 100000 lines. Prints one line per repetition and then "median_ms=<ms>".

#include "results.h"
#include "rowscore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Lines = 100000;

bool Generate()
{
    for (int row = 1; row <= 3; ++row) {
        QByteArray bytes;
        for (int i = 0; i < Lines; ++i)
            bytes += QByteArray::number((i * 7 + row) % 21 - 10) + "\r\n";
        QFile file(RowScoreFileName(row));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir temp;
    const QStringList args = app.arguments();
    if (args.size() > 1) {
        if (!QDir::setCurrent(args[1])) {
            std::fprintf(stderr, "no folder %s\n", qPrintable(args[1]));
            return 2;
        }
    } else if (!temp.isValid() || !QDir::setCurrent(temp.path()) || !Generate()) {
        std::fprintf(stderr, "cannot write the row score files\n");
        return 2;
    }
    const int repetitions = args.size() > 2 ? args[2].toInt() : 7;

    QWidget mainPage;
    ResultsScreen screen(&mainPage);
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        return 2;
    auto* die = screen.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    auto* memo1 = screen.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* edit3 = screen.findChild<QLineEdit*>(QStringLiteral("Edit3"));

    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        die->click();
        screen.repaint();
        QCoreApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (edit3->text().isEmpty()) {
            std::fprintf(stderr, "the computation failed\n");
            return 1;
        }
        std::printf("click %d: %.1f ms (totals %s %s %s, %lld lines in the first list)\n", i + 1, times.back(),
                    qPrintable(screen.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text()),
                    qPrintable(screen.findChild<QLineEdit*>(QStringLiteral("Edit2"))->text()),
                    qPrintable(edit3->text()), memo1->toPlainText().count(QLatin1Char('\n')) + 1LL);
    }
    std::sort(times.begin(), times.end());
    std::printf("median_ms=%.2f\n", times[times.size() / 2]);
    return 0;
}
