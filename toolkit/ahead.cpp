#include "screen.h"

#include "widgets.h"

#include <QBackingStore>
#include <QTimer>

// Getting the screen ahead ready: its own file, as it only borrows from how screens lay out and
// carry their enlargement.

namespace {

// The X server still has to put a screen's first drawing on the display after the program has
// sent it; the screen ahead waits that long rather than compete with it for the processor.
constexpr int AheadAfterMs = 100;

} // namespace

void Screen::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Drawn means seen: from now on the screen ahead can be made ready without keeping this one
    // waiting. It is made ready again only when this screen's size or state changes.
    if (!ahead_ || aheadQueued_ || aheadReadyFor_ == std::pair(size(), windowState()))
        return;
    aheadQueued_ = true;
    QTimer::singleShot(AheadAfterMs, this, &Screen::prepareAhead);
}

void Screen::prepareAhead()
{
    aheadQueued_ = false;
    if (!ahead_ || !isVisible())
        return;
    // Built here if it was not yet: after this screen is drawn, not before it opens.
    Screen* next = ahead_();
    if (!next || next->isVisible())
        return;
    aheadReadyFor_ = std::pair(size(), windowState());
    next->prepareAfter(*this);
    ReleaseFreedMemory();
}

void Screen::prepareAfter(const Screen& previous)
{
    // The size it will open at, as going there from previous gives it. It is the size given for
    // the enlargement taken, so the screen hands on the scale it took rather than one worked out
    // again from its rounded size.
    takeEnlargementOf(previous);
    if (carried_) {
        ownSize_ = openingSize();
        resize(*ownSize_);
    }
    // A hidden window hears of its new size only when it shows; its controls need it now.
    rescale(size());
    layOut();
    for (const Placed& p : placed_) {
        if (!p.widget || !p.widget->isVisibleTo(this))
            continue;
        if (auto* picture = qobject_cast<Picture*>(p.widget))
            picture->prepare();
        else if (auto* button = qobject_cast<PictureButton*>(p.widget))
            button->prepare();
    }
    // Drawn once ahead into the buffer the window will draw into: the system hands a buffer's
    // pages out only as they are first written, one fault at a time, and the fonts at their
    // new sizes are looked up and their letters rendered only when first drawn. The window
    // then opens with all of that done, and draws itself again as it shows. At the designed
    // size the buffer is under a megabyte and that work a millisecond or two, not worth the
    // memory held while the screen before is up; enlarged, it is millions of pixels.
    if (scale_ <= 1.0)
        return;
    create();
    if (QBackingStore* store = backingStore()) {
        const QRect all(QPoint(0, 0), size());
        store->resize(size());
        store->beginPaint(all);
        render(store->paintDevice());
        store->endPaint();
    }
}
