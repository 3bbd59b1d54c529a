#pragma once

#include <QtGlobal>
#include <span>

// The test an element is put to, as data, so a task's table names it instead of coding it.
// Remainders are those of C++ `%`: truncated toward zero, so -3 is odd and -6 a multiple of 3.
struct ElementTest {
    enum Kind {
        Any,
        Less,              // x < a
        Greater,           // x > a
        Equal,             // x == a
        NotEqual,          // x != a
        AtMost,            // x <= a
        AtLeast,           // x >= a
        Between,           // a < x < b, both bounds excluded
        Multiple,          // x % a == 0
        NotMultiple,       // x % a != 0
        DifferenceAtLeast, // a - x >= b, the difference wrapping like every other sum
    };
    Kind kind = Any;
    qint32 a = 0;
    qint32 b = 0;

    bool holds(qint32 x) const;
    bool operator==(const ElementTest&) const = default;
};

// One test, or two joined as in `(a[i]>0) and (a[i]<5)`; a lone test leaves the second unused.
struct ElementCondition {
    enum Join { Alone, And, Or };
    ElementTest first;
    Join join = Alone;
    ElementTest second;

    bool holds(qint32 x) const;
    bool operator==(const ElementCondition&) const = default;
};

// How many elements pass the test, or the sum of those that do.
enum class Tally { Count, Sum };

struct ElementRule {
    Tally tally = Tally::Count;
    ElementCondition test;
    bool operator==(const ElementRule&) const = default;
};

// The count or sum so far after one more element; counts and sums wrap around.
qint32 TallyStep(const ElementRule& rule, qint32 soFar, qint32 x);

// The count or sum over the elements, in their order.
qint32 TallyOf(const ElementRule& rule, std::span<const qint32> elements);
