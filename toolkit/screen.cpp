#include "screen.h"

#include "widgets.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

Screen::Screen(const QString& name, const QString& title, QSize designed, std::optional<QPoint> place)
    : designed_(designed), place_(place)
{
    setObjectName(name);
    setWindowTitle(title);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    resize(designed);
}

void Screen::place(QWidget* w, QRect designed, const QFont& font)
{
    placed_.push_back({w, designed, font, {}});
    apply(placed_.back());
}

void Screen::place(QWidget* w, QRect designed)
{
    placed_.push_back({w, designed, std::nullopt, {}});
    apply(placed_.back());
}

QLabel* Screen::addLabel(const QString& name, const QString& text, QRect at, const QFont& font, const QColor& color)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    SetTextColor(label, color);
    if (at.size().isEmpty()) {
        label->setFont(font);
        const QSize hint = label->sizeHint();
        at.setSize(QSize(std::min(hint.width(), designed_.width() - at.x()), hint.height()));
    }
    place(label, at, font);
    return label;
}

void Screen::placeIcon(QAbstractButton* button, QSize designed)
{
    for (Placed& p : placed_) {
        if (p.widget == button) {
            p.icon = designed;
            apply(p);
            return;
        }
    }
    placed_.push_back({button, button->geometry(), std::nullopt, designed});
    apply(placed_.back());
}

void Screen::apply(const Placed& p) const
{
    if (!p.widget)
        return;
    const auto s = [this](int v) { return static_cast<int>(std::lround(v * scale_)); };
    QRect r(s(p.rect.x()), s(p.rect.y()), s(p.rect.width()), s(p.rect.height()));
    if (p.widget->parentWidget() == this)
        r.translate(offset_);
    p.widget->setGeometry(r);
    if (p.font) {
        QFont f = *p.font;
        f.setPixelSize(std::max(1, s(p.font->pixelSize())));
        p.widget->setFont(f);
    }
    if (p.icon.isValid()) {
        const QSize icon(s(p.icon.width()), s(p.icon.height()));
        if (auto* picture = qobject_cast<PictureButton*>(p.widget.data()))
            picture->setPictureSize(icon);
        else if (auto* button = qobject_cast<QAbstractButton*>(p.widget.data()))
            button->setIconSize(icon);
    }
}

void Screen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    const qreal scale = std::max<qreal>(1.0, std::min(qreal(size.width()) / designed_.width(),
                                                      qreal(size.height()) / designed_.height()));
    const QPoint offset(std::max(0, int(std::lround((size.width() - designed_.width() * scale) / 2))),
                        std::max(0, int(std::lround((size.height() - designed_.height() * scale) / 2))));
    if (qFuzzyCompare(scale, scale_) && offset == offset_)
        return;
    scale_ = scale;
    offset_ = offset;
    for (const Placed& p : placed_)
        apply(p);
}

namespace {

// A window's frame is the window manager's and unknown until the window is mapped; this is room
// for a usual title bar and borders, so that a window placed with it is whole on the screen.
constexpr QMargins kLikelyFrame(4, 32, 4, 4);

// The top-left (of the frame) nearest to wanted that keeps the framed window inside area; a
// window larger than the screen keeps its top left corner, with the title bar, on it.
QPoint KeptInside(QPoint wanted, QSize framed, const QRect& area)
{
    const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - framed.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - framed.height()));
    return {x, y};
}

} // namespace

void Screen::setVisible(bool visible)
{
    // Placed before the first show, so the window never flashes up at the wrong spot: at its
    // designed place or centred, and moved only as far as it takes to be whole on the screen.
    if (visible && !shownBefore_) {
        shownBefore_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const QSize framed = size().grownBy(kLikelyFrame);
            const QPoint wanted = place_ ? *place_ : area.center() - QPoint(framed.width() / 2, framed.height() / 2);
            move(KeptInside(wanted, framed, area));
        } else if (place_) {
            move(*place_);
        }
    }
    QWidget::setVisible(visible);
}

void SwitchScreen(QWidget* from, QWidget* to)
{
    to->show();
    to->raise();
    to->activateWindow();
    from->hide();
}
