#pragma once

// The mechanics inputs other than forces: masses on points, moments of inertia on lines,
// spring-damper-actuators between two points or two lines, and prescribed velocities and
// accelerations of valued constraints.
//
// Each item holds the engine mechanics object that the adding edit built and registered with
// the document's mechanics system, and hangs on the figure items the object acts on. The
// object's type code is tested before any class-specific use, never the handle's static
// type: a document or an edit may leave an object of another kind behind the handle, and then
// the typed getters answer null and the value queries keep what they read last.

#include "document/evaluation/ktValue.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <memory>

class MassObject;
class MomentObject;
class RotationalSpringDamperActuatorForceObject;
class SpringDamperActuatorForceObject;
class ktResult;
class ktSpringDamperActuatorValues;

// A point mass on a point item (parent 0), read afresh from its mass object on every query.
class ktMass : public ktAppliedLoad
{
public:
    using ktAppliedLoad::ktAppliedLoad;
    KT_ITEM_ROW_MEMBERS

    // The mechanics object when it is a mass; null otherwise.
    MassObject* GetMassObject() const;
    // The value read afresh; the one read last when the object is of another kind.
    ktValue GetValue() const;
    using ktAppliedLoad::GetValue;
    // Whether its parent's engine object is that very object.
    bool IsAttachedTo(const KRGObject& object) const { return IsFirstParentEngineObject(object); }

protected:
    SymExpression ReadMechanicsValue(const gobject& object) const override;
};

// A moment of inertia on a line-like item (parent 0).
class ktMoment : public ktAppliedLoad
{
public:
    using ktAppliedLoad::ktAppliedLoad;
    KT_ITEM_ROW_MEMBERS

    MomentObject* GetMomentObject() const;
    ktValue GetValue() const;
    using ktAppliedLoad::GetValue;
    bool IsAttachedTo(const KRGObject& object) const { return IsFirstParentEngineObject(object); }

protected:
    SymExpression ReadMechanicsValue(const gobject& object) const override;
};

// A spring, damper and actuator between two items (parents 0 and 1), on a force object that
// stays for the item's whole life; new values go into the force object's law.
class ktSpringDamperActuator : public ktOnEngineObject<ktAttachedItem>
{
public:
    ktSpringDamperActuator() = default;
    // The block is accepted for the readers' sake and not used: the object already carries it.
    ktSpringDamperActuator(KRGObject object, const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                           const ktSpringDamperActuatorValues& values);

    ktDisplayKind GetDisplayKind() const override;
    wxString GetTypeName() const override;

    // The engine object when it is a force between two points; null otherwise.
    virtual SpringDamperActuatorForceObject* GetForceObject() const;
    // The engine object when it is a torque between two lines; null except in the rotational
    // kind.
    virtual RotationalSpringDamperActuatorForceObject* GetRotationalForceObject() const { return nullptr; }
    // Where the given point of the given part (the placement's type code 1, 2 or 3) is drawn;
    // the origin without a placement.
    virtual s_point GetPartPosition(int part, int pointIndex) const;
    virtual void SetPartPosition(const s_point& position, int part, int pointIndex);
    // A new law built from the block in place of the force object's old one; false, with
    // nothing built, when the item holds no force object of its kind.
    virtual bool ApplyValues(const ktSpringDamperActuatorValues& values) = 0;
    // The enabled parts' values into the block; disabled parts leave the block's as they were.
    virtual void ReadValues(ktSpringDamperActuatorValues& values) const = 0;
    // Whatever value another part of the program stored, as a complete result.
    virtual void GetValueResult(ktResult& result) const;

    // Whether its two parents' engine objects are a and b, in either order.
    bool IsBetween(const KRGObject& a, const KRGObject& b) const;

    // Which element the item shows, 1, 2 or 3; its composite placement keeps one label place
    // per element.
    int typeCode = 1;
    ktValue value;
    // The target the view asked for last (1 to 3 a value label, 4 the body, 0 none yet):
    // while the item is selected that label is highlighted. Not kept in files.
    int lastTarget = 0;
};

class ktSpringDamperActuatorLinear : public ktSpringDamperActuator
{
public:
    ktSpringDamperActuatorLinear();
    ktSpringDamperActuatorLinear(KRGObject object, const std::weak_ptr<ktItem>& first,
                                 const std::weak_ptr<ktItem>& second, const ktSpringDamperActuatorValues& values);
    KT_ITEM_ROW_MEMBERS

    bool ApplyValues(const ktSpringDamperActuatorValues& values) override;
    void ReadValues(ktSpringDamperActuatorValues& values) const override;
};

class ktSpringDamperActuatorRotational : public ktSpringDamperActuator
{
public:
    ktSpringDamperActuatorRotational();
    // The sides choose which of the four angles between the lines the element spans.
    ktSpringDamperActuatorRotational(KRGObject object, const std::weak_ptr<ktItem>& first,
                                     const std::weak_ptr<ktItem>& second, const ktSpringDamperActuatorValues& values,
                                     const vnAngleQuadrant& sides);
    KT_ITEM_ROW_MEMBERS

    RotationalSpringDamperActuatorForceObject* GetRotationalForceObject() const override;
    bool ApplyValues(const ktSpringDamperActuatorValues& values) override;
    void ReadValues(ktSpringDamperActuatorValues& values) const override;

    vnAngleQuadrant angleSides;
};

// A prescribed velocity and acceleration of a valued constraint (parent 0): a motor for a
// scalar quantity, an applied velocity for a vector one. Its label keeps an absolute place.
class ktVelocityAcceleration : public ktOnEngineObject<ktAttachedItem>
{
public:
    ktVelocityAcceleration() : ktVelocityAcceleration(KRGObject(), std::weak_ptr<ktItem>()) {}
    ktVelocityAcceleration(KRGObject object, const std::weak_ptr<ktItem>& constraint);
    KT_ITEM_ROW_MEMBERS

    // Scalars for a motor, vectors for an applied velocity; false, the outputs untouched, for
    // any other object.
    bool GetValues(SymExpression& velocity, SymExpression& acceleration) const;
    // The motor takes the expressions' scalars, the applied velocity their vectors; false for
    // any other object.
    bool SetValues(const SymExpression& velocity, const SymExpression& acceleration);
    // An engine object was replaced: a motion prescribed on the old one moves to the new one.
    void ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject);
    bool IsAttachedTo(const KRGObject& object) const { return IsFirstParentEngineObject(object); }

    ktValue value;
    // The label whose target the view asked for last (1 the velocity, 2 the acceleration, 0
    // none yet): the one highlighted while the item is selected. Not kept in files.
    int lastTarget = 0;
};

// What kind of motion the constraint item can be given; false when the item is gone.
// Run-time type tests, so derived classes count.
bool IsAngularMotionConstraint(const std::weak_ptr<ktItem>& item);
bool IsLinearMotionConstraint(const std::weak_ptr<ktItem>& item);
bool IsVectorMotionConstraint(const std::weak_ptr<ktItem>& item);

// Whether the value a motor or a free coordinate drives on this valued constraint edge (a
// distance, angle, direction, radius, animation or proportional-point edge) is a lone
// variable, which an app can then offer as an input. An angle or direction is looked at in
// degrees while the default angle mode is degrees, and then the flag is set; anything else
// answers false.
bool IsDrivenValueVariable(const KRGObject& edge, bool& degrees);
