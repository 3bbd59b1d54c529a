/*
 * Checks the reading and writing of a teacher's tasks file. ParseCodeLine reads a single code line
 * into a CodeMeaning or refuses it with a 1-based position and a reason. ParseTasks reads a whole
 * text into a TaskSet, TasksText writes one back, and a faulty text makes ParseTasks throw
 * TasksRefused with a line number and a description. The Changed sample is the common input: each
 * refusal row replaces one piece of its text, so the expected line numbers are Changed's own. The
 * last two tests work inside a WorkDir, where ReadTasksFile gives BuiltInTasks whenever it refuses
 * the file, and WriteTasksTemplate overwrites only when allowed.
 */
#include "cp1251.h"
#include "tasks_file.h"
#include "workdir.h"

#include <QTest>

#include <limits>
#include <unistd.h>

// Registering the type lets CodeMeaning be a column in QTest data tables.
Q_DECLARE_METATYPE(CodeMeaning)

namespace {

using K = ElementTest::Kind;
using J = ElementCondition::Join;

// The defaults describe a line with no test, so M(CodeForm::Sum) stands for "s:=s+a[i]";
// M(CodeForm::Count, {K::Equal, 4}, J::Or, {K::Equal, 5}) stands for the two tests joined with or.
CodeMeaning M(CodeForm form, ElementTest first = {}, J join = J::Alone, ElementTest second = {})
{
    return {form, {first, join, second}};
}

// One section of each task, changed everywhere, in the file's own form.
const char* const Changed = R"(# a teacher's tasks
Название: Массивы, 8Б
[Задание 1, 2 ряд]
Свойства: CAPTION | COLOR | FONT | HINT | TAG | NAME
BUTTON | CAPTION
PANEL | COLOR
LABEL | FONT
EDIT | HINT
SHAPE | TAG
FORM | NAME
[Задание 2, 1 ряд]
Условие: Оценки 8Б. Вывести:
Заголовок ввода: Следующая оценка
Неверный код: Не так!
Двоек | if a[i]=2 then s:=s+1 | "Двоек: "
Не двоек | if a[i]<>2 then s:=s+1 | "Не двоек: "
Четных | if a[i] mod 2=0 then s:=s+1 | "Четных: "
Сумма | s:=s+a[i] | "Сумма ""всех"": "
Крайних | if (a[i]<3) or (a[i]>4) then s:=s+1 | "Крайних: "
Больших | if a[i]>=4 then s:=s+a[i] | "Больших: "
[Задание 3, 1 ряд]
Условие: Дан массив.
Коды: if a[i]>1 then s:=s+1 | "" | if a[i]<min then min:=a[i] | s:=s+a[i] | if a[i]>max then max:=a[i] | if a[i]<=0 then s:=s+1 | if a[i] mod 3<>0 then s:=s+a[i]
Больше единицы | if a[i]>1 then s:=s+1 | " шт."
Наименьший | if a[i]<min then min:=a[i] | ""
Сумма | s:=s+a[i] | ""
Наибольший | if a[i]>max then max:=a[i] | ""
Неположительных | if a[i]<=0 then s:=s+1 | " шт."
Не кратных 3 | if a[i] mod 3<>0 then s:=s+a[i] | ""
[Задание 4, 3 ряд]
Массив: 1 | 2 | 3 | 4 | 5 | -6
Больших 2 | if a[i]>2 then s:=s+1
Сумма | s:=s+a[i]
Кратных 2 | if a[i] mod 2=0 then s:=s+a[i]
Отрицательных | if a[i]<0 then s:=s+a[i]
Всех | s:=s+1
Кратных 5 | if a[i] mod 5=0 then s:=s+a[i]
[Задание 5, 2 ряд]
Заголовок: Цепочка
Слова: FORM | MEMO | OPENDIALOG | GAUGE | EDIT
)";

// The bytes of the literal go to the parser unchanged; encodingsReadAlike decodes the same literal
// as UTF-8.
QByteArray Utf8(const char* text) { return QByteArray(text); }

} // namespace

class TasksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A code line's meaning, the built-in lines among them: what task 2 computes, what the
    // constructor evaluates, what a brick shows.
    void codeLineMeansItsRule_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<CodeMeaning>("meaning");
        // Equal tests carry their number; the year row shows that four-digit values are kept
        // whole.
        QTest::newRow("count equal") << "if a[i]=5 then s:=s+1" << M(CodeForm::Count, {K::Equal, 5});
        QTest::newRow("count year") << "if a[i]=1996 then s:=s+1" << M(CodeForm::Count, {K::Equal, 1996});
        QTest::newRow("or of two") << "if (a[i]=4) or (a[i]=5) then s:=s+1"
                                   << M(CodeForm::Count, {K::Equal, 4}, J::Or, {K::Equal, 5});
        QTest::newRow("age") << "if 2015-a[i]>=18 then s:=s+1" << M(CodeForm::Count, {K::DifferenceAtLeast, 2015, 18});
        QTest::newRow("sum below") << "if a[i]<0 then s:=s+a[i]" << M(CodeForm::Sum, {K::Less, 0});
        QTest::newRow("sum all") << "s:=s+a[i]" << M(CodeForm::Sum);
        QTest::newRow("count all") << "s:=s+1" << M(CodeForm::Count);
        // Two blanks before memo2 are accepted just as one would be.
        QTest::newRow("listing, two blanks") << "if a[i] mod 2<>0 then  memo2.lines.add(inttostr(a[i]))"
                                             << M(CodeForm::List, {K::NotMultiple, 2});
        QTest::newRow("listing multiple") << "if a[i] mod 3=0 then memo2.lines.add(inttostr(a[i]))"
                                          << M(CodeForm::List, {K::Multiple, 3});
        // Lowest and highest lines carry no element test, so they use M's defaults.
        QTest::newRow("lowest") << "if a[i]<min then min:=a[i]" << M(CodeForm::Lowest);
        QTest::newRow("highest") << "if a[i]>max then max:=a[i]" << M(CodeForm::Highest);
        QTest::newRow("and of two") << "if (a[i]>-5) and (a[i]<0) then s:=s+1"
                                    << M(CodeForm::Count, {K::Greater, -5}, J::And, {K::Less, 0});
        QTest::newRow("not equal") << "if a[i]<>7 then s:=s+1" << M(CodeForm::Count, {K::NotEqual, 7});
        QTest::newRow("at most") << "if a[i]<=-1 then s:=s+a[i]" << M(CodeForm::Sum, {K::AtMost, -1});
        // Keywords and the variable are read without regard to case, blanks around signs are
        // skipped, and a trailing semicolon is allowed.
        QTest::newRow("at least, spaced, upper case, semicolon")
            << "IF A[I] >= 10 THEN S := S + A[I];" << M(CodeForm::Sum, {K::AtLeast, 10});
        QTest::newRow("one test in parentheses") << "if (a[i]>0) then s:=s+1" << M(CodeForm::Count, {K::Greater, 0});
        // The smallest qint32 is accepted as written, while 2147483648 (one above the largest) is
        // refused in the rows below.
        QTest::newRow("lowest number") << "if a[i]>-2147483648 then s:=s+1"
                                       << M(CodeForm::Count, {K::Greater, std::numeric_limits<qint32>::min()});
    }
    void codeLineMeansItsRule()
    {
        QFETCH(QString, line);
        QFETCH(CodeMeaning, meaning);
        const CodeLineReading reading = ParseCodeLine(line);
        // When meaning is empty, the problem text becomes the failure message.
        QVERIFY2(reading.meaning, qPrintable(reading.problem));
        QVERIFY(*reading.meaning == meaning);
    }

    // A line the parser does not know says where it stops and what would fit there.
    void codeLineRefusedAtItsFault_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        // Positions count characters from 1, blanks included: in "if a[i]>0 thn" the t of thn is
        // the 11th character; for the three-blank line the position is 4, just past the end.
        QTest::newRow("misspelt then") << "if a[i]>0 thn s:=s+1" << 11 << "«then»";
        QTest::newRow("no sign") << "if a[i] 5 then s:=s+1" << 9 << "знак сравнения";
        QTest::newRow("sum of two") << "s:=s+2" << 6 << "«1» или «a[i]»";
        QTest::newRow("mod by zero") << "if a[i] mod 0=0 then s:=s+1" << 13 << "делитель больше нуля";
        // The position 15 points at the 1 after "=", the only remainder accepted there is 0.
        QTest::newRow("remainder not zero") << "if a[i] mod 3=1 then s:=s+1" << 15 << "0";
        QTest::newRow("too large") << "if a[i]=2147483648 then s:=s+1" << 9 << "целое число";
        // At most two tests may be joined, so the second "and", the 26th character, is where
        // «then» was expected.
        QTest::newRow("third test") << "if (a[i]>0) and (a[i]<5) and (a[i]<>3) then s:=s+1" << 26 << "«then»";
        QTest::newRow("tail") << "s:=s+1 else" << 8 << "конец строки";
        QTest::newRow("empty") << "   " << 4 << "пуста";
        QTest::newRow("other variable") << "if b[i]>0 then s:=s+1" << 4 << "«a[i]» или число";
    }
    void codeLineRefusedAtItsFault()
    {
        QFETCH(QString, line);
        QFETCH(int, position);
        QFETCH(QString, expected);
        const CodeLineReading reading = ParseCodeLine(line);
        QVERIFY(!reading.meaning);
        QCOMPARE(reading.position, position);
        QVERIFY2(reading.problem.contains(expected), qPrintable(reading.problem));
    }

    // The built-in lines compute what the tables always did: the two joined equalities, the
    // ranges and the age over every kind of element, the extremes of 32 bits included.
    void builtInRulesAgreeWithTheOldRanges()
    {
        // rule(row, k) is the k-th condition of syntax row row; pair(k) is the condition of
        // constructor row 3's k-th pair.
        const auto rule = [](int row, int k) { return BuiltInTasks().syntax[row].conditions[k].rule; };
        const auto pair = [](int k) { return BuiltInTasks().constructor[2].pairs[k].meaning.when; };
        const qint32 min = std::numeric_limits<qint32>::min();
        const qint32 max = std::numeric_limits<qint32>::max();
        for (const qint32 x : {min, min + 1, -6, -5, -4, -1, 0, 1, 2, 3, 4, 5, 6, 1995, 1996, 1997, 1998, 1999, 1997,
                               2015, max - 1, max}) {
            // Each expectation is written out as an explicit range and checked against every
            // listed value, the 32-bit extremes among them.
            QCOMPARE(rule(0, 4).test.holds(x), x > 3 && x < 6);
            QCOMPARE(rule(0, 5).test.holds(x), x > 2 && x < 5);
            QCOMPARE(rule(1, 3).test.holds(x), x > 1995 && x < 1998);
            QCOMPARE(rule(1, 4).test.holds(x), x > 1996 && x < 1999);
            // The subtraction is done unsigned and cast back, so it wraps instead of overflowing.
            // For x = min, 2015 + 2^31 wraps to -2147481633, which is below 18, so the test must
            // not hold.
            QCOMPARE(rule(1, 5).test.holds(x), qint32(quint32(2015) - quint32(x)) >= 18);
            QCOMPARE(pair(2).holds(x), x > -5 && x < 0);
            QCOMPARE(pair(3).holds(x), x > 0 && x < 5);
        }
    }

    // What the program writes reads back to the built-in tasks, task by task and row by row;
    // a changed set, quotes and blanks included, does the same.
    void templateReadsBackFieldForField()
    {
        const TaskSet& builtIn = BuiltInTasks();
        const TaskSet back = ParseTasks(TasksText(builtIn));
        // The text the program writes carries no title, so the title reads back empty.
        QCOMPARE(back.title, QString());
        // Comparing field by field before the whole-object comparisons makes a failure name the
        // field that differs.
        for (int r = 0; r < 3; ++r) {
            QVERIFY2(back.matching[r] == builtIn.matching[r], qPrintable(QString::number(r)));
            for (int k = 0; k < 6; ++k) {
                QCOMPARE(back.syntax[r].conditions[k].caption, builtIn.syntax[r].conditions[k].caption);
                QCOMPARE(back.syntax[r].conditions[k].codeLine, builtIn.syntax[r].conditions[k].codeLine);
                QCOMPARE(back.syntax[r].conditions[k].resultPrefix, builtIn.syntax[r].conditions[k].resultPrefix);
                QVERIFY(back.syntax[r].conditions[k].rule == builtIn.syntax[r].conditions[k].rule);
                QCOMPARE(back.constructor[r].pairs[k].task, builtIn.constructor[r].pairs[k].task);
                QCOMPARE(back.constructor[r].pairs[k].code, builtIn.constructor[r].pairs[k].code);
                QCOMPARE(back.constructor[r].pairs[k].text, builtIn.constructor[r].pairs[k].text);
            }
            QCOMPARE(back.syntax[r].statement, builtIn.syntax[r].statement);
            QCOMPARE(back.constructor[r].statement, builtIn.constructor[r].statement);
            QCOMPARE(back.constructor[r].codes, builtIn.constructor[r].codes);
            QVERIFY(back.constructor[r] == builtIn.constructor[r]);
            QVERIFY(back.syntax[r] == builtIn.syntax[r]);
            QVERIFY(back.pyramid[r] == builtIn.pyramid[r]);
            QVERIFY(back.locomotive[r] == builtIn.locomotive[r]);
        }
        QVERIFY(back == builtIn);

        const TaskSet changed = ParseTasks(Utf8(Changed));
        QCOMPARE(changed.title, QStringLiteral("Массивы, 8Б"));
        // The changed set round-trips too, with its doubled quotes and its empty code entry.
        QVERIFY(ParseTasks(TasksText(changed)) == changed);
    }

    // A section replaces its own task and row and nothing else; what it says is what plays.
    void changedFileReplacesOnlyItsSections()
    {
        const TaskSet t = ParseTasks(Utf8(Changed));
        const TaskSet& b = BuiltInTasks();
        // The section "[Задание 1, 2 ряд]" fills matching[1]. Each component line takes the
        // property at the same place on its "Свойства:" line, so BUTTON gets property 1 and FORM
        // gets property 6.
        QCOMPARE(t.matching[1].components[3], QStringLiteral("EDIT"));
        QCOMPARE(t.matching[1].rightProperty, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
        QVERIFY(t.matching[0] == b.matching[0] && t.matching[2] == b.matching[2]);
        // A doubled quote inside a quoted text reads as a single quote.
        QCOMPARE(t.syntax[0].conditions[3].resultPrefix, QStringLiteral("Сумма \"всех\": "));
        QCOMPARE(t.syntax[0].inputTitle, QStringLiteral("Следующая оценка"));
        QVERIFY(t.syntax[1] == b.syntax[1]);
        // The "Коды:" line lists 7 entries, the second of them empty. A pair's code is a 0-based
        // index into that list, so "Неположительных" (the fifth pair) points to entry 5, its own
        // code line.
        QCOMPARE(t.constructor[0].codes.size(), 7);
        QCOMPARE(t.constructor[0].codes[1], QString());
        QCOMPARE(t.constructor[0].pairs[4].code, 5);
        QCOMPARE(t.constructor[0].pairs[1].meaning.form, CodeForm::Lowest);
        // No `Кирпичи:` line: the fixed placement, where no brick shows its own place's condition.
        QCOMPARE(t.pyramid[2].bricks, DefaultBricks);
        for (int b = 0; b < 6; ++b)
            QVERIFY(DefaultBricks[b] != b + 1);
        // Conditions 1-6 give 3 (above 2), 9 (sum), 0 (even sum), -6, 6 (elements), 5.
        QCOMPARE(t.pyramid[2].brickNumbers(), (std::array<qint32, 6>{9, 5, -6, 3, 0, 6}));
        QCOMPARE(t.pyramid[2].rightBrick(), (std::array<int, 6>{4, 1, 5, 3, 6, 2}));
        // The chain's first word is FORM. A tail is a word without its first letter, so OPENDIALOG
        // gives PENDIALOG.
        QCOMPARE(t.locomotive[1].firstLetter(), QStringLiteral("F"));
        QCOMPARE(t.locomotive[1].tails()[2], QStringLiteral("PENDIALOG"));
        QVERIFY(t.locomotive[0] == b.locomotive[0]);
    }

    // The built-in bricks keep their places: row 1's bricks show 34, -13, 12, 3, 2, 5.
    void builtInBricksAreComputedAsBefore()
    {
        QCOMPARE(BuiltInTasks().pyramid[0].brickNumbers(), (std::array<qint32, 6>{34, -13, 12, 3, 2, 5}));
        QCOMPARE(BuiltInTasks().pyramid[1].brickNumbers(), (std::array<qint32, 6>{4, -2, 2, 3, 25, 18}));
        QCOMPARE(BuiltInTasks().pyramid[2].brickNumbers(), (std::array<qint32, 6>{3, -4, 37, -10, 2, 4}));
        // Row 1 uses the same placement as the changed row 3, with condition 1 on brick 4.
        QCOMPARE(BuiltInTasks().pyramid[0].rightBrick(), (std::array<int, 6>{4, 1, 5, 3, 6, 2}));
    }

    // Each fault is refused whole, naming its line and what to do about it.
    void refusedFileNamesLineAndFault_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("words");
        const QByteArray good = Utf8(Changed);
        // The assertion makes sure each row really edits the sample; it is only checked in builds
        // where Q_ASSERT is active.
        const auto replaced = [&](const char* from, const char* to) {
            QByteArray file = good;
            Q_ASSERT(file.contains(from));
            return file.replace(from, to);
        };
        // MEMO ends in O, so the third word must begin with O.
        QTest::newRow("broken chain") << replaced("MEMO | OPENDIALOG", "MEMO | PANEL") << 40
                                      << "слово 3 «PANEL» должно начинаться на «O», последнюю букву слова 2";
        QTest::newRow("duplicated property") << replaced("PANEL | COLOR", "PANEL | CAPTION") << 6
                                             << "свойство «CAPTION» уже отдано компоненту в строке 5";
        QTest::newRow("property not listed") << replaced("PANEL | COLOR", "PANEL | WIDTH") << 6
                                             << "свойства «WIDTH» нет в строке «Свойства:» (строка 4)";
        // With this change condition 5 counts elements above 2 and gives 3, the same number as
        // condition 1.
        QTest::newRow("equal bricks") << replaced("Всех | s:=s+1", "Всех | if a[i]>2 then s:=s+1") << 36
                                      << "условия 1 и 5 дают одно число 3";
        QTest::newRow("unknown key") << replaced("Заголовок ввода:", "Заголовок окна:") << 13
                                     << "«Заголовок окна:» — неизвестный ключ";
        QTest::newRow("bad code line") << replaced("if a[i]<>2 then s:=s+1", "if a[i]<>2 than s:=s+1") << 16
                                       << "строка кода «if a[i]<>2 than s:=s+1» не понята: с 12-го знака ожидается «then»";
        QTest::newRow("listing where a count is played")
            << replaced("Больше единицы | if a[i]>1 then s:=s+1", "Больше единицы | if a[i]>1 then memo2.lines.add(inttostr(a[i]))")
            << 24 << "не выводит список";
        QTest::newRow("a sixth pair missing") << replaced("FORM | NAME\n", "") << 3 << "строк «компонент | свойство» 5, а нужно 6";
        QTest::newRow("a seventh condition") << replaced("Больших | if", "Больших | if a[i]>9 then s:=s+1 | \"x\"\nЕщё | if") << 21
                                             << "лишняя строка";
        QTest::newRow("too long a text") << replaced("Двоек |", "Количество двоек во всём классе за год |") << 15
                                         << "длиннее 32 знаков";
        QTest::newRow("not a number") << replaced("Массив: 1 | 2", "Массив: 1 | два") << 31 << "«два» — не целое число";
        QTest::newRow("number too big for a brick") << replaced("Массив: 1 | 2", "Массив: 1 | 20000") << 31 << "не поместится";
        QTest::newRow("control character") << replaced("Условие: Дан", "Условие: \x01Дан") << 22 << "непечатаемые знаки";
        QTest::newRow("unknown section") << replaced("[Задание 5, 2 ряд]", "[Задание 6, 2 ряд]") << 38 << "не известен";
        QTest::newRow("section twice") << replaced("[Задание 5, 2 ряд]", "[Задание 1, 2 ряд]") << 38 << "уже был в строке 3";
        QTest::newRow("open quote") << replaced("\"Двоек: \"", "\"Двоек: ") << 15 << "кавычка открыта";
        QTest::newRow("key missing") << replaced("Неверный код: Не так!\n", "") << 11 << "нет строки «Неверный код: …»";
        QTest::newRow("code not in the list") << replaced("Сумма | s:=s+a[i] | \"\"", "Сумма | s:=s+1 | \"\"") << 26
                                              << "нет в списке «Коды:»";
        // The extra first line moves everything down; it stands before the "Название:" line, and
        // the refusal names that line.
        QTest::newRow("line before the first section") << QByteArray("Автор: я\n") + good << 1 << "«Название: …»";
        QTest::newRow("cp1251 with a fault") << EncodeCp1251(QString::fromUtf8(replaced("MEMO | OPENDIALOG", "MEMO | PANEL")))
                                             << 40 << "должно начинаться на «O»";
        QTest::newRow("too large") << QByteArray(300 * 1024, '#') << 0 << "больше 256 КБ";
    }
    void refusedFileNamesLineAndFault()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QString, words);
        try {
            ParseTasks(file);
            // ParseTasks reports a fault only by throwing, so getting past it is a failure.
            QFAIL("the file was taken");
        } catch (const TasksRefused& refused) {
            QVERIFY2(refused.description().contains(words), qPrintable(refused.description()));
            QCOMPARE(refused.line(), line);
            if (line > 0)
                QVERIFY(refused.description().startsWith(QStringLiteral("строка %1: ").arg(line)));
        }
    }

    // Both encodings a teacher's editor saves in read alike, with or without a byte-order mark
    // and with CR LF.
    void encodingsReadAlike()
    {
        const TaskSet utf8 = ParseTasks(Utf8(Changed));
        QByteArray crlf = Utf8(Changed);
        crlf.replace("\n", "\r\n");
        // The byte-order mark is EF BB BF, followed by the CR LF text.
        QVERIFY(ParseTasks("\xEF\xBB\xBF" + crlf) == utf8);
        QVERIFY(ParseTasks(EncodeCp1251(QString::fromUtf8(Changed))) == utf8);
    }

    // The file in the classroom folder: a refused one, whatever stands under its name, leaves
    // the built-in tasks and says why; a good one is taken.
    void classroomFileReadOrRefused()
    {
        // Every file in this test is written and read under relative names inside the WorkDir.
        WorkDir dir;
        TasksReading none = ReadTasksFile();
        QCOMPARE(none.source, TasksSource::BuiltIn);
        QVERIFY(none.tasks == BuiltInTasks());

        WriteBytes(QStringLiteral("real.txt"), Utf8(Changed));
        // The link points to a file that parses, yet the file is refused because it is a symbolic
        // link.
        QVERIFY(::symlink("real.txt", TasksFileName.toUtf8().constData()) == 0);
        const TasksReading link = ReadTasksFile();
        QCOMPARE(link.source, TasksSource::Refused);
        QVERIFY(link.tasks == BuiltInTasks());
        QVERIFY2(link.problem.contains(TasksFileName) && link.problem.contains(QStringLiteral("встроенные задания")),
                 qPrintable(link.problem));
        // Removing the link lets the writes that follow create a regular file under that name.
        QVERIFY(QFile::remove(TasksFileName));

        // A file made only of blanks is refused for its size alone.
        WriteBytes(TasksFileName, QByteArray(300 * 1024, ' '));
        QCOMPARE(ReadTasksFile().source, TasksSource::Refused);

        // This is the duplicated-property fault from the refusal table; its line, 6, must appear
        // in the problem text.
        WriteBytes(TasksFileName, QByteArray(Changed).replace("PANEL | COLOR", "PANEL | CAPTION"));
        const TasksReading broken = ReadTasksFile();
        QCOMPARE(broken.source, TasksSource::Refused);
        QVERIFY(broken.tasks == BuiltInTasks());
        QVERIFY2(broken.problem.contains(QStringLiteral("строка 6:")), qPrintable(broken.problem));

        // The stamp is taken before the good file is written, so it must differ from the stamp of
        // the reading that follows.
        const TasksStamp before = StampOfTasksFile();
        WriteBytes(TasksFileName, Utf8(Changed));
        const TasksReading good = ReadTasksFile();
        QCOMPARE(good.source, TasksSource::File);
        QCOMPARE(good.tasks.title, QStringLiteral("Массивы, 8Б"));
        QVERIFY(good.stamp != before);
        QVERIFY(good.stamp == StampOfTasksFile());
    }

    // The template goes in whole; without leave to replace, a teacher's file stays as it is.
    void templateWrittenWholeAndNeverOverATeachersFile()
    {
        WorkDir dir;
        // With no file under the name, writing without leave to replace succeeds.
        QVERIFY(WriteTasksTemplate(TasksFileName, false));
        QCOMPARE(ReadBytes(TasksFileName), TasksText(BuiltInTasks()));
        WriteBytes(TasksFileName, "mine");
        QVERIFY(!WriteTasksTemplate(TasksFileName, false));
        QCOMPARE(ReadBytes(TasksFileName), QByteArray("mine"));
        QVERIFY(WriteTasksTemplate(TasksFileName, true));
        QCOMPARE(ReadBytes(TasksFileName), TasksText(BuiltInTasks()));
        // Only the tasks file may remain, hidden files included, so the write leaves nothing else
        // behind in the folder.
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{TasksFileName});
        // A folder that does not exist makes the write throw Failure rather than return false.
        QVERIFY_THROWS_EXCEPTION(Failure, WriteTasksTemplate(QStringLiteral("no such folder/x.txt"), true));
    }
};

// These tests need no windows, so they run without a GUI application.
QTEST_GUILESS_MAIN(TasksTest)
#include "tst_tasks.moc"
