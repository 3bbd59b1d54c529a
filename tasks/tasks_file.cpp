/*
 * Reads, checks and writes the teacher's tasks file: plain text made of headings "[Задание N, M
 * ряд]", each followed by "key: value" lines and item lines whose fields are split by "|".
 * ParseTasks starts from the built-in set and walks the text line by line. It gathers each
 * section's keys and items into a Section, and when the next heading or the end of text arrives it
 * passes that Section to Apply, which checks its shape and fills one task of the TaskSet through
 * Matching, Syntax, Constructor, Pyramid or Locomotive. Any failed check throws TasksRefused
 * carrying the line; ReadTasksFile catches it and plays the built-in set with a message. TasksText
 * writes a set back in the same syntax, and WriteTasksTemplate stores the built-in set through a
 * temporary file in the target folder.
 */
#include "tasks_file.h"

#include "decimal.h"
#include "filesteps.h"
#include "teachertext.h"
#include "writewhole.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest text each control shows at its designed size without shrinking its words
// below legibility; the template's comments name them too.
namespace Longest {
// Text checks these limits by Length, so they count characters rather than UTF-16 units. Codes is
// the exception: it caps how many lines the constructor's code list may hold, not how long a text
// may be.
constexpr int Title = 100;
constexpr int Property = 16;
constexpr int Component = 16;
constexpr int SyntaxStatement = 80;
constexpr int InputTitle = 40;
constexpr int WrongMessage = 30;
constexpr int Caption = 32;
constexpr int SyntaxCode = 45;
constexpr int ResultPrefix = 30;
constexpr int ConstructorStatement = 70;
constexpr int ConstructorCode = 60;
constexpr int Variant = 50;
constexpr int Ending = 20;
constexpr int Heading = 24;
constexpr int PyramidCondition = 32;
constexpr int PyramidCode = 60;
constexpr int LocomotiveHeading = 45;
constexpr int Word = 12;
constexpr int Codes = 12;
} // namespace Longest
// The array's fields show three characters, the bricks the sums of six such numbers.
constexpr qint32 LowestElement = -99;
constexpr qint32 HighestElement = 999;

// Every check in the parser ends here, and the exception unwinds all of ParseTasks, so a file is
// taken whole or not at all. A line of 0 means the problem concerns the file as a whole, and
// TasksRefused then leaves the line prefix out of the message.
[[noreturn]] void Refuse(int line, const QString& problem) { throw TasksRefused(line, problem); }

QString Quoted(const QString& text)
{
    // The cut keeps the teacher's message readable: a 50-unit value shows its first 40 UTF-16
    // units followed by «…», while a value of 40 units or fewer is shown whole.
    constexpr int Shown = 40;
    return QStringLiteral("«%1»").arg(text.size() > Shown ? text.left(Shown) + QStringLiteral("…") : text);
}

// Characters, not UTF-16 units.
qsizetype Length(const QString& text)
{
    // A surrogate pair counts once, because its high half adds 1 and its low half adds 0. A
    // character outside the basic plane therefore has length 1 although text.size() is 2.
    qsizetype length = 0;
    for (const QChar c : text)
        length += c.isLowSurrogate() ? 0 : 1;
    return length;
}

// Needed wherever several numbers go to the multi-argument arg overload, which takes only strings.
QString Count(qsizetype n) { return QString::number(n); }

// A line's fields between `|`: each trimmed; one that opens with a quote runs to its closing
// quote, with "" for a quote inside, and keeps its blanks.
QStringList SplitFields(QStringView text, int line)
{
    QStringList fields;
    qsizetype at = 0;
    const qsizetype n = text.size();
    // Each pass reads one field and then steps past its bar. The loop ends only when a field
    // reaches the end of text, so empty text gives one empty field and a trailing bar adds an
    // empty last field: "a |" yields "a" and "".
    while (true) {
        // Only blanks are skipped here, because ParseTasks has already turned tabs into blanks in
        // every text that reaches this function.
        while (at < n && text[at] == QLatin1Char(' '))
            ++at;
        QString field;
        if (at < n && text[at] == QLatin1Char('"')) {
            ++at;
            bool closed = false;
            while (at < n) {
                if (text[at] == QLatin1Char('"')) {
                    // Inside quotes a doubled quote stands for one literal quote, so the quoted
                    // text a""b yields a"b, and the scan continues past both quotes.
                    if (at + 1 < n && text[at + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        at += 2;
                        continue;
                    }
                    ++at;
                    closed = true;
                    break;
                }
                field += text[at++];
            }
            if (!closed)
                Refuse(line, QStringLiteral("кавычка открыта и не закрыта: закройте поле кавычкой, а кавычку "
                                            "внутри поля пишите двумя кавычками \"\""));
            // After the closing quote only blanks may come before the bar or the end, so a quoted
            // field can never run on into more unquoted text.
            while (at < n && text[at] == QLatin1Char(' '))
                ++at;
            if (at < n && text[at] != QLatin1Char('|'))
                Refuse(line, QStringLiteral("после закрывающей кавычки стоит %1, а ждётся «|» или конец строки")
                                 .arg(Quoted(text.sliced(at).toString())));
        } else {
            // An unquoted field runs to the next bar, or to the end, and is trimmed. A quote that
            // does not open the field stays an ordinary character.
            const qsizetype bar = text.indexOf(QLatin1Char('|'), at);
            const qsizetype end = bar < 0 ? n : bar;
            field = text.sliced(at, end - at).trimmed().toString();
            at = end;
        }
        fields << field;
        if (at >= n)
            return fields;
        ++at; // the `|`
    }
}

QString QuoteField(const QString& field)
{
    // A field is left bare only when reading it bare gives it back unchanged and, standing first
    // on a line, it could not be taken for a comment or a heading. Anything else is wrapped in
    // quotes with its inner quotes doubled; an empty field becomes two quote marks, which
    // SplitFields reads back as empty.
    const bool plain = !field.isEmpty() && field == field.trimmed() && !field.startsWith(QLatin1Char('"')) &&
                       !field.contains(QLatin1Char('|')) && !field.startsWith(QLatin1Char('#')) &&
                       !field.startsWith(QLatin1Char('['));
    if (plain)
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString JoinFields(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted << QuoteField(f);
    // The blanks around each bar are only for looks, since SplitFields trims them away when
    // reading.
    return quoted.join(QStringLiteral(" | "));
}

// A key's value is kept together with the line it stood on, so later checks can point the teacher
// to that line.
struct Keyed {
    int line = 0;
    QString value;
};

// One item line, already split into fields whose count matches its task's item form.
struct Item {
    int line;
    QStringList fields;
};

// Everything read between one heading and the next. The Section is applied only when it is
// complete, so its keys and items may come in any order; line is the heading's line, used in
// messages about missing keys or items.
struct Section {
    int task = 0;
    int row = 0;
    int line = 0;
    // Keys are matched case-insensitively in ParseTasks but stored under the spelling from Shape,
    // so Key and contains must look them up by that exact spelling.
    QHash<QString, Keyed> keys; // by the key's canonical spelling
    QList<Item> items;
};

// What each task's section holds: its keys (the last one of task 4 may be left out) and the
// fields of its six item lines.
struct Shape {
    QStringList keys;
    QStringList optional;
    // How many item lines the section needs. ParseTasks refuses an extra one as soon as it
    // appears, and Apply refuses too few.
    int items;
    // Also gives the field count: the number of bars plus one, so "компонент | свойство" means two
    // fields.
    QString itemForm;
};

const Shape& ShapeOf(int task)
{
    // Indexed by task minus 1, so task must lie in 1–5, which SectionOf ensures. Task 5 has no
    // item lines, so any line in its section that is not one of its keys is refused.
    static const Shape shapes[] = {
        {{"Свойства"}, {}, 6, "компонент | свойство"},
        {{"Условие", "Заголовок ввода", "Неверный код"}, {}, 6, "надпись | строка кода | начало ответа"},
        {{"Условие", "Коды"}, {}, 6, "вариант | строка кода | окончание ответа"},
        {{"Массив"}, {"Кирпичи"}, 6, "условие | строка кода"},
        {{"Заголовок", "Слова"}, {}, 0, ""},
    };
    return shapes[task - 1];
}

// The canonical heading. Messages use it and TasksText writes it, and SectionOf accepts it back.
QString SectionName(int task, int row) { return QStringLiteral("[Задание %1, %2 ряд]").arg(task).arg(row); }

// "[Задание N, M ряд]" with any case and blanks, the comma optional; {0, 0} for anything else.
std::pair<int, int> SectionOf(QStringView inner)
{
    QString text = inner.toString();
    // Turning commas into blanks lets "[задание 4,2 РЯД]" and "[Задание 4 , 2 ряд]" both split
    // into the four words Задание, 4, 2, ряд, giving task 4 and row 2.
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 4 || words[0].compare(QStringLiteral("Задание"), Qt::CaseInsensitive) != 0 ||
        words[3].compare(QStringLiteral("ряд"), Qt::CaseInsensitive) != 0)
        return {0, 0};
    const std::optional<qint32> task = TryParseDecimal(words[1]);
    const std::optional<qint32> row = TryParseDecimal(words[2]);
    // A task outside 1–5 or a row outside 1–3 gives {0, 0}, which ParseTasks refuses as an unknown
    // section.
    if (!task || !row || *task < 1 || *task > 5 || *row < 1 || *row > 3)
        return {0, 0};
    return {*task, *row};
}

QString Text(int line, const QString& value, int longest, const QString& what, bool mayBeEmpty = false)
{
    // Returns the value unchanged so callers can assign it directly. The what argument names the
    // thing in Russian for the message, and mayBeEmpty lets optional endings and prefixes stay
    // blank.
    if (value.isEmpty() && !mayBeEmpty)
        Refuse(line, QStringLiteral("%1 пусто: впишите его").arg(what));
    if (Length(value) > longest)
        Refuse(line, QStringLiteral("%1 %2 длиннее %3 знаков и не поместится на экране: сократите его")
                         .arg(what, Quoted(value))
                         .arg(longest));
    return value;
}

qint32 Number(int line, const QString& field)
{
    const std::optional<qint32> value = TryParseDecimal(field);
    if (!value)
        Refuse(line, QStringLiteral("%1 — не целое число: пишите цифры, перед ними можно минус").arg(Quoted(field)));
    return *value;
}

// Dereferences the found entry without checking it, so the key must be in the section. Apply has
// checked every required key before dispatching, and the optional «Кирпичи» is asked for only
// after contains.
const Keyed& Key(const Section& s, const QString& key) { return *s.keys.find(key); }

// A count of 0 accepts any number of values; Constructor uses it for the code list. Errors point
// to the key's own line.
QStringList ListOf(const Section& s, const QString& key, int count, const QString& what)
{
    const Keyed& k = Key(s, key);
    const QStringList fields = SplitFields(k.value, k.line);
    if (count > 0 && fields.size() != count)
        Refuse(k.line, QStringLiteral("в строке «%1:» значений через «|» %2, а нужно %3: %4")
                           .arg(key, Count(fields.size()), Count(count), what));
    return fields;
}

QString Single(const Section& s, const QString& key, int longest, const QString& what)
{
    const Keyed& k = Key(s, key);
    const QStringList fields = SplitFields(k.value, k.line);
    // A bare bar would split the value, so "Условие: a | b" is refused here, and the message
    // advises quoting the bar.
    if (fields.size() != 1)
        Refuse(k.line, QStringLiteral("в строке «%1:» одно значение; знак «|» возьмите в кавычки").arg(key));
    return Text(k.line, fields[0], longest, what);
}

CodeMeaning Code(int line, const QString& code, int longest)
{
    // Only the length check matters here, its returned text is dropped: the code stays exactly as
    // written because the pupil must type it character for character. The position in the message
    // is the 1-based one that ParseCodeLine reports.
    Text(line, code, longest, QStringLiteral("строка кода"));
    const CodeLineReading reading = ParseCodeLine(code);
    if (!reading.meaning)
        Refuse(line, QStringLiteral("строка кода %1 не понята: с %2-го знака ожидается %3")
                         .arg(Quoted(code))
                         .arg(reading.position)
                         .arg(reading.problem));
    return *reading.meaning;
}

ElementRule Tallying(int line, const QString& code, int longest)
{
    const CodeMeaning meaning = Code(line, code, longest);
    // Lowest, Highest and List lines are refused here, because the syntax and pyramid tasks work
    // through ElementRule, which holds only a count or a sum.
    if (meaning.form != CodeForm::Count && meaning.form != CodeForm::Sum)
        Refuse(line, QStringLiteral("строка кода %1 здесь должна считать или суммировать: "
                                    "«s:=s+1» или «s:=s+a[i]», можно после «if … then»")
                         .arg(Quoted(code)));
    return meaning.rule();
}

void Matching(const Section& s, MatchingTask& t)
{
    const QStringList properties = ListOf(s, QStringLiteral("Свойства"), 6, QStringLiteral("шесть свойств"));
    const int listLine = Key(s, QStringLiteral("Свойства")).line;
    for (int p = 0; p < 6; ++p) {
        t.properties[p] = Text(listLine, properties[p], Longest::Property, QStringLiteral("свойство"));
        // indexOf finds the first equal entry, so a result below p means the same property
        // appeared earlier. With A, B, A the check at p=2 finds 0 and refuses.
        const int earlier = int(properties.indexOf(properties[p]));
        if (earlier < p)
            Refuse(listLine, QStringLiteral("свойство %1 названо дважды: все шесть должны быть разными").arg(Quoted(properties[p])));
    }
    QHash<QString, int> taken; // property to the line of its component
    for (int c = 0; c < 6; ++c) {
        // Apply has ensured at least six items and ParseTasks refused a seventh, so there are
        // exactly six, each with the two fields of its form.
        const Item& item = s.items[c];
        t.components[c] = Text(item.line, item.fields[0], Longest::Component, QStringLiteral("компонент"));
        const QString& property = item.fields[1];
        // Properties are matched exactly, case included, after SplitFields has trimmed the field.
        const int p = int(properties.indexOf(property));
        if (p < 0)
            Refuse(item.line, QStringLiteral("свойства %1 нет в строке «Свойства:» (строка %2): возьмите одно из шести")
                                  .arg(Quoted(property))
                                  .arg(listLine));
        // With six distinct properties and no property given twice, the six components take all
        // six properties, one each.
        if (taken.contains(property))
            Refuse(item.line, QStringLiteral("свойство %1 уже отдано компоненту в строке %2: у каждого компонента "
                                             "своё свойство, все шесть разные")
                                  .arg(Quoted(property))
                                  .arg(taken[property]));
        taken[property] = item.line;
        for (int d = 0; d < c; ++d) {
            if (t.components[d] == t.components[c])
                Refuse(item.line, QStringLiteral("компонент %1 назван дважды: все шесть должны быть разными")
                                      .arg(Quoted(t.components[c])));
        }
        // Stored 1-based, as TaskSet declares, and TasksText subtracts 1 to write the property's
        // text back.
        t.rightProperty[c] = p + 1;
    }
}

void Syntax(const Section& s, SyntaxTask& t)
{
    t.statement = Single(s, QStringLiteral("Условие"), Longest::SyntaxStatement, QStringLiteral("условие"));
    t.inputTitle = Single(s, QStringLiteral("Заголовок ввода"), Longest::InputTitle, QStringLiteral("заголовок ввода"));
    t.wrongMessage = Single(s, QStringLiteral("Неверный код"), Longest::WrongMessage, QStringLiteral("сообщение"));
    for (int k = 0; k < 6; ++k) {
        const Item& item = s.items[k];
        SyntaxCondition& c = t.conditions[k];
        c.caption = Text(item.line, item.fields[0], Longest::Caption, QStringLiteral("надпись"));
        // The code line is kept exactly as typed; Tallying only checks it and derives the rule
        // that the program computes with.
        c.codeLine = item.fields[1];
        c.rule = Tallying(item.line, c.codeLine, Longest::SyntaxCode);
        c.resultPrefix = Text(item.line, item.fields[2], Longest::ResultPrefix, QStringLiteral("начало ответа"), true);
    }
}

void Constructor(const Section& s, int row, ConstructorTask& t)
{
    // Row 2 is the listing row, whose code lines must print elements; the other rows must compute
    // a count, sum, lowest or highest.
    const bool listing = row == 2;
    t.statement = Single(s, QStringLiteral("Условие"), Longest::ConstructorStatement, QStringLiteral("условие"));
    const int codesLine = Key(s, QStringLiteral("Коды")).line;
    // The list takes any number of entries, and empty ones stay as blank lines of the list. Each
    // non-empty entry is parsed only to check it, with errors pointing to the «Коды» line.
    t.codes = ListOf(s, QStringLiteral("Коды"), 0, QString());
    if (t.codes.size() > Longest::Codes)
        Refuse(codesLine, QStringLiteral("в списке кодов %1 строк, а помещается не больше %2").arg(t.codes.size()).arg(Longest::Codes));
    for (const QString& code : t.codes) {
        if (!code.isEmpty())
            Code(codesLine, code, Longest::ConstructorCode);
    }
    for (int k = 0; k < 6; ++k) {
        const Item& item = s.items[k];
        ConstructorPair& p = t.pairs[k];
        p.task = Text(item.line, item.fields[0], Longest::Variant, QStringLiteral("вариант"));
        const QString& code = item.fields[1];
        p.meaning = Code(item.line, code, Longest::ConstructorCode);
        if (listing && p.meaning.form != CodeForm::List)
            Refuse(item.line, QStringLiteral("в этом ряду строка кода выводит элементы: "
                                             "«if … then memo2.lines.add(inttostr(a[i]))»"));
        if (!listing && p.meaning.form == CodeForm::List)
            Refuse(item.line, QStringLiteral("в этом ряду строка кода вычисляет ответ, а не выводит список: "
                                             "«s:=s+1», «s:=s+a[i]», min или max"));
        // Found by exact text, so a variant's code must match its list entry character for
        // character, case and blanks included; if entries repeat, the first is used. The place is
        // 0-based, and TasksText writes t.codes[p.code] back.
        p.code = int(t.codes.indexOf(code));
        if (p.code < 0)
            Refuse(item.line, QStringLiteral("строки кода %1 нет в списке «Коды:» (строка %2): впишите её туда "
                                             "знак в знак")
                                  .arg(Quoted(code))
                                  .arg(codesLine));
        // A listing needs a heading, while a computed answer's ending may be left empty.
        p.text = listing ? Text(item.line, item.fields[2], Longest::Heading, QStringLiteral("заголовок списка"))
                         : Text(item.line, item.fields[2], Longest::Ending, QStringLiteral("окончание ответа"), true);
    }
}

void Pyramid(const Section& s, PyramidTask& t)
{
    const QStringList array = ListOf(s, QStringLiteral("Массив"), 6, QStringLiteral("шесть чисел"));
    const int arrayLine = Key(s, QStringLiteral("Массив")).line;
    for (int k = 0; k < 6; ++k) {
        t.array[k] = Number(arrayLine, array[k]);
        if (t.array[k] < LowestElement || t.array[k] > HighestElement)
            Refuse(arrayLine, QStringLiteral("число %1 не поместится в своём поле: берите числа от %2 до %3")
                                  .arg(t.array[k])
                                  .arg(LowestElement)
                                  .arg(HighestElement));
    }
    // The default arrangement stays unless «Кирпичи» is present. The used flags refuse any repeat,
    // so 1, 2, 2, … fails at the second 2, and six distinct numbers in 1–6 cover every condition.
    t.bricks = DefaultBricks;
    if (s.keys.contains(QStringLiteral("Кирпичи"))) {
        const QStringList bricks = ListOf(s, QStringLiteral("Кирпичи"), 6, QStringLiteral("шесть номеров условий"));
        const int line = Key(s, QStringLiteral("Кирпичи")).line;
        std::array<bool, 6> used{};
        for (int b = 0; b < 6; ++b) {
            const qint32 c = Number(line, bricks[b]);
            if (c < 1 || c > 6 || used[c - 1])
                Refuse(line, QStringLiteral("на кирпичах 1–6 стоят номера условий от 1 до 6, каждый по разу"));
            used[c - 1] = true;
            t.bricks[b] = c;
        }
    }
    // Each condition's value is computed from this array. Two conditions with the same value are
    // refused because the bricks show only numbers and the pupil could not tell which condition a
    // brick answers.
    QHash<qint32, int> numbers; // value to its condition, 1-based
    for (int k = 0; k < 6; ++k) {
        const Item& item = s.items[k];
        PyramidCondition& c = t.conditions[k];
        c.text = Text(item.line, item.fields[0], Longest::PyramidCondition, QStringLiteral("условие"));
        c.codeLine = item.fields[1];
        c.rule = Tallying(item.line, c.codeLine, Longest::PyramidCode);
        const qint32 value = TallyOf(c.rule, t.array);
        if (numbers.contains(value))
            Refuse(item.line, QStringLiteral("условия %1 и %2 дают одно число %3, и кирпичи не различить: "
                                             "измените массив или условие")
                                  .arg(numbers[value])
                                  .arg(k + 1)
                                  .arg(value));
        numbers[value] = k + 1;
    }
}

void Locomotive(const Section& s, LocomotiveTask& t)
{
    t.heading = Single(s, QStringLiteral("Заголовок"), Longest::LocomotiveHeading, QStringLiteral("заголовок"));
    const QStringList words = ListOf(s, QStringLiteral("Слова"), 5, QStringLiteral("пять слов"));
    const int line = Key(s, QStringLiteral("Слова")).line;
    for (int k = 0; k < 5; ++k) {
        const QString& w = words[k];
        const bool letters = std::all_of(w.begin(), w.end(), [](QChar c) { return c.isLetterOrNumber(); });
        // Requiring at least two characters means the front and back calls below never see an
        // empty word. The previous word has already passed these checks earlier in the loop.
        if (Length(w) < 2 || Length(w) > Longest::Word || !letters)
            Refuse(line, QStringLiteral("слово %1 %2: в слове от 2 до %3 букв или цифр, без пробелов")
                             .arg(k + 1)
                             .arg(Quoted(w))
                             .arg(Longest::Word));
        // The chain compares single UTF-16 units exactly, case included: "кот" may be followed by
        // "торт" because both meet at «т», but not by "Торт".
        if (k > 0 && w.front() != words[k - 1].back())
            Refuse(line, QStringLiteral("слово %1 %2 должно начинаться на «%3», последнюю букву слова %4")
                             .arg(k + 1)
                             .arg(Quoted(w))
                             .arg(words[k - 1].back())
                             .arg(k));
        t.words[k] = w;
    }
}

void Apply(const Section& s, TaskSet& tasks)
{
    // Required keys are checked against the heading's line because a missing key has no line of
    // its own. Too few items are refused here; too many were refused while reading.
    const Shape& shape = ShapeOf(s.task);
    for (const QString& key : shape.keys) {
        if (!s.keys.contains(key))
            Refuse(s.line, QStringLiteral("в разделе %1 нет строки «%2: …»: допишите её")
                               .arg(SectionName(s.task, s.row), key));
    }
    if (s.items.size() < shape.items)
        Refuse(s.line, QStringLiteral("в разделе %1 строк «%2» %3, а нужно %4: допишите недостающие")
                           .arg(SectionName(s.task, s.row), shape.itemForm, Count(s.items.size()), Count(shape.items)));
    // Row 1–3 becomes an index 0–2 into each task's array of three.
    const int r = s.row - 1;
    switch (s.task) {
    case 1: Matching(s, tasks.matching[r]); break;
    case 2: Syntax(s, tasks.syntax[r]); break;
    case 3: Constructor(s, s.row, tasks.constructor[r]); break;
    case 4: Pyramid(s, tasks.pyramid[r]); break;
    case 5: Locomotive(s, tasks.locomotive[r]); break;
    }
}

bool HasControl(const QString& text)
{
    // Tabs are turned into blanks, line ends are removed and comment lines are skipped before this
    // check, so any control character left means the text is not plain.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

// With a line of 0 the message carries no "строка N:" prefix, while line_ still records the value.
TasksRefused::TasksRefused(int line, const QString& problem)
    : Failure(line > 0 ? QStringLiteral("строка %1: %2").arg(line).arg(problem) : problem), line_(line)
{
}

TaskSet ParseTasks(const QByteArray& bytes)
{
    // The size is checked before decoding. TasksFileLimit counts bytes, and the message shows it
    // in whole kilobytes.
    if (bytes.size() > TasksFileLimit)
        Refuse(0, QStringLiteral("файл больше %1 КБ — это не файл заданий").arg(TasksFileLimit / 1024));
    const QString text = DecodeTeacherText(bytes);
    // Starting from the built-in set means a task and row without a section in the file keep their
    // built-in content.
    TaskSet tasks = BuiltInTasks();
    std::optional<Section> section;
    // Remembers every heading, not just the last one, so a repeated section is refused even when
    // other sections stand between the two.
    QHash<std::pair<int, int>, int> seen; // section to the line it was headed on
    int titleLine = 0;
    int number = 0;
    // The counter moves on every line, blank and comment lines included, so messages name the line
    // as an editor counts it. Chopping one trailing CR accepts both LF and CRLF files.
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        ++number;
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        QString line = raw.toString();
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (HasControl(line))
            Refuse(number, QStringLiteral("в строке непечатаемые знаки; сохраните файл как простой текст "
                                          "в кодировке UTF-8 или ANSI"));
        // A heading without a closing bracket gets {0, 0} and so falls into the unknown-section
        // refusal.
        if (line.startsWith(QLatin1Char('['))) {
            const auto [task, row] = line.endsWith(QLatin1Char(']')) ? SectionOf(QStringView(line).sliced(1).chopped(1))
                                                                      : std::pair{0, 0};
            if (task == 0)
                Refuse(number, QStringLiteral("раздел %1 не известен: разделы называются [Задание N, M ряд], "
                                              "N от 1 до 5, M от 1 до 3")
                                   .arg(Quoted(line)));
            if (seen.contains({task, row}))
                Refuse(number, QStringLiteral("раздел %1 уже был в строке %2: оставьте один")
                                   .arg(SectionName(task, row))
                                   .arg(seen[{task, row}]));
            seen[{task, row}] = number;
            // The previous section is applied only once the next heading has passed the duplicate
            // check; a section's own errors therefore appear after its whole text has been read.
            if (section)
                Apply(*section, tasks);
            section = Section{task, row, number, {}, {}};
            continue;
        }
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        // A key needs a colon that is not first and comes before any bar. The item "s:=s+1 | x"
        // yields the unknown key "s", but because it has a bar and the task has items, it is then
        // read as an item line.
        const QString key = colon > 0 && (bar < 0 || colon < bar) ? line.left(colon).trimmed() : QString();
        // Without a colon, indexOf gives -1 and mid(0) returns the whole line. That value is used
        // only for a known key or for «Название».
        const QString value = line.mid(colon + 1).trimmed();
        if (!section) {
            if (key.compare(QStringLiteral("Название"), Qt::CaseInsensitive) != 0)
                Refuse(number, QStringLiteral("до первого раздела [Задание N, M ряд] может стоять только строка "
                                              "«Название: …»"));
            if (titleLine > 0)
                Refuse(number, QStringLiteral("«Название:» уже было в строке %1: оставьте одно").arg(titleLine));
            titleLine = number;
            const QStringList fields = SplitFields(value, number);
            // Quotes or not, one field gives that field's text; with several fields, as in
            // "Название: 8 | Б", the whole value "8 | Б" becomes the title.
            tasks.title = Text(number, fields.size() == 1 ? fields[0] : value, Longest::Title, QStringLiteral("название"));
            continue;
        }
        const Shape& shape = ShapeOf(section->task);
        QString known;
        // The canonical spelling is kept so that a key written in any case is stored once, and a
        // second spelling of it is refused as a repeat.
        for (const QString& k : shape.keys + shape.optional) {
            if (key.compare(k, Qt::CaseInsensitive) == 0)
                known = k;
        }
        if (!known.isEmpty()) {
            if (section->keys.contains(known))
                Refuse(number, QStringLiteral("строка «%1:» уже была в строке %2: оставьте одну")
                                   .arg(known)
                                   .arg(section->keys[known].line));
            section->keys[known] = {number, value};
            continue;
        }
        // A line that is neither a known key nor, where the task has items, a line with a bar is
        // refused. The message lists the section's keys and, if the task has any, its item form.
        if (bar < 0 || shape.items == 0) {
            QStringList keys;
            for (const QString& k : shape.keys + shape.optional)
                keys << QStringLiteral("«%1:»").arg(k);
            Refuse(number, QStringLiteral("%1 — неизвестный ключ: в разделе %2 бывают %3%4")
                               .arg(Quoted(key.isEmpty() ? line : key + QLatin1Char(':')),
                                    SectionName(section->task, section->row), keys.join(QStringLiteral(", ")),
                                    shape.items ? QStringLiteral(" и строки «%1»").arg(shape.itemForm) : QString()));
        }
        const QStringList fields = SplitFields(line, number);
        // The expected field count comes from the form: "надпись | строка кода | начало ответа"
        // has two bars, so three fields.
        const int expected = int(shape.itemForm.count(QLatin1Char('|'))) + 1;
        if (fields.size() != expected)
            Refuse(number, QStringLiteral("полей через «|» %1, а нужно %2: «%3»")
                               .arg(Count(fields.size()), Count(expected), shape.itemForm));
        // A seventh item is refused at its own line, so a section never holds more than its shape
        // allows.
        if (section->items.size() == shape.items)
            Refuse(number, QStringLiteral("лишняя строка: в разделе %1 уже %2 строк «%3»")
                               .arg(SectionName(section->task, section->row), Count(shape.items), shape.itemForm));
        section->items.append({number, fields});
    }
    // The last section has no heading after it, so it is applied here.
    if (section)
        Apply(*section, tasks);
    return tasks;
}

namespace {

QString Numbers(const auto& values)
{
    QStringList texts;
    for (const auto v : values)
        texts << QString::number(v);
    // The same " | " separator as JoinFields, so Numbers' output reads back through ListOf and
    // Number.
    return texts.join(QStringLiteral(" | "));
}

QStringList Texts(const auto& values) { return QStringList(values.begin(), values.end()); }

// Each line of the text gets "# " so ParseTasks skips it when the file is read back.
void Comment(QStringList& out, const QString& text)
{
    for (const QString& line : text.split(QLatin1Char('\n')))
        out << QStringLiteral("# ") + line;
}

const char* const Preamble =
    "Задания марафона. Этот файл читают все десять программ из папки класса.\n"
    "Строка, начатая знаком #, — комментарий; пустые строки не важны.\n"
    "Раздел [Задание N, M ряд] заменяет задание N (1–5) для ряда M (1–3); задание и ряд\n"
    "без раздела остаются встроенными, так что можно оставить только то, что меняете.\n"
    "Поля разделяет знак |, пробелы вокруг поля не считаются. Поле в двойных кавычках\n"
    "сохраняет пробелы, кавычка внутри него пишется дважды: \"\"\"5\"\" и \"\"4\"\" - \".\n"
    "Строки кода: s:=s+1, s:=s+a[i], if <проверка> then s:=s+1 (или s:=s+a[i]);\n"
    "проверки: a[i]=K, a[i]<>K, a[i]<K, a[i]>K, a[i]<=K, a[i]>=K, a[i] mod K=0, a[i] mod K<>0,\n"
    "K-a[i]>=M и две проверки в скобках через and или or: (a[i]>0) and (a[i]<5).\n"
    "Файл с ошибкой не читается целиком: марафон назовёт строку и сыграет встроенные задания.\n"
    "Название: … (необязательно) печатается в итогах марафона.";

} // namespace

QByteArray TasksText(const TaskSet& tasks)
{
    QStringList out;
    Comment(out, QString::fromUtf8(Preamble));
    // Without a title, a commented-out sample line is written, so reading the file back keeps the
    // title empty.
    if (tasks.title.isEmpty())
        out << QStringLiteral("# Название: Массивы, 8Б класс");
    else
        out << QStringLiteral("Название: ") + QuoteField(tasks.title);
    for (int r = 0; r < 3; ++r) {
        const MatchingTask& t = tasks.matching[r];
        out << QString();
        Comment(out, QStringLiteral("Задание 1: соответствие свойств. «Свойства:» — шесть разных свойств в порядке списка\n"
                                    "(до %1 знаков); затем шесть строк «компонент | его свойство».")
                         .arg(Longest::Property));
        out << SectionName(1, r + 1) << QStringLiteral("Свойства: ") + JoinFields(Texts(t.properties));
        for (int c = 0; c < 6; ++c)
            out << JoinFields({t.components[c], t.properties[t.rightProperty[c] - 1]});
    }
    for (int r = 0; r < 3; ++r) {
        const SyntaxTask& t = tasks.syntax[r];
        out << QString();
        Comment(out, QStringLiteral("Задание 2: код и синтаксис. «Условие:» над списком (до %1 знаков), «Заголовок ввода:»\n"
                                    "окна, что просит элемент, «Неверный код:» — ответ на неверную строку; затем шесть\n"
                                    "строк «надпись | строка кода, которую вводят знак в знак | начало ответа».")
                         .arg(Longest::SyntaxStatement));
        out << SectionName(2, r + 1) << QStringLiteral("Условие: ") + QuoteField(t.statement)
            << QStringLiteral("Заголовок ввода: ") + QuoteField(t.inputTitle)
            << QStringLiteral("Неверный код: ") + QuoteField(t.wrongMessage);
        for (const SyntaxCondition& c : t.conditions)
            out << JoinFields({c.caption, c.codeLine, c.resultPrefix});
    }
    for (int r = 0; r < 3; ++r) {
        const ConstructorTask& t = tasks.constructor[r];
        out << QString();
        Comment(out, r == 1 ? QStringLiteral("Задание 3, конструктор: «Условие:», «Коды:» — список строк кода (пустые поля\n"
                                             "дают пустые строки списка); затем шесть строк «вариант | его строка кода из списка |\n"
                                             "заголовок списка». В этом ряду строки кода выводят элементы:\n"
                                             "if <проверка> then memo2.lines.add(inttostr(a[i])).")
                            : QStringLiteral("Задание 3, конструктор: «Условие:», «Коды:» — список строк кода (пустые поля\n"
                                             "дают пустые строки списка); затем шесть строк «вариант | его строка кода из списка |\n"
                                             "окончание ответа». Кроме счёта и суммы годятся if a[i]<min then min:=a[i] и\n"
                                             "if a[i]>max then max:=a[i]."));
        out << SectionName(3, r + 1) << QStringLiteral("Условие: ") + QuoteField(t.statement)
            << QStringLiteral("Коды: ") + JoinFields(t.codes);
        for (const ConstructorPair& p : t.pairs)
            out << JoinFields({p.task, t.codes[p.code], p.text});
    }
    for (int r = 0; r < 3; ++r) {
        const PyramidTask& t = tasks.pyramid[r];
        out << QString();
        Comment(out, QStringLiteral("Задание 4: пирамида. «Массив:» — шесть чисел от %1 до %2; затем шесть строк\n"
                                    "«условие | строка кода». Числа на кирпичах программа вычисляет сама, у всех условий\n"
                                    "они должны быть разными. «Кирпичи:» (необязательно) — номер условия на кирпичах 1–6.")
                         .arg(LowestElement)
                         .arg(HighestElement));
        out << SectionName(4, r + 1) << QStringLiteral("Массив: ") + Numbers(t.array)
            << QStringLiteral("Кирпичи: ") + Numbers(t.bricks);
        for (const PyramidCondition& c : t.conditions)
            out << JoinFields({c.text, c.codeLine});
    }
    for (int r = 0; r < 3; ++r) {
        const LocomotiveTask& t = tasks.locomotive[r];
        out << QString();
        Comment(out, QStringLiteral("Задание 5: паровоз. «Заголовок:» и «Слова:» — пять слов (до %1 букв), каждое\n"
                                    "начинается на последнюю букву предыдущего; первую букву программа покажет сама.")
                         .arg(Longest::Word));
        out << SectionName(5, r + 1) << QStringLiteral("Заголовок: ") + QuoteField(t.heading)
            << QStringLiteral("Слова: ") + JoinFields(Texts(t.words));
    }
    // Lines end in CRLF, including the last; ParseTasks chops the CR when reading. A UTF-8 byte
    // order mark goes before the text.
    return QByteArrayLiteral("\xEF\xBB\xBF") + (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

namespace {

// The file name is turned into the local 8-bit form that the POSIX calls take.
QByteArray EncodedName() { return QFile::encodeName(TasksFileName); }

TasksReading Refused(TasksReading reading, const QString& reason)
{
    // The reading arrives by value with its stamp already set, so a refused reading keeps that
    // stamp while the tasks fall back to the built-in set.
    reading.tasks = BuiltInTasks();
    reading.source = TasksSource::Refused;
    reading.problem = QStringLiteral("Задания не прочитаны из файла «%1»: %2.\n"
                                     "Марафон играет встроенные задания. Исправьте файл в текстовом редакторе "
                                     "или удалите его.")
                          .arg(TasksFileName, reason);
    return reading;
}

} // namespace

TasksStamp StampOfTasksFile() { return StampOfName(EncodedName()); }

TasksReading ReadTasksFile()
{
    TasksReading reading;
    reading.tasks = BuiltInTasks();
    const TeacherFile file = ReadTeacherFile(
        EncodedName(), TasksFileLimit, QStringLiteral("файл больше %1 КБ — это не файл заданий").arg(TasksFileLimit / 1024));
    // A missing file is not a problem: the built-in tasks come back with no message and no stamp.
    if (file.missing)
        return reading;
    // Taken before the read: a change made while reading shows as a change at the next look.
    reading.stamp = file.opened ? StampOf(file.info) : StampOfTasksFile();
    // The stamp is set before this return, so a file that cannot be read still carries the stamp
    // taken when it was seen.
    if (!file.read)
        return Refused(reading, file.refusal);
    try {
        reading.tasks = ParseTasks(file.bytes);
        reading.source = TasksSource::File;
    } catch (const TasksRefused& refused) {
        // Whatever ParseTasks refused reaches the teacher through Refused, and no partly parsed
        // set is ever returned.
        return Refused(reading, refused.description());
    }
    return reading;
}

std::optional<QByteArray> TasksFileBytes()
{
    // Raw bytes with no parsing and no refusal text. Any failure to read gives nullopt, which says
    // nothing about whether the file exists.
    const TeacherFile file = ReadTeacherFile(EncodedName(), TasksFileLimit, QString());
    if (!file.read)
        return std::nullopt;
    return file.bytes;
}

bool WriteTasksTemplate(const QString& path, bool replace)
{
    const QFileInfo target(path);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray name = QFile::encodeName(target.fileName());
    const auto fail = [&](int error) {
        throw Failure(QStringLiteral("Образец заданий не записан в «%1»: %2.").arg(path, SystemReason(error)));
    };
    // The folder is opened once, and every later call is relative to it, so the temporary and the
    // final name always lie in the same folder.
    Fd dir(Retry([&] { return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!dir)
        fail(errno);
    // A temporary left by an earlier attempt is removed first. O_EXCL and O_NOFOLLOW then refuse
    // any file or link that appears at that name in between.
    const QByteArray temporary = "." + name + ".new";
    ::unlinkat(dir.get(), temporary.constData(), 0);
    Fd file(Retry([&] {
        return ::openat(dir.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }));
    if (!file)
        fail(errno);
    const QByteArray text = TasksText(BuiltInTasks());
    // Write, sync and close run in that order and each only if the step before succeeded, so error
    // holds the first failure.
    int error = WriteWhole(file.get(), text.constData(), text.size());
    if (error == 0)
        error = Sync(file.get());
    if (error == 0)
        error = file.close();
    // Rename replaces an existing file in one step. Link fails with EEXIST when the name is taken,
    // which leaves the teacher's file untouched.
    if (error == 0) {
        // Without replace, an existing file of the teacher's stays as it is.
        const int renamed = replace ? ::renameat(dir.get(), temporary.constData(), dir.get(), name.constData())
                                    : ::linkat(dir.get(), temporary.constData(), dir.get(), name.constData(), 0);
        if (renamed != 0)
            error = errno;
    }
    ::unlinkat(dir.get(), temporary.constData(), 0);
    // An existing file without replace is reported as false rather than as a failure.
    if (error == EEXIST && !replace)
        return false;
    if (error != 0)
        fail(error);
    // Syncs the folder so the new name is stored too; the result of this last step is not checked.
    Sync(dir.get());
    return true;
}
