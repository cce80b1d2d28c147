// The members of the range inputs that step or draw their variable without a slider: the advance
// button, the media controls, the random value and the timer (RangeInputUIElements.h), their
// fragments of the page, its script and the Lua program.
//
// Limits, steps, periods and labels come from documents. Labels reach the page as page text and
// Lua as string literals (StringLiterals.h); a limit that is not finite is written as the
// runtimes' word for it, except where the program sets it while it loads, before the runtime
// that defines those words: there it is the language's own infinity or no number.

#include "engine/core/IndentWriter.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/codegen/StringLiterals.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace file_SteppingInputUIElements
{
// A limit the program sets while it loads, before the runtime that defines the words for the
// numbers that are not finite: those are written with the language's own names instead (the
// words would be undefined there: no number in the script, an error in Lua).
std::wstring LoadTimeNumber(const KRReal& value, AppTarget target)
{
    const bool lua = target == AppTarget::Lua;
    const bool finiteKind = value.kind == KRReal::Finite;
    if (value.IsIndeterminate() || (finiteKind && value.value != value.value))
        return lua ? L"(0/0)" : L"NaN";
    if (value.IsInfinite() || !value.IsFinite())
    {
        const bool negative = finiteKind ? value.value < 0 : value.IsNegative();
        return std::wstring(negative ? L"-" : L"") + (lua ? L"math.huge" : L"Infinity");
    }
    return AppNumberText(value, target);
}

// The first line of a stepping control's Lua entry, up to its members.
std::wstring LuaEntryHead(const std::wstring& label, const KRReal& value, const KRReal& minimum,
                          const KRReal& maximum, const std::wstring& typeAndStyle)
{
    return L"{label = " + LuaStringLiteral(label) + L", value = " + AppNumberText(value, AppTarget::Lua) +
           L", min = " + AppNumberText(minimum, AppTarget::Lua) + L", max = " + AppNumberText(maximum, AppTarget::Lua) +
           L", type = " + typeAndStyle + L", delta = 1";
}

// A Lua function member: its head, the body one level deeper, "onAnimate();" and "end".
template <class Body>
void WriteLuaMember(IndentWriter& w, const wchar_t* head, Body&& body)
{
    w.AddLine(head);
    w.Indent();
    body();
    w.AddLine(L"onAnimate();");
    w.Outdent();
    w.AddLine(L"end");
}

// A page handler: its head, the body one level deeper and the closing brace.
template <class Body>
void WriteJSHandler(IndentWriter& w, const std::wstring& head, Body&& body)
{
    w.AddLine(head + L" = function() {");
    w.Indent();
    body();
    w.Outdent();
    w.AddLine(L"}");
}

// The clock line of each TimerClock, the variable's name before it.
const std::array<const wchar_t*, 9> kClockLines = {
    L" = (now.getHours()+now.getMinutes()/60)/24 ",
    L" = (now.getHours()+now.getMinutes()/60)/24 ",
    L" = (now.getHours()%12+now.getMinutes()/60)/12 ",
    L" = (now.getHours()%12+now.getMinutes()/60)/12 ",
    L" = now.getMinutes()/60 ",
    L" = now.getMinutes()/60 + now.getSeconds()/3600 + now.getMilliseconds()/3600000 ",
    L" = now.getSeconds()/60 ",
    L" = now.getSeconds()/60 + now.getMilliseconds()/60000",
    nullptr, // the period's line names the variable twice
};
} // namespace file_SteppingInputUIElements

using namespace file_SteppingInputUIElements;

// ---------------------------------------------------------------------------------------
// What the advance button and the media controls share

void SteppedRangeInputUIElement::WriteLuaIncrement(IndentWriter& w) const
{
    const std::wstring range = GetRangeName();
    w.AddLine(range + L" = {}");
    w.AddLine(range + L".x = " + LoadTimeNumber(minimum, AppTarget::Lua));
    w.AddLine(range + L".y = " + LoadTimeNumber(maximum, AppTarget::Lua));
    w.AddLine(GetIntervalDeltaName() + L" = 1");
}

void SteppedRangeInputUIElement::WriteLuaReadInput(IndentWriter&, int& controlIndex) const
{
    ++controlIndex;
}

// ---------------------------------------------------------------------------------------
// The advance button

bool AdvanceButtonUIElement::Bounces() const
{
    return style != SliderAnimationMode::Continuous && style != SliderAnimationMode::Once;
}

void AdvanceButtonUIElement::WriteJSDeclaration(IndentWriter& w) const
{
    const std::wstring v = GetValueName(), delta = GetIntervalDeltaName(), x = GetRangeXName(), y = GetRangeYName();
    w.AddLine(L"var " + GetButtonId() + L";");
    w.AddLine(L"var " + GetRangeName() + L" = new Point(" + LoadTimeNumber(minimum, AppTarget::JavaScript) + L", " +
              LoadTimeNumber(maximum, AppTarget::JavaScript) + L");");
    w.AddLine(L"var " + delta + L" = 1;");
    w.AddLine(L"function " + GetIncrementName() + L"()");
    w.AddLine(L"{");
    w.Indent();
    if (Bounces())
    {
        w.AddLine(L"if (" + v + L" + " + delta + L" <= " + x + L")");
        w.AddLine(L"{");
        w.AddLine(L"\t" + delta + L" = 1;");
        w.AddLine(L"\t" + v + L" = " + x + L";");
        w.AddLine(L"}");
        w.AddLine(L"else if (" + v + L" + " + delta + L" >= " + y + L")");
        w.AddLine(L"{");
        w.AddLine(L"\t" + delta + L" = -1;");
        w.AddLine(L"\t" + v + L" = " + y + L";");
        w.AddLine(L"}");
    }
    else
    {
        w.AddLine(L"if (" + v + L" + " + delta + L" > " + y + L")");
        w.AddLine(L"{");
        w.AddLine(L"\t" + v + L" = " + x);
        w.AddLine(L"}");
    }
    w.AddLine(L"else");
    w.AddLine(L"{");
    w.AddLine(L"\t" + v + L" += " + delta + L";");
    w.AddLine(L"}");
    w.AddLine(L"onAnimate();");
    w.Outdent();
    w.AddLine(L"}");
}

void AdvanceButtonUIElement::WriteJSInitialization(IndentWriter& w) const
{
    w.AddLine(GetButtonId() + L" = document.getElementById('" + GetButtonId() + L"');");
    w.AddLine(GetIntervalDeltaName() + L" = 1;");
    w.AddLine(GetValueName() + L" = " + AppNumberText(value, AppTarget::JavaScript) + L";");
}

void AdvanceButtonUIElement::WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const
{
    WriteJSHandler(w, GetButtonId() + L".onclick", [&] {
        w.AddLine(GetIncrementName() + L"();");
        w.AddLine(UpdateCallLine(fullUpdate));
    });
}

void AdvanceButtonUIElement::WriteHTMLRow(IndentWriter& w) const
{
    w.AddLine(L"<tr><td class='tqInputButton'><button id='" + GetButtonId() + L"' type='button'>" + HtmlText(label) +
              L"</button></td></tr>");
}

bool AdvanceButtonUIElement::WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const
{
    AddEntryLine(w, precededByEntry,
                 LuaEntryHead(label, value, minimum, maximum,
                              L"\"advanceButton\", style = " + std::to_wstring(style)));
    WriteLuaIncrementFunction(w);
    w.AddLine(L"}");
    return true;
}

void AdvanceButtonUIElement::WriteLuaIncrementFunction(IndentWriter& w) const
{
    const std::wstring v = GetValueName(), delta = GetIntervalDeltaName(), x = GetRangeXName(), y = GetRangeYName();
    WriteLuaMember(w, L",increment = function()", [&] {
        if (Bounces())
        {
            w.AddLine(L"if " + v + L" + " + delta + L" <= " + x + L" then");
            w.AddLine(L"\t" + delta + L" = 1;");
            w.AddLine(L"\t" + v + L" = " + x + L";");
            w.AddLine(L"elseif " + v + L" + " + delta + L" >= " + y + L" then");
            w.AddLine(L"\t" + delta + L" = -1;");
            w.AddLine(L"\t" + v + L" = " + y + L";");
        }
        else
        {
            w.AddLine(L"if " + v + L" + " + delta + L" > " + y + L" then");
            w.AddLine(L"\t" + v + L" = " + x);
        }
        w.AddLine(L"else");
        w.AddLine(L"\t" + v + L" = " + v + L" + " + delta + L";");
        w.AddLine(L"end");
    });
}

// ---------------------------------------------------------------------------------------
// The media controls

void MediaControlsUIElement::WriteJSDeclaration(IndentWriter& w) const
{
    // The box runs over the whole numbers between the limits.
    w.AddLine(L"var " + GetRangeName() + L" = new Point(Math.ceil(" + LoadTimeNumber(minimum, AppTarget::JavaScript) +
              L"), Math.floor(" + LoadTimeNumber(maximum, AppTarget::JavaScript) + L"));");
    for (const std::wstring& name : {GetTextName(), GetHomeName(), GetPrevName(), GetNextName(), GetEndName()})
        w.AddLine(L"var " + name + L";");
}

void MediaControlsUIElement::WriteJSInitialization(IndentWriter& w) const
{
    const std::wstring v = GetValueName(), text = GetTextName();
    w.AddLine(v + L" = " + GetRangeXName() + L";");
    w.AddLine(L"document.getElementById('" + text + L"').value = " + v + L";");
    for (const std::wstring& name : {text, GetHomeName(), GetPrevName(), GetNextName(), GetEndName()})
        w.AddLine(name + L" = document.getElementById('" + name + L"');");
}

void MediaControlsUIElement::WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const
{
    const std::wstring v = GetValueName(), text = GetTextName(), x = GetRangeXName(), y = GetRangeYName();
    WriteJSHandler(w, text + L".onchange", [&] {
        w.AddLine(v + L" = Math.max(" + x + L",Math.min(" + y + L",Math.round(this.value)));");
        w.AddLine(L"this.value = " + v + L";");
        w.AddLine(GetHomeName() + L".disabled = " + v + L" == " + x + L";");
        w.AddLine(GetPrevName() + L".disabled = " + v + L" == " + x + L";");
        w.AddLine(GetNextName() + L".disabled = " + v + L" == " + y + L";");
        w.AddLine(GetEndName() + L".disabled = " + v + L" == " + y + L";");
        w.AddLine(UpdateCallLine(fullUpdate));
    });
    w.AddLine(text + L".onchange();");
    // Every button sets the box and runs its change handler, which rounds, clamps and redraws.
    const std::pair<std::wstring, std::wstring> buttons[] = {
        {GetHomeName(), x},
        {GetEndName(), y},
        {GetPrevName(), L"Number(" + text + L".value) - 1"},
        {GetNextName(), L"Number(" + text + L".value) + 1"},
    };
    // Pairs, not structured bindings: a lambda may not capture those with every compiler here.
    for (const auto& pair : buttons)
    {
        const std::wstring& newValue = pair.second;
        WriteJSHandler(w, pair.first + L".onclick", [&] {
            w.AddLine(text + L".value = " + newValue + L";");
            w.AddLine(text + L".onchange();");
        });
    }
}

void MediaControlsUIElement::WriteHTMLRow(IndentWriter& w) const
{
    w.AddLine(L"<tr><td>" + HtmlText(label) + L"</td><td colspan=3 class='tqMediaControls'><button id='" +
              GetHomeName() + L"'>&#9664;&#9664;</button> <button id='" + GetPrevName() +
              L"'>&#9664;</button> <input style='width:4em' type='number' id='" + GetTextName() +
              L"'></input> <button id='" + GetNextName() + L"'>&#9654;</button> <button id='" + GetEndName() +
              L"'>&#9654;&#9654;</button> </td></tr>");
}

void MediaControlsUIElement::WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const
{
    w.AddLine(L"controlArray[" + std::to_wstring(controlIndex + 1) + L"].objValue:setText(" + GetValueName() + L")");
    ++controlIndex;
}

bool MediaControlsUIElement::WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const
{
    AddEntryLine(w, precededByEntry, LuaEntryHead(label, value, minimum, maximum, L"\"media\""));
    WriteLuaIncrementFunction(w);
    WriteLuaDecrementFunction(w);
    WriteLuaToBeginningFunction(w);
    WriteLuaToEndFunction(w);
    w.AddLine(L"}");
    return true;
}

void MediaControlsUIElement::WriteLuaIncrementFunction(IndentWriter& w) const
{
    WriteLuaStepMember(w, L",increment = function()", L" + ", L" <= " + GetRangeYName());
}

void MediaControlsUIElement::WriteLuaDecrementFunction(IndentWriter& w) const
{
    WriteLuaStepMember(w, L",decrement = function()", L" - ", L" >= " + GetRangeXName());
}

void MediaControlsUIElement::WriteLuaStepMember(IndentWriter& w, const wchar_t* head, const wchar_t* sign,
                                                const std::wstring& withinLimit) const
{
    const std::wstring v = GetValueName(), stepped = v + sign + GetIntervalDeltaName();
    WriteLuaMember(w, head, [&] {
        w.AddLine(L"if " + stepped + withinLimit + L" then");
        w.AddLine(L"\t" + v + L" = " + stepped + L";");
        w.AddLine(L"end");
    });
}

void MediaControlsUIElement::WriteLuaToBeginningFunction(IndentWriter& w) const
{
    WriteLuaMember(w, L",tobeginning = function()",
                   [&] { w.AddLine(L"  " + GetValueName() + L" = " + GetRangeXName() + L";"); });
}

void MediaControlsUIElement::WriteLuaToEndFunction(IndentWriter& w) const
{
    WriteLuaMember(w, L",toend = function()",
                   [&] { w.AddLine(GetValueName() + L" = " + GetRangeYName() + L";"); });
}

// ---------------------------------------------------------------------------------------
// The random value

std::wstring RandomInputScalarUIElement::GetStepText(AppTarget target) const
{
    return step.IsFinite() ? AppNumberText(step, target) : AppNumberText(KRReal(0), target);
}

std::wstring RandomInputScalarUIElement::GetStepCountText(AppTarget target) const
{
    if (!step.IsFinite() || step.value == 0.0)
        return L"1";
    const KRReal count = (maximum - minimum) * step.Reciprocal();
    if (!count.IsFinite())
        return L"1";
    return AppNumberText(count, target);
}

void RandomInputScalarUIElement::WriteJSInitialization(IndentWriter& w) const
{
    const AppTarget target = AppTarget::JavaScript;
    w.AddLine(GetValueName() + L" = " + GetMinimumText(target) + L" + Math.floor(" + GetStepCountText(target) +
              L" * Math.random()) * " + GetStepText(target) + L";");
    w.AddLine(L" ");
}

void RandomInputScalarUIElement::WriteLuaInitialValue(IndentWriter& w) const
{
    const AppTarget target = AppTarget::Lua;
    w.AddLine(GetValueName() + L" = " + GetMinimumText(target) + L" + math.floor(" + GetStepCountText(target) +
              L" * math.random()) * " + GetStepText(target));
    w.AddLine(L" ");
}

// ---------------------------------------------------------------------------------------
// The timer

std::wstring TimerInputScalarUIElement::GetRangeText() const
{
    return AppNumberText(maximum - minimum, AppTarget::JavaScript);
}

std::wstring TimerInputScalarUIElement::GetPeriodMillisecondsText() const
{
    return std::to_wstring(std::int64_t{std::max(period, 1)} * 1000);
}

void TimerInputScalarUIElement::WriteJSReadInput(IndentWriter& w) const
{
    const std::wstring v = GetValueName(), minimumText = GetMinimumText(AppTarget::JavaScript),
                       range = GetRangeText();
    w.AddLine(L"{");
    w.Indent();
    w.AddLine(L"var now = new Date();");
    if (clockSource == TimerClock::Period)
        w.AddLine(v + L" = now.getTime() /  " + GetPeriodMillisecondsText() + L";" + v + L" = " + v +
                  L" - Math.floor(" + v + L");");
    else if (clockSource >= 0 && clockSource < TimerClock::Period)
        w.AddLine(v + kClockLines[static_cast<size_t>(clockSource)]);
    else
        w.AddLine(L"");
    if (sweep == SliderAnimationMode::Continuous || sweep == SliderAnimationMode::Once)
        w.AddLine(v + L" = " + minimumText + L" + " + v + L" * " + range + L";");
    else
        w.AddLine(v + L" = " + v + L" < 0.5 ? " + minimumText + L" + 2* " + v + L" * " + range + L":" + minimumText +
                  L" + 2* (1 - " + v + L") * " + range + L";");
    w.Outdent();
    w.AddLine(L"}");
}
