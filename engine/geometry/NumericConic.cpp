#include "engine/geometry/NumericConic.h"

#include "engine/geometry/NumericConicConstructions.h"
#include "engine/geometry/NumericTolerances.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

const KRReal kDegenerateInNumericConic(geometry_tolerance::Degenerate);

bool IsNumber(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

// The quarter turn x' = y, y' = -x that puts a parabola without mixed or x^2 term (x = y^2)
// into the frame where its axis is vertical.
transform QuarterTurn()
{
    return transform(s_vector(0, 1), s_vector(-1, 0), s_vector(), s_vector(0, -1), s_vector(1, 0), s_vector());
}

// Normalised a x + b y + c = 0.
s_line NormalisedLine(KRReal a, KRReal b, KRReal c)
{
    s_line line(a, b, c);
    line.normalize();
    return line;
}

} // namespace

quadratic_form::quadratic_form() : quadratic_form(1, 1, 0, 0, 0, -1)
{
}

quadratic_form::quadratic_form(KRReal c0, KRReal c1, KRReal c2, KRReal c3, KRReal c4, KRReal c5)
{
    for (auto& row : M)
        for (KRReal& entry : row)
            entry = KRReal(0.0);
    set_coefficients(c0, c1, c2, c3, c4, c5);
}

void quadratic_form::set_coefficients(KRReal c0, KRReal c1, KRReal c2, KRReal c3, KRReal c4, KRReal c5)
{
    M[0][0] = c0;
    M[1][1] = c1;
    M[2][2] = c5;
    M[0][1] = M[1][0] = c2;
    M[0][2] = M[2][0] = c3;
    M[1][2] = M[2][1] = c4;
}

void quadratic_form::transform_by(const transform& t)
{
    const auto& N = t.inverse_;
    KRReal MN[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            KRReal sum(0.0);
            for (int k = 0; k < 3; ++k)
                sum = sum + M[i][k] * N[k][j];
            MN[i][j] = sum;
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            KRReal sum(0.0);
            for (int k = 0; k < 3; ++k)
                sum = sum + N[k][i] * MN[k][j];
            M[i][j] = sum;
        }
}

void quadratic_form::split_into_lines(s_line& first, s_line& second) const
{
    const KRReal& a = M[0][0];
    const KRReal& b = M[0][1];
    const KRReal& c = M[1][1];
    const KRReal& d = M[0][2];
    const KRReal& e = M[1][2];
    const KRReal& f = M[2][2];
    const bool noXX = fabs(a) < kDegenerateInNumericConic;
    const bool noYY = fabs(c) < kDegenerateInNumericConic;
    if (noXX && noYY) {
        // 2b xy + 2d x + 2e y + f is 2/b (b x + e)(b y + d) on a line pair.
        first = NormalisedLine(b, KRReal(0.0), e);
        second = NormalisedLine(KRReal(0.0), b, d);
        return;
    }
    // Factor with a non-zero square coefficient p as both lines' first coefficient; without
    // an x^2 term that is the y^2 coefficient, x and y exchanging roles.
    const KRReal& p = noXX ? c : a;
    const KRReal& q = noXX ? a : c;
    const KRReal& u = noXX ? e : d; // linear term of p's unknown
    const KRReal& w = noXX ? d : e; // linear term of the other unknown
    const KRReal sb = sqrt(b * b - p * q);
    const KRReal st = sqrt(u * u - p * f);
    const KRReal sPlus = b + sb;
    const KRReal sMinus = b - sb;
    const KRReal tMinus = u - st;
    const KRReal tPlus = u + st;
    KRReal s1 = sPlus;
    KRReal t1 = tPlus;
    KRReal s2 = sMinus;
    KRReal t2 = tMinus;
    if (fabs(sMinus * tMinus + sPlus * tPlus - KRReal(2.0) * p * w) < kDegenerateInNumericConic) {
        t1 = tMinus;
        t2 = tPlus;
    }
    if (noXX) {
        first = NormalisedLine(s1, p, t1);
        second = NormalisedLine(s2, p, t2);
    } else {
        first = NormalisedLine(p, s1, t1);
        second = NormalisedLine(p, s2, t2);
    }
}

s_ellipse::s_ellipse() : point1(0, 0), point2(1, 0), point3_(0, 1)
{
    update_coefficients();
}

s_ellipse::s_ellipse(const s_point& focus, const s_point& vertex)
    : point1(vertex), point2(focus), point3_(0, 0), kind(kind_parabola)
{
    update_coefficients();
}

s_ellipse::s_ellipse(s_point p1, s_point p2, s_point p3, std::int32_t kindValue)
    : point1(p1), point2(p2), point3_(p3), kind(kindValue)
{
    update_coefficients();
}

s_ellipse::s_ellipse(KRReal c0, KRReal c1, KRReal c2, KRReal c3, KRReal c4, KRReal c5)
    : point1(0, 0), point2(0, 0), point3_(0, 0)
{
    if (!set_from_coefficients(c0, c1, c2, c3, c4, c5))
        kind = kind_unclassified;
    coefficients[0] = c0;
    coefficients[1] = c1;
    coefficients[2] = c2;
    coefficients[3] = c3;
    coefficients[4] = c4;
    coefficients[5] = c5;
    defined_by_points = 0;
}

s_ellipse::s_ellipse(const quadratic_form& q)
    : s_ellipse(q.M[0][0], q.M[1][1], q.M[0][1], q.M[0][2], q.M[1][2], q.M[2][2])
{
}

void s_ellipse::update_coefficients()
{
    if (kind == kind_line_pair) {
        line_pair_form(line1, line2, coefficients[0], coefficients[1], coefficients[2], coefficients[3],
                       coefficients[4], coefficients[5]);
        return;
    }
    quadratic_form canonical;
    if (kind == kind_hyperbola)
        canonical.set_coefficients(1, -1, 0, 0, 0, -1);
    else if (kind == kind_parabola)
        canonical.set_coefficients(1, 0, 0, 0, -0.5, 0);
    canonical.transform_by(placement_transform());
    coefficients[0] = canonical.M[0][0];
    coefficients[1] = canonical.M[1][1];
    coefficients[2] = canonical.M[0][1];
    coefficients[3] = canonical.M[0][2];
    coefficients[4] = canonical.M[1][2];
    coefficients[5] = canonical.M[2][2];
}

transform s_ellipse::placement_transform() const
{
    const s_vector axis = point2 - point1;
    const s_vector u = axis.normalized();
    if (kind == kind_parabola) {
        const KRReal d = axis.length();
        return translation_transform(point1) * vector_rotation_transform(u, s_vector(0, 1)) *
            uniform_scaling_transform(KRReal(4.0) * d);
    }
    const KRReal a = axis.length();
    const KRReal b = (point3_ - point1).length();
    return translation_transform(point1) * vector_rotation_transform(u, s_vector(1, 0)) * scaling_transform(a, b);
}

namespace {

// The power of two at or below x, within a factor 2, so that scaling by it is exact; 0 when x
// is not a positive normal double.
double PowerOfTwoBelow(double x)
{
    if (!(x >= std::numeric_limits<double>::min() && x <= std::numeric_limits<double>::max()))
        return 0.0;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & 0x7FF0000000000000ULL);
}

// A length of the rescaled equation in the figure's lengths (unit is a power of two, so
// this is exact); values that are not finite numbers stay as they are.
KRReal InFigure(KRReal x, double unit)
{
    if (x.kind == KRReal::Finite)
        x.value *= unit;
    return x;
}

s_point InFigure(const s_point& p, double unit)
{
    return unit == 1.0 ? p : s_point(InFigure(p.x, unit), InFigure(p.y, unit));
}

} // namespace

bool s_ellipse::set_from_coefficients(const KRReal& c0, const KRReal& c1, const KRReal& c2, const KRReal& c3,
                                      const KRReal& c4, const KRReal& c5)
{
    // Coefficients typed by users or read from documents may be anything; a conic with an
    // infinite or undefined coefficient has no shape to derive.
    if (!c0.IsFinite() || !c1.IsFinite() || !c2.IsFinite() || !c3.IsFinite() || !c4.IsFinite() || !c5.IsFinite())
        return false;
    // The tolerances of the classification are absolute, right for an equation of about unit
    // size. Any multiple of the equation is the same conic and any figure may be drawn at any
    // scale, so the equation is brought to that size first: lengths are counted in a unit
    // read off the coefficients (the larger of |linear| / |quadratic| and
    // sqrt(|constant| / |quadratic|), which grows with the figure), and the equation is then
    // divided by its largest square or mixed coefficient. Both factors are powers of two:
    // the rescaling is exact, and an equation already of unit size classifies as before.
    const double quadratic = std::max(std::fabs(c0.value), std::max(std::fabs(c1.value), std::fabs(c2.value)));
    double unit = 1.0;
    double divisor = 1.0;
    if (quadratic > 0.0) {
        const double inverse = 1.0 / quadratic;
        const double linear = std::max(std::fabs(c3.value), std::fabs(c4.value)) * inverse;
        const double size = std::max(linear, std::sqrt(std::fabs(c5.value) * inverse));
        if (const double u = PowerOfTwoBelow(size); u > 0.0)
            unit = u;
        divisor = PowerOfTwoBelow(quadratic * unit * unit);
        if (divisor == 0.0) {
            unit = 1.0;
            divisor = PowerOfTwoBelow(quadratic);
            if (divisor == 0.0)
                divisor = 1.0;
        }
    }
    if (unit == 1.0 && divisor == 1.0)
        return classify_in_unit(c0, c1, c2, c3, c4, c5, 1.0);
    const double shrink = 1.0 / divisor;
    const double square = unit * unit * shrink;
    const double single = unit * shrink;
    const KRReal a(c0.value * square), b(c1.value * square), c(c2.value * square);
    const KRReal d(c3.value * single), e(c4.value * single), f(c5.value * shrink);
    return classify_in_unit(a, b, c, d, e, f, unit);
}

bool s_ellipse::classify_in_unit(const KRReal& c0, const KRReal& c1, const KRReal& c2, const KRReal& c3,
                                 const KRReal& c4, const KRReal& c5, double unit)
{
    const KRReal& A = c0;
    const KRReal& C = c1;
    const KRReal& B = c2;
    const KRReal& D = c3;
    const KRReal& E = c4;
    const KRReal& F = c5;

    const KRReal det = A * C - B * B;
    if (fabs(det) < kDegenerateInNumericConic) {
        kind = kind_parabola;
        return set_parabola_from_coefficients(c0, c1, c2, c3, c4, c5, unit);
    }
    kind = det < KRReal(0.0) ? kind_hyperbola : kind_ellipse;

    const KRReal inverseDet = det.Reciprocal();
    const KRReal x0 = (B * E - C * D) * inverseDet;
    const KRReal y0 = (B * D - A * E) * inverseDet;
    const s_point c(x0, y0);
    point1 = InFigure(c, unit);

    const KRReal disc = A * A + C * C + KRReal(4.0) * B * B - KRReal(2.0) * A * C;
    const KRReal root = fabs(disc) < kDegenerateInNumericConic ? KRReal(0.0) : sqrt(disc);

    s_vector v(1, 0);
    KRReal lambda1 = A;
    KRReal lambda2 = C;
    if (!(fabs(B) < kDegenerateInNumericConic)) {
        v = s_vector(((A - C + root) * KRReal(0.5)) * B.Reciprocal(), KRReal(1.0)).normalized();
        lambda1 = KRReal(0.5) * ((A + C) + root);
        lambda2 = KRReal(0.5) * ((A + C) - root);
    }
    s_vector w(-v.y, v.x);
    if (fabs(lambda1) < kDegenerateInNumericConic || fabs(lambda2) < kDegenerateInNumericConic)
        return false;

    const KRReal F0 = (F + D * x0) + E * y0;
    if (fabs(F0) < kDegenerateInNumericConic) {
        kind = kind_line_pair;
        quadratic_form(A, C, B, D, E, F).split_into_lines(line1, line2);
        line1.c = InFigure(line1.c, unit);
        line2.c = InFigure(line2.c, unit);
        return true;
    }

    const KRReal s1 = -F0 * lambda1.Reciprocal();
    const KRReal s2 = -F0 * lambda2.Reciprocal();
    const KRReal ra = sqrt(fabs(s1));
    const KRReal rb = sqrt(fabs(s2));
    if (flipped) {
        v = -v;
        w = -w;
    }
    if (s1 < KRReal(0.0)) {
        point2 = InFigure(c + rb * w, unit);
        point3_ = InFigure(c + ra * v, unit);
    } else if (s2 > s1) {
        point2 = InFigure(c + rb * w, unit);
        point3_ = InFigure(c - ra * v, unit);
    } else {
        point2 = InFigure(c + ra * v, unit);
        point3_ = InFigure(c + rb * w, unit);
    }
    // Finite coefficients near the end of the double range can still overflow on the way.
    return IsNumber(point1) && IsNumber(point2) && IsNumber(point3_);
}

bool s_ellipse::set_parabola_from_coefficients(const KRReal& c0, const KRReal& c1, const KRReal& c2,
                                               const KRReal& c3, const KRReal& c4, const KRReal& c5, double unit)
{
    const KRReal& A = c0;
    const KRReal& C = c1;
    const KRReal& B = c2;
    quadratic_form m(c0, c1, c2, c3, c4, c5);

    transform t;
    if (fabs(B) >= kDegenerateInNumericConic) {
        const KRReal theta = atan(C * B.Reciprocal());
        t = cos_sin_rotation(cos(-theta), sin(-theta));
    } else if (fabs(A) < kDegenerateInNumericConic) {
        t = QuarterTurn();
    }
    m.transform_by(t);

    if (fabs(m.M[0][0]) < kDegenerateInNumericConic)
        return false;
    const KRReal inverse = m.M[0][0].Reciprocal();
    const KRReal p = m.M[0][2] * inverse;
    const KRReal q = m.M[1][2] * inverse;
    const KRReal r = m.M[2][2] * inverse;
    if (fabs(q) < kDegenerateInNumericConic)
        return false;

    const KRReal vertexY = (p * p - r) * (KRReal(2.0) * q).Reciprocal();
    const s_point vertex(-p, vertexY);
    const s_point focus(-p, vertexY - q * KRReal(0.5));
    const transform back = t.inverse();
    point1 = InFigure(back.apply_to_point(vertex), unit);
    point2 = InFigure(back.apply_to_point(focus), unit);
    return IsNumber(point1) && IsNumber(point2);
}

void s_ellipse::get_quadratic_form(quadratic_form& q) const
{
    q.set_coefficients(coefficients[0], coefficients[1], coefficients[2], coefficients[3], coefficients[4],
                       coefficients[5]);
}

void s_ellipse::flip_orientation()
{
    if (defined_by_points)
        return;
    flipped = flipped ? 0 : 1;
    if (!set_from_coefficients(coefficients[0], coefficients[1], coefficients[2], coefficients[3], coefficients[4],
                               coefficients[5]))
        kind = kind_unclassified;
}

bool s_ellipse::transform_by(const transform& t)
{
    quadratic_form q;
    get_quadratic_form(q);
    q.transform_by(t);
    const bool classified = set_from_coefficients(q.M[0][0], q.M[1][1], q.M[0][1], q.M[0][2], q.M[1][2], q.M[2][2]);
    coefficients[0] = q.M[0][0];
    coefficients[1] = q.M[1][1];
    coefficients[2] = q.M[0][1];
    coefficients[3] = q.M[0][2];
    coefficients[4] = q.M[1][2];
    coefficients[5] = q.M[2][2];
    if (!classified)
        kind = kind_unclassified;
    return classified;
}

KRReal s_ellipse::coefficient(int index) const
{
    if (index < 0 || index > 5)
        return KRReal(0.0);
    return coefficients[index];
}

void s_ellipse::scale_coefficients(KRReal factor)
{
    for (KRReal& c : coefficients)
        c = c * factor;
}

KRReal s_ellipse::proportion_factor(const s_ellipse& b) const
{
    KRReal k(1.0);
    int count = 0;
    bool negative = false;
    for (int i = 0; i < 6; ++i) {
        if (fabs(b.coefficients[i]) < kDegenerateInNumericConic || fabs(coefficients[i]) < kDegenerateInNumericConic)
            continue;
        const KRReal r = coefficients[i] * b.coefficients[i].Reciprocal();
        if (r < KRReal(0.0) && i < 3)
            negative = true;
        k = r * k;
        ++count;
    }
    if (count == 0)
        return KRReal(1.0);
    if (fabs(k) < kDegenerateInNumericConic)
        return k;
    const KRReal mean = pow(fabs(k), KRReal(count).Reciprocal());
    return negative ? -mean : mean;
}

s_ellipse conic_from_circle(const s_circle& c)
{
    const KRReal& cx = c.center.x;
    const KRReal& cy = c.center.y;
    return s_ellipse(1, 1, 0, -cx, -cy, cx * cx + cy * cy - c.radius * c.radius);
}

s_ellipse operator*(const transform& t, const s_ellipse& e)
{
    quadratic_form q;
    e.get_quadratic_form(q);
    q.transform_by(t);
    return s_ellipse(q);
}
