#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Where the reports of marathons are kept: the folder "Итоги марафонов" in the classroom folder,
// one printable page and one table in two forms a save, named by the local date and time of the
// computation ("2026-12-17 10.15.pdf", ".csv" and ".xlsx"; a second save in that minute gets
// " (2)", and so on).
//
// The classroom folder is not ours: the report folder may be a file, a link or not writable.
// Nothing is written through a link or anywhere else, an existing file is never replaced, and
// each file is written under a temporary name, flushed, and only then named, so a full disk or
// a crash never leaves half a report under a report's name.

inline const QString ReportFolder = QStringLiteral("Итоги марафонов");

struct SavedReport {
    QString folder; // its full path
    QString pdf;
    QString csv;
    QString xlsx;
};

// Writes the three files, creating the folder when missing. Throws Failure, worded for the teacher,
// with nothing of this save left behind when any step fails.
SavedReport SaveReportFiles(const QByteArray& pdf, const QByteArray& csv, const QByteArray& xlsx, const QDateTime& at);

// The box that tells the teacher where the files are.
QString SavedReportMessage(const SavedReport& saved);
