#pragma once

// The mechanics outputs: the reaction at a pin and the reaction of a constraint, the
// resultant acceleration of a released constraint, and the velocity and acceleration of a
// measurement, a point or a line. Each asks the document's mechanics system for its
// quantity: exactly, refined on a background job, or as a number of the current figure.
//
// Refresh. The document's walks hand each output the mechanics system (UpdateResult, or
// UpdateResults for the two results of the velocity/acceleration measure). In symbolic mode
// a pending output computes its exact quantity, with the initial velocities substituted, and
// starts its job on it; in real mode it keeps the system, from which every later display
// computes the number afresh. Until a system is kept, the numbers are 0 (or the zero vector).
// OnEngineResolved, after the variables changed, recomputes only an output whose settings ask
// for approximation.
//
// GetExactResult, asked with compute-now while the system has a free coordinate, answers
// the quantity without the initial velocities substituted: the exports write the motion
// themselves.
//
// Stored values come from documents and are not trusted: a value of another shape than the
// output's quantity is dropped, and the result computed afresh.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

#include <memory>
#include <optional>

class FreeConstraint;

class ktMechanicsMeasure : public ktMeasurementOf<ktAttachedItem>
{
public:
    ktMechanicsMeasure() = default;
    // One parent (a constraint), the label at an absolute place.
    ktMechanicsMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& parent, ktValueMode mode,
                       const std::optional<ktValue>& initialValue);
    // Two parents (the items a pin joins), the label placed near the first.
    ktMechanicsMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& first,
                       const std::weak_ptr<ktItem>& second, ktValueMode mode,
                       const std::optional<ktValue>& initialValue);
    ktDisplayKind GetDisplayKind() const override;
    int GetCategory() const override;
    // Adds the number format.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    bool HasSymbolicResult() const override { return false; }
    int GetSymbolicResultCount() const override { return 0; }
    // A real number is computed from the kept system, which only a refresh hands over.
    bool IsMarkedMeasure() const override { return true; }

    // Real mode: the number afresh from the kept system; symbolic mode: the job's result.
    void GetValue(ktResult& result) const override;
    void GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow) override;

    // The refresh from the mechanics system; true when an evaluation was started or fed.
    bool UpdateResult(MechanicsSystem* mechanics);
    // After the variables changed: an approximating result is computed again.
    void OnEngineResolved(MechanicsSystem* mechanics);
    // The exact quantity; computed is false, the value empty, when it cannot be had. Unless
    // raw, the initial velocities are substituted.
    virtual void ComputeSymbolicValue(ktValue& value, MechanicsSystem* mechanics, bool& computed, bool raw) = 0;
    // The quantity as an expression of numbers, from the kept system.
    virtual void ComputeNumericValue(SymExpression& expression) const = 0;

    // The system the last real-mode refresh kept; null before.
    MechanicsSystem* GetKeptSystem() const { return mechanics_; }

protected:
    MechanicsSystem* mechanics_ = nullptr;
};

// The force at a pin that joins a point (one parent) to a line or polygon (the other).
class ktPinReactionMeasure : public ktMechanicsMeasure
{
public:
    ktPinReactionMeasure() = default;
    ktPinReactionMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& first,
                         const std::weak_ptr<ktItem>& second, ktValueMode mode,
                         const std::optional<ktValue>& initialValue = std::nullopt);
    KT_ITEM_ROW_MEMBERS
    void ComputeSymbolicValue(ktValue& value, MechanicsSystem* mechanics, bool& computed, bool raw) override;
    void ComputeNumericValue(SymExpression& expression) const override;

    // Whether its two parents' engine objects are a and b, in either order.
    bool IsBetween(const KRGObject& a, const KRGObject& b) const;
    bool HasPointParent() const;
    // (0, 0) without a kept system or without both parents' engine objects.
    s_vector GetNumericReaction() const;

private:
    // The pin's point and the body it joins; false without both.
    bool GetPinObjects(KRGObject& point, KRGObject& body) const;
};

// The force a constraint (the one parent) exerts to hold the figure: a scalar along the
// quantity of a valued constraint or across an incidence, a vector for any other.
class ktReactionForceMeasure : public ktMechanicsMeasure
{
public:
    ktReactionForceMeasure() = default;
    ktReactionForceMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& constraint,
                           ktValueMode mode, const std::optional<ktValue>& initialValue = std::nullopt);
    KT_ITEM_ROW_MEMBERS
    void ComputeSymbolicValue(ktValue& value, MechanicsSystem* mechanics, bool& computed, bool raw) override;
    void ComputeNumericValue(SymExpression& expression) const override;
    // The scalar reaction's number; 0 without a kept system or without the constraint.
    KRReal GetNumericValue() const override;

    // False without the constraint's engine object.
    bool IsVectorReaction() const;
    // (0, 0) without a kept system or without the constraint's engine object.
    s_vector GetNumericReactionVector() const;
    // The constraint's highlight becomes the flag; answers the old one (false, and nothing
    // set, without the constraint).
    bool SetParentHighlight(bool on);

    // Nothing: the reaction follows its constraint, which keeps its engine object.
    void ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject);
    // Whether its parent's engine object is that very object.
    bool IsAttachedTo(const KRGObject& object) const;
};

// The acceleration of a constraint (the one parent) released to move: the item owns the
// engine's free coordinate of that constraint, and while it exists the constraint counts as
// released (its constraint flag). A vector for a coordinate or coefficient constraint, a
// scalar for any other.
class ktResultantAcceleration : public ktMeasurementOf<ktOnEngineObject<ktAttachedItem>>
{
public:
    ktResultantAcceleration() = default;
    explicit ktResultantAcceleration(bool result) : resultFlag(result) {}
    // Marks the constraint released.
    ktResultantAcceleration(const KRGObject& freeConstraint, const ktMeasurementArguments& arguments,
                            const std::weak_ptr<ktItem>& constraint, ktValueMode mode,
                            const std::optional<ktValue>& initialValue, bool visible);
    KT_ITEM_ROW_MEMBERS
    bool HasSymbolicResult() const override { return false; }
    int GetSymbolicResultCount() const override { return 0; }
    // As the other mechanics outputs: the number needs a refresh's system.
    bool IsMarkedMeasure() const override { return true; }
    // The free coordinate carries the selection, so that removing the item removes it; an
    // item without one keeps the mark itself.
    bool IsSelected() const override { return engineObject ? ktItem::IsSelected() : selected; }
    void SetSelected(bool on) override
    {
        selected = on;
        ktItem::SetSelected(on);
    }

    void GetValue(ktResult& result) const override;
    void GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow) override;
    // The scalar acceleration's number; 0 without a kept system.
    KRReal GetNumericValue() const override;

    bool UpdateResult(MechanicsSystem* mechanics);
    virtual void OnEngineResolved(MechanicsSystem* mechanics);
    // Computed is always true; the value is empty without the free coordinate or a system.
    void ComputeSymbolicValue(ktValue& value, MechanicsSystem* mechanics, bool& computed, bool raw);
    void ComputeNumericValue(SymExpression& expression) const;

    bool IsVectorResult() const;
    // Null when the engine object is not a free coordinate.
    FreeConstraint* GetFreeConstraint() const;
    // The constraint holds again.
    void ReleaseConstraint();
    // A free coordinate of the old point moves to the new one.
    void ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject);
    // Whether its parent's engine object is that very object.
    bool IsAttachedTo(const KRGObject& object) const;
    MechanicsSystem* GetKeptSystem() const { return mechanics_; }

    // Set while the item is a result the user asked for; clear when it is kept only to hold
    // its constraint released. Removing the selection hides a result instead of removing it,
    // and clears the flag.
    bool resultFlag = false;

private:
    MechanicsSystem* mechanics_ = nullptr;
};

// The first and second time derivatives of its one parent: a distance, angle, direction,
// radius, area, perimeter, coordinate or coefficient measure, a point or a line.
class ktVelocityAccelerationMeasure : public ktSelectedFlag<ktAttachedItem>, public ktItemTwoSymbolicResults
{
public:
    ktVelocityAccelerationMeasure();
    // The arguments' settings are the velocity's.
    ktVelocityAccelerationMeasure(const ktMeasurementArguments& arguments,
                                  const ktResultSettings& accelerationSettings, const std::weak_ptr<ktItem>& measured,
                                  ktValueMode mode, const std::optional<ktValue>& initialVelocity,
                                  const std::optional<ktValue>& initialAcceleration);
    KT_ITEM_ROW_MEMBERS
    int GetResultCount() const override { return 2; }
    ktValueMode GetValueMode() const override { return valueMode; }
    bool HasSymbolicResult() const override { return false; }
    // As the other mechanics outputs: the numbers need a refresh's system.
    bool IsMarkedMeasure() const override { return true; }
    // Index 1 the acceleration, above 1 nothing, else the velocity.
    void GetResult(ktResult& result, int index) const override;
    // The velocity's settings.
    bool GetResultSettings(ktResultSettings& settings) const override;
    // Both results take them.
    bool SetResultSettings(const ktResultSettings& settings) override;
    // Index 0 the velocity, 1 the acceleration; false for any other.
    bool GetResultSettings(ktResultSettings& settings, int index) const override;
    bool SetResultSettings(const ktResultSettings& settings, int index) override;

    void GetDisplayResults(ktResult& velocity, ktResult& acceleration) const override;
    // The scalar derivatives from the kept system; both untouched without one.
    void GetNumericValues(KRReal& velocity, KRReal& acceleration) const override;

    // Pending in symbolic mode: marked, or either job neither pending nor complete.
    bool EvaluatesInBackground() const;
    // Pending, or either job holds no exact expression.
    bool NeedsUpdate() const;
    bool UpdateResults(MechanicsSystem* mechanics);
    void OnEngineResolved(MechanicsSystem* mechanics);
    // The two results for the exports; with fresh, computed now (raw) unless symbolic without
    // free motion.
    virtual void GetCurrentResults(MechanicsSystem* mechanics, ktResult& velocity, ktResult& acceleration, bool fresh);
    // False, the values untouched, without the parent or for a parent of another kind.
    bool ComputeSymbolicValues(MechanicsSystem* mechanics, ktValue& velocity, ktValue& acceleration, bool raw);
    void ComputeNumericValues(SymExpression& velocity, SymExpression& acceleration) const;

    // A coordinate or coefficient measure, or a point: the derivatives are vectors.
    bool IsPointMeasure() const;
    bool HasPointParent() const;
    // Nothing: the measure follows its parent item.
    void ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject);
    // Whether its parent is that very item.
    bool IsAttachedTo(const std::weak_ptr<ktItem>& item) const;
    MechanicsSystem* GetKeptSystem() const { return mechanics_; }

    ktValueMode valueMode = ktValueMode::Symbolic;
    // The result whose target the view asked for last (1 the velocity, 2 the acceleration, 0
    // none yet): the one highlighted while the item is selected. Not kept in files.
    int lastTarget = 0;

private:
    void DisplayResult(ktResult& result, bool second, const SymExpression& number) const;

    MechanicsSystem* mechanics_ = nullptr;
};
