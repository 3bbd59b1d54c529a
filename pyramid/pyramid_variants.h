#pragma once

#include <QSize>
#include <array>

// How one row's pyramid looks; its array, conditions and bricks come from the tasks
// (task_set.h), each brick's number computed from the array when the window is built.
struct PyramidVariant {
    int row;
    const char* caption;
    bool scoreBlue;                       // the score field is red otherwise
    // What changes between rows on screen.
    QSize window;
    int drop;           // everything below the title sits this much lower than in row 1
    int conditionWidth;
};

const std::array<PyramidVariant, 3>& PyramidVariants();
