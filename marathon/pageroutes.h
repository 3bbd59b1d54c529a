#pragma once

#include <QString>

class Screen;

// The buttons a presenter's remote presses on each screen of the marathon: PageDown the
// forward one, PageUp the back one, by their names; an empty name where the screen has none.
struct PageRoute {
    QString forward;
    QString back;
};
PageRoute PageRouteOf(const QString& screen);

// Gives a screen of the marathon the page keys of its route.
void AddPageRoute(Screen* screen);
