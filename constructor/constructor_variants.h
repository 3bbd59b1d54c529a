#pragma once

#include "palette_rules.h"

#include <QSize>
#include <array>

// What makes one row's constructor program its own; everything else is common.
struct ConstructorVariant {
    int row;
    const char* title;
    QSize window;
    const char* scoreLabel;  // objectName of the "Счет" label
    const char* scoreField;  // objectName of the score field
    int scoreLabelPixels;
    int scoreFieldPixels;
    bool answerField;        // Label2 and Edit3 on the work panel
    bool listing;            // Memo2 on the work panel
    const PaletteTable& palette;
    // The statement, the code list and the task variants come from the tasks (task_set.h).
};

// Rows 1, 2 and 3, in that order.
const std::array<ConstructorVariant, 3>& ConstructorVariants();
