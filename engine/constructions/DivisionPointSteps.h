#pragma once

// The steps of a segment-division vertex (gmidpoint, gproportionalpoint): they fix one of its
// three points from the other two, the dividing point from the ends or an end from the
// dividing point and the other end, so that the relation runs in any direction. The
// proportional step reads the vertex's proportion at every compute: a changed proportion
// takes effect on the next run without a new plan.
//
// Failure: a proportion that is not finite, or that puts a division within 1e-8 of zero
// (t for the second end, 1 - t for the first), invalidates the target, which keeps its last
// point. The twins give the same expressions the numbers come from, so the symbolic point
// evaluates to the numeric one; the proportional twin writes its expression even after a
// numeric failure, and fails only for a proportion that is literally 0 or 1.

#include "engine/constructions/SymTwin.h"
#include "engine/solver/Construction.h"

class construct_mid_point : public construction
{
public:
    // targetIsMidpoint 1: the target is the midpoint of first and second; 0: first is the
    // midpoint, second one end and the target the other end.
    construct_mid_point(gobject* firstPoint, gobject* secondPoint, gobject* targetPoint, int targetIsMidpoint);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    KRGObject target() const override { return target_; }

    KRGObject first;
    KRGObject second;
    int target_is_midpoint;

protected:
    void store(const s_point& p);

    KRGObject target_;
};

class construct_proportional_point : public construct_mid_point
{
public:
    // The role says which point of the vertex the target is: 2 the dividing point
    // P = (1 - t) E1 + t E2, from first = E1 and second = E2; 1 the second end, from
    // first = P and second = E1; 0 the first end, from first = P and second = E2.
    construct_proportional_point(gobject* firstPoint, gobject* secondPoint, gobject* targetPoint,
                                 gobject* proportionVertex, int targetRole);

    void compute() override;

    KRGObject proportion_vertex;
    int target_role;

protected:
    // The vertex's proportion; indeterminate when the vertex is not a proportional point.
    KRReal proportion() const;
};

class SymConstructMidpoint : public SymTwin<construct_mid_point>
{
public:
    using SymTwin<construct_mid_point>::SymTwin;

protected:
    bool ComputeSymbolic() override;
};

class SymConstructProportionalpoint : public SymTwin<construct_proportional_point>
{
public:
    using SymTwin<construct_proportional_point>::SymTwin;

    // Numeric, then symbolic whatever the numeric outcome; the target is flagged recomputed
    // in every case.
    void compute() override;

protected:
    // False when the proportion is literally 0 (role 1) or 1 (role 0): the step invalidates
    // and the holder keeps its point.
    bool ComputeSymbolic() override;
};
