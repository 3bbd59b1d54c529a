#pragma once

#include <QString>

class Screen;

// A task program opens as large as the marathon that started it, on the same screen: the
// marathon hands its window's state over in the program's environment (common/windowhandover.h).

// What a marathon screen hands over: its state, the scale it hands on and its screen.
QString WindowHandOverOf(const Screen& screen);

// Opens window as the value says, if it can: true when taken. A value it cannot use (not a
// hand-over, or naming a screen that is not there) leaves the window at its designed size.
bool TakeWindowHandOver(Screen& window, const QString& value);

// How a task program shows its window: with the hand-over of its environment, if any, and
// activated.
void ShowTaskWindow(Screen& window);
