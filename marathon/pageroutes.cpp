#include "pageroutes.h"

#include "pagekeys.h"
#include "screen.h"

#include <QAbstractButton>
#include <QHash>

PageRoute PageRouteOf(const QString& screen)
{
    // The main page goes forward by its start button, with all it does (the archive, Ctrl+Z);
    // the rows' screens have no arrows: their finish button records a score, which no page key
    // may do behind a pupil's back.
    static const QHash<QString, PageRoute> routes = {
        {QStringLiteral("Form1"), {QStringLiteral("SpeedButton1"), QString()}},
        {QStringLiteral("Form3"), {QStringLiteral("SpeedButton4"), QString()}},
        {QStringLiteral("Form4"), {QStringLiteral("SpeedButton7"), QStringLiteral("SpeedButton4")}},
        {QStringLiteral("Form8"), {QStringLiteral("SpeedButton7"), QStringLiteral("SpeedButton4")}},
        {QStringLiteral("Form12"), {QStringLiteral("SpeedButton7"), QStringLiteral("SpeedButton4")}},
        {QStringLiteral("Form13"), {QStringLiteral("SpeedButton7"), QStringLiteral("SpeedButton4")}},
        {QStringLiteral("Form15"), {QStringLiteral("SpeedButton7"), QStringLiteral("SpeedButton4")}},
        {QStringLiteral("Form14"), {QString(), QStringLiteral("SpeedButton4")}},
    };
    return routes.value(screen);
}

void AddPageRoute(Screen* screen)
{
    const PageRoute route = PageRouteOf(screen->objectName());
    const auto button = [screen](const QString& name) {
        return name.isEmpty() ? nullptr : screen->findChild<QAbstractButton*>(name, Qt::FindDirectChildrenOnly);
    };
    AddPageKeys(screen, button(route.forward), button(route.back));
}
