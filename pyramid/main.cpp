#include "application.h"
#include "commandline.h"
#include "handover.h"
#include "pyramid_variants.h"
#include "pyramid_window.h"
#include "tasks_file.h"

#include <QApplication>

// Built once per row; ROW comes from the build.
int main(int argc, char** argv)
{
    static_assert(ROW >= 1 && ROW <= 3, "a pyramid is built for row 1, 2 or 3");
    const PyramidVariant& variant = PyramidVariants()[ROW - 1];

    const QString about = QStringLiteral(
        "Задание 4 марафона, «Пирамида знаний», для %1 ряда: шесть кирпичей\n"
        "и шесть условий на одном массиве.\n"
        "Кнопка завершения дописывает очки ряда в файл «%1.txt» текущей папки (папки класса).");
    if (const std::optional<int> status =
            AnswerCommandLine(argc, argv, UsageText(QStringLiteral("Пирамида%1").arg(ROW), about.arg(ROW))))
        return *status;

    EndPlainlyWithoutDisplay();
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    SetUpApplication();

    // A refused tasks file plays the built-in tasks without a word: marathon has told the teacher.
    const TasksReading tasks = ReadTasksFile();
    PyramidWindow window(variant, tasks.tasks.pyramid[ROW - 1]);
    ShowTaskWindow(window);
    return app.exec();
}
