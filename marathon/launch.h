#pragma once

#include <QString>

// Starts a task program of the classroom folder by its bare name: from the working directory,
// as an independent process with no arguments, without waiting. Its environment is marathon's
// with one variable more, the window hand-over (common/windowhandover.h), so it opens as large
// as the marathon. The outcome is not looked at; returns whether the system started it, for
// those who care.
bool StartTaskProgram(const QString& program, const QString& windowHandOver);
