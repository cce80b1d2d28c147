#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRName.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/controls/TextOutputUIElements.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/testing/ToolRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An HTML app with a slider, a number box, a function box and three measurements, opened in
// headless Chromium as the export writes it: the user's moves, typing and the slider's
// animation reach the figure's values and the texts shown, and what cannot be read changes
// nothing and raises no page error.

namespace file_ControlsPageTest
{
using namespace algebra_building;
using namespace outputtesting;

// The slider's variable a in [0, 10] at 4 (played once in a second), the box's b at 1, the
// function box of f(t) = 3 t; the outputs d = 2 a (two decimals), e = a b and g = f(a), and a
// point at (a, b). The label of the slider is hostile page text.
std::string WritePage()
{
    AppletModel model;
    const SymScalar a = Var(L"a", 4), b = Var(L"b", 1), t = Var(L"t"), x = Var(L"x");
    auto* point = new SymScalarAppletGeometryPoint(a, b);
    model.objects.Add(point);
    model.drawList.push_back(point);
    model.canvasWidth = 300;
    model.canvasHeight = 200;

    auto* slider = new SliderInputScalarUIElement(a, KRReal(0.0), KRReal(10.0), KRReal(4.0),
                                                  SliderAnimationMode::Once, 1, 5);
    model.inputs.Append(slider);
    slider->label = L"<b id=\"bold\">a</b> \"\u00e9\"";
    model.inputs.Append(new TextInputScalarUIElement(b, KRReal(1.0), 5));
    const SymFunction f(new SymGenericFunction(KRName(L"f"), SymFunction(new SymFunctionBody(Int(3) * t, t)), 1));
    model.inputs.Append(new FunctionTextInputScalarUIElement(SymScalar(new FunctionApplication(f, x)), false, 5));

    auto* d = new TextOutputScalarUIElement(SymScalar(new RVIntermediateVariable(L"d", Int(2) * a)), &model);
    d->numberFormat = 0x22;
    model.outputs.Append(d);
    auto* e = new TextOutputScalarUIElement(SymScalar(new RVIntermediateVariable(L"e", a * b)), &model);
    e->numberFormat = 0x22;
    model.outputs.Append(e);
    auto* g = new TextOutputScalarUIElement(
        SymScalar(new RVIntermediateVariable(L"g", SymScalar(new FunctionApplication(f, a)))), &model);
    g->numberFormat = 0x22;
    model.outputs.Append(g);

    JavaScriptAppletWriter writer(&model, L"app", true, false);
    IndentWriter script, head, tail;
    EXPECT_TRUE(writer.WriteJavaScriptApp(script, head, tail));
    return Utf8(head.Text() + script.Text()) + ReadTextFile(ResourceFolder() / "common.js") + "\n" +
           Utf8(tail.Text());
}

TEST(ControlsPageTest, SlidersBoxesAndOutputsWorkInChromium)
{
    TemporaryFolder folder;
    const std::string page = WritePage();
    WriteTextFile(folder.Path() / "app.html", page);
    const char* shown = "[document.getElementById('UIOUTd').innerText, document.getElementById('UIOUTe').innerText, "
                        "document.getElementById('UIOUTg').innerText]";
    const auto type = [](const char* id, const char* text) {
        return std::string("var t = document.getElementById('") + id + "'); t.value = '" + text +
               "'; t.dispatchEvent(new Event('change')); 0";
    };
    const std::string steps = std::string("[") +
        R"({"evaluate": ")" + shown + R"("},)" +
        R"({"evaluate": "var s = document.getElementById('UIa'); s.value = '6'; s.dispatchEvent(new Event('change')); 0"},)" +
        R"({"evaluate": ")" + shown + R"("},)" +
        R"({"evaluate": ")" + type("UIb", "3") + R"("},)" +
        R"({"evaluate": ")" + type("UIFf", "x^2") + R"("},)" +
        R"({"evaluate": ")" + shown + R"("},)" +
        R"({"evaluate": ")" + type("UIb", "") + R"("},)" +
        R"({"evaluate": ")" + type("UIFf", "x^") + R"("},)" +
        R"({"evaluate": ")" + type("UIFf", "") + R"("},)" +
        R"({"evaluate": ")" + shown + R"("},)" +
        R"({"evaluate": "[document.getElementById('bold'), document.querySelector('td').innerText]"},)" +
        R"({"evaluate": "buttonUIa.click(); var ticks = 0; while (buttonUIa.data_running && ticks < 100) { UIaIncrement(); ticks++; } [buttonUIa.innerHTML === '\u25b6', a >= 9.75, ticks]"},)" +
        R"({"evaluate": ")" + shown + R"("})" + "]";
    WriteTextFile(folder.Path() / "steps.json", steps);
    ASSERT_TRUE(ToolAvailable("node"));
    ASSERT_TRUE(ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    const ToolResult run = RunPageDriver(folder.Path(), "app.html", "steps.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Hand-worked: a = 4, b = 1, f(x) = 3x: 8, 4, 12. The slider to 6: 12, 6, 18. b typed 3 and
    // f typed x^2: 12, 18, 36. An empty box and unreadable functions keep b = 3 and x^2.
    // Played once from 0 by 1 a tick (10 ticks a second, 1 second): it stops at 10 after ten
    // ticks, showing the play glyph: 20, 30, 100.
    EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"result [\"8.00\",\"4.00\",\"12.00\"]",
                                                           "result 0",
                                                           "result [\"12.00\",\"6.00\",\"18.00\"]",
                                                           "result 0",
                                                           "result 0",
                                                           "result [\"12.00\",\"18.00\",\"36.00\"]",
                                                           "result 0",
                                                           "result 0",
                                                           "result 0",
                                                           "result [\"12.00\",\"18.00\",\"36.00\"]",
                                                           "result [null,\"<b id=\\\"bold\\\">a</b> \\\"\u00e9\\\"\"]",
                                                           "result [true,true,10]",
                                                           "result [\"20.00\",\"30.00\",\"100.00\"]"}))
        << run.output << page;
}

// The function text the user types, made a function by the runtime.
TEST(ControlsPageTest, TypedPowersBecomeCalls)
{
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "power.js",
                  ReadTextFile(ResourceFolder() / "common.js") +
                      "\nvar f = readFunction('return ' + ReplaceInfixPower('x^2+3^x'), null);\n"
                      "var g = readFunction('return ' + ReplaceInfixPower('-x^2^-1'), null);\n"
                      "console.log(f(2), g(4), readFunction('return x^', f) === f, readNumber('', 5), "
                      "readNumber('1/4', 5), readNumber('1/0', 5), readFunction('return ' + ReplaceInfixPower('x^'), f) === f);\n");
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult ran = RunTool({"node", "power.js"}, folder.Path());
    // 2^2 + 3^2 = 13; -(4^(2^-1)) = -2.
    EXPECT_EQ(ran.output, "13 -2 true 5 0.25 5 true\n") << ran.output;
}

} // namespace file_ControlsPageTest
