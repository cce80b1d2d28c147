#include "ExportFigureFixture.h"

#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDocAppGenerators.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/VariableArray.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/ToolRunner.h"
#include "output/testing/AppletHarness.h"
#include "output/testing/LuaHost.h"
#include "output/testing/MathematicaChecker.h"
#include "output/testing/ToolRunner.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/UIElement.h"
#include "output/apps/model/ktAppletGeneratorVisitor.h"

#include <gtest/gtest.h>

#include <string>

namespace file_ktAppGenerationTest {

using namespace algebra_building;
using namespace tooltesting;
using outputtesting::CheckLuaSyntax;
using outputtesting::kLuaInterpreters;
using outputtesting::LuaHostProgram;
using outputtesting::RunLuaTool;

namespace
{
// The figure of the app: u (a slider from 0 to 5) and v (a text box) place the points (u, 0)
// and (0, v); the fixture's three points are hidden, so the two are the app's only objects.
class AppGeneration : public export_testing::FigureDocumentTest
{
protected:
    void SetUp() override
    {
        FigureDocumentTest::SetUp();
        for (const auto& hidden : {a, b, c})
            Hide(hidden);
        p = document->AddPoint(s_point(1.0, 0.0), KRReal(0.0)).lock();
        q = document->AddPoint(s_point(0.0, 3.0), KRReal(0.0)).lock();
        ASSERT_TRUE(p && q);
        ASSERT_FALSE(
            document->AddCoordinateConstraint(p, ktValue(SymExpression(SymPoint(Var(L"u", 1.0), Int(0))), 0)).expired());
        ASSERT_FALSE(
            document->AddCoordinateConstraint(q, ktValue(SymExpression(SymPoint(Int(0), Var(L"v", 3.0))), 0)).expired());
        ktVariable& u = document->GetVariableContainer().FindVariable(L"u");
        u.minimum = KRReal(0.0);
        u.maximum = KRReal(5.0);
        AddInput(L"u", ktExportUIType::kSlider);
        AddInput(L"v", ktExportUIType::kTextBox);
    }

    // The point and its label.
    void Hide(const std::shared_ptr<ktItem>& point)
    {
        point->GetDisplayProperties().SetVisible(false);
        for (const std::weak_ptr<ktItem>& attached : document->GetItemsAttachedTo(point))
            if (const auto item = attached.lock())
                item->GetDisplayProperties().SetVisible(false);
    }

    // A shown input record as the export dialog leaves it, with the variable's index.
    void AddInput(const std::wstring& name, int uiType, int index = -2)
    {
        VariableArray variables;
        document->GetEngineVariables(variables);
        ktExportVariableSettings record(name, name + L":", uiType, true, false);
        for (int i = 0; i < variables.Count(); ++i)
            if (variables.GetName(i).AsString() == name)
                record.variableIndex = i;
        if (index != -2)
            record.variableIndex = index;
        document->appletSettings.SetInputSettings(record);
    }

    std::shared_ptr<ktItem> p, q;
};
} // namespace

// Through the document's entry: the page's script recomputes the points from the inputs under
// node with the runtime, and the page around it names the controls.
TEST_F(AppGeneration, TheHtmlEntryWritesAScriptThatRecomputesTheFigure)
{
    document->Modify(false);
    wxString program, head, tail;
    document->GenerateJavaScriptApp(program, head, tail, true, "", false);
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(document->IsModified());
    EXPECT_NE(head.find("<html"), wxString::npos) << head;

    TemporaryFolder folder;
    const std::string script = Utf8(program.ToStdWstring()) + ReadTextFile(PLIMSY_RESOURCE_DIR "/common.js") +
                               "\ncomputeGeometry();\nconsole.log(JGOB0X + ' ' + JGOB0Y + ' ' + JGOB1X + ' ' + JGOB1Y);\n"
                               "u = 2;\nv = -1.5;\ncomputeGeometry();\n"
                               "console.log(JGOB0X + ' ' + JGOB0Y + ' ' + JGOB1X + ' ' + JGOB1Y);\n";
    WriteTextFile(folder.Path() / "app.js", script);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult ran = RunTool({"node", "app.js"}, folder.Path());
    EXPECT_EQ(Lines(ran.output), (std::vector<std::string>{"1 0 0 3", "2 0 0 -1.5"})) << ran.output << script;
}

// The page a user exports from the document, with the runtime between its script and its tail,
// in headless Chromium: the slider moves the point and the output follows. Worked by hand: u = 1
// and v = 3 put P at (1, 0) and Q at (0, 3), |PQ| = sqrt(10) = 3.1623; the slider to 4 moves P to
// (4, 0), |PQ| = 5.
TEST_F(AppGeneration, TheExportedPageRunsItsControlsInChromium)
{
    const std::shared_ptr<ktItem> distance = Distance(p, q, ktValueMode::Symbolic);
    const auto* named = dynamic_cast<const ktItemSymbolicResult*>(distance.get());
    ASSERT_NE(named, nullptr);
    document->appletSettings.SetOutputSettings(ktExportVariableSettings(
        named->GetNameString().ToStdWstring(), L"PQ", ktExportUIType::kPlainText, true, false));
    wxString program, head, tail;
    document->GenerateJavaScriptApp(program, head, tail, false, "", false);
    ASSERT_NE(program.find("UIu"), wxString::npos) << program;

    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.html", Utf8((head + program).ToStdWstring()) +
                                                  ReadTextFile(PLIMSY_RESOURCE_DIR "/common.js") + "\n" +
                                                  Utf8(tail.ToStdWstring()));
    const char* shown = "[JGOB0X, JGOB1Y, Number(document.querySelector('[id^=UIOUT]').innerText).toFixed(4)]";
    WriteTextFile(folder.Path() / "steps.json",
                  std::string("[") + R"({"evaluate": ")" + shown + R"("},)" +
                      R"({"evaluate": "var s = document.getElementById('UIu'); s.value = '4'; s.dispatchEvent(new Event('change')); 0"},)" +
                      R"({"evaluate": ")" + shown + R"("}])");
    ASSERT_TRUE(ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    const ToolResult run = outputtesting::RunPageDriver(folder.Path(), "app.html", "steps.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"result [1,3,\"3.1623\"]", "result 0",
                                                           "result [4,3,\"5.0000\"]"}))
        << run.output;
}

// The model the driver hands the writer: the controls the records ask for, in name order, with
// the slider's range from the variable; a record whose index lies outside the variables, one
// not shown and one of an unknown kind add nothing.
TEST_F(AppGeneration, TheRecordsBecomeTheControls)
{
    AddInput(L"w", ktExportUIType::kSlider, 7);
    ktExportVariableSettings hidden(L"x", L"x", ktExportUIType::kSlider, false, false);
    document->appletSettings.SetInputSettings(hidden);
    AddInput(L"y", 99, 0);
    ktJavaScriptGeneratorVisitor visitor(document, document->appletSettings, 0, L"", 0);
    ASSERT_NE(visitor.model, nullptr);
    document->VisitItems(visitor, true);
    visitor.AddVariableInputs();
    EXPECT_EQ(visitor.model->objects.Count(), 2);
    EXPECT_EQ(visitor.model->drawList.size(), 2u);
    EXPECT_EQ(visitor.model->inputs.Count(), 2);
}

TEST_F(AppGeneration, TheModelTakesTheSettingsHeaderCanvasAndSimulation)
{
    document->appletSettings.header = "a\\nb";
    document->appletSettings.footer = "x</b>\\ny";
    document->appletSettings.width = 20;
    document->appletSettings.height = 400;
    document->appletSettings.simWanted = true;
    ktAppletGeneratorVisitor visitor(document, document->appletSettings, 0);
    ASSERT_NE(visitor.model, nullptr);
    EXPECT_EQ(visitor.model->header, L"a<br/>b");
    EXPECT_EQ(visitor.model->footer, L"x</b>y");
    EXPECT_EQ(visitor.model->canvasWidth, 350);
    EXPECT_EQ(visitor.model->canvasHeight, 400);
    EXPECT_TRUE(visitor.model->simulation);
    // The settings are a copy: later changes do not reach the run.
    document->appletSettings.width = 500;
    EXPECT_EQ(visitor.settings.width, 20u);
}

// The Java applet and Mathematica targets offer sliders, advance buttons and text boxes only:
// a timer record makes no control.
TEST_F(AppGeneration, TheAppletTargetsMakeNoTimer)
{
    AddInput(L"v", ktExportUIType::kTimer);
    ktAppletGeneratorVisitor visitor(document, document->appletSettings, 0);
    ASSERT_NE(visitor.model, nullptr);
    visitor.AddVariableInputs();
    EXPECT_EQ(visitor.model->inputs.Count(), 1);
}

// A record's engine objects are not saved and may be gone once undo has rebuilt the engine:
// one that is no object of the document's items makes no control, and is never followed.
TEST_F(AppGeneration, ADragRecordOnAnObjectOutsideTheDocumentMakesNoControl)
{
    document->appletSettings.ClearVariableSettings();
    VariableArray variables;
    document->GetEngineVariables(variables);
    ASSERT_EQ(variables.Count(), 2);
    Corvane elsewhere;
    const KRGObject foreign = elsewhere.AddPoint(Int(1), Int(1), true);
    const struct
    {
        const char* name;
        int uiType;
        gobject* point;
        int inputs;
    } cases[] = {
        {"a handle on the document's point", ktExportUIType::kDragHandle, p->GetEngineObject().Get(), 1},
        {"a handle on a foreign point", ktExportUIType::kDragHandle, foreign.Get(), 0},
        {"a draggable foreign point", ktExportUIType::kDraggableAlongCurve, foreign.Get(), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktExportVariableSettings record(L"u", L"u", c.uiType, true, false);
        record.variableIndex = 0;
        record.secondVariableIndex = 1;
        record.point = c.point;
        record.path = foreign.Get();
        document->appletSettings.SetInputSettings(record);
        ktJavaScriptGeneratorVisitor visitor(document, document->appletSettings, 0, L"", 0);
        document->VisitItems(visitor, true);
        visitor.AddVariableInputs();
        EXPECT_EQ(visitor.model->inputs.Count(), c.inputs);
    }
}

// From the document to the page: a point whose coordinates are two variables m and n, and a
// point D dividing the segment from E to F in the proportion w, each with the record of its
// drag. The script lists two handles; moving each as the page's runtime does (the handle to
// the pointer's world position, then the mouse-move update, the recomputation and the outputs)
// sets the variables and puts the handle back on its recomputed point, under node.
TEST_F(AppGeneration, DragRecordsBecomeHandlesThatMoveTheirPoints)
{
    document->appletSettings.ClearVariableSettings();
    const auto r = document->AddPoint(s_point(2.0, 2.0), KRReal(0.0)).lock();
    const auto e = document->AddPoint(s_point(-2.0, 1.0), KRReal(0.0)).lock();
    const auto f = document->AddPoint(s_point(4.0, -2.0), KRReal(0.0)).lock();
    const auto d = document->AddPoint(s_point(-0.5, 0.25), KRReal(0.0)).lock();
    ASSERT_TRUE(r && e && f && d);
    ASSERT_FALSE(document->AddCoordinateConstraint(r, ktValue(SymExpression(SymPoint(Var(L"m", 2.0), Var(L"n", 2.0))), 0))
                     .expired());
    const auto ef = document->AddLineSegment(e, f).lock();
    ASSERT_TRUE(ef);
    ASSERT_FALSE(document->AddPointProportionality(ef, d, ktValue(SymExpression(Var(L"w", 0.25)), 0)).expired());
    ktVariable& proportion = document->GetVariableContainer().FindVariable(L"w");
    proportion.minimum = KRReal(0.0);
    proportion.maximum = KRReal(1.0);

    VariableArray variables;
    document->GetEngineVariables(variables);
    const auto indexOf = [&](const wchar_t* name) {
        for (int i = 0; i < variables.Count(); ++i)
            if (variables.GetName(i).AsString() == name)
                return i;
        return -1;
    };
    ktExportVariableSettings handle(L"m", L"m", ktExportUIType::kDragHandle, true, false);
    handle.variableIndex = indexOf(L"m");
    handle.secondVariableIndex = indexOf(L"n");
    handle.point = r->GetEngineObject().Get();
    handle.handleSize = KRReal(3.0);
    document->appletSettings.SetInputSettings(handle);
    ktExportVariableSettings along(L"w", L"w", ktExportUIType::kDraggableAlongCurve, true, false);
    along.variableIndex = indexOf(L"w");
    along.point = d->GetEngineObject().Get();
    along.path = ef->GetEngineObject().Get();
    along.handleSize = KRReal(3.0);
    document->appletSettings.SetInputSettings(along);
    ASSERT_GE(handle.variableIndex, 0);
    ASSERT_GE(handle.secondVariableIndex, 0);
    ASSERT_GE(along.variableIndex, 0);

    wxString program, head, tail;
    document->GenerateJavaScriptApp(program, head, tail, true, "", false);
    ASSERT_NE(program.find("new Circle("), wxString::npos) << program;

    TemporaryFolder folder;
    const std::string script =
        Utf8(program.ToStdWstring()) + ReadTextFile(PLIMSY_RESOURCE_DIR "/common.js") + R"(
function drag(index, x, y) {
    dragHandlesList[index].x = x;
    dragHandlesList[index].y = y;
    commonGlobal.currentDraggable = index;
    updateInputsOnMouseMove(false);
    computeGeometry();
    updateOutputs();
    commonGlobal.currentDraggable = -1;
}
function show() {
    return dragHandlesList.map(function (h) { return +h.x.toFixed(9) + ' ' + +h.y.toFixed(9); }).join(' / ') +
        ' : ' + [m, n, w].map(function (v) { return +v.toFixed(9); }).join(' ');
}
computeGeometry();
updateOutputs();
console.log(dragHandlesList.length + ' ' + show());
drag(0, 3, 4);
console.log(show());
drag(1, 2.5, 0);
console.log(show());
drag(1, 10, -10);
console.log(show());
)";
    WriteTextFile(folder.Path() / "app.js", script);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult ran = RunTool({"node", "app.js"}, folder.Path());
    // Hand-worked: D = E + w (F - E) = (-2 + 6 w, 1 - 3 w) starts at w = 0.25, (-0.5, 0.25).
    // The pointer at (2.5, 0): w = ((4.5)(6) + (-1)(-3)) / 45 = 30 / 45 = 2/3, D = (2, -1).
    // Far past F: w is held at its range's end, 1, and D = F.
    EXPECT_EQ(Lines(ran.output), (std::vector<std::string>{"2 2 2 / -0.5 0.25 : 2 2 0.25",
                                                           "3 4 / -0.5 0.25 : 3 4 0.25",
                                                           "3 4 / 2 -1 : 3 4 0.666666667",
                                                           "3 4 / 4 -2 : 3 4 1"}))
        << ran.output << script;
}

// Every measured result with a shown record becomes an output, the first map's in name order
// before the second's; one without a record, or not shown, stays out.
TEST_F(AppGeneration, ShownResultsBecomeOutputs)
{
    Distance(a, b);
    Distance(b, c);
    Expression(L"2+3");
    ktResultMap measurements, expressions;
    std::map<std::wstring, ktDisplayProperties> properties;
    document->GetAllPotentialAppOutputs(measurements, expressions, properties);
    ASSERT_EQ(measurements.size(), 2u);
    ASSERT_EQ(expressions.size(), 1u);
    const std::wstring first = measurements.begin()->first, second = measurements.rbegin()->first;
    document->appletSettings.SetOutputSettings(
        ktExportVariableSettings(first, L"first", ktExportUIType::kShowHideButton, true, false));
    document->appletSettings.SetOutputSettings(
        ktExportVariableSettings(second, L"second", ktExportUIType::kPlainText, false, false));
    document->appletSettings.SetOutputSettings(ktExportVariableSettings(
        expressions.begin()->first, L"sum", ktExportUIType::kPlainText, true, false));
    ktJavaScriptGeneratorVisitor visitor(document, document->appletSettings, 0, L"", 0);
    ASSERT_NE(visitor.model, nullptr);
    visitor.AddOutputs();
    EXPECT_EQ(visitor.model->outputs.Count(), 2);
}

// A point's coordinates are a vector output of two intermediate values, name_X and name_Y.
TEST_F(AppGeneration, AVectorOutputHasTwoNamedCoordinates)
{
    const std::shared_ptr<ktItem> measure =
        document->AddCoordinateMeasure(b, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(measure);
    Settled(measure);
    ktResultMap measurements, expressions;
    std::map<std::wstring, ktDisplayProperties> properties;
    document->GetAllPotentialAppOutputs(measurements, expressions, properties);
    ASSERT_EQ(measurements.size(), 1u);
    const std::wstring name = measurements.begin()->first;
    document->appletSettings.SetOutputSettings(
        ktExportVariableSettings(name, L"B", ktExportUIType::kPlainText, true, false));
    ktJavaScriptGeneratorVisitor visitor(document, document->appletSettings, 0, L"", 0);
    visitor.AddOutputs();
    ASSERT_EQ(visitor.model->outputs.Count(), 1);
    const auto* output = dynamic_cast<VectorUIElement*>(visitor.model->outputs.At(0));
    ASSERT_NE(output, nullptr);
    // The measurement is named with a subscript, z[0]: code spells it z_0.
    ASSERT_EQ(name, L"z[0]");
    // (The engine's own text of an output's intermediate value adds its output mark.)
    EXPECT_EQ(SymScalar(output->vector.GetX()).AsString(15).rfind(L"z_0_X", 0), 0u);
    EXPECT_EQ(SymScalar(output->vector.GetY()).AsString(15).rfind(L"z_0_Y", 0), 0u);
}

TEST_F(AppGeneration, AHiddenFigureGivesNoObjects)
{
    for (const auto& shown : {p, q})
        Hide(shown);
    ktJavaScriptGeneratorVisitor visitor(document, document->appletSettings, 0, L"", 0);
    document->VisitItems(visitor, true);
    EXPECT_EQ(visitor.model->objects.Count(), 0);
    EXPECT_TRUE(visitor.model->drawList.empty());

    // A shown label of a hidden point makes the point with its label, off the draw list.
    const std::vector<std::weak_ptr<ktItem>> labels = document->GetItemsAttachedTo(p);
    ASSERT_FALSE(labels.empty());
    labels.front().lock()->GetDisplayProperties().SetVisible(true);
    ktJavaScriptGeneratorVisitor labelled(document, document->appletSettings, 0, L"", 0);
    document->VisitItems(labelled, true);
    ASSERT_EQ(labelled.model->objects.Count(), 1);
    EXPECT_TRUE(labelled.model->drawList.empty());
}

TEST(AppGenerationRules, TheRangeRuleAndTheModeCodes)
{
    const struct
    {
        double value, minimum, maximum, low, high;
    } ranges[] = {{0, 0, 0, 0, 1}, {10, 20, 30, 5, 30}, {-10, 0, 4, -15, 4}, {2, 0, 5, 0, 5}};
    for (const auto& r : ranges)
    {
        KRReal low(r.minimum), high(r.maximum);
        ApplyAppRangeRule(low, high, KRReal(r.value));
        EXPECT_EQ(low, KRReal(r.low)) << r.value;
        EXPECT_EQ(high, KRReal(r.high)) << r.value;
    }
    const int modes[][2] = {{0, 3}, {1, 1}, {2, 2}, {3, 0}, {7, 3}, {-1, 3}};
    for (const auto& m : modes)
        EXPECT_EQ(AppAnimationModeCode(m[0]), m[1]) << m[0];
}

TEST(AppGenerationRules, HtmlTextsAndTheUrlEncoder)
{
    EXPECT_EQ(ktAppletGeneratorVisitor::ToHtmlText(L"a\\nb"), L"a<br/>b");
    EXPECT_EQ(ktAppletGeneratorVisitor::ToHtmlText(L"x</b>\\ny"), L"x</b>y");
    EXPECT_EQ(ktAppletGeneratorVisitor::ToHtmlText(L"a\nb"), L"a\nb");
    ktURLEncoder encoder;
    EXPECT_EQ(encoder.Encode(L"a b.c"), L"a%20b%2Ec");
    EXPECT_EQ(encoder.Encode(L"\n"), L"%0D%0A");
    EXPECT_EQ(encoder.Encode(L""), L"");
}

// The Lua app a user exports from the document, run under the host in both interpreters: the
// output shows |PQ| and follows a value typed into v's box. Worked by hand: u = 1 and v = 3 give
// |PQ| = sqrt(10) = 3.1623; v typed as 4 gives sqrt(17) = 4.1231.
TEST_F(AppGeneration, TheExportedLuaAppShowsItsOutputAndFollowsATypedValue)
{
    // Sliders are the page's alone so far: u takes a box here too.
    AddInput(L"u", ktExportUIType::kTextBox);
    const std::shared_ptr<ktItem> distance = Distance(p, q, ktValueMode::Symbolic);
    const auto* named = dynamic_cast<const ktItemSymbolicResult*>(distance.get());
    ASSERT_NE(named, nullptr);
    document->appletSettings.SetOutputSettings(ktExportVariableSettings(
        named->GetNameString().ToStdWstring(), L"PQ", ktExportUIType::kPlainText, true, false));
    wxString program;
    document->GenerateLuaApp(program);
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(CheckLuaSyntax(program.ToStdWstring()).exitCode, 0);

    // Every control's text, by its place; the box of v is the one showing 3.
    const std::string shown = "for i, c in ipairs(controlArray) do\n"
                              "  if c.objValue and c.objValue.getText then report('c' .. i, c.objValue:getText()) end\n"
                              "end\n";
    const std::string steps = "hostStart(400, 300)\n" + shown +
                              "for i, c in ipairs(controlArray) do\n"
                              "  if c.objValue and c.objValue.getText and tonumber(c.objValue:getText()) == 3 then\n"
                              "    hostType(i, '4') end\n"
                              "end\n" + shown;
    for (const char* interpreter : kLuaInterpreters)
    {
        const ToolResult run = RunLuaTool(interpreter, LuaHostProgram(program.ToStdWstring(), steps));
        ASSERT_EQ(run.exitCode, 0) << interpreter << ": " << run.output << Utf8(program.ToStdWstring());
        const std::size_t typed = run.output.find("4.12310");
        EXPECT_NE(run.output.find("3.16227"), std::string::npos) << interpreter << ": " << run.output;
        EXPECT_NE(typed, std::string::npos) << interpreter << ": " << run.output;
        EXPECT_LT(run.output.find("3.16227"), typed) << interpreter << ": " << run.output;
    }
}

// The Java applet and the Mathematica app a user exports from the document: javac compiles the
// applet with the runtime, and the Mathematica text closes every bracket and string it opens.
TEST_F(AppGeneration, TheExportedJavaAppletCompilesAndTheMathematicaAppIsWhole)
{
    // Sliders are the page's alone so far: u takes a box here too.
    AddInput(L"u", ktExportUIType::kTextBox);
    document->appletSettings.name = "App";
    wxString applet, notebook;
    document->GenerateJavaApplet(applet);
    ASSERT_NE(applet.find("public class App "), wxString::npos) << applet;
    // The view appends the runtime when it saves the file; here it is compiled from its own files.
    const std::string source = Utf8(applet.ToStdWstring());
    ASSERT_TRUE(ToolAvailable("javac"));
    TemporaryFolder folder;
    const ToolResult compiled = outputtesting::CompileApplets(folder.Path(), {{"App", source}});
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output << source;

    document->GenerateMathematicaApp(notebook);
    ASSERT_FALSE(notebook.empty());
    EXPECT_TRUE(notebook.StartsWith("Panel@DynamicModule[")) << notebook;
    EXPECT_EQ(outputtesting::MathematicaStructureProblem(notebook.ToStdWstring()), L"") << notebook;
}

} // namespace file_ktAppGenerationTest
