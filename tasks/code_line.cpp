/*
 * Parses one Pascal-like code line into a CodeMeaning by recursive descent over a Cursor. The line
 * is an optional if with a condition, which is one test, two parenthesised tests joined by and/or,
 * or the min/max update, followed by an action: count, sum or memo listing. Tokens match
 * case-insensitively, with blanks skipped between them, and a trailing semicolon is allowed. Any
 * mismatch throws a Stop carrying a 1-based column and what would fit there. ParseCodeLine catches
 * it and returns a reading without a meaning.
 */
#include "code_line.h"

#include "decimal.h"

namespace {

// at is the 1-based column of the first non-blank character where reading stopped.
struct Stop {
    int at;
    QString expected;
};

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Reads the line token by token, skipping blanks between them; a mismatch stops the reading
// where it happened, saying what would have fit there.
class Cursor {
public:
    explicit Cursor(QStringView text) : text_(text) {}

    bool atEnd()
    {
        skipBlanks();
        return at_ == text_.size();
    }

    // A fixed token: a word matches whole and in any case, punctuation exactly.
    bool accept(QStringView token)
    {
        skipBlanks();
        if (!text_.sliced(at_).startsWith(token, Qt::CaseInsensitive))
            return false;
        const qsizetype end = at_ + token.size();
        // A word token must end at a word boundary; otherwise "s:=s+10" would be read as "1"
        // followed by a stray "0", and "mod2" as "mod" then 2.
        if (IsWordChar(token.back()) && end < text_.size() && IsWordChar(text_[end]))
            return false;
        at_ = end;
        return true;
    }

    void expect(QStringView token)
    {
        if (!accept(token))
            stop(QStringLiteral("«%1»").arg(token));
    }

    // `a[i]`, with blanks allowed inside as Pascal allows them.
    bool acceptElement()
    {
        const qsizetype start = at_;
        if (accept(u"a") && accept(u"[") && accept(u"i") && accept(u"]"))
            return true;
        // Rewinding undoes a partial match such as "a[" so the caller can try another form from
        // the same place.
        at_ = start;
        return false;
    }

    void expectElement()
    {
        if (!acceptElement())
            stop(QStringLiteral("«a[i]»"));
    }

    std::optional<qint32> acceptNumber()
    {
        skipBlanks();
        qsizetype end = at_;
        // The minus must touch the digits; a lone "-" returns nullopt without moving, which lets
        // "2015-a[i]" read 2015 and leave the minus for expect.
        if (end < text_.size() && text_[end] == QLatin1Char('-'))
            ++end;
        const qsizetype digits = end;
        // isDigit also accepts digits of other scripts; the check below 128 keeps only 0-9.
        while (end < text_.size() && text_[end].isDigit() && text_[end].unicode() < 128)
            ++end;
        if (end == digits)
            return std::nullopt;
        const std::optional<qint32> value = TryParseDecimal(text_.sliced(at_, end - at_));
        // at_ has not moved yet, so an out-of-range number is reported at its own first character.
        if (!value)
            stop(QStringLiteral("целое число от -2147483648 до 2147483647"));
        at_ = end;
        return value;
    }

    qint32 expectNumber()
    {
        const std::optional<qint32> value = acceptNumber();
        if (!value)
            stop(QStringLiteral("число"));
        return *value;
    }

    [[noreturn]] void stop(const QString& expected)
    {
        skipBlanks();
        // For example, in "if a[i]=x" reading stops after "=", so the column given is 9, the "x".
        throw Stop{int(at_) + 1, expected};
    }

    qsizetype mark() const { return at_; }
    void rewind(qsizetype mark) { at_ = mark; }

private:
    void skipBlanks()
    {
        while (at_ < text_.size() && text_[at_].isSpace())
            ++at_;
    }

    QStringView text_;
    qsizetype at_ = 0;
};

using K = ElementTest::Kind;

ElementTest Comparison(Cursor& c)
{
    // Longer signs first, so that "<=" is not read as "<" followed by "=".
    static const struct {
        const char16_t* sign;
        K kind;
    } signs[] = {{u"<>", K::NotEqual}, {u"<=", K::AtMost}, {u">=", K::AtLeast},
                 {u"=", K::Equal},     {u"<", K::Less},     {u">", K::Greater}};
    for (const auto& s : signs) {
        // accept does no boundary check on signs, so the order of the table alone keeps "<>" and
        // "<=" from being read as "<".
        if (c.accept(s.sign))
            return {s.kind, c.expectNumber()};
    }
    c.stop(QStringLiteral("знак сравнения (=, <>, <, >, <=, >=) или «mod»"));
}

ElementTest Test(Cursor& c)
{
    // For example, "a[i] mod 3=0" gives Multiple with divisor 3, and "a[i] mod 2<>0" gives
    // NotMultiple with 2.
    if (c.acceptElement()) {
        if (!c.accept(u"mod"))
            return Comparison(c);
        const qsizetype divisorAt = c.mark();
        const qint32 divisor = c.expectNumber();
        if (divisor <= 0) {
            // The rewind makes the reported column point at the divisor itself, for example the 0
            // in "a[i] mod 0=0", rather than past it.
            c.rewind(divisorAt);
            c.stop(QStringLiteral("делитель больше нуля"));
        }
        K kind;
        if (c.accept(u"<>"))
            kind = K::NotMultiple;
        else if (c.accept(u"="))
            kind = K::Multiple;
        else
            c.stop(QStringLiteral("«=0» или «<>0»"));
        const qsizetype zeroAt = c.mark();
        if (c.expectNumber() != 0) {
            c.rewind(zeroAt);
            c.stop(QStringLiteral("0: остаток сравнивается только с нулём"));
        }
        return {kind, divisor};
    }
    // The difference form, as in "2015-a[i]>=18", gives DifferenceAtLeast with 2015 and 18; only
    // >= is accepted after the element.
    if (const std::optional<qint32> from = c.acceptNumber()) {
        c.expect(u"-");
        c.expectElement();
        c.expect(u">=");
        return {K::DifferenceAtLeast, *from, c.expectNumber()};
    }
    c.stop(QStringLiteral("«a[i]» или число"));
}

ElementTest Parenthesised(Cursor& c)
{
    c.expect(u"(");
    const ElementTest test = Test(c);
    c.expect(u")");
    return test;
}

ElementCondition Condition(Cursor& c)
{
    const qsizetype start = c.mark();
    // The "(" is only peeked at and then given back so that Parenthesised can expect it; a line
    // without it holds a single bare test.
    if (!c.accept(u"("))
        return {Test(c), ElementCondition::Alone, {}};
    c.rewind(start);
    ElementCondition condition{Parenthesised(c), ElementCondition::Alone, {}};
    if (c.accept(u"and"))
        condition.join = ElementCondition::And;
    else if (c.accept(u"or"))
        condition.join = ElementCondition::Or;
    else
        return condition;
    // The second test must be parenthesised too; "(a[i]=4) or a[i]=5" stops at the "a".
    condition.second = Parenthesised(c);
    return condition;
}

// s:=s+1, s:=s+a[i] or the listing line.
CodeForm Action(Cursor& c)
{
    if (c.accept(u"s")) {
        c.expect(u":=");
        c.expect(u"s");
        c.expect(u"+");
        if (c.acceptElement())
            return CodeForm::Sum;
        // The boundary rule of accept makes "s:=s+10" fail here with the choice of «1» or «a[i]».
        if (c.accept(u"1"))
            return CodeForm::Count;
        c.stop(QStringLiteral("«1» или «a[i]»"));
    }
    if (c.accept(u"memo2")) {
        // The listing line is fixed token by token, and only the element inside inttostr may vary
        // in blanks.
        for (const char16_t* token : {u".", u"lines", u".", u"add", u"(", u"inttostr", u"("})
            c.expect(token);
        c.expectElement();
        c.expect(u")");
        c.expect(u")");
        return CodeForm::List;
    }
    c.stop(QStringLiteral("«s:=s+1», «s:=s+a[i]» или «memo2.lines.add(inttostr(a[i]))»"));
}

// `if a[i]<min then min:=a[i]` and its highest twin; nullopt, with nothing read, for any other line.
std::optional<CodeForm> Extreme(Cursor& c)
{
    const qsizetype start = c.mark();
    if (c.acceptElement()) {
        for (const auto& [sign, name, form] : {std::tuple{u"<", u"min", CodeForm::Lowest},
                                               std::tuple{u">", u"max", CodeForm::Highest}}) {
            // Once "<min" or ">max" has matched, any later mismatch throws instead of falling back
            // to an ordinary condition.
            if (c.accept(sign) && c.accept(name)) {
                c.expect(u"then");
                c.expect(name);
                c.expect(u":=");
                c.expectElement();
                return form;
            }
            // After a failed try the cursor is put back and a[i] read again, so the ">max" try
            // starts just after the element. A line such as "if a[i]<0 then ..." fails both tries
            // and comes back to the start.
            c.rewind(start);
            c.acceptElement();
        }
    }
    c.rewind(start);
    return std::nullopt;
}

CodeMeaning Line(Cursor& c)
{
    if (!c.accept(u"if"))
        return {Action(c), {}};
    if (const std::optional<CodeForm> extreme = Extreme(c))
        return {*extreme, {}};
    const ElementCondition when = Condition(c);
    c.expect(u"then");
    return {Action(c), when};
}

} // namespace

CodeLineReading ParseCodeLine(QStringView line)
{
    Cursor cursor(line);
    try {
        if (cursor.atEnd())
            cursor.stop(QStringLiteral("строка кода, а она пуста"));
        const CodeMeaning meaning = Line(cursor);
        cursor.accept(u";");
        // Any text left over, after the optional semicolon, is reported at its first character as
        // where the line should have ended.
        if (!cursor.atEnd())
            cursor.stop(QStringLiteral("конец строки"));
        return {meaning, 0, QString()};
    } catch (const Stop& stop) {
        // A failure gives no meaning together with the column and what was expected; a success
        // gives column 0 and an empty expectation.
        return {std::nullopt, stop.at, stop.expected};
    }
}
