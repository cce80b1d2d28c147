#pragma once

// The controls that move a number variable within a range: the slider, the advance button,
// the timer, the media controls and the random value. Each keeps, after its scalar part, the
// maximum, the minimum and the value, then what is its own. The model's factories store what
// the driver passes (the range rule and the animation modes are the driver's); how the mode,
// the duration, the timer style and the step shape the generated programs is each control's
// own, in its writers. Each writes its limits as the target reads them (GetMaximumText,
// GetMinimumText: AppNumberText), an infinite limit included.

#include "output/apps/model/AppletTexts.h"
#include "output/apps/model/UIElement.h"

// How a slider, an advance button or a timer runs between its limits.
namespace SliderAnimationMode {
enum : int { ContinuousPingPong = 0, Continuous = 1, OncePingPong = 2, Once = 3 };
}

class SliderInputScalarUIElement : public InputScalarUIElement
{
public:
    SliderInputScalarUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum,
                               const KRReal& value, int mode, int duration, int numberFormat);

    std::wstring GetMaximumText(AppTarget target) const { return AppNumberText(maximum, target); }
    std::wstring GetMinimumText(AppTarget target) const { return AppNumberText(minimum, target); }

    // "UIIN" + the element id: the span of the current value; the element id names the
    // page's range input and the slider's other parts.
    std::wstring GetHtmlId() const override;

    std::wstring GetRangeName() const { return L"range" + elementId; }
    std::wstring GetIntervalDeltaName() const { return elementId + L"IntervalDelta"; }
    std::wstring GetIntervalDirectionName() const { return elementId + L"IntervalDirection"; }
    std::wstring GetButtonVariableName() const { return L"button" + elementId; }
    std::wstring GetButtonId() const { return elementId + L"Button"; }
    std::wstring GetIntervalName() const { return elementId + L"Interval"; }
    std::wstring GetIncrementName() const { return elementId + L"Increment"; }

    void WriteJSDeclaration(IndentWriter& w) const override;
    void WriteJSReadInput(IndentWriter& w) const override;
    void WriteJSInitialization(IndentWriter& w) const override;
    void WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const override;
    void WriteHTMLRow(IndentWriter& w) const override;

    // The applet's animated scroll bar: its Go button is the applet's one animation button, so
    // the last slider written owns it. One step is a fortieth of the range whatever the
    // duration; the ping-pong mode turns at both limits, the others wrap to the lower one.
    void WriteJavaDeclaration(IndentWriter& w) const override;
    void WriteJavaConstruction(const std::wstring& canvasName, const std::wstring& panelName,
                               IndentWriter& w) const override;
    void WriteJavaIncrement(const std::wstring& canvasName, IndentWriter& w) const override;
    // Named as the module declares the variable: a subscript's "_" would be a pattern there.
    void WriteMathematicaControl(IndentWriter& w, bool isLast) const override;
    void WriteLuaIncrement(IndentWriter& w) const override;
    void WriteLuaReadInput(IndentWriter& w, int& controlIndex) const override;
    // The value starts where the document has it (15 digits); the limits are shown as the
    // control's number format writes them.
    bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const override;

    KRReal maximum;
    KRReal minimum;
    KRReal value;
    // Seconds for one sweep from the lower to the upper limit; the page takes at least one
    // tick a sweep, so a duration of 0 never divides by zero.
    int duration;
    // A SliderAnimationMode.
    int mode;

private:
    // The animation's tick function of the slider's mode.
    void WriteJSIncrement(IndentWriter& w) const;
    // The entry's increment member: the once modes step as their continuous twins, the Lua
    // runtime ending them after their sweeps.
    void WriteLuaIncrementFunction(IndentWriter& w) const;
    // Ticks of a sweep at ten a second: "ticks" of the page and the Lua program; a sweep of no
    // seconds still takes one.
    int SweepTicks() const { return duration > 0 ? 10 * duration : 1; }
};

class AdvanceButtonUIElement : public InputScalarUIElement
{
public:
    AdvanceButtonUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum,
                           const KRReal& value, int style);

    std::wstring GetMaximumText(AppTarget target) const { return AppNumberText(maximum, target); }
    std::wstring GetMinimumText(AppTarget target) const { return AppNumberText(minimum, target); }

    // The Java applet has no advance button: it reads no control it never declared and keeps
    // no panel row for it.
    void WriteJavaReadInput(const std::wstring&, IndentWriter&) const override {}
    int JavaPanelRowCount() const override { return 0; }

    KRReal maximum;
    KRReal minimum;
    KRReal value;
    // A SliderAnimationMode: the ping-pong styles bounce at the limits, the others wrap.
    int style;
};

// Makes its variable follow a clock.
class TimerInputScalarUIElement : public InputScalarUIElement
{
public:
    TimerInputScalarUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum,
                              const KRReal& value, int sweep, int period, int numberFormat, int clockSource);

    std::wstring GetMaximumText(AppTarget target) const { return AppNumberText(maximum, target); }
    std::wstring GetMinimumText(AppTarget target) const { return AppNumberText(minimum, target); }
    // No entry of the Lua control table: the write pass counts none, or every later control
    // would write to the entry after its own.
    void WriteLuaWriteOutput(IndentWriter&, int&) const override {}

    KRReal maximum;
    KRReal minimum;
    KRReal value;
    // Seconds of the custom period.
    int period;
    // A SliderAnimationMode.
    int sweep;
    // Which clock fraction drives the variable, 0 to 8 (the export dialog's timer styles).
    int clockSource;
};

// Steps through the whole numbers of the range; the value is the variable's current one.
class MediaControlsUIElement : public InputScalarUIElement
{
public:
    MediaControlsUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum);

    std::wstring GetMaximumText(AppTarget target) const { return AppNumberText(maximum, target); }
    std::wstring GetMinimumText(AppTarget target) const { return AppNumberText(minimum, target); }

    KRReal maximum;
    KRReal minimum;
    KRReal value;
};

// Gives its variable a random value, a whole number of steps above the minimum, each time the
// app starts.
class RandomInputScalarUIElement : public InputScalarUIElement
{
public:
    RandomInputScalarUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum,
                               const KRReal& value, int numberFormat, const KRReal& step);

    std::wstring GetMaximumText(AppTarget target) const { return AppNumberText(maximum, target); }
    std::wstring GetMinimumText(AppTarget target) const { return AppNumberText(minimum, target); }
    bool IsRandomInput() const override { return true; }
    // Its button is the writer's entry, which the write pass's start index counts already.
    void WriteLuaWriteOutput(IndentWriter&, int&) const override {}

    KRReal maximum;
    KRReal minimum;
    KRReal value;
    KRReal step;
};
