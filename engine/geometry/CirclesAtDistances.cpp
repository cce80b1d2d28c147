#include "engine/geometry/CirclesAtDistances.h"

#include "engine/core/LinearSystem.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericTolerances.h"
#include "engine/geometry/QuadraticRoots.h"

namespace {

const KRReal kZeroInCirclesAtDistances(geometry_tolerance::Zero);

// A condition row and its right side.
struct Row
{
    s_vector3D a;
    KRReal p;
};

// Circle conditions i and j subtracted: |X - C|^2 = (r - k)^2 for both, with k^2 = rc^2 on
// the right.
Row DifferenceRow(const s_point& ci, KRReal ri, KRReal ki, const s_point& cj, KRReal rj, KRReal kj)
{
    const s_vector u = cj - ci;
    const KRReal two(2.0);
    return {s_vector3D(two * u.x, two * u.y, -two * (kj - ki)), (ri - rj) * (ri + rj) + dot_product(u, cj + ci)};
}

Row LineRow(const s_line& line, KRReal d, int t, int s)
{
    const KRReal sign(s);
    return {s_vector3D(line.normal.x, line.normal.y, t != 0 ? -sign : KRReal(0.0)), sign * d - line.c};
}

s_circle CircleOf(const s_vector3D& s)
{
    return s_circle(s.x, s.y, s.z);
}

// The choice among the plane-quadric solutions shared by the three solvers: a single root
// must not have a negative radius, and of two the usable ones (radius above `usable`) decide,
// the branch picking through the side test when both are.
template <typename SideOfFirst>
s_circle SelectSolution(int count, const s_vector3D& s1, const s_vector3D& s2, KRReal usable, int branch, int& flag,
                        SideOfFirst sideOfFirst)
{
    s_circle result(0, 0, 1);
    if (count <= 0) {
        flag = 1;
    } else if (count == 1) {
        if (s1.z < KRReal(0.0))
            flag = 1;
        else
            result = CircleOf(s1);
    } else {
        const bool firstUsable = s1.z > usable;
        const bool secondUsable = s2.z > usable;
        if (firstUsable && secondUsable) {
            const int side = sideOfFirst() * branch;
            result = CircleOf(side >= 0 ? s1 : s2);
        } else if (firstUsable) {
            result = CircleOf(s1);
        } else if (secondUsable) {
            result = CircleOf(s2);
        } else {
            flag = 1;
        }
    }
    return result;
}

// S = X0 + t D for the roots of A t^2 + B t + K.
int PointsOnLine(const s_vector3D& x0, const s_vector3D& d, KRReal A, KRReal B, KRReal K, s_vector3D& s1,
                 s_vector3D& s2)
{
    KRReal t1(0.0);
    KRReal t2(0.0);
    const int count = solve_quadratic(A, B, K, t1, t2);
    s1 = x0 + t1 * d;
    s2 = x0 + t2 * d;
    return count;
}

} // namespace

s_vector3D solve_linear3(s_vector3D a1, KRReal p1, s_vector3D a2, KRReal p2, s_vector3D a3, KRReal p3, int& status)
{
    KRReal A[9] = {a1.x, a1.y, a1.z, a2.x, a2.y, a2.z, a3.x, a3.y, a3.z};
    KRReal b[3] = {p1, p2, p3};
    KRReal x[3] = {KRReal(0.0), KRReal(0.0), KRReal(0.0)};
    SolveLinearSystem(3, A, b, x, status, 3);
    return s_vector3D(x[0], x[1], x[2]);
}

void intersect_planes3(s_vector3D a, KRReal p, s_vector3D b, KRReal q, s_vector3D& x0, s_vector3D& d, int& status)
{
    d = cross_product(a, b);
    x0 = solve_linear3(a, p, b, q, d, KRReal(0.0), status);
}

int intersect_planes_cylinder(s_vector3D a, KRReal p, s_vector3D b, KRReal q, s_point c, KRReal R, s_vector3D& s1,
                              s_vector3D& s2, int& status)
{
    s_vector3D x0;
    s_vector3D d;
    intersect_planes3(a, p, b, q, x0, d, status);
    if (status != 0)
        return 0;
    const s_vector w = s_vector(x0.x, x0.y) - c;
    const s_vector dxy(d.x, d.y);
    const KRReal A = dot_product(dxy, dxy);
    const KRReal B = KRReal(2.0) * dot_product(w, dxy);
    const KRReal K = dot_product(w, w) - R * R;
    return PointsOnLine(x0, d, A, B, K, s1, s2);
}

int intersect_planes_cone(s_vector3D a, KRReal p, s_vector3D b, KRReal q, s_vector3D c, KRReal e, s_vector3D& s1,
                          s_vector3D& s2, int& status)
{
    s_vector3D x0;
    s_vector3D d;
    intersect_planes3(a, p, b, q, x0, d, status);
    if (status != 0)
        return 0;
    const s_vector w(x0.x - c.x, x0.y - c.y);
    const KRReal wz = x0.z - c.z;
    const s_vector dxy(d.x, d.y);
    const KRReal& dz = d.z;
    const KRReal two(2.0);
    const KRReal A = dot_product(dxy, dxy) - dz * dz;
    const KRReal B = two * dot_product(w, dxy) - two * (dz * wz);
    const KRReal K = (dot_product(w, w) - wz * wz) - e * e;
    return PointsOnLine(x0, d, A, B, K, s1, s2);
}

int intersect_planes_quadric(s_vector3D a, KRReal p, s_vector3D b, KRReal q, s_vector3D c, KRReal e, int mode,
                             s_vector3D& s1, s_vector3D& s2, int& status)
{
    if (mode != 0) {
        c.z = KRReal(mode) * c.z;
        return intersect_planes_cone(a, p, b, q, c, KRReal(0.0), s1, s2, status);
    }
    const KRReal R2 = c.z * c.z + e * e;
    const KRReal R = R2 > kZeroInCirclesAtDistances ? sqrt(R2) : R2;
    return intersect_planes_cylinder(a, p, b, q, s_point(c.x, c.y), R, s1, s2, status);
}

s_circle circle_touching_three_circles(s_point c1, KRReal r1, int s1, s_point c2, KRReal r2, int s2, s_point c3,
                                       KRReal r3, int s3, int branch, int& flag)
{
    const KRReal k1 = KRReal(s1) * r1;
    const KRReal k2 = KRReal(s2) * r2;
    const KRReal k3 = KRReal(s3) * r3;
    const Row row12 = DifferenceRow(c1, r1, k1, c2, r2, k2);
    const Row row23 = DifferenceRow(c2, r2, k2, c3, r3, k3);
    s_vector3D first(0, 0, 0);
    s_vector3D second(0, 0, 0);
    flag = 0;
    const int count = intersect_planes_quadric(row12.a, row12.p, row23.a, row23.p, s_vector3D(c2.x, c2.y, -r2),
                                               KRReal(0.0), -s2, first, second, flag);
    return SelectSolution(count, first, second, KRReal(0.0), branch, flag, [&] {
        return side_of_orthogonal_circle(c1, r1, c2, r2, c3, r3, s_point(first.x, first.y), first.z);
    });
}

s_circle circle_touching_two_circles_and_line(s_point c1, KRReal r1, int s1, s_point c2, KRReal r2, int s2, s_line l,
                                              KRReal d, int t, int s3, int branch, int& flag)
{
    const KRReal k1 = -(KRReal(s1) * r1);
    const KRReal k2 = -(KRReal(s2) * r2);
    const Row row12 = DifferenceRow(c1, r1, k1, c2, r2, k2);
    const Row lineRow = LineRow(l, d, t, s3);
    s_vector3D first(0, 0, 0);
    s_vector3D second(0, 0, 0);
    const int count = intersect_planes_quadric(row12.a, row12.p, lineRow.a, lineRow.p, s_vector3D(c2.x, c2.y, -r2),
                                               KRReal(0.0), s2, first, second, flag);
    flag = 0;
    return SelectSolution(count, first, second, kZeroInCirclesAtDistances, branch, flag,
                          [&] { return side_of_line_through_points(c1, c2, s_point(first.x, first.y)); });
}

s_circle circle_touching_circle_and_two_lines(s_point c1, KRReal r1, int s1, s_line l1, KRReal d1, int t1, int s2,
                                              s_line l2, KRReal d2, int t2, int s3, int branch, int& flag)
{
    const Row row1 = LineRow(l1, d1, t1, s2);
    const Row row2 = LineRow(l2, d2, t2, s3);
    s_vector3D first(0, 0, 0);
    s_vector3D second(0, 0, 0);
    const int count = intersect_planes_quadric(row1.a, row1.p, row2.a, row2.p, s_vector3D(c1.x, c1.y, -r1),
                                               KRReal(0.0), s1, first, second, flag);
    flag = 0;
    return SelectSolution(count, first, second, KRReal(0.0), branch, flag,
                          [&] { return side_of_line_pair(c1, l1, l2, s_point(first.x, first.y)); });
}

s_circle circle_touching_three_lines(s_line l1, KRReal d1, int t1, int s1, s_line l2, KRReal d2, int t2, int s2,
                                     s_line l3, KRReal d3, int t3, int s3, int& status)
{
    const Row row1 = LineRow(l1, d1, t1, s1);
    const Row row2 = LineRow(l2, d2, t2, s2);
    const Row row3 = LineRow(l3, d3, t3, s3);
    return CircleOf(solve_linear3(row1.a, row1.p, row2.a, row2.p, row3.a, row3.p, status));
}

int side_of_orthogonal_circle(s_point p1, KRReal r1, s_point p2, KRReal r2, s_point p3, KRReal r3, s_point p4,
                              KRReal /*r4*/)
{
    s_vector u = p2 - p1;
    const s_vector v = p3 - p1;
    if (fabs(cross_product(u, v)) < KRReal(geometry_tolerance::Parallel)) {
        if (u.max_norm() < kZeroInCirclesAtDistances)
            u = v;
        return cross_product(u, p4 - p1) > KRReal(0.0) ? 1 : -1;
    }
    const KRReal two(2.0);
    const KRReal minusOne(-1.0);
    const auto row = [&](const s_point& p) { return s_vector3D(two * p.x, two * p.y, minusOne); };
    const auto rhs = [](const s_point& p, KRReal r) { return p.x * p.x + p.y * p.y - r * r; };
    int status = 0;
    const s_vector3D solution = solve_linear3(row(p1), rhs(p1, r1), row(p2), rhs(p2, r2), row(p3), rhs(p3, r3), status);
    if (status != 0)
        return 1;
    const s_vector m(solution.x, solution.y);
    const KRReal power = dot_product(m, m) - solution.z;
    const s_vector offset = p4 - m;
    return dot_product(offset, offset) > fabs(power) ? 1 : -1;
}

int side_of_line_through_points(s_point p1, s_point p2, s_point p3)
{
    const s_line line = line_through_points(p1, p2, s_line());
    return dot_product(line.normal, p3 - p1) < KRReal(0.0) ? -1 : 1;
}

int side_of_line_pair(s_point p, s_line l1, s_line l2, s_point q)
{
    int flag = 0;
    const s_point x = intersect_lines(l1, l2, flag, s_point(0, 0));
    if (flag != 0)
        return cross_product(l1.normal, q - p) < KRReal(0.0) ? -1 : 1;
    return dot_product(x - p, q - p) < KRReal(0.0) ? -1 : 1;
}
