#pragma once

// A figure's parametric curves (x(t), y(t) over a parameter range) and function graphs
// (y = f(x), over a range or over the whole visible width) in an exported app. The app
// objects sample nothing: the declarations define one generated function of the parameter
// per coordinate, and the draw and bounds calls hand those functions and the range to the
// runtime, which samples them (res/common.js, res/common.lua).
//
// The coordinate expressions live in an auxiliary point of the model (made by
// AppletModel::AddCurve, with its no-recompute flag set); the curve reads them from it.
//
// A curve whose parameter is none of the app's variables computes nothing per frame, so
// MarkStatic gives it no compute and no bounds section. Range ends that are not finite are
// written as the runtime's words, which its sampling stops on.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "output/apps/model/AppletGeometryObject.h"

#include <string>

class AppletGeometryPoint;

class AppletGeometryParametricCurve : public AppletGeometryObject
{
public:
    AppletGeometryParametricCurve(AppletGeometryPoint* point, double parameterStart, double parameterEnd,
                                  int sampleCount);

    // The names of the generated coordinate functions.
    std::wstring GetXName() const { return name + L"X"; }
    std::wstring GetYName() const { return name + L"Y"; }

    // The parameter in the engine's own syntax, and its plain name.
    virtual std::wstring GetParameterText(std::wstring& text) = 0;
    virtual std::wstring GetParameterName(std::wstring& text) = 0;

    // "addCurveBounds(...)", unless the curve must not widen the bounds.
    void WriteJavaScriptBounds(IndentWriter& w) override;
    void WriteLuaBounds(IndentWriter& w) override;
    // Sets the no-recompute flag when the parameter is none of the variables.
    void MarkStatic(const SymScalarList& variables) override;

    // The range ends as the calls write them.
    std::wstring StartText() const;
    std::wstring EndText() const;

    // The auxiliary point carrying the coordinate expressions; the model's list owns it.
    AppletGeometryPoint* pointObject;
    int sampleCount;
    KRReal parameterStart;
    KRReal parameterEnd;
};

class SymScalarAppletGeometryParametricCurve : public AppletGeometryParametricCurve
{
public:
    SymScalarAppletGeometryParametricCurve(AppletGeometryPoint* point, const SymScalar& parameter,
                                           double parameterStart, double parameterEnd, int sampleCount);

    std::wstring GetParameterText(std::wstring& text) override;
    std::wstring GetParameterName(std::wstring& text) override;

    // X and Y as generated functions of the parameter, through the generator's user
    // functions; the generator's whole auxiliary text is appended.
    void WriteJavaScriptDeclaration(IndentWriter& w, CodeGenerator& generator) override;
    void WriteLuaDeclaration(IndentWriter& w, CodeGenerator& generator) override;
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    void CollectDefinitions(SymScalarList& definitions) override;
    // The colour alone: Mathematica draws no curves.
    void WriteMathematicaGraphics(IndentWriter& w, bool last) override;
    bool HasVisibilityCondition() const override { return hasCondition; }

    SymScalar parameter;
    SymScalar condition;
    bool hasCondition = false;

protected:
    // Appends the user function name(parameter) = definition to the generator's auxiliary text.
    void DeclareCoordinate(CodeGenerator& generator, const std::wstring& functionName, const SymScalar& definition);
    // Appends the generator's whole auxiliary text to the writer, unchanged.
    static void AppendAuxiliaryText(IndentWriter& w, CodeGenerator& generator);
};

// y = f(x): only the Y function; drawn with "drawFunction", over the range when it has one
// and over the visible width (0, 0) when it has none.
class SymScalarAppletGeometryFunction : public SymScalarAppletGeometryParametricCurve
{
public:
    SymScalarAppletGeometryFunction(AppletGeometryPoint* point, const SymScalar& parameter, double parameterStart,
                                    double parameterEnd, int sampleCount);

    void WriteJavaScriptDeclaration(IndentWriter& w, CodeGenerator& generator) override;
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    // "addFunctionBounds(...)", written also without a range and with the bounds exclusion.
    void WriteJavaScriptBounds(IndentWriter& w) override;
    void WriteLuaBounds(IndentWriter& w) override;

    bool hasRange;

private:
    std::wstring DrawStartText() const { return hasRange ? StartText() : L"0"; }
    std::wstring DrawEndText() const { return hasRange ? EndText() : L"0"; }
};
