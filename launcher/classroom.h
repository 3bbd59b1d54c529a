#pragma once

#include <QString>
#include <QStringList>

// Where the package keeps what every classroom folder gets: the programs (each linked, never
// copied, so an upgrade reaches every folder at its next start) and the sample lot pictures.
struct Installation {
    QString programsFolder;
    QString lotsFolder;
    QStringList programs;
};

// The classroom folder a teacher named, from the bytes given (where says where: the option or
// the environment variable). Folder names are taken as UTF-8: a name that is not would become
// another folder's name on the way in, so it is refused with a Failure that says so.
QString NamedClassroomFolder(const QByteArray& bytes, const QString& where);

// The classroom folder a teacher gets without asking for one: "Марафон" in the documents
// folder (DocumentsFolder). Throws Failure when there is no home (HOME unset or empty).
QString DefaultClassroomFolder();

// The template of the tasks file a new classroom folder gets to start from.
inline const QString SampleTasksFileName = QStringLiteral("Задания марафона — образец.txt");

// Puts the template of the tasks file into folder under SampleTasksFileName, unless the folder
// has a tasks file or a sample already (whatever stands under either name); never fails.
void PutSampleTasks(const QString& folder);

// Checks the installation, makes the folder (and its parents) if it is missing, links every
// program of the installation into it, and copies a sample lot picture only where no picture of
// that name exists, and the sample tasks file where there is none. Row score files and anything else already there are left alone. Returns the
// folder's real path, the one to run marathon in. Throws Failure, with the folder's name, the
// entry concerned and the reason in Russian, when the folder cannot be used; a refusal found
// before the first change (a broken installation included) leaves everything as it was.
QString PrepareClassroom(const QString& folder, const Installation& installation);
