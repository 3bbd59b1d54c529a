/*
 * Tests the roster-file code. ParseRoster turns bytes into three rows of names plus a group code,
 * or throws RosterRefused with a line and a description. RosterText writes a Roster back, and the
 * tests check that parsing that text gives the same Roster. The name helpers are NormalizedName,
 * NameProblem, ShortName and TicksFollowingNames. ReadRosterFile and SaveRosterFile use a stamp
 * taken at reading to decide whether a save may replace the file. WriteSeam swaps the low-level
 * write through SetWriteFunction, so saves can meet short writes and a full disk.
 */
#include "cp1251.h"
#include "roster/rosterfile.h"
#include "workdir.h"
#include "writewhole.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Prefix that RosterText output must start with; it is also put in front of a test file to check
// that reading skips it.
const QByteArray Bom = "\xEF\xBB\xBF";

using Rows = QList<QStringList>;

// Copies the three rows into a list so QCOMPARE can match them against table data.
Rows RowsOf(const Roster& roster) { return {roster.rows[0], roster.rows[1], roster.rows[2]}; }
// Indexes rows 0 to 2 unchecked, so it is only called with three-element lists; Rows{} would read
// out of range.
Roster RosterOf(const Rows& rows) { return Roster{{rows[0], rows[1], rows[2]}}; }

// Numbered("Ученик ", 3) gives "Ученик 1", "Ученик 2", "Ученик 3"; a count of 0 gives an empty
// list.
QStringList Numbered(const QString& stem, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(stem + QString::number(i));
    return names;
}

// Joins with LF and ends with one, as UTF-8: {"1 ряд", "А"} becomes "1 ряд\nА\n".
QByteArray Lines(const QStringList& lines) { return (lines.join('\n') + '\n').toUtf8(); }

// Files other than the ones a test put there: what a save left behind.
QStringList FolderEntries()
{
    // Includes hidden and system entries, so any leftover beside the roster shows up; sorting by
    // name makes the list comparable.
    return QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Shared by WriteSeam and FillingWrite; a plain function pointer has no context to carry it.
int writesLeft = 0;
// While the counter allows it, each call writes half the request and at least one byte; after
// that, each call fails with ENOSPC.
ssize_t FillingWrite(int fd, const void* data, size_t size)
{
    // Post-decrement tests the old value: 0 fails the first call, and 3 allows three short writes
    // and fails the fourth.
    if (writesLeft-- <= 0) {
        errno = ENOSPC;
        return -1;
    }
    // Half of what was asked, so the save has to come back for the rest.
    return ::write(fd, data, std::max<size_t>(1, size / 2));
}

// Installs FillingWrite for one scope and puts the default writer back on destruction, even when a
// failed check returns from the test early.
struct WriteSeam {
    explicit WriteSeam(int allowed)
    {
        writesLeft = allowed;
        SetWriteFunction(FillingWrite);
    }
    ~WriteSeam() { SetWriteFunction(nullptr); }
};

} // namespace

// Each test that touches files makes its own WorkDir, so FolderEntries sees only what that test
// and the save produced.
class RosterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A teacher's file is read as written in any editor; anything that cannot be read whole
    // is refused whole, with the line at fault.
    void readsTheListsOrRefusesTheFileWhole_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Rows>("rows");
        // -1 means the file must parse; 0 means a refusal of the whole file tied to no line.
        QTest::addColumn<int>("refusedLine"); // -1: read
        QTest::addColumn<QString>("problem");

        // forty + forty is 80 characters but 160 UTF-8 bytes, so the accepted 80-letter row shows
        // the limit counts characters.
        const QString forty = QString(40, QChar(u'я'));
        QTest::newRow("three rows") << Lines({"1 ряд", "Иванов Иван", "Петрова Мария", "", "2 ряд", "Сидоров Пётр",
                                              "3 ряд", "Ёлкина Вера"})
                                    << Rows{{"Иванов Иван", "Петрова Мария"}, {"Сидоров Пётр"}, {"Ёлкина Вера"}} << -1
                                    << "";
        // Case, leading blanks, a colon and the number before or after the word are all accepted;
        // rows given out of order land by their number.
        QTest::newRow("header forms") << Lines({"  РЯД 3:", "В", "2  ряд :", "Б", "ряд1", "А"})
                                      << Rows{{"А"}, {"Б"}, {"В"}} << -1 << "";
        // A line starting with '#' after blanks is dropped, but a '#' inside a name is kept; tabs
        // and runs of blanks become one space.
        QTest::newRow("comments, blanks and tabs")
            << Lines({"# класс 7 «А»", "1 ряд", "   # и это пояснение", "", "\t Иванов\tИван  ", "  ", "Петров #2"})
            << Rows{{"Иванов Иван", "Петров #2"}, {}, {}} << -1 << "";
        // A blank line between names does not end the row.
        QTest::newRow("byte-order mark and CR LF") << Bom + "2 ряд\r\nИванов\r\n\r\nПетров" << Rows{{}, {"Иванов", "Петров"}, {}}
                                                   << -1 << "";
        // Bytes in Windows-1251, not UTF-8; the expected rows show they are still decoded to the
        // same letters.
        QTest::newRow("Windows-1251") << EncodeCp1251(u"1 ряд\r\nЁлкин Пётр\r\nЩукина Юлия\r\n")
                                      << Rows{{"Ёлкин Пётр", "Щукина Юлия"}, {}, {}} << -1 << "";
        // A header followed straight by another header leaves its row empty.
        QTest::newRow("a header with no names") << Lines({"1 ряд", "3 ряд", "В"}) << Rows{{}, {}, {"В"}} << -1 << "";
        QTest::newRow("40 names") << Lines(QStringList{"1 ряд"} + Numbered("Ученик ", 40))
                                  << Rows{Numbered("Ученик ", 40), {}, {}} << -1 << "";
        QTest::newRow("41 names") << Lines(QStringList{"# пояснение", "1 ряд"} + Numbered("Ученик ", 41)) << Rows{} << 43
                                  << "строка 43: в ряду больше 40 имён";
        QTest::newRow("80 letters") << Lines({"1 ряд", forty + forty}) << Rows{{forty + forty}, {}, {}} << -1 << "";
        QTest::newRow("81 letters") << Lines({"1 ряд", "А", forty + forty + "я"}) << Rows{} << 3
                                    << "строка 3: имя длиннее 80 знаков";
        // The filler line is "#", then 65536 - size - 2 'x', then LF, bringing the total to
        // exactly 65536 bytes, which is still read.
        QByteArray full = Lines({"1 ряд", "А"});
        full += "#" + QByteArray(64 * 1024 - full.size() - 2, 'x') + "\n";
        QTest::newRow("64 KiB") << full << Rows{{"А"}, {}, {}} << -1 << "";
        QTest::newRow("64 KiB and a byte") << full + "\n" << Rows{} << 0 << "файл больше 64 КБ";
        QTest::newRow("no header") << Lines({"Иванов", "Петров"}) << Rows{} << 0
                                   << "в файле нет ни одной строки «1 ряд», «2 ряд» или «3 ряд»";
        QTest::newRow("empty file") << QByteArray() << Rows{} << 0 << "нет ни одной строки";
        QTest::newRow("a name before the first header") << Lines({"# 7 «А»", "Иванов", "1 ряд", "Петров"}) << Rows{} << 2
                                                        << "строка 2: имя стоит раньше первой строки";
        QTest::newRow("a fourth row") << Lines({"1 ряд", "А", "4 ряд", "Б"}) << Rows{} << 3 << "строка 3: «4 ряд» — в классе три ряда";
        QTest::newRow("a row headed twice") << Lines({"1 ряд", "А", "2 ряд", "Б", "Ряд 1", "В"}) << Rows{} << 5
                                            << "строка 5: «1 ряд» уже начат в строке 1";
        // The explicit length keeps the embedded NUL byte in the array.
        QTest::newRow("binary") << QByteArray("1 ряд\nИван\0ов\n", 19) << Rows{} << 2 << "строка 2: в строке непечатаемые знаки";
    }
    void readsTheListsOrRefusesTheFileWhole()
    {
        QFETCH(QByteArray, file);
        QFETCH(Rows, rows);
        QFETCH(int, refusedLine);
        QFETCH(QString, problem);
        // A row expected to be refused fails at the first QCOMPARE if it parses; one expected to
        // parse reports the refusal text through QVERIFY2.
        try {
            const Roster roster = ParseRoster(file);
            QCOMPARE(refusedLine, -1);
            QCOMPARE(RowsOf(roster), rows);
        } catch (const RosterRefused& refused) {
            QVERIFY2(refusedLine >= 0, qPrintable(refused.description()));
            QCOMPARE(refused.line(), refusedLine);
            QVERIFY2(refused.description().contains(problem), qPrintable(refused.description()));
        }
    }

    // One line "Класс: …" names the class's group code, anywhere in the file; a save keeps it.
    void classLineNamesTheGroupCode_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("refusedLine");
        QTest::newRow("before the rows") << Lines({"Класс: 9А", "1 ряд", "Иванов"}) << "9А" << -1;
        QTest::newRow("any case and blanks, among the rows") << Lines({"1 ряд", "Иванов", "  КЛАСС :  10 Б "}) << "10 Б" << -1;
        QTest::newRow("none") << Lines({"1 ряд", "Иванов"}) << "" << -1;
        // A name that only starts with the same letters stays a pupil, and the group code stays
        // empty.
        QTest::newRow("a pupil named Классов") << Lines({"1 ряд", "Классов Иван"}) << "" << -1;
        QTest::newRow("twice") << Lines({"Класс: 9А", "1 ряд", "Класс: 9Б"}) << "" << 3;
        QTest::newRow("empty") << Lines({"Класс:", "1 ряд"}) << "" << 1;
        QTest::newRow("too long") << Lines({"1 ряд", "Класс: 9А физико-математический"}) << "" << 2;
    }
    void classLineNamesTheGroupCode()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, group);
        QFETCH(int, refusedLine);
        try {
            const Roster roster = ParseRoster(file);
            QCOMPARE(refusedLine, -1);
            QCOMPARE(roster.group, group);
            // Roster equality includes the group, so this checks that RosterText writes the class
            // line back.
            QCOMPARE(ParseRoster(RosterText(roster)), roster);
        } catch (const RosterRefused& refused) {
            QCOMPARE(refused.line(), refusedLine);
            // Each refusal in this table quotes the "Класс:" form so the teacher can find the
            // line.
            QVERIFY2(refused.description().contains(QStringLiteral("Класс:")), qPrintable(refused.description()));
        }
    }

    // What the program writes, Notepad shows right and the program reads back unchanged.
    void writtenTextReadsBackToTheSameLists_data()
    {
        QTest::addColumn<Rows>("rows");
        const Roster sample = SampleRoster();
        QTest::newRow("sample") << RowsOf(sample);
        QTest::newRow("empty rows") << Rows{{}, {"Ёлкин Пётр"}, {}};
        // A 78-letter stem plus 1 to 40 gives 79 to 80 characters, the upper edge. Names that
        // resemble a header or hold '#' must come back as names, not as structure.
        QTest::newRow("at the limits") << Rows{Numbered(QString(78, QChar(u'щ')), 40), {"1 рядовой", "Ряд 4б"}, {"Петров #2"}};
        QTest::newRow("nobody") << Rows{{}, {}, {}};
    }
    void writtenTextReadsBackToTheSameLists()
    {
        QFETCH(Rows, rows);
        const Roster roster = RosterOf(rows);
        const QByteArray text = RosterText(roster);
        QVERIFY(text.startsWith(Bom));
        // Each "\r\n" contains one '\n', so equal counts mean every line end is CR LF.
        QCOMPARE(text.count('\n'), text.count("\r\n"));
        QCOMPARE(ParseRoster(text), roster);
    }

    // A name typed on the main page is kept only as it would read back from the file.
    void namesTheEditorRefuses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("problem");
        // Trimming and tab-to-space are the same normalization the parser applies, so the kept
        // name equals what reading would give.
        QTest::newRow("a name") << "  Иванов\tИван " << "Иванов Иван" << "";
        QTest::newRow("a word like a header") << "1 рядовой" << "1 рядовой" << "";
        QTest::newRow("80 letters") << QString(80, QChar(u'ж')) << QString(80, QChar(u'ж')) << "";
        QTest::newRow("empty") << "   " << "" << "пустым";
        QTest::newRow("a comment") << "#Иванов" << "#Иванов" << "«#»";
        QTest::newRow("a header") << "ряд 2:" << "ряд 2:" << "начинается ряд";
        QTest::newRow("a header of no row") << "5 ряд" << "5 ряд" << "начинается ряд";
        QTest::newRow("a class line") << "Класс: 9А" << "Класс: 9А" << "записан класс";
        QTest::newRow("81 letters") << QString(81, QChar(u'ж')) << QString(81, QChar(u'ж')) << "длиннее 80";
        QTest::newRow("a control character") << QString("Ива\x1bнов") << QString("Ива\x1bнов") << "непечатаемый";
    }
    void namesTheEditorRefuses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, problem);
        // Normalizes first, then asks for a problem. An accepted name must also survive a write
        // and a read in row 1.
        const QString name = NormalizedName(typed);
        QCOMPARE(name, kept);
        const QString said = NameProblem(name);
        if (problem.isEmpty()) {
            QCOMPARE(said, QString());
            const Roster roster = RosterOf({{name}, {}, {}});
            QCOMPARE(ParseRoster(RosterText(roster)), roster);
        } else {
            QVERIFY2(said.contains(problem), qPrintable(said));
        }
    }

    // A name too long for its line is shown as a class register writes it.
    void shortNamesKeepTheSurnameAndInitials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        // The surname is kept whole; each later word becomes its first letter and a period.
        QTest::newRow("surname, name, patronymic") << "Абрамова-Вишневецкая Анна Андреевна" << "Абрамова-Вишневецкая А. А.";
        // Each hyphenated part gets its own initial.
        QTest::newRow("a double first name") << "Бестужева Анна-Мария Олеговна" << "Бестужева А.-М. О.";
        QTest::newRow("one word") << "Константинопольский" << "Константинопольский";
        QTest::newRow("a word without letters is left out") << "Иванов Иван 2" << "Иванов И.";
        // The bracket is skipped, and the first letter of "Петя" gives the third initial.
        QTest::newRow("a nickname in brackets") << "Петров Пётр (Петя)" << "Петров П. П.";
    }
    void shortNamesKeepTheSurnameAndInitials()
    {
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        QCOMPARE(ShortName(name), shortName);
    }

    // A changed file keeps each tick with its name, the k-th of equal names with the k-th.
    void ticksFollowTheirNames()
    {
        const QList<ShownPupil> before{{"Иванов", true}, {"Петров", false}, {"Иванов", false}, {"Сидоров", true}};
        // The k-th copy of a name takes the k-th old tick. Петров gets false; the first Иванов
        // true; Новиков, new, false; the second Иванов false; the third Иванов has no old copy, so
        // false. Сидоров's tick is dropped.
        QCOMPARE(TicksFollowingNames(before, {"Петров", "Иванов", "Новиков", "Иванов", "Иванов"}),
                 (QList<bool>{false, true, false, false, false}));
        // With nothing before, each name starts unticked.
        QCOMPARE(TicksFollowingNames({}, {"Иванов"}), QList<bool>{false});
    }

    // No file: the sample names, and nothing is created by reading.
    void missingFileGivesTheSampleNames()
    {
        WorkDir dir;
        const RosterReading reading = ReadRosterFile();
        QCOMPARE(reading.source, RosterSource::Sample);
        QCOMPARE(reading.roster, SampleRoster());
        // A missing file has a stamp too, and StampOfRosterFile gives the same one, so a later
        // save can tell whether the file appeared meanwhile.
        QVERIFY(!reading.stamp.exists);
        QCOMPARE(StampOfRosterFile(), reading.stamp);
        QVERIFY(FolderEntries().isEmpty());
    }

    // Only a regular file is read: a link, a pipe, a folder, an endless device or a huge file
    // under the name is refused at once, with the file named and the sample names shown.
    void refusesWhatIsNotARosterFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("link to a good file") << "link" << "ссылка";
        QTest::newRow("link to a device") << "device" << "ссылка";
        QTest::newRow("pipe") << "pipe" << "канал";
        QTest::newRow("folder") << "folder" << "папка";
        QTest::newRow("huge") << "huge" << "больше 64 КБ";
        QTest::newRow("malformed") << "malformed" << "строка 2: имя стоит раньше";
    }
    void refusesWhatIsNotARosterFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        WorkDir dir;
        WriteBytes("good.txt", "1 ряд\nИванов\n");
        // POSIX calls need the name as local 8-bit bytes.
        const QByteArray name = QFile::encodeName(RosterFileName);
        if (kind == "link")
            QCOMPARE(::symlink("good.txt", name), 0);
        else if (kind == "device")
            QCOMPARE(::symlink("/dev/zero", name), 0);
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(name, 0666), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(RosterFileName));
        else if (kind == "huge")
            WriteBytes(RosterFileName, "1 ряд\n" + QByteArray(RosterFileLimit, 'x'));
        else
            WriteBytes(RosterFileName, "\nИванов\n1 ряд\n");
        ::alarm(20);
        // alarm(20) ends the process if reading blocks on the pipe or reads the endless device,
        // instead of hanging the run.
        const RosterReading reading = ReadRosterFile();
        ::alarm(0);
        QCOMPARE(reading.source, RosterSource::Refused);
        QCOMPARE(reading.roster, SampleRoster());
        // The refused entry exists, so its stamp says so, unlike the missing-file case.
        QVERIFY(reading.stamp.exists);
        QVERIFY2(reading.problem.contains("«" + RosterFileName + "»") && reading.problem.contains(reason),
                 qPrintable(reading.problem));
        QCOMPARE(StampOfRosterFile(), reading.stamp);
    }

    // A save is whole: the new text under the name, the teacher's rights kept, nothing else left.
    void saveReplacesTheFileWhole()
    {
        WorkDir dir;
        const Roster first = RosterOf({{"Иванов"}, {}, {"Петров"}});
        // The first save uses the stamp of a file that does not yet exist.
        const RosterStamp created = SaveRosterFile(first, ReadRosterFile().stamp);
        QCOMPARE(ReadBytes(RosterFileName), RosterText(first));
        QCOMPARE(created, StampOfRosterFile());
        QCOMPARE(FolderEntries(), QStringList{RosterFileName});

        const QByteArray name = QFile::encodeName(RosterFileName);
        // Rights set outside the program must survive the replacement.
        QCOMPARE(::chmod(name, 0660), 0);
        const RosterReading reading = ReadRosterFile();
        QCOMPARE(RowsOf(reading.roster), RowsOf(first));
        Roster second = first;
        second.rows[1] = QStringList{"Сидорова"};
        {
            // Each write covers half of what is asked, so the save must loop until the text is
            // complete.
            WriteSeam halves(1000);
            const RosterStamp saved = SaveRosterFile(second, reading.stamp);
            QCOMPARE(saved, StampOfRosterFile());
        }
        QCOMPARE(ReadBytes(RosterFileName), RosterText(second));
        struct stat info {};
        QCOMPARE(::stat(name, &info), 0);
        // 07777 keeps the permission bits and drops the file-type bits.
        QCOMPARE(info.st_mode & 07777, mode_t(0660));
        QCOMPARE(FolderEntries(), QStringList{RosterFileName});
    }

    // A full disk, or a file changed by another program since it was read, leaves the old
    // file byte for byte and no half-written one beside it.
    void failedSaveLeavesTheOldFile()
    {
        WorkDir dir;
        const QByteArray old = "1 ряд\r\nИванов\r\n";
        WriteBytes(RosterFileName, old);
        const RosterReading reading = ReadRosterFile();
        const Roster changed = RosterOf({{"Петров"}, {}, {}});
        // 0 fails before any byte; 3 fails partway through the new text. Neither may touch the old
        // file or leave a partial one.
        for (const int allowed : {0, 3}) {
            WriteSeam full(allowed);
            try {
                SaveRosterFile(changed, reading.stamp);
                QFAIL("a full disk saved");
            } catch (const Failure& failure) {
                QVERIFY2(failure.description().contains(QStringLiteral("нет места на диске")) &&
                             failure.description().contains(QStringLiteral("остался прежним")),
                         qPrintable(failure.description()));
            }
            QCOMPARE(ReadBytes(RosterFileName), old);
            QCOMPARE(FolderEntries(), QStringList{RosterFileName});
        }

        // Changing the file after reading makes the old stamp stale, so the save is refused and
        // the other program's text stays.
        WriteBytes(RosterFileName, old + "Петров\r\n");
        QVERIFY_THROWS_EXCEPTION(RosterChangedOutside, SaveRosterFile(changed, reading.stamp));
        QCOMPARE(ReadBytes(RosterFileName), old + "Петров\r\n");
        // A file deleted since reading also counts as changed, and the refused save creates
        // nothing.
        QVERIFY(QFile::remove(RosterFileName));
        QVERIFY_THROWS_EXCEPTION(RosterChangedOutside, SaveRosterFile(changed, reading.stamp));
        QCOMPARE(FolderEntries(), QStringList());
    }
};

// Runs the tests without a widget application; only parsing and file functions are used.
QTEST_GUILESS_MAIN(RosterTest)
#include "tst_roster.moc"
