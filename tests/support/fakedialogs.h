#pragma once

#include "dialogs.h"

#include <QStringList>

// Answers input dialogs from a queue (an empty queue answers Cancel) and records every
// message and error, so tests see what the user would have been shown.
class FakeDialogs final : public Dialogs {
public:
    FakeDialogs() { setDialogs(this); }
    ~FakeDialogs() override { setDialogs(nullptr); }

    QStringList answers;
    QStringList titles;
    QStringList messages;
    QStringList errors;

    QString inputText(QWidget*, const QString& title) override
    {
        titles.append(title);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void message(QWidget*, const QString& text) override { messages.append(text); }
    void error(QWidget*, const QString& text) override { errors.append(text); }
};
