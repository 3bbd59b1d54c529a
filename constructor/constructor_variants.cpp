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
        {1, "1 ряд", {828, 452}, "Известны приход и расход магазина за N дней. ", "Label3", "Edit4", 21, 27,
         true, false, AnswerRowPalette,
         {"if a[i]<10 then s:=s+a[i]", "if a[i]=0 then s:=s+1", "if a[i]=10 then s:=s+1",
          "if a[i]<0 then s:=s+a[i]", "if a[i]>10 then s:=s+a[i]", "if a[i]>0 then s:=s+a[i]", "", ""},
         {"Вычислить количество пустых дней", "Вычислить сумму расходов", "Вычислить сумму прихода",
          "Вычислить количество дней продажи по цене 10$", "Вычислить приход от продажи по цене больше 10$",
          "Вычислить приход от продажи по цене меньше 10$"},
         {{{1, 0, {K::Equal, 0}, Gather::Count, " дней"},
           {3, 1, {K::Less, 0}, Gather::Sum, ""},
           {5, 2, {K::Greater, 0}, Gather::Sum, ""},
           {2, 3, {K::Equal, 10}, Gather::Count, " дней"},
           {4, 4, {K::Greater, 10}, Gather::Sum, ""},
           {0, 5, {K::Less, 10}, Gather::Sum, ""}}}},
        {2, "Form1", {907, 422}, "Дан массив чисел. Вывести его элементы по заданному условию. ", "Label2", "Edit3",
         24, 24, false, true, ListingRowPalette,
         {"if a[i]<0 then memo2.lines.add(inttostr(a[i]))", "if a[i] mod 2=0 then memo2.lines.add(inttostr(a[i]))",
          "if a[i] mod 2<>0 then  memo2.lines.add(inttostr(a[i]))",
          "if a[i] mod 3=0 then  memo2.lines.add(inttostr(a[i]))",
          "if a[i] mod 5=0 then  memo2.lines.add(inttostr(a[i]))", "if a[i]>0 then  memo2.lines.add(inttostr(a[i]))"},
         {"Вывести элементы, кратные 3", "Вывести положительные элементы", "Вывести четные элементы",
          "Вывести элементы, кратные 5", "Вывести отрицательные элементы", "Вывести нечетные элементы"},
         {{{3, 0, {K::Multiple, 3}, Gather::List, "Кратные 3:"},
           {5, 1, {K::Greater, 0}, Gather::List, "Положительные:"},
           {1, 2, {K::Multiple, 2}, Gather::List, "Четные:"},
           {4, 3, {K::Multiple, 5}, Gather::List, "Кратные 5:"},
           {0, 4, {K::Less, 0}, Gather::List, "Отрицательные:"},
           {2, 5, {K::NotMultiple, 2}, Gather::List, "Нечетные:"}}}},
        {3, "Form1", {809, 440}, "Известна температура  воздуха за  неделю. Выполни задания:", "Label3", "Edit4", 21,
         27, true, false, AnswerRowPalette,
         {"if a[i]<0 then s:=s+1", "if a[i]<min then min:=a[i]", "if (a[i]>0) and (a[i]<5) then s:=s+1",
          "if a[i]>max then max:=a[i]", "if a[i]>0 then s:=s+1", "if (a[i]>-5) and (a[i]<0) then s:=s+1"},
         {"Вычислить самую низкую t ", "Вычислить самую высокую t", "Вычислить t от -5 до 0", "Вычислить t от 0 до 5",
          "Вычислить количество теплых дней", "Вычислить количество холодных дней"},
         {{{1, 0, {}, Gather::Lowest, " самая низкая t"},
           {3, 1, {}, Gather::Highest, " самая высокая t"},
           {5, 2, {K::Between, -5, 0}, Gather::Count, " дней"},
           {2, 3, {K::Between, 0, 5}, Gather::Count, " дней"},
           {4, 4, {K::Greater, 0}, Gather::Count, " теплых дней"},
           {0, 5, {K::Less, 0}, Gather::Count, " холодных дней"}}}},
    }};
    return variants;
}
