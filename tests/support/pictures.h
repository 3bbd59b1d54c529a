#pragma once

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

// Every picture the resource files list ("a.qrc|b.qrc") must be in the program and decode:
// resources dropped at link time fail only when a screen first shows them, if at all.
inline void VerifyEveryPictureOpens(const QString& qrcPaths)
{
    QStringList listed;
    const QRegularExpression file(QStringLiteral("<file>([^<]+)</file>"));
    for (const QString& qrcPath : qrcPaths.split(QLatin1Char('|'))) {
        QFile qrc(qrcPath);
        QVERIFY2(qrc.open(QIODevice::ReadOnly), qPrintable(qrcPath));
        const QString listing = QString::fromUtf8(qrc.readAll());
        const qsizetype before = listed.size();
        for (auto it = file.globalMatch(listing); it.hasNext();)
            listed.append(QStringLiteral(":/") + it.next().captured(1));
        QVERIFY2(listed.size() > before, qPrintable(qrcPath + QStringLiteral(" lists no picture")));
    }
    for (const QString& path : listed) {
        QImageReader reader(path);
        QVERIFY2(QFile::exists(path), qPrintable(path + QStringLiteral(" is not in the program")));
        QVERIFY2(!reader.read().isNull(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
    }
}
