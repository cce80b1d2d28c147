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

// The controls that step their variable between two limits on the user's clicks, the advance
// button and the media controls: the names their programs share, the Lua globals of the range
// and the step, and their entry of the Lua control table, which both Lua passes count so that
// every later control reads and writes its own entry.
class SteppedRangeInputUIElement : public InputScalarUIElement
{
public:
    SteppedRangeInputUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum,
                               const KRReal& value);

    std::wstring GetMaximumText(AppTarget target) const { return AppNumberText(maximum, target); }
    std::wstring GetMinimumText(AppTarget target) const { return AppNumberText(minimum, target); }

    std::wstring GetRangeName() const { return L"range" + elementId; }
    std::wstring GetRangeXName() const { return GetRangeName() + L".x"; }
    std::wstring GetRangeYName() const { return GetRangeName() + L".y"; }
    // The step, or for the advance button the signed step (the direction of the next click).
    std::wstring GetIntervalDeltaName() const { return elementId + L"IntervalDelta"; }

    void WriteLuaIncrement(IndentWriter& w) const override;
    void WriteLuaReadInput(IndentWriter& w, int& controlIndex) const override;

    KRReal maximum;
    KRReal minimum;
    KRReal value;
};

class AdvanceButtonUIElement : public SteppedRangeInputUIElement
{
public:
    AdvanceButtonUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum,
                           const KRReal& value, int style);

    std::wstring GetIncrementName() const { return elementId + L"Increment"; }
    std::wstring GetButtonId() const { return elementId + L"Button"; }

    // The Java applet has no advance button: it reads no control it never declared and keeps
    // no panel row for it.
    void WriteJavaReadInput(const std::wstring&, IndentWriter&) const override {}
    int JavaPanelRowCount() const override { return 0; }

    // The step function and its state.
    void WriteJSDeclaration(IndentWriter& w) const override;
    void WriteJSInitialization(IndentWriter& w) const override;
    void WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const override;
    void WriteHTMLRow(IndentWriter& w) const override;
    // The output pass counts the entry through the base.
    bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const override;
    // The entry's increment member: one step by the style's rule.
    void WriteLuaIncrementFunction(IndentWriter& w) const;

    // A SliderAnimationMode: the ping-pong styles bounce at the limits, the others wrap.
    int style;

private:
    bool Bounces() const;
};

// Which fraction of the clock drives a timer input, the codes the export dialog's timer styles
// store: each clock gives a fraction in [0, 1) of its cycle. 0 and 2 run as 1 and 3; 8 is the
// timer's own period.
namespace TimerClock {
enum : int {
    Day = 0,
    DayContinuous = 1,
    TwelveHours = 2,
    TwelveHoursContinuous = 3,
    HourByMinutes = 4,
    HourContinuous = 5,
    MinuteBySeconds = 6,
    MinuteContinuous = 7,
    Period = 8,
};
}

// Makes its variable follow a clock: the clock's fraction of its cycle mapped onto the range,
// as a ramp or up and back down (the sweep), each time the page reads its inputs. The page only
// reads them on its 100 ms clock, which this input asks for.
class TimerInputScalarUIElement : public InputScalarUIElement
{
public:
    TimerInputScalarUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum,
                              const KRReal& value, int sweep, int period, int numberFormat, int clockSource);

    std::wstring GetMaximumText(AppTarget target) const { return AppNumberText(maximum, target); }
    std::wstring GetMinimumText(AppTarget target) const { return AppNumberText(minimum, target); }
    // maximum - minimum, with the KRReal arithmetic.
    std::wstring GetRangeText() const;
    // The period in milliseconds, a whole number. A period below one second is taken as one:
    // the page divides by it.
    std::wstring GetPeriodMillisecondsText() const;

    bool NeedsTimer() const override { return true; }
    void WriteJSReadInput(IndentWriter& w) const override;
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
    // A TimerClock: which clock fraction drives the variable.
    int clockSource;
};

// Steps through the whole numbers of the range; the value is the variable's current one. Every
// way of moving it on the page goes through the number box's change handler, which rounds,
// clamps and redraws; in Lua a step that would leave the range does nothing.
class MediaControlsUIElement : public SteppedRangeInputUIElement
{
public:
    MediaControlsUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum);

    std::wstring GetTextName() const { return elementId + L"Text"; }
    std::wstring GetHomeName() const { return elementId + L"Home"; }
    std::wstring GetPrevName() const { return elementId + L"Prev"; }
    std::wstring GetNextName() const { return elementId + L"Next"; }
    std::wstring GetEndName() const { return elementId + L"End"; }

    void WriteJSDeclaration(IndentWriter& w) const override;
    void WriteJSInitialization(IndentWriter& w) const override;
    void WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const override;
    void WriteHTMLRow(IndentWriter& w) const override;
    void WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const override;
    bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const override;
    // The entry's four button members.
    void WriteLuaIncrementFunction(IndentWriter& w) const;
    void WriteLuaDecrementFunction(IndentWriter& w) const;
    void WriteLuaToBeginningFunction(IndentWriter& w) const;
    void WriteLuaToEndFunction(IndentWriter& w) const;

private:
    // A member that steps the variable by the step with the sign, when the stepped value is
    // within the limit (the test's comparison and limit).
    void WriteLuaStepMember(IndentWriter& w, const wchar_t* head, const wchar_t* sign,
                            const std::wstring& withinLimit) const;
};

// Gives its variable a random value, a whole number of steps above the minimum and below the
// maximum, each time the app starts (and on the page's re-roll button).
class RandomInputScalarUIElement : public InputScalarUIElement
{
public:
    RandomInputScalarUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum,
                               const KRReal& value, int numberFormat, const KRReal& step);

    std::wstring GetMaximumText(AppTarget target) const { return AppNumberText(maximum, target); }
    std::wstring GetMinimumText(AppTarget target) const { return AppNumberText(minimum, target); }
    // The step; "0.0" for a step that is not a finite number, which would make every draw no
    // number (0 steps of an infinite step).
    std::wstring GetStepText(AppTarget target) const;
    // How many steps fit in the range, (maximum - minimum) / step. A step of 0, or a step or
    // a range that is not finite, gives no count: "1" then, so the variable takes its minimum
    // instead of no number.
    std::wstring GetStepCountText(AppTarget target) const;

    bool IsRandomInput() const override { return true; }
    void WriteJSInitialization(IndentWriter& w) const override;
    void WriteLuaInitialValue(IndentWriter& w) const override;
    // Its button is the writer's entry, which the write pass's start index counts already.
    void WriteLuaWriteOutput(IndentWriter&, int&) const override {}

    KRReal maximum;
    KRReal minimum;
    KRReal value;
    KRReal step;
};
