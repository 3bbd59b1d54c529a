#include "application.h"
#include "constructor_variants.h"
#include "constructor_window.h"
#include "locomotive_variants.h"
#include "locomotive_window.h"
#include "pyramid_variants.h"
#include "pyramid_window.h"
#include "scoreboard.h"
#include "scoreboardwindow.h"
#include "screens.h"
#include "workdir.h"

#include <QApplication>
#include <QPointer>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The first control of a window's tab order that can take the keyboard.
QWidget* FirstInTabOrder(QWidget* window)
{
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled())
            return w;
    }
    return nullptr;
}

} // namespace

// Run on an X server with no window manager: nothing activates a window there but the program
// itself, so a window that only shows itself never gets the keyboard.
class FirstFocusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "this suite needs a real X server");
        SetUpApplication();
    }

    // The premise: a window merely shown stays inactive here, so the checks below can fail.
    void aWindowOnlyShownGetsNoKeyboard()
    {
        LocomotiveWindow window(LocomotiveVariants()[0]);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300);
        QVERIFY(!window.isActiveWindow());
    }

    void eachTaskProgramOpensWithTheFocusInItsFirstControl_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("row");
        const char* const programs[] = {"constructor", "pyramid", "locomotive"};
        for (int p = 0; p < 3; ++p) {
            for (int row = 1; row <= 3; ++row)
                QTest::addRow("%s %d", programs[p], row) << p << row;
        }
    }
    void eachTaskProgramOpensWithTheFocusInItsFirstControl()
    {
        QFETCH(int, program);
        QFETCH(int, row);
        std::unique_ptr<QWidget> window;
        if (program == 0)
            window = std::make_unique<ConstructorWindow>(ConstructorVariants()[row - 1]);
        else if (program == 1)
            window = std::make_unique<PyramidWindow>(PyramidVariants()[row - 1]);
        else
            window = std::make_unique<LocomotiveWindow>(LocomotiveVariants()[row - 1]);
        ShowActivated(window.get());
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), 5000);
        QWidget* first = FirstInTabOrder(window.get());
        QVERIFY(first);
        if (program == 2)
            QCOMPARE(first->objectName(), QStringLiteral("Edit1"));
        QTRY_COMPARE(QApplication::focusWidget(), first);
        window->hide();
        QTest::qWait(50);
    }

    // The board comes up on the wall while a row types an answer or the teacher a name: the
    // keyboard stays where it was, also when F5 only brings the board to the front.
    void theBoardComesUpWithoutTakingTheKeyboard()
    {
        WorkDir dir;
        Screens screens;
        Screen* page = screens.mainPage();
        ShowActivated(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->isActiveWindow(), 5000);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(page, Qt::Key_F5);
        QPointer<ScoreboardWindow> board = screens.scoreboard()->window();
        QVERIFY(board);
        QVERIFY(QTest::qWaitForWindowExposed(board));
        QTest::qWait(300);
        QVERIFY(page->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), focused);
        QTest::keyClick(page, Qt::Key_F5);
        QTest::qWait(300);
        QCOMPARE(screens.scoreboard()->window(), board.data());
        QVERIFY(page->isActiveWindow());
    }
};

QTEST_MAIN(FirstFocusTest)
#include "tst_first_focus.moc"
