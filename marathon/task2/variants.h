#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

struct CodeSyntaxVariant {
    int row;
    const char* screen;
    const char* title;
    const char* rowLabel;
    // What moves a few pixels, or changes its look, between rows. Labels are sized to their text;
    // the words come from the tasks (task_set.h).
    QSize window;
    QPoint rowLabelAt;
    QPoint taskTextAt;
    QRect conditionBox;
    QRect elementList;
    int elementListPixels;
    bool elementListBold;
    QRect enterButton;
    QPoint codeLabelAt;
    QRect codeField;
    bool codeFieldBlue; // fuchsia otherwise
    QRect computeButton;
    QRect resultField;
    QRect clearButton;
    QRect finishButton;
    QPoint scoreLabelAt;
    QRect scoreField;
    QRect picture;
};

const std::array<CodeSyntaxVariant, 3>& CodeSyntaxVariants();
