#include "application.h"
#include "commandline.h"
#include "handover.h"
#include "locomotive_variants.h"
#include "locomotive_window.h"
#include "tasks_file.h"

#include <QApplication>

// Built once per row; ROW comes from the build.
int main(int argc, char** argv)
{
    static_assert(ROW >= 1 && ROW <= 3, "a locomotive is built for row 1, 2 or 3");
    const LocomotiveVariant& variant = LocomotiveVariants()[ROW - 1];

    const QString about = QStringLiteral(
        "Задание 5 марафона, «Паровоз знаний», для %1 ряда: цепочка из пяти\n"
        "названий компонентов, каждое на последнюю букву предыдущего.\n"
        "Кнопка завершения дописывает очки ряда в файл «%1.txt» текущей папки (папки класса).");
    if (const std::optional<int> status =
            AnswerCommandLine(argc, argv, UsageText(QStringLiteral("Паровоз%1").arg(ROW), about.arg(ROW))))
        return *status;

    EndPlainlyWithoutDisplay();
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    SetUpApplication();

    // A refused tasks file plays the built-in tasks without a word: marathon has told the teacher.
    const TasksReading tasks = ReadTasksFile();
    LocomotiveWindow window(variant, tasks.tasks.locomotive[ROW - 1]);
    // A recorded finish ends the program even if another window (an error box left open) is up.
    QObject::connect(&window, &LocomotiveWindow::finished, &app, &QCoreApplication::quit);
    ShowTaskWindow(window);
    return app.exec();
}
