#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Who leads the marathon, decided from the three row totals. Plain values in and out, so the
// rules are tested without a window.

// The leader label after a computation: the row with the highest total ("1 РЯД"), or the two
// rows sharing the highest total ("1 и 2 РЯД"). Nothing when all three totals are equal: the
// label then keeps whatever it showed before.
std::optional<QString> DecideLeader(qint32 t1, qint32 t2, qint32 t3);

// The leader in words for anything that shows the totals beside it (a report, a scoreboard):
// the leader label's text, and when all three totals are equal, that they are.
QString LeaderWords(qint32 t1, qint32 t2, qint32 t3);

// The row (1 to 3) whose total alone is the highest, read from the texts of the three total
// fields. Nothing when no single row is ahead, and nothing when a field holds no integer:
// the fields are free to edit, and a half-typed total must not pop up an error box.
std::optional<int> SingleLeader(const QString& t1, const QString& t2, const QString& t3);
