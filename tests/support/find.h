#pragma once

#include <QObject>
#include <QString>

// A control found by its name under parent; a missing one ends the suite at once with its name,
// since every later step would only crash on it.
template <typename T = QObject>
T* FindOrFail(const QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}
