/*
 * Wraps TryParseDecimal so a failed conversion throws a Failure carrying NotANumberMessage's
 * Russian text.
 */
#include "decimal.h"

#include "failure.h"

QString NotANumberMessage(QStringView text)
{
    return QStringLiteral("«%1» не является целым числом.").arg(text);
}

qint32 ParseDecimal(QStringView text)
{
    if (const auto value = TryParseDecimal(text))
        return *value;
    throw Failure(NotANumberMessage(text));
}
