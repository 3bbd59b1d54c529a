/*
 * Writes a tasks file into a fresh working directory, builds the marathon's screens after it and
 * drives them through FakeDialogs, whose answers feed the input prompts and whose titles and
 * errors record what the screens asked and reported. The first test checks that the file's
 * sections replace the words of Form6 and Form9 while other rows keep the built-in ones. The
 * second checks that a refused file is reported once and the built-in tasks play until the file is
 * mended. The file must be written before Screens is built, because the screens read it when they
 * are made.
 */
#include "fakedialogs.h"
#include "find.h"
#include "screens.h"
#include "screen.h"
#include "tasks_file.h"
#include "widgets.h"
#include "workdir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {

// Task 1 of row 2 and task 2 of row 1, changed everywhere.
const QByteArray Changed = "Название: Массивы, 8Б\n"
                           "[Задание 1, 2 ряд]\n"
                           "Свойства: CAPTION | COLOR | FONT | HINT | TAG | NAME\n"
                           "BUTTON | CAPTION\nPANEL | COLOR\nLABEL | FONT\nEDIT | HINT\nSHAPE | TAG\nFORM | NAME\n"
                           "[Задание 2, 1 ряд]\n"
                           "Условие: Оценки 8Б. Вывести:\n"
                           "Заголовок ввода: Следующая оценка\n"
                           "Неверный код: Не так!\n"
                           "Двоек | if a[i]=2 then s:=s+1 | \"Двоек: \"\n"
                           "Не двоек | if a[i]<>2 then s:=s+1 | \"Не двоек: \"\n"
                           "Четных | if a[i] mod 2=0 then s:=s+1 | \"Четных: \"\n"
                           "Сумма | s:=s+a[i] | \"Сумма: \"\n"
                           "Крайних | if (a[i]<3) or (a[i]>4) then s:=s+1 | \"Крайних: \"\n"
                           "Больших | if a[i]>=4 then s:=s+a[i] | \"Больших: \"\n";

// k counts from 1 as in the object names, so Button(form6, 4) is RadioButton4.
QRadioButton* Button(Screen* screen, int k) { return FindOrFail<QRadioButton>(screen, QStringLiteral("RadioButton%1").arg(k)); }
QString Text(Screen* screen, const char* name) { return FindOrFail<QLineEdit>(screen, QString::fromLatin1(name))->text(); }

void ShowMainPage(Screens& screens)
{
    // The window must be exposed before the checks, and the single event pass lets work posted on
    // the first show run.
    screens.mainPage()->show();
    QVERIFY(QTest::qWaitForWindowExposed(screens.mainPage()));
    QCoreApplication::processEvents();
}

} // namespace

class MarathonTasksTest : public QObject {
    Q_OBJECT
    std::optional<WorkDir> dir_;

private Q_SLOTS:
    // Each test gets its own WorkDir, and cleanup destroys it, so a tasks file written by one test
    // never reaches the next.
    void init() { dir_.emplace(); }
    void cleanup() { dir_.reset(); }

    // The marathon plays the file's words: task 1 shows the new components and judges the new
    // pairs, task 2 asks with the new title and accepts the new line, computing its rule.
    void teachersFilePlaysInTasksOneAndTwo()
    {
        WriteBytes(TasksFileName, Changed);
        FakeDialogs fake;
        Screens screens;
        ShowMainPage(screens);
        QVERIFY(fake.errors.isEmpty());

        Screen* form6 = screens.get("Form6");
        form6->show();
        // The fourth component line of the file's first section is "EDIT | HINT", so the fourth
        // button shows EDIT.
        QCOMPARE(Button(form6, 4)->text(), QStringLiteral("EDIT"));
        RadioGroup* properties = FindOrFail<RadioGroup>(form6, "RadioGroup2");
        // Items count from 0 in the file's property order CAPTION, COLOR, FONT, HINT, so HINT is
        // item 3.
        QCOMPARE(properties->item(3)->text(), QStringLiteral("HINT"));
        // EDIT with HINT is a pair from the file, so Edit1 reads 1; SHAPE with CAPTION is not (the
        // file pairs SHAPE with TAG), so it reads 0.
        Button(form6, 4)->click();
        properties->item(3)->click();
        QCOMPARE(Text(form6, "Edit1"), QStringLiteral("1"));
        Button(form6, 5)->click();
        properties->item(0)->click();
        QCOMPARE(Text(form6, "Edit1"), QStringLiteral("0"));
        // Rows without a section of their own keep the built-in words.
        QCOMPARE(Button(screens.get("Form5"), 1)->text(), QStringLiteral("EDIT"));
        // Form7 has no section in the file and keeps its built-in component.
        QCOMPARE(Button(screens.get("Form7"), 1)->text(), QStringLiteral("BITBTN"));

        Screen* form9 = screens.get("Form9");
        form9->show();
        QCOMPARE(FindOrFail<QLabel>(form9, "Label2")->text(), QStringLiteral("Оценки 8Б. Вывести:"));
        QCOMPARE(Button(form9, 2)->text(), QStringLiteral("Не двоек"));
        // Of the six marks 5, 2, 4, 2, 3, 5, two are 2 and four are not, so the rule for the
        // second button gives 4.
        fake.answers = {"5", "2", "4", "2", "3", "5"};
        QTest::mouseClick(FindOrFail<QToolButton>(form9, "SpeedButton1"), Qt::LeftButton);
        // All six prompts use the title from the file, not a built-in one.
        QCOMPARE(fake.titles, QStringList(6, QStringLiteral("Следующая оценка")));
        Button(form9, 2)->click();
        auto* code = FindOrFail<QLineEdit>(form9, "Edit1");
        QTest::keyClicks(code, "if a[i]<>2 then s:=s+1");
        QTest::mouseClick(FindOrFail<QToolButton>(form9, "SpeedButton2"), Qt::LeftButton);
        QCOMPARE(Text(form9, "Edit2"), QStringLiteral("Не двоек: 4"));
        code->clear();
        // A rule that is not the chosen line's rule shows the file's own wrong-code text.
        QTest::keyClicks(code, "if a[i]=5 then s:=s+1");
        QTest::mouseClick(FindOrFail<QToolButton>(form9, "SpeedButton2"), Qt::LeftButton);
        QCOMPARE(Text(form9, "Edit2"), QStringLiteral("Не так!"));
        QCOMPARE(Text(form9, "Edit3"), QStringLiteral("0"));
    }

    // A refused file is told once, on the main page's first show after it changed, naming the
    // file and the line; the marathon then plays the built-in tasks. A mended file plays at the
    // next show, in the screens built after it.
    void refusedFileIsToldOnceAndTheBuiltInTasksPlay()
    {
        WriteBytes(TasksFileName, QByteArray(Changed).replace("PANEL | COLOR", "PANEL | CAPTION"));
        FakeDialogs fake;
        Screens screens;
        ShowMainPage(screens);
        // The error arrives after the first show rather than during it, so the count is polled.
        QTRY_COMPARE(fake.errors.size(), 1);
        QVERIFY2(fake.errors[0].contains(QStringLiteral("«Задания марафона.txt»")) &&
                     fake.errors[0].contains(QStringLiteral("строка 5:")) &&
                     fake.errors[0].contains(QStringLiteral("встроенные задания")),
                 qPrintable(fake.errors[0]));
        // With the file refused, Form6 shows the built-in first component.
        QCOMPARE(Button(screens.get("Form6"), 1)->text(), QStringLiteral("FORM"));

        screens.mainPage()->hide();
        ShowMainPage(screens);
        // The wait gives a deferred error time to appear, so a second report would be caught.
        QTest::qWait(50);
        QCOMPARE(fake.errors.size(), 1);

        // After the file is mended, the next show reports nothing and Form6 takes BUTTON, the
        // first component in the file.
        WriteBytes(TasksFileName, Changed);
        screens.mainPage()->hide();
        ShowMainPage(screens);
        QTest::qWait(50);
        QCOMPARE(fake.errors.size(), 1);
        QCOMPARE(Button(screens.get("Form6"), 1)->text(), QStringLiteral("BUTTON"));
    }
};

QTEST_MAIN(MarathonTasksTest)
#include "tst_marathon_tasks.moc"
