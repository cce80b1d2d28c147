#pragma once

// The numeric kernel's positions and directions: small value types over the extended real,
// created and copied in great numbers by drawing, hit testing and constructions. They live
// in locals and members only; nothing here allocates, shares or throws. Degenerate input
// gives a defined value: a vector shorter than 1e-6 has length 0, normalises to (1, 0) and
// points at pi/2; non-finite coordinates flow through KRReal arithmetic.
//
// Comparisons follow the two KRReal flavours (see NumericTolerances.h): each operation
// below names the one it uses where the answer depends on it.

#include "engine/core/KRReal.h"

// The common base of every numeric geometric value (vectors, points, lines, circles,
// regions, transforms). It carries no data and no virtual operations: the values are plain
// structs, never deleted through the base.
struct s_geometry
{
};

class s_vector : public s_geometry
{
public:
    KRReal x;
    KRReal y;

    s_vector() = default;
    s_vector(KRReal xValue, KRReal yValue) : x(xValue), y(yValue) {}

    KRReal GetX() const { return x; }
    KRReal GetY() const { return y; }
    // x for 0, y for 1, a finite zero for any other index.
    KRReal coordinate(int index) const;

    // sqrt(x*x + y*y) when the squared length exceeds 1e-12 (by value), else exactly 0: an
    // indeterminate coordinate gives 0, an infinite one an infinite length.
    KRReal length() const;
    // max(|x|, |y|), |y| taken when greater by value.
    KRReal max_norm() const;
    // Scales to unit length in place; a vector whose length is not above 1e-12 becomes (1, 0).
    void normalize();
    s_vector normalized() const;
    // (-y, x) normalised: turned by +90 degrees. (1, 0) for a vector shorter than 1e-6.
    s_vector left_normal() const;

    bool operator+=(const s_vector& other);
    bool operator-=(const s_vector& other);
    bool operator*=(KRReal factor);
};

// A position rather than a direction; the same data, converting both ways by copying.
class s_point : public s_vector
{
public:
    s_point() = default;
    s_point(KRReal xValue, KRReal yValue) : s_vector(xValue, yValue) {}
    s_point(const s_vector& v) : s_vector(v) {}
};

// Three components, for the small linear systems of the circle constructions.
class s_vector3D : public s_geometry
{
public:
    KRReal x;
    KRReal y;
    KRReal z;

    s_vector3D() = default;
    s_vector3D(KRReal xValue, KRReal yValue, KRReal zValue) : x(xValue), y(yValue), z(zValue) {}

    // x, y, z for 0, 1, 2; a finite zero for any other index.
    KRReal coordinate(int index) const;
};

// The two ends of a segment-like value; what region clipping takes and returns.
struct s_point_pair
{
    s_point first;
    s_point second;

    s_point_pair() = default;
    s_point_pair(const KRReal& x1, const KRReal& y1, const KRReal& x2, const KRReal& y2)
        : first(x1, y1), second(x2, y2)
    {
    }
    s_point_pair(const s_point& firstPoint, const s_point& secondPoint) : first(firstPoint), second(secondPoint) {}

    s_point GetFirst() const { return first; }
    s_point GetSecond() const { return second; }
};

s_vector operator+(const s_vector& a, const s_vector& b);
s_vector operator-(const s_vector& a, const s_vector& b);
s_vector operator-(const s_vector& a);
s_vector operator*(KRReal s, const s_vector& a);
s_vector operator*(const s_vector& a, KRReal s);
// True when neither coordinate value differs (by value; kinds are not compared).
bool operator==(const s_vector& a, const s_vector& b);

KRReal dot_product(const s_vector& a, const s_vector& b);
// a.x * b.y - a.y * b.x: positive when b lies counter-clockwise of a.
KRReal cross_product(const s_vector& a, const s_vector& b);

s_vector3D operator+(const s_vector3D& a, const s_vector3D& b);
s_vector3D operator*(KRReal s, const s_vector3D& v);
s_vector3D cross_product(const s_vector3D& a, const s_vector3D& b);

// Direction angle in [0, 2 pi) from the engine's atan2 (accurate for nearly vertical
// vectors); the zero vector points at pi/2, straight down is 3 pi / 2.
KRReal vector_angle(const s_vector& v);
// The counter-clockwise turn from a to b, in [0, 2 pi).
KRReal angle_between(const s_vector& a, const s_vector& b);
// Length of p - q.
KRReal distance(const s_point& p, const s_point& q);
// Distance from p to the closed segment ab; a segment whose squared length is below 1e-20
// (kind-aware) counts as the point a.
KRReal segment_distance(const s_point& p, const s_point& a, const s_point& b);
// Unsigned angle at b between the legs ba and bc, in [0, pi]; 0 when a leg is shorter than
// 1e-8.
KRReal vertex_angle(const s_point& a, const s_point& b, const s_point& c);
// True when p lies on the closed segment ab within 1e-12 (kind-aware: never for non-finite
// input that makes the test indeterminate).
bool is_on_segment(const s_point& p, const s_point& a, const s_point& b);
// (1 - t) * a + t * b; t outside [0, 1] extrapolates.
s_point interpolate(const s_point& a, const s_point& b, double t);
// (a + b) * 0.5, without overflow for ends near the largest double.
s_point Midpoint(const s_point& a, const s_point& b);
// 1 above 1e-12 (by value), -1 below -1e-12 (kind-aware), else 0; an indeterminate gives 0.
int tolerant_sign(KRReal x);
