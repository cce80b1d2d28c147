#include "engine/geometry/NumericConstructions.h"

#include "engine/geometry/NumericTolerances.h"

namespace {

const KRReal kZeroBandInNumericConstructions(geometry_tolerance::Zero);

s_line through_point_along(const s_vector& d, const s_point& through, const s_line& fallback)
{
    const s_vector normal = d.max_norm() < kZeroBandInNumericConstructions ? fallback.normal : d.left_normal();
    return s_line(normal, through);
}

} // namespace

s_line line_through_points(const s_point& a, const s_point& b, const s_line& fallback)
{
    return through_point_along(b - a, a, fallback);
}

s_line oriented_line_through_points(const s_point& p, const s_point& q, int orientation, const s_line& fallback)
{
    return through_point_along(orientation > 0 ? q - p : p - q, p, fallback);
}

s_point foot_of_perpendicular(const s_point& p, const s_line& line)
{
    return p - line.normal * (dot_product(line.normal, p) + line.c);
}

s_point intersect_lines(const s_line& l1, const s_line& l2, int& flag, const s_point& fallback)
{
    flag = construction_flag::Found;
    const s_vector& n1 = l1.normal;
    const s_vector& n2 = l2.normal;
    const KRReal k = n1.x * n2.y - n1.y * n2.x;
    if (fabs(k) < KRReal(geometry_tolerance::Parallel)) {
        if (!(fabs(l1.c - l2.c) < kZeroBandInNumericConstructions))
            flag = construction_flag::Failed;
        return foot_of_perpendicular(fallback, l1);
    }
    const KRReal r = k.Reciprocal();
    return s_point(r * (-n2.y * l1.c + n1.y * l2.c), r * (n2.x * l1.c - n1.x * l2.c));
}

s_line offset_line(const s_line& line, KRReal d)
{
    return s_line(line.normal, line.c - d);
}

s_line rotated_line_through_point(const s_line& line, KRReal angle, const s_point& p)
{
    // The linear part of the counter-clockwise rotation about the origin.
    const KRReal cosine = cos(angle);
    const KRReal sine = sin(angle);
    const s_vector& n = line.normal;
    const s_vector turned(cosine * n.x - sine * n.y, sine * n.x + cosine * n.y);
    return s_line(turned, p);
}

s_line rotated_line_at_distance(const s_line& line, KRReal angle, const s_point& p, KRReal d)
{
    return offset_line(rotated_line_through_point(line, angle, p), -d);
}

s_line line_with_direction_at_distance(const s_vector& v, const s_point& p, KRReal d)
{
    return offset_line(s_line(v.left_normal(), p), -d);
}

s_line parallel_line_at_distance(const s_point& p, KRReal d, const s_line& line)
{
    return offset_line(s_line(line.normal, p), -d);
}

s_line perpendicular_bisector(const s_point& a, const s_point& b, const s_line& fallback)
{
    const s_vector d = b - a;
    if (d.max_norm() < kZeroBandInNumericConstructions)
        return s_line(fallback.normal, a);
    return s_line(d.normalized(), s_point(KRReal(0.5) * (a + b)));
}

s_point reflect_point(const s_point& p, const s_line& line)
{
    return p + KRReal(2.0) * (foot_of_perpendicular(p, line) - p);
}

s_vector bisector_direction(const s_vector& u, const s_vector& v)
{
    const s_vector w = u + v;
    if (fabs(w.max_norm()) < kZeroBandInNumericConstructions)
        return u;
    return w.normalized();
}

s_line angle_bisector(const s_line& l1, int o1, const s_line& l2, int o2)
{
    const s_vector n1 = o1 == -1 ? -l1.normal : l1.normal;
    const s_vector n2 = o2 == -1 ? -l2.normal : l2.normal;
    int flag = construction_flag::Found;
    s_point through = intersect_lines(l1, l2, flag, s_point());
    if (flag == construction_flag::Failed) {
        // Distinct parallels: midway between them, on the perpendicular through the origin.
        through = s_point(KRReal(0.5) * (foot_of_perpendicular(s_point(), l1) + foot_of_perpendicular(s_point(), l2)));
    }
    // Oppositely oriented parallels have no direction N1 + N2; the line of equal signed
    // distances is then the parallel midway between them (the one line when they coincide).
    if (fabs((n1 + n2).max_norm()) < kZeroBandInNumericConstructions)
        return s_line(n1, through);
    return s_line(bisector_direction(n1, n2).left_normal(), through);
}

s_line line_at_distances_from_points(const s_point& p1, KRReal d1, const s_point& p2, KRReal d2, int branch,
                                     int& flag, const s_line& fallback)
{
    flag = construction_flag::Found;
    const bool d1Zero = fabs(d1) < kZeroBandInNumericConstructions;
    const bool d2Zero = fabs(d2) < kZeroBandInNumericConstructions;
    if (d1Zero && d2Zero)
        return oriented_line_through_points(p1, p2, branch, fallback);

    // Branch 1 keeps w = P1 - P2 and takes the other root (the square root term negated):
    // taking w = P2 - P1 there would mirror the other branch's line in P1 and leave P2 at
    // 2 d1 - d2, or, with d2 at 0, give the other branch's line reversed, so that a tangent
    // from a point could never reach the second tangent and its circle would sit at -d1.
    const bool otherRoot = branch == 1;
    const s_vector w = p1 - p2;
    const KRReal difference = d2 - d1;
    const KRReal q = dot_product(w, w);
    if (fabs(q) < kZeroBandInNumericConstructions) {
        if (fabs(difference) < kZeroBandInNumericConstructions)
            return parallel_line_at_distance(p1, d1, fallback);
        flag = construction_flag::Failed;
        return fallback;
    }
    const KRReal k = difference * q.Reciprocal();
    const KRReal discriminant = q - difference * difference;
    if (discriminant < -kZeroBandInNumericConstructions) {
        flag = construction_flag::Failed;
        return fallback;
    }
    KRReal s = fabs(discriminant) < kZeroBandInNumericConstructions ? KRReal(0.0) : sqrt(discriminant) * q.Reciprocal();
    if (otherRoot)
        s = -s;
    // (a, b).w = -(d2 - d1), of unit length up to the rounding of s.
    const KRReal a = -w.y * s - w.x * k;
    const KRReal b = -w.y * k + w.x * s;
    const s_vector n(a, b);
    const KRReal c = d2Zero ? -dot_product(n, p2) : d1 - dot_product(n, p1);
    return s_line(a, b, c);
}
