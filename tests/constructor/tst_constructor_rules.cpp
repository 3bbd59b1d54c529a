/*
 * Checks the rules of the array exercise and the component palette without any window. An
 * ArrayExercise is built from a row's pairs in BuiltInTasks and filled through setCount and
 * setElement. evaluate(code, task) returns an Evaluation, whose right flag, heading and
 * per-element refreshes are compared, while score() sums ±1 over evaluations. PaletteRules, built
 * from a row's palette in ConstructorVariants, answers each kind press with a PaletteStep. The
 * test applies that step's hide and show masks to a Controls set and names the result.
 */
#include "array_exercise.h"
#include "constructor_variants.h"
#include "failure.h"
#include "palette_rules.h"

#include <QPoint>
#include <QTest>

namespace {

// Takes a 1-based row, so row must be 1 to 3 for constructor[row - 1]. The count is set before the
// elements, and elements are stored 1-based, so elements[0] becomes a[1].
ArrayExercise Filled(int row, const QList<int>& elements)
{
    ArrayExercise exercise(BuiltInTasks().constructor[row - 1].pairs);
    exercise.setCount(elements.size());
    for (int i = 0; i < elements.size(); ++i)
        exercise.setElement(i + 1, elements[i]);
    return exercise;
}

// The work-panel controls a palette step names, by the names the window gives them.
const std::array<std::pair<Control, const char*>, 11> ControlNames = {{
    {Control::Edit1, "Edit1"}, {Control::Button5, "Button5"}, {Control::Button6, "Button6"},
    {Control::Memo1, "Memo1"}, {Control::Memo2, "Memo2"}, {Control::Edit2, "Edit2"},
    {Control::Label2, "Label2"}, {Control::Edit3, "Edit3"}, {Control::Image1, "Image1"},
    {Control::Image2, "Image2"}, {Control::Image3, "Image3"},
}};

// Joins the names of the set flags with single spaces. An empty set gives an empty string, the
// value the data rows use for "nothing shown".
QString Names(Controls controls)
{
    QStringList names;
    for (const auto& [control, name] : ControlNames) {
        if (controls.testFlag(control))
            names.append(QString::fromLatin1(name));
    }
    return names.join(QLatin1Char(' '));
}

// Maps a button caption to its Kind through KindButtons. An unknown caption stops the test instead
// of falling back to some kind.
Kind KindCalled(const QString& caption)
{
    for (const KindButton& button : KindButtons) {
        if (caption == QLatin1String(button.caption))
            return button.kind;
    }
    // qFatal does not return, so no return statement is needed after it.
    qFatal("no kind button %s", qPrintable(caption));
}

} // namespace

class ConstructorRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The answer after each element is the value so far and the pair's suffix; the last one
    // stays on screen.
    void answerPairsShowTheValueAfterEveryElement_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("elements");
        // The code and task columns are list indexes counted from 0. Each row in this table uses a
        // right pair, so the answer texts can be checked.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("task");
        QTest::addColumn<QStringList>("answers");
        // %1 takes the running value. For example, low.arg(5) gives "5 самая низкая t".
        const QString low = QStringLiteral("%1 самая низкая t");
        const QString high = QStringLiteral("%1 самая высокая t");
        QTest::newRow("row 3 lowest of 5 12 7") << 3 << QList<int>{5, 12, 7} << 1 << 0
                                                << QStringList{low.arg(5), low.arg(5), low.arg(5)};
        QTest::newRow("row 3 highest of 5 12 7") << 3 << QList<int>{5, 12, 7} << 3 << 1
                                                 << QStringList{high.arg(5), high.arg(12), high.arg(12)};
        // The running maximum starts at a[1]. With -3 and -8, a start at 0 would show 0 twice, but
        // the expected answers show -3 twice.
        QTest::newRow("row 3 highest starts from the first element, not from 0")
            << 3 << QList<int>{-3, -8} << 3 << 1 << QStringList{high.arg(-3), high.arg(-3)};
        QTest::newRow("row 3 lowest reaches the 32-bit limit")
            << 3 << QList<int>{0, INT_MIN, INT_MAX} << 1 << 0
            << QStringList{low.arg(0), low.arg(INT_MIN), low.arg(INT_MIN)};
        // Only values strictly between 0 and 5 count. Of 0, 5, -5, 4 and -1, only the 4 does, so
        // the count goes 0, 0, 0, 1, 1.
        QTest::newRow("row 3 open range 0 to 5 counts only the 4")
            << 3 << QList<int>{0, 5, -5, 4, -1} << 2 << 3
            << QStringList{"0 дней", "0 дней", "0 дней", "1 дней", "1 дней"};
        QTest::newRow("row 3 open range -5 to 0 counts only the -1")
            << 3 << QList<int>{0, 5, -5, 4, -1} << 5 << 2
            << QStringList{"0 дней", "0 дней", "0 дней", "0 дней", "1 дней"};
        QTest::newRow("row 3 warm days") << 3 << QList<int>{0, 5, -5, 4, -1} << 4 << 4
                                         << QStringList{"0 теплых дней", "1 теплых дней", "1 теплых дней",
                                                        "2 теплых дней", "2 теплых дней"};
        QTest::newRow("row 3 cold days") << 3 << QList<int>{0, 5, -5, 4, -1} << 0 << 5
                                         << QStringList{"0 холодных дней", "0 холодных дней", "1 холодных дней",
                                                        "1 холодных дней", "2 холодных дней"};
        // Only negatives are summed: 5 leaves 0, -3 gives -3, 0 adds nothing, and -4 gives -7.
        QTest::newRow("row 1 expenses are a bare sum") << 1 << QList<int>{5, -3, 0, -4} << 3 << 1
                                                       << QStringList{"0", "-3", "-3", "-7"};
        QTest::newRow("row 1 empty days") << 1 << QList<int>{5, -3, 0, -4} << 1 << 0
                                          << QStringList{"0 дней", "0 дней", "1 дней", "1 дней"};
        // Everything below 10 is added: 5, then 5 + -3 = 2, and 12 is skipped, leaving 2.
        QTest::newRow("row 1 income below 10$ adds negatives and zero too")
            << 1 << QList<int>{5, -3, 12} << 0 << 5 << QStringList{"5", "2", "2"};
        QTest::newRow("row 1 income") << 1 << QList<int>{5, -3, 12} << 5 << 2 << QStringList{"5", "5", "17"};
        QTest::newRow("row 1 days at exactly 10$") << 1 << QList<int>{10, 12, 10, 9} << 2 << 3
                                                   << QStringList{"1 дней", "1 дней", "2 дней", "2 дней"};
        QTest::newRow("row 1 income above 10$") << 1 << QList<int>{10, 12, 10, 11} << 4 << 4
                                                << QStringList{"0", "12", "12", "23"};
        // The sum is kept in 32 bits, so INT_MAX + 1 shows as -2147483648.
        QTest::newRow("row 1 sums wrap around") << 1 << QList<int>{INT_MAX, 1} << 5 << 2
                                                << QStringList{"2147483647", "-2147483648"};
    }
    void answerPairsShowTheValueAfterEveryElement()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, elements);
        QFETCH(int, code);
        QFETCH(int, task);
        QFETCH(QStringList, answers);
        ArrayExercise exercise = Filled(row, elements);
        const Evaluation evaluation = exercise.evaluate(code, task);
        QVERIFY(evaluation.right);
        // A single right evaluation on a fresh exercise moves the score from 0 to 1.
        QCOMPARE(exercise.score(), 1);
        QStringList shown;
        // Each refresh carries the answer shown after one element. The last refresh is what stays
        // on screen.
        for (const Refresh& refresh : evaluation.refreshes)
            shown.append(refresh.answer);
        QCOMPARE(shown, answers);
    }

    // Row 2 lists the matching elements in index order, repeats included; remainders are
    // truncated toward zero, so negatives can be odd and zero is a multiple of everything.
    void listingPairsListMatchingElementsUnderTheirHeading_data()
    {
        QTest::addColumn<QList<int>>("elements");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QList<int>>("listed");
        // In C++ the remainder takes the sign of the dividend: -3 % 2 == -1, which is non-zero, so
        // -3 is odd.
        QTest::newRow("odd") << QList<int>{-3, 4, 0, 7} << 2 << 5 << QStringLiteral("Нечетные:") << QList<int>{-3, 7};
        QTest::newRow("even, zero included") << QList<int>{-3, 4, 0, 7} << 1 << 2 << QStringLiteral("Четные:") << QList<int>{4, 0};
        QTest::newRow("multiples of 3") << QList<int>{-6, 5, 0, 10, -7, 9} << 3 << 0 << QStringLiteral("Кратные 3:")
                                        << QList<int>{-6, 0, 9};
        QTest::newRow("multiples of 5") << QList<int>{-6, 5, 0, 10, -7, 9} << 4 << 3 << QStringLiteral("Кратные 5:")
                                        << QList<int>{5, 0, 10};
        QTest::newRow("negatives") << QList<int>{-6, 5, 0, 10, -7, 9} << 0 << 4 << QStringLiteral("Отрицательные:")
                                   << QList<int>{-6, -7};
        QTest::newRow("positives") << QList<int>{-6, 5, 0, 10, -7, 9} << 5 << 1 << QStringLiteral("Положительные:")
                                   << QList<int>{5, 10, 9};
        QTest::newRow("repeats") << QList<int>{2, 2, -2} << 1 << 2 << QStringLiteral("Четные:") << QList<int>{2, 2, -2};
        // INT_MIN % 2 == 0, so only INT_MAX is listed as odd.
        QTest::newRow("32-bit limits") << QList<int>{INT_MIN, INT_MAX} << 2 << 5 << QStringLiteral("Нечетные:")
                                       << QList<int>{INT_MAX};
        QTest::newRow("nothing matches") << QList<int>{1, 7} << 0 << 4 << QStringLiteral("Отрицательные:") << QList<int>{};
    }
    void listingPairsListMatchingElementsUnderTheirHeading()
    {
        QFETCH(QList<int>, elements);
        QFETCH(int, code);
        QFETCH(int, task);
        QFETCH(QString, heading);
        QFETCH(QList<int>, listed);
        ArrayExercise exercise = Filled(2, elements);
        const Evaluation evaluation = exercise.evaluate(code, task);
        QVERIFY(evaluation.right);
        QCOMPARE(evaluation.heading, heading);
        // There is one refresh per element, including elements that are not listed. The listed
        // flag picks the matching ones.
        QCOMPARE(evaluation.refreshes.size(), size_t(elements.size()));
        QList<int> got;
        for (const Refresh& refresh : evaluation.refreshes) {
            // Listing pairs write no answer text, only the list under the heading.
            QVERIFY(refresh.answer.isEmpty());
            if (refresh.listed)
                got.append(refresh.element);
        }
        QCOMPARE(got, listed);
    }

    // Exactly the six pairs of each row's table are right; every other choice, no choice and
    // the empty code items of row 1 are wrong.
    void onlyTheSixRightPairsScore_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("codes");
        QTest::addColumn<QList<QPoint>>("right"); // (code, task)
        // Each QPoint holds (code, task). Rows 1 and 3 share the same right pairs, and row 1 has
        // eight codes, including the two empty items.
        QTest::newRow("row 1") << 1 << 8 << QList<QPoint>{{1, 0}, {3, 1}, {5, 2}, {2, 3}, {4, 4}, {0, 5}};
        QTest::newRow("row 2") << 2 << 6 << QList<QPoint>{{3, 0}, {5, 1}, {1, 2}, {4, 3}, {0, 4}, {2, 5}};
        QTest::newRow("row 3") << 3 << 6 << QList<QPoint>{{1, 0}, {3, 1}, {5, 2}, {2, 3}, {4, 4}, {0, 5}};
    }
    void onlyTheSixRightPairsScore()
    {
        QFETCH(int, row);
        QFETCH(int, codes);
        QFETCH(QList<QPoint>, right);
        // Confirms the row's code count, so the loop below reaches every code item.
        QCOMPARE(int(BuiltInTasks().constructor[row - 1].codes.size()), codes);
        // Starting both indexes at -1 also covers "no choice", the index an empty list selection
        // has.
        for (int code = -1; code < codes; ++code) {
            for (int task = -1; task < 6; ++task) {
                // A fresh exercise for each pair keeps the score of one evaluation at exactly +1
                // or -1.
                ArrayExercise exercise = Filled(row, {1, -2, 3});
                const Evaluation evaluation = exercise.evaluate(code, task);
                const bool expected = right.contains(QPoint(code, task));
                QVERIFY2(evaluation.right == expected, qPrintable(QStringLiteral("code %1, task %2").arg(code).arg(task)));
                QCOMPARE(exercise.score(), expected ? 1 : -1);
                if (!expected) {
                    // A wrong pair produces no refreshes and no heading, so nothing on screen
                    // changes apart from the score.
                    QVERIFY(evaluation.refreshes.empty());
                    QVERIFY(evaluation.heading.isEmpty());
                }
            }
        }
    }

    // With no elements (a count of 0 or below) a right pair still scores but refreshes nothing.
    void rightPairWithoutElementsOnlyScores_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("heading");
        // With count 0, row 2 still writes its heading, while rows 1 and 3 write nothing.
        QTest::newRow("row 1, count 0") << 1 << 0 << QString();
        QTest::newRow("row 2, count 0") << 2 << 0 << QStringLiteral("Кратные 3:");
        // A negative count is accepted and treated like zero elements.
        QTest::newRow("row 3, negative count") << 3 << -4 << QString();
    }
    void rightPairWithoutElementsOnlyScores()
    {
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(QString, heading);
        ArrayExercise exercise(BuiltInTasks().constructor[row - 1].pairs);
        exercise.setCount(count);
        const ConstructorPair& pair = BuiltInTasks().constructor[row - 1].pairs[0];
        // Task 0 with the first pair's code is the right pair in every row, which the QVERIFY
        // below confirms.
        const Evaluation evaluation = exercise.evaluate(pair.code, 0);
        QVERIFY(evaluation.right);
        QVERIFY(evaluation.refreshes.empty());
        QCOMPARE(evaluation.heading, heading);
        QCOMPARE(exercise.score(), 1);
    }

    // Every press moves the score anew, also with unchanged choices.
    void scoreMovesWithEveryEvaluation()
    {
        ArrayExercise exercise = Filled(1, {5});
        // The same right pair pressed three times scores 3. A wrong pair then brings it to 2, and
        // no choice at all to 1.
        for (int i = 0; i < 3; ++i)
            exercise.evaluate(5, 2);
        QCOMPARE(exercise.score(), 3);
        exercise.evaluate(5, 1);
        exercise.evaluate(-1, -1);
        QCOMPARE(exercise.score(), 1);
    }

    // A new entry overwrites a[1]..a[n] only; a count above ten is refused before anything
    // changes, so nothing is ever stored or read past a[10].
    void entryKeepsElementsAboveTheCountAndRefusesMoreThanTen()
    {
        // After a[1..3] = 1, 2, 3, the count drops to 2 and a[1], a[2] become 5 and 6. a[3] keeps
        // 3, but row 1's income sums only 5 + 6 = 11.
        ArrayExercise exercise = Filled(1, {1, 2, 3});
        exercise.setCount(2);
        exercise.setElement(1, 5);
        exercise.setElement(2, 6);
        QCOMPARE(exercise.element(3), 3);
        QCOMPARE(exercise.evaluate(5, 2).refreshes.back().answer, QStringLiteral("11"));

        // A count of 11 throws Failure and leaves the count and the elements unchanged. A count of
        // 10 is still accepted.
        QVERIFY_THROWS_EXCEPTION(Failure, exercise.setCount(11));
        QCOMPARE(exercise.count(), 2);
        QCOMPARE(exercise.element(1), 5);
        exercise.setCount(10);
        QCOMPARE(exercise.count(), 10);
    }

    // Each kind button steps through its own cycle, some sharing one, and a step hides before
    // it shows, as the window applies it; given as the controls shown after each press.
    void paletteCyclesShowAndHideTheirControls_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("shown");
        // QStringList(5, "Edit") stands for five identical presses. Row 1's Edit cycle has four
        // steps: the fourth hides all three, and the fifth starts over.
        QTest::newRow("row 1 Edit wraps after four") << 1 << QStringList(5, "Edit")
            << QStringList{"Edit1", "Edit1 Edit2", "Edit1 Edit2 Edit3", "", "Edit1"};
        QTest::newRow("row 2 Edit wraps after three") << 2 << QStringList(4, "Edit")
            << QStringList{"Edit1", "Edit1 Edit2", "", "Edit1"};
        QTest::newRow("Button") << 3 << QStringList(4, "Button")
            << QStringList{"Button5", "Button5 Button6", "", "Button5"};
        QTest::newRow("row 1 Label") << 1 << QStringList(3, "Label") << QStringList{"Label2", "", "Label2"};
        QTest::newRow("row 1 Memo") << 1 << QStringList(3, "Memo") << QStringList{"Memo1", "", "Memo1"};
        QTest::newRow("row 2 Memo") << 2 << QStringList(4, "Memo")
            << QStringList{"Memo1", "Memo1 Memo2", "", "Memo1"};
        QTest::newRow("Image") << 2 << QStringList(4, "Image")
            << QStringList{"Image1", "Image2", "", "Image1"};
        // ComboBox, MainMenu and CheckBox advance one shared cycle: show Image3, hide it, show it
        // again.
        QTest::newRow("picture cycle shared") << 1 << QStringList{"ComboBox", "MainMenu", "CheckBox"}
            << QStringList{"Image3", "", "Image3"};
        QTest::newRow("row 2 Label joins the picture cycle") << 2 << QStringList{"Label", "ComboBox", "Label"}
            << QStringList{"Image3", "", "Image3"};
        // The Image and picture cycles run separately. The second Image step hides Image1 and
        // shows Image2, and the second picture step hides Image3, leaving only Image2.
        QTest::newRow("third picture hides the faces") << 1 << QStringList{"Image", "CheckBox", "Image", "CheckBox"}
            << QStringList{"Image1", "Image3", "Image2 Image3", "Image2"};
        QTest::newRow("counters are independent") << 1 << QStringList{"Edit", "Button", "Edit", "Button"}
            << QStringList{"Edit1", "Edit1 Button5", "Edit1 Button5 Edit2", "Edit1 Button5 Button6 Edit2"};
    }
    void paletteCyclesShowAndHideTheirControls()
    {
        QFETCH(int, row);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, shown);
        // The rules come from the row's palette, so cycle lengths differ by row, as with Edit's
        // four steps in row 1 and three in row 2.
        PaletteRules rules(ConstructorVariants()[row - 1].palette);
        Controls visible;
        for (int i = 0; i < presses.size(); ++i) {
            const PaletteStep step = rules.press(KindCalled(presses[i]));
            // The hide mask is applied before the show mask, so a control named in both ends up
            // visible.
            visible = (visible & ~step.hide) | step.show;
            QCOMPARE(Names(visible), shown[i]);
        }
    }

    // "Компоненты" opens and folds the palette in turn.
    void componentsToggleAlternates()
    {
        // The palette starts folded, so the first toggle returns true, meaning open, and each
        // later toggle flips it.
        PaletteRules rules(ConstructorVariants()[0].palette);
        QVERIFY(rules.toggle());
        QVERIFY(!rules.toggle());
        QVERIFY(rules.toggle());
    }
};

QTEST_GUILESS_MAIN(ConstructorRulesTest)
#include "tst_constructor_rules.moc"
