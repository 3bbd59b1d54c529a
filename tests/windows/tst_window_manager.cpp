#include "application.h"
#include "constructor_variants.h"
#include "constructor_window.h"
#include "dialogs.h"
#include "locomotive_variants.h"
#include "locomotive_window.h"
#include "pyramid_variants.h"
#include "pyramid_window.h"
#include "screen.h"
#include "screens.h"
#include "screentour.h"
#include "workdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

#include <signal.h>
#include <unistd.h>

namespace {

// A window of another program, as the window manager knows it.
struct Managed {
    QString id;
    qint64 pid = 0;
    QSize size;
};

QByteArray Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return process.readAllStandardOutput();
}

// The windows of other processes that the window manager manages.
QList<Managed> OtherWindows()
{
    QList<Managed> windows;
    const QString list = QString::fromUtf8(Output(QStringLiteral("wmctrl"), {QStringLiteral("-l"), QStringLiteral("-p"),
                                                                           QStringLiteral("-G")}));
    for (const QString& line : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (f.size() < 7 || f[2].toLongLong() == QCoreApplication::applicationPid())
            continue;
        windows.append({f[0], f[2].toLongLong(), QSize(f[5].toInt(), f[6].toInt())});
    }
    return windows;
}

QString StateOf(const QString& id)
{
    return QString::fromUtf8(Output(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")}));
}

// Ends a program this test started, and waits until the window manager has let its window go.
void End(qint64 pid)
{
    ::kill(pid_t(pid), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(OtherWindows().isEmpty(), 10000);
}

// A maximised window as the window manager lays it out: the whole width and down to the bottom
// of the work area, under the window manager's title bar. Its frame is not compared: Qt keeps
// the frame's margins from before maximising until the next move, which a loaded machine can
// deliver before the window manager's new margins.
bool FillsWorkArea(const QWidget* window)
{
    // Read anew each time: the window manager publishes its work area on its own time.
    const QRect area = window->screen()->availableGeometry();
    const QRect inside = window->geometry();
    return area.contains(inside) && inside.left() == area.left() && inside.right() == area.right() &&
           inside.bottom() == area.bottom();
}

// The frame the window manager put round a window, as it announces it; none until it has
// framed it. Qt reads the same only on some later events, so a test asks the X server.
std::optional<QMargins> FrameOf(const QString& id)
{
    const QString extents = QString::fromUtf8(
        Output(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}));
    const QRegularExpressionMatch frame =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    if (!frame.hasMatch())
        return std::nullopt;
    return QMargins(frame.captured(1).toInt(), frame.captured(3).toInt(), frame.captured(2).toInt(),
                    frame.captured(4).toInt());
}

// A window of another program with the window manager's frame around it, in the X server's
// pixels; empty until the window manager has framed it.
QRect FramedWindow(const QString& id)
{
    const QString info = QString::fromUtf8(Output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}));
    const auto number = [&](const char* field) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(field))).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    const std::optional<QMargins> frame = FrameOf(id);
    if (!frame || number("Width") <= 0)
        return {};
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"))
        .marginsAdded(*frame);
}

QAbstractButton* Button(const Screens& screens, const char* screen, const char* name)
{
    return screens.get(QLatin1String(screen))->findChild<QAbstractButton*>(QLatin1String(name));
}

// The programs of the classroom folder, by their names.
const QStringList& Programs()
{
    static const QStringList programs = {
        "marathon", "Конструктор1", "Конструктор2", "Конструктор3", "Пирамида1",
        "Пирамида2", "Пирамида3",   "Паровоз1",     "Паровоз2",     "Паровоз3",
    };
    return programs;
}

// Every paint of a screen with its known control somewhere else than the window's size puts it:
// what a class would see, however briefly, before the window settles.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const QHash<QString, QRect>& designed) : designed_(designed) { qApp->installEventFilter(this); }
    const QStringList& misfits() const { return misfits_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (const auto* screen = qobject_cast<const Screen*>(watched)) {
                const QString misfit = MisfitOf(*screen, designed_);
                if (!misfit.isEmpty())
                    misfits_.append(misfit);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<QString, QRect> designed_;
    QStringList misfits_;
};

} // namespace

// Run under a window manager on an X server of their own (with_window_manager.sh): what
// maximising and full screen do is the window manager's doing, checked here as it happens.
class WindowManagerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "this suite needs a real X server");
        QVERIFY2(!Output(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                      .contains("not found"),
                 "this suite needs a window manager");
        SetUpApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Maximised by the teacher, the main page hands its state on: the drawing of lots fills the
    // same screen.
    void maximisedMainPageGivesAMaximisedDrawingOfLots()
    {
        WorkDir dir;
        Screens screens;
        Screen* main = screens.mainPage();
        ShowActivated(main);
        QVERIFY(QTest::qWaitForWindowExposed(main));
        main->showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(main->isMaximized(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(FillsWorkArea(main), 15000);
        Button(screens, "Form1", "SpeedButton1")->click();
        Screen* lots = screens.get("Form3");
        QTRY_VERIFY_WITH_TIMEOUT(lots->isVisible(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(FillsWorkArea(lots), 15000);
        QVERIFY(lots->isMaximized());
        QVERIFY(!main->isVisible());
        QVERIFY(lots->scale() > 1.5);
    }

    // Maximised or full screen, every screen of the lesson fills the window at its first show as
    // at its second: its content at the scale the window's size gives and centred, at every paint.
    void everyScreenFitsTheEnlargedMarathonAtItsFirstShow_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("maximised") << false;
        QTest::newRow("full screen") << true;
    }
    void everyScreenFitsTheEnlargedMarathonAtItsFirstShow()
    {
        QFETCH(bool, fullScreen);
        const QHash<QString, QRect> designed = DesignedPlaces();
        WorkDir dir;
        Screens screens;
        Screen* main = screens.mainPage();
        ShowActivated(main);
        QVERIFY(QTest::qWaitForWindowExposed(main));
        const auto enlarged = [fullScreen](const Screen* screen) {
            // Where Qt believes a window mapped full screen stands is not compared: it may keep
            // the place asked for before the window manager moved it.
            return fullScreen ? screen->isFullScreen() && screen->size() == screen->screen()->size()
                              : screen->isMaximized() && FillsWorkArea(screen);
        };
        if (fullScreen)
            main->showFullScreen();
        else
            main->showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(enlarged(main), 15000);
        const PaintWatch watch(designed);
        // Pictures of each first show, for a look, where asked for.
        const QString shots = qEnvironmentVariable("MARATHON_FIRST_SHOWS");
        QHash<QString, QRect> firstShow;
        Screen* at = main;
        for (int lap = 0; lap < 2; ++lap) {
            for (const QString& name : LessonTour()) {
                // A class looks at a screen for a moment: long enough for the one ahead to be made
                // ready.
                QTest::qWait(300);
                Screen* next = screens.get(name);
                SwitchScreen(at, next);
                at = next;
                QTRY_VERIFY2_WITH_TIMEOUT(enlarged(at), qPrintable(name + " at " + Describe(at->geometry())), 15000);
                QTRY_COMPARE_WITH_TIMEOUT(MisfitOf(*at, designed), QString(), 5000);
                const QRect known = KnownControl(*at)->geometry();
                if (!firstShow.contains(name)) {
                    firstShow.insert(name, known);
                    if (!shots.isEmpty() && QDir().mkpath(shots)) {
                        // Once the X server has put the drawing on the display.
                        QTest::qWait(700);
                        at->screen()->grabWindow(0).save(QStringLiteral("%1/%2.png").arg(shots, name));
                    }
                } else {
                    QVERIFY2(WithinAPixel(known, firstShow.value(name)),
                             qPrintable(name + ": " + Describe(known) + " after " + Describe(firstShow.value(name))));
                }
            }
        }
        QCOMPARE(watch.misfits(), QStringList());
        at->hide();
    }

    // The element dialog of a task program filling a small classroom screen shows its title
    // whole: as wide as the title in the window manager's own letters (openbox's, bold 8 pt
    // sans) beside the window's icon and buttons, each about as wide as the title bar is high.
    void elementDialogShowsItsTitleWhole()
    {
        ConstructorWindow window(ConstructorVariants()[0]);
        ShowActivated(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(FillsWorkArea(&window), 15000);
        const QString title = QStringLiteral("Следующий элемент");
        QFont titleFont(QStringLiteral("Sans"));
        titleFont.setPointSize(8);
        titleFont.setBold(true);
        int room = 0;
        int need = 0;
        QTimer::singleShot(0, [&] {
            // Closed whatever is found, so that a failure here never leaves the suite waiting on it.
            const auto closeDialog = qScopeGuard([] {
                if (QWidget* dialog = QApplication::activeModalWidget())
                    dialog->close();
            });
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget(), 5000);
            QWidget* dialog = QApplication::activeModalWidget();
            const QString id = QString::number(dialog->winId());
            QTRY_VERIFY_WITH_TIMEOUT(FrameOf(id) && FrameOf(id)->top() > 0, 10000);
            const QMargins frame = *FrameOf(id);
            need = QFontMetrics(titleFont).horizontalAdvance(title) + 5 * frame.top();
            room = frame.left() + dialog->width() + frame.right();
        });
        ActiveDialogs().inputText(&window, title);
        QVERIFY(need > 0);
        QVERIFY2(room >= need, qPrintable(QStringLiteral("%1 < %2").arg(room).arg(need)));
        window.hide();
    }

    // F11 gives the whole screen, Escape gives the window back as it was, in one window of each
    // program.
    void f11AndEscapeInOneWindowOfEachProgram_data()
    {
        QTest::addColumn<int>("program");
        const char* const programs[] = {"marathon", "Конструктор1", "Пирамида1", "Паровоз1"};
        for (int p = 0; p < 4; ++p)
            QTest::newRow(programs[p]) << p;
    }
    void f11AndEscapeInOneWindowOfEachProgram()
    {
        QFETCH(int, program);
        WorkDir dir;
        Screens screens;
        std::unique_ptr<Screen> own;
        if (program == 1)
            own = std::make_unique<ConstructorWindow>(ConstructorVariants()[0]);
        else if (program == 2)
            own = std::make_unique<PyramidWindow>(PyramidVariants()[0]);
        else if (program == 3)
            own = std::make_unique<LocomotiveWindow>(LocomotiveVariants()[0]);
        Screen* window = own ? own.get() : screens.mainPage();
        ShowActivated(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), 15000);
        const QRect normal = window->geometry();
        QTest::keyClick(window, Qt::Key_F11);
        QTRY_VERIFY_WITH_TIMEOUT(window->isFullScreen() && window->geometry() == window->screen()->geometry(), 15000);
        QVERIFY(window->scale() > 1.0);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isFullScreen() && window->geometry() == normal, 15000);
        QCOMPARE(window->scale(), 1.0);
        window->hide();
    }

    // The task program the row starts opens as the menu stands, on the menu's screen: maximised
    // with it, or enlarged as much.
    void taskProgramOpensAsTheMarathonStands_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("maximised") << true;
        QTest::newRow("enlarged by hand") << false;
    }
    void taskProgramOpensAsTheMarathonStands()
    {
        QFETCH(bool, maximised);
        WorkDir dir;
        QVERIFY(QFile::link(QStringLiteral(CLASSROOM_DIR "/Пирамида1"), QStringLiteral("Пирамида1")));
        Screens screens;
        Screen* menu = screens.get("Form13");
        ShowActivated(menu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        if (maximised) {
            menu->showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(FillsWorkArea(menu), 15000);
        } else {
            const QSize larger = menu->designedSize() * 1.3;
            menu->resize(larger);
            QTRY_COMPARE_WITH_TIMEOUT(menu->size(), larger, 15000);
        }
        Button(screens, "Form13", "SpeedButton1")->click();
        QTRY_COMPARE_WITH_TIMEOUT(OtherWindows().size(), 1, 20000);
        const Managed program = OtherWindows().first();
        if (maximised) {
            QTRY_VERIFY_WITH_TIMEOUT(StateOf(program.id).contains("_NET_WM_STATE_MAXIMIZED_VERT"), 15000);
            QVERIFY(StateOf(program.id).contains("_NET_WM_STATE_MAXIMIZED_HORZ"));
        } else {
            const QSize designed = PyramidVariants()[0].window;
            const qreal scale = menu->scale();
            QCOMPARE(program.size, QSize(qRound(designed.width() * scale), qRound(designed.height() * scale)));
            QVERIFY(!StateOf(program.id).contains("MAXIMIZED"));
        }
        End(program.pid);
    }

    // A platform scale of 2 on this 1280x1024 screen makes marathon's main page larger than the
    // screen at its designed size: it opens as large as fits, proportions kept, its frame and
    // title bar whole on the screen.
    void mainPageFitsTheScreenUnderAPlatformScale()
    {
        WorkDir dir;
        QProcess marathon;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        marathon.setProcessEnvironment(environment);
        marathon.setProgram(QStringLiteral(CLASSROOM_DIR "/marathon"));
        marathon.start();
        QVERIFY(marathon.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!OtherWindows().isEmpty(), 20000);
        const Managed window = OtherWindows().first();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QTRY_VERIFY_WITH_TIMEOUT(screen.contains(FramedWindow(window.id)), 10000);
        const QRect framed = FramedWindow(window.id);
        // As large as fits: the frame reaches nearly across or down the screen.
        QVERIFY2(framed.width() > screen.width() - 80 || framed.height() > screen.height() - 80,
                 qPrintable(QStringLiteral("%1x%2").arg(framed.width()).arg(framed.height())));
        const QSize designed = Screens().get("Form1")->designedSize();
        QVERIFY2(qAbs(qreal(window.size.width()) / window.size.height() - qreal(designed.width()) / designed.height()) < 0.01,
                 qPrintable(QStringLiteral("%1x%2").arg(window.size.width()).arg(window.size.height())));
        End(marathon.processId());
        QVERIFY(marathon.state() == QProcess::NotRunning || marathon.waitForFinished(10000));
    }

    // Without Qt's catalogue (hidden from a copy of the program by a qt.conf beside it, as Qt
    // looks for one there) every program still opens its window.
    void programsStartWithoutQtsCatalogue_data()
    {
        QTest::addColumn<QString>("program");
        for (const QString& program : Programs())
            QTest::newRow(qPrintable(program)) << program;
    }
    void programsStartWithoutQtsCatalogue()
    {
        QFETCH(QString, program);
        WorkDir dir;
        QVERIFY(QFile::copy(QStringLiteral(CLASSROOM_DIR "/") + program, program));
        QVERIFY(QDir().mkdir(QStringLiteral("empty")));
        // Qt takes every path it is not told from beside the program then: its plug-ins are
        // named too.
        WriteBytes(QStringLiteral("qt.conf"), "[Paths]\nPrefix = " + QLibraryInfo::path(QLibraryInfo::PrefixPath).toUtf8() +
                                                  "\nPlugins = " + QLibraryInfo::path(QLibraryInfo::PluginsPath).toUtf8() +
                                                  "\nTranslations = " + dir.path().toUtf8() + "/empty\n");
        QProcess process;
        process.setProgram(QDir(dir.path()).filePath(program));
        process.start();
        QVERIFY(process.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!OtherWindows().isEmpty(), 20000);
        QCOMPARE(OtherWindows().first().pid, process.processId());
        QCOMPARE(process.state(), QProcess::Running);
        End(process.processId());
        // End() spins the event loop, where QProcess may already have seen the exit; waiting
        // then reports false though the program ended.
        QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(10000));
    }
};

QTEST_MAIN(WindowManagerTest)
#include "tst_window_manager.moc"
