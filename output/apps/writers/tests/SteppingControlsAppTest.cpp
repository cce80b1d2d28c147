#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRReal.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/controls/TextOutputUIElements.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/testing/LuaHostRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Whole apps with media controls, advance buttons, a random value and a timer: the HTML page in
// headless Chromium, clicked and typed into as its user would; the Lua program under lua5.1 and
// lua5.4 with the host shim, its buttons pressed. The values are worked out by hand beside
// each run.

namespace file_SteppingControlsAppTest
{
using namespace algebra_building;
using namespace outputtesting;

SymScalar Defined(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(name, definition));
}

KRReal NonFinite(int kind)
{
    KRReal value;
    value.SetKind(kind);
    return value;
}

struct SteppingApp
{
    explicit SteppingApp(const SymScalar& x, const SymScalar& y)
    {
        auto* point = new SymScalarAppletGeometryPoint(x, y);
        model.objects.Add(point);
        model.drawList.push_back(point);
        model.canvasWidth = 300;
        model.canvasHeight = 200;
    }

    template <class Control>
    Control* Input(Control* control, const wchar_t* label)
    {
        control->label = label;
        model.inputs.Append(control);
        return control;
    }

    void Output(const wchar_t* name, const SymScalar& definition, int numberFormat = 5)
    {
        auto* output = new TextOutputScalarUIElement(Defined(name, definition), &model);
        output->numberFormat = numberFormat;
        model.outputs.Append(output);
    }

    // The page as the export writes it; its script alone in script.
    std::string Page(std::wstring* scriptText = nullptr)
    {
        JavaScriptAppletWriter writer(&model, L"app", true, false);
        IndentWriter script, head, tail;
        EXPECT_TRUE(writer.WriteJavaScriptApp(script, head, tail));
        if (scriptText)
            *scriptText = script.Text();
        return Utf8(head.Text() + script.Text()) + ReadTextFile(ResourceFolder() / "common.js") + "\n" +
               Utf8(tail.Text());
    }

    std::wstring LuaProgram()
    {
        LuaAppletWriter writer(&model, L"app", true);
        IndentWriter w;
        EXPECT_TRUE(writer.WriteLuaApp(w));
        return w.TakeText();
    }

    AppletModel model;
};

// The page in Chromium, each step's expression evaluated in order; the lines printed.
std::vector<std::string> RunPage(const std::string& page, const std::vector<std::string>& expressions)
{
    EXPECT_TRUE(ToolAvailable("node"));
    EXPECT_TRUE(ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.html", page);
    std::string steps = "[";
    for (const std::string& expression : expressions)
    {
        std::string quoted;
        for (char c : expression)
            quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
        steps += (steps.size() > 1 ? ",\n" : "") + std::string("{\"evaluate\": \"") + quoted + "\"}";
    }
    WriteTextFile(folder.Path() / "steps.json", steps + "]");
    const ToolResult run = RunPageDriver(folder.Path(), "app.html", "steps.json");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return Lines(run.output);
}

std::string Typed(const char* id, const char* text)
{
    return std::string("var box = document.getElementById('") + id + "'); box.value = '" + text +
           "'; box.dispatchEvent(new Event('change')); 0";
}

// m steps over 0.5..9.5 with the player buttons, a bounces over 0..3 one click at a time, r
// is drawn from 0, 2, 4, 6, 8 and t follows the seconds of the minute as a ramp over 0..10;
// the output shows d = m + a.
TEST(SteppingControlsAppTest, PlayerButtonsAdvanceRandomAndTimerInChromium)
{
    const SymScalar m = Var(L"m", 3), a = Var(L"a", 0), r = Var(L"r", 0), t = Var(L"t", 0);
    SteppingApp app(m, a + r + t);
    app.Input(new RandomInputScalarUIElement(r, KRReal(0), KRReal(10), KRReal(0), 5, KRReal(2)), L"r");
    app.Input(new MediaControlsUIElement(m, KRReal(0.5), KRReal(9.5)), L"Step <m>");
    app.Input(new AdvanceButtonUIElement(a, KRReal(0), KRReal(3), KRReal(0), SliderAnimationMode::ContinuousPingPong),
              L"Next");
    app.Input(new TimerInputScalarUIElement(t, KRReal(0), KRReal(10), KRReal(0), SliderAnimationMode::Continuous, 60,
                                            5, TimerClock::MinuteBySeconds),
              L"t");
    app.Output(L"d", m + a, 0x22);
    const std::string buttons = "[m, UImHome.disabled, UImPrev.disabled, UImNext.disabled, UImEnd.disabled, "
                                "document.getElementById('UIOUTd').innerText]";
    const std::vector<std::string> lines = RunPage(
        app.Page(),
        {buttons, Typed("UImText", "3.6"), "[m, UImText.value]", Typed("UImText", "12"), buttons,
         "UImPrev.click(); [m, UImNext.disabled]", "UImHome.click(); [m, UImPrev.disabled]",
         "var s = []; for (var i = 0; i < 7; i++) { UIaButton.click(); s.push(a); } "
         "[s, document.getElementById('UIOUTd').innerText]",
         "[[0, 2, 4, 6, 8].indexOf(r) >= 0, typeof clockInterval]",
         "Math.random = function() { return 0.99; }; document.getElementById('UIrndButton').click(); [r, a, m]",
         "var RealDate = Date; Date = function() { return new RealDate(2026, 0, 1, 10, 20, 15); }; onTime(); t",
         "document.querySelector('.tqMediaControls').previousSibling.innerText"});
    // At the start m is the range's lower end 1 and d = 1 + 0. 3.6 rounds to 4; 12 clamps to 9.
    // A click back from 9 is 8, home 1. Seven clicks bounce a: 1 2 3 2 1 0 1, so d = 1 + 1.
    // The re-roll draws floor(5 * 0.99) * 2 = 8 and starts a and m again. 15 s of the minute:
    // 0.25 * 10.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "result [1,true,true,false,false,\"1.00\"]",
                         "result 0",
                         "result [4,\"4\"]",
                         "result 0",
                         "result [9,false,false,true,true,\"9.00\"]",
                         "result [8,false]",
                         "result [1,true]",
                         "result [[1,2,3,2,1,0,1],\"2.00\"]",
                         "result [true,\"number\"]",
                         "result [8,0,1]",
                         "result 2.5",
                         "result \"Step <m>\"",
                     }));
}

// Limits that are no numbers and a clock the page does not know: the page still loads and
// runs. The box cannot show an infinite value and reads as 0, which the range admits; the
// random value is its minimum.
TEST(SteppingControlsAppTest, UnboundedControlsLoadInChromium)
{
    const SymScalar m = Var(L"m", 3), r = Var(L"r", 0), t = Var(L"t", 0);
    SteppingApp app(m, r + t);
    app.Input(new RandomInputScalarUIElement(r, NonFinite(KRReal::MinusInfinity), KRReal(5), KRReal(0), 5, KRReal(1)),
              L"r");
    app.Input(new MediaControlsUIElement(m, NonFinite(KRReal::MinusInfinity), NonFinite(KRReal::PlusInfinity)), L"m");
    app.Input(new TimerInputScalarUIElement(t, KRReal(0), KRReal(10), KRReal(0), 0, 0, 5, 42), L"t");
    const std::vector<std::string> lines =
        RunPage(app.Page(), {"[m, r === -Infinity, UImEnd.disabled]", "UImNext.click(); m"});
    EXPECT_EQ(lines, (std::vector<std::string>{"result [0,true,false]", "result 1"}));
}

// The page's 100 ms clock runs only for an app with a timer.
TEST(SteppingControlsAppTest, OnlyATimerStartsThePagesClock)
{
    const std::wstring clock = L"clockInterval = window.setInterval(\"onTime()\",100);";
    for (const bool timer : {false, true})
    {
        SCOPED_TRACE(timer);
        const SymScalar m = Var(L"m", 3), t = Var(L"t", 0);
        SteppingApp app(m, t);
        app.Input(new MediaControlsUIElement(m, KRReal(0), KRReal(5)), L"m");
        if (timer)
            app.Input(new TimerInputScalarUIElement(t, KRReal(0), KRReal(1), KRReal(0), 1, 60, 5, 8), L"t");
        std::wstring script;
        app.Page(&script);
        EXPECT_EQ(script.find(clock) != std::wstring::npos, timer);
    }
}

// Media controls before a text box, with and without a random value first: the buttons step m
// within 0.5..9.5 (in Lua the plain limits) and onAnimate shows it in the control's box and in
// d = m + b; the box behind them reads its own entry.
TEST(SteppingControlsAppTest, MediaButtonsUnderTheLuaHost)
{
    for (const bool random : {false, true})
    {
        SCOPED_TRACE(random);
        const SymScalar m = Var(L"m", 3), b = Var(L"b", 1), r = Var(L"r", 0);
        SteppingApp app(m, b + r);
        if (random)
            app.Input(new RandomInputScalarUIElement(r, KRReal(0), KRReal(1), KRReal(0), 5, KRReal(1)), L"r");
        app.Input(new MediaControlsUIElement(m, KRReal(0.5), KRReal(9.5)), L"m \"steps\"");
        app.Input(new TextInputScalarUIElement(b, KRReal(1), 5), L"b");
        app.Output(L"d", m + b);
        const std::wstring program = app.LuaProgram();
        const int media = random ? 2 : 1;
        const std::string entry = std::to_string(media), box = std::to_string(media + 1),
                          out = std::to_string(media + 2);
        EXPECT_NE(program.find(L"b = tonumber(controlArray[" + std::to_wstring(media + 1) + L"].objValue:getText())"),
                  std::wstring::npos)
            << Utf8(program);
        const std::string shown = "controlArray[" + entry + "].objValue:getText() .. ' ' .. controlArray[" + out +
                                  "].objValue:getText()";
        std::string steps = "hostStart(300, 200)\nreport('entry', controlArray[" + entry + "].type .. ' ' .. controlArray[" +
                            entry + "].label .. ' ' .. #controlArray[" + entry + "].buttons)\nreport('start', " + shown +
                            ")\n";
        for (const int button : {3, 4, 3, 2, 1, 2})
            steps += "hostPressButton(" + entry + ", " + std::to_string(button) + ")\nreport('pressed', " + shown +
                     ")\n";
        steps += "hostType(" + box + ", '7')\nreport('typed', " + shown + ")\n";
        // m = 3, d = 4; next 4; end 9.5; next stays; back 8.5; home 0.5; back stays. b typed 7.
        EXPECT_EQ(RunUnderShim(program, steps),
                  (std::vector<std::string>{"entry=media m \"steps\" 4", "start=3 4", "pressed=4 5",
                                            "pressed=9.5 10.5", "pressed=9.5 10.5", "pressed=8.5 9.5",
                                            "pressed=0.5 1.5", "pressed=0.5 1.5", "typed=0.5 7.5"}));
    }
}

// A timer, a bouncing and a wrapping advance button and a text box: each press makes one step;
// the timer has no entry, so the box is entry 3 and the output entry 4.
TEST(SteppingControlsAppTest, AdvanceButtonsUnderTheLuaHost)
{
    const SymScalar t = Var(L"t", 0), a = Var(L"a", 0), c = Var(L"c", 0), b = Var(L"b", 1);
    SteppingApp app(a + c, b + t);
    app.Input(new TimerInputScalarUIElement(t, KRReal(0), KRReal(1), KRReal(0), 1, 60, 5, 8), L"t");
    app.Input(new AdvanceButtonUIElement(a, KRReal(0), KRReal(3), KRReal(0), SliderAnimationMode::ContinuousPingPong),
              L"a");
    app.Input(new AdvanceButtonUIElement(c, KRReal(0), KRReal(2.5), KRReal(0), SliderAnimationMode::Once), L"c");
    app.Input(new TextInputScalarUIElement(b, KRReal(1), 5), L"b");
    app.Output(L"d", a + b + c);
    const std::wstring program = app.LuaProgram();
    const std::vector<std::string> lines = RunUnderShim(program, R"(
hostStart(300, 200)
local seen = {}
for i = 1, 7 do hostPress(1); seen[#seen + 1] = string.format("%g", a) end
report("a", table.concat(seen, " "))
seen = {}
for i = 1, 3 do hostPress(2); seen[#seen + 1] = string.format("%g", c) end
report("c", table.concat(seen, " "))
hostType(3, "5")
report("d", controlArray[4].objValue:getText())
report("types", controlArray[1].type .. " " .. controlArray[1].style .. " " .. controlArray[2].style)
)");
    // a: 1 2 3 2 1 0 1; c: 1 2 0 (2.5 is never reached); d = 1 + 5 + 0.
    EXPECT_EQ(lines, (std::vector<std::string>{"a=1 2 3 2 1 0 1", "c=1 2 0", "d=6", "types=advanceButton 0 3"}))
        << Utf8(program);
}

} // namespace file_SteppingControlsAppTest
