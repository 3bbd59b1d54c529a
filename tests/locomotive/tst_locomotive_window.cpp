/*
 * Drives a row's locomotive window as a pupil would: typing into word fields, leaving them by Tab
 * or by a click, and pressing the finish button, then reading back labels, pictures, the score
 * field and focus. Locomotive shows the window and makes it active, so leaving a field really
 * moves focus. A list of Step values describes what is typed and where focus goes next.
 * ErrorWitness stands in for the dialogs while it lives, recording each error and whether the
 * window was visible. init and cleanup give every test and every data row a new WorkDir, so score
 * files such as "3.txt" and the tasks file start from nothing.
 */
#include "dialogs.h"
#include "find.h"
#include "locomotive_variants.h"
#include "locomotive_window.h"
#include "tasks_file.h"
#include "widgets.h"
#include "workdir.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {

// The text Label2 shows after a wrong word.
const QString Wrong = QStringLiteral("НЕ ПРАВИЛЬНО");
// The fields for words 1 to 5 in order. Edit2 is the score field, not a word field.
const QStringList WordFields{"Edit1", "Edit3", "Edit4", "Edit5", "Edit6"};

// What a pupil does in the focused field: replace its text (nullptr leaves it alone), then
// leave it with Tab or by clicking into the named field (nullptr stays).
struct Step {
    // UTF-8 text that replaces the field's contents.
    const char* typed;
    // Either "Tab" or the object name of a line edit to click.
    const char* moveTo;
};

// Records the errors shown, and whether the window was still open at that moment.
class ErrorWitness final : public Dialogs {
public:
    // Installs itself as the dialogs used by the code under test, and removes itself when
    // destroyed. It is therefore declared after the window it watches and goes away before it.
    explicit ErrorWitness(QWidget* window) : window_(window) { SetDialogs(this); }
    ~ErrorWitness() override { SetDialogs(nullptr); }

    QStringList errors;
    bool windowOpenAtError = false;

    // Every other dialog answers empty or no at once, without showing anything.
    QString inputText(QWidget*, const QString&) override { return QString(); }
    void message(QWidget*, const QString&) override {}
    bool question(QWidget*, const QString&) override { return false; }
    void error(QWidget*, const QString& text) override
    {
        errors.append(text);
        // Holds the state at the latest error only, since each error overwrites it.
        windowOpenAtError = window_->isVisible();
    }

private:
    QWidget* window_;
};

// One row's program window, shown and active, so focus moves as it does on a desk.
class Locomotive {
public:
    // Rows are numbered from 1; the row's built-in task is taken from index row - 1.
    explicit Locomotive(int row) : Locomotive(row, BuiltInTasks().locomotive[row - 1]) {}
    Locomotive(int row, const LocomotiveTask& task) : window(LocomotiveVariants()[row - 1], task)
    {
        window.show();
        // The window must be active for key clicks and focus changes to reach it. qFatal is used
        // because a constructor cannot fail a test with QVERIFY.
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
    }

    template <typename T = QWidget>
    T* get(const QString& name) const
    {
        return FindOrFail<T>(&window, name);
    }
    QString text(const QString& name) const
    {
        // Labels are looked up first; any other name must be a line edit.
        if (auto* label = window.findChild<QLabel*>(name))
            return label->text();
        return get<QLineEdit>(name)->text();
    }
    QString focused() const
    {
        const QWidget* focus = QApplication::focusWidget();
        // Empty when no widget has focus.
        return focus ? focus->objectName() : QString();
    }
    QString picturesShown() const
    {
        QString shown;
        // One character per picture, for example "10000" when only Image1 is shown.
        for (int k = 1; k <= 5; ++k)
            shown += get(QStringLiteral("Image%1").arg(k))->isVisible() ? '1' : '0';
        return shown;
    }
    QStringList passedLetters() const
    {
        // Label3 to Label6 hold the letters passed on to words 2 to 5.
        return {text("Label3"), text("Label4"), text("Label5"), text("Label6")};
    }

    void play(const Step& step)
    {
        // The step acts on whichever field has focus, so steps chain from where the last one left
        // off. A failed QVERIFY here returns only from play, which is why callers check
        // currentTestFailed.
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        if (step.typed) {
            // The field is cleared first, so the typed text replaces the old text rather than
            // adding to it.
            field->clear();
            QTest::keyClicks(field, QString::fromUtf8(step.typed));
        }
        if (!step.moveTo)
            return;
        const QString to = QString::fromUtf8(step.moveTo);
        if (to == QLatin1String("Tab"))
            QTest::keyClick(field, Qt::Key_Tab);
        else
            QTest::mouseClick(get<QLineEdit>(to), Qt::LeftButton);
        // Focus must really leave the field, or the word would not have been tested.
        QVERIFY(!field->hasFocus());
    }
    // Clicking the tool button leaves focus where it was, so a word still being typed is not
    // tested by finishing.
    void finish() { QTest::mouseClick(get<QToolButton>("SpeedButton1"), Qt::LeftButton); }

    LocomotiveWindow window;
};

} // namespace

// Lets QList<Step> be a column of test data.
Q_DECLARE_METATYPE(QList<Step>)

class LocomotiveWindowTest : public QObject {
    Q_OBJECT
    std::optional<WorkDir> dir_;

private Q_SLOTS:
    // Every test, and every row of a table, plays in a fresh empty working directory.
    void init() { dir_.emplace(); }
    void cleanup() { dir_.reset(); }

    // A row's window opens with its first letter and heading, an empty train and the focus in
    // word field 1; each word field is wide enough to show its whole right word.
    void opensWithTheFirstLetterAndTheFocusInWordOne_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("firstLetter");
        // The expected width of each picture from Image1 to Image5; every height is 137.
        QTest::addColumn<QList<int>>("pictureWidths");
        const QString heading = QStringLiteral("Составь паровоз из цепочки компонентов");
        QTest::newRow("row 1") << 1 << heading << "S" << QList<int>{161, 176, 176, 176, 176};
        QTest::newRow("row 2") << 2 << heading << "M" << QList<int>{176, 165, 165, 165, 165};
        QTest::newRow("row 3") << 3 << QStringLiteral("Сосотавь паровоз из цепочки компонентов") << "W"
                               << QList<int>{202, 180, 160, 180, 160};
    }
    void opensWithTheFirstLetterAndTheFocusInWordOne()
    {
        QFETCH(int, row);
        QFETCH(QString, heading);
        QFETCH(QString, firstLetter);
        QFETCH(QList<int>, pictureWidths);
        Locomotive l(row);
        QCOMPARE(l.window.objectName(), QStringLiteral("Form1"));
        QCOMPARE(l.window.windowTitle(), QStringLiteral("Паровоз %1 ряд").arg(row));
        QCOMPARE(l.text("Label7"), QStringLiteral("%1 ряд").arg(row));
        QCOMPARE(l.text("Label8"), heading);
        QCOMPARE(l.text("Label1"), firstLetter);
        QCOMPARE(l.passedLetters(), QStringList({"", "", "", ""}));
        QCOMPARE(l.text("Label2"), QString());
        QCOMPARE(l.text("Label9"), QStringLiteral("Счет"));
        QCOMPARE(l.text("Edit2"), QString());
        QCOMPARE(l.picturesShown(), QStringLiteral("00000"));
        QCOMPARE(l.focused(), QStringLiteral("Edit1"));
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(l.get<Picture>(QStringLiteral("Image%1").arg(k))->pictureSize(), QSize(pictureWidths[k - 1], 137));
        QCOMPARE(l.get<QToolButton>("SpeedButton1")->accessibleName(), QStringLiteral("Завершить"));

        // Each word field must show its whole right word. The room is the width less a frame on
        // each side and 4 more pixels; a field 100 wide with a frame of 2 leaves 92.
        const std::array<QString, 5> tails = BuiltInTasks().locomotive[row - 1].tails();
        for (int k = 0; k < 5; ++k) {
            auto* field = l.get<QLineEdit>(WordFields[k]);
            const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
            const int room = field->width() - 2 * frame - 4;
            const QString& tail = tails[k];
            QVERIFY2(field->fontMetrics().horizontalAdvance(tail) <= room, qPrintable(tail));
        }
    }

    // Every exit from a word field, by Tab or by a click into another field, tests that word.
    void leavingAWordFieldTestsIt_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QStringList>("letters");
        QTest::addColumn<QString>("focus");
        const QStringList none{"", "", "", ""};
        // A right tail scores 1, shows Image1, passes "R" to Label3 and moves focus to Edit3.
        QTest::newRow("right tail and Tab")
            << 3 << QList<Step>{{"EBBROWSER", "Tab"}} << "1" << "" << "10000" << QStringList{"R", "", "", ""}
            << "Edit3";
        QTest::newRow("lower case") << 3 << QList<Step>{{"ebbrowser", "Tab"}} << "-1" << Wrong << "00000" << none
                                    << "Edit3";
        QTest::newRow("the whole word") << 3 << QList<Step>{{"WEBBROWSER", "Tab"}} << "-1" << Wrong << "00000" << none
                                        << "Edit3";
        QTest::newRow("trailing blank") << 3 << QList<Step>{{"EBBROWSER ", "Tab"}} << "-1" << Wrong << "00000" << none
                                        << "Edit3";
        // Clicking into Edit3 leaves the empty Edit1, which is tested and scores -1.
        QTest::newRow("click into word 2 right after opening")
            << 3 << QList<Step>{{nullptr, "Edit3"}} << "-1" << Wrong << "00000" << none << "Edit3";
        // Five Tabs test five empty words for -5, and focus ends in the score field Edit2.
        QTest::newRow("Tab through five empty fields")
            << 1
            << QList<Step>{{nullptr, "Tab"}, {nullptr, "Tab"}, {nullptr, "Tab"}, {nullptr, "Tab"}, {nullptr, "Tab"}}
            << "-5" << Wrong << "00000" << none << "Edit2";
        // Leaving Edit1 scores -1; leaving Edit2 by Tab tests nothing and moves on to the finish
        // button.
        QTest::newRow("the score field is no word; Tab goes on to the finish button")
            << 1 << QList<Step>{{nullptr, "Edit2"}, {nullptr, "Tab"}} << "-1" << Wrong << "00000" << none
            << "SpeedButton1";
        // Each of the three times focus leaves Edit1 tests the same right word again: 3.
        QTest::newRow("leaving a right word three times")
            << 3 << QList<Step>{{"EBBROWSER", "Edit2"}, {nullptr, "Edit1"}, {nullptr, "Edit2"}, {nullptr, "Edit1"},
                                {nullptr, "Edit2"}}
            << "3" << "" << "10000" << QStringList{"R", "", "", ""} << "Edit2";
        // +1 then -1 makes 0. The picture and letter from the right word stay.
        QTest::newRow("spoiling a right word undoes nothing")
            << 3 << QList<Step>{{"EBBROWSER", "Edit2"}, {nullptr, "Edit1"}, {"EBBROWSE", "Edit2"}}
            << "0" << Wrong << "10000" << QStringList{"R", "", "", ""} << "Edit2";
        // The empty Edit1 scores -1 and "ADIOGROUP" in Edit3 scores +1. Image2 is shown and "P"
        // goes to Label4.
        QTest::newRow("a right word after a wrong one in another field")
            << 3 << QList<Step>{{nullptr, "Tab"}, {"ADIOGROUP", "Tab"}}
            << "0" << "" << "01000" << QStringList{"", "P", "", ""} << "Edit4";
        // The click leaves the empty Edit1 for -1, the right fifth word adds +1, and there is no
        // letter to pass.
        QTest::newRow("a right word 5 passes no letter")
            << 3 << QList<Step>{{nullptr, "Edit6"}, {"ISTBOX", "Tab"}} << "0" << "" << "00001" << none << "Edit2";
        QTest::newRow("row 1 whole train")
            << 1 << QList<Step>{{"HAPE", "Tab"}, {"DIT", "Tab"}, {"IMER", "Tab"}, {"ADIOGROUP", "Tab"}, {"ANEL", "Tab"}}
            << "5" << "" << "11111" << QStringList{"E", "T", "R", "P"} << "Edit2";
        QTest::newRow("row 2 whole train")
            << 2 << QList<Step>{{"EDIAPLAYER", "Tab"}, {"ICHEDIT", "Tab"}, {"IMER", "Tab"}, {"ADIOGROUP", "Tab"},
                                {"OPUPMENU", "Tab"}}
            << "5" << "" << "11111" << QStringList{"R", "T", "R", "P"} << "Edit2";
    }
    void leavingAWordFieldTestsIt()
    {
        QFETCH(int, row);
        QFETCH(QList<Step>, steps);
        QFETCH(QString, score);
        QFETCH(QString, message);
        QFETCH(QString, pictures);
        QFETCH(QStringList, letters);
        QFETCH(QString, focus);
        Locomotive l(row);
        for (const Step& step : steps) {
            // Stops at the first failed step, since a failure inside play returns only from play.
            l.play(step);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(l.text("Edit2"), score);
        QCOMPARE(l.text("Label2"), message);
        QCOMPARE(l.picturesShown(), pictures);
        QCOMPARE(l.passedLetters(), letters);
        QCOMPARE(l.focused(), focus);
    }

    // A teacher's tasks file, read as the program reads it at its start: the heading, the first
    // letter and the words are the file's, and the chain is judged by them.
    void teachersFileGivesTheWordsOfTheTrain()
    {
        // Written with CRLF lines under the section for row 2, which is read into locomotive[1].
        WriteBytes(TasksFileName, "[Задание 5, 2 ряд]\r\nЗаголовок: Цепочка\r\nСлова: FORM | MEMO | OPENDIALOG | GAUGE | EDIT\r\n");
        const TasksReading read = ReadTasksFile();
        QCOMPARE(read.source, TasksSource::File);
        Locomotive l(2, read.tasks.locomotive[1]);
        QCOMPARE(l.text("Label8"), QStringLiteral("Цепочка"));
        QCOMPARE(l.text("Label1"), QStringLiteral("F"));
        // The fourth word does not match the file's GAUGE, so three right and one wrong make 2 and
        // only three pictures show.
        for (const Step& step : {Step{"ORM", "Tab"}, Step{"EMO", "Tab"}, Step{"PENDIALOG", "Tab"}, Step{"EDIAPLAYER", "Tab"}}) {
            l.play(step);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(l.text("Edit2"), QStringLiteral("2"));
        QCOMPARE(l.passedLetters(), (QStringList{"M", "O", "G", ""}));
        QCOMPARE(l.picturesShown(), QStringLiteral("11100"));
    }

    // Finishing appends the counter itself and closes the window: not the score field's text,
    // and not a word still being typed, which a click on the finish button leaves the focus in.
    void finishClosesAndAppendsTheCounter_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QString>("typedScore");
        QTest::addColumn<QByteArray>("line");
        // With nothing tested, the line appended is "0".
        QTest::newRow("no word tested") << 1 << QList<Step>{} << QString() << QByteArray("0\r\n");
        QTest::newRow("two wrong words") << 2 << QList<Step>{{nullptr, "Tab"}, {nullptr, "Tab"}} << QString()
                                         << QByteArray("-2\r\n");
        // The 7 typed into the score field is ignored; the counter holds -1 from leaving Edit1.
        QTest::newRow("a number typed into the score field")
            << 3 << QList<Step>{{nullptr, "Edit2"}} << QStringLiteral("7") << QByteArray("-1\r\n");
        // The word is never left, so it is never tested and the counter stays 0.
        QTest::newRow("a word typed but never left") << 3 << QList<Step>{{"EBBROWSER", nullptr}} << QString()
                                                     << QByteArray("0\r\n");
    }
    void finishClosesAndAppendsTheCounter()
    {
        QFETCH(int, row);
        QFETCH(QList<Step>, steps);
        QFETCH(QString, typedScore);
        QFETCH(QByteArray, line);
        const QString file = QStringLiteral("%1.txt").arg(row);
        // The score file already holds a line; finishing must add after it, not overwrite it.
        WriteBytes(file, "4\r\n");
        Locomotive l(row);
        ErrorWitness witness(&l.window);
        QSignalSpy finished(&l.window, &LocomotiveWindow::finished);
        for (const Step& step : steps)
            l.play(step);
        if (!typedScore.isEmpty()) {
            auto* score = l.get<QLineEdit>("Edit2");
            score->clear();
            QTest::keyClicks(score, typedScore);
        }
        l.finish();
        QVERIFY(!l.window.isVisible());
        QCOMPARE(finished.count(), 1);
        // Lines are CRLF-terminated, so "4\r\n" followed by, for example, "-2\r\n".
        QCOMPARE(ReadBytes(file), "4\r\n" + line);
        QVERIFY(witness.errors.isEmpty());
    }

    // A finish that cannot be written loses nothing: the error is shown over the window, the
    // train, letters, message and counter stay, and the next finish once the file is back
    // records once and ends the program.
    void finishThatCannotRecordKeepsTheWindowForAnotherTry()
    {
        Locomotive l(3);
        ErrorWitness witness(&l.window);
        QSignalSpy finished(&l.window, &LocomotiveWindow::finished);
        // +1 then -1 leaves the counter at 0.
        l.play({"EBBROWSER", "Tab"});
        l.play({"WRONG", "Tab"});
        const auto state = [&] {
            QStringList seen;
            for (const char* name : {"Label1", "Label3", "Label4", "Label2"})
                seen << l.get<QLabel>(name)->text();
            for (const char* name : {"Image1", "Image2", "Image3"})
                seen << (l.get(name)->isVisible() ? "shown" : "hidden");
            seen << l.get<QLineEdit>("Edit2")->text() << l.get<QLineEdit>("Edit3")->text();
            return seen;
        };
        const QStringList before = state();
        QCOMPARE(before, (QStringList{"W", "R", "", QStringLiteral("НЕ ПРАВИЛЬНО"), "shown", "hidden", "hidden", "0",
                                      "WRONG"}));

        // The work directory has no 3.txt, so the first finish fails with "не найден" rather than
        // creating the file.
        l.finish();
        // A folder named "3.txt" makes the second finish fail in another way.
        QVERIFY(QDir().mkdir("3.txt"));
        l.finish();
        QCOMPARE(witness.errors.size(), 2);
        QVERIFY2(witness.errors[0].contains(QStringLiteral("«3.txt»")) && witness.errors[0].contains(QStringLiteral("не найден")),
                 qPrintable(witness.errors[0]));
        QVERIFY2(witness.errors[1].contains(QStringLiteral("папка")), qPrintable(witness.errors[1]));
        QVERIFY(witness.windowOpenAtError);
        QVERIFY(l.window.isVisible());
        QCOMPARE(finished.count(), 0);
        // Neither failed finish changed the train, the letters, the message or the counter.
        QCOMPARE(state(), before);

        QVERIFY(QDir().rmdir("3.txt"));
        // An empty file is enough; the next finish appends "0\r\n" to it.
        WriteBytes("3.txt", QByteArray());
        l.finish();
        QCOMPARE(ReadBytes("3.txt"), QByteArray("0\r\n"));
        QVERIFY(!l.window.isVisible());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(witness.errors.size(), 2);
    }

    // Only the finish button records; closing the window by its title bar does not.
    void closingTheWindowRecordsNothing()
    {
        WriteBytes("1.txt", QByteArray());
        Locomotive l(1);
        QSignalSpy finished(&l.window, &LocomotiveWindow::finished);
        l.play({"HAPE", "Tab"});
        // close() returns true: the window accepted the close.
        QVERIFY(l.window.close());
        QCOMPARE(ReadBytes("1.txt"), QByteArray());
        QCOMPARE(finished.count(), 0);
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates.
QTEST_MAIN(LocomotiveWindowTest)
#include "tst_locomotive_window.moc"
