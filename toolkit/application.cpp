#include "application.h"

#include "focusring.h"
#include "qttranslations.h"
#include "style.h"

#include <QApplication>
#include <QWidget>

#include <fontconfig/fontconfig.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// The early reader of the font configuration, until the main thread waits for it.
std::thread& FontReader()
{
    static std::thread reader;
    return reader;
}

// Whether a thread of this process put at idle priority may be given normal priority again.
// A pupil's account usually may not (the kernel treats idle priority as the lowest nice value,
// and an ordinary user may not lower a nice value without a nice limit that allows it).
bool MayLiftIdleThreads()
{
    rlimit nice{};
    return geteuid() == 0 || (getrlimit(RLIMIT_NICE, &nice) == 0 && nice.rlim_cur >= 20);
}

QtMessageHandler& HandlerBeforeStart()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

bool& StartGuarded()
{
    static bool guarded = false;
    return guarded;
}

void DuringStart(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt's one fatal message while it opens the window system; any other keeps its abort.
    if (type == QtFatalMsg && text.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        const QByteArray display = qgetenv("DISPLAY");
        const QString said = display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            ? QStringLiteral("%1: нет рабочего стола, на котором можно показать окно (DISPLAY не задан).\n")
                  .arg(QString::fromLocal8Bit(program_invocation_short_name))
            : QStringLiteral("%1: не удалось открыть рабочий стол «%2»: окно показать негде.\n")
                  .arg(QString::fromLocal8Bit(program_invocation_short_name), QString::fromLocal8Bit(display));
        std::fputs(said.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        ::_exit(1);
    }
    // The platform's own warnings say in English what the line above says.
    if (context.category && std::strncmp(context.category, "qt.qpa.", 7) == 0)
        return;
    if (QtMessageHandler before = HandlerBeforeStart())
        before(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

void EndPlainlyWithoutDisplay()
{
    HandlerBeforeStart() = qInstallMessageHandler(&DuringStart);
    StartGuarded() = true;
}

void StartReadingFontConfiguration()
{
    // Fontconfig builds one configuration per process, safely from any thread, so Qt's font
    // database finds it ready. The thread runs only on a core nothing else wants (the main
    // thread and the X server keep theirs) while Qt connects to the display; but only where it
    // can be given normal priority again when the main thread waits for it, since a thread
    // left at idle priority on a machine whose cores are all busy may wait for seconds.
    const bool idle = MayLiftIdleThreads();
    FontReader() = std::thread([idle] {
        if (idle) {
            sched_param none{};
            pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
        }
        FcInit();
    });
}

void FinishReadingFontConfiguration()
{
    // Two threads asking fontconfig at once would each read the whole configuration, and one
    // copy would be thrown away; so the main thread waits for the reader before it needs a
    // font. The reader gets the main thread's priority for the rest of its work, so waiting
    // costs no more than reading would have on a machine with no core to spare.
    std::thread& reader = FontReader();
    if (!reader.joinable())
        return;
    sched_param normal{};
    pthread_setschedparam(reader.native_handle(), SCHED_OTHER, &normal);
    reader.join();
}

void SetUpApplication()
{
    if (StartGuarded()) {
        qInstallMessageHandler(HandlerBeforeStart());
        StartGuarded() = false;
    }
    FinishReadingFontConfiguration();
    // Pictures of a megabyte or more (a frame, a larger drawing being decoded) get memory of
    // their own that goes back to the system when they are freed; by default the C library
    // raises this bound after the first such block is freed and keeps the later ones for
    // reuse, and a few pictures decoded once stayed on the program's account for the lesson.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    QApplication::setStyle(new ScalingStyle);
    LoadQtTranslations();
    ShowKeyboardFocus();
}

void ShowActivated(QWidget* window)
{
    window->show();
    window->raise();
    // Qt holds the request until the window is mapped, so asking right after show() is enough.
    window->activateWindow();
}
