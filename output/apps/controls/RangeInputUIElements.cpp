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
    // Ten ticks a second; a sweep of no seconds still takes one.
    const int ticks = duration > 0 ? 10 * duration : 1;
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
