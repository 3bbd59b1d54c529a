#pragma once

#include <QString>
#include <array>

struct CodeSyntaxVariant {
    int row;
    const char* screen;
    const char* title;
};

const std::array<CodeSyntaxVariant, 3>& CodeSyntaxVariants();
