/*
 * Checks three leader functions against data tables: DecideLeader and LeaderWords take three
 * qint32 totals, and SingleLeader takes three text fields. Each `_data` slot adds named, typed
 * columns and rows, and Qt Test then runs the matching slot once per row, where QFETCH reads the
 * row's values. The first table drives both DecideLeader and LeaderWords, so their labels must
 * agree wherever one leader or a pair is named.
 */
#include "leader.h"

#include <QTest>
#include <limits>

namespace {
// Min and Max test the ends of the qint32 range: Min, Max, Max must still name rows 2 and 3 as
// sharing the top.
constexpr qint32 Min = std::numeric_limits<qint32>::min();
constexpr qint32 Max = std::numeric_limits<qint32>::max();
const QString Unchanged = QStringLiteral("<unchanged>");
// An empty SingleLeader result compares as 0, which cannot be mistaken for a row, since rows are
// numbered 1 to 3.
constexpr int Nobody = 0;
} // namespace

class LeaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A single highest row wins before any pair is considered; pairs name the two rows that
    // share the top; three equal totals leave the label alone, and in words say so.
    void decisionFollowsTheTableInItsOrder_data()
    {
        // Column names and types must match the QFETCH calls below exactly, or the fetch fails at
        // run time.
        QTest::addColumn<qint32>("t1");
        QTest::addColumn<qint32>("t2");
        QTest::addColumn<qint32>("t3");
        QTest::addColumn<QString>("label");
        QTest::newRow("row 1 alone on top") << 8 << 4 << 4 << "1 РЯД";
        QTest::newRow("row 2 alone on top") << 9 << 12 << 3 << "2 РЯД";
        QTest::newRow("row 3 above a tied pair") << 5 << 5 << 9 << "3 РЯД";
        QTest::newRow("rows 1 and 2 share the top") << 7 << 7 << 3 << "1 и 2 РЯД";
        QTest::newRow("rows 1 and 3 share the top") << 5 << 1 << 5 << "1 и 3 РЯД";
        QTest::newRow("rows 2 and 3 share the top") << 2 << 6 << 6 << "2 и 3 РЯД";
        QTest::newRow("negatives compare as numbers") << -3 << -1 << -2 << "2 РЯД";
        QTest::newRow("extremes of the range") << Min << Max << Max << "2 и 3 РЯД";
        QTest::newRow("all equal") << 4 << 4 << 4 << Unchanged;
        QTest::newRow("all equal at the bottom") << Min << Min << Min << Unchanged;
    }
    void decisionFollowsTheTableInItsOrder()
    {
        QFETCH(qint32, t1);
        QFETCH(qint32, t2);
        QFETCH(qint32, t3);
        QFETCH(QString, label);
        QCOMPARE(DecideLeader(t1, t2, t3).value_or(Unchanged), label);
        QCOMPARE(LeaderWords(t1, t2, t3), label == Unchanged ? QStringLiteral("Все ряды набрали поровну") : label);
    }

    // The re-decision names only a single highest row, reads the fields as row score lines are
    // read, and stays silent when any field holds no integer.
    void reDecisionNamesOnlyASingleLeaderOfThreeIntegers_data()
    {
        QTest::addColumn<QString>("t1");
        QTest::addColumn<QString>("t2");
        QTest::addColumn<QString>("t3");
        QTest::addColumn<int>("row");
        QTest::newRow("row 1 ahead") << "5" << "1" << "2" << 1;
        QTest::newRow("twelve beats nine") << "9" << "12" << "3" << 2;
        QTest::newRow("row 3 ahead of negatives") << "-3" << "-1" << "0" << 3;
        QTest::newRow("leading blanks and a plus sign") << "  7" << "+8" << "6" << 2;
        QTest::newRow("a tied top names nobody") << "7" << "7" << "3" << Nobody;
        QTest::newRow("all equal names nobody") << "0" << "0" << "0" << Nobody;
        QTest::newRow("empty fields before any computation") << "" << "" << "" << Nobody;
        QTest::newRow("one empty field") << "5" << "" << "2" << Nobody;
        QTest::newRow("a trailing blank") << "9" << "1" << "2 " << Nobody;
        QTest::newRow("a word") << "9" << "много" << "2" << Nobody;
        // 2147483648 is one above the qint32 maximum, so the field is not read as a number and
        // nobody is named.
        QTest::newRow("beyond 32 bits") << "2147483648" << "1" << "2" << Nobody;
    }
    void reDecisionNamesOnlyASingleLeaderOfThreeIntegers()
    {
        QFETCH(QString, t1);
        QFETCH(QString, t2);
        QFETCH(QString, t3);
        QFETCH(int, row);
        QCOMPARE(SingleLeader(t1, t2, t3).value_or(Nobody), row);
    }
};

// No QApplication is created, because these functions need no widgets.
QTEST_APPLESS_MAIN(LeaderTest)
#include "tst_leader.moc"
