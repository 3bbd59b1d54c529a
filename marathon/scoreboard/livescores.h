#pragma once

#include "rowfollower.h"
#include "roster/rosterfile.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <array>

// The three row files of the classroom folder followed live, with the class's names, for the
// board the whole class sees. The folder and the files are watched; and since watchers miss
// changes on network folders and across some file systems, all three are also looked at once a
// second. While nothing changes nothing is read and nothing is signalled.
class LiveScores : public QObject {
    Q_OBJECT
public:
    // Reads the three files and the roster at once.
    explicit LiveScores(QObject* parent = nullptr);

    const RowStanding& standing(int row) const { return rows_[row - 1].standing(); }
    // The pupils of a row from the class roster file: none without such a file, or while it
    // is refused (the main page then shows sample names, which are nobody's).
    const QStringList& names(int row) const { return names_[row - 1]; }

    // Reads all three files again from their beginning, at once: after marathon's own start
    // or restore, so the board never shows the old marathon's totals for a moment.
    void readAgain();
    // The once-a-second look, which the clock does too.
    void settle();

Q_SIGNALS:
    // The rows (1 to 3) whose standing changed.
    void standingsChanged(const QList<int>& rows);
    void namesChanged();

private:
    void look(Look kind);
    void noticeSoon();
    void watchFiles();
    void lookAtRoster();

    QFileSystemWatcher watcher_;
    QTimer clock_;
    // A look that found a writer's step under way comes again shortly, a few times.
    QTimer retry_;
    int retries_ = 0;
    std::array<RowFollower, 3> rows_ {RowFollower(1), RowFollower(2), RowFollower(3)};
    std::array<QStringList, 3> names_;
    RosterStamp rosterStamp_;
    bool rosterRead_ = false;
    bool noticePending_ = false;
};

// The leader line of the board: the results' leader decision ("Лидер: 1 РЯД", "Лидеры: 1 и 2
// РЯД"), «Все ряды набрали поровну» for three equal totals, and «Лидер не определён» while a
// row has no total.
QString LeaderLine(const RowStanding& r1, const RowStanding& r2, const RowStanding& r3);
