#include "launch.h"

#include "windowhandover.h"

#include <QDir>
#include <QProcess>

bool StartTaskProgram(const QString& program, const QString& windowHandOver)
{
    // An explicit ./ path: never a search of PATH and never a shell, so only the program of the
    // classroom folder can start.
    const QString here = QDir::currentPath();
    QProcess process;
    process.setProgram(QDir(here).filePath(program));
    process.setArguments({});
    process.setWorkingDirectory(here);
    // Only the child's environment has the hand-over; marathon's own stays as it was.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(WindowHandOverVariable), windowHandOver);
    process.setProcessEnvironment(environment);
    return process.startDetached();
}
