#pragma once

// Plan steps that put a circ (a point, or a circle's centre) at a distinguished point of a
// known conic: its centre or an end of one of its axes, or one of its foci. Only the
// position is set; the radius stays. Each step chooses, from the figure, which candidate
// the target stands for, so that the circ keeps to the same axis end or focus while the
// conic turns or flips. A conic that is not finite where the step reads it invalidates the
// target, which keeps its position.

#include "engine/geometry/NumericVector.h"
#include "engine/solver/Construction.h"

// Centre (special_point 0) or an axis end: 1 the end of the first axis, 2 of the second,
// the defining point itself on side +1 and its mirror image through the centre on side -1.
// A step made for an axis end follows whichever of the four ends the target is nearest in
// direction at each pick_branch; a step made for the centre stays with the centre.
class construct_c_ellipse_special_point : public construction
{
public:
    construct_c_ellipse_special_point(gobject* targetObject, edge* specialEdge, bool atCentre);

    int ready() const override;
    // Base bookkeeping and the target's valid bits.
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    // Binds the conic; for an axis end, records the end the target lies towards. A
    // projection that is not finite keeps the previous record.
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    int special_point;
    int side = 1;
    KRGObject special_edge;
    KRGObject conic;

private:
    KRGObject target_;
};

// One of the conic's foci (for a parabola: 0 the vertex, 1 the focus). For an ellipse or a
// hyperbola the focus is the one on the side of the centre where the target stood when the
// step was made; the stored index, rewritten by every compute, only breaks the tie when that
// offset is perpendicular to the focal axis. The step is the numeric part of its symbolic
// twin, which supplies target().
class construct_c_conic_focus : public construction
{
public:
    construct_c_conic_focus(gobject* targetObject, edge* focusEdge);

    int ready() const override;
    // The target's valid bits only.
    void invalidate() override;
    // A conic of another kind, or an index that names no focus where it decides, leaves
    // the target untouched.
    void compute() override;
    void mark_target() override;

    int focus_index = 0;
    s_vector offset;
    KRGObject focus_edge;
    KRGObject conic;

protected:
    KRGObject target_;

private:
    void place_at(const s_point& p);
};
