#include "engine/solver/CurveOffset.h"

#include "engine/solver/GraphObject.h"

#include <algorithm>
#include <cmath>

namespace file_CurveOffset
{
bool FinitePoint(const s_point& p)
{
    return std::isfinite(p.x.value) && std::isfinite(p.y.value);
}
} // namespace file_CurveOffset

KRReal CurveOffsetOf(const gobject& curve, const s_point& point)
{
    using namespace file_CurveOffset;
    if (!FinitePoint(point))
        return KRReal(0.0);
    KRReal parameter(0.0);
    int status = 0;
    const s_point foot = curve.project_point(point, parameter, status);
    if (!FinitePoint(foot))
        return KRReal(0.0);
    const s_vector away = point - foot;
    const KRReal gap = away.length();
    if (!std::isfinite(parameter.value))
        return gap;
    // A step small against the parameter yet large enough to move along a curve whose
    // parameter runs over thousands.
    const double t = parameter.value;
    const double step = 1e-6 * std::max(1.0, std::fabs(t));
    const s_vector tangent = curve.point_at_parameter(KRReal(t + step)) - curve.point_at_parameter(KRReal(t - step));
    if ((tangent.x.value == 0.0 && tangent.y.value == 0.0) || !FinitePoint(s_point(tangent)))
        return gap;
    // Right of the travel: the tangent turned clockwise.
    const s_vector right(tangent.y, -tangent.x);
    return dot_product(away, right) < KRReal(0.0) ? -gap : gap;
}
