#pragma once

#include <QDir>
#include <QString>

// How many files this process holds open, to see that an operation leaves none behind.
inline int OpenDescriptors()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}
