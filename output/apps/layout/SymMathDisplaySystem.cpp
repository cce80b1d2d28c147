#include "output/apps/layout/SymMathDisplaySystem.h"

#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/SimpleNameGenerator.h"
#include "output/apps/layout/MathCanvas.h"

#include <initializer_list>

namespace file_SymMathDisplaySystem
{
thread_local SymMathDisplaySystem* current = nullptr;

const wchar_t* OrEmptyText(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}
} // namespace file_SymMathDisplaySystem

SymMathDisplaySystem::SymMathDisplaySystem(const std::wstring& nameBase, MathCanvas* canvas)
    : canvas(canvas), nameGenerator(std::make_unique<SimpleNameGenerator>(nameBase)), sumSignHeight(0),
      sumSignWidth(0), integralSignHeight(0), integralSignWidth(0), xHeight(0), xWidth(0)
{
    // The order fixes the first names of every formula: X, then the two signs, width first.
    const int size = FontSizeForLevel(0);
    xWidth = canvas->TextWidth(L"X", size, *nameGenerator);
    xHeight = canvas->TextHeight(L"X", size, *nameGenerator);
    integralSign = L"\u222B";
    sumSign = L"\u03A3";
    sumSignWidth = canvas->TextWidth(sumSign, size, *nameGenerator);
    sumSignHeight = canvas->TextHeight(sumSign, size, *nameGenerator);
    integralSignWidth = canvas->TextWidth(integralSign, size, *nameGenerator);
    integralSignHeight = canvas->TextHeight(integralSign, size, *nameGenerator);
}

SymMathDisplaySystem::~SymMathDisplaySystem() = default;

int SymMathDisplaySystem::FontSizeForLevel(int level) const
{
    const int s = canvas->font.size;
    if (level == 0)
        return s;
    if (level == 1)
        return 2 * s / 3 + 1;
    return 4 * s / 9 + 1;
}

SymScalar SymMathDisplaySystem::ScaleForLevel(const SymScalar& value, int level)
{
    switch (level)
    {
    case 0:
        return value;
    case 1:
        return value * SymScalar(0.75);
    case 2:
        return value * SymScalar(0.55);
    default:
        return value * SymScalar(0.5);
    }
}

void SymMathDisplaySystem::TextPrefixSize(const wchar_t* text, int count, int level, SymScalar& width,
                                          SymScalar& height)
{
    const std::wstring whole = file_SymMathDisplaySystem::OrEmptyText(text);
    const std::wstring prefix = count <= 0 ? std::wstring() : whole.substr(0, static_cast<std::size_t>(count));
    TextSize(prefix.c_str(), level, width, height);
}

void SymMathDisplaySystem::TextSize(const wchar_t* text, int level, SymScalar& width, SymScalar& height)
{
    const int size = FontSizeForLevel(level);
    width = canvas->TextWidth(file_SymMathDisplaySystem::OrEmptyText(text), size, *nameGenerator);
    height = canvas->TextHeight(file_SymMathDisplaySystem::OrEmptyText(text), size, *nameGenerator);
}

void SymMathDisplaySystem::SumSignSize(int, SymScalar& width, SymScalar& height)
{
    width = sumSignWidth;
    height = sumSignHeight;
}

void SymMathDisplaySystem::IntegralSignSize(int, SymScalar& width, SymScalar& height)
{
    width = integralSignWidth;
    height = integralSignHeight;
}

void SymMathDisplaySystem::RadicalSize(int level, const SymScalar& contentWidth, const SymScalar& contentHeight,
                                       SymScalar& contentX, SymScalar& contentY, SymScalar& width,
                                       SymScalar& height)
{
    contentX = ScaleForLevel(xWidth * SymScalar(0.875), level);
    contentY = ScaleForLevel(xHeight * SymScalar(0.1), level);
    // The factors are sums of the sign's parts, added in doubles as the desktop layout adds them.
    const double tickAndStroke = 0.25 + 0.875;
    const double topMargins = 0.05 + 0.1;
    width = contentWidth + xWidth * ScaleForLevel(SymScalar(tickAndStroke), level);
    height = contentHeight + xHeight * ScaleForLevel(SymScalar(topMargins), level);
}

void SymMathDisplaySystem::ParenthesisSize(int level, const SymScalar&, const SymScalar& contentHeight,
                                           SymScalar& width, SymScalar& height)
{
    width = ScaleForLevel(xWidth * SymScalar(1.0), level);
    height = contentHeight + contentHeight * SymScalar(0.15);
}

void SymMathDisplaySystem::BraceSize(int level, const SymScalar& contentWidth, const SymScalar& contentHeight,
                                     SymScalar& width, SymScalar& height)
{
    ParenthesisSize(level, contentWidth, contentHeight, width, height);
}

void SymMathDisplaySystem::AbsBarSize(int level, const SymScalar& contentWidth, const SymScalar& contentHeight,
                                      SymScalar& width, SymScalar& height)
{
    ParenthesisSize(level, contentWidth, contentHeight, width, height);
}

void SymMathDisplaySystem::EmptySize(int, SymScalar& width, SymScalar& height)
{
    width = xWidth;
    height = xHeight;
}

void SymMathDisplaySystem::DrawText(const wchar_t* text, int level, SymScalar x, SymScalar y)
{
    canvas->DrawText(file_SymMathDisplaySystem::OrEmptyText(text), FontSizeForLevel(level), x, y);
}

void SymMathDisplaySystem::DrawHorizontalLine(int, SymScalar x1, SymScalar x2, SymScalar y)
{
    canvas->DrawLine(x1, y, x2, y);
}

void SymMathDisplaySystem::DrawLeftParenthesis(int, SymScalar x, SymScalar y, SymScalar width, SymScalar height)
{
    canvas->DrawLeftParenthesis(x, y, width, height);
}

void SymMathDisplaySystem::DrawRightParenthesis(int, SymScalar x, SymScalar y, SymScalar width, SymScalar height)
{
    canvas->DrawRightParenthesis(x, y, width, height);
}

void SymMathDisplaySystem::DrawLeftBrace(int, SymScalar x, SymScalar y, SymScalar width, SymScalar height)
{
    canvas->DrawLeftBrace(x, y, width, height);
}

void SymMathDisplaySystem::DrawRightBrace(int, SymScalar x, SymScalar y, SymScalar width, SymScalar height)
{
    canvas->DrawRightBrace(x, y, width, height);
}

void SymMathDisplaySystem::DrawVerticalLine(int, SymScalar x, SymScalar y, SymScalar length)
{
    canvas->DrawLine(x, y, x, y + length);
}

void SymMathDisplaySystem::DrawRadical(int level, SymScalar x, SymScalar y, SymScalar width, SymScalar height,
                                       SymScalarList& used)
{
    const SymScalar p1 = x + RadicalTickWidth(level);
    const SymScalar p2 = p1 + RadicalStrokeWidth(level);
    const SymScalar p3 = p2 + RadicalStrokeWidth(level);
    const SymScalar right = x + width;
    const SymScalar bottom = y + height;
    const SymScalar tick = bottom - height * SymScalar(0.375);
    canvas->DrawLine(x, tick, p1, tick);
    canvas->DrawLine(p1, tick, p2, bottom);
    canvas->DrawLine(p2, bottom, p3, y);
    canvas->DrawLine(p3, y, right, y);
    // The caller declares what these depend on before the lines: every scalar the lines use.
    for (const SymScalar* point : std::initializer_list<const SymScalar*>{&x, &tick, &p1, &p2, &bottom, &p3, &y, &p3, &right})
        used.Append(*point);
}

void SymMathDisplaySystem::DrawEmptyBox(SymScalar, SymScalar, SymScalar, SymScalar) {}

// At the size the constructor measured the glyph at, whatever the level: the sign then fills
// exactly the box its size made.
void SymMathDisplaySystem::DrawSumSign(SymScalar, SymScalar x, SymScalar y)
{
    canvas->DrawText(sumSign.c_str(), FontSizeForLevel(0), x, y);
}

void SymMathDisplaySystem::DrawIntegralSign(SymScalar, SymScalar x, SymScalar y)
{
    canvas->DrawText(integralSign.c_str(), FontSizeForLevel(0), x, y);
}

SymScalar SymMathDisplaySystem::FractionGap(int level) const
{
    return ScaleForLevel(xHeight * SymScalar(0.3), level);
}

SymScalar SymMathDisplaySystem::FractionMargin(int level) const
{
    return ScaleForLevel(xHeight * SymScalar(0.25), level);
}

SymScalar SymMathDisplaySystem::ScriptShift(int level) const
{
    return ScaleForLevel(xHeight * SymScalar(0.5), level);
}

SymScalar SymMathDisplaySystem::ArrayRowGap(int level) const
{
    return ScaleForLevel(xHeight * SymScalar(0.9), level);
}

SymScalar SymMathDisplaySystem::ArrayColumnGap(int level) const
{
    return ScaleForLevel(xWidth * SymScalar(0.9), level);
}

SymScalar SymMathDisplaySystem::SumSignHeight(int level) const
{
    return ScaleForLevel(xHeight * SymScalar(2.0), level);
}

SymScalar SymMathDisplaySystem::IntegralSignHeight(int level) const
{
    return ScaleForLevel(xHeight * SymScalar(2.0), level);
}

SymScalar SymMathDisplaySystem::RadicalTickWidth(int level) const
{
    return ScaleForLevel(xWidth * SymScalar(0.2), level);
}

SymScalar SymMathDisplaySystem::RadicalStrokeWidth(int level) const
{
    return ScaleForLevel(xWidth * SymScalar(0.4), level);
}

SymMathDisplaySystem* CurrentSymMathDisplaySystem()
{
    return file_SymMathDisplaySystem::current;
}

CurrentSymMathDisplaySystemScope::CurrentSymMathDisplaySystemScope(SymMathDisplaySystem& system)
    : previous_(file_SymMathDisplaySystem::current)
{
    file_SymMathDisplaySystem::current = &system;
}

CurrentSymMathDisplaySystemScope::~CurrentSymMathDisplaySystemScope()
{
    file_SymMathDisplaySystem::current = previous_;
}
