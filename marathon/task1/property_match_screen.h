/*
 * Declares one row's property-matching screen, whose PairGame holds the score and right answers
 * while the radio buttons, picture and score field show them.
 */
#pragma once

#include "pair_game.h"
#include "screen.h"
#include "task_set.h"
#include "variants.h"

#include <array>

class QLineEdit;
class QRadioButton;
class Picture;
class RadioGroup;

// One row's property-matching screen of task 1.
class PropertyMatchScreen : public Screen {
    Q_OBJECT
public:
    PropertyMatchScreen(const PropertyVariant& variant, const MatchingTask& task, QWidget* menu);
    // With the built-in words of the variant's row.
    PropertyMatchScreen(const PropertyVariant& variant, QWidget* menu);

private:
    void RadioGroup2Click(int index);
    void SpeedButton1Click();

    // When Screens builds it, this refers into the static array of PropertyVariants, which lasts
    // as long as the program.
    const PropertyVariant& variant_;
    QWidget* menu_;
    PairGame game_;
    std::array<QRadioButton*, 6> components_{};
    RadioGroup* properties_ = nullptr;
    Picture* picture_ = nullptr;
    QLineEdit* score_ = nullptr;
};
