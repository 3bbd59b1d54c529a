// One task menu of marathon, enlarged, for bench_handover: once it is on screen it prints the
// window hand-over its row buttons give. Then, for each line read from stdin, it starts the
// row's task program: "row" presses "1 ряд", as the marathon does; "plain" starts the program
// as marathon did before it handed anything over (Qt's detached start, with the same value
// put in its own environment for the program to inherit), the yardstick of the hand-over's own
// cost.
// Usage: bench_handover_menu MENU SCALE PROGRAM   (MENU: Form12, Form13 or Form15)
#include "application.h"
#include "handover.h"
#include "screen.h"
#include "screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MENU SCALE PROGRAM\n", argv[0]);
        return 2;
    }
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    SetUpApplication();
    Screens screens;
    Screen* menu = screens.get(QString::fromLatin1(argv[1]));
    if (!menu)
        return 2;
    menu->resize(menu->designedSize() * std::atof(argv[2]));
    ShowActivated(menu);
    auto* row = menu->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"));
    const QString program = QDir::current().filePath(QString::fromLocal8Bit(argv[3]));

    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        if (read(STDIN_FILENO, line, sizeof line - 1) <= 0)
            QCoreApplication::quit();
        else if (line[0] == 'r')
            row->click();
        else
            QProcess::startDetached(program, {}, QDir::currentPath());
    });
    // Said once the window is up and laid out; from then on the programs started write nowhere,
    // like those started by hand.
    QTimer::singleShot(1000, [&] {
        const QString handOver = WindowHandOverOf(*menu);
        qputenv("MARATHON_WINDOW", handOver.toUtf8());
        std::printf("%s\n", qPrintable(handOver));
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
    });
    return app.exec();
}
