#include "output/apps/model/AppletGeometryLine.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/AppletTexts.h"

namespace file_AppletGeometryLine
{
std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

// The engine object's visibility condition, when it has one.
bool CopyLineCondition(gobject* source, SymScalar& condition)
{
    auto* visibility = dynamic_cast<ControlledVisibilityVertex*>(source);
    if (!visibility || !visibility->HasCondition())
        return false;
    condition = visibility->GetCondition();
    return true;
}
} // namespace file_AppletGeometryLine

using namespace file_AppletGeometryLine;

// --- segments ---

void SymScalarAppletGeometryLineSegment::WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w)
{
    WriteJavaColour(graphicsName, w);
    w.AddLine(L"DrawLine(" + graphicsName + L" , " + start->GetXName() + L" , " + start->GetYName() + L" , " +
              end->GetXName() + L" , " + end->GetYName() + L"," + std::to_wstring(lineWidth) + L" );");
}

void SymScalarAppletGeometryLineSegment::CollectDefinitions(SymScalarList& definitions)
{
    if (hasVisibilityCondition)
        AppendDefinition(definitions, L"Vis", visibilityCondition);
}

void SymScalarAppletGeometryLineSegment::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    BeginJavaScriptCondition(w);
    w.AddLine(L"drawLine(TranMat, " + context + L", " + start->GetXName() + L", " + start->GetYName() + L", " +
              end->GetXName() + L", " + end->GetYName() + L", " +
              Quoted(FormatHtmlColour(GetLineRed(), GetLineGreen(), GetLineBlue())) + L", " +
              std::to_wstring(lineWidth) + L", " + std::to_wstring(arrowPlacement) + L");");
    EndJavaScriptCondition(w);
}

void SymScalarAppletGeometryLineSegment::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    BeginLuaCondition(w);
    w.AddLine(L"drawLine(TranMat, " + context + L", " + start->GetXName() + L", " + start->GetYName() + L", " +
              end->GetXName() + L", " + end->GetYName() + L", " +
              FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L", " + std::to_wstring(lineWidth) +
              L", " + std::to_wstring(arrowPlacement) + L", " + GetLineStyleText() + L");");
    EndLuaCondition(w);
}

void SymScalarAppletGeometryLineSegment::WriteMathematicaGraphics(IndentWriter& w, bool last)
{
    WriteMathematicaColour(w);
    w.AddLine(L"Line[{{" + start->GetXName() + L" , " + start->GetYName() + L"},{" + end->GetXName() + L" , " +
              end->GetYName() + L" }}]" + (last ? L"" : L","));
}

// --- infinite lines ---

void SymScalarAppletGeometryInfiniteLine::WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w)
{
    WriteJavaColour(graphicsName, w);
    w.AddLine(L"DrawInfiniteLine(" + graphicsName + L" , " + GetAName() + L" , " + GetBName() + L" , " + GetCName() +
              L");");
}

void SymScalarAppletGeometryInfiniteLine::CollectDefinitions(SymScalarList& definitions)
{
    AppendDefinition(definitions, L"A", coefficientA);
    AppendDefinition(definitions, L"B", coefficientB);
    AppendDefinition(definitions, L"C", coefficientC);
    if (hasVisibilityCondition)
        AppendDefinition(definitions, L"Vis", visibilityCondition);
}

void SymScalarAppletGeometryInfiniteLine::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    BeginJavaScriptCondition(w);
    w.AddLine(L"drawInfiniteLine(wrld, TranMat, " + context + L", " + GetAName() + L", " + GetBName() + L", " +
              GetCName() + L", " + Quoted(FormatHtmlColour(GetLineRed(), GetLineGreen(), GetLineBlue())) + L", " +
              std::to_wstring(lineWidth) + L");");
    EndJavaScriptCondition(w);
}

void SymScalarAppletGeometryInfiniteLine::WriteJavaScriptInfiniteLineBounds(IndentWriter& w)
{
    w.AddLine(L"iLineExtend(wrld, " + GetAName() + L", " + GetBName() + L", " + GetCName() + L");");
}

void SymScalarAppletGeometryInfiniteLine::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    BeginLuaCondition(w);
    w.AddLine(L"drawInfiniteLine(wrld, TranMat, " + context + L", " + GetAName() + L", " + GetBName() + L", " +
              GetCName() + L", " + FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L", " +
              std::to_wstring(lineWidth) + L", " + GetLineStyleText() + L")");
    EndLuaCondition(w);
}

void SymScalarAppletGeometryInfiniteLine::WriteLuaInfiniteLineBounds(IndentWriter& w)
{
    w.AddLine(L"iLineExtend(wrld, " + GetAName() + L", " + GetBName() + L", " + GetCName() + L")");
}

void SymScalarAppletGeometryInfiniteLine::WriteMathematicaGraphics(IndentWriter& w, bool last)
{
    WriteMathematicaColour(w);
    w.AddLine(last ? L"Red" : L"Red,");
}

// --- axes ---

void SymScalarAppletGeometryAxis::CollectDefinitions(SymScalarList& definitions)
{
    if (hasVisibilityCondition)
        AppendDefinition(definitions, L"Vis", visibilityCondition);
}

std::wstring SymScalarAppletGeometryAxis::Coefficients() const
{
    if (kind == AppletAxisKind::X)
        return L", 0, 1, 0, ";
    if (kind == AppletAxisKind::Y)
        return L", 1, 0, 0, ";
    return {};
}

void SymScalarAppletGeometryAxis::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    BeginJavaScriptCondition(w);
    if (const std::wstring coefficients = Coefficients(); !coefficients.empty())
        w.AddLine(L"drawAxis(wrld, TranMat, InvTranMat, " + context + coefficients +
                  Quoted(FormatHtmlColour(GetLineRed(), GetLineGreen(), GetLineBlue())) + L", " +
                  std::to_wstring(lineWidth) + L", " + std::to_wstring(kind) + L", " + std::to_wstring(units) + L", " +
                  (showLabels ? L"1" : L"0") + L", " +
                  Quoted(FormatHtmlColour(GetTextRed(), GetTextGreen(), GetTextBlue())) + L");");
    EndJavaScriptCondition(w);
}

void SymScalarAppletGeometryAxis::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    BeginLuaCondition(w);
    if (const std::wstring coefficients = Coefficients(); !coefficients.empty())
        w.AddLine(L"drawAxis(wrld, TranMat, InvTranMat, " + context + coefficients +
                  FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L", " + std::to_wstring(lineWidth) +
                  L", " + std::to_wstring(kind) + L", " + std::to_wstring(units) + L", " + (showLabels ? L"1" : L"0") +
                  L", " + FormatLuaColour(GetTextRed(), GetTextGreen(), GetTextBlue()) + L");");
    EndLuaCondition(w);
}

int SymScalarAppletGeometryAxis::GetTextRed() const { return ClampColourComponent(textRed); }
int SymScalarAppletGeometryAxis::GetTextGreen() const { return ClampColourComponent(textGreen); }
int SymScalarAppletGeometryAxis::GetTextBlue() const { return ClampColourComponent(textBlue); }

// --- the builders ---

SymScalarAppletGeometryInfiniteLine* AppletModel::AddInfiniteLine(gobject* engineLine, bool boundsExclusion)
{
    SymBasicGeomObj* symbolic = GetSymGeomObj(engineLine);
    if (!symbolic || symbolic->Kind() != graph_type::LineValue)
        return nullptr;
    const SymLine line = symbolic->GetLine();
    auto* object = new SymScalarAppletGeometryInfiniteLine(line.GetA(), line.GetB(), line.GetC());
    object->hasVisibilityCondition = CopyLineCondition(engineLine, object->visibilityCondition);
    objects.Add(object);
    objects.SetEngineObject(*object, engineLine);
    object->boundsExclusion = boundsExclusion;
    return object;
}

SymScalarAppletGeometryLineSegment* AppletModel::AddLineSegment(gobject* engineSegment, bool boundsExclusion)
{
    auto* segment = dynamic_cast<gsegment*>(engineSegment);
    if (!segment)
        return nullptr;
    AppletGeometryPoint* start = AddPoint(segment->first_end());
    AppletGeometryPoint* end = AddPoint(segment->second_end());
    if (!start || !end)
        return nullptr;
    auto* object = new SymScalarAppletGeometryLineSegment(start, end);
    object->hasVisibilityCondition = CopyLineCondition(engineSegment, object->visibilityCondition);
    objects.Add(object);
    object->boundsExclusion = boundsExclusion;
    objects.SetEngineObject(*object, engineSegment);
    return object;
}

SymScalarAppletGeometryAxis* AppletModel::AddAxis(gobject* engineAxis)
{
    auto* object = new SymScalarAppletGeometryAxis();
    object->hasVisibilityCondition = CopyLineCondition(engineAxis, object->visibilityCondition);
    objects.Add(object);
    return object;
}
