#include "output/apps/model/AppletGeometryCircle.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/AppletTexts.h"

void SymScalarAppletGeometryCircle::WriteJavaBounds(const std::wstring& boundsName, IndentWriter& w)
{
    const std::wstring x = GetXName(), y = GetYName(), r = GetRadiusName();
    w.AddLine(boundsName + L".Extend(" + x + L" - " + r + L" , " + y + L" - " + r + L");");
    w.AddLine(boundsName + L".Extend(" + x + L" + " + r + L" , " + y + L" + " + r + L");");
}

void SymScalarAppletGeometryCircle::WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w)
{
    WriteJavaColour(graphicsName, w);
    // The last argument: the radius is in world units (a point's dot passes pixels).
    w.AddLine(L"DrawCircle(" + graphicsName + L" , " + GetXName() + L" , " + GetYName() + L" , " + GetRadiusName() +
              L" , " + (HasFill() ? L"1" : L"0") + L"," + std::to_wstring(lineWidth) + L", true);");
}

void SymScalarAppletGeometryCircle::CollectDefinitions(SymScalarList& definitions)
{
    AppendDefinition(definitions, L"X", centerX);
    AppendDefinition(definitions, L"Y", centerY);
    AppendDefinition(definitions, L"R", radius);
    if (hasVisibilityCondition)
        AppendDefinition(definitions, L"Vis", visibilityCondition);
}

std::wstring SymScalarAppletGeometryCircle::JavaScriptCall(const std::wstring& context, bool fill) const
{
    const std::wstring colour = fill ? FormatRgbaComponents(GetFillRed(), GetFillGreen(), GetFillBlue(), transparency)
                                     : FormatRgbaComponents(GetLineRed(), GetLineGreen(), GetLineBlue(), 0);
    return L"drawCircle(TranMat, " + context + L", " + GetXName() + L", " + GetYName() + L", " + GetRadiusName() +
           (fill ? L", true, " : L", false, ") + colour + L", " + std::to_wstring(lineWidth) + L");";
}

void SymScalarAppletGeometryCircle::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    BeginJavaScriptCondition(w);
    if (HasFill())
        w.AddLine(JavaScriptCall(context, true));
    w.AddLine(JavaScriptCall(context, false));
    EndJavaScriptCondition(w);
}

void SymScalarAppletGeometryCircle::WriteJavaScriptTraceDraw(IndentWriter& w, const std::wstring& context)
{
    BeginJavaScriptCondition(w);
    w.AddLine(JavaScriptCall(context, false));
    EndJavaScriptCondition(w);
}

void SymScalarAppletGeometryCircle::WriteJavaScriptBounds(IndentWriter& w)
{
    const std::wstring x = GetXName(), y = GetYName(), r = GetRadiusName();
    w.AddLine(L"wrld.extend(" + x + L" - " + r + L", " + y + L" - " + r + L");");
    w.AddLine(L"wrld.extend(" + x + L" + " + r + L", " + y + L" + " + r + L");");
}

void SymScalarAppletGeometryCircle::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    const bool fill = HasFill();
    BeginLuaCondition(w);
    w.AddLine(L"drawCircle(TranMat, " + context + L", " + GetXName() + L", " + GetYName() + L", " + GetRadiusName() +
              L"," + (fill ? L"true" : L"false") + L", " +
              FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L", " +
              (fill ? FormatLuaColour(GetFillRed(), GetFillGreen(), GetFillBlue()) : L"{0,0,0}") + L", " +
              std::to_wstring(lineWidth) + L", " + GetLineStyleText() + L");");
    EndLuaCondition(w);
}

void SymScalarAppletGeometryCircle::WriteLuaBounds(IndentWriter& w)
{
    const std::wstring x = GetXName(), y = GetYName(), r = GetRadiusName();
    w.AddLine(L"wrld:extend(" + x + L" - " + r + L", " + y + L" - " + r + L")");
    w.AddLine(L"wrld:extend(" + x + L" + " + r + L", " + y + L" + " + r + L")");
}

void SymScalarAppletGeometryCircle::WriteMathematicaGraphics(IndentWriter& w, bool last)
{
    WriteMathematicaColour(w);
    w.AddLine((HasFill() ? L"Disk[{" : L"Circle[{") + GetXName() + L"," + GetYName() + L"}," + GetRadiusName() + L"]" +
              (last ? L"" : L","));
}

SymScalarAppletGeometryCircle* AppletModel::AddCircle(gobject* engineCircle, bool boundsExclusion)
{
    SymBasicGeomObj* symbolic = GetSymGeomObj(engineCircle);
    if (!symbolic || symbolic->Kind() != graph_type::CircleValue)
        return nullptr;
    const SymCircle circle = symbolic->GetCircle();
    const SymPoint centre = circle.GetCenter();
    auto* object = new SymScalarAppletGeometryCircle(centre.GetX(), centre.GetY(), circle.GetRadius());
    if (auto* visibility = dynamic_cast<ControlledVisibilityVertex*>(engineCircle); visibility && visibility->HasCondition())
    {
        object->visibilityCondition = visibility->GetCondition();
        object->hasVisibilityCondition = true;
    }
    objects.Add(object);
    objects.SetEngineObject(*object, engineCircle);
    object->boundsExclusion = boundsExclusion;
    return object;
}
