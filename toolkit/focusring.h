#pragma once

class QWidget;

// Makes the keyboard's focus seen in every window of the program: once a key has moved it
// (Tab, an arrow, a page key), a ring drawn over the window goes round the focused control,
// thicker as the window is enlarged, and takes no room, so nothing moves. A mouse press puts
// it away again, so a program used with the mouse looks as it always did. Enter presses a
// focused button, as Space does, and both click a focused panel. Called once, at the start.
void ShowKeyboardFocus();

// The ring in a window, while it is shown (for tests and a screen reader's look).
QWidget* FocusRingOf(const QWidget* window);
