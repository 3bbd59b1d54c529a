#pragma once

#include "screen.h"
#include "variants.h"

// One row's code-and-syntax screen of task 2.
class CodeSyntaxScreen : public Screen {
    Q_OBJECT
public:
    CodeSyntaxScreen(const CodeSyntaxVariant& variant, QWidget* menu);

private:
    void SpeedButton4Click();

    const CodeSyntaxVariant& variant_;
    QWidget* menu_;
};
