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

    // "UIIN" + the element id: the page's range input; the element id names its other parts.
    std::wstring GetHtmlId() const override;

    KRReal maximum;
    KRReal minimum;
    KRReal value;
    // Seconds for one sweep from the lower to the upper limit.
    int duration;
    // A SliderAnimationMode.
    int mode;
};

class AdvanceButtonUIElement : public InputScalarUIElement
{
public:
    AdvanceButtonUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum,
                           const KRReal& value, int style);

    std::wstring GetMaximumText(AppTarget target) const { return AppNumberText(maximum, target); }
    std::wstring GetMinimumText(AppTarget target) const { return AppNumberText(minimum, target); }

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

    KRReal maximum;
    KRReal minimum;
    KRReal value;
    KRReal step;
};
