#include "locomotive_variants.h"
#include "task_set.h"
#include "word_chain.h"

#include <QTest>

namespace {

std::array<QString, 5> Tails(int row) { return BuiltInTasks().locomotive[row - 1].tails(); }

} // namespace

class LocomotiveRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row's tails spell its five component names, every one beginning with the last
    // letter of the one before, so the letters the window passes on complete the next word.
    void tailsSpellTheChainOfComponentNames_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("row 1") << 1 << QStringList{"SHAPE", "EDIT", "TIMER", "RADIOGROUP", "PANEL"};
        QTest::newRow("row 2") << 2 << QStringList{"MEDIAPLAYER", "RICHEDIT", "TIMER", "RADIOGROUP", "POPUPMENU"};
        QTest::newRow("row 3") << 3 << QStringList{"WEBBROWSER", "RADIOGROUP", "PANEL", "LABEL", "LISTBOX"};
    }
    void tailsSpellTheChainOfComponentNames()
    {
        QFETCH(int, row);
        QFETCH(QStringList, words);
        const LocomotiveVariant& v = LocomotiveVariants()[row - 1];
        QCOMPARE(v.row, row);
        QCOMPARE(QString::fromUtf8(v.caption), QStringLiteral("Паровоз %1 ряд").arg(row));
        QCOMPARE(QString::fromUtf8(v.rowLabel), QStringLiteral("%1 ряд").arg(row));
        const std::array<QString, 5> tails = Tails(row);
        QString letter = BuiltInTasks().locomotive[row - 1].firstLetter();
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(letter + tails[k], words[k]);
            letter = tails[k].right(1);
        }
    }

    // The word test compares exactly; a right word scores +1 and passes its last letter on,
    // except the fifth; anything else scores -1. Row 3: EBBROWSER, ADIOGROUP, ANEL, ABEL, ISTBOX.
    void wordIsRightOnlyWhenItEqualsTheTailExactly_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("nextWord");
        QTest::addColumn<QString>("letter");
        QTest::newRow("right tail") << 1 << "EBBROWSER" << true << 2 << "R";
        QTest::newRow("right word 4") << 4 << "ABEL" << true << 5 << "L";
        QTest::newRow("right word 5 passes nothing") << 5 << "ISTBOX" << true << 0 << "";
        QTest::newRow("lower case") << 1 << "ebbrowser" << false << 0 << "";
        QTest::newRow("the whole word") << 1 << "WEBBROWSER" << false << 0 << "";
        QTest::newRow("trailing blank") << 1 << "EBBROWSER " << false << 0 << "";
        QTest::newRow("leading blank") << 1 << " EBBROWSER" << false << 0 << "";
        QTest::newRow("empty") << 2 << "" << false << 0 << "";
        QTest::newRow("another word's tail") << 3 << "ABEL" << false << 0 << "";
    }
    void wordIsRightOnlyWhenItEqualsTheTailExactly()
    {
        QFETCH(int, word);
        QFETCH(QString, text);
        QFETCH(bool, right);
        QFETCH(int, nextWord);
        QFETCH(QString, letter);
        WordChain chain(Tails(3));
        const WordChain::Outcome outcome = chain.test(word, text);
        QCOMPARE(outcome.right, right);
        QCOMPARE(outcome.nextWord, nextWord);
        QCOMPARE(outcome.letter, letter);
        QCOMPARE(chain.score(), right ? 1 : -1);
    }

    // Every test counts, whatever came before: the same right word again scores again.
    void everyTestCountsAgain()
    {
        WordChain chain(Tails(1));
        for (int i = 0; i < 3; ++i)
            chain.test(1, QStringLiteral("HAPE"));
        QCOMPARE(chain.score(), 3);
        chain.test(1, QStringLiteral("HAP"));
        chain.test(2, QString());
        QCOMPARE(chain.score(), 1);
    }
};

QTEST_APPLESS_MAIN(LocomotiveRulesTest)
#include "tst_locomotive_rules.moc"
