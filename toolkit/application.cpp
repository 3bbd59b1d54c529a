#include "application.h"

#include <QApplication>
#include <QStyleFactory>

void SetUpApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}
