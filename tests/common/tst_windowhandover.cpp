/*
 * Checks the text form that hands a window state over: ParseWindowHandOver turns a "key=value;…"
 * string into an optional WindowHandOver, and FormatWindowHandOver writes one back. One pair of
 * data-driven slots feeds accepted and refused strings to the parser and compares the result. The
 * other pair formats values, checks the exact text, then parses that text again and compares
 * state, screen and scale. WindowHandOver is registered as a metatype so it can travel through
 * QTest data columns.
 */
#include "windowhandover.h"

#include <QTest>

using State = WindowHandOver::State;
// Gives WindowHandOver a QMetaType so QTest::addColumn and QFETCH can carry it as a column type.
Q_DECLARE_METATYPE(WindowHandOver)

// A task program takes the marathon's window state only from a value it fully understands;
// anything else leaves it at its designed size.
class WindowHandOverTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsOnlyExactValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<WindowHandOver>("expected");
        // QRect takes x, y, width, height, matching the order of the four numbers after "screen=".
        const QRect fullHd(0, 0, 1920, 1080);
        QTest::newRow("maximised") << "state=maximized;scale=2.04;screen=0,0,1920,1080" << true
                                   << WindowHandOver{State::Maximized, 2.04, fullHd};
        QTest::newRow("normal at 1x") << "state=normal;scale=1;screen=0,0,1920,1080" << true
                                      << WindowHandOver{State::Normal, 1.0, fullHd};
        QTest::newRow("full screen at 4x") << "state=fullscreen;scale=4;screen=0,0,1920,1080" << true
                                           << WindowHandOver{State::FullScreen, 4.0, fullHd};
        // The keys may come in any order, and the screen need not start at the origin.
        QTest::newRow("keys in another order") << "screen=1920,0,1280,1024;scale=1.5;state=normal" << true
                                               << WindowHandOver{State::Normal, 1.5, QRect(1920, 0, 1280, 1024)};
        // Negative coordinates are accepted, because a screen placed left of or above the first
        // one has them.
        QTest::newRow("screen left of the first") << "state=normal;scale=2;screen=-1280,-200,1280,1024" << true
                                                  << WindowHandOver{State::Normal, 2.0, QRect(-1280, -200, 1280, 1024)};
        // A default value serves as the expected result of every refused row. It is never
        // compared, because the check runs only when taken is true.
        const WindowHandOver none;
        // Each entry is a row name and its text. Together they refuse missing, repeated or unknown
        // keys, other spellings of the state, scales outside 1..4 or written in other number
        // forms, blanks, a trailing separator or line end, and screens with too few numbers, no
        // area or sizes that overflow.
        const char* const refused[][2] = {
            {"empty", ""},
            {"no state", "scale=2;screen=0,0,1920,1080"},
            {"no scale", "state=normal;screen=0,0,1920,1080"},
            {"no screen", "state=normal;scale=2"},
            {"key twice", "state=normal;state=normal;scale=2;screen=0,0,1920,1080"},
            {"unknown key", "state=normal;scale=2;screen=0,0,1920,1080;program=./x"},
            {"unknown state", "state=minimized;scale=2;screen=0,0,1920,1080"},
            {"state in capitals", "state=Maximized;scale=2;screen=0,0,1920,1080"},
            {"scale below 1", "state=normal;scale=0.5;screen=0,0,1920,1080"},
            {"scale above 4", "state=normal;scale=4.01;screen=0,0,1920,1080"},
            {"negative scale", "state=normal;scale=-2;screen=0,0,1920,1080"},
            {"comma decimal", "state=normal;scale=2,5;screen=0,0,1920,1080"},
            {"exponent", "state=normal;scale=2e0;screen=0,0,1920,1080"},
            {"not a number", "state=normal;scale=nan;screen=0,0,1920,1080"},
            {"infinite", "state=normal;scale=inf;screen=0,0,1920,1080"},
            {"blank around", "state=normal; scale=2;screen=0,0,1920,1080"},
            {"trailing separator", "state=normal;scale=2;screen=0,0,1920,1080;"},
            {"three numbers", "state=normal;scale=2;screen=0,0,1920"},
            {"zero width", "state=normal;scale=2;screen=0,0,0,1080"},
            {"negative height", "state=normal;scale=2;screen=0,0,1920,-1080"},
            {"beyond any desktop", "state=normal;scale=2;screen=0,0,9999999,1080"},
            {"overflowing digits", "state=normal;scale=2;screen=0,0,99999999999,1080"},
            {"a path", "state=normal;scale=2;screen=/tmp/x"},
            {"line end after the screen", "state=normal;scale=2;screen=0,0,1920,1080\n"},
            {"line end after the scale", "state=normal;screen=0,0,1920,1080;scale=2\n"},
            {"line end after the state", "scale=2;screen=0,0,1920,1080;state=normal\n"},
        };
        // Structured bindings split each pair. QString::fromUtf8 turns the text into the QString
        // the column expects.
        for (const auto& [name, text] : refused)
            QTest::newRow(name) << QString::fromUtf8(text) << false << none;
        // The scale is numerically 2 followed by 300 zeros, so this row is refused only because of
        // the text's length.
        QTest::newRow("far too long") << "state=normal;scale=2." + QString(300, QLatin1Char('0')) + ";screen=0,0,1,1"
                                      << false << none;
    }
    void readsOnlyExactValues()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(WindowHandOver, expected);
        const std::optional<WindowHandOver> read = ParseWindowHandOver(text);
        QCOMPARE(read.has_value(), taken);
        // Only accepted rows compare the value. The comparison relies on WindowHandOver's
        // operator==.
        if (taken)
            QVERIFY(*read == expected);
    }

    // What the marathon writes, a task program reads back as it was, to a millionth of the
    // scale; a scale beyond the programs' range is handed over as the nearest they take.
    void writtenValuesReadBack_data()
    {
        QTest::addColumn<WindowHandOver>("written");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("scale");
        QTest::newRow("plain") << WindowHandOver{State::Normal, 1.0, QRect(0, 0, 1280, 1024)}
                               << "state=normal;scale=1;screen=0,0,1280,1024" << 1.0;
        // The scale is written to six decimals. For example, 1080/530 = 2.0377358… is written as
        // 2.037736, and that rounded value is what reads back.
        QTest::newRow("fraction") << WindowHandOver{State::Maximized, 1080.0 / 530, QRect(0, 0, 1920, 1080)}
                                  << "state=maximized;scale=2.037736;screen=0,0,1920,1080" << 2.037736;
        QTest::newRow("half") << WindowHandOver{State::FullScreen, 2.5, QRect(1920, 0, 1920, 1080)}
                              << "state=fullscreen;scale=2.5;screen=1920,0,1920,1080" << 2.5;
        // Scales beyond the range are written clamped: 5.4 becomes 4, and the 0.8 in the next row
        // becomes 1.
        QTest::newRow("huge screen") << WindowHandOver{State::Maximized, 5.4, QRect(0, 0, 7680, 4320)}
                                     << "state=maximized;scale=4;screen=0,0,7680,4320" << 4.0;
        QTest::newRow("shrunk window") << WindowHandOver{State::Normal, 0.8, QRect(0, 0, 800, 600)}
                                       << "state=normal;scale=1;screen=0,0,800,600" << 1.0;
    }
    void writtenValuesReadBack()
    {
        QFETCH(WindowHandOver, written);
        QFETCH(QString, text);
        QFETCH(double, scale);
        // The formatted text must match exactly, not just parse to the same value.
        QCOMPARE(FormatWindowHandOver(written), text);
        const std::optional<WindowHandOver> read = ParseWindowHandOver(FormatWindowHandOver(written));
        QVERIFY(read);
        QCOMPARE(read->state, written.state);
        QCOMPARE(read->screen, written.screen);
        // The expected scale comes from the data column, not from written.scale, because
        // formatting rounds and clamps the scale. QCOMPARE on doubles compares fuzzily.
        QCOMPARE(read->scale, scale);
    }
};

// The slots use no widgets, so a core application is enough to run them.
QTEST_GUILESS_MAIN(WindowHandOverTest)
#include "tst_windowhandover.moc"
