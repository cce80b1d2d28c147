#include "output/apps/model/AppletGeometryPoint.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "output/apps/model/AppletTexts.h"
#include "output/codegen/StringLiterals.h"

namespace file_AppletGeometryPoint
{
int LabelComponent(int label, int line)
{
    return label == -1 ? line : ClampColourComponent(label);
}

const wchar_t* Flag(bool value)
{
    return value ? L"true" : L"false";
}
} // namespace file_AppletGeometryPoint

using namespace file_AppletGeometryPoint;

double AppletGeometryPoint::GetScreenSize() const
{
    return AppDouble(size) * 1.1;
}

int AppletGeometryPoint::GetLabelRed() const { return LabelComponent(labelRed, GetLineRed()); }
int AppletGeometryPoint::GetLabelGreen() const { return LabelComponent(labelGreen, GetLineGreen()); }
int AppletGeometryPoint::GetLabelBlue() const { return LabelComponent(labelBlue, GetLineBlue()); }

void AppletGeometryPoint::WriteJavaBounds(const std::wstring& boundsName, IndentWriter& w)
{
    w.AddLine(boundsName + L".Extend(" + GetXName() + L" , " + GetYName() + L");");
}

void AppletGeometryPoint::WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w)
{
    if (showLabel)
    {
        w.AddLine(graphicsName + L".setColor(new Color(" + std::to_wstring(GetLabelRed()) + L"," +
                  std::to_wstring(GetLabelGreen()) + L"," + std::to_wstring(GetLabelBlue()) + L"));");
        w.AddLine(L"DrawString(" + graphicsName + L" , " + GetXName() + L" , " + GetYName() + L" , " +
                  JavaStringLiteral(labelText) + L");");
    }
    WriteJavaColour(graphicsName, w);
    w.AddLine(L"DrawCircle(" + graphicsName + L" , " + GetXName() + L" , " + GetYName() + L" , " +
              FormatAppReal(AppDouble(size)) + L" , 1,1);");
}

void AppletGeometryPoint::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    const std::wstring screenSize = FormatAppReal(GetScreenSize());
    BeginJavaScriptCondition(w);
    w.AddLine(L"drawPoint(TranMat, " + context + L", " + GetXName() + L", " + GetYName() + L", " + screenSize +
              L", \"" + FormatHtmlColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L"\", " + Flag(draggable) +
              L");");
    if (showLabel)
        w.AddLine(L"drawString(wrld, TranMat, " + context + L", " + GetXName() + L" , " + GetYName() + L" , " +
                  JavaScriptStringLiteral(labelText) + L", " + screenSize + L", \"" +
                  FormatHtmlColour(GetLabelRed(), GetLabelGreen(), GetLabelBlue()) + L"\", " + FormatCssFont(labelFont) +
                  L");");
    EndJavaScriptCondition(w);
}

void AppletGeometryPoint::WriteJavaScriptTraceDraw(IndentWriter& w, const std::wstring& context)
{
    w.AddLine(L"drawPoint(TranMat, " + context + L", " + GetXName() + L", " + GetYName() + L", " +
              FormatAppReal(GetScreenSize()) + L", \"" + FormatHtmlColour(GetLineRed(), GetLineGreen(), GetLineBlue()) +
              L"\", false);");
}

void AppletGeometryPoint::WriteJavaScriptBounds(IndentWriter& w)
{
    w.AddLine(L"wrld.extend(" + GetXName() + L", " + GetYName() + L");");
}

void AppletGeometryPoint::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    BeginLuaCondition(w);
    w.AddLine(L"drawPoint(TranMat, " + context + L", " + GetXName() + L", " + GetYName() + L", 1.000000, " +
              FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L", " + Flag(draggable) + L")");
    if (showLabel)
        w.AddLine(L"drawString(wrld, TranMat, " + context + L", " + GetXName() + L" , " + GetYName() + L" , " +
                  LuaStringLiteral(labelText) + L", 1.000000, " +
                  FormatLuaColour(GetLabelRed(), GetLabelGreen(), GetLabelBlue()) + L")");
    EndLuaCondition(w);
}

void AppletGeometryPoint::WriteLuaTraceDraw(IndentWriter& w, const std::wstring& context)
{
    w.AddLine(L"drawPoint(TranMat, " + context + L", " + GetXName() + L", " + GetYName() + L", 1.000000," +
              FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L", false)");
}

void AppletGeometryPoint::WriteLuaBounds(IndentWriter& w)
{
    w.AddLine(L"wrld:extend(" + GetXName() + L", " + GetYName() + L")");
}

void AppletGeometryPoint::WriteMathematicaGraphics(IndentWriter& w, bool last)
{
    WriteMathematicaColour(w);
    std::wstring primitive = showLabel ? L"Text[" + MathematicaStringLiteral(labelText) + L" , {" + GetXName() + L"," +
                                             GetYName() + L"},{1,1}]"
                                       : L"Point[{" + GetXName() + L" , " + GetYName() + L"}]";
    if (!last)
        primitive += L",";
    w.AddLine(primitive);
}

void SymScalarAppletGeometryPoint::CollectDefinitions(SymScalarList& definitions)
{
    AppendDefinition(definitions, L"X", x);
    AppendDefinition(definitions, L"Y", y);
    if (hasCondition)
        AppendDefinition(definitions, L"Vis", condition);
}

void SymScalarAppletGeometryPointFunction::CollectDefinitions(SymScalarList& definitions)
{
    AppendDefinition(definitions, L"X", x, &parameter);
    AppendDefinition(definitions, L"Y", y, &parameter);
    if (hasCondition)
        AppendDefinition(definitions, L"Vis", condition);
}

void SymScalarAppletGeometryPointFunction::WriteLuaBounds(IndentWriter&) {}
void SymScalarAppletGeometryPointFunction::WriteJavaDraw(const std::wstring&, IndentWriter&) {}
void SymScalarAppletGeometryPointFunction::WriteJavaBounds(const std::wstring&, IndentWriter&) {}
void SymScalarAppletGeometryPointFunction::WriteMathematicaGraphics(IndentWriter&, bool) {}
