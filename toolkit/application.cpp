#include "application.h"

#include "style.h"

#include <QApplication>
#include <QWidget>

#include <fontconfig/fontconfig.h>
#include <thread>

void StartReadingFontConfiguration()
{
    // Fontconfig keeps one configuration per process and builds it once, safely from any thread;
    // Qt's font database then finds it ready instead of parsing dozens of files itself.
    std::thread([] { FcInit(); }).detach();
}

void SetUpApplication()
{
    QApplication::setStyle(new ScalingStyle);
}

void ShowActivated(QWidget* window)
{
    window->show();
    window->raise();
    // Qt holds the request until the window is mapped, so asking right after show() is enough.
    window->activateWindow();
}
