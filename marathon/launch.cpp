#include "launch.h"

#include <QDir>
#include <QProcess>

bool StartTaskProgram(const QString& program)
{
    // An explicit ./ path: never a search of PATH and never a shell, so only the program of the
    // classroom folder can start.
    const QString here = QDir::currentPath();
    return QProcess::startDetached(QDir(here).filePath(program), {}, here);
}
