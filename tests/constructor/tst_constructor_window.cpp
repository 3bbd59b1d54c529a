#include "constructor_variants.h"
#include "constructor_window.h"
#include "tasks_file.h"
#include "fakedialogs.h"
#include "find.h"
#include "rowscore.h"
#include "widgets.h"
#include "workdir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// One row's window, shown, with the helpers a pupil's hands would be.
struct Form {
    explicit Form(int row) : Form(row, BuiltInTasks().constructor[row - 1]) {}
    Form(int row, const ConstructorTask& task) : row(row), window(ConstructorVariants()[row - 1], task) { window.show(); }

    template <typename T = QWidget>
    T* find(const char* name)
    {
        return FindOrFail<T>(&window, QString::fromLatin1(name));
    }
    QPushButton* button(const QString& caption)
    {
        for (QPushButton* b : window.findChildren<QPushButton*>()) {
            if (b->text() == caption)
                return b;
        }
        return nullptr;
    }
    // Clicks the button with this caption, as long as the pupil could see and use it.
    bool press(const QString& caption)
    {
        QPushButton* b = button(caption);
        if (!b || !b->isVisible() || !b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }
    QLineEdit* score() { return find<QLineEdit>(ConstructorVariants()[row - 1].scoreField); }
    QLineEdit* count() { return find<QLineEdit>("Edit1"); }
    QPlainTextEdit* memo(const char* name) { return find<QPlainTextEdit>(name); }
    QComboBox* codes() { return find<QComboBox>("ComboBox1"); }
    QComboBox* tasks() { return find<QComboBox>("ComboBox2"); }
    bool shown(const char* name) { return find(name)->isVisible(); }

    // Opens the palette and puts the count field and both exercise buttons on the work panel.
    bool openExercise()
    {
        return press("Компоненты") && press("Edit") && press("Button") && press("Button");
    }
    // Types the count and runs the element entry; fake.answers answer the element dialogs.
    void enter(const QString& count)
    {
        this->count()->clear();
        QTest::keyClicks(this->count(), count);
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
    }
    void evaluate(int code, int task)
    {
        codes()->setCurrentIndex(code);
        tasks()->setCurrentIndex(task);
        QTest::mouseClick(button("Button2"), Qt::LeftButton);
    }

    int row;
    ConstructorWindow window;
};

// The work-panel controls whose visibility the palette drives, in a fixed order. In row 2
// "Label2" and "Edit3" are the score controls above the panels, so only Panel2 is searched.
const char* const Tracked[] = {"Edit1", "Button5", "Button6", "Memo1", "Memo2", "Edit2",
                               "Label2", "Edit3", "Image1", "Image2", "Image3", "ComboBox1"};

QString VisibleOnWorkPanel(Form& f)
{
    QStringList names;
    for (const char* name : Tracked) {
        QWidget* w = f.find("Panel2")->findChild<QWidget*>(QString::fromLatin1(name));
        if (w && w->isVisible())
            names.append(QString::fromLatin1(name));
    }
    return names.join(' ');
}

} // namespace

class ConstructorWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The window opens with the statement, the variant list, the score and "Компоненты" alone.
    void windowOpensWithTheRowsTextsAndOnlyThePaletteToggle_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("scoreLabel");
        QTest::addColumn<int>("scorePixels");
        QTest::newRow("row 1") << 1 << "1 ряд" << QSize(828, 452)
                               << "Известны приход и расход магазина за N дней. " << "Label3" << 27;
        QTest::newRow("row 2") << 2 << "Form1" << QSize(907, 422)
                               << "Дан массив чисел. Вывести его элементы по заданному условию. " << "Label2" << 24;
        QTest::newRow("row 3") << 3 << "Form1" << QSize(809, 440)
                               << "Известна температура  воздуха за  неделю. Выполни задания:" << "Label3" << 27;
    }
    void windowOpensWithTheRowsTextsAndOnlyThePaletteToggle()
    {
        QFETCH(int, row);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(QString, statement);
        QFETCH(QString, scoreLabel);
        QFETCH(int, scorePixels);
        Form f(row);
        QCOMPARE(f.window.objectName(), QStringLiteral("Form1"));
        QCOMPARE(f.window.windowTitle(), title);
        QCOMPARE(f.window.size(), size);
        QCOMPARE(f.find<QLabel>("Label1")->text(), statement);
        auto* label = f.find<QLabel>(scoreLabel.toLatin1().constData());
        QCOMPARE(label->text(), QStringLiteral("Счет"));
        QCOMPARE(label->buddy(), f.score());
        QVERIFY(f.score()->text().isEmpty());
        QCOMPARE(f.score()->font().pixelSize(), scorePixels);

        QCOMPARE(f.tasks()->currentIndex(), -1);
        QCOMPARE(f.tasks()->placeholderText(), QStringLiteral("Выбери вариант задачи"));
        QVERIFY(!f.tasks()->isEditable());
        QCOMPARE(f.codes()->currentIndex(), -1);
        QCOMPARE(f.codes()->placeholderText(), QStringLiteral("Выбери код"));
        QVERIFY(f.shown("Panel1"));
        QVERIFY(f.shown("BitBtn1"));
        QCOMPARE(f.find<QPushButton>("BitBtn1")->text(), QStringLiteral("Компоненты"));
        for (const char* hidden : {"Button1", "Button2", "Button3", "Button4", "Button7", "Button8", "Button9",
                                   "Button10", "BitBtn2", "BitBtn3", "Panel2"})
            QVERIFY2(!f.find(hidden)->isVisible(), hidden);
        QVERIFY(!f.find<QPushButton>("Button6")->isEnabled());
        QCOMPARE(f.find<QPushButton>("Button5")->text(), QStringLiteral("Button1"));
        QCOMPARE(f.find<QPushButton>("Button6")->text(), QStringLiteral("Button2"));
        QCOMPARE(f.memo("Memo1")->toPlainText(), QStringLiteral("Memo1"));

        // Once the panel is open, everything on it is still hidden.
        QVERIFY(f.press("Компоненты"));
        QCOMPARE(VisibleOnWorkPanel(f), QString());
        const QStringList kinds{"Button", "Label", "Edit", "Memo", "ComboBox", "Image", "MainMenu", "CheckBox",
                                "Выход", "Очистить"};
        for (const QString& caption : kinds)
            QVERIFY2(f.button(caption) && f.button(caption)->isVisible(), qPrintable(caption));
        // The code list lies exactly over the verdict field, the first two faces share a place
        // and the third overlaps both.
        QCOMPARE(f.codes()->geometry(), f.find("Edit2")->geometry());
        QCOMPARE(f.find("Image1")->geometry(), f.find("Image2")->geometry());
        QVERIFY(f.find("Image3")->geometry().intersects(f.find("Image1")->geometry()));
        QCOMPARE(f.find<QFrame>("Panel2")->frameShadow(), QFrame::Sunken);
    }

    // The lists hold the rows' items exactly, odd blanks and empty items included.
    void listsHoldTheItemsLetterForLetter()
    {
        Form one(1), two(2), three(3);
        QCOMPARE(one.codes()->count(), 8);
        QCOMPARE(one.codes()->itemText(0), QStringLiteral("if a[i]<10 then s:=s+a[i]"));
        QCOMPARE(one.codes()->itemText(6), QString());
        QCOMPARE(one.codes()->itemText(7), QString());
        QCOMPARE(one.tasks()->itemText(3), QStringLiteral("Вычислить количество дней продажи по цене 10$"));
        QCOMPARE(two.codes()->count(), 6);
        QCOMPARE(two.codes()->itemText(1), QStringLiteral("if a[i] mod 2=0 then memo2.lines.add(inttostr(a[i]))"));
        QCOMPARE(two.codes()->itemText(2), QStringLiteral("if a[i] mod 2<>0 then  memo2.lines.add(inttostr(a[i]))"));
        QCOMPARE(two.memo("Memo2")->toPlainText(), QStringLiteral("Memo2"));
        QCOMPARE(two.tasks()->itemText(5), QStringLiteral("Вывести нечетные элементы"));
        QCOMPARE(three.codes()->itemText(5), QStringLiteral("if (a[i]>-5) and (a[i]<0) then s:=s+1"));
        QCOMPARE(three.tasks()->itemText(0), QStringLiteral("Вычислить самую низкую t "));
        QCOMPARE(three.find<QLabel>("Label2")->text(), QStringLiteral("Label1"));
    }

    // The open list of the long code lines stays inside the window, whichever line is chosen
    // and however large the window is.
    void openListStaysInsideTheWindow_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("chosen");
        QTest::newRow("designed, none chosen") << 1.0 << -1;
        QTest::newRow("designed, last chosen") << 1.0 << 5;
        QTest::newRow("enlarged, first chosen") << 1.5 << 0;
        QTest::newRow("enlarged, last chosen") << 1.5 << 5;
    }
    void openListStaysInsideTheWindow()
    {
        QFETCH(qreal, scale);
        QFETCH(int, chosen);
        Form two(2);
        two.window.resize(two.window.designedSize() * scale);
        QComboBox* list = two.codes();
        list->show();
        list->setCurrentIndex(chosen);
        list->showPopup();
        QWidget* popup = list->view()->window();
        QVERIFY(popup->isVisible());
        // The open list's items are as blue and as large as the closed list's text.
        QCOMPARE(list->view()->palette().color(QPalette::Text), QColor(Colors::Blue));
        QCOMPARE(list->view()->font().pixelSize(), list->font().pixelSize());
        const QRect room(two.window.mapToGlobal(QPoint(0, 0)), two.window.size());
        QVERIFY2(room.contains(popup->frameGeometry()),
                 qPrintable(QStringLiteral("(%1,%2 %3x%4) outside (%5,%6 %7x%8)")
                                .arg(popup->x()).arg(popup->y()).arg(popup->width()).arg(popup->height())
                                .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height())));
        list->hidePopup();
    }

    // Each kind button steps through its own cycle (some share one); a step only shows or
    // hides, and "Очистить" moves no counter.
    void paletteButtonsStepThroughTheirCycles_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("visible"); // after each press
        const QStringList edit5(5, "Edit");
        QTest::newRow("row 1 Edit five times") << 1 << edit5
                                               << QStringList{"Edit1", "Edit1 Edit2", "Edit1 Edit2 Edit3", "", "Edit1"};
        QTest::newRow("row 3 Edit five times") << 3 << edit5
                                               << QStringList{"Edit1", "Edit1 Edit2", "Edit1 Edit2 Edit3", "", "Edit1"};
        QTest::newRow("row 2 Edit four times") << 2 << QStringList(4, "Edit")
                                               << QStringList{"Edit1", "Edit1 Edit2", "", "Edit1"};
        QTest::newRow("Button four times") << 1 << QStringList(4, "Button")
                                           << QStringList{"Button5", "Button5 Button6", "", "Button5"};
        QTest::newRow("row 3 Label") << 3 << QStringList(3, "Label") << QStringList{"Label2", "", "Label2"};
        QTest::newRow("row 1 Memo") << 1 << QStringList(3, "Memo") << QStringList{"Memo1", "", "Memo1"};
        QTest::newRow("row 2 Memo") << 2 << QStringList(4, "Memo")
                                    << QStringList{"Memo1", "Memo1 Memo2", "", "Memo1"};
        QTest::newRow("ComboBox then MainMenu") << 1 << QStringList{"ComboBox", "MainMenu"}
                                                << QStringList{"Image3", ""};
        QTest::newRow("MainMenu then CheckBox") << 3 << QStringList{"MainMenu", "CheckBox"}
                                                << QStringList{"Image3", ""};
        QTest::newRow("row 2 Label joins the picture cycle")
            << 2 << QStringList{"Label", "ComboBox", "Label"} << QStringList{"Image3", "", "Image3"};
        QTest::newRow("Image three steps then again") << 2 << QStringList(4, "Image")
                                                      << QStringList{"Image1", "Image2", "", "Image1"};
        QTest::newRow("third face hides the other two")
            << 1 << QStringList{"Image", "CheckBox", "Image", "CheckBox"}
            << QStringList{"Image1", "Image3", "Image2 Image3", "Image2"};
        QTest::newRow("Image, Очистить, Image performs step 2") << 1 << QStringList{"Image", "Очистить", "Image"}
                                                                << QStringList{"Image1", "ComboBox1", "Image2 ComboBox1"};
        QTest::newRow("counters are independent") << 1 << QStringList{"Edit", "Button", "Edit", "Button"}
                                                  << QStringList{"Edit1", "Edit1 Button5", "Edit1 Button5 Edit2",
                                                                 "Edit1 Button5 Button6 Edit2"};
    }
    void paletteButtonsStepThroughTheirCycles()
    {
        QFETCH(int, row);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, visible);
        Form f(row);
        QVERIFY(f.press("Компоненты"));
        for (int i = 0; i < presses.size(); ++i) {
            QVERIFY2(f.press(presses[i]), qPrintable(presses[i]));
            QCOMPARE(VisibleOnWorkPanel(f), visible[i]);
        }
    }

    // "Компоненты" folds the kind buttons away and back; the work panel, its controls, "Выход"
    // and "Очистить" stay, and the counters carry on where they were.
    void componentsTogglesOnlyTheKindButtons()
    {
        Form f(1);
        QVERIFY(f.press("Компоненты"));
        QVERIFY(f.press("Edit"));
        QVERIFY(f.press("Компоненты"));
        QVERIFY(!f.button("Edit")->isVisible());
        QVERIFY(!f.button("CheckBox")->isVisible());
        QVERIFY(f.shown("Panel2"));
        QCOMPARE(VisibleOnWorkPanel(f), QStringLiteral("Edit1"));
        QVERIFY(f.button("Выход")->isVisible());
        QVERIFY(f.button("Очистить")->isVisible());
        QVERIFY(f.press("Компоненты"));
        QVERIFY(f.press("Edit"));
        QCOMPARE(VisibleOnWorkPanel(f), QStringLiteral("Edit1 Edit2"));
    }

    // "Очистить" empties the count, verdict and answer, shows the code list and hides the
    // faces; the score, the lists, the choices, the elements and Button6 stay as they were.
    void clearEmptiesFieldsAndHidesFacesOnly_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("row 1") << 1;
        QTest::newRow("row 2") << 2;
    }
    void clearEmptiesFieldsAndHidesFacesOnly()
    {
        QFETCH(int, row);
        WorkDir dir;
        FakeDialogs fake;
        Form f(row);
        QVERIFY(f.openExercise());
        fake.answers = {"4", "9"};
        f.enter("2");
        f.evaluate(1, 2);  // right in row 2, wrong in row 1
        f.evaluate(0, 0);  // wrong in both
        QVERIFY(f.press("Image"));
        QVERIFY(f.press("ComboBox"));
        f.count()->setText("2");
        QVERIFY(f.shown("Image3"));
        const QString memo2 = row == 2 ? f.memo("Memo2")->toPlainText() : QString();
        const QString score = f.score()->text();

        QVERIFY(f.press("Очистить"));
        QVERIFY(f.count()->text().isEmpty());
        QVERIFY(f.find<QLineEdit>("Edit2")->text().isEmpty());
        if (row == 1)
            QVERIFY(f.find<QLineEdit>("Edit3")->text().isEmpty());
        else
            QCOMPARE(f.memo("Memo2")->toPlainText(), memo2);
        QVERIFY(f.codes()->isVisible());
        QVERIFY(!f.shown("Image1") && !f.shown("Image2") && !f.shown("Image3"));
        QCOMPARE(f.score()->text(), score);
        QCOMPARE(f.memo("Memo1")->toPlainText(), QStringLiteral("a[1]=4\na[2]=9"));
        QCOMPARE(f.codes()->currentIndex(), 0);
        QCOMPARE(f.tasks()->currentIndex(), 0);
        QVERIFY(f.button("Button2")->isEnabled());
        QCOMPARE(f.window.exercise().count(), 2);
        QCOMPARE(VisibleOnWorkPanel(f), QStringLiteral("Button5 Button6 ComboBox1"));
    }

    // Element entry: hide the count, empty the list, show the code list, then ask for each
    // element; a failure stops it with Button6 left as it was.
    void elementEntryAsksForEachElement_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("n");
        const QStringList none;
        QTest::newRow("empty count asks for one") << "" << none << 0 << QStringList{"Введи количество элементов!"}
                                                  << 0 << "" << true << 0;
        QTest::newRow("count that is no number") << "3a" << none << 0 << none << 1 << "" << false << 0;
        QTest::newRow("blanks alone are no number") << "  " << none << 0 << none << 1 << "" << false << 0;
        QTest::newRow("more than ten is refused before any dialog") << "11" << none << 0 << none << 1 << ""
                                                                    << false << 0;
        QTest::newRow("zero count") << "0" << none << 0 << none << 0 << "" << true << 0;
        QTest::newRow("negative count") << "-2" << none << 0 << none << 0 << "" << true << -2;
        QTest::newRow("three elements") << "3" << QStringList{"5", "-7", " 12"} << 3 << none << 0
                                        << "a[1]=5\na[2]=-7\na[3]=12" << true << 3;
        QTest::newRow("ten elements fill the array")
            << "10" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "-2147483648"} << 10 << none << 0
            << "a[1]=1\na[2]=2\na[3]=3\na[4]=4\na[5]=5\na[6]=6\na[7]=7\na[8]=8\na[9]=9\na[10]=-2147483648" << true
            << 10;
        QTest::newRow("cancel at the second dialog") << "3" << QStringList{"4"} << 2 << none << 1 << "a[1]=4"
                                                     << false << 3;
        QTest::newRow("element that is no number") << "2" << QStringList{"x"} << 1 << none << 1 << "" << false << 2;
    }
    void elementEntryAsksForEachElement()
    {
        QFETCH(QString, count);
        QFETCH(QStringList, answers);
        QFETCH(int, dialogs);
        QFETCH(QStringList, messages);
        QFETCH(int, errors);
        QFETCH(QString, memo);
        QFETCH(bool, enabled);
        QFETCH(int, n);
        FakeDialogs fake;
        Form f(1);
        QVERIFY(f.openExercise());
        fake.answers = answers;
        f.enter(count);
        QCOMPARE(fake.titles, QStringList(dialogs, "Следующий элемент"));
        QCOMPARE(fake.messages, messages);
        QCOMPARE(fake.errors.size(), errors);
        QCOMPARE(f.memo("Memo1")->toPlainText(), memo);
        QCOMPARE(f.button("Button2")->isEnabled(), enabled);
        QCOMPARE(f.window.exercise().count(), n);
        QVERIFY(!f.count()->isVisible());
        QCOMPARE(f.count()->text(), count);
        QVERIFY(f.codes()->isVisible());
    }

    // A new entry overwrites a[1]..a[n] only: a shorter one leaves the old a[3] unused, and
    // a cancelled one has already set the count, so earlier elements come back into play.
    void laterEntriesKeepElementsAboveTheirCount()
    {
        FakeDialogs fake;
        Form f(1);
        QVERIFY(f.openExercise() && f.press("Edit") && f.press("Edit"));
        fake.answers = {"1", "2", "3"};
        f.enter("3");
        fake.answers = {"5", "6"};
        f.enter("2");
        QCOMPARE(f.memo("Memo1")->toPlainText(), QStringLiteral("a[1]=5\na[2]=6"));
        QCOMPARE(f.window.exercise().element(3), 3);
        f.evaluate(5, 2);  // income
        QCOMPARE(f.find<QLineEdit>("Edit3")->text(), QStringLiteral("11"));

        f.enter("11");
        QCOMPARE(fake.errors.size(), 1);
        QCOMPARE(f.window.exercise().count(), 2);

        fake.answers = {"9"};
        f.enter("3");  // cancelled at a[2]
        QCOMPARE(fake.errors.size(), 2);
        f.evaluate(5, 2);
        QCOMPARE(f.find<QLineEdit>("Edit3")->text(), QStringLiteral("18"));
        QVERIFY(fake.messages.isEmpty());
    }

    // The real input dialog and message box answer the entry as a pupil would.
    void realDialogsDriveTheElementEntry()
    {
        Form f(1);
        QVERIFY(f.openExercise());
        QStringList typed{"7", "-3"};
        QStringList seen;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            if (auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                seen.append(input->windowTitle());
                input->setTextValue(typed.isEmpty() ? QString() : typed.takeFirst());
                input->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen.append(box->text());
                box->accept();
            }
        });
        answerer.start(20);
        f.enter("2");
        QCOMPARE(seen, QStringList(2, "Следующий элемент"));
        QCOMPARE(f.memo("Memo1")->toPlainText(), QStringLiteral("a[1]=7\na[2]=-3"));
        f.enter("");
        QCOMPARE(seen.last(), QStringLiteral("Введи количество элементов!"));
    }

    // Enter in the count field passes the focus to Button5; while Button5 is hidden the move
    // fails with the error box and nothing else changes. Other keys just type.
    void enterInTheCountFieldMovesTheFocusToButton5()
    {
        FakeDialogs fake;
        Form f(1);
        QVERIFY(f.press("Компоненты") && f.press("Edit"));
        f.count()->setFocus();
        QTest::keyClicks(f.count(), "3");
        QCOMPARE(f.window.focusWidget(), f.count());
        QTest::keyClick(f.count(), Qt::Key_Return);
        QCOMPARE(fake.errors.size(), 1);
        QCOMPARE(f.window.focusWidget(), f.count());
        QCOMPARE(f.count()->text(), QStringLiteral("3"));
        QVERIFY(!f.shown("Button5"));
        QVERIFY(fake.titles.isEmpty());

        QVERIFY(f.press("Button"));
        f.count()->setFocus();
        QTest::keyClick(f.count(), Qt::Key_Enter);
        QCOMPARE(f.window.focusWidget(), f.button("Button1"));
        QCOMPARE(fake.errors.size(), 1);
        QCOMPARE(f.count()->text(), QStringLiteral("3"));
    }

    // A right pair scores +1 even with no elements, and then shows nothing else; row 2 lists
    // the heading alone.
    void rightPairWithoutElementsOnlyScores_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("task");
        QTest::newRow("row 1") << 1 << 1 << 0;
        QTest::newRow("row 2") << 2 << 3 << 0;
        QTest::newRow("row 3") << 3 << 3 << 1;
    }
    void rightPairWithoutElementsOnlyScores()
    {
        QFETCH(int, row);
        QFETCH(int, code);
        QFETCH(int, task);
        FakeDialogs fake;
        Form f(row);
        QVERIFY(f.openExercise() && f.press("Edit") && f.press("Memo") && f.press("Memo"));
        f.enter("0");
        f.evaluate(code, task);
        QCOMPARE(f.score()->text(), QStringLiteral("1"));
        QVERIFY(f.find<QLineEdit>("Edit2")->text().isEmpty());
        QVERIFY(!f.shown("Image1"));
        QVERIFY(f.codes()->isVisible());
        if (row == 2) {
            QCOMPARE(f.memo("Memo2")->toPlainText(), QStringLiteral("Кратные 3:"));
        } else {
            QCOMPARE(f.find<QLabel>("Label2")->text(), QStringLiteral("Label1"));
            QVERIFY(f.find<QLineEdit>("Edit3")->text().isEmpty());
        }
    }

    // Answers go into their fields even while the palette keeps them hidden; a wrong choice
    // shows the puzzled face and "НЕВЕРНО!", a right one the smiling face over it.
    void evaluationWritesVerdictAnswerAndScore()
    {
        FakeDialogs fake;
        Form f(3);
        QVERIFY(f.openExercise());
        fake.answers = {"5", "12", "7"};
        f.enter("3");
        f.evaluate(1, 1);  // the lowest-value code for the highest t
        QCOMPARE(f.score()->text(), QStringLiteral("-1"));
        QCOMPARE(f.find<QLineEdit>("Edit2")->text(), QStringLiteral("НЕВЕРНО!"));
        QVERIFY(f.shown("Image2") && !f.shown("Image1"));
        QVERIFY(!f.codes()->isVisible());
        QCOMPARE(f.find<QLabel>("Label2")->text(), QStringLiteral("Label1"));

        for (int i = 0; i < 3; ++i)
            f.evaluate(3, 1);
        QCOMPARE(f.score()->text(), QStringLiteral("2"));
        QCOMPARE(f.find<QLabel>("Label2")->text(), QStringLiteral("ОТВЕТ"));
        QCOMPARE(f.find<QLineEdit>("Edit3")->text(), QStringLiteral("12 самая высокая t"));
        QCOMPARE(f.find<QLineEdit>("Edit2")->text(), QStringLiteral("В Е Р Н О !"));
        QVERIFY(f.shown("Image1") && f.shown("Image2"));
        QVERIFY(!f.shown("Edit2") && !f.shown("Edit3") && !f.shown("Label2"));
        QVERIFY(f.press("Label") && f.press("Edit") && f.press("Edit"));
        QVERIFY(f.shown("Edit2") && f.shown("Label2"));
        QVERIFY(fake.errors.isEmpty());
    }

    // A teacher's tasks file, read as the program reads it at its start: the statement, the code
    // list and the variants are the file's, and a new pair evaluates by its own code line.
    void teachersFileGivesTheListsAndANewPairEvaluates()
    {
        WorkDir dir;
        FakeDialogs fake;
        WriteBytes(TasksFileName, "[Задание 3, 1 ряд]\n"
                                  "Условие: Дан массив.\n"
                                  "Коды: if a[i]>1 then s:=s+1 | \"\" | if a[i]<min then min:=a[i] | s:=s+a[i] | "
                                  "if a[i]>max then max:=a[i] | if a[i]<=0 then s:=s+1 | if a[i] mod 3<>0 then s:=s+a[i]\n"
                                  "Больше единицы | if a[i]>1 then s:=s+1 | \" шт.\"\n"
                                  "Наименьший | if a[i]<min then min:=a[i] | \"\"\n"
                                  "Сумма | s:=s+a[i] | \"\"\n"
                                  "Наибольший | if a[i]>max then max:=a[i] | \"\"\n"
                                  "Неположительных | if a[i]<=0 then s:=s+1 | \" шт.\"\n"
                                  "Не кратных 3 | if a[i] mod 3<>0 then s:=s+a[i] | \"\"\n");
        const TasksReading read = ReadTasksFile();
        QCOMPARE(read.source, TasksSource::File);
        Form f(1, read.tasks.constructor[0]);
        QCOMPARE(f.find<QLabel>("Label1")->text(), QStringLiteral("Дан массив."));
        QCOMPARE(f.codes()->count(), 7);
        QCOMPARE(f.codes()->itemText(6), QStringLiteral("if a[i] mod 3<>0 then s:=s+a[i]"));
        QCOMPARE(f.tasks()->itemText(5), QStringLiteral("Не кратных 3"));
        QVERIFY(f.openExercise());
        fake.answers = {"3", "-4", "6", "0"};
        f.enter("4");
        f.evaluate(6, 5);
        QCOMPARE(f.score()->text(), QStringLiteral("1"));
        QCOMPARE(f.find<QLineEdit>("Edit3")->text(), QStringLiteral("-4"));
        f.evaluate(5, 4);
        QCOMPARE(f.find<QLineEdit>("Edit3")->text(), QStringLiteral("2 шт."));
        f.evaluate(0, 4);
        QCOMPARE(f.score()->text(), QStringLiteral("1"));
        QVERIFY(fake.errors.isEmpty());
    }

    // The faces lie one over another: the smiling face over the puzzled one, so a right answer
    // after a wrong one is seen as right, and the sulking face over both.
    void rightAfterWrongShowsTheSmilingFace_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("row 1") << 1;
        QTest::newRow("row 2") << 2;
        QTest::newRow("row 3") << 3;
    }
    void rightAfterWrongShowsTheSmilingFace()
    {
        QFETCH(int, row);
        FakeDialogs fake;
        Form f(row);
        QVERIFY(f.openExercise());
        fake.answers = {"5", "12", "7"};
        f.enter("3");
        // Find a wrong and a right pair for this row by trying them, as a pupil would.
        int rightCode = -1, wrongCode = -1;
        for (int code = 0; code < f.codes()->count() && (rightCode < 0 || wrongCode < 0); ++code) {
            const QString before = f.score()->text();
            f.evaluate(code, 0);
            (f.score()->text().toInt() > before.toInt() ? rightCode : wrongCode) = code;
        }
        QVERIFY(rightCode >= 0 && wrongCode >= 0);

        QWidget* happy = f.find("Image1");
        QWidget* puzzled = f.find("Image2");
        QWidget* sulky = f.find("Image3");
        QWidget* panel = happy->parentWidget();
        const auto layer = [&](QWidget* w) { return panel->children().indexOf(w); };
        QVERIFY(layer(puzzled) < layer(happy) && layer(happy) < layer(sulky));
        // Shown, the sulky face lies over the smiling one (a control takes its place when shown).
        {
            const bool sulkyShown = sulky->isVisibleTo(panel), happyShown = happy->isVisibleTo(panel);
            sulky->show();
            happy->show();
            QVERIFY(sulky->geometry().intersects(happy->geometry()));
            sulky->setVisible(sulkyShown);
            happy->setVisible(happyShown);
        }

        f.evaluate(wrongCode, 0);
        f.evaluate(rightCode, 0);
        QVERIFY(f.shown("Image1") && f.shown("Image2"));
        // What a pupil sees where the faces lie is the smiling face alone.
        const QRect face = happy->geometry();
        const QImage both = panel->grab(face).toImage();
        puzzled->hide();
        const QImage smilingAlone = panel->grab(face).toImage();
        puzzled->show();
        happy->hide();
        const QImage puzzledAlone = panel->grab(face).toImage();
        QVERIFY(smilingAlone != puzzledAlone);
        QCOMPARE(both, smilingAlone);
    }

    // Row 2 lists the matching elements under the heading and hides the code list; a wrong
    // choice empties the list and swaps the smiling face for the puzzled one.
    void listingFillsAndAWrongChoiceEmptiesMemo2()
    {
        FakeDialogs fake;
        Form f(2);
        QVERIFY(f.openExercise());
        fake.answers = {"-3", "4", "0", "7"};
        f.enter("4");
        QVERIFY(f.codes()->isVisible());
        f.evaluate(2, 5);
        QCOMPARE(f.memo("Memo2")->toPlainText(), QStringLiteral("Нечетные:\n-3\n7"));
        QVERIFY(!f.codes()->isVisible());
        QVERIFY(f.shown("Image1") && !f.shown("Image2"));
        f.evaluate(1, 2);
        QCOMPARE(f.memo("Memo2")->toPlainText(), QStringLiteral("Четные:\n4\n0"));
        QCOMPARE(f.find<QLineEdit>("Edit2")->text(), QStringLiteral("В Е Р Н О !"));
        f.evaluate(1, 5);
        QCOMPARE(f.memo("Memo2")->toPlainText(), QString());
        QVERIFY(!f.shown("Image1") && f.shown("Image2"));
        QCOMPARE(f.find<QLineEdit>("Edit2")->text(), QStringLiteral("НЕВЕРНО!"));
        QCOMPARE(f.memo("Memo1")->toPlainText(), QStringLiteral("a[1]=-3\na[2]=4\na[3]=0\na[4]=7"));
        QCOMPARE(f.score()->text(), QStringLiteral("1"));
    }

    // "Выход" appends the score field's text, whatever it holds, to the row's file and closes
    // the window; no other row's file is touched.
    void exitAppendsTheScoreFieldToTheRowFile_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("wrongFirst");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("row 1 before any evaluation") << 1 << QString() << false << QByteArray("\r\n");
        QTest::newRow("row 2 typed by hand") << 2 << QStringLiteral("7") << true << QByteArray("7\r\n");
        QTest::newRow("row 3 after a wrong choice") << 3 << QString() << true << QByteArray("-1\r\n");
    }
    void exitAppendsTheScoreFieldToTheRowFile()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(bool, wrongFirst);
        QFETCH(QByteArray, line);
        WorkDir dir;
        ResetRowScoreFiles();
        WriteBytes(RowScoreFileName(row), "3\r\n");
        FakeDialogs fake;
        Form f(row);
        QVERIFY(f.openExercise());
        if (wrongFirst) {
            f.enter("");
            f.evaluate(-1, -1);
        }
        if (!typed.isEmpty()) {
            f.score()->clear();
            QTest::keyClicks(f.score(), typed);
        }
        QVERIFY(f.press("Выход"));
        QCOMPARE(ReadBytes(RowScoreFileName(row)), QByteArray("3\r\n") + line);
        QVERIFY(!f.window.isVisible());
        for (int other = 1; other <= 3; ++other) {
            if (other != row)
                QCOMPARE(ReadBytes(RowScoreFileName(other)), QByteArray());
        }
        QVERIFY(fake.errors.isEmpty());
    }

    // Without a row file the exit reports the failure, creates nothing and keeps the window
    // open; a later press repeats the whole exit.
    void exitWithoutRowFileKeepsTheWindowOpen()
    {
        WorkDir dir;
        FakeDialogs fake;
        Form f(1);
        QVERIFY(f.press("Компоненты"));
        QVERIFY(f.press("Выход"));
        QCOMPARE(fake.errors.size(), 1);
        QVERIFY(fake.errors[0].contains("«1.txt»"));
        QVERIFY(!QFile::exists("1.txt"));
        QVERIFY(f.window.isVisible());

        WriteBytes("1.txt", "");
        QVERIFY(f.press("Выход"));
        QCOMPARE(ReadBytes("1.txt"), QByteArray("\r\n"));
        QVERIFY(!f.window.isVisible());
        QCOMPARE(fake.errors.size(), 1);
    }
};

QTEST_MAIN(ConstructorWindowTest)
#include "tst_constructor_window.moc"
