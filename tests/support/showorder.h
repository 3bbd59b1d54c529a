#pragma once

#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>

// Records, in order, which watched windows were shown and hidden; with a detail, each entry
// also says what the detail was at that moment (say, a file's content).
class ShowOrder : public QObject {
public:
    ShowOrder() = default;
    ShowOrder(std::initializer_list<QWidget*> windows, std::function<QString()> detail = nullptr)
        : detail_(std::move(detail))
    {
        for (QWidget* w : windows)
            watch(w);
    }
    void watch(QWidget* w) { w->installEventFilter(this); }
    QStringList events;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) {
            QString entry = o->objectName() + (e->type() == QEvent::Show ? " shown" : " hidden");
            if (detail_)
                entry += QStringLiteral(", ") + detail_();
            events.append(entry);
        }
        return false;
    }

private:
    std::function<QString()> detail_;
};
