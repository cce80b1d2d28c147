#pragma once

// SymGCircle: the symbolic twin of the circle given by its centre and a point on it. It is a
// circ (its SymGCirc part holds centre and radius, shared with the points' record) and a curve
// (its SymGCurve part answers points, tangents and equations from that circle). The radius
// is the distance between the two defining points until a plan step writes another value.
// The curve part is no graph object of its own: it answers the plain curve code 21.

#include "engine/geometry/SymCircle.h"
#include "engine/solver/CircVertices.h"
#include "engine/symgeom/GObjectVisitor.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymCurves.h"

class SymGeometryAlgorithms;
class SymTransform;

class SymGCircle : public SymVisibleVertex<gcircle>, public SymGCirc, public SymGCurve, public gobjectVisitable
{
public:
    // centre and point are symbolic points (SymGPoint).
    SymGCircle(SymGeometryAlgorithms* algorithms, gobject* centre, gobject* point);

    SymGeometryAlgorithms* Algorithms() const { return SymGCirc::Algorithms(); }

    // The fixed-radius mark is set and the radius is a constant.
    // The fixed-radius mark is set and the radius is a constant.
    bool HasFixedValue() const;
    // The centre mapped, the radius scaled by the map's length factor; then the numeric map.
    void apply_symbolic_transform(const SymTransform& t) override;
    void ApplyTransform(const SymTransform& t) override { apply_symbolic_transform(t); }
    void take_value(const gobject& other) override;
    gcircle* make_circle(gobject* centreObject, gobject* throughObject) const override;
    void Accept(gobjectVisitor& visitor) override { visitor.VisitCircle(*this); }
    // The circ finder it shares with the points (SymFinders.h).
    bool find_construction(construction*& step, bool create) override;

    // C + (r cos t, r sin t), from the held circle; t in radians.
    SymPoint PointAtParameter(const SymScalar& t) const override;
    SymPoint PointAtParameter(const SymScalar& t) override;
    // The line through q with normal q − C.
    SymLine TangentAtPoint(const SymPoint& q) override;
    // x = Cx + r cos T, y = Cy + r sin T in a fresh variable "T".
    bool GetParametricEquations(SymScalar& x, SymScalar& y, bool keepSymbolic) override;
    // X² + Y² + D X + E Y + F in variables "X" and "Y".
    bool GetImplicitEquation(SymScalar& equation, bool symbolic) override;

    // The angle at which the parametric equations pass through p.
    SymScalar ParameterOfPoint(const SymPoint& p) const;
    // A new circle of the same algorithms over the two points (a plain gcircle without).
    gcircle* NewWithDefiningPoints(gobject* centreObject, gobject* throughObject) const;
    // Both defining points' symbolic coordinates with the variable at the trial value; true
    // when all four are finite. The points are written in any case.
    bool DefiningPointsAt(const SymScalar& variable, const KRReal& value, s_point& centre, s_point& point) const;

protected:
    // A symbolic incidence, so that the point's constraint has a symbolic value.
    edge* make_point_edge(gobject* point) override;
};
