/*
 * Supplies the fixed screen layout of each row's locomotive window. One function returns a
 * function-local static array of three variants, and callers index it with the row minus one. Each
 * variant holds the train's pictures, the window size, a vertical shift for everything below the
 * row label, and the horizontal place of each of the five words.
 */
#include "locomotive_variants.h"

// The array is built on the first call and lives until the program ends. This matters because
// LocomotiveWindow keeps only a reference to its variant.
const std::array<LocomotiveVariant, 3>& LocomotiveVariants()
{
    // Element k must describe row k+1, since .row chooses the built-in task and the score file
    // name. Within a WordPlace, fieldLeft minus letterLeft is the letter label's width: row 1 word
    // 2 gives 208-184=24. Each field's right edge meets its picture's: 208+121=329=160+169.
    // Neighbouring pictures overlap by one pixel, for example 0+161 against 160. The drop moves
    // rows down, so row 2's pictures start at 88+24=112.
    static const std::array<LocomotiveVariant, 3> variants = {{
        {
            .row = 1,
            .caption = "Паровоз 1 ряд",
            .rowLabel = "1 ряд",
            .pictures = {":/bear_engine.png", ":/cow_wagon.png", ":/cow_wagon.png", ":/cow_wagon.png", ":/cow_wagon.png"},
            .window = {888, 382},
            .drop = 0,
            .words = {{
                {.pictureLeft = 0, .pictureWidth = 161, .letterLeft = 0, .fieldLeft = 32, .fieldWidth = 129},
                {.pictureLeft = 160, .pictureWidth = 169, .letterLeft = 184, .fieldLeft = 208, .fieldWidth = 121},
                {.pictureLeft = 328, .pictureWidth = 161, .letterLeft = 344, .fieldLeft = 368, .fieldWidth = 121},
                {.pictureLeft = 488, .pictureWidth = 201, .letterLeft = 504, .fieldLeft = 528, .fieldWidth = 161},
                {.pictureLeft = 688, .pictureWidth = 161, .letterLeft = 704, .fieldLeft = 728, .fieldWidth = 121},
            }},
            .letterPixels = 31,
            .wordPixels = 24,
            .scoreFieldWidth = 121,
            .finishLeft = 688,
        },
        {
            .row = 2,
            .caption = "Паровоз 2 ряд",
            .rowLabel = "2 ряд",
            .pictures = {":/singing_engine.png", ":/little_engine.png", ":/little_engine.png", ":/little_engine.png",
                ":/little_engine.png"},
            .window = {899, 412},
            .drop = 24,
            .words = {{
                {.pictureLeft = 0, .pictureWidth = 176, .letterLeft = 0, .fieldLeft = 32, .fieldWidth = 144},
                {.pictureLeft = 175, .pictureWidth = 165, .letterLeft = 191, .fieldLeft = 215, .fieldWidth = 125},
                {.pictureLeft = 339, .pictureWidth = 161, .letterLeft = 355, .fieldLeft = 379, .fieldWidth = 121},
                {.pictureLeft = 499, .pictureWidth = 184, .letterLeft = 515, .fieldLeft = 539, .fieldWidth = 144},
                {.pictureLeft = 682, .pictureWidth = 173, .letterLeft = 698, .fieldLeft = 722, .fieldWidth = 133},
            }},
            .letterPixels = 32,
            .wordPixels = 20,
            .scoreFieldWidth = 73,
            .finishLeft = 648,
        },
        {
            .row = 3,
            .caption = "Паровоз 3 ряд",
            .rowLabel = "3 ряд",
            .pictures = {":/wooden_engine.png", ":/bricks_wagon.png", ":/cubes_wagon.png", ":/bricks_wagon.png",
                ":/cubes_wagon.png"},
            .window = {909, 401},
            .drop = 16,
            .words = {{
                {.pictureLeft = 0, .pictureWidth = 202, .letterLeft = 0, .fieldLeft = 32, .fieldWidth = 170},
                {.pictureLeft = 201, .pictureWidth = 200, .letterLeft = 217, .fieldLeft = 241, .fieldWidth = 160},
                {.pictureLeft = 400, .pictureWidth = 157, .letterLeft = 416, .fieldLeft = 440, .fieldWidth = 117},
                {.pictureLeft = 556, .pictureWidth = 157, .letterLeft = 572, .fieldLeft = 596, .fieldWidth = 117},
                {.pictureLeft = 712, .pictureWidth = 157, .letterLeft = 728, .fieldLeft = 752, .fieldWidth = 117},
            }},
            .letterPixels = 31,
            .wordPixels = 24,
            .scoreFieldWidth = 73,
            .finishLeft = 648,
        },
    }};
    return variants;
}
