#pragma once

#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QWidget>

// Records, in order, which watched windows were shown and hidden.
class ShowOrder : public QObject {
public:
    void watch(QWidget* w) { w->installEventFilter(this); }
    QStringList events;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            events.append(o->objectName() + " shown");
        else if (e->type() == QEvent::Hide)
            events.append(o->objectName() + " hidden");
        return false;
    }
};
