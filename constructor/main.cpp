#include "application.h"
#include "constructor_variants.h"
#include "constructor_window.h"
#include "handover.h"

#include <QApplication>

static_assert(ROW >= 1 && ROW <= 3, "a constructor program is built for row 1, 2 or 3");

int main(int argc, char** argv)
{
    EndPlainlyWithoutDisplay();
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    SetUpApplication();
    ConstructorWindow window(ConstructorVariants()[ROW - 1]);
    ShowTaskWindow(window);
    return app.exec();
}
