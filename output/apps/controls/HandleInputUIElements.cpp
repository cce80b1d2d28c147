#include "output/apps/controls/HandleInputUIElements.h"

#include "engine/core/IndentWriter.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryConic.h"
#include "output/apps/model/AppletGeometryCurve.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppIdentifiers.h"
#include "output/apps/model/AppletTexts.h"

#include <cmath>

namespace file_HandleInputUIElements
{
// The double the folding computes with, and the bound below which a range is shorter than a
// turn (the range's length is compared with it as the engine compares angles).
const double kPi = 3.141592653589793;
const double kAngleTolerance = 1e-8;

// "%f" of twice a point size; a size from a document that is negative or not finite draws no
// handle rather than a circle the runtime cannot use.
std::wstring HandleRadiusText(const KRReal& pointSize)
{
    const double size = AppDouble(pointSize);
    return FormatAppReal(std::isfinite(size) && size > 0 ? 2 * size : 0.0);
}

std::wstring FixedText(const KRReal& value)
{
    return FormatAppReal(AppDouble(value));
}

std::wstring HandleTest(const std::wstring& index)
{
    return L"if ((commonGlobal.currentDraggable == " + index + L") || updateAll ) {";
}

std::wstring SetHandlePositionLine(const std::wstring& index, const std::wstring& x, const std::wstring& y)
{
    return L"dragHandlesList[" + index + L"].x = " + x + L"; " + L"dragHandlesList[" + index + L"].y = " + y + L"; ";
}

// The control at the index (Lua counts from 1) put on the point; the index moves past it.
void PlaceLuaControl(IndentWriter& w, int& controlIndex, const std::wstring& x, const std::wstring& y)
{
    const std::wstring entry = L"controlArray[" + std::to_wstring(controlIndex + 1) + L"]";
    w.AddLine(entry + L".x = " + x);
    w.AddLine(entry + L".y = " + y);
    ++controlIndex;
}

// A "dragHandle" entry of the Lua control table at the point, after the comma that separates
// it from an entry before; an entry now precedes the next.
template <class OnMove>
bool WriteLuaHandleEntry(IndentWriter& w, bool precededByEntry, const std::wstring& x, const std::wstring& y,
                         OnMove&& writeOnMove)
{
    if (precededByEntry)
        w.AppendRaw(L",");
    w.AddLine(L"{ x = " + x + L", y = " + y + L", type = \"dragHandle\"");
    writeOnMove();
    w.AddLine(L"}");
    return true;
}

std::wstring JoinArguments(std::initializer_list<std::wstring> names)
{
    std::wstring joined;
    for (const std::wstring& name : names)
        joined += (joined.empty() ? L"" : L" , ") + name;
    return joined;
}
} // namespace file_HandleInputUIElements

using namespace file_HandleInputUIElements;

// ---------------------------------------------------------------------------------------
// DraggablePointProportionalScalarUIElement

DraggablePointProportionalScalarUIElement::DraggablePointProportionalScalarUIElement(
    const SymScalar& scalar, const KRReal& value, const KRReal& minimum, const KRReal& maximum,
    AppletGeometryObject* handlePoint, AppletGeometryObject* path, AppletGeometryObject* secondPoint,
    const KRReal& pointSize)
    : InputScalarUIElement(scalar), handlePoint(dynamic_cast<AppletGeometryPoint*>(handlePoint)), path(path),
      secondPoint(secondPoint), pointSize(pointSize), value(value), minimum(minimum), maximum(maximum)
{
}

// Without an app point the handle stands nowhere (the runtime's word for no number), so the
// script still reads and the handle is never taken.
std::wstring DraggablePointProportionalScalarUIElement::PointXName() const
{
    return handlePoint ? handlePoint->GetXName() : L"indeterminate";
}

std::wstring DraggablePointProportionalScalarUIElement::PointYName() const
{
    return handlePoint ? handlePoint->GetYName() : L"indeterminate";
}

std::wstring DraggablePointProportionalScalarUIElement::GetRadiusText() const
{
    return HandleRadiusText(pointSize);
}

bool DraggablePointProportionalScalarUIElement::WriteJSDragHandleEntry(IndentWriter& scratch) const
{
    scratch.AddLine(L"new Circle(" + PointXName() + L", " + PointYName() + L", " + GetRadiusText() + L")");
    return true;
}

// The kinds in the order they are tried: a function graph is a parametric curve too, and must
// be found before it.
bool DraggablePointProportionalScalarUIElement::ProjectionOf(Projection& projection) const
{
    if (const auto* circle = dynamic_cast<const SymScalarAppletGeometryCircle*>(path))
        projection = {L"parameterOnCircle", JoinArguments({circle->GetXName(), circle->GetYName()}), true, false};
    else if (dynamic_cast<const SymScalarAppletGeometryFunction*>(path))
        projection = {L"parameterOnFunction", L"", false, false};
    else if (const auto* line = dynamic_cast<const SymScalarAppletGeometryInfiniteLine*>(path))
        projection = {L"parameterOnLine", JoinArguments({line->GetAName(), line->GetBName(), line->GetCName()}), false,
                      false};
    else if (const auto* conic = dynamic_cast<const SymScalarAppletGeometryConic*>(path))
        projection = {L"parameterOnConic",
                      JoinArguments({conic->GetAName(), conic->GetBName(), conic->GetCName(), conic->GetDName(),
                                     conic->GetEName(), conic->GetFName(), conic->GetXFunctionName(),
                                     conic->GetYFunctionName()}),
                      true, true};
    else if (const auto* curve = dynamic_cast<const AppletGeometryParametricCurve*>(path))
        projection = {L"parameterOnCurve",
                      JoinArguments({curve->GetXName(), curve->GetYName(), curve->StartText(), curve->EndText()}),
                      false, false};
    else if (const auto* start = dynamic_cast<const AppletGeometryPoint*>(path))
    {
        const auto* end = dynamic_cast<const AppletGeometryPoint*>(secondPoint);
        if (!end)
            return false;
        projection = {L"parameterOnSegment",
                      JoinArguments({start->GetXName(), start->GetYName(), end->GetXName(), end->GetYName()}), false,
                      false};
    }
    else if (const auto* segment = dynamic_cast<const SymScalarAppletGeometryLineSegment*>(path);
             segment && segment->start && segment->end)
        projection = {L"parameterOnSegment",
                      JoinArguments({segment->start->GetXName(), segment->start->GetYName(), segment->end->GetXName(),
                                     segment->end->GetYName()}),
                      false, false};
    else
        return false;
    return true;
}

std::wstring DraggablePointProportionalScalarUIElement::ProjectionCall(const Projection& projection,
                                                                      const std::wstring& position) const
{
    const std::wstring call = GetValueName() + L" = " + projection.function + L"(" + position;
    return projection.arguments.empty() ? call + L");" : call + L", " + projection.arguments + L" );";
}

void DraggablePointProportionalScalarUIElement::WriteJSUpdateOnMouseMove(IndentWriter& w, int& handleIndex) const
{
    const std::wstring n = std::to_wstring(handleIndex);
    const std::wstring v = GetValueName();
    w.AddLine(HandleTest(n));
    Projection projection;
    if (ProjectionOf(projection))
    {
        w.AddLine(ProjectionCall(projection, L"dragHandlesList[" + n + L"].x , dragHandlesList[" + n + L"].y "));
        if (projection.conic)
            w.AddLine(L"if (" + v + L">Math.PI) " + v + L"-=2*Math.PI;");
        if (projection.angle)
            WriteJSAngleFolding(w);
        else
            WriteJSClamp(w);
    }
    w.AddLine(L"}");
    ++handleIndex;
}

void DraggablePointProportionalScalarUIElement::WriteJSSetHandlePosition(IndentWriter& w, int& handleIndex) const
{
    w.AddLine(SetHandlePositionLine(std::to_wstring(handleIndex), PointXName(), PointYName()));
    ++handleIndex;
}

void DraggablePointProportionalScalarUIElement::WriteJavaReadInput(const std::wstring&, IndentWriter&) const
{
}

void DraggablePointProportionalScalarUIElement::WriteJSClamp(IndentWriter& w) const
{
    const std::wstring v = GetValueName(), low = FixedText(minimum), high = FixedText(maximum);
    w.AddLine(L"if(" + v + L"<" + low + L") " + v + L"=" + low + L";");
    w.AddLine(L"if(" + v + L">" + high + L") " + v + L"=" + high + L";");
}

KRReal DraggablePointProportionalScalarUIElement::PrincipalAngle(const KRReal& angle)
{
    const double a = AppDouble(angle);
    return KRReal(std::atan2(std::sin(a), std::cos(a)));
}

KRReal DraggablePointProportionalScalarUIElement::GapAngle(const KRReal& start, const KRReal& end)
{
    KRReal gap = (start + end) * KRReal(2).Reciprocal();
    if (start < end)
        gap = PrincipalAngle(gap + KRReal(kPi));
    return gap;
}

void DraggablePointProportionalScalarUIElement::WriteJSRangeCases(IndentWriter& w, const KRReal& a, const KRReal& b,
                                                                  const KRReal& c, const std::wstring& d,
                                                                  const std::wstring& e, const std::wstring& f) const
{
    const std::wstring v = GetValueName(), at = FixedText(a), bt = FixedText(b), ct = FixedText(c);
    w.AddLine(L"if ((" + v + L">" + at + L") && (" + v + L"<=" + bt + L")) " + d + L";");
    w.AddLine(L"else if ((" + v + L">" + bt + L") && (" + v + L"<=" + ct + L")) " + e + L";");
    w.AddLine(L"else " + f + L";");
}

void DraggablePointProportionalScalarUIElement::WriteJSAngleFolding(IndentWriter& w) const
{
    WriteAngleFolding(w, false);
}

void DraggablePointProportionalScalarUIElement::WriteLuaAngleFolding(IndentWriter& w) const
{
    WriteAngleFolding(w, true);
}

void DraggablePointProportionalScalarUIElement::WriteAngleFolding(IndentWriter& w, bool lua) const
{
    // An unbounded range takes every angle as it comes; the offset of an end that is no number
    // would make the variable no number.
    if (!minimum.IsFinite() || !maximum.IsFinite())
        return;
    const std::wstring v = GetValueName();
    const KRReal span = maximum - minimum;
    const KRReal s = PrincipalAngle(minimum), e = PrincipalAngle(maximum);
    const KRReal offset = minimum - s;
    const std::wstring st = FixedText(s), et = FixedText(e);
    // An angle below the range's start takes a full turn. Lua compares with the start as the
    // HTML app does: compared with zero, an angle between a negative start and zero would leave
    // the range.
    const std::wstring wrap = lua ? L"if " + v + L"<" + st + L" then " + v + L" = " + v + L" + 2*math.pi end"
                                  : L"if (" + v + L"< " + st + L") " + v + L" += 2*Math.PI;";
    const auto cases = [&](const KRReal& a, const KRReal& b, const KRReal& c, const std::wstring& d,
                           const std::wstring& e2, const std::wstring& f) {
        if (lua)
            WriteLuaRangeCases(w, a, b, c, d, e2, f);
        else
            WriteJSRangeCases(w, a, b, c, d, e2, f);
    };
    if (span < KRReal(kPi + kPi - kAngleTolerance))
    {
        const KRReal g = GapAngle(s, e);
        const std::wstring toStart = v + L"=" + st, toEnd = v + L"=" + et;
        if (s < e && g < s)
            cases(g, s, e, toStart, L"", toEnd);
        else if (s < e)
            cases(s, e, g, L"", toEnd, toStart);
        else
            cases(e, g, s, toEnd + (lua ? L"+2*math.pi" : L"+2*Math.PI"), toStart, wrap);
    }
    else if (s > e)
        w.AddLine(wrap);
    if (!(std::fabs(AppDouble(offset)) < kAngleTolerance))
        w.AddLine(lua ? v + L"=" + v + L"+" + FixedText(offset) : v + L"+=" + FixedText(offset) + L";");
}

bool DraggablePointProportionalScalarUIElement::WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const
{
    return WriteLuaHandleEntry(w, precededByEntry, PointXName(), PointYName(), [&] { WriteLuaOnMove(w); });
}

void DraggablePointProportionalScalarUIElement::WriteLuaReadInput(IndentWriter&, int& controlIndex) const
{
    ++controlIndex;
}

void DraggablePointProportionalScalarUIElement::WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const
{
    PlaceLuaControl(w, controlIndex, PointXName(), PointYName());
}

void DraggablePointProportionalScalarUIElement::WriteLuaOnMove(IndentWriter& w) const
{
    w.AddLine(L",onMove = function(control,sx,sy)");
    w.Indent();
    w.AddLine(L"control:setPos(sx,sy)");
    WriteLuaParameterUpdate(w);
    w.AddLine(L"onDragHandleMove()");
    w.Outdent();
    w.AddLine(L"end");
}

void DraggablePointProportionalScalarUIElement::WriteLuaParameterUpdate(IndentWriter& w) const
{
    Projection projection;
    if (!ProjectionOf(projection))
        return;
    const std::wstring v = GetValueName();
    w.AddLine(L"local p  = transformCoord(commonGlobal.screen2World, sx,sy)");
    w.AddLine(L"control.x,control.y = p.x,p.y\t");
    w.AddLine(ProjectionCall(projection, L"control.x , control.y "));
    if (projection.conic)
        w.AddLine(L"if (" + v + L">math.pi) then " + v + L"=" + v + L"-2*math.pi end");
    if (projection.angle)
        WriteLuaAngleFolding(w);
    else
        WriteLuaClamp(w);
}

void DraggablePointProportionalScalarUIElement::WriteLuaClamp(IndentWriter& w) const
{
    const std::wstring v = GetValueName(), low = FixedText(minimum), high = FixedText(maximum);
    w.AddLine(L"if " + v + L"<" + low + L" then " + v + L"=" + low + L" end");
    w.AddLine(L"if " + v + L">" + high + L" then " + v + L"=" + high + L" end");
}

void DraggablePointProportionalScalarUIElement::WriteLuaRangeCases(IndentWriter& w, const KRReal& a, const KRReal& b,
                                                                   const KRReal& c, const std::wstring& d,
                                                                   const std::wstring& e, const std::wstring& f) const
{
    const std::wstring v = GetValueName(), at = FixedText(a), bt = FixedText(b), ct = FixedText(c);
    w.AddLine(L"if (" + v + L">" + at + L") and (" + v + L"<=" + bt + L") then " + d + L" ");
    w.AddLine(L"elseif (" + v + L">" + bt + L") and (" + v + L"<=" + ct + L") then " + e + L" ");
    w.AddLine(L"else " + f + L" end");
}

// ---------------------------------------------------------------------------------------
// DragHandleInputUIElement

DragHandleInputUIElement::DragHandleInputUIElement(const SymVector& vector, const KRReal& pointSize,
                                                   const gobject* pointObject)
    : InputVectorUIElement(vector), pointObject(pointObject), pointSize(pointSize)
{
    kind = ElementKind::DragHandle;
}

std::wstring DragHandleInputUIElement::MathematicaNameOf(const SymScalar& coordinate) const
{
    return identifiers_ ? identifiers_->MathematicaValueName(coordinate) : StandaloneMathematicaName(coordinate);
}

std::wstring DragHandleInputUIElement::GetXMathematicaName() const
{
    return MathematicaNameOf(vector.GetX());
}

std::wstring DragHandleInputUIElement::GetYMathematicaName() const
{
    return MathematicaNameOf(vector.GetY());
}

std::wstring DragHandleInputUIElement::GetMathematicaId() const
{
    return L"UIvec" + GetXMathematicaName() + L"$$" + GetYMathematicaName();
}

std::wstring DragHandleInputUIElement::GetRadiusText() const
{
    return HandleRadiusText(pointSize);
}

void DragHandleInputUIElement::WriteJavaDeclaration(IndentWriter& w) const
{
    w.AddLine(L"DraggableHandle " + elementId + L";");
}

void DragHandleInputUIElement::WriteJavaConstruction(const std::wstring& canvasName, const std::wstring&,
                                                     IndentWriter& w) const
{
    w.AddLine(elementId + L" = new DraggableHandle( " + canvasName + L"," + canvasName + L"." + GetXName() + L"," +
              canvasName + L"." + GetYName() + L" );");
    w.AddLine(L"UIhandles.AddHandle(" + elementId + L");");
}

void DragHandleInputUIElement::WriteJavaReadInput(const std::wstring& objectPrefix, IndentWriter& w) const
{
    w.AddLine(objectPrefix + L"." + GetXName() + L" = " + elementId + L".GetXValue();");
    w.AddLine(objectPrefix + L"." + GetYName() + L" = " + elementId + L".GetYValue();");
}

bool DragHandleInputUIElement::WriteMathematicaModuleVariable(IndentWriter& w, bool precededByVariable) const
{
    if (precededByVariable)
        w.AppendRaw(L",");
    w.AddLine(GetMathematicaId() + L"={" + AppNumberText(vector.GetX().CachedValue(), AppTarget::Mathematica) + L"," +
              AppNumberText(vector.GetY().CachedValue(), AppTarget::Mathematica) + L"}");
    return true;
}

void DragHandleInputUIElement::WriteMathematicaLocatorBindings(IndentWriter& w) const
{
    const std::wstring id = GetMathematicaId();
    w.AddLine(GetXMathematicaName() + L"=Dynamic@First[" + id + L"];");
    w.AddLine(GetYMathematicaName() + L"=Dynamic@First[Rest[" + id + L"]];");
}

void DragHandleInputUIElement::WriteMathematicaGraphicsLocator(IndentWriter& w) const
{
    w.AddLine(L",Locator[Dynamic[" + GetMathematicaId() + L"]]");
}

bool DragHandleInputUIElement::WriteJSDragHandleEntry(IndentWriter& scratch) const
{
    scratch.AddLine(L"new Circle(" + GetXName() + L", " + GetYName() + L", " + GetRadiusText() + L")");
    return true;
}

void DragHandleInputUIElement::WriteJSUpdateOnMouseMove(IndentWriter& w, int& handleIndex) const
{
    const std::wstring n = std::to_wstring(handleIndex);
    w.AddLine(HandleTest(n));
    w.AddLine(GetXName() + L" = dragHandlesList[" + n + L"].x; " + GetYName() + L" = dragHandlesList[" + n + L"].y; ");
    w.AddLine(L"}");
    ++handleIndex;
}

void DragHandleInputUIElement::WriteJSSetHandlePosition(IndentWriter& w, int& handleIndex) const
{
    w.AddLine(SetHandlePositionLine(std::to_wstring(handleIndex), GetXName(), GetYName()));
    ++handleIndex;
}

void DragHandleInputUIElement::WriteLuaReadInput(IndentWriter& w, int& controlIndex) const
{
    PlaceLuaControl(w, controlIndex, GetXName(), GetYName());
}

bool DragHandleInputUIElement::WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const
{
    return WriteLuaHandleEntry(w, precededByEntry, GetXName(), GetYName(), [&] { WriteLuaOnMove(w); });
}
