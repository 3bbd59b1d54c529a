/*
 * Builds one row's constructor window from its variant and task, and wires its buttons to an
 * ArrayExercise and to the palette rules. Construction lays out the top strip, the palette panel
 * and the work panel, in that order, and leaves the work panel, its controls and the palette's
 * buttons hidden until the Components button opens them. The palette's kind buttons hide and show
 * work-panel controls step by step through palette_.press, reaching each widget by its Control
 * flag through controls_. Entering a count asks for each element through dialogs, evaluating
 * scores the chosen task and code and plays the result element by element, and Exit appends the
 * score text to the row's file before closing.
 */
#include "constructor_window.h"

#include "decimal.h"
#include "dialogs.h"
#include "events.h"
#include "guard.h"
#include "rowscore.h"
#include "widgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <bit>

namespace {

// Designed places; the window scales them when it is enlarged.
constexpr int TopHeight = 84;  // statement, variant list and score above the two panels
// The work panel starts after the palette and two margins and takes what is left less a third
// margin: for row 1, 828 - 256 - 24 = 548 pixels wide.
constexpr int PaletteWidth = 256;
constexpr int Margin = 8;

// Window text uses Times New Roman at 19 pixels unless a size is given; scores use Tahoma at the
// variant's sizes.
QFont TextFont(int pixels = 19) { return MakeFont(Face::TimesNewRoman, pixels, true); }
QFont ScoreFont(int pixels) { return MakeFont(Face::Tahoma, pixels, true); }

// The panel fills its own background from its palette, so the given colour shows behind its
// children; shadow makes it raised or sunken.
QFrame* MakePanel(QWidget* parent, const char* name, const QColor& background, QFrame::Shadow shadow)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, background);
    panel->setPalette(palette);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(shadow);
    panel->setLineWidth(2);
    return panel;
}

QLineEdit* MakeField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// The list starts with no current item, so the prompt shows and currentIndex reads -1 until a
// choice is made, which evaluate counts as no choice.
WindowList* MakeList(QWidget* parent, const char* name, const QString& prompt, const auto& items)
{
    auto* list = new WindowList(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    for (const QString& item : items)
        list->addItem(item);
    list->setPlaceholderText(prompt);
    // Said by a screen reader as the list takes the focus, the choice after it.
    list->setAccessibleName(prompt);
    list->setOpenTextColor(Colors::Blue);
    list->setCurrentIndex(-1);
    return list;
}

// The captions come in pair order, so list index k picks pair k, as ArrayExercise::evaluate
// expects.
QStringList Variants(const ConstructorTask& task)
{
    QStringList variants;
    for (const ConstructorPair& pair : task.pairs)
        variants << pair.task;
    return variants;
}

} // namespace

// Takes the built-in task of the variant's row: row 1 takes constructor[0].
ConstructorWindow::ConstructorWindow(const ConstructorVariant& variant)
    : ConstructorWindow(variant, BuiltInTasks().constructor[variant.row - 1])
{
}

// The variant, task, palette rules and exercise are all set before the build steps run, and the
// build steps read them; the exercise copies the task's six pairs.
ConstructorWindow::ConstructorWindow(const ConstructorVariant& variant, const ConstructorTask& task)
    : Screen(QStringLiteral("Form1"), QString::fromUtf8(variant.title), variant.window),
      variant_(variant), task_(task), palette_(variant.palette), exercise_(task.pairs)
{
    SetTextColor(this, Colors::Blue);
    buildTop();
    buildPalette();
    buildWorkPanel();
}

// Every button gets its designed rectangle and the text font through place.
QPushButton* ConstructorWindow::addButton(QWidget* parent, const char* name, const QString& caption, QRect at)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    place(button, at, TextFont());
    return button;
}

void ConstructorWindow::buildTop()
{
    const int w = variant_.window.width();
    QLabel* statement = addLabel(QStringLiteral("Label1"), task_.statement,
                                 QRect(Margin, 4, w - 2 * Margin, 32), TextFont(), Colors::Blue);
    statement->setAlignment(Qt::AlignCenter);
    statement->setWordWrap(true);
    refit(statement);

    tasks_ = MakeList(this, "ComboBox2", QStringLiteral("Выбери вариант задачи"), Variants(task_));
    place(tasks_, QRect(24, 42, 472, 34), TextFont());

    // The label sits at w - 212, and the 128-wide field sits at w - 138, ending 10 pixels from the
    // right edge: for row 1, the label is at 616 and the field spans 690 to 818.
    score_ = addScoreField({QString::fromLatin1(variant_.scoreLabel), QString::fromLatin1(variant_.scoreField),
                            QPoint(w - 212, 42), QRect(w - 138, 38, 128, 42), ScoreFont(variant_.scoreLabelPixels),
                            ScoreFont(variant_.scoreFieldPixels), Colors::Fuchsia, Colors::Fuchsia});
}

void ConstructorWindow::buildPalette()
{
    // The height below the top strip less the bottom margin: for row 1, 452 - 84 - 8 = 360, so
    // Exit and Clear sit at y 306.
    const int h = variant_.window.height() - TopHeight - Margin;
    palettePanel_ = MakePanel(this, "Panel1", QColor(0xEC, 0xEE, 0xF6), QFrame::Raised);
    place(palettePanel_, QRect(Margin, TopHeight, PaletteWidth, h));

    auto* components = addButton(palettePanel_, "BitBtn1", QStringLiteral("Компоненты"), QRect(6, 6, 244, 46));
    placeIcon(components, QSize(35, 35), QStringLiteral(":/glyph_die.png"));
    SetHint(components, QStringLiteral("Показать или скрыть палитру компонентов"));
    connect(components, &QPushButton::clicked, this, &ConstructorWindow::BitBtn1Click);

    // Two columns of four: MainMenu, Edit, ComboBox, Label on the left; Button, Image, Memo,
    // CheckBox on the right.
    constexpr std::array<QPoint, KindCount> cells = {{
        {1, 0}, {0, 3}, {0, 1}, {1, 2}, {0, 2}, {1, 1}, {0, 0}, {1, 3},
    }};
    // Cells are looked up by the Kind value; a button goes to x 6 + 124 × column and y 62 + 42 ×
    // row, so cell {1, 3} lands at (130, 188). Each stays hidden until the palette opens, and the
    // lambda keeps its own copy of the kind.
    for (const KindButton& kind : KindButtons) {
        const int k = static_cast<int>(kind.kind);
        const QRect at(6 + 124 * cells[k].x(), 62 + 42 * cells[k].y(), 120, 36);
        QPushButton* button = addButton(palettePanel_, kind.name, QString::fromLatin1(kind.caption), at);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, kind] { KindButtonClick(kind.kind); });
        kindButtons_[k] = button;
    }

    exit_ = addButton(palettePanel_, "BitBtn2", QStringLiteral("Выход"), QRect(6, h - 54, 106, 46));
    placeIcon(exit_, QSize(35, 35), QStringLiteral(":/glyph_exit.png"));
    SetHint(exit_, QStringLiteral("Выход: записать баллы ряда в файл «%1» и закрыть программу")
                       .arg(RowScoreFileName(variant_.row)));
    // Exit and Clear stay hidden until the first press of the Components button.
    exit_->hide();
    connect(exit_, &QPushButton::clicked, this, &ConstructorWindow::BitBtn2Click);

    clear_ = addButton(palettePanel_, "BitBtn3", QStringLiteral("Очистить"), QRect(116, h - 54, 134, 46));
    placeIcon(clear_, QSize(35, 35), QStringLiteral(":/glyph_clear.png"));
    SetHint(clear_, QStringLiteral("Очистить: стереть количество, ответы и лица и снова показать список кодов"));
    clear_->hide();
    connect(clear_, &QPushButton::clicked, this, &ConstructorWindow::BitBtn3Click);
}

void ConstructorWindow::buildWorkPanel()
{
    // For row 1, the panel is 548 by 360.
    const int pw = variant_.window.width() - PaletteWidth - 3 * Margin;
    const int ph = variant_.window.height() - TopHeight - Margin;
    workPanel_ = MakePanel(this, "Panel2", Qt::white, QFrame::Sunken);
    place(workPanel_, QRect(PaletteWidth + 2 * Margin, TopHeight, pw, ph));
    workPanel_->hide();

    // The first argument of this constructor is the initial text, so the memo starts out showing
    // its own name.
    elements_ = new QPlainTextEdit(QStringLiteral("Memo1"), workPanel_);
    elements_->setObjectName(QStringLiteral("Memo1"));
    // Tab moves on to the next control instead of typing a tab, so the keyboard never sticks here.
    elements_->setTabChangesFocus(true);
    elements_->setAccessibleName(QStringLiteral("Элементы массива"));
    // middle is where the column of the count, the buttons and the code list starts: 140 after the
    // single memo, 296 after both memos.
    int middle = 140;
    if (variant_.listing) {
        place(elements_, QRect(8, 8, 120, ph - 16), TextFont());
        listing_ = new QPlainTextEdit(QStringLiteral("Memo2"), workPanel_);
        listing_->setObjectName(QStringLiteral("Memo2"));
        listing_->setTabChangesFocus(true);
        listing_->setAccessibleName(QStringLiteral("Текст программы"));
        place(listing_, QRect(134, 8, 152, ph - 16), TextFont());
        middle = 296;
    } else {
        place(elements_, QRect(8, 8, 124, ph - 16), TextFont());
    }

    count_ = MakeField(workPanel_, "Edit1");
    count_->setAccessibleName(QStringLiteral("Количество элементов"));
    place(count_, QRect(middle, 8, 170, 36), TextFont());
    // Return or Enter in the count field only moves the focus to the Enter button; the count is
    // read when that button is clicked.
    OnKeyPress(count_, [this](QKeyEvent* event) { Edit1KeyPress(event); });
    enter_ = addButton(workPanel_, "Button5", QStringLiteral("Button1"), QRect(middle, 52, 170, 36));
    connect(enter_, &QPushButton::clicked, this, &ConstructorWindow::Button5Click);

    // The code list lies exactly over the verdict field: hiding the list uncovers the verdict.
    const QRect shared(middle, 148, pw - middle - 8, 40);
    verdict_ = MakeField(workPanel_, "Edit2");
    verdict_->setAccessibleName(QStringLiteral("Результат"));
    SetTextColor(verdict_, Colors::Fuchsia);
    place(verdict_, shared, ScoreFont(21));
    // Among siblings, later ones paint above earlier ones, which is what puts the list over the
    // verdict field.
    codes_ = MakeList(workPanel_, "ComboBox1", QStringLiteral("Выбери код"), task_.codes);
    place(codes_, shared, TextFont(21));

    evaluate_ = addButton(workPanel_, "Button6", QStringLiteral("Button2"), QRect(middle, 198, 170, 36));
    // Evaluation stays unavailable until the Enter handler first runs through without throwing.
    evaluate_->setEnabled(false);
    connect(evaluate_, &QPushButton::clicked, this, &ConstructorWindow::Button6Click);

    if (variant_.answerField) {
        // The caption starts with the text Label1 and turns into ОТВЕТ on the first right
        // evaluation with elements; for row 1 the field spans from x 224 to 8 pixels short of the
        // panel's edge.
        answerCaption_ = addLabel(QStringLiteral("Label2"), QStringLiteral("Label1"), QRect(middle, ph - 52, 80, 40),
                                  TextFont(), Colors::Blue, workPanel_);
        answer_ = MakeField(workPanel_, "Edit3");
        answerCaption_->setBuddy(answer_);
        place(answer_, QRect(middle + 84, ph - 52, pw - middle - 92, 40), TextFont());
    }

    // Created bottom to top: the smiling face lies over the puzzled one, so a right answer after
    // a wrong one shows it, and the sulking face overlaps both.
    auto* puzzled = new Picture(workPanel_, QStringLiteral("Image2"), QStringLiteral(":/face_puzzled.png"));
    auto* happy = new Picture(workPanel_, QStringLiteral("Image1"), QStringLiteral(":/face_happy.png"));
    // It covers its whole place, or the puzzled face's question mark would peek out beside it.
    happy->setAutoFillBackground(true);
    auto* sulky = new Picture(workPanel_, QStringLiteral("Image3"), QStringLiteral(":/face_sulky.png"));
    happy->setAccessibleName(QStringLiteral("Весёлое лицо: верно"));
    puzzled->setAccessibleName(QStringLiteral("Озадаченное лицо: неверно"));
    sulky->setAccessibleName(QStringLiteral("Хмурое лицо"));
    // The happy and puzzled faces share one square; the sulky face sits 38 pixels left and 28
    // pixels lower, so it overlaps both.
    place(happy, QRect(pw - 112, 8, 100, 100));
    place(puzzled, QRect(pw - 112, 8, 100, 100));
    place(sulky, QRect(pw - 150, 36, 100, 100));

    // controls_ is indexed by the bit position of each Control flag, so every Control value used
    // here must be a single bit.
    control(Control::Edit1) = count_;
    control(Control::Button5) = enter_;
    control(Control::Button6) = evaluate_;
    control(Control::Memo1) = elements_;
    control(Control::Memo2) = listing_;
    control(Control::Edit2) = verdict_;
    control(Control::Label2) = answerCaption_;
    control(Control::Edit3) = answer_;
    control(Control::Image1) = happy;
    control(Control::Image2) = puzzled;
    control(Control::Image3) = sulky;
    // Entries for widgets this row does not build are skipped here and in setShown.
    for (QWidget* w : controls_) {
        if (w)
            w->hide();
    }
    // The code list is not in controls_, so it is hidden apart from them; the Enter button and
    // Clear bring it back.
    codes_->hide();
}

QWidget*& ConstructorWindow::control(Control c)
{
    // countr_zero of a one-bit flag gives its bit index: a flag of 8 maps to entry 3.
    return controls_[std::countr_zero(static_cast<unsigned>(c))];
}

void ConstructorWindow::setShown(Controls controls, bool shown)
{
    for (const Control c : AllControls) {
        // A flag for a widget this row lacks is skipped, so a shared palette table can name Memo2
        // or Edit3 on any row.
        if (controls.testFlag(c) && control(c))
            control(c)->setVisible(shown);
    }
}

void ConstructorWindow::BitBtn1Click()
{
    // toggle reports whether the palette is now open. The work panel stays shown once opened, even
    // after the palette closes, and Exit and Clear stay visible after the first press.
    const bool open = palette_.toggle();
    if (open)
        workPanel_->show();
    for (QPushButton* button : kindButtons_)
        button->setVisible(open);
    exit_->show();
    clear_->show();
}

void ConstructorWindow::KindButtonClick(Kind kind)
{
    // Hiding comes first, so a control named in both sets ends up shown.
    const PaletteStep step = palette_.press(kind);
    setShown(step.hide, false);
    setShown(step.show, true);
}

void ConstructorWindow::BitBtn3Click()
{
    // Clear resets the fields and faces and brings back the code list; the exercise's count,
    // elements and score stay as they were, and so does the element memo.
    count_->clear();
    verdict_->clear();
    if (answer_)
        answer_->clear();
    codes_->show();
    setShown(Control::Image1 | Control::Image2 | Control::Image3, false);
}

void ConstructorWindow::Edit1KeyPress(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    // A Failure thrown inside Guarded leaves the focus where it was.
    Guarded(this, [this] {
        if (!enter_->isVisibleTo(this))
            throw Failure(QStringLiteral("Нельзя передать фокус кнопке «%1»: она скрыта.").arg(enter_->text()));
        enter_->setFocus(Qt::OtherFocusReason);
    });
}

void ConstructorWindow::BitBtn2Click()
{
    Guarded(this, [this] {
        // What gets appended is the score field's text, so it is the last score shown; the window
        // closes only if AppendRowScore returns without throwing.
        AppendRowScore(variant_.row, score_->text());
        close();
    });
}

void ConstructorWindow::Button5Click()
{
    Guarded(this, [this] {
        // The count field hides and the memo clears before any check, so even an empty count
        // leaves them that way.
        count_->hide();
        elements_->clear();
        codes_->show();
        if (count_->text().isEmpty()) {
            ActiveDialogs().message(this, QStringLiteral("Введи количество элементов!"));
        } else {
            // setCount throws before changing anything when the count is above ten, and elements
            // above a smaller new count keep their old values.
            exercise_.setCount(ParseDecimal(count_->text()));
            // If anything throws partway through, the elements before it stay stored and listed,
            // and evaluation stays available or unavailable as it was before.
            for (qint32 i = 1; i <= exercise_.count(); ++i) {
                const QString typed = ActiveDialogs().inputText(this, QStringLiteral("Следующий элемент"));
                exercise_.setElement(i, ParseDecimal(typed));
                elements_->appendPlainText(QStringLiteral("a[%1]=%2").arg(i).arg(exercise_.element(i)));
            }
        }
        // Reached with an empty count too, so evaluation can then run on the count and elements
        // from earlier.
        evaluate_->setEnabled(true);
    });
}

void ConstructorWindow::Button6Click()
{
    if (listing_)
        listing_->clear();
    // An unchosen list gives -1, which evaluate counts as wrong.
    const Evaluation evaluation = exercise_.evaluate(codes_->currentIndex(), tasks_->currentIndex());
    // The score is shown after every evaluation, right or wrong.
    score_->setText(FormatDecimal(exercise_.score()));
    if (!evaluation.right) {
        setShown(Control::Image1, false);
        setShown(Control::Image2, true);
        verdict_->setText(QStringLiteral("НЕВЕРНО!"));
        // Hiding the list uncovers the verdict; the sulky face is left as it was.
        codes_->hide();
        return;
    }
    if (listing_)
        listing_->appendPlainText(evaluation.heading);
    // The display follows the evaluation element by element, so it ends on the whole array.
    for (const Refresh& refresh : evaluation.refreshes) {
        if (answer_) {
            answerCaption_->setText(QStringLiteral("ОТВЕТ"));
            refit(answerCaption_);
            answer_->setText(refresh.answer);
        }
        // Only elements that pass the pair's condition go into the listing.
        if (listing_ && refresh.listed)
            listing_->appendPlainText(FormatDecimal(refresh.element));
        setShown(Control::Image1, true);
        verdict_->setText(QStringLiteral("В Е Р Н О !"));
        codes_->hide();
    }
}
