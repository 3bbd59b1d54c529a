/*
 * Builds one row's code-and-syntax screen around a CodeSyntaxGame. The enter button asks for six
 * elements and stores each in the game while listing it. The compute button passes the selected
 * conditions and the typed line to the game, then shows the score, the result or wrong message,
 * and the picture. Clearing wipes only the code line, the result and the picture. Finishing
 * returns to the task menu given at construction and appends the row's score to that row's file.
 */
#include "code_syntax_screen.h"

#include "decimal.h"
#include "dialogs.h"
#include "events.h"
#include "guard.h"
#include "rowscore.h"
#include "widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

// The variant's row is 1-based, so row 1 takes the built-in syntax task at index 0.
CodeSyntaxScreen::CodeSyntaxScreen(const CodeSyntaxVariant& variant, QWidget* menu)
    : CodeSyntaxScreen(variant, BuiltInTasks().syntax[variant.row - 1], menu)
{
}

// The game copies the task's six conditions and wrong message, and the screen keeps the prompt
// title, so later use needs none of the task.
CodeSyntaxScreen::CodeSyntaxScreen(const CodeSyntaxVariant& variant, const SyntaxTask& task, QWidget* menu)
    : Screen(QString::fromUtf8(variant.screen), QString::fromUtf8(variant.title), variant.window),
      variant_(variant), inputTitle_(task.inputTitle), menu_(menu), game_(task.conditions, task.wrongMessage)
{
    const QFont boldTahoma = MakeFont(Face::Tahoma, 21, true);

    addLabel(QStringLiteral("Label1"), QString::fromUtf8(variant.rowLabel), variant.rowLabelAt,
             MakeFont(Face::Tahoma, 32, true), Colors::Fuchsia);
    addLabel(QStringLiteral("Label2"), task.statement, variant.taskTextAt,
             MakeFont(Face::TimesNewRoman, 21, true, true), Colors::Blue);

    const QFont conditionFont = MakeFont(Face::TimesNewRoman, 19, true);
    auto* box = new QGroupBox(QStringLiteral("Выбери условие"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    SetTextColor(box, Colors::Blue);
    place(box, variant.conditionBox, conditionFont);
    for (int k = 0; k < 6; ++k) {
        // Plain radio buttons of one box exclude each other; choosing one runs nothing.
        auto* button = new QRadioButton(task.conditions[k].caption, box);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(k + 1));
        // Buttons stand 32 pixels apart from a top of 32, so condition 0 sits at y 32 and
        // condition 5 at y 192, each 10 pixels narrower than the box.
        const QRect at(8, 32 + 32 * k, variant.conditionBox.width() - 10, 24);
        place(button, at, conditionFont);
        conditions_[k] = button;
    }

    // This list only shows what the enter button stored; the game's data array, not this text, is
    // what computing reads.
    elements_ = new QPlainTextEdit(this);
    elements_->setObjectName(QStringLiteral("Memo1"));
    elements_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    elements_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab, so the keyboard never sticks here.
    elements_->setTabChangesFocus(true);
    elements_->setAccessibleName(QStringLiteral("Элементы массива"));
    SetTextColor(elements_, Colors::Fuchsia);
    place(elements_, variant.elementList,
          MakeFont(Face::TimesNewRoman, variant.elementListPixels, variant.elementListBold));

    SetHint(addPictureButton({QStringLiteral("SpeedButton1"), QStringLiteral("Ввод данных"),
                              QStringLiteral(":/check_blue_ring.png"), variant.enterButton, QSize(35, 35),
                              QStringLiteral("Ввод данных"), boldTahoma, Colors::Blue},
                             [this] { SpeedButton1Click(); }),
            QStringLiteral("Ввод данных: ввести шесть элементов массива, по одному в окне"));

    QLabel* codeLabel = addLabel(QStringLiteral("Label3"), QStringLiteral("Введи код условия"), variant.codeLabelAt,
                                 MakeFont(Face::Tahoma, 21), Colors::Blue);

    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("Edit1"));
    // A screen reader names the field by the words above it.
    codeLabel->setBuddy(code_);
    // The variant chooses the code field's colour: blue when the flag is set, fuchsia otherwise.
    SetTextColor(code_, variant.codeFieldBlue ? Colors::Blue : Colors::Fuchsia);
    place(code_, variant.codeField, boldTahoma);

    SetHint(addPictureButton({QStringLiteral("SpeedButton2"), QStringLiteral("Вычислить"),
                              QStringLiteral(":/check_blue_ring.png"), variant.computeButton, QSize(35, 35),
                              QStringLiteral("Вычислить"), boldTahoma, Colors::Blue},
                             [this] { SpeedButton2Click(); }),
            QStringLiteral("Вычислить: проверить строку кода для выбранного условия и посчитать ответ"));

    result_ = new QLineEdit(this);
    result_->setObjectName(QStringLiteral("Edit2"));
    result_->setAccessibleName(QStringLiteral("Результат"));
    SetTextColor(result_, Colors::Fuchsia);
    place(result_, variant.resultField, boldTahoma);

    SetHint(addPictureButton({QStringLiteral("SpeedButton3"), QStringLiteral("Очистить"),
                              QStringLiteral(":/refresh_blue_disc.png"), variant.clearButton, QSize(40, 40)},
                             [this] { SpeedButton3Click(); }),
            QStringLiteral("Очистить: стереть строку кода и результат"));
    SetHint(addPictureButton({QStringLiteral("SpeedButton4"), QStringLiteral("Завершить"),
                              QStringLiteral(":/arrow_left_blue_ring.png"), variant.finishButton, QSize(35, 35)},
                             [this] { SpeedButton4Click(); }),
            QStringLiteral("Завершить: записать баллы ряда в файл «%1» и вернуться в меню задания")
                .arg(RowScoreFileName(variant.row)));

    // Its text is the one written to the row's score file on finishing.
    score_ = addScoreField({QStringLiteral("Label4"), QStringLiteral("Edit3"), variant.scoreLabelAt, variant.scoreField,
                            MakeFont(Face::Tahoma, 27, true), boldTahoma, Colors::Fuchsia, Colors::Fuchsia});

    picture_ = new Picture(this, QStringLiteral("Image1"), QStringLiteral(":/correct2.gif"));
    picture_->setAccessibleName(QStringLiteral("Верно! Условие найдено"));
    place(picture_, variant.picture);
    // The picture stays hidden until a right answer.
    picture_->hide();
}

// Six prompts come one after another, each with the task's title. Each value is stored at its
// 1-based position and listed before the next prompt, so list and data agree element by element.
// Pressing again adds six more lines below the old ones while overwriting positions 1 to 6.
void CodeSyntaxScreen::SpeedButton1Click()
{
    const QString& title = inputTitle_;
    Guarded(this, [&] {
        for (int i = 1; i <= ElementCount; ++i) {
            const qint32 value = ParseDecimal(ActiveDialogs().inputText(this, title));
            game_.store(i, value);
            elements_->appendPlainText(ElementLine(i, value));
        }
    });
}

void CodeSyntaxScreen::SpeedButton2Click()
{
    // A disabled button left checked still counts, so an already-found condition can be answered
    // again.
    std::array<bool, 6> selected{};
    for (int k = 0; k < 6; ++k)
        selected[k] = conditions_[k]->isChecked();
    const CodeSyntaxGame::Outcome outcome = game_.answer(selected, code_->text());
    score_->setText(FormatDecimal(game_.score()));
    // A wrong answer shows the task's wrong-answer message in the result field.
    result_->setText(outcome.result);
    if (outcome.right)
        conditions_[outcome.condition]->setEnabled(false);
    picture_->setVisible(outcome.right);
}

// The element list, the stored data, the score and the condition buttons are left as they are.
void CodeSyntaxScreen::SpeedButton3Click()
{
    code_->clear();
    result_->clear();
    picture_->hide();
}

void CodeSyntaxScreen::SpeedButton4Click()
{
    // The screen switches back to the menu first, then the score field's text is appended to the
    // row's score file.
    Guarded(this, [this] {
        SwitchScreen(this, menu_);
        AppendRowScore(variant_.row, score_->text());
    });
}
