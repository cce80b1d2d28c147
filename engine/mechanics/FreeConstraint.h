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
// numeric evaluation it gives its numeric generalized forces and steps its coordinates one
// time step ahead, so that the system can form the forces' response to a unit trial
// acceleration and solve for the accelerations.
//
// Numeric generalized forces. At rest (no free coordinate stepped) a free coordinate samples
// every force's kept numeric geometry (a point's position, a line's angle, a distance or an
// angle between lines), steps its own coordinates both ways to find the rates of that
// geometry, and answers Q = sum F . rate, the forces taken with zero velocities. While some
// coordinate stands one time step ahead, the geometry's displacement over the step is the
// trial acceleration's motion, and the answer is Q less the masses' and moments' inertial
// forces of that motion, m' rate . displacement / h. The system's difference of the two is
// minus the mass matrix, so that its solve gives M a = Q.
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
    // The dummies and placeholders, each by its time function: a point's dummy of x, its x
    // placeholder, its dummy of y and its y placeholder; a scalar's dummy and placeholder.
    void AddFunctionReplacements(VariableReplacements& replacements) const override;
    int BuildEquations(MechanicsSystem& system, const SymScalarList& solutions, int index, SymScalarList& equations,
                       SymScalarList& initialConditions) override;
    void AssignFunctionNames(Corvane& engine) override;

    // --- the symbolic evaluation, in the system's order ---
    // index: the object's position in the driver list; the dummies are appended. A dummy
    // never takes the name of a variable of the document: the index is then followed by "_"
    // and the first number that frees the names.
    virtual void SubstituteDummies(MechanicsSystem& system, int index, SymScalarList& dummies);
    virtual void ResetAccelerations();
    virtual void ZeroTimeOffset(MechanicsSystem& system, SymScalarList& solutions);
    virtual void SubstituteSavedCoordinates(SymScalarList& solutions);
    // The dummies, each by its saved coordinate (the system rewrites the solutions once for
    // every free object).
    void AddCoordinateReplacements(VariableReplacements& replacements) const;
    // Takes its entries from the front of the solutions, their numbers recomputed.
    virtual void TakeAccelerations(MechanicsSystem& system, SymScalarList& solutions);
    // As TakeAccelerations, for entries whose numbers are fresh already (the system
    // recomputes all solutions in one walk, where they share most of their graphs).
    void TakeFreshAccelerations(SymScalarList& solutions);
    // Puts the object's own value back in place of the dummies; nothing when none are in place.
    virtual void RestoreCoordinates(MechanicsSystem& system);

    // --- the numeric evaluation ---
    // Appends the numeric generalized forces of its coordinates, in coordinate order.
    virtual void AppendNumericForces(MechanicsSystem& system, std::vector<KRReal>& forces);
    // Puts coordinate component (0 or 1) one time step ahead at rate 1, and back.
    virtual void StepNumericCoordinate(MechanicsSystem& system, int component);
    virtual void RestoreNumericCoordinate(MechanicsSystem& system, int component);
    // Reads its entries at the counter and advances it.
    // True between StepNumericCoordinate and its restore.
    bool InTrialStep() const { return trialComponent_ >= 0; }
    virtual void TakeNumericAccelerations(MechanicsSystem& system, const std::vector<KRReal>& numbers,
                                          int& counter);

    // --- the results ---
    virtual SymScalar ScalarAcceleration() const { return scalarAcceleration_; }
    virtual SymVector VectorAcceleration() const { return vectorAcceleration_; }
    virtual KRReal NumericScalarAcceleration() const { return numericScalar_; }
    virtual s_vector NumericVectorAcceleration() const { return numericVector_; }
    // The dummies while they stand in the figure (x, then y for a point); empty outside.
    const std::vector<SymScalar>& Dummies() const { return dummies_; }
    // Position (x or the value), position y, velocity (x or the value), velocity y.
    const std::array<KRName, 4>& FunctionNames() const { return names_; }
    // X(t), X'(t), VX(t), VX'(t), Y(t), Y'(t), VY(t), VY'(t) of the last BuildEquations; a
    // scalar uses the first four.
    const std::array<SymScalar, 8>& TimeTerms() const { return terms_; }

protected:
    QuantitativeSymEdge* Quantity() const;
    VectorSymEdge* Vector() const;

private:
    void TakeEntries(SymScalarList& solutions, bool refresh);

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

    // One force as the numeric evaluation found it at rest, in the system's force order.
    struct ForceSample
    {
        const gobject* force = nullptr;
        int size = 0;                // geometry numbers: 2 for a point, 1 otherwise, 0 for none
        bool angle = false;          // compared modulo a half turn
        KRReal inertia{0.0};         // m' or I'; 0 without inertia
        KRReal geometry[2];
        KRReal load[2];              // the force or torque at rest
        KRReal rates[2][2];          // [own coordinate][geometry number]
    };
    void SampleAtRest(MechanicsSystem& system);
    // The inertial force of the trial motion on own coordinate c.
    KRReal TrialInertia(MechanicsSystem& system, int c) const;
    KRReal NumericCoordinate(int c) const;
    void SetNumericCoordinate(int c, const KRReal& value);

    std::vector<ForceSample> samples_;
    KRReal restForces_[2];
    int trialComponent_ = -1;
    KRReal trialStore_{0.0};
};
