#pragma once

#include "report/report.h"
#include "screen.h"

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The results screen: reads the three row score files, shows and sums them, names the leader.
// Ctrl+S (or its save button) and Ctrl+P compute as the die does and then save or print a
// report of what the screen shows.
class ResultsScreen : public Screen {
    Q_OBJECT
public:
    static const QString Title;

    explicit ResultsScreen(QWidget* mainPage);

    // The class's pupils with their ticks, for the report; nothing when the class keeps no
    // roster.
    using Pupils = std::function<std::optional<ShownRoster>()>;
    void setPupils(Pupils pupils) { pupils_ = std::move(pupils); }
    // What the report names as the tasks played.
    void setTasksName(std::function<QString()> name) { tasksName_ = std::move(name); }

private:
    void SpeedButton1Click();
    void saveReport();
    void printReport();
    // The die's computation with the die's boxes for a row file that cannot be read; the lines
    // are kept in the result only when a report wants them.
    MarathonResults computeAsTheDieDoes(bool keepLines);
    MarathonResults compute(bool keepLines);
    std::optional<ShownRoster> classPupils() const;
    ReportPage reportPage(const MarathonResults& results, const std::optional<ShownRoster>& pupils) const;
    void Edit3KeyPress();
    void SpeedButton4Click();

    QWidget* mainPage_;
    Pupils pupils_;
    std::function<QString()> tasksName_;
    QLabel* leader_ = nullptr;
    std::array<QLabel*, 3> captions_{};
    std::array<QLineEdit*, 3> totals_{};
    std::array<QPlainTextEdit*, 3> lists_{};
};
