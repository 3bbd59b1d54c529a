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
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

// The window hidden behind black, as a remote's blank-screen button asks, while the teacher
// talks to the class; any key or a click brings it back. Over the focus ring too, and never
// taking the focus, so the control that had it has it again after.
class BlankCover final : public QWidget {
public:
    explicit BlankCover(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("BlankCover"));
        setAccessibleName(QStringLiteral("Экран затемнён"));
        setToolTip(QStringLiteral("Экран затемнён кнопкой пульта (B или точка): любая клавиша или щелчок вернёт его"));
        setFocusPolicy(Qt::NoFocus);
        setAutoFillBackground(true);
        QPalette black = palette();
        black.setColor(QPalette::Window, Qt::black);
        setPalette(black);
        window->installEventFilter(this);
    }
    void cover()
    {
        setGeometry(parentWidget()->rect());
        raise();
        show();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        hide();
    }
};

// The keys a remote's blank-screen button sends, as the Latin layout reads them and as the
// Russian one does (И and Ю are on the keys of B and the full stop).
bool BlanksTheScreen(int key)
{
    return key == Qt::Key_B || key == Qt::Key_Period || key == 0x0418 || key == 0x042E;
}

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
        auto* cover = dynamic_cast<BlankCover*>(
            target->window()->findChild<QWidget*>(QStringLiteral("BlankCover"), Qt::FindDirectChildrenOnly));
        if (cover && cover->isVisible()) {
            if (!key->isAutoRepeat())
                cover->hide();
            return true;
        }
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier)
            return false;
        if (BlanksTheScreen(key->key())) {
            // Letters are a field's to type and a list's to find a name by.
            if (KeepsKeyForItself(target, key->key()) || qobject_cast<QAbstractItemView*>(target) ||
                qobject_cast<QComboBox*>(target))
                return false;
            if (!key->isAutoRepeat())
                (cover ? cover : new BlankCover(target->window()))->cover();
            return true;
        }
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
