// The members of ktDoc that add mechanics inputs: applied and friction forces, torques,
// masses, moments, spring-damper-actuators and prescribed velocities and accelerations.
//
// All take one road. The value and the item come from documents, typed values and the
// modes: a value of the wrong shape would silently become zero (a force at a point given a
// scalar, a mass given a vector), so it is refused, like an item of the wrong kind, before a
// bracket opens. Then, in the constraint bracket, the engine object is built, registered with
// the document's mechanics system and wrapped in its item; the bracket's close resolves the
// figure with the new object in it. Non-finite numbers are taken as they come: they follow
// the KRReal rules.

#include "document/editing/ktDocEditInputs.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/SymExpression.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <wx/intl.h>

#include <optional>
#include <string>

namespace file_ktDocAddMechanicsInputs {

// The item's engine object when it has the type code; else empty.
KRGObject ObjectOfType(const std::shared_ptr<ktItem>& item, int typeCode)
{
    const KRGObject object = ktEditInputObject(item);
    return object && object->type_code() == typeCode ? object : KRGObject();
}

// The line-like object of the item's engine object; null when it has none.
gobject* LineOf(const std::shared_ptr<ktItem>& item)
{
    const KRGObject object = ktEditInputObject(item);
    return object ? object.as_line() : nullptr;
}

// The variable the friction laws are written in: the speed of their point. It is no
// quantity of the figure the user may adjust, so it carries the exclusion mark, as the
// actuator's distance and velocity do.
SymScalar FrictionSpeedVariable()
{
    SymScalar speed(std::wstring(L"_s"), KRReal(0.0), false);
    if (RVVariable* variable = RVVariable::From(speed.Node()))
        variable->SetExcluded(true);
    return speed;
}

// The steps after the inputs passed: in the constraint bracket, the engine object built and
// registered, then its item made and appended. A builder that makes nothing leaves the
// bracket unchanged, so nothing is recorded.
template <class Build, class Register, class Make>
std::weak_ptr<ktItem> AddInputStep(ktDoc& document, MechanicsSystem& mechanics, const char* undoName, Build build,
                                   Register registration, Make make)
{
    ktDoc::ItemSet* items = document.GetItemSet();
    if (!items)
        return {};
    std::weak_ptr<ktItem> result;
    ktDocConstraintEditGuard bracket(&document, wxGetTranslation(undoName));
    const KRGObject object = build();
    if (!object)
        return {};
    registration(mechanics, object);
    const std::shared_ptr<ktItem> item = make(object);
    items->Add(item);
    document.ClearSelection();
    document.Modify(true);
    result = item;
    bracket.SetAddedItem(result);
    return result;
}

void RegisterAsForce(MechanicsSystem& mechanics, const KRGObject& object)
{
    mechanics.RegisterForce(dynamic_cast<ForceObject*>(object.Get()));
}

void RegisterAsDriver(MechanicsSystem& mechanics, const KRGObject& object)
{
    mechanics.RegisterDriver(dynamic_cast<MechanicsObject*>(object.Get()));
}

// A scalar load on a line (a torque, a moment): one step, registered as a force.
template <class EngineObject, class Item>
std::weak_ptr<ktItem> AddLineLoad(ktDoc& document, const std::weak_ptr<ktItem>& line, const ktValue& value,
                                  const char* undoName)
{
    const std::optional<SymScalar> load = ktEditInputScalar(value);
    const std::shared_ptr<ktItem> held = line.lock();
    if (!load || !held || !SelectionAllowsDirection(ktEditInputKinds({held})) || !document.GetEngine())
        return {};
    gobject* object = LineOf(held);
    MechanicsSystem* mechanics = document.GetMechanicsSystem();
    if (!object || !mechanics)
        return {};
    return AddInputStep(
        document, *mechanics, undoName, [&] { return KRGObject(new EngineObject(object, *load, load->CachedValue())); },
        RegisterAsForce, [&](const KRGObject& built) { return std::make_shared<Item>(built, held); });
}

} // namespace file_ktDocAddMechanicsInputs

std::weak_ptr<ktItem> ktDoc::AddAppliedForce(const std::weak_ptr<ktItem>& item, const ktValue& value)
{
    using namespace file_ktDocAddMechanicsInputs;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held || !SelectionAllowsAppliedForce(ktEditInputKinds({held}), false) || !GetEngine())
        return {};
    MechanicsSystem* mechanics = GetMechanicsSystem();
    if (!mechanics)
        return {};
    const auto make = [&](const KRGObject& object) { return std::make_shared<ktAppliedForce>(object, held); };
    if (const KRGObject point = ObjectOfType(held, graph_type::gpoint))
    {
        const std::optional<SymVector> force = ktEditInputVector(value);
        if (!force)
            return {};
        return AddInputStep(
            *this, *mechanics, wxTRANSLATE("Add Applied Force"),
            [&] { return KRGObject(new AppliedForce(point.Get(), *force)); }, RegisterAsForce, make);
    }
    if (const KRGObject vector = ObjectOfType(held, graph_type::gvector))
    {
        const std::optional<SymScalar> magnitude = ktEditInputScalar(value);
        if (!magnitude)
            return {};
        return AddInputStep(
            *this, *mechanics, wxTRANSLATE("Add Applied Force"),
            [&] { return KRGObject(new AppliedForceAlongVector(vector.Get(), *magnitude)); }, RegisterAsForce, make);
    }
    return {};
}

std::weak_ptr<ktItem> ktDoc::AddFrictionForce(const std::weak_ptr<ktItem>& point, const ktValue& value)
{
    using namespace file_ktDocAddMechanicsInputs;
    const std::optional<SymScalar> law = ktEditInputScalar(value);
    const std::shared_ptr<ktItem> held = point.lock();
    if (!law || !held || !SelectionAllowsAppliedForce(ktEditInputKinds({held}), false) || !GetEngine())
        return {};
    const KRGObject object = ObjectOfType(held, graph_type::gpoint);
    MechanicsSystem* mechanics = GetMechanicsSystem();
    if (!object || !mechanics)
        return {};
    return AddInputStep(
        *this, *mechanics, wxTRANSLATE("Add Applied Force"),
        [&] { return KRGObject(new FrictionForce(object.Get(), *law, FrictionSpeedVariable())); }, RegisterAsForce,
        [&](const KRGObject& built) { return std::make_shared<ktAppliedForce>(built, held); });
}

std::weak_ptr<ktItem> ktDoc::AddAppliedTorque(const std::weak_ptr<ktItem>& line, const ktValue& value)
{
    return file_ktDocAddMechanicsInputs::AddLineLoad<AppliedTorque, ktAppliedTorque>(
        *this, line, value, wxTRANSLATE("Add Applied Torque"));
}

std::weak_ptr<ktItem> ktDoc::AddMass(const std::weak_ptr<ktItem>& point, const ktValue& value)
{
    using namespace file_ktDocAddMechanicsInputs;
    const std::optional<SymScalar> mass = ktEditInputScalar(value);
    const std::shared_ptr<ktItem> held = point.lock();
    if (!mass || !held || !SelectionAllowsCoordinate(ktEditInputKinds({held})) || !GetEngine())
        return {};
    const KRGObject object = ObjectOfType(held, graph_type::gpoint);
    MechanicsSystem* mechanics = GetMechanicsSystem();
    if (!object || !mechanics)
        return {};
    return AddInputStep(
        *this, *mechanics, wxTRANSLATE("Add Mass"),
        [&] { return KRGObject(new MassObject(object.Get(), *mass, mass->CachedValue())); }, RegisterAsForce,
        [&](const KRGObject& built) { return std::make_shared<ktMass>(built, held); });
}

std::weak_ptr<ktItem> ktDoc::AddMoment(const std::weak_ptr<ktItem>& line, const ktValue& value)
{
    return file_ktDocAddMechanicsInputs::AddLineLoad<MomentObject, ktMoment>(*this, line, value,
                                                                             wxTRANSLATE("Add Moment"));
}

std::weak_ptr<ktItem> ktDoc::AddSpringDamperActuator(const std::weak_ptr<ktItem>& first,
                                                     const std::weak_ptr<ktItem>& second,
                                                     const ktSpringDamperActuatorValues& values)
{
    using namespace file_ktDocAddMechanicsInputs;
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    if (!ktEditInputObject(a) || !ktEditInputObject(b) || !GetEngine())
        return {};
    MechanicsSystem* mechanics = GetMechanicsSystem();
    if (!mechanics)
        return {};
    const KRGObject pointA = ObjectOfType(a, graph_type::gpoint);
    const KRGObject pointB = ObjectOfType(b, graph_type::gpoint);
    if (pointA && pointB)
        return AddInputStep(
            *this, *mechanics, wxTRANSLATE("Add Spring-Damper-Actuator"),
            [&] {
                const RefCountHandle<SpringDamperActuator> law = values.CreateEngineObject();
                return law ? KRGObject(new SpringDamperActuatorForceObject(pointA.Get(), pointB.Get(), law.Get()))
                           : KRGObject();
            },
            RegisterAsForce,
            [&](const KRGObject& built) {
                return std::make_shared<ktSpringDamperActuatorLinear>(built, a, b, values);
            });
    gobject* lineA = LineOf(a);
    gobject* lineB = LineOf(b);
    if (!lineA || !lineB)
        return {};
    // The sides stay (true, true) when no angle is chosen.
    vnAngleQuadrant sides;
    (void)ChooseAngleQuadrant(a, b, GetReferencePoint(), sides, true);
    return AddInputStep(
        *this, *mechanics, wxTRANSLATE("Add Spring-Damper-Actuator"),
        [&] {
            const RefCountHandle<SpringDamperActuator> law = values.CreateEngineObject();
            return law ? KRGObject(new RotationalSpringDamperActuatorForceObject(lineA, lineB, law.Get()))
                       : KRGObject();
        },
        RegisterAsForce,
        [&](const KRGObject& built) {
            return std::make_shared<ktSpringDamperActuatorRotational>(built, a, b, values, sides);
        });
}

std::weak_ptr<ktItem> ktDoc::AddVelocityAcceleration(const std::weak_ptr<ktItem>& constraint,
                                                     const ktValue& velocity, const ktValue& acceleration)
{
    using namespace file_ktDocAddMechanicsInputs;
    const std::shared_ptr<ktItem> held = constraint.lock();
    const KRGObject driven = ktEditInputObject(held);
    if (!held || !driven || !GetEngine())
        return {};
    MechanicsSystem* mechanics = GetMechanicsSystem();
    if (!mechanics)
        return {};
    const auto make = [&](const KRGObject& built) { return std::make_shared<ktVelocityAcceleration>(built, held); };
    if (IsLinearMotionConstraint(held) || IsAngularMotionConstraint(held))
    {
        const std::optional<SymScalar> v = ktEditInputScalar(velocity);
        const std::optional<SymScalar> a = ktEditInputScalar(acceleration);
        if (!v || !a)
            return {};
        return AddInputStep(
            *this, *mechanics, wxTRANSLATE("Add Velocity/Acceleration"),
            [&] { return KRGObject(new Motor(*mechanics, driven, *v, *a)); }, RegisterAsDriver, make);
    }
    if (IsVectorMotionConstraint(held))
    {
        const std::optional<SymVector> v = ktEditInputVector(velocity);
        const std::optional<SymVector> a = ktEditInputVector(acceleration);
        if (!v || !a)
            return {};
        return AddInputStep(
            *this, *mechanics, wxTRANSLATE("Add Velocity/Acceleration"),
            [&] { return KRGObject(new AppliedVelocity(*mechanics, driven, *v, *a)); }, RegisterAsDriver, make);
    }
    return {};
}
