#include "application.h"
#include "handover.h"
#include "pyramid_variants.h"
#include "pyramid_window.h"

#include <QApplication>

// Built once per row; ROW comes from the build.
int main(int argc, char** argv)
{
    static_assert(ROW >= 1 && ROW <= 3, "a pyramid is built for row 1, 2 or 3");
    const PyramidVariant& variant = PyramidVariants()[ROW - 1];

    EndPlainlyWithoutDisplay();
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    SetUpApplication();

    PyramidWindow window(variant);
    ShowTaskWindow(window);
    return app.exec();
}
