/*
 * Builds the built-in TaskSet: three rows each of the matching, syntax, constructor, pyramid and
 * locomotive tasks. It also computes the values that pyramid and locomotive tasks derive from
 * their data. Every built-in code line goes through ParseCodeLine, so a condition's rule comes
 * from the same parser that reads a teacher's tasks file. BuiltInTasks builds the set once, on
 * first use, and hands out references to it.
 */
#include "task_set.h"


namespace {

// A built-in line always parses; its meaning comes from the same parser a teacher's line goes
// through, so the two can never disagree.
CodeMeaning Meaning(const char* line)
{
    const CodeLineReading reading = ParseCodeLine(QString::fromUtf8(line));
    // Q_ASSERT checks only in debug builds; in other builds a line that failed to parse yields a
    // default CodeMeaning through value_or.
    Q_ASSERT(reading.meaning);
    return reading.meaning.value_or(CodeMeaning{});
}

SyntaxCondition Syntax(const char* caption, const char* code, const char* prefix)
{
    // Keeps the caption, the code text shown, the rule parsed from that code and the prefix placed
    // before the result.
    return {QString::fromUtf8(caption), QString::fromUtf8(code), Meaning(code).rule(), QString::fromUtf8(prefix)};
}

ConstructorPair Pair(const char* task, int code, const QStringList& codes, const char* text)
{
    // code is an index into codes, and the meaning is parsed from codes[code]; for example, index
    // 1 of codes1 parses "if a[i]=0 then s:=s+1". The index must lie inside the list.
    return {QString::fromUtf8(task), code, Meaning(codes[code].toUtf8().constData()), QString::fromUtf8(text)};
}

PyramidCondition Brick(const char* text, const char* code)
{
    // A pyramid condition keeps its wording and code together with the rule parsed from that code.
    return {QString::fromUtf8(text), QString::fromUtf8(code), Meaning(code).rule()};
}

std::array<QString, 6> Six(std::initializer_list<const char*> texts)
{
    // Fills the array in order; it takes at most six texts, and fewer leave the remaining entries
    // as empty strings.
    std::array<QString, 6> six;
    int k = 0;
    for (const char* t : texts)
        six[k++] = QString::fromUtf8(t);
    return six;
}

QStringList List(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

TaskSet Make()
{
    TaskSet t;
    // Each matching task holds two six-word lists and a third array of six 1-based numbers, a
    // permutation of 1..6.
    t.matching = {{
        {Six({"LINES", "INTERVAL", "TEXT", "PICTURE", "KIND", "CHECKED"}),
         Six({"EDIT", "BITBTN", "CHECKBOX", "IMAGE", "MEMO", "TIMER"}), {3, 5, 6, 4, 1, 2}},
        {Six({"ITEMS", "GLYPH", "INTERVAL", "ICON", "WORDWRAP", "CHECKED"}),
         Six({"FORM", "RADIOBUTTON", "LABEL", "SPEEDBUTTON", "LISTBOX", "TIMER"}), {4, 6, 5, 2, 1, 3}},
        {Six({"LINES", "ITEMS", "TABPOSITION", "TEXT", "STRETCH", "KIND"}),
         Six({"BITBTN", "COMBOBOX", "MAINMENU", "IMAGE", "MEMO", "PAGECONTROL"}), {6, 4, 2, 5, 1, 3}},
    }};

    // Each syntax task holds its caption, the next-button text, the wrong-answer text and six
    // conditions, each with its own code line.
    t.syntax[0] = {QStringLiteral("Имеется ведомость оценок по предмету ОАиП группы 507т. Вывести:"),
                   QStringLiteral("Следующий элемент"), QStringLiteral("НЕПРАВИЛЬНЫЙ КОД!"),
                   {{
                       Syntax("Кол-во отличников", "if a[i]=5 then s:=s+1", "ОТЛИЧНИКОВ - "),
                       Syntax("Кол-во ударников", "if a[i]=4 then s:=s+1", "УДАРНИКОВ - "),
                       Syntax("Кол-во троечников", "if a[i]=3 then s:=s+1", "ТРОЕЧНИКОВ - "),
                       Syntax("Кол-во неуспевающих", "if a[i]=2 then s:=s+1", "НЕУСПЕВАЮЩИХ - "),
                       Syntax("Кол-во 4 и 5", "if (a[i]=4) or (a[i]=5) then s:=s+1", "\"5\" и \"4\" - "),
                       Syntax("Кол-во 3 и 4", "if (a[i]=3) or (a[i]=4) then s:=s+1", "\"3\" и \"4\" - "),
                   }}};
    // The age condition is judged in the year the task was written.
    t.syntax[1] = {QStringLiteral("Имеются сведения по годам рождения по предмету ОАиП группы 507т. Вывести:"),
                   QStringLiteral("Следующий год рождения"), QStringLiteral("НЕПРАВИЛЬНО!"),
                   {{
                       Syntax("Кол-во студентов 1996г.р.", "if a[i]=1996 then s:=s+1", "СТУДЕНТОВ 1996г.р.- "),
                       Syntax("Кол-во студентов 1997г.р.", "if a[i]=1997 then s:=s+1", "СТУДЕНТОВ 1997г.р. - "),
                       Syntax("Кол-во студентов 1998г.р.", "if a[i]=1998 then s:=s+1", "СТУДЕНТОВ 1998г.р. - "),
                       Syntax("Кол-во студентов 1996-1997г.р.", "if (a[i]=1996) or (a[i]=1997) then s:=s+1",
                              "СТУДЕНТОВ 1996-1997г.р. - "),
                       Syntax("Кол-во студентов 1997-1998г.р.", "if (a[i]=1997) or (a[i]=1998) then s:=s+1",
                              "СТУДЕНТОВ 1997-1998г.р. - "),
                       Syntax("Кол-во совершеннолетних", "if 2015-a[i]>=18 then s:=s+1", "Совершеннолетних СТУДЕНТОВ - "),
                   }}};
    // Several of these lines count days (s:=s+1) and others add the element itself (s:=s+a[i]);
    // the last one has no if at all.
    t.syntax[2] = {QStringLiteral("Имеются сведения о прибыли и убытках торговли за неделю. Вывести:"),
                   QStringLiteral("Следующий элемент"), QStringLiteral("НЕПРАВИЛЬНО!"),
                   {{
                       Syntax("Кол-во прибыльных дней", "if a[i]>0 then s:=s+1", "Прибыльных дней - "),
                       Syntax("Кол-во убыточных дней", "if a[i]<0 then s:=s+1", "Убыточных дней - "),
                       Syntax("Кол-во нулевых дней", "if a[i]=0 then s:=s+1", "Нулевых дней - "),
                       Syntax("Сумма расходов", "if a[i]<0 then s:=s+a[i]", "Сумма убытков - "),
                       Syntax("Сумма прихода", "if a[i]>0 then s:=s+a[i]", "Сумма прибыли - "),
                       Syntax("Доход магазина", "s:=s+a[i]", "Доход магазина - "),
                   }}};

    // codes1 ends in two empty entries; the Pair calls below only index 0..5, so the empty strings
    // are never parsed.
    const QStringList codes1 = List({"if a[i]<10 then s:=s+a[i]", "if a[i]=0 then s:=s+1", "if a[i]=10 then s:=s+1",
                                     "if a[i]<0 then s:=s+a[i]", "if a[i]>10 then s:=s+a[i]", "if a[i]>0 then s:=s+a[i]",
                                     "", ""});
    // Each Pair picks its code by index; for example, "сумма расходов" uses index 3, "if a[i]<0
    // then s:=s+a[i]".
    t.constructor[0] = {QStringLiteral("Известны приход и расход магазина за N дней. "), codes1,
                        {{
                            Pair("Вычислить количество пустых дней", 1, codes1, " дней"),
                            Pair("Вычислить сумму расходов", 3, codes1, ""),
                            Pair("Вычислить сумму прихода", 5, codes1, ""),
                            Pair("Вычислить количество дней продажи по цене 10$", 2, codes1, " дней"),
                            Pair("Вычислить приход от продажи по цене больше 10$", 4, codes1, ""),
                            Pair("Вычислить приход от продажи по цене меньше 10$", 0, codes1, ""),
                        }}};
    // Some lines have two blanks after then; the parser skips blanks between tokens, so they read
    // the same as the others.
    const QStringList codes2 = List({"if a[i]<0 then memo2.lines.add(inttostr(a[i]))",
                                     "if a[i] mod 2=0 then memo2.lines.add(inttostr(a[i]))",
                                     "if a[i] mod 2<>0 then  memo2.lines.add(inttostr(a[i]))",
                                     "if a[i] mod 3=0 then  memo2.lines.add(inttostr(a[i]))",
                                     "if a[i] mod 5=0 then  memo2.lines.add(inttostr(a[i]))",
                                     "if a[i]>0 then  memo2.lines.add(inttostr(a[i]))"});
    t.constructor[1] = {QStringLiteral("Дан массив чисел. Вывести его элементы по заданному условию. "), codes2,
                        {{
                            Pair("Вывести элементы, кратные 3", 3, codes2, "Кратные 3:"),
                            Pair("Вывести положительные элементы", 5, codes2, "Положительные:"),
                            Pair("Вывести четные элементы", 1, codes2, "Четные:"),
                            Pair("Вывести элементы, кратные 5", 4, codes2, "Кратные 5:"),
                            Pair("Вывести отрицательные элементы", 0, codes2, "Отрицательные:"),
                            Pair("Вывести нечетные элементы", 2, codes2, "Нечетные:"),
                        }}};
    // Indexes 1 and 3 are the min and max update lines, which the parser reads through its own
    // Extreme path rather than as a condition with an action.
    const QStringList codes3 = List({"if a[i]<0 then s:=s+1", "if a[i]<min then min:=a[i]",
                                     "if (a[i]>0) and (a[i]<5) then s:=s+1", "if a[i]>max then max:=a[i]",
                                     "if a[i]>0 then s:=s+1", "if (a[i]>-5) and (a[i]<0) then s:=s+1"});
    t.constructor[2] = {QStringLiteral("Известна температура  воздуха за  неделю. Выполни задания:"), codes3,
                        {{
                            Pair("Вычислить самую низкую t ", 1, codes3, " самая низкая t"),
                            Pair("Вычислить самую высокую t", 3, codes3, " самая высокая t"),
                            Pair("Вычислить t от -5 до 0", 5, codes3, " дней"),
                            Pair("Вычислить t от 0 до 5", 2, codes3, " дней"),
                            Pair("Вычислить количество теплых дней", 4, codes3, " теплых дней"),
                            Pair("Вычислить количество холодных дней", 0, codes3, " холодных дней"),
                        }}};

    // Each pyramid holds an array, six conditions and bricks, where bricks[b] is the 1-based
    // condition whose tally brick b + 1 shows. Here brick 1 shows condition 2 and brick 2 shows
    // condition 6.
    t.pyramid[0] = {{11, -8, 3, 14, -5, 6},
                    {{
                        Brick("Количество нечетных чисел", "if a[i] mod 2<>0 then s:=s+1"),
                        Brick("Сумма положительных чисел", "if a[i]>0 then s:=s+a[i]"),
                        Brick("Количество чисел, кратных 3", "if a[i] mod 3=0 then s:=s+1"),
                        Brick("Сумма четных чисел", "if a[i] mod 2=0 then s:=s+a[i]"),
                        Brick("Количество чисел, не кратных 5", "if a[i] mod 5<>0 then s:=s+1"),
                        Brick("Сумма отрицательных чисел", "if a[i]<0 then s:=s+a[i]"),
                    }},
                    {2, 6, 4, 1, 3, 5}};
    // bricks {2, 5, 6, 4, 1, 3} inverts, through rightBrick, to {5, 1, 6, 4, 2, 3}, so condition 1
    // is answered by brick 5.
    t.pyramid[1] = {{-8, 7, 3, 10, -4, 15},
                    {{
                        Brick("Сумма нечетных чисел", "if a[i] mod 2<>0 then s:=s+a[i]"),
                        Brick("Количество положительных чисел", "if a[i]>0 then s:=s+1"),
                        Brick("Сумма  чисел, кратных 3", "if a[i] mod 3=0 then s:=s+a[i]"),
                        Brick("Количество четных чисел", "if a[i] mod 2=0 then s:=s+1"),
                        Brick("Сумма чисел, не кратных 5", "if a[i] mod 5<>0 then s:=s+a[i]"),
                        Brick("Количество отрицательных чисел", "if a[i]<0 then s:=s+1"),
                    }},
                    {2, 5, 6, 4, 1, 3}};
    t.pyramid[2] = {{15, -8, 6, 11, -2, 5},
                    {{
                        Brick("Количество чисел, кратных 3", "if a[i] mod 3=0 then s:=s+1"),
                        Brick("Сумма четных чисел", "if a[i] mod 2=0 then s:=s+a[i]"),
                        Brick("Количество чисел, не кратных 5", "if a[i] mod 5<>0 then s:=s+1"),
                        Brick("Сумма отрицательных чисел", "if a[i]<0 then s:=s+a[i]"),
                        Brick("Количество нечетных чисел", "if a[i] mod 2<>0 then s:=s+1"),
                        Brick("Сумма положительных чисел", "if a[i]>0 then s:=s+a[i]"),
                    }},
                    {5, 2, 6, 4, 1, 3}};

    // Each locomotive task holds a title and five component words; tails() drops the first letter
    // of each.
    t.locomotive = {{
        {QStringLiteral("Составь паровоз из цепочки компонентов"),
         {"SHAPE", "EDIT", "TIMER", "RADIOGROUP", "PANEL"}},
        {QStringLiteral("Составь паровоз из цепочки компонентов"),
         {"MEDIAPLAYER", "RICHEDIT", "TIMER", "RADIOGROUP", "POPUPMENU"}},
        {QStringLiteral("Сосотавь паровоз из цепочки компонентов"),
         {"WEBBROWSER", "RADIOGROUP", "PANEL", "LABEL", "LISTBOX"}},
    }};
    return t;
}

} // namespace

const TaskSet& BuiltInTasks()
{
    // A function-local static is built on the first call, and C++ makes that first build run once
    // even across threads.
    static const TaskSet tasks = Make();
    return tasks;
}

QString TasksName(const TaskSet& tasks)
{
    // An empty title stands for the built-in set; any other title is shown inside «».
    return tasks.title.isEmpty() ? QStringLiteral("встроенные задания") : QStringLiteral("«%1»").arg(tasks.title);
}

std::array<qint32, 6> PyramidTask::brickNumbers() const
{
    std::array<qint32, 6> numbers{};
    // Brick b shows the tally of condition bricks[b] over the array; with pyramid[0], numbers[0]
    // is the tally of condition 2.
    for (int b = 0; b < 6; ++b)
        numbers[b] = TallyOf(conditions[bricks[b] - 1].rule, array);
    return numbers;
}

std::array<int, 6> PyramidTask::rightBrick() const
{
    std::array<int, 6> right{};
    // Inverts bricks: right[c - 1] is the brick showing condition c. For bricks {2, 6, 4, 1, 3, 5}
    // this gives {4, 1, 5, 3, 6, 2}. It relies on bricks holding each of 1..6 exactly once.
    for (int b = 0; b < 6; ++b)
        right[bricks[b] - 1] = b + 1;
    return right;
}

std::array<QString, 5> LocomotiveTask::tails() const
{
    std::array<QString, 5> tails;
    // Drops the first character, so "SHAPE" becomes "HAPE"; an empty word stays empty.
    for (int k = 0; k < 5; ++k)
        tails[k] = words[k].mid(1);
    return tails;
}
