#pragma once

#include "screen.h"

#include <array>

struct TaskMenuDesign {
    const char* screen;    // also the task number shown at the top left
    const char* title;
    const char* taskName;
    const char* picture;
    QColor color;
    int firstRowTop;
    std::optional<QPoint> place;
    const char* program;   // the rows' task program, the row's number appended; none for tasks 1, 2
};

// The five task menus, in the order of the marathon.
const std::array<TaskMenuDesign, 5>& TaskMenus();

// A task menu: the task's number, name and picture, a button per row, back and forward.
class TaskMenu : public Screen {
    Q_OBJECT
public:
    explicit TaskMenu(const TaskMenuDesign& design);

    // Row screens of tasks 1 and 2; empty for the menus whose rows play in programs of their own.
    void setRoutes(std::array<ScreenLink, 3> rows, ScreenLink back, ScreenLink forward);

private:
    void rowClicked(int row);

    struct Route {
        QWidget* button = nullptr;
        ScreenLink screen;
    };

    QString program_;
    std::array<ScreenLink, 3> rows_;
    Route back_;
    Route forward_;
};
