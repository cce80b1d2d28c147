#pragma once

// The document's assembler of mechanics: it holds the force objects and the drivers (motors,
// applied velocities, free coordinates), derives the equations of motion of the free
// coordinates and their accelerations, and answers the rates of the figure's measurements.
//
// Formulation. The free coordinates q are replaced by dummy variables; every force object
// gives its generalized force Q_i = sum F . dr/dq_i and every inertia object its terms
// -m' dr/dq_i . dr/dq_j (the negated mass matrix). The accelerations solve M q'' = Q and are
// found by Cramer's rule on symbolic matrices, without division until the end:
// x_i = -det(M with column i := Q) / det M. Time enters through the settings' time symbol t;
// while the system evaluates, the stored geometry is shifted to t + tau, so that derivatives
// in tau are the time derivatives at the current time, and tau is set to 0 in the results.
//
// The system works on the document's facade: it changes values, re-solves the figure and
// reads measurements, and it always leaves the figure as it found it. Every evaluation holds
// the symbolic context's lock (so that re-solving does not restart the context's names) and
// restores, on every exit including a cancel: the free coordinates' own values, driver mode,
// the solving flag, the lock, and a final re-solve.
//
// Failures are values: with no free coordinate, or a mass matrix whose determinant is the
// number 0 (a free coordinate that moves no mass), no accelerations are solved, the
// equations are empty and the accelerations stay zero. A singular numeric system leaves the
// numeric accelerations at zero. The numeric evaluation runs once per change (a latch), so a
// re-entrant call is refused.
//
// Main thread only. The system needs its facade at creation and must go before it.

#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/MechanicsSettings.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphObject.h"

#include <functional>
#include <vector>

class Corvane;
class DenseMatrix;
class ForceObject;
class FreeConstraint;
class KRGObjectNotificationHandler;
class MechanicsObject;
class QuantitativeSymEdge;
class VectorSymEdge;
class SymScalarList;

// A reaction force and whether it is meaningful: valid when the constraint's kind has a
// reaction (or a free coordinate drives it, whose reaction is 0).
template <class Value>
struct Reaction
{
    Value value;
    bool valid = false;
};

class MechanicsSystem
{
public:
    explicit MechanicsSystem(Corvane& engine);
    MechanicsSystem(const MechanicsSystem&) = delete;
    MechanicsSystem& operator=(const MechanicsSystem&) = delete;
    ~MechanicsSystem();

    Corvane& Engine() { return engine_; }
    MechanicsSettings& Settings() { return settings_; }
    const MechanicsSettings& Settings() const { return settings_; }
    const gob_list& Forces() const { return forces_; }
    const gob_list& Drivers() const { return drivers_; }

    // --- registration and maintenance ---
    void RegisterForce(ForceObject* force);
    void RegisterDriver(MechanicsObject* driver);
    // After a change of a mechanics value or of the settings.
    void Refresh();
    // The drivers' function names drawn afresh, in registration order.
    void AssignFunctionNames();
    // The next function name (the facade's kind 26) for a driver. Within AssignFunctionNames
    // the first one is the lowest free name, which resetting the generator already drew.
    KRName NewFunctionName();
    // After the figure's variables changed.
    void UpdateNumericValues();
    // The engine removed the graph object: the forces and drivers that reference it go too,
    // each reported to the handler (may be null) with its name given back.
    void RemoveObject(gobject* object, KRGObjectNotificationHandler* handler);
    // The selected forces and drivers go (no cascade).
    void RemoveFlaggedObjects(KRGObjectNotificationHandler* handler);

    // --- lookups: the first driver of its kind whose driven object is the given one ---
    FreeConstraint* FindFreeConstraint(const gobject* object) const;
    MechanicsObject* FindMotor(const gobject* object) const;
    MechanicsObject* FindAppliedVelocity(const gobject* object) const;
    bool IsDriven(const gobject* object) const;
    bool HasFreeConstraint() const;
    int CountFreeCoordinates() const;
    bool IsDynamic() const { return CountFreeCoordinates() > 0; }
    bool HasPrescribedMotion() const;

    // --- results ---
    void EnsureSymbolic();
    void EnsureNumeric();
    // The equations of motion followed by their initial conditions, as a new ODE list.
    SymScalar GetEquations();
    SymScalar GetAccelerationScalar(const FreeConstraint& free);
    SymVector GetAcceleration(const FreeConstraint& free);
    KRReal GetAccelerationScalarValue(const FreeConstraint& free);
    s_vector GetAccelerationValue(const FreeConstraint& free);
    // Velocity and acceleration of a measurement.
    void GetPointKinematics(const KRGObject& point, SymVector& velocity, SymVector& acceleration);
    void GetDistanceKinematics(const KRGObject& a, const KRGObject& b, SymScalar& velocity, SymScalar& acceleration);
    void GetAngleKinematics(const KRGObject& a, const KRGObject& b, int sideA, int sideB, bool degrees,
                            SymScalar& velocity, SymScalar& acceleration);
    void GetDirectionKinematics(const KRGObject& line, bool degrees, SymScalar& velocity, SymScalar& acceleration);
    void GetExpressionRates(const SymScalar& expression, SymScalar& velocity, SymScalar& acceleration);
    // The numbers of the symbolic rates.
    void GetPointKinematicsValue(const KRGObject& point, s_vector& velocity, s_vector& acceleration);
    void GetDistanceKinematicsValue(const KRGObject& a, const KRGObject& b, KRReal& velocity, KRReal& acceleration);
    void GetAngleKinematicsValue(const KRGObject& a, const KRGObject& b, int sideA, int sideB, bool degrees,
                                 KRReal& velocity, KRReal& acceleration);
    void GetDirectionKinematicsValue(const KRGObject& line, bool degrees, KRReal& velocity, KRReal& acceleration);
    void GetNumericExpressionRates(const SymScalar& expression, KRReal& velocity, KRReal& acceleration);
    // Before an item evaluates a symbolic mechanics result.
    void SubstituteInitialVelocities(SymScalar& expression);
    // The rates of quantities that the caller measures itself (an area, a perimeter, a
    // radius): the measure runs under driver mode, where the figure moves with time, and each
    // quantity it appends is differentiated twice in tau.
    using Measure = std::function<void(std::vector<SymScalar>&)>;
    void GetRates(const Measure& measure, std::vector<SymScalar>& velocities, std::vector<SymScalar>& accelerations);
    void GetNumericRates(const Measure& measure, std::vector<KRReal>& velocities, std::vector<KRReal>& accelerations);

    // --- reactions (MechanicsReactions.cpp) ---
    // The force a constraint exerts to hold the figure, by virtual work: the constraint's
    // value is replaced by a dummy, the figure re-solved and the forces' generalized forces
    // for the dummy summed. Scalar for a distance, angle, direction, radius, animation or
    // proportional-point constraint (along its value) and for an incidence (along the
    // separation); a vector for coordinates and vector differences. Every change is undone
    // and the figure re-solved before the answer, whichever way the call ends.
    Reaction<SymScalar> GetReaction(gobject* constraint);
    Reaction<SymVector> GetReactionVector(gobject* constraint);
    // The sum of the forces applied at the point less the sum of its constraints' reactions,
    // each along the constraint's direction at the point; constraints and two-point forces
    // internal to the body (null: none) are left out. Invalid for anything but a point.
    Reaction<SymVector> GetPinReaction(gobject* point, const gobject* body);
    // The numeric twins, from the numeric work of the forces over a small displacement:
    // KRReal 0 (or (0, 0)) when invalid.
    Reaction<KRReal> GetNumericReaction(gobject* constraint);
    Reaction<s_vector> GetNumericReactionVector(gobject* constraint);
    // While a round is open (one refresh of a document's results, nothing changed between its
    // reactions), the numeric reactions share one preparation of the figure: each reaction
    // leaves the figure solved as it found it, so only the first solves and stores it. A
    // reaction that did not finish leaves the next one to prepare afresh. Rounds nest.
    class NumericReactionRound
    {
    public:
        explicit NumericReactionRound(MechanicsSystem* system);
        NumericReactionRound(const NumericReactionRound&) = delete;
        NumericReactionRound& operator=(const NumericReactionRound&) = delete;
        ~NumericReactionRound();

    private:
        MechanicsSystem* system_;
    };
    Reaction<s_vector> GetNumericPinReaction(gobject* point, const gobject* body);
    // The unit direction along which a distance or incidence acts on its end point.
    Reaction<SymVector> ConstraintDirectionAtPoint(gobject* constraint, gobject* point) const;
    Reaction<s_vector> NumericConstraintDirectionAtPoint(gobject* constraint, gobject* point) const;
    // An incidence or distance whose other end the body holds.
    static bool IsInternalToBody(const gobject* constraint, const gobject* point, const gobject* body);
    // One constraint's share of a pin reaction.
    Reaction<SymVector> GetPinReactionTerm(gobject* constraint, gobject* point, const gobject* body);
    Reaction<s_vector> GetNumericPinReactionTerm(gobject* constraint, gobject* point, const gobject* body);
    // The engine's edge replacement; non-null when the engine held the old edge.
    KRGObject ReplaceEdge(edge* oldEdge, edge* newEdge);
    // The reactions along one constraint, the forces' geometry already kept: the sum of the
    // generalized forces for the constraint's value, or the numeric work per unit of a small
    // step of it.
    SymScalar ReactionAlongQuantity(QuantitativeSymEdge& quantity);
    SymScalar ReactionAlongIncidence(edge* incidence);
    SymVector ReactionAlongVector(VectorSymEdge& vector);
    KRReal NumericReactionAlongQuantity(QuantitativeSymEdge& quantity);
    KRReal NumericReactionAlongIncidence(edge* incidence);
    s_vector NumericReactionAlongVector(VectorSymEdge& vector);

    // --- the algorithms (the free coordinates and the tests call them) ---
    // Re-plans the figure (its free variables are named afresh) and solves it.
    void Resolve();
    // Solves the figure with its current plan.
    void ResolveNumeric();
    void EnterDriverMode();
    void LeaveDriverMode();
    bool InDriverMode() const { return driverMode_; }
    void ApplyNumericSteps(bool withoutAcceleration);
    void RestoreNumericSteps();
    void SaveNumericStates();
    void RestoreNumericStates();
    // t replaced by t + tau.
    SymScalar ShiftTime(const SymScalar& expression) const;
    void DetachResult(SymScalar& scalar) const;
    void DetachResult(SymVector& vector) const;
    SymScalar SumGeneralizedForces(const SymScalar& q) const;
    // The forces' work since their last StoreNumericGeometry (ForceObject::GetNumericWork).
    KRReal SumNumericWork() const;
    SymScalar SumInertiaTerms(const SymScalar& qi, const SymScalar& qj) const;
    void FillForceColumn(const SymScalarList& coordinates, DenseMatrix& b) const;
    void FillMassMatrix(const SymScalarList& coordinates, DenseMatrix& m) const;
    // The accelerations of the coordinates appended to the results, in coordinate order;
    // false, and nothing appended, when there are no coordinates or det M is the number 0.
    bool SolveAccelerations(const SymScalarList& coordinates, SymScalarList& results);
    bool Evaluate();
    void ResetEquations();
    void BuildEquationsOfMotion(const SymScalarList& solutions);
    bool EvaluateNumeric();
    bool ComputeNumericAccelerations(std::vector<KRReal>& accelerations, int n);
    // The quantity's value becomes the replacement, its number the replacement's; answers
    // the old value.
    static SymScalar ExchangeQuantity(QuantitativeSymEdge& quantity, const SymScalar& replacement);
    // Component i (0 = x, 1 = y) becomes the replacement; answers the old component.
    static SymScalar ExchangeComponent(VectorSymEdge& vector, int i, const SymScalar& replacement);
    // A variable named "____DUMMY" followed by the suffix, valued at the number.
    static SymScalar MakeDummyVariable(const std::wstring& suffix, const KRReal& value);
    // The suffix of the dummies at the index: the index itself, else the index with "_1",
    // "_2", ... until no variable of the document has the dummy's name (with `point`, neither
    // the name ending in "x" nor the one ending in "y"). Expressions tell variables apart by
    // name alone, so a dummy named like a variable of the document would capture it in every
    // substitution and derivative.
    std::wstring UnusedDummySuffix(const std::wstring& index, bool point);

    // --- flags ---
    bool SymbolicStale() const { return symbolicStale_; }
    bool NumericStale() const { return numericStale_; }
    bool NumericDone() const { return numericDone_; }
    void SetNumericInhibit(bool inhibit) { numericInhibit_ = inhibit; }
    const SymScalar& Equations() const { return equations_; }
    const SymScalar& InitialConditions() const { return initialConditions_; }

    // Kept for the document: its resultant accelerations were computed once for this system,
    // and whether any of its velocity/acceleration measures is symbolic.
    bool accelerationsComputed = false;
    bool hasSymbolicAccelerations = false;

private:
    class EvaluationScope;
    class NumericScope;
    class RestoreScope;

    // The prelude of the numeric reactions: the figure solved, the settings' numbers fresh
    // and the forces' numeric geometry kept a step ahead.
    void PrepareNumericReaction();

    std::vector<FreeConstraint*> FreeConstraints() const;
    MechanicsObject* FindDriver(int typeCode, const gobject* object) const;
    // Clears the marks, marks (and spreads), then removes the marked objects.
    void RemoveMarked(const std::function<void()>& mark, KRGObjectNotificationHandler* handler);
    void Compact(gob_list& list, KRGObjectNotificationHandler* handler);
    void MarkStale();

    Corvane& engine_;
    MechanicsSettings settings_;
    gob_list forces_;
    gob_list drivers_;
    bool symbolicStale_ = true;
    bool numericStale_ = true;
    bool driverMode_ = false;
    bool numericDone_ = false;
    bool numericInhibit_ = false;
    // The open reaction rounds, and whether the figure stands prepared for their next reaction.
    int reactionRounds_ = 0;
    bool reactionPrepared_ = false;
    SymScalar equations_;
    SymScalar initialConditions_;
    // The name the reset drew, until a driver takes it.
    KRName firstFunctionName_;
};
