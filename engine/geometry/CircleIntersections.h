#pragma once

// Placing a point at prescribed distances from one or two known points or lines: the meeting
// points of two circles, of a circle and a line, and of offset lines. Where two solutions
// exist a branch word (+1 or -1, used as a factor) chosen by the caller picks one, so a
// solution keeps its side from one solve to the next; where the answer is not unique for
// another reason a reference point (the target's current position) picks the natural one.
// Impossible configurations still answer a point and report through the flag. Tests written
// "<" below are kind-aware, ">" by value.

#include "engine/geometry/NumericConstructions.h"

// Flag values of intersect_circles and intersect_circle_line.
namespace circle_flag {
enum : int {
    Found = 0,
    NoSolution = -1,
};
} // namespace circle_flag

// P + d * unit(Q - P); (1, 0) stands for the direction when Q is (nearly) P. Q itself when it
// is at distance d from P to a few units in the last place.
s_point point_at_distance(const s_point& p, KRReal d, const s_point& q);
// The point nearest P among those at signed distance d from the line.
s_point foot_on_offset_line(const s_line& line, KRReal d, const s_point& p);
// A meeting point of the circles (P1, r1) and (P2, r2). Branch +1 gives the one left of the
// direction P1 -> P2, -1 the one right of it. Concentric centres (within 1e-12): the point of
// the first circle towards Q, flag NoSolution unless the radii agree within 1e-12. Touching
// circles (the centre distance within 1e-12 of r1 + r2 or |r1 - r2|): the touching point,
// whatever the branch. Circles that do not meet (squared half-chord below 1e-12): (0, 0) and
// flag NoSolution.
s_point intersect_circles(const s_point& p1, KRReal r1, const s_point& p2, KRReal r2, int branch, int& flag,
                          const s_point& q);
// A meeting point of the circle (P, r) and the line: the foot of P moved by the half-chord
// along the line's direction (its normal's left normal) times the branch. A tangent within
// 1e-12 gives the foot; a line farther than r gives the foot and flag NoSolution.
s_point intersect_circle_line(const s_point& p, KRReal r, const s_line& line, int branch, int& flag);
// The point at signed distance d1 from L1 and d2 from L2; for parallels the foot of Q on the
// first offset line, with intersect_lines' flag (construction_flag).
s_point point_at_distances_from_lines(const s_line& l1, KRReal d1, const s_line& l2, KRReal d2, int& flag,
                                      const s_point& q);
// The point at distance r from P and signed distance d from the line, as intersect_circle_line.
s_point point_at_distances_from_point_and_line(const s_point& p, KRReal r, const s_line& line, KRReal d, int branch,
                                               int& flag);
