// marathon's own start-up (the same steps as its main), ended at the main page's first paint.
#include "first_paint.h"
#include "screen.h"
#include "screens.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Марафон"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    Screens screens;
    QuitAfterFirstPaint quit;
    screens.mainPage()->installEventFilter(&quit);
    screens.mainPage()->show();
    return app.exec();
}
