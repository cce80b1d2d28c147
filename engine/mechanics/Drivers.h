#pragma once

// The drivers: mechanics objects that prescribe a motion instead of letting the forces decide
// it. A Motor drives one scalar quantity of the figure (a distance, angle, direction or radius
// value, an animation parameter, a proportional point's ratio) through the constraint's
// QuantitativeSymEdge part; an AppliedVelocity drives a point's coordinates or a vector
// difference through the constraint's VectorSymEdge part (component 0 = x, 1 = y). The motion
// has a velocity and an acceleration that is constant in time.
//
// The mechanics system (MechanicsSystem.h owns the order of the calls) uses a driver three ways:
// - Symbolic evaluation: ApplySymbolicMotion replaces the driven value c by its motion in the
//   system's time symbol T, c + v T + a T^2 / 2, and RestoreSymbolicMotion puts it back (the
//   replaced values are a stack, so the two come in pairs). A motor writes its velocity as a
//   placeholder variable named by its velocity function, which SubstituteInitialVelocity
//   turns back into the velocity in the results.
// - Equations of motion: per driven coordinate two first-order equations, position' =
//   velocity and velocity' = acceleration, in unknown functions of the plain time symbol
//   named by the driver's function names, with their initial conditions at 0.
// - Numeric evaluation: the driven numbers are put one time step ahead (NumericStep.h) and
//   back, and saved and restored around the system's numeric work.
//
// A free coordinate on the same object takes precedence: the driver then neither expands
// the value nor adds equations (its numeric steps still run, with the free coordinate's
// acceleration unless the system steps without accelerations).
//
// Drivers come back from documents, so the driven object may lack the part a driver needs:
// every operation then does nothing (and answers false or 0). Drivers report no errors.
// Main thread only.

#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/MechanicsObject.h"

#include <array>

class QuantitativeSymEdge;
class VectorSymEdge;

class Motor : public MechanicsObject
{
public:
    // Draws the function names from the system's facade; the caller registers the motor.
    Motor(MechanicsSystem& system, const KRGObject& driven, const SymScalar& velocity,
          const SymScalar& acceleration);

    int type_code() const override { return mechanics_type::Motor; }
    bool spread_deletion() override { return SpreadDeletionFromDrivenObject(); }
    const gobject* DrivenObject() const override { return driven_.Get(); }
    void SetDrivenObject(const KRGObject& driven) { driven_ = driven; }

    // A constant value gives its number to the numeric copy at once; one with variables
    // waits for the next Update or RefreshNumeric.
    void SetVelocity(const SymScalar& velocity) { velocity_.Replace(velocity); }
    void SetAcceleration(const SymScalar& acceleration) { acceleration_.Replace(acceleration); }
    SymScalar GetVelocity() const { return velocity_.value; }
    SymScalar GetAcceleration() const { return acceleration_.value; }
    const KRReal& NumericVelocity() const { return velocity_.numeric; }
    const KRReal& NumericAcceleration() const { return acceleration_.numeric; }
    const KRName& PositionFunctionName() const { return positionName_; }
    const KRName& VelocityFunctionName() const { return velocityName_; }
    const SymScalar& VelocityPlaceholder() const { return placeholder_; }
    // S(t), S'(t), V(t), V'(t) of the last BuildEquations.
    const std::array<SymScalar, 4>& TimeTerms() const { return terms_; }

    void Attach(VariableEngine& engine) override;
    void Update(VariableEngine& engine) override;
    void Push(VariableEngine& engine) override;
    bool ApplySymbolicMotion(MechanicsSystem& system, bool withoutAcceleration) override;
    bool RestoreSymbolicMotion(MechanicsSystem& system) override;
    bool ApplyNumericStep(MechanicsSystem& system, bool withoutAcceleration) override;
    bool RestoreNumericStep(MechanicsSystem& system) override;
    void SaveNumericState() override;
    void RestoreNumericState() override;
    void RefreshNumeric() override;
    bool SubstituteInitialVelocity(MechanicsSystem& system, SymScalar& expression) override;
    int BuildEquations(MechanicsSystem& system, const SymScalarList& solutions, int index, SymScalarList& equations,
                       SymScalarList& initialConditions) override;
    void AssignFunctionNames(Corvane& engine) override;
    bool PrescribesMotion() const override { return true; }

private:
    QuantitativeSymEdge* Driven() const;

    MechanicsSystem& system_;
    KRGObject driven_;
    MechanicsValue velocity_;
    MechanicsValue acceleration_;
    SymScalarList saved_;
    KRReal stepStore_{0.0};
    KRGObject accelerationVertex_;
    KRReal stateStore_{0.0};
    KRName positionName_;
    KRName velocityName_;
    SymScalar placeholder_;
    std::array<SymScalar, 4> terms_;
};

class AppliedVelocity : public MechanicsObject
{
public:
    // Draws the function names from the system's facade; the caller registers the driver.
    AppliedVelocity(MechanicsSystem& system, const KRGObject& driven, const SymVector& velocity,
                    const SymVector& acceleration);

    int type_code() const override { return mechanics_type::AppliedVelocity; }
    bool spread_deletion() override { return SpreadDeletionFromDrivenObject(); }
    const gobject* DrivenObject() const override { return driven_.Get(); }
    void SetDrivenObject(const KRGObject& driven) { driven_ = driven; }

    // The vector's cached numbers become the numeric copy.
    void SetVelocity(const SymVector& velocity);
    void SetAcceleration(const SymVector& acceleration);
    SymVector GetVelocity() const { return velocity_; }
    SymVector GetAcceleration() const { return acceleration_; }
    const s_vector& NumericVelocity() const { return numericVelocity_; }
    const s_vector& NumericAcceleration() const { return numericAcceleration_; }
    // x position, y position, x velocity, y velocity.
    const std::array<KRName, 4>& FunctionNames() const { return names_; }
    // x(t), x'(t), vx(t), vx'(t), y(t), y'(t), vy(t), vy'(t) of the last BuildEquations.
    const std::array<SymScalar, 8>& TimeTerms() const { return terms_; }

    void Attach(VariableEngine& engine) override;
    void Update(VariableEngine& engine) override;
    void Push(VariableEngine& engine) override;
    bool ApplySymbolicMotion(MechanicsSystem& system, bool withoutAcceleration) override;
    bool RestoreSymbolicMotion(MechanicsSystem& system) override;
    bool ApplyNumericStep(MechanicsSystem& system, bool withoutAcceleration) override;
    bool RestoreNumericStep(MechanicsSystem& system) override;
    void SaveNumericState() override;
    void RestoreNumericState() override;
    void RefreshNumeric() override;
    int BuildEquations(MechanicsSystem& system, const SymScalarList& solutions, int index, SymScalarList& equations,
                       SymScalarList& initialConditions) override;
    void AssignFunctionNames(Corvane& engine) override;
    bool PrescribesMotion() const override { return true; }

private:
    VectorSymEdge* Driven() const;
    // The numbers into the vectors' cached values and the numeric copies.
    void StoreNumbers(const s_vector& velocity, const s_vector& acceleration);

    MechanicsSystem& system_;
    KRGObject driven_;
    SymVector velocity_;
    SymVector acceleration_;
    s_vector numericVelocity_;
    s_vector numericAcceleration_;
    SymScalarList saved_;
    s_vector stepStore_;
    KRGObject velocityYVertex_;
    KRGObject accelerationXVertex_;
    KRGObject accelerationYVertex_;
    s_vector stateStore_;
    std::array<KRName, 4> names_;
    std::array<SymScalar, 8> terms_;
};
