#pragma once

// The force-object protocol: what every element that puts a force or torque on the figure
// gives the mechanics system for its virtual-work balance.
//
// The system works in generalized coordinates q (the figure's free quantities). For each q a
// force object gives its generalized force (the force times the rate at which its point,
// angle or distance moves with q), and an inertia object its mass-matrix terms. The rates
// are taken from the figure's current symbolic geometry, with intermediate variables
// evaluated first; the forces themselves read a copy of that geometry kept by
// StoreSymbolicGeometry, which the system may substitute into (SubstituteInGeometry) before
// it asks. The numeric side keeps the numeric geometry in the same way.
//
// Numeric work. The numeric side has no derivatives: a reaction or a generalized force is
// formed from the work the forces do over a small displacement of the figure. GetNumericWork
// answers the work of the force (its numeric force, taken at the kept numeric geometry) over
// the change of its geometry from the kept numeric geometry to the figure's current one: for a
// point force F . (r_now - r_kept), for the others F (g_now - g_kept), angles by the shorter
// turn. Divided by the displacement of a coordinate, the sum over the forces is the numeric
// twin of the sum of the generalized forces for that coordinate.
//
// The families (PointForces.h, LineTorques.h, SpringDamperActuatorForces.h) differ in the
// geometry they keep (a point, a line's direction angle, a distance, an angle between two
// lines) and in the type of their force (a vector for point forces, a scalar otherwise).
//
// An object whose point or line is not a symbolic point or line keeps empty geometry (the
// integer zeros) and so contributes nothing.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/MechanicsObject.h"

#include <array>

class SymBasicGeomObj;

class ForceObject : public MechanicsObject
{
public:
    virtual SymScalar GetGeneralizedForce(const SymScalar& q, const MechanicsSettings& settings) const = 0;
    // The work over the change of geometry since StoreNumericGeometry (see the top).
    virtual KRReal GetNumericWork(const MechanicsSettings& settings) const = 0;
    // Keeps the current symbolic geometry of the figure.
    virtual void StoreSymbolicGeometry() = 0;
    // Keeps the current numeric geometry of the figure.
    virtual void StoreNumericGeometry() = 0;
    // Replaces the variable by the value in the kept symbolic geometry.
    virtual void SubstituteInGeometry(const SymScalar& variable, const SymScalar& value) = 0;
    // The (qi, qj) term of the mass matrix; the integer 0 for objects without inertia.
    virtual SymScalar GetInertiaTerm(const MechanicsSettings& settings, const SymScalar& qi,
                                     const SymScalar& qj) const;

    // When an object it references carries the deletion mark, the object takes the mark and
    // answers true (also when it carried it already); else false.
    bool spread_deletion() override;

protected:
    ForceObject() = default;

    // The referenced points or lines, first first; null where there is none.
    virtual std::array<const gobject*, 2> References() const = 0;
};

// The symbolic part of a point twin (a point object, or a value of kind 6), or of a line,
// segment or vector twin (kind 7); null for anything else.
const SymBasicGeomObj* SymbolicPointPart(const gobject* object);
const SymBasicGeomObj* SymbolicLinePart(const gobject* object);
// Whether the body (null: none) holds the object, so that a force between them is internal
// to it: the body itself, one of its parts, or a point on a line-like body by an incidence.
bool BodyHolds(const gobject* body, const gobject* object);
// The turn from one angle to another brought into (-pi, pi]; non-finite input passes through.
KRReal AngleStep(const KRReal& from, const KRReal& to);
// A symbolic point's position; the integer zeros for anything else.
SymPoint CurrentSymbolicPoint(const gobject* object);
// The rate of g with q: g with its intermediate variables evaluated, differentiated.
SymScalar RateOf(const SymScalar& g, const SymScalar& q);
SymVector RateOf(const SymVector& r, const SymScalar& q);

// While a memo is open, RateOf answers a question it was asked before (the same nodes of g and
// q) with the same answer instead of differentiating again: the force column and the mass
// matrix ask for every point's rate with every coordinate once per entry. An answer whose
// derivative drew names from the current name generator (the intermediate variables of a
// derivative are named afresh) is not kept, so that every later question draws its names as
// it would without the memo and the results read the same. Memos do not nest (an inner one
// is not opened); a memo belongs to the thread that opened it.
class RateMemo
{
public:
    RateMemo();
    ~RateMemo();
    RateMemo(const RateMemo&) = delete;
    RateMemo& operator=(const RateMemo&) = delete;

    struct Entry;

private:
    bool open_ = false;
};
