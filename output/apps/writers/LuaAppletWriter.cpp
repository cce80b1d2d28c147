// The members of LuaAppletWriter: the Lua app's program, section by section.
//
// The program: the math aliases (the generated code calls sin, log, ... unqualified), the
// constants, the declarations of the app's state and of its objects, the control table and
// the globals of the controls' increments, the update functions the runtime calls when a
// control changes, recalcGeometry from the code generator, computeGeometry, setMinBounds,
// drawShapes and init. Function bodies stand one level deeper than their heads, the bodies of
// the update functions' "if" and of the control table one level deeper again. The runtime
// library (res/common.lua) follows the program in the exported file.

#include "engine/core/IndentWriter.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/AppletTexts.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/codegen/AppGenerators.h"
#include "output/codegen/LuaCodeGenerator.h"

namespace file_LuaAppletWriter
{
const wchar_t* const kLuaMathAliases[] = {L"sin",  L"cos",  L"tan", L"asin",  L"acos", L"atan", L"sinh", L"cosh",
                                          L"tanh", L"log",  L"log10", L"exp", L"sqrt", L"pow",  L"abs"};

// One function of the program: its head, the body one level deeper, "end" and the line after.
template <class Body>
void WriteLuaFunction(IndentWriter& w, const std::wstring& head, Body&& body, const wchar_t* after = L" ")
{
    w.AddLine(head);
    w.Indent();
    body();
    w.Outdent();
    w.AddLine(L"end");
    w.AddLine(after);
}

// The same whose body only runs once the runtime has built the control table.
template <class Body>
void WriteLuaControlFunction(IndentWriter& w, const std::wstring& head, Body&& body)
{
    WriteLuaFunction(w, head, [&] {
        w.AddLine(L"if controlArray ~= nil then");
        w.Indent();
        body();
        w.Outdent();
        w.AddLine(L"end");
    });
}
} // namespace file_LuaAppletWriter

using namespace file_LuaAppletWriter;

LuaAppletWriter::LuaAppletWriter(AppletModel* model, const std::wstring& name, bool fixedAspectRatio)
    : AppletWriter(model, name), fixedAspectRatio(fixedAspectRatio)
{
}

bool LuaAppletWriter::WriteLuaApp(IndentWriter& w)
{
    Prepare();

    for (const wchar_t* alias : kLuaMathAliases)
        w.AddLine(std::wstring(alias) + L" = math." + alias);
    WriteLuaVariable(FixedAspectRatioConstant(), w);
    WriteLuaVariable(FixedBoundsConstant(), w);
    // The hosts draw no transparency.
    w.AddLine(L"BACKGROUND_COLOR = " +
              FormatLuaColour(model->backgroundRed, model->backgroundGreen, model->backgroundBlue));

    WriteDeclarationSection(w);
    SymScalarList declared = internalInputs;
    declared.AppendNewNodes(internalOutputs);
    NoteDeclaredVariables(declared);

    WriteControls(w);
    WriteLuaControlFunction(w, L"function updateInputs()", [&] { GetInputs().WriteLuaReadInput(w); });
    WriteLuaControlFunction(w, L"function updateOutputs()", [&] {
        const int firstOutput = GetInputs().WriteLuaWriteOutput(w, GetInputs().HasRandomInput() ? 1 : 0);
        GetOutputs().WriteLuaWriteOutput(w, firstOutput);
    });
    WriteGeometryFunctions(w);
    WriteLuaFunction(w, L"function init()", [&] {
        GetInputs().WriteLuaInitialValue(w);
        GetOutputs().WriteLuaInitialValue(w);
        w.AddLine(L"doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, "
                  L"commonGlobal.context, commonGlobal.world2Screen, commonGlobal.screen2World);");
        w.AddLine(L" ");
        GetInputs().WriteLuaEventHandlers(w, model->automaticBounds);
    });
    return true;
}

void LuaAppletWriter::WriteDeclarationSection(IndentWriter& w)
{
    w.AddLine(L"-- Internal inputs");
    WriteLuaVariables(internalInputs, w);
    w.AddLine(L"  ");
    w.AddLine(L"-- Internal outputs");
    WriteLuaVariables(internalOutputs, w);
    w.AddLine(L"  ");
    w.AddLine(L"-- Declaration code");
    LuaCodeGenerator generator;
    UseAppIdentifiers(generator);
    GetInputs().WriteFunctionDefinitions(generator);
    model->WriteLuaDeclarations(w, generator);
}

void LuaAppletWriter::WriteControls(IndentWriter& w)
{
    w.AddLine(L"DELTA_MULTIPLIER = 1");
    WriteLuaFunction(w, L"function addControls()", [&] {
        w.AddLine(L"controlArray = {");
        w.Indent();
        // The random button is the table's first entry; the update functions count it.
        bool precededByEntry = GetInputs().HasRandomInput();
        if (precededByEntry)
        {
            w.AddLine(L"{ type = \"randomButton\",");
            w.AddLine(L"}");
        }
        GetInputs().WriteLuaControlEntry(w, precededByEntry);
        GetOutputs().WriteLuaControlEntry(w, precededByEntry);
        w.Outdent();
        w.AddLine(L"}");
    });
    GetInputs().WriteLuaIncrement(w);
    w.AddLine(L" ");
    GetOutputs().WriteLuaIncrement(w);
    w.AddLine(L" ");
}

void LuaAppletWriter::WriteGeometryFunctions(IndentWriter& w)
{
    {
        LuaAppletCodeGenerator generator;
        AppendRecompute(generator, w);
    }
    WriteLuaFunction(w, L"function computeGeometry( )", [&] {
        w.AddLine(L"recalcGeometry();");
        model->WriteLuaCompute(w);
    });
    WriteLuaFunction(w, L"function setMinBounds(wrld)", [&] {
        if (model->automaticBounds)
        {
            model->WriteLuaBounds(w);
            return;
        }
        WriteFixedBounds(w, L"wrld:extend(", L")");
    });
    WriteLuaFunction(
        w, L"function drawShapes(TranMat, InvTranMat, wrld, ctx)", [&] { model->WriteLuaDraw(w); }, L"  ");
}
