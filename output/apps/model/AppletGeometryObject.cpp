#include "output/apps/model/AppletGeometryObject.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/symgeom/SymGeomObj.h"
#include "output/apps/model/AppletTexts.h"

void AppletGeometryObject::WriteJavaColour(const std::wstring& prefix, IndentWriter& w)
{
    w.AddLine(prefix + L".setColor(new Color(" + std::to_wstring(GetLineRed()) + L"," +
              std::to_wstring(GetLineGreen()) + L"," + std::to_wstring(GetLineBlue()) + L"));");
}

void AppletGeometryObject::WriteMathematicaColour(IndentWriter& w)
{
    w.AddLine(L"RGBColor[" + std::to_wstring(GetLineRed()) + L"/255," + std::to_wstring(GetLineGreen()) + L"/255," +
              std::to_wstring(GetLineBlue()) + L"/255],");
}

void AppletGeometryObject::WriteJavaBounds(const std::wstring&, IndentWriter&) {}
void AppletGeometryObject::WriteJavaDraw(const std::wstring&, IndentWriter&) {}
void AppletGeometryObject::WriteJavaDeclaration(IndentWriter&) {}
void AppletGeometryObject::WriteJavaCompute(IndentWriter&) {}
void AppletGeometryObject::CollectDefinitions(SymScalarList&) {}
void AppletGeometryObject::WriteJavaScriptDeclaration(IndentWriter&, CodeGenerator&) {}
void AppletGeometryObject::WriteJavaScriptCompute(IndentWriter&) {}

void AppletGeometryObject::WriteJavaScriptTraceDraw(IndentWriter& w, const std::wstring& context)
{
    WriteJavaScriptDraw(w, context);
}

void AppletGeometryObject::WriteJavaScriptBounds(IndentWriter&) {}
void AppletGeometryObject::WriteJavaScriptInfiniteLineBounds(IndentWriter&) {}
void AppletGeometryObject::MarkStatic(const SymScalarList&) {}
void AppletGeometryObject::WriteLuaDeclaration(IndentWriter&, CodeGenerator&) {}
void AppletGeometryObject::WriteLuaCompute(IndentWriter&) {}

void AppletGeometryObject::WriteLuaTraceDraw(IndentWriter& w, const std::wstring& context)
{
    WriteLuaDraw(w, context);
}

void AppletGeometryObject::WriteLuaBounds(IndentWriter&) {}
void AppletGeometryObject::WriteLuaInfiniteLineBounds(IndentWriter&) {}
void AppletGeometryObject::WriteMathematicaGraphics(IndentWriter&, bool) {}
void AppletGeometryObject::WriteMathematicaExtra(IndentWriter&) {}
void AppletGeometryObject::WriteMathematicaSetup(IndentWriter&) {}
void AppletGeometryObject::WriteMathematicaDynamics(IndentWriter&) {}

int AppletGeometryObject::GetLineRed() const { return ClampColourComponent(lineRed); }
int AppletGeometryObject::GetLineGreen() const { return ClampColourComponent(lineGreen); }
int AppletGeometryObject::GetLineBlue() const { return ClampColourComponent(lineBlue); }
int AppletGeometryObject::GetFillRed() const { return ClampColourComponent(fillRed); }
int AppletGeometryObject::GetFillGreen() const { return ClampColourComponent(fillGreen); }
int AppletGeometryObject::GetFillBlue() const { return ClampColourComponent(fillBlue); }

void AppletGeometryObject::BeginJavaScriptCondition(IndentWriter& w)
{
    if (!HasVisibilityCondition())
        return;
    w.AddLine(L"if (" + GetVisibilityVariableName() + L">0) ");
    w.AddLine(L"{");
    w.Indent();
}

void AppletGeometryObject::EndJavaScriptCondition(IndentWriter& w)
{
    if (!HasVisibilityCondition())
        return;
    w.Outdent();
    w.AddLine(L"}");
}

void AppletGeometryObject::BeginLuaCondition(IndentWriter& w)
{
    if (!HasVisibilityCondition())
        return;
    w.AddLine(L"if (" + GetVisibilityVariableName() + L">0) then");
    w.Indent();
}

void AppletGeometryObject::EndLuaCondition(IndentWriter& w)
{
    if (!HasVisibilityCondition())
        return;
    w.Outdent();
    w.AddLine(L"end");
}

void AppletGeometryObject::WriteLuaConditionAlone(IndentWriter& w)
{
    BeginLuaCondition(w);
    EndLuaCondition(w);
}

void AppletGeometryObject::ResolveReferences(AppletModel&) {}

std::wstring AppletGeometryObject::GetLineStyleText() const
{
    if (lineStyle == AppletStyle::DottedLine)
        return L"\"dotted\"";
    if (lineStyle >= AppletStyle::FirstDashedLine && lineStyle <= AppletStyle::LastDashedLine)
        return L"\"dashed\"";
    return L"\"smooth\"";
}

void AppletGeometryObject::AppendDefinition(SymScalarList& definitions, const std::wstring& suffix,
                                            const SymScalar& definition, const SymScalar* parameter) const
{
    SymScalar variable(name + suffix, KRReal(0.0), false);
    RVIntermediateVariable* value = parameter
                                        ? new RVIntermediateVariableForFunctionExport(variable, definition, *parameter)
                                        : new RVIntermediateVariable(variable, definition, 0);
    variable = SymScalar(value);
    definitions.Append(variable);
}

std::wstring AppletAttachedItem::AttachedName(int index, const std::wstring& letter) const
{
    return attachedNames_.at(static_cast<std::size_t>(index)) + letter;
}

void CopyVisibilityCondition(gobject* source, SymScalar& condition, bool& hasCondition)
{
    auto* visibility = dynamic_cast<ControlledVisibilityVertex*>(source);
    if (!visibility || !visibility->HasCondition())
        return;
    condition = visibility->GetCondition();
    hasCondition = true;
}
