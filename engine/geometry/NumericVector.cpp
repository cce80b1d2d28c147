#include "engine/geometry/NumericVector.h"

#include "engine/geometry/NumericTolerances.h"

#include <numbers>

namespace {

constexpr double kTwoPiInNumericVector = 2.0 * std::numbers::pi;

} // namespace

KRReal s_vector::coordinate(int index) const
{
    if (index == 0)
        return x;
    if (index == 1)
        return y;
    return KRReal(0.0);
}

KRReal s_vector::length() const
{
    const KRReal squared = x * x + y * y;
    if (squared > KRReal(geometry_tolerance::Zero))
        return sqrt(squared);
    return KRReal(0.0);
}

KRReal s_vector::max_norm() const
{
    KRReal r = fabs(x);
    const KRReal ay = fabs(y);
    if (ay > r)
        r = ay;
    return r;
}

void s_vector::normalize()
{
    const KRReal l = length();
    if (l > KRReal(geometry_tolerance::Zero)) {
        const KRReal f = KRReal(1.0) * l.Reciprocal();
        x = x * f;
        y = y * f;
    } else {
        x = KRReal(1.0);
        y = KRReal(0.0);
    }
}

s_vector s_vector::normalized() const
{
    s_vector copy(*this);
    copy.normalize();
    return copy;
}

s_vector s_vector::left_normal() const
{
    return s_vector(-y, x).normalized();
}

bool s_vector::operator+=(const s_vector& other)
{
    x = x + other.x;
    y = y + other.y;
    return true;
}

bool s_vector::operator-=(const s_vector& other)
{
    x = x - other.x;
    y = y - other.y;
    return true;
}

bool s_vector::operator*=(KRReal factor)
{
    x = factor * x;
    y = factor * y;
    return true;
}

KRReal s_vector3D::coordinate(int index) const
{
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        return KRReal(0.0);
    }
}

s_vector operator+(const s_vector& a, const s_vector& b)
{
    return s_vector(a.x + b.x, a.y + b.y);
}

s_vector operator-(const s_vector& a, const s_vector& b)
{
    return s_vector(a.x - b.x, a.y - b.y);
}

s_vector operator-(const s_vector& a)
{
    return s_vector(-a.x, -a.y);
}

s_vector operator*(KRReal s, const s_vector& a)
{
    return s_vector(s * a.x, s * a.y);
}

s_vector operator*(const s_vector& a, KRReal s)
{
    return s_vector(s * a.x, s * a.y);
}

bool operator==(const s_vector& a, const s_vector& b)
{
    // By the stored numbers alone, kinds aside.
    return a.x.value == b.x.value && a.y.value == b.y.value;
}

KRReal dot_product(const s_vector& a, const s_vector& b)
{
    return a.x * b.x + a.y * b.y;
}

KRReal cross_product(const s_vector& a, const s_vector& b)
{
    return a.x * b.y - a.y * b.x;
}

s_vector3D operator+(const s_vector3D& a, const s_vector3D& b)
{
    return s_vector3D(a.x + b.x, a.y + b.y, a.z + b.z);
}

s_vector3D operator*(KRReal s, const s_vector3D& v)
{
    return s_vector3D(s * v.x, s * v.y, s * v.z);
}

s_vector3D cross_product(const s_vector3D& a, const s_vector3D& b)
{
    return s_vector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

KRReal vector_angle(const s_vector& v)
{
    KRReal a = atan2(v.y, v.x);
    if (a < KRReal(0.0))
        a = a + KRReal(kTwoPiInNumericVector);
    return a;
}

KRReal angle_between(const s_vector& a, const s_vector& b)
{
    KRReal turn = vector_angle(b) - vector_angle(a);
    if (turn < KRReal(0.0))
        turn = turn + KRReal(kTwoPiInNumericVector);
    return turn;
}

KRReal distance(const s_point& p, const s_point& q)
{
    return (p - q).length();
}

KRReal segment_distance(const s_point& p, const s_point& a, const s_point& b)
{
    const s_vector d = a - p;
    const s_vector e = b - a;
    const KRReal lengthSquared = e.x * e.x + e.y * e.y;
    if (lengthSquared < KRReal(geometry_tolerance::SquaredLength))
        return sqrt(d.x * d.x + d.y * d.y);
    // The parameter of the foot of p on the line through a and b, clamped to the segment.
    KRReal t = -(e.y * d.y + e.x * d.x) * lengthSquared.Reciprocal();
    if (t < KRReal(0.0))
        t = KRReal(0.0);
    else if (t > KRReal(1.0))
        t = KRReal(1.0);
    const KRReal fx = d.x + t * e.x;
    const KRReal fy = d.y + t * e.y;
    return sqrt(fx * fx + fy * fy);
}

KRReal vertex_angle(const s_point& a, const s_point& b, const s_point& c)
{
    const s_vector u = a - b;
    const s_vector v = c - b;
    const KRReal lu = u.length();
    const KRReal lv = v.length();
    const KRReal tiny(geometry_tolerance::Degenerate);
    if (fabs(lu) < tiny || fabs(lv) < tiny)
        return KRReal(0.0);
    const KRReal cosine = dot_product(u, v) * (lu * lv).Reciprocal();
    if (cosine >= KRReal(1.0))
        return KRReal(0.0);
    if (cosine <= KRReal(-1.0))
        return KRReal(std::numbers::pi);
    return acos(cosine);
}

bool is_on_segment(const s_point& p, const s_point& a, const s_point& b)
{
    const KRReal excess = distance(p, a) + distance(p, b) - distance(a, b);
    return fabs(excess) <= KRReal(geometry_tolerance::Zero);
}

s_point interpolate(const s_point& a, const s_point& b, double t)
{
    const KRReal u(1.0 - t);
    const KRReal w(t);
    return s_point(a.x * u + b.x * w, a.y * u + b.y * w);
}

s_point Midpoint(const s_point& a, const s_point& b)
{
    // Halved before the sum, so that two ends near the largest double do not overflow.
    const KRReal half(0.5);
    return s_point(a.x * half + b.x * half, a.y * half + b.y * half);
}

int tolerant_sign(KRReal x)
{
    if (x > KRReal(geometry_tolerance::Zero))
        return 1;
    if (x < KRReal(-geometry_tolerance::Zero))
        return -1;
    return 0;
}
