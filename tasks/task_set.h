#pragma once

#include "code_line.h"

#include <QString>
#include <QStringList>
#include <array>

// Every word and number of the five tasks for the three rows: what a teacher may change in the
// tasks file. How a task is played and laid out stays with its program.

// Task 1: six components, each to be matched with its property.
struct MatchingTask {
    std::array<QString, 6> properties;  // as listed on the screen
    std::array<QString, 6> components;
    std::array<int, 6> rightProperty{}; // per component, the 1-based place of its property
    bool operator==(const MatchingTask&) const = default;
};

// Task 2: six conditions, each with the code line to be typed.
struct SyntaxCondition {
    QString caption;
    QString codeLine;
    ElementRule rule; // what the code line computes
    QString resultPrefix;
    bool operator==(const SyntaxCondition&) const = default;
};

struct SyntaxTask {
    QString statement;
    QString inputTitle;   // of the dialog that asks for the next element
    QString wrongMessage;
    std::array<SyntaxCondition, 6> conditions;
    bool operator==(const SyntaxTask&) const = default;
};

// Task 3: six variants of the array exercise, each answered by one line of the code list.
struct ConstructorPair {
    QString task;     // the variant in the variant list
    int code = 0;     // its right line's place in the code list
    CodeMeaning meaning;
    QString text;     // the answer's ending, or the heading of a listing
    bool operator==(const ConstructorPair&) const = default;
};

struct ConstructorTask {
    QString statement;
    QStringList codes; // may hold empty items, shown as empty lines
    std::array<ConstructorPair, 6> pairs;
    bool operator==(const ConstructorTask&) const = default;
};

// Task 4: six conditions over an array of six; each brick shows one condition's value.
struct PyramidCondition {
    QString text;
    QString codeLine;
    ElementRule rule;
    bool operator==(const PyramidCondition&) const = default;
};

struct PyramidTask {
    std::array<qint32, 6> array{};
    std::array<PyramidCondition, 6> conditions;
    std::array<int, 6> bricks{}; // per brick, the 1-based condition whose value it shows
    bool operator==(const PyramidTask&) const = default;

    std::array<qint32, 6> brickNumbers() const;
    std::array<int, 6> rightBrick() const; // per condition, the 1-based brick that answers it
};

// Task 5: five words, each starting with the last letter of the one before.
struct LocomotiveTask {
    QString heading;
    std::array<QString, 5> words;
    bool operator==(const LocomotiveTask&) const = default;

    QString firstLetter() const { return words[0].left(1); }
    std::array<QString, 5> tails() const;
};

struct TaskSet {
    QString title; // empty for the built-in tasks
    std::array<MatchingTask, 3> matching;
    std::array<SyntaxTask, 3> syntax;
    std::array<ConstructorTask, 3> constructor;
    std::array<PyramidTask, 3> pyramid;
    std::array<LocomotiveTask, 3> locomotive;
    bool operator==(const TaskSet&) const = default;
};

// The tasks the marathon has always played, for a classroom without a tasks file.
const TaskSet& BuiltInTasks();

// How a report names the tasks: «title», or "встроенные задания" for a set without one.
QString TasksName(const TaskSet& tasks);

// Where the pyramid's bricks show the conditions when a file does not say: no brick shows the
// condition of its own place in the list.
inline constexpr std::array<int, 6> DefaultBricks = {2, 6, 4, 1, 3, 5};
