#include "screens.h"
#include "screen.h"

#include "application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    EndPlainlyWithoutDisplay();
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    SetUpApplication();
    // Only the main page ends the program; other screens closed by their title bar just hide.
    QApplication::setQuitOnLastWindowClosed(false);

    Screens screens;
    ShowActivated(screens.mainPage());
    return app.exec();
}
