#include "engine/mathlayout/LayoutToExpression.h"

#include "engine/core/FormulaLayout.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/parser/TypedText.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace {

bool IsWhiteSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

int CountLeading(const std::wstring& text)
{
    int count = 0;
    for (wchar_t c : text)
    {
        if (c == L'(')
            ++count;
        else if (!IsWhiteSpace(c))
            break;
    }
    return count;
}

// The position just after the k-th "(" from the start.
std::size_t CutAfterLeading(const std::wstring& text, int k)
{
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == L'(' && ++seen == k)
            return i + 1;
    return text.size();
}

int CountTrailing(const std::wstring& text)
{
    int count = 0;
    for (std::size_t i = text.size(); i-- > 0;)
    {
        if (text[i] == L')')
            ++count;
        else if (!IsWhiteSpace(text[i]))
            break;
    }
    return count;
}

// The position of the k-th ")" from the end.
std::size_t CutBeforeTrailing(const std::wstring& text, int k)
{
    int seen = 0;
    for (std::size_t i = text.size(); i-- > 0;)
        if (text[i] == L')' && ++seen == k)
            return i;
    return 0;
}

} // namespace

void BalanceParentheses(std::wstring& text)
{
    const long open = std::count(text.begin(), text.end(), L'(');
    const long close = std::count(text.begin(), text.end(), L')');
    if (open > close)
        text.append(static_cast<std::size_t>(open - close), L')');
    else if (close > open)
        text.insert(0, static_cast<std::size_t>(close - open), L'(');
}

void StripOuterParentheses(std::wstring& text)
{
    const int k = std::min(CountLeading(text), CountTrailing(text));
    if (k == 0)
        return;
    const std::size_t from = CutAfterLeading(text, k);
    const std::size_t to = CutBeforeTrailing(text, k);
    if (from >= to)
        return;
    text = text.substr(from, to - from);
}

void WrapInParentheses(std::wstring& text)
{
    if (text.empty())
    {
        text = L"()";
        return;
    }
    const auto first = std::find_if(text.begin(), text.end(), [](wchar_t c) { return !IsWhiteSpace(c); });
    if (first == text.end())
        return;
    const auto last = std::find_if(text.rbegin(), text.rend(), [](wchar_t c) { return !IsWhiteSpace(c); });
    if (*first == L'(' && *last == L')')
        return;
    text = L"(" + text + L")";
}

void NormaliseLinearText(std::wstring& text)
{
    BalanceParentheses(text);
    StripOuterParentheses(text);

    int depth = 0;
    int commas = 0;
    std::size_t comma = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == L'(')
            ++depth;
        else if (text[i] == L')')
            depth = std::max(0, depth - 1);
        else if (text[i] == L',' && depth == 0)
        {
            ++commas;
            comma = i;
        }
    }
    if (commas == 1)
    {
        std::wstring first = text.substr(0, comma);
        std::wstring second = text.substr(comma + 1);
        BalanceParentheses(first);
        BalanceParentheses(second);
        text = L"(" + first + L"," + second + L")";
    }

    WrapInParentheses(text);
}

bool IsErrorLeaf(const SymExpression& expression)
{
    const SymScalar* scalar = ScalarIn(expression);
    return scalar != nullptr && RVError::From(scalar->Node()) != nullptr;
}

bool KRMUIObject::ParseExpression(SymExpression& expression, bool evaluate, bool normalise,
                                  std::wstring* failure) const
{
    std::wstring text = Get() != nullptr ? Get()->ToLinearText() : std::wstring();
    if (normalise)
        NormaliseLinearText(text);
    TypedText parsed = ParseTypedText(text, TypedTextPolicies::Formula(evaluate));
    if (!parsed.Passed())
    {
        if (failure)
            *failure = parsed.message;
        return false;
    }
    expression = std::move(parsed.expression);
    return true;
}
