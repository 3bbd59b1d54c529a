#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Lets a handler see every key pressed in a field before the field does; the key is never
// eaten, it then reaches the field as usual.
void OnKeyPress(QWidget* field, std::function<void(QKeyEvent*)> handler);

// True for a key that types a character: printable keys and also Enter, Backspace and Escape;
// not arrows, Delete or other keys that type nothing.
bool TypesCharacter(const QKeyEvent* event);

// Calls handler when a field loses the focus to another control of its own window (Tab,
// Shift+Tab or a click); switching to another window or opening a popup is no exit.
void OnFieldExit(QWidget* field, std::function<void()> handler);
