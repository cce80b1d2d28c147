#pragma once

// What the layout tests share: a canvas that measures texts with fixed metrics (so that the
// layout's expressions have values now) and records every request, and the numeric value of an
// expression.

#include "engine/core/KRName.h"
#include "engine/core/RValue.h"
#include "engine/core/SimpleNameGenerator.h"
#include "engine/core/Variables.h"
#include "output/apps/layout/MathCanvas.h"

#include <map>
#include <string>
#include <vector>

namespace layout_testing
{
// A text is 7 pixels a character wide and 12 high, unless the table says otherwise; the
// variables' definitions are the texts. Every request is recorded as a line.
class MeasuringCanvas : public MathCanvas
{
public:
    explicit MeasuringCanvas(IndentWriter& writer) : MathCanvas(L"ctx", writer, L"c", L"0", L"0") {}

    void DrawText(const wchar_t* text, int fontSize, const SymScalar& x, const SymScalar& y) override
    {
        requests.push_back(L"text " + std::wstring(text) + L" " + std::to_wstring(fontSize));
        textCorners.push_back({x, y});
    }
    void DrawLine(const SymScalar& x1, const SymScalar& y1, const SymScalar& x2, const SymScalar& y2) override
    {
        requests.push_back(L"line");
        lineEnds.push_back({x1, y1, x2, y2});
    }
    void DrawLeftParenthesis(const SymScalar& x, const SymScalar& y, const SymScalar& w, const SymScalar& h) override
    {
        Bracket(L"left parenthesis", x, y, w, h);
    }
    void DrawRightParenthesis(const SymScalar& x, const SymScalar& y, const SymScalar& w, const SymScalar& h) override
    {
        Bracket(L"right parenthesis", x, y, w, h);
    }
    void DrawLeftBrace(const SymScalar& x, const SymScalar& y, const SymScalar& w, const SymScalar& h) override
    {
        Bracket(L"left brace", x, y, w, h);
    }
    void DrawRightBrace(const SymScalar& x, const SymScalar& y, const SymScalar& w, const SymScalar& h) override
    {
        Bracket(L"right brace", x, y, w, h);
    }
    SymScalar TextWidth(const std::wstring& text, int fontSize, SimpleNameGenerator& names) override
    {
        measured.push_back(text + L" " + std::to_wstring(fontSize));
        const auto found = widths.find(text);
        return Size(names, text, found != widths.end() ? found->second : 7.0 * static_cast<double>(text.size()));
    }
    SymScalar TextHeight(const std::wstring& text, int, SimpleNameGenerator& names) override
    {
        const auto found = heights.find(text);
        return Size(names, text, found != heights.end() ? found->second : 12.0);
    }

    std::map<std::wstring, double> widths, heights;
    std::vector<std::wstring> requests, measured;
    std::vector<std::pair<SymScalar, SymScalar>> textCorners;
    // Each line's ends, each bracket's box (x, y, width, height), in the order drawn.
    std::vector<std::vector<SymScalar>> lineEnds, bracketBoxes;

private:
    void Bracket(const wchar_t* name, const SymScalar& x, const SymScalar& y, const SymScalar& w, const SymScalar& h)
    {
        requests.push_back(name);
        bracketBoxes.push_back({x, y, w, h});
    }

    static SymScalar Size(SimpleNameGenerator& names, const std::wstring& text, double value)
    {
        return SymScalar(new RVStringDimensionVariable(names.Next(), KRReal(value), text));
    }
};

inline double ValueOf(const SymScalar& scalar)
{
    return scalar.Node() != nullptr ? scalar.Node()->NumericValue().value : scalar.CachedValue().value;
}
} // namespace layout_testing
