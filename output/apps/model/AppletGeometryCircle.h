#pragma once

// The figure's circles in an exported app: three variables, name + "X", "Y" and "R", which the
// recompute function assigns every frame. A circle draws itself in all four targets and bounds
// the app by the square round it (X - R, Y - R) to (X + R, Y + R), also when it exists only as
// the path of a draggable point.
//
// A filled circle is a fill call followed by an outline call in JavaScript, one call with both
// colours in Lua, a disk in Mathematica. In the Java applet the radius is in world units, so
// the circle's call carries a last argument that tells it from a point's dot, whose size is in
// pixels (RealCanv.j).

#include "engine/core/SymScalar.h"
#include "output/apps/model/AppletGeometryObject.h"

#include <string>

class AppletGeometryCircle : public AppletGeometryObject
{
};

class SymScalarAppletGeometryCircle : public AppletGeometryCircle
{
public:
    SymScalarAppletGeometryCircle(const SymScalar& x, const SymScalar& y, const SymScalar& r)
        : centerX(x), centerY(y), radius(r)
    {
    }

    std::wstring GetXName() const { return name + L"X"; }
    std::wstring GetYName() const { return name + L"Y"; }
    std::wstring GetRadiusName() const { return name + L"R"; }

    void WriteJavaBounds(const std::wstring& boundsName, IndentWriter& w) override;
    void WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w) override;
    // X, Y, R, then the condition.
    void CollectDefinitions(SymScalarList& definitions) override;
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    // A trace shows the outline only, filled or not.
    void WriteJavaScriptTraceDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteJavaScriptBounds(IndentWriter& w) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaBounds(IndentWriter& w) override;
    void WriteMathematicaGraphics(IndentWriter& w, bool last) override;
    bool HasVisibilityCondition() const override { return hasVisibilityCondition; }

    SymScalar centerX;
    SymScalar centerY;
    SymScalar radius;
    SymScalar visibilityCondition;
    bool hasVisibilityCondition = false;

private:
    // The JavaScript call with the fill flag and its rgba numbers.
    std::wstring JavaScriptCall(const std::wstring& context, bool fill) const;
};
