#pragma once

#include "screen.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The results screen: reads the three row score files, shows and sums them, names the leader.
class ResultsScreen : public Screen {
    Q_OBJECT
public:
    explicit ResultsScreen(QWidget* mainPage);

private:
    void SpeedButton1Click();
    void compute();
    void Edit3KeyPress();
    void SpeedButton4Click();

    QWidget* mainPage_;
    QLabel* leader_ = nullptr;
    std::array<QLabel*, 3> captions_{};
    std::array<QLineEdit*, 3> totals_{};
    std::array<QPlainTextEdit*, 3> lists_{};
};
