/*
 * Checks the marathon enlarged for a projector: every screen is swept for cut text, a long class
 * list must fit its lists, scale and maximised state must pass from screen to screen, keys and
 * tooltips must do what they say, and the scoreboard must stay whole. Each test builds its own
 * Screens inside a fresh WorkDir, and any files the test writes, such as the class list or the row
 * totals, are written before that Screens object is built so the screens read them. The data
 * functions build a throwaway Screens only to list screen names, and each data row then gets a
 * fresh Screens.
 */
#include "application.h"
#include "fitteditems.h"
#include "pictures.h"
#include "projector.h"
#include "roster.h"
#include "screen.h"
#include "scoreboard.h"
#include "scoreboardwindow.h"
#include "screens.h"
#include "workdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

// The marathon on a classroom projector: enlarged screens stay whole and readable, and the
// enlargement follows the teacher from screen to screen.
class MarathonProjectorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        SetUpApplication();
        // Hiding the last visible screen while moving between screens must not end the
        // application.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { dir_.emplace(); }
    void cleanup() { dir_.reset(); }

    void everyPictureIsInTheProgram() { VerifyEveryPictureOpens(QStringLiteral(PICTURES_QRC)); }

    // There is one data row per screen, named by its object name; this Screens object is only used
    // for the names.
    void noTextIsCutAtAnySize_data()
    {
        QTest::addColumn<QString>("screen");
        const Screens screens;
        for (const Screen* s : screens.all())
            QTest::newRow(qPrintable(s->objectName())) << s->objectName();
    }
    void noTextIsCutAtAnySize()
    {
        QFETCH(QString, screen);
        // A fresh Screens for each row means that resizing done for one screen does not carry over
        // to the next.
        Screens screens;
        const QStringList cut = SweepForCutTexts(*screens.get(screen));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // A real class: more names than a list shows, and names far longer than its line. The
    // lists keep their designed places and fonts at every size, scroll up and down but never
    // sideways, and show every name in the list's one type size: whole, else as surname and
    // initials, and cut with «…» only past that; the whole name is always its tooltip.
    void longRosterFitsItsListsAtAnySize()
    {
        // The second row mixes a name that always fits, middle-length names and one name longer
        // than any list line at these sizes.
        const QStringList second{QStringLiteral("Ли Ян"), QStringLiteral("Григорьева Анна"), QStringLiteral("Ким Александра Константиновна"),
                                 QStringLiteral("Васильева-Орлова Ирина"), QStringLiteral("Константинопольский Владислав"),
                                 QStringLiteral("Константинопольская-Бестужева-Рюмина Александра-Мария Владиславовна фон Остен")};
        QByteArray file = "1 ряд\n";
        // Forty names in row 1 are more than its list shows, so only that list must scroll
        // vertically.
        for (int i = 1; i <= 40; ++i)
            file += QStringLiteral("Ученик номер %1\n").arg(i).toUtf8();
        file += "2 ряд\n" + second.join(QLatin1Char('\n')).toUtf8() + "\n";
        WriteBytes(QStringLiteral("Список класса.txt"), file);
        Screens screens;
        Screen& page = *screens.mainPage();
        const QStringList cut = SweepForCutTexts(page);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));

        // These are the two lists' places in designed pixels, scaled by the page's scale for
        // comparison.
        const QRect designed[] = {{80, 256, 169, 169}, {272, 256, 153, 169}};
        for (const qreal scale : {1.0, 1.7, 2.6}) {
            page.resize(page.designedSize() * scale);
            int fittedWhole = 0;
            int shortened = 0;
            for (int row = 1; row <= 2; ++row) {
                auto* list = page.findChild<QListWidget*>(QStringLiteral("CheckListBox%1").arg(row));
                // One pixel of difference is allowed for rounding the scaled place.
                const QRect place(designed[row - 1].topLeft() * page.scale(), designed[row - 1].size() * page.scale());
                QVERIFY(qAbs(list->width() - place.width()) <= 1 && qAbs(list->height() - place.height()) <= 1);
                // The list font is 16 designed pixels times the scale, rounded, so at a scale of
                // 1.7 it is 27.
                QCOMPARE(list->font().pixelSize(), qRound(16 * page.scale()));
                // A maximum of 0 means the list can never scroll sideways.
                QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
                QCOMPARE(list->verticalScrollBar()->maximum() > 0, row == 1);
                const auto* fitting = qobject_cast<const FittingItemDelegate*>(list->itemDelegate());
                QVERIFY(fitting);
                const QFontMetrics metrics(list->font());
                for (int i = 0; i < list->count(); ++i) {
                    const QString name = list->item(i)->text();
                    // shown() reports the text, font and room that the delegate draws with, so the
                    // checks below test what is really painted.
                    const FittingItemDelegate::Shown shown = fitting->shown(list, list->model()->index(i, 0));
                    QCOMPARE(shown.font.pixelSize(), list->font().pixelSize());
                    QCOMPARE(shown.font.stretch(), list->font().stretch());
                    QCOMPARE(list->item(i)->toolTip(), name);
                    const int room = shown.room.width();
                    // The cases are tried in order: the whole name if it fits, else the surname
                    // with initials if that fits, else a prefix of the short form followed by «…»,
                    // with chopped(1) removing the ellipsis before comparing.
                    if (metrics.horizontalAdvance(name) <= room) {
                        QCOMPARE(shown.text, name);
                        ++fittedWhole;
                    } else if (metrics.horizontalAdvance(ShortName(name)) <= room) {
                        QCOMPARE(shown.text, ShortName(name));
                        ++shortened;
                    } else {
                        QVERIFY2(shown.text.endsWith(QChar(0x2026)) && ShortName(name).startsWith(shown.text.chopped(1)),
                                 qPrintable(shown.text));
                    }
                }
            }
            // The class above has names of both kinds at every one of these sizes.
            QVERIFY2(fittedWhole > 0 && shortened > 0, qPrintable(QStringLiteral("%1 %2 %3").arg(scale).arg(fittedWhole).arg(shortened)));
        }
    }

    // This reuses the per-screen rows of the cut-text test.
    void fittingIsUndoneWhenTheScreenIsMadeSmallAgain_data() { noTextIsCutAtAnySize_data(); }
    void fittingIsUndoneWhenTheScreenIsMadeSmallAgain()
    {
        QFETCH(QString, screen);
        Screens screens;
        VerifyFittingIsUndone(*screens.get(screen));
    }

    // Maximised once, the marathon stays maximised from the main page on.
    void maximisedMainPageHandsItsStateToTheDrawingOfLots()
    {
        Screens screens;
        Screen* main = screens.mainPage();
        main->showMaximized();
        // SpeedButton1 on the main page leads to Form3, which must open maximised too.
        main->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))->click();
        QVERIFY(screens.get(QStringLiteral("Form3"))->isVisible());
        QVERIFY(screens.get(QStringLiteral("Form3"))->isMaximized());
    }

    void enlargedScreenHandsItsScaleToTheNext()
    {
        Screens screens;
        Screen* lots = screens.get(QStringLiteral("Form3"));
        lots->show();
        // At 1.1 times the designed size, the next screen's scale must match within 0.01.
        lots->resize(lots->designedSize() * 1.1);
        lots->findChild<QAbstractButton*>(QStringLiteral("SpeedButton4"))->click();
        Screen* menu = screens.get(QStringLiteral("Form4"));
        QVERIFY(menu->isVisible());
        QVERIFY(qAbs(menu->scale() - lots->scale()) < 0.01);
    }

    // The teacher's scale goes round the whole marathon as the number it was: every screen that
    // fits opens at its designed size times that scale, one that does not fit is shown as large
    // as the desktop allows without lowering the scale handed on, and the main page comes back
    // at the size it was left at, to the pixel.
    void roundTripThroughEveryScreenEndsAtTheStartingSize_data()
    {
        QTest::addColumn<QSize>("start");
        // Three starting sizes cover a main page of designed shape, one wider than designed, and
        // one large enough that the results screen cannot fit on the desktop.
        QTest::newRow("designed shape, every screen fits") << QSize(915, 689);
        QTest::newRow("wider than designed") << QSize(1500, 900);
        QTest::newRow("results larger than the desktop") << QSize(1400, 1040);
    }
    void roundTripThroughEveryScreenEndsAtTheStartingSize()
    {
        QFETCH(QSize, start);
        Screens screens;
        Screen* main = screens.mainPage();
        main->show();
        main->resize(start);
        // The scale is read once after the resize, and every screen on the round is compared
        // against it.
        const qreal scale = main->scale();
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        // Each pair names the screen that must be visible and the button clicked on it; the 20
        // moves pass through 14 distinct screens and end back on the main page.
        const char* const moves[][2] = {
            {"Form1", "SpeedButton1"}, {"Form3", "SpeedButton4"}, {"Form4", "SpeedButton1"}, {"Form5", "SpeedButton1"},
            {"Form4", "SpeedButton2"}, {"Form6", "SpeedButton1"}, {"Form4", "SpeedButton3"}, {"Form7", "SpeedButton1"},
            {"Form4", "SpeedButton7"}, {"Form8", "SpeedButton1"}, {"Form9", "SpeedButton4"}, {"Form8", "SpeedButton2"},
            {"Form10", "SpeedButton4"}, {"Form8", "SpeedButton3"}, {"Form11", "SpeedButton4"},
            {"Form8", "SpeedButton7"}, {"Form12", "SpeedButton7"}, {"Form13", "SpeedButton7"},
            {"Form15", "SpeedButton7"}, {"Form14", "SpeedButton4"},
        };
        QSet<QString> visited;
        for (const auto& [from, control] : moves) {
            Screen* source = screens.get(QString::fromLatin1(from));
            QVERIFY2(source->isVisible(), from);
            visited.insert(source->objectName());
            source->findChild<QAbstractButton*>(QLatin1String(control))->click();
            // After each click exactly one screen is expected to be visible, and the first visible
            // one is taken as the screen just opened.
            const auto shown = std::find_if(screens.all().begin(), screens.all().end(),
                                            [](const Screen* s) { return s->isVisible(); });
            QVERIFY(shown != screens.all().end());
            const QSize designed = (*shown)->designedSize();
            // For example, a designed size of 915×689 at scale 1.5 gives 1373×1034, since qRound
            // rounds 1372.5 and 1033.5 up.
            const QSize wanted(qRound(designed.width() * scale), qRound(designed.height() * scale));
            // Room for the window within the desktop, in the frame the platform gives it.
            const QRect outer = (*shown)->frameGeometry();
            const QRect inner = (*shown)->geometry();
            // The window frame is subtracted from the desktop, because the size being compared is
            // the client size.
            const QSize room = desktop.size() - (outer.size() - inner.size());
            // The main page is left out here, because it must return to its starting size, which
            // is checked after the loop.
            if (*shown != main)
                QCOMPARE((*shown)->size(), wanted.boundedTo(room));
        }
        QCOMPARE(visited.size(), 14);
        QVERIFY(main->isVisible());
        QCOMPARE(main->size(), start);
        // The scale is compared exactly, not within a tolerance.
        QCOMPARE(main->scale(), scale);
    }

    void f11AndEscapeSwitchFullScreen()
    {
        Screens screens;
        VerifyFullScreenKeys(*screens.mainPage());
    }

    // The results' last total still decides the leader from an Escape typed into it in full
    // screen: the field sees the key first.
    void escapeInTheLastTotalStaysWithTheField()
    {
        // In full screen, Escape is also a full-screen key, so this checks that the focused field
        // handles it first.
        Screens screens;
        Screen* results = screens.get(QStringLiteral("Form14"));
        results->showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        const auto field = [&](const char* name) { return results->findChild<QLineEdit*>(QLatin1String(name)); };
        field("Edit1")->setText(QStringLiteral("1"));
        field("Edit2")->setText(QStringLiteral("2"));
        field("Edit3")->setText(QStringLiteral("7"));
        field("Edit3")->setFocus();
        QTest::keyClick(field("Edit3"), Qt::Key_Escape);
        // With totals 1, 2 and 7, the third row leads.
        QCOMPARE(results->findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("3 ряд"));
    }

    void qtsOwnWordsAreRussian()
    {
        Screens screens;
        Screen* results = screens.get(QStringLiteral("Form14"));
        results->show();
        VerifyQtSpeaksRussian(*results);
    }

    void pictureButtonsSayWhatTheyDo()
    {
        Screens screens;
        for (const Screen* screen : screens.all())
            VerifyPictureButtonsSayWhatTheyDo(*screen);
        // The check of every screen is followed by one button's tooltip wording.
        const auto* die = screens.get(QStringLiteral("Form14"))->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"));
        QVERIFY(die->toolTip().startsWith(QStringLiteral("Подсчитать итоги")));
    }

    // Each arrow's hint names the screen it leads to, by that screen's title.
    void arrowsNameTheScreenTheyLeadTo_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("arrow");
        // Each pair is a screen and an arrow button on it, making twelve data rows.
        const char* const arrows[][2] = {
            {"Form3", "SpeedButton4"},  {"Form4", "SpeedButton4"},  {"Form4", "SpeedButton7"},
            {"Form8", "SpeedButton4"},  {"Form8", "SpeedButton7"},  {"Form12", "SpeedButton4"},
            {"Form12", "SpeedButton7"}, {"Form13", "SpeedButton4"}, {"Form13", "SpeedButton7"},
            {"Form15", "SpeedButton4"}, {"Form15", "SpeedButton7"}, {"Form14", "SpeedButton4"},
        };
        for (const auto& [screen, arrow] : arrows)
            QTest::addRow("%s %s", screen, arrow) << screen << arrow;
    }
    void arrowsNameTheScreenTheyLeadTo()
    {
        QFETCH(QString, screen);
        QFETCH(QString, arrow);
        Screens screens;
        Screen* from = screens.get(screen);
        from->show();
        auto* button = from->findChild<QAbstractButton*>(arrow);
        const QString hint = button->toolTip();
        button->click();
        const auto to = std::find_if(screens.all().begin(), screens.all().end(),
                                     [](const Screen* s) { return s->isVisible(); });
        QVERIFY(to != screens.all().end());
        // The hint must contain the title of whichever screen became visible, in «» quotes.
        QVERIFY2(hint.contains(QStringLiteral("«%1»").arg((*to)->windowTitle())), qPrintable(hint));
    }

    // The board on the wall: a full class of long names, the widest totals and every reason a
    // row can have no total, whole at every size; and a usual total keeps its large digits.
    void scoreboardIsWholeAtAnySize_data()
    {
        QTest::addColumn<QByteArray>("row1");
        QTest::addColumn<QByteArray>("row2");
        QTest::addColumn<bool>("folder3");
        // The extreme 32-bit integer totals in CRLF files test the widest numbers, with row 3
        // given -15.
        QTest::newRow("widest totals") << QByteArray("-2147483648\r\n") << QByteArray("2147483647\r\n") << false;
        // Here row 1 gets 100000 lines of 1 followed by a line "x", row 2 gets no file, and row 3
        // gets a folder named 3.txt.
        QTest::newRow("no totals") << QByteArray("1\r\n").repeated(100000) + "x\r\n" << QByteArray() << true;
    }
    void scoreboardIsWholeAtAnySize()
    {
        QFETCH(QByteArray, row1);
        QFETCH(QByteArray, row2);
        QFETCH(bool, folder3);
        WriteBytes(QStringLiteral("1.txt"), row1);
        if (!row2.isEmpty())
            WriteBytes(QStringLiteral("2.txt"), row2);
        if (folder3)
            QVERIFY(QDir().mkdir(QStringLiteral("3.txt")));
        else
            WriteBytes(QStringLiteral("3.txt"), "-15\r\n");
        QByteArray roster;
        // Three rows of 40 long names fill every column of the board.
        for (int row = 1; row <= 3; ++row) {
            roster += QByteArray::number(row) + " ряд\n";
            for (int i = 1; i <= 40; ++i)
                roster += QStringLiteral("Константинопольская-Бестужева Александра-Мария %1\n").arg(i).toUtf8();
        }
        WriteBytes(QStringLiteral("Список класса.txt"), roster);

        Screens screens;
        screens.scoreboard()->open(screens.mainPage());
        ScoreboardWindow& board = *screens.scoreboard()->window();
        const QStringList cut = SweepForCutTexts(board);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        auto* names = board.findChild<QLabel*>(QStringLiteral("Names2"));
        // Forty names are more than the label lists, so it ends with a note about the rest.
        QVERIFY(names->text().contains(QStringLiteral("и ещё")));
        if (folder3)
            return;
        auto* total = board.findChild<QLabel*>(QStringLiteral("Total3"));
        QCOMPARE(total->text(), QStringLiteral("-15"));
        // At each font step, the total's digits stay at 92 designed pixels times the board's
        // scale, rounded, so a scale of 1.5 gives 138.
        for (const qreal scale : FontSteps(board)) {
            board.resize(board.designedSize() * scale);
            QCOMPARE(total->font().pixelSize(), int(std::lround(92 * board.scale())));
        }
    }

    void picturesAreNamedImages()
    {
        Screens screens;
        VerifyPicturesAreNamedImages(*screens.get(QStringLiteral("Form14")), {"Image1", "Image2"});
        VerifyPicturesAreNamedImages(*screens.mainPage(), {"Image1"});
    }

private:
    // This is recreated for each test in init and destroyed in cleanup, like the one in the tasks
    // test.
    std::optional<WorkDir> dir_;
};

QTEST_MAIN(MarathonProjectorTest)
#include "tst_projector.moc"
