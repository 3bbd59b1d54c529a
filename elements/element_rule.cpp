/*
 * Evaluates element tests described as data, alone or joined by and or or, and folds elements into
 * a wrapping count or sum of those passing, one TallyStep per element.
 */
#include "element_rule.h"

#include "wrapping.h"

bool ElementTest::holds(qint32 x) const
{
    switch (kind) {
    case Any: return true;
    case Less: return x < a;
    case Greater: return x > a;
    case Equal: return x == a;
    case NotEqual: return x != a;
    case AtMost: return x <= a;
    case AtLeast: return x >= a;
    case Between: return a < x && x < b;
    // A divisor of 0 divides nothing, and -1 divides everything without trapping on the lowest x.
    case Multiple: return a != 0 && (a == -1 || x % a == 0);
    // The negation of Multiple, so a divisor of 0 lets every element pass.
    case NotMultiple: return !(a != 0 && (a == -1 || x % a == 0));
    // For a=10, b=3, x=7 passes and x=8 fails.
    case DifferenceAtLeast: return WrapSub(a, x) >= b;
    }
    return false;
}

bool ElementCondition::holds(qint32 x) const
{
    switch (join) {
    case Alone: return first.holds(x);
    case And: return first.holds(x) && second.holds(x);
    case Or: return first.holds(x) || second.holds(x);
    }
    return false;
}

qint32 TallyStep(const ElementRule& rule, qint32 soFar, qint32 x)
{
    if (!rule.test.holds(x))
        return soFar;
    // Count adds 1 per passing element, Sum adds the element itself.
    return WrapAdd(soFar, rule.tally == Tally::Count ? 1 : x);
}

qint32 TallyOf(const ElementRule& rule, std::span<const qint32> elements)
{
    qint32 soFar = 0;
    for (const qint32 x : elements)
        soFar = TallyStep(rule, soFar, x);
    return soFar;
}
