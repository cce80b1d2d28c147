#include "output/apps/model/AppletFont.h"

#include <string>

std::wstring CSSFamily(int family)
{
    switch (family)
    {
    case 0:
    case 4:
        return L"sans-serif";
    case 1:
        return L"fantasy";
    case 2:
        return L"serif";
    case 3:
        return L"cursive";
    case 5:
        return L"monospace";
    default:
        return L"";
    }
}

std::wstring LuaFamily(int family)
{
    switch (family)
    {
    case 0:
    case 4:
    case 5:
        return L"\"sansserif\"";
    case 1:
    case 2:
    case 3:
        return L"\"serif\"";
    default:
        return L"";
    }
}

std::wstring CSSStyle(const AppletFont& font)
{
    std::wstring style = font.weight == 1 ? L"300 " : font.weight == 2 ? L"700 " : L"400 ";
    if (font.italic == 1)
        style += L"italic ";
    return style;
}

std::wstring LuaStyle(const AppletFont& font)
{
    if (font.weight == 2)
        return font.italic == 1 ? L"\"bi\"" : L"\"b\"";
    return font.italic == 1 ? L"\"i\"" : L"\"r\"";
}

std::wstring AppletFont::CSSFont() const
{
    return FormatCssFont(*this);
}

std::wstring FormatCssFont(const AppletFont& font)
{
    return FormatCssFont(font, font.size);
}

std::wstring FormatCssFont(const AppletFont& font, long long size)
{
    // A document's size is untrusted: wide arithmetic, so no size overflows.
    return L"'" + CSSStyle(font) + std::to_wstring(size * 3 / 2) + L"px " + CSSFamily(font.family) + L"'";
}
