#include "descriptors.h"
#include "fakedialogs.h"
#include "find.h"
#include "results.h"
#include "rowfollower.h"
#include "rowscore.h"
#include "widgets.h"
#include "workdir.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Files = QList<QByteArray>; // contents of "1.txt", "2.txt", "3.txt"

void WriteRowFiles(const Files& files)
{
    for (int r = 0; r < 3; ++r)
        WriteBytes(RowScoreFileName(r + 1), files[r]);
}

// The results screen as a pupil sees it, shown offscreen, with its controls found by name.
class Form14 {
public:
    Form14() : screen(&mainPage)
    {
        screen.show();
        if (!QTest::qWaitForWindowExposed(&screen))
            qWarning("results screen not exposed");
    }

    template <typename T>
    T* find(const QString& name) const
    {
        return FindOrFail<T>(&screen, name);
    }
    QLineEdit* total(int row) const { return find<QLineEdit>(QStringLiteral("Edit%1").arg(row)); }
    QPlainTextEdit* list(int row) const { return find<QPlainTextEdit>(QStringLiteral("Memo%1").arg(row)); }
    QLabel* leader() const { return find<QLabel>(QStringLiteral("Label5")); }

    QStringList totals() const { return {total(1)->text(), total(2)->text(), total(3)->text()}; }
    QStringList lists() const
    {
        return {list(1)->toPlainText(), list(2)->toPlainText(), list(3)->toPlainText()};
    }

    void compute() const
    {
        QTest::mouseClick(find<QToolButton>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    }
    void computeWith(const Files& files) const
    {
        WriteRowFiles(files);
        compute();
    }
    void setTotals(const QStringList& texts) const
    {
        for (int r = 0; r < 3; ++r)
            total(r + 1)->setText(texts[r]);
    }

    QWidget mainPage;
    ResultsScreen screen;
};

} // namespace

class ResultsScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The die reads the three files into the lists, sums each into its total and names the
    // leader by the decision table; all equal totals keep the leader of an earlier click.
    void dieShowsEveryScoreSumsEachRowAndNamesTheLeader_data()
    {
        QTest::addColumn<Files>("earlier");
        QTest::addColumn<Files>("files");
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QString>("leader");
        QTest::newRow("row 1 ahead") << Files() << Files{"3\r\n5\r\n", "4\r\n", "2\r\n2\r\n"}
                                     << QStringList{"3\n5", "4", "2\n2"} << QStringList{"8", "4", "4"} << "1 РЯД";
        QTest::newRow("rows 1 and 2 tie") << Files() << Files{"7\r\n", "7\r\n", "3\r\n"}
                                          << QStringList{"7", "7", "3"} << QStringList{"7", "7", "3"} << "1 и 2 РЯД";
        QTest::newRow("rows 2 and 3 tie") << Files() << Files{"2\r\n", "6\r\n", "6\r\n"}
                                          << QStringList{"2", "6", "6"} << QStringList{"2", "6", "6"} << "2 и 3 РЯД";
        QTest::newRow("rows 1 and 3 tie") << Files() << Files{"5\r\n", "1\r\n", "5\r\n"}
                                          << QStringList{"5", "1", "5"} << QStringList{"5", "1", "5"} << "1 и 3 РЯД";
        QTest::newRow("twelve beats nine as a number")
            << Files() << Files{"4\r\n5\r\n", "12\r\n", "3\r\n"} << QStringList{"4\n5", "12", "3"}
            << QStringList{"9", "12", "3"} << "2 РЯД";
        QTest::newRow("negative totals") << Files() << Files{"-1\r\n-2\r\n", "-1\r\n", "1\r\n-3\r\n"}
                                         << QStringList{"-1\n-2", "-1", "1\n-3"} << QStringList{"-3", "-1", "-2"}
                                         << "2 РЯД";
        QTest::newRow("row 3 ahead, lone LF, blanks and no last line end")
            << Files() << Files{"1\r\n", "  2\n", "1\r\n+1\n1"} << QStringList{"1", "  2", "1\n+1\n1"}
            << QStringList{"1", "2", "3"} << "3 РЯД";
        QTest::newRow("long list, every line shown once")
            << Files() << Files{QByteArray("1\r\n").repeated(130), "2\r\n", "3\r\n"}
            << QStringList{QStringList(130, "1").join('\n'), "2", "3"} << QStringList{"130", "2", "3"} << "1 РЯД";
        QTest::newRow("three empty files right after the start")
            << Files() << Files{"", "", ""} << QStringList{"", "", ""} << QStringList{"0", "0", "0"} << "";
        QTest::newRow("all equal after an earlier leader")
            << Files{"1\r\n", "2\r\n", "3\r\n"} << Files{"4\r\n", "1\r\n3\r\n", "4\r\n"}
            << QStringList{"4", "1\n3", "4"} << QStringList{"4", "4", "4"} << "3 РЯД";
    }
    void dieShowsEveryScoreSumsEachRowAndNamesTheLeader()
    {
        QFETCH(Files, earlier);
        QFETCH(Files, files);
        QFETCH(QStringList, lists);
        QFETCH(QStringList, totals);
        QFETCH(QString, leader);
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        if (!earlier.isEmpty())
            form.computeWith(earlier);
        form.computeWith(files);
        QCOMPARE(dialogs.errors, QStringList());
        QCOMPARE(form.lists(), lists);
        QCOMPARE(form.totals(), totals);
        QCOMPARE(form.leader()->text(), leader);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(ReadBytes(RowScoreFileName(r + 1)), files[r]);
    }

    // Lines recorded since the last click are picked up, and the lists are replaced, not
    // extended.
    void aSecondClickReplacesTheListsAndPicksUpNewLines()
    {
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        form.computeWith({"3\r\n", "4\r\n", "5\r\n"});
        form.compute();
        QCOMPARE(form.lists(), (QStringList{"3", "4", "5"}));
        AppendRowScore(1, "9");
        form.compute();
        QCOMPARE(dialogs.errors, QStringList());
        QCOMPARE(form.lists(), (QStringList{"3\n9", "4", "5"}));
        QCOMPARE(form.totals(), (QStringList{"12", "4", "5"}));
        QCOMPARE(form.leader()->text(), QStringLiteral("1 РЯД"));
    }

    // A file that cannot be opened and read stops the click before any list changes: the
    // totals are emptied, nothing else changes.
    void unreadableFileStopsBeforeTheListsWithOnlyTheTotalsEmptied_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("2.txt missing") << "missing";
        QTest::newRow("2.txt is a folder") << "folder";
        QTest::newRow("2.txt links to an endless device") << "/dev/zero";
        QTest::newRow("2.txt is a pipe") << "pipe";
        QTest::newRow("2.txt is too large to be a row file") << "large";
    }
    void unreadableFileStopsBeforeTheListsWithOnlyTheTotalsEmptied()
    {
        QFETCH(QString, kind);
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        form.computeWith({"1\r\n", "2\r\n", "3\r\n"});
        WriteBytes("1.txt", "8\r\n");
        QVERIFY(QFile::remove("2.txt"));
        if (kind == "folder")
            QVERIFY(QDir().mkdir("2.txt"));
        else if (kind == "/dev/zero")
            QVERIFY(QFile::link(kind, "2.txt"));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo("2.txt", 0666), 0);
        else if (kind == "large")
            WriteBytes("2.txt", QByteArray(RowScoreFileLimit + 1024 * 1024, '1'));
        // A regression would read or wait for ever; the alarm turns that into a failure.
        ::alarm(20);
        form.compute();
        ::alarm(0);
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY2(dialogs.errors[0].contains(QStringLiteral("«2.txt»")), qPrintable(dialogs.errors[0]));
        QCOMPARE(form.totals(), (QStringList{"", "", ""}));
        QCOMPARE(form.lists(), (QStringList{"1", "2", "3"}));
        QCOMPARE(form.leader()->text(), QStringLiteral("3 РЯД"));
    }

    // A line that holds no number leaves only its own row's total empty: every other row is
    // summed and shown, all three lists are shown, one box names each bad line, and no leader is
    // named (an earlier one would be stale). The board, reading the same files, agrees.
    void badLineHidesOnlyItsOwnRowsTotal_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QStringList>("badFiles");
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("a word in row 1") << Files{"5\r\nабв\r\n", "1\r\n", "9\r\n"} << QStringList{"«1.txt»"}
                                         << QStringList{"", "1", "9"};
        QTest::newRow("blank after the digits in row 2") << Files{"5\r\n", "7 \r\n", "9\r\n"} << QStringList{"«2.txt»"}
                                                         << QStringList{"5", "", "9"};
        QTest::newRow("a word in row 3") << Files{"5\r\n", "1\r\n", "9\r\nдва\r\n"} << QStringList{"«3.txt»"}
                                         << QStringList{"5", "1", ""};
        QTest::newRow("rows 1 and 3") << Files{"x\r\n", "\r\n4\r\n", "y\r\n"}
                                      << QStringList{"«1.txt»", "«3.txt»"} << QStringList{"", "4", ""};
    }
    void badLineHidesOnlyItsOwnRowsTotal()
    {
        QFETCH(Files, files);
        QFETCH(QStringList, badFiles);
        QFETCH(QStringList, totals);
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        form.computeWith({"1\r\n", "2\r\n", "3\r\n"});
        QCOMPARE(form.leader()->text(), QStringLiteral("3 РЯД"));
        Files cp1251 = files;
        for (QByteArray& file : cp1251)
            file.replace("два", "\xe4\xe2\xe0").replace("абв", "\xe0\xe1\xe2");
        WriteRowFiles(cp1251);
        form.compute();
        QCOMPARE(dialogs.errors.size(), 1);
        for (const QString& badFile : badFiles)
            QVERIFY2(dialogs.errors[0].contains(badFile), qPrintable(dialogs.errors[0]));
        QStringList lists;
        for (const QByteArray& file : files)
            lists.append(QString::fromUtf8(file).replace("\r\n", "\n").chopped(1));
        QCOMPARE(form.lists(), lists);
        QCOMPARE(form.totals(), totals);
        QCOMPARE(form.leader()->text(), QString());

        QStringList board;
        for (int row = 1; row <= 3; ++row) {
            RowFollower follower(row);
            follower.look(Look::Settle);
            const RowStanding& standing = follower.standing();
            board.append(standing.condition == RowCondition::Summed ? QString::number(standing.total) : QString());
        }
        QCOMPARE(board, totals);
    }

    // The boxes speak to a teacher in front of a class: which row, what is wrong, the usual
    // cause, what the screen still shows; never the start button, which would empty every row.
    void errorBoxesTellTheTeacherWhatHappenedAndWhatIsStillShown()
    {
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        WriteRowFiles({"5\r\n", "1\r\n", "9\r\n"});
        QVERIFY(QFile::remove("2.txt"));
        form.compute();
        WriteRowFiles({"5\r\n", "1\r\none\r\n", "9\r\n"});
        form.compute();
        QCOMPARE(dialogs.errors,
                 QStringList({QStringLiteral("В папке класса нет файла «2.txt», где хранятся баллы 2 ряда, поэтому итоги "
                                             "не подсчитаны.\n\nЕсли марафон шёл в этой папке, файл удалили или "
                                             "переименовали: верните его на место и нажмите кубик ещё раз."),
                              QStringLiteral("В файле «2.txt» (2 ряд) строка 2 — «one», а не целое число. Так бывает, "
                                             "когда в поле «Счет» вписали не число.\n\nИтог 2 ряда не подсчитан, поэтому "
                                             "ведущий ряд не назван; итоги остальных рядов показаны. В списках баллов "
                                             "видны все записанные баллы всех трёх рядов: исправьте или удалите эту "
                                             "строку в файле и нажмите кубик ещё раз.")}));
        for (const QString& error : dialogs.errors)
            QVERIFY(!error.contains(QStringLiteral("марафон начн")) && !error.contains(QStringLiteral("стрелк")));
    }

    // A pasted page of digits is no score: its line is listed cut, so the list stays quick, and
    // the box quotes only its beginning.
    void aLongLineIsListedCutAndQuotedShort()
    {
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        form.computeWith({"1\r\n", "4\r\n" + QByteArray(100000, '9') + "\r\n", "3\r\n"});
        QCOMPARE(form.list(2)->toPlainText(), "4\n" + QString(1000, u'9') + QChar(0x2026));
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY2(dialogs.errors[0].contains("«" + QString(40, u'9') + QChar(0x2026) + "»"), qPrintable(dialogs.errors[0]));
        QVERIFY(dialogs.errors[0].size() < 600);
        QCOMPARE(form.totals(), (QStringList{"1", "", "3"}));
    }

    // Whatever stops the click, every file it opened is let go at once, so a task program can
    // append right after.
    void everyOpenedFileIsReleasedOnEveryPath_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<int>("errors");
        QTest::newRow("third file missing") << Files{"1\r\n", "2\r\n", QByteArray()} << 1;
        QTest::newRow("bad line in the first file") << Files{"x\r\n", "2\r\n", "3\r\n"} << 1;
        QTest::newRow("no failure") << Files{"1\r\n", "2\r\n", "3\r\n"} << 0;
    }
    void everyOpenedFileIsReleasedOnEveryPath()
    {
        QFETCH(Files, files);
        QFETCH(int, errors);
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        WriteRowFiles(files);
        if (files[2].isNull())
            QVERIFY(QFile::remove("3.txt"));
        const int before = OpenDescriptors();
        form.compute();
        QCOMPARE(dialogs.errors.size(), errors);
        QCOMPARE(OpenDescriptors(), before);
        AppendRowScore(1, "4");
        AppendRowScore(2, "5");
        QCOMPARE(dialogs.errors.size(), errors);
        QCOMPARE(ReadBytes("1.txt"), files[0] + "4\r\n");
        QCOMPARE(ReadBytes("2.txt"), files[1] + "5\r\n");
    }

    // Each character key typed into the third total decides again from the totals as they
    // stood before the key, naming a single leader by its caption; the key still reaches the
    // field. Other keys, other fields, ties and non-numbers leave the label as it is.
    void keyInTheThirdTotalDecidesAgainFromTheTextsBeforeIt_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QString>("typed");
        const QStringList nine12three{"9", "12", "3"};
        QTest::newRow("digit after 9, 12, 3") << "Edit3" << nine12three << "2 РЯД" << int(Qt::Key_1) << "2 ряд"
                                              << "31";
        QTest::newRow("tied top keeps the pair") << "Edit3" << QStringList{"7", "7", "3"} << "1 и 2 РЯД"
                                                 << int(Qt::Key_1) << "1 и 2 РЯД" << "31";
        QTest::newRow("backspace") << "Edit3" << QStringList{"5", "1", "2"} << "" << int(Qt::Key_Backspace)
                                   << "1 ряд" << "";
        QTest::newRow("escape") << "Edit3" << QStringList{"1", "2", "3"} << "" << int(Qt::Key_Escape) << "3 ряд"
                                << "3";
        QTest::newRow("enter") << "Edit3" << QStringList{"1", "2", "3"} << "" << int(Qt::Key_Return) << "3 ряд"
                               << "3";
        QTest::newRow("empty fields before any computation") << "Edit3" << QStringList{"", "", ""} << ""
                                                             << int(Qt::Key_5) << "" << "5";
        QTest::newRow("a word in a total") << "Edit3" << QStringList{"9", "два", "3"} << "1 РЯД" << int(Qt::Key_1)
                                           << "1 РЯД" << "31";
        QTest::newRow("left arrow") << "Edit3" << nine12three << "1 РЯД" << int(Qt::Key_Left) << "1 РЯД" << "3";
        QTest::newRow("delete") << "Edit3" << nine12three << "1 РЯД" << int(Qt::Key_Delete) << "1 РЯД" << "3";
        QTest::newRow("typing into the first total") << "Edit1" << nine12three << "1 РЯД" << int(Qt::Key_0)
                                                     << "1 РЯД" << "90";
    }
    void keyInTheThirdTotalDecidesAgainFromTheTextsBeforeIt()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, totals);
        QFETCH(QString, shown);
        QFETCH(int, key);
        QFETCH(QString, leader);
        QFETCH(QString, typed);
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        form.setTotals(totals);
        form.leader()->setText(shown);
        QLineEdit* target = form.find<QLineEdit>(field);
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(form.leader()->text(), leader);
        QCOMPARE(target->text(), typed);
        QCOMPARE(dialogs.errors, QStringList());
    }

    // The key just typed only counts from the next key on: 4, 9, 1 then "5" still names row 2,
    // and the following Enter sees 15 and names row 3.
    void keyJustTypedCountsOnlyFromTheNextKey()
    {
        WorkDir dir;
        FakeDialogs dialogs;
        Form14 form;
        form.setTotals({"4", "9", "1"});
        QTest::keyClick(form.total(3), Qt::Key_5);
        QCOMPARE(form.total(3)->text(), QStringLiteral("15"));
        QCOMPARE(form.leader()->text(), QStringLiteral("2 ряд"));
        QTest::keyClick(form.total(3), Qt::Key_Return);
        QCOMPARE(form.leader()->text(), QStringLiteral("3 ряд"));
    }

    // The screen is usable by a pupil at the back and by a screen reader: texts fit their
    // places, each total is named by its caption, the die lies over the gift picture, and the
    // pictures are real drawings (the praise animated).
    void screenReadsWellAndItsPicturesAreDrawn()
    {
        WorkDir dir;
        Form14 form;
        auto fits = [](QLabel* label, const QString& text) {
            return label->fontMetrics().boundingRect(text).width() <= label->contentsRect().width();
        };
        QVERIFY(fits(form.find<QLabel>("Label2"), QStringLiteral("ИТОГИ МАРАФОНА")));
        QVERIFY(fits(form.leader(), QStringLiteral("1 и 2 РЯД")));
        for (const char* name : {"Label1", "Label3", "Label4"})
            QVERIFY2(fits(form.find<QLabel>(name), form.find<QLabel>(name)->text()), name);
        for (int row = 1; row <= 3; ++row) {
            QCOMPARE(form.find<QLabel>(QStringLiteral("Label%1").arg(row == 1 ? 1 : row + 1))->buddy(),
                     form.total(row));
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form.total(row));
            QVERIFY(field);
            QCOMPARE(field->text(QAccessible::Name), QStringLiteral("%1 ряд").arg(row));
        }

        auto* die = form.find<QToolButton>("SpeedButton1");
        auto* gift = form.find<Picture>("Image1");
        auto* praise = form.find<Picture>("Image2");
        QCOMPARE(die->accessibleName(), QStringLiteral("Подсчитать итоги"));
        QVERIFY(gift->geometry().contains(die->geometry()));
        QVERIFY(form.screen.children().indexOf(die) > form.screen.children().indexOf(gift));
        QVERIFY(!die->icon().isNull());
        QVERIFY(!gift->isAnimated() && !gift->pictureSize().isEmpty());
        QVERIFY(praise->isAnimated() && praise->frameCount() > 1);
        QVERIFY(praise->isRunning());
    }
};

QTEST_MAIN(ResultsScreenTest)
#include "tst_results_screen.moc"
