#pragma once

#include "locomotive_variants.h"
#include "task_set.h"
#include "screen.h"
#include "word_chain.h"

#include <array>

class Picture;
class QLabel;
class QLineEdit;

// The locomotive program's one window, Form1: five word fields side by side under the pictures
// of the train, each with the letter its word begins with on its left.
class LocomotiveWindow : public Screen {
    Q_OBJECT
public:
    LocomotiveWindow(const LocomotiveVariant& variant, const LocomotiveTask& task);
    // With the built-in words of the variant's row.
    explicit LocomotiveWindow(const LocomotiveVariant& variant);

Q_SIGNALS:
    // The finish click has recorded the score: the program is to end.
    void finished();

private:
    // Edit1Exit, Edit3Exit .. Edit6Exit: word 1..5 lost the focus to another control.
    void EditExit(int word);
    void SpeedButton1Click();

    const LocomotiveVariant& variant_;
    WordChain chain_;
    std::array<Picture*, 5> pictures_{};
    std::array<QLabel*, 5> letters_{};
    std::array<QLineEdit*, 5> words_{};
    QLabel* message_ = nullptr;
    QLineEdit* score_ = nullptr;
};
