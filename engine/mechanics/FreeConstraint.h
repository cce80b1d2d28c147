#pragma once

// A free coordinate of the mechanical system: one object of the figure (a point, or a scalar
// constraint's value) whose motion follows from the forces instead of being prescribed.
//
// The free object is a point (two coordinates, x and y, reached through its VectorSymEdge
// part) exactly when it has no QuantitativeSymEdge part; otherwise its one coordinate is that
// part's value. MechanicsSystem.h owns the order of the calls. Inside one symbolic evaluation
// a free coordinate replaces its object's value by dummy variables ("____DUMMY" and its
// driver index, with "x" or "y" for a point), takes its solved accelerations, writes its
// equations of motion in unknown functions of time and puts the value back. Inside one
// numeric evaluation it gives its numeric generalized forces and steps its coordinates by a
// unit trial acceleration, so that the system can form the forces' response and solve for
// the accelerations.
//
// A free object without the part it needs makes every operation do nothing.

#include "engine/core/KRList.h"
#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/MechanicsObject.h"

#include <array>
#include <vector>

class QuantitativeSymEdge;
class VectorSymEdge;

class FreeConstraint : public MechanicsObject
{
public:
    // Stores the object and draws the function names from the system; the caller registers it.
    FreeConstraint(MechanicsSystem& system, const KRGObject& object);

    int type_code() const override { return mechanics_type::FreeConstraint; }
    // Marks itself when its free object carries the deletion mark.
    bool spread_deletion() override;

    virtual const gobject* FreeObject() const { return object_.Get(); }
    // Replaces the free object by an equivalent one.
    void SetFreeObject(const KRGObject& object) { object_ = object; }
    const gobject* DrivenObject() const override { return FreeObject(); }
    // Two coordinates (x, then y) when true, else one.
    virtual bool IsPoint() const;
    int CoordinateCount() const { return IsPoint() ? 2 : 1; }

    void Attach(VariableEngine& engine) override { (void)engine; }
    // The condition's number, and the scalar acceleration made to use the engine's variables.
    void Update(VariableEngine& engine) override;
    bool ApplySymbolicMotion(MechanicsSystem& system, bool withoutAcceleration) override;
    bool RestoreSymbolicMotion(MechanicsSystem& system) override;
    bool ApplyNumericStep(MechanicsSystem& system, bool withoutAcceleration) override;
    bool RestoreNumericStep(MechanicsSystem& system) override;
    // The velocity placeholders become the applied velocity (point) or the motor's velocity
    // (scalar) on the same object, else 0.
    bool SubstituteInitialVelocity(MechanicsSystem& system, SymScalar& expression) override;
    // Every equation has the dummies and placeholders replaced by the time functions.
    void SubstituteFunctions(MechanicsSystem& system, SymScalarList& equations) override;
    int BuildEquations(MechanicsSystem& system, const SymScalarList& solutions, int index, SymScalarList& equations,
                       SymScalarList& initialConditions) override;
    void AssignFunctionNames(Corvane& engine) override;

    // --- the symbolic evaluation, in the system's order ---
    // index: the object's position in the driver list; the dummies are appended.
    virtual void SubstituteDummies(MechanicsSystem& system, int index, SymScalarList& dummies);
    virtual void ResetAccelerations();
    virtual void ZeroTimeOffset(MechanicsSystem& system, SymScalarList& solutions);
    virtual void SubstituteSavedCoordinates(SymScalarList& solutions);
    // Takes its entries from the front of the solutions.
    virtual void TakeAccelerations(MechanicsSystem& system, SymScalarList& solutions);
    // Puts the object's own value back in place of the dummies; nothing when none are in place.
    virtual void RestoreCoordinates(MechanicsSystem& system);

    // --- the numeric evaluation ---
    // Appends the numeric generalized forces of its coordinates, in coordinate order.
    virtual void AppendNumericForces(MechanicsSystem& system, std::vector<KRReal>& forces);
    // Moves coordinate component (0 or 1) by a unit trial acceleration, and back.
    virtual void StepNumericCoordinate(MechanicsSystem& system, int component);
    virtual void RestoreNumericCoordinate(MechanicsSystem& system, int component);
    // Reads its entries at the counter and advances it.
    virtual void TakeNumericAccelerations(MechanicsSystem& system, const std::vector<KRReal>& numbers,
                                          int& counter);

    // --- the results ---
    virtual SymScalar ScalarAcceleration() const { return scalarAcceleration_; }
    virtual SymVector VectorAcceleration() const { return vectorAcceleration_; }
    virtual KRReal NumericScalarAcceleration() const { return numericScalar_; }
    virtual s_vector NumericVectorAcceleration() const { return numericVector_; }
    // The dummies of the last evaluation (x, then y for a point).
    const std::vector<SymScalar>& Dummies() const { return dummies_; }
    // Position (x or the value), position y, velocity (x or the value), velocity y.
    const std::array<KRName, 4>& FunctionNames() const { return names_; }
    // X(t), X'(t), VX(t), VX'(t), Y(t), Y'(t), VY(t), VY'(t) of the last BuildEquations; a
    // scalar uses the first four.
    const std::array<SymScalar, 8>& TimeTerms() const { return terms_; }

protected:
    // A free coordinate that keeps its own object and names (the system's test double).
    FreeConstraint() = default;

    QuantitativeSymEdge* Quantity() const;
    VectorSymEdge* Vector() const;

private:
    MechanicsSystem* system_ = nullptr;
    KRGObject object_;
    SymScalar scalarAcceleration_{0};
    SymScalar scalarPlaceholder_;
    SymVector vectorAcceleration_{SymScalar(0), SymScalar(0)};
    SymVector vectorPlaceholders_{SymScalar(0), SymScalar(0)};
    KRReal numericScalar_{0.0};
    s_vector numericVector_{KRReal(0.0), KRReal(0.0)};
    // Dummies and saved coordinates: x (or the value), then y.
    std::vector<SymScalar> dummies_;
    std::vector<SymScalar> savedCoordinates_;
    SymScalarList savedValues_;
    s_vector stepStore_{KRReal(0.0), KRReal(0.0)};
    std::array<KRName, 4> names_;
    std::array<SymScalar, 8> terms_;
};
