#pragma once

// The mechanics outputs: reaction measures, the resultant acceleration and the
// velocity/acceleration measure. None of them has a symbolic result to show.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktMechanicsMeasure : public ktMeasurementOf<ktAttachedItem>
{
public:
    using ktMeasurementOf<ktAttachedItem>::ktMeasurementOf;
    ktDisplayKind GetDisplayKind() const override;
    int GetCategory() const override;
    bool HasSymbolicResult() const override { return false; }

    // The refresh from the mechanics system; true when an evaluation was started or fed.
    bool UpdateResult(MechanicsSystem* mechanics);
    // After the variables changed: an approximating result is computed again.
    void OnEngineResolved(MechanicsSystem* mechanics);
};

class ktPinReactionMeasure : public ktMechanicsMeasure
{
public:
    using ktMechanicsMeasure::ktMechanicsMeasure;
    KT_ITEM_ROW_MEMBERS
    // Whether its two parents' engine objects are a and b, in either order.
    bool IsBetween(const KRGObject& a, const KRGObject& b) const;
};

class ktReactionForceMeasure : public ktMechanicsMeasure
{
public:
    using ktMechanicsMeasure::ktMechanicsMeasure;
    KT_ITEM_ROW_MEMBERS

    // An engine point was replaced: references to the old one go to the new one.
    void ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject);
    // Whether its parent's engine object is that very object.
    bool IsAttachedTo(const KRGObject& object) const;
};

class ktResultantAcceleration : public ktSelectedFlag<ktAttachedItem>
{
public:
    ktResultantAcceleration() = default;
    explicit ktResultantAcceleration(bool result) : resultFlag(result) {}
    KT_ITEM_ROW_MEMBERS
    bool HasSymbolicResult() const override { return false; }
    // As for ktReactionForceMeasure.
    void ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject);
    bool IsAttachedTo(const KRGObject& object) const;

    // The refresh the document's walks ask of a mechanics output, as for ktMechanicsMeasure.
    void MarkForRecompute();
    bool NeedsUpdate() const;
    bool UpdateResult(MechanicsSystem* mechanics);
    void OnEngineResolved(MechanicsSystem* mechanics);

    // Set while the item is a result the user asked for; clear when it is kept only to hold
    // its constraint released. Removing the selection hides a result instead of removing it,
    // and clears the flag.
    bool resultFlag = false;
};

class ktVelocityAccelerationMeasure : public ktSelectedFlag<ktAttachedItem>
{
public:
    using ktSelectedFlag<ktAttachedItem>::ktSelectedFlag;
    KT_ITEM_ROW_MEMBERS
    int GetResultCount() const override { return 2; }
    ktValueMode GetValueMode() const override { return valueMode; }
    bool HasSymbolicResult() const override { return false; }

    // The refresh of both results, as for ktMechanicsMeasure.
    void MarkForRecompute();
    bool NeedsUpdate() const;
    bool UpdateResults(MechanicsSystem* mechanics);
    void OnEngineResolved(MechanicsSystem* mechanics);
    // As for ktReactionForceMeasure.
    void ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject);
    // Whether its parent is that very item.
    bool IsAttachedTo(const std::weak_ptr<ktItem>& item) const;

    ktValueMode valueMode = ktValueMode::Symbolic;
};
