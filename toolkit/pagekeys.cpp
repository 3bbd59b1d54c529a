#include "pagekeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

// How long after a move the next page key counts as part of it: a remote that sends its own
// repeats (not flagged as such) sends the second within this time.
constexpr qint64 SettleMs = 300;

class PageKeys final : public QObject {
public:
    struct Buttons {
        QPointer<QAbstractButton> forward;
        QPointer<QAbstractButton> back;
    };

    static PageKeys& instance()
    {
        static auto* keys = new PageKeys;
        return *keys;
    }

    void add(QWidget* window, const Buttons& buttons)
    {
        if (windows_.isEmpty())
            qApp->installEventFilter(this);
        windows_.insert(window, buttons);
        connect(window, &QObject::destroyed, this, [this, window] { windows_.remove(window); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* target = static_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        // The same press passes each parent of the focused control on its way up: act once.
        if (focus && focus != target && target->isAncestorOf(focus))
            return false;
        const auto found = windows_.constFind(target->window());
        if (found == windows_.cend())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier)
            return false;
        QAbstractButton* button = nullptr;
        switch (key->key()) {
        case Qt::Key_PageDown:
        case Qt::Key_Right:
            button = found->forward;
            break;
        case Qt::Key_PageUp:
        case Qt::Key_Left:
            button = found->back;
            break;
        default:
            return false;
        }
        if (KeepsKeyForItself(target, key->key()))
            return false;
        // Taken even where nothing is pressed: a remote's key never moves the focus instead.
        if (key->isAutoRepeat() || (settling_.isValid() && settling_.elapsed() < SettleMs))
            return true;
        if (button && button->isVisible() && button->isEnabled()) {
            button->click();
            // Counted from the end of the move, which may have taken a while (a screen built
            // the first time it is wanted): presses that queued up meanwhile belong to it.
            settling_.start();
        }
        return true;
    }

private:
    QHash<QWidget*, Buttons> windows_;
    QElapsedTimer settling_;
};

} // namespace

void AddPageKeys(QWidget* window, QAbstractButton* forward, QAbstractButton* back)
{
    PageKeys::instance().add(window, {forward, back});
}

bool KeepsKeyForItself(const QWidget* control, int key)
{
    const auto* list = qobject_cast<const QComboBox*>(control);
    const bool typesText = qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control) ||
                           qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control) ||
                           (list && list->isEditable());
    if (typesText)
        return true;
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // A list of one column has no use for Left and Right.
    if (const auto* view = qobject_cast<const QListView*>(control); view && (key == Qt::Key_Left || key == Qt::Key_Right))
        return view->flow() != QListView::TopToBottom || view->isWrapping();
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    return list || qobject_cast<const QAbstractItemView*>(control) || qobject_cast<const QAbstractSlider*>(control) ||
           (button && (button->autoExclusive() || button->group()));
}
