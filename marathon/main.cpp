#include "screens.h"
#include "screen.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Марафон"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Only the main page ends the program; other screens closed by their title bar just hide.
    QApplication::setQuitOnLastWindowClosed(false);

    Screens screens;
    screens.mainPage()->show();
    return app.exec();
}
