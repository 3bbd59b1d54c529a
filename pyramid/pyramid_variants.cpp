/*
 * Holds the three rows' looks in one function-local static that is built on the first call and
 * returned by reference. A window that keeps a reference to its PyramidVariant can therefore rely
 * on it for the rest of the program.
 */
#include "pyramid_variants.h"

const std::array<PyramidVariant, 3>& PyramidVariants()
{
    static const std::array<PyramidVariant, 3> variants = {{
        {
            .row = 1,
            .caption = "Пирамида 1 ряд",
            .scoreBlue = true,
            .window = {884, 640},
            .drop = 0,
            .conditionWidth = 353,
        },
        {
            .row = 2,
            .caption = "Пирамида 2 ряд",
            .scoreBlue = false,
            .window = {835, 604},
            .drop = 32,
            .conditionWidth = 385,
        },
        {
            .row = 3,
            .caption = "Пирамида 3 ряд",
            .scoreBlue = false,
            .window = {831, 595},
            .drop = 24,
            .conditionWidth = 353,
        },
    }};
    return variants;
}
