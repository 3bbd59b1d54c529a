#include "workdir.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The mapped top-level window of the process, or 0 while it has none.
Window MappedWindowOf(Display* display, qint64 pid)
{
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, children[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &value) == Success && value) {
            if (items == 1 && format == 32 && qint64(*reinterpret_cast<unsigned long*>(value)) == pid)
                found = children[i];
            XFree(value);
        }
    }
    if (children)
        XFree(children);
    return found;
}

// Asks the window to close, as a window manager's close box does.
void Close(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

} // namespace

// Run on an X server: each program is started as a teacher starts it, with Qt reporting every
// library it loads. Image plug-ins other than those of the formats a program shows (and the
// libraries they pull in) are start-up time and memory for nothing.
class ImagePluginsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programsLoadOnlyTheImagePlugInsOfWhatTheyShow_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("plugins");
        // The main page's banner is the only animation shown at start; all else is PNG, which
        // Qt reads itself.
        QTest::newRow("marathon") << QStringLiteral("marathon") << QStringList{QStringLiteral("libqgif.so")};
        QTest::newRow("constructor") << QStringLiteral("Конструктор1") << QStringList();
        QTest::newRow("pyramid") << QStringLiteral("Пирамида1") << QStringList();
        QTest::newRow("locomotive") << QStringLiteral("Паровоз1") << QStringList();
    }
    void programsLoadOnlyTheImagePlugInsOfWhatTheyShow()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, plugins);
        WorkDir dir;
        Display* display = XOpenDisplay(nullptr);
        QVERIFY2(display, "this suite needs an X server");
        const auto closeDisplay = qScopeGuard([display] { XCloseDisplay(display); });
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.core.library.debug=true"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(CLASSROOM_DIR "/") + program, {});
        QVERIFY(process.waitForStarted());
        Window window = 0;
        QTRY_VERIFY_WITH_TIMEOUT((window = MappedWindowOf(display, process.processId())) != 0, 30000);
        // A while on screen, as at the start of a lesson: the window drawn, its animations
        // playing, the next screen made ready.
        QTest::qWait(1500);
        Close(display, window);
        QVERIFY(process.waitForFinished(30000));
        const QString report = QString::fromUtf8(process.readAllStandardError());
        QStringList loaded;
        const QRegularExpression line(QStringLiteral("/imageformats/([^/\"]+)\" loaded library"));
        for (auto it = line.globalMatch(report); it.hasNext();)
            loaded.append(it.next().captured(1));
        QVERIFY2(report.contains(QStringLiteral("loaded library")), "Qt reported no library loaded at all");
        QCOMPARE(loaded, plugins);
    }
};

QTEST_GUILESS_MAIN(ImagePluginsTest)
#include "tst_image_plugins.moc"
