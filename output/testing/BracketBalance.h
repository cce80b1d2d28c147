#pragma once

// The bracket check of generated computer-algebra and program texts: every "(", "[" and "{"
// closed by its own kind, in order. The string-aware form skips what stands inside double-quoted
// literals (a backslash escapes the next character) and fails on a literal left open, so a
// label that ends its literal early is caught.

#include <string>

namespace outputtesting
{
inline bool BracketsClose(const std::wstring& text, bool skipStrings)
{
    std::wstring open;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (skipStrings && inString)
        {
            if (c == L'\\')
                ++i;
            else if (c == L'"')
                inString = false;
            continue;
        }
        if (skipStrings && c == L'"')
            inString = true;
        else if (c == L'(' || c == L'[' || c == L'{')
            open += c;
        else if (c == L')' || c == L']' || c == L'}')
        {
            const wchar_t wanted = c == L')' ? L'(' : c == L']' ? L'[' : L'{';
            if (open.empty() || open.back() != wanted)
                return false;
            open.pop_back();
        }
    }
    return open.empty() && !inString;
}

inline bool Balanced(const std::wstring& text)
{
    return BracketsClose(text, false);
}

inline bool BalancedOutsideStrings(const std::wstring& text)
{
    return BracketsClose(text, true);
}
} // namespace outputtesting
