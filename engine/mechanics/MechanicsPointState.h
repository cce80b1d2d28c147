#pragma once

// The moving object of a driver or a free coordinate as an app export reads it: the object
// that moves, whether it moves as one value along its curve (a motor's or a free coordinate's
// scalar constraint) or as a point's two coordinates (an applied velocity's or a free point's
// coordinate constraint), and the record's three vectors. A driver keeps its velocity under
// names of its own, so the third vector, the velocity variables, is made from the names the
// system gave the driver: variables the app can take as its velocity state without meeting a
// name of the document.
//
// A read-only view over the mechanics object, which must outlive it; an object of another
// kind, or one whose moving object lacks the part it needs, gives an empty state (no point,
// neither bound to a curve nor moving in the plane). Main thread only.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphObject.h"

class MechanicsObject;

class MechanicsPointState
{
public:
    // A motor, an applied velocity or a free coordinate; any other object gives an empty state.
    explicit MechanicsPointState(const MechanicsObject* record);

    // The moving object (a counted reference); empty when there is none.
    KRGObject GetPoint() const { return point_; }
    // One value moves: the parameter of a point on its curve, or a scalar constraint's value.
    bool IsBoundToCurve() const { return boundToCurve_; }
    // The two coordinates of a point move.
    bool MovesInPlane() const { return movesInPlane_; }
    // The moving value; empty unless bound to a curve.
    const SymScalar& GetParameter() const { return parameter_; }
    // The point's coordinates; empty unless the point moves in the plane.
    const SymScalar& GetX() const { return x_; }
    const SymScalar& GetY() const { return y_; }
    // The prescribed velocity and acceleration of an applied velocity (a motor's are its
    // scalars); zero for a free coordinate, whose motion the forces decide.
    const SymVector& GetVelocity() const { return velocity_; }
    const SymVector& GetAcceleration() const { return acceleration_; }
    // The variables the velocity is kept in, x then y (only x for one value), named by the
    // record's velocity functions and holding the velocity's numbers.
    const SymVector& GetVelocityVariables() const { return velocityVariables_; }

private:
    KRGObject point_;
    bool boundToCurve_ = false;
    bool movesInPlane_ = false;
    SymScalar parameter_;
    SymScalar x_;
    SymScalar y_;
    SymVector velocity_{SymScalar(0), SymScalar(0)};
    SymVector acceleration_{SymScalar(0), SymScalar(0)};
    SymVector velocityVariables_{SymScalar(0), SymScalar(0)};
};
