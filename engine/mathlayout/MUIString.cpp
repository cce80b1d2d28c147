#include "engine/mathlayout/MUIString.h"

#include "engine/core/CharacterSpelling.h"
#include "engine/mathlayout/MathDisplaySystem.h"

#include <utility>

MUIString::MUIString(std::wstring text) : text_(std::move(text))
{
}

KRMUIObject MUIString::MakeEmpty()
{
    return KRMUIObject(new MUIString());
}

KRMUIObject MUIString::OrEmpty(const KRMUIObject& given)
{
    return given.Get() != nullptr ? given : MakeEmpty();
}

bool MUIString::GetText(std::wstring& text) const
{
    text = text_;
    return true;
}

void MUIString::Measure(int level)
{
    box_.dx = 0;
    box_.dy = 0;
    MathDisplaySystem& display = RequiredMathDisplay();
    int width = 0;
    int height = 0;
    if (text_.empty())
        display.EmptyBoxExtent(level, width, height);
    else
        display.TextExtent(text_, level, width, height);
    box_.width = width;
    box_.height = height;
    box_.axis = height / 2;
}

void MUIString::Place(int level, int x, int y)
{
    box_.x = x + box_.dx;
    box_.y = y + box_.dy;
    level_ = level;
}

void MUIString::Draw(int level, int x, int y)
{
    const int left = x + box_.dx;
    const int top = y + box_.dy;
    MathDisplaySystem& display = RequiredMathDisplay();
    if (text_.empty())
        display.DrawEmptyBox(left, top, box_.width, box_.height);
    else
        display.DrawText(text_, level, left, top);
    box_.x = left;
    box_.y = top;
}

namespace {

bool IsOperatorCharacter(wchar_t c)
{
    switch (c)
    {
    case L'&':
    case L'(':
    case L')':
    case L'*':
    case L'+':
    case L'-':
    case L'/':
    case L'<':
    case L'>':
    case L'|':
    case L'\u00B7':
        return true;
    default:
        return false;
    }
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

std::wstring OperatorToken(wchar_t c)
{
    switch (c)
    {
    case L'&':
        return L"&amp;";
    case L'<':
        return L"&lt;";
    case L'>':
        return L"&gt;";
    default:
        return std::wstring(1, c);
    }
}

bool IsLatinLetterOfText(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

} // namespace

std::wstring MUIString::ToMathML() const
{
    if (text_.empty())
        return L"<mrow><mi></mi></mrow>";
    std::wstring markup = L"<mrow>";
    std::size_t i = 0;
    while (i < text_.size())
    {
        const wchar_t c = text_[i];
        if (IsOperatorCharacter(c))
        {
            markup += L"<mo>" + OperatorToken(c) + L"</mo>";
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        if (IsDigit(c))
        {
            while (end < text_.size() && (IsDigit(text_[end]) || text_[end] == L'.'))
                ++end;
            markup += L"<mn>" + text_.substr(i, end - i) + L"</mn>";
        }
        else
        {
            while (end < text_.size() && !IsOperatorCharacter(text_[end]))
                ++end;
            markup += L"<mi>" + text_.substr(i, end - i) + L"</mi>";
        }
        i = end;
    }
    return markup + L"</mrow>";
}

std::wstring MUIString::ToTeX() const
{
    return TeXOf(false);
}

std::wstring MUIString::ToTeXBeforeParentheses() const
{
    return TeXOf(true);
}

// A name is a run of letters and digits from a letter; one directly before "(" is applied to
// an argument and is written as a function's name.
std::wstring MUIString::TeXOf(bool parenthesesFollow) const
{
    std::wstring tex;
    std::wstring plain;
    std::size_t i = 0;
    while (i < text_.size())
    {
        if (!IsLatinLetterOfText(text_[i]))
        {
            plain += text_[i++];
            continue;
        }
        std::size_t end = i + 1;
        while (end < text_.size() && (IsLatinLetterOfText(text_[end]) || IsDigit(text_[end])))
            ++end;
        const std::wstring name = text_.substr(i, end - i);
        const bool applied = end < text_.size() ? text_[end] == L'(' : parenthesesFollow;
        if (applied)
        {
            tex += TexUnicodeConverter().FromUnicode(plain) + TeXFunctionName(name);
            plain.clear();
        }
        else
            plain += name;
        i = end;
    }
    return tex + TexUnicodeConverter().FromUnicode(plain);
}
