#include "output/codegen/StringLiterals.h"

#include <cstdio>

namespace file_StringLiterals
{
std::wstring Hex4(unsigned unit)
{
    wchar_t text[8];
    std::swprintf(text, 8, L"\\u%04x", unit & 0xffffu);
    return text;
}

// The escapes every target shares; null when the character needs a target's own treatment.
const wchar_t* SharedEscape(wchar_t c)
{
    switch (c)
    {
    case L'\\':
        return L"\\\\";
    case L'"':
        return L"\\\"";
    case L'\n':
        return L"\\n";
    case L'\r':
        return L"\\r";
    case L'\t':
        return L"\\t";
    default:
        return nullptr;
    }
}

bool IsControl(wchar_t c)
{
    return c < 0x20 || c == 0x7f;
}

// The literal between the quote given: a single quote inside single quotes as "\'", the shared
// escapes, and every other character through the target's own rule (the character itself when
// the rule gives nothing).
template <class OwnEscape>
std::wstring Quoted(const std::wstring& text, wchar_t quote, OwnEscape ownEscape)
{
    std::wstring out(1, quote);
    for (const wchar_t c : text)
    {
        if (c == L'\'' && quote == L'\'')
            out += L"\\'";
        else if (const wchar_t* escape = SharedEscape(c))
            out += escape;
        else if (const std::wstring own = ownEscape(c); !own.empty())
            out += own;
        else
            out += c;
    }
    return out + quote;
}

// Any other control character as its code in the target's own numeric form (format takes the
// code as an unsigned).
std::wstring QuotedWithNumericControls(const std::wstring& text, const wchar_t* format, wchar_t quote = L'"')
{
    return Quoted(text, quote, [format](wchar_t c) {
        if (!IsControl(c))
            return std::wstring();
        wchar_t code[8];
        std::swprintf(code, 8, format, static_cast<unsigned>(c));
        return std::wstring(code);
    });
}

// JavaScript's own escapes: "<" (no script end inside a page), controls and the two line
// separators as \u escapes.
std::wstring QuotedForJavaScript(const std::wstring& text, wchar_t quote)
{
    return Quoted(text, quote, [](wchar_t c) {
        if (c == L'<')
            return std::wstring(L"\\u003c");
        if (IsControl(c) || c == 0x2028 || c == 0x2029)
            return Hex4(static_cast<unsigned>(c));
        return std::wstring();
    });
}

// The character references of a page's text; in an attribute value the quotes too.
std::wstring HtmlEscaped(const std::wstring& text, bool attribute)
{
    std::wstring out;
    for (const wchar_t c : text)
    {
        if (c == L'&')
            out += L"&amp;";
        else if (c == L'<')
            out += L"&lt;";
        else if (c == L'>')
            out += L"&gt;";
        else if (attribute && c == L'"')
            out += L"&quot;";
        else if (attribute && c == L'\'')
            out += L"&#39;";
        else
            out += c;
    }
    return out;
}
} // namespace file_StringLiterals

using namespace file_StringLiterals;

std::wstring JavaScriptStringLiteral(const std::wstring& text)
{
    return QuotedForJavaScript(text, L'"');
}

std::wstring JavaScriptSingleQuotedLiteral(const std::wstring& text)
{
    return QuotedForJavaScript(text, L'\'');
}

std::wstring LuaStringLiteral(const std::wstring& text)
{
    return QuotedWithNumericControls(text, L"\\%03u", L'"');
}

std::wstring LuaSingleQuotedLiteral(const std::wstring& text)
{
    return QuotedWithNumericControls(text, L"\\%03u", L'\'');
}

std::wstring JavaStringLiteral(const std::wstring& text)
{
    std::wstring out = L"\"";
    for (const wchar_t c : text)
    {
        const unsigned unit = static_cast<unsigned>(c);
        if (const wchar_t* escape = SharedEscape(c))
            out += escape;
        else if (IsControl(c))
        {
            wchar_t code[8];
            std::swprintf(code, 8, L"\\%03o", unit);
            out += code;
        }
        else if (unit > 0xffffu)
        {
            const unsigned v = unit - 0x10000u;
            out += Hex4(0xd800u + (v >> 10));
            out += Hex4(0xdc00u + (v & 0x3ffu));
        }
        else if (unit > 0x7eu)
            out += Hex4(unit);
        else
            out += c;
    }
    return out + L"\"";
}

std::wstring MathematicaStringLiteral(const std::wstring& text)
{
    return QuotedWithNumericControls(text, L"\\:%04x");
}

std::wstring HtmlText(const std::wstring& text)
{
    return HtmlEscaped(text, false);
}

std::wstring HtmlAttributeValue(const std::wstring& text)
{
    return HtmlEscaped(text, true);
}
