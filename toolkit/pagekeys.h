#pragma once

class QAbstractButton;
class QWidget;

// The keys of a presenter's remote on a screen: PageDown presses the forward button, PageUp
// the back one, and so do Right and Left where the focused control has no use for them (a
// field, a drop-down list or a radio group keeps its arrows, a list of one column Up and Down;
// a field keeps PageDown and PageUp too).
// Either button may be null: the key then does nothing there. A hidden or disabled button is
// not pressed. A key held down (repeated) or pressed again while the screen is still changing
// is ignored, so one press moves one screen.
// The remote's blank-screen button (B or the full stop, outside a field or a list) hides the
// window behind black until the next key or click, which does nothing else.
void AddPageKeys(QWidget* window, QAbstractButton* forward, QAbstractButton* back);

// Whether a key pressed in this control types or moves within it rather than acting on its
// window: a text field keeps every key, a drop-down list or a radio group its arrows.
bool KeepsKeyForItself(const QWidget* control, int key);
