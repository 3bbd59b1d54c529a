#pragma once

#include <QtGlobal>

// Scores, counts and sums wrap around like the 32-bit registers of the machines the marathon
// was first played on. Signed overflow is undefined in C++, so the sum is done unsigned.
constexpr qint32 WrapAdd(qint32 a, qint32 b)
{
    return static_cast<qint32>(static_cast<quint32>(a) + static_cast<quint32>(b));
}

constexpr qint32 WrapSub(qint32 a, qint32 b)
{
    return static_cast<qint32>(static_cast<quint32>(a) - static_cast<quint32>(b));
}
