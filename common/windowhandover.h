#pragma once

#include <QRect>
#include <QString>
#include <QStringView>
#include <optional>

// How the marathon's window stands when it starts a task program: the program opens the same
// way, so a class watching an enlarged marathon on the projector is not handed a small window
// the teacher has to enlarge nine times a lesson. It travels as plain values in one variable
// of the started program's environment, never as a path or a command.
struct WindowHandOver {
    enum class State { Normal, Maximized, FullScreen };
    State state = State::Normal;
    // How much the window is enlarged: 1 at its designed size.
    double scale = 1.0;
    // The screen, by its geometry on the virtual desktop: screen names are neither unique nor
    // stable, and a program started later sees the same geometry.
    QRect screen;

    friend bool operator==(const WindowHandOver&, const WindowHandOver&) = default;
};

inline constexpr char WindowHandOverVariable[] = "MARATHON_WINDOW";

// The scales a task program takes; a larger marathon hands over the largest of them.
inline constexpr double LeastHandedScale = 1.0;
inline constexpr double MostHandedScale = 4.0;

// "state=maximized;scale=2.04;screen=0,0,1920,1080"
QString FormatWindowHandOver(const WindowHandOver& handOver);

// The hand-over the text holds, or nothing when it is not exactly such a value: every key once,
// no other key, a plain decimal scale from 1 to 4, a screen of positive size.
std::optional<WindowHandOver> ParseWindowHandOver(QStringView text);
