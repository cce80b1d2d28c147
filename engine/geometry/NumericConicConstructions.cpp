#include "engine/geometry/NumericConicConstructions.h"

#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericTolerances.h"
#include "engine/geometry/QuadraticRoots.h"

namespace {

const KRReal kZeroInNumericConicConstructions(geometry_tolerance::Zero);

// The six entries of a form, in entry order.
struct Entries
{
    KRReal v[6];
};

Entries EntriesOf(const quadratic_form& q)
{
    Entries e;
    for (int i = 0; i < 6; ++i)
        e.v[i] = quadratic_form_entry(q, i);
    return e;
}

quadratic_form LinePairForm(const s_line& l1, const s_line& l2)
{
    KRReal c[6];
    line_pair_form(l1, l2, c[0], c[1], c[2], c[3], c[4], c[5]);
    return quadratic_form(c[0], c[1], c[2], c[3], c[4], c[5]);
}

s_line Through(const s_point& a, const s_point& b)
{
    return line_through_points(a, b, s_line());
}

// The max norm of p - q is below 1e-12: q is p's mirror partner.
bool Coincide(const s_point& p, const s_point& q)
{
    return (p - q).max_norm() < kZeroInNumericConicConstructions;
}

s_point Mirror(const s_point& m, const s_point& p)
{
    return KRReal(2.0) * m - p;
}

} // namespace

void line_pair_form(const s_line& l1, const s_line& l2, KRReal& xx, KRReal& yy, KRReal& xy, KRReal& x, KRReal& y,
                    KRReal& constant)
{
    const s_vector& n1 = l1.normal;
    const s_vector& n2 = l2.normal;
    const KRReal half(0.5);
    xx = n1.x * n2.x;
    yy = n1.y * n2.y;
    xy = half * (n1.x * n2.y + n1.y * n2.x);
    x = half * (n1.x * l2.c + l1.c * n2.x);
    y = half * (n1.y * l2.c + l1.c * n2.y);
    constant = l1.c * l2.c;
}

KRReal quadratic_form_entry(const quadratic_form& q, int index)
{
    switch (index) {
    case 0:
        return q.M[0][0];
    case 1:
        return q.M[1][1];
    case 2:
        return q.M[0][1];
    case 3:
        return q.M[0][2];
    case 4:
        return q.M[1][2];
    case 5:
        return q.M[2][2];
    default:
        return KRReal().SetKind(KRReal::Indeterminate);
    }
}

KRReal pencil_parameter(const quadratic_form& e, const quadratic_form& f, const quadratic_form& g)
{
    const Entries E = EntriesOf(e);
    const Entries F = EntriesOf(f);
    const Entries G = EntriesOf(g);
    KRReal sff(0.0), sgg(0.0), sfg(0.0), sfe(0.0), sge(0.0);
    for (int i = 0; i < 6; ++i) {
        sff = sff + F.v[i] * F.v[i];
        sgg = sgg + G.v[i] * G.v[i];
        sfg = sfg + F.v[i] * G.v[i];
        sfe = sfe + F.v[i] * E.v[i];
        sge = sge + G.v[i] * E.v[i];
    }
    const KRReal det = sfg * sfg - sff * sgg;
    if (fabs(det) < kZeroInNumericConicConstructions)
        return KRReal(1.0);
    return (sgg * sfe - sge * sfg) * det.Reciprocal();
}

int intersect_conic_line(const quadratic_form& q, KRReal a, KRReal b, KRReal c, s_point& s1, s_point& s2,
                         int& status)
{
    lq_rows L;
    lq_vector r;
    lq_quadric Q;
    lq_vector W;
    lq_vector first;
    lq_vector second;
    L[1][1] = a;
    L[1][2] = b;
    r[1] = -c;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Q[i + 1][j + 1] = q.M[i][j];
    status = 0;
    const int count = solve_linear_quadratic_system(2, L, r, first, second, status, Q, 0, W);
    if (status != 0)
        return count;
    if (count == 2)
        s2 = s_point(second[1], second[2]);
    if (count >= 1)
        s1 = s_point(first[1], first[2]);
    return count;
}

s_ellipse conic_from_line_pairs_and_point(const s_line& l1, const s_line& l2, const s_line& l3, const s_line& l4,
                                          const s_point& p)
{
    const KRReal w1 = signed_distance(p, l1);
    const KRReal w2 = signed_distance(p, l2);
    const KRReal w3 = signed_distance(p, l3);
    const KRReal w4 = signed_distance(p, l4);
    const Entries q0 = EntriesOf(LinePairForm(l1, l3));
    const Entries q1 = EntriesOf(LinePairForm(l2, l4));
    const KRReal k0 = w2 * w4;
    const KRReal k1 = w1 * w3;
    KRReal r[6];
    for (int i = 0; i < 6; ++i)
        r[i] = k0 * q0.v[i] - k1 * q1.v[i];
    return s_ellipse(r[0], r[1], r[2], r[3], r[4], r[5]);
}

s_ellipse conic_through_five_points(const s_point& a, const s_point& b, const s_point& c, const s_point& d,
                                    const s_point& p)
{
    return conic_from_line_pairs_and_point(Through(a, b), Through(b, c), Through(c, d), Through(d, a), p);
}

s_ellipse conic_from_line_pairs_nearest(const s_line& l1, const s_line& l2, const s_line& l3, const s_line& l4,
                                        const quadratic_form& g)
{
    const quadratic_form f0 = LinePairForm(l1, l3);
    const quadratic_form f1 = LinePairForm(l2, l4);
    const KRReal lambda = pencil_parameter(f0, f1, g);
    const Entries q0 = EntriesOf(f0);
    const Entries q1 = EntriesOf(f1);
    KRReal r[6];
    for (int i = 0; i < 6; ++i)
        r[i] = q0.v[i] + lambda * q1.v[i];
    return s_ellipse(r[0], r[1], r[2], r[3], r[4], r[5]);
}

s_ellipse conic_through_four_points_nearest(const s_point& a, const s_point& b, const s_point& c, const s_point& d,
                                            const quadratic_form& g)
{
    return conic_from_line_pairs_nearest(Through(a, b), Through(b, c), Through(c, d), Through(d, a), g);
}

s_ellipse conic_from_foci_and_semi_axis(const s_point& f1, const s_point& f2, KRReal b, int kind)
{
    const s_point m = KRReal(0.5) * (f1 + f2);
    const s_vector u = (f2 - f1).normalized();
    const s_vector w = u.left_normal();
    const KRReal c = distance(f1, m);
    const KRReal a2 = kind == kind_ellipse ? b * b + c * c : c * c - b * b;
    const KRReal a = sqrt(a2);
    return s_ellipse(m, m + a * u, m + b * w, kind);
}

s_ellipse conic_from_foci_and_point(const s_point& f1, const s_point& f2, const s_point& p, int kind)
{
    const KRReal d1 = distance(p, f1);
    const KRReal d2 = distance(p, f2);
    const KRReal c = KRReal(0.5) * distance(f1, f2);
    KRReal a;
    KRReal b2;
    if (kind == kind_ellipse) {
        a = KRReal(0.5) * (d1 + d2);
        b2 = a * a - c * c;
    } else {
        a = KRReal(0.5) * fabs(d1 - d2);
        b2 = c * c - a * a;
    }
    return conic_from_foci_and_semi_axis(f1, f2, sqrt(b2), kind);
}

s_ellipse central_conic_through_three_points(const s_point& m, const s_point& a, const s_point& b, const s_point& c,
                                             const s_ellipse& g)
{
    const s_point a2 = Mirror(m, a);
    const s_point b2 = Mirror(m, b);
    const s_point c2 = Mirror(m, c);
    s_point d;
    bool fourOnly = true;
    if (Coincide(a2, b))
        d = c2;
    else if (Coincide(a2, c))
        d = b2;
    else if (Coincide(b2, c))
        d = a2;
    else
        fourOnly = false;
    if (fourOnly) {
        quadratic_form q;
        g.get_quadratic_form(q);
        return conic_through_four_points_nearest(a, b, c, d, q);
    }
    return conic_through_five_points(a, b, c, a2, b2);
}

s_ellipse central_conic_through_two_points(const s_point& m, const s_point& a, const s_point& b, const s_ellipse& g)
{
    const s_point a2 = Mirror(m, a);
    const s_point b2 = Mirror(m, b);
    if (Coincide(a2, b)) {
        s_point f1;
        s_point f2;
        g.get_foci(f1, f2);
        const s_vector o = f1 - g.point1;
        return conic_from_foci_and_point(m + o, m - o, a, g.kind);
    }
    quadratic_form q;
    g.get_quadratic_form(q);
    return conic_through_four_points_nearest(a, b, a2, b2, q);
}

s_ellipse make_s_ellipse(const s_point& focus, const s_point& vertex)
{
    return s_ellipse(focus, vertex);
}
