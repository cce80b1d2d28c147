#pragma once

// The numeric steps that fix a line vertex (a gline or gsegment) from known constraints: at
// distances from two circs (a common tangent), at an angle to a known line (through a circ
// at a distance, or turning about its crossing with the reference), with a given direction
// (through a circ at a distance, or through its anchor), at a distance from one known
// object, parallel to a known line at a distance, and from an equation. Each records at
// pick_branch the signs and the sense of normal of the current figure and computes the one
// line that matches them, so that the figure stays on its branch and the target keeps its
// orientation.
//
// Failure (a non-finite value, direction or coefficient, a known of the wrong kind, no common
// tangent) invalidates the target, which keeps its last value; only construct_l_d_d can tell
// the planner beforehand (solvable).

#include "engine/constructions/CircOneDistance.h"
#include "engine/solver/Construction.h"

class gline;

// A line at signed distances from two known circs: a common tangent of circles about them.
class construct_l_d_d : public construction
{
public:
    construct_l_d_d(gobject* targetObject, edge* first, edge* second);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    bool solvable() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    // +1 when the target's normal points along the left normal of the direction from the
    // first known centre to the second (the normal (1, 0) for coincident centres).
    int orientation = 1;
    int sign1 = -1;
    int sign2 = -1;
    KRGObject edge1;
    KRGObject edge2;
    KRGObject known1;
    KRGObject known2;

private:
    void bind();
    // 0 found, 1 no such line or a known that is not a circ, 2 a non-finite distance.
    int locate(s_line& line) const;

    KRGObject target_;
};

// A line at an angle to a known line and at a distance from a known circ. Planned first.
class construct_l_a_d : public construction
{
public:
    construct_l_a_d(gobject* targetObject, edge* angle, edge* distance);

    bool has_priority() const override { return true; }
    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    int sign = -1;
    // 1: the reference normal turns counter-clockwise by the angle, 0: clockwise.
    int angle_sense = 0;
    KRGObject angle_edge;
    KRGObject distance_edge;
    KRGObject reference;
    KRGObject known;

private:
    void bind();

    KRGObject target_;
};

// A line at an angle to a known line, turning about its crossing with it; one freedom left.
class construct_l_a : public construction
{
public:
    // The reference stays empty until the first pick_branch.
    construct_l_a(gobject* targetObject, edge* angle);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    int remaining_freedom() const override { return 1; }
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    int angle_sense = 0;
    KRGObject angle_edge;
    KRGObject reference;

private:
    KRGObject target_;
};

// A line of a given direction at a distance from a known circ.
class construct_l_dir_d : public construction
{
public:
    construct_l_dir_d(gobject* targetObject, edge* direction, edge* distance);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    int sign = -1;
    int orientation = 1;
    KRGObject direction_edge;
    KRGObject distance_edge;
    KRGObject known;

private:
    void bind();

    KRGObject target_;
};

// A line of a given direction through its anchor point; one freedom left.
class construct_l_dir : public construction
{
public:
    construct_l_dir(gobject* targetObject, edge* direction);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    int remaining_freedom() const override { return 1; }
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    int orientation = 1;
    KRGObject direction_edge;

private:
    KRGObject target_;
};

// A line at a distance from one known object, keeping its normal (a known circ) or parallel
// to it (a known line); one freedom left. Readiness, invalidation and marking are those of
// the circ step: edge1 is the distance edge, known1 the known, side1 the constraint's sign.
class construct_l_d : public construct_c_d
{
public:
    construct_l_d(gobject* targetObject, edge* distance);

    void compute() override;
};

// A line parallel to a known line at the distance of a two-freedom distance constraint, on
// the recorded side and with the target's sense of normal. Readiness and invalidation are
// those of the circ step (edge1 the distance edge, known1 the reference line).
class construct_l_parallel_d : public construct_c_d
{
public:
    construct_l_parallel_d(gobject* targetObject, edge* distance);

    void compute() override;
    void mark_target() override;
    int remaining_freedom() const override { return 0; }
    void pick_branch() override;

    // +1 when the target's anchor lies on the positive side of the reference.
    int side = -1;
    bool same_normal = true;

private:
    void record();
};

// A line from an equation constraint, keeping the target's sense of normal.
class construct_l_equation : public construction
{
public:
    construct_l_equation(gobject* targetObject, edge* equation);

    int ready() const override { return 1; }
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject equation_edge;
    // The equation's normal points against the target's current one.
    bool flipped = false;

private:
    void record();

    KRGObject target_;
};
