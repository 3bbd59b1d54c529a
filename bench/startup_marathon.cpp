// marathon's own start-up (the same steps as its main), ended at the main page's first paint.
#include "first_paint.h"
#include "screen.h"
#include "screens.h"

#include "application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    Screens screens;
    QuitAfterFirstPaint quit;
    screens.mainPage()->installEventFilter(&quit);
    screens.mainPage()->show();
    return app.exec();
}
