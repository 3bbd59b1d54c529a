/*
 * Switches the current directory to a fresh temporary one for as long as a WorkDir lives, restores
 * the previous one when it is destroyed, and reads or writes whole files by name within a test.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A fresh temporary working directory for one test; the old one comes back afterwards.
class WorkDir {
public:
    WorkDir() : previous_(QDir::currentPath())
    {
        QVERIFY2(dir_.isValid(), "no temporary directory");
        QDir::setCurrent(dir_.path());
    }
    ~WorkDir() { QDir::setCurrent(previous_); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

inline QByteArray ReadBytes(const QString& name)
{
    QFile file(name);
    // A missing file yields a marker instead of empty bytes, so it never equals expected empty
    // content.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

inline void WriteBytes(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}
