#pragma once

// A free coordinate of the mechanical system: one object of the figure (a point, or a scalar
// constraint's value) whose motion follows from the forces instead of being prescribed.
//
// This header declares what the mechanics system asks of a free coordinate while it
// evaluates (MechanicsSystem.h owns the order of the calls); the free coordinates themselves
// implement it. Inside one symbolic evaluation a free coordinate replaces its object's value
// by dummy variables, takes its solved accelerations and puts the value back; inside one
// numeric evaluation it gives its numeric generalized forces and steps its coordinates by a
// unit trial acceleration, so that the system can form the forces' response and solve for
// the accelerations.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/MechanicsObject.h"

#include <vector>

class FreeConstraint : public MechanicsObject
{
public:
    int type_code() const override { return mechanics_type::FreeConstraint; }
    // Marks itself when its free object carries the deletion mark.
    bool spread_deletion() override;

    virtual const gobject* FreeObject() const = 0;
    const gobject* DrivenObject() const override { return FreeObject(); }
    // Two coordinates (x, then y) when true, else one.
    virtual bool IsPoint() const = 0;
    int CoordinateCount() const { return IsPoint() ? 2 : 1; }

    // --- the symbolic evaluation, in the system's order ---
    // index: the object's position in the driver list; the dummies are appended.
    virtual void SubstituteDummies(MechanicsSystem& system, int index, SymScalarList& dummies) = 0;
    virtual void ResetAccelerations() = 0;
    virtual void ZeroTimeOffset(MechanicsSystem& system, SymScalarList& solutions) = 0;
    virtual void SubstituteSavedCoordinates(SymScalarList& solutions) = 0;
    // Takes its entries from the front of the solutions.
    virtual void TakeAccelerations(MechanicsSystem& system, SymScalarList& solutions) = 0;
    // Puts the object's own value back in place of the dummies; nothing when none are in place.
    virtual void RestoreCoordinates(MechanicsSystem& system) = 0;

    // --- the numeric evaluation ---
    // Appends the numeric generalized forces of its coordinates, in coordinate order.
    virtual void AppendNumericForces(MechanicsSystem& system, std::vector<KRReal>& forces) = 0;
    // Moves coordinate component (0 or 1) by a unit trial acceleration, and back.
    virtual void StepNumericCoordinate(MechanicsSystem& system, int component) = 0;
    virtual void RestoreNumericCoordinate(MechanicsSystem& system, int component) = 0;
    // Reads its entries at the counter and advances it.
    virtual void TakeNumericAccelerations(MechanicsSystem& system, const std::vector<KRReal>& numbers,
                                          int& counter) = 0;

    // --- the results ---
    virtual SymScalar ScalarAcceleration() const = 0;
    virtual SymVector VectorAcceleration() const = 0;
    virtual KRReal NumericScalarAcceleration() const = 0;
    virtual s_vector NumericVectorAcceleration() const = 0;

protected:
    FreeConstraint() = default;
};
