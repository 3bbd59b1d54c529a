/*
 * Reads and writes the class roster text. ParseRoster turns a file's bytes into RosterRows rows of
 * names and an optional group code, and refuses the whole file through RosterRefused, with the
 * line at fault where there is one. RosterText writes a roster back with comment lines, the group
 * line and every row header. NameProblem refuses a typed name for the reasons a line would be
 * misread: a comment, header or group line, too long, or holding a control character.
 * TicksFollowingNames carries ticks from old lists to new ones by name.
 */
#include "roster.h"

#include "teachertext.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace {

// Put before the UTF-8 text by RosterText.
const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The number a header line names ("1 ряд", "ряд 1", "2 Ряд:", "РЯД  3 :" and so on), 0 for a
// line that is no header at all, -1 for a header of a row that does not exist: "4 ряд" is no
// pupil's name either. Read by hand, since a regular expression would cost marathon's start
// more than the whole file does.
int HeaderRow(const QString& line)
{
    static const QString word = QStringLiteral("ряд");
    QStringView rest = QStringView(line).trimmed();
    if (rest.endsWith(QLatin1Char(':')))
        rest = rest.chopped(1).trimmed();
    // Example: "РЯД  3 :" loses its colon and blanks, starts with the word and leaves "3", giving
    // 3. "Рядов Иван" also starts with the word but leaves "ов Иван", no number, so 0: a name.
    QStringView digits;
    if (rest.startsWith(word, Qt::CaseInsensitive))
        digits = rest.sliced(word.size()).trimmed();
    else if (rest.endsWith(word, Qt::CaseInsensitive))
        digits = rest.chopped(word.size()).trimmed();
    const bool number = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!number)
        return 0;
    bool ok = false;
    const int row = digits.toInt(&ok);
    // Digits too many for an int fail toInt and, like "4 ряд" or "0 ряд", give -1.
    return ok && row >= 1 && row <= RosterRows ? row : -1;
}

bool IsComment(const QString& line) { return line.startsWith(QLatin1Char('#')); }

// The group code of a line "Класс: 9А" (any case, blanks before the colon), nothing for any
// other line.
std::optional<QString> GroupLine(const QString& line)
{
    static const QString word = QStringLiteral("класс");
    if (!line.startsWith(word, Qt::CaseInsensitive))
        return std::nullopt;
    // "Классный" leaves "ный", which has no colon, so it is no group line; "Класс:" alone returns
    // an empty code, which ParseRoster refuses.
    const QStringView rest = QStringView(line).sliced(word.size()).trimmed();
    if (!rest.startsWith(QLatin1Char(':')))
        return std::nullopt;
    return rest.sliced(1).trimmed().toString();
}

// Characters, not UTF-16 units: a letter outside the basic plane is one letter to a teacher.
qsizetype Length(const QString& name)
{
    qsizetype length = 0;
    for (const QChar c : name)
        length += c.isLowSurrogate() ? 0 : 1;
    return length;
}

bool HasControl(const QString& text)
{
    for (const QChar c : text) {
        // In ParseRoster tabs have already become spaces and '\r' and '\n' are gone, so what is
        // found here is some other control character.
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

QString Quoted(const QString& text)
{
    constexpr int Shown = 30;
    // Cut at 30 UTF-16 units, so a long line keeps the box short.
    return QStringLiteral("«%1»").arg(text.size() > Shown ? text.left(Shown) + QStringLiteral("…") : text);
}

} // namespace

Roster SampleRoster()
{
    return {{
        QStringList{"Алексеев Иван", "Белова Мария", "Васильев Пётр", "Григорьева Анна", "Дмитриев Олег", "Егорова Ольга"},
        QStringList{"Жуков Артём", "Зайцева Нина", "Иванов Денис", "Ковалёва Юлия", "Лебедев Антон", "Морозова Ирина"},
        QStringList{"Никитин Максим", "Орлова Дарья", "Павлов Сергей", "Романова Елена", "Соколов Кирилл", "Титова Вера"},
    }};
}

RosterRefused::RosterRefused(int line, const QString& problem)
    : Failure(line > 0 ? QStringLiteral("строка %1: %2").arg(line).arg(problem) : problem), line_(line)
{
}

QString TooLargeForRoster()
{
    // Whole kilobytes, rounded down by integer division.
    return QStringLiteral("файл больше %1 КБ, а список класса так велик не бывает").arg(RosterFileLimit / 1024);
}

QString DecodeRosterText(const QByteArray& bytes)
{
    return DecodeTeacherText(bytes);
}

Roster ParseRoster(const QByteArray& bytes)
{
    // Checked on the raw bytes, so an oversized file is never decoded.
    if (bytes.size() > RosterFileLimit)
        throw RosterRefused(0, TooLargeForRoster());
    const QString text = DecodeRosterText(bytes);
    Roster roster;
    std::array<int, RosterRows> headedAt {};
    int row = 0;
    int firstOrphan = 0;
    int groupAt = 0;
    int number = 0;
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        // Counts every line, blank and comment ones included, so a message names the line a text
        // editor shows.
        ++number;
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        // Normalized before the comment test, so an indented comment or name reads the same as one
        // at the margin.
        const QString line = NormalizedName(raw.toString());
        if (line.isEmpty() || IsComment(line))
            continue;
        // Checked before the group and header tests, so a control character refuses a line
        // whatever else it is.
        if (HasControl(line))
            throw RosterRefused(number, QStringLiteral("в строке непечатаемые знаки; сохраните список как простой текст "
                                                      "в кодировке UTF-8 или ANSI"));
        if (const std::optional<QString> group = GroupLine(line)) {
            // The group may stand anywhere, but only once.
            if (groupAt > 0)
                throw RosterRefused(number, QStringLiteral("строка «Класс:» уже была в строке %1").arg(groupAt));
            if (group->isEmpty() || Length(*group) > MaxGroupLength)
                throw RosterRefused(number, QStringLiteral("после «Класс:» пишут код группы от 1 до %1 знаков, "
                                                          "например «Класс: 9А»")
                                                .arg(MaxGroupLength));
            roster.group = *group;
            groupAt = number;
            continue;
        }
        const int header = HeaderRow(line);
        if (header < 0)
            throw RosterRefused(number, QStringLiteral("%1 — в классе три ряда, от 1 до 3").arg(Quoted(line)));
        if (header > 0) {
            // Headers may come in any order and a row may stay empty, but a row may be started
            // only once.
            if (headedAt[header - 1] > 0)
                throw RosterRefused(number, QStringLiteral("«%1 ряд» уже начат в строке %2").arg(header).arg(headedAt[header - 1]));
            headedAt[header - 1] = number;
            row = header;
            continue;
        }
        if (row == 0) {
            // Said only once it is known that the file has headers at all.
            if (firstOrphan == 0)
                firstOrphan = number;
            continue;
        }
        if (Length(line) > MaxNameLength)
            throw RosterRefused(number, QStringLiteral("имя длиннее %1 знаков").arg(MaxNameLength));
        QStringList& names = roster.rows[row - 1];
        // A name may repeat within a row; only the count is capped.
        if (names.size() == MaxNamesInRow)
            throw RosterRefused(number, QStringLiteral("в ряду больше %1 имён").arg(MaxNamesInRow));
        names.append(line);
    }
    // row is still 0 only when no header was ever seen, an empty file included, and this error
    // wins over the orphan one.
    if (row == 0)
        throw RosterRefused(0, QStringLiteral("в файле нет ни одной строки «1 ряд», «2 ряд» или «3 ряд»"));
    // Reported at the first name that had no header above it.
    if (firstOrphan > 0)
        throw RosterRefused(firstOrphan, QStringLiteral("имя стоит раньше первой строки «1 ряд», «2 ряд» или «3 ряд»"));
    return roster;
}

QByteArray RosterText(const Roster& roster)
{
    // Both lines begin with '#', so ParseRoster skips them on reading back.
    QString text = QStringLiteral("# Список класса: под строкой «1 ряд», «2 ряд» или «3 ряд» — ученики этого ряда,\r\n"
                                  "# по одному в строке (не больше %1 в ряду, имя — не длиннее %2 знаков).\r\n")
                       .arg(MaxNamesInRow)
                       .arg(MaxNameLength);
    if (!roster.group.isEmpty())
        text += QStringLiteral("\r\nКласс: %1\r\n").arg(roster.group);
    // Every header is written even for an empty row, so the file always has the headers
    // ParseRoster demands.
    for (int row = 0; row < RosterRows; ++row) {
        text += QStringLiteral("\r\n%1 ряд\r\n").arg(row + 1);
        for (const QString& name : roster.rows[row])
            text += name + QStringLiteral("\r\n");
    }
    return Bom + text.toUtf8();
}

QString NormalizedName(const QString& typed)
{
    QString name = typed;
    name.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return name.trimmed();
}

QString ShortName(const QString& name)
{
    // Split at spaces only, dropping empty parts, so runs of blanks count as one; a single word
    // gives the name back unchanged.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return name;
    QString shortName = words.first();
    // Example: "Римская-Корсакова Анна-Мария" keeps the surname whole and gives "Римская-Корсакова
    // А.-М."; a word with no letter, such as "2", adds nothing.
    for (qsizetype i = 1; i < words.size(); ++i) {
        QStringList initials;
        for (const QString& part : words[i].split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
            const auto letter = std::find_if(part.begin(), part.end(), [](QChar c) { return c.isLetter(); });
            if (letter != part.end())
                initials += QString(*letter) + QLatin1Char('.');
        }
        if (!initials.isEmpty())
            shortName += QLatin1Char(' ') + initials.join(QLatin1Char('-'));
    }
    return shortName;
}

QString NameProblem(const QString& name)
{
    // Checked in this order; an empty result means the name is accepted.
    if (name.isEmpty())
        return QStringLiteral("Имя не может быть пустым. Чтобы убрать ученика из списка, выберите его и нажмите Delete.");
    if (IsComment(name))
        return QStringLiteral("Имя не может начинаться с «#»: в файле списка так начинаются пояснения.");
    // Not 0 rather than above 0, so "4 ряд", which ParseRoster refuses, is refused as a name too.
    if (HeaderRow(name) != 0)
        return QStringLiteral("«%1» — так в файле списка начинается ряд, а не имя ученика.").arg(name);
    if (GroupLine(name))
        return QStringLiteral("«%1» — так в файле списка записан класс, а не имя ученика.").arg(name);
    if (Length(name) > MaxNameLength)
        return QStringLiteral("Имя длиннее %1 знаков (в нём %2): сократите его.").arg(MaxNameLength).arg(Length(name));
    if (HasControl(name))
        return QStringLiteral("В имени есть непечатаемый знак: наберите имя заново.");
    return {};
}

// Each old tick is used once, matched to the same name in order. Example: before Анна ticked,
// Олег, Анна unticked; after Анна, Анна, Вера gives true, false, false. A name not in before gets
// no tick.
QList<bool> TicksFollowingNames(const QList<ShownPupil>& before, const QStringList& after)
{
    QHash<QString, QList<bool>> ticksOf;
    for (const ShownPupil& pupil : before)
        ticksOf[pupil.name].append(pupil.ticked);
    QList<bool> ticks;
    ticks.reserve(after.size());
    for (const QString& name : after) {
        QList<bool>& left = ticksOf[name];
        ticks.append(!left.isEmpty() && left.takeFirst());
    }
    return ticks;
}
