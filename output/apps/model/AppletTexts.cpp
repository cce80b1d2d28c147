#include "output/apps/model/AppletTexts.h"

#include "engine/core/KRReal.h"
#include "output/codegen/AlgebraGenerators.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace file_AppletTexts
{
std::wstring Fixed(double value, int decimals)
{
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::wstring(text, result.ptr);
}

std::wstring NonFiniteWord(bool plus, bool infinite, AppTarget target)
{
    switch (target)
    {
    case AppTarget::Java:
        return infinite ? (plus ? L"Double.POSITIVE_INFINITY" : L"Double.NEGATIVE_INFINITY") : L"Double.NaN";
    default:
        return infinite ? (plus ? L"infinity" : L"-infinity") : L"indeterminate";
    }
}

std::wstring Hex2(int component)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    return {digits[component >> 4], digits[component & 15]};
}
} // namespace file_AppletTexts

using namespace file_AppletTexts;

int ClampColourComponent(int component)
{
    return std::clamp(component, 0, 255);
}

int ClampTransparency(int transparency)
{
    return std::clamp(transparency, 0, 100);
}

std::wstring FormatHtmlColour(int red, int green, int blue)
{
    return L"#" + Hex2(ClampColourComponent(red)) + Hex2(ClampColourComponent(green)) +
           Hex2(ClampColourComponent(blue));
}

std::wstring FormatRgbaComponents(int red, int green, int blue, int transparency)
{
    const double alpha = (100 - ClampTransparency(transparency)) / 100.0;
    return std::to_wstring(ClampColourComponent(red)) + L", " + std::to_wstring(ClampColourComponent(green)) + L", " +
           std::to_wstring(ClampColourComponent(blue)) + L", " + Fixed(alpha, 2);
}

std::wstring FormatLuaColour(int red, int green, int blue)
{
    return L"{" + std::to_wstring(ClampColourComponent(red)) + L", " + std::to_wstring(ClampColourComponent(green)) +
           L", " + std::to_wstring(ClampColourComponent(blue)) + L"}";
}

std::wstring FormatAppReal(double value)
{
    if (std::isnan(value))
        return L"indeterminate";
    if (std::isinf(value))
        return value > 0 ? L"infinity" : L"-infinity";
    return Fixed(value, 6);
}

std::wstring FormatOpacity(int transparency)
{
    return FormatAppReal((100 - ClampTransparency(transparency)) / 100.0);
}

std::wstring FormatAppGeneral(const KRReal& value)
{
    const double number = AppDouble(value);
    if (!std::isfinite(number))
        return FormatAppReal(number);
    return KRReal(number).AsString(15);
}

double AppDouble(const KRReal& value)
{
    switch (value.kind)
    {
    case KRReal::PlusInfinity:
        return HUGE_VAL;
    case KRReal::MinusInfinity:
        return -HUGE_VAL;
    case KRReal::Indeterminate:
        return std::nan("");
    default:
        return value.value;
    }
}

std::wstring AppNumberText(const KRReal& value, AppTarget target)
{
    // Mathematica reads "1e-05" as a product with its constant E: its generator's form.
    if (target == AppTarget::Mathematica)
        return MathematicaDynamicModuleCodeGenerator::NumberText(value);
    const double number = AppDouble(value);
    if (std::isnan(number))
        return NonFiniteWord(false, false, target);
    if (std::isinf(number))
        return NonFiniteWord(number > 0, true, target);
    if (std::fabs(number) < 1e-12)
        return L"0.0";
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, number, std::chars_format::general, 15);
    return std::wstring(text, result.ptr);
}
