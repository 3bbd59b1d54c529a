#pragma once

// Starts reading the system's font configuration, which needs nothing from Qt, on an otherwise
// idle core while Qt connects to the window system; without it the first text measured waits
// for it (about 8 ms). Called first thing in main(), before QApplication.
void StartReadingFontConfiguration();
// Waits for that reading to end, so that the configuration is read once; SetUpApplication()
// does it before any window asks for a font.
void FinishReadingFontConfiguration();

// Qt ends a program whose window system cannot be opened (no DISPLAY, an X server gone) with
// an abort after English words about plug-ins. Called before QApplication, this makes such a
// start end with one Russian line on the terminal and status 1 instead; SetUpApplication()
// gives Qt's messages back to their usual handler.
void EndPlainlyWithoutDisplay();

// What every classroom program does first: one look on every desktop (Fusion), whatever theme
// the classroom PC runs, and Qt's own words in Russian. No application display name is set,
// since the window system would append it to every window title. The keyboard's focus is shown.
void SetUpApplication();

class QWidget;

// Shows a program's first window and asks the window system to activate it. A window manager
// usually does that by itself; without one the window would never get the keyboard, and the
// focus would not be in its first control as the window opens.
void ShowActivated(QWidget* window);
