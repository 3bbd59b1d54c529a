/*
 * Checks the task 2 code rules without any window. For each of the three rows and six conditions,
 * only the selected condition's exact line answers right. Each case checks the result text it
 * shows and how the score moves, including 32-bit wraparound of sums and of differences, and the
 * format of an element line. Each test runs in a fresh working directory that init makes and
 * cleanup removes.
 */
#include "task2/code_rules.h"
#include "task2/variants.h"
#include "workdir.h"

#include <QTest>
#include <optional>

using Elements = QList<qint32>;

namespace {

// With six zeros, every count of a nonzero value is 0, the zero-day and adult counts are 6, and
// every sum is 0.
const Elements Zeros{0, 0, 0, 0, 0, 0};
// The grades hold two 5s (positions 1 and 6), two 4s, one 3 and one 2, so fours-and-fives counts 4
// and threes-and-fours counts 3.
const Elements Grades{5, 4, 4, 3, 2, 5};
// From 2015 these years give ages 25, 18, 17, 15, 19 and 18, so four of them reach 18.
const Elements Years{1990, 1997, 1998, 2000, 1996, 1997};
// Profits are 100+20=120, losses are -50-30=-80, income is 40, and there are two days of each
// kind.
const Elements Week{100, -50, 0, 20, -30, 0};

} // namespace

class CodeRulesTest : public QObject {
    Q_OBJECT
    std::optional<WorkDir> dir_;

private Q_SLOTS:
    // The optional lets cleanup destroy the directory, restoring the old current directory, before
    // the next init makes another one.
    void init() { dir_.emplace(); }
    void cleanup() { dir_.reset(); }

    // Each condition's own line, and only that, runs its computation over positions 1 to 6 and
    // shows the prefix glued to the value; sums wrap around at 32 bits.
    void eachConditionShowsItsPrefixAndItsCountOrSum_data()
    {
        // Row and condition are 1-based; the test turns them into the task index and the selected
        // position.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("code");
        QTest::addColumn<Elements>("elements");
        QTest::addColumn<QString>("result");

        const QString r1[] = {"if a[i]=5 then s:=s+1", "if a[i]=4 then s:=s+1", "if a[i]=3 then s:=s+1",
                              "if a[i]=2 then s:=s+1", "if (a[i]=4) or (a[i]=5) then s:=s+1",
                              "if (a[i]=3) or (a[i]=4) then s:=s+1"};
        QTest::newRow("grades: fives") << 1 << 1 << r1[0] << Grades << "ОТЛИЧНИКОВ - 2";
        QTest::newRow("grades: fours") << 1 << 2 << r1[1] << Grades << "УДАРНИКОВ - 2";
        QTest::newRow("grades: threes") << 1 << 3 << r1[2] << Grades << "ТРОЕЧНИКОВ - 1";
        QTest::newRow("grades: failing") << 1 << 4 << r1[3] << Grades << "НЕУСПЕВАЮЩИХ - 1";
        QTest::newRow("grades: fours and fives") << 1 << 5 << r1[4] << Grades << "\"5\" и \"4\" - 4";
        QTest::newRow("grades: threes and fours") << 1 << 6 << r1[5] << Grades << "\"3\" и \"4\" - 3";
        QTest::newRow("zeros: fives") << 1 << 1 << r1[0] << Zeros << "ОТЛИЧНИКОВ - 0";
        QTest::newRow("zeros: fours") << 1 << 2 << r1[1] << Zeros << "УДАРНИКОВ - 0";
        QTest::newRow("zeros: threes") << 1 << 3 << r1[2] << Zeros << "ТРОЕЧНИКОВ - 0";
        QTest::newRow("zeros: failing") << 1 << 4 << r1[3] << Zeros << "НЕУСПЕВАЮЩИХ - 0";
        QTest::newRow("zeros: fours and fives") << 1 << 5 << r1[4] << Zeros << "\"5\" и \"4\" - 0";
        QTest::newRow("zeros: threes and fours") << 1 << 6 << r1[5] << Zeros << "\"3\" и \"4\" - 0";

        const QString r2[] = {"if a[i]=1996 then s:=s+1", "if a[i]=1997 then s:=s+1", "if a[i]=1998 then s:=s+1",
                              "if (a[i]=1996) or (a[i]=1997) then s:=s+1",
                              "if (a[i]=1997) or (a[i]=1998) then s:=s+1", "if 2015-a[i]>=18 then s:=s+1"};
        // The 1996 prefix has no blank before its dash, and the expected text keeps that character
        // for character.
        QTest::newRow("years: 1996") << 2 << 1 << r2[0] << Years << "СТУДЕНТОВ 1996г.р.- 1";
        QTest::newRow("years: 1997") << 2 << 2 << r2[1] << Years << "СТУДЕНТОВ 1997г.р. - 2";
        QTest::newRow("years: 1998") << 2 << 3 << r2[2] << Years << "СТУДЕНТОВ 1998г.р. - 1";
        QTest::newRow("years: 1996-1997") << 2 << 4 << r2[3] << Years << "СТУДЕНТОВ 1996-1997г.р. - 3";
        QTest::newRow("years: 1997-1998") << 2 << 5 << r2[4] << Years << "СТУДЕНТОВ 1997-1998г.р. - 3";
        // 2015-1997 is exactly 18, which meets >=18.
        QTest::newRow("years: adults, 1997 just counts")
            << 2 << 6 << r2[5] << Years << "Совершеннолетних СТУДЕНТОВ - 4";
        QTest::newRow("zeros: 1996") << 2 << 1 << r2[0] << Zeros << "СТУДЕНТОВ 1996г.р.- 0";
        QTest::newRow("zeros: 1997") << 2 << 2 << r2[1] << Zeros << "СТУДЕНТОВ 1997г.р. - 0";
        QTest::newRow("zeros: 1998") << 2 << 3 << r2[2] << Zeros << "СТУДЕНТОВ 1998г.р. - 0";
        QTest::newRow("zeros: 1996-1997") << 2 << 4 << r2[3] << Zeros << "СТУДЕНТОВ 1996-1997г.р. - 0";
        QTest::newRow("zeros: 1997-1998") << 2 << 5 << r2[4] << Zeros << "СТУДЕНТОВ 1997-1998г.р. - 0";
        QTest::newRow("zeros: adults") << 2 << 6 << r2[5] << Zeros << "Совершеннолетних СТУДЕНТОВ - 6";
        // 2015 - (-2147483648) wraps to -2147481633, which is under 18.
        QTest::newRow("adults: the difference wraps for the smallest year")
            << 2 << 6 << r2[5] << Elements{-2147483647 - 1, 1997, 0, 0, 0, 0} << "Совершеннолетних СТУДЕНТОВ - 5";

        const QString r3[] = {"if a[i]>0 then s:=s+1", "if a[i]<0 then s:=s+1", "if a[i]=0 then s:=s+1",
                              "if a[i]<0 then s:=s+a[i]", "if a[i]>0 then s:=s+a[i]", "s:=s+a[i]"};
        QTest::newRow("week: profitable days") << 3 << 1 << r3[0] << Week << "Прибыльных дней - 2";
        QTest::newRow("week: losing days") << 3 << 2 << r3[1] << Week << "Убыточных дней - 2";
        QTest::newRow("week: zero days") << 3 << 3 << r3[2] << Week << "Нулевых дней - 2";
        QTest::newRow("week: losses") << 3 << 4 << r3[3] << Week << "Сумма убытков - -80";
        QTest::newRow("week: profits") << 3 << 5 << r3[4] << Week << "Сумма прибыли - 120";
        QTest::newRow("week: income") << 3 << 6 << r3[5] << Week << "Доход магазина - 40";
        QTest::newRow("zeros: profitable days") << 3 << 1 << r3[0] << Zeros << "Прибыльных дней - 0";
        QTest::newRow("zeros: losing days") << 3 << 2 << r3[1] << Zeros << "Убыточных дней - 0";
        QTest::newRow("zeros: zero days") << 3 << 3 << r3[2] << Zeros << "Нулевых дней - 6";
        QTest::newRow("zeros: losses") << 3 << 4 << r3[3] << Zeros << "Сумма убытков - 0";
        QTest::newRow("zeros: profits") << 3 << 5 << r3[4] << Zeros << "Сумма прибыли - 0";
        QTest::newRow("zeros: income") << 3 << 6 << r3[5] << Zeros << "Доход магазина - 0";
        // 2147483647 plus the later 1 wraps to -2147483648; -5 is no profit and is skipped.
        QTest::newRow("profits wrap past the largest integer")
            << 3 << 5 << r3[4] << Elements{2147483647, -5, 1, 0, 0, 0} << "Сумма прибыли - -2147483648";
        // -2147483648 plus -1 wraps to 2147483647; 7 is no loss and is skipped.
        QTest::newRow("losses wrap past the smallest integer")
            << 3 << 4 << r3[3] << Elements{-2147483647 - 1, 7, -1, 0, 0, 0} << "Сумма убытков - 2147483647";
        // 2147483647+2147483647 wraps to -2, then +1 gives -1 and the next +1 gives 0.
        QTest::newRow("income wraps all the way round to zero")
            << 3 << 6 << r3[5] << Elements{2147483647, 2147483647, 1, 1, 0, 0} << "Доход магазина - 0";
    }
    void eachConditionShowsItsPrefixAndItsCountOrSum()
    {
        QFETCH(int, row);
        QFETCH(int, condition);
        QFETCH(QString, code);
        QFETCH(Elements, elements);
        QFETCH(QString, result);

        const SyntaxTask& task = BuiltInTasks().syntax[row - 1];
        CodeSyntaxGame game(task.conditions, task.wrongMessage);
        // Positions given to store run from 1 to 6, while the list is indexed from 0.
        for (int i = 0; i < 6; ++i)
            game.store(i + 1, elements[i]);
        // Exactly one condition is selected; the others stay false from the zero initialisation.
        std::array<bool, 6> selected{};
        selected[condition - 1] = true;

        const CodeSyntaxGame::Outcome outcome = game.answer(selected, code);
        QVERIFY(outcome.right);
        QCOMPARE(outcome.condition, condition - 1);
        QCOMPARE(outcome.result, result);
        // A fresh game's score starts at 0, so one right answer leaves it at 1.
        QCOMPARE(game.score(), 1);
    }

    // Only the selected condition's own line counts; the first selected one that matches wins,
    // and each answer moves the counter by one either way.
    void answerIsRightOnlyForASelectedConditionWithItsOwnLine()
    {
        // Index 2 is the third row, the one tested above with Week.
        const SyntaxTask& task = BuiltInTasks().syntax[2];
        CodeSyntaxGame game(task.conditions, task.wrongMessage);
        const QString income = "s:=s+a[i]";

        // With nothing selected no line can match, so even a correct income line is wrong and
        // costs a point.
        CodeSyntaxGame::Outcome outcome = game.answer({false, false, false, false, false, false}, income);
        QVERIFY(!outcome.right);
        QCOMPARE(outcome.result, QStringLiteral("НЕПРАВИЛЬНО!"));
        QCOMPARE(game.score(), -1);

        outcome = game.answer({true, false, false, false, false, false}, income);
        QVERIFY(!outcome.right);
        QCOMPARE(game.score(), -2);

        // Condition 1 does not match but condition 6 does, so the answer is right with the 0-based
        // index 5, and the score climbs from -2 to -1.
        outcome = game.answer({true, false, false, false, false, true}, income);
        QVERIFY(outcome.right);
        QCOMPARE(outcome.condition, 5);
        QCOMPARE(game.score(), -1);

        // Both 2 and 3 are selected and only 3's line matches, giving index 2; no element was
        // stored in this game, and all six count as zero days.
        outcome = game.answer({false, true, true, false, false, false}, "if a[i]=0 then s:=s+1");
        QCOMPARE(outcome.condition, 2);
        QCOMPARE(outcome.result, QStringLiteral("Нулевых дней - 6"));
        QCOMPARE(game.score(), 0);
    }

    // The element list shows the stored value with no blanks around "=".
    void elementLineShowsPositionAndValue_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("line");
        QTest::newRow("a year") << 3 << 1997 << "a[3]=1997";
        QTest::newRow("a loss") << 6 << -30 << "a[6]=-30";
        // -2147483647 - 1 forms the smallest int, because the literal 2147483648 does not fit in
        // an int.
        QTest::newRow("the smallest integer") << 1 << (-2147483647 - 1) << "a[1]=-2147483648";
    }
    void elementLineShowsPositionAndValue()
    {
        QFETCH(int, position);
        QFETCH(int, value);
        QFETCH(QString, line);
        QCOMPARE(ElementLine(position, value), line);
    }
};

// Runs the tests without creating a QApplication, since nothing here builds a widget.
QTEST_APPLESS_MAIN(CodeRulesTest)
#include "tst_code_rules.moc"
