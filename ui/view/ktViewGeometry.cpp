#include "ui/view/ktViewGeometry.h"

#include "ui/rendering/ktZoom.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace file_ktViewGeometry
{
std::string Fixed(double value, int decimals)
{
    std::array<char, 700> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(buffer.data(), result.ptr) : std::string();
}

std::string Scientific(double value, int decimals)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, decimals);
    return result.ec == std::errc() ? std::string(buffer.data(), result.ptr) : std::string();
}

// The digits of a whole number's magnitude; 0 has one.
int DecimalDigits(double whole)
{
    return static_cast<int>(Fixed(std::fabs(whole), 0).size());
}

// Halves away from zero.
double RoundAway(double x)
{
    return std::round(x);
}

// The decimal label. Whole steps write the value truncated to a whole number: written from
// the double, so that values beyond any integer type stay defined.
std::string DecimalLabel(double step, double value)
{
    const double s = std::fabs(step);
    if (s < 1)
    {
        const int decimals = static_cast<int>(std::fabs(std::floor(std::log10(s))));
        return Fixed(value, std::min(decimals, 300));
    }
    if (DecimalDigits(RoundAway(s)) < 6)
        return Fixed(std::trunc(value) + 0.0, 0);
    const int d = DecimalDigits(RoundAway(value)) - DecimalDigits(RoundAway(s));
    return d > 0 ? Scientific(value, std::min(d, 300)) : Scientific(value, 0);
}

std::string DegreeLabel(double value)
{
    const double degrees = value * 360.0 / (2 * std::numbers::pi);
    if (std::fabs(degrees - RoundAway(degrees)) > 0.1)
        return Fixed(degrees, 1);
    // + 0.0 turns a negative zero into the plain 0 the label shows.
    return Fixed(RoundAway(degrees) + 0.0, 0);
}

// A step compared with a fraction of pi: the transform's steps are pi divided down, and a
// last-bit difference must not move them to the coarser denominator.
bool AtMost(double step, double bound)
{
    return step <= bound * (1 + 1e-9);
}

int PiDenominator(double step, int format)
{
    const double pi = std::numbers::pi;
    if (format == 2)
    {
        for (const int q : {32, 16, 8, 4, 2})
            if (AtMost(step, pi / q))
                return q;
        return 1;
    }
    for (const int q : {6, 3})
        if (AtMost(step, pi / q))
            return q;
    return 1;
}

// The numerator, a whole number held in a double: rounded for ordinary ticks, and for far
// ones taken to fifteen significant digits, which is all a double's quotient can mean.
double PiNumerator(double quotient)
{
    if (quotient >= -32768 && quotient <= 32767)
        return RoundAway(quotient);
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), quotient,
                                       std::chars_format::general, 15);
    double read = quotient;
    std::from_chars(buffer.data(), written.ptr, read);
    return RoundAway(read);
}

wxString PiLabel(double step, double value, int format, wxUniChar piSign)
{
    const double s = std::min(std::fabs(step), std::numbers::pi);
    int q = PiDenominator(s, format);
    double p = PiNumerator(value / s);
    // q is at most 32, so the remainders of a whole-number double are exact.
    int a = static_cast<int>(std::fmod(std::fabs(p), q));
    int b = q;
    while (a != 0)
    {
        const int r = b % a;
        b = a;
        a = r;
    }
    const int g = b;
    p /= g;
    q /= g;
    wxString text;
    if (p < 0)
    {
        text += '-';
        p = -p;
    }
    if (p > 1)
        text += Fixed(p, 0);
    text += piSign;
    if (q != 1)
        text += "/" + std::to_string(q);
    return text;
}
} // namespace file_ktViewGeometry

int ScrollLineStep(int thumb)
{
    return thumb / 10;
}

int ScrollTargetPosition(ktScrollKind kind, int position, int thumb, int range, int eventPosition)
{
    // Wide arithmetic: a position near the int limits plus a page must not wrap.
    long long p = position;
    switch (kind)
    {
    case ktScrollKind::Top:
        p = 0;
        break;
    case ktScrollKind::Bottom:
        p = range;
        break;
    case ktScrollKind::LineUp:
        p = static_cast<long long>(position) - ScrollLineStep(thumb);
        break;
    case ktScrollKind::LineDown:
        p = static_cast<long long>(position) + ScrollLineStep(thumb);
        break;
    case ktScrollKind::PageUp:
        p = static_cast<long long>(position) - thumb;
        break;
    case ktScrollKind::PageDown:
        p = static_cast<long long>(position) + thumb;
        break;
    case ktScrollKind::ThumbTrack:
    case ktScrollKind::ThumbRelease:
        p = eventPosition;
        break;
    }
    const long long limit = static_cast<long long>(range) - thumb;
    if (p < 0)
        p = 0;
    else if (p > limit)
        p = std::max(0LL, limit);
    return static_cast<int>(p);
}

bool ComputePageRects(const ktZoom& zoom, const wxSize& paperMm, const wxPoint& marginTopLeft,
                      const wxPoint& marginBottomRight, wxRect& page, wxRect& printable)
{
    if (paperMm.x <= 0 || paperMm.y <= 0 || marginTopLeft.x < 0 || marginTopLeft.y < 0 || marginBottomRight.x < 0 ||
        marginBottomRight.y < 0)
        return false;
    const double w = paperMm.x;
    const double h = paperMm.y;
    const int left = marginTopLeft.x;
    const int top = marginTopLeft.y;
    const int right = marginBottomRight.x;
    const int bottom = marginBottomRight.y;
    const wxPoint origin = zoom.ViewToScreenPixel(s_point(0.0, 0.0));
    const wxPoint size = zoom.ViewVectorToPixels(s_vector(w, h));
    const wxPoint a = zoom.ViewToScreenPixel(s_point(left, top));
    const wxPoint c = zoom.ViewToScreenPixel(s_point(w - right, h - bottom));
    page = wxRect(origin.x, origin.y, size.x + 1, size.y + 1);
    const int l = left == 0 ? origin.x : a.x;
    const int t = top == 0 ? origin.y : a.y;
    const int r = right == 0 ? origin.x + size.x : c.x;
    const int b = bottom == 0 ? origin.y + size.y : c.y;
    printable = wxRect(l, t, r - l + 1, b - t + 1);
    return true;
}

int SpacingModeOfUnits(int units)
{
    switch (units)
    {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 3;
    default:
        return 2;
    }
}

wxString FormatTickLabel(double step, double value, int format, wxUniChar degreeSign, wxUniChar piSign)
{
    using namespace file_ktViewGeometry;
    if (!std::isfinite(step) || !std::isfinite(value) || step == 0)
        return wxString();
    switch (format)
    {
    case 1:
        return wxString(DegreeLabel(value)) + degreeSign;
    case 2:
    case 3:
        return PiLabel(step, value, format, piSign);
    default:
        return wxString(DecimalLabel(step, value));
    }
}

ktTickIndexRange TickIndexRange(double step, double low, double high)
{
    ktTickIndexRange range;
    if (!std::isfinite(step) || !(step > 0) || !std::isfinite(low) || !std::isfinite(high) || high < 0)
        return range;
    const double first = std::max(0.0, std::floor(low / step));
    const double last = std::floor(high / step);
    if (!(last >= first) || last - first > static_cast<double>(kMaxTickCount) || last > 9e15)
        return range;
    range.first = static_cast<std::int64_t>(first);
    range.last = static_cast<std::int64_t>(last);
    return range;
}

int ChooseGridSubdivisions(int setting, double step, double gap, int spacingMode)
{
    if (setting <= 0 || !std::isfinite(step) || !std::isfinite(gap) || !(step > 0))
        return 0;
    if (setting == kAutomaticSubdivisions)
    {
        static constexpr int kBinary[] = {8, 4, 2};
        static constexpr int kDecimal[] = {10, 5, 2};
        static constexpr int kThirds[] = {6, 3};
        const int* begin = nullptr;
        const int* end = nullptr;
        switch (spacingMode)
        {
        case 0:
        case 1:
            begin = std::begin(kBinary);
            end = std::end(kBinary);
            break;
        case 2:
            begin = std::begin(kDecimal);
            end = std::end(kDecimal);
            break;
        case 3:
            begin = std::begin(kThirds);
            end = std::end(kThirds);
            break;
        default:
            return 0;
        }
        for (const int* n = begin; n != end; ++n)
            if (step / *n >= gap)
                return *n;
        return 0;
    }
    return step / setting >= gap ? setting : 0;
}

wxColour BlendOverWhite(const wxColour& colour)
{
    const int a = colour.Alpha();
    if (a == wxALPHA_OPAQUE)
        return wxColour(colour.Red(), colour.Green(), colour.Blue());
    // c * a / 255 + 255 * (1 - a / 255) over the common denominator: exact, then truncated.
    const auto over = [a](int c) { return static_cast<unsigned char>((c * a + 255 * (255 - a)) / 255); };
    return wxColour(over(colour.Red()), over(colour.Green()), over(colour.Blue()));
}

bool GridFitsRegion(double sx, double sy, double xmin, double ymin, double xmax, double ymax)
{
    if (!std::isfinite(sx) || !std::isfinite(sy) || !(sx > 0) || !(sy > 0))
        return false;
    constexpr double limit = 2147483647.0;
    for (const double q : {xmin / sx, xmax / sx, ymin / sy, ymax / sy})
        if (!(std::fabs(q) <= limit))
            return false;
    return true;
}
