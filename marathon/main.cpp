#include "screens.h"
#include "screen.h"

#include "application.h"
#include "commandline.h"

#include <QApplication>

namespace {

const QString About = QStringLiteral(
    "Марафон по одномерным массивам для трёх рядов класса: главная страница, жеребьёвка,\n"
    "задания 1 и 2, меню заданий 3–5, итоги и табло. Работает в текущей папке (папке\n"
    "класса): там файлы очков рядов «1.txt», «2.txt», «3.txt», картинки жребия «1.bmp»,\n"
    "«2.bmp», «3.bmp», список класса и девять программ заданий.");

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> status = AnswerCommandLine(argc, argv, UsageText(QStringLiteral("marathon"), About)))
        return *status;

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
