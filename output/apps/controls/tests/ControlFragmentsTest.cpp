#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRName.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/controls/TextOutputUIElements.h"
#include "output/codegen/AppGenerators.h"
#include "output/testing/BracketBalance.h"
#include "output/testing/ToolRunner.h"
#include "output/testing/WrittenText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The fragments the number box, the function box, the slider and the text outputs write into
// the page, its script, the Lua, Java and Mathematica programs, against hand-worked texts; the
// Lua and Java ones compiled by luac5.1 and javac.

namespace file_ControlFragmentsTest
{
using namespace algebra_building;
using namespace outputtesting;

bool Holds(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

// a in [0, 10] at 4, 4 seconds a sweep.
std::unique_ptr<SliderInputScalarUIElement> Slider(int mode, int duration = 4)
{
    auto slider = std::make_unique<SliderInputScalarUIElement>(Var(L"a", 4), KRReal(0.0), KRReal(10.0),
                                                               KRReal(4.0), mode, duration, 5);
    slider->label = L"a";
    return slider;
}

TEST(ControlFragmentsTest, TheSliderNamesItsPartsAlikeInThePageAndTheScript)
{
    const auto slider = Slider(SliderAnimationMode::ContinuousPingPong);
    const std::vector<std::wstring> row = LinesOf(Written([&](IndentWriter& w) { slider->WriteHTMLRow(w); }));
    ASSERT_EQ(row.size(), 11u);
    EXPECT_EQ(row[2], L" <td colspan=\"3\"> <input id=\"UIa\" type=\"range\" style=\"width:100%\" min=\"0\" max=\"10\" "
                      L"step=\"0.1000000000\" value=\"4\" /> </td>");
    EXPECT_EQ(row[3], L" <td class=\"tqInputButton\"> <button id=\"UIaButton\" type=\"button\">&#9654;</button> </td>");
    EXPECT_EQ(row[8], L" <td class=\"tqInputCurrentValue\"> <span id=\"UIINUIa\">0</span> </td>");
    const std::wstring declaration = Written([&](IndentWriter& w) { slider->WriteJSDeclaration(w); });
    EXPECT_TRUE(Holds(declaration, L"var rangeUIa = new Point(0.0, 10);\nvar textUIINUIa;\n"));
    const std::wstring init = Written([&](IndentWriter& w) { slider->WriteJSInitialization(w); });
    EXPECT_TRUE(Holds(init, L"UIaIntervalDelta = (rangeUIa.y - rangeUIa.x) / 40;\n"));
    EXPECT_TRUE(Holds(init, L"buttonUIa = document.getElementById(\"UIaButton\");\n"));
    EXPECT_TRUE(Holds(init, L"textUIINUIa = document.getElementById(\"UIINUIa\");\n"));
    EXPECT_EQ(Written([&](IndentWriter& w) { slider->WriteJSReadInput(w); }),
              L"a = rangeVal(sliderUIa, rangeUIa);\ntextUIINUIa.innerHTML = eval(a).toPrecision(5);\n");
}

TEST(ControlFragmentsTest, EachAnimationModeTicksItsOwnWay)
{
    struct Case
    {
        int mode;
        bool startsAtLowerLimit;
        const wchar_t* tick;
    };
    const Case cases[] = {
        {SliderAnimationMode::ContinuousPingPong, false,
         L"if (a > rangeUIa.y )\n{\nUIaIntervalDirection = -1;\n}\nif (a < rangeUIa.x )\n{\nUIaIntervalDirection = 1;\n}\n"
         L"a = a + UIaIntervalDelta*UIaIntervalDirection;\nonAnimate()\n"},
        {SliderAnimationMode::Continuous, false,
         L"a = a + UIaIntervalDelta;\nif(a > rangeUIa.y -UIaIntervalDelta)\n{\na = rangeUIa.x;\n}\nonAnimate()\n"},
        {SliderAnimationMode::OncePingPong, true,
         L"if (a > rangeUIa.y )\n{\nUIaIntervalDirection = -1;\n}\nif (a < rangeUIa.x ) \n{\nbuttonUIa.data_running = false;\nbuttonUIa.innerHTML = \"&#9654\";\n"
         L"doMoveUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context, "
         L"commonGlobal.world2Screen, commonGlobal.screen2World);\nUIaIntervalDirection = 1;\nreturn;\n}\n"
         L"a = a + UIaIntervalDelta*UIaIntervalDirection;\nonAnimate()\n"},
        {SliderAnimationMode::Once, true,
         L"a = a + UIaIntervalDelta;\nif(a > rangeUIa.y -UIaIntervalDelta)\n{\nbuttonUIa.data_running = false;\n"
         L"buttonUIa.innerHTML = \"&#9654\";\ndoMoveUpdate(commonGlobal.world, commonGlobal.screenBox, "
         L"commonGlobal.canvas, commonGlobal.context, commonGlobal.world2Screen, commonGlobal.screen2World);\n"
         L"return;\n}\nonAnimate()\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        const auto slider = Slider(c.mode);
        const std::wstring declaration = Written([&](IndentWriter& w) { slider->WriteJSDeclaration(w); });
        EXPECT_TRUE(Holds(declaration, L"function UIaIncrement()\n{\nwindow.clearInterval(UIaInterval);\n" +
                                           std::wstring(c.tick) +
                                           L"UIaInterval = window.setInterval(\"UIaIncrement()\",100);\n}\n"))
            << declaration;
        const std::wstring init = Written([&](IndentWriter& w) { slider->WriteJSInitialization(w); });
        EXPECT_EQ(Holds(init, L"a = rangeUIa.x;\n"), c.startsAtLowerLimit);
    }
    // A sweep of no seconds still takes one tick: no division by zero.
    const auto instant = Slider(SliderAnimationMode::Once, 0);
    EXPECT_TRUE(Holds(Written([&](IndentWriter& w) { instant->WriteJSInitialization(w); }),
                      L"(rangeUIa.y - rangeUIa.x) / 1;\n"));
}

TEST(ControlFragmentsTest, TheNumberBoxStartsAtItsValueInEveryTarget)
{
    TextInputScalarUIElement box(Var(L"b", 2.5), KRReal(2.5), 5);
    box.label = L"b";
    EXPECT_TRUE(Holds(Written([&](IndentWriter& w) { box.WriteHTMLRow(w); }),
                      L" <td> <input id=\"UIb\" type = \"number\" style=\"width:99%\" value=\"2.5\" /> </td>\n"));
    EXPECT_EQ(Written([&](IndentWriter& w) { box.WriteMathematicaControl(w, true); }),
              L"Row[{Text[\"b \"],InputField[Dynamic[b]]}]\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { box.WriteMathematicaControl(w, false); }),
              L"Row[{Text[\"b \"],InputField[Dynamic[b]]}],\n");
    // Display format 2 digits: the app still starts at the document's value.
    TextInputScalarUIElement precise(Var(L"c", 1.23456), KRReal(1.23456), 2);
    EXPECT_TRUE(Holds(Written([&](IndentWriter& w) { precise.WriteHTMLRow(w); }), L"value=\"1.23456\""));

    // The first Lua entry has no comma; a later one begins its line with "," before the indent.
    UIElementList list;
    auto* first = new TextInputScalarUIElement(Var(L"b", 2.5), KRReal(2.5), 5);
    first->label = L"b";
    list.Append(first);
    list.Append(new TextInputScalarUIElement(Var(L"c", 1), KRReal(1.0), 5));
    IndentWriter lua;
    lua.Indent();
    bool preceded = false;
    list.WriteLuaControlEntry(lua, preceded);
    EXPECT_TRUE(preceded);
    EXPECT_EQ(lua.Text(), L"    {label = \"b\", value = 2.5, type = \"textInput\"}\n,    {label = \"c\", value = 1, "
                          L"type = \"textInput\"}\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { list.WriteLuaReadInput(w); }),
              L"b = tonumber(controlArray[1].objValue:getText()) or b\n"
              L"c = tonumber(controlArray[2].objValue:getText()) or c\n");
}

TEST(ControlFragmentsTest, TheFunctionBoxShowsTheFunctionsBodyAndRegistersItOnce)
{
    // f(t) = t^2 + k with k = 3: the body in x with k at its value.
    const SymScalar t = Var(L"t"), k = Var(L"k", 3);
    const SymFunction f(new SymGenericFunction(KRName(L"f"), SymFunction(new SymFunctionBody(t * t + k, t)), 1));
    const SymScalar x = Var(L"x");
    FunctionTextInputScalarUIElement box(SymScalar(new FunctionApplication(f, x)), false, 5);
    FunctionTextInputScalarUIElement twin(SymScalar(new FunctionApplication(f, x)), false, 5);
    EXPECT_EQ(box.elementId, L"UIFf");
    const std::wstring row = Written([&](IndentWriter& w) { box.WriteHTMLRow(w); });
    EXPECT_TRUE(Holds(row, L"<input id=\"UIFf\" style=\"width:99%\" value=\"")) << row;
    EXPECT_TRUE(Holds(row, L"value=\"((x*x)+3)\"")) << row;
    EXPECT_EQ(Written([&](IndentWriter& w) { box.WriteJSDeclaration(w); }), L"var textUIFf;\nvar f=Math.sin;\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { box.WriteJSReadInput(w); }),
              L"f = readFunction(\"return \"+ReplaceInfixPower(textUIFf.value), f);\n");
    JavaScriptAppletCodeGenerator generator;
    box.WriteFunctionDefinitions(generator);
    twin.WriteFunctionDefinitions(generator);
    EXPECT_EQ(generator.writtenFunctions.Count(), 1);

    // A box over a plain variable: the Lua sample function, an empty page value, nothing registered.
    FunctionTextInputScalarUIElement plain(Var(L"g"), false, 5);
    plain.label = L"g";
    EXPECT_EQ(Written([&](IndentWriter& w) { plain.WriteLuaControlEntry(w, false); }),
              L"{label = \"g\", value = \"x^3/10\", type = \"functionTextInput\"}\n");
    EXPECT_TRUE(Holds(Written([&](IndentWriter& w) { plain.WriteHTMLRow(w); }), L"value=\"\" /> </td>"));
    JavaScriptAppletCodeGenerator untouched;
    plain.WriteFunctionDefinitions(untouched);
    EXPECT_EQ(untouched.writtenFunctions.Count(), 0);
}

TEST(ControlFragmentsTest, TheOutputsShowTheirValues)
{
    TextOutputScalarUIElement d(Var(L"d", 4));
    d.numberFormat = 0x22;
    EXPECT_EQ(Written([&](IndentWriter& w) { d.WriteJSWriteOutput(w); }), L"textUIOUTd.innerHTML = d.toFixed(2);\n");
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  int index = 0;
                  d.WriteLuaWriteOutput(w, index);
              }),
              L"controlArray[1].objValue:setText(string.format(\"%.2f\",d))\n");

    TextOutputVectorUIElement v(SymVector(Var(L"p"), Var(L"q")), 5, nullptr);
    EXPECT_EQ(Written([&](IndentWriter& w) { v.WriteJSWriteOutput(w); }),
              L"textUIvecp_q.innerHTML = \"(\" + p.toPrecision(5) + \", \" + q.toPrecision(5) + \")\";\n");
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  int index = 0;
                  v.WriteLuaWriteOutput(w, index);
              }),
              L"controlArray[1].objValue:setText(\"(\" .. string.format(\"%.5g\",p)..\",\" .. "
              L"string.format(\"%.5g\",q)..\")\")\n");
    // Nothing in Java and Mathematica, yet one panel row.
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  v.WriteJavaDeclaration(w);
                  v.WriteJavaConstruction(L"UICanvas", L"UIPanel", w);
                  v.WriteMathematicaControl(w, true);
              }),
              L"");
    EXPECT_EQ(v.JavaPanelRowCount(), 1);

    ButtonControlledTextOutputScalarUIElement hidden(Var(L"e", 1));
    hidden.label = L"e";
    EXPECT_EQ(Written([&](IndentWriter& w) { hidden.WriteHTMLRow(w); }),
              L"<tr>\n<td class='tqInputButton'><button id='UIOUTeButton' type='button'>e</button></td>\n"
              L" <td colspan=\"3\"> <span id=\"UIOUTe\"></span> </td>\n</tr>\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { hidden.WriteJSInitialization(w); }),
              L"textUIOUTe = document.getElementById(\"UIOUTe\");\n"
              L"UIOUTeButton = document.getElementById('UIOUTeButton');\nUIOUTeButton.onclick = function() {\n"
              L"    textUIOUTe.style.visibility = textUIOUTe.style.visibility == \"hidden\" ? \"visible\" : \"hidden\"\n"
              L"}\ntextUIOUTe.style.visibility = \"hidden\"\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { hidden.WriteLuaControlEntry(w, false); }),
              L"{label = \"e\", value = 0.0, type = \"buttonControlledOutput\" , outputVisible = false }\n");

    // Lua indices: after one slider the first output is entry 2, after a random input as well 3.
    for (const bool random : {false, true})
    {
        SCOPED_TRACE(random);
        UIElementList inputs, outputs;
        if (random)
            inputs.Append(new RandomInputScalarUIElement(Var(L"r"), KRReal(0.0), KRReal(1.0), KRReal(0.0), 5,
                                                         KRReal(0.1)));
        inputs.Append(Slider(SliderAnimationMode::Continuous).release());
        outputs.Append(new TextOutputScalarUIElement(Var(L"d")));
        outputs.Append(new TextOutputScalarUIElement(Var(L"m")));
        IndentWriter w;
        const int first = random ? 2 : 1;
        outputs.WriteLuaWriteOutput(w, first);
        EXPECT_TRUE(w.Text().starts_with(L"controlArray[" + std::to_wstring(first + 1) + L"]")) << w.Text();
        IndentWriter m;
        outputs.WriteMathematicaControl(m);
        EXPECT_EQ(m.Text(), L"Row[{Text[\"d \"],Dynamic[d]}],\nRow[{Text[\"m \"],Dynamic[m]}]\n");
    }
}

// The applet's step is a fortieth of the range, computed before it is written: the
// ping-pong mode turns a step inside each limit, the others wrap to the lower limit.
TEST(ControlFragmentsTest, TheSlidersJavaStep)
{
    struct Case
    {
        double minimum, maximum;
        int mode;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {0, 1, SliderAnimationMode::Continuous,
         {L"UICanvas.a += direction *0.025;", L"if (UICanvas.a > 0.975 ) UICanvas.a = 0.0;"}},
        {0, 1, SliderAnimationMode::ContinuousPingPong,
         {L"UICanvas.a += direction *0.025;", L"if (UICanvas.a > 0.975 ) direction = -1;",
          L"if (UICanvas.a < 0.025 ) direction = 1;"}},
        {-5, 10, SliderAnimationMode::ContinuousPingPong,
         {L"UICanvas.a += direction *0.375;", L"if (UICanvas.a > 9.625 ) direction = -1;",
          L"if (UICanvas.a < -4.625 ) direction = 1;"}},
        {-5, 10, SliderAnimationMode::Once,
         {L"UICanvas.a += direction *0.375;", L"if (UICanvas.a > 9.625 ) UICanvas.a = -5;"}},
        {-5, 10, SliderAnimationMode::OncePingPong,
         {L"UICanvas.a += direction *0.375;", L"if (UICanvas.a > 9.625 ) UICanvas.a = -5;"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.minimum << " " << c.maximum << " mode " << c.mode);
        SliderInputScalarUIElement slider(Var(L"a", 0), KRReal(c.minimum), KRReal(c.maximum), KRReal(c.minimum),
                                          c.mode, 4, 5);
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { slider.WriteJavaIncrement(L"UICanvas", w); })), c.lines);
    }

    // The control: its field, then the scroll bar on the canvas's value, its label, and the
    // animation button taken from it.
    SliderInputScalarUIElement slider(Var(L"a", 0.5), KRReal(0.0), KRReal(1.0), KRReal(0.5), 1, 4, 5);
    EXPECT_EQ(Written([&](IndentWriter& w) { slider.WriteJavaDeclaration(w); }), L"AnimateScrollbar UIa;\n");
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { slider.WriteJavaConstruction(L"UICanvas", L"UIPanel", w); })),
              (std::vector<std::wstring>{L"UIa = new AnimateScrollbar( Scrollbar.HORIZONTAL,0.0,1,UICanvas.a );",
                                         L"UIPanel.add(new Label( \"a\"));", L"UIPanel.add(UIa);",
                                         L"animbutton = UIa.GetButton();"}));
    EXPECT_EQ(slider.JavaPanelRowCount(), 1);
    EXPECT_EQ(Written([&](IndentWriter& w) { slider.WriteJavaReadInput(L"UICanvas", w); }),
              L"UICanvas.a = UIa.GetValue();\n");
}

// The Lua slider: its globals after the control table, its entry (the value at 15 digits, the
// limits as the control shows them), the increment member one level in, and its read.
TEST(ControlFragmentsTest, TheSlidersLuaEntry)
{
    SliderInputScalarUIElement slider(Var(L"a", 4.56789012345), KRReal(-1.23456789), KRReal(10.0),
                                      KRReal(4.56789012345), SliderAnimationMode::Continuous, 4, 5);
    slider.label = L"a";
    EXPECT_EQ(Written([&](IndentWriter& w) { slider.WriteLuaIncrement(w); }),
              L"rangeUIaMin = -1.23456789\nrangeUIaMax = 10\nUIaIntervalDelta = (rangeUIaMax - rangeUIaMin) / 40\n"
              L"UIaIntervalDirection= 1\n");

    const std::wstring head = L"{label = \"a\", value = 4.56789012345, min = -1.2346, max = 10, type = \"slider\", "
                              L"duration =4,style = ";
    const std::wstring wrapping = L"1,delta = 0.1\n"
                                  L"    ,increment = function()\n"
                                  L"        a = a + UIaIntervalDelta*DELTA_MULTIPLIER\n"
                                  L"        if a > rangeUIaMax-UIaIntervalDelta*DELTA_MULTIPLIER then\n"
                                  L"            a = rangeUIaMin\n"
                                  L"        end\n"
                                  L"        onAnimate()\n"
                                  L"    end\n"
                                  L"    }\n"
                                  L"}\n";
    // Written inside the table at level 1, after another entry: the comma stands before the
    // indentation, and the level after the entry is the table's again.
    const auto entry = [&](const SliderInputScalarUIElement& control) {
        return Written([&](IndentWriter& w) {
            w.AddLine(L"{");
            w.Indent();
            EXPECT_TRUE(control.WriteLuaControlEntry(w, true));
            w.Outdent();
            w.AddLine(L"}");
        });
    };
    EXPECT_EQ(entry(slider), L"{\n,    " + head + wrapping);

    // The ping-pong modes turn at the limits; the once modes step as their continuous twins.
    const std::wstring bouncing = L",delta = 0.1\n"
                                  L"    ,increment = function()\n"
                                  L"        if a > rangeUIaMax then\n"
                                  L"            UIaIntervalDirection = -1;\n"
                                  L"        elseif a < rangeUIaMin then\n"
                                  L"            UIaIntervalDirection = 1;\n"
                                  L"        end\n"
                                  L"        a = a + UIaIntervalDelta*DELTA_MULTIPLIER*UIaIntervalDirection\n"
                                  L"        onAnimate()\n"
                                  L"    end\n"
                                  L"    }\n"
                                  L"}\n";
    const struct
    {
        int mode;
        std::wstring tail;
    } modes[] = {{0, L"0" + bouncing}, {2, L"2" + bouncing}, {3, L"3" + wrapping.substr(1)}};
    for (const auto& m : modes)
    {
        SliderInputScalarUIElement other(Var(L"a", 4.56789012345), KRReal(-1.23456789), KRReal(10.0),
                                         KRReal(4.56789012345), m.mode, 4, 5);
        other.label = L"a";
        EXPECT_EQ(entry(other), L"{\n,    " + head + m.tail) << m.mode;
    }

    // The read follows the control table: entry 1, or 2 behind a random input's button.
    for (const bool random : {false, true})
    {
        UIElementList inputs;
        if (random)
            inputs.Append(new RandomInputScalarUIElement(Var(L"r"), KRReal(0.0), KRReal(1.0), KRReal(0.0), 5,
                                                         KRReal(0.1)));
        inputs.Append(new SliderInputScalarUIElement(Var(L"a"), KRReal(0.0), KRReal(1.0), KRReal(0.0), 1, 4, 5));
        IndentWriter w;
        EXPECT_EQ(inputs.WriteLuaReadInput(w), random ? 2 : 1);
        EXPECT_EQ(w.Text(), random ? L"a = controlArray[2].objValue:getValue()\n"
                                   : L"a = controlArray[1].objValue:getValue()\n");
    }
}

// A limit that is not finite is written as each target reads it.
TEST(ControlFragmentsTest, AnUnboundedSliderWritesEachTargetsWords)
{
    KRReal unbounded;
    unbounded.SetKind(KRReal::PlusInfinity);
    SliderInputScalarUIElement slider(Var(L"a", 1), KRReal(0.0), unbounded, KRReal(1.0), 1, 4, 5);
    const std::wstring java = Written([&](IndentWriter& w) {
        slider.WriteJavaConstruction(L"UICanvas", L"UIPanel", w);
        slider.WriteJavaIncrement(L"UICanvas", w);
    });
    EXPECT_TRUE(Holds(java, L"AnimateScrollbar( Scrollbar.HORIZONTAL,0.0,Double.POSITIVE_INFINITY,UICanvas.a );"))
        << Utf8(java);
    EXPECT_FALSE(Holds(java, L"infinity")) << Utf8(java);
    const std::wstring lua = Written([&](IndentWriter& w) {
        slider.WriteLuaIncrement(w);
        slider.WriteLuaControlEntry(w, false);
    });
    EXPECT_TRUE(Holds(lua, L"rangeUIaMax = infinity\n")) << Utf8(lua);
    EXPECT_TRUE(Holds(lua, L", max = infinity,")) << Utf8(lua);
}

// A label a document gives, with quotes, a backslash, a line end, the end of a script and a
// non-ASCII letter, stays text in every target: luac5.1 and javac read the programs, the
// Mathematica column's brackets and literals close.
TEST(ControlFragmentsTest, ALabelStaysTextInEveryTarget)
{
    const std::wstring label = L"say \"hi\" \\ \n</script> \u00e9";
    TextInputScalarUIElement box(Var(L"b", 1), KRReal(1.0), 5);
    box.label = label;
    TextOutputScalarUIElement out(Var(L"d", 1));
    out.label = label;
    SliderInputScalarUIElement slider(Var(L"a", 1), KRReal(0.0), KRReal(2.0), KRReal(1.0), 1, 4, 5);
    slider.label = label;

    const std::wstring html = Written([&](IndentWriter& w) {
        box.WriteHTMLRow(w);
        out.WriteHTMLRow(w);
    });
    EXPECT_FALSE(Holds(html, L"</script>"));
    EXPECT_TRUE(Holds(html, L"&lt;/script&gt;"));

    IndentWriter lua;
    lua.AddLine(L"controlArray = {");
    bool preceded = box.WriteLuaControlEntry(lua, false);
    preceded = slider.WriteLuaControlEntry(lua, preceded);
    out.WriteLuaControlEntry(lua, preceded);
    lua.AddLine(L"}");
    IndentWriter java;
    java.AddLine(L"import java.awt.*;");
    java.AddLine(L"class Canvas { double a = 1, b = 1, d = 1; }");
    java.AddLine(L"public class Stub {");
    java.AddLine(L"Button animbutton;");
    java.AddLine(L"int direction = 1;");
    box.WriteJavaDeclaration(java);
    slider.WriteJavaDeclaration(java);
    out.WriteJavaDeclaration(java);
    java.AddLine(L"void Build(Canvas UICanvas, Panel UIPanel) {");
    box.WriteJavaConstruction(L"UICanvas", L"UIPanel", java);
    slider.WriteJavaConstruction(L"UICanvas", L"UIPanel", java);
    out.WriteJavaConstruction(L"UICanvas", L"UIPanel", java);
    slider.WriteJavaIncrement(L"UICanvas", java);
    slider.WriteJavaReadInput(L"UICanvas", java);
    box.WriteJavaReadInput(L"UICanvas", java);
    out.WriteJavaWriteOutput(L"UICanvas", java);
    java.AddLine(L"}");
    java.AddLine(L"}");

    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "controls.lua", Utf8(lua.Text()));
    WriteTextFile(folder.Path() / "Stub.java", Utf8(java.Text()) + ReadTextFile(ResourceFolder() / "Utility.j"));
    ASSERT_TRUE(ToolAvailable("luac5.1"));
    const ToolResult luac = RunTool({"luac5.1", "-p", "controls.lua"}, folder.Path());
    EXPECT_EQ(luac.exitCode, 0) << luac.output << Utf8(lua.Text());
    ASSERT_TRUE(ToolAvailable("javac"));
    const ToolResult javac = RunTool({"javac", "-Xlint:-removal", "-d", "classes", "Stub.java"}, folder.Path(),
                                     std::chrono::seconds(120));
    EXPECT_EQ(javac.exitCode, 0) << javac.output << Utf8(java.Text());
    const std::wstring mathematica = Written([&](IndentWriter& w) {
        w.AddLine(L"Column@{");
        box.WriteMathematicaControl(w, false);
        slider.WriteMathematicaControl(w, false);
        out.WriteMathematicaControl(w, true);
        w.AddLine(L"}");
    });
    EXPECT_TRUE(BalancedOutsideStrings(mathematica)) << Utf8(mathematica);
    EXPECT_TRUE(Holds(mathematica, L"Text[\"say \\\"hi\\\" \\\\ \\n</script> \u00e9 \"]"));
    EXPECT_TRUE(Holds(mathematica, L"Text[\"say \\\"hi\\\" \\\\ \\n</script> \u00e9 \"],Slider[Dynamic[a],{0.0,2}]}],"))
        << Utf8(mathematica);
    // A label with one quote, written raw, would leave its literal open.
    EXPECT_FALSE(BalancedOutsideStrings(L"Row[{Text[\"a \" b \"]}]"));
}

} // namespace file_ControlFragmentsTest
