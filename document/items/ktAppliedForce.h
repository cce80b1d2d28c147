#pragma once

// The applied force and torque: mechanics inputs attached to the item they act on (parent 0),
// placed at an offset from it, each holding the engine's mechanics object that carries its
// value.
//
// The item has no evaluation job: its value is read from the mechanics object each time it is
// asked for, so an edit of the object shows at once. The type code of the object decides what
// is read (a force vector, a magnitude, a friction law, a torque); an object of another kind,
// or none, leaves the value read last, so an item whose object went keeps showing what it
// showed. Main thread only.

#include "document/evaluation/ktValue.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

#include <memory>

class AppliedForce;
class AppliedForceAlongVector;
class AppliedTorque;
class FrictionForce;

// What the force and the torque share: the point, the placement and the value read from the
// mechanics object.
class ktAppliedLoad : public ktOnEngineObject<ktAttachedItem>
{
public:
    // Acts on the point, with a point placement at no offset; without arguments, on no point
    // yet and with no object.
    ktAppliedLoad() : ktAppliedLoad(KRGObject(), std::weak_ptr<ktItem>()) {}
    ktAppliedLoad(KRGObject mechanicsObject, const std::weak_ptr<ktItem>& point);

    // The value read afresh from the mechanics object.
    SymExpression GetValueExpression() const;
    // The form-0 expression of the value read afresh, in the output syntax of the labels;
    // empty while there is none.
    wxString GetValueText() const;
    // The value as it was read last, as a complete result.
    virtual void GetValue(ktResult& result) const;

protected:
    // The object's value when the object is of a kind the item reads; empty otherwise.
    virtual SymExpression ReadMechanicsValue(const gobject& object) const = 0;
    // The value as it was read last.
    const ktValue& StoredValue() const { return value; }

private:
    // Read again on every query, as a cache is.
    mutable ktValue value;
};

class ktAppliedForce : public ktAppliedLoad
{
public:
    using ktAppliedLoad::ktAppliedLoad;
    KT_ITEM_ROW_MEMBERS
    // A force is drawn at its point even while that point is hidden.
    bool IgnoresReferencedVisibility() const override { return true; }

    // The mechanics object when it is of that kind; null otherwise.
    AppliedForce* GetForceObject() const;
    AppliedForceAlongVector* GetForceAlongVectorObject() const;
    FrictionForce* GetFrictionObject() const;

protected:
    // A force vector at a point is read as a vector; the magnitude along a vector and the
    // friction law as scalars.
    SymExpression ReadMechanicsValue(const gobject& object) const override;
};

class ktAppliedTorque : public ktAppliedLoad
{
public:
    using ktAppliedLoad::ktAppliedLoad;
    KT_ITEM_ROW_MEMBERS

    // The mechanics object when it is a torque; null otherwise.
    AppliedTorque* GetTorqueObject() const;

protected:
    SymExpression ReadMechanicsValue(const gobject& object) const override;
};
