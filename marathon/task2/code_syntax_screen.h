/*
 * Declares one row's code-and-syntax screen, whose CodeSyntaxGame keeps the elements and score
 * while its widgets show them and take the answers.
 */
#pragma once

#include "code_rules.h"
#include "screen.h"
#include "variants.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class Picture;

// One row's code-and-syntax screen of task 2.
class CodeSyntaxScreen : public Screen {
    Q_OBJECT
public:
    CodeSyntaxScreen(const CodeSyntaxVariant& variant, const SyntaxTask& task, QWidget* menu);
    // With the built-in words of the variant's row.
    CodeSyntaxScreen(const CodeSyntaxVariant& variant, QWidget* menu);

private:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

    // When Screens builds it, this refers into the static array of CodeSyntaxVariants.
    const CodeSyntaxVariant& variant_;
    // This is the title of each element prompt, copied from the task.
    QString inputTitle_;
    QWidget* menu_;
    CodeSyntaxGame game_;
    std::array<QRadioButton*, 6> conditions_{};
    QPlainTextEdit* elements_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* result_ = nullptr;
    QLineEdit* score_ = nullptr;
    Picture* picture_ = nullptr;
};
