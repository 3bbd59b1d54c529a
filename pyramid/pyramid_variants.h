#pragma once

#include <QSize>
#include <array>

// One row's pyramid: its array, the numbers on its bricks and the conditions they answer.
// Nothing is computed while playing; each brick's number is its condition's value over the
// array, worked out beforehand.
struct PyramidVariant {
    int row;
    const char* caption;
    std::array<int, 6> array;
    std::array<int, 6> brickNumbers;      // bricks 1..6
    std::array<const char*, 6> conditions;
    std::array<int, 6> rightBrick;        // per condition, the 1-based brick that answers it
    bool scoreBlue;                       // the score field is red otherwise
    // What changes between rows on screen.
    QSize window;
    int drop;           // everything below the title sits this much lower than in row 1
    int conditionWidth;
};

const std::array<PyramidVariant, 3>& PyramidVariants();
