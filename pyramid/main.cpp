#include "pyramid_variants.h"
#include "pyramid_window.h"
#include "tasks_file.h"
#include "taskprogram.h"

#include <memory>

// Built once per row; ROW comes from the build.
int main(int argc, char** argv)
{
    static_assert(ROW >= 1 && ROW <= 3, "a pyramid is built for row 1, 2 or 3");
    return RunTaskProgram(argc, argv, ROW, QStringLiteral("Пирамида%1").arg(ROW),
                          QStringLiteral("Задание 4 марафона, «Пирамида знаний», для %1 ряда: шесть кирпичей\n"
                                         "и шесть условий на одном массиве.\n")
                              .arg(ROW),
                          [] {
                              // A refused tasks file plays the built-in tasks without a word:
                              // marathon has told the teacher.
                              return std::make_unique<PyramidWindow>(PyramidVariants()[ROW - 1],
                                                                     ReadTasksFile().tasks.pyramid[ROW - 1]);
                          });
}
