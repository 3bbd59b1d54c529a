#include "focusring.h"

#include "style.h"
#include "widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

const char* const RingName = "FocusRing";

// The ring's line at the designed size; it grows with the window.
constexpr qreal DesignedWidth = 3.0;

// Drawn over the window's controls, never under the mouse.
class Ring final : public QWidget {
public:
    explicit Ring(QWidget* window) : QWidget(window)
    {
        setObjectName(QString::fromLatin1(RingName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // Goes round the control with a gap as wide as its line, outside the control's own frame.
    void follow(QWidget* control)
    {
        line_ = std::max(2, int(std::lround(DesignedWidth * WindowScale(control))));
        const QRect inWindow(control->mapTo(window(), QPoint(0, 0)), control->size());
        const int out = 2 * line_;
        setGeometry(inWindow.adjusted(-out, -out, out, out).intersected(window()->rect()));
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Orange on a dark edge: seen on white, on the blue and green pictures and on every brick.
        const QRectF r = QRectF(rect()).adjusted(line_ / 2.0, line_ / 2.0, -line_ / 2.0, -line_ / 2.0);
        painter.setPen(QPen(QColor(0x20, 0x20, 0x20), line_ + 2));
        painter.drawRoundedRect(r, line_ * 1.5, line_ * 1.5);
        painter.setPen(QPen(QColor(0xFF, 0x8C, 0x00), line_));
        painter.drawRoundedRect(r, line_ * 1.5, line_ * 1.5);
    }

private:
    int line_ = 2;
};

bool MovesFocus(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

class FocusWatch final : public QObject {
public:
    FocusWatch()
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { show(now); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPressed(watched, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (byKeyboard_) {
                byKeyboard_ = false;
                hide();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // The focused control moved or grew with its window, or came or went.
            if (watched == focused_)
                show(focused_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool keyPressed(QObject* watched, QKeyEvent* key)
    {
        QWidget* focus = QApplication::focusWidget();
        if (watched != focus)
            return false;
        if (MovesFocus(key->key()) && !byKeyboard_) {
            byKeyboard_ = true;
            show(focus);
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // A panel that takes clicks takes Space and Enter as a button does.
        if (auto* panel = qobject_cast<ClickPanel*>(focus); panel && plain && (enter || key->key() == Qt::Key_Space)) {
            if (!key->isAutoRepeat())
                Q_EMIT panel->clicked();
            return true;
        }
        // Space presses a button in Qt; Enter does too here, outside a dialog, where Enter
        // already belongs to the dialog's default button.
        auto* button = qobject_cast<QAbstractButton*>(focus);
        if (enter && plain && button && !button->isCheckable() && !qobject_cast<QDialog*>(button->window())) {
            if (!key->isAutoRepeat())
                button->click();
            return true;
        }
        return false;
    }

    void hide()
    {
        if (ring_)
            ring_->hide();
    }

    void show(QWidget* now)
    {
        focused_ = now;
        if (!byKeyboard_ || !now || !now->isVisible() || now->isWindow() ||
            (now->window()->windowType() & Qt::Popup) == Qt::Popup) {
            hide();
            return;
        }
        QWidget* window = now->window();
        if (!ring_ || ring_->window() != window) {
            hide();
            ring_ = window->findChild<Ring*>(QString::fromLatin1(RingName), Qt::FindDirectChildrenOnly);
            if (!ring_)
                ring_ = new Ring(window);
        }
        ring_->follow(now);
    }

    bool byKeyboard_ = false;
    QPointer<QWidget> focused_;
    QPointer<Ring> ring_;
};

} // namespace

void ShowKeyboardFocus()
{
    static FocusWatch* watch = nullptr;
    if (!watch)
        watch = new FocusWatch;
}

QWidget* FocusRingOf(const QWidget* window)
{
    auto* ring = window->findChild<QWidget*>(QString::fromLatin1(RingName), Qt::FindDirectChildrenOnly);
    return ring && ring->isVisible() ? ring : nullptr;
}
