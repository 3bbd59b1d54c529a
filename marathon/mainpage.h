#pragma once

#include "screen.h"

class QListWidget;

// The main page: greeting, the class's three rows, start and exit.
class MainPage : public Screen {
    Q_OBJECT
public:
    MainPage();
    void setNext(QWidget* lots) { lots_ = lots; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void TickOnClick(QListWidget* roster);

    QWidget* lots_ = nullptr;
    Qt::CheckState pressed_ = Qt::Unchecked;
};
