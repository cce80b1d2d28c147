#include "engine/mathlayout/MathDisplaySystem.h"

#include <cstdio>
#include <cstdlib>

namespace {
MathDisplaySystem* currentDisplay = nullptr;
} // namespace

MathDisplaySystem* CurrentMathDisplay()
{
    return currentDisplay;
}

MathDisplaySystem& RequiredMathDisplay()
{
    if (currentDisplay == nullptr)
    {
        std::fputs("formula layout: no current display system is set\n", stderr);
        std::abort();
    }
    return *currentDisplay;
}

ScopedMathDisplay::ScopedMathDisplay(MathDisplaySystem* display) : previous_(currentDisplay)
{
    currentDisplay = display;
}

ScopedMathDisplay::~ScopedMathDisplay()
{
    currentDisplay = previous_;
}

// ---------------------------------------------------------------------------------------
// The base behaviour: fixed spacings, the derived sizes and drawings, and nothing at all for
// what only a renderer can know.

void MathDisplaySystem::PrefixExtent(const std::wstring& text, int n, int level, int& width, int& height)
{
    const std::wstring::size_type count = n < 0 ? 0 : static_cast<std::wstring::size_type>(n);
    TextExtent(text.substr(0, count), level, width, height);
}

void MathDisplaySystem::TextExtent(const std::wstring&, int, int&, int&)
{
}

int MathDisplaySystem::FractionGap(int)
{
    return 3;
}

int MathDisplaySystem::FractionOverhang(int)
{
    return 3;
}

int MathDisplaySystem::FractionHitMargin(int)
{
    return 2;
}

int MathDisplaySystem::ScriptOverlap(int)
{
    return 5;
}

int MathDisplaySystem::ArrayRowGap(int)
{
    return 10;
}

int MathDisplaySystem::ArrayColumnGap(int)
{
    return 10;
}

int MathDisplaySystem::SumSignHeight(int)
{
    return 15;
}

int MathDisplaySystem::IntegralSignHeight(int)
{
    return 15;
}

void MathDisplaySystem::SumSignExtent(int, int&, int&)
{
}

void MathDisplaySystem::IntegralSignExtent(int, int&, int&)
{
}

void MathDisplaySystem::RadicalSize(int, int, int, int&, int&, int&, int&)
{
}

void MathDisplaySystem::ParenthesisSize(int, int, int, int&, int&)
{
}

void MathDisplaySystem::BraceSize(int level, int contentWidth, int contentHeight, int& width, int& height)
{
    ParenthesisSize(level, contentWidth, contentHeight, width, height);
}

void MathDisplaySystem::BarSize(int, int, int, int&, int&)
{
}

void MathDisplaySystem::EmptyBoxExtent(int level, int& width, int& height)
{
    TextExtent(L"a", level, width, height);
}

void MathDisplaySystem::DrawText(const std::wstring&, int, int, int)
{
}

void MathDisplaySystem::DrawFractionBar(int, int, int, int)
{
}

void MathDisplaySystem::DrawLeftParenthesis(int, int, int, int, int)
{
}

void MathDisplaySystem::DrawRightParenthesis(int, int, int, int, int)
{
}

void MathDisplaySystem::DrawLeftBrace(int level, int x, int y, int width, int height)
{
    DrawLeftParenthesis(level, x, y, width, height);
}

void MathDisplaySystem::DrawRightBrace(int level, int x, int y, int width, int height)
{
    DrawRightParenthesis(level, x, y, width, height);
}

void MathDisplaySystem::DrawBar(int, int, int, int)
{
}

void MathDisplaySystem::DrawRadical(int, int, int, int, int)
{
}

void MathDisplaySystem::DrawEmptyBox(int, int, int, int)
{
}

void MathDisplaySystem::DrawSumSign(int, int, int)
{
}

void MathDisplaySystem::DrawIntegralSign(int, int, int)
{
}

void MathDisplaySystem::ShowCaret(int, int, int)
{
}

void MathDisplaySystem::ShowSelection(int, int, int, int)
{
}

void MathDisplaySystem::HideCaret(int x, int top, int bottom)
{
    ShowCaret(x, top, bottom);
}

void MathDisplaySystem::HideSelection(int x1, int top, int x2, int bottom)
{
    ShowSelection(x1, top, x2, bottom);
}

void MathDisplaySystem::MoveCaret(int oldX, int oldTop, int oldBottom, int x, int top, int bottom)
{
    HideCaret(oldX, oldTop, oldBottom);
    ShowCaret(x, top, bottom);
}

void MathDisplaySystem::MoveSelection(int oldX1, int oldTop, int oldX2, int oldBottom, int x1, int top, int x2,
                                      int bottom)
{
    HideSelection(oldX1, oldTop, oldX2, oldBottom);
    ShowSelection(x1, top, x2, bottom);
}
