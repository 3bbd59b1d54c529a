#pragma once

#include "array_exercise.h"
#include "palette_rules.h"

#include <QSize>
#include <array>
#include <vector>

// What makes one row's constructor program its own; everything else is common.
struct ConstructorVariant {
    int row;
    const char* title;
    QSize window;
    const char* statement;
    const char* scoreLabel;  // objectName of the "Счет" label
    const char* scoreField;  // objectName of the score field
    int scoreLabelPixels;
    int scoreFieldPixels;
    bool answerField;        // Label2 and Edit3 on the work panel
    bool listing;            // Memo2 on the work panel
    const PaletteTable& palette;
    std::vector<const char*> codes;  // ComboBox1
    std::array<const char*, 6> tasks; // ComboBox2
    std::array<RightPair, 6> pairs;
};

// Rows 1, 2 and 3, in that order.
const std::array<ConstructorVariant, 3>& ConstructorVariants();
