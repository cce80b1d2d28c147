#include "engine/geometry/NumericLine.h"

#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericTolerances.h"

s_line::s_line(const s_vector& n, const s_point& p) : normal(n), c(dot_product(-n, p))
{
}

s_point s_line::GetFootPoint() const
{
    return s_point(-c * normal);
}

s_point s_line::GetSecondPoint() const
{
    return GetFootPoint() + s_vector(normal.y, -normal.x);
}

void s_line::normalize()
{
    const KRReal l = normal.length();
    if (fabs(l) < KRReal(geometry_tolerance::Degenerate))
        return;
    const KRReal f = KRReal(1.0) * l.Reciprocal();
    c = c * f;
    normal = normal * f;
}

s_line s_line::opposite() const
{
    return s_line(-normal.x, -normal.y, -c);
}

s_vector3D s_circle::power_coordinates() const
{
    return s_vector3D(center.x, center.y, center.x * center.x + center.y * center.y - radius * radius);
}

KRReal signed_distance(const s_point& p, const s_line& line)
{
    return dot_product(line.normal, p) + line.c;
}

KRReal line_distance(const s_line& l1, const s_line& l2)
{
    int flag = 0;
    intersect_lines(l1, l2, flag, s_point());
    if (flag != 1)
        return KRReal(0.0);
    return signed_distance(foot_of_perpendicular(s_point(), l1), l2);
}

KRReal angle_between(const s_line& l1, const s_line& l2)
{
    return angle_between(l1.normal, l2.normal);
}

KRReal line_angle(const s_line& line)
{
    return vector_angle(line.normal);
}

KRReal line_circle_gap(const s_line& line, const s_circle& circle)
{
    return fabs(signed_distance(circle.center, line)) - circle.radius;
}

KRReal circle_circle_gap(const s_circle& c1, const s_circle& c2)
{
    const KRReal d = distance(c1.center, c2.center);
    const KRReal r1 = c1.radius;
    const KRReal r2 = c2.radius;
    const KRReal band(geometry_tolerance::Zero);
    if (d > r1 + r2 + band)
        return d - r1 - r2;
    if (r1 > d + r2 - band)
        return r1 - d - r2;
    if (r2 > d + r1 - band)
        return r2 - d - r1;
    return d - r1 - r2;
}

int circle_segment_intersections(const s_point& a, const s_point& b, const s_circle& circle, s_point& q1,
                                 s_point& q2)
{
    const s_vector d = b - a;
    const KRReal lengthSquared = d.x * d.x + d.y * d.y;
    const s_vector w = circle.center - a;
    const KRReal k = d.x * w.y - d.y * w.x;
    const KRReal discriminant = lengthSquared * (circle.radius * circle.radius) - k * k;
    const KRReal band(geometry_tolerance::SquaredLength);
    if (discriminant < -band)
        return 0;
    const KRReal s = d.y * w.y + d.x * w.x;
    const KRReal inverse = lengthSquared.Reciprocal();
    // t at least 0 by value and at most 1 kind-aware: an indeterminate parameter is refused.
    const auto onSegment = [](const KRReal& t) { return t >= KRReal(0.0) && t <= KRReal(1.0); };
    if (discriminant < band) {
        const KRReal t = s * inverse;
        if (!onSegment(t))
            return 0;
        q1 = s_point(a.x + t * d.x, a.y + t * d.y);
        return 1;
    }
    const KRReal e = sqrt(discriminant);
    const KRReal t1 = (s - e) * inverse;
    if (!onSegment(t1))
        return 0;
    const KRReal t2 = (s + e) * inverse;
    q1 = s_point(a.x + t1 * d.x, a.y + t1 * d.y);
    q2 = s_point(a.x + t2 * d.x, a.y + t2 * d.y);
    return 2;
}
