#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/HandleInputUIElements.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/controls/TextOutputUIElements.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/testing/LuaHostRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// The Lua app's program: its fixed lines against the texts it must hold, and whole apps run
// under lua5.1 and lua5.4 with the host shim standing in for the apps' host: typing into a
// box, dragging a point along its path, the drawing recorded. The dragged values are worked
// out by hand; lua_drag_reference.py beside this file computes them again.

namespace file_LuaAppletWriterTest
{
using namespace algebra_building;
using namespace outputtesting;

const double kPi = 3.141592653589793;

struct LuaAppFixture
{
    SymScalarAppletGeometryPoint* AddPoint(const SymScalar& x, const SymScalar& y)
    {
        auto* point = new SymScalarAppletGeometryPoint(x, y);
        model.objects.Add(point);
        model.drawList.push_back(point);
        return point;
    }

    std::wstring Write()
    {
        LuaAppletWriter writer(&model, L"app", true);
        IndentWriter w;
        EXPECT_TRUE(writer.WriteLuaApp(w));
        return w.TakeText();
    }

    AppletModel model;
};

// An output's value as a document gives it: a value defined by an expression.
SymScalar Defined(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(name, definition));
}

bool Holds(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

TEST(LuaAppletWriterTest, TheProgramsFixedLines)
{
    struct Case
    {
        const char* name;
        std::function<void(LuaAppFixture&)> model;
        std::vector<std::wstring> parts;
        std::vector<std::wstring> absent;
    };
    const auto none = [](LuaAppFixture&) {};
    const Case cases[] = {
        {"the fifteen aliases open the program, radians as Lua's",
         none,
         {L"sin = math.sin\ncos = math.cos\ntan = math.tan\nasin = math.asin\nacos = math.acos\natan = math.atan\n"
          L"sinh = math.sinh\ncosh = math.cosh\ntanh = math.tanh\nlog = math.log\nlog10 = math.log10\n"
          L"exp = math.exp\nsqrt = math.sqrt\npow = math.pow\nabs = math.abs\nFIXED_ASPECT_RATIO = 1\n"
          L"FIXED_BOUNDS = 0.0\n"},
         {}},
        {"the background without its transparency",
         [](LuaAppFixture& f) {
             f.model.backgroundRed = 10;
             f.model.backgroundGreen = 20;
             f.model.backgroundBlue = 30;
             f.model.backgroundTransparency = 128;
         },
         {L"\nBACKGROUND_COLOR = {10, 20, 30}\n"},
         {}},
        {"fixed bounds: two corners without semicolons",
         [](LuaAppFixture& f) {
             s_region bounds;
             bounds.left = -1;
             bounds.right = 2;
             bounds.top = 3;
             bounds.bottom = 0;
             f.model.SetFirstBounds(bounds);
         },
         {L"FIXED_BOUNDS = 1\n",
          L"function setMinBounds(wrld)\n    wrld:extend(-1.000000, 3.000000)\n    wrld:extend(2.000000, 0.000000)\n"
          L"end\n"},
         {L"wrld:extend(-1.000000, 3.000000);"}},
        {"no controls: an empty table and empty update blocks",
         none,
         {L"DELTA_MULTIPLIER = 1\nfunction addControls()\n    controlArray = {\n    }\nend\n \n \n \n",
          L"function updateInputs()\n    if controlArray ~= nil then\n    end\nend\n \n",
          L"function updateOutputs()\n    if controlArray ~= nil then\n    end\nend\n \n"},
         {}},
        {"a random input and a text box: the button first, the box after its comma",
         [](LuaAppFixture& f) {
             f.model.inputs.Append(new RandomInputScalarUIElement(Var(L"r", 2), KRReal(1), KRReal(5), KRReal(2), 5,
                                                                  KRReal(1)));
             f.model.inputs.Append(new TextInputScalarUIElement(Var(L"u", 4), KRReal(4), 5));
         },
         {L"    controlArray = {\n        { type = \"randomButton\",\n        }\n,        {label = ",
          L"u = tonumber(controlArray[2].objValue:getText()) or u\n"},
         {}},
        {"a random input and a timer take no place in the write pass",
         [](LuaAppFixture& f) {
             f.model.inputs.Append(new RandomInputScalarUIElement(Var(L"r", 2), KRReal(1), KRReal(5), KRReal(2), 5,
                                                                  KRReal(1)));
             f.model.inputs.Append(new TimerInputScalarUIElement(Var(L"s", 0), KRReal(0), KRReal(9), KRReal(0), 1,
                                                                 60, 5, 8));
             f.model.outputs.Append(new TextOutputScalarUIElement(Defined(L"d", Var(L"a", 1) * SymScalar(2))));
         },
         {L"        controlArray[2].objValue:setText(string.format(\"%.5g\",d))\n"},
         {L"controlArray[3]"}},
        {"the sections in their order, init last",
         none,
         {L"-- Internal inputs\n", L"  \n-- Internal outputs\n", L"  \n-- Declaration code\n",
          L"function computeGeometry( )\n    recalcGeometry();\n",
          L"function drawShapes(TranMat, InvTranMat, wrld, ctx)\n",
          L"end\n  \nfunction init()\n",
          L"    doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context, "
          L"commonGlobal.world2Screen, commonGlobal.screen2World);\n     \nend\n \n"},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LuaAppFixture fixture;
        fixture.AddPoint(Var(L"a", 1), Var(L"b", 2));
        c.model(fixture);
        const std::wstring program = fixture.Write();
        for (const std::wstring& part : c.parts)
            EXPECT_TRUE(Holds(program, part)) << Utf8(part) << "\nnot in\n" << Utf8(program);
        for (const std::wstring& part : c.absent)
            EXPECT_FALSE(Holds(program, part)) << Utf8(part);
        EXPECT_TRUE(program.starts_with(L"sin = math.sin\n")) << Utf8(program);
    }
}

// A text box a at 4 and an output 2a: typing updates the variable and the output; a text that
// is no number keeps the value.
TEST(LuaAppletWriterTest, TypingIntoABoxUpdatesTheOutputsUnderTheHost)
{
    LuaAppFixture fixture;
    const SymScalar a = Var(L"a", 4);
    fixture.AddPoint(a, Int(1));
    fixture.model.inputs.Append(new TextInputScalarUIElement(a, KRReal(4), 5));
    fixture.model.outputs.Append(new TextOutputScalarUIElement(Defined(L"d", a * SymScalar(2))));
    const std::wstring program = fixture.Write();
    const std::vector<std::string> lines = RunUnderShim(program, R"(
hostStart(300, 200)
report("boxes", #commonGlobal.controls)
report("start", controlArray[2].objValue:getText())
local drawn = countCalls("fillArc")
hostType(1, "6")
report("typed", controlArray[2].objValue:getText())
hostType(1, "x")
report("kept", controlArray[2].objValue:getText())
report("drawn", drawn > 0 and countCalls("fillArc") > drawn)
report("background", hostCalls[1].name .. " " .. hostCalls[1][1] .. "," .. hostCalls[1][2] .. "," .. hostCalls[1][3])
)");
    EXPECT_EQ(lines, (std::vector<std::string>{"boxes=2", "start=8", "typed=12", "kept=12", "drawn=true",
                                                "background=setColorRGB 255,255,255"}))
        << Utf8(program);
}

// The random button comes first: the box behind it is entry 2, pressing it starts the app
// again; an output behind a button shows when its button is pressed.
TEST(LuaAppletWriterTest, TheButtonsUnderTheHost)
{
    LuaAppFixture fixture;
    const SymScalar a = Var(L"a", 4), r = Var(L"r", 2);
    fixture.AddPoint(a, r);
    fixture.model.inputs.Append(new RandomInputScalarUIElement(r, KRReal(1), KRReal(5), KRReal(2), 5, KRReal(1)));
    fixture.model.inputs.Append(new TextInputScalarUIElement(a, KRReal(4), 5));
    fixture.model.outputs.Append(new ButtonControlledTextOutputScalarUIElement(Defined(L"d", a * SymScalar(3))));
    const std::wstring program = fixture.Write();
    const std::vector<std::string> lines = RunUnderShim(program, R"(
hostStart(300, 200)
report("types", controlArray[1].type .. "," .. controlArray[2].type .. "," .. controlArray[3].type)
report("hidden", controlArray[3].outputVisible)
hostPress(3)
report("shown", tostring(controlArray[3].outputVisible) .. " " .. controlArray[3].objValue:getText())
controlArray[2].objValue:setText("5")
hostPress(1)
report("again", controlArray[3].objValue:getText())
)");
    EXPECT_EQ(lines, (std::vector<std::string>{"types=randomButton,textInput,buttonControlledOutput", "hidden=false",
                                                "shown=true 12", "again=15"}))
        << Utf8(program);
}

// A function box of f(t) = 3 t and an output f(a): a typed body becomes the function; a body
// that does not compile keeps the function before it.
TEST(LuaAppletWriterTest, AFunctionBoxCompilesWhatIsTyped)
{
    LuaAppFixture fixture;
    const SymScalar a = Var(L"a", 2), t = Var(L"t"), x = Var(L"x");
    fixture.AddPoint(a, Int(1));
    const SymFunction f(new SymGenericFunction(KRName(L"f"), SymFunction(new SymFunctionBody(Int(3) * t, t)), 1));
    fixture.model.inputs.Append(new FunctionTextInputScalarUIElement(SymScalar(new FunctionApplication(f, x)), false, 5));
    fixture.model.outputs.Append(
        new TextOutputScalarUIElement(Defined(L"g", SymScalar(new FunctionApplication(f, a)))));
    const std::wstring program = fixture.Write();
    const std::vector<std::string> lines = RunUnderShim(program, R"lua(
hostStart(300, 200)
report("start", controlArray[1].objValue:getText() .. " " .. controlArray[2].objValue:getText())
hostType(1, "x*x + 1")
report("typed", controlArray[2].objValue:getText())
hostType(1, "x*)")
report("kept", controlArray[2].objValue:getText())
)lua");
    EXPECT_EQ(lines, (std::vector<std::string>{"start=(3.0*x) 6", "typed=5", "kept=5"})) << Utf8(program);
}

// P = (a, 1); a slider on a in [0, 10] starting at 4, 2 seconds a sweep, in the given style,
// then one on b in [0, 1] at 0.5; the output d = 2 a. The values the steps expect are worked
// out by hand; slider_animation_reference.py beside this file computes them again.
std::wstring SliderProgram(int style)
{
    LuaAppFixture fixture;
    const SymScalar a = Var(L"a", 4), b = Var(L"b", 0.5);
    fixture.AddPoint(a, Int(1));
    fixture.model.inputs.Append(new SliderInputScalarUIElement(a, KRReal(0.0), KRReal(10.0), KRReal(4.0), style, 2, 5));
    fixture.model.inputs.Append(
        new SliderInputScalarUIElement(b, KRReal(0.0), KRReal(1.0), KRReal(0.5), SliderAnimationMode::Continuous, 4, 5));
    fixture.model.outputs.Append(new TextOutputScalarUIElement(Defined(L"d", a * SymScalar(2))));
    return fixture.Write();
}

// Played tick by tick: the continuous styles go on, the once styles stop after their sweeps
// (one sweep of 20 ticks; there and back, 40), and a stopped slider is not stepped again.
TEST(LuaAppletWriterTest, TheOnceStylesEndAfterTheirSweeps)
{
    const struct
    {
        int style;
        const char* calls;
        const char* playing;
    } cases[] = {{SliderAnimationMode::ContinuousPingPong, "calls=45", "playing=true"},
                 {SliderAnimationMode::Continuous, "calls=45", "playing=true"},
                 {SliderAnimationMode::OncePingPong, "calls=40", "playing=false"},
                 {SliderAnimationMode::Once, "calls=20", "playing=false"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.style);
        const std::vector<std::string> lines = RunUnderShim(SliderProgram(c.style), R"(
hostStart(300, 200)
local calls = 0
local step = controlArray[1].increment
controlArray[1].increment = function() calls = calls + 1 step() end
hostPress(1)
hostTick(45)
report("calls", calls)
report("playing", controlArray[1].playing)
report("other", controlArray[2].playing)
)");
        EXPECT_EQ(lines, (std::vector<std::string>{c.calls, c.playing, "other=false"}));
    }
    // One sweep of the once style brings a round to where it started.
    EXPECT_EQ(RunUnderShim(SliderProgram(SliderAnimationMode::Once), "hostStart(300, 200)\nhostPress(1)\n"
                                                                     "hostTick(25)\nreport(\"a\", a)\n"),
              std::vector<std::string>{"a=4"});
}

// The ping-pong style turns a step beyond each limit; each tick refreshes the output from the
// animated value without reading the thumb back; pressing again stops it; moving the thumb
// sets a, within the limits.
TEST(LuaAppletWriterTest, ASliderDrivesItsVariableUnderTheHost)
{
    const std::wstring program = SliderProgram(SliderAnimationMode::ContinuousPingPong);
    EXPECT_TRUE(Holds(program, L"a = controlArray[1].objValue:getValue()\n")) << Utf8(program);
    EXPECT_TRUE(Holds(program, L"b = controlArray[2].objValue:getValue()\n")) << Utf8(program);
    const std::vector<std::string> lines = RunUnderShim(program, R"(
hostStart(300, 200)
report("types", controlArray[1].type .. "," .. controlArray[2].type .. "," .. controlArray[3].type)
report("start", a)
report("shown", controlArray[3].objValue:getText())
hostPress(1)
hostTick(13)
report("a13", a)
report("d13", controlArray[3].objValue:getText())
report("thumb", controlArray[1].objValue:getValue())
hostTick(1)
report("a14", a)
hostTick(21)
report("a35", a)
hostTick(5)
report("a40", a)
hostPress(1)
hostTick(3)
report("stopped", a)
hostType(1, "7")
report("slid", a)
report("d", controlArray[3].objValue:getText())
hostType(1, "12")
report("clamped", a)
report("b", b)
)");
    EXPECT_EQ(lines, (std::vector<std::string>{"types=slider,slider,output", "start=4", "shown=8", "a13=10.5",
                                                "d13=21", "thumb=4", "a14=10", "a35=-0.5", "a40=2", "stopped=2",
                                                "slid=7", "d=14", "clamped=10", "b=0.5"}))
        << Utf8(program);
}

// A label holding quotes, a backslash, the long-string closer and a line end reaches the host
// as it stands; variables named like the aliases and Lua's keywords do not take their places.
TEST(LuaAppletWriterTest, HostileLabelsAndNamesStayData)
{
    LuaAppFixture fixture;
    const SymScalar log = Var(L"log", 2), end = Var(L"end", 3);
    fixture.AddPoint(log, end);
    const std::wstring label = L"say \"hi\" \\ ]] done\nnext";
    auto* labelled = new TextInputScalarUIElement(log, KRReal(2), 5);
    labelled->label = label;
    fixture.model.inputs.Append(labelled);
    fixture.model.inputs.Append(new TextInputScalarUIElement(end, KRReal(3), 5));
    fixture.model.outputs.Append(new TextOutputScalarUIElement(Defined(L"d", log * end + sqrt(log * SymScalar(8)))));
    const std::wstring program = fixture.Write();
    std::string hex;
    for (const unsigned char c : Utf8(label))
    {
        char byte[3];
        std::snprintf(byte, sizeof byte, "%02x", c);
        hex += byte;
    }
    const std::vector<std::string> lines = RunUnderShim(program, R"(
hostStart(300, 200)
report("label", (string.gsub(controlArray[1].label, ".", function(c) return string.format("%02x", c:byte()) end)))
report("value", controlArray[3].objValue:getText())
hostType(2, "5")
report("typed", controlArray[3].objValue:getText())
report("alias", sin == math.sin and log == math.log)
)");
    // 2*3 + sqrt(16) = 10; with end = 5, 2*5 + 4 = 14.
    EXPECT_EQ(lines, (std::vector<std::string>{"label=" + hex, "value=10", "typed=14", "alias=true"}));
}

// A point dragged along a segment and along a circle: the variable follows the projection,
// kept in its range, and the outputs that depend on it follow; the handle goes back onto the
// recomputed point.
TEST(LuaAppletWriterTest, DraggingAPointAlongItsPathMovesItsVariable)
{
    struct Drag
    {
        double x, y;
        // The variable and the handle point's x after the drag, "%.12g" (lua_drag_reference.py).
        std::string value, pointX;
    };
    struct Case
    {
        const char* name;
        bool circle;
        double minimum, maximum, start;
        std::vector<Drag> drags;
    };
    const Case cases[] = {
        // P (0, 0), Q (4, 2): t = ((x, y) . (4, 2)) / 20, the point (4t, 2t).
        {"a segment: the fraction along it, clamped at its ends",
         false,
         0,
         1,
         0.25,
         {{2, 1, "0.5", "2"}, {1, 3, "0.5", "2"}, {10, 5, "1", "4"}, {-3, 0, "0", "0"}}},
        // Centre (1, 1), radius 2: t is the angle, the point (1 + 2 cos t, 1 + 2 sin t).
        {"a circle over a quarter turn: outside, the nearer end as the program writes it",
         true,
         0,
         kPi / 2,
         0.5,
         {{1, 5, "1.570796", "1.00000065359"}, {-3, 1, "1.570796", "1.00000065359"}, {1, -3, "0", "3"}}},
        // -0.5 .. 2 pi - 1: an angle between the start and zero stays as it is.
        {"a circle across the half turn, from a negative start",
         true,
         -0.5,
         2 * kPi - 1,
         0,
         {{1 + 2 * std::cos(-0.2), 1 + 2 * std::sin(-0.2), "-0.2", "2.96013315568"},
          {1 + 2 * std::cos(-0.7), 1 + 2 * std::sin(-0.7), "-0.5", "2.75516512378"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LuaAppFixture fixture;
        const SymScalar t = Var(L"t", c.start);
        SymScalarAppletGeometryPoint* handle;
        AppletGeometryObject* path;
        AppletGeometryObject* second = nullptr;
        if (c.circle)
        {
            auto* circle = new SymScalarAppletGeometryCircle(Int(1), Int(1), Int(2));
            fixture.model.objects.Add(circle);
            fixture.model.drawList.push_back(circle);
            path = circle;
            handle = fixture.AddPoint(Int(1) + SymScalar(2) * cos(t), Int(1) + SymScalar(2) * sin(t));
        }
        else
        {
            path = fixture.AddPoint(Int(0), Int(0));
            second = fixture.AddPoint(Int(4), Int(2));
            handle = fixture.AddPoint(SymScalar(4) * t, SymScalar(2) * t);
        }
        fixture.model.inputs.Append(new DraggablePointProportionalScalarUIElement(
            t, KRReal(c.start), KRReal(c.minimum), KRReal(c.maximum), handle, path, second, KRReal(3)));
        auto* shownT = new TextOutputScalarUIElement(Defined(L"shown", t * SymScalar(1)));
        shownT->numberFormat = 12;
        fixture.model.outputs.Append(shownT);
        auto* shownX = new TextOutputScalarUIElement(Defined(L"px", handle->x));
        shownX->numberFormat = 12;
        fixture.model.outputs.Append(shownX);
        const std::wstring program = fixture.Write();

        std::string steps = "hostStart(300, 300)\n";
        std::vector<std::string> expected;
        for (const Drag& drag : c.drags)
        {
            char line[200];
            std::snprintf(line, sizeof line, "hostDragToWorld(1, %.17g, %.17g)\n", drag.x, drag.y);
            steps += line;
            steps += "report('t', controlArray[2].objValue:getText())\n"
                     "report('x', controlArray[3].objValue:getText())\n"
                     "local h = controlArray[1]\n"
                     "report('on', math.abs(h.x - tonumber(controlArray[3].objValue:getText())) < 1e-9)\n";
            expected.insert(expected.end(), {"t=" + drag.value, "x=" + drag.pointX, "on=true"});
        }
        EXPECT_EQ(RunUnderShim(program, steps), expected) << Utf8(program);
    }
}

// A handle of two variables moved to a screen point: both variables take the point's world
// coordinates, and the drawing follows.
TEST(LuaAppletWriterTest, AHandleOfTwoVariablesTakesTheWorldPosition)
{
    LuaAppFixture fixture;
    const SymScalar u = Var(L"u", 1), v = Var(L"v", 1);
    fixture.AddPoint(u, v);
    fixture.AddPoint(Int(-4), Int(-4));
    fixture.AddPoint(Int(4), Int(4));
    fixture.model.inputs.Append(new DragHandleInputUIElement(SymVector(u, v), KRReal(3), nullptr));
    fixture.model.outputs.Append(new TextOutputScalarUIElement(Defined(L"d", u + v)));
    const std::wstring program = fixture.Write();
    // The canvas is 200 by 200 and the world -4..4 both ways with a margin of 10: 22.5 pixels
    // a unit, the origin at (100, 100), y upwards; (145, 55) is the world's (2, 2).
    const std::vector<std::string> lines = RunUnderShim(program, R"(
hostStart(200, 200)
report("start", controlArray[2].objValue:getText())
local arcs = countCalls("fillArc")
hostDrag(1, 145, 55)
report("moved", controlArray[2].objValue:getText())
report("handle", controlArray[1].sx .. "," .. controlArray[1].sy)
report("drawn", countCalls("fillArc") > arcs)
)");
    EXPECT_EQ(lines, (std::vector<std::string>{"start=2", "moved=4", "handle=145,55", "drawn=true"}));
}

} // namespace file_LuaAppletWriterTest
