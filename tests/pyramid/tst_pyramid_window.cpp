#include "fakedialogs.h"
#include "find.h"
#include "pyramid_variants.h"
#include "pyramid_window.h"
#include "tasks_file.h"
#include "widgets.h"
#include "workdir.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QImageReader>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {

// One row's program window, shown, played with the mouse as a pupil would.
class Pyramid {
public:
    explicit Pyramid(int row) : window(PyramidVariants()[row - 1]) { window.show(); }
    Pyramid(int row, const PyramidTask& task) : window(PyramidVariants()[row - 1], task) { window.show(); }

    template <typename T = QWidget>
    T* get(const QString& name) const
    {
        return FindOrFail<T>(&window, name);
    }
    ClickPanel* brick(int b) const { return get<ClickPanel>(QStringLiteral("Panel%1").arg(b)); }
    Picture* picture(int b) const { return get<Picture>(QStringLiteral("Image%1").arg(b)); }
    RadioGroup* conditions() const { return get<RadioGroup>("RadioGroup1"); }
    QLineEdit* score() const { return get<QLineEdit>("Edit7"); }
    bool wrongShown() const { return get("Label8")->isVisible(); }

    void click(int b) { QTest::mouseClick(brick(b), Qt::LeftButton); }
    // A click on the round mark of condition c (1..6).
    void pick(int c)
    {
        QRadioButton* item = conditions()->item(c - 1);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    }
    void finish() { QTest::mouseClick(get<QToolButton>("SpeedButton1"), Qt::LeftButton); }

    PyramidWindow window;
};

} // namespace

class PyramidWindowTest : public QObject {
    Q_OBJECT
    std::optional<WorkDir> dir_;

private Q_SLOTS:
    // Every test, and every row of a table, plays in a fresh empty working directory.
    void init() { dir_.emplace(); }
    void cleanup() { dir_.reset(); }

    // A row's window opens with its array, all six numbered bricks, no picture, no answer.
    void opensWithTheRowsArrayAndAllBricks_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("array");
        QTest::addColumn<QStringList>("bricks");
        QTest::addColumn<QString>("thirdCondition");
        QTest::addColumn<QColor>("scoreColour");
        QTest::newRow("row 1") << 1 << QStringList{"11", "-8", "3", "14", "-5", "6"}
                               << QStringList{"34", "-13", "12", "3", "2", "5"}
                               << QStringLiteral("Количество чисел, кратных 3") << QColor(Qt::blue);
        QTest::newRow("row 2") << 2 << QStringList{"-8", "7", "3", "10", "-4", "15"}
                               << QStringList{"4", "-2", "2", "3", "25", "18"}
                               << QStringLiteral("Сумма  чисел, кратных 3") << QColor(Qt::red);
        QTest::newRow("row 3") << 3 << QStringList{"15", "-8", "6", "11", "-2", "5"}
                               << QStringList{"3", "-4", "37", "-10", "2", "4"}
                               << QStringLiteral("Количество чисел, не кратных 5") << QColor(Qt::red);
    }
    void opensWithTheRowsArrayAndAllBricks()
    {
        QFETCH(int, row);
        QFETCH(QStringList, array);
        QFETCH(QStringList, bricks);
        QFETCH(QString, thirdCondition);
        QFETCH(QColor, scoreColour);
        Pyramid p(row);
        QCOMPARE(p.window.objectName(), QStringLiteral("Form1"));
        QCOMPARE(p.window.windowTitle(), QStringLiteral("Пирамида %1 ряд").arg(row));
        QCOMPARE(p.get<QLabel>("Label7")->text(), QStringLiteral("ПИРАМИДА ЗНАНИЙ"));
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(p.get<QLabel>(QStringLiteral("Label%1").arg(i))->text(), QStringLiteral(" %1 ").arg(i));
            QCOMPARE(p.get<QLineEdit>(QStringLiteral("Edit%1").arg(i))->text(), array[i - 1]);
            QVERIFY(p.brick(i)->isVisible());
            QCOMPARE(p.brick(i)->findChild<QLabel*>()->text(), bricks[i - 1]);
            QVERIFY(!p.picture(i)->isVisible());
            // Once shown, the picture lies exactly where its brick stands.
            p.picture(i)->show();
            QCOMPARE(p.picture(i)->geometry(), p.brick(i)->geometry());
            p.picture(i)->hide();
        }
        QCOMPARE(p.conditions()->title(), QStringLiteral("Найди условие"));
        QCOMPARE(p.conditions()->item(2)->text(), thirdCondition);
        QCOMPARE(p.conditions()->selected(), -1);
        QVERIFY(p.conditions()->isEnabled());
        QVERIFY(!p.wrongShown());
        QCOMPARE(p.get<QLabel>("Label8")->text(), QStringLiteral("НЕВЕРНО!"));
        QCOMPARE(p.score()->text(), QString());
        QCOMPARE(p.score()->palette().color(QPalette::Text), scoreColour);
        QCOMPARE(p.get<QLabel>("Label9")->buddy(), p.score());
        QCOMPARE(p.get<QToolButton>("SpeedButton1")->accessibleName(), QStringLiteral("Завершить"));
        // Every condition reads whole in its list.
        for (int c = 0; c < 6; ++c)
            QVERIFY2(p.conditions()->item(c)->sizeHint().width() <= p.conditions()->item(c)->width(),
                     qPrintable(p.conditions()->item(c)->text()));
    }

    // A teacher's tasks file, read as the program reads it at its start: the array and the
    // conditions are the file's, each brick shows the number computed for its condition in the
    // fixed placement, and a brick answers the condition whose number it shows.
    void teachersFileShowsComputedBricksAndJudgesByThem()
    {
        WriteBytes(TasksFileName, "[Задание 4, 2 ряд]\n"
                                  "Массив: 1 | 2 | 3 | 4 | 5 | -6\n"
                                  "Больших 2 | if a[i]>2 then s:=s+1\n"
                                  "Сумма всех | s:=s+a[i]\n"
                                  "Сумма четных | if a[i] mod 2=0 then s:=s+a[i]\n"
                                  "Сумма отрицательных | if a[i]<0 then s:=s+a[i]\n"
                                  "Количество всех | s:=s+1\n"
                                  "Сумма кратных 5 | if a[i] mod 5=0 then s:=s+a[i]\n");
        const TasksReading read = ReadTasksFile();
        QCOMPARE(read.source, TasksSource::File);
        Pyramid p(2, read.tasks.pyramid[1]);
        const QStringList array{"1", "2", "3", "4", "5", "-6"};
        // Conditions 1-6 give 3, 9, 0, -6, 6 and 5; brick k shows condition 2, 6, 4, 1, 3, 5.
        const QStringList bricks{"9", "5", "-6", "3", "0", "6"};
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(p.get<QLineEdit>(QStringLiteral("Edit%1").arg(i))->text(), array[i - 1]);
            QCOMPARE(p.brick(i)->findChild<QLabel*>()->text(), bricks[i - 1]);
        }
        QCOMPARE(p.conditions()->item(0)->text(), QStringLiteral("Больших 2"));
        p.click(1);                     // 9: the sum of all
        p.pick(1);                      // 3 is on brick 4, not clicked yet
        QCOMPARE(p.score()->text(), QStringLiteral("-1"));
        p.pick(2);
        QCOMPARE(p.score()->text(), QStringLiteral("0"));
        QVERIFY(p.picture(1)->isVisible());
        p.click(4);
        p.pick(1);
        QCOMPARE(p.score()->text(), QStringLiteral("1"));
        QVERIFY(p.picture(4)->isVisible());
    }

    // Played with the mouse on row 1: a right answer swaps its brick for the turning picture and
    // hides the warning; bricks alone change nothing; six solved conditions switch the list off.
    void rightAnswersSwapBricksForPicturesUntilTheListSwitchesOff()
    {
        Pyramid p(1);
        p.pick(1);                      // no brick clicked yet
        QCOMPARE(p.score()->text(), QStringLiteral("-1"));
        QVERIFY(p.wrongShown());

        p.click(4);
        QCOMPARE(p.score()->text(), QStringLiteral("-1"));
        QVERIFY(p.wrongShown());
        p.pick(2);                      // its brick is 1, not 4
        QCOMPARE(p.score()->text(), QStringLiteral("-2"));
        p.pick(1);                      // brick 4 answers it
        QCOMPARE(p.score()->text(), QStringLiteral("-1"));
        QVERIFY(!p.wrongShown());
        QVERIFY(!p.brick(4)->isVisible());
        QVERIFY(p.picture(4)->isVisible());
        QVERIFY(p.picture(4)->isRunning());
        p.pick(1);                      // the item already selected tests nothing
        QCOMPARE(p.score()->text(), QStringLiteral("-1"));

        for (int b : {1, 2, 3, 5, 6})
            p.click(b);
        for (int c : {2, 3, 4, 5}) {
            p.pick(c);
            QVERIFY(p.conditions()->isEnabled());
        }
        p.pick(1);                      // solved before: right again, still five pictures
        QCOMPARE(p.score()->text(), QStringLiteral("4"));
        QVERIFY(p.conditions()->isEnabled());
        p.pick(6);
        QCOMPARE(p.score()->text(), QStringLiteral("5"));
        QVERIFY(!p.conditions()->isEnabled());
        for (int b = 1; b <= 6; ++b) {
            QVERIFY(!p.brick(b)->isVisible());
            QVERIFY(p.picture(b)->isVisible());
        }
    }

    // Finishing appends exactly the score field's text to the row's file, then closes.
    void finishAppendsTheScoreFieldTextAndCloses_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("wrongAnswers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("before any answer") << 1 << 0 << QString() << QByteArray("\r\n");
        QTest::newRow("counter -1") << 2 << 1 << QString() << QByteArray("-1\r\n");
        QTest::newRow("typed by hand") << 3 << 2 << QStringLiteral("7") << QByteArray("7\r\n");
    }
    void finishAppendsTheScoreFieldTextAndCloses()
    {
        QFETCH(int, row);
        QFETCH(int, wrongAnswers);
        QFETCH(QString, typed);
        QFETCH(QByteArray, line);
        WriteBytes(QStringLiteral("%1.txt").arg(row), "5\r\n");
        FakeDialogs fake;
        Pyramid p(row);
        for (int i = 0; i < wrongAnswers; ++i)
            p.pick(1 + i);
        if (!typed.isEmpty()) {
            p.score()->clear();
            QTest::keyClicks(p.score(), typed);
        }
        p.finish();
        QCOMPARE(ReadBytes(QStringLiteral("%1.txt").arg(row)), "5\r\n" + line);
        QVERIFY(!p.window.isVisible());
        QVERIFY(fake.errors.isEmpty());
    }

    // A score pasted with a line break in it would record two lines, and the row would get
    // both; the field keeps one line, so one finish writes one line.
    void pastedLineBreaksStayOutOfTheRecordedLine()
    {
        WriteBytes("3.txt", QByteArray());
        Pyramid p(3);
        QApplication::clipboard()->setText(QStringLiteral("5\r\n100"));
        p.score()->setFocus();
        QTest::keyClick(p.score(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(p.score()->text(), QStringLiteral("5100"));
        p.finish();
        QCOMPARE(ReadBytes("3.txt"), QByteArray("5100\r\n"));
    }

    // Without the row's file the error is shown and the window stays, so the row can finish
    // again once the file is there.
    void finishWithoutTheRowFileKeepsTheWindowOpenForAnotherTry()
    {
        FakeDialogs fake;
        Pyramid p(1);
        p.pick(3);
        p.finish();
        QCOMPARE(fake.errors.size(), 1);
        QVERIFY(fake.errors[0].contains(QStringLiteral("«1.txt»")));
        QVERIFY(p.window.isVisible());
        QVERIFY(!QFile::exists("1.txt"));
        QCOMPARE(p.score()->text(), QStringLiteral("-1"));

        WriteBytes("1.txt", QByteArray());
        p.finish();
        QCOMPARE(ReadBytes("1.txt"), QByteArray("-1\r\n"));
        QVERIFY(!p.window.isVisible());
        QCOMPARE(fake.errors.size(), 1);
    }

    // Only the finish button records; closing the window by its title bar does not.
    void closingTheWindowRecordsNothing()
    {
        WriteBytes("2.txt", QByteArray());
        Pyramid p(2);
        p.pick(1);
        QVERIFY(p.window.close());
        QCOMPARE(ReadBytes("2.txt"), QByteArray());
    }

    // The turning "5+" is 200 x 150, forty frames of 60 ms, looping for ever.
    void answerPictureTurnsInFortyFramesOfSixtyMilliseconds()
    {
        QImageReader reader(QStringLiteral(":/pyramid_five.gif"));
        QVERIFY(reader.supportsAnimation());
        QCOMPARE(reader.imageCount(), 40);
        QCOMPARE(reader.loopCount(), -1);
        for (int i = 0; i < 40; ++i) {
            QCOMPARE(reader.read().size(), QSize(200, 150));
            QCOMPARE(reader.nextImageDelay(), 60);
        }
        QVERIFY(!reader.canRead());
        QCOMPARE(QPixmap(QStringLiteral(":/cross_blue_ring.png")).size(), QSize(35, 35));
    }
};

QTEST_MAIN(PyramidWindowTest)
#include "tst_pyramid_window.moc"
