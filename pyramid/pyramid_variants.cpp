#include "pyramid_variants.h"

const std::array<PyramidVariant, 3>& PyramidVariants()
{
    static const std::array<PyramidVariant, 3> variants = {{
        {
            .row = 1,
            .caption = "Пирамида 1 ряд",
            .array = {11, -8, 3, 14, -5, 6},
            .brickNumbers = {34, -13, 12, 3, 2, 5},
            .conditions = {"Количество нечетных чисел", "Сумма положительных чисел", "Количество чисел, кратных 3",
                "Сумма четных чисел", "Количество чисел, не кратных 5", "Сумма отрицательных чисел"},
            .rightBrick = {4, 1, 5, 3, 6, 2},
            .scoreBlue = true,
            .window = {884, 640},
            .drop = 0,
            .conditionWidth = 353,
        },
        {
            .row = 2,
            .caption = "Пирамида 2 ряд",
            .array = {-8, 7, 3, 10, -4, 15},
            .brickNumbers = {4, -2, 2, 3, 25, 18},
            .conditions = {"Сумма нечетных чисел", "Количество положительных чисел", "Сумма  чисел, кратных 3",
                "Количество четных чисел", "Сумма чисел, не кратных 5", "Количество отрицательных чисел"},
            .rightBrick = {5, 1, 6, 4, 2, 3},
            .scoreBlue = false,
            .window = {835, 604},
            .drop = 32,
            .conditionWidth = 385,
        },
        {
            .row = 3,
            .caption = "Пирамида 3 ряд",
            .array = {15, -8, 6, 11, -2, 5},
            .brickNumbers = {3, -4, 37, -10, 2, 4},
            .conditions = {"Количество чисел, кратных 3", "Сумма четных чисел", "Количество чисел, не кратных 5",
                "Сумма отрицательных чисел", "Количество нечетных чисел", "Сумма положительных чисел"},
            .rightBrick = {5, 2, 6, 4, 1, 3},
            .scoreBlue = false,
            .window = {831, 595},
            .drop = 24,
            .conditionWidth = 353,
        },
    }};
    return variants;
}
