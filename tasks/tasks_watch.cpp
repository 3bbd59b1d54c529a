/*
 * Rereads the tasks file only when its stamp differs from the last reading's, and bumps the
 * generation only when the tasks themselves changed.
 */
#include "tasks_watch.h"

std::optional<QString> TasksWatch::lookAgain()
{
    if (looked_ && StampOfTasksFile() == reading_.stamp)
        return std::nullopt;
    looked_ = true;
    TasksReading reading = ReadTasksFile();
    if (!(reading.tasks == reading_.tasks))
        ++generation_;
    reading_ = std::move(reading);
    if (reading_.source == TasksSource::Refused)
        return reading_.problem;
    return std::nullopt;
}
