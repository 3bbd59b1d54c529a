// The report on the real results screen: Ctrl+S, its button and Ctrl+P compute as the die does,
// then save the files or print the page; a computation that stops saves nothing.
#include "fakedialogs.h"
#include "find.h"
#include "report/reportfiles.h"
#include "report/reportprint.h"
#include "results.h"
#include "rowfollower.h"
#include "rowscore.h"
#include "task1/property_match_screen.h"
#include "task1/variants.h"
#include "task2/code_syntax_screen.h"
#include "task2/variants.h"
#include "screen.h"
#include "screens.h"
#include "widgets.h"
#include "tasks_file.h"
#include "workdir.h"

#include <QAccessible>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

namespace {

using Files = QList<QByteArray>; // "1.txt", "2.txt", "3.txt"

void WriteRowFiles(const Files& files)
{
    for (int r = 0; r < 3; ++r)
        WriteBytes(RowScoreFileName(r + 1), files[r]);
}

Files RowFiles()
{
    return {ReadBytes("1.txt"), ReadBytes("2.txt"), ReadBytes("3.txt")};
}

QStringList Reports()
{
    return QDir(ReportFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString PdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Saves made in one test must fall in one minute; a test that starts in the minute's last
// seconds waits for the next one.
void AwayFromTheMinutesEnd()
{
    while (QTime::currentTime().second() >= 55)
        QThread::msleep(200);
}

struct Form14 {
    Form14() : screen(&mainPage)
    {
        screen.setPupils([this] { return pupils; });
        screen.show();
        // Shortcuts reach only the active window.
        screen.activateWindow();
        if (!QTest::qWaitForWindowActive(&screen))
            qWarning("results screen not active");
    }
    QStringList totals() const
    {
        QStringList texts;
        for (int r = 1; r <= 3; ++r)
            texts << FindOrFail<QLineEdit>(&screen, QStringLiteral("Edit%1").arg(r))->text();
        return texts;
    }
    QAbstractButton* button(const QString& name) const { return FindOrFail<QAbstractButton>(&screen, name); }
    void save(const QString& how) const
    {
        if (how == "Ctrl+S")
            QTest::keyClick(FindOrFail<QLineEdit>(&screen, QStringLiteral("Edit3")), Qt::Key_S, Qt::ControlModifier);
        else
            QTest::mouseClick(button(QStringLiteral("SpeedButton5")), Qt::LeftButton);
    }

    QWidget mainPage;
    ResultsScreen screen;
    std::optional<ShownRoster> pupils;
};

} // namespace

class ReportScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ctrl+S (typed in a total field, too) and the save button compute as the die does, so the
    // screen shows what is saved, then write both files, whose numbers are the screen's, and
    // say where they are.
    void savingComputesAndWritesBothFiles_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+S") << "Ctrl+S";
        QTest::newRow("the button") << "button";
    }
    void savingComputesAndWritesBothFiles()
    {
        QFETCH(QString, how);
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        form.pupils = ShownRoster{QList<ShownPupil>{{"Алексеев Иван", true}}, QList<ShownPupil>{{"Белова Мария", false}},
                                  QList<ShownPupil>{}};
        WriteRowFiles({"3\r\n5\r\n", "4\r\n-1\r\n", "2\r\n2\r\n"});
        form.save(how);
        QCOMPARE(dialogs.errors, QStringList());
        QCOMPARE(form.totals(), (QStringList{"8", "3", "4"}));
        QCOMPARE(FindOrFail<QLabel>(&form.screen, QStringLiteral("Label5"))->text(), QStringLiteral("1 РЯД"));

        const QStringList reports = Reports();
        QCOMPARE(reports.size(), 3);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.csv$")).match(reports[0]).hasMatch(),
                 qPrintable(reports[0]));
        QCOMPARE(reports[1], QString(reports[0]).replace(".csv", ".pdf"));
        QCOMPARE(reports[2], QString(reports[0]).replace(".csv", ".xlsx"));
        QVERIFY(ReadBytes(ReportFolder + "/" + reports[2]).startsWith("PK\x03\x04"));
        const QByteArray csv = ReadBytes(ReportFolder + "/" + reports[0]);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        for (const char* line : {"1;;;8;;\r\n", "2;;;3;;\r\n", "3;;;4;;\r\n", "2;2;-1;;;\r\n",
                                 "1;;;;\"Алексеев Иван\";\"да\"\r\n", "2;;;;\"Белова Мария\";\"нет\"\r\n"})
            QVERIFY2(csv.contains(line), line);
        const QString text = PdfText(ReportFolder + "/" + reports[1]);
        for (const QString& shown : {QStringLiteral("1 ряд — итог 8"), QStringLiteral("2 ряд — итог 3"),
                                     QStringLiteral("3 ряд — итог 4"), QStringLiteral("Лидер: 1 РЯД"),
                                     QStringLiteral("✓ Алексеев Иван"), QStringLiteral("Белова Мария")})
            QVERIFY2(text.contains(shown), qPrintable(text));

        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].contains(QDir(dir.path()).filePath(ReportFolder)));
        for (const QString& report : reports)
            QVERIFY(dialogs.messages[0].contains(report));
        QCOMPARE(RowFiles(), (Files{"3\r\n5\r\n", "4\r\n-1\r\n", "2\r\n2\r\n"}));
    }

    // A second save in the same minute is numbered and leaves the first alone; one made after
    // the files changed has the new numbers.
    void aSecondSaveInTheSameMinuteIsNumbered()
    {
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        AwayFromTheMinutesEnd();
        WriteRowFiles({"1\r\n", "2\r\n", "3\r\n"});
        form.save("Ctrl+S");
        const QStringList first = Reports();
        AppendRowScore(1, "9");
        form.save("Ctrl+S");
        QCOMPARE(dialogs.errors, QStringList());
        const QStringList both = Reports();
        QCOMPARE(both.size(), 6);
        const QString base = first[0].chopped(4);
        QCOMPARE(both, (QStringList{base + " (2).csv", base + " (2).pdf", base + " (2).xlsx", base + ".csv",
                                    base + ".pdf", base + ".xlsx"}));
        QVERIFY(ReadBytes(ReportFolder + "/" + base + ".csv").contains("1;;;1;;"));
        QVERIFY(ReadBytes(ReportFolder + "/" + base + " (2).csv").contains("1;;;10;;"));
        QCOMPARE(form.totals(), (QStringList{"10", "2", "3"}));
    }

    // A row may finish a task before its first answer: its empty score field is recorded as an
    // empty line, by the task screens and by the task programs alike. That task scored 0: the
    // die, the save and the board all count it, and the leader is still named.
    void aTaskFinishedBeforeAnyAnswerScoresZeroEverywhere()
    {
        WorkDir dir;
        FakeDialogs dialogs;
        WriteRowFiles({"3\r\n", "2\r\n", "1\r\n"});
        QWidget menu;
        PropertyMatchScreen task1(PropertyVariants()[0], &menu);
        CodeSyntaxScreen task2(CodeSyntaxVariants()[1], &menu);
        QTest::mouseClick(FindOrFail<QAbstractButton>(&task1, QStringLiteral("SpeedButton1")), Qt::LeftButton);
        QTest::mouseClick(FindOrFail<QAbstractButton>(&task2, QStringLiteral("SpeedButton4")), Qt::LeftButton);
        // The task programs record their score field's text through the same writer.
        AppendRowScore(3, QString());
        AppendRowScore(3, QStringLiteral("  "));
        QCOMPARE(RowFiles(), (Files{"3\r\n\r\n", "2\r\n\r\n", "1\r\n\r\n  \r\n"}));

        Form14 form;
        AwayFromTheMinutesEnd();
        form.save("Ctrl+S");
        QCOMPARE(dialogs.errors, QStringList());
        QCOMPARE(form.totals(), (QStringList{"3", "2", "1"}));
        QCOMPARE(FindOrFail<QLabel>(&form.screen, QStringLiteral("Label5"))->text(), QStringLiteral("1 РЯД"));
        const QStringList reports = Reports();
        QCOMPARE(reports.size(), 3);
        const QByteArray csv = ReadBytes(ReportFolder + "/" + reports[0]);
        for (const char* line : {"1;2;0;;;\r\n", "3;3;0;;;\r\n", "1;;;3;;\r\n", "2;;;2;;\r\n", "3;;;1;;\r\n"})
            QVERIFY2(csv.contains(line), line);

        for (int row = 1; row <= 3; ++row) {
            RowFollower board(row);
            board.look(Look::Settle);
            QCOMPARE(board.standing(), (RowStanding{RowCondition::Summed, 4 - row, row == 3 ? 3 : 2, 0, 0}));
        }
    }

    // A computation that stops shows the die's own box and saves nothing; a report folder that
    // is a file is refused in a box after the screen shows the results; the row files are
    // never changed.
    void nothingIsSavedWhenTheComputationStopsOrTheFolderIsNoFolder()
    {
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        const Files bad{"5\r\n", "1\r\nx\r\n", "9\r\n"};
        WriteRowFiles(bad);
        QTest::mouseClick(form.button(QStringLiteral("SpeedButton1")), Qt::LeftButton);
        form.save("Ctrl+S");
        form.save("button");
        QCOMPARE(dialogs.errors.size(), 3);
        QCOMPARE(dialogs.errors[1], dialogs.errors[0]);
        QCOMPARE(dialogs.errors[2], dialogs.errors[0]);
        QVERIFY(!QFileInfo::exists(ReportFolder));
        QCOMPARE(dialogs.messages, QStringList());

        WriteRowFiles({"5\r\n", "1\r\n", "9\r\n"});
        WriteBytes(ReportFolder, "a teacher's file");
        form.save("Ctrl+S");
        QCOMPARE(dialogs.errors.size(), 4);
        QVERIFY2(dialogs.errors[3].startsWith(QStringLiteral("Итоги не сохранены в папку «Итоги марафонов»: на его месте "
                                                             "файл, а не папка.")),
                 qPrintable(dialogs.errors[3]));
        QCOMPARE(form.totals(), (QStringList{"5", "1", "9"}));
        QCOMPARE(ReadBytes(ReportFolder), QByteArray("a teacher's file"));
        // Not even the workbook, though it is made before the folder is looked at.
        QDirIterator workbooks(dir.path(), {QStringLiteral("*.xlsx")}, QDir::Files | QDir::Hidden | QDir::System,
                               QDirIterator::Subdirectories);
        QVERIFY(!workbooks.hasNext());
        QCOMPARE(RowFiles(), (Files{"5\r\n", "1\r\n", "9\r\n"}));
    }

    // Ctrl+P computes and prints the same page to the printer the dialog set up (here a PDF
    // file, as no print server runs in a test); a cancelled dialog prints nothing.
    void printingComputesAndPrintsThePage()
    {
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        const QString output = QDir(dir.path()).filePath("printed.pdf");
        bool go = false;
        int asked = 0;
        SetPrintDialog([&](QWidget*, QPrinter& printer) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(output);
            return go;
        });
        WriteRowFiles({"2\r\n", "6\r\n", "6\r\n"});
        QTest::keyClick(&form.screen, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QVERIFY(!QFileInfo::exists(output));
        QCOMPARE(form.totals(), (QStringList{"2", "6", "6"}));

        go = true;
        AppendRowScore(1, "7");
        QTest::keyClick(&form.screen, Qt::Key_P, Qt::ControlModifier);
        SetPrintDialog(nullptr);
        QCOMPARE(asked, 2);
        QCOMPARE(dialogs.errors, QStringList());
        QCOMPARE(form.totals(), (QStringList{"9", "6", "6"}));
        const QString text = PdfText(output);
        for (const QString& shown : {QStringLiteral("1 ряд — итог 9"), QStringLiteral("Лидер: 1 РЯД"),
                                     QStringLiteral("Марафон: одномерный массив — итоги")})
            QVERIFY2(text.contains(shown), qPrintable(text));
        QVERIFY(!QFileInfo::exists(ReportFolder));
    }

    // In the program the report names the pupils of the main page's lists with their ticks,
    // but only for the class's own roster: the sample names shown without one are nobody's.
    void theReportNamesTheMainPagesClassWithItsTicks_data()
    {
        QTest::addColumn<bool>("roster");
        QTest::newRow("the class's roster") << true;
        QTest::newRow("sample names") << false;
    }
    void theReportNamesTheMainPagesClassWithItsTicks()
    {
        QFETCH(bool, roster);
        WorkDir dir;
        FakeDialogs dialogs;
        if (roster)
            WriteBytes("Список класса.txt", "1 ряд\nАлексеев Иван\nБелова Мария\n2 ряд\nИванов Денис\n3 ряд\n");
        Screens screens;
        QListWidget* row1 = FindOrFail<QListWidget>(screens.mainPage(), QStringLiteral("CheckListBox1"));
        row1->item(1)->setCheckState(Qt::Checked);
        const QString ticked = row1->item(1)->text();
        WriteRowFiles({"3\r\n", "4\r\n", "5\r\n"});
        QTest::mouseClick(FindOrFail<QAbstractButton>(screens.get("Form14"), QStringLiteral("SpeedButton5")), Qt::LeftButton);
        QCOMPARE(dialogs.errors, QStringList());
        const QByteArray csv = ReadBytes(ReportFolder + "/" + Reports().value(0));
        QVERIFY(csv.contains("3;;;5;;\r\n"));
        QCOMPARE(csv.contains(("1;;;;\"" + ticked + "\";\"да\"").toUtf8()), roster);
        QCOMPARE(csv.contains(("1;;;;\"" + row1->item(0)->text() + "\";\"нет\"").toUtf8()), roster);
        QCOMPARE(csv.contains("\"да\""), roster);
    }

    // The page names the tasks the marathon played: the tasks file's title as the main page
    // last read it, or the built-in tasks.
    void theReportNamesTheTasksPlayed_data()
    {
        QTest::addColumn<QByteArray>("tasksFile");
        QTest::addColumn<QString>("named");
        QTest::newRow("the teacher's") << QByteArray("Название: Массивы, 8Б\n") << QStringLiteral("Задания: «Массивы, 8Б»");
        QTest::newRow("none") << QByteArray() << QStringLiteral("Задания: встроенные задания");
        QTest::newRow("refused") << QByteArray("Автор: я\n") << QStringLiteral("Задания: встроенные задания");
    }
    void theReportNamesTheTasksPlayed()
    {
        QFETCH(QByteArray, tasksFile);
        QFETCH(QString, named);
        WorkDir dir;
        FakeDialogs dialogs;
        AwayFromTheMinutesEnd();
        if (!tasksFile.isEmpty())
            WriteBytes(TasksFileName, tasksFile);
        Screens screens;
        screens.mainPage()->show();
        QVERIFY(QTest::qWaitForWindowExposed(screens.mainPage()));
        WriteRowFiles({"3\r\n", "4\r\n", "5\r\n"});
        QTest::mouseClick(FindOrFail<QAbstractButton>(screens.get("Form14"), QStringLiteral("SpeedButton5")), Qt::LeftButton);
        const QStringList reports = Reports();
        QCOMPARE(reports.size(), 3);
        QVERIFY(reports[1].endsWith(QLatin1String(".pdf")));
        const QString text = PdfText(ReportFolder + "/" + reports[1]);
        QVERIFY2(text.contains(named), qPrintable(text));
    }

    // The button says what it does to a pupil's mouse and to a screen reader, and stands where
    // no designed control does, at the designed size and enlarged.
    void theSaveButtonIsNamedAndCoversNothing()
    {
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        QAbstractButton* save = form.button(QStringLiteral("SpeedButton5"));
        QCOMPARE(save->toolTip(), QStringLiteral("Сохранить итоги"));
        QCOMPARE(QAccessible::queryAccessibleInterface(save)->text(QAccessible::Name), QStringLiteral("Сохранить итоги"));
        for (const QSize size : {form.screen.designedSize(), QSize(1920, 1080)}) {
            form.screen.resize(size);
            QTest::qWait(20);
            QVERIFY(form.screen.rect().contains(save->geometry()));
            for (QWidget* other : form.screen.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other != save && other->isVisible())
                    QVERIFY2(!other->geometry().intersects(save->geometry()), qPrintable(other->objectName()));
            }
        }
    }
};

QTEST_MAIN(ReportScreenTest)
#include "tst_report_screen.moc"
