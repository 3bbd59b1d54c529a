/*
 * Builds one row's property-matching screen and passes each property choice to a PairGame. The
 * game's outcome then drives the widgets: the correct-answer picture, the score field, the paired
 * component's button and, after six right pairs, the property list. The finish button returns to
 * the task menu given at construction and appends the row's score to that row's file.
 */
#include "property_match_screen.h"

#include "decimal.h"
#include "events.h"
#include "guard.h"
#include "rowscore.h"
#include "widgets.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

// The variant's row is 1-based, so row 1 takes the built-in matching task at index 0.
PropertyMatchScreen::PropertyMatchScreen(const PropertyVariant& variant, QWidget* menu)
    : PropertyMatchScreen(variant, BuiltInTasks().matching[variant.row - 1], menu)
{
}

// The screen's object name is the variant's screen name, so it must match the name Screens
// registered for it.
PropertyMatchScreen::PropertyMatchScreen(const PropertyVariant& variant, const MatchingTask& task, QWidget* menu)
    : Screen(QString::fromUtf8(variant.screen), QString::fromUtf8(variant.title), variant.window),
      variant_(variant), menu_(menu), game_(task.rightProperty)
{
    const QFont big = MakeFont(Face::Tahoma, 32, true);
    const QFont list = MakeFont(Face::Tahoma, 21, true);

    addLabel(QStringLiteral("Label1"), QString::fromUtf8(variant.rowLabel), QRect(variant.rowLabelAt, QSize(140, 42)),
             big, Colors::Red);

    auto* box = new QGroupBox(QStringLiteral("Выбери компонент"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    SetTextColor(box, Colors::Purple);
    place(box, QRect(16, 48, 225, 305), list);
    for (int c = 0; c < 6; ++c) {
        auto* button = new QRadioButton(task.components[c], box);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(c + 1));
        place(button, QRect(24, variant.componentTops[c], 197, 30), list);
        components_[c] = button;
    }

    // The task's six properties become the list's items in their given order; their positions are
    // the ones rightProperty refers to.
    const QStringList properties(task.properties.begin(), task.properties.end());
    properties_ = new RadioGroup(this, QStringLiteral("RadioGroup2"), QStringLiteral("Выбери свойство"), properties);
    SetTextColor(properties_, Colors::Blue);
    place(properties_, QRect(264, 48, 233, 305), list);
    // Items stand 44 pixels apart from a top of 40, so item 0 sits at y 40 and item 5 at y 260.
    for (int i = 0; i < 6; ++i)
        place(properties_->item(i), QRect(12, 40 + 44 * i, 215, 30), list);
    // A check happens each time the property selection changes, so clicking a property is the
    // answer itself; the component must be selected first.
    connect(properties_, &RadioGroup::selectionChanged, this, &PropertyMatchScreen::RadioGroup2Click);

    picture_ = new Picture(this, QStringLiteral("Image1"), QStringLiteral(":/correct1.gif"));
    picture_->setAccessibleName(QStringLiteral("Верно! Пара найдена"));
    place(picture_, QRect(variant.pictureAt, QSize(225, 121)));
    picture_->hide();

    score_ = addScoreField({QStringLiteral("Label2"), QStringLiteral("Edit1"), variant.scoreLabelAt,
                            QRect(variant.scoreFieldAt, QSize(121, 47)), big, big, Colors::Red, Colors::Red});

    SetHint(addPictureButton({QStringLiteral("SpeedButton1"), QStringLiteral("Завершить"),
                              QStringLiteral(":/arrow_left_blue_ring.png"), QRect(variant.finishAt, QSize(57, 54)),
                              QSize(35, 35)},
                             [this] { SpeedButton1Click(); }),
            QStringLiteral("Завершить: записать баллы ряда в файл «%1» и вернуться в меню задания")
                .arg(RowScoreFileName(variant.row)));
}

// The list's index is 0-based while PairGame expects 1-based positions: picking the third property
// gives index 2 and tests position 3.
void PropertyMatchScreen::RadioGroup2Click(int index)
{
    std::array<bool, 6> selected{};
    for (int c = 0; c < 6; ++c)
        selected[c] = components_[c]->isChecked();
    const PairGame::Outcome outcome = game_.test(selected, index + 1);
    // The picture shows after a right pair and hides again after a wrong one.
    picture_->setVisible(outcome.right);
    score_->setText(FormatDecimal(game_.score()));
    // The paired component is only disabled, not unchecked, so it stays selected and still counts
    // in later tests.
    if (outcome.right)
        components_[outcome.component]->setEnabled(false);
    if (outcome.complete)
        properties_->setEnabled(false);
}

// The screen switches back to the menu first, then the score field's text is appended to the row's
// score file.
void PropertyMatchScreen::SpeedButton1Click()
{
    Guarded(this, [this] {
        SwitchScreen(this, menu_);
        AppendRowScore(variant_.row, score_->text());
    });
}
