#include "ui/drawing/vnAngleQuadrant.h"

#include <wx/intl.h>

#include <cmath>

namespace
{
constexpr double kPiInvnAngleQuadrant = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kSameDirection = 1e-8;
} // namespace

s_vector LineDirection(const s_line& line)
{
    return -line.normal.left_normal();
}

bool AreLinesOrdered(const s_line& first, const s_line& second)
{
    const double d = NormalizeAngle(line_angle(first) - line_angle(second)).value;
    if (std::fabs(d) <= kSameDirection)
        return true;
    if (std::fabs(std::fabs(d) - kPiInvnAngleQuadrant) <= kSameDirection)
        return false;
    return d > 0;
}

bool vnAngleQuadrant::SetIndex(int index)
{
    if (index < 0 || index > 3)
        return false;
    firstForward = (index & 1) == 0;
    secondForward = (index & 2) == 0;
    return true;
}

void vnAngleQuadrant::GetLineSides(const s_line& first, const s_line& second, int* side1, int* side2) const
{
    int s1 = secondForward ? -1 : 1;
    int s2 = firstForward ? 1 : -1;
    if (!AreLinesOrdered(first, second))
    {
        s1 = -s1;
        s2 = -s2;
    }
    if (side1)
        *side1 = s1;
    if (side2)
        *side2 = s2;
}

void vnAngleQuadrant::SetFromLineSides(const s_line& first, const s_line& second, int side1, int side2)
{
    if (!AreLinesOrdered(first, second))
    {
        side1 = -side1;
        side2 = -side2;
    }
    secondForward = side1 < 0;
    firstForward = side2 > 0;
}

void vnAngleQuadrant::GetSigns(const s_line&, const s_line&, int* sign1, int* sign2) const
{
    if (sign1)
        *sign1 = firstForward ? 1 : -1;
    if (sign2)
        *sign2 = secondForward ? 1 : -1;
}

void vnAngleQuadrant::GetAngleOffset(KRReal& out, const s_line& first, const s_line& second) const
{
    if (firstForward && secondForward)
        out = KRReal(0.0);
    else if (!firstForward && !secondForward)
        out = KRReal(kPiInvnAngleQuadrant);
    else if (AreLinesOrdered(first, second))
        out = KRReal(firstForward ? kHalfPi : -kHalfPi);
    else
        out = KRReal(firstForward ? -kHalfPi : kHalfPi);
}

void vnAngleQuadrant::GetDirections(const s_line& first, const s_line& second, s_vector& dir1, s_vector& dir2) const
{
    dir1 = LineDirection(first);
    if (!firstForward)
        dir1 = -dir1;
    dir2 = LineDirection(second);
    if (!secondForward)
        dir2 = -dir2;
}

void vnAngleQuadrant::GetOrderedDirections(const s_line& first, const s_line& second, s_vector& out1,
                                           s_vector& out2) const
{
    s_vector dir1, dir2;
    GetDirections(first, second, dir1, dir2);
    bool order = AreLinesOrdered(first, second);
    if (!firstForward)
        order = !order;
    if (!secondForward)
        order = !order;
    out1 = order ? dir2 : dir1;
    out2 = order ? dir1 : dir2;
}

wxString GetAngleModeName(int mode)
{
    switch (mode)
    {
    case 0:
        return wxGetTranslation("Radians");
    case 1:
        return wxGetTranslation("Degrees");
    default:
        return wxGetTranslation("Unknown Angle Mode");
    }
}
