#include "application.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

void SetUpApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void ShowActivated(QWidget* window)
{
    window->show();
    window->raise();
    // Qt holds the request until the window is mapped, so asking right after show() is enough.
    window->activateWindow();
}
