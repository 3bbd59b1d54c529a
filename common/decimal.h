#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Text to a signed 32-bit integer: blanks, an optional sign, ASCII digits and nothing after
// them, within range. Anything else, the empty text included, is not a number.
template <typename Char>
std::optional<qint32> TryParseDecimal(const Char* begin, const Char* end)
{
    const Char* p = begin;
    while (p != end && *p == Char(' '))
        ++p;
    bool negative = false;
    if (p != end && (*p == Char('+') || *p == Char('-'))) {
        negative = *p == Char('-');
        ++p;
    }
    if (p == end)
        return std::nullopt;
    const qint64 limit = negative ? 2147483648LL : 2147483647LL;
    qint64 value = 0;
    for (; p != end; ++p) {
        const auto c = static_cast<unsigned>(*p);
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<qint32>(negative ? -value : value);
}

inline std::optional<qint32> TryParseDecimal(QStringView text)
{
    return TryParseDecimal(text.utf16(), text.utf16() + text.size());
}

// Throws Failure naming the text when it is not a number.
qint32 ParseDecimal(QStringView text);

inline QString FormatDecimal(qint32 value) { return QString::number(value); }

// The message a failed conversion shows, e.g. «7 » не является целым числом.
QString NotANumberMessage(QStringView text);
