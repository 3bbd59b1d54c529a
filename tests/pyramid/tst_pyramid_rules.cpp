#include "element_rule.h"
#include "pyramid_game.h"
#include "pyramid_variants.h"
#include "task_set.h"

#include <QTest>
#include <algorithm>
#include <optional>

namespace {

// One step of a game: click a brick, or pick a condition and expect its outcome.
struct Step {
    int click;      // brick 1..6, or 0 for a condition step
    int condition;  // 1..6
    qint32 score;   // after the step
    bool right;
    bool complete;
};

Step Click(int brick, qint32 score) { return {brick, 0, score, false, false}; }
Step Pick(int condition, qint32 score, bool right, bool complete = false)
{
    return {0, condition, score, right, complete};
}

// A condition's value over the array, worked out from its words, the way a pupil reads it.
// Signed: -5 is odd and a multiple of 5 (C++ keeps the sign of a remainder, never making it 0).
std::optional<qint32> Evaluate(const QString& condition, const std::array<int, 6>& array)
{
    using enum ElementTest::Kind;
    ElementRule rule;
    if (condition.startsWith(QStringLiteral("Количество ")))
        rule.tally = Tally::Count;
    else if (condition.startsWith(QStringLiteral("Сумма ")))
        rule.tally = Tally::Sum;
    else
        return std::nullopt;
    if (condition.contains(QStringLiteral("нечетных")))
        rule.test = {NotMultiple, 2};
    else if (condition.contains(QStringLiteral("четных")))
        rule.test = {Multiple, 2};
    else if (condition.contains(QStringLiteral("положительных")))
        rule.test = {Greater, 0};
    else if (condition.contains(QStringLiteral("отрицательных")))
        rule.test = {Less, 0};
    else if (condition.contains(QStringLiteral("не кратных 5")))
        rule.test = {NotMultiple, 5};
    else if (condition.contains(QStringLiteral("кратных 3")))
        rule.test = {Multiple, 3};
    else
        return std::nullopt;
    const std::array<qint32, 6> elements{array[0], array[1], array[2], array[3], array[4], array[5]};
    return TallyOf(rule, elements);
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class PyramidRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The answer test over row 1, whose conditions are answered by bricks 4, 1, 5, 3, 6, 2.
    void answerIsRightOnlyWhenTheConditionsOwnBrickWasClicked_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::newRow("condition before any brick") << QList<Step>{Pick(1, -1, false)};
        QTest::newRow("brick then its condition") << QList<Step>{Click(4, 0), Pick(1, 1, true)};
        QTest::newRow("another brick does not answer") << QList<Step>{Click(1, 0), Pick(1, -1, false)};
        QTest::newRow("right A, wrong B, A again")
            << QList<Step>{Click(4, 0), Pick(1, 1, true), Pick(2, 0, false), Pick(1, 1, true)};
        QTest::newRow("a click long before still counts")
            << QList<Step>{Click(4, 0), Pick(3, -1, false), Click(2, -1), Pick(5, -2, false), Pick(1, -1, true)};
        QTest::newRow("all six bricks first make every condition right")
            << QList<Step>{Click(1, 0), Click(2, 0), Click(3, 0), Click(4, 0), Click(5, 0), Click(6, 0),
                           Pick(1, 1, true), Pick(2, 2, true), Pick(3, 3, true), Pick(4, 4, true),
                           Pick(5, 5, true), Pick(6, 6, true, true)};
        QTest::newRow("repeats keep counting; the sixth distinct right answer completes")
            << QList<Step>{Click(1, 0), Click(2, 0), Click(3, 0), Click(4, 0), Click(5, 0), Click(6, 0),
                           Pick(1, 1, true), Pick(2, 2, true), Pick(1, 3, true), Pick(2, 4, true),
                           Pick(3, 5, true), Pick(4, 6, true), Pick(5, 7, true), Pick(6, 8, true, true),
                           Pick(1, 9, true, true)};
    }
    void answerIsRightOnlyWhenTheConditionsOwnBrickWasClicked()
    {
        QFETCH(QList<Step>, steps);
        const std::array<int, 6> rightBrick = BuiltInTasks().pyramid[0].rightBrick();
        PyramidGame game(rightBrick);
        for (const Step& step : steps) {
            if (step.click != 0) {
                game.click(step.click);
                QVERIFY(game.clicked(step.click));
            } else {
                const PyramidGame::Outcome outcome = game.answer(step.condition);
                QCOMPARE(outcome.right, step.right);
                QCOMPARE(outcome.brick, rightBrick[step.condition - 1]);
                QCOMPARE(outcome.complete, step.complete);
            }
            QCOMPARE(game.score(), step.score);
        }
    }

    // Every brick carries its condition's value over the row's array, and each brick answers
    // exactly one condition: a typo in the table would leave a row with an unanswerable brick.
    void everyBrickCarriesItsConditionsValue_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 1; row <= 3; ++row)
            QTest::addRow("row %d", row) << row;
    }
    void everyBrickCarriesItsConditionsValue()
    {
        QFETCH(int, row);
        QCOMPARE(PyramidVariants()[row - 1].row, row);
        QCOMPARE(QString::fromUtf8(PyramidVariants()[row - 1].caption), QStringLiteral("Пирамида %1 ряд").arg(row));
        const PyramidTask& t = BuiltInTasks().pyramid[row - 1];
        std::array<int, 6> bricks = t.rightBrick();
        std::sort(bricks.begin(), bricks.end());
        QCOMPARE(bricks, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
        for (int c = 0; c < 6; ++c) {
            const QString& condition = t.conditions[c].text;
            const std::optional<qint32> value = Evaluate(condition, t.array);
            QVERIFY2(value, qPrintable(condition));
            QCOMPARE(t.brickNumbers()[t.rightBrick()[c] - 1], *value);
        }
    }
};

QTEST_APPLESS_MAIN(PyramidRulesTest)
#include "tst_pyramid_rules.moc"
