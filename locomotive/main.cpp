#include "application.h"
#include "handover.h"
#include "locomotive_variants.h"
#include "locomotive_window.h"

#include <QApplication>

// Built once per row; ROW comes from the build.
int main(int argc, char** argv)
{
    static_assert(ROW >= 1 && ROW <= 3, "a locomotive is built for row 1, 2 or 3");
    const LocomotiveVariant& variant = LocomotiveVariants()[ROW - 1];

    EndPlainlyWithoutDisplay();
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    SetUpApplication();

    LocomotiveWindow window(variant);
    // A recorded finish ends the program even if another window (an error box left open) is up.
    QObject::connect(&window, &LocomotiveWindow::finished, &app, &QCoreApplication::quit);
    ShowTaskWindow(window);
    return app.exec();
}
