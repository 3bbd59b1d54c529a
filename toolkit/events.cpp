#include "events.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

class KeyHook final : public QObject {
public:
    KeyHook(QWidget* field, std::function<void(QKeyEvent*)> handler)
        : QObject(field), handler_(std::move(handler)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            handler_(static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    std::function<void(QKeyEvent*)> handler_;
};

class ExitHook final : public QObject {
public:
    ExitHook(QWidget* field, std::function<void()> handler) : QObject(field), handler_(std::move(handler)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
                break;
            default:
                handler_();
            }
        }
        return false;
    }

private:
    std::function<void()> handler_;
};

} // namespace

void OnKeyPress(QWidget* field, std::function<void(QKeyEvent*)> handler)
{
    field->installEventFilter(new KeyHook(field, std::move(handler)));
}

bool TypesCharacter(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

void OnFieldExit(QWidget* field, std::function<void()> handler)
{
    field->installEventFilter(new ExitHook(field, std::move(handler)));
}
