#pragma once

// A display double for the formula layout's tests: text is 7 x 12 pixels per character at
// level 0 and 5 x 8 above it; every other size keeps the base class's answer (nothing, or the
// fixed spacings) unless a test derives and overrides it. Every drawing call is recorded as
// one line, e.g. "DrawText(x,0,3,0)" or "DrawFractionBar(0,0,13,13)".

#include "engine/mathlayout/MathDisplaySystem.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace recording_display {

class RecordingDisplay : public MathDisplaySystem
{
public:
    void TextExtent(const std::wstring& text, int level, int& width, int& height) override
    {
        const int count = static_cast<int>(text.size());
        width = count * (level == 0 ? 7 : 5);
        height = level == 0 ? 12 : 8;
    }

    void DrawText(const std::wstring& text, int level, int x, int y) override
    {
        Record(L"DrawText(" + text + L"," + Numbers({level, x, y}) + L")");
    }
    void DrawFractionBar(int level, int x1, int x2, int y) override
    {
        Record(L"DrawFractionBar(" + Numbers({level, x1, x2, y}) + L")");
    }
    void DrawLeftParenthesis(int level, int x, int y, int width, int height) override
    {
        Record(L"DrawLeftParenthesis(" + Numbers({level, x, y, width, height}) + L")");
    }
    void DrawRightParenthesis(int level, int x, int y, int width, int height) override
    {
        Record(L"DrawRightParenthesis(" + Numbers({level, x, y, width, height}) + L")");
    }
    void DrawLeftBrace(int level, int x, int y, int width, int height) override
    {
        Record(L"DrawLeftBrace(" + Numbers({level, x, y, width, height}) + L")");
    }
    void DrawRightBrace(int level, int x, int y, int width, int height) override
    {
        Record(L"DrawRightBrace(" + Numbers({level, x, y, width, height}) + L")");
    }
    void DrawBar(int level, int x, int y, int height) override
    {
        Record(L"DrawBar(" + Numbers({level, x, y, height}) + L")");
    }
    void DrawRadical(int level, int x, int y, int width, int height) override
    {
        Record(L"DrawRadical(" + Numbers({level, x, y, width, height}) + L")");
    }
    void DrawEmptyBox(int x, int y, int width, int height) override
    {
        Record(L"DrawEmptyBox(" + Numbers({x, y, width, height}) + L")");
    }
    void DrawSumSign(int level, int x, int y) override { Record(L"DrawSumSign(" + Numbers({level, x, y}) + L")"); }
    void DrawIntegralSign(int level, int x, int y) override
    {
        Record(L"DrawIntegralSign(" + Numbers({level, x, y}) + L")");
    }

    // The drawing calls so far, in order.
    std::vector<std::wstring> calls;

private:
    void Record(std::wstring call) { calls.push_back(std::move(call)); }

    static std::wstring Numbers(std::initializer_list<int> numbers)
    {
        std::wstring text;
        for (int n : numbers)
            text += (text.empty() ? L"" : L",") + std::to_wstring(n);
        return text;
    }
};

} // namespace recording_display
