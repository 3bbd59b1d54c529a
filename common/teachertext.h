#pragma once

#include <QByteArray>
#include <QString>

// A text file a teacher keeps in the classroom folder: UTF-8 with or without a byte-order mark,
// or else Windows-1251, which a Russian Windows editor saves as "ANSI".
QString DecodeTeacherText(const QByteArray& bytes);
