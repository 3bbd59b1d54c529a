#pragma once

#include "task_set.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

// The array exercise of the constructor, without widgets: up to ten whole numbers are entered,
// a task variant and a code line are chosen, and a right pair scores +1 and works through the
// elements, anything else scores -1.

// What the display shows after one element of a right evaluation.
struct Refresh {
    QString answer; // the value so far followed by the suffix; empty for a list
    bool listed;    // the element goes into the list
    qint32 element;
};

struct Evaluation {
    bool right = false;
    QString heading;                // of a list, for a right pair that lists
    std::vector<Refresh> refreshes; // one per element a[1]..a[n]; none when n <= 0
};

class ArrayExercise {
public:
    static constexpr qint32 Capacity = 10;

    // The six right pairs; the k-th answers task variant k.
    explicit ArrayExercise(const std::array<ConstructorPair, 6>& pairs) : pairs_(pairs) {}

    // A new element count. Above the capacity it throws Failure before anything changes, so
    // nothing is ever stored or read past a[10].
    void setCount(qint32 n);
    // i from 1 to the count.
    void setElement(qint32 i, qint32 value);

    qint32 count() const { return n_; }
    // i from 1 to 10: elements above the count keep what an earlier entry stored.
    qint32 element(qint32 i) const;
    qint32 score() const { return score_; }

    // code and task are the chosen list indexes, -1 for no choice.
    Evaluation evaluate(int code, int task);

private:
    std::array<ConstructorPair, 6> pairs_;
    qint32 n_ = 0;
    std::array<qint32, Capacity> a_{};
    qint32 score_ = 0;
};
