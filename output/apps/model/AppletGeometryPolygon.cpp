#include "output/apps/model/AppletGeometryPolygon.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "output/apps/model/AppletGeometryArc.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/AppletTexts.h"

void AppletGeometryPolygon::AddVertex(AppletGeometryPoint* point)
{
    // A corner the engine could not give (an n-gon's missing vertex) is no entry.
    if (!point)
        return;
    entries_.push_back({Entry::Vertex, point, nullptr, false});
}

void AppletGeometryPolygon::AddArcSide(AppletGeometryObjectList& list, SymGCurveApproximation* engineArc, bool forward)
{
    if (!engineArc)
        return;
    auto* arc = new SymScalarAppletGeometryArc(engineArc, list, 150);
    entries_.push_back({Entry::ArcSide, nullptr, arc, forward});
}

std::vector<AppletGeometryPoint*> AppletGeometryPolygon::VertexPoints() const
{
    std::vector<AppletGeometryPoint*> points;
    for (const Entry& entry : entries_)
        if (entry.kind == Entry::Vertex && entry.point)
            points.push_back(entry.point);
    return points;
}

AppletGeometryPoint* AppletGeometryPolygon::StartingVertex() const
{
    if (entries_.empty() || entries_.front().kind != Entry::Vertex)
        return nullptr;
    return entries_.front().point;
}

void AppletGeometryPolygon::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    if (entries_.empty())
        return;
    const auto to = [&](const wchar_t* call, const AppletGeometryPoint* p) {
        w.AddLine(call + context + L", new Point(" + p->GetXName() + L", " + p->GetYName() + L"));");
    };
    BeginJavaScriptCondition(w);
    w.AddLine(L"submitBeginPath(" + context + L");");
    AppletGeometryPoint* start = StartingVertex();
    if (start)
        to(L"submitMoveTo(TranMat, ", start);
    for (const Entry& entry : entries_)
    {
        if (entry.kind == Entry::Vertex && entry.point)
            to(L"submitLineTo(TranMat, ", entry.point);
        else if (entry.kind == Entry::ArcSide && entry.arc)
            entry.arc->WriteJavaScriptPathPiece(w, entry.forward, context);
    }
    if (start)
        to(L"submitLineTo(TranMat, ", start);
    if (HasFill())
        w.AddLine(L"submitFill(" + context + L", " +
                  FormatRgbaComponents(GetFillRed(), GetFillGreen(), GetFillBlue(), transparency) + L");");
    w.AddLine(L"submitStroke(" + context + L", \"" + FormatHtmlColour(GetLineRed(), GetLineGreen(), GetLineBlue()) +
              L"\", " + std::to_wstring(lineWidth) + L");");
    EndJavaScriptCondition(w);
}

void AppletGeometryPolygon::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    if (entries_.empty())
        return;
    const auto to = [&](const wchar_t* call, const AppletGeometryPoint* p) {
        w.AddLine(context + call + p->GetXName() + L", " + p->GetYName() + L"))");
    };
    BeginLuaCondition(w);
    if (HasFill())
        w.AddLine(context + L":submitFill( " + FormatLuaColour(GetFillRed(), GetFillGreen(), GetFillBlue()) + L")");
    w.AddLine(context + L":submitStroke( " + FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L", " +
              std::to_wstring(lineWidth) + L", " + GetLineStyleText() + L")");
    w.AddLine(context + L":submitBeginPath()");
    AppletGeometryPoint* start = StartingVertex();
    if (start)
        to(L":submitMoveTo(TranMat, Point(", start);
    for (const Entry& entry : entries_)
    {
        if (entry.kind == Entry::Vertex && entry.point)
            to(L":submitLineTo(TranMat, Point(", entry.point);
        else if (entry.kind == Entry::ArcSide && entry.arc)
            entry.arc->WriteLuaPathPiece(w, entry.forward, context);
    }
    if (start)
        to(L":submitLineTo(TranMat, Point(", start);
    w.AddLine(context + L":clearFill()");
    EndLuaCondition(w);
}

void AppletGeometryPolygon::WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w)
{
    // Curved sides have no point: the applet's outline is the vertices alone.
    const std::vector<AppletGeometryPoint*> points = VertexPoints();
    if (points.empty())
        return;
    const std::wstring n = std::to_wstring(points.size());
    WriteJavaColour(graphicsName, w);
    w.AddLine(L"double[] " + GetXName() + L" = new double[" + n + L"];");
    w.AddLine(L"double[] " + GetYName() + L" = new double[" + n + L"];");
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const std::wstring index = L"[" + std::to_wstring(i) + L"] = ";
        w.AddLine(GetXName() + index + points[i]->GetXName() + L";");
        w.AddLine(GetYName() + index + points[i]->GetYName() + L";");
    }
    w.AddLine(L"DrawPolygon(" + graphicsName + L" , " + GetXName() + L" , " + GetYName() + L" , " + n + L" , " +
              (HasFill() ? L"1" : L"0") + L" );");
}

void AppletGeometryPolygon::WriteMathematicaGraphics(IndentWriter& w, bool last)
{
    const std::vector<AppletGeometryPoint*> points = VertexPoints();
    if (points.empty())
        return;
    WriteMathematicaColour(w);
    std::wstring line = L"Polygon[{";
    for (std::size_t i = 0; i < points.size(); ++i)
        line += (i ? L",{" : L"{") + points[i]->GetXName() + L"," + points[i]->GetYName() + L"}";
    line += L"}]";
    if (!last)
        line += L",";
    w.AddLine(line);
}

void SymScalarAppletGeometryPolygon::CollectDefinitions(SymScalarList& definitions)
{
    if (hasCondition)
        AppendDefinition(definitions, L"Vis", condition);
}
