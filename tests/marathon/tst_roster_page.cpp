#include "fakedialogs.h"
#include "find.h"
#include "mainpage.h"
#include "roster/rosterfile.h"
#include "screens.h"
#include "workdir.h"
#include "writewhole.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Bom = "\xEF\xBB\xBF";
// What the program writes above the lists, for the teacher who opens the file.
const QByteArray Preamble = "# Список класса: под строкой «1 ряд», «2 ряд» или «3 ряд» — ученики этого ряда,\r\n"
                            "# по одному в строке (не больше 40 в ряду, имя — не длиннее 80 знаков).\r\n";

const QByteArray Class7A = "1 ряд\nИванов Иван\nПетрова Мария\n\n2 ряд\nСидоров Пётр\n\n3 ряд\nЁлкина Вера\nЖуков Олег\n";

MainPage* Page(const Screens& screens) { return static_cast<MainPage*>(screens.mainPage()); }

QListWidget* List(const Screens& screens, int row)
{
    return FindOrFail<QListWidget>(screens.mainPage(), QStringLiteral("CheckListBox%1").arg(row));
}

QStringList Names(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

QList<QStringList> AllNames(const Screens& screens) { return {Names(List(screens, 1)), Names(List(screens, 2)), Names(List(screens, 3))}; }

QList<QStringList> SampleNames()
{
    const Roster sample = SampleRoster();
    return {sample.rows[0], sample.rows[1], sample.rows[2]};
}

QLineEdit* Editor(const QListWidget* list) { return qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex())); }

// The main page in front, as the teacher has it.
void ShowPage(const Screens& screens)
{
    screens.mainPage()->show();
    QApplication::setActiveWindow(screens.mainPage());
    QCoreApplication::processEvents();
}

// Where a name is, in the page's window.
QPoint At(const QListWidget* list, int row, int x = -1)
{
    const QRect rect = list->visualItemRect(list->item(row));
    const QPoint inView(x < 0 ? rect.center().x() : x, rect.center().y());
    return list->viewport()->mapTo(list->window(), inView);
}

// A click and a double-click as the window system delivers them: press, release, then press,
// double-click and release.
void Click(QListWidget* list, int row, int x = -1)
{
    QTest::mouseClick(list->window()->windowHandle(), Qt::LeftButton, {}, At(list, row, x));
}
void DoubleClick(QListWidget* list, int row, int x = -1)
{
    QTest::mouseDClick(list->window()->windowHandle(), Qt::LeftButton, {}, At(list, row, x));
}

// Letters as the keyboard types them, Cyrillic included.
void TypeLetters(QWidget* field, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types into the open editor in place of its text and presses a key (Enter keeps the name).
void Type(QListWidget* list, const QString& text, Qt::Key key = Qt::Key_Return)
{
    QLineEdit* editor = Editor(list);
    QVERIFY(editor);
    editor->selectAll();
    TypeLetters(editor, text);
    QTest::keyClick(editor, key);
    QCoreApplication::processEvents();
}

void Key(QListWidget* list, int row, Qt::Key key)
{
    if (row >= 0)
        list->setCurrentRow(row);
    QTest::keyClick(list, key);
    QCoreApplication::processEvents();
}

QList<bool> Ticks(const QListWidget* list)
{
    QList<bool> ticks;
    for (int i = 0; i < list->count(); ++i)
        ticks.append(list->item(i)->checkState() == Qt::Checked);
    return ticks;
}

QByteArray Saved(const QList<QStringList>& rows)
{
    QByteArray text = Bom + Preamble;
    for (int row = 0; row < 3; ++row) {
        text += "\r\n" + QByteArray::number(row + 1) + " ряд\r\n";
        for (const QString& name : rows[row])
            text += name.toUtf8() + "\r\n";
    }
    return text;
}

int writesLeft = 0;
ssize_t FillingWrite(int fd, const void* data, size_t size)
{
    if (writesLeft-- <= 0) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

} // namespace

class RosterPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { dir_.emplace(); }
    void cleanup() { dir_.reset(); }

    // The teacher's file is what the lists show; without one, the sample names, and reading
    // creates nothing.
    void listsShowTheRosterFileOrTheSampleNames()
    {
        FakeDialogs fake;
        {
            Screens screens;
            ShowPage(screens);
            QCOMPARE(AllNames(screens), SampleNames());
            QVERIFY(!QFile::exists(RosterFileName));
            QVERIFY2(List(screens, 2)->toolTip().contains("«Список класса.txt»") &&
                         List(screens, 2)->toolTip().contains(QStringLiteral("первая правка создаст")),
                     qPrintable(List(screens, 2)->toolTip()));
        }
        WriteBytes(RosterFileName, Class7A);
        Screens screens;
        ShowPage(screens);
        QCOMPARE(AllNames(screens), (QList<QStringList>{{"Иванов Иван", "Петрова Мария"}, {"Сидоров Пётр"},
                                                        {"Ёлкина Вера", "Жуков Олег"}}));
        for (int row = 1; row <= 3; ++row) {
            const QString tip = List(screens, row)->toolTip();
            QVERIFY2(tip.contains("F2") && tip.contains("Insert") && tip.contains("Delete") && tip.contains(RosterFileName),
                     qPrintable(tip));
        }
        QVERIFY(fake.errors.isEmpty() && fake.messages.isEmpty());
    }

    // The main page's group code is the roster's "Класс:" line, "507т" without one; it follows
    // the file when the page is shown again, and an edit of a name keeps the line in the file.
    void groupCodeComesFromTheRoster()
    {
        FakeDialogs fake;
        Screens screens;
        ShowPage(screens);
        auto* group = screens.mainPage()->findChild<QLabel*>("Label2");
        QCOMPARE(group->text(), QStringLiteral("507т"));
        WriteBytes(RosterFileName, "Класс: 9А\n" + Class7A);
        screens.mainPage()->hide();
        ShowPage(screens);
        QCOMPARE(group->text(), QStringLiteral("9А"));
        Key(List(screens, 2), 0, Qt::Key_F2);
        Type(List(screens, 2), "Сидорова Ольга");
        QVERIFY(ReadBytes(RosterFileName).contains("\r\nКласс: 9А\r\n"));
        QCOMPARE(ParseRoster(ReadBytes(RosterFileName)).group, QStringLiteral("9А"));
        QVERIFY(fake.errors.isEmpty());
    }

    // Rename by double-click and by F2, add with Insert, remove with Delete: each kept change
    // is the whole file at once, in the one form the program writes.
    void keysEditTheNamesAndSaveTheFile()
    {
        WriteBytes(RosterFileName, Class7A);
        FakeDialogs fake;
        Screens screens;
        ShowPage(screens);
        QListWidget* one = List(screens, 1);
        QListWidget* three = List(screens, 3);

        DoubleClick(one, 1);
        QVERIFY(Page(screens)->isEditingName());
        Type(one, "  Петрова Марина ");
        QVERIFY(!Page(screens)->isEditingName());
        QList<QStringList> rows{{"Иванов Иван", "Петрова Марина"}, {"Сидоров Пётр"}, {"Ёлкина Вера", "Жуков Олег"}};
        QCOMPARE(AllNames(screens), rows);
        QCOMPARE(ReadBytes(RosterFileName), Saved(rows));

        Key(three, 0, Qt::Key_F2);
        Type(three, "Ёлкина Варвара");
        Key(three, 0, Qt::Key_Insert);
        QCOMPARE(Names(three), (QStringList{"Ёлкина Варвара", "", "Жуков Олег"}));
        Type(three, "Зайцев Артём");
        rows[2] = QStringList{"Ёлкина Варвара", "Зайцев Артём", "Жуков Олег"};
        QCOMPARE(ReadBytes(RosterFileName), Saved(rows));

        fake.replies = {false, true};
        Key(one, 0, Qt::Key_Delete);
        QCOMPARE(fake.questions.size(), 1);
        QVERIFY2(fake.questions[0].contains("«Иванов Иван»") && fake.questions[0].contains(QStringLiteral("1 ряда")),
                 qPrintable(fake.questions[0]));
        QCOMPARE(ReadBytes(RosterFileName), Saved(rows));
        Key(one, 0, Qt::Key_Delete);
        rows[0].removeFirst();
        QCOMPARE(AllNames(screens), rows);
        QCOMPARE(ReadBytes(RosterFileName), Saved(rows));

        // An emptied row takes a name at its end; a new line left empty or dropped is no name.
        Key(one, 0, Qt::Key_Delete);
        fake.replies = {true};
        Key(one, 0, Qt::Key_Delete);
        rows[0].clear();
        Key(one, -1, Qt::Key_Insert);
        Type(one, "   ");
        Key(one, -1, Qt::Key_Insert);
        Type(one, "Орлов", Qt::Key_Escape);
        QCOMPARE(one->count(), 0);
        QCOMPARE(ReadBytes(RosterFileName), Saved(rows));
        Key(one, -1, Qt::Key_Insert);
        Type(one, "Орлов");
        rows[0] = QStringList{"Орлов"};
        QCOMPARE(AllNames(screens), rows);
        QCOMPARE(ReadBytes(RosterFileName), Saved(rows));
        QCOMPARE(ParseRoster(ReadBytes(RosterFileName)).rows[2], rows[2]);
        QVERIFY(fake.errors.isEmpty() && fake.messages.isEmpty());
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{RosterFileName});
    }

    // With no file, the first kept change writes the lists as shown, sample names and all.
    void firstChangeCreatesTheFileFromTheListsShown()
    {
        FakeDialogs fake;
        Screens screens;
        ShowPage(screens);
        Key(List(screens, 2), 2, Qt::Key_F2);
        Type(List(screens, 2), SampleRoster().rows[1][2]);
        QVERIFY(!QFile::exists(RosterFileName)); // the same name again is no change
        Key(List(screens, 2), 2, Qt::Key_F2);
        Type(List(screens, 2), "Иванова Дарья");
        QList<QStringList> rows = SampleNames();
        rows[1][2] = "Иванова Дарья";
        QCOMPARE(ReadBytes(RosterFileName), Saved(rows));
        QVERIFY(!List(screens, 2)->toolTip().contains(QStringLiteral("первая правка")));
        QVERIFY(fake.errors.isEmpty());
    }

    // A name that would not read back as one is refused with a box, the editor left open with
    // what was typed; Escape then drops it.
    void editorRefusesWhatCouldNotBeAName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::newRow("comment") << "# Петров" << "«#»";
        QTest::newRow("header") << "Ряд 2:" << "начинается ряд";
        QTest::newRow("81 letters") << QString(81, QChar(u'ы')) << "длиннее 80";
        QTest::newRow("empty") << " " << "Delete";
    }
    void editorRefusesWhatCouldNotBeAName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        WriteBytes(RosterFileName, Class7A);
        FakeDialogs fake;
        Screens screens;
        ShowPage(screens);
        QListWidget* two = List(screens, 2);
        Key(two, 0, Qt::Key_F2);
        Type(two, typed);
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY2(fake.messages[0].contains(said), qPrintable(fake.messages[0]));
        QVERIFY(Page(screens)->isEditingName());
        QCOMPARE(Editor(two)->text(), typed);
        QTest::keyClick(Editor(two), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!Page(screens)->isEditingName());
        QCOMPARE(Names(two), QStringList{"Сидоров Пётр"});
        QCOMPARE(ReadBytes(RosterFileName), Class7A);
        QVERIFY(fake.errors.isEmpty());
    }

    // The real box takes the keyboard from the editor while it is open; the refused name must
    // neither be decided twice nor lose its editor when the box closes.
    void realRefusalBoxLeavesTheEditOpen()
    {
        WriteBytes(RosterFileName, Class7A);
        Screens screens;
        ShowPage(screens);
        QListWidget* two = List(screens, 2);
        Key(two, 0, Qt::Key_F2);
        QStringList shown;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown.append(box->findChild<QLabel*>("qt_msgbox_label")->text());
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        answer.start(10);
        Type(two, "# Петров");
        answer.stop();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains("«#»"), qPrintable(shown.join("")));
        QVERIFY(Page(screens)->isEditingName());
        QCOMPARE(Editor(two)->text(), QStringLiteral("# Петров"));
        Type(two, "Петров");
        QVERIFY(!Page(screens)->isEditingName());
        QCOMPARE(Names(two), QStringList{"Петров"});
        QCOMPARE(ParseRoster(ReadBytes(RosterFileName)).rows[1], QStringList{"Петров"});
    }

    // Leaving the page keeps a name being typed as Enter would; a name that cannot be kept
    // holds the page, with the row files untouched.
    void startKeepsTheNameBeingTyped()
    {
        WriteBytes(RosterFileName, Class7A);
        WriteBytes("1.txt", "5\r\n");
        FakeDialogs fake;
        Screens screens;
        ShowPage(screens);
        QListWidget* two = List(screens, 2);
        auto* start = FindOrFail<QAbstractButton>(screens.mainPage(), "SpeedButton1");
        Key(two, 0, Qt::Key_F2);
        TypeLetters(Editor(two), "#");
        start->click();
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY(screens.mainPage()->isVisible() && !screens.get("Form3")->isVisible());
        QVERIFY(Page(screens)->isEditingName());
        QCOMPARE(ReadBytes("1.txt"), QByteArray("5\r\n"));

        Editor(two)->setText("Сидорова Полина");
        start->click();
        QVERIFY(screens.get("Form3")->isVisible());
        QVERIFY(!Page(screens)->isEditingName());
        QCOMPARE(ReadBytes("1.txt"), QByteArray());
        QCOMPARE(ParseRoster(ReadBytes(RosterFileName)).rows[1], QStringList{"Сидорова Полина"});
        QVERIFY(fake.errors.isEmpty());
    }

    void fortyFirstNameIsRefusedBeforeItIsTyped()
    {
        QByteArray file = "2 ряд\n";
        for (int i = 1; i <= MaxNamesInRow; ++i)
            file += "Ученик " + QByteArray::number(i) + "\n";
        WriteBytes(RosterFileName, file);
        FakeDialogs fake;
        Screens screens;
        ShowPage(screens);
        Key(List(screens, 2), 39, Qt::Key_Insert);
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY2(fake.messages[0].contains(QStringLiteral("уже 40 имён")), qPrintable(fake.messages[0]));
        QVERIFY(!Page(screens)->isEditingName());
        QCOMPARE(List(screens, 2)->count(), MaxNamesInRow);
        QCOMPARE(ReadBytes(RosterFileName), file);
    }

    // A tick changes by its box or by Space, never by selecting a name to rename or remove it;
    // ticks survive navigation over an unchanged file and follow their names over a changed one.
    void ticksStayWithTheirNames()
    {
        WriteBytes(RosterFileName, Class7A);
        FakeDialogs fake;
        Screens screens;
        ShowPage(screens);
        QListWidget* one = List(screens, 1);
        QListWidget* three = List(screens, 3);
        Click(one, 0);
        Click(one, 1);
        QCOMPARE(one->currentRow(), 1);
        QCOMPARE(Ticks(one), (QList<bool>{false, false}));
        Click(one, 1, 4); // on the tick box
        Key(three, 0, Qt::Key_Space);
        QCOMPARE(Ticks(one), (QList<bool>{false, true}));
        QCOMPARE(Ticks(three), (QList<bool>{true, false}));
        // Selected to be removed, then kept: the tick stays.
        Key(one, 1, Qt::Key_Delete);
        QCOMPARE(fake.questions.size(), 1);
        QCOMPARE(Ticks(one), (QList<bool>{false, true}));

        for (const int row : {0, 1}) {
            DoubleClick(one, row);
            QVERIFY(Page(screens)->isEditingName());
            QCOMPARE(Ticks(one), (QList<bool>{false, true}));
            QTest::keyClick(Editor(one), Qt::Key_Escape);
        }
        DoubleClick(one, 0, 4); // on the tick box: it ticks twice and opens nothing
        QVERIFY(!Page(screens)->isEditingName());
        QCOMPARE(Ticks(one), (QList<bool>{false, true}));

        Screen* menu = screens.get("Form4");
        SwitchScreen(screens.mainPage(), menu);
        SwitchScreen(menu, screens.mainPage());
        QCOMPARE(Ticks(one), (QList<bool>{false, true}));
        QCOMPARE(Ticks(three), (QList<bool>{true, false}));

        // Changed in a text editor meanwhile: new names, reordered rows, the ticks kept by name.
        SwitchScreen(screens.mainPage(), menu);
        WriteBytes(RosterFileName, "3 ряд\nЖуков Олег\nНовиков Лев\nЁлкина Вера\n1 ряд\nПетрова Мария\n");
        SwitchScreen(menu, screens.mainPage());
        QCOMPARE(AllNames(screens), (QList<QStringList>{{"Петрова Мария"}, {}, {"Жуков Олег", "Новиков Лев", "Ёлкина Вера"}}));
        QCOMPARE(Ticks(one), QList<bool>{true});
        QCOMPARE(Ticks(three), (QList<bool>{false, false, true}));
        QCOMPARE(Page(screens)->shownPupils()[2],
                 (QList<ShownPupil>{{"Жуков Олег", false}, {"Новиков Лев", false}, {"Ёлкина Вера", true}}));
        QVERIFY(fake.errors.isEmpty());
    }

    // A roster that cannot be read: the sample names and one box naming the file, the line and
    // the fault, at the first show and again only when the file changes; no edit, no write.
    void refusedFileIsSaidOnceAndNeverWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("link") << "link" << "ссылка";
        QTest::newRow("pipe") << "pipe" << "канал";
        QTest::newRow("folder") << "folder" << "папка";
        QTest::newRow("too large") << "huge" << "больше 64 КБ";
        QTest::newRow("a long row") << "long" << "строка 43: в ряду больше 40 имён";
    }
    void refusedFileIsSaidOnceAndNeverWritten()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        const QByteArray name = QFile::encodeName(RosterFileName);
        QByteArray content = Class7A;
        if (kind == "link")
            QCOMPARE(::symlink("class.txt", name), 0);
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(name, 0666), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(RosterFileName));
        else if (kind == "huge")
            content = "1 ряд\n" + QByteArray(RosterFileLimit, 'x');
        else
            content = "# 7 «А»\n2 ряд\n" + QByteArray("Ученик\n").repeated(41);
        if (kind == "huge" || kind == "long")
            WriteBytes(RosterFileName, content);
        WriteBytes("class.txt", Class7A);
        FakeDialogs fake;
        Screens screens;
        ::alarm(20);
        ShowPage(screens);
        ::alarm(0);
        QCOMPARE(fake.errors.size(), 1);
        QVERIFY2(fake.errors[0].contains("«" + RosterFileName + "»") && fake.errors[0].contains(said),
                 qPrintable(fake.errors[0]));
        QCOMPARE(AllNames(screens), SampleNames());

        QListWidget* one = List(screens, 1);
        DoubleClick(one, 0);
        Key(one, 0, Qt::Key_F2);
        Key(one, 0, Qt::Key_Insert);
        fake.replies = {true};
        Key(one, 0, Qt::Key_Delete);
        QVERIFY(!Page(screens)->isEditingName());
        QCOMPARE(fake.messages.size(), 4);
        QVERIFY2(fake.messages[0].contains(QStringLiteral("не смогла прочитать")), qPrintable(fake.messages[0]));
        QVERIFY(fake.questions.isEmpty());
        QCOMPARE(AllNames(screens), SampleNames());

        Screen* lots = screens.get("Form4");
        SwitchScreen(screens.mainPage(), lots);
        SwitchScreen(lots, screens.mainPage());
        QCoreApplication::processEvents();
        QCOMPARE(fake.errors.size(), 1);
        if (kind == "link" || kind == "pipe" || kind == "folder") {
            QFileInfo info(RosterFileName);
            QCOMPARE(info.isSymLink(), kind == "link");
            QCOMPARE(info.isDir(), kind == "folder");
            QCOMPARE(ReadBytes("class.txt"), Class7A);
        } else {
            QCOMPARE(ReadBytes(RosterFileName), content);
        }

        // Fixed in a text editor, the lists and editing come back; broken again, it is said again.
        QVERIFY(QFile::remove(RosterFileName) || QDir().rmdir(RosterFileName));
        WriteBytes(RosterFileName, Class7A);
        SwitchScreen(screens.mainPage(), lots);
        SwitchScreen(lots, screens.mainPage());
        QCoreApplication::processEvents();
        QCOMPARE(Names(one), (QStringList{"Иванов Иван", "Петрова Мария"}));
        WriteBytes(RosterFileName, "Иванов\n");
        SwitchScreen(screens.mainPage(), lots);
        SwitchScreen(lots, screens.mainPage());
        QCoreApplication::processEvents();
        QCOMPARE(fake.errors.size(), 2);
        QVERIFY2(fake.errors[1].contains(QStringLiteral("нет ни одной строки")), qPrintable(fake.errors[1]));
        QCOMPARE(AllNames(screens), SampleNames());
    }

    // A save that fails leaves the old file byte for byte, says so, and the list shows what is
    // saved; a file changed by another program meanwhile is not overwritten.
    void failedSaveKeepsTheOldFileAndTheSavedNames()
    {
        WriteBytes(RosterFileName, Class7A);
        FakeDialogs fake;
        Screens screens;
        ShowPage(screens);
        QListWidget* one = List(screens, 1);
        writesLeft = 0;
        SetWriteFunction(FillingWrite);
        Key(one, 0, Qt::Key_F2);
        Type(one, "Иванов Игорь");
        Key(one, 1, Qt::Key_Insert);
        Type(one, "Новиков Лев");
        fake.replies = {true};
        Key(one, 0, Qt::Key_Delete);
        SetWriteFunction(nullptr);
        QCOMPARE(fake.errors.size(), 3);
        for (const QString& error : fake.errors)
            QVERIFY2(error.contains(QStringLiteral("нет места на диске")) && error.contains(QStringLiteral("остался прежним")),
                     qPrintable(error));
        QVERIFY(!Page(screens)->isEditingName());
        QCOMPARE(Names(one), (QStringList{"Иванов Иван", "Петрова Мария"}));
        QCOMPARE(ReadBytes(RosterFileName), Class7A);

        const QByteArray theirs = Class7A + "Орлов Глеб\n";
        WriteBytes(RosterFileName, theirs);
        Key(one, 0, Qt::Key_F2);
        Type(one, "Иванов Игорь");
        QCOMPARE(fake.errors.size(), 4);
        QVERIFY2(fake.errors[3].contains(QStringLiteral("изменился")), qPrintable(fake.errors[3]));
        QCOMPARE(ReadBytes(RosterFileName), theirs);
        QTRY_COMPARE(Names(List(screens, 3)), (QStringList{"Ёлкина Вера", "Жуков Олег", "Орлов Глеб"}));
        QCOMPARE(Names(one), (QStringList{"Иванов Иван", "Петрова Мария"}));
    }

    // Ctrl+Z in the editor undoes the typing; outside it, it still brings back the last
    // marathon (which, with no archive yet, says there is none).
    void ctrlZIsTheEditorsUndoWhileANameIsEdited()
    {
        FakeDialogs fake;
        Screens screens;
        ShowPage(screens);
        QListWidget* two = List(screens, 2);
        Key(two, 1, Qt::Key_F2);
        QLineEdit* editor = Editor(two);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_End);
        TypeLetters(editor, "ов");
        QCOMPARE(editor->text(), SampleRoster().rows[1][1] + "ов");
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->text(), SampleRoster().rows[1][1]);
        QVERIFY(fake.messages.isEmpty() && fake.questions.isEmpty());
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QTest::keyClick(two, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY2(fake.messages[0].contains(QStringLiteral("нет ни одного")), qPrintable(fake.messages[0]));
        QVERIFY(!QFile::exists(RosterFileName));
    }

private:
    std::optional<WorkDir> dir_;
};

QTEST_MAIN(RosterPageTest)
#include "tst_roster_page.moc"
