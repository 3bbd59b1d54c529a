#include "fakedialogs.h"
#include "find.h"
#include "showorder.h"
#include "task2/code_syntax_screen.h"
#include "widgets.h"
#include "workdir.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

namespace {

// One row's screen as marathon builds it, shown, with a stand-in for the task 2 menu.
class Play {
public:
    explicit Play(int row) : screen(CodeSyntaxVariants()[row - 1], &menu)
    {
        menu.setObjectName("Form8");
        screen.show();
    }

    template <typename T = QWidget>
    T* get(const QString& name) const
    {
        return FindOrFail<T>(&screen, name);
    }
    QRadioButton* condition(int k) const { return get<QRadioButton>(QStringLiteral("RadioButton%1").arg(k)); }
    QString text(const QString& field) const { return get<QLineEdit>(field)->text(); }
    QStringList elementLines() const
    {
        const QString all = get<QPlainTextEdit>("Memo1")->toPlainText();
        return all.isEmpty() ? QStringList() : all.split('\n');
    }
    bool pictureShown() const { return get("Image1")->isVisible(); }

    void press(const QString& button) { QTest::mouseClick(get<QToolButton>(button), Qt::LeftButton); }
    // A click on the round mark, where a pupil aims.
    void select(int k) { QTest::mouseClick(condition(k), Qt::LeftButton, {}, QPoint(8, condition(k)->height() / 2)); }
    void type(const QString& field, const QString& text)
    {
        auto* edit = get<QLineEdit>(field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void enter(FakeDialogs& fake, const QStringList& answers)
    {
        fake.answers = answers;
        press("SpeedButton1");
    }

    QWidget menu;
    CodeSyntaxScreen screen;
};

const QStringList Grades{"5", "4", "4", "3", "2", "5"};
const QStringList Years{"1990", "1997", "1998", "2000", "1996", "1997"};
const QStringList Week{"100", "-50", "0", "20", "-30", "0"};

const QStringList& ElementsOfRow(int row)
{
    static const QStringList rows[] = {Grades, Years, Week};
    return rows[row - 1];
}

// Answers the real modal dialogs as a pupil at the keyboard would: types into each input
// dialog and presses Enter, presses Enter on each message box, in the order they come up.
class Pupil : public QObject {
public:
    explicit Pupil(QStringList answers, int boxes = 0) : answers_(std::move(answers)), boxes_(boxes)
    {
        QTimer::singleShot(0, this, &Pupil::act);
    }
    QStringList titles;
    QStringList prompts;
    QStringList boxTexts;

private:
    void act()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->property("answered").toBool()) {
            if (++waits_ < 500)
                QTimer::singleShot(10, this, &Pupil::act);
            return;
        }
        waits_ = 0;
        modal->setProperty("answered", true);
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            titles.append(input->windowTitle());
            prompts.append(input->labelText());
            auto* field = input->findChild<QLineEdit*>();
            QTest::keyClicks(field, answers_.isEmpty() ? QString() : answers_.takeFirst());
            QTest::keyClick(field, Qt::Key_Return);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxTexts.append(box->text());
            --boxes_;
            QTest::keyClick(box, Qt::Key_Return);
        }
        if (!answers_.isEmpty() || boxes_ > 0)
            QTimer::singleShot(0, this, &Pupil::act);
    }

    QStringList answers_;
    int boxes_;
    int waits_ = 0;
};

} // namespace

class CodeSyntaxScreenTest : public QObject {
    Q_OBJECT
    std::optional<WorkDir> dir_;

private Q_SLOTS:
    void init() { dir_.emplace(); }
    void cleanup() { dir_.reset(); }

    // A fresh screen shows nothing entered, selected or answered; every control carries its
    // name, and every text is whole within its place and the window.
    void freshScreenIsEmptyAndEveryTextFitsItsPlace_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("Form9") << 1;
        QTest::newRow("Form10") << 2;
        QTest::newRow("Form11") << 3;
    }
    void freshScreenIsEmptyAndEveryTextFitsItsPlace()
    {
        QFETCH(int, row);
        Play play(row);
        const QRect window = play.screen.rect();
        QCOMPARE(play.screen.windowTitle(), QStringLiteral("2 задание %1 ряд").arg(row));
        QCOMPARE(play.get<QLabel>("Label1")->text(), QStringLiteral("%1 ряд").arg(row));

        for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
            auto* label = play.get<QLabel>(name);
            QVERIFY2(window.contains(label->geometry()), name);
            QVERIFY2(label->sizeHint().width() <= label->width() || label->geometry().right() == window.right(),
                     name);
        }
        auto* box = play.get<QGroupBox>("GroupBox1");
        QCOMPARE(box->title(), QStringLiteral("Выбери условие"));
        for (int k = 1; k <= 6; ++k) {
            QRadioButton* condition = play.condition(k);
            QCOMPARE(condition->parentWidget(), box);
            QVERIFY(!condition->isChecked());
            QVERIFY(condition->isEnabled());
            QVERIFY2(condition->sizeHint().width() <= condition->width(), qPrintable(condition->text()));
            QVERIFY(box->rect().contains(condition->geometry()));
        }
        const QStringList captions{"Ввод данных", "Вычислить", "", ""};
        const QStringList names{"Ввод данных", "Вычислить", "Очистить", "Завершить"};
        for (int b = 0; b < 4; ++b) {
            auto* button = play.get<QToolButton>(QStringLiteral("SpeedButton%1").arg(b + 1));
            QCOMPARE(button->text(), captions[b]);
            QCOMPARE(button->accessibleName(), names[b]);
            QVERIFY(!button->icon().isNull());
            // Tab reaches it; a click leaves the focus where it was.
            QCOMPARE(button->focusPolicy(), Qt::TabFocus);
            if (captions[b].isEmpty())
                QVERIFY(button->iconSize().width() <= button->width() && button->iconSize().height() <= button->height());
            else
                QVERIFY(button->sizeHint().width() <= button->width());
        }

        auto* list = play.get<QPlainTextEdit>("Memo1");
        QCOMPARE(list->toPlainText(), QString());
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        for (const char* field : {"Edit1", "Edit2", "Edit3"}) {
            QCOMPARE(play.text(field), QString());
            QVERIFY(!play.get<QLineEdit>(field)->isReadOnly());
        }

        // A screen reader names the score field after the label beside it.
        QCOMPARE(play.get<QLabel>("Label4")->buddy(), play.get("Edit3"));
        QCOMPARE(QAccessible::queryAccessibleInterface(play.get("Edit3"))->text(QAccessible::Name),
                 QStringLiteral("Счет"));

        auto* picture = play.get<Picture>("Image1");
        QVERIFY(!picture->isVisible());
        QVERIFY(picture->isAnimated());
        QCOMPARE(picture->frameCount(), 26);
    }

    // The typed line must equal the selected condition's line character for character; a
    // right line scores +1, shows the result and the picture and disables (not unselects) the
    // condition; anything else scores -1 and shows the row's message.
    void codeLineIsComparedExactly_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("condition"); // 0: none selected
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("result");

        QTest::newRow("grades, right line") << 1 << 5 << "if (a[i]=4) or (a[i]=5) then s:=s+1" << true
                                            << "\"5\" и \"4\" - 4";
        QTest::newRow("years, right line") << 2 << 1 << "if a[i]=1996 then s:=s+1" << true
                                           << "СТУДЕНТОВ 1996г.р.- 1";
        QTest::newRow("week, right line") << 3 << 4 << "if a[i]<0 then s:=s+a[i]" << true << "Сумма убытков - -80";
        QTest::newRow("extra blank") << 1 << 1 << "if a[i]=5  then s:=s+1" << false << "НЕПРАВИЛЬНЫЙ КОД!";
        QTest::newRow("blank at the end") << 3 << 6 << "s:=s+a[i] " << false << "НЕПРАВИЛЬНО!";
        QTest::newRow("missing blank") << 2 << 6 << "if 2015-a[i]>=18 thens:=s+1" << false << "НЕПРАВИЛЬНО!";
        QTest::newRow("upper-case letter") << 1 << 4 << "if a[i]=2 then S:=s+1" << false << "НЕПРАВИЛЬНЫЙ КОД!";
        QTest::newRow("another condition's line") << 3 << 2 << "if a[i]>0 then s:=s+1" << false << "НЕПРАВИЛЬНО!";
        QTest::newRow("no condition selected") << 2 << 0 << "if a[i]=1996 then s:=s+1" << false << "НЕПРАВИЛЬНО!";
    }
    void codeLineIsComparedExactly()
    {
        QFETCH(int, row);
        QFETCH(int, condition);
        QFETCH(QString, code);
        QFETCH(bool, right);
        QFETCH(QString, result);
        FakeDialogs fake;
        Play play(row);
        play.enter(fake, ElementsOfRow(row));
        if (condition)
            play.select(condition);
        play.type("Edit1", code);

        play.press("SpeedButton2");
        QCOMPARE(play.text("Edit3"), right ? QStringLiteral("1") : QStringLiteral("-1"));
        QCOMPARE(play.text("Edit2"), result);
        QCOMPARE(play.pictureShown(), right);
        QCOMPARE(play.text("Edit1"), code);
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(play.condition(k)->isChecked(), k == condition);
            QCOMPARE(play.condition(k)->isEnabled(), !(right && k == condition));
        }
    }

    // A disabled but selected condition still answers; the clear button empties only the code
    // and result fields and hides the picture; each answer uses the elements held right then.
    void answersGoOnAfterARightOneAndClearLeavesTheRestAlone()
    {
        FakeDialogs fake;
        Play play(3);
        play.enter(fake, Week);
        play.select(6);
        play.type("Edit1", "s:=s+a[i]");
        play.press("SpeedButton2");
        QCOMPARE(play.text("Edit2"), QStringLiteral("Доход магазина - 40"));

        play.press("SpeedButton2"); // nothing changed: right again
        QCOMPARE(play.text("Edit3"), QStringLiteral("2"));
        QCOMPARE(play.text("Edit2"), QStringLiteral("Доход магазина - 40"));
        QVERIFY(play.pictureShown());
        QVERIFY(play.condition(6)->isChecked());
        QVERIFY(!play.condition(6)->isEnabled());

        play.press("SpeedButton3");
        QCOMPARE(play.text("Edit1"), QString());
        QCOMPARE(play.text("Edit2"), QString());
        QVERIFY(!play.pictureShown());
        QCOMPARE(play.text("Edit3"), QStringLiteral("2"));
        QCOMPARE(play.elementLines().size(), 6);
        QVERIFY(play.condition(6)->isChecked());
        QVERIFY(!play.condition(6)->isEnabled());

        play.press("SpeedButton2"); // empty code field
        QCOMPARE(play.text("Edit3"), QStringLiteral("1"));
        QCOMPARE(play.text("Edit2"), QStringLiteral("НЕПРАВИЛЬНО!"));

        play.enter(fake, {"1", "2", "3", "4", "5", "-6"});
        play.type("Edit3", "77"); // a hand-typed score lasts only until the next answer
        play.type("Edit1", "s:=s+a[i]");
        play.press("SpeedButton2");
        QCOMPARE(play.text("Edit3"), QStringLiteral("2"));
        QCOMPARE(play.text("Edit2"), QStringLiteral("Доход магазина - 9"));
        QVERIFY(play.pictureShown());
        QCOMPARE(fake.errors, QStringList());
    }

    // Each dialog carries the row's title; the list shows the converted values and a second
    // entry adds six lines under the first six.
    void dataEntryAddsALinePerConvertedValue_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::newRow("Form9") << 1 << "Следующий элемент";
        QTest::newRow("Form10") << 2 << "Следующий год рождения";
        QTest::newRow("Form11") << 3 << "Следующий элемент";
    }
    void dataEntryAddsALinePerConvertedValue()
    {
        QFETCH(int, row);
        QFETCH(QString, title);
        FakeDialogs fake;
        Play play(row);
        play.enter(fake, {"5", "  4", "+3", "-0", "-2147483648", "0007"});
        play.enter(fake, {"1990", "1997", "1998", "2000", "1996", "1997"});
        QCOMPARE(play.elementLines(),
                 QStringList({"a[1]=5", "a[2]=4", "a[3]=3", "a[4]=0", "a[5]=-2147483648", "a[6]=7", "a[1]=1990",
                              "a[2]=1997", "a[3]=1998", "a[4]=2000", "a[5]=1996", "a[6]=1997"}));
        QCOMPARE(fake.titles, QStringList(12, title));
        QCOMPARE(fake.errors, QStringList());
        QCOMPARE(play.text("Edit3"), QString());
    }

    // A text that is no number (Cancel gives none) is reported and ends the entry there: the
    // elements before it are new, it and the ones after keep their old values.
    void dataEntryStopsAtTheFirstTextThatIsNoNumber_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("error");
        QTest::newRow("Cancel at the third dialog") << QStringList{"10", "20"} << "«» не является целым числом.";
        QTest::newRow("letters") << QStringList{"10", "20", "abc"} << "«abc» не является целым числом.";
        QTest::newRow("blank after the digits") << QStringList{"10", "20", "7 "} << "«7 » не является целым числом.";
        QTest::newRow("past the largest integer")
            << QStringList{"10", "20", "2147483648"} << "«2147483648» не является целым числом.";
    }
    void dataEntryStopsAtTheFirstTextThatIsNoNumber()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, error);
        FakeDialogs fake;
        Play play(3);
        play.enter(fake, {"1", "2", "3", "4", "5", "6"});
        play.enter(fake, answers);
        QCOMPARE(play.elementLines(),
                 QStringList({"a[1]=1", "a[2]=2", "a[3]=3", "a[4]=4", "a[5]=5", "a[6]=6", "a[1]=10", "a[2]=20"}));
        QCOMPARE(fake.errors, QStringList({error}));
        QCOMPARE(fake.titles.size(), 9);
        QCOMPARE(play.text("Edit3"), QString());

        play.select(6);
        play.type("Edit1", "s:=s+a[i]");
        play.press("SpeedButton2");
        QCOMPARE(play.text("Edit2"), QStringLiteral("Доход магазина - 48")); // 10+20+3+4+5+6
    }

    // The real input dialog: the row's title, no prompt, typed digits and Enter; the real
    // error box reports a text that is no number.
    void realDialogsTakeTypedElementsAndReportOneThatIsNoNumber()
    {
        Play play(2);
        {
            Pupil pupil({"1990", "1997", "1998", "2000", "1996", "-1997"});
            play.press("SpeedButton1");
            QCOMPARE(pupil.titles, QStringList(6, QStringLiteral("Следующий год рождения")));
            QCOMPARE(pupil.prompts, QStringList(6, QString()));
        }
        QCOMPARE(play.elementLines(),
                 QStringList({"a[1]=1990", "a[2]=1997", "a[3]=1998", "a[4]=2000", "a[5]=1996", "a[6]=-1997"}));
        {
            Pupil pupil({"2001", "19x7"}, 1);
            play.press("SpeedButton1");
            QCOMPARE(pupil.titles.size(), 2);
            QCOMPARE(pupil.boxTexts, QStringList({"«19x7» не является целым числом."}));
        }
        QCOMPARE(play.elementLines().size(), 7);
        QCOMPARE(play.elementLines().last(), QStringLiteral("a[1]=2001"));

        play.select(6);
        play.type("Edit1", "if 2015-a[i]>=18 then s:=s+1");
        play.press("SpeedButton2");
        QCOMPARE(play.text("Edit2"), QStringLiteral("Совершеннолетних СТУДЕНТОВ - 3")); // 1997, 1996, -1997
    }

    // Finishing shows the menu, then hides the screen, then appends the score field's text
    // and CR LF to the row's own file; every finish adds a line.
    void finishRecordsTheScoreFieldTextAfterTheMove_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed"); // into the score field; "wrong": one wrong answer
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty field, Form9") << 1 << "" << QByteArray("\r\n");
        QTest::newRow("counter after a wrong answer, Form10") << 2 << "wrong" << QByteArray("-1\r\n");
        QTest::newRow("typed by hand, Form11") << 3 << " 12" << QByteArray(" 12\r\n");
    }
    void finishRecordsTheScoreFieldTextAfterTheMove()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QByteArray, line);
        FakeDialogs fake;
        const QString file = QStringLiteral("%1.txt").arg(row);
        for (const char* name : {"1.txt", "2.txt", "3.txt"})
            WriteBytes(name, "5\r\n");
        Play play(row);
        if (typed == "wrong")
            play.press("SpeedButton2");
        else if (!typed.isEmpty())
            play.type("Edit3", typed);

        ShowOrder watch({&play.menu, &play.screen},
                        [&file] { return QStringLiteral("file ") + QString::fromLatin1(ReadBytes(file).toPercentEncoding()); });
        play.press("SpeedButton4");
        const QString screen = play.screen.objectName();
        QCOMPARE(watch.events, QStringList({"Form8 shown, file 5%0D%0A", screen + " hidden, file 5%0D%0A"}));
        QCOMPARE(ReadBytes(file), "5\r\n" + line);

        play.screen.show(); // back through the menu, everything as it was left
        play.press("SpeedButton4");
        QCOMPARE(ReadBytes(file), "5\r\n" + line + line);
        for (int other = 1; other <= 3; ++other) {
            if (other != row)
                QCOMPARE(ReadBytes(QStringLiteral("%1.txt").arg(other)), QByteArray("5\r\n"));
        }
        QCOMPARE(fake.errors, QStringList());
    }

    // A missing row file is reported, not created; the move to the menu has already happened
    // and a later finish tries again.
    void missingRowFileIsReportedWithTheMenuAlreadyShown()
    {
        FakeDialogs fake;
        Play play(2);
        play.press("SpeedButton2");
        play.press("SpeedButton4");
        QCOMPARE(fake.errors, QStringList({"Не удалось открыть для дозаписи файл «2.txt»: файл не найден."}));
        QVERIFY(play.menu.isVisible());
        QVERIFY(!play.screen.isVisible());
        QVERIFY(!QFile::exists("2.txt"));
        QCOMPARE(play.text("Edit3"), QStringLiteral("-1"));

        WriteBytes("2.txt", "");
        play.screen.show();
        play.press("SpeedButton4");
        QCOMPARE(ReadBytes("2.txt"), QByteArray("-1\r\n"));
        QCOMPARE(fake.errors.size(), 1);
    }
};

QTEST_MAIN(CodeSyntaxScreenTest)
#include "tst_code_syntax_screen.moc"
