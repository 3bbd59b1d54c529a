/*
 * Drives the marathon's screens in one process with Qt Test. Each slot builds a fresh Screens set,
 * usually inside a WorkDir with FakeDialogs catching errors, messages, questions and their queued
 * replies. It then clicks buttons, presses keys or closes windows, and checks which screens are
 * visible, the bytes of the row files 1.txt to 3.txt and what the dialogs were asked to show.
 * Data-driven slots pair a _data table with a body that fetches one row per run. The helpers find
 * buttons by screen and object name, list visible or already built screens, write small BMP lots,
 * and copy an executable under a task program's name so a test can see how that program was
 * started.
 */
#include "archive/archive.h"
#include "fakedialogs.h"
#include "lots.h"
#include "rowscore.h"
#include "screen.h"
#include "screens.h"
#include "showorder.h"
#include "widgets.h"
#include "windowhandover.h"
#include "workdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns null when the screen name is unknown or the screen has no child button of that object
// name; the screen's own lookup decides whether an unbuilt screen gets built.
QAbstractButton* Button(const Screens& screens, const QString& screen, const QString& name)
{
    Screen* s = screens.get(screen);
    return s ? s->findChild<QAbstractButton*>(name) : nullptr;
}

// Keeps the order of screens.all(), so comparing with a one-name list checks that exactly that one
// screen is visible.
QStringList VisibleScreens(const Screens& screens)
{
    QStringList visible;
    for (Screen* s : screens.all()) {
        if (s->isVisible())
            visible.append(s->objectName());
    }
    return visible;
}

// The screens built so far, by name.
QStringList BuiltScreens()
{
    // Reads Qt's top-level widgets rather than asking Screens, so it lists only screens already
    // constructed without causing more to be built; sorting makes the result independent of
    // construction order.
    QStringList built;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<Screen*>(w))
            built.append(w->objectName());
    }
    built.sort();
    return built;
}

void SaveLot(const QString& name, QColor ground, QColor mark)
{
    // Draws a one-colour 20x10 picture with a single marked pixel at (5,5); the gear test reads
    // that pixel back to learn which file a gear loaded, and reads pixel (0,9) to see what became
    // of the ground colour.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(ground);
    image.setPixel(5, 5, mark.rgb());
    QVERIFY(image.save(name, "BMP"));
}

// Ctrl+Z as the teacher types it on the screen in front of them.
void PressUndo(QWidget* screen)
{
    // Makes the screen the active window before the key click, so shortcuts bound to that window
    // receive Ctrl+Z as they would from the keyboard.
    QApplication::setActiveWindow(screen);
    QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier);
}

// A stand-in task program under the program's name in the working folder.
void PutStandIn(const QString& program)
{
    // Copies the program built at STAND_IN_TASK under the task's name and sets owner read, write
    // and execute, so the marathon can start it from the working folder.
    QVERIFY(QFile::copy(QStringLiteral(STAND_IN_TASK), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The environments the stand-ins noted, one file per copy started.
QStringList StartedEnvironments()
{
    // Sorted by name so the list is stable; its length is the number of copies that have started.
    return QDir().entryList({QStringLiteral("environment-*.txt")}, QDir::Files, QDir::Name);
}

std::array<QByteArray, 3> RowFiles() { return {ReadBytes("1.txt"), ReadBytes("2.txt"), ReadBytes("3.txt")}; }

} // namespace

class MarathonTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Constructing Screens builds only Form1; Form3 appears only after the main page is exposed,
    // which is why the second check waits with QTRY instead of comparing at once.
    void startUpBuildsOnlyTheMainPageAndTheScreenAheadOnceItIsDrawn()
    {
        Screens screens;
        QCOMPARE(BuiltScreens(), QStringList({"Form1"}));
        screens.mainPage()->show();
        QVERIFY(QTest::qWaitForWindowExposed(screens.mainPage()));
        QTRY_COMPARE(BuiltScreens(), QStringList({"Form1", "Form3"}));
        QVERIFY(!screens.get("Form3")->isVisible());
        // A button leads to a screen not built yet.
        SwitchScreen(screens.mainPage(), screens.get("Form3"));
        // Form4 has not been built at this point, so this click also shows that the lookup builds
        // a screen on demand.
        Button(screens, "Form3", "SpeedButton4")->click();
        QCOMPARE(VisibleScreens(screens), QStringList({"Form4"}));
        QCOMPARE(screens.get("Form4")->findChild<QAbstractButton*>("SpeedButton7")->toolTip(), "Вперёд: «2 задание»");
        // An unknown screen name yields null rather than a new screen.
        QCOMPARE(screens.get("Nothing"), nullptr);
    }

    void startUpCreatesFourteenScreensInOrderWithOnlyTheMainPageShown()
    {
        Screens screens;
        QStringList names, titles;
        for (Screen* s : screens.all()) {
            names.append(s->objectName());
            titles.append(s->windowTitle());
            QVERIFY(!s->isVisible());
        }
        QCOMPARE(names, QStringList({"Form1", "Form3", "Form4", "Form5", "Form6", "Form7", "Form8", "Form9",
                                     "Form10", "Form11", "Form12", "Form13", "Form14", "Form15"}));
        // Titles are matched by position in all(), whose order ends with Form15 after Form14 even
        // though Form15 is task 5.
        QCOMPARE(titles, QStringList({"ГЛАВНАЯ СТРАНИЦА", "ЖЕРЕБЬЕВКА", "1 задание", "1 задание 1 ряд",
                                      "1 задание 2 ряд", "1 задание 3 ряд", "2 задание", "2 задание 1 ряд",
                                      "2 задание 2 ряд", "2 задание 3 ряд", "3 задание", "4 задание",
                                      "ИТОГИ МАРАФОНА", "5 задание"}));
        screens.mainPage()->show();
        QCOMPARE(VisibleScreens(screens), QStringList({"Form1"}));
    }

    // Every move of the marathon: the target is shown first, then the source hidden.
    void everyControlMovesToItsScreen_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("to");
        // Each row is a source screen, a control on it and the screen it must lead to; note Form13
        // leads forward to Form15 and Form15 to Form14, so screen numbers do not follow the order
        // of tasks.
        const char* const moves[][3] = {
            {"Form1", "SpeedButton1", "Form3"},   {"Form3", "SpeedButton4", "Form4"},
            {"Form4", "SpeedButton1", "Form5"},   {"Form4", "SpeedButton2", "Form6"},
            {"Form4", "SpeedButton3", "Form7"},   {"Form4", "SpeedButton7", "Form8"},
            {"Form4", "SpeedButton4", "Form1"},   {"Form5", "SpeedButton1", "Form4"},
            {"Form6", "SpeedButton1", "Form4"},   {"Form7", "SpeedButton1", "Form4"},
            {"Form8", "SpeedButton1", "Form9"},   {"Form8", "SpeedButton2", "Form10"},
            {"Form8", "SpeedButton3", "Form11"},  {"Form8", "SpeedButton7", "Form12"},
            {"Form8", "SpeedButton4", "Form4"},   {"Form9", "SpeedButton4", "Form8"},
            {"Form10", "SpeedButton4", "Form8"},  {"Form11", "SpeedButton4", "Form8"},
            {"Form12", "SpeedButton7", "Form13"}, {"Form12", "SpeedButton4", "Form8"},
            {"Form13", "SpeedButton7", "Form15"}, {"Form13", "SpeedButton4", "Form12"},
            {"Form15", "SpeedButton7", "Form14"}, {"Form15", "SpeedButton4", "Form13"},
            {"Form14", "SpeedButton4", "Form1"},
        };
        for (const auto& m : moves)
            QTest::addRow("%s %s", m[0], m[1]) << m[0] << m[1] << m[2];
    }
    void everyControlMovesToItsScreen()
    {
        QFETCH(QString, from);
        QFETCH(QString, control);
        QFETCH(QString, to);
        WorkDir dir;
        ResetRowScoreFiles();
        FakeDialogs fake;
        Screens screens;
        // The source is shown before ShowOrder starts watching, so its own appearance is not
        // recorded and only the events caused by the click are compared.
        screens.get(from)->show();
        ShowOrder order;
        for (Screen* s : screens.all())
            order.watch(s);
        QAbstractButton* button = Button(screens, from, control);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(order.events, QStringList({to + " shown", from + " hidden"}));
        QCOMPARE(VisibleScreens(screens), QStringList({to}));
        QVERIFY(fake.errors.isEmpty());
    }

    // The row buttons of tasks 3 to 5 start the row's program of the classroom folder, with no
    // arguments, in marathon's working directory, and the menu stays where it is.
    void rowButtonsStartTheRowsTaskProgram_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("program");
        // Each menu pairs a screen with a program name prefix; the row number is appended, so
        // Form13 row 2 uses control SpeedButton2 and the program Пирамида2.
        const char* const menus[][2] = {{"Form12", "Конструктор"}, {"Form13", "Пирамида"}, {"Form15", "Паровоз"}};
        for (const auto& menu : menus) {
            for (int row = 1; row <= 3; ++row) {
                QTest::addRow("%s row %d", menu[0], row)
                    << menu[0] << QStringLiteral("SpeedButton%1").arg(row) << QString::fromUtf8(menu[1]) + QString::number(row);
            }
        }
    }
    void rowButtonsStartTheRowsTaskProgram()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QString, program);
        WorkDir dir;
        FakeDialogs fake;
        // The program file must exist before the click, since a missing one is silently ignored.
        PutStandIn(program);
        Screens screens;
        screens.get(screen)->show();
        // Clicked twice on purpose: each click must start another copy while the menu stays on
        // screen.
        QTest::mouseClick(Button(screens, screen, control), Qt::LeftButton);
        QTest::mouseClick(Button(screens, screen, control), Qt::LeftButton);
        QCOMPARE(VisibleScreens(screens), QStringList({screen}));
        // The copied program is expected to write a line with its working directory and 0
        // arguments; two clicks give that line twice.
        const QByteArray once = dir.path().toUtf8() + " 0\n";
        QTRY_COMPARE_WITH_TIMEOUT(ReadBytes("started.txt"), once + once, 10000);
        QVERIFY(fake.errors.isEmpty());
        // Each copy has marathon's own environment and the window hand-over, nothing else.
        const QRect desktop = QGuiApplication::primaryScreen()->geometry();
        // The expected environment is the test's own plus one MARATHON_WINDOW entry: normal state,
        // scale 1 and the primary screen's geometry from 0,0; both sides are sorted so entry order
        // does not matter.
        QStringList expected = QProcessEnvironment::systemEnvironment().toStringList();
        expected.append(QStringLiteral("MARATHON_WINDOW=state=normal;scale=1;screen=0,0,%1,%2")
                            .arg(desktop.width())
                            .arg(desktop.height()));
        expected.sort();
        const QStringList environments = StartedEnvironments();
        QCOMPARE(environments.size(), 2);
        for (const QString& name : environments) {
            QStringList environment = QString::fromLocal8Bit(ReadBytes(name)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            environment.sort();
            QCOMPARE(environment, expected);
        }
        // The hand-over variable must reach only the child processes, never the marathon's own
        // environment.
        QVERIFY(!qEnvironmentVariableIsSet("MARATHON_WINDOW"));
    }

    // The program started opens as the menu stands: maximised, full screen, or at the scale
    // the teacher set, also when that scale came from the screen before.
    void rowButtonHandsTheMenusWindowOver_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("state");
        // Both ways of enlarging expect a normal window, differing only in where the 1.5 scale
        // came from.
        for (const char* how : {"enlarged by hand", "carried from the menu before"})
            QTest::newRow(how) << how << int(WindowHandOver::State::Normal);
        QTest::newRow("maximised") << "maximised" << int(WindowHandOver::State::Maximized);
        QTest::newRow("full screen") << "full screen" << int(WindowHandOver::State::FullScreen);
    }
    void rowButtonHandsTheMenusWindowOver()
    {
        QFETCH(QString, how);
        QFETCH(int, state);
        WorkDir dir;
        PutStandIn(QStringLiteral("Пирамида2"));
        Screens screens;
        Screen* menu = screens.get("Form13");
        Screen* before = screens.get("Form12");
        if (how == "maximised") {
            menu->showMaximized();
        } else if (how == "full screen") {
            menu->showFullScreen();
        } else if (how == "enlarged by hand") {
            menu->show();
            // Resizing to 1.5 times the designed size gives the scale of 1.5 that the hand-over
            // must carry.
            menu->resize(menu->designedSize() * 1.5);
        } else {
            // Enlarges Form12 and moves forward to Form13, so the menu must take over the scale of
            // the screen before it.
            before->show();
            before->resize(before->designedSize() * 1.5);
            Button(screens, "Form12", "SpeedButton7")->click();
        }
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(Button(screens, "Form13", "SpeedButton2"), Qt::LeftButton);
        // Waits for the environment file and for started.txt to end in a newline, so the child has
        // finished writing before the file is read.
        QTRY_COMPARE_WITH_TIMEOUT(StartedEnvironments().size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ReadBytes("started.txt").endsWith('\n'), 10000);
        QString handed;
        // section with only a start field keeps everything after the first '=', so a line
        // MARATHON_WINDOW=state=normal;scale=1.5;... yields the whole state=normal;scale=1.5;...
        // value.
        for (const QString& line : QString::fromLocal8Bit(ReadBytes(StartedEnvironments().first())).split('\n')) {
            if (line.startsWith(QLatin1String("MARATHON_WINDOW=")))
                handed = line.section(QLatin1Char('='), 1);
        }
        const std::optional<WindowHandOver> read = ParseWindowHandOver(handed);
        QVERIFY2(read, qPrintable(handed));
        QCOMPARE(int(read->state), state);
        // Maximised and full-screen menus are expected to hand over whatever scale the menu itself
        // reports; normal ones the 1.5 set above, compared with a tolerance because scales are
        // real numbers.
        const qreal scale = state == int(WindowHandOver::State::Normal) ? 1.5 : menu->scale();
        QVERIFY2(qAbs(read->scale - scale) < 1e-6, qPrintable(handed));
        QCOMPARE(read->screen, QGuiApplication::primaryScreen()->geometry());
    }

    void missingTaskProgramChangesNothingAndSaysNothing()
    {
        // No program file is put in the folder, so the click must neither switch screens nor raise
        // any dialog.
        WorkDir dir;
        FakeDialogs fake;
        Screens screens;
        screens.get("Form13")->show();
        QTest::mouseClick(Button(screens, "Form13", "SpeedButton2"), Qt::LeftButton);
        QCOMPARE(VisibleScreens(screens), QStringList({"Form13"}));
        QVERIFY(fake.errors.isEmpty());
        QVERIFY(fake.messages.isEmpty());
    }

    // A new marathon empties the row score files, after the drawing of lots is on screen.
    void startEmptiesRowFilesAndKeepsEveryScreensState()
    {
        // 2.txt is left absent on purpose; after the start all three must read as empty.
        WorkDir dir;
        WriteBytes("1.txt", "5\r\n");
        WriteBytes("3.txt", "-2\r\n");
        FakeDialogs fake;
        Screens screens;
        screens.mainPage()->show();
        // A typed score on Form5 and a checked roster entry on the main page are set up to show
        // that starting a marathon leaves other screens' widgets as they were.
        auto* score = screens.get("Form5")->findChild<QLineEdit*>("Edit1");
        score->setText("4");
        auto* roster = screens.mainPage()->findChild<QListWidget*>("CheckListBox2");
        roster->item(3)->setCheckState(Qt::Checked);

        Button(screens, "Form1", "SpeedButton1")->click();
        QCOMPARE(ReadBytes("1.txt"), QByteArray());
        QCOMPARE(ReadBytes("2.txt"), QByteArray());
        QCOMPARE(ReadBytes("3.txt"), QByteArray());
        QCOMPARE(VisibleScreens(screens), QStringList({"Form3"}));

        // A score recorded after the first start is emptied again by a second start.
        AppendRowScore(1, "3");
        SwitchScreen(screens.get("Form3"), screens.mainPage());
        Button(screens, "Form1", "SpeedButton1")->click();
        QCOMPARE(ReadBytes("1.txt"), QByteArray());
        QCOMPARE(score->text(), QStringLiteral("4"));
        QCOMPARE(roster->item(3)->checkState(), Qt::Checked);
        QVERIFY(fake.errors.isEmpty());
    }

    // Nothing is emptied until all three files are known to be row files and the old marathon
    // is safe in the archive.
    void failedResetIsReportedWithTheDrawingOfLotsOnScreen_data()
    {
        // Either blocker makes the start fail: a folder where a row file should be, or a plain
        // file where the archive folder should be.
        QTest::addColumn<QString>("blocked");
        QTest::newRow("a row file is a folder") << "2.txt";
        QTest::newRow("the archive is a file") << ArchiveFolder;
    }
    void failedResetIsReportedWithTheDrawingOfLotsOnScreen()
    {
        QFETCH(QString, blocked);
        WorkDir dir;
        WriteBytes("1.txt", "5\r\n");
        WriteBytes("3.txt", "7\r\n");
        // The .txt suffix tells which of the two blockers this row sets up.
        if (blocked.endsWith(".txt"))
            QVERIFY(QDir().mkdir(blocked));
        else
            WriteBytes(blocked, "not a folder");
        FakeDialogs fake;
        Screens screens;
        screens.mainPage()->show();
        Button(screens, "Form1", "SpeedButton1")->click();
        // The screen still moves to the drawing of lots, with exactly one error naming the blocked
        // path after an opening guillemet.
        QCOMPARE(VisibleScreens(screens), QStringList({"Form3"}));
        QCOMPARE(fake.errors.size(), 1);
        QVERIFY2(fake.errors[0].contains("«" + blocked), qPrintable(fake.errors[0]));
        // The untouched contents of 1.txt and 3.txt show that nothing was emptied before the
        // failure was found.
        QCOMPARE(ReadBytes("1.txt"), QByteArray("5\r\n"));
        QCOMPARE(ReadBytes("3.txt"), QByteArray("7\r\n"));
    }

    // A start pressed by mistake is undone where it leaves the teacher: the old marathon's
    // files come back byte for byte and the results add them up as before.
    void undoOnTheDrawingOfLotsBringsTheLastMarathonBack()
    {
        WorkDir dir;
        // Totals of this marathon are 3+5=8, -1 and 0 for the empty third row, as the results
        // screen checks at the end.
        const std::array<QByteArray, 3> marathon{"3\r\n5\r\n", "-1\r\n", ""};
        WriteBytes("1.txt", marathon[0]);
        WriteBytes("2.txt", marathon[1]);
        FakeDialogs fake;
        Screens screens;
        Screen* lots = screens.get("Form3");
        screens.mainPage()->show();
        QAbstractButton* start = Button(screens, "Form1", "SpeedButton1");
        QVERIFY(start->toolTip().contains(ArchiveFolder) && start->toolTip().contains("Ctrl+Z"));
        start->click();
        QCOMPARE(RowFiles(), (std::array<QByteArray, 3>{"", "", ""}));

        // With no reply queued the question is declined, so the rows stay empty after the first
        // undo.
        PressUndo(lots);
        QCOMPARE(fake.questions.size(), 1);
        QCOMPARE(RowFiles(), (std::array<QByteArray, 3>{"", "", ""}));

        // Queuing a yes lets the second undo bring the archived files back byte for byte.
        fake.replies = {true};
        PressUndo(lots);
        QCOMPARE(fake.questions.size(), 2);
        QCOMPARE(RowFiles(), marathon);
        QVERIFY(fake.errors.isEmpty());

        // Messages are cleared so the third undo's message is at index 0; it asks no further
        // question because the marathon is already back.
        fake.messages.clear();
        PressUndo(lots);
        QCOMPARE(fake.questions.size(), 2);
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY2(fake.messages[0].contains(QStringLiteral("уже возвращён")), qPrintable(fake.messages[0]));

        SwitchScreen(lots, screens.get("Form14"));
        // The results button sums each row file: 8, -1 and 0.
        Button(screens, "Form14", "SpeedButton1")->click();
        QCOMPARE(screens.get("Form14")->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("8"));
        QCOMPARE(screens.get("Form14")->findChild<QLineEdit*>("Edit2")->text(), QStringLiteral("-1"));
        QCOMPARE(screens.get("Form14")->findChild<QLineEdit*>("Edit3")->text(), QStringLiteral("0"));
    }

    // Once a row has scored in the new marathon, the old one stays in the archive: mixing the
    // two would give every row a wrong total.
    void undoRefusesOnceANewScoreIsRecorded_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("drawing of lots") << "Form3";
        QTest::newRow("main page") << "Form1";
    }
    void undoRefusesOnceANewScoreIsRecorded()
    {
        QFETCH(QString, screen);
        WorkDir dir;
        FakeDialogs fake;
        Screens screens;
        screens.get(screen)->show();
        // With nothing archived yet, undo shows only a message and asks nothing.
        PressUndo(screens.get(screen));
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY2(fake.messages[0].contains(QStringLiteral("нет ни одного")), qPrintable(fake.messages[0]));

        WriteBytes("1.txt", "5\r\n");
        // Starting archives the marathon holding 1.txt's single 5; the chosen screen is shown
        // again so undo is pressed where the test wants it.
        Button(screens, "Form1", "SpeedButton1")->click();
        screens.get(screen)->show();
        // One score in row 2 of the new marathon is enough for undo to refuse without asking,
        // naming 2.txt, and to keep the new rows as they are.
        AppendRowScore(2, "1");
        fake.replies = {true};
        PressUndo(screens.get(screen));
        QVERIFY(fake.questions.isEmpty());
        QCOMPARE(fake.messages.size(), 2);
        QVERIFY2(fake.messages[1].contains("«2.txt»") && fake.messages[1].contains(QStringLiteral("смешаются")),
                 qPrintable(fake.messages[1]));
        QCOMPARE(RowFiles(), (std::array<QByteArray, 3>{"", "1\r\n", ""}));
        QVERIFY(fake.errors.isEmpty());
    }

    // Each gear always gives its own lot; a lot that cannot be read changes nothing.
    void gearsLoadTheirOwnLotPictures()
    {
        WorkDir dir;
        FakeDialogs fake;
        Screens screens;
        Screen* lots = screens.get("Form3");
        lots->show();
        const QString gears[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3"};
        // With no lot files every gear reports one error and keeps a null icon; SpeedButton1 reads
        // 3.bmp and SpeedButton3 reads 1.bmp, so the errors come in the order 3, 2, 1.
        for (const QString& gear : gears) {
            Button(screens, "Form3", gear)->click();
            QVERIFY(Button(screens, "Form3", gear)->icon().isNull());
        }
        QCOMPARE(fake.errors.size(), 3);
        QVERIFY(fake.errors[0].contains("«3.bmp»") && fake.errors[0].contains(QStringLiteral("не найден")));
        QVERIFY(fake.errors[1].contains("«2.bmp»"));
        QVERIFY(fake.errors[2].contains("«1.bmp»"));

        SaveLot("1.bmp", Qt::white, Qt::red);
        SaveLot("2.bmp", Qt::white, Qt::green);
        SaveLot("3.bmp", Qt::white, Qt::blue);
        // Colours follow the same reversed order: SpeedButton1 shows 3.bmp's blue mark,
        // SpeedButton3 1.bmp's red one.
        const QColor expected[] = {Qt::blue, Qt::green, Qt::red};
        for (int i = 0; i < 3; ++i) {
            QAbstractButton* button = Button(screens, "Form3", gears[i]);
            button->click();
            // The icon is rendered at the lot's size and converted to ARGB32 so the alpha of the
            // ground pixel can be read.
            const QImage shown = button->icon().pixmap(QSize(20, 10)).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(shown.size(), QSize(20, 10));
            QCOMPARE(QColor(shown.pixel(5, 5)), expected[i]);
            QCOMPARE(qAlpha(shown.pixel(0, 9)), 0); // the ground lets the gear show through
        }

        WriteBytes("2.bmp", "not a bitmap");
        // The icon's cache key identifies the picture shown; an unchanged key after the click
        // means the unreadable file replaced nothing.
        const qint64 before = Button(screens, "Form3", "SpeedButton2")->icon().cacheKey();
        Button(screens, "Form3", "SpeedButton2")->click();
        QCOMPARE(fake.errors.size(), 4);
        QVERIFY(fake.errors[3].contains("«2.bmp»") && fake.errors[3].contains("BMP"));
        QCOMPARE(Button(screens, "Form3", "SpeedButton2")->icon().cacheKey(), before);

        // Anyone can drop things into the classroom folder: a pipe or an endless device in a
        // lot's place is refused at once instead of freezing the screen, in Russian only.
        QVERIFY(QFile::remove("2.bmp"));
        // A named pipe takes 2.bmp's place and a link to /dev/zero takes 1.bmp's.
        QCOMPARE(::mkfifo("2.bmp", 0666), 0);
        QVERIFY(QFile::remove("1.bmp"));
        QVERIFY(QFile::link("/dev/zero", "1.bmp"));
        ::alarm(20);
        // alarm(20) bounds these two clicks: if a read blocks, SIGALRM's default action ends the
        // test process instead of hanging it; alarm(0) cancels it afterwards.
        Button(screens, "Form3", "SpeedButton2")->click();
        Button(screens, "Form3", "SpeedButton3")->click();
        ::alarm(0);
        QCOMPARE(fake.errors.size(), 6);
        for (const QString& error : fake.errors) {
            // After removing the file names and the word BMP, no Latin letter may remain in any
            // error text.
            QVERIFY2(!QString(error).remove(QRegularExpression("«\\d\\.bmp»|BMP")).contains(QRegularExpression("[A-Za-z]")),
                     qPrintable(error));
        }
        QVERIFY(fake.errors[4].contains("«2.bmp»") && fake.errors[4].contains(QStringLiteral("не обычный файл")));
        QCOMPARE(Button(screens, "Form3", "SpeedButton2")->icon().cacheKey(), before);
    }

    // A close box goes one step back, where the screen's own back button leads, never to the
    // main page whose start button empties every row; it records nothing.
    void closeBoxGoesOneStepBack_data()
    {
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("shown");
        // Each row is the screen closed and the screen expected afterwards; an empty target for
        // Form1 means no screen stays visible.
        const char* const table[][2] = {
            {"Form1", ""},       {"Form3", "Form1"},  {"Form4", "Form1"},   {"Form5", "Form4"},
            {"Form6", "Form4"},  {"Form7", "Form4"},  {"Form8", "Form4"},   {"Form9", "Form8"},
            {"Form10", "Form8"}, {"Form11", "Form8"}, {"Form12", "Form8"},  {"Form13", "Form12"},
            {"Form14", "Form1"}, {"Form15", "Form13"},
        };
        for (const auto& row : table)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void closeBoxGoesOneStepBack()
    {
        QFETCH(QString, closed);
        QFETCH(QString, shown);
        WorkDir dir;
        // The rows include a blank line, so the byte-for-byte check afterwards would notice any
        // rewrite or reset caused by closing.
        const QByteArray rows[] = {"1\r\n", "\r\n", "-3\r\n7\r\n"};
        for (int r = 0; r < 3; ++r)
            WriteBytes(RowScoreFileName(r + 1), rows[r]);
        FakeDialogs fake;
        Screens screens;
        Screen* screen = screens.get(closed);
        screen->show();
        ShowOrder order;
        for (Screen* s : screens.all())
            order.watch(s);
        QVERIFY(screen->close());
        // Pending events are processed so any switch queued by the close has happened before the
        // visible screens are checked.
        QCoreApplication::processEvents();
        QCOMPARE(VisibleScreens(screens), shown.isEmpty() ? QStringList() : QStringList{shown});
        if (!shown.isEmpty())
            QCOMPARE(order.events, QStringList({shown + " shown", closed + " hidden"}));
        for (int r = 0; r < 3; ++r)
            QCOMPARE(ReadBytes(RowScoreFileName(r + 1)), rows[r]);
        QVERIFY(fake.errors.isEmpty());
    }

    // One answer's road: a right pair on row 1's task 1 screen reaches "1.txt" and the results.
    void aMarathonsScoresAddUpOnTheResultsScreen()
    {
        WorkDir dir;
        FakeDialogs fake;
        Screens screens;
        screens.mainPage()->show();
        // Starts a fresh marathon, then goes through the drawing of lots and task 1 to row 1's
        // screen, where the right pair records 1 in 1.txt.
        Button(screens, "Form1", "SpeedButton1")->click();
        Button(screens, "Form3", "SpeedButton4")->click();
        Button(screens, "Form4", "SpeedButton1")->click();
        Screen* form5 = screens.get("Form5");
        form5->findChild<QAbstractButton*>("RadioButton1")->click();            // EDIT
        form5->findChild<RadioGroup*>("RadioGroup2")->item(2)->click();          // TEXT
        Button(screens, "Form5", "SpeedButton1")->click();
        Button(screens, "Form4", "SpeedButton2")->click();
        // Row 2's wrong answer is what gives 2.txt its total of -1.
        screens.get("Form6")->findChild<RadioGroup*>("RadioGroup2")->item(0)->click(); // wrong
        Button(screens, "Form6", "SpeedButton1")->click();
        AppendRowScore(3, "2");                                                   // a task program
        AppendRowScore(1, "4");
        SwitchScreen(screens.get("Form4"), screens.get("Form14"));
        // Totals 1+4=5, -1 and 2; Label5 names row 1, the row with the largest total here.
        Button(screens, "Form14", "SpeedButton1")->click();
        QCOMPARE(ReadBytes("1.txt"), QByteArray("1\r\n4\r\n"));
        QCOMPARE(screens.get("Form14")->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("5"));
        QCOMPARE(screens.get("Form14")->findChild<QLineEdit*>("Edit2")->text(), QStringLiteral("-1"));
        QCOMPARE(screens.get("Form14")->findChild<QLineEdit*>("Edit3")->text(), QStringLiteral("2"));
        QCOMPARE(screens.get("Form14")->findChild<QLabel*>("Label5")->text(), QStringLiteral("1 РЯД"));
        QVERIFY(fake.errors.isEmpty());
    }

    void exitButtonEndsTheProgram()
    {
        Screens screens;
        screens.mainPage()->show();
        // The click is queued to run inside the event loop, so the exit button's quit ends exec
        // with 0; the five-second timer exits with 1 otherwise, failing the comparison instead of
        // hanging.
        QTimer::singleShot(0, [&] { Button(screens, "Form1", "SpeedButton2")->click(); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!screens.mainPage()->isVisible());
    }

    void pictureOnlyButtonsHaveRussianNamesAndFieldsTheirCaptions()
    {
        Screens screens;
        for (Screen* s : screens.all()) {
            // Every picture button without a caption must carry an accessible name; the failure
            // message names the screen and button.
            for (const QAbstractButton* b : s->findChildren<QAbstractButton*>()) {
                if (b->text().isEmpty() && qobject_cast<const PictureButton*>(b))
                    QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(s->objectName() + " " + b->objectName()));
            }
        }
        QCOMPARE(Button(screens, "Form1", "SpeedButton1")->accessibleName(), QStringLiteral("Начать"));
        QCOMPARE(Button(screens, "Form4", "SpeedButton4")->accessibleName(), QStringLiteral("Назад"));
    }
};

// QTEST_MAIN creates a full QApplication, which the widget screens need.
QTEST_MAIN(MarathonTest)
#include "tst_marathon.moc"
