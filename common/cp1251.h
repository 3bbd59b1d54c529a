#pragma once

#include <QByteArray>
#include <QString>

// The row score files are one byte per character in Windows-1251, so that they read the same
// on the classroom's Windows machines. Characters the code page lacks become "?".
QByteArray EncodeCp1251(QStringView text);
QString DecodeCp1251(const char* data, qsizetype size);
void AppendCp1251(QString& out, const char* data, qsizetype size);
