#include "application.h"
#include "constructor_variants.h"
#include "constructor_window.h"
#include "locomotive_variants.h"
#include "locomotive_window.h"
#include "pageroutes.h"
#include "pyramid_variants.h"
#include "pyramid_window.h"
#include "widgets.h"
#include "screen.h"
#include "screens.h"
#include "workdir.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <set>
#include <vector>

namespace {

// A remote's presses come at least this far apart: closer ones belong to the move before.
constexpr int BetweenPresses = 400;

// Types each answer into the next modal dialog or box as it comes up, then Enter.
class DialogTypist {
public:
    explicit DialogTypist(QStringList answers) : answers_(std::move(answers))
    {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    int left() const { return int(answers_.size()); }
    QStringList seen;

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last_ || answers_.isEmpty() || !modal->isVisible())
            return;
        QWidget* focused = modal->focusWidget();
        if (!focused)
            return;
        last_ = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen << box->text();
        else
            seen << modal->windowTitle();
        const QString answer = answers_.takeFirst();
        if (!answer.isEmpty())
            QTest::keyClicks(focused, answer);
        QTest::keyClick(focused, Qt::Key_Return);
    }

    QStringList answers_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// Whether a mouse can use the control: what Tab must reach too.
bool MouseUses(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const ClickPanel*>(w);
}

// A radio button of an exclusive group is reached when one of the group is: Tab enters the
// group once and the arrows move within it.
const QObject* Stop(const QWidget* w)
{
    const auto* radio = qobject_cast<const QRadioButton*>(w);
    return radio && radio->autoExclusive() ? radio->parent() : w;
}

// Where a stop stands in its window: a group of radio buttons where the group does.
QRect Where(const QWidget* w)
{
    const auto* stop = static_cast<const QWidget*>(Stop(w));
    return QRect(stop->mapTo(stop->window(), QPoint()), stop->size());
}

// Whether b may come after a as a page is read: further right on the same line, on a line
// further down, or at the head of a column right of a. Two controls share a line when the
// middle of either lies within the other's height. Back up or left is never reading on.
bool ReadsAfter(QRect a, QRect b)
{
    if (b.left() > a.right())
        return true;
    const auto within = [](int y, QRect r) { return y >= r.top() && y <= r.bottom(); };
    if (within(a.center().y(), b) || within(b.center().y(), a))
        return b.center().x() > a.center().x();
    return b.center().y() > a.center().y();
}

QString Said(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

// The whole marathon driven by a keyboard or a presenter's remote, on a real X server (bare,
// and under a window manager): each screen it moves to takes the keyboard, and the keys do
// what the mouse would.
class KeyboardWalkTest : public QObject {
    Q_OBJECT

    Screens* screens_ = nullptr;

    // The one screen of the marathon on show.
    QString shown() const
    {
        QStringList visible;
        for (Screen* screen : screens_->all()) {
            if (screen->isVisible())
                visible << screen->objectName();
        }
        return visible.join(QLatin1Char('+'));
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    // A key as the keyboard gives it: to the focused control of the active window, once a
    // window has the keyboard (a box just closed hands it back through the window system).
    static bool Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::qWaitFor([] { return Focus() != nullptr; }, 3000);
        QWidget* focus = Focus();
        if (!focus)
            return false;
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        return true;
    }
    static bool PageDown()
    {
        QTest::qWait(BetweenPresses);
        return Press(Qt::Key_PageDown);
    }
    // Presses Tab until the named control has the focus; false when it never comes.
    static bool TabTo(const QString& name)
    {
        for (int i = 0; i < 40; ++i) {
            if (Focus() && Focus()->objectName() == name)
                return true;
            if (!Press(Qt::Key_Tab))
                return false;
        }
        return false;
    }
    bool waitFor(const QString& screen)
    {
        QTest::qWaitFor([&] { return shown() == screen && Focus() && Focus()->window()->objectName() == screen; },
                        5000);
        return shown() == screen && Focus() && Focus()->window()->objectName() == screen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "this suite needs a real X server");
        SetUpApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Tab, from the control a window opens with, comes round to every control a mouse can use
    // there, and a screen reader has a name to say for each.
    void tabReachesEveryControlWithANameToSay_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* screen : {"Form1", "Form3", "Form4", "Form5", "Form6", "Form7", "Form8", "Form9", "Form10",
                                   "Form11", "Form12", "Form13", "Form14", "Form15"})
            QTest::newRow(screen) << screen;
        for (const char* program : {"Конструктор", "Пирамида", "Паровоз"}) {
            for (int row = 1; row <= 3; ++row)
                QTest::addRow("%s%d", program, row) << QStringLiteral("%1%2").arg(QString::fromUtf8(program)).arg(row);
        }
    }
    void tabReachesEveryControlWithANameToSay()
    {
        QFETCH(QString, window);
        WorkDir dir;
        Screens screens;
        std::unique_ptr<QWidget> program;
        QWidget* shown = nullptr;
        const int row = window.right(1).toInt();
        if (window.startsWith(QStringLiteral("Конструктор")))
            program = std::make_unique<ConstructorWindow>(ConstructorVariants()[row - 1]);
        else if (window.startsWith(QStringLiteral("Пирамида")))
            program = std::make_unique<PyramidWindow>(PyramidVariants()[row - 1]);
        else if (window.startsWith(QStringLiteral("Паровоз")))
            program = std::make_unique<LocomotiveWindow>(LocomotiveVariants()[row - 1]);
        shown = program ? program.get() : screens.get(window);
        ShowActivated(shown);
        QTRY_VERIFY_WITH_TIMEOUT(shown->isActiveWindow() && Focus(), 5000);
        std::set<const QObject*> reached;
        std::vector<std::pair<QString, QRect>> cycle;
        QWidget* first = Focus();
        for (int i = 0; i < 60; ++i) {
            QWidget* now = Focus();
            QVERIFY(now);
            QVERIFY2(!Said(now).trimmed().isEmpty(), qPrintable(now->objectName()));
            reached.insert(Stop(now));
            cycle.emplace_back(now->objectName(), Where(now));
            QVERIFY(Press(Qt::Key_Tab));
            if (Focus() == first)
                break;
        }
        QCOMPARE(Focus(), first);
        // Tab reads the window as a page is read, so the cycle goes back only once: from the
        // last control to the first, wherever the window opened with the focus.
        QStringList backwards;
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            const auto& [name, at] = cycle[i];
            const auto& [nextName, nextAt] = cycle[(i + 1) % cycle.size()];
            if (!ReadsAfter(at, nextAt))
                backwards << name + QStringLiteral(" → ") + nextName;
        }
        QVERIFY2(backwards.size() <= 1, qPrintable(backwards.join(QStringLiteral(", "))));
        for (QWidget* w : shown->findChildren<QWidget*>()) {
            if (MouseUses(w) && w->isVisible() && w->isEnabled())
                QVERIFY2(reached.count(Stop(w)), qPrintable(w->objectName()));
        }
        shown->hide();
    }

    // Where PageDown and PageUp (and Right and Left, which do the same outside a field) lead
    // from each screen; on the rows' screens, which have no arrows, nowhere.
    void pageKeysLeadWhereTheArrowsDo_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        const struct {
            const char* from;
            const char* forward;
            const char* back;
        } routes[] = {
            {"Form1", "Form3", "Form1"},   {"Form3", "Form4", "Form3"},   {"Form4", "Form8", "Form1"},
            {"Form8", "Form12", "Form4"},  {"Form12", "Form13", "Form8"}, {"Form13", "Form15", "Form12"},
            {"Form15", "Form14", "Form13"}, {"Form14", "Form14", "Form1"}, {"Form5", "Form5", "Form5"},
            {"Form9", "Form9", "Form9"},
        };
        for (const auto& r : routes) {
            QTest::addRow("%s PageDown", r.from) << r.from << "" << int(Qt::Key_PageDown) << r.forward;
            QTest::addRow("%s PageUp", r.from) << r.from << "" << int(Qt::Key_PageUp) << r.back;
        }
        QTest::newRow("Form4 Right") << "Form4" << "" << int(Qt::Key_Right) << "Form8";
        QTest::newRow("Form4 Left") << "Form4" << "" << int(Qt::Key_Left) << "Form1";
        QTest::newRow("Form1 Right from a list") << "Form1" << "" << int(Qt::Key_Right) << "Form3";
        // A pupil typing keeps the keys: PageUp and Left stay in the field.
        QTest::newRow("Form14 PageUp in a total") << "Form14" << "Edit1" << int(Qt::Key_PageUp) << "Form14";
        QTest::newRow("Form14 Left in a total") << "Form14" << "Edit1" << int(Qt::Key_Left) << "Form14";
        // Arrows choose within a radio group; PageDown still turns nothing on a row's screen.
        QTest::newRow("Form5 Right in a radio group") << "Form5" << "RadioButton1" << int(Qt::Key_Right) << "Form5";
    }
    void pageKeysLeadWhereTheArrowsDo()
    {
        QFETCH(QString, from);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, to);
        WorkDir dir;
        Screens screens;
        screens_ = &screens;
        Screen* start = screens.get(from);
        ShowActivated(start);
        QVERIFY2(waitFor(from), qPrintable(shown()));
        if (!focus.isEmpty()) {
            auto* control = start->findChild<QWidget*>(focus);
            QVERIFY(control);
            control->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(Focus(), control);
        }
        QTest::qWait(BetweenPresses);
        QVERIFY(Press(key));
        QVERIFY2(waitFor(to), qPrintable(shown()));
        // The route the table above states is the one the screens are given.
        const PageRoute route = PageRouteOf(from);
        const QString button = key == Qt::Key_PageDown || key == Qt::Key_Right ? route.forward : route.back;
        QCOMPARE(button.isEmpty() || !focus.isEmpty(), to == from);
        screens_ = nullptr;
    }

    // A remote's key pressed twice at once, or held down, moves one screen, not two.
    void aDoublePageDownMovesOneScreen()
    {
        WorkDir dir;
        Screens screens;
        screens_ = &screens;
        ShowActivated(screens.get(QStringLiteral("Form4")));
        QVERIFY(waitFor(QStringLiteral("Form4")));
        QTest::qWait(BetweenPresses);
        QWidget* focus = Focus();
        QTest::keyClick(focus, Qt::Key_PageDown);
        // The second press of the pair goes where the first one found the keyboard.
        QTest::keyClick(Focus() ? Focus() : focus, Qt::Key_PageDown);
        QVERIFY2(waitFor(QStringLiteral("Form8")), qPrintable(shown()));
        QTest::qWait(100);
        QVERIFY(Press(Qt::Key_PageDown));
        QCOMPARE(shown(), QStringLiteral("Form8"));
        QTest::qWait(BetweenPresses);
        QKeyEvent held(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(Focus(), &held);
        QCOMPARE(shown(), QStringLiteral("Form8"));
        QVERIFY(PageDown());
        QVERIFY2(waitFor(QStringLiteral("Form12")), qPrintable(shown()));
        screens_ = nullptr;
    }

    // From the main page to the kept results with Tab, Enter, Space and PageDown alone: a pair
    // of task 1 and a line of task 2 answered by row 1, its score recorded, the results
    // computed and saved.
    void aWholeMarathonFromTheKeyboard()
    {
        WorkDir dir;
        WriteBytes(QStringLiteral("1.txt"), "7\r\n");
        Screens screens;
        screens_ = &screens;
        ShowActivated(screens.mainPage());
        QVERIFY(waitFor(QStringLiteral("Form1")));

        // The start button, with its archive: the row files are emptied.
        QVERIFY(PageDown());
        QVERIFY2(waitFor(QStringLiteral("Form3")), qPrintable(shown()));
        QCOMPARE(ReadBytes(QStringLiteral("1.txt")), QByteArray());
        QVERIFY(PageDown());
        QVERIFY2(waitFor(QStringLiteral("Form4")), qPrintable(shown()));

        // Task 1, row 1: "MEMO" goes with "LINES", the first property.
        QVERIFY(TabTo(QStringLiteral("SpeedButton1")));
        QVERIFY(Press(Qt::Key_Return));
        QVERIFY2(waitFor(QStringLiteral("Form5")), qPrintable(shown()));
        QVERIFY(TabTo(QStringLiteral("RadioButton1")));
        // Arrows move among the unchosen components without choosing; Space chooses.
        for (int i = 0; i < 4; ++i)
            QVERIFY(Press(Qt::Key_Down));
        QVERIFY(Press(Qt::Key_Space));
        auto* memo = screens.get(QStringLiteral("Form5"))->findChild<QRadioButton*>(QStringLiteral("RadioButton5"));
        QVERIFY(memo->isChecked());
        QVERIFY(TabTo(QStringLiteral("RadioGroup2_Item1")));
        QVERIFY(Press(Qt::Key_Space));
        auto* score1 = screens.get(QStringLiteral("Form5"))->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QCOMPARE(score1->text(), QStringLiteral("1"));
        QVERIFY(!memo->isEnabled());
        QVERIFY(TabTo(QStringLiteral("SpeedButton1")));
        QVERIFY(Press(Qt::Key_Return));
        QVERIFY2(waitFor(QStringLiteral("Form4")), qPrintable(shown()));
        QCOMPARE(ReadBytes(QStringLiteral("1.txt")), QByteArray("1\r\n"));

        // Task 2, row 1: six marks typed into the input dialogs, the first condition chosen
        // and its line typed.
        QVERIFY(PageDown());
        QVERIFY2(waitFor(QStringLiteral("Form8")), qPrintable(shown()));
        QVERIFY(TabTo(QStringLiteral("SpeedButton1")));
        QVERIFY(Press(Qt::Key_Space));
        QVERIFY2(waitFor(QStringLiteral("Form9")), qPrintable(shown()));
        {
            DialogTypist typist({"5", "4", "5", "3", "2", "5"});
            QVERIFY(TabTo(QStringLiteral("SpeedButton1")));
            QVERIFY(Press(Qt::Key_Return));
            QCOMPARE(typist.left(), 0);
            QCOMPARE(typist.seen, QStringList(6, QStringLiteral("Следующий элемент")));
        }
        QVERIFY(TabTo(QStringLiteral("RadioButton1")));
        QVERIFY(Press(Qt::Key_Space));
        QVERIFY(TabTo(QStringLiteral("Edit1")));
        QTest::keyClicks(Focus(), QStringLiteral("if a[i]=5 then s:=s+1"));
        QVERIFY(TabTo(QStringLiteral("SpeedButton2")));
        QVERIFY(Press(Qt::Key_Return));
        Screen* task2 = screens.get(QStringLiteral("Form9"));
        QCOMPARE(task2->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(), QStringLiteral("1"));
        QVERIFY(task2->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text().endsWith(QLatin1String("3")));
        QVERIFY(TabTo(QStringLiteral("SpeedButton4")));
        QVERIFY(Press(Qt::Key_Return));
        QVERIFY2(waitFor(QStringLiteral("Form8")), qPrintable(shown()));
        QCOMPARE(ReadBytes(QStringLiteral("1.txt")), QByteArray("1\r\n1\r\n"));

        // On through the menus of tasks 3 to 5 to the results.
        for (const char* next : {"Form12", "Form13", "Form15", "Form14"}) {
            QVERIFY(PageDown());
            QVERIFY2(waitFor(QString::fromLatin1(next)), qPrintable(shown()));
        }
        Screen* results = screens.get(QStringLiteral("Form14"));
        QVERIFY(TabTo(QStringLiteral("SpeedButton1")));
        QVERIFY(Press(Qt::Key_Return));
        QCOMPARE(results->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("2"));
        {
            DialogTypist typist({QString()});
            QVERIFY(TabTo(QStringLiteral("SpeedButton5")));
            QVERIFY(Press(Qt::Key_Return));
            QCOMPARE(typist.left(), 0);
        }
        const QStringList kept = QDir(QStringLiteral("Итоги марафонов")).entryList(QDir::Files);
        QCOMPARE(kept.size(), 3);
        QVERIFY(kept[0].endsWith(QLatin1String(".csv")) && kept[1].endsWith(QLatin1String(".pdf"))
                && kept[2].endsWith(QLatin1String(".xlsx")));
        QVERIFY2(waitFor(QStringLiteral("Form14")), qPrintable(shown()));
        screens_ = nullptr;
    }
};

QTEST_MAIN(KeyboardWalkTest)
#include "tst_keyboard_walk.moc"
