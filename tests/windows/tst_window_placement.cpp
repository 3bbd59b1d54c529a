#include "constructor_variants.h"
#include "constructor_window.h"
#include "locomotive_variants.h"
#include "locomotive_window.h"
#include "pyramid_variants.h"
#include "pyramid_window.h"
#include "screen.h"
#include "screens.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using MakeWindow = std::function<std::unique_ptr<QWidget>()>;

// Every window of the ten programs that can open by itself, by a name for the table.
QList<std::pair<QString, MakeWindow>> TaskWindows()
{
    QList<std::pair<QString, MakeWindow>> windows;
    for (int row = 1; row <= 3; ++row) {
        windows.append({QStringLiteral("Конструктор%1").arg(row),
                        [row] { return std::make_unique<ConstructorWindow>(ConstructorVariants()[row - 1]); }});
        windows.append({QStringLiteral("Пирамида%1").arg(row),
                        [row] { return std::make_unique<PyramidWindow>(PyramidVariants()[row - 1]); }});
        windows.append({QStringLiteral("Паровоз%1").arg(row),
                        [row] { return std::make_unique<LocomotiveWindow>(LocomotiveVariants()[row - 1]); }});
    }
    return windows;
}

// Room the title bar and borders of a window manager take around a window.
constexpr QMargins Frame(4, 32, 4, 4);

bool WhollyOnScreen(const QWidget* window)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return area.contains(QRect(window->pos(), window->size().grownBy(Frame)));
}

// The size a window opens at: its designed one, or on a screen too small for that (a large
// platform scale on a small display) the largest that fits with its frame, proportions kept.
QSize OpeningSize(QSize designed)
{
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size().shrunkBy(Frame);
    if (designed.width() <= room.width() && designed.height() <= room.height())
        return designed;
    const qreal fit = std::min(qreal(room.width()) / designed.width(), qreal(room.height()) / designed.height());
    return QSize(int(designed.width() * fit), int(designed.height() * fit));
}

// Every control that shows lies inside the window: nothing is cut off at its edges.
QString ControlOutside(const QWidget* window)
{
    for (const QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisibleTo(window) && !control->isWindow() && !window->rect().contains(control->geometry()))
            return control->objectName();
    }
    return QString();
}

// Whole on the screen in the frame it has: a window carried on from another is kept whole in the
// frame the window manager gave that one, none here as on an X server without a window manager.
bool WhollyOnScreenInItsFrame(const QWidget* window)
{
    return QGuiApplication::primaryScreen()->availableGeometry().contains(window->frameGeometry());
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // On a screen with room for them, the two placed screens stand exactly where designed.
    void placedScreensKeepTheirPlaceWhereTheyFit()
    {
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        Screens screens;
        Screen* results = screens.get("Form14");
        Screen* menu = screens.get("Form15");
        results->show();
        menu->show();
        QVERIFY(WhollyOnScreen(results));
        QVERIFY(WhollyOnScreen(menu));
        if (OpeningSize(results->designedSize()) != results->designedSize()) {
            // No room for them at their designed size: made as large as fits, moved to be whole.
            QCOMPARE(results->size(), OpeningSize(results->designedSize()));
            QCOMPARE(menu->size(), OpeningSize(menu->designedSize()));
        } else if (screen.width() >= 1280 && screen.height() >= 1024) {
            QCOMPARE(results->pos(), QPoint(150, 186));
            QCOMPARE(menu->pos(), QPoint(270, 201));
        } else {
            // Moved only as far as needed: the results keep their top, the menu its place.
            QVERIFY(results->pos().x() < 150);
            QCOMPARE(results->pos().y(), 186);
            QCOMPARE(menu->pos(), QPoint(270, 201));
        }
    }

    // A screen taking an enlargement larger than the desktop opens as large as the desktop
    // allows, title bar included, not pushed past its top left corner.
    void enlargedScreenLargerThanTheDesktopOpensWhollyOnIt()
    {
        Screens screens;
        Screen* menu = screens.get("Form15");
        menu->show();
        menu->resize(menu->designedSize() * 1.4);
        menu->findChild<QAbstractButton*>("SpeedButton7")->click();
        Screen* results = screens.get("Form14");
        QVERIFY(results->isVisible());
        // Wider than designed, or on a screen narrower than that, as wide as it allows.
        const int widest = QGuiApplication::primaryScreen()->availableGeometry().width() - Frame.left() - Frame.right();
        QVERIFY(results->width() > results->designedSize().width() || results->width() >= widest);
        QVERIFY2(WhollyOnScreenInItsFrame(results), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(results->x()).arg(results->y())
                                                         .arg(results->width()).arg(results->height())));
    }

    // Centred screens and every task program open whole on the screen, title bar included, at
    // their designed size, or as large as fits on a screen too small for that, with all their
    // content scaled into them.
    void everyWindowOpensWhollyOnTheScreen()
    {
        Screens screens;
        for (Screen* screen : screens.all()) {
            screen->show();
            QVERIFY2(WhollyOnScreen(screen), qPrintable(screen->objectName()));
            QCOMPARE(screen->size(), OpeningSize(screen->designedSize()));
            QCOMPARE(ControlOutside(screen), QString());
            screen->hide();
        }
        for (const auto& [name, make] : TaskWindows()) {
            const std::unique_ptr<QWidget> window = make();
            window->show();
            QVERIFY2(WhollyOnScreen(window.get()), qPrintable(name));
            QCOMPARE(window->size(), OpeningSize(static_cast<Screen*>(window.get())->designedSize()));
            QCOMPARE(ControlOutside(window.get()), QString());
        }
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "tst_window_placement.moc"
