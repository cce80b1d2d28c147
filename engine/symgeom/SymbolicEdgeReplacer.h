#pragma once

// The graph rewriter of the symbolic engine and its eleven rules. Each rule replaces a
// pending constraint by an equivalent symbolic one between two other objects of its pattern
// (GraphRewriting.h explains patterns, matching and the one-run life of a replacement), with
// a value built from the symbolic values of the matched host edges; a host edge without a
// symbolic value gives its numeric value as a number.
//
// In each rule's pattern below, inc(X, Y) is an incidence, dist(X, Y) a distance and
// ang(X, Y) an angle edge; "host X" is the host object matched to pattern object X.

#include "engine/core/SymScalar.h"
#include "engine/solver/EdgeReplacer.h"
#include "engine/solver/GraphRewriting.h"

#include <cstdint>
#include <memory>
#include <vector>

// The distance from a circle's centre to a point on it becomes a SymRadius of the circle.
class sym_replace_dist_between_center_and_circumference_point
    : public replace_dist_between_center_and_circumference_point
{
public:
    // A SymRadius on host C carrying host D's value record.
    bool make_replacement() override;
};

// A circle of fixed radius: its centre on a line is the circle's incidence with the line.
// Pattern: point P, circle C, line L, I = inc(P, L), concentric(P, C); removed I; the
// replacement is SymIncidence(host C, host L).
class c_concentric_incidentl_rule : public edge_replacement_rule
{
public:
    c_concentric_incidentl_rule();
    // The base test, and host P carries the fixed-radius mark.
    bool conditions_hold() override;
    bool make_replacement() override;

    KRGObject point;
    KRGObject circle;
    KRGObject line;
    KRGObject incidence;
    KRGObject concentric;
};

// Three points A, B, C on one line with distances AB and BC: AC is their sum or difference,
// by the points' order on the line. Pattern: line L, points A, B, C, each on L, dist(A, B),
// dist(B, C); removed dist(B, C); the replacement is SymDistance(host A, host C).
class p_dp_dp_online_replacement_rule : public edge_replacement_rule
{
public:
    p_dp_dp_online_replacement_rule();
    bool make_replacement() override;

    KRGObject line;
    KRGObject a;
    KRGObject b;
    KRGObject c;
    KRGObject a_on_line;
    KRGObject b_on_line;
    KRGObject c_on_line;
    KRGObject ab;
    KRGObject bc;
};

// Angles L1 to L2 and L1 to L3 give the angle L2 to L3. Pattern: lines L1, L2, L3,
// ang(L1, L2), ang(L1, L3); removed ang(L1, L3); the replacement is SymAngle(host L2,
// host L3), measured from its first line to its second.
class line_angle_angle_replacement_rule : public edge_replacement_rule
{
public:
    line_angle_angle_replacement_rule();
    // The base test, and neither host angle is known.
    bool conditions_hold() override;
    bool make_replacement() override;

    KRGObject l1;
    KRGObject l2;
    KRGObject l3;
    KRGObject angle12;
    KRGObject angle13;
};

// A side of a rectangle has the length of the opposite side. Pattern: points P1 to P4,
// lines L1 to L4 with P1 on L4 and L1, P2 on L1 and L2, P3 on L2 and L3, P4 on L3 and L4,
// D = dist(P1, P2); removed D; the replacement is SymDistance(host P3, host P4).
class rectangle_side_length_replacement_rule : public edge_replacement_rule
{
public:
    rectangle_side_length_replacement_rule();
    // The base test, and is_rectangle.
    bool conditions_hold() override;
    bool make_replacement() override;

    // At least three of the corners (L1, L2), (L2, L3), (L3, L4), (L4, L1) of the host lines
    // are right angles.
    bool is_rectangle() const;
    // The first edge from x to y is an angle edge whose value is exactly pi/2 or 3pi/2: near
    // it by the cached value, and the difference evaluates to the number 0.
    static bool has_right_angle(const gobject* x, const gobject* y);

    KRGObject p[4];
    KRGObject l[4];
    KRGObject side;
};

// A line through two neighbouring corners of a regular n-gon is a side of the n-gon.
// Pattern: points P1, P2, line L, n-gon N (bare), inc(P1, L), inc(P2, L), the corner edges
// of P1 and P2 on N; removed inc(P1, L); the replacement is gngon_side(host L, host N).
class l_through_two_ngon_points_rule : public edge_replacement_rule
{
public:
    l_through_two_ngon_points_rule();
    // The base test, and the host corner indices differ by exactly 1 (the closing side from
    // the last corner to corner 0 does not qualify).
    bool conditions_hold() override;
    bool make_replacement() override;

    KRGObject p1;
    KRGObject p2;
    KRGObject line;
    KRGObject ngon;
    KRGObject p1_on_line;
    KRGObject p2_on_line;
    KRGObject corner1;
    KRGObject corner2;
};

// Two lines through the same two points are one line: an angle from the first is an angle
// from the second. Pattern: points P1, P2, lines L1, L2, L3, P1 and P2 each on L1 and L2,
// A = ang(L1, L3); removed A; the replacement is SymAngle(host L2, host L3), measured from
// its first line to its second.
class angle_to_same_line_replacement_rule : public edge_replacement_rule
{
public:
    angle_to_same_line_replacement_rule();
    bool make_replacement() override;

    KRGObject p1;
    KRGObject p2;
    KRGObject l1;
    KRGObject l2;
    KRGObject l3;
    KRGObject incidences[4];
    KRGObject angle;
};

// The segments of a congruence have one length. Pattern: points P1 to P4, segments
// S1 = (P1, P2) and S2 = (P3, P4) (not in the pattern graph), K = congruence of S1 and S2
// with its four implied distance edges, D = dist(P1, P2); removed D; the replacement is
// SymDistance(host P3, host P4).
class congruent_distance_replacement_rule : public edge_replacement_rule
{
public:
    congruent_distance_replacement_rule();
    // The base test, and host P3 and P4 are the ends of one of host K's segments.
    bool conditions_hold() override;
    bool make_replacement() override;

    KRGObject p[4];
    KRGObject s1;
    KRGObject s2;
    KRGObject congruence;
    KRGObject side;
};

// A circle through a point of a line whose radius to that point is perpendicular to the line
// touches the line there: the textbook way to draw an inscribed circle. Pattern: circle C,
// its centre I (concentric(I, C)) and its point T (inc(T, C)), line L with inc(T, L), line S
// through I and T (inc(I, S), inc(T, S)), A = ang(S, L) a right angle; removed A; the
// replacement is SymTangency(host C, host L). The line through the centre and the touching
// point is then perpendicular to the tangent by itself.
class radius_perpendicular_at_touch_point_rule : public edge_replacement_rule
{
public:
    radius_perpendicular_at_touch_point_rule();
    // The base test, and host A asks for exactly a right angle.
    bool conditions_hold() override;
    bool make_replacement() override;

    KRGObject circle;
    KRGObject centre;
    KRGObject touch;
    KRGObject line;
    KRGObject radius;
    KRGObject angle;
};

// A trapezoid from its four sides: the diagonal follows from them. Pattern: points A, B, C,
// D, lines S = AB and T = CD (inc(A, S), inc(B, S), inc(C, T), inc(D, T)), dist(A, B),
// dist(C, D), dist(D, A), dist(B, C), P = ang(S, T) a parallel; removed P; the replacement
// is SymDistance(host A, host C). With the bases L = |AB|, l = |CD|, the legs q = |BC|,
// v = |DA| and D's offset along AB x = ((L - l)^2 - q^2 + v^2) / (2 (L - l)), the diagonal is
// |AC| = sqrt(l^2 + 2 x l + v^2). Only for a trapezoid drawn convex with bases of different
// lengths, A, B, C, D in turn: C and D are then rebuilt on the drawn side, where CD is
// parallel to AB again.
class trapezoid_diagonal_rule : public edge_replacement_rule
{
public:
    trapezoid_diagonal_rule();
    // The base test, host P asks for exactly parallel lines, the drawn figure is convex in
    // the order A, B, C, D, and the bases differ.
    bool conditions_hold() override;
    bool make_replacement() override;

    KRGObject p[4];
    KRGObject base;
    KRGObject top;
    KRGObject ab;
    KRGObject cd;
    KRGObject da;
    KRGObject bc;
    KRGObject parallel;
};

// A quadrilateral inscribed in a circle, from its four sides: its diagonal follows from
// them (Ptolemy's and the cosine rule). Pattern: circle K with its centre O (concentric(O, K)),
// points A, B, C, D on K, dist(A, B), dist(B, C), dist(C, D), dist(D, A); removed inc(D, K);
// the replacement is SymDistance(host A, host C) of
// sqrt((|AB| |CD| + |BC| |DA|) (|AB| |DA| + |BC| |CD|) / (|AB| |BC| + |CD| |DA|)).
// Only for a quadrilateral drawn convex, A, B, C, D in turn; D is then rebuilt from C and A
// on the drawn side, which is on the circle through A, B and C.
class cyclic_quadrilateral_diagonal_rule : public edge_replacement_rule
{
public:
    cyclic_quadrilateral_diagonal_rule();
    // The base test and the drawn figure convex in the order A, B, C, D.
    bool conditions_hold() override;
    bool make_replacement() override;

    KRGObject p[4];
    KRGObject circle;
    KRGObject side[4];
};

// The rewriter the symbolic engine installs: tries its rules, in table order, on every
// pending edge of the graph until one rewrites.
class SymbolicEdgeReplacer : public EdgeReplacer
{
public:
    SymbolicEdgeReplacer();
    ~SymbolicEdgeReplacer() override;

    bool replace(constraint_engine& engine) override;
    // The rules in table order on one host edge; true at the first that rewrites.
    bool try_rules(constraint_engine& engine, edge* hostEdge);

    const std::int32_t rule_count = 11;
    std::vector<std::unique_ptr<edge_replacement_rule>> rules;
};
