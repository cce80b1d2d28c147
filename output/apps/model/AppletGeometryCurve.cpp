#include "output/apps/model/AppletGeometryCurve.h"

#include "engine/algebra/UserFunctions.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/core/KRName.h"
#include "engine/core/RValue.h"
#include "engine/core/Variables.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletTexts.h"
#include "output/codegen/CFamilyGenerators.h"

#include <cmath>

// --- the range, the names and the bounds ---

AppletGeometryParametricCurve::AppletGeometryParametricCurve(AppletGeometryPoint* point, double parameterStart,
                                                             double parameterEnd, int sampleCount)
    : pointObject(point), sampleCount(sampleCount), parameterStart(parameterStart), parameterEnd(parameterEnd)
{
}

std::wstring AppletGeometryParametricCurve::StartText() const
{
    return FormatAppGeneral(parameterStart);
}

std::wstring AppletGeometryParametricCurve::EndText() const
{
    return FormatAppGeneral(parameterEnd);
}

void AppletGeometryParametricCurve::WriteJavaScriptBounds(IndentWriter& w)
{
    if (boundsExclusion)
        return;
    w.AddLine(L"addCurveBounds(wrld, " + GetXName() + L", " + GetYName() + L", " + StartText() + L", " + EndText() +
              L");");
}

void AppletGeometryParametricCurve::WriteLuaBounds(IndentWriter& w)
{
    if (boundsExclusion)
        return;
    w.AddLine(L"addCurveBounds(wrld, " + GetXName() + L", " + GetYName() + L", " + StartText() + L", " + EndText() +
              L")");
}

void AppletGeometryParametricCurve::MarkStatic(const SymScalarList& variables)
{
    std::wstring text;
    GetParameterText(text);
    if (!variables.Contains(SymScalar(text, KRReal(0.0), false)))
        noRecompute = true;
}

// --- the parametric curve ---

SymScalarAppletGeometryParametricCurve::SymScalarAppletGeometryParametricCurve(AppletGeometryPoint* point,
                                                                               const SymScalar& parameter,
                                                                               double parameterStart,
                                                                               double parameterEnd, int sampleCount)
    : AppletGeometryParametricCurve(point, parameterStart, parameterEnd, sampleCount), parameter(parameter)
{
}

std::wstring SymScalarAppletGeometryParametricCurve::GetParameterText(std::wstring& text)
{
    RValue* node = parameter.Node();
    text = node ? node->AsString(15) : std::wstring();
    return text;
}

std::wstring SymScalarAppletGeometryParametricCurve::GetParameterName(std::wstring& text)
{
    if (RVVariable* variable = RVVariable::From(parameter.Node()))
        text = variable->Name().AsString();
    else
        GetParameterText(text);
    return text;
}

void SymScalarAppletGeometryParametricCurve::DeclareCoordinate(CodeGenerator& generator,
                                                               const std::wstring& functionName,
                                                               const SymScalar& definition)
{
    auto* family = dynamic_cast<CCodeGenerator*>(&generator);
    if (!family)
        return;
    SymFunction body(new SymFunctionBody(definition, SymScalar(parameter)));
    SymFunction named(new SymGenericFunction(KRName(functionName), body, 1));
    family->WriteUserFunction(named, 1);
}

void SymScalarAppletGeometryParametricCurve::AppendAuxiliaryText(IndentWriter& w, CodeGenerator& generator)
{
    w.AppendRaw(generator.auxiliaryWriter.Text());
}

void SymScalarAppletGeometryParametricCurve::WriteJavaScriptDeclaration(IndentWriter& w, CodeGenerator& generator)
{
    auto* point = dynamic_cast<SymScalarAppletGeometryPoint*>(pointObject);
    if (!point)
        return;
    DeclareCoordinate(generator, GetXName(), point->x);
    DeclareCoordinate(generator, GetYName(), point->y);
    AppendAuxiliaryText(w, generator);
}

void SymScalarAppletGeometryParametricCurve::WriteLuaDeclaration(IndentWriter& w, CodeGenerator& generator)
{
    WriteJavaScriptDeclaration(w, generator);
}

void SymScalarAppletGeometryParametricCurve::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    BeginJavaScriptCondition(w);
    w.AddLine(L"drawCurve(TranMat, " + context + L", " + GetXName() + L", " + GetYName() + L", " + StartText() +
              L", " + EndText() + L", \"" + FormatHtmlColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L"\", " +
              std::to_wstring(lineWidth) + L");");
    EndJavaScriptCondition(w);
}

void SymScalarAppletGeometryParametricCurve::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    BeginLuaCondition(w);
    w.AddLine(L"drawCurve(TranMat, " + context + L", " + GetXName() + L", " + GetYName() + L", " + StartText() +
              L", " + EndText() + L", " + FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L", " +
              std::to_wstring(lineWidth) + L", " + GetLineStyleText() + L")");
    EndLuaCondition(w);
}

void SymScalarAppletGeometryParametricCurve::CollectDefinitions(SymScalarList& definitions)
{
    if (hasCondition)
        AppendDefinition(definitions, L"Vis", condition);
}

void SymScalarAppletGeometryParametricCurve::WriteMathematicaGraphics(IndentWriter& w, bool)
{
    WriteMathematicaColour(w);
}

// --- the function graph ---

SymScalarAppletGeometryFunction::SymScalarAppletGeometryFunction(AppletGeometryPoint* point,
                                                                 const SymScalar& parameter, double parameterStart,
                                                                 double parameterEnd, int sampleCount)
    : SymScalarAppletGeometryParametricCurve(point, parameter, parameterStart, parameterEnd, sampleCount),
      // Not equal counts as different, so a NaN end still makes a range.
      hasRange(!(parameterStart == parameterEnd))
{
}

void SymScalarAppletGeometryFunction::WriteJavaScriptDeclaration(IndentWriter& w, CodeGenerator& generator)
{
    auto* point = dynamic_cast<SymScalarAppletGeometryPoint*>(pointObject);
    if (!point)
        return;
    DeclareCoordinate(generator, GetYName(), point->y);
    AppendAuxiliaryText(w, generator);
}

void SymScalarAppletGeometryFunction::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    BeginJavaScriptCondition(w);
    w.AddLine(L"drawFunction(wrld, TranMat, " + context + L", " + GetYName() + L", " + DrawStartText() + L", " +
              DrawEndText() + L", \"" + FormatHtmlColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L"\", " +
              std::to_wstring(lineWidth) + L")");
    EndJavaScriptCondition(w);
}

void SymScalarAppletGeometryFunction::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    BeginLuaCondition(w);
    w.AddLine(L"drawFunction(wrld, TranMat, " + context + L", " + GetYName() + L", " + DrawStartText() + L", " +
              DrawEndText() + L", " + FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L", " +
              std::to_wstring(lineWidth) + L", " + GetLineStyleText() + L");");
    EndLuaCondition(w);
}

void SymScalarAppletGeometryFunction::WriteJavaScriptBounds(IndentWriter& w)
{
    w.AddLine(L"addFunctionBounds(wrld, " + GetYName() + L", " + StartText() + L", " + EndText() + L");");
}

void SymScalarAppletGeometryFunction::WriteLuaBounds(IndentWriter& w)
{
    w.AddLine(L"addFunctionBounds(wrld, " + GetYName() + L", " + StartText() + L", " + EndText() + L")");
}
