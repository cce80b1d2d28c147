#pragma once

// Placing points and lines from known numeric values: feet, intersections, lines through
// points, parallels and rotated lines at signed distances, bisectors, mirror images and the
// line at given distances from two points. Pure functions; nothing is stored.
//
// Lines built here from points have unit normals; lines derived from a given line keep the
// length of its normal. The direction of a line with normal n is n's left normal. A fallback
// argument (the caller passes the target's current value) is used only in a degenerate case,
// so that a dragged figure keeps its place instead of jumping. Tests written "<" below are
// kind-aware, ">" by value; an indeterminate fails both.

#include "engine/geometry/NumericLine.h"

// Flag values written by intersect_lines and line_at_distances_from_points.
namespace construction_flag {
enum : int {
    Found = 0,
    // Parallel and distinct lines; or an impossible configuration of points and distances.
    Failed = 1,
};
} // namespace construction_flag

// The line through a whose normal is the left normal of b - a (direction from b towards a);
// when both coordinates of b - a are below 1e-12 the normal is copied from the fallback.
s_line line_through_points(const s_point& a, const s_point& b, const s_line& fallback);
// As line_through_points(P, Q) for orientation > 0, and with normal and constant negated
// otherwise; always through P.
s_line oriented_line_through_points(const s_point& p, const s_point& q, int orientation, const s_line& fallback);
// p - n (n.p + c); exact only for a unit normal.
s_point foot_of_perpendicular(const s_point& p, const s_line& line);
// The meeting point. When the normals' cross product is below 1e-6 the lines count as
// parallel: the answer is the foot of the fallback point on L1, and the flag is Failed
// unless the constants are within 1e-12 (so the same line with opposite orientation and a
// non-zero constant reports distinct parallels).
s_point intersect_lines(const s_line& l1, const s_line& l2, int& flag, const s_point& fallback);
// The points at signed distance d from the line: constant c - d.
s_line offset_line(const s_line& line, KRReal d);
// The line through P whose normal is L's turned counter-clockwise by the angle.
s_line rotated_line_through_point(const s_line& line, KRReal angle, const s_point& p);
// The same turned line moved so that P has signed distance d from it.
s_line rotated_line_at_distance(const s_line& line, KRReal angle, const s_point& p, KRReal d);
// A line of direction +-v with P at signed distance d.
s_line line_with_direction_at_distance(const s_vector& v, const s_point& p, KRReal d);
// The parallel to L with P at signed distance d.
s_line parallel_line_at_distance(const s_point& p, KRReal d, const s_line& line);
// Points equidistant from A and B, B on the positive side; for coincident points (max norm
// of B - A below 1e-12) the line through A with the fallback's normal.
s_line perpendicular_bisector(const s_point& a, const s_point& b, const s_line& fallback);
// The mirror image of p in the line.
s_point reflect_point(const s_point& p, const s_line& line);
// (u + v) normalised; u unchanged when u + v is below 1e-12 in max norm.
s_vector bisector_direction(const s_vector& u, const s_vector& v);
// The bisector on which the signed distances from the two oriented lines are equal; an
// orientation word -1 negates that line's normal. For meeting lines it runs along N1 + N2
// through their meeting point. For oppositely oriented parallels (N1 + N2 below 1e-12) it is
// the parallel midway between them, normal N1; same-orientation parallels get the line with
// normal left of N1 through the point midway between the lines on the perpendicular through
// the origin.
s_line angle_bisector(const s_line& l1, int o1, const s_line& l2, int o2);
// A line on which P1 has signed distance d1 and P2 signed distance d2; the branch word
// chooses between the two such lines (branch 1 and any other value). Both distances within
// 1e-12 of 0: the oriented line through P1 and P2. Coincident points: the parallel to the
// fallback at d1, or, when the distances differ, flag Failed and the fallback. Distances whose
// squared difference exceeds the points' squared separation by more than 1e-12: flag Failed
// and the fallback. Branch 1 with d2 within 1e-12 of 0 gives the other branch's line with
// normal and constant negated, so P1 is then at signed distance -d1.
s_line line_at_distances_from_points(const s_point& p1, KRReal d1, const s_point& p2, KRReal d2, int branch,
                                     int& flag, const s_line& fallback);
