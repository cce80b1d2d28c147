#pragma once

// Circs (points, or circles by their centres) placed on a known conic by an ellipse-tangency
// constraint. Like the tangent lines these steps exist only in symbolic form and set the
// target's number from its expression's value; a circle keeps its radius. The symbolic circ
// objects' finder makes them: the tangency alone gives the free point on the conic, the
// tangency with an incidence on a known line the crossing of that line and the conic.
//
// The side of the conic (or which of the two crossings) is read from the figure in
// pick_branch, so the target stays where it is as the figure moves. A line that misses the
// conic invalidates the target, which keeps its old position; nothing that is not finite is
// ever stored as a valid value.

#include "engine/constructions/SymConicTouchStep.h"

class SymLine;
class SymVector;

// What the two share: the tangency constraint, its conic and the target circ, fully fixed.
class SymConicCircStep : public SymConicTouchStep
{
public:
    SymConicCircStep(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetCirc, edge* tangencyEdge);

protected:
    // The target's centre, symbolic and numeric; an invalid target when the value is not
    // finite or the target cannot hold it.
    void place(const SymVector& P);
};

// On the conic with one free parameter t along the first axis u = A - C: C + t*u + h*nu,
// nu the first axis's unit normal, h = sqrt(s*(1 - t^2)) (a parabola: 2*|u|*sqrt(t)), on the
// half of the conic where the target stands. The parameter starts at the target's projection,
// kept where the conic has points (|t| <= 1 on an ellipse, |t| >= 1 on a hyperbola, t >= 0 on a
// parabola).
class SymConstructCTouchesEllipse : public SymConicCircStep
{
public:
    SymConstructCTouchesEllipse(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetCirc,
                                edge* tangencyEdge);

    void compute() override;
    // Binds the conic and records the half: the sign of (P - C).nu, 0 counting as +1.
    void pick_branch() override;

    int side = 1;
};

// Where a known line crosses the conic: a crossing the context has recorded for them, else the
// known point of both that the plan recomputed or its partner across the chord's midpoint, the
// midpoint itself for a line that touches the conic, else one of the two crossings. The branch
// is the sign of the cross product of the conic's gradient at the target with the line's
// normal, which tells the two crossings apart. The line may be built again before this step
// runs, and a line built again may face the other way: the branch is read against the normal
// the line had when it was picked.
class SymConstructCTouchesEllipseOnLine : public SymConicCircStep
{
public:
    SymConstructCTouchesEllipseOnLine(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetCirc,
                                      edge* tangencyEdge, edge* incidenceEdge);

    int ready() const override;
    void compute() override;
    void pick_branch() override;

    KRGObject incidence_edge;
    KRGObject line;
    int branch = 1;

private:
    // The branch, turned over when the line now faces against the normal it was picked with.
    int current_branch() const;
    // The branch measure at a numeric point of the conic.
    int branch_at(const s_ellipse& conic, const s_point& p) const;
    // Along an asymptotic direction: the single crossing, by elimination.
    void compute_asymptotic(const SymEllipse& E, const SymLine& L);

    s_vector picked_normal_;
};

// On the conic at a given distance from one of its foci (for a parabola, from its focus). The
// focal distance is linear in the coordinate along the first axis, so the point has a closed
// form: with u = A - C, t the axis coordinate in units of |u| and c the centre's distance
// from a focus, r = |u| (t + 1) on a parabola and r = |u| -+ c t on an ellipse (the focus on
// the +u side takes the minus), r = |c t -+ |u|| on a hyperbola. The point is C + t u + h nu
// as on the free conic point, on the half of the conic where the target stands and, on a
// hyperbola, on the branch where it stands. A distance the conic cannot have there (beyond an
// ellipse's extent, short of a parabola's vertex) invalidates the target.
class SymConstructCOnConicAtFocalDistance : public SymConicCircStep
{
public:
    SymConstructCOnConicAtFocalDistance(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetPoint,
                                        edge* onCurveEdge, edge* distanceEdge);

    int ready() const override;
    void compute() override;
    // Binds the conic and the focus point, and records the half and the branch: the signs of
    // (P - C).nu and (P - C).u, 0 counting as +1.
    void pick_branch() override;

    // Whether the point object is a focus of the conic object that the step can measure from:
    // a central conic's first or second defining object, a parabola's focus.
    static bool IsFocusOf(const gobject* point, const gobject* conic);

    KRGObject distance_edge;
    KRGObject focus;
    int side = 1;
    int branch = 1;
};
