// The members of ktDoc that give a mechanics input a new value: applied forces and torques,
// masses, moments, spring-damper-actuators and prescribed velocities and accelerations, with
// their visits of ktDoc::SetItemValueVisitor (ktDocSetItemValues.cpp).
//
// Each writes into the item's mechanics object and rebuilds the document's mechanics system.
// Unlike the constraint values these record every set, even of the number there was: a
// mechanics value has no text of its own to compare, only the object's. A value of the wrong
// shape (a scalar for a force at a point, a vector for a mass) is refused, never stored as a
// zero the user did not type.

#include "document/editing/ktDocSetItemValueVisitor.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/evaluation/ktTextParsing.h"
#include "document/evaluation/ktValue.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuator.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"

#include <wx/intl.h>

#include <functional>

namespace file_ktDocSetMechanicsValues
{
// The registered item behind the handle; null otherwise.
template <class Item>
std::shared_ptr<Item> Registered(ktDoc& document, const std::weak_ptr<ktItem>& handle)
{
    const auto item = std::dynamic_pointer_cast<Item>(handle.lock());
    ktDoc::ItemSet* items = document.GetItemSet();
    if (!item || !items || !items->GetSharedHandle(item.get()))
        return nullptr;
    return item;
}

// The frame of the mechanics edits: the bracket, the write (true when it wrote), then the
// system rebuilt and the results stale; no update suspension, as no constraint changes.
void RunMechanicsEdit(ktDoc& document, const char* undoName, bool updateViews, const std::function<bool()>& write)
{
    ktDocEditGuard bracket(&document, wxGetTranslation(undoName));
    const bool changed = write();
    if (changed)
    {
        if (MechanicsSystem* system = document.GetMechanicsSystem())
            system->Refresh();
        document.InvalidateSymbolicResults();
    }
    if (updateViews)
        document.UpdateAllViews();
    if (changed)
    {
        document.Modify(true);
        bracket.unchanged = 0;
    }
}

// The law of the element's force object, or of its torque object for the rotational kind.
SpringDamperActuator* LawOf(const ktSpringDamperActuator& item, bool& rotational)
{
    rotational = false;
    if (const SpringDamperActuatorForceObject* force = item.GetForceObject())
        return &force->Law();
    if (const RotationalSpringDamperActuatorForceObject* torque = item.GetRotationalForceObject())
    {
        rotational = true;
        return &torque->Law();
    }
    return nullptr;
}

// The scalar with the old value's number, so that a lone new variable starts where the old
// value stood.
SymScalar WithNumberOf(const SymScalar& value, const KRReal& old)
{
    SymScalar result = value;
    result.SetValue(old);
    return result;
}
} // namespace file_ktDocSetMechanicsValues

using namespace file_ktDocSetMechanicsValues;

// --- the visits ---

void ktDoc::SetItemValueVisitor::VisitAppliedForce(ktAppliedForce&, const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) { document_->SetAppliedForceValue(handle, value, updateViews_); });
}

void ktDoc::SetItemValueVisitor::VisitAppliedTorque(ktAppliedTorque&, const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) { document_->SetAppliedTorqueValue(handle, value, updateViews_); });
}

void ktDoc::SetItemValueVisitor::VisitMass(ktMass&, const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) { document_->SetMassValue(handle, value, updateViews_); });
}

void ktDoc::SetItemValueVisitor::VisitMoment(ktMoment&, const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) { document_->SetMomentValue(handle, value, updateViews_); });
}

void ktDoc::SetItemValueVisitor::VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item,
                                                                 const std::weak_ptr<ktItem>& handle)
{
    VisitSpringDamperActuator(item, handle);
}

void ktDoc::SetItemValueVisitor::VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item,
                                                                     const std::weak_ptr<ktItem>& handle)
{
    VisitSpringDamperActuator(item, handle);
}

void ktDoc::SetItemValueVisitor::VisitSpringDamperActuator(ktSpringDamperActuator& item,
                                                           const std::weak_ptr<ktItem>& handle)
{
    if (!document_)
        return;
    const SymExpression value = ValueInMode(false);
    const SymScalar* scalar = ScalarIn(value);
    ktSpringDamperActuatorValues block;
    item.ReadValues(block);
    bool rotational = false;
    const SpringDamperActuator* law = LawOf(item, rotational);
    // A disabled part keeps its values in the law, not in the block: the old numbers come from
    // the law's parts.
    if (part_ >= 1 && part_ <= 3 && !scalar)
        return;
    switch (part_)
    {
    case 1:
        if (law && law->GetActuator())
        {
            const Actuator& actuator = *law->GetActuator();
            block.SetActuator(WithNumberOf(*scalar, actuator.Force().numeric), actuator.DistanceVariable(),
                              actuator.VelocityVariable(), true);
        }
        break;
    case 2:
        if (law && law->GetDamper())
            block.SetDamper(WithNumberOf(*scalar, law->GetDamper()->GetNumericValue()), true);
        break;
    case 3:
        if (law && law->GetSpring())
        {
            // The spring's label shows its constant and its editor starts from it, so the typed
            // value is the constant; the natural length stays as it was.
            const Spring& spring = *law->GetSpring();
            block.SetSpring(WithNumberOf(*scalar, spring.Stiffness().numeric), spring.NaturalLength().value, true);
        }
        break;
    default:
        break;
    }
    document_->SetSpringDamperActuatorValues(handle, block, updateViews_);
    handled = true;
}

void ktDoc::SetItemValueVisitor::VisitVelocityAcceleration(ktVelocityAcceleration& item,
                                                           const std::weak_ptr<ktItem>& handle)
{
    if (!document_)
        return;
    const SymExpression value = ValueInMode(false);
    SymExpression velocity, acceleration;
    if (!item.GetValues(velocity, acceleration))
        return;
    if (part_ == 1)
        velocity = value;
    else if (part_ == 2)
        acceleration = value;
    // The views follow a new motion whatever the caller asked.
    document_->SetVelocityAccelerationValues(handle, velocity, acceleration, true);
    handled = true;
}

// --- the edits ---

void ktDoc::SetAppliedForceValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews)
{
    RunMechanicsEdit(*this, "Set Applied Force Value", updateViews, [&] {
        const auto force = Registered<ktAppliedForce>(*this, item);
        if (!force)
            return false;
        if (AppliedForce* atPoint = force->GetForceObject())
        {
            SymScalar x, y;
            if (value.IsEmpty() || !SplitPointExpression(value, x, y))
                return false;
            atPoint->SetValue(SymVector(x, y));
            return true;
        }
        if (AppliedForceAlongVector* alongVector = force->GetForceAlongVectorObject())
        {
            const SymScalar* magnitude = ScalarIn(value);
            if (!magnitude)
                return false;
            alongVector->SetValue(*magnitude);
            return true;
        }
        return false;
    });
}

void ktDoc::SetAppliedTorqueValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews)
{
    RunMechanicsEdit(*this, "Set Applied Torque Value", updateViews, [&] {
        const auto torque = Registered<ktAppliedTorque>(*this, item);
        AppliedTorque* object = torque ? torque->GetTorqueObject() : nullptr;
        const SymScalar* scalar = ScalarIn(value);
        if (!object || !scalar)
            return false;
        object->SetTorque(*scalar);
        return true;
    });
}

void ktDoc::SetMassValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews)
{
    RunMechanicsEdit(*this, "Set Mass Value", updateViews, [&] {
        const auto mass = Registered<ktMass>(*this, item);
        MassObject* object = mass ? mass->GetMassObject() : nullptr;
        const SymScalar* scalar = ScalarIn(value);
        if (!object || !scalar)
            return false;
        object->SetMass(*scalar);
        return true;
    });
}

void ktDoc::SetMomentValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews)
{
    RunMechanicsEdit(*this, "Set Moment Value", updateViews, [&] {
        const auto moment = Registered<ktMoment>(*this, item);
        MomentObject* object = moment ? moment->GetMomentObject() : nullptr;
        const SymScalar* scalar = ScalarIn(value);
        if (!object || !scalar)
            return false;
        object->SetMoment(*scalar);
        return true;
    });
}

void ktDoc::SetSpringDamperActuatorValues(const std::weak_ptr<ktItem>& item,
                                          const ktSpringDamperActuatorValues& values, bool updateViews)
{
    RunMechanicsEdit(*this, "Set Spring-Damper-Actuator Values", updateViews, [&] {
        const auto element = Registered<ktSpringDamperActuator>(*this, item);
        bool rotational = false;
        SpringDamperActuator* law = element ? LawOf(*element, rotational) : nullptr;
        if (!law)
            return false;
        // The law writes only into the parts that act: a part the block enables takes its
        // flag first, so that editing a disabled part brings it in with the new value.
        law->SetEnabled(values.springEnabled, values.damperEnabled, values.actuatorEnabled);
        if (values.actuatorEnabled && values.actuatorForce.Node())
        {
            law->SetActuatorForce(values.actuatorForce);
            // A torque between two lines has no distance and velocity of its own.
            if (!rotational)
            {
                law->SetActuatorDistance(values.actuatorDistance);
                law->SetActuatorVelocity(values.actuatorVelocity);
            }
        }
        if (values.damperEnabled && values.damperCoefficient.Node())
            law->SetDamping(values.damperCoefficient);
        if (values.springEnabled && values.springLength.Node() && values.springConstant.Node())
        {
            law->SetSpringLength(values.springLength);
            law->SetSpringConstant(values.springConstant);
        }
        return true;
    });
}

void ktDoc::SetVelocityAccelerationValues(const std::weak_ptr<ktItem>& item, const SymExpression& velocity,
                                          const SymExpression& acceleration, bool updateViews)
{
    RunMechanicsEdit(*this, "Set Veclocity/Acceleration Values", updateViews, [&] {
        const auto motion = Registered<ktVelocityAcceleration>(*this, item);
        return motion && motion->SetValues(velocity, acceleration);
    });
}
