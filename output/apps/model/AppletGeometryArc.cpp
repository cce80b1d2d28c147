#include "output/apps/model/AppletGeometryArc.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/core/RValue.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymArcParameters.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/AppletTexts.h"

// --- JavaScript ---

void AppletGeometryArc::WriteJavaScriptDeclaration(IndentWriter& w, CodeGenerator&)
{
    w.AddLine(L"var " + GetPointsName() + L" = new Array();");
}

void AppletGeometryArc::WriteJavaScriptCompute(IndentWriter& w)
{
    const std::wstring t0 = StartCopy(), t1 = EndCopy();
    w.AddLine(L"var " + t0 + L" = " + GetStartParameterName() + L";");
    w.AddLine(L"var " + t1 + L" = " + GetEndParameterName() + L";");
    if (closed)
    {
        // B moves into [A, A + 2 pi]: the samples run from the start to the end the way the
        // arc ran at export.
        const std::wstring& a = forward ? t0 : t1;
        const std::wstring& b = forward ? t1 : t0;
        w.AddLine(L"if (" + b + L">" + a + L"+Math.PI*2.0) " + b + L" -= Math.PI*2.0;");
        w.AddLine(L"if (" + a + L">" + b + L") " + b + L" += Math.PI*2.0;");
    }
    // An arc made without an engine arc has nothing to sample: its array stays empty.
    if (!pointFunction)
        return;
    const std::wstring i = GetParameterName() + L"_i", local = GetParameterName() + L"_local";
    const std::wstring n = std::to_wstring(sampleCount);
    const std::wstring x = pointFunction->GetXName(), y = pointFunction->GetYName();
    w.AddLine(L"for (var " + i + L" = 0; " + i + L" < " + n + L"; ++" + i + L")");
    w.AddLine(L"{");
    w.AddLine(L"var " + local + L" = lerp(0, " + n + L"-1, " + t0 + L", " + t1 + L", " + i + L");");
    w.AddLine(GetPointsName() + L"[" + i + L"] = new Point(" + x + L"(" + local + L"), " + y + L"(" + local + L"));");
    w.AddLine(L"}");
}

void AppletGeometryArc::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    BeginJavaScriptCondition(w);
    w.AddLine(L"submitBeginPath(" + context + L");");
    w.AddLine(L"submitMoveTo(TranMat, " + context + L", " + GetPointsName() + L"[0]);");
    WriteJavaScriptPathPiece(w, true, context);
    w.AddLine(L"submitStroke(" + context + L", \"" + FormatHtmlColour(GetLineRed(), GetLineGreen(), GetLineBlue()) +
              L"\", " + std::to_wstring(lineWidth) + L");");
    EndJavaScriptCondition(w);
}

void AppletGeometryArc::WriteJavaScriptPathPiece(IndentWriter& w, bool forwardPiece, const std::wstring& context)
{
    w.AddLine((forwardPiece ? L"submitPolyLine(TranMat, " : L"submitPolyLineReverse(TranMat, ") + context + L", " +
              GetPointsName() + L");");
}

void AppletGeometryArc::WriteJavaScriptBounds(IndentWriter& w)
{
    const std::wstring j = name + L"_i", points = GetPointsName();
    w.AddLine(L"for (var " + j + L" = 0; " + j + L" < " + std::to_wstring(sampleCount) + L"; ++" + j + L")");
    w.AddLine(L"{");
    w.AddLine(L"wrld.extend(" + points + L"[" + j + L"].x, " + points + L"[" + j + L"].y);");
    w.AddLine(L"}");
}

void AppletGeometryArc::MarkStatic(const SymScalarList&) {}

// --- Lua ---

void AppletGeometryArc::WriteLuaDeclaration(IndentWriter& w, CodeGenerator&)
{
    w.AddLine(L"local " + GetPointsName() + L" = {}");
}

void AppletGeometryArc::WriteLuaCompute(IndentWriter& w)
{
    const std::wstring t0 = StartCopy(), t1 = EndCopy();
    w.AddLine(L"local " + t0 + L" = " + GetStartParameterName() + L";");
    w.AddLine(L"local " + t1 + L" = " + GetEndParameterName() + L";");
    if (closed)
    {
        const std::wstring& a = forward ? t0 : t1;
        const std::wstring& b = forward ? t1 : t0;
        w.AddLine(L"if (" + a + L">" + b + L") then " + b + L" = " + b + L" + math.pi*2.0 end");
        w.AddLine(L"if (" + b + L">" + a + L"+math.pi*2.0) then " + b + L" = " + b + L" - math.pi*2.0 end");
    }
    if (!pointFunction)
        return;
    const std::wstring i = GetParameterName() + L"_i", local = GetParameterName() + L"_local";
    const std::wstring m = std::to_wstring(LuaSampleCount());
    const std::wstring x = pointFunction->GetXName(), y = pointFunction->GetYName();
    w.AddLine(L"for " + i + L" = 1, " + m + L" do");
    w.Indent();
    w.AddLine(L"local " + local + L" = lerp(1, " + m + L", " + t0 + L", " + t1 + L", " + i + L")");
    w.AddLine(GetPointsName() + L"[" + i + L"] = Point(" + x + L"(" + local + L"), " + y + L"(" + local + L"));");
    w.Outdent();
    w.AddLine(L"end");
}

void AppletGeometryArc::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    BeginLuaCondition(w);
    w.AddLine(context + L":submitStroke(" + FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L", " +
              std::to_wstring(lineWidth) + L", " + GetLineStyleText() + L")");
    w.AddLine(context + L":submitBeginPath()");
    w.AddLine(context + L":submitMoveTo(TranMat, " + GetPointsName() + L"[1])");
    WriteLuaPathPiece(w, true, context);
    EndLuaCondition(w);
}

void AppletGeometryArc::WriteLuaPathPiece(IndentWriter& w, bool forwardPiece, const std::wstring& context)
{
    w.AddLine(context + (forwardPiece ? L":submitPolyLine(TranMat," : L":submitPolyLineReverse(TranMat,") +
              GetPointsName() + L")");
}

void AppletGeometryArc::WriteLuaBounds(IndentWriter& w)
{
    const std::wstring j = name + L"_i", points = GetPointsName();
    w.AddLine(L"for " + j + L" = 1, " + std::to_wstring(LuaSampleCount()) + L" do");
    w.Indent();
    w.AddLine(L"wrld:extend(" + points + L"[" + j + L"].x, " + points + L"[" + j + L"].y);");
    w.Outdent();
    w.AddLine(L"end");
}

// --- the symbolic arc ---

namespace file_AppletGeometryArc
{
// Circles, ellipses and hyperbolas: the carriers whose parameter is an angle.
bool IsClosedCarrier(const gobject* carrier)
{
    if (!carrier)
        return false;
    if (carrier->type_code() == graph_type::gcircle)
        return true;
    if (carrier->type_code() != graph_type::gcentral_conic)
        return false;
    const auto* conic = dynamic_cast<const SymGBasicEllipse*>(carrier);
    return conic && (conic->EllipseKind() == 0 || conic->EllipseKind() == 1);
}
} // namespace file_AppletGeometryArc

SymScalarAppletGeometryArc::SymScalarAppletGeometryArc(SymGCurveApproximation* engineArc,
                                                       AppletGeometryObjectList& list, int sampleCount)
    : AppletGeometryArc(sampleCount)
{
    if (!engineArc)
    {
        list.Add(this);
        return;
    }
    startParameter = GetVertexScalar(*engineArc);
    endParameter = GetVertexScalarOrOverride(*engineArc);
    gobject* carrier = engineArc->curve();
    closed = file_AppletGeometryArc::IsClosedCarrier(carrier);
    if (closed)
    {
        const KRReal start = startParameter.CachedValue(), end = endParameter.CachedValue();
        forward = start.kind == KRReal::Finite && end.kind == KRReal::Finite && end.value > start.value;
    }
    list.Add(this);
    // Named only now: the parameter takes the arc's name, so that it is no document variable
    // ("T" would be taken for a variable T, as names compare canonically). A parametric
    // carrier keeps its own parameter.
    SymScalar parameter(GetParameterName(), KRReal(0.0), false);
    if (auto* curve = dynamic_cast<SymGAbstractParametricCurve*>(carrier))
        parameter = curve->GetParameter();
    const SymPoint sample = engineArc->PointAtParameter(parameter);
    RValue* node = parameter.Node();
    parameterName = node ? node->AsString(15) : std::wstring();
    auto* function = new SymScalarAppletGeometryPointFunction(sample.GetX(), sample.GetY(), parameter);
    pointFunction = function;
    list.Add(function);
}

void SymScalarAppletGeometryArc::CollectDefinitions(SymScalarList& definitions)
{
    AppendDefinition(definitions, L"T0", startParameter);
    AppendDefinition(definitions, L"T1", endParameter);
    if (hasCondition)
        AppendDefinition(definitions, L"Vis", condition);
}
