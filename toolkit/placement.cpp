// Where a screen opens and how large: at its first show, and when it takes the enlargement of
// the screen before it or of the marathon that started its program.
#include "screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

// A window's frame is the window manager's and unknown until the window is mapped; this is room
// for a usual title bar and borders, so that a window placed with it is whole on the screen.
constexpr QMargins LikelyFrame(4, 32, 4, 4);

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// The top-left (of the frame) nearest to wanted that keeps the framed window inside area; a
// window larger than the screen keeps its top left corner, with the title bar, on it.
QPoint KeptInside(QPoint wanted, QSize framed, const QRect& area)
{
    const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - framed.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - framed.height()));
    return {x, y};
}

// Where a window taken from the previous screen lands: as large as it was, within the screen,
// and moved only as far as it takes to be whole on it. Returns the window itself; place gets
// where its frame goes, title bar included, as move() takes it.
QRect Landing(QRect wanted, QPoint& place)
{
    place = wanted.topLeft() - QPoint(LikelyFrame.left(), LikelyFrame.top());
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        const QPoint centre = wanted.center();
        wanted.setSize(wanted.size().boundedTo(area.size().shrunkBy(LikelyFrame)));
        wanted.moveCenter(centre);
        place = KeptInside(wanted.topLeft() - QPoint(LikelyFrame.left(), LikelyFrame.top()),
                           wanted.size().grownBy(LikelyFrame), area);
    }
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

void Screen::takeEnlargement(const Enlargement& enlargement)
{
    carried_.reset();
    // A window is given its size while it is neither maximised nor full screen, or the window
    // system would take the new size as a reason to leave that state.
    const bool wasEnlarged = windowState() & Enlarged;
    setWindowState(windowState() & ~Enlarged);
    const qreal scale = std::max<qreal>(1.0, enlargement.scale);
    const bool enlarged = enlargement.state & Enlarged;
    // Nothing to carry: a screen already placed, or one with a place of its own, stays there.
    if (!enlarged && scale <= 1.0 && !wasEnlarged && size() == designed_ && (shownBefore_ || place_)) {
        handedScale_ = 1.0;
        return;
    }
    QSize size(int(std::lround(designed_.width() * scale)), int(std::lround(designed_.height() * scale)));
    if (shownBefore_ && !wasEnlarged && handedScale_ == scale)
        size = this->size();
    QRect wanted(QPoint(), size);
    wanted.moveCenter(enlargement.centre);
    carried_ = Carried{wanted, enlargement.state & Enlarged};
    handedScale_ = scale;
}

QSize Screen::openingSize() const
{
    if (!carried_)
        return size();
    QPoint place;
    return Landing(carried_->rect, place).size();
}

void Screen::setVisible(bool visible)
{
    if (visible && carried_) {
        QPoint place;
        const QRect wanted = Landing(carried_->rect, place);
        const Qt::WindowStates state = carried_->state;
        carried_.reset();
        shownBefore_ = true;
        ownSize_ = wanted.size();
        resize(wanted.size());
        move(place);
        // Placed first, so a maximised or full-screen window opens on the screen it was put on
        // and comes back there at its scale.
        if (state)
            setWindowState(windowState() | state);
    }
    // Placed before the first show, so the window never flashes up at the wrong spot: at its
    // designed place or centred, and moved only as far as it takes to be whole on the screen.
    // Moving a window un-maximises it, so a maximised or full-screen one keeps its place.
    if (visible && !shownBefore_ && !(windowState() & Enlarged)) {
        shownBefore_ = true;
        // On a screen too small for it (a large platform scale on a small display) the window
        // opens at the largest size that fits, as if the teacher had made it so.
        if (const qreal least = leastScale(); least < 1.0 && size() == designed_)
            resize(int(designed_.width() * least), int(designed_.height() * least));
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const QSize framed = size().grownBy(LikelyFrame);
            const QPoint wanted = place_ ? *place_ : area.center() - QPoint(framed.width() / 2, framed.height() / 2);
            move(KeptInside(wanted, framed, area));
        } else if (place_) {
            move(*place_);
        }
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
