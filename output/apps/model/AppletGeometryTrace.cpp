#include "output/apps/model/AppletGeometryTrace.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "output/apps/model/AppIdentifiers.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/AppletTexts.h"
#include "output/apps/model/UIElement.h"

#include <cmath>

int AppletGeometryTrace::GetTraceCount() const
{
    const double number = AppDouble(count);
    if (!std::isfinite(number) || number < 1.0)
        return 0;
    return static_cast<int>(std::fmin(std::trunc(number), kMaxTraceCount));
}

void AppletGeometryTrace::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    const std::wstring aux = AuxiliaryName(), opacity = FormatOpacity(transparency), v = StandaloneValueName(parameter);
    const std::wstring saved = v + L"_init", index = v + L"_i", k = std::to_wstring(GetTraceCount());
    BeginJavaScriptCondition(w);
    w.AddLine(L"var " + aux + L" = submitCreateAux(" + context + L", " + opacity + L");");
    w.AddLine(L"var " + saved + L" = " + v + L";");
    w.AddLine(L"for (var " + index + L" = 0; " + index + L" < " + k + L"; ++" + index + L")");
    w.AddLine(L"{");
    w.AddLine(v + L" = lerp(0, " + k + L"-1, " + FormatAppGeneral(start) + L", " + FormatAppGeneral(end) + L", " +
              index + L");");
    w.AddLine(L"computeGeometry();");
    for (AppletGeometryObject* traced : tracedObjects)
        traced->WriteJavaScriptTraceDraw(w, aux);
    w.AddLine(L"}");
    w.AddLine(v + L" = " + saved + L";");
    w.AddLine(L"computeGeometry();");
    w.AddLine(L"submitDrawAux(" + context + L", " + aux + L", " + opacity + L");");
    EndJavaScriptCondition(w);
}

void AppletGeometryTrace::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    const std::wstring aux = AuxiliaryName(), v = StandaloneValueName(parameter);
    const std::wstring saved = v + L"_init", index = v + L"_i", k = std::to_wstring(GetTraceCount());
    BeginLuaCondition(w);
    w.AddLine(L"local " + aux + L" = " + context + L":createAuxiliaryContext()");
    w.AddLine(L"local " + saved + L" = " + v + L";");
    w.AddLine(L"for " + index + L" = 1, " + k + L" do");
    w.Indent();
    w.AddLine(v + L" = lerp(1, " + k + L" , " + FormatAppGeneral(start) + L", " + FormatAppGeneral(end) + L", " +
              index + L")");
    w.AddLine(L"computeGeometry()");
    for (AppletGeometryObject* traced : tracedObjects)
        traced->WriteLuaTraceDraw(w, aux);
    w.Outdent();
    w.AddLine(L"end");
    w.AddLine(v + L" = " + saved + L";");
    w.AddLine(L"computeGeometry()");
    w.AddLine(context + L":drawAuxiliaryContext(" + aux + L", " + FormatOpacity(transparency) + L")");
    EndLuaCondition(w);
}

void SymScalarAppletGeometryTrace::CollectDefinitions(SymScalarList& definitions)
{
    if (hasCondition)
        AppendDefinition(definitions, L"Vis", condition);
}
