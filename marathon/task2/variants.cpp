/*
 * The three task-2 rows in order, each giving its screen name and window title.
 */
#include "variants.h"

const std::array<CodeSyntaxVariant, 3>& CodeSyntaxVariants()
{
    static const std::array<CodeSyntaxVariant, 3> variants = {{
        {1, "Form9", "2 задание 1 ряд"},
        {2, "Form10", "2 задание 2 ряд"},
        {3, "Form11", "2 задание 3 ряд"},
    }};
    return variants;
}
