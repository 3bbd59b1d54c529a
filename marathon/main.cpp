#include "screens.h"
#include "screen.h"

#include "application.h"
#include "commandline.h"
#include "tasks_file.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

// The template of the tasks file, for a teacher at a terminal; no window, no display needed.
int WriteTasks(const char* path)
{
    const QString file = QFile::decodeName(path);
    try {
        WriteTasksTemplate(file, true);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "marathon: %s\n", failure.what());
        return 1;
    }
    std::printf("%s\n", QStringLiteral("Образец заданий записан в «%1». Исправьте его в текстовом редакторе и "
                                       "положите в папку класса под именем «%2».")
                             .arg(file, TasksFileName)
                             .toUtf8()
                             .constData());
    return 0;
}

const QString About = QStringLiteral(
    "Марафон по одномерным массивам для трёх рядов класса: главная страница, жеребьёвка,\n"
    "задания 1 и 2, меню заданий 3–5, итоги и табло. Работает в текущей папке (папке\n"
    "класса): там файлы очков рядов «1.txt», «2.txt», «3.txt», картинки жребия «1.bmp»,\n"
    "«2.bmp», «3.bmp», список класса и девять программ заданий.\n"
    "marathon --write-tasks ФАЙЛ записывает в ФАЙЛ образец файла заданий «Задания марафона.txt».");

} // namespace

int main(int argc, char** argv)
{
    // Before the shared answer, which knows only --help and --version.
    if (argc == 3 && std::strcmp(argv[1], "--write-tasks") == 0)
        return WriteTasks(argv[2]);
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
