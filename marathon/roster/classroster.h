#pragma once

#include "rosterfile.h"
#include "rosterlist.h"

#include <QObject>

#include <array>
#include <optional>

class QWidget;

// The class's roster on the main page: the three row lists, the file they come from and go to,
// and the boxes about it. It reads the file when made and looks again whenever the page is
// shown: an unchanged file leaves lists and ticks alone, a changed one rebuilds the lists with
// each tick kept by its name. Each kept edit saves the whole roster at once; a file that cannot
// be read shows the sample names, is said once per state of the file, and is never written.
class ClassRoster : public QObject, public RosterKeeper {
    Q_OBJECT
public:
    // Makes the three lists as children of page (placing them is the page's business).
    explicit ClassRoster(QWidget* page);

    RosterList* list(int row) const { return lists_[row - 1]; }
    ShownRoster pupils() const;
    // Whether the lists are the class's own, from its roster file, rather than sample names.
    bool isClassRoster() const { return source_ == RosterSource::File; }
    // The class's group code from its roster file; empty without one.
    QString group() const { return saved_.group; }
    bool isEditingName() const;
    // Ends an open edit as Enter does; false when the name was refused and is still open.
    bool finishEdit();
    // Reads the file again if it changed since the last look; returns the box to show about a
    // refused file, once for each state of it.
    std::optional<QString> lookAgain();

    bool mayEdit(QWidget* list) override;
    bool mayAdd(QWidget* list, int row) override;
    Outcome keep(QWidget* list, int row, int index, const QString& name, bool isNew) override;
    bool remove(QWidget* list, int row, int index) override;

Q_SIGNALS:
    // Names or ticks on the lists changed.
    void pupilsChanged();

private:
    void take(const RosterReading& reading);
    void describe();
    // Saves roster in place of the file; false (after the box) when it was not saved.
    bool save(QWidget* list, const Roster& roster);

    QWidget* page_;
    std::array<RosterList*, RosterRows> lists_ {};
    // What the lists show: the file as last read or saved, or the sample names.
    Roster saved_;
    RosterSource source_ = RosterSource::Sample;
    RosterStamp stamp_;
    QString problem_;
    bool problemSaid_ = false;
};
