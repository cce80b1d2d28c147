#pragma once

// The structure check of generated Mathematica texts, which no interpreter here can read:
// brackets closed by their own kind outside string literals, every literal closed, and no "_"
// inside a symbol (Mathematica reads x_y as a pattern named x, not as a variable). A "_" after
// a symbol and before a bracket or comma (x_ in f[x_]) is a pattern on purpose and passes.
// Answers what is wrong, or nothing.

#include "output/testing/BracketBalance.h"

#include <cwctype>
#include <string>

namespace outputtesting
{
inline std::wstring MathematicaStructureProblem(const std::wstring& text)
{
    if (!BalancedOutsideStrings(text))
        return L"unbalanced brackets or an open string";
    const auto symbolCharacter = [](wchar_t c) { return std::iswalnum(c) || c == L'$'; };
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (inString)
        {
            if (c == L'\\')
                ++i;
            else if (c == L'"')
                inString = false;
        }
        else if (c == L'"')
            inString = true;
        else if (c == L'_' && i > 0 && i + 1 < text.size() && symbolCharacter(text[i - 1]) &&
                 symbolCharacter(text[i + 1]))
            return L"a symbol with \"_\" at " + std::to_wstring(i);
    }
    return std::wstring();
}
} // namespace outputtesting
