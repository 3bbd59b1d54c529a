#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QScreen;
class QWidget;
class ScoreboardWindow;

// The board's keys and its one window. F5 (or Shift+F5, which a presenter's remote may send)
// in any screen of marathon brings the board up, or to the front when it is up; F5 on the
// board, or its close box, closes it. It comes up without taking the keyboard from the screen
// in use, and it goes when marathon ends.
class Scoreboard : public QObject {
    Q_OBJECT
public:
    explicit Scoreboard(QObject* parent = nullptr);
    ~Scoreboard() override;

    // F5 in window opens the board, unless mayOpen (when given) says not now.
    void answerF5(QWidget* window, std::function<bool()> mayOpen = {});
    // Brings the board up, or to the front; from is the window marathon is used in now.
    void open(QWidget* from);
    ScoreboardWindow* window() const;

private:
    QPointer<ScoreboardWindow> window_;
};

// Where the board goes full screen when the desktop has more than one screen: one that the
// window in use is not on, as a projector beside a laptop's own screen. Nothing with one screen.
QScreen* ProjectorScreen(const QWidget* inUse);
