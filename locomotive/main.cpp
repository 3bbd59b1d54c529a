#include "application.h"
#include "locomotive_variants.h"
#include "locomotive_window.h"

#include <QApplication>

// Built once per row; ROW comes from the build.
int main(int argc, char** argv)
{
    static_assert(ROW >= 1 && ROW <= 3, "a locomotive is built for row 1, 2 or 3");
    const LocomotiveVariant& variant = LocomotiveVariants()[ROW - 1];

    QApplication app(argc, argv);
    SetUpApplication();

    LocomotiveWindow window(variant);
    // The window closes before the score is written; an error box shown after that cancels the
    // quit its closing asked for, so the finish click ends the program explicitly.
    QObject::connect(&window, &LocomotiveWindow::finished, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}
