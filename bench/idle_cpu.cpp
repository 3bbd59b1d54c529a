// CPU used by marathon while one screen stands on its own for three seconds: with a still
// screen up, the animations of the hidden screens must cost nothing; with the main page up,
// its banner's animation shows what a running animation costs, for comparison.
// Usage: bench_idle_cpu [SCREEN]   (default Form3, the drawing of lots)
#include "application.h"
#include "screen.h"
#include "screens.h"

#include <QApplication>
#include <QEventLoop>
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    Screens screens;
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Form3");
    Screen* screen = screens.get(name);
    if (!screen)
        return 2;
    screen->show();
    Idle(1000);
    const double before = CpuMilliseconds();
    Idle(3000);
    std::printf("%s shown alone: %.1f ms of CPU in 3 s\n", qPrintable(name), CpuMilliseconds() - before);
    return 0;
}
