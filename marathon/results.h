#pragma once

#include "screen.h"

// The results screen: reads the three row score files, shows and sums them, names the leader.
class ResultsScreen : public Screen {
    Q_OBJECT
public:
    explicit ResultsScreen(QWidget* mainPage);

private:
    void SpeedButton4Click();

    QWidget* mainPage_;
};
