#pragma once

class QWidget;

// Ctrl+Z on this screen brings the newest archived marathon back into the row files, after a
// confirmation, as long as no score has been written since the start that emptied them.
void AddUndoStart(QWidget* screen);

// What Ctrl+Z does, for the screen that owns the boxes it shows.
void UndoStart(QWidget* owner);
