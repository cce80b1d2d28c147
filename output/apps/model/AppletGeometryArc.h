#pragma once

// An arc of the figure in an exported app: a piece of a carrier (a circle, a conic or a
// parametric curve) between two parameter values. Every frame the app samples the arc with a
// point function of the carrier's parameter (name + "T" of the arc, or the curve's own
// parameter) into a fixed number of points and strokes the polyline through them; polygons
// with curved sides reuse the polyline as a piece of their path.
//
// Closed carriers (circles, ellipses, hyperbolas) get their range normalised so that the
// samples run from the start to the end the way the arc ran when it was exported. Arcs write
// nothing for the Java applet and Mathematica.

#include "engine/core/SymScalar.h"
#include "output/apps/model/AppletGeometryObject.h"

#include <string>

class AppletGeometryObjectList;
class AppletGeometryPoint;
class SymGCurveApproximation;

class AppletGeometryArc : public AppletGeometryObject
{
public:
    explicit AppletGeometryArc(int sampleCount) : sampleCount(sampleCount) {}

    std::wstring GetStartParameterName() const { return name + L"T0"; }
    std::wstring GetEndParameterName() const { return name + L"T1"; }
    std::wstring GetParameterName() const { return name + L"T"; }
    std::wstring GetPointsName() const { return name + L"_points"; }

    void WriteJavaScriptDeclaration(IndentWriter& w, CodeGenerator& generator) override;
    void WriteJavaScriptCompute(IndentWriter& w) override;
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteJavaScriptBounds(IndentWriter& w) override;
    // The arc keeps its sections whatever the variables are.
    void MarkStatic(const SymScalarList& variables) override;
    void WriteLuaDeclaration(IndentWriter& w, CodeGenerator& generator) override;
    void WriteLuaCompute(IndentWriter& w) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaBounds(IndentWriter& w) override;

    // The sampled polyline as a piece of an open path, in sampling order or reversed.
    virtual void WriteJavaScriptPathPiece(IndentWriter& w, bool forward, const std::wstring& context);
    virtual void WriteLuaPathPiece(IndentWriter& w, bool forward, const std::wstring& context);

    // The sampling point; the model's list owns it.
    AppletGeometryPoint* pointFunction = nullptr;
    // The name of the variable the point function's coordinates depend on.
    std::wstring parameterName;
    // JavaScript takes this many samples, Lua a third of them.
    int sampleCount;
    bool closed = false;
    // Closed arcs: the end parameter was above the start when the app was exported.
    bool forward = false;

private:
    // The working copies of the range.
    std::wstring StartCopy() const { return GetParameterName() + L"_0"; }
    std::wstring EndCopy() const { return GetParameterName() + L"_1"; }
    int LuaSampleCount() const { return sampleCount / 3; }
};

class SymScalarAppletGeometryArc : public AppletGeometryArc
{
public:
    // Adds the arc, then its point function, to the list (the arc is named first, so its
    // parameter is named after it).
    SymScalarAppletGeometryArc(SymGCurveApproximation* engineArc, AppletGeometryObjectList& list, int sampleCount);

    // name + "T0", name + "T1", then name + "Vis" when the arc has a condition.
    void CollectDefinitions(SymScalarList& definitions) override;
    bool HasVisibilityCondition() const override { return hasCondition; }

    SymScalar startParameter;
    SymScalar endParameter;
    SymScalar condition;
    bool hasCondition = false;
};
