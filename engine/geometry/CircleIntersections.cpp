#include "engine/geometry/CircleIntersections.h"

#include "engine/geometry/NumericTolerances.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const KRReal kZeroInCircleIntersections(geometry_tolerance::Zero);
// A few units in the last place of a length near 1.
constexpr double kSettled = 8 * std::numeric_limits<double>::epsilon();

} // namespace

s_point point_at_distance(const s_point& p, KRReal d, const s_point& q)
{
    // Q already at the distance, to the last digits, stays: dividing by a length that
    // rounding made from Q itself moves it by a unit in the last place, and each solve of a
    // solved figure would move it again.
    const KRReal off = fabs(distance(p, q) - d);
    if (off.value <= kSettled * std::max(1.0, std::fabs(d.value)))
        return q;
    const s_vector u = (q - p).normalized();
    return p + u * d;
}

s_point foot_on_offset_line(const s_line& line, KRReal d, const s_point& p)
{
    return foot_of_perpendicular(p, offset_line(line, d));
}

s_point intersect_circles(const s_point& p1, KRReal r1, const s_point& p2, KRReal r2, int branch, int& flag,
                          const s_point& q)
{
    s_point x(0.0, 0.0);
    flag = circle_flag::Found;
    const KRReal D = distance(p1, p2);
    if (fabs(D) < kZeroInCircleIntersections) {
        if (fabs(r1 - r2) > kZeroInCircleIntersections)
            flag = circle_flag::NoSolution;
        return p1 + r1 * (q - p1).normalized();
    }
    const bool external = fabs(D - r1 - r2) < kZeroInCircleIntersections;
    const bool internal = fabs(D - fabs(r1 - r2)) < kZeroInCircleIntersections;
    if (external || internal) {
        const s_vector u = (p2 - p1).normalized();
        if (external || r1 > r2)
            return p1 + r1 * u;
        return p1 - r1 * u;
    }
    const KRReal a = KRReal(0.5) * (D + (r1 * r1 - r2 * r2) * D.Reciprocal());
    const KRReal h2 = r1 * r1 - a * a;
    if (h2 < kZeroInCircleIntersections) {
        flag = circle_flag::NoSolution;
        return x;
    }
    const KRReal h = sqrt(h2);
    const s_vector n = line_through_points(p1, p2, s_line()).normal;
    const s_vector t = n.left_normal();
    x = (p1 - a * t) + (KRReal(branch) * h) * n;
    return x;
}

s_point intersect_circle_line(const s_point& p, KRReal r, const s_line& line, int branch, int& flag)
{
    flag = circle_flag::Found;
    const s_point foot = foot_of_perpendicular(p, line);
    const KRReal h = fabs(signed_distance(p, line));
    if (fabs(h - r) > kZeroInCircleIntersections) {
        if (fabs(h) > fabs(r)) {
            flag = circle_flag::NoSolution;
            return foot;
        }
        const KRReal s = sqrt(r * r - h * h);
        const s_vector direction = line.normal.left_normal();
        return foot + (KRReal(branch) * s) * direction;
    }
    return foot;
}

s_point point_at_distances_from_lines(const s_line& l1, KRReal d1, const s_line& l2, KRReal d2, int& flag,
                                      const s_point& q)
{
    return intersect_lines(offset_line(l1, d1), offset_line(l2, d2), flag, q);
}

s_point point_at_distances_from_point_and_line(const s_point& p, KRReal r, const s_line& line, KRReal d, int branch,
                                               int& flag)
{
    return intersect_circle_line(p, r, offset_line(line, d), branch, flag);
}
