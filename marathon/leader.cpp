#include "leader.h"

#include "decimal.h"

std::optional<QString> DecideLeader(qint32 t1, qint32 t2, qint32 t3)
{
    // Checked in this order; the pairs are reached only when no row is strictly ahead, so
    // they name the two rows sharing the top.
    if (t1 > t2 && t1 > t3)
        return QStringLiteral("1 РЯД");
    if (t2 > t1 && t2 > t3)
        return QStringLiteral("2 РЯД");
    if (t3 > t1 && t3 > t2)
        return QStringLiteral("3 РЯД");
    if (t1 == t2 && t1 != t3)
        return QStringLiteral("1 и 2 РЯД");
    if (t1 == t3 && t1 != t2)
        return QStringLiteral("1 и 3 РЯД");
    if (t2 == t3 && t1 != t2)
        return QStringLiteral("2 и 3 РЯД");
    return std::nullopt;
}

QString LeaderWords(qint32 t1, qint32 t2, qint32 t3)
{
    return DecideLeader(t1, t2, t3).value_or(QStringLiteral("Все ряды набрали поровну"));
}

std::optional<int> SingleLeader(const QString& t1, const QString& t2, const QString& t3)
{
    const auto a = TryParseDecimal(t1);
    const auto b = TryParseDecimal(t2);
    const auto c = TryParseDecimal(t3);
    if (!a || !b || !c)
        return std::nullopt;
    if (*a > *b && *a > *c)
        return 1;
    if (*b > *a && *b > *c)
        return 2;
    if (*c > *a && *c > *b)
        return 3;
    return std::nullopt;
}
