// CPU used by marathon while one screen stands on its own: with a still screen up, the
// animations of the hidden screens must cost nothing; with the main page up, its banner's
// animation shows what a running animation costs, for comparison. With "scoreboard" the board
// is up full screen beside the screen, following the row files of the working folder with
// nothing changing; the peak memory and the board's own drawing buffer are printed with it.
// Usage: bench_idle_cpu [SCREEN] [scoreboard] [SECONDS]   (default Form3, the drawing of lots, 3 s)
#include "application.h"
#include "scoreboard.h"
#include "scoreboardwindow.h"
#include "screen.h"
#include "screens.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

// A plain event loop for the time given: QTest::qWait polls, which would cost CPU of its own.
void Idle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double CpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The peak resident memory so far, in KiB.
long PeakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    Screens screens;
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Form3");
    const bool withBoard = argc > 2 && QByteArray(argv[2]) == "scoreboard";
    const int seconds = argc > 3 ? QByteArray(argv[3]).toInt() : 3;
    Screen* screen = screens.get(name);
    if (!screen || seconds < 1)
        return 2;
    screen->show();
    long buffer = 0;
    if (withBoard) {
        screens.scoreboard()->open(screen);
        ScoreboardWindow* board = screens.scoreboard()->window();
        // As on a projector; with no window manager to enlarge it, the geometry does.
        board->setGeometry(board->screen()->geometry());
        board->showFullScreen();
        Idle(300);
        const qreal ratio = board->devicePixelRatioF();
        buffer = long(board->width() * ratio) * long(board->height() * ratio) * 4 / 1024;
    }
    Idle(1000);
    const double before = CpuMilliseconds();
    Idle(seconds * 1000);
    const double used = CpuMilliseconds() - before;
    if (withBoard)
        std::printf("%s with the scoreboard: %.1f ms of CPU in %d s; peak %ld KiB; board's buffer %ld KiB\n",
                    qPrintable(name), used, seconds, PeakKib(), buffer);
    else
        std::printf("%s shown alone: %.1f ms of CPU in %d s; peak %ld KiB\n", qPrintable(name), used, seconds, PeakKib());
    return 0;
}
