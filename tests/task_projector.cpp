// A task program on a classroom projector; built once per program, like the programs, with the
// program's window, row variants and pictures named by the build.
#include "application.h"
#include "handover.h"
#include "pictures.h"
#include "projector.h"
#include "workdir.h"
#include TASK_WINDOW_HEADER

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <optional>

class TaskProjectorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test's main has already built the application; this finishes setting it up once,
        // before the first test.
        SetUpApplication();
        // Without this, closing one test's window could end the application's event loop before
        // the later tests run.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // Qt calls init and cleanup around every test function and every data row, so each run gets
    // its own WorkDir, destroyed again in cleanup.
    void init() { dir_.emplace(); }
    void cleanup() { dir_.reset(); }

    // PICTURES_QRC comes from the build, like the window header and the variants.
    void everyPictureIsInTheProgram() { VerifyEveryPictureOpens(QStringLiteral(PICTURES_QRC)); }

    void noTextIsCutAtAnySize_data()
    {
        QTest::addColumn<int>("row");
        // Rows run from 1 to 3; the test body turns a row into an index with row - 1, so row 1
        // uses TaskVariants()[0].
        for (int row = 1; row <= 3; ++row)
            QTest::newRow(qPrintable(QStringLiteral("row %1").arg(row))) << row;
    }
    void noTextIsCutAtAnySize()
    {
        QFETCH(int, row);
        TaskWindow window(TaskVariants()[row - 1]);
        // Each entry of the returned list describes one cut text; joining them with newlines puts
        // all of them in the failure message.
        const QStringList cut = SweepForCutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // Reusing the data function gives this test the same three rows.
    void fittingIsUndoneWhenTheWindowIsMadeSmallAgain_data() { noTextIsCutAtAnySize_data(); }
    void fittingIsUndoneWhenTheWindowIsMadeSmallAgain()
    {
        QFETCH(int, row);
        TaskWindow window(TaskVariants()[row - 1]);
        VerifyFittingIsUndone(window);
    }

    // Started from the marathon, the program opens as the marathon stands, on its screen (the
    // second of two here); by hand, or with a value it cannot use, at its designed size as ever.
    void opensAsTheMarathonHandsItOver_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<qreal>("scale");
        // This is appended to every value that should reach the projector; the row "a screen not
        // there" names another geometry instead and expects the designed size.
        const QByteArray projector = ";screen=1280,0,1920,1080";
        QTest::newRow("none") << QByteArray() << "designed" << 1.0;
        QTest::newRow("1x") << "state=normal;scale=1" + projector << "on projector" << 1.0;
        QTest::newRow("a scale") << "state=normal;scale=1.5" + projector << "on projector" << 1.5;
        QTest::newRow("larger than the screen") << "state=normal;scale=3" + projector << "on projector" << 3.0;
        // The scale column is not read for the maximised and full-screen rows, so 0.0 only fills
        // the cell.
        QTest::newRow("maximised") << "state=maximized;scale=2.04" + projector << "maximised" << 0.0;
        QTest::newRow("full screen") << "state=fullscreen;scale=2.04" + projector << "full screen" << 0.0;
        // "maximised" is spelt with an s here, unlike the "maximized" of the row above, so the
        // value is not used and the window opens at its designed size.
        QTest::newRow("malformed") << "state=maximised;scale=2.04" + projector << "designed" << 1.0;
        QTest::newRow("scale out of range") << "state=normal;scale=5" + projector << "designed" << 1.0;
        QTest::newRow("a screen not there") << QByteArray("state=maximized;scale=2;screen=0,0,1920,1080")
                                            << "designed" << 1.0;
    }
    void opensAsTheMarathonHandsItOver()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, opens);
        QFETCH(qreal, scale);
        const QList<QScreen*> screens = QGuiApplication::screens();
        // The expectations need exactly two screens: the first is taken as the desk and the second
        // as the projector.
        QCOMPARE(screens.size(), 2);
        const QScreen* desk = screens[0];
        const QScreen* projector = screens[1];
        // A null QByteArray means the variable must be absent, which is not the same as being set
        // to an empty value.
        if (value.isNull())
            qunsetenv("MARATHON_WINDOW");
        else
            qputenv("MARATHON_WINDOW", value);
        TaskWindow window(TaskVariants()[0]);
        ShowTaskWindow(window);
        // The variable is set before the window is built and shown, and removed right afterwards,
        // so it cannot carry over into the next row.
        qunsetenv("MARATHON_WINDOW");
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize designed = window.designedSize();
        // Whole on the screen in the frame it has (a window manager's is checked by the window
        // manager suites).
        const auto wholeOn = [&](const QScreen* screen) { return screen->availableGeometry().contains(window.frameGeometry()); };
        if (opens == "maximised") {
            QTRY_COMPARE(window.frameGeometry(), projector->availableGeometry());
            QVERIFY(window.isMaximized());
        } else if (opens == "full screen") {
            QTRY_COMPARE(window.frameGeometry(), projector->geometry());
            QVERIFY(window.isFullScreen());
        } else {
            QVERIFY(!(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
            QVERIFY2(wholeOn(opens == "designed" ? desk : projector),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())));
            // shrunkBy takes 4 from the left and right and 32 from the top, so the room is 8
            // narrower and 36 lower than the available area.
            const QSize room = projector->availableGeometry().size().shrunkBy(QMargins(4, 32, 4, 4));
            // For example, a designed size of 800x600 at scale 1.5 gives 1200x900; at scale 3 it
            // would be 2400x1800, and boundedTo then cuts it down to the room.
            const QSize wanted(qRound(designed.width() * scale), qRound(designed.height() * scale));
            // For the "designed" rows the scale is 1, so this compares the window with its
            // designed size, still capped by the projector's room.
            QCOMPARE(window.size(), wanted.boundedTo(room));
        }
    }

    void f11AndEscapeSwitchFullScreen()
    {
        TaskWindow window(TaskVariants()[0]);
        VerifyFullScreenKeys(window);
    }

    void qtsOwnWordsAreRussian()
    {
        TaskWindow window(TaskVariants()[0]);
        window.show();
        VerifyQtSpeaksRussian(window);
    }

    void pictureButtonsSayWhatTheyDo()
    {
        TaskWindow window(TaskVariants()[1]);
        VerifyPictureButtonsSayWhatTheyDo(window);
        // The finish button says where the row's score goes.
        auto* finish = window.findChild<QAbstractButton*>(QStringLiteral(FINISH_BUTTON));
        QVERIFY(finish);
        // TaskVariants()[1] is row 2, so the tooltip must name «2.txt».
        QVERIFY2(finish->toolTip().contains(QStringLiteral("«2.txt»")), qPrintable(finish->toolTip()));
    }

    void picturesAreNamedImages()
    {
        TaskWindow window(TaskVariants()[0]);
        // TASK_PICTURES is one space-separated string from the build; splitting it gives the
        // expected picture names.
        VerifyPicturesAreNamedImages(window, QStringLiteral(TASK_PICTURES).split(QLatin1Char(' ')));
    }

private:
    // Held in an optional so that init and cleanup can create and destroy it for each test, rather
    // than once for the whole object.
    std::optional<WorkDir> dir_;
};

QTEST_MAIN(TaskProjectorTest)
#include "task_projector.moc"
