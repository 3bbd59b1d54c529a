#pragma once

#include "pyramid_game.h"
#include "pyramid_variants.h"
#include "task_set.h"
#include "screen.h"

#include <array>

class ClickPanel;
class Picture;
class QLabel;
class QLineEdit;
class RadioGroup;

// The pyramid program's one window, Form1: the row's array, six numbered bricks stacked as a
// pyramid, the list of conditions and the score.
class PyramidWindow : public Screen {
    Q_OBJECT
public:
    PyramidWindow(const PyramidVariant& variant, const PyramidTask& task);
    // With the built-in array and conditions of the variant's row.
    explicit PyramidWindow(const PyramidVariant& variant);

private:
    void PanelClick(int brick);
    void RadioGroup1Click(int index);
    void SpeedButton1Click();

    const PyramidVariant& variant_;
    PyramidGame game_;
    std::array<ClickPanel*, 6> bricks_{};
    std::array<Picture*, 6> pictures_{};
    RadioGroup* conditions_ = nullptr;
    QLabel* wrong_ = nullptr;
    QLineEdit* score_ = nullptr;
};
