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
    std::array<const char*, 6> components;
    std::array<const char*, 6> properties;
    std::array<int, 6> rightProperty; // 1-based position in properties, per component
    // What moves a few pixels between rows.
    QSize window;
    QPoint rowLabelAt;
    std::array<int, 6> componentTops;
    QPoint pictureAt;
    QPoint scoreLabelAt;
    QPoint scoreFieldAt;
    QPoint finishAt;
};

const std::array<PropertyVariant, 3>& PropertyVariants();
