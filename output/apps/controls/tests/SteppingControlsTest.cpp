#include "engine/core/IndentWriter.h"
#include "engine/core/KRReal.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/testing/ToolRunner.h"
#include "output/testing/WrittenText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The fragments of the media controls, the advance button, the random value and the timer:
// their texts against hand-worked ones, and the script's step, draw and clock lines run under
// node (with the page runtime loaded, its onAnimate, Math.random and Date stubbed), the Lua
// lines under lua5.1. The expected values are worked out by hand in the comments.

namespace file_SteppingControlsTest
{
using namespace algebra_building;
using namespace outputtesting;

bool Holds(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

int Count(const std::wstring& text, const std::wstring& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

KRReal Infinite(int kind)
{
    KRReal value;
    value.SetKind(kind);
    return value;
}

// The script run under node after the page runtime, with onAnimate doing nothing; what it
// prints with console.log.
std::string RunScript(const std::string& script)
{
    EXPECT_TRUE(ToolAvailable("node"));
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "run.js", ReadTextFile(ResourceFolder() / "common.js") +
                                                "\nonAnimate = function() {};\n" + script + "\n");
    const ToolResult run = RunTool({"node", "run.js"}, folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << script;
    return run.output;
}

std::string RunLua(const std::string& program)
{
    EXPECT_TRUE(ToolAvailable("lua5.1"));
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "run.lua", program);
    const ToolResult run = RunTool({"lua5.1", "run.lua"}, folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << program;
    return run.output;
}

MediaControlsUIElement* Media(const wchar_t* name, double minimum, double maximum)
{
    auto* media = new MediaControlsUIElement(Var(name, 3), KRReal(minimum), KRReal(maximum));
    media->label = name;
    return media;
}

TEST(SteppingControlsTest, MediaControlsRoundTheirRangeInwardsInTheScriptOnly)
{
    std::unique_ptr<MediaControlsUIElement> media(Media(L"m", 0.5, 9.5));
    const std::vector<std::wstring> declaration =
        LinesOf(Written([&](IndentWriter& w) { media->WriteJSDeclaration(w); }));
    EXPECT_EQ(declaration, (std::vector<std::wstring>{L"var rangeUIm = new Point(Math.ceil(0.5), Math.floor(9.5));",
                                                       L"var UImText;", L"var UImHome;", L"var UImPrev;",
                                                       L"var UImNext;", L"var UImEnd;"}));
    EXPECT_EQ(Written([&](IndentWriter& w) { media->WriteLuaIncrement(w); }),
              L"rangeUIm = {}\nrangeUIm.x = 0.5\nrangeUIm.y = 9.5\nUImIntervalDelta = 1\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { media->WriteJSInitialization(w); }),
              L"m = rangeUIm.x;\ndocument.getElementById('UImText').value = m;\n"
              L"UImText = document.getElementById('UImText');\nUImHome = document.getElementById('UImHome');\n"
              L"UImPrev = document.getElementById('UImPrev');\nUImNext = document.getElementById('UImNext');\n"
              L"UImEnd = document.getElementById('UImEnd');\n");

    // Every button goes through the box's handler, which alone redraws: as the bounds ask.
    for (const bool full : {false, true})
    {
        SCOPED_TRACE(full);
        const std::wstring handlers = Written([&](IndentWriter& w) { media->WriteJSEventHandlers(w, full); });
        EXPECT_EQ(LinesOf(handlers).size(), 26u);
        EXPECT_EQ(Count(handlers, full ? L"doFullUpdate(" : L"doMoveUpdate("), 1);
        EXPECT_EQ(Count(handlers, full ? L"doMoveUpdate(" : L"doFullUpdate("), 0);
        EXPECT_EQ(Count(handlers, L"UImText.onchange();"), 5);
        EXPECT_TRUE(Holds(handlers, L"UImText.onchange = function() {\n    m = Math.max(rangeUIm.x,Math.min(rangeUIm.y,"
                                    L"Math.round(this.value)));\n    this.value = m;\n    UImHome.disabled = m == "
                                    L"rangeUIm.x;\n"));
        EXPECT_TRUE(Holds(handlers, L"UImNext.onclick = function() {\n    UImText.value = Number(UImText.value) + 1;\n"
                                    L"    UImText.onchange();\n}\n"));
    }

    // A label is page text.
    media->label = L"<b>step</b> & go";
    EXPECT_EQ(Written([&](IndentWriter& w) { media->WriteHTMLRow(w); }),
              L"<tr><td>&lt;b&gt;step&lt;/b&gt; &amp; go</td><td colspan=3 class='tqMediaControls'><button "
              L"id='UImHome'>&#9664;&#9664;</button> <button id='UImPrev'>&#9664;</button> <input style='width:4em' "
              L"type='number' id='UImText'></input> <button id='UImNext'>&#9654;</button> <button "
              L"id='UImEnd'>&#9654;&#9654;</button> </td></tr>\n");
}

// Two media controls in one table: the second entry's line begins with its comma; each has
// its four members and closes; luac5.1 reads the table, a hostile label included.
TEST(SteppingControlsTest, MediaControlsInOneLuaTable)
{
    UIElementList inputs;
    inputs.Append(Media(L"m", 0, 4));
    inputs.Append(Media(L"n", -1, 1));
    inputs.At(1)->label = L"say \"]]\\\n";
    IndentWriter w;
    w.AddLine(L"controlArray = {");
    w.Indent();
    bool preceded = false;
    inputs.WriteLuaControlEntry(w, preceded);
    w.Outdent();
    w.AddLine(L"}");
    const std::wstring table = w.Text();
    const std::vector<std::wstring> lines = LinesOf(table);
    EXPECT_EQ(lines[1], L"    {label = \"m\", value = 3, min = 0.0, max = 4, type = \"media\", delta = 1");
    EXPECT_TRUE(preceded);
    EXPECT_EQ(Count(table, L"\n,    {label = "), 1) << Utf8(table);
    for (const wchar_t* member : {L",increment = function()", L",decrement = function()", L",tobeginning = function()",
                                  L",toend = function()"})
        EXPECT_EQ(Count(table, member), 2) << Utf8(member);
    EXPECT_TRUE(Holds(table, L"        if m + UImIntervalDelta <= rangeUIm.y then\n        \tm = m + UImIntervalDelta;\n"
                             L"        end\n        onAnimate();\n    end\n"));
    EXPECT_TRUE(Holds(table, L"    ,tobeginning = function()\n          n = rangeUIn.x;\n"));
    EXPECT_EQ(Count(table, L"\n    }\n"), 2);

    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "table.lua", Utf8(table));
    ASSERT_TRUE(ToolAvailable("luac5.1"));
    const ToolResult luac = RunTool({"luac5.1", "-p", "table.lua"}, folder.Path());
    EXPECT_EQ(luac.exitCode, 0) << luac.output << Utf8(table);
}

// Each entry of the Lua control table is read and written at its own index: a media control
// or an advance button counts its entry in both passes, the random value and the timer none
// (the random button is the writer's entry, counted by the start index).
TEST(SteppingControlsTest, LuaIndicesCountEveryEntry)
{
    struct Case
    {
        const char* name;
        bool random, timer;
        const wchar_t* mediaLine;
        int afterInputs;
    };
    const Case cases[] = {
        {"media alone", false, false, L"controlArray[1].objValue:setText(m)\n", 1},
        {"after a random input", true, false, L"controlArray[2].objValue:setText(m)\n", 2},
        {"after a timer", false, true, L"controlArray[1].objValue:setText(m)\n", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UIElementList inputs;
        if (c.random)
            inputs.Append(new RandomInputScalarUIElement(Var(L"r"), KRReal(0), KRReal(10), KRReal(0), 5, KRReal(2)));
        if (c.timer)
            inputs.Append(new TimerInputScalarUIElement(Var(L"t"), KRReal(0), KRReal(1), KRReal(0), 1, 60, 5, 8));
        inputs.Append(Media(L"m", 0, 4));
        inputs.Append(new AdvanceButtonUIElement(Var(L"a"), KRReal(0), KRReal(3), KRReal(0), 0));
        IndentWriter w;
        EXPECT_EQ(inputs.WriteLuaWriteOutput(w, inputs.HasRandomInput() ? 1 : 0), c.afterInputs + 1);
        EXPECT_EQ(w.Text(), c.mediaLine);
        IndentWriter r;
        EXPECT_EQ(inputs.WriteLuaReadInput(r), c.afterInputs + 1);
        EXPECT_EQ(r.Text(), L"");
    }
}

// The step function of the page, run click by click from the start value: the bouncing styles
// turn on each limit, the wrapping ones jump back to the lower limit once the next step would
// pass the upper one.
TEST(SteppingControlsTest, TheAdvanceButtonStepsOnePerClick)
{
    struct Case
    {
        const char* name;
        int style;
        double maximum, start;
        int clicks;
        const char* values;
    };
    const Case cases[] = {
        {"bouncing from the lower limit", SliderAnimationMode::ContinuousPingPong, 3, 0, 7, "1 2 3 2 1 0 1"},
        {"bouncing from the upper limit: the first click turns", SliderAnimationMode::OncePingPong, 3, 3, 5,
         "3 2 1 0 1"},
        {"bouncing onto a limit off the steps", SliderAnimationMode::ContinuousPingPong, 2.5, 0, 6,
         "1 2 2.5 1.5 0.5 0"},
        {"wrapping", SliderAnimationMode::Continuous, 3, 0, 5, "1 2 3 0 1"},
        {"wrapping before a limit off the steps", SliderAnimationMode::Once, 2.5, 0, 3, "1 2 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AdvanceButtonUIElement button(Var(L"v"), KRReal(0), KRReal(c.maximum), KRReal(c.start), c.style);
        const std::wstring declaration = Written([&](IndentWriter& w) { button.WriteJSDeclaration(w); });
        const std::string output = RunScript("var v = " + std::to_string(c.start) + ";\n" + Utf8(declaration) +
                                             "var seen = [];\nfor (var i = 0; i < " + std::to_string(c.clicks) +
                                             "; i++) { UIvIncrement(); seen.push(v); }\nconsole.log(seen.join(' '));");
        EXPECT_EQ(output, std::string(c.values) + "\n") << Utf8(declaration);

        // The wrapping assignment alone has no ";", in both programs; the Lua entry carries the
        // style itself.
        const std::wstring entry = Written([&](IndentWriter& w) { button.WriteLuaControlEntry(w, false); });
        const bool wraps = c.style == SliderAnimationMode::Continuous || c.style == SliderAnimationMode::Once;
        EXPECT_EQ(Holds(declaration, L"\tv = rangeUIv.x\n"), wraps);
        EXPECT_EQ(Holds(entry, L"\tv = rangeUIv.x\n"), wraps);
        EXPECT_EQ(Holds(declaration, L"\tv = rangeUIv.x;\n"), !wraps);
        EXPECT_TRUE(Holds(entry, L"type = \"advanceButton\", style = " + std::to_wstring(c.style) + L", delta = 1\n"));
    }
}

TEST(SteppingControlsTest, TheAdvanceButtonsPageParts)
{
    AdvanceButtonUIElement button(Var(L"v"), KRReal(0), KRReal(3), KRReal(2), 0);
    button.label = L"Next <i>step</i>";
    EXPECT_EQ(Written([&](IndentWriter& w) { button.WriteHTMLRow(w); }),
              L"<tr><td class='tqInputButton'><button id='UIvButton' type='button'>Next &lt;i&gt;step&lt;/i&gt;"
              L"</button></td></tr>\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { button.WriteJSInitialization(w); }),
              L"UIvButton = document.getElementById('UIvButton');\nUIvIntervalDelta = 1;\nv = 2;\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { button.WriteJSEventHandlers(w, false); }),
              L"UIvButton.onclick = function() {\n    UIvIncrement();\n    doMoveUpdate(commonGlobal.world, "
              L"commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context, commonGlobal.world2Screen, "
              L"commonGlobal.screen2World);\n}\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { button.WriteLuaIncrement(w); }),
              L"rangeUIv = {}\nrangeUIv.x = 0.0\nrangeUIv.y = 3\nUIvIntervalDelta = 1\n");
}

// The random value: Min + floor(Count * random) * Step, in the script and in Lua, with the
// language's random function stubbed at both ends of [0, 1). A step or a range that gives no
// count makes the variable its minimum, never no number.
TEST(SteppingControlsTest, TheRandomValueDrawsWholeStepsAboveItsMinimum)
{
    const KRReal infinity = Infinite(KRReal::PlusInfinity);
    struct Case
    {
        const char* name;
        KRReal minimum, maximum, step;
        const wchar_t* count;
        const char* low;  // drawn at 0
        const char* high; // drawn at 0.99
    };
    const Case cases[] = {
        // 10 / 2 = 5 steps: floor(5 * 0.99) = 4, 4 * 2 = 8.
        {"five steps", KRReal(0), KRReal(10), KRReal(2), L"5", "0", "8"},
        // 3 / 0.5 = 6: -1 + 5 * 0.5 = 1.5.
        {"half steps below zero", KRReal(-1), KRReal(2), KRReal(0.5), L"6", "-1", "1.5"},
        {"a step of 0", KRReal(1), KRReal(10), KRReal(0), L"1", "1", "1"},
        {"an infinite step", KRReal(1), KRReal(10), infinity, L"1", "1", "1"},
        {"an unbounded range", KRReal(1), infinity, KRReal(2), L"1", "1", "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RandomInputScalarUIElement random(Var(L"r"), c.minimum, c.maximum, KRReal(0), 5, c.step);
        EXPECT_EQ(random.GetStepCountText(AppTarget::JavaScript), c.count);
        const std::wstring script = Written([&](IndentWriter& w) { random.WriteJSInitialization(w); });
        const std::wstring lua = Written([&](IndentWriter& w) { random.WriteLuaInitialValue(w); });
        EXPECT_TRUE(script.ends_with(L";\n \n")) << Utf8(script);
        EXPECT_TRUE(lua.ends_with(L" * math.random()) * " + random.GetStepText(AppTarget::Lua) + L"\n \n"))
            << Utf8(lua);
        std::string drawScript, drawLua;
        for (const char* drawn : {"0", "0.99"})
        {
            drawScript += std::string("Math.random = function() { return ") + drawn + "; };\n" + Utf8(script) +
                          "console.log(String(r));\n";
            drawLua += std::string("math.random = function() return ") + drawn + " end\n" + Utf8(lua) +
                       "print(string.format('%.15g', r))\n";
        }
        const std::string expected = std::string(c.low) + "\n" + c.high + "\n";
        EXPECT_EQ(RunScript("var r;\n" + drawScript), expected) << Utf8(script);
        EXPECT_EQ(RunLua("infinity = math.huge\n" + drawLua), expected) << Utf8(lua);
    }
    EXPECT_EQ(RandomInputScalarUIElement(Var(L"r"), KRReal(0), KRReal(10), KRReal(0), 5, KRReal(2)).GetStepText(
                  AppTarget::JavaScript),
              L"2");
}

// The timer's clock and sweep lines under node, Date stubbed to a fixed moment: the clock
// fraction of each source, mapped onto the range as a ping-pong or a ramp.
TEST(SteppingControlsTest, TheTimerFollowsItsClock)
{
    struct Case
    {
        const char* name;
        int source, sweep;
        double maximum;
        int period;
        const char* date; // the moment, as the arguments of a JavaScript Date
        const char* value;
    };
    const Case cases[] = {
        // Seconds of the minute, ping-pong over 0..10: 15 s is f = 0.25, 2 * 0.25 * 10 = 5; 30 s
        // the turn at 10; 45 s back to 5.
        {"ping-pong at 15 s", TimerClock::MinuteBySeconds, SliderAnimationMode::ContinuousPingPong, 10, 60,
         "2026, 0, 1, 10, 20, 15", "5.000000"},
        {"ping-pong at 30 s", TimerClock::MinuteBySeconds, SliderAnimationMode::OncePingPong, 10, 60,
         "2026, 0, 1, 10, 20, 30", "10.000000"},
        {"ping-pong at 45 s", TimerClock::MinuteBySeconds, SliderAnimationMode::ContinuousPingPong, 10, 60,
         "2026, 0, 1, 10, 20, 45", "5.000000"},
        // A ramp: f * 10; milliseconds count only for the continuous minute.
        {"ramp at 15 s", TimerClock::MinuteBySeconds, SliderAnimationMode::Continuous, 10, 60,
         "2026, 0, 1, 10, 20, 15, 900", "2.500000"},
        {"ramp at 45.6 s", TimerClock::MinuteContinuous, SliderAnimationMode::Once, 10, 60,
         "2026, 0, 1, 10, 20, 45, 600", "7.600000"},
        // 30 minutes of the hour; with seconds 30 min 36 s is 0.51 of it.
        {"hour by minutes", TimerClock::HourByMinutes, SliderAnimationMode::Continuous, 100, 60,
         "2026, 0, 1, 10, 30, 36", "50.000000"},
        {"hour continuous", TimerClock::HourContinuous, SliderAnimationMode::Continuous, 100, 60,
         "2026, 0, 1, 10, 30, 36", "51.000000"},
        // 18:00 is 0.75 of the day and 0.5 of twelve hours.
        {"day", TimerClock::DayContinuous, SliderAnimationMode::Continuous, 24, 60, "2026, 0, 1, 18, 0, 0",
         "18.000000"},
        {"twelve hours", TimerClock::TwelveHours, SliderAnimationMode::Continuous, 12, 60, "2026, 0, 1, 18, 0, 0",
         "6.000000"},
        // The custom period runs on the epoch's milliseconds: 60 s in, 15 s is 0.25 of 60 s.
        {"a period of 60 s", TimerClock::Period, SliderAnimationMode::Continuous, 10, 60, "6000015000", "2.500000"},
        // A period of 0 s is taken as 1 s: 0.5 s into a second.
        {"a period of 0 s", TimerClock::Period, SliderAnimationMode::Continuous, 10, 0, "6000000500", "5.000000"},
        // No such clock: an empty clock line; the sweep maps the value the variable had (0.4).
        {"an unknown clock", 42, SliderAnimationMode::Continuous, 10, 60, "6000000500", "4.000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TimerInputScalarUIElement timer(Var(L"t"), KRReal(0), KRReal(c.maximum), KRReal(0), c.sweep, c.period, 5,
                                              c.source);
        EXPECT_TRUE(timer.NeedsTimer());
        const std::wstring read = Written([&](IndentWriter& w) { timer.WriteJSReadInput(w); });
        ASSERT_EQ(LinesOf(read).size(), 5u) << Utf8(read);
        const std::string output =
            RunScript(std::string("var RealDate = Date;\nDate = function() { return new RealDate(") + c.date +
                      "); };\nvar t = 0.4;\n" + Utf8(read) + "console.log(t.toFixed(6));");
        EXPECT_EQ(output, std::string(c.value) + "\n") << Utf8(read);
    }

    const TimerInputScalarUIElement minute(Var(L"t"), KRReal(2), KRReal(12), KRReal(0), 0, 60, 5, 8);
    EXPECT_EQ(minute.GetPeriodMillisecondsText(), L"60000");
    EXPECT_EQ(minute.GetRangeText(), L"10");
    EXPECT_EQ(Written([&](IndentWriter& w) { minute.WriteJSReadInput(w); }),
              L"{\n    var now = new Date();\n    t = now.getTime() /  60000;t = t - Math.floor(t);\n"
              L"    t = t < 0.5 ? 2 + 2* t * 10:2 + 2* (1 - t) * 10;\n}\n");
    const TimerInputScalarUIElement seconds(Var(L"t"), KRReal(0), KRReal(1), KRReal(0), 1, 60, 5, 6);
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { seconds.WriteJSReadInput(w); }))[2],
              L"    t = now.getSeconds()/60 ");
    // Neither writes any Lua control, nor counts one.
    int index = 0;
    IndentWriter lua;
    minute.WriteLuaWriteOutput(lua, index);
    minute.WriteLuaReadInput(lua, index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(lua.Text(), L"");
}

// Limits that are no numbers are written as the runtimes' words, except where the program sets
// them while it loads, before its runtime: there as the language's own.
TEST(SteppingControlsTest, UnboundedLimitsLoad)
{
    MediaControlsUIElement media(Var(L"m", 0), Infinite(KRReal::MinusInfinity), Infinite(KRReal::PlusInfinity));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { media.WriteJSDeclaration(w); }))[0],
              L"var rangeUIm = new Point(Math.ceil(-Infinity), Math.floor(Infinity));");
    AdvanceButtonUIElement button(Var(L"a", 0), KRReal(0), Infinite(KRReal::Indeterminate), KRReal(0), 1);
    const std::wstring globals = Written([&](IndentWriter& w) {
        media.WriteLuaIncrement(w);
        button.WriteLuaIncrement(w);
    });
    EXPECT_EQ(globals, L"rangeUIm = {}\nrangeUIm.x = -math.huge\nrangeUIm.y = math.huge\nUImIntervalDelta = 1\n"
                       L"rangeUIa = {}\nrangeUIa.x = 0.0\nrangeUIa.y = (0/0)\nUIaIntervalDelta = 1\n");
    EXPECT_EQ(RunLua(Utf8(globals) + "print(rangeUIm.x, rangeUIm.y, rangeUIa.y ~= rangeUIa.y)\n"), "-inf\tinf\ttrue\n");
    EXPECT_TRUE(Holds(Written([&](IndentWriter& w) { media.WriteLuaControlEntry(w, false); }),
                      L"min = -infinity, max = infinity, type = \"media\""));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { button.WriteJSDeclaration(w); }))[1],
              L"var rangeUIa = new Point(0.0, NaN);");
}

} // namespace file_SteppingControlsTest
