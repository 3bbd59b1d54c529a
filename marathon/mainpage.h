#pragma once

#include "roster/roster.h"
#include "screen.h"

#include <functional>
#include <optional>

class ClassRoster;
class QLabel;

// The main page: greeting, the class's three rows, start and exit.
class MainPage : public Screen {
    Q_OBJECT
public:
    MainPage();
    void setNext(ScreenLink lots) { lots_ = std::move(lots); }

    // The class as the three lists show it: each row's names in order, with their ticks.
    ShownRoster shownPupils() const;
    // The same, but only when the lists are the class's own roster rather than sample names.
    std::optional<ShownRoster> classPupils() const;
    // How the page looks at the tasks file when it comes up: the problem of a file newly
    // refused, to be shown once.
    void setTasksLook(std::function<std::optional<QString>()> look) { lookAtTasks_ = std::move(look); }
    // Whether a name is being edited: keys that act on the whole marathon wait until it is done.
    bool isEditingName() const;

Q_SIGNALS:
    // A name or a tick on the lists changed.
    void pupilsChanged();
    // The board of the rows' totals is wanted on the wall.
    void scoreboardWanted();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void LookAtRoster();
    void LookAtTasks();
    void ShowGroup();
    void tell(const QString& problem);

    ScreenLink lots_;
    ClassRoster* roster_;
    QLabel* group_;
    std::function<std::optional<QString>()> lookAtTasks_;
};
