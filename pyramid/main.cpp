#include "pyramid_variants.h"
#include "pyramid_window.h"

#include <QApplication>
#include <QStyleFactory>

// Built once per row; ROW comes from the build.
int main(int argc, char** argv)
{
    static_assert(ROW >= 1 && ROW <= 3, "a pyramid is built for row 1, 2 or 3");
    const PyramidVariant& variant = PyramidVariants()[ROW - 1];

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf8(variant.caption));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    PyramidWindow window(variant);
    window.show();
    return app.exec();
}
