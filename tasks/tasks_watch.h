#pragma once

#include "tasks_file.h"

#include <optional>

// The tasks in play for a program that runs all lesson long: the file is read again whenever
// it changed since the last look, and a refused file is told about once, not at every look.
class TasksWatch {
public:
    // Looks at the file; reads it again if it changed. Returns the problem of a file newly
    // refused, to be shown once; nothing when it is unchanged, missing or good.
    std::optional<QString> lookAgain();

    const TaskSet& tasks() const { return reading_.tasks; }
    const TasksReading& reading() const { return reading_; }
    // Grows whenever the tasks in play change, so screens built from older ones can tell.
    int generation() const { return generation_; }

private:
    TasksReading reading_{BuiltInTasks(), TasksSource::BuiltIn, {}, {}};
    bool looked_ = false;
    int generation_ = 0;
};
