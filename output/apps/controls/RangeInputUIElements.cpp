#include "output/apps/controls/RangeInputUIElements.h"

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

AdvanceButtonUIElement::AdvanceButtonUIElement(const SymScalar& scalar, const KRReal& minimum, const KRReal& maximum,
                                               const KRReal& value, int style)
    : InputScalarUIElement(scalar), maximum(maximum), minimum(minimum), value(value), style(style)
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
    : InputScalarUIElement(scalar), maximum(maximum), minimum(minimum), value(scalar.CachedValue())
{
}

RandomInputScalarUIElement::RandomInputScalarUIElement(const SymScalar& scalar, const KRReal& minimum,
                                                       const KRReal& maximum, const KRReal& value, int numberFormat,
                                                       const KRReal& step)
    : InputScalarUIElement(scalar), maximum(maximum), minimum(minimum), value(value), step(step)
{
    this->numberFormat = numberFormat;
}
