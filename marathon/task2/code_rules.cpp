/*
 * Holds the widget-free rules of task 2: computing a condition over the stored elements,
 * formatting element lines, and scoring typed code lines.
 */
#include "code_rules.h"

#include "decimal.h"
#include "wrapping.h"

qint32 Compute(const ElementRule& rule, const DataArray& data)
{
    // Only the first six slots are passed, so positions 7 to 10 never take part.
    return TallyOf(rule, std::span(data).first<ElementCount>());
}

QString ElementLine(int position, qint32 value)
{
    return QStringLiteral("a[%1]=%2").arg(position).arg(FormatDecimal(value));
}

// The code must equal the condition's line exactly, so any difference in spacing or case counts as
// wrong.
CodeSyntaxGame::Outcome CodeSyntaxGame::answer(const std::array<bool, 6>& selected, const QString& code)
{
    for (int k = 0; k < 6; ++k) {
        const SyntaxCondition& condition = conditions_[k];
        if (selected[k] && code == condition.codeLine) {
            score_ = WrapAdd(score_, 1);
            // Elements not yet entered are still zero, since the data array starts zero-filled.
            const qint32 value = Compute(condition.rule, data_);
            return {true, k, condition.resultPrefix + FormatDecimal(value)};
        }
    }
    score_ = WrapSub(score_, 1);
    return {false, -1, wrongMessage_};
}
