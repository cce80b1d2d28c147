#include "output/apps/controls/RangeInputUIElements.h"

#include "engine/core/IndentWriter.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/codegen/StringLiterals.h"

#include <charconv>

SliderInputScalarUIElement::SliderInputScalarUIElement(const SymScalar& scalar, const KRReal& minimum,
                                                       const KRReal& maximum, const KRReal& value, int mode,
                                                       int duration, int numberFormat)
    : InputScalarUIElement(scalar), maximum(maximum), minimum(minimum), value(value), duration(duration), mode(mode)
{
    this->numberFormat = numberFormat;
}

std::wstring SliderInputScalarUIElement::GetHtmlId() const
{
    return L"UIIN" + elementId;
}

// ---------------------------------------------------------------------------------------
// The slider's page and script

void SliderInputScalarUIElement::WriteJSDeclaration(IndentWriter& w) const
{
    w.AddLine(L"var slider" + elementId + L";");
    w.AddLine(L"var " + GetRangeName() + L" = new Point(" + GetMinimumText(AppTarget::JavaScript) + L", " +
              GetMaximumText(AppTarget::JavaScript) + L");");
    w.AddLine(L"var text" + GetHtmlId() + L";");
    w.AddLine(L"var " + GetIntervalDeltaName() + L";");
    w.AddLine(L"var " + GetIntervalDirectionName() + L";");
    w.AddLine(L"var " + GetButtonVariableName() + L";");
    WriteJSIncrement(w);
}

void SliderInputScalarUIElement::WriteJSIncrement(IndentWriter& w) const
{
    const std::wstring v = GetValueName(), range = GetRangeName(), delta = GetIntervalDeltaName(),
                       direction = GetIntervalDirectionName(), button = GetButtonVariableName();
    const auto turnAtLimits = [&] {
        w.AddLine(L"if (" + v + L" > " + range + L".y )");
        w.AddLine(L"{");
        w.AddLine(direction + L" = -1;");
        w.AddLine(L"}");
    };
    const auto turnAtLowerLimit = [&] {
        w.AddLine(L"if (" + v + L" < " + range + L".x )");
        w.AddLine(L"{");
        w.AddLine(direction + L" = 1;");
        w.AddLine(L"}");
    };
    const auto step = [&] { w.AddLine(v + L" = " + v + L" + " + delta + L"*" + direction + L";"); };
    const auto stop = [&] {
        w.AddLine(button + L".data_running = false;");
        w.AddLine(button + L".innerHTML = \"&#9654\";");
        w.AddLine(UpdateCallLine(false));
    };
    const auto rise = [&] {
        w.AddLine(v + L" = " + v + L" + " + delta + L";");
        w.AddLine(L"if(" + v + L" > " + range + L".y -" + delta + L")");
        w.AddLine(L"{");
    };

    w.AddLine(L"function " + GetIncrementName() + L"()");
    w.AddLine(L"{");
    w.AddLine(L"window.clearInterval(" + GetIntervalName() + L");");
    switch (mode)
    {
    case SliderAnimationMode::Continuous:
        rise();
        w.AddLine(v + L" = " + range + L".x;");
        w.AddLine(L"}");
        break;
    case SliderAnimationMode::OncePingPong:
        turnAtLimits();
        w.AddLine(L"if (" + v + L" < " + range + L".x ) ");
        w.AddLine(L"{");
        stop();
        w.AddLine(direction + L" = 1;");
        w.AddLine(L"return;");
        w.AddLine(L"}");
        step();
        break;
    case SliderAnimationMode::Once:
        rise();
        stop();
        w.AddLine(L"return;");
        w.AddLine(L"}");
        break;
    default:
        turnAtLimits();
        turnAtLowerLimit();
        step();
        break;
    }
    w.AddLine(L"onAnimate()");
    w.AddLine(GetIntervalName() + L" = window.setInterval(\"" + GetIncrementName() + L"()\",100);");
    w.AddLine(L"}");
}

void SliderInputScalarUIElement::WriteJSReadInput(IndentWriter& w) const
{
    const std::wstring v = GetValueName();
    w.AddLine(v + L" = rangeVal(slider" + elementId + L", " + GetRangeName() + L");");
    w.AddLine(L"text" + GetHtmlId() + L".innerHTML = eval(" + v + L")." + GetJSNumberFormat() + L";");
}

void SliderInputScalarUIElement::WriteJSInitialization(IndentWriter& w) const
{
    const std::wstring slider = L"slider" + elementId, range = GetRangeName(), button = GetButtonVariableName(),
                       direction = GetIntervalDirectionName();
    const int ticks = SweepTicks();
    w.AddLine(slider + L" = document.getElementById(\"" + elementId + L"\");");
    w.AddLine(L" ");
    w.AddLine(L"correctSlider(" + slider + L", " + range + L");");
    w.AddLine(L" ");
    w.AddLine(L"text" + GetHtmlId() + L" = document.getElementById(\"" + GetHtmlId() + L"\");");
    w.AddLine(L" ");
    w.AddLine(direction + L" = 1;");
    w.AddLine(L" ");
    w.AddLine(button + L" = document.getElementById(\"" + GetButtonId() + L"\");");
    w.AddLine(L" ");
    w.AddLine(button + L".onclick = function() {");
    w.AddLine(L"if (!(" + button + L".data_running == true))");
    w.AddLine(L"{");
    w.AddLine(button + L".data_running = true;");
    w.AddLine(button + L".innerHTML = \"&#9632\";");
    w.AddLine(GetIntervalDeltaName() + L" = (" + range + L".y - " + range + L".x) / " + std::to_wstring(ticks) + L";");
    if (mode == SliderAnimationMode::OncePingPong || mode == SliderAnimationMode::Once)
        w.AddLine(GetValueName() + L" = " + range + L".x;");
    w.AddLine(GetIntervalName() + L" = window.setInterval(\"" + GetIncrementName() + L"()\",100);");
    w.AddLine(L"} else {");
    w.AddLine(button + L".data_running = false;");
    w.AddLine(button + L".innerHTML = \"&#9654\";");
    w.AddLine(L"window.clearInterval(" + GetIntervalName() + L");");
    w.AddLine(direction + L" = 1;");
    w.AddLine(L"}");
    w.AddLine(L"};");
}

void SliderInputScalarUIElement::WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const
{
    AddChangeHandler(w, L"slider" + elementId, fullUpdate);
}

void SliderInputScalarUIElement::WriteHTMLRow(IndentWriter& w) const
{
    const std::wstring minimumText = FormatForDisplay(minimum), maximumText = FormatForDisplay(maximum);
    char step[400];
    const auto stepEnd = std::to_chars(step, step + sizeof step, (AppDouble(maximum) - AppDouble(minimum)) / 100,
                                       std::chars_format::fixed, 10);
    w.AddLine(L"<tr>");
    w.AddLine(L" <td >" + HtmlText(label) + L"</td>");
    w.AddLine(L" <td colspan=\"3\"> <input id=\"" + elementId + L"\" type=\"range\" style=\"width:100%\" min=\"" +
              minimumText + L"\" max=\"" + maximumText + L"\" step=\"" + std::wstring(step, stepEnd.ptr) +
              L"\" value=\"" + FormatForDisplay(value) + L"\" /> </td>");
    w.AddLine(L" <td class=\"tqInputButton\"> <button id=\"" + GetButtonId() +
              L"\" type=\"button\">&#9654;</button> </td>");
    w.AddLine(L"</tr>");
    w.AddLine(L"<tr>");
    w.AddLine(L"<td></td>");
    w.AddLine(L" <td class=\"tqInputLowerLimit\">" + minimumText + L"</td>");
    w.AddLine(L" <td class=\"tqInputCurrentValue\"> <span id=\"" + GetHtmlId() + L"\">0</span> </td>");
    w.AddLine(L" <td class=\"tqInputUpperLimit\">" + maximumText + L"</td>");
    w.AddLine(L"</tr>");
}

// ---------------------------------------------------------------------------------------
// The slider in the Java applet, the Mathematica module and the Lua app

void SliderInputScalarUIElement::WriteJavaDeclaration(IndentWriter& w) const
{
    w.AddLine(L"AnimateScrollbar " + elementId + L";");
}

void SliderInputScalarUIElement::WriteJavaConstruction(const std::wstring& canvasName, const std::wstring& panelName,
                                                       IndentWriter& w) const
{
    w.AddLine(elementId + L" = new AnimateScrollbar( Scrollbar.HORIZONTAL," + GetMinimumText(AppTarget::Java) + L"," +
              GetMaximumText(AppTarget::Java) + L"," + canvasName + L"." + GetValueName() + L" );");
    w.AddLine(panelName + L".add(new Label( " + JavaStringLiteral(label) + L"));");
    w.AddLine(panelName + L".add(" + elementId + L");");
    w.AddLine(L"animbutton = " + elementId + L".GetButton();");
}

void SliderInputScalarUIElement::WriteJavaIncrement(const std::wstring& canvasName, IndentWriter& w) const
{
    const KRReal delta = (maximum - minimum) * KRReal(40.0).Reciprocal();
    const auto text = [](const KRReal& number) { return AppNumberText(number, AppTarget::Java); };
    const std::wstring v = canvasName + L"." + GetValueName();
    w.AddLine(v + L" += direction *" + text(delta) + L";");
    if (mode == SliderAnimationMode::ContinuousPingPong)
    {
        w.AddLine(L"if (" + v + L" > " + text(maximum - delta) + L" ) direction = -1;");
        w.AddLine(L"if (" + v + L" < " + text(minimum + delta) + L" ) direction = 1;");
    }
    else
        w.AddLine(L"if (" + v + L" > " + text(maximum - delta) + L" ) " + v + L" = " +
                  GetMinimumText(AppTarget::Java) + L";");
}

void SliderInputScalarUIElement::WriteMathematicaControl(IndentWriter& w, bool isLast) const
{
    w.AddLine(L"Row[{Text[" + MathematicaStringLiteral(label + L" ") + L"],Slider[Dynamic[" + GetMathematicaName() +
              L"],{" + GetMinimumText(AppTarget::Mathematica) + L"," + GetMaximumText(AppTarget::Mathematica) +
              L"}]}]" + (isLast ? L"" : L","));
}

void SliderInputScalarUIElement::WriteLuaIncrement(IndentWriter& w) const
{
    const std::wstring range = GetRangeName();
    w.AddLine(range + L"Min = " + GetMinimumText(AppTarget::Lua));
    w.AddLine(range + L"Max = " + GetMaximumText(AppTarget::Lua));
    w.AddLine(GetIntervalDeltaName() + L" = (" + range + L"Max - " + range + L"Min) / " +
              std::to_wstring(SweepTicks()));
    w.AddLine(GetIntervalDirectionName() + L"= 1");
}

void SliderInputScalarUIElement::WriteLuaReadInput(IndentWriter& w, int& controlIndex) const
{
    w.AddLine(GetValueName() + L" = controlArray[" + std::to_wstring(controlIndex + 1) + L"].objValue:getValue()");
    ++controlIndex;
}

bool SliderInputScalarUIElement::WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const
{
    AddEntryLine(w, precededByEntry,
                 L"{label = " + LuaStringLiteral(label) + L", value = " + AppNumberText(value, AppTarget::Lua) +
                     L", min = " + FormatForDisplay(minimum) + L", max = " + FormatForDisplay(maximum) +
                     L", type = \"slider\", duration =" + std::to_wstring(duration) +
                     L",style = " + std::to_wstring(mode) + L",delta = 0.1");
    WriteLuaIncrementFunction(w);
    w.AddLine(L"}");
    return true;
}

void SliderInputScalarUIElement::WriteLuaIncrementFunction(IndentWriter& w) const
{
    const std::wstring v = GetValueName(), range = GetRangeName(), delta = GetIntervalDeltaName(),
                       direction = GetIntervalDirectionName();
    w.AddLine(L",increment = function()");
    w.Indent();
    if (mode == SliderAnimationMode::ContinuousPingPong || mode == SliderAnimationMode::OncePingPong)
    {
        w.AddLine(L"if " + v + L" > " + range + L"Max then");
        w.Indent();
        w.AddLine(direction + L" = -1;");
        w.Outdent();
        w.AddLine(L"elseif " + v + L" < " + range + L"Min then");
        w.Indent();
        w.AddLine(direction + L" = 1;");
        w.Outdent();
        w.AddLine(L"end");
        w.AddLine(v + L" = " + v + L" + " + delta + L"*DELTA_MULTIPLIER*" + direction);
    }
    else
    {
        w.AddLine(v + L" = " + v + L" + " + delta + L"*DELTA_MULTIPLIER");
        w.AddLine(L"if " + v + L" > " + range + L"Max-" + delta + L"*DELTA_MULTIPLIER then");
        w.Indent();
        w.AddLine(v + L" = " + range + L"Min");
        w.Outdent();
        w.AddLine(L"end");
    }
    w.AddLine(L"onAnimate()");
    w.Outdent();
    w.AddLine(L"end");
}

SteppedRangeInputUIElement::SteppedRangeInputUIElement(const SymScalar& scalar, const KRReal& minimum,
                                                       const KRReal& maximum, const KRReal& value)
    : InputScalarUIElement(scalar), maximum(maximum), minimum(minimum), value(value)
{
}

AdvanceButtonUIElement::AdvanceButtonUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum,
                                               const KRReal& value, int style)
    : SteppedRangeInputUIElement(scalar, minimum, maximum, value), style(style)
{
}

TimerInputScalarUIElement::TimerInputScalarUIElement(const SymScalar& scalar, const KRReal& minimum,
                                                     const KRReal& maximum, const KRReal& value, int sweep,
                                                     int period, int numberFormat, int clockSource)
    : InputScalarUIElement(scalar), maximum(maximum), minimum(minimum), value(value), period(period), sweep(sweep),
      clockSource(clockSource)
{
    this->numberFormat = numberFormat;
}

MediaControlsUIElement::MediaControlsUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum)
    : SteppedRangeInputUIElement(scalar, minimum, maximum, scalar.CachedValue())
{
}

RandomInputScalarUIElement::RandomInputScalarUIElement(const SymScalar& scalar, const KRReal& minimum,
                                                       const KRReal& maximum, const KRReal& value, int numberFormat,
                                                       const KRReal& step)
    : InputScalarUIElement(scalar), maximum(maximum), minimum(minimum), value(value), step(step)
{
    this->numberFormat = numberFormat;
}
