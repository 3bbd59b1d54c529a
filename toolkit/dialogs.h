#pragma once

#include <QString>

class QWidget;

// Every modal question and message goes through here, so tests can answer dialogs and see the
// errors that were reported without a person at the keyboard.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal input dialog with this title, an empty prompt and an empty field; "" on Cancel.
    virtual QString inputText(QWidget* parent, const QString& title) = 0;
    // Modal box with one text and OK.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // Modal yes/no question; true only for a plain yes, so closing the box answers no.
    virtual bool question(QWidget* parent, const QString& text) = 0;
    // The standard error box for a failed operation.
    virtual void error(QWidget* parent, const QString& text) = 0;
};

Dialogs& ActiveDialogs();
// Replaces the dialogs (tests); nullptr brings back the real ones.
void SetDialogs(Dialogs* replacement);
