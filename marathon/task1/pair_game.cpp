/*
 * Scores one pairing attempt: the first selected component whose right property equals the chosen
 * position counts as right, adding one with wraparound and one right answer; anything else
 * subtracts one.
 */
#include "pair_game.h"

#include "wrapping.h"

PairGame::Outcome PairGame::test(const std::array<bool, 6>& selected, int property)
{
    Outcome outcome{false, -1, false};
    for (int c = 0; c < 6; ++c) {
        if (selected[c] && rightProperty_[c] == property) {
            outcome = {true, c, false};
            break;
        }
    }
    if (outcome.right) {
        score_ = WrapAdd(score_, 1);
        ++rightAnswers_;
    } else {
        score_ = WrapSub(score_, 1);
    }
    outcome.complete = rightAnswers_ == 6;
    return outcome;
}
