#pragma once

// A circle (or a point: radius 0) fixed by its distances from three known circles, points or
// lines. The unknown is the centre-radius triple (x, y, r). A condition on a circle is
// quadratic in the triple, and the difference of two such conditions is linear: a plane of
// (x, y, r) space; a condition on a line is linear from the start. So every combination
// reduces to three planes (one linear system) or two planes met with one remaining quadratic
// condition (at most two solutions, chosen by the branch word through a side test).
//
// Rows: a triple a and a right side p stand for a.(x, y, r) = p.
// - Circle condition for centre C, radius rc and signed radius k: |(x, y) - C| = |r - k|.
// - Line condition for the line (n, c), distance d, sign word s and radius word t:
//   n.(x, y) + c = s (r + d), or s d when t is 0 (the radius does not enter).
//
// Nothing throws: a configuration without a usable solution answers the unit circle at the
// origin with flag 1. Tests written "<" below are kind-aware, ">" by value.

#include "engine/geometry/NumericLine.h"

// The solution of three rows by elimination with partial pivoting; status 1 and (0, 0, 0)
// when any pivot, the last one included, is below 1e-30 in magnitude.
s_vector3D solve_linear3(s_vector3D a1, KRReal p1, s_vector3D a2, KRReal p2, s_vector3D a3, KRReal p3, int& status);
// The line common to two planes: direction D = a x b and the point X0 of it orthogonal to D.
// Parallel planes give D = 0 and status 1.
void intersect_planes3(s_vector3D a, KRReal p, s_vector3D b, KRReal q, s_vector3D& x0, s_vector3D& d, int& status);
// The planes' line met with |(x, y) - C| = R, the radius free: the count of solve_quadratic
// with S = X0 + t D for its roots (a double root in S1 only; with no root both are X0). With
// status 1 from the planes the answer is 0 and S1, S2 are not written.
int intersect_planes_cylinder(s_vector3D a, KRReal p, s_vector3D b, KRReal q, s_point c, KRReal R, s_vector3D& s1,
                              s_vector3D& s2, int& status);
// As intersect_planes_cylinder against |(x, y) - (c.x, c.y)|^2 - (r - c.z)^2 = e^2.
int intersect_planes_cone(s_vector3D a, KRReal p, s_vector3D b, KRReal q, s_vector3D c, KRReal e, s_vector3D& s1,
                          s_vector3D& s2, int& status);
// mode != 0: the cone |(x, y) - (c.x, c.y)| = |r - mode c.z|. mode 0: the cylinder of
// radius sqrt(c.z^2 + e^2) (that square itself when not above 1e-12) about (c.x, c.y).
int intersect_planes_quadric(s_vector3D a, KRReal p, s_vector3D b, KRReal q, s_vector3D c, KRReal e, int mode,
                             s_vector3D& s1, s_vector3D& s2, int& status);

// |(x, y) - Ci| = |r - si ri|: with positive radii si = -1 touches circle i from outside.
// Of two solutions with positive radius the branch chooses through side_of_orthogonal_circle;
// a single usable one is taken whatever the branch.
s_circle circle_touching_three_circles(s_point c1, KRReal r1, int s1, s_point c2, KRReal r2, int s2, s_point c3,
                                       KRReal r3, int s3, int branch, int& flag);
// |(x, y) - Ci| = |r + si ri| and the line condition (L, d, t, s3); two solutions count when
// their radius exceeds 1e-12, and the branch chooses through side_of_line_through_points.
s_circle circle_touching_two_circles_and_line(s_point c1, KRReal r1, int s1, s_point c2, KRReal r2, int s2, s_line l,
                                              KRReal d, int t, int s3, int branch, int& flag);
// |(x, y) - C1| = |r + s1 r1| and the line conditions (L1, d1, t1, s2), (L2, d2, t2, s3); the
// branch chooses through side_of_line_pair.
s_circle circle_touching_circle_and_two_lines(s_point c1, KRReal r1, int s1, s_line l1, KRReal d1, int t1, int s2,
                                              s_line l2, KRReal d2, int t2, int s3, int branch, int& flag);
// The one solution of three line conditions, whatever the sign of its radius; a singular
// system gives the circle (0, 0) of radius 0 with status 1.
s_circle circle_touching_three_lines(s_line l1, KRReal d1, int t1, int s1, s_line l2, KRReal d2, int t2, int s2,
                                     s_line l3, KRReal d3, int t3, int s3, int& status);

// +1 when P4 lies outside the circle orthogonal to the three given ones (about their radical
// centre), else -1. Centres on one line (cross product below 1e-6): the side of P4 from the
// line P1 P2, or P1 P3 when P2 is P1. A singular system answers +1. r4 is not used.
int side_of_orthogonal_circle(s_point p1, KRReal r1, s_point p2, KRReal r2, s_point p3, KRReal r3, s_point p4,
                              KRReal r4);
// -1 when P3 lies right of the direction P1 -> P2, else +1.
int side_of_line_through_points(s_point p1, s_point p2, s_point p3);
// -1 when Q - P points away from the lines' meeting point X ((X - P).(Q - P) < 0), else +1;
// for distinct parallels, -1 when Q - P turns clockwise from L1's normal.
int side_of_line_pair(s_point p, s_line l1, s_line l2, s_point q);
