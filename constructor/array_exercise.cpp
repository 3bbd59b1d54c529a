#include "array_exercise.h"

#include "decimal.h"
#include "failure.h"
#include "wrapping.h"

void ArrayExercise::setCount(qint32 n)
{
    if (n > Capacity) {
        throw Failure(QStringLiteral("Количество элементов не может быть больше %1: "
                                     "в массиве всего %1 мест.").arg(Capacity));
    }
    n_ = n;
}

void ArrayExercise::setElement(qint32 i, qint32 value)
{
    Q_ASSERT(i >= 1 && i <= n_);
    a_[i - 1] = value;
}

qint32 ArrayExercise::element(qint32 i) const
{
    Q_ASSERT(i >= 1 && i <= Capacity);
    return a_[i - 1];
}

Evaluation ArrayExercise::evaluate(int code, int task)
{
    Evaluation result;
    const RightPair* pair = nullptr;
    for (const RightPair& p : pairs_) {
        if (p.code == code && p.task == task)
            pair = &p;
    }
    if (!pair) {
        score_ = WrapSub(score_, 1);
        return result;
    }
    score_ = WrapAdd(score_, 1);
    result.right = true;
    const QString text = QString::fromUtf8(pair->text);
    if (pair->gather == Gather::List)
        result.heading = text;

    qint32 s = 0;
    for (qint32 i = 1; i <= n_; ++i) {
        const qint32 x = a_[i - 1];
        const bool passes = pair->when.holds(x);
        switch (pair->gather) {
        case Gather::Count:
            s = TallyStep({Tally::Count, pair->when}, s, x);
            break;
        case Gather::Sum:
            s = TallyStep({Tally::Sum, pair->when}, s, x);
            break;
        case Gather::Lowest:
            if (i == 1 || x < s)
                s = x;
            break;
        case Gather::Highest:
            if (i == 1 || x > s)
                s = x;
            break;
        case Gather::List:
            break;
        }
        if (pair->gather == Gather::List)
            result.refreshes.push_back({QString(), passes, x});
        else
            result.refreshes.push_back({FormatDecimal(s) + text, false, x});
    }
    return result;
}
