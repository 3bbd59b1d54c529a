#pragma once

#include <QString>

// Qt draws a few words itself: the Cancel of an input dialog, the context menu of a text field
// (Undo, Cut, Copy, Paste, Select All) and the like. They come from Qt's own Russian catalogue,
// whatever language the desktop speaks, since every word on screen is Russian. Returns whether
// the catalogue was found; without it a program runs on with Qt's English words.
bool LoadQtTranslations();
// The same from another folder than Qt's own.
bool LoadQtTranslations(const QString& folder);
