#pragma once

// What the symbolic layout of an app formula asks for every size and every drawing. Sizes are
// expressions, not numbers: a text's width and height are variables that the math canvas makes
// and that the app measures when it runs; the other metrics are fixed fractions of the size of
// "X" (or of the content they surround), scaled per script level. Drawing requests go to the
// canvas, which writes the drawing code. The display system also names every variable of the
// formula: the measured sizes and the layout's intermediate values, the formula's name followed
// by a counter from 0.
//
// "X", the summation sign and the integral sign are measured once, by the constructor, at the
// base size with the canvas's font at that moment: the formula's own font must be in the canvas
// before the display system is made, or the glyphs are measured in the default font.
//
// The layout reaches the display system through CurrentSymMathDisplaySystem, set for the length
// of a formula's passes by a CurrentSymMathDisplaySystemScope. Layouts run on the main thread,
// one at a time; the pointer is per thread all the same, so that no other thread ever sees it.

#include "engine/core/SymScalar.h"

#include <memory>
#include <string>

class MathCanvas;
class SimpleNameGenerator;
class SymScalarList;

class SymMathDisplaySystem
{
public:
    // The canvas is not owned and outlives the display system.
    SymMathDisplaySystem(const std::wstring& nameBase, MathCanvas* canvas);
    virtual ~SymMathDisplaySystem();
    SymMathDisplaySystem(const SymMathDisplaySystem&) = delete;
    SymMathDisplaySystem& operator=(const SymMathDisplaySystem&) = delete;

    MathCanvas* GetCanvas() const { return canvas; }
    SimpleNameGenerator& GetNameGenerator() const { return *nameGenerator; }

    // The canvas font's size at level 0, 2s/3 + 1 at level 1, 4s/9 + 1 at any other level
    // (integer divisions).
    int FontSizeForLevel(int level) const;
    // The value itself at level 0; times 0.75, 0.55 and 0.5 at levels 1, 2 and any other.
    static SymScalar ScaleForLevel(const SymScalar& value, int level);

    // --- sizes; texts are raw, null is empty ---
    virtual void TextPrefixSize(const wchar_t* text, int count, int level, SymScalar& width, SymScalar& height);
    virtual void TextSize(const wchar_t* text, int level, SymScalar& width, SymScalar& height);
    virtual void SumSignSize(int level, SymScalar& width, SymScalar& height);
    virtual void IntegralSignSize(int level, SymScalar& width, SymScalar& height);
    virtual void RadicalSize(int level, const SymScalar& contentWidth, const SymScalar& contentHeight,
                             SymScalar& contentX, SymScalar& contentY, SymScalar& width, SymScalar& height);
    virtual void ParenthesisSize(int level, const SymScalar& contentWidth, const SymScalar& contentHeight,
                                 SymScalar& width, SymScalar& height);
    virtual void BraceSize(int level, const SymScalar& contentWidth, const SymScalar& contentHeight, SymScalar& width,
                           SymScalar& height);
    virtual void AbsBarSize(int level, const SymScalar& contentWidth, const SymScalar& contentHeight,
                            SymScalar& width, SymScalar& height);
    virtual void EmptySize(int level, SymScalar& width, SymScalar& height);

    // --- drawing ---
    virtual void DrawText(const wchar_t* text, int level, SymScalar x, SymScalar y);
    virtual void DrawHorizontalLine(int level, SymScalar x1, SymScalar x2, SymScalar y);
    virtual void DrawLeftParenthesis(int level, SymScalar x, SymScalar y, SymScalar width, SymScalar height);
    virtual void DrawRightParenthesis(int level, SymScalar x, SymScalar y, SymScalar width, SymScalar height);
    virtual void DrawLeftBrace(int level, SymScalar x, SymScalar y, SymScalar width, SymScalar height);
    virtual void DrawRightBrace(int level, SymScalar x, SymScalar y, SymScalar width, SymScalar height);
    virtual void DrawVerticalLine(int level, SymScalar x, SymScalar y, SymScalar length);
    // The four strokes of the sign over the box, appending every scalar they use to `used`.
    virtual void DrawRadical(int level, SymScalar x, SymScalar y, SymScalar width, SymScalar height,
                             SymScalarList& used);
    // An app sizes an empty box but draws nothing for it.
    virtual void DrawEmptyBox(SymScalar x, SymScalar y, SymScalar width, SymScalar height);
    // The sign's glyph as a text of the base size with its corner at (x, y).
    virtual void DrawSumSign(SymScalar level, SymScalar x, SymScalar y);
    virtual void DrawIntegralSign(SymScalar level, SymScalar x, SymScalar y);

    // --- metrics: a base size times a factor, scaled for the level ---
    SymScalar FractionGap(int level) const;
    SymScalar FractionMargin(int level) const;
    SymScalar ScriptShift(int level) const;
    SymScalar ArrayRowGap(int level) const;
    SymScalar ArrayColumnGap(int level) const;
    SymScalar SumSignHeight(int level) const;
    SymScalar IntegralSignHeight(int level) const;
    SymScalar RadicalTickWidth(int level) const;
    SymScalar RadicalStrokeWidth(int level) const;

private:
    MathCanvas* canvas;
    std::unique_ptr<SimpleNameGenerator> nameGenerator;
    std::wstring sumSign;
    std::wstring integralSign;
    SymScalar sumSignHeight;
    SymScalar sumSignWidth;
    SymScalar integralSignHeight;
    SymScalar integralSignWidth;
    SymScalar xHeight;
    SymScalar xWidth;
};

// The display system of the layout pass under way; null outside a formula's passes.
SymMathDisplaySystem* CurrentSymMathDisplaySystem();

// Makes a display system current for its lifetime; the one current before is current again
// when it ends.
class CurrentSymMathDisplaySystemScope
{
public:
    explicit CurrentSymMathDisplaySystemScope(SymMathDisplaySystem& system);
    ~CurrentSymMathDisplaySystemScope();
    CurrentSymMathDisplaySystemScope(const CurrentSymMathDisplaySystemScope&) = delete;
    CurrentSymMathDisplaySystemScope& operator=(const CurrentSymMathDisplaySystemScope&) = delete;

private:
    SymMathDisplaySystem* previous_;
};
