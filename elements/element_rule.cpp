#include "element_rule.h"

#include "wrapping.h"

bool ElementTest::holds(qint32 x) const
{
    switch (kind) {
    case Any: return true;
    case Less: return x < a;
    case Greater: return x > a;
    case Equal: return x == a;
    case Between: return a < x && x < b;
    case Multiple: return x % a == 0;
    case NotMultiple: return x % a != 0;
    case DifferenceAtLeast: return WrapSub(a, x) >= b;
    }
    return false;
}

qint32 TallyStep(const ElementRule& rule, qint32 soFar, qint32 x)
{
    if (!rule.test.holds(x))
        return soFar;
    return WrapAdd(soFar, rule.tally == Tally::Count ? 1 : x);
}

qint32 TallyOf(const ElementRule& rule, std::span<const qint32> elements)
{
    qint32 soFar = 0;
    for (const qint32 x : elements)
        soFar = TallyStep(rule, soFar, x);
    return soFar;
}
