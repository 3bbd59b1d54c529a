#pragma once

#include <QtGlobal>
#include <array>

// The rules of the pyramid, without widgets. A row clicks bricks and picks conditions; a
// condition is answered right when its own brick has been clicked at any time before. Clicks
// are never forgotten and a solved condition stays answerable, so repeating it scores again.
class PyramidGame {
public:
    // For each condition in list order, the 1-based number of the brick that answers it.
    explicit PyramidGame(const std::array<int, 6>& rightBrick) : rightBrick_(rightBrick) {}

    // brick 1..6.
    void click(int brick) { clicked_[brick - 1] = true; }
    bool clicked(int brick) const { return clicked_[brick - 1]; }

    struct Outcome {
        bool right;
        int brick;     // the condition's own brick, 1..6, whose place shows the picture when right
        bool complete; // every brick's picture is shown: the condition list is to be switched off
    };

    // condition 1..6, the position now selected in the list.
    Outcome answer(int condition);

    qint32 score() const { return score_; }

private:
    std::array<int, 6> rightBrick_;
    std::array<bool, 6> clicked_{};
    std::array<bool, 6> solved_{};
    qint32 score_ = 0;
};
