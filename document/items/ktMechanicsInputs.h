#pragma once

// The mechanics inputs other than forces: mass, moment, spring-damper-actuators and
// velocity/acceleration.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktMass : public ktOnEngineObject<ktAttachedItem>
{
public:
    using ktOnEngineObject<ktAttachedItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    // Whether its parent's engine object is that very object.
    bool IsAttachedTo(const KRGObject& object) const;
};

class ktMoment : public ktOnEngineObject<ktAttachedItem>
{
public:
    using ktOnEngineObject<ktAttachedItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    // Whether its parent's engine object is that very object.
    bool IsAttachedTo(const KRGObject& object) const;
};

class ktSpringDamperActuator : public ktOnEngineObject<ktAttachedItem>
{
public:
    using ktOnEngineObject<ktAttachedItem>::ktOnEngineObject;
    ktDisplayKind GetDisplayKind() const override;
    wxString GetTypeName() const override;
    // Whether its two parents' engine objects are a and b, in either order.
    bool IsBetween(const KRGObject& a, const KRGObject& b) const;

    // Which element the item shows, 1, 2 or 3; its composite placement keeps one label place
    // per element.
    int typeCode = 1;
};

class ktSpringDamperActuatorLinear : public ktSpringDamperActuator
{
public:
    using ktSpringDamperActuator::ktSpringDamperActuator;
    KT_ITEM_ROW_MEMBERS
};

class ktSpringDamperActuatorRotational : public ktSpringDamperActuator
{
public:
    using ktSpringDamperActuator::ktSpringDamperActuator;
    KT_ITEM_ROW_MEMBERS
};

class ktVelocityAcceleration : public ktOnEngineObject<ktAttachedItem>
{
public:
    using ktOnEngineObject<ktAttachedItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS

    // An engine point was replaced: a motion prescribed at the old one moves to the new one.
    void ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject);
    bool IsAttachedTo(const KRGObject& object) const;
};
