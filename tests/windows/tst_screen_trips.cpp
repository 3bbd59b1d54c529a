#include "application.h"
#include "screen.h"
#include "screens.h"
#include "screentour.h"
#include "workdir.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

bool UnderWindowManager()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    return xprop.waitForFinished(10000) && xprop.readAllStandardOutput().contains("window id");
}

// The two screens that open at a designed place of their own rather than centred.
const QHash<QString, QPoint>& DesignedWindowPlaces()
{
    static const QHash<QString, QPoint> places = {{"Form14", QPoint(150, 186)}, {"Form15", QPoint(270, 201)}};
    return places;
}

} // namespace

// A lesson's way through every screen and home again, on an X server with no window manager and
// under one (the same suite, run both ways): no screen moves the window, none misfits it.
class ScreenTripsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "this suite needs a real X server");
        SetUpApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // The main page left at its designed size, enlarged by hand, or made as large as the
    // desktop: every screen of the lesson opens fitted to its window, the designed ones centred
    // on the desktop or at their places, and the main page comes back where it was left.
    void roundTripEndsWhereItBegan_data()
    {
        QTest::addColumn<qreal>("enlargedBy");
        QTest::newRow("designed size") << 1.0;
        QTest::newRow("enlarged by hand") << 1.6;
        QTest::newRow("as large as the desktop") << 0.0;
    }
    void roundTripEndsWhereItBegan()
    {
        QFETCH(qreal, enlargedBy);
        const bool managed = UnderWindowManager();
        const QHash<QString, QRect> designed = DesignedPlaces();
        WorkDir dir;
        Screens screens;
        Screen* main = screens.mainPage();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        const QRect area = main->screen()->availableGeometry();
        // The window manager's frame, once it has put one round the window.
        if (managed)
            QTRY_VERIFY_WITH_TIMEOUT(main->frameGeometry() != main->geometry(), 10000);
        const QMargins frame(main->geometry().left() - main->frameGeometry().left(),
                             main->geometry().top() - main->frameGeometry().top(),
                             main->frameGeometry().right() - main->geometry().right(),
                             main->frameGeometry().bottom() - main->geometry().bottom());
        if (enlargedBy != 1.0) {
            QRect wanted = area.marginsRemoved(frame);
            if (enlargedBy > 0) {
                wanted.setSize(main->designedSize() * enlargedBy);
                wanted.moveCenter(main->geometry().center());
            }
            main->setGeometry(wanted);
            QTRY_COMPARE_WITH_TIMEOUT(main->geometry(), wanted, 10000);
        }
        const QRect left = main->geometry();
        const QPoint centre = main->frameGeometry().center();
        Screen* at = main;
        for (const QString& name : LessonTour()) {
            QTest::qWait(200);
            Screen* next = screens.get(name);
            SwitchScreen(at, next);
            at = next;
            QVERIFY(QTest::qWaitForWindowExposed(at));
            QTRY_COMPARE_WITH_TIMEOUT(MisfitOf(*at, designed), QString(), 5000);
            if (enlargedBy != 1.0 || at == main)
                continue;
            // Placed by its frame, whose margins are known only once the window manager has
            // framed it.
            const QString where = name + " at " + Describe(at->frameGeometry());
            if (managed)
                QTRY_VERIFY_WITH_TIMEOUT(at->frameGeometry() != at->geometry(), 10000);
            QCOMPARE(at->size(), at->designedSize());
            if (DesignedWindowPlaces().contains(name)) {
                QTRY_VERIFY2_WITH_TIMEOUT((at->frameGeometry().topLeft() - DesignedWindowPlaces().value(name))
                                                  .manhattanLength() <= 1,
                                          qPrintable(where), 10000);
            } else {
                QTRY_VERIFY2_WITH_TIMEOUT(std::abs(at->frameGeometry().center().x() - centre.x()) <= 1 &&
                                              std::abs(at->frameGeometry().center().y() - centre.y()) <= 1,
                                          qPrintable(where), 10000);
            }
        }
        QTRY_VERIFY2_WITH_TIMEOUT(WithinAPixel(main->geometry(), left),
                                  qPrintable(Describe(main->geometry()) + " after " + Describe(left)), 10000);
        main->hide();
    }
};

QTEST_MAIN(ScreenTripsTest)
#include "tst_screen_trips.moc"
