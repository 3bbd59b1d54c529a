#include "application.h"
#include "fakedialogs.h"
#include "find.h"
#include "mainpage.h"
#include "rowbar.h"
#include "rowfilesnews.h"
#include "scoreboard.h"
#include "scoreboardwindow.h"
#include "screens.h"
#include "workdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

const QColor LitColor(255, 226, 120);

// The main page in front, as the teacher has it when a marathon begins.
Screen* ShowPage(const Screens& screens)
{
    Screen* page = screens.mainPage();
    page->show();
    QApplication::setActiveWindow(page);
    QCoreApplication::processEvents();
    return page;
}

ScoreboardWindow* Board(const Screens& screens) { return screens.scoreboard()->window(); }

ScoreboardWindow* OpenBoard(const Screens& screens)
{
    screens.scoreboard()->open(screens.mainPage());
    ScoreboardWindow* board = Board(screens);
    if (!QTest::qWaitForWindowExposed(board))
        qFatal("the board never came up");
    return board;
}

QString Text(const QWidget* board, const QString& name) { return FindOrFail<QLabel>(board, name)->text(); }

void WriteRows(const QByteArray& r1, const QByteArray& r2, const QByteArray& r3)
{
    WriteBytes(QStringLiteral("1.txt"), r1);
    WriteBytes(QStringLiteral("2.txt"), r2);
    WriteBytes(QStringLiteral("3.txt"), r3);
}

// A task program's finish, as another process does it.
void AppendFromAnotherProgram(const char* value, int row)
{
    QCOMPARE(QProcess::execute(QStringLiteral(APPEND_HELPER), {QString::number(row), QString::fromLatin1(value), "1"}), 0);
}

// Counts what is painted on the board, children included.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* board)
    {
        board->installEventFilter(this);
        for (QWidget* child : board->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class ScoreboardWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        SetUpApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { dir_.emplace(); }
    void cleanup() { dir_.reset(); }

    // F5 brings the board up beside the screen in use, F5 again only raises it, and F5 on the
    // board closes it; none of it moves the marathon from the screen it is on.
    void f5OpensRaisesAndClosesTheBoard()
    {
        Screens screens;
        Screen* page = ShowPage(screens);
        QVERIFY(!Board(screens));
        QTest::keyClick(page, Qt::Key_F5);
        QPointer<ScoreboardWindow> board = Board(screens);
        QVERIFY(board);
        QVERIFY(QTest::qWaitForWindowExposed(board));
        QCOMPARE(board->windowTitle(), QStringLiteral("Табло марафона"));
        QVERIFY(board->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(page->isVisible());

        // This platform activates every window it shows; that the keyboard stays where it was
        // is seen on a real X server.
        QApplication::setActiveWindow(page);
        QTest::keyClick(page, Qt::Key_F5);
        QCOMPARE(Board(screens), board.data());
        int boards = 0;
        for (const QWidget* w : QApplication::topLevelWidgets())
            boards += w->objectName() == QStringLiteral("Scoreboard") && w->isVisible();
        QCOMPARE(boards, 1);

        // The teacher clicks the board and presses F5 there.
        QApplication::setActiveWindow(board);
        QTest::keyClick(board, Qt::Key_F5);
        QTRY_VERIFY(!board);
        QVERIFY(!Board(screens));
        QVERIFY(page->isVisible());
        for (Screen* screen : screens.all())
            QCOMPARE(screen->isVisible(), screen == page);

        // Any screen of the marathon answers F5; the close box closes the board too.
        page->hide();
        Screen* results = screens.get(QStringLiteral("Form14"));
        results->show();
        QApplication::setActiveWindow(results);
        QTest::keyClick(results, Qt::Key_F5);
        board = Board(screens);
        QVERIFY(board);
        board->close();
        QTRY_VERIFY(!board);
    }

    // A name being typed keeps the keys: F5 waits until the name is kept.
    void f5WaitsWhileANameIsEdited()
    {
        Screens screens;
        ShowPage(screens);
        auto* list = FindOrFail<QListWidget>(screens.mainPage(), QStringLiteral("CheckListBox2"));
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_F2);
        QVERIFY(static_cast<MainPage*>(screens.mainPage())->isEditingName());
        auto* editor = qobject_cast<QWidget*>(list->indexWidget(list->currentIndex()));
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_F5);
        QVERIFY(!Board(screens));
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!static_cast<MainPage*>(screens.mainPage())->isEditingName());
        QTest::keyClick(list, Qt::Key_F5);
        QVERIFY(Board(screens));
    }

    void mainPageButtonOpensTheBoard()
    {
        Screens screens;
        ShowPage(screens);
        auto* button = FindOrFail<QAbstractButton>(screens.mainPage(), QStringLiteral("ScoreboardButton"));
        QCOMPARE(button->accessibleName(), QStringLiteral("Табло"));
        QCOMPARE(button->toolTip(), QStringLiteral("Табло"));
        button->click();
        QVERIFY(Board(screens));
        QVERIFY(Board(screens)->isVisible());
    }

    // What another program appends shows by itself, and what the start button empties shows
    // at once as zeros; the leader follows, a row that has no total included.
    void boardFollowsTheRowFiles()
    {
        WriteRows("3\r\n5\r\n", "4\r\n", "2\r\n2\r\n");
        Screens screens;
        ShowPage(screens);
        ScoreboardWindow* board = OpenBoard(screens);
        QCOMPARE(Text(board, "Total1"), QStringLiteral("8"));
        QCOMPARE(Text(board, "Count1"), QStringLiteral("заданий: 2"));
        QCOMPARE(Text(board, "Leader"), QStringLiteral("Лидер: 1 РЯД"));

        AppendFromAnotherProgram("7", 2);
        QTRY_COMPARE_WITH_TIMEOUT(Text(board, "Total2"), QStringLiteral("11"), 5000);
        QCOMPARE(Text(board, "Count2"), QStringLiteral("заданий: 2"));
        QCOMPARE(Text(board, "Leader"), QStringLiteral("Лидер: 2 РЯД"));

        AppendFromAnotherProgram("3", 1);
        QTRY_COMPARE_WITH_TIMEOUT(Text(board, "Leader"), QStringLiteral("Лидеры: 1 и 2 РЯД"), 5000);

        QFile::remove(QStringLiteral("3.txt"));
        QVERIFY(QDir().mkdir(QStringLiteral("3.txt")));
        QTRY_COMPARE_WITH_TIMEOUT(Text(board, "Condition3"), QStringLiteral("не обычный файл"), 5000);
        QCOMPARE(Text(board, "Total3"), QString());
        QCOMPARE(Text(board, "Count3"), QString());
        QCOMPARE(Text(board, "Leader"), QStringLiteral("Лидер не определён"));
        QVERIFY(!board->findChild<RowBar*>(QStringLiteral("Bar3"))->value());
        QVERIFY(QDir().rmdir(QStringLiteral("3.txt")));

        // No wait: the start's news reads the three emptied files there and then.
        FindOrFail<QAbstractButton>(screens.mainPage(), QStringLiteral("SpeedButton1"))->click();
        for (int row = 1; row <= 3; ++row) {
            QCOMPARE(Text(board, QStringLiteral("Total%1").arg(row)), QStringLiteral("0"));
            QCOMPARE(Text(board, QStringLiteral("Count%1").arg(row)), QStringLiteral("заданий: 0"));
        }
        QCOMPARE(Text(board, "Leader"), QStringLiteral("Все ряды набрали поровну"));
    }

    // Ctrl+Z after a start pressed by mistake brings the old totals back on the board at once,
    // as the start's zeros came; and the board goes with the marathon.
    void boardShowsARestoreAtOnceAndEndsWithTheMarathon()
    {
        WriteRows("3\r\n5\r\n", "-1\r\n", "");
        FakeDialogs fake;
        fake.replies = {true};
        QPointer<ScoreboardWindow> board;
        {
            Screens screens;
            ShowPage(screens);
            board = OpenBoard(screens);
            QCOMPARE(Text(board, "Total1"), QStringLiteral("8"));
            FindOrFail<QAbstractButton>(screens.mainPage(), QStringLiteral("SpeedButton1"))->click();
            QCOMPARE(Text(board, "Total1"), QStringLiteral("0"));

            Screen* lots = screens.get(QStringLiteral("Form3"));
            QApplication::setActiveWindow(lots);
            QTest::keyClick(lots, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(fake.questions.size(), 1);
            QCOMPARE(Text(board, "Total1"), QStringLiteral("8"));
            QCOMPARE(Text(board, "Count1"), QStringLiteral("заданий: 2"));
            QCOMPARE(Text(board, "Total2"), QStringLiteral("-1"));
            QCOMPARE(Text(board, "Leader"), QStringLiteral("Лидер: 1 РЯД"));
            QVERIFY(board->isVisible());
        }
        QVERIFY(!board);
    }

    // The bars share one zero line: a positive total to its right, a negative one to its left,
    // and a total of nothing on the line itself.
    void barsStandOnOneZeroLine()
    {
        WriteRows("8\r\n", "-3\r\n", "");
        Screens screens;
        ScoreboardWindow* board = OpenBoard(screens);
        const RowBar* bars[3] = {FindOrFail<RowBar>(board, QStringLiteral("Bar1")), FindOrFail<RowBar>(board, QStringLiteral("Bar2")),
                                 FindOrFail<RowBar>(board, QStringLiteral("Bar3"))};
        QTRY_COMPARE(bars[0]->value().value_or(0), 8.0);
        QCOMPARE(bars[1]->value().value_or(0), -3.0);
        QCOMPARE(bars[0]->zeroX(), bars[1]->zeroX());
        QCOMPARE(bars[0]->zeroX(), bars[2]->zeroX());
        QVERIFY(bars[0]->endX() > bars[0]->zeroX());
        QVERIFY(bars[1]->endX() < bars[1]->zeroX());
        QCOMPARE(bars[2]->endX(), bars[2]->zeroX());
        // The longest bar nearly fills its room: the scale is the totals', not a fixed one.
        QVERIFY(bars[0]->endX() - bars[1]->endX() > bars[0]->width() * 3 / 4);
    }

    // With nothing changing nothing is drawn, the once-a-second look included; a score grows
    // its bar and lights the row that scored, for a moment only.
    void nothingIsDrawnUntilARowScores()
    {
        WriteRows("1\r\n", "1\r\n", "1\r\n");
        Screens screens;
        ScoreboardWindow* board = OpenBoard(screens);
        QTest::qWait(200);
        PaintCounter counter(board);
        QTest::qWait(2500);
        QCOMPARE(counter.paints, 0);

        auto* band3 = FindOrFail<QWidget>(board, QStringLiteral("Band3"));
        AppendFromAnotherProgram("4", 3);
        QTRY_COMPARE_WITH_TIMEOUT(Text(board, "Total3"), QStringLiteral("5"), 5000);
        QCOMPARE(band3->palette().color(QPalette::Window), LitColor);
        QVERIFY(FindOrFail<QWidget>(board, QStringLiteral("Band1"))->palette().color(QPalette::Window) != LitColor);
        QTRY_VERIFY(counter.paints > 0);
        QTRY_VERIFY_WITH_TIMEOUT(band3->palette().color(QPalette::Window) != LitColor, 5000);
        QTRY_COMPARE(FindOrFail<RowBar>(board, QStringLiteral("Bar3"))->value().value_or(0), 5.0);
    }

    // Beside a laptop's own screen a projector: the board goes full screen on the screen the
    // marathon is not on. On one screen it is a window like the others.
    void boardTakesTheOtherScreen()
    {
        Screens screens;
        Screen* page = ShowPage(screens);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        // The run on two screens says so, so a screen configuration that failed to load
        // cannot pass for the one-screen case.
        const QList<QScreen*> all = QGuiApplication::screens();
        const int expected = qEnvironmentVariableIsSet("EXPECTED_SCREENS") ? qEnvironmentVariableIntValue("EXPECTED_SCREENS") : 1;
        QCOMPARE(all.size(), expected);
        screens.scoreboard()->open(page);
        ScoreboardWindow* board = Board(screens);
        QVERIFY(QTest::qWaitForWindowExposed(board));
        if (all.size() == 1) {
            QVERIFY(!board->isFullScreen());
            QCOMPARE(board->size(), board->designedSize());
            QTest::keyClick(board, Qt::Key_F11);
            QVERIFY(board->isFullScreen());
            return;
        }
        QCOMPARE(page->screen(), all[0]);
        QVERIFY(board->isFullScreen());
        QCOMPARE(board->screen(), all[1]);
        QTRY_COMPARE(board->geometry(), all[1]->geometry());
        board->close();
        QTRY_VERIFY(!Board(screens));

        // The marathon moved to the second screen: the board takes the first.
        page->move(all[1]->geometry().topLeft() + QPoint(20, 20));
        QTRY_COMPARE(page->screen(), all[1]);
        screens.scoreboard()->open(page);
        board = Board(screens);
        QVERIFY(board->isFullScreen());
        QCOMPARE(board->screen(), all[0]);
    }

private:
    std::optional<WorkDir> dir_;
};

QTEST_MAIN(ScoreboardWindowTest)
#include "tst_scoreboard_window.moc"
