#pragma once

// A circ (point or circle) with one distance-like constraint (distance, tangency,
// incidence) to a known circ or line keeps one degree of freedom: it slides around the known
// circ or along the known line. The step fixes the constrained coordinate and takes the free
// one from the target's current position, read at every compute, so that dragging and
// solving again move the target as little as possible: about a known circ the target keeps
// its direction from the known centre; beside a known line it keeps its foot, after turning
// with the line when the line has turned noticeably since its previous value.
//
// construct_c_d_radius takes the target's radius from a radius constraint first. A
// non-finite implied distance or radius invalidates the target, which keeps its last value.

#include "engine/solver/Construction.h"

class construct_c_d : public construction
{
public:
    // The binding part of pick_branch runs once.
    construct_c_d(gobject* targetObject, edge* given);

    // The edge and its known end have valid values.
    int ready() const override;
    void invalidate() override;
    void compute() override;
    // Freedom 1.
    void mark_target() override;
    int remaining_freedom() const override { return 1; }
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    int side1 = -1;
    KRGObject edge1;
    KRGObject known1;

protected:
    void bind();

    KRGObject target_;
};

class construct_c_d_radius : public construct_c_d
{
public:
    construct_c_d_radius(gobject* targetObject, edge* given, edge* radius);

    // The radius edge and the parent's givens are valid.
    int ready() const override;
    // The radius first, then the centre; a non-finite radius invalidates, centre untouched.
    void compute() override;

    KRGObject radius_edge;
};
