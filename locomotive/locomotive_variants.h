#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

// Where one word of the train stands: its picture above, its letter label and word field below.
struct WordPlace {
    int pictureLeft;
    int pictureWidth;
    int letterLeft;
    int fieldLeft;
    int fieldWidth;
};

// How one row's locomotive looks: the pictures of its train and where its words stand. The
// heading and the five words come from the tasks (task_set.h).
struct LocomotiveVariant {
    int row;
    const char* caption;
    const char* rowLabel;
    std::array<const char*, 5> pictures; // the engine, then the four wagons
    // What changes between rows on screen. Long words get wider fields, so they show whole.
    QSize window;
    int drop;            // everything below the row label sits this much lower than in row 1
    std::array<WordPlace, 5> words;
    int letterPixels;
    int wordPixels;
    int scoreFieldWidth;
    int finishLeft;
};

const std::array<LocomotiveVariant, 3>& LocomotiveVariants();
