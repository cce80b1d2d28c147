// The members of ktDrawView behind the mechanics commands: applied forces and torques,
// masses, moments, velocities and accelerations, springs, dampers and actuators, and the
// dialogs of curve domains and spring-damper-actuator parameters.
//
// The inputs with a value editor run as item generators (RunGenerator): the new item is one
// undo step, recorded before the editor opens on its value, so that what the user types is
// the editor's own step and cancelling it keeps the input with its fresh names.

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/model/ktDoc.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/KRName.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/rendering/ktDomainDialog.h"
#include "ui/rendering/ktSpringDamperActuatorDialog.h"
#include "ui/rendering/ktValueBufferSet.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/view/ktDrawViewGenerators.h"

#include <wx/intl.h>
#include <wx/xrc/xmlres.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace file_ktDrawViewMechanics
{
// The facade's name kinds of the inputs (Corvane::NewVariableName).
constexpr unsigned kMassKind = 12;
// Masses entered as weights are named as weights.
constexpr unsigned kWeightKind = 13;
constexpr unsigned kMomentKind = 14;
constexpr unsigned kLinearVelocityKind = 15;
constexpr unsigned kAngularVelocityKind = 16;
constexpr unsigned kVelocityVectorKind = 19;
constexpr unsigned kForceKind = 21;
constexpr unsigned kTorqueKind = 22;

using Handle = std::weak_ptr<ktItem>;

// A fresh variable of the kind, the first of its kind not in use.
SymScalar Fresh(Corvane& engine, unsigned kind, double value)
{
    return SymScalar(engine.NewVariableName(kind, true), KRReal(value), false);
}

// Two related fresh variables of an array kind, x first; none when the kind gives none.
std::optional<SymVector> FreshPair(Corvane& engine, unsigned kind, double value)
{
    std::vector<KRName> names;
    engine.NewVariableNameArray(kind, names);
    if (names.size() < 2)
        return std::nullopt;
    return SymVector(SymScalar(names[0], KRReal(value), false), SymScalar(names[1], KRReal(value), false));
}

ktValue InDefaultUnit(const SymExpression& expression)
{
    return ktValue(expression, GetDefaultAngleMode() == 1 ? 1 : 0);
}

// An input on the single selected item (possibly none: the document's edit then refuses),
// built by the command's body once the engine is there.
class InputGenerator : public ktDrawView::ItemGenerator
{
public:
    using Body = std::function<Handle(ktDoc&, Corvane&, const Handle&)>;

    InputGenerator(const char* undoName, Body body) : undoName_(undoName), body_(std::move(body)) {}

    Handle Generate(ktDoc& document) override
    {
        Corvane* engine = document.GetEngine();
        if (!engine)
            return {};
        return body_(document, *engine, document.GetSingleSelectedItem());
    }
    wxString GetUndoName() const override { return wxGetTranslation(undoName_); }
    bool RefreshResultNow() const override { return true; }
    // The inputs are drawn at what they act on: nothing is placed.
    void AfterCreate(ktDrawView&, const Handle&) override {}
    bool EditNewItem() const override { return true; }

private:
    const char* undoName_;
    Body body_;
};

// The numeric distance of two points, or of two lines (0 when they meet, signed when
// parallel); false for any other pair.
bool CurrentDistance(const std::shared_ptr<ktItem>& a, const std::shared_ptr<ktItem>& b, double& length)
{
    const KRGObject first = a->GetEngineObject();
    const KRGObject second = b->GetEngineObject();
    if (!first || !second)
        return false;
    if (first->type_code() == graph_type::gpoint && second->type_code() == graph_type::gpoint)
    {
        s_point p;
        s_point q;
        if (!a->GetLocation(p) || !b->GetLocation(q))
            return false;
        length = distance(p, q).value;
        return true;
    }
    const auto* l1 = dynamic_cast<const ktLine*>(a.get());
    const auto* l2 = dynamic_cast<const ktLine*>(b.get());
    if (!l1 || !l2)
        return false;
    length = line_distance(l1->GetLineValue(), l2->GetLineValue()).value;
    return true;
}

// Every sampled curve drawn again from its definition at the next paint.
class InvalidateCurvesVisitor : public ktItemVisitor
{
public:
    void VisitItem(ktItem& item, const Handle&) override
    {
        if (auto* curve = dynamic_cast<ktLineCacheItem*>(&item))
            curve->InvalidateCache();
    }
};

bool IsCommand(int id, const char* command)
{
    return id == wxXmlResource::GetXRCID(command);
}
} // namespace file_ktDrawViewMechanics

void ktDrawView::AddMechanicsCommands(std::vector<CommandEntry>& list)
{
    const auto add = [&list](const char* command, CommandHandler handler, UpdateRule update) {
        MergeCommandEntry(list, CommandEntry{command, 0, MenuCommand | ButtonCommand, handler, update});
    };
    add("MECHANICS_APPLIED_FORCE", &ktDrawView::AddAppliedForce, nullptr);
    add("MECHANICS_FRICTION", &ktDrawView::AddAppliedForce, nullptr);
    add("MECHANICS_APPLIED_TORQUE", &ktDrawView::AddAppliedTorque, nullptr);
    add("MECHANICS_MASS", &ktDrawView::AddMass, nullptr);
    add("MECHANICS_MOMENT", &ktDrawView::AddMoment, nullptr);
    for (const char* command :
         {"MECHANICS_SPRING", "MECHANICS_DAMPER", "MECHANICS_ACTUATOR", "MECHANICS_SPRING_DAMPER_ACTUATOR"})
        add(command, &ktDrawView::AddSpringDamperActuator, nullptr);
    add("MECHANICS_VELOCITY_ACCELERATION", &ktDrawView::AddVelocityAcceleration, nullptr);
    add("EDIT_CURVE_DOMAIN", &ktDrawView::EditCurveDomain, &ktDrawView::OnUpdateCurveDomain);
}

// --- inputs with a value editor ---

void ktDrawView::AddAppliedForce(wxCommandEvent& event)
{
    using namespace file_ktDrawViewMechanics;
    const bool friction = IsCommand(event.GetId(), "MECHANICS_FRICTION");
    InputGenerator generator("Add Applied Force", [friction](ktDoc& document, Corvane& engine, const Handle& target) {
        const bool alongVector = document.GetSelectionSet().Contains(ktSelectionCode::OneVector);
        if (alongVector || friction)
        {
            const ktValue value = InDefaultUnit(SymExpression(Fresh(engine, kForceKind, 1.0)));
            return friction && !alongVector ? document.AddFrictionForce(target, value)
                                            : document.AddAppliedForce(target, value);
        }
        const std::optional<SymVector> force = FreshPair(engine, kForceKind, 1.0);
        if (!force)
            return Handle();
        return document.AddAppliedForce(target, InDefaultUnit(SymExpression(*force)));
    });
    RunGenerator(generator);
}

void ktDrawView::AddAppliedTorque(wxCommandEvent&)
{
    using namespace file_ktDrawViewMechanics;
    InputGenerator generator("Add Applied Torque", [](ktDoc& document, Corvane& engine, const Handle& target) {
        return document.AddAppliedTorque(target, InDefaultUnit(SymExpression(Fresh(engine, kTorqueKind, 1.0))));
    });
    RunGenerator(generator);
}

void ktDrawView::AddMass(wxCommandEvent&)
{
    using namespace file_ktDrawViewMechanics;
    InputGenerator generator("Add Mass", [](ktDoc& document, Corvane& engine, const Handle& target) {
        const MechanicsSystem* mechanics = document.GetMechanicsSystem();
        const bool weights = mechanics && mechanics->Settings().gravitational_units != 0;
        const SymScalar mass = Fresh(engine, weights ? kWeightKind : kMassKind, 1.0);
        return document.AddMass(target, InDefaultUnit(SymExpression(mass)));
    });
    RunGenerator(generator);
}

void ktDrawView::AddMoment(wxCommandEvent&)
{
    using namespace file_ktDrawViewMechanics;
    InputGenerator generator("Add Moment", [](ktDoc& document, Corvane& engine, const Handle& target) {
        return document.AddMoment(target, InDefaultUnit(SymExpression(Fresh(engine, kMomentKind, 1.0))));
    });
    RunGenerator(generator);
}

void ktDrawView::AddVelocityAcceleration(wxCommandEvent&)
{
    using namespace file_ktDrawViewMechanics;
    InputGenerator generator("Add Velocity/Acceleration", [](ktDoc& document, Corvane& engine, const Handle& target) {
        if (IsAngularMotionConstraint(target))
            return document.AddVelocityAcceleration(
                target, InDefaultUnit(SymExpression(Fresh(engine, kAngularVelocityKind, 1.0))),
                InDefaultUnit(SymExpression(SymScalar())));
        if (IsLinearMotionConstraint(target))
            return document.AddVelocityAcceleration(
                target, InDefaultUnit(SymExpression(Fresh(engine, kLinearVelocityKind, 0.0))),
                InDefaultUnit(SymExpression(SymScalar())));
        const std::optional<SymVector> velocity =
            IsVectorMotionConstraint(target) ? FreshPair(engine, kVelocityVectorKind, 1.0) : std::nullopt;
        if (!velocity)
            return Handle();
        return document.AddVelocityAcceleration(target, InDefaultUnit(SymExpression(*velocity)),
                                                InDefaultUnit(SymExpression(SymVector(SymScalar(), SymScalar()))));
    });
    RunGenerator(generator);
}

// --- springs, dampers and actuators ---

void ktDrawView::AddSpringDamperActuator(wxCommandEvent& event)
{
    using namespace file_ktDrawViewMechanics;
    ktDoc* document = GetDoc();
    if (!document)
        return;
    const ktSelectionType selection = document->GetSelectionSet();
    if (!selection.Contains(ktSelectionCode::TwoPoints) && !selection.Contains(ktSelectionCode::TwoLines))
        return;
    const std::vector<Handle> selected = document->GetSelectionList();
    if (selected.size() != 2)
        return;
    const std::shared_ptr<ktItem> a = selected[0].lock();
    const std::shared_ptr<ktItem> b = selected[1].lock();
    double length = 0.0;
    Corvane* engine = document->GetEngine();
    if (!a || !b || !engine || !CurrentDistance(a, b, length))
        return;
    const int id = event.GetId();
    const bool all = IsCommand(id, "MECHANICS_SPRING_DAMPER_ACTUATOR");
    ktSpringDamperActuatorValues values;
    values.SetDefaultSpring(engine, all || IsCommand(id, "MECHANICS_SPRING"));
    values.SetDefaultDamper(engine, all || IsCommand(id, "MECHANICS_DAMPER"));
    values.SetDefaultActuator(engine, all || IsCommand(id, "MECHANICS_ACTUATOR"));
    {
        ktSpringDamperActuatorDialog dialog(canvas_, values, wxGetTranslation("Spring-Damper-Actuator Parameters"));
        if (RunModal(dialog) != wxID_OK || dialog.GetEnabledCount() == 0)
            return;
        dialog.GetValues(values);
    }
    // The new element starts at rest in the figure as it stands, whatever was typed.
    if (values.springEnabled)
    {
        values.springLength.SetValue(KRReal(length));
        values.springConstant.SetValue(KRReal(1.0));
    }
    if (values.damperEnabled)
        values.damperCoefficient.SetValue(KRReal(1.0));
    if (values.actuatorEnabled)
    {
        values.actuatorForce.SetValue(KRReal(1.0));
        values.actuatorDistance.SetValue(KRReal(1.0));
        values.actuatorVelocity.SetValue(KRReal(1.0));
    }
    if (!document->AddSpringDamperActuator(a, b, values).expired())
        RefreshCanvas();
}

// --- curve domains ---

void ktDrawView::OnUpdateCurveDomain(wxUpdateUIEvent& event)
{
    bool enable = false;
    if (ktDoc* document = GetDoc())
    {
        const ktSelectionType selection = document->GetSelectionSet();
        enable = selection.Contains(ktSelectionCode::OneFunctionCurve) || selection.Contains(ktSelectionCode::OneLocus) ||
                 selection.Contains(ktSelectionCode::OneEnvelope) ||
                 selection.Contains(ktSelectionCode::OneSpringDamperActuator);
    }
    event.Enable(enable);
}

void ktDrawView::EditCurveDomain(wxCommandEvent&)
{
    using namespace file_ktDrawViewMechanics;
    ktDoc* document = GetDoc();
    if (!document || document->GetSelectionCount() != 1)
        return;
    const Handle item = document->GetSingleSelectedItem();
    const ktSelectionType selection = document->GetSelectionSet();
    if (selection.Contains(ktSelectionCode::OneLocus))
    {
        ktLocusDialog(document).EditItem(item);
        return;
    }
    if (selection.Contains(ktSelectionCode::OneEnvelope))
    {
        ktEnvelopeDialog(document).EditItem(item);
        return;
    }
    if (selection.Contains(ktSelectionCode::OneFunctionCurve))
    {
        bool changed = false;
        ktFunctionDialog(document).EditItem(item, changed);
        if (changed)
        {
            // What was drawn from the old definition goes: the curves' samples, the value
            // pictures and the envelope traces.
            InvalidateCurvesVisitor curves;
            document->VisitItems(curves, ktDoc::VisitOrder::Storage);
            if (canvas_)
            {
                if (const std::shared_ptr<ktValueBufferSet>& values = canvas_->GetValueBuffers())
                    values->Clear();
                canvas_->ForgetAllEnvelopeTraces();
                canvas_->Refresh();
            }
        }
        return;
    }
    if (!selection.Contains(ktSelectionCode::OneSpringDamperActuator))
        return;
    ktSpringDamperActuatorValues values;
    {
        const std::shared_ptr<ktSpringDamperActuator> element =
            std::dynamic_pointer_cast<ktSpringDamperActuator>(item.lock());
        if (!element)
            return;
        values.SetDefaults(document->GetEngine());
        element->ReadValues(values);
    }
    ktSpringDamperActuatorDialog dialog(nullptr, values, wxGetTranslation("Spring-Damper-Actuator Parameters"));
    if (RunModal(dialog) != wxID_OK || dialog.GetEnabledCount() == 0)
        return;
    dialog.GetValues(values);
    document->SetSpringDamperActuatorValues(item, values, true);
    document->ResolveConstraints();
}
