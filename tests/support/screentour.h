#pragma once

#include "screen.h"
#include "screens.h"

#include <QAbstractButton>
#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

// A lesson's way through the marathon from the main page: every one of the fourteen screens,
// each row screen from its menu and back to it, and home from the results.
inline const QStringList& LessonTour()
{
    static const QStringList tour = {
        "Form3", "Form4",  "Form5", "Form4",  "Form6", "Form4",  "Form7",  "Form4",  "Form8",  "Form9", "Form8",
        "Form10", "Form8", "Form11", "Form8", "Form12", "Form13", "Form15", "Form14", "Form1",
    };
    return tour;
}

// The control a screen is checked by: its first picture button a pupil sees as it opens.
inline QAbstractButton* KnownControl(const Screen& screen)
{
    for (int i = 1; i <= 9; ++i) {
        auto* button = screen.findChild<QAbstractButton*>(QStringLiteral("SpeedButton%1").arg(i));
        if (button && button->isVisibleTo(&screen))
            return button;
    }
    return nullptr;
}

// Where each screen puts its known control at its designed size, read from screens built for
// it alone and laid out without being shown.
inline QHash<QString, QRect> DesignedPlaces()
{
    QHash<QString, QRect> places;
    Screens fresh;
    for (Screen* screen : fresh.all()) {
        screen->layOut();
        if (const QAbstractButton* known = KnownControl(*screen))
            places.insert(screen->objectName(), known->geometry());
    }
    return places;
}

// Where a control designed at designed goes in a window of that size: the designed content scaled
// as large as the window allows (never below its designed size) and centred in it.
inline QRect FittedPlace(QRect designed, QSize designedWindow, QSize window)
{
    const qreal scale = std::max<qreal>(1.0, std::min(qreal(window.width()) / designedWindow.width(),
                                                      qreal(window.height()) / designedWindow.height()));
    const qreal left = std::max<qreal>(0.0, (window.width() - designedWindow.width() * scale) / 2);
    const qreal top = std::max<qreal>(0.0, (window.height() - designedWindow.height() * scale) / 2);
    return QRect(int(std::lround(left + designed.x() * scale)), int(std::lround(top + designed.y() * scale)),
                 int(std::lround(designed.width() * scale)), int(std::lround(designed.height() * scale)));
}

// Whether two rectangles differ by at most a pixel at each edge.
inline bool WithinAPixel(QRect a, QRect b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

inline QString Describe(QRect r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What is wrong with where the screen's known control stands for the window's present size, or
// nothing.
inline QString MisfitOf(const Screen& screen, const QHash<QString, QRect>& designed)
{
    const QAbstractButton* known = KnownControl(screen);
    if (!known || !designed.contains(screen.objectName()))
        return QStringLiteral("%1: no known control").arg(screen.objectName());
    const QRect wanted = FittedPlace(designed.value(screen.objectName()), screen.designedSize(), screen.size());
    if (WithinAPixel(known->geometry(), wanted))
        return {};
    return QStringLiteral("%1 at %2: %3 at %4, fitted at %5")
        .arg(screen.objectName(), Describe(screen.geometry()), known->objectName(), Describe(known->geometry()),
             Describe(wanted));
}
