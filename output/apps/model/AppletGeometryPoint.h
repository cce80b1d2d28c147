#pragma once

// The figure's points in an exported app: a dot, optionally labelled, at two generated
// variables, name + "X" and name + "Y", which the recompute function assigns every frame.
// AppletGeometryPoint writes every target's code; SymScalarAppletGeometryPoint gives the two
// variables their symbolic definitions; SymScalarAppletGeometryPointFunction makes them
// functions of a parameter (the sampling point of an arc, called as X(t) and Y(t)).
//
// The label is text from a document: it is written as each target's string literal
// (output/codegen/StringLiterals.h), so a quote or "</script>" in it stays text. A size that is
// not finite is written as the runtime's word for it (AppletTexts.h).

#include "engine/core/SymScalar.h"
#include "output/apps/model/AppletFont.h"
#include "output/apps/model/AppletGeometryObject.h"

#include <string>

class AppletGeometryPoint : public AppletGeometryObject
{
public:
    std::wstring GetXName() const { return name + L"X"; }
    std::wstring GetYName() const { return name + L"Y"; }
    // The dot size of the JavaScript target: the size times 1.1.
    double GetScreenSize() const;

    void WriteJavaBounds(const std::wstring& boundsName, IndentWriter& w) override;
    void WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w) override;
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteJavaScriptTraceDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteJavaScriptBounds(IndentWriter& w) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaTraceDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaBounds(IndentWriter& w) override;
    void WriteMathematicaGraphics(IndentWriter& w, bool last) override;

    // A component of -1 takes the line colour's; the others are clamped to 0..255.
    int GetLabelRed() const;
    int GetLabelGreen() const;
    int GetLabelBlue() const;

    std::wstring labelText;
    bool showLabel = false;
    int labelRed = -1, labelGreen = -1, labelBlue = -1;
    bool draggable = false;
    AppletFont labelFont;
    // Set with the label font by the generation driver; no emitter reads it.
    int labelSize = 0;
};

class SymScalarAppletGeometryPoint : public AppletGeometryPoint
{
public:
    SymScalarAppletGeometryPoint(const SymScalar& x, const SymScalar& y) : x(x), y(y) {}

    // name + "X", name + "Y", then name + "Vis" when the point has a condition.
    void CollectDefinitions(SymScalarList& definitions) override;
    bool HasVisibilityCondition() const override { return hasCondition; }

    SymScalar x;
    SymScalar y;
    SymScalar condition;
    bool hasCondition = false;
};

class SymScalarAppletGeometryPointFunction : public AppletGeometryPoint
{
public:
    SymScalarAppletGeometryPointFunction(const SymScalar& x, const SymScalar& y, const SymScalar& parameter)
        : x(x), y(y), parameter(parameter)
    {
    }

    // X and Y as generated functions of the parameter, then the condition as a value.
    void CollectDefinitions(SymScalarList& definitions) override;
    bool HasVisibilityCondition() const override { return hasCondition; }
    // A point function has no Lua bounds.
    void WriteLuaBounds(IndentWriter& w) override;
    // Nor any code in the applet and Mathematica, which do not define its functions: a dot or
    // a bounds point there would stand at the origin.
    void WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w) override;
    void WriteJavaBounds(const std::wstring& boundsName, IndentWriter& w) override;
    void WriteMathematicaGraphics(IndentWriter& w, bool last) override;

    SymScalar x;
    SymScalar y;
    SymScalar parameter;
    SymScalar condition;
    bool hasCondition = false;
};
