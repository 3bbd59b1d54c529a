#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

struct PropertyVariant {
    int row;
    const char* screen;
    const char* title;
    const char* rowLabel;
    // What moves a few pixels between rows; the words come from the tasks (task_set.h).
    QSize window;
    QPoint rowLabelAt;
    std::array<int, 6> componentTops;
    QPoint pictureAt;
    QPoint scoreLabelAt;
    QPoint scoreFieldAt;
    QPoint finishAt;
};

const std::array<PropertyVariant, 3>& PropertyVariants();
