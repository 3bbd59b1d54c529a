// Times Ctrl+S on the results screen, from the key until the handler returns with the three
// report files written and flushed, the computation included, beside the die click alone (the
// same computation without a report) in alternating rounds. Three rows of 1,000 scores and a class
// of 30 pupils; the first save of the process, which loads the page's fonts, is shown apart.
//
//   bench_report_save [folder [rounds]]
//
// Prints every round, then "save_median_ms=", "die_median_ms=" and "first_save_ms=".

#include "dialogs.h"
#include "report/reportfiles.h"
#include "results.h"
#include "rowscore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Scores = 1000;
constexpr int PupilsPerRow = 10;

// The box saying where the files are would wait for a click; here it is only counted.
class QuietDialogs final : public Dialogs {
public:
    QString inputText(QWidget*, const QString&) override { return QString(); }
    void message(QWidget*, const QString&) override { ++messages; }
    bool question(QWidget*, const QString&) override { return false; }
    void error(QWidget*, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); ++errors; }
    int messages = 0;
    int errors = 0;
};

// The row files, and the third row's total for a check that the saves computed.
int thirdTotal = 0;

bool WriteRows()
{
    for (int row = 1; row <= 3; ++row) {
        QByteArray bytes;
        for (int i = 0; i < Scores; ++i) {
            bytes += QByteArray::number((i * 7 + row) % 9 - 4) + "\r\n";
            thirdTotal += row == 3 ? (i * 7 + row) % 9 - 4 : 0;
        }
        QFile file(RowScoreFileName(row));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

ShownRoster Class()
{
    ShownRoster roster;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < PupilsPerRow; ++i)
            roster[row].append({QStringLiteral("Фамилия%1%2 Имя").arg(row + 1).arg(i + 1), i % 4 != 3});
    }
    return roster;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Quartile(std::vector<double> v, int q)
{
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) * q / 4];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // On the disk the classroom folder would be on: the flushes are part of the cost.
    QTemporaryDir work(args.size() > 1 ? args[1] + QStringLiteral("/report-bench-XXXXXX") : QString());
    if (!work.isValid() || !QDir::setCurrent(work.path()) || !WriteRows()) {
        std::fprintf(stderr, "cannot prepare the classroom folder\n");
        return 2;
    }
    const int rounds = args.size() > 2 ? std::max(args[2].toInt(), 1) : 21;

    QuietDialogs dialogs;
    SetDialogs(&dialogs);
    QWidget mainPage;
    ResultsScreen screen(&mainPage);
    screen.setPupils([] { return std::optional<ShownRoster>(Class()); });
    screen.show();
    screen.activateWindow();
    if (!QTest::qWaitForWindowActive(&screen))
        return 2;
    auto* die = screen.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    auto* edit3 = screen.findChild<QLineEdit*>(QStringLiteral("Edit3"));

    const auto timed = [](const auto& action) {
        QElapsedTimer timer;
        timer.start();
        action();
        return timer.nsecsElapsed() / 1e6;
    };
    const auto save = [&] { QTest::keyClick(&screen, Qt::Key_S, Qt::ControlModifier); };
    const auto click = [&] { die->click(); };

    const double first = timed(save);
    std::vector<double> saves;
    std::vector<double> clicks;
    for (int round = 0; round < rounds; ++round) {
        // Who goes first changes every round, so a busy moment of the machine hits both alike.
        if (round % 2) {
            saves.push_back(timed(save));
            clicks.push_back(timed(click));
        } else {
            clicks.push_back(timed(click));
            saves.push_back(timed(save));
        }
        std::printf("round %2d: Ctrl+S %7.2f ms   die %7.2f ms\n", round + 1, saves.back(), clicks.back());
    }
    const int files = int(QDir(ReportFolder).entryList(QDir::Files).size());
    if (dialogs.errors != 0 || dialogs.messages != rounds + 1 || files != 3 * (rounds + 1)
        || edit3->text() != QString::number(thirdTotal)) {
        std::fprintf(stderr, "the saves did not all land: %d files, %d boxes, %d errors, row 3 total %s\n", files,
                     dialogs.messages, dialogs.errors, qPrintable(edit3->text()));
        return 1;
    }
    std::printf("first_save_ms=%.2f\n", first);
    std::printf("save_median_ms=%.2f save_quartiles_ms=%.2f..%.2f save_max_ms=%.2f\n", Median(saves),
                Quartile(saves, 1), Quartile(saves, 3), *std::max_element(saves.begin(), saves.end()));
    std::printf("die_median_ms=%.2f die_quartiles_ms=%.2f..%.2f\n", Median(clicks), Quartile(clicks, 1),
                Quartile(clicks, 3));
    SetDialogs(nullptr);
    return 0;
}
