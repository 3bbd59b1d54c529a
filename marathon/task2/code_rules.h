#pragma once

#include "task_set.h"

#include <QString>
#include <QtGlobal>
#include <array>

// The rules of the code-and-syntax task, without widgets: six array elements are entered, a
// condition is picked and its loop-body line typed; the right line scores +1 and computes the
// condition over the elements, anything else scores -1.

// The data array: ten slots at positions 1 to 10, of which only 1 to 6 are ever written or
// read.
using DataArray = std::array<qint32, 10>;
constexpr int ElementCount = 6;

// The count or sum over positions 1 to 6, in that order; sums wrap around.
qint32 Compute(const ElementRule& rule, const DataArray& data);

// The element list's line for a stored value, e.g. a[3]=1997.
QString ElementLine(int position, qint32 value);

class CodeSyntaxGame {
public:
    CodeSyntaxGame(const std::array<SyntaxCondition, 6>& conditions, const QString& wrongMessage)
        : conditions_(conditions), wrongMessage_(wrongMessage) {}

    // position 1 to 6.
    void store(int position, qint32 value) { data_[position - 1] = value; }
    qint32 at(int position) const { return data_[position - 1]; }

    struct Outcome {
        bool right;
        int condition;  // 0-based, -1 when wrong
        QString result; // the prefix and value, or the wrong-answer message
    };

    // selected[k]: condition k's button is selected (a disabled one still counts). The first
    // selected condition whose line equals code exactly is the right answer.
    Outcome answer(const std::array<bool, 6>& selected, const QString& code);

    qint32 score() const { return score_; }

private:
    std::array<SyntaxCondition, 6> conditions_;
    QString wrongMessage_;
    DataArray data_{};
    qint32 score_ = 0;
};
