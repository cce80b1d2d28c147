#pragma once

// A circle (or point) whose centre and radius are both sought, fixed by three distance-like
// constraints (distance, tangency, incidence) to known circs or lines: the circle touching
// three circles in all its variants. Each given asks |X - C| = v + c r of the centre X and
// radius r for a known circ with centre C, and signed distance v + c r from a known line
// (the sign of the recorded side included). The numeric kernels solve the system and number
// their solutions by a side test; pick_branch records the same test for the current figure,
// so that compute stays on the branch the figure is on. A configuration without a solution,
// or a value that is not finite, invalidates the target, which keeps its last value.
//
// What a distance-like constraint asks of the centre X and radius r of the circ it fixes,
// read from the known object at its other end: |X - C| = v + c r for a known circ with
// centre C, and signed distance v + c r of X from a known line. The value v comes from here;
// the coefficient c is edge_radius_coefficient's (CircTwoDistances.h).

#include "engine/solver/Construction.h"

// The edge's value seen from the known circ: measured from its circumference it becomes
// the known radius - d on side s >= 0 (inside) and the known radius + d on side s < 0.
KRReal edge_value_from_circ(const edge& e, const gobject& known, int side);
// edge_value_from_circ for a known circ, line_edge_value for a known line, 0 otherwise.
KRReal edge_value_for_known(const edge& e, const gobject& target, const gobject& known, int side);

class construct_c_d_d_d : public construction
{
public:
    // The binding part of pick_branch runs once.
    construct_c_d_d_d(gobject* targetObject, edge* first, edge* second, edge* third);

    // The three known objects are valid (the edges are not tested).
    int ready() const override;
    void invalidate() override;
    void compute() override;
    // compute would succeed now; nothing is written.
    bool solvable() override;
    // Freedom 0.
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    // The side test of the current figure, as the kernel of the case numbers its solutions;
    // always 1 for three lines.
    int branch = 1;
    int side1 = -1;
    int side2 = -1;
    int side3 = -1;
    // -1 once bound on three circs; no kernel reads it.
    int aux = 0;
    KRGObject edge1;
    KRGObject edge2;
    KRGObject edge3;
    KRGObject known1;
    KRGObject known2;
    KRGObject known3;

protected:
    // The knowns, their edge-bound notification, the branch and the sides.
    void bind();
    // The circle on the recorded branch; false when there is none.
    bool solve(s_circle& result) const;

    KRGObject target_;
};
