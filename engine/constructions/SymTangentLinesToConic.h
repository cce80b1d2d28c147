#pragma once

// Lines touching a known conic (ellipse, hyperbola or parabola). These steps exist only in
// symbolic form: compute builds the target's SymLine from the conic's symbolic equation and
// then sets the target's number from that expression's value. The symbolic line objects'
// finder makes them for a line whose first open constraint is an ellipse tangency, alone
// (free tangent) or with an incidence (through a point), an angle or a direction.
//
// Branches come from the figure as it stands when the plan is run: pick_branch records on
// which side of the conic's centre the target lies (the tangent with a given normal has two
// candidates), or, for a tangent through an outside point, which of the two tangents it is
// and its orientation. Whatever the conic, a tangent that does not exist (no tangent with
// that normal, a point inside the conic, coefficients that are not finite) invalidates the
// target, which keeps its old value; nothing throws.
//
// A tangent through an outside point records its touch point with the context: as the
// crossing of the conic with the tangent and, under (conic, point), for the next tangent
// from the same point, whose step then also records the chord of contact joining the two
// touch points.

#include "engine/constructions/SymConicTouchStep.h"

class SymLine;
class SymVector;

// What the four share: the tangency constraint, its conic and the target line. mark_target
// writes 1 for the free tangent (its normal's angle stays free), 0 for the others.
class SymConicTangentLineStep : public SymConicTouchStep
{
public:
    SymConicTangentLineStep(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetLine, edge* tangencyEdge,
                            int freedomMark = 0);

protected:
    // The target's current line, read from its symbolic value.
    s_line current_line();
    // +1 when the target lies on the side of the conic's centre that the root u + sqrt(D) of
    // the tangent with its normal gives (c > -n.centre), else -1; inverted for a hyperbola.
    int side_from_figure();
    // The tangent with normal N on the side: the target's symbolic and numeric line, or an
    // invalid target when there is none.
    void finish_with_normal(const SymVector& N, int side);
    // Writes the symbolic line, its value normalised as the numeric line, and marks the target
    // recomputed; false, writing nothing, when the target has no holder or the line's value is
    // not finite.
    bool store_line(const SymLine& line);
};

// The only known constraint is the tangency: the normal's angle becomes a new free variable
// valued at the target's current normal.
class SymConstructLTangentEllipse : public SymConicTangentLineStep
{
public:
    SymConstructLTangentEllipse(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetLine, edge* tangencyEdge);

    void compute() override;
    void pick_branch() override;

    int side = 1;
};

// Through a known point: on the conic (point-on-curve or animation constraint, or a
// parabola's vertex) the point's polar oriented like the current line; outside, one of the two
// lines through the point and a touch point, told apart by the signs of the cross and dot
// products of the diameter through the point with the line's normal.
class SymConstructLTangentEllipseTP : public SymConicTangentLineStep
{
public:
    SymConstructLTangentEllipseTP(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetLine, edge* tangencyEdge,
                                  edge* incidenceEdge);

    int ready() const override;
    void compute() override;
    void pick_branch() override;

    KRGObject incidence_edge;
    KRGObject point;
    int cross_sign = 1;
    int dot_sign = 1;

private:
    // The point lies on the conic by a constraint.
    bool point_on_conic() const;
    // The signs of the diameter through the point against the line's normal.
    void signs_of(const s_ellipse& numeric, const s_line& line, int& cross, int& dot) const;
    // The touch point T and the chord of contact with an earlier tangent from the point.
    void record_touch_point(const SymVector& T, const SymLine& polar);
};

// At a known angle to a known line: the other line's normal turned by the angle.
class SymConstructLTangentEllipseAngle : public SymConicTangentLineStep
{
public:
    SymConstructLTangentEllipseAngle(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetLine,
                                     edge* tangencyEdge, edge* angleEdge);

    int ready() const override;
    void compute() override;
    void pick_branch() override;

    KRGObject angle_edge;
    KRGObject other_line;
    int side = 1;
    // The angle turns the other line's normal counter-clockwise.
    bool angle_sense = true;
};

// With a known direction: the normal is the direction turned by +90 degrees, reversed when
// a direction given as a slope points against the current line.
class SymConstructLTangentEllipseDirection : public SymConicTangentLineStep
{
public:
    SymConstructLTangentEllipseDirection(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetLine,
                                         edge* tangencyEdge, edge* directionEdge);

    void compute() override;
    void pick_branch() override;

    KRGObject direction_edge;
    int side = 1;
    int orientation = 1;
};
