#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/core/KRReal.h"
#include "engine/facade/AppProgramWriters.h"
#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/codegen/AppGenerators.h"
#include "output/testing/ToolRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace file_AppletWriterTest
{
using namespace algebra_building;
using namespace outputtesting;

std::vector<std::wstring> Texts(const SymScalarList& list)
{
    std::vector<std::wstring> texts;
    for (const SymScalar& scalar : list)
        texts.push_back(SymScalar(scalar).AsString(15));
    return texts;
}

// A point of the model at the two coordinates.
void AddPoint(AppletModel& model, const SymScalar& x, const SymScalar& y)
{
    model.objects.Add(new SymScalarAppletGeometryPoint(x, y));
}

TEST(AppletWriterTest, DeclarationLinesInEveryTarget)
{
    struct Case
    {
        const char* name;
        double value;
        const wchar_t* js;
        const wchar_t* jsNoVar;
        const wchar_t* lua;
        const wchar_t* java;
    };
    const Case cases[] = {
        {"not a number", std::numeric_limits<double>::quiet_NaN(), L"var v = 0;", L"v = 0;", L"v = 0",
         L"public double v = 0;"},
        {"infinite", HUGE_VAL, L"var v = 0;", L"v = 0;", L"v = 0", L"public double v = 0;"},
        {"below 1e-12", 3e-13, L"var v = 0.0;", L"v = 0.0;", L"v = 0.0", L"public double v = 0.0;"},
        {"two", 2, L"var v = 2;", L"v = 2;", L"v = 2", L"public double v = 2;"},
        {"fifteen digits", 1.0 / 3.0, L"var v = 0.333333333333333;", L"v = 0.333333333333333;",
         L"v = 0.333333333333333", L"public double v = 0.333333333333333;"},
        {"small", -2.5e-7, L"var v = -2.5e-07;", L"v = -2.5e-07;", L"v = -2.5e-07", L"public double v = -2.5e-07;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppletModel model;
        AppletWriter writer(&model, L"");
        const SymScalar v = Var(L"v", c.value);
        IndentWriter js, jsNoVar, lua, java;
        writer.WriteJSVariable(v, js, false);
        writer.WriteJSVariable(v, jsNoVar, true);
        writer.WriteLuaVariable(v, lua);
        writer.WriteJavaVariable(v, java);
        EXPECT_EQ(js.Text(), std::wstring(c.js) + L"\n");
        EXPECT_EQ(jsNoVar.Text(), std::wstring(c.jsNoVar) + L"\n");
        EXPECT_EQ(lua.Text(), std::wstring(c.lua) + L"\n");
        EXPECT_EQ(java.Text(), std::wstring(c.java) + L"\n");
    }
}

TEST(AppletWriterTest, TheProgramConstantsKeepTheirNames)
{
    AppletModel model;
    JavaScriptAppletWriter writer(&model, L"app", true, false);
    IndentWriter w;
    writer.WriteJSVariable(writer.FixedAspectRatioConstant(), w, false);
    writer.WriteJSVariable(writer.FixedBoundsConstant(), w, false);
    model.SetFirstBounds(s_region{});
    writer.WriteJSVariable(writer.FixedBoundsConstant(), w, false);
    // A document's variable of a constant's name is another variable.
    writer.WriteJSVariable(Var(L"FIXED_BOUNDS", 5), w, false);
    const std::wstring expected = L"var FIXED_ASPECT_RATIO = 1;\nvar FIXED_BOUNDS = 0.0;\nvar FIXED_BOUNDS = 1;\nvar " +
                                  model.identifiers.ValueName(Var(L"FIXED_BOUNDS")) + L" = 5;\n";
    EXPECT_EQ(w.Text(), expected);
    EXPECT_NE(model.identifiers.ValueName(Var(L"FIXED_BOUNDS")), L"FIXED_BOUNDS");

    LuaAppletWriter lua(&model, L"app", false);
    IndentWriter l;
    lua.WriteLuaVariable(lua.FixedAspectRatioConstant(), l);
    EXPECT_EQ(l.Text(), L"FIXED_ASPECT_RATIO = 0.0\n");
}

TEST(AppletWriterTest, PrepareCollectsWhatTheAppComputesAndWhatItDependsOn)
{
    {
        SCOPED_TRACE("a point over b, then a");
        AppletModel model;
        AddPoint(model, Var(L"b", 1) * SymScalar(2), Var(L"a", 3) + SymScalar(1));
        AppletWriter writer(&model, L"");
        EXPECT_TRUE(writer.Prepare());
        EXPECT_EQ(Texts(writer.internalInputs), (std::vector<std::wstring>{L"a", L"b"}));
        EXPECT_EQ(writer.internalOutputs.Count(), 2);
    }
    {
        SCOPED_TRACE("an output of a plain variable is computed, not an input");
        AppletModel model;
        AddPoint(model, Var(L"a", 1), Var(L"b", 1));
        model.outputs.Append(new OutputScalarUIElement(Var(L"c", 4)));
        AppletWriter writer(&model, L"");
        writer.Prepare();
        EXPECT_EQ(Texts(writer.internalInputs), (std::vector<std::wstring>{L"a", L"b"}));
        ASSERT_EQ(writer.internalOutputs.Count(), 3);
        EXPECT_EQ(writer.internalOutputs.CopyAt(2).AsString(15), L"c");
    }
    {
        SCOPED_TRACE("two outputs of one expression add it once");
        AppletModel model;
        const SymScalar shown = Var(L"q", 1) + Var(L"p", 2);
        model.outputs.Append(new OutputScalarUIElement(shown));
        model.outputs.Append(new OutputScalarUIElement(shown));
        AppletWriter writer(&model, L"");
        writer.Prepare();
        EXPECT_EQ(Texts(writer.internalInputs), (std::vector<std::wstring>{L"p", L"q"}));
        ASSERT_EQ(writer.internalOutputs.Count(), 1);
        EXPECT_TRUE(writer.internalOutputs.ContainsNode(shown));
    }
    {
        SCOPED_TRACE("no free variable");
        AppletModel model;
        AddPoint(model, SymScalar(1), SymScalar(2));
        AppletWriter writer(&model, L"");
        writer.Prepare();
        EXPECT_EQ(writer.internalInputs.Count(), 0);
    }
}

// Variables named like words of the app languages, names the programs fix, the runtime's
// parameters and the browser's globals are renamed, alike in the declarations, the controls
// and the recompute function; the texts run in their own interpreters and compilers. The
// limits of a range control are written as each target reads them, an infinite one included.
TEST(AppletWriterTest, TheDeclarationSectionsRunInEveryTarget)
{
    const wchar_t* names[] = {L"location", L"init", L"end", L"sin", L"class", L"wrld"};
    AppletModel model;
    std::vector<SymScalar> variables;
    double value = 1;
    for (const wchar_t* name : names)
        variables.push_back(Var(name, value++));
    // x = location + init * end = 1 + 2 * 3, y = sin * class - wrld = 4 * 5 - 6.
    AddPoint(model, variables[0] + variables[1] * variables[2], variables[3] * variables[4] - variables[5]);
    for (const SymScalar& variable : variables)
        model.inputs.Append(new TextInputScalarUIElement(variable, KRReal(0), 5));
    KRReal lowest, highest;
    lowest.SetKind(KRReal::MinusInfinity);
    highest.SetKind(KRReal::PlusInfinity);
    auto* slider = new SliderInputScalarUIElement(variables[0], lowest, highest, KRReal(1), 1, 4, 5);
    model.inputs.Append(slider);

    std::vector<std::wstring> valueNames;
    for (int i = 0; i < 6; ++i)
    {
        const auto* input = static_cast<const ScalarUIElement*>(model.inputs.At(i));
        valueNames.push_back(input->GetValueName());
        EXPECT_NE(valueNames.back(), names[i]);
        EXPECT_EQ(input->elementId, L"UI" + valueNames.back());
    }

    const auto written = [&](auto write) {
        IndentWriter w;
        write(w);
        return w.Text();
    };
    // Each variable is declared, and computed with, under its identifier, never its name.
    const auto checkSpelling = [&](const std::wstring& declared, const std::wstring& recompute) {
        for (int i = 0; i < 6; ++i)
        {
            SCOPED_TRACE(Utf8(names[i]));
            const std::string name = Utf8(names[i]), identifier = Utf8(valueNames[i]);
            EXPECT_TRUE(std::regex_search(Utf8(declared), std::regex("(^|[ \\n])" + identifier + " = " +
                                                                      std::to_string(i + 1) + "\\b")))
                << Utf8(declared);
            EXPECT_FALSE(std::regex_search(Utf8(declared), std::regex("(^|[ \\n])" + name + " =")))
                << Utf8(declared);
            EXPECT_TRUE(std::regex_search(Utf8(recompute), std::regex("\\b" + identifier + "\\b")))
                << Utf8(recompute);
        }
    };

    // One target's declarations, the slider's limits and the recompute function.
    const auto writeTarget = [&](AppletWriter& writer, CodeGenerator& generator, auto declare, AppTarget target,
                                 const std::wstring& declaration, const std::wstring& end, const wchar_t* procedure) {
        writer.Prepare();
        EXPECT_EQ(writer.internalInputs.Count(), 6);
        writer.UseAppIdentifiers(generator);
        const std::wstring declared = written([&](IndentWriter& w) {
            declare(writer.internalInputs, w);
            declare(writer.internalOutputs, w);
            w.AddLine(declaration + L"lowest = " + slider->GetMinimumText(target) + end);
            w.AddLine(declaration + L"highest = " + slider->GetMaximumText(target) + end);
        });
        const std::wstring recompute =
            written([&](IndentWriter& w) { generator.WriteOutputsProcedure(procedure, writer.internalOutputs, w); });
        checkSpelling(declared, recompute);
        return Utf8(declared + recompute);
    };

    TemporaryFolder folder;
    std::string javaScript, lua, java;
    {
        JavaScriptAppletWriter writer(&model, L"app", true, false);
        JavaScriptAppletCodeGenerator generator;
        const auto declare = [&](const SymScalarList& list, IndentWriter& w) { writer.WriteJSVariables(list, w, false); };
        javaScript = ReadTextFile(ResourceFolder() / "common.js") + "\n" +
                     writeTarget(writer, generator, declare, AppTarget::JavaScript, L"var ", L";", L"recalcGeometry") +
                     "recalcGeometry();\nconsole.log(JGOB0X + ' ' + JGOB0Y + ' ' + lowest + ' ' + highest);\n";
    }
    {
        LuaAppletWriter writer(&model, L"app", true);
        LuaAppletCodeGenerator generator;
        const auto declare = [&](const SymScalarList& list, IndentWriter& w) { writer.WriteLuaVariables(list, w); };
        lua = ReadTextFile(ResourceFolder() / "common.lua") + "\n" +
              writeTarget(writer, generator, declare, AppTarget::Lua, L"", L"", L"recalcGeometry") +
              "recalcGeometry()\nprint(JGOB0X .. ' ' .. JGOB0Y .. ' ' .. lowest .. ' ' .. highest)\n";
    }
    {
        JavaAppletWriter writer(&model, L"Stub");
        JavaAppletCodeGenerator generator;
        const auto declare = [&](const SymScalarList& list, IndentWriter& w) { writer.WriteJavaVariables(list, w); };
        java = "public class Stub\n{\n" +
               writeTarget(writer, generator, declare, AppTarget::Java, L"public double ", L";", L"GeometryRecalc") +
               "}\n";
    }
    EXPECT_EQ(slider->GetMaximumText(AppTarget::Mathematica), L"Infinity");
    EXPECT_EQ(slider->GetMinimumText(AppTarget::Mathematica), L"-Infinity");

    WriteTextFile(folder.Path() / "app.js", javaScript);
    WriteTextFile(folder.Path() / "app.lua", lua);
    WriteTextFile(folder.Path() / "Stub.java", java);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult checked = RunTool({"node", "--check", "app.js"}, folder.Path());
    EXPECT_EQ(checked.exitCode, 0) << checked.output << javaScript;
    const ToolResult ran = RunTool({"node", "app.js"}, folder.Path());
    EXPECT_EQ(ran.output, "7 14 -Infinity Infinity\n") << javaScript;
    ASSERT_TRUE(ToolAvailable("luac5.1"));
    const ToolResult parsed = RunTool({"luac5.1", "-p", "app.lua"}, folder.Path());
    EXPECT_EQ(parsed.exitCode, 0) << parsed.output << lua;
    ASSERT_TRUE(ToolAvailable("lua5.1"));
    const ToolResult luaRan = RunTool({"lua5.1", "app.lua"}, folder.Path());
    EXPECT_EQ(luaRan.output, "7 14 -inf inf\n") << lua;
    ASSERT_TRUE(ToolAvailable("javac"));
    const ToolResult compiled = RunTool({"javac", "-Xlint:-removal", "Stub.java"}, folder.Path());
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output << java;
}

TEST(AppletWriterTest, TheJavaAppletsNames)
{
    AppletModel model;
    JavaAppletWriter writer(&model, L"Figure");
    EXPECT_EQ(writer.GetPanelName(), L"UIPanel");
    EXPECT_EQ(writer.GetCanvasName(), L"UICanvas");
    EXPECT_EQ(writer.GetHandlesName(), L"UIhandles");
    EXPECT_EQ(writer.GetCanvasHandlesName(), L"handles");
    EXPECT_EQ(writer.GetCanvasClassName(), L"FigureCanvas");
    EXPECT_EQ(writer.GetGraphicsName(), L"FigureGraphics");
    EXPECT_EQ(writer.GetBoundingBoxName(), L"FigureBB");
    EXPECT_EQ(writer.GetPanelPosition(), L"\"South\"");
    EXPECT_EQ(writer.appletWidth, 400);
    EXPECT_EQ(writer.appletHeight, 400);
    // A name that is no identifier cannot reach the Java text as it stands.
    JavaAppletWriter hostile(&model, L"A{}; class B");
    EXPECT_TRUE(CodeIdentifiers::IsValid(hostile.GetCanvasClassName())) << Utf8(hostile.GetCanvasClassName());
}

class Unencoded : public CEURLEncoderInterface
{
public:
    std::wstring Encode(const std::wstring& text) override { return text; }
};

// The facade's four entries reach the writers the output layer registered at start-up; each
// writer prepares its model, and the Java and Mathematica writers stop where their
// programs are not written yet.
TEST(AppletWriterDeathTest, TheFacadesEntriesReachTheRegisteredWriters)
{
    ASSERT_NE(RegisteredAppProgramWriters(), nullptr);
    Corvane facade;
    std::unique_ptr<AppletModel> model = facade.NewAppletModel();
    model->inputs.Append(new TextInputScalarUIElement(Var(L"u", 1), KRReal(1), 5));
    Unencoded encoder;
    std::wstring head, tail;
    // The HTML app is written whole: the style sheet is the page option text, linked unless the
    // page option embeds it; the page flag asks for the credit line.
    const std::wstring script =
        facade.WriteJavaScriptApp(*model, head, tail, L"look.css", 1, L"app", encoder, true, 0);
    EXPECT_TRUE(script.starts_with(L"var FIXED_ASPECT_RATIO = 1;\n")) << Utf8(script);
    EXPECT_NE(head.find(L"<link href=\"look.css\""), std::wstring::npos) << Utf8(head);
    EXPECT_NE(tail.find(L"tqCredit"), std::wstring::npos) << Utf8(tail);
    EXPECT_TRUE(facade.WriteLuaApp(*model, L"app", true).starts_with(L"sin = math.sin\n"));
    // The Java applet and the Mathematica expression are written whole, the box's variable
    // declared on the canvas though nothing computed needs it.
    const std::wstring applet = facade.WriteJavaApplet(*model, L"App");
    EXPECT_NE(applet.find(L"\npublic class App extends Applet implements Runnable\n"), std::wstring::npos);
    EXPECT_NE(applet.find(L"\npublic double u = 1;\n"), std::wstring::npos) << Utf8(applet);
    EXPECT_TRUE(facade.WriteMathematicaApp(*model).starts_with(L"Panel@DynamicModule[ {\n"));
}

} // namespace file_AppletWriterTest
