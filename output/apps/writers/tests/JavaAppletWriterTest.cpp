#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/controls/TextOutputUIElements.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/testing/AppletHarness.h"
#include "output/testing/MathematicaChecker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The Java applet and the Mathematica expression of one app: the texts' fixed pieces, javac on
// applets of several names, and the applet run in the harness under the virtual X server, with
// its text box typed into and its handle dragged.

namespace file_JavaAppletWriterTest
{
using namespace algebra_building;
using namespace outputtesting;

// The points A = (-4, -2) and B = (4, 4) fix the figure's extent; Q = (x, y) starts at (1, 2)
// and is dragged by its handle. The box's a starts at 3, b at 5 (b is used by nothing
// computed: its box must still compile). The output d = a x + y starts at 3 + 2 = 5.
std::unique_ptr<AppletModel> LeverModel(bool withControls)
{
    auto model = std::make_unique<AppletModel>();
    const SymScalar x = Var(L"x", 1), y = Var(L"y", 2), a = Var(L"a", 3), b = Var(L"b", 5);
    auto* q = new SymScalarAppletGeometryPoint(x, y);
    auto* pa = new SymScalarAppletGeometryPoint(Int(-4), Int(-2));
    auto* pb = new SymScalarAppletGeometryPoint(Int(4), Int(4));
    for (AppletGeometryPoint* point : {q, pa, pb})
    {
        point->size = KRReal(3.0);
        model->objects.Add(point);
        model->drawList.push_back(point);
    }
    if (!withControls)
        return model;
    auto* box = new TextInputScalarUIElement(a, KRReal(3.0), 5);
    // A label that would end a plain literal, with a letter beyond ASCII.
    box->label = L"a \"lever\" \\ \u00e9";
    model->inputs.Append(box);
    model->inputs.Append(new TextInputScalarUIElement(b, KRReal(5.0), 5));
    model->AddDragHandleInput(SymVector(x, y), KRReal(3.0), nullptr);
    model->outputs.Append(new TextOutputScalarUIElement(SymScalar(new RVIntermediateVariable(L"d", a * x + y)),
                                                        model.get()));
    return model;
}

std::wstring JavaApplet(AppletModel& model, const std::wstring& name)
{
    JavaAppletWriter writer(&model, name);
    IndentWriter w;
    EXPECT_TRUE(writer.WriteJavaApplet(w));
    return w.Text();
}

std::wstring Mathematica(AppletModel& model)
{
    JavaAppletWriter writer(&model, std::wstring());
    IndentWriter w;
    EXPECT_TRUE(writer.WriteMathematicaApp(w));
    return w.Text();
}

std::vector<std::string> LinesOf(const std::wstring& text)
{
    return Lines(Utf8(text));
}

// The index of the first line equal to `line` at or after `from`; -1 when there is none.
int Find(const std::vector<std::string>& lines, const std::string& line, int from = 0)
{
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i] == line)
            return i;
    return -1;
}

TEST(JavaAppletWriterTest, AnAppWithoutControlsWritesTheFixedSkeleton)
{
    auto model = LeverModel(false);
    const std::vector<std::string> lines = LinesOf(JavaApplet(*model, L"Lever"));
    for (const char* expected :
         {"public class Lever extends Applet implements Runnable", "class LeverCanvas extends RealCanvas",
          "public void paint(Graphics LeverGraphics)", "DoubleBoundingBox LeverBB = new DoubleBoundingBox ();",
          "LeverCanvas  UICanvas;", "resize( 400 , 400 );", "handles.Draw(LeverGraphics);",
          "SetSlackBounds(LeverBB.xmin , LeverBB.ymin , LeverBB.xmax , LeverBB.ymax , 0.075);",
          "if (UIhandles.OnMouseDrag(x,y)) ", " \tboolean bounds_computed = false; "})
        EXPECT_NE(Find(lines, expected), -1) << expected;
    // No control line between the panel's grid and the line that adds the panel.
    const int grid = Find(lines, "UIPanel.setLayout(new GridLayout( 0 , 2));");
    ASSERT_NE(grid, -1);
    EXPECT_EQ(lines[grid + 1], "add(\"South\",UIPanel);");
    // Without state (no objects) the canvas class still writes its three lines of two blanks.
    AppletModel empty;
    const std::vector<std::string> bare = LinesOf(JavaApplet(empty, L"Lever"));
    const int head = Find(bare, " \tpublic DraggableHandleList handles;");
    ASSERT_NE(head, -1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(bare[head + i], "  ");
    EXPECT_EQ(bare[head + 4], "public void paint(Graphics LeverGraphics)");
    // The thread is ended by clearing runner, never by Thread.stop.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("runner.stop()"), std::string::npos) << line;
}

TEST(JavaAppletWriterTest, TheClassNameIsAJavaIdentifierWhateverTheAppIsCalled)
{
    struct Case
    {
        const wchar_t* name;
        const char* className;
    };
    const Case cases[] = {{L"Lever", "Lever"}, {L"my app 2", "my_app_2"}, {L"class", "class_"},
                          {L"", "App"},        {L"A{}; class B", "A____class_B"}};
    for (const Case& c : cases)
    {
        auto model = LeverModel(false);
        const std::vector<std::string> lines = LinesOf(JavaApplet(*model, c.name));
        EXPECT_EQ(lines[4], std::string("public class ") + c.className + " extends Applet implements Runnable");
        EXPECT_NE(Find(lines, std::string("class ") + c.className + "Canvas extends RealCanvas"), -1) << c.className;
    }
}

// Q's x with an advance button, which the applet does not have: no row, no read of a control
// it never declared, and the variable still declared on the canvas; and a box on "int".
std::unique_ptr<AppletModel> SteppedModel()
{
    auto model = LeverModel(false);
    model->AddAdvanceButtonInput(Var(L"x", 1), KRReal(0.0), KRReal(4.0), KRReal(1.0), L"step", 1);
    // A variable named as a Java keyword, which the app's table renames.
    model->inputs.Append(new TextInputScalarUIElement(Var(L"int", 2), KRReal(2.0), 5));
    return model;
}

TEST(JavaAppletWriterTest, AnAdvanceButtonTakesNoRowAndReadsNothing)
{
    auto model = SteppedModel();
    const std::wstring text = JavaApplet(*model, L"Stepped");
    EXPECT_NE(text.find(L"\nUIPanel.setLayout(new GridLayout( 1 , 2));\n"), std::wstring::npos) << Utf8(text);
    // The box's read alone.
    const std::size_t read = text.find(L".GetValue()");
    ASSERT_NE(read, std::wstring::npos);
    EXPECT_EQ(text.find(L".GetValue()", read + 1), std::wstring::npos) << Utf8(text);
    EXPECT_NE(text.find(L"\npublic double x = 1;\n"), std::wstring::npos) << Utf8(text);
}

// P = (a, 1) with a slider on a in [0, 1] starting at 0.3, wrapping (mode 1), under a label
// that would end a plain literal; the output e = 2 a. A second slider over an unbounded range
// must still compile; the first, written last, owns the animation button.
std::unique_ptr<AppletModel> SliderModel()
{
    auto model = LeverModel(false);
    const SymScalar a = Var(L"a", 0.3), c = Var(L"c", 1);
    auto* p = new SymScalarAppletGeometryPoint(a, Int(1));
    p->size = KRReal(3.0);
    model->objects.Add(p);
    model->drawList.push_back(p);
    KRReal unbounded;
    unbounded.SetKind(KRReal::PlusInfinity);
    model->AddSliderInput(c, KRReal(0.0), unbounded, KRReal(1.0), L"c", 1, 4, 5);
    model->AddSliderInput(a, KRReal(0.0), KRReal(1.0), KRReal(0.3), L"a \"speed\" \\ \u00e9", 1, 4, 5);
    model->outputs.Append(new TextOutputScalarUIElement(SymScalar(new RVIntermediateVariable(L"e", a * Int(2))),
                                                        model.get()));
    return model;
}

// Every applet of this file compiled in one javac run, then run in the harness.
class JavaAppletRunTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder_ = new TemporaryFolder();
        auto lever = LeverModel(true);
        auto named = LeverModel(true);
        auto bare = LeverModel(false);
        auto stepped = SteppedModel();
        auto slid = SliderModel();
        const std::map<std::string, std::string> applets = {
            {"Slid", Utf8(JavaApplet(*slid, L"Slid"))},
            {"Stepped", Utf8(JavaApplet(*stepped, L"Stepped"))},
            {"Lever", Utf8(JavaApplet(*lever, L"Lever"))},
            {"my_app_2", Utf8(JavaApplet(*named, L"my app 2"))},
            {"Bare", Utf8(JavaApplet(*bare, L"Bare"))},
        };
        leverSource_ = new std::string(applets.at("Lever"));
        compiled_ = new ToolResult(CompileApplets(folder_->Path(), applets));
    }

    static void TearDownTestSuite()
    {
        delete compiled_;
        delete leverSource_;
        delete folder_;
    }

    void SetUp() override
    {
        ASSERT_TRUE(compiled_->started);
        ASSERT_EQ(compiled_->exitCode, 0) << compiled_->output << *leverSource_;
    }

    // The printed "name value" lines as a map; fails the test on an error of the run.
    static std::map<std::string, std::string> Run(const std::string& className, const std::vector<std::string>& steps)
    {
        const ToolResult result = RunAppletHarness(folder_->Path(), className, steps);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        std::map<std::string, std::string> read;
        for (const std::string& line : Lines(result.output))
        {
            const std::size_t blank = line.find(' ');
            if (blank != std::string::npos)
                read[line.substr(0, blank)] = line.substr(blank + 1);
        }
        return read;
    }

    static TemporaryFolder* folder_;
    static ToolResult* compiled_;
    static std::string* leverSource_;
};

TemporaryFolder* JavaAppletRunTest::folder_ = nullptr;
ToolResult* JavaAppletRunTest::compiled_ = nullptr;
std::string* JavaAppletRunTest::leverSource_ = nullptr;

double Number(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

TEST_F(JavaAppletRunTest, InitShowsTheStartValuesAndTheComputedOutput)
{
    auto read = Run("Lever", {"field", "x", "field", "y", "field", "a", "field", "b", "field", "d", "text", "UIOUTd"});
    EXPECT_EQ(read["x"], "1.0");
    EXPECT_EQ(read["y"], "2.0");
    EXPECT_EQ(read["a"], "3.0");
    EXPECT_EQ(read["b"], "5.0");
    EXPECT_EQ(read["d"], "5.0");
    EXPECT_EQ(read["UIOUTd"], "5.0");

    // Typing 4 into a's box: d = 4 * 1 + 2.
    read = Run("Lever", {"settext", "UIa", "4", "field", "a", "text", "UIOUTd"});
    EXPECT_EQ(read["a"], "4.0");
    EXPECT_EQ(read["UIOUTd"], "6.0");

    // Bare has no controls and still starts, as does Stepped, whose only control the applet
    // lacks; my_app_2 is Lever under another name.
    EXPECT_EQ(Run("Bare", {"field", "x"})["x"], "1.0");
    EXPECT_EQ(Run("Stepped", {"field", "x"})["x"], "1.0");
    EXPECT_EQ(Run("my_app_2", {"text", "UIOUTd"})["UIOUTd"], "5.0");
}

TEST_F(JavaAppletRunTest, DraggingTheHandleMovesItsVariablesAndTheOutput)
{
    // Pressed on Q = (1, 2), dragged to (2, 1) within a pixel, released: d = 3 x + y.
    auto read = Run("Lever", {"press", "1", "2", "drag", "1.5", "1.5", "drag", "2", "1", "release", "2", "1",
                              "field", "x", "field", "y", "field", "d", "text", "UIOUTd"});
    const double x = Number(read["x"]), y = Number(read["y"]);
    EXPECT_NEAR(x, 2, 0.05);
    EXPECT_NEAR(y, 1, 0.05);
    EXPECT_NEAR(Number(read["d"]), 3 * x + y, 1e-9);
    EXPECT_NEAR(Number(read["UIOUTd"]), 3 * x + y, 1e-9);

    // A press away from every handle drags nothing.
    read = Run("Lever", {"press", "-3", "3", "drag", "0", "0", "release", "0", "0", "field", "x", "field", "y"});
    EXPECT_EQ(read["x"], "1.0");
    EXPECT_EQ(read["y"], "2.0");
}

TEST_F(JavaAppletRunTest, AStepWithoutAnimatedControlsChangesNothingAndStopEndsCleanly)
{
    const auto read = Run("Lever", {"increment", "field", "x", "field", "a", "text", "UIOUTd", "stop"});
    EXPECT_EQ(read.at("increment"), "done");
    EXPECT_EQ(read.at("x"), "1.0");
    EXPECT_EQ(read.at("a"), "3.0");
    EXPECT_EQ(read.at("UIOUTd"), "5.0");
    EXPECT_EQ(read.at("stop"), "done");
}
// The slider under the harness: the canvas starts at the slider's value, one step adds a
// fortieth of the range, Go starts the animation and becomes Stop, Stop ends the thread and
// becomes Go, and the update after Stop keeps the animated value rather than the bar's.
TEST_F(JavaAppletRunTest, TheSliderAnimatesItsVariableBetweenGoAndStop)
{
    const ToolResult result =
        RunAppletHarness(folder_->Path(), "Slid",
                         {"field", "a", "increment", "field", "a", "text", "UIOUTe", "running", "click", "animbutton",
                          "running", "click", "animbutton", "running", "field", "a"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<std::string> lines = Lines(result.output);
    ASSERT_EQ(lines.size(), 11u) << result.output;
    EXPECT_EQ(lines[0], "a 0.3");
    EXPECT_EQ(lines[1], "increment done");
    ASSERT_EQ(lines[2].rfind("a ", 0), 0u) << lines[2];
    EXPECT_NEAR(Number(lines[2].substr(2)), 0.325, 1e-12);
    ASSERT_EQ(lines[3].rfind("UIOUTe ", 0), 0u) << lines[3];
    EXPECT_NEAR(Number(lines[3].substr(7)), 0.65, 1e-12);
    const std::vector<std::string> presses(lines.begin() + 4, lines.begin() + 10);
    EXPECT_EQ(presses, (std::vector<std::string>{"running false", "animbutton Stop", "running true", "animbutton Go",
                                                 "ended true", "running false"}));
    ASSERT_EQ(lines[10].rfind("a ", 0), 0u) << lines[10];
    // Moved on from 0.325 by the steps the thread took (wrapping only after 27 of them).
    EXPECT_GE(Number(lines[10].substr(2)), 0.325 - 1e-12) << result.output;
}
} // namespace file_JavaAppletWriterTest
