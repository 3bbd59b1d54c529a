#pragma once

#include "livescores.h"
#include "screen.h"

#include <array>

class QLabel;
class QTimer;
class QVariantAnimation;
class RowBar;

// The board on the wall: for each row its pupils, the total in large digits, a bar for it and
// the finished tasks, and the leader above them, followed live as the rows score. It draws what
// LiveScores holds and nothing else; it never shows a box, since nobody sits at the wall. While
// nothing changes nothing on it moves; a changed total grows or shrinks its bar for a moment,
// and a row that finished a task is lit for a second.
class ScoreboardWindow : public Screen {
    Q_OBJECT
public:
    ScoreboardWindow();

    LiveScores& scores() { return *scores_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QWidget* band = nullptr;
        QLabel* names = nullptr;
        QLabel* count = nullptr;
        QLabel* total = nullptr;
        QLabel* condition = nullptr;
        RowBar* bar = nullptr;
        RowStanding shown;
        bool hasBar = false;
        double barFrom = 0;
        double barTo = 0;
        double barNow = 0;
    };

    void buildRow(int row);
    void showStandings(const QList<int>& changed);
    void showNames();
    void fitNames(int row);
    void fitTotal(QLabel* total) const;
    void growBars(double progress);
    void light(int row, bool on);

    LiveScores* scores_;
    QLabel* leader_ = nullptr;
    std::array<Row, 3> rows_;
    QVariantAnimation* grow_;
    QTimer* unlight_;
};
