#include "application.h"

#include "style.h"

#include <QApplication>
#include <QWidget>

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
