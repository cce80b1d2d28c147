#include "output/apps/model/AppletMathExpression.h"

#include "engine/algebra/Lists.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/core/Registration.h"
#include "engine/core/Unfinished.h"
#include "output/apps/model/AppletTexts.h"
#include "output/codegen/AppGenerators.h"
#include "output/codegen/LuaCodeGenerator.h"

void RegisterAppletFormulaLayout(AppletFormulaLayout* layout)
{
    Registration<AppletFormulaLayout>::Set(layout);
}

AppletFormulaLayout* GetAppletFormulaLayout()
{
    return Registration<AppletFormulaLayout>::Get();
}

std::wstring AppletMathExpression::AnchorXText() const
{
    return FormatAppGeneral(anchorX);
}

std::wstring AppletMathExpression::AnchorYText() const
{
    return FormatAppGeneral(anchorY);
}

void AppletMathExpression::CollectDefinitions(SymScalarList& definitions)
{
    if (hasCondition)
        AppendDefinition(definitions, L"Vis", condition);
}

void AppletMathExpression::WriteLayoutCode(IndentWriter& w, const std::wstring& context, AppletMathCanvas& canvas,
                                           CodeGenerator& generator, AppletFormulaLayout::Target target)
{
    (void)context;
    AppletFormulaLayout* formulaLayout = GetAppletFormulaLayout();
    if (!formulaLayout)
        Unfinished("the app formula layout");
    SymScalarList values;
    {
        const std::unique_ptr<AppletFormulaLayout::Scope> current =
            formulaLayout->MakeCurrentDisplaySystem(name, canvas, font);
        const SymScalar origin(0);
        formulaLayout->LayOut(layout, 0);
        formulaLayout->Place(layout, 0, origin, origin);
        formulaLayout->Draw(layout, 0, origin, origin, values);
    }
    SymScalarList computation;
    computation.Append(SymScalar(new ListRValue(values)));
    auto* lua = target == AppletFormulaLayout::Target::Lua ? dynamic_cast<LuaCodeGenerator*>(&generator) : nullptr;
    if (lua)
    {
        SymScalarList parameters, intermediates;
        generator.CollectVariables(computation, parameters, intermediates);
        lua->globalDeclarations = parameters.Count() + intermediates.Count() > kMaxLuaLocals;
        w.AddLine(L"do");
    }
    generator.WriteInlineComputation(computation, w);
    w.AppendRaw(canvas.Writer().Text());
    if (lua)
    {
        w.AddLine(L"end");
        lua->globalDeclarations = false;
    }
}

void AppletMathExpression::WriteDraw(IndentWriter& w, const std::wstring& context, AppletFormulaLayout::Target target,
                                     const std::wstring& colour, CodeGenerator& generator)
{
    // Without a formula layout the app shows the figure without its typeset formulas: an
    // export the user asked for must not stop the program.
    AppletFormulaLayout* formulaLayout = GetAppletFormulaLayout();
    if (!formulaLayout)
        return;
    IndentWriter calls;
    const std::unique_ptr<AppletMathCanvas> canvas =
        formulaLayout->MakeCanvas(target, context, calls, colour, FormatAppReal(anchorX), FormatAppReal(anchorY));
    WriteLayoutCode(w, context, *canvas, generator, target);
}

void AppletMathExpression::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    BeginJavaScriptCondition(w);
    JavaScriptAppletCodeGenerator generator;
    WriteDraw(w, context, AppletFormulaLayout::Target::JavaScript,
              L"'rgba(" + FormatRgbaComponents(GetLineRed(), GetLineGreen(), GetLineBlue(), transparency) + L")'",
              generator);
    EndJavaScriptCondition(w);
}

void AppletMathExpression::WriteJavaScriptBounds(IndentWriter& w)
{
    w.AddLine(L"wrld.extend(" + AnchorXText() + L", " + AnchorYText() + L");");
}

void AppletMathExpression::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    BeginLuaCondition(w);
    LuaAppletCodeGenerator generator;
    WriteDraw(w, context, AppletFormulaLayout::Target::Lua, FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()),
              generator);
    EndLuaCondition(w);
}
