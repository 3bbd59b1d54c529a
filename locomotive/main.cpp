#include "locomotive_variants.h"
#include "locomotive_window.h"
#include "tasks_file.h"
#include "taskprogram.h"

#include <memory>

// Built once per row; ROW comes from the build.
int main(int argc, char** argv)
{
    static_assert(ROW >= 1 && ROW <= 3, "a locomotive is built for row 1, 2 or 3");
    return RunTaskProgram(argc, argv, ROW, QStringLiteral("Паровоз%1").arg(ROW),
                          QStringLiteral("Задание 5 марафона, «Паровоз знаний», для %1 ряда: цепочка из пяти\n"
                                         "названий компонентов, каждое на последнюю букву предыдущего.\n")
                              .arg(ROW),
                          [] {
                              // A refused tasks file plays the built-in tasks without a word:
                              // marathon has told the teacher.
                              auto window = std::make_unique<LocomotiveWindow>(
                                  LocomotiveVariants()[ROW - 1], ReadTasksFile().tasks.locomotive[ROW - 1]);
                              // A recorded finish ends the program even if another window (an
                              // error box left open) is up.
                              QObject::connect(window.get(), &LocomotiveWindow::finished, qApp, &QCoreApplication::quit);
                              return window;
                          });
}
