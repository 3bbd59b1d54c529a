#include "code_syntax_screen.h"

#include "decimal.h"
#include "dialogs.h"
#include "events.h"
#include "guard.h"
#include "rowscore.h"
#include "widgets.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>

namespace {

// Our fallback serif face and radio mark leave the longest captions a few pixels wider than
// the box allows; rather than cut off their last letters, the letters are narrowed just enough.
QFont NarrowedToFit(QRadioButton* button, QFont font, int width)
{
    button->setFont(font);
    const int needed = button->sizeHint().width();
    if (needed > width) {
        const int text = QFontMetrics(font).horizontalAdvance(button->text());
        font.setStretch(100 * (text - (needed - width)) / text);
    }
    return font;
}

} // namespace

CodeSyntaxScreen::CodeSyntaxScreen(const CodeSyntaxVariant& variant, QWidget* menu)
    : Screen(QString::fromUtf8(variant.screen), QString::fromUtf8(variant.title), variant.window),
      variant_(variant), menu_(menu), game_(variant.conditions, variant.wrongMessage)
{
    const QFont boldTahoma = MakeFont(Face::Tahoma, 21, true);

    addLabel(QStringLiteral("Label1"), QString::fromUtf8(variant.rowLabel), variant.rowLabelAt,
             MakeFont(Face::Tahoma, 32, true), Colors::Fuchsia);
    addLabel(QStringLiteral("Label2"), QString::fromUtf8(variant.taskText), variant.taskTextAt,
             MakeFont(Face::TimesNewRoman, 21, true, true), Colors::Blue);

    const QFont conditionFont = MakeFont(Face::TimesNewRoman, 19, true);
    auto* box = new QGroupBox(QStringLiteral("Выбери условие"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    SetTextColor(box, Colors::Blue);
    place(box, variant.conditionBox, conditionFont);
    for (int k = 0; k < 6; ++k) {
        // Plain radio buttons of one box exclude each other; choosing one runs nothing.
        auto* button = new QRadioButton(QString::fromUtf8(variant.conditions[k].caption), box);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(k + 1));
        const QRect at(8, 32 + 32 * k, variant.conditionBox.width() - 10, 24);
        place(button, at, NarrowedToFit(button, conditionFont, at.width()));
        conditions_[k] = button;
    }

    elements_ = new QPlainTextEdit(this);
    elements_->setObjectName(QStringLiteral("Memo1"));
    elements_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    elements_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetTextColor(elements_, Colors::Fuchsia);
    place(elements_, variant.elementList,
          MakeFont(Face::TimesNewRoman, variant.elementListPixels, variant.elementListBold));

    auto* enter = new PictureButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("Ввод данных"),
                                    QStringLiteral(":/check_blue_ring.png"), QStringLiteral("Ввод данных"));
    SetTextColor(enter, Colors::Blue);
    place(enter, variant.enterButton, boldTahoma);
    placeIcon(enter, QSize(35, 35));
    connect(enter, &QToolButton::clicked, this, &CodeSyntaxScreen::SpeedButton1Click);

    addLabel(QStringLiteral("Label3"), QStringLiteral("Введи код условия"), variant.codeLabelAt,
             MakeFont(Face::Tahoma, 21), Colors::Blue);

    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("Edit1"));
    SetTextColor(code_, variant.codeFieldBlue ? Colors::Blue : Colors::Fuchsia);
    place(code_, variant.codeField, boldTahoma);

    auto* compute = new PictureButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("Вычислить"),
                                      QStringLiteral(":/check_blue_ring.png"), QStringLiteral("Вычислить"));
    SetTextColor(compute, Colors::Blue);
    place(compute, variant.computeButton, boldTahoma);
    placeIcon(compute, QSize(35, 35));
    connect(compute, &QToolButton::clicked, this, &CodeSyntaxScreen::SpeedButton2Click);

    result_ = new QLineEdit(this);
    result_->setObjectName(QStringLiteral("Edit2"));
    SetTextColor(result_, Colors::Fuchsia);
    place(result_, variant.resultField, boldTahoma);

    auto* clear = new PictureButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("Очистить"),
                                    QStringLiteral(":/refresh_blue_disc.png"));
    place(clear, variant.clearButton);
    placeIcon(clear, QSize(40, 40));
    connect(clear, &QToolButton::clicked, this, &CodeSyntaxScreen::SpeedButton3Click);

    auto* finish = new PictureButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("Завершить"),
                                     QStringLiteral(":/arrow_left_blue_ring.png"));
    place(finish, variant.finishButton);
    placeIcon(finish, QSize(35, 35));
    connect(finish, &QToolButton::clicked, this, &CodeSyntaxScreen::SpeedButton4Click);

    QLabel* scoreLabel = addLabel(QStringLiteral("Label4"), QStringLiteral("Счет"), variant.scoreLabelAt,
                                  MakeFont(Face::Tahoma, 27, true), Colors::Fuchsia);
    score_ = new QLineEdit(this);
    KeepOnOneLine(score_);
    score_->setObjectName(QStringLiteral("Edit3"));
    SetTextColor(score_, Colors::Fuchsia);
    scoreLabel->setBuddy(score_);
    place(score_, variant.scoreField, boldTahoma);

    picture_ = new Picture(this, QStringLiteral("Image1"), QStringLiteral(":/correct2.gif"));
    place(picture_, variant.picture);
    picture_->hide();
}

void CodeSyntaxScreen::SpeedButton1Click()
{
    const QString title = QString::fromUtf8(variant_.dialogTitle);
    Guarded(this, [&] {
        for (int i = 1; i <= ElementCount; ++i) {
            const qint32 value = ParseDecimal(dialogs().inputText(this, title));
            game_.store(i, value);
            elements_->appendPlainText(ElementLine(i, value));
        }
    });
}

void CodeSyntaxScreen::SpeedButton2Click()
{
    std::array<bool, 6> selected{};
    for (int k = 0; k < 6; ++k)
        selected[k] = conditions_[k]->isChecked();
    const CodeSyntaxGame::Outcome outcome = game_.answer(selected, code_->text());
    score_->setText(FormatDecimal(game_.score()));
    result_->setText(outcome.result);
    if (outcome.right)
        conditions_[outcome.condition]->setEnabled(false);
    picture_->setVisible(outcome.right);
}

void CodeSyntaxScreen::SpeedButton3Click()
{
    code_->clear();
    result_->clear();
    picture_->hide();
}

void CodeSyntaxScreen::SpeedButton4Click()
{
    Guarded(this, [this] {
        SwitchScreen(this, menu_);
        AppendRowScore(variant_.row, score_->text());
    });
}
