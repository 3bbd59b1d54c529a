// Where a screen opens and how large: at its first show, and when it takes the enlargement of
// the screen before it or of the marathon that started its program.
#include "screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A window's frame is the window manager's and unknown until a window is framed; until one of
// ours has been, this is room for a usual title bar and borders, so that a window placed with it
// is whole on the screen.
constexpr QMargins LikelyFrame(4, 32, 4, 4);

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// The frame round the last window of ours seen in its normal state (maximised or full screen, a
// window loses some of it): none on an X server without a window manager, where a window as
// large as the screen is whole on it.
std::optional<QMargins>& SeenFrame()
{
    static std::optional<QMargins> frame;
    return frame;
}

QMargins FrameOf(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The top-left (of the frame) nearest to wanted that keeps the framed window inside area; a
// window larger than the screen keeps its top left corner, with the title bar, on it.
QPoint KeptInside(QPoint wanted, QSize framed, const QRect& area)
{
    const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - framed.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - framed.height()));
    return {x, y};
}

// Where a window taken from the previous screen lands: as large as it was, within the screen,
// and moved only as far as it takes to be whole on it with its frame. It is the window itself,
// placed as it is rather than by a frame guessed for it, so that a window carried on and back
// again keeps its centre to the pixel.
QRect Landing(QRect wanted)
{
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QMargins frame = SeenFrame().value_or(LikelyFrame);
    const QRect area = screen->availableGeometry();
    const QPoint centre = wanted.center();
    wanted.setSize(wanted.size().boundedTo(area.size().shrunkBy(frame)));
    wanted.moveCenter(centre);
    const QPoint corner(frame.left(), frame.top());
    wanted.moveTopLeft(KeptInside(wanted.topLeft() - corner, wanted.size().grownBy(frame), area) + corner);
    return wanted;
}

} // namespace

qreal Screen::leastScale() const
{
    const QScreen* screen = this->screen();
    if (!screen)
        return 1.0;
    const QSize room = screen->availableGeometry().size().shrunkBy(LikelyFrame);
    const qreal fits = std::min(qreal(room.width()) / designed_.width(), qreal(room.height()) / designed_.height());
    // Below a quarter nothing on it could be read or hit anyway.
    return std::clamp(fits, 0.25, 1.0);
}

Enlargement Screen::enlargement() const
{
    return {windowState() & Enlarged, handedScale_, geometry().center()};
}

void Screen::takeEnlargementOf(const Screen& previous)
{
    // The window manager frames this window as it framed the one before.
    if (previous.isVisible() && !(previous.windowState() & Enlarged))
        SeenFrame() = FrameOf(previous);
    takeEnlargement(previous.enlargement());
}

void Screen::takeEnlargement(const Enlargement& enlargement)
{
    carried_.reset();
    // A window is given its size while it is neither maximised nor full screen, or the window
    // system would take the new size as a reason to leave that state.
    const bool wasEnlarged = windowState() & Enlarged;
    setWindowState(windowState() & ~Enlarged);
    const qreal scale = std::max<qreal>(1.0, enlargement.scale);
    if (!(enlargement.state & Enlarged) && scale <= 1.0) {
        // Nothing to carry: at its designed size a screen opens at its own place, whatever
        // screen came before it.
        // It opens on the screen it was handed on, though: a task program started from a
        // menu on the projector opens on the projector.
        handedScale_ = 1.0;
        QRect home(QPoint(), designed_);
        home.moveCenter(enlargement.centre);
        carried_ = Carried{home, {}, true};
        return;
    }
    QSize size(int(std::lround(designed_.width() * scale)), int(std::lround(designed_.height() * scale)));
    if (shownBefore_ && !wasEnlarged && handedScale_ == scale)
        size = this->size();
    QRect wanted(QPoint(), size);
    wanted.moveCenter(enlargement.centre);
    carried_ = Carried{wanted, enlargement.state & Enlarged, false};
    handedScale_ = scale;
}

QSize Screen::openingSize() const
{
    if (!carried_)
        return size();
    return carried_->home ? designed_ : Landing(carried_->rect).size();
}

void Screen::placeAtHome(std::optional<QPoint> on)
{
    // At its designed place or centred, and moved only as far as it takes to be whole on the
    // screen. The frame goes there, as move() takes it; its size is the one likely, the same for
    // every screen, so that they all stand at one centre.
    // On a screen too small for it (a large platform scale on a small display) the window
    // opens at the largest size that fits, as if the teacher had made it so.
    if (const qreal least = leastScale(); least < 1.0 && size() == designed_)
        resize(int(designed_.width() * least), int(designed_.height() * least));
    const QScreen* screen = on ? QGuiApplication::screenAt(*on) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        if (place_)
            move(*place_);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize framed = size().grownBy(LikelyFrame);
    // A designed place is on the desk's screen; on another, the window is centred there.
    const bool designedPlace = place_ && screen == QGuiApplication::primaryScreen();
    const QPoint wanted =
        designedPlace ? *place_ : area.center() - QPoint(framed.width() / 2, framed.height() / 2);
    move(KeptInside(wanted, framed, area));
}

void Screen::setVisible(bool visible)
{
    // Placed before it shows, so the window never flashes up at the wrong spot.
    if (visible && carried_) {
        const Carried carried = *carried_;
        carried_.reset();
        shownBefore_ = true;
        if (carried.home) {
            resize(designed_);
            placeAtHome(carried.rect.center());
        } else {
            const QRect wanted = Landing(carried.rect);
            ownSize_ = wanted.size();
            setGeometry(wanted);
            // Placed first, so a maximised or full-screen window opens on the screen it was put
            // on and comes back there at its scale.
            if (carried.state)
                setWindowState(windowState() | carried.state);
        }
    } else if (visible && !shownBefore_ && !(windowState() & Enlarged)) {
        // Moving a window un-maximises it, so a maximised or full-screen one keeps its place.
        shownBefore_ = true;
        placeAtHome();
    }
    if (visible)
        layOut();
    QWidget::setVisible(visible);
}

void SwitchScreen(QWidget* from, QWidget* to)
{
    auto* previous = qobject_cast<Screen*>(from);
    auto* next = qobject_cast<Screen*>(to);
    if (previous && next)
        next->takeEnlargementOf(*previous);
    to->show();
    to->raise();
    to->activateWindow();
    from->hide();
}
