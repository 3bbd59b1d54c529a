#pragma once

#include <QByteArray>
#include <QString>
#include <sys/stat.h>

// A text file a teacher keeps in the classroom folder: UTF-8 with or without a byte-order mark,
// or else Windows-1251, which a Russian Windows editor saves as "ANSI".
QString DecodeTeacherText(const QByteArray& bytes);

// A teacher's file under name in the working folder, read whole by the classroom folder's rules
// (a plain file, no link followed, at most limit bytes).
struct TeacherFile {
    bool missing = false; // nothing under the name: not an error
    bool opened = false;  // info holds the file's stat, taken before the read
    bool read = false;    // bytes hold the whole file
    struct stat info {};
    QByteArray bytes;
    QString refusal; // why it was not read when it is there (tooLarge for one over the limit)
};
TeacherFile ReadTeacherFile(const QByteArray& name, qint64 limit, const QString& tooLarge);
