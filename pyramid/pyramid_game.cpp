/*
 * Scores a chosen condition: it is right if that condition's own brick was ever clicked, which
 * adds a point and marks the brick solved; otherwise a point is taken away. The game is complete
 * once all six bricks are solved.
 */
#include "pyramid_game.h"

#include "wrapping.h"

#include <algorithm>

PyramidGame::Outcome PyramidGame::answer(int condition)
{
    const int brick = rightBrick_[condition - 1];
    const bool right = clicked(brick);
    if (right) {
        score_ = WrapAdd(score_, 1);
        solved_[brick - 1] = true;
    } else {
        score_ = WrapSub(score_, 1);
    }
    const bool complete = std::all_of(solved_.begin(), solved_.end(), [](bool s) { return s; });
    return {right, brick, complete};
}
