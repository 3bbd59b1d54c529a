#include "application.h"
#include "commandline.h"
#include "constructor_variants.h"
#include "constructor_window.h"
#include "handover.h"
#include "tasks_file.h"

#include <QApplication>

static_assert(ROW >= 1 && ROW <= 3, "a constructor program is built for row 1, 2 or 3");

int main(int argc, char** argv)
{
    const QString about = QStringLiteral(
        "Задание 3 марафона, «Конструктор приложения», для %1 ряда: палитра\n"
        "компонентов и упражнение с массивом.\n"
        "Кнопка завершения дописывает очки ряда в файл «%1.txt» текущей папки (папки класса).");
    if (const std::optional<int> status =
            AnswerCommandLine(argc, argv, UsageText(QStringLiteral("Конструктор%1").arg(ROW), about.arg(ROW))))
        return *status;

    EndPlainlyWithoutDisplay();
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    SetUpApplication();
    // A refused tasks file plays the built-in tasks without a word: marathon has told the teacher.
    const TasksReading tasks = ReadTasksFile();
    ConstructorWindow window(ConstructorVariants()[ROW - 1], tasks.tasks.constructor[ROW - 1]);
    ShowTaskWindow(window);
    return app.exec();
}
