#pragma once

// The straight objects of an exported app: segments (vectors are segments with an arrowhead),
// infinite lines and the two coordinate axes. None of them has compute or ordinary bounds
// code of its own:
// - a segment draws between the variables of its two end points (point objects of the same
//   list, not owned), which bound the app through their own bounds code;
// - an infinite line is the three variables name + "A", "B", "C" of a x + b y + c = 0; it
//   widens the world only in the second bounds pass (iLineExtend), once every bounded object
//   has widened it, and is drawn across whatever the world then is;
// - an axis is the line y = 0 (kind 0) or x = 0 (kind 1) with its ticks and labels, drawn
//   across the world and bounding nothing.
// Java applets draw segments and lines; Mathematica apps draw segments and give a line only
// its colour.

#include "engine/core/SymScalar.h"
#include "output/apps/model/AppletGeometryObject.h"

#include <string>

class AppletGeometryPoint;

class AppletGeometryLineSegment : public AppletGeometryObject
{
};

class AppletGeometryInfiniteLine : public AppletGeometryObject
{
};

class AppletGeometryAxis : public AppletGeometryObject
{
};

// The arrow codes the runtimes read; the others are drawn as these (runtime files).
namespace AppletArrow {
enum : int { None = 0, AtStart = 1, AtEnd = 2, AtBothEnds = 3 };
}

class SymScalarAppletGeometryLineSegment : public AppletGeometryLineSegment
{
public:
    SymScalarAppletGeometryLineSegment(AppletGeometryPoint* start, AppletGeometryPoint* end)
        : start(start), end(end)
    {
    }

    void WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w) override;
    void CollectDefinitions(SymScalarList& definitions) override;
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteMathematicaGraphics(IndentWriter& w, bool last) override;
    bool HasVisibilityCondition() const override { return hasVisibilityCondition; }

    AppletGeometryPoint* start;
    AppletGeometryPoint* end;
    // AppletArrow: None for a segment item unless it asks for one, AtEnd for a vector.
    int arrowPlacement = AppletArrow::None;
    SymScalar visibilityCondition;
    bool hasVisibilityCondition = false;
};

class SymScalarAppletGeometryInfiniteLine : public AppletGeometryInfiniteLine
{
public:
    SymScalarAppletGeometryInfiniteLine(const SymScalar& a, const SymScalar& b, const SymScalar& c)
        : coefficientA(a), coefficientB(b), coefficientC(c)
    {
    }

    std::wstring GetAName() const { return name + L"A"; }
    std::wstring GetBName() const { return name + L"B"; }
    std::wstring GetCName() const { return name + L"C"; }

    void WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w) override;
    // A, B, C, then the condition.
    void CollectDefinitions(SymScalarList& definitions) override;
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteJavaScriptInfiniteLineBounds(IndentWriter& w) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaInfiniteLineBounds(IndentWriter& w) override;
    void WriteMathematicaGraphics(IndentWriter& w, bool last) override;
    bool HasVisibilityCondition() const override { return hasVisibilityCondition; }

    SymScalar coefficientA;
    SymScalar coefficientB;
    SymScalar coefficientC;
    SymScalar visibilityCondition;
    bool hasVisibilityCondition = false;
};

namespace AppletAxisKind {
enum : int { X = 0, Y = 1 };
}

class SymScalarAppletGeometryAxis : public AppletGeometryAxis
{
public:
    SymScalarAppletGeometryAxis() = default;

    void CollectDefinitions(SymScalarList& definitions) override;
    // No call for a kind other than the two axes.
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    bool HasVisibilityCondition() const override { return hasVisibilityCondition; }

    // The tick labels' colour, clamped to 0..255.
    virtual int GetTextRed() const;
    virtual int GetTextGreen() const;
    virtual int GetTextBlue() const;

    // Set by the generation driver right after AddAxis.
    int kind = AppletAxisKind::X;
    // 0 decimal, 1 degrees, 2 radians, 3 radians as multiples of pi.
    int units = 0;
    bool showLabels = false;
    int textRed = 0, textGreen = 0, textBlue = 0;
    SymScalar visibilityCondition;
    bool hasVisibilityCondition = false;

private:
    // ", 0, 1, 0, " or ", 1, 0, 0, ": the axis line's a, b, c; empty for another kind.
    std::wstring Coefficients() const;
};
