#include "application.h"

#include "qttranslations.h"
#include "style.h"

#include <QApplication>
#include <QWidget>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#include <thread>

void StartReadingFontConfiguration()
{
    // Fontconfig builds one configuration per process, safely from any thread, so Qt's font
    // database finds it ready. The thread runs only on a core nothing else wants (the main
    // thread and the X server keep theirs) and is never waited for: should Qt need fonts
    // first, as on a busy machine, fontconfig simply reads the configuration on the main
    // thread as it always did, and the reader's copy is dropped.
    std::thread([] {
        sched_param none{};
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
        FcInit();
    }).detach();
}

void SetUpApplication()
{
    QApplication::setStyle(new ScalingStyle);
    LoadQtTranslations();
}

void ShowActivated(QWidget* window)
{
    window->show();
    window->raise();
    // Qt holds the request until the window is mapped, so asking right after show() is enough.
    window->activateWindow();
}
