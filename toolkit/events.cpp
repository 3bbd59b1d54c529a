/*
 * Watches single fields. Key presses and focus exits are seen through event filters that the field
 * owns, so they are deleted with it, and they always return false, so every event still reaches
 * the field. A validator drops line breaks from every change of a line edit's text. TypesCharacter
 * sorts keys for callers of OnKeyPress.
 */
#include "events.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

namespace {

class KeyHook final : public QObject {
public:
    KeyHook(QWidget* field, std::function<void(QKeyEvent*)> handler)
        : QObject(field), handler_(std::move(handler)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only KeyPress reaches the handler; key releases and every other event pass untouched.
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
        // Only focus losses with ActiveWindowFocusReason or PopupFocusReason are skipped; any
        // other reason, a programmatic one included, counts as an exit.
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

// A validator may rewrite the text it is asked about, and a line edit takes the rewritten text;
// that is the one hook every way of changing the text goes through (typing, pasting, dropping).
class OneLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        // It walks from the end, so a removal never shifts a character still to be checked. The
        // cursor moves back only for breaks before it: "ab\ncd" with pos 5 becomes "abcd" with pos
        // 4.
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            const QChar c = input.at(i);
            if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
                input.remove(i, 1);
                if (i < pos)
                    --pos;
            }
        }
        // After the breaks are removed, any text is accepted.
        return Acceptable;
    }
};

} // namespace

void OnKeyPress(QWidget* field, std::function<void(QKeyEvent*)> handler)
{
    // Each call adds one more filter; they all run, and the field deletes them with itself.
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
    // Any other key counts only if the text it sends starts with a printable character.
    return !text.isEmpty() && text.at(0).isPrint();
}

void OnFieldExit(QWidget* field, std::function<void()> handler)
{
    field->installEventFilter(new ExitHook(field, std::move(handler)));
}

void KeepOnOneLine(QLineEdit* field) { field->setValidator(new OneLineValidator(field)); }
