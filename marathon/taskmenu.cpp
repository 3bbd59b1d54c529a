/*
 * Builds the menu screens of the five tasks from a static table of designs. Each menu has three
 * row buttons and back and forward arrows. A row button either starts an outside program named
 * after the task and row, or switches to the row's screen. The screen is reached through a
 * ScreenLink that is set by setRoutes after construction, so targets are fetched only when
 * clicked.
 */
#include "taskmenu.h"

#include "handover.h"
#include "launch.h"
#include "widgets.h"

#include <QLabel>

// The index is the task number minus one, as Screens uses it. The last three designs name a
// program, so their rows start outside programs. Only the fifth gives its own place and a higher
// first row.
const std::array<TaskMenuDesign, 5>& TaskMenus()
{
    static const QColor red = Colors::Red;
    static const QColor fuchsia = Colors::Fuchsia;
    static const std::array<TaskMenuDesign, 5> menus = {{
        {"Form4", "1 задание", "СООТВЕТСТВИЕ СВОЙСТВ", ":/menu1.png", red, 160, std::nullopt, nullptr},
        {"Form8", "2 задание", "СООТВЕТСТВИЕ КОДА И СИНТАКСИСА", ":/menu2.png", red, 160, std::nullopt, nullptr},
        {"Form12", "3 задание", "КОНСТРУКТОР ПРИЛОЖЕНИЯ", ":/menu3.png", fuchsia, 160, std::nullopt, "Конструктор"},
        {"Form13", "4 задание", "\"ПИРАМИДА\" ЗНАНИЙ", ":/menu4.png", fuchsia, 160, std::nullopt, "Пирамида"},
        {"Form15", "5 задание", "\"ПАРОВОЗ\" ЗНАНИЙ", ":/train.gif", fuchsia, 144, QPoint(270, 201), "Паровоз"},
    }};
    return menus;
}

TaskMenu::TaskMenu(const TaskMenuDesign& design)
    : Screen(QString::fromUtf8(design.screen), QString::fromUtf8(design.title), QSize(708, 475), design.place),
      program_(design.program ? QString::fromUtf8(design.program) : QString())
{
    addLabel(QStringLiteral("Label1"), QString::fromUtf8(design.title), QRect(0, 0, 200, 34),
             MakeFont(Face::Tahoma, 24, true), design.color);
    addLabel(QStringLiteral("Label2"), QString::fromUtf8(design.taskName), QRect(88, 48, 610, 44),
             MakeFont(Face::Tahoma, 27, true), design.color);

    auto* picture = new Picture(this, QStringLiteral("Image1"), QString::fromUtf8(design.picture));
    picture->setAccessibleName(QStringLiteral("Рисунок задания: %1").arg(QString::fromUtf8(design.taskName)));
    place(picture, QRect(40, 120, 340, 300));

    for (int row = 1; row <= 3; ++row) {
        const QString caption = QStringLiteral("%1 ряд").arg(row);
        // Row buttons stand 56 pixels apart, so with a first top of 160 the rows sit at 160, 216
        // and 272.
        PictureButton* button =
            addPictureButton({QStringLiteral("SpeedButton%1").arg(row), caption, QStringLiteral(":/tick_green.png"),
                              QRect(456, design.firstRowTop + 56 * (row - 1), 169, 49), QSize(40, 40), caption,
                              MakeFont(Face::Tahoma, 24, true), Colors::Green},
                             [this, row] { rowClicked(row); });
        // The second arg fills both of its placeholders, so row 2 of the "Пирамида" menu names the
        // program "Пирамида2".
        SetHint(button, program_.isEmpty()
                            ? QStringLiteral("Открыть задание для %1 ряда").arg(row)
                            : QStringLiteral("Запустить программу «%1%2» для %2 ряда").arg(program_).arg(row));
    }

    // The arrow calls the link's getter at click time, so the target screen is fetched or built
    // only then.
    back_.button = addPictureButton({QStringLiteral("SpeedButton4"), QStringLiteral("Назад"),
                                     QStringLiteral(":/arrow_left_green.png"), QRect(560, 392, 50, 50), QSize(46, 46)},
                                    [this] { SwitchScreen(this, back_.screen()); });
    forward_.button = addPictureButton({QStringLiteral("SpeedButton7"), QStringLiteral("Вперёд"),
                                        QStringLiteral(":/arrow_right_green.png"), QRect(616, 392, 50, 50),
                                        QSize(46, 46)},
                                       [this] { SwitchScreen(this, forward_.screen()); });
}

void TaskMenu::setRoutes(std::array<ScreenLink, 3> rows, ScreenLink back, ScreenLink forward)
{
    // The hints read the titles before the links are moved into the arrows.
    rows_ = std::move(rows);
    // The arrows say where they lead, by the title the screen there carries.
    SetHint(back_.button, QStringLiteral("Назад: «%1»").arg(back.title));
    SetHint(forward_.button, QStringLiteral("Вперёд: «%1»").arg(forward.title));
    back_.screen = std::move(back);
    forward_.screen = std::move(forward);
}

void TaskMenu::rowClicked(int row)
{
    // A program name takes precedence over any row link; an unset row link does nothing when
    // clicked.
    if (!program_.isEmpty())
        StartTaskProgram(program_ + QString::number(row), WindowHandOverOf(*this));
    else if (rows_[row - 1])
        SwitchScreen(this, rows_[row - 1]());
}
