#pragma once

#include "fonts.h"

#include <QRect>
#include <QString>
#include <optional>

// What a screen builds its compound controls from, by their designed places and fonts.

// A flat picture button at its designed place; its picture grows with the window.
struct PictureButtonDesign {
    QString name;
    QString accessibleName;
    QString picture;
    QRect at;
    QSize icon;
    QString caption = {};
    std::optional<QFont> font = std::nullopt;
    QColor color = Qt::black;
};

// The score of a screen: its caption and the field beside it, on one baseline.
struct ScoreFieldDesign {
    QString labelName;
    QString fieldName;
    QPoint labelAt;
    QRect field;
    QFont labelFont;
    QFont fieldFont;
    QColor labelColor;
    QColor fieldColor;
};
