#pragma once

#include <QtGlobal>
#include <array>

// The rules of property matching, without widgets: a row pairs six components with their
// properties; a right pair scores +1, any other -1, and six right pairs end the matching.
class PairGame {
public:
    // For each component (0..5), the 1-based position of its property.
    explicit PairGame(const std::array<int, 6>& rightProperty) : rightProperty_(rightProperty) {}

    struct Outcome {
        bool right;
        int component;   // the component paired, -1 when wrong
        bool complete;   // the property list is to be switched off
    };

    // selected[c]: component c's button is selected (a disabled one still counts); property is
    // the 1-based position now selected in the property list.
    Outcome test(const std::array<bool, 6>& selected, int property);

    qint32 score() const { return score_; }
    int rightAnswers() const { return rightAnswers_; }

private:
    std::array<int, 6> rightProperty_;
    qint32 score_ = 0;
    int rightAnswers_ = 0;
};
