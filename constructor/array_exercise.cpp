/*
 * Holds the element count, a ten-slot array and a score that wraps on overflow. evaluate checks
 * the chosen code against the pair of the chosen task and, on a match, folds the first count
 * elements one by one, recording the running result after each.
 */
#include "array_exercise.h"

#include "decimal.h"
#include "failure.h"
#include "wrapping.h"

void ArrayExercise::setCount(qint32 n)
{
    // Only the upper bound is checked: a zero or negative count leaves evaluate with no elements
    // to go through.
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
    // A task of -1 or out of range, or a code that is not the one paired with that task, finds no
    // pair and costs one point.
    const ConstructorPair* pair = task >= 0 && task < int(pairs_.size()) && pairs_[task].code == code ? &pairs_[task] : nullptr;
    if (!pair) {
        score_ = WrapSub(score_, 1);
        return result;
    }
    score_ = WrapAdd(score_, 1);
    result.right = true;
    const QString& text = pair->text;
    const ElementCondition& when = pair->meaning.when;
    const CodeForm gather = pair->meaning.form;
    if (gather == CodeForm::List)
        result.heading = text;

    qint32 s = 0;
    for (qint32 i = 1; i <= n_; ++i) {
        const qint32 x = a_[i - 1];
        const bool passes = when.holds(x);
        switch (gather) {
        case CodeForm::Count:
            s = TallyStep({Tally::Count, when}, s, x);
            break;
        case CodeForm::Sum:
            s = TallyStep({Tally::Sum, when}, s, x);
            break;
        // Lowest and Highest start from the first element: for 3, 7, 1, Lowest records 3, 3, 1 and
        // Highest records 3, 7, 7.
        case CodeForm::Lowest:
            if (i == 1 || x < s)
                s = x;
            break;
        case CodeForm::Highest:
            if (i == 1 || x > s)
                s = x;
            break;
        case CodeForm::List:
            break;
        }
        // A list records only whether each element passes; every other form records the running
        // value followed by the pair's text.
        if (gather == CodeForm::List)
            result.refreshes.push_back({QString(), passes, x});
        else
            result.refreshes.push_back({FormatDecimal(s) + text, false, x});
    }
    return result;
}
