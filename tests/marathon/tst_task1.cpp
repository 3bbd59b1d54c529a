/*
 * Tests the first matching task at three levels: the built-in answer tables, the PairGame scoring
 * rule driven directly, and the PropertyMatchScreen driven by clicks on its children, which
 * Row1Screen looks up by object name. Data-driven Step lists give the expected score, right-answer
 * count and completion after each PairGame::test call. The finishing tests run in a WorkDir with
 * FakeDialogs and ShowOrder to check what is written to 1.txt, the order in which the windows
 * change, and the errors reported.
 */
#include "fakedialogs.h"
#include "rowscore.h"
#include "showorder.h"
#include "task1/pair_game.h"
#include "task1/property_match_screen.h"
#include "task1/variants.h"
#include "widgets.h"
#include "workdir.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// One step of a game: select a component (0 = none, else 1..6, "d" keeps the previous),
// then a property 1..6; the expected score, right-answer count and whether the list closes.
struct Step {
    int component;
    int property;
    int score;
    int right;
    bool complete;
};

struct Row1Screen {
    QWidget menu;
    // The menu is declared before the screen, so it already exists when its address is passed in,
    // and it is destroyed after the screen.
    PropertyMatchScreen screen{PropertyVariants()[0], &menu};
    Row1Screen()
    {
        // ShowOrder reports events by object name, so this name is what
        // finishAppendsTheScoreFieldText expects to see as "Form4 shown".
        menu.setObjectName("Form4");
        screen.show();
    }
    QRadioButton* component(int i) { return screen.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(i)); }
    // Properties are numbered 1..6 as in the Step table, while the group's items are indexed from
    // 0.
    QRadioButton* property(int i) { return screen.findChild<RadioGroup*>("RadioGroup2")->item(i - 1); }
    QLineEdit* score() { return screen.findChild<QLineEdit*>("Edit1"); }
    Picture* picture() { return screen.findChild<Picture*>("Image1"); }
    RadioGroup* properties() { return screen.findChild<RadioGroup*>("RadioGroup2"); }
    QAbstractButton* finish() { return screen.findChild<QAbstractButton*>("SpeedButton1"); }
};

} // namespace

// Lets QList<Step> be used as a QTest data column.
Q_DECLARE_METATYPE(QList<Step>)

class Task1Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void variantsPairEachPropertyWithExactlyOneComponent()
    {
        for (const MatchingTask& v : BuiltInTasks().matching) {
            // Sorting the 1-based property numbers and comparing them with 1..6 proves the table
            // is a permutation, with no property used twice or left out.
            std::array<int, 6> sorted = v.rightProperty;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
        }
        // Spot checks against the printed tables: EDIT-TEXT, SPEEDBUTTON-GLYPH, PAGECONTROL-TABPOSITION.
        const auto& v = BuiltInTasks().matching;
        // rightProperty[c] is the 1-based property for 0-based component c, so for row 1 component
        // 0 maps to 3 and properties[2] must read TEXT.
        QCOMPARE(QString(v[0].properties[v[0].rightProperty[0] - 1]), QStringLiteral("TEXT"));
        QCOMPARE(QString(v[1].properties[v[1].rightProperty[3] - 1]), QStringLiteral("GLYPH"));
        QCOMPARE(QString(v[2].properties[v[2].rightProperty[5] - 1]), QStringLiteral("TABPOSITION"));
    }

    // The pair rule over row 1 (EDIT-TEXT 3, BITBTN-KIND 5, CHECKBOX-CHECKED 6, IMAGE-PICTURE 4,
    // MEMO-LINES 1, TIMER-INTERVAL 2); component 0 means none is selected.
    void pairGameScoresEachSelection_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        // A property chosen with no component selected counts as wrong, and the score can drop to
        // -1.
        QTest::newRow("no component selected is wrong") << QList<Step>{{0, 3, -1, 0, false}};
        QTest::newRow("right pair") << QList<Step>{{1, 3, 1, 1, false}};
        // A wrong property costs the point again (1 to 0), but the right-answer count stays at 1.
        // Re-pairing the disabled component raises it to 2.
        QTest::newRow("disabled but selected still answers")
            << QList<Step>{{1, 3, 1, 1, false}, {1, 5, 0, 1, false}, {1, 3, 1, 2, false}};
        QTest::newRow("counter goes below zero")
            << QList<Step>{{0, 1, -1, 0, false}, {2, 1, -2, 0, false}, {3, 1, -3, 0, false}};
        // Completion counts right answers, not distinct pairs. The score swings between 1 and 0,
        // and the sixth right answer still ends the game.
        QTest::newRow("six right pairs by repeating one complete the game")
            << QList<Step>{{1, 3, 1, 1, false}, {1, 1, 0, 1, false}, {1, 3, 1, 2, false}, {1, 1, 0, 2, false},
                           {1, 3, 1, 3, false}, {1, 1, 0, 3, false}, {1, 3, 1, 4, false}, {1, 1, 0, 4, false},
                           {1, 3, 1, 5, false}, {1, 1, 0, 5, false}, {1, 3, 1, 6, true}};
        QTest::newRow("faultless game")
            << QList<Step>{{1, 3, 1, 1, false}, {2, 5, 2, 2, false}, {3, 6, 3, 3, false},
                           {4, 4, 4, 4, false}, {5, 1, 5, 5, false}, {6, 2, 6, 6, true}};
    }
    void pairGameScoresEachSelection()
    {
        QFETCH(QList<Step>, steps);
        PairGame game(BuiltInTasks().matching[0].rightProperty);
        for (const Step& step : steps) {
            // The array is rebuilt each step, so at most one component is selected; a component of
            // 0 leaves all six false.
            std::array<bool, 6> selected{};
            if (step.component > 0)
                selected[step.component - 1] = true;
            const PairGame::Outcome outcome = game.test(selected, step.property);
            QCOMPARE(game.score(), step.score);
            QCOMPARE(game.rightAnswers(), step.right);
            QCOMPARE(outcome.complete, step.complete);
        }
    }

    void rightPairDisablesComponentKeepsItSelectedAndShowsThePicture()
    {
        Row1Screen s;
        QVERIFY(!s.picture()->isVisible());
        s.component(1)->click();        // EDIT
        s.property(3)->click();         // TEXT
        QCOMPARE(s.score()->text(), QStringLiteral("1"));
        QVERIFY(!s.component(1)->isEnabled());
        QVERIFY(s.component(1)->isChecked());
        QVERIFY(s.picture()->isVisible());

        s.property(5)->click();         // KIND, with the disabled EDIT still selected
        QCOMPARE(s.score()->text(), QStringLiteral("0"));
        QVERIFY(!s.picture()->isVisible());
        // Clicking the already-checked radio button changes nothing, so no new answer is scored.
        s.property(5)->click();         // the same property again tests nothing
        QCOMPARE(s.score()->text(), QStringLiteral("0"));
    }

    void sixRightPairsSwitchThePropertyListOff()
    {
        Row1Screen s;
        // The row-1 answer key from the comment above pairEachSelection_data: component, then
        // property.
        const int pairs[6][2] = {{1, 3}, {2, 5}, {3, 6}, {4, 4}, {5, 1}, {6, 2}};
        for (const auto& pair : pairs) {
            s.component(pair[0])->click();
            s.property(pair[1])->click();
        }
        QCOMPARE(s.score()->text(), QStringLiteral("6"));
        QVERIFY(!s.properties()->isEnabled());
        for (int c = 1; c <= 6; ++c)
            QVERIFY(!s.component(c)->isEnabled());
        QVERIFY(s.picture()->isVisible());
    }

    // Finishing shows the menu, hides the screen, then records exactly the score field's text.
    void finishAppendsTheScoreFieldText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("wrongAnswers");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("before any answer") << QString() << 0 << QByteArray("\r\n");
        QTest::newRow("negative counter") << QString() << 3 << QByteArray("-3\r\n");
        QTest::newRow("typed by hand") << QStringLiteral("7") << 2 << QByteArray("7\r\n");
    }
    void finishAppendsTheScoreFieldText()
    {
        QFETCH(QString, typed);
        QFETCH(int, wrongAnswers);
        QFETCH(QByteArray, line);
        WorkDir dir;
        ResetRowScoreFiles();
        FakeDialogs fake;
        Row1Screen s;
        // Properties 1 and 2 alternate because repeating one tests nothing; with no component
        // selected, each click costs one, so 3 clicks leave "-3".
        for (int i = 0; i < wrongAnswers; ++i)
            s.property(1 + i % 2)->click();
        if (!typed.isEmpty()) {
            // The counter's text is cleared first, so the typed text replaces it instead of being
            // appended.
            s.score()->clear();
            QTest::keyClicks(s.score(), typed);
        }
        ShowOrder order;
        order.watch(&s.menu);
        order.watch(&s.screen);
        s.finish()->click();
        QCOMPARE(order.events, QStringList({"Form4 shown", "Form5 hidden"}));
        QCOMPARE(ReadBytes("1.txt"), line);
        // Finishing a second time must append a second line, not overwrite the first.
        s.menu.hide();
        s.screen.show();
        s.finish()->click();
        QCOMPARE(ReadBytes("1.txt"), line + line);
        QVERIFY(fake.errors.isEmpty());
    }

    void finishWithoutRowFileReportsAndRecordsNothing()
    {
        // ResetRowScoreFiles is not called here, so 1.txt does not exist when Finish is pressed.
        WorkDir dir;
        FakeDialogs fake;
        Row1Screen s;
        s.property(2)->click();
        s.finish()->click();
        QVERIFY(s.menu.isVisible());
        QVERIFY(!s.screen.isVisible());
        QCOMPARE(fake.errors.size(), 1);
        // The single error names the missing file, and the score field keeps its -1.
        QVERIFY(fake.errors[0].contains("«1.txt»"));
        QVERIFY(!QFile::exists("1.txt"));
        QCOMPARE(s.score()->text(), QStringLiteral("-1"));
    }

    void correctAnswerAnimationHasNineteenFrames()
    {
        Row1Screen s;
        QCOMPARE(s.picture()->frameCount(), 19);
    }
};

QTEST_MAIN(Task1Test)
#include "tst_task1.moc"
