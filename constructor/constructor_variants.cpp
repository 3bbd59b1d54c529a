#include "constructor_variants.h"

namespace {

using C = Control;

constexpr Cycle ButtonCycle{Counter::Button, 3, {{{C::Button5, {}}, {C::Button6, {}}, {{}, C::Button5 | C::Button6}}}};
constexpr Cycle ImageCycle{Counter::Image, 3,
                           {{{C::Image1, {}}, {C::Image2, C::Image1}, {{}, C::Image1 | C::Image2}}}};
// "ComboBox", "MainMenu" and "CheckBox" (and in row 2 "Label") take turns on this one.
constexpr Cycle PictureCycle{Counter::Picture, 2, {{{C::Image3, C::Image1 | C::Image2}, {{}, C::Image3}}}};

constexpr PaletteTable AnswerRowPalette = {{
    ButtonCycle,
    {Counter::Label, 2, {{{C::Label2, {}}, {{}, C::Label2}}}},
    {Counter::Edit, 4, {{{C::Edit1, {}}, {C::Edit2, {}}, {C::Edit3, {}}, {{}, C::Edit1 | C::Edit2 | C::Edit3}}}},
    {Counter::Memo, 2, {{{C::Memo1, {}}, {{}, C::Memo1}}}},
    PictureCycle,
    ImageCycle,
    PictureCycle,
    PictureCycle,
}};

constexpr PaletteTable ListingRowPalette = {{
    ButtonCycle,
    PictureCycle,
    {Counter::Edit, 3, {{{C::Edit1, {}}, {C::Edit2, {}}, {{}, C::Edit1 | C::Edit2}}}},
    {Counter::Memo, 3, {{{C::Memo1, {}}, {C::Memo2, {}}, {{}, C::Memo1 | C::Memo2}}}},
    PictureCycle,
    ImageCycle,
    PictureCycle,
    PictureCycle,
}};

using K = ElementTest::Kind;

} // namespace

const std::array<ConstructorVariant, 3>& ConstructorVariants()
{
    static const std::array<ConstructorVariant, 3> variants = {{
        {
            .row = 1,
            .title = "1 ряд",
            .window = {828, 452},
            .statement = "Известны приход и расход магазина за N дней. ",
            .scoreLabel = "Label3",
            .scoreField = "Edit4",
            .scoreLabelPixels = 21,
            .scoreFieldPixels = 27,
            .answerField = true,
            .listing = false,
            .palette = AnswerRowPalette,
            .codes = {"if a[i]<10 then s:=s+a[i]", "if a[i]=0 then s:=s+1", "if a[i]=10 then s:=s+1",
                "if a[i]<0 then s:=s+a[i]", "if a[i]>10 then s:=s+a[i]", "if a[i]>0 then s:=s+a[i]", "", ""},
            .tasks = {"Вычислить количество пустых дней", "Вычислить сумму расходов", "Вычислить сумму прихода",
                "Вычислить количество дней продажи по цене 10$", "Вычислить приход от продажи по цене больше 10$",
                "Вычислить приход от продажи по цене меньше 10$"},
            .pairs = {{
                {.code = 1, .task = 0, .when = {K::Equal, 0}, .gather = Gather::Count, .text = " дней"},
                {.code = 3, .task = 1, .when = {K::Less, 0}, .gather = Gather::Sum, .text = ""},
                {.code = 5, .task = 2, .when = {K::Greater, 0}, .gather = Gather::Sum, .text = ""},
                {.code = 2, .task = 3, .when = {K::Equal, 10}, .gather = Gather::Count, .text = " дней"},
                {.code = 4, .task = 4, .when = {K::Greater, 10}, .gather = Gather::Sum, .text = ""},
                {.code = 0, .task = 5, .when = {K::Less, 10}, .gather = Gather::Sum, .text = ""},
            }},
        },
        {
            .row = 2,
            .title = "Form1",
            .window = {907, 422},
            .statement = "Дан массив чисел. Вывести его элементы по заданному условию. ",
            .scoreLabel = "Label2",
            .scoreField = "Edit3",
            .scoreLabelPixels = 24,
            .scoreFieldPixels = 24,
            .answerField = false,
            .listing = true,
            .palette = ListingRowPalette,
            .codes = {"if a[i]<0 then memo2.lines.add(inttostr(a[i]))", "if a[i] mod 2=0 then memo2.lines.add(inttostr(a[i]))",
                "if a[i] mod 2<>0 then  memo2.lines.add(inttostr(a[i]))",
                "if a[i] mod 3=0 then  memo2.lines.add(inttostr(a[i]))",
                "if a[i] mod 5=0 then  memo2.lines.add(inttostr(a[i]))", "if a[i]>0 then  memo2.lines.add(inttostr(a[i]))"},
            .tasks = {"Вывести элементы, кратные 3", "Вывести положительные элементы", "Вывести четные элементы",
                "Вывести элементы, кратные 5", "Вывести отрицательные элементы", "Вывести нечетные элементы"},
            .pairs = {{
                {.code = 3, .task = 0, .when = {K::Multiple, 3}, .gather = Gather::List, .text = "Кратные 3:"},
                {.code = 5, .task = 1, .when = {K::Greater, 0}, .gather = Gather::List, .text = "Положительные:"},
                {.code = 1, .task = 2, .when = {K::Multiple, 2}, .gather = Gather::List, .text = "Четные:"},
                {.code = 4, .task = 3, .when = {K::Multiple, 5}, .gather = Gather::List, .text = "Кратные 5:"},
                {.code = 0, .task = 4, .when = {K::Less, 0}, .gather = Gather::List, .text = "Отрицательные:"},
                {.code = 2, .task = 5, .when = {K::NotMultiple, 2}, .gather = Gather::List, .text = "Нечетные:"},
            }},
        },
        {
            .row = 3,
            .title = "Form1",
            .window = {809, 440},
            .statement = "Известна температура  воздуха за  неделю. Выполни задания:",
            .scoreLabel = "Label3",
            .scoreField = "Edit4",
            .scoreLabelPixels = 21,
            .scoreFieldPixels = 27,
            .answerField = true,
            .listing = false,
            .palette = AnswerRowPalette,
            .codes = {"if a[i]<0 then s:=s+1", "if a[i]<min then min:=a[i]", "if (a[i]>0) and (a[i]<5) then s:=s+1",
                "if a[i]>max then max:=a[i]", "if a[i]>0 then s:=s+1", "if (a[i]>-5) and (a[i]<0) then s:=s+1"},
            .tasks = {"Вычислить самую низкую t ", "Вычислить самую высокую t", "Вычислить t от -5 до 0", "Вычислить t от 0 до 5",
                "Вычислить количество теплых дней", "Вычислить количество холодных дней"},
            .pairs = {{
                {.code = 1, .task = 0, .when = {}, .gather = Gather::Lowest, .text = " самая низкая t"},
                {.code = 3, .task = 1, .when = {}, .gather = Gather::Highest, .text = " самая высокая t"},
                {.code = 5, .task = 2, .when = {K::Between, -5, 0}, .gather = Gather::Count, .text = " дней"},
                {.code = 2, .task = 3, .when = {K::Between, 0, 5}, .gather = Gather::Count, .text = " дней"},
                {.code = 4, .task = 4, .when = {K::Greater, 0}, .gather = Gather::Count, .text = " теплых дней"},
                {.code = 0, .task = 5, .when = {K::Less, 0}, .gather = Gather::Count, .text = " холодных дней"},
            }},
        },
    }};
    return variants;
}
