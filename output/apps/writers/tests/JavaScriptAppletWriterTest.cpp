#include "engine/core/IndentWriter.h"
#include "engine/core/KRReal.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletMathExpression.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/testing/ToolRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace file_JavaScriptAppletWriterTest
{
using namespace algebra_building;
using namespace outputtesting;

struct WrittenApp
{
    std::wstring script, head, tail;

    // The page file as the export writes it: head, script, the runtime library, tail.
    std::string Page() const
    {
        return Utf8(head + script) + ReadTextFile(ResourceFolder() / "common.js") + "\n" + Utf8(tail);
    }
};

// A model of one point at (a, b) = (1, 2), drawn; the caller changes what the case needs.
struct AppFixture
{
    AppFixture()
    {
        auto* point = new SymScalarAppletGeometryPoint(Var(L"a", 1), Var(L"b", 2));
        model.objects.Add(point);
        model.drawList.push_back(point);
        model.canvasWidth = 300;
        model.canvasHeight = 200;
    }

    // Fixed bounds x -1..2, y 0..3.
    void FixBounds()
    {
        s_region bounds;
        bounds.left = -1;
        bounds.right = 2;
        bounds.top = 3;
        bounds.bottom = 0;
        model.SetFirstBounds(bounds);
    }

    WrittenApp Write(const std::function<void(JavaScriptAppletWriter&)>& configure = {})
    {
        JavaScriptAppletWriter writer(&model, L"app", true, false);
        if (configure)
            configure(writer);
        IndentWriter script, head, tail;
        EXPECT_TRUE(writer.WriteJavaScriptApp(script, head, tail));
        return {script.Text(), head.Text(), tail.Text()};
    }

    AppletModel model;
};

bool Holds(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

TEST(JavaScriptAppletWriterTest, ThePageAroundTheScript)
{
    struct Case
    {
        const char* name;
        std::function<void(AppFixture&)> model;
        std::function<void(JavaScriptAppletWriter&)> writer;
        std::function<void(const WrittenApp&)> check;
    };
    const auto none = [](auto&) {};
    const Case cases[] = {
        {"no style sheet: the commented-out link, then the block's empty line", none, none,
         [](const WrittenApp& app) {
             EXPECT_TRUE(Holds(app.head, L"</style>\n<!--link href=\"your_style_sheet.css\" rel=\"stylesheet\" "
                                         L"type=\"text/css\"-->\n\n<!--[if lt IE 9]>"));
             EXPECT_TRUE(app.head.ends_with(L"<script type=\"text/javascript\">\n"));
             EXPECT_TRUE(app.tail.starts_with(L"</script>\n<!-- #EndEditable -->\n</head>\n"));
         }},
        {"an embedded style sheet, kept from ending its element", none,
         [](JavaScriptAppletWriter& w) {
             w.styleSheet = L"p { color: red; }\n/* </STYLE> */\n";
             w.embedStyleSheet = true;
         },
         [](const WrittenApp& app) {
             EXPECT_TRUE(Holds(app.head, L"<style type=\"text/css\">\np { color: red; }\n/* <\\/STYLE> */\n</style>\n\n"));
             EXPECT_FALSE(Holds(app.head, L"your_style_sheet"));
         }},
        {"a linked style sheet, its address an attribute value", none,
         [](JavaScriptAppletWriter& w) { w.styleSheet = L"my \"style\".css"; },
         [](const WrittenApp& app) {
             EXPECT_TRUE(Holds(app.head, L"<link href=\"my &quot;style&quot;.css\" rel=\"stylesheet\" "
                                         L"type=\"text/css\">\n\n"));
         }},
        {"no pictures, no random input, no controls, no credit",
         [](AppFixture& f) { f.model.footer = L"foot"; }, none,
         [](const WrittenApp& app) {
             EXPECT_TRUE(Holds(app.tail, L"<body onload=\"load()\" onresize=\"onResize()\">\n<div id=\"tqWrapper\">\n"));
             EXPECT_TRUE(Holds(app.tail, L"<table>\n</table><br/>\n"));
             EXPECT_TRUE(Holds(app.tail, L"<div id=\"tqFooter\">\n<div>foot</div>\n</div>\n</div>\n</body>\n</html>\n"));
         }},
        {"pictures in key order; data that is no base64 text left out",
         [](AppFixture& f) {
             f.model.pictures[L"pic1"] = L"QkJC";
             f.model.pictures[L"pic0"] = L"QUFB";
             f.model.pictures[L"pic2"] = L"\" onerror=\"alert(1)";
         },
         none,
         [](const WrittenApp& app) {
             EXPECT_TRUE(Holds(app.tail, L"<body onload=\"load()\" onresize=\"onResize()\">\n"
                                         L"<img id=\"pic0\" style=\"display:none\" src=\"data:image/png;base64,QUFB\" />\n"
                                         L"<img id=\"pic1\" style=\"display:none\" src=\"data:image/png;base64,QkJC\" />\n"
                                         L"<div id=\"tqWrapper\">"));
             EXPECT_FALSE(Holds(app.tail, L"pic2"));
         }},
        {"a random input's reset row; the credit line",
         [](AppFixture& f) {
             f.model.inputs.Append(
                 new RandomInputScalarUIElement(Var(L"r", 1), KRReal(0), KRReal(5), KRReal(1), 5, KRReal(1)));
         },
         [](JavaScriptAppletWriter& w) { w.showCredit = true; },
         [](const WrittenApp& app) {
             EXPECT_TRUE(Holds(app.tail, L"<table>\n<tr><td class='tqInputButton'><button id='UIrndButton' "
                                         L"type='button' onclick = 'init()'><b>&#8635;</b></button></td></tr>\n"));
             EXPECT_TRUE(Holds(app.tail, L"<p class=\"tqCredit\">App generated by <a href=\""));
         }},
        {"transparency 25, and the canvas size", [](AppFixture& f) { f.model.backgroundTransparency = 25; }, none,
         [](const WrittenApp& app) {
             EXPECT_TRUE(Holds(app.head, L"#display { border: 1px solid black; background-color: "
                                         L"rgba(255, 255, 255, 0.75)}\n"));
             EXPECT_TRUE(Holds(app.head, L"#tqInputOutput { width:300px; }"));
             EXPECT_TRUE(Holds(app.script, L"\nvar BACKGROUND_COLOR = 'rgba(255, 255, 255, 0.75)';\n"));
             EXPECT_TRUE(Holds(app.tail, L"<canvas id=\"display\" width=\"300\" height=\"200\" tabindex=\"1\" "
                                         L"onkeypress=\"onKeyPressCanvas(event)\" onkeydown=\"onKeyDownCanvas(event)\" "
                                         L"onkeyup=\"onKeyUpCanvas(event)\" onmousedown=\"onMouseDownCanvas(event)\" "
                                         L"onmousemove=\"onMouseMoveCanvas(event)\" onmouseup=\"onMouseUpCanvas(event)\">\n"));
         }},
        {"the title is text in the head, the author's markup in the heading",
         [](AppFixture& f) {
             f.model.title = L"</title><script>alert(1)</script>";
             f.model.header = L"<b>bold</b>";
         },
         none,
         [](const WrittenApp& app) {
             EXPECT_TRUE(Holds(app.head, L"<title>&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;</title>\n"));
             EXPECT_TRUE(Holds(app.tail, L"<h1></title><script>alert(1)</script></h1>\n<p><b>bold</b></p>\n"));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppFixture fixture;
        c.model(fixture);
        c.check(fixture.Write(c.writer));
    }
}

TEST(JavaScriptAppletWriterTest, TheScriptsSections)
{
    {
        SCOPED_TRACE("automatic bounds, no handle, no timer, no simulation");
        AppFixture fixture;
        const WrittenApp app = fixture.Write();
        EXPECT_TRUE(app.script.starts_with(L"var FIXED_ASPECT_RATIO = 1;\nvar FIXED_BOUNDS = 0.0;\n"));
        EXPECT_TRUE(Holds(app.script, L"// Internal inputs\nvar a = 1;\nvar b = 2;\n  \n// Internal outputs\n"));
        EXPECT_TRUE(Holds(app.script, L"var dragHandlesList = new Array(\n);\n \n \nfunction updateInputs()\n{\n}\n"));
        EXPECT_TRUE(Holds(app.script, L"function setMinBounds(wrld)\n{\n// Bounds JGOB0\n"));
        for (const wchar_t* absent : {L"advanceSimulation", L"resetSimulation", L"ClearDataSets", L"RKStepInfo",
                                      L"clockInterval"})
            EXPECT_FALSE(Holds(app.script, absent)) << testing::PrintToString(std::wstring(absent));
        EXPECT_TRUE(app.script.ends_with(
            L"function init()\n{\ndoFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, "
            L"commonGlobal.context, commonGlobal.world2Screen, commonGlobal.screen2World);\n \n}\n \n"));
    }
    {
        SCOPED_TRACE("fixed bounds, a simulation without mechanics controls");
        AppFixture fixture;
        fixture.FixBounds();
        fixture.model.simulation = true;
        const WrittenApp app = fixture.Write();
        EXPECT_TRUE(Holds(app.script, L"var FIXED_BOUNDS = 1;\n"));
        EXPECT_TRUE(Holds(app.script, L"function setMinBounds(wrld)\n{\nwrld.extend(-1.000000, 3.000000);\n"
                                      L"wrld.extend(2.000000, 0.000000);\n}\n"));
        EXPECT_TRUE(Holds(app.script,
                          L"    var InternalMechanicsDY = RungeKutta(0,InternalMechanicsF,InternalMechanicsY,"
                          L"InternalMechanicsDT,RKStepInfo);\n"));
        EXPECT_TRUE(Holds(app.script, L"function resetSimulation()\n{\n    a = 1;\n    b = 2;\n    RKStepInfo = new "
                                      L"RungeKuttaStepInfo(0,1,64);\n}\n  \nfunction ClearDataSets()\n{\n}\n  \n"));
    }
}

// The script runs with the runtime: the figure is recomputed and its bounds hold the point.
TEST(JavaScriptAppletWriterTest, TheScriptRunsWithTheRuntime)
{
    AppFixture fixture;
    const WrittenApp app = fixture.Write();
    TemporaryFolder folder;
    const std::string program = Utf8(app.script) + ReadTextFile(ResourceFolder() / "common.js") +
                                "\ncomputeGeometry();\nvar box = new WorldBox();\nsetMinBounds(box);\n"
                                "console.log(JGOB0X + ' ' + JGOB0Y + ' ' + box.minX + ' ' + box.maxY);\n";
    WriteTextFile(folder.Path() / "app.js", program);
    WriteTextFile(folder.Path() / "script.js", Utf8(app.script));
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult checked = RunTool({"node", "--check", "script.js"}, folder.Path());
    EXPECT_EQ(checked.exitCode, 0) << checked.output << Utf8(app.script);
    const ToolResult ran = RunTool({"node", "app.js"}, folder.Path());
    EXPECT_EQ(ran.output, "1 2 1 2\n") << program;
}

// The page's runtime under node, on a stand-in for the page's canvas: loading starts the app and
// shows the figure's world on the canvas; dragging a handle moves it in world coordinates while
// the world stays; a resize takes the world anew.
TEST(JavaScriptAppletWriterTest, ThePageRuntimeLoadsDragsAndResizes)
{
    AppFixture fixture;
    const WrittenApp app = fixture.Write();
    TemporaryFolder folder;
    const std::string program =
        Utf8(app.script) + ReadTextFile(ResourceFolder() / "common.js") + "\n" +
        ReadTextFile(TestingFolder() / "RecordingCanvas.js") +
        "\nvar display = { width: 300, height: 200, context: RecordingCanvas(),\n"
        "  getContext: function () { return this.context; },\n"
        "  getBoundingClientRect: function () { return { left: 0, top: 0 }; } };\n"
        "var document = { getElementById: function (id) { return id === 'display' ? display : null; } };\n"
        "function show() { var p = commonGlobal.world2Screen.apply(JGOB0X, JGOB0Y);\n"
        "  console.log([JGOB0X, JGOB0Y, commonGlobal.world.minX, p.x, p.y].map(function (v) { return v.toFixed(3); })"
        ".join(' ')); }\n"
        "load();\nshow();\n"
        "var fills = display.context.calls.filter(function (c) { return c.name === 'set fillStyle'; });\n"
        "console.log(fills[0].args[0]);\n"
        "dragHandlesList = [new Circle(a, b, 6)];\n"
        "updateInputsOnMouseMove = function (all) { a = dragHandlesList[0].x; b = dragHandlesList[0].y; };\n"
        "onMouseDownCanvas({ clientX: 102, clientY: 99 });\n"
        "onMouseMoveCanvas({ clientX: 118, clientY: 82 });\nshow();\n"
        "onMouseUpCanvas({});\nonMouseMoveCanvas({ clientX: 10, clientY: 10 });\nshow();\n"
        "display.width = 600;\nonResize();\nshow();\n";
    WriteTextFile(folder.Path() / "page.js", program);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult ran = RunTool({"node", "page.js"}, folder.Path());
    // The point alone: a unit box round it, 180 pixels a unit in 300 by 200 with 10 free.
    // Dragged to pixel (118, 82): world (1.1, 2.1); released, the pointer moves nothing.
    // Resized to 600 wide: the box round the dragged point, still 180 pixels a unit.
    EXPECT_EQ(Lines(ran.output), (std::vector<std::string>{"1.000 2.000 0.500 100.000 100.000",
                                                           "rgba(255, 255, 255, 1.00)",
                                                           "1.100 2.100 0.500 118.000 82.000",
                                                           "1.100 2.100 0.500 118.000 82.000",
                                                           "1.100 2.100 0.600 100.000 100.000"}))
        << ran.output << program;
}

// The page as the export writes it (head, script, runtime, tail) in headless Chromium: no page
// or console error; the title, header and footer shown; the canvas of the model's size on the
// background colour with the point on it; the fixed bounds kept; a resize repaints.
TEST(JavaScriptAppletWriterTest, ThePageOpensInChromium)
{
    AppFixture fixture;
    auto* point = static_cast<AppletGeometryPoint*>(fixture.model.objects.At(0));
    point->size = KRReal(4.0);
    point->lineRed = 200;
    fixture.model.backgroundRed = 200;
    fixture.model.backgroundGreen = 230;
    fixture.model.title = L"Two & two";
    fixture.model.header = L"<i>head</i>";
    fixture.model.footer = L"foot";
    fixture.FixBounds();
    const WrittenApp app = fixture.Write();

    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.html", app.Page());
    // The fixed bounds' square fits the requested 300 by 200 as 200 by 200: the world x -1..2,
    // y 0..3 at 60 pixels a unit, the point (1, 2) at pixel (130, 70).
    WriteTextFile(folder.Path() / "steps.json", R"steps([
{"evaluate": "[display.width, display.height]"},
{"evaluate": "[document.title, document.querySelector('#tqHeader').innerText, document.querySelector('#tqFooter').innerText]"},
{"evaluate": "[commonGlobal.world.minX, commonGlobal.world.maxX, commonGlobal.world.minY, commonGlobal.world.maxY]"},
{"evaluate": "Array.from(display.getContext('2d').getImageData(3, 3, 1, 1).data)"},
{"evaluate": "Array.from(display.getContext('2d').getImageData(130, 70, 1, 1).data)"},
{"evaluate": "window.painted = 0; var drawn = drawShapes; drawShapes = function () { window.painted++; return drawn.apply(null, arguments); }; 0"},
{"resize": [500, 400]},
{"evaluate": "window.painted > 0"}
])steps");
    ASSERT_TRUE(ToolAvailable("node"));
    ASSERT_TRUE(ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    const ToolResult run = RunPageDriver(folder.Path(), "app.html", "steps.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"result [200,200]",
                                                           "result [\"Two & two\",\"Two & two\\n\\nhead\",\"foot\"]",
                                                           "result [-1,2,0,3]",
                                                           "result [200,230,255,255]",
                                                           "result [200,0,0,255]",
                                                           "result 0",
                                                           "result true"}))
        << run.output;
}


// A typeset formula a + b in the page: Chromium measures its texts with its own fonts, and the
// app draws the three texts left to right on one line, without a page error.
TEST(JavaScriptAppletWriterTest, ThePageDrawsATypesetFormulaInChromium)
{
    AppFixture fixture;
    fixture.FixBounds();
    auto* row = new SymMUILinearObject();
    const SymKRMUIObject formula(row);
    for (const wchar_t* text : {L"a", L"+", L"b"})
        row->Add(SymKRMUIObject(new SymMUIString(text)));
    fixture.model.drawList.push_back(fixture.model.AddMathExpression(0, 1, formula, nullptr));
    const WrittenApp app = fixture.Write();

    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.html", app.Page());
    WriteTextFile(folder.Path() / "steps.json", R"steps([
{"evaluate": "window.texts = []; var drawText = drawScreenStringOffset; drawScreenStringOffset = function (T, c, ox, oy, x, y, text) { window.texts.push([text, x, y]); return drawText.apply(null, arguments); }; 0"},
{"resize": [500, 400]},
{"evaluate": "window.texts.slice(0, 3).map(function (t) { return t[0]; })"},
{"evaluate": "var t = window.texts; [t[0][1] < t[1][1], t[1][1] < t[2][1], t[0][2] === t[1][2] && t[1][2] === t[2][2]]"}
])steps");
    ASSERT_TRUE(ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    const ToolResult run = RunPageDriver(folder.Path(), "app.html", "steps.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"result 0", "result [\"a\",\"+\",\"b\"]",
                                                           "result [true,true,true]"}))
        << run.output;
}

// (a+1)/b and a sum at size 11 in the page, measured by Chromium's own fonts: the fraction's
// bar is one line as long as the wider part plus two margins (a quarter of the X height, 16,
// each side), its numerator's brackets one opening and one closing curve, and the sum draws its
// sign between its limits. The expected lengths are measured in the page on a canvas of its own.
TEST(JavaScriptAppletWriterTest, ThePageDrawsFractionsBracketsAndSumsInChromium)
{
    AppFixture fixture;
    fixture.FixBounds();
    const auto text = [](const wchar_t* t) { return SymKRMUIObject(new SymMUIString(t)); };
    auto* row = new SymMUILinearObject();
    const SymKRMUIObject sum(row);
    for (const wchar_t* t : {L"a", L"+", L"1"})
        row->Add(text(t));
    const SymKRMUIObject fraction(new SymMUIDivide(SymKRMUIObject(new SymMUIParentheses(sum)), text(L"b")));
    fixture.model.drawList.push_back(fixture.model.AddMathExpression(0, 1, fraction, nullptr));
    fixture.model.drawList.push_back(fixture.model.AddMathExpression(
        1, 2, SymKRMUIObject(new SymMUISummation(text(L"n"), text(L"i=1"), text(L"x"))), nullptr));
    const WrittenApp app = fixture.Write();

    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.html", app.Page());
    WriteTextFile(folder.Path() / "steps.json", R"steps([
{"evaluate": "window.calls = []; ['drawScreenLineOffset', 'drawParenthesisOffset', 'drawScreenStringOffset'].forEach(function (n) { var f = window[n]; window[n] = function () { window.calls.push([n].concat(Array.prototype.slice.call(arguments, 2))); return f.apply(null, arguments); }; }); 0"},
{"evaluate": "window.calls = []; var g = commonGlobal; drawShapes(g.world2Screen, g.screen2World, g.world, g.context); window.calls.length > 0"},
{"evaluate": "var m = document.createElement('canvas').getContext('2d'); m.font = '400 16px sans-serif'; var w = function (t) { return m.measureText(t).width; }; var lines = window.calls.filter(function (k) { return k[0] === 'drawScreenLineOffset'; }); [lines.length, Math.abs((lines[0][5] - lines[0][3]) - (Math.max(2 * w('X') + w('a') + w('+') + w('1'), w('b')) + 2 * 4)) < 1e-6, lines[0][4] === lines[0][6]]"},
{"evaluate": "var p = window.calls.filter(function (k) { return k[0] === 'drawParenthesisOffset'; }); [p.length, p[0][3] > p[0][5], p[1][3] < p[1][5]]"},
{"evaluate": "var t = window.calls.filter(function (k) { return k[0] === 'drawScreenStringOffset'; }); var y = {}; t.forEach(function (k) { y[k[5]] = k[4]; }); [t.map(function (k) { return k[5]; }).join(' '), y['n'] < y['\u03a3'] && y['\u03a3'] < y['i=1']]"}
])steps");
    ASSERT_TRUE(ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    const ToolResult run = RunPageDriver(folder.Path(), "app.html", "steps.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"result 0", "result true", "result [1,true,true]",
                                                           "result [2,true,true]",
                                                           "result [\"a + 1 b n i=1 \u03a3 x\",true]"}))
        << run.output;
}

} // namespace file_JavaScriptAppletWriterTest
