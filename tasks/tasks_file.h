#pragma once

#include "failure.h"
#include "filestamp.h"
#include "task_set.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The teacher's tasks file, "Задания марафона.txt" in the classroom folder: plain text in any
// editor, every line of it checked before any is used.
//
//     # a comment
//     Название: Массивы, 8Б
//     [Задание 5, 1 ряд]
//     Заголовок: Составь паровоз из цепочки компонентов
//     Слова: SHAPE | EDIT | TIMER | RADIOGROUP | PANEL
//
// A section [Задание N, M ряд] replaces task N of row M; a task and row without one keeps the
// built-in content. Lines are `Ключ: значение` or fields separated by `|`; a field is trimmed,
// and one in double quotes keeps its blanks and holds "" for a quote. TasksText writes the
// built-in tasks in this form with a comment on every line's meaning.

inline const QString TasksFileName = QStringLiteral("Задания марафона.txt");
// Six tasks' worth of words is a few kilobytes; anything this large is some other file.
inline constexpr qint64 TasksFileLimit = 256 * 1024;

// A tasks file that cannot be used, refused as a whole: "строка N: what is wrong and how to
// put it right" (no line for the file as a whole).
class TasksRefused : public Failure {
public:
    TasksRefused(int line, const QString& problem);
    int line() const noexcept { return line_; }

private:
    int line_;
};

// The tasks a file holds, over the built-in ones. Throws TasksRefused.
TaskSet ParseTasks(const QByteArray& bytes);

// The tasks in the file's own form, UTF-8 with a byte-order mark and CR LF line ends, every
// section commented; ParseTasks reads it back to tasks.
QByteArray TasksText(const TaskSet& tasks);

// Equal stamps mean an unchanged file.
using TasksStamp = FileStamp;

TasksStamp StampOfTasksFile();

enum class TasksSource { BuiltIn, File, Refused };

struct TasksReading {
    TaskSet tasks;
    TasksSource source = TasksSource::BuiltIn;
    TasksStamp stamp;
    QString problem; // for a refused file: the file, the line, what is wrong, and that the built-in tasks play
};

// Reads the file in the working folder: a regular file only, no link followed, at most
// TasksFileLimit bytes. Never throws; a missing or refused file gives the built-in tasks.
TasksReading ReadTasksFile();

// The file's bytes as they stand, for a copy kept with a marathon: nothing when there is no
// regular file under the name or it is larger than TasksFileLimit.
std::optional<QByteArray> TasksFileBytes();

// Writes the built-in tasks' template to path whole or not at all: over a file already there
// with replace, else leaving such a file alone and returning false. Throws Failure.
bool WriteTasksTemplate(const QString& path, bool replace);
