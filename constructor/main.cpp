#include "constructor_variants.h"
#include "constructor_window.h"
#include "tasks_file.h"
#include "taskprogram.h"

#include <memory>

// Built once per row; ROW comes from the build.
int main(int argc, char** argv)
{
    static_assert(ROW >= 1 && ROW <= 3, "a constructor program is built for row 1, 2 or 3");
    return RunTaskProgram(argc, argv, ROW, QStringLiteral("Конструктор%1").arg(ROW),
                          QStringLiteral("Задание 3 марафона, «Конструктор приложения», для %1 ряда: палитра\n"
                                         "компонентов и упражнение с массивом.\n")
                              .arg(ROW),
                          [] {
                              // A refused tasks file plays the built-in tasks without a word:
                              // marathon has told the teacher.
                              return std::make_unique<ConstructorWindow>(ConstructorVariants()[ROW - 1],
                                                                         ReadTasksFile().tasks.constructor[ROW - 1]);
                          });
}
