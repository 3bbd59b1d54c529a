/*
 * Gives the fixed layout of the three task-1 row screens, built once as a function-local static
 * and returned by reference, so screens may keep references into it.
 */
#include "variants.h"

const std::array<PropertyVariant, 3>& PropertyVariants()
{
    // Entries are in row order: Screens takes entry i together with matching task i. Each 1-based
    // row picks the built-in task at row minus one and the row's score file. Rows 2 and 3 share
    // every coordinate, and row 1 differs from them by a few pixels.
    static const std::array<PropertyVariant, 3> variants = {{
        {
            .row = 1,
            .screen = "Form5",
            .title = "1 задание 1 ряд",
            .rowLabel = "1 ряд",
            .window = {746, 401},
            .rowLabelAt = {208, 0},
            .componentTops = {48, 88, 136, 176, 224, 264},
            .pictureAt = {504, 56},
            .scoreLabelAt = {520, 216},
            .scoreFieldAt = {600, 216},
            .finishAt = {664, 296},
        },
        {
            .row = 2,
            .screen = "Form6",
            .title = "1 задание 2 ряд",
            .rowLabel = "2 ряд",
            .window = {745, 399},
            .rowLabelAt = {184, 0},
            .componentTops = {48, 88, 128, 176, 224, 264},
            .pictureAt = {503, 56},
            .scoreLabelAt = {512, 216},
            .scoreFieldAt = {591, 216},
            .finishAt = {663, 296},
        },
        {
            .row = 3,
            .screen = "Form7",
            .title = "1 задание 3 ряд",
            .rowLabel = "3 ряд",
            .window = {745, 399},
            .rowLabelAt = {184, 0},
            .componentTops = {48, 88, 128, 176, 224, 264},
            .pictureAt = {503, 56},
            .scoreLabelAt = {512, 216},
            .scoreFieldAt = {591, 216},
            .finishAt = {663, 296},
        },
    }};
    return variants;
}
