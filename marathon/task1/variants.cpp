#include "variants.h"

const std::array<PropertyVariant, 3>& PropertyVariants()
{
    static const std::array<PropertyVariant, 3> variants = {{
        {1, "Form5", "1 задание 1 ряд", "1 ряд",
         {"EDIT", "BITBTN", "CHECKBOX", "IMAGE", "MEMO", "TIMER"},
         {"LINES", "INTERVAL", "TEXT", "PICTURE", "KIND", "CHECKED"},
         {3, 5, 6, 4, 1, 2},
         {746, 401}, {208, 0}, {48, 88, 136, 176, 224, 264}, {504, 56}, {520, 216}, {600, 216}, {664, 296}},
        {2, "Form6", "1 задание 2 ряд", "2 ряд",
         {"FORM", "RADIOBUTTON", "LABEL", "SPEEDBUTTON", "LISTBOX", "TIMER"},
         {"ITEMS", "GLYPH", "INTERVAL", "ICON", "WORDWRAP", "CHECKED"},
         {4, 6, 5, 2, 1, 3},
         {745, 399}, {184, 0}, {48, 88, 128, 176, 224, 264}, {503, 56}, {512, 216}, {591, 216}, {663, 296}},
        {3, "Form7", "1 задание 3 ряд", "3 ряд",
         {"BITBTN", "COMBOBOX", "MAINMENU", "IMAGE", "MEMO", "PAGECONTROL"},
         {"LINES", "ITEMS", "TABPOSITION", "TEXT", "STRETCH", "KIND"},
         {6, 4, 2, 5, 1, 3},
         {745, 399}, {184, 0}, {48, 88, 128, 176, 224, 264}, {503, 56}, {512, 216}, {591, 216}, {663, 296}},
    }};
    return variants;
}
