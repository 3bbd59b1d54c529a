/*
 * Builds the pyramid window from a row's layout and task: six read-only-looking array fields, six
 * coloured brick panels each showing a number computed from the task, a hidden picture over each
 * brick's place, the condition list, a wrong-answer label, the score field and a finish button.
 * Brick clicks feed PyramidGame::click, and choosing a condition feeds PyramidGame::answer. The
 * outcome then swaps the brick for its picture or shows the wrong label, refreshes the score, and
 * switches off the list once the game is complete. The finish button appends the score field's
 * text to the row's score file and closes the window.
 */
#include "pyramid_window.h"

#include "decimal.h"
#include "events.h"
#include "fonts.h"
#include "guard.h"
#include "rowscore.h"
#include "widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Bricks 1-3 form the bottom row, 4-5 the middle one, 6 the top; row 1's places.
constexpr std::array<QPoint, 6> BrickPlaces = {{{56, 392}, {160, 392}, {264, 392}, {104, 288}, {208, 288}, {152, 184}}};
// Bricks are squares; each pyramid row in BrickPlaces sits 104 px above the one below, which
// leaves a 4 px gap between the 100 px bricks.
constexpr int BrickSide = 100;
// Indexed by brick like BrickPlaces, so brick b always gets the same colour in every row's window.
const std::array<QColor, 6> BrickColours = {QColor(0xFF, 0x80, 0xFF), QColor(0x80, 0xFF, 0x00), QColor(0xFF, 0x80, 0x40),
                                            QColor(0x00, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0x00), QColor(0x80, 0x80, 0xFF)};

// The heading's display face is seldom installed on school machines; a heavy serif keeps the
// heading festive without it. The face itself is heavy already, so it is never made bold.
// One family is named, the one installed: a second one named would have Qt sort every font on
// the machine for letters the first might lack, twice, before the window could show.
QFont TitleFont()
{
    QFont font;
    if (FamilyInstalled(QStringLiteral("Kladez Black"))) {
        font.setFamilies({QStringLiteral("Kladez Black")});
    } else {
        const QString serif = QStringLiteral("DejaVu Serif");
        font.setFamilies({FamilyInstalled(serif) ? serif : QStringLiteral("Liberation Serif")});
        font.setBold(true);
    }
    font.setPixelSize(35);
    return font;
}

} // namespace

// variant.row must be 1..3, since it picks the built-in task by row - 1.
PyramidWindow::PyramidWindow(const PyramidVariant& variant)
    : PyramidWindow(variant, BuiltInTasks().pyramid[variant.row - 1])
{
}

PyramidWindow::PyramidWindow(const PyramidVariant& variant, const PyramidTask& task)
    : Screen(QStringLiteral("Form1"), QString::fromUtf8(variant.caption), variant.window),
      variant_(variant), game_(task.rightBrick())
{
    // The numbers are computed once here and only shown, on the bricks and in their accessible
    // names; the game checks answers against task.rightBrick() instead.
    const std::array<qint32, 6> numbers = task.brickNumbers();
    // Everything except the title is moved down by dy; with row 2's drop of 32, for example, the
    // array fields move from y 112 to 144.
    const int dy = variant.drop;
    const QFont text = MakeFont(Face::Tahoma, 27, true);

    addLabel(QStringLiteral("Label7"), QStringLiteral("ПИРАМИДА ЗНАНИЙ"), {168, 24}, TitleFont(), Colors::Red);

    const QFont index = MakeFont(Face::Tahoma, 24, true);
    for (int i = 0; i < 6; ++i) {
        // The labels step 64 px to the right, so label 6 (i = 5) sits at x 352, and its field, 8
        // px further left, at x 344.
        QLabel* label = addLabel(QStringLiteral("Label%1").arg(i + 1), QStringLiteral(" %1 ").arg(i + 1),
                                 {32 + 64 * i, 80 + dy}, index, Colors::Navy);
        // Shown for the pupils to see; the game never reads them.
        auto* field = new QLineEdit(FormatDecimal(task.array[i]), this);
        field->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        SetTextColor(field, Colors::Blue);
        label->setBuddy(field);
        place(field, QRect(24 + 64 * i, 112 + dy, 50, 41), text);
    }

    const QFont number = MakeFont(Face::Tahoma, 40, true);
    for (int b = 0; b < 6; ++b) {
        // A brick and its picture share one rectangle, so showing the picture and hiding the brick
        // makes the picture appear in the brick's place.
        const QRect at(BrickPlaces[b] + QPoint(0, dy), QSize(BrickSide, BrickSide));
        auto* brick = new ClickPanel(this, QStringLiteral("Panel%1").arg(b + 1), BrickColours[b]);
        brick->setAccessibleName(QStringLiteral("Кирпич %1").arg(numbers[b]));
        place(brick, at);
        // The number label is a child of the brick at (0, 0) and covers it entirely.
        QLabel* label = addLabel(QStringLiteral("Panel%1Number").arg(b + 1), FormatDecimal(numbers[b]),
                                 QRect(0, 0, BrickSide, BrickSide), number, Colors::Blue, brick);
        label->setAlignment(Qt::AlignCenter);
        // Without this the label, which covers the whole brick, would take the mouse clicks meant
        // for the ClickPanel beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // b is captured by value and passed 1-based, as PyramidGame::click expects.
        connect(brick, &ClickPanel::clicked, this, [this, b] { PanelClick(b + 1); });
        bricks_[b] = brick;

        auto* picture = new Picture(this, QStringLiteral("Image%1").arg(b + 1), QStringLiteral(":/pyramid_five.gif"),
                                    Picture::Fit::Stretch);
        picture->setAccessibleName(QStringLiteral("5+ за кирпич %1").arg(numbers[b]));
        place(picture, at);
        // Every picture starts hidden; only a right answer in RadioGroup1Click shows one.
        picture->hide();
        pictures_[b] = picture;
    }

    // The list keeps the task's condition order, so list index i is condition i + 1, which is what
    // answer() expects.
    QStringList conditions;
    for (const PyramidCondition& c : task.conditions)
        conditions.append(c.text);
    const QFont list = MakeFont(Face::Tahoma, 19, true);
    conditions_ = new RadioGroup(this, QStringLiteral("RadioGroup1"), QStringLiteral("Найди условие"), conditions);
    SetTextColor(conditions_, Colors::Blue);
    place(conditions_, QRect(424, 112 + dy, variant.conditionWidth, 321), list);
    // Items step 46 px from y 38, so the sixth ends at 38 + 230 + 30 = 298, inside the group's 321
    // px height.
    for (int i = 0; i < 6; ++i)
        place(conditions_->item(i), QRect(12, 38 + 46 * i, variant.conditionWidth - 18, 30), list);
    // selectionChanged hands over the 0-based index of the item now chosen.
    connect(conditions_, &RadioGroup::selectionChanged, this, &PyramidWindow::RadioGroup1Click);

    wrong_ = addLabel(QStringLiteral("Label8"), QStringLiteral("НЕВЕРНО!"), {512, 440 + dy}, text, Colors::Red);
    wrong_->hide();

    score_ = addScoreField({QStringLiteral("Label9"), QStringLiteral("Edit7"), {504, 488 + dy},
                            QRect(576, 488 + dy, 73, 41), text, text, Colors::Blue,
                            variant.scoreBlue ? Colors::Blue : Colors::Red});

    SetHint(addPictureButton({QStringLiteral("SpeedButton1"), QStringLiteral("Завершить"),
                              QStringLiteral(":/cross_blue_ring.png"), QRect(664, 488 + dy, 49, 41), QSize(35, 35)},
                             [this] { SpeedButton1Click(); }),
            QStringLiteral("Завершить: записать баллы ряда в файл «%1» и закрыть программу")
                .arg(RowScoreFileName(variant.row)));
}

void PyramidWindow::PanelClick(int brick)
{
    game_.click(brick);
}

void PyramidWindow::RadioGroup1Click(int index)
{
    // The index is converted to the 1-based condition number that PyramidGame::answer takes.
    const PyramidGame::Outcome outcome = game_.answer(index + 1);
    if (outcome.right) {
        // A right answer to a condition already solved hides and shows the same widgets again,
        // leaving the screen as it was while still scoring.
        bricks_[outcome.brick - 1]->hide();
        pictures_[outcome.brick - 1]->show();
        // A right answer clears any earlier wrong notice, which otherwise stays visible until the
        // next right one.
        wrong_->hide();
    } else {
        wrong_->show();
    }
    // The field is rewritten after every answer, right or wrong, because the finish button saves
    // the field's text rather than game_.score().
    score_->setText(FormatDecimal(game_.score()));
    // Disabling the whole list ends answering and with it all further scoring.
    if (outcome.complete)
        conditions_->setEnabled(false);
}

void PyramidWindow::SpeedButton1Click()
{
    Guarded(this, [this] {
        // If AppendRowScore throws, close() is not reached and the window stays open.
        AppendRowScore(variant_.row, score_->text());
        close();
    });
}
