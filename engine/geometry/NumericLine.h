#pragma once

// Infinite lines in normal form and circles by centre and radius, with the measures between
// lines, points and circles. A line (n, c) is the set of points p with n.p + c = 0; it is
// oriented, its normal pointing to the side where n.p + c is positive. It is normalised when
// |n| = 1: then n.p + c is the signed Euclidean distance of p, otherwise that distance scaled
// by |n|. Lines from two points, from s_line::normalize and from transforms are normalised;
// lines from three numbers need not be. A circle's radius is stored as given, sign included.

#include "engine/geometry/NumericVector.h"

class s_line : public s_geometry
{
public:
    s_vector normal;
    KRReal c;

    // Normal (1, 0), constant 0: the y axis, oriented towards +x.
    s_line() : normal(1, 0), c(0.0) {}
    s_line(KRReal a, KRReal b, KRReal constant) : normal(a, b), c(constant) {}
    s_line(const s_vector& n, KRReal constant) : normal(n), c(constant) {}
    // The line with normal n through p.
    s_line(const s_vector& n, const s_point& p);
    // Two points would be taken as a normal and a point: the line through two points is
    // line_through_points.
    s_line(const s_point& p, const s_point& q) = delete;

    s_vector GetNormal() const { return normal; }
    // -c * n: the foot of the origin when the line is normalised.
    s_point GetFootPoint() const;
    // The foot point moved along the direction (b, -a), one unit for a normalised line.
    s_point GetSecondPoint() const;
    // Scales normal and constant to a unit normal in place, keeping the orientation; a normal
    // whose length is below 1e-8 (any normal shorter than 1e-6) leaves the line unchanged.
    void normalize();
    // (-a, -b, -c): the same points, opposite orientation.
    s_line opposite() const;
};

class s_circle : public s_geometry
{
public:
    s_point center;
    KRReal radius;

    // The unit circle at the origin.
    s_circle() : center(), radius(1.0) {}
    s_circle(KRReal cx, KRReal cy, KRReal r) : center(cx, cy), radius(r) {}
    s_circle(const s_point& centre, KRReal r) : center(centre), radius(r) {}

    s_point GetCenter() const { return center; }
    // (cx, cy, cx^2 + cy^2 - r^2): the circle as a point of (x, y, power) space.
    s_vector3D power_coordinates() const;
};

// n.p + c.
KRReal signed_distance(const s_point& p, const s_line& line);
// 0 when the lines meet or coincide; for distinct parallels (normals' cross product below
// 1e-6, constants at least 1e-12 apart) the signed distance of L1's foot of the origin from
// L2: for normalised lines their distance, positive when L1 lies on L2's positive side.
KRReal line_distance(const s_line& l1, const s_line& l2);
// The counter-clockwise angle from L1's normal to L2's, in [0, 2 pi).
KRReal angle_between(const s_line& l1, const s_line& l2);
// The direction angle of the line's normal, in [0, 2 pi).
KRReal line_angle(const s_line& line);

// |signed distance of the centre| - radius.
KRReal line_circle_gap(const s_line& line, const s_circle& circle);
// Positive for disjoint outlines (outside each other or nested), about 0 for touching
// circles, negative for crossing ones. Cases tested in order with tolerance 1e-12, by value:
// apart, second inside first, first inside second, crossing.
KRReal circle_circle_gap(const s_circle& c1, const s_circle& c2);
// How the circle meets the segment from a to b: 0, 1 (tangent, q1 the touching point) or 2.
// Only the crossing nearer to a is tested against the segment: 2 means that one lies on it;
// q1 is it and q2 the other crossing of the line through a and b, which may lie beyond b.
// When the nearer crossing is off the segment the answer is 0 and nothing is written, so a
// caller looking for a single crossing asks again with the ends swapped.
int circle_segment_intersections(const s_point& a, const s_point& b, const s_circle& circle, s_point& q1,
                                 s_point& q2);
