#include "output/apps/model/AppletFont.h"

#include <string>

namespace file_AppletFont
{
const wchar_t* CssFamily(int family)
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
} // namespace file_AppletFont

std::wstring AppletFont::CSSFont() const
{
    return FormatCssFont(*this);
}

std::wstring FormatCssFont(const AppletFont& font)
{
    std::wstring text = L"'";
    text += font.weight == 1 ? L"300 " : font.weight == 2 ? L"700 " : L"400 ";
    if (font.italic == 1)
        text += L"italic ";
    // A document's size is untrusted: wide arithmetic, so no size overflows.
    text += std::to_wstring(static_cast<long long>(font.size) * 3 / 2) + L"px ";
    text += file_AppletFont::CssFamily(font.family);
    return text + L"'";
}
