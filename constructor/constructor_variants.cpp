/*
 * Sets out each row's constructor as fixed data: the window caption and size, the score widget
 * names and font sizes, which extras its work panel has, and which palette table its component
 * buttons follow. Each Cycle gives a counter, a count of steps and that many pairs of control
 * sets. In every cycle here, the last pair's first set is empty and its second set gathers the
 * controls that the earlier first sets named.
 */
#include "constructor_variants.h"

namespace {

using C = Control;

// Button5 comes first, then Button6, then the last step names both in its second set.
constexpr Cycle ButtonCycle{Counter::Button, 3, {{{C::Button5, {}}, {C::Button6, {}}, {{}, C::Button5 | C::Button6}}}};
constexpr Cycle ImageCycle{Counter::Image, 3,
                           {{{C::Image1, {}}, {C::Image2, C::Image1}, {{}, C::Image1 | C::Image2}}}};
// "ComboBox", "MainMenu" and "CheckBox" (and in row 2 "Label") take turns on this one.
constexpr Cycle PictureCycle{Counter::Picture, 2, {{{C::Image3, C::Image1 | C::Image2}, {{}, C::Image3}}}};

// Eight entries; the same PictureCycle value sits at four of them, and the one cycle whose steps
// reach Label2 and Edit3 suits rows that build those fields.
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

// Row 2 builds no Label2 or Edit3 but does build Memo2, so its Edit cycle stops at Edit2 and its
// Memo cycle takes three steps through Memo1 and Memo2.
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

} // namespace

const std::array<ConstructorVariant, 3>& ConstructorVariants()
{
    // Built once, on the first call; rows 1 and 3 share AnswerRowPalette and differ only in title
    // and window size. palette is a reference, so it can point only at tables that outlive this
    // array, as the namespace-scope constants above do.
    static const std::array<ConstructorVariant, 3> variants = {{
        {
            .row = 1,
            .title = "1 ряд",
            .window = {828, 452},
            .scoreLabel = "Label3",
            .scoreField = "Edit4",
            .scoreLabelPixels = 21,
            .scoreFieldPixels = 27,
            .answerField = true,
            .listing = false,
            .palette = AnswerRowPalette,
        },
        {
            .row = 2,
            .title = "Form1",
            .window = {907, 422},
            .scoreLabel = "Label2",
            .scoreField = "Edit3",
            .scoreLabelPixels = 24,
            .scoreFieldPixels = 24,
            .answerField = false,
            .listing = true,
            .palette = ListingRowPalette,
        },
        {
            .row = 3,
            .title = "Form1",
            .window = {809, 440},
            .scoreLabel = "Label3",
            .scoreField = "Edit4",
            .scoreLabelPixels = 21,
            .scoreFieldPixels = 27,
            .answerField = true,
            .listing = false,
            .palette = AnswerRowPalette,
        },
    }};
    // Entry row - 1 belongs to a row, the same index the window uses for its built-in task.
    return variants;
}
