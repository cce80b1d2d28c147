#include "output/apps/model/AppletGeometryPicture.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "output/apps/model/AppletTexts.h"
#include "output/codegen/StringLiterals.h"

void AppletGeometryPicture::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    BeginJavaScriptCondition(w);
    w.AddLine(L"drawPicture(TranMat, " + context + L", document.getElementById(" + JavaScriptStringLiteral(identifier) +
              L"), " + FormatAppReal(left) + L", " + FormatAppReal(top) + L", " + FormatAppReal(right) + L", " +
              FormatAppReal(bottom) + L", " + FormatOpacity(transparency) + L", " +
              std::to_wstring(angle) + L");");
    EndJavaScriptCondition(w);
}

void AppletGeometryPicture::WriteJavaScriptBounds(IndentWriter& w)
{
    w.AddLine(L"wrld.extend(" + FormatAppReal(left) + L", " + FormatAppReal(top) + L");");
    w.AddLine(L"wrld.extend(" + FormatAppReal(right) + L", " + FormatAppReal(bottom) + L");");
}

void AppletGeometryPicture::WriteLuaDraw(IndentWriter& w, const std::wstring&)
{
    WriteLuaConditionAlone(w);
}

void SymScalarAppletGeometryPicture::CollectDefinitions(SymScalarList& definitions)
{
    if (hasCondition)
        AppendDefinition(definitions, L"Vis", condition);
}
