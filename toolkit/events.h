#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QLineEdit;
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

// A score field is recorded as one line of a row score file, so it never holds a line break:
// breaks typed or pasted into it are dropped, and the rest stays as it was.
void KeepOnOneLine(QLineEdit* field);
