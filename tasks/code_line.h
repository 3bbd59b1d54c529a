#pragma once

#include "element_rule.h"

#include <QString>
#include <QStringView>
#include <optional>

// The one small language of the loop-body lines that the array tasks show, compare and compute:
//
//     s:=s+1                              count every element
//     s:=s+a[i]                           sum every element
//     if <test> then s:=s+1               count, or sum with s:=s+a[i], the elements that pass
//     if <test> then memo2.lines.add(inttostr(a[i]))   list the elements that pass
//     if a[i]<min then min:=a[i]          the lowest element
//     if a[i]>max then max:=a[i]          the highest element
//
// A test is `a[i] <op> K` (=, <>, <, >, <=, >=), `a[i] mod K=0`, `a[i] mod K<>0`, `K-a[i]>=M`,
// or two of them in parentheses joined by `and` or `or`. Words may be in any case, blanks may
// stand between the parts, and one `;` may end the line. The text itself is kept as written:
// it is what a pupil types character for character.

// What a line does with the elements.
enum class CodeForm { Count, Sum, Lowest, Highest, List };

struct CodeMeaning {
    CodeForm form = CodeForm::Count;
    ElementCondition when; // which elements count; Any for a line without a test
    bool operator==(const CodeMeaning&) const = default;

    // The count or sum the line computes; meaningful for Count and Sum only.
    ElementRule rule() const { return {form == CodeForm::Sum ? Tally::Sum : Tally::Count, when}; }
};

struct CodeLineReading {
    std::optional<CodeMeaning> meaning;
    int position = 0; // 1-based character where the line stops making sense
    QString problem;  // what was expected there, in Russian
};

CodeLineReading ParseCodeLine(QStringView line);
