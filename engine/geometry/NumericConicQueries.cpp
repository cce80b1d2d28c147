// The members of quadratic_form and s_ellipse that read a finished conic, the segment and
// rectangle tests against a conic, and the renderer's mirror transforms.

#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericConicConstructions.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericTolerances.h"

namespace {

const KRReal kZeroInNumericConicQueries(geometry_tolerance::Zero);
const KRReal kDegenerateInNumericConicQueries(geometry_tolerance::Degenerate);
constexpr double kPiInNumericConicQueries = 3.141592653589793;

KRReal Length(const s_point& from, const s_point& to)
{
    return (to - from).length();
}

// u = unit(point2 - point1), falling back to (1, 0).
s_vector FirstAxis(const s_ellipse& e)
{
    return (e.point2 - e.point1).normalized();
}

} // namespace

// ---------------------------------------------------------------------------------------
// quadratic_form

KRReal quadratic_form::evaluate(s_point p) const
{
    const KRReal& x = p.x;
    const KRReal& y = p.y;
    const KRReal quadratic = ((M[0][0] * x) * x + (M[1][1] * y) * y) + ((KRReal(2.0) * M[0][1]) * x) * y;
    const KRReal linear = ((KRReal(2.0) * M[0][2]) * x + (KRReal(2.0) * M[1][2]) * y) + M[2][2];
    return quadratic + linear;
}

bool quadratic_form::equals(const quadratic_form& other, KRReal tolerance) const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const KRReal difference = fabs(M[i][j] - other.M[i][j]);
            // An indeterminate difference is no evidence of equality.
            if (difference > tolerance || difference.IsIndeterminate())
                return false;
        }
    return true;
}

int quadratic_form::intersect_line(KRReal a, KRReal b, KRReal c, s_point& first, s_point& second, int& status) const
{
    status = 0;
    if (fabs(a) < kZeroInNumericConicQueries && fabs(b) < kZeroInNumericConicQueries) {
        status = 1;
        return 0;
    }
    return intersect_conic_line(*this, a, b, c, first, second, status);
}

// ---------------------------------------------------------------------------------------
// s_ellipse queries

void s_ellipse::get_coefficients(KRReal& c0, KRReal& c1, KRReal& c2, KRReal& c3, KRReal& c4, KRReal& c5) const
{
    c0 = coefficients[0];
    c1 = coefficients[1];
    c2 = coefficients[2];
    c3 = coefficients[3];
    c4 = coefficients[4];
    c5 = coefficients[5];
}

void s_ellipse::leading_coefficient(KRReal& leading) const
{
    for (int i = 0; i < 5; ++i)
        if (!(fabs(coefficients[i]) < kDegenerateInNumericConicQueries)) {
            leading = coefficients[i];
            return;
        }
    leading = coefficients[5];
}

void s_ellipse::get_normalized_coefficients(KRReal& c0, KRReal& c1, KRReal& c2, KRReal& c3, KRReal& c4,
                                            KRReal& c5) const
{
    get_coefficients(c0, c1, c2, c3, c4, c5);
    KRReal leading;
    leading_coefficient(leading);
    if (leading < KRReal(0.0)) {
        for (KRReal* c : {&c0, &c1, &c2, &c3, &c4, &c5})
            *c = -*c;
    }
}

void s_ellipse::axis_vectors(s_vector& first, s_vector& second) const
{
    first = point2 - point1;
    second = point3_ - point1;
}

void s_ellipse::get_center_and_point2(s_point& second, s_point& centre) const
{
    second = point2;
    centre = point1;
}

void s_ellipse::translate(s_vector v)
{
    point1 = point1 + v;
    point2 = point2 + v;
    point3_ = point3_ + v;
    // The equation moves with the points: drawing reads the points, picking the equation.
    line1.c = line1.c - dot_product(line1.normal, v);
    line2.c = line2.c - dot_product(line2.normal, v);
    quadratic_form q;
    get_quadratic_form(q);
    q.transform_by(translation_transform(v));
    coefficients[0] = q.M[0][0];
    coefficients[1] = q.M[1][1];
    coefficients[2] = q.M[0][1];
    coefficients[3] = q.M[0][2];
    coefficients[4] = q.M[1][2];
    coefficients[5] = q.M[2][2];
}

void s_ellipse::get_semi_axes(KRReal& first, KRReal& second) const
{
    first = Length(point1, point2);
    second = Length(point1, point3_);
    if (kind == kind_hyperbola)
        second = -second;
}

void s_ellipse::major_semi_axis(KRReal& result) const
{
    const KRReal a = Length(point1, point2);
    const KRReal b = Length(point1, point3_);
    if (kind == kind_hyperbola)
        result = a;
    else
        result = b > a ? b : a;
}

void s_ellipse::minor_semi_axis(KRReal& result) const
{
    const KRReal a = Length(point1, point2);
    const KRReal b = Length(point1, point3_);
    if (kind == kind_hyperbola)
        result = -b;
    else
        result = b > a ? a : b;
}

void s_ellipse::area(KRReal& result) const
{
    if (kind != kind_ellipse) {
        result = KRReal(0.0);
        return;
    }
    result = (KRReal(kPiInNumericConicQueries) * Length(point1, point2)) * Length(point1, point3_);
}

void s_ellipse::inverse_square_sum(KRReal& result) const
{
    KRReal a;
    KRReal b;
    get_semi_axes(a, b);
    const KRReal first = fabs(a) < kDegenerateInNumericConicQueries ? a : KRReal(1.0) * (a * a).Reciprocal();
    KRReal second = b;
    if (!(fabs(b) < kDegenerateInNumericConicQueries))
        second = (b > KRReal(0.0) ? KRReal(1.0) : KRReal(-1.0)) * (b * b).Reciprocal();
    result = first + second;
}

void s_ellipse::get_foci(s_point& f1, s_point& f2) const
{
    const KRReal a = Length(point1, point2);
    const KRReal b = Length(point1, point3_);
    const s_vector u = FirstAxis(*this);
    KRReal c(0.0);
    s_vector direction = u;
    switch (kind) {
    case kind_ellipse:
        if (b > a) {
            c = sqrt(b * b - a * a);
            direction = u.left_normal();
        } else {
            c = sqrt(a * a - b * b);
        }
        break;
    case kind_hyperbola:
        c = sqrt(a * a + b * b);
        break;
    case kind_parabola:
        f1 = point1;
        f2 = point2;
        return;
    default:
        break;
    }
    f1 = point1 - c * direction;
    f2 = point1 + c * direction;
}

void s_ellipse::point_at_parameter(s_point& result, const KRReal& t, int& status) const
{
    status = 0;
    s_point canonical(0.0, 0.0);
    switch (kind) {
    case kind_ellipse:
        canonical = s_point(cos(t), sin(t));
        break;
    case kind_hyperbola:
        canonical = s_point(KRReal(1.0) * cos(t).Reciprocal(), tan(t));
        break;
    case kind_parabola:
        canonical = s_point(t * KRReal(0.5), (t * t) * KRReal(0.25));
        break;
    default:
        break;
    }
    result = placement_transform().apply_to_point(canonical);
}

void s_ellipse::project_point(s_point& result, s_point q) const
{
    result = q;
    switch (kind) {
    case kind_ellipse: {
        const s_vector w = (q - point1).normalized();
        const KRReal k = (coefficients[0] * w.x) * w.x + (coefficients[1] * w.y) * w.y +
            ((KRReal(2.0) * coefficients[2]) * w.x) * w.y;
        if (fabs(k) < kDegenerateInNumericConicQueries)
            return;
        const KRReal s = -(coefficients[5] + (coefficients[3] * point1.x + coefficients[4] * point1.y)) * k.Reciprocal();
        if (s > KRReal(0.0))
            result = point1 + sqrt(s) * w;
        return;
    }
    case kind_hyperbola: {
        const transform placement = placement_transform();
        const s_point local = placement.inverse().apply_to_point(q);
        KRReal x = sqrt(KRReal(1.0) + local.y * local.y);
        if (local.x < KRReal(0.0))
            x = -x;
        result = placement.apply_to_point(s_point(x, local.y));
        return;
    }
    case kind_parabola: {
        const transform placement = placement_transform();
        const s_point local = placement.inverse().apply_to_point(q);
        result = placement.apply_to_point(s_point(local.x, local.x * local.x));
        return;
    }
    default:
        return;
    }
}

void s_ellipse::diameter_through(s_line& result, const s_point& q) const
{
    result = s_line();
    if (kind == kind_parabola) {
        const s_line axis = line_through_points(point2, point1, s_line());
        result = s_line(axis.normal, q);
        return;
    }
    result = line_through_points(q, point1, s_line());
}

bool s_ellipse::is_equal(const s_ellipse& other, KRReal tolerance) const
{
    quadratic_form mine;
    quadratic_form theirs;
    get_quadratic_form(mine);
    other.get_quadratic_form(theirs);
    return mine.equals(theirs, tolerance);
}

// ---------------------------------------------------------------------------------------
// Segments and rectangles against a conic

int segment_conic_intersections(s_point a, s_point b, const quadratic_form& form, s_point& first, s_point& second)
{
    const s_vector d = b - a;
    const s_vector normal(-d.y, d.x);
    const KRReal constant = -dot_product(normal, a);
    int status = 0;
    const int count = form.intersect_line(normal.x, normal.y, constant, first, second, status);
    if (status != 0)
        return 0;
    const KRReal length = distance(a, b);
    const auto onSegment = [&](const s_point& x) {
        return fabs(distance(x, a) + distance(x, b) - length) <= kZeroInNumericConicQueries;
    };
    if (count == 2) {
        const bool secondOn = onSegment(second);
        const bool firstOn = onSegment(first);
        if (secondOn && firstOn)
            return 2;
        if (secondOn) {
            first = second;
            return 1;
        }
        return firstOn ? 1 : 0;
    }
    if (count == 1)
        return onSegment(first) ? 1 : 0;
    return 0;
}

bool s_region::meets_conic(const s_ellipse& conic) const
{
    // An ellipse lies within its longer semi-axis of its centre: a rectangle farther away
    // cannot meet it, which spares the four edge intersections of most picks.
    if (conic.kind == kind_ellipse) {
        KRReal reach;
        conic.major_semi_axis(reach);
        reach = reach * KRReal(1.0 + 1e-9) + kZeroInNumericConicQueries;
        const s_point& c = conic.point1;
        const KRReal dx = c.x < left ? left - c.x : (c.x > right ? c.x - right : KRReal(0.0));
        const KRReal dy = c.y < bottom ? bottom - c.y : (c.y > top ? c.y - top : KRReal(0.0));
        if (dx > reach || dy > reach)
            return false;
    }
    const s_point q2 = KRReal(2.0) * conic.point1 - conic.point2;
    const s_point q3 = KRReal(2.0) * conic.point1 - conic.point3_;
    quadratic_form form;
    conic.get_quadratic_form(form);
    // Conics built from points are negative inside; an equation typed by a user may be
    // positive there (-x^2 - y^2 + 1 = 0). An ellipse or hyperbola tells which by the sign
    // at its centre.
    bool positiveInside = false;
    if (conic.kind == kind_ellipse || conic.kind == kind_hyperbola)
        positiveInside = form.evaluate(conic.point1) > KRReal(0.0);
    const auto inside = [&](const s_point& p) {
        const KRReal value = form.evaluate(p);
        return positiveInside ? KRReal(0.0) < value : value < KRReal(0.0);
    };
    const s_point corners[4] = {GetTopLeft(), GetTopRight(), GetBottomRight(), GetBottomLeft()};
    int insideCount = 0;
    for (const s_point& corner : corners)
        insideCount += inside(corner) ? 1 : 0;
    // Four corners inside put the whole rectangle inside only where the inside is convex
    // (ellipse, parabola). Between a hyperbola's branches (or in a line pair's wedges) a
    // tall rectangle can hold a vertex with every corner inside: the edges decide there.
    const bool convexInside = conic.kind == kind_ellipse || conic.kind == kind_parabola;
    const bool allInside = insideCount == 4;
    if (intersects_segment(conic.point2, q2) || intersects_segment(conic.point3_, q3) || insideCount > 0) {
        if (!allInside)
            return true;
        if (convexInside)
            return false;
    }
    s_point first;
    s_point second;
    for (int i = 0; i < 4; ++i)
        if (segment_conic_intersections(corners[i], corners[(i + 1) % 4], form, first, second) > 0)
            return true;
    return false;
}

transform mirror_x_transform()
{
    return transform(s_vector(-1, 0), s_vector(0, 1), s_vector(), s_vector(-1, 0), s_vector(0, 1), s_vector());
}

transform mirror_y_transform()
{
    return transform(s_vector(1, 0), s_vector(0, -1), s_vector(), s_vector(1, 0), s_vector(0, -1), s_vector());
}
