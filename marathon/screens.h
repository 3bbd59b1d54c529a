#pragma once

#include "tasks_watch.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class Screen;
class Scoreboard;
struct ScreenLink;

// The fourteen screens of the marathon, in their fixed order, each kept until the program ends
// once built. Only the main page is built at the start, so its window opens without waiting
// for the others; a screen is built when it is first wanted (the screen before it has been
// drawn and gets it ready, or a button leads there). Any handler may reach any of them by name.
class Screens : public QObject {
    Q_OBJECT
public:
    Screens();
    ~Screens() override;

    // The screen of that name, built now if it was not yet; null for a name of none.
    Screen* get(const QString& name) const;
    // Every screen in the marathon's order, the ones not yet built built now.
    const std::vector<Screen*>& all() const;
    Screen* mainPage() const { return mainPage_; }
    // The board of the rows' totals, beside the screens and outside their moves.
    Scoreboard* scoreboard() const { return scoreboard_; }

    const TaskSet& tasks() const { return tasks_.tasks(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QString name;
        QString title;
        std::function<Screen*()> build;
    };
    void add(const QString& name, const QString& title, std::function<Screen*()> build);
    const Entry* entry(const QString& name) const;
    ScreenLink link(const QString& name) const;
    // Reads the tasks file again if it changed; the problem of a newly refused one, for a box.
    std::optional<QString> lookAtTasks();
    // Screens built from older tasks go, to be built again from the new ones when wanted.
    void dropTaskScreens();

    std::vector<Entry> entries_;
    mutable QHash<QString, Screen*> built_;
    // In the order they were built, to be deleted in the reverse one.
    mutable std::vector<Screen*> buildOrder_;
    mutable std::vector<Screen*> all_;
    // Where each screen's own back button leads; its close box goes there too.
    QHash<QString, QString> backOf_;
    // Where each screen's forward button leads: that screen is made ready while this one is up.
    QHash<QString, QString> aheadOf_;
    TasksWatch tasks_;
    Screen* mainPage_;
    Scoreboard* scoreboard_;
};
