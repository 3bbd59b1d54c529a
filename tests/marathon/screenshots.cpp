// Saves a picture of every marathon screen, at its designed size and enlarged, into the folder
// given as argument: a quick way to look at all screens after a change. Not a test.
#include "screen.h"
#include "screens.h"

#include "application.h"

#include <QApplication>
#include <QDir>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    Screens screens;
    for (Screen* screen : screens.all()) {
        screen->show();
        QTest::qWait(150);
        screen->grab().save(out + QLatin1Char('/') + screen->objectName() + QStringLiteral(".png"));
        screen->resize(screen->designedSize() * 1.6);
        QTest::qWait(50);
        screen->grab().save(out + QLatin1Char('/') + screen->objectName() + QStringLiteral("-large.png"));
        screen->resize(screen->designedSize());
        screen->hide();
    }
    return 0;
}
