#pragma once

#include "dialogs.h"

#include <QStringList>

// Answers input dialogs and questions from queues (an empty queue answers Cancel or no) and
// records every question, message and error, so tests see what the user would have been shown.
class FakeDialogs final : public Dialogs {
public:
    FakeDialogs() { SetDialogs(this); }
    ~FakeDialogs() override { SetDialogs(nullptr); }

    QStringList answers;
    QStringList titles;
    QStringList messages;
    QStringList errors;
    QList<bool> replies;
    QStringList questions;

    QString inputText(QWidget*, const QString& title) override
    {
        titles.append(title);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    bool question(QWidget*, const QString& text) override
    {
        questions.append(text);
        return !replies.isEmpty() && replies.takeFirst();
    }
    void message(QWidget*, const QString& text) override { messages.append(text); }
    void error(QWidget*, const QString& text) override { errors.append(text); }
};
