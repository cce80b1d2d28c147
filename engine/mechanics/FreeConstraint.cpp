#include "engine/mechanics/FreeConstraint.h"

#include "engine/core/Builders.h"
#include "engine/core/Substitution.h"
#include "engine/core/VariableReplacements.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/ForceObject.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/NumericStep.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/mechanics/TimeFunctions.h"
#include "engine/solver/GobList.h"
#include "engine/solver/VariableEngine.h"
#include "engine/symgeom/SymEdges.h"

#include <cmath>
#include <numbers>
#include <string>

using mechanics_time::DifferentialEquation;
using mechanics_time::TimeFunction;

namespace {

SymScalar Replaced(const SymScalar& expression, const SymScalar& variable, const SymScalar& replacement)
{
    if (!variable.Node() || !replacement.Node())
        return expression;
    return expression.Substitute(variable, replacement, IntermediateVariables::Keep);
}

// The variable replaced in every entry by one pass over a list of them. The entries share
// much of their graphs (solved accelerations share the determinant and the cofactors'
// factors), which a pass per entry would walk and rebuild once for each entry.
void ReplaceInEach(SymScalarList& entries, const SymScalar& variable, const SymScalar& replacement)
{
    VariableReplacements replacements;
    replacements.Add(variable, replacement);
    SubstituteInEach(entries, replacements, IntermediateVariables::Keep);
}

bool IsNumberZero(const SymScalar& s) { return !s.Node() || s.IsZero(); }

} // namespace

FreeConstraint::FreeConstraint(MechanicsSystem& system, const KRGObject& object) : system_(&system), object_(object)
{
    AssignFunctionNames(system.Engine());
}

bool FreeConstraint::spread_deletion()
{
    return SpreadDeletionFromDrivenObject();
}

QuantitativeSymEdge* FreeConstraint::Quantity() const
{
    return dynamic_cast<QuantitativeSymEdge*>(object_.Get());
}

VectorSymEdge* FreeConstraint::Vector() const
{
    return Quantity() ? nullptr : dynamic_cast<VectorSymEdge*>(object_.Get());
}

bool FreeConstraint::IsPoint() const { return Quantity() == nullptr; }

void FreeConstraint::SubstituteDummies(MechanicsSystem& system, int index, SymScalarList& dummies)
{
    dummies_.clear();
    savedCoordinates_.clear();
    const std::wstring k = system.UnusedDummySuffix(std::to_wstring(index), IsPoint());
    if (QuantitativeSymEdge* q = Quantity())
    {
        const SymScalar dummy = MechanicsSystem::MakeDummyVariable(k, q->GetNumericValue());
        savedCoordinates_ = {MechanicsSystem::ExchangeQuantity(*q, dummy)};
        dummies_ = {dummy};
    }
    else if (VectorSymEdge* v = Vector())
    {
        dummies_ = {MechanicsSystem::MakeDummyVariable(k + L"x", v->GetNumericComponent(0)),
                    MechanicsSystem::MakeDummyVariable(k + L"y", v->GetNumericComponent(1))};
        savedCoordinates_ = {MechanicsSystem::ExchangeComponent(*v, 0, dummies_[0]),
                             MechanicsSystem::ExchangeComponent(*v, 1, dummies_[1])};
    }
    for (const SymScalar& dummy : dummies_)
        dummies.Append(dummy);
}

void FreeConstraint::ResetAccelerations()
{
    scalarAcceleration_ = SymScalar(0);
    vectorAcceleration_ = SymVector(SymScalar(0), SymScalar(0));
    numericScalar_ = KRReal(0.0);
    numericVector_ = s_vector(KRReal(0.0), KRReal(0.0));
}

void FreeConstraint::ZeroTimeOffset(MechanicsSystem& system, SymScalarList& solutions)
{
    ReplaceInEach(solutions, system.Settings().GetTimeSymbol(), SymScalar(0));
}

void FreeConstraint::SubstituteSavedCoordinates(SymScalarList& solutions)
{
    VariableReplacements replacements;
    AddCoordinateReplacements(replacements);
    SubstituteInEach(solutions, replacements, IntermediateVariables::Keep);
}

void FreeConstraint::AddCoordinateReplacements(VariableReplacements& replacements) const
{
    for (std::size_t i = 0; i < dummies_.size() && i < savedCoordinates_.size(); ++i)
        replacements.Add(dummies_[i], savedCoordinates_[i]);
}

void FreeConstraint::TakeAccelerations(MechanicsSystem& system, SymScalarList& solutions)
{
    (void)system;
    TakeEntries(solutions, true);
}

void FreeConstraint::TakeFreshAccelerations(SymScalarList& solutions)
{
    TakeEntries(solutions, false);
}

void FreeConstraint::TakeEntries(SymScalarList& solutions, bool refresh)
{
    SymScalar first, second;
    if (!solutions.PopFront(first))
        return;
    if (!IsPoint())
    {
        if (refresh)
            first.ReevaluateReals();
        scalarAcceleration_ = first;
    }
    else if (solutions.PopFront(second))
    {
        if (refresh)
        {
            first.ReevaluateReals();
            second.ReevaluateReals();
        }
        vectorAcceleration_ = SymVector(first, second);
    }
}

void FreeConstraint::RestoreCoordinates(MechanicsSystem& system)
{
    (void)system;
    if (dummies_.empty())
        return;
    if (QuantitativeSymEdge* q = Quantity(); q && savedCoordinates_.size() == 1)
    {
        MechanicsSystem::ExchangeQuantity(*q, savedCoordinates_[0]);
        // The saved expression's cached number is a snapshot; the dummy took the live one.
        q->SetNumericValue(dummies_[0].CachedValue());
    }
    else if (VectorSymEdge* v = Vector(); v && savedCoordinates_.size() == 2)
    {
        MechanicsSystem::ExchangeComponent(*v, 0, savedCoordinates_[0]);
        MechanicsSystem::ExchangeComponent(*v, 1, savedCoordinates_[1]);
    }
    dummies_.clear();
}

bool FreeConstraint::ApplySymbolicMotion(MechanicsSystem& system, bool withoutAcceleration)
{
    const SymScalar& T = system.Settings().GetTimeSymbol();
    if (QuantitativeSymEdge* q = Quantity())
    {
        SymScalar c = q->GetValueRef();
        savedValues_.Append(c);
        if (!IsNumberZero(scalarPlaceholder_))
            c = c + scalarPlaceholder_ * T;
        if (!withoutAcceleration && !IsNumberZero(scalarAcceleration_) &&
            !scalarAcceleration_.CachedValue().IsIndeterminate())
            c = c + ((scalarAcceleration_ * T) * T) / SymScalar(2);
        q->SetValue(c);
        return true;
    }
    VectorSymEdge* v = Vector();
    if (!v)
        return false;
    const SymScalar x = v->GetComponent(0), y = v->GetComponent(1);
    savedValues_.Append(x);
    savedValues_.Append(y);
    SymVector p(x, y);
    if (!IsNumberZero(vectorPlaceholders_.GetX()) || !IsNumberZero(vectorPlaceholders_.GetY()))
        p = p + T * vectorPlaceholders_;
    if (!withoutAcceleration &&
        (!IsNumberZero(vectorAcceleration_.GetX()) || !IsNumberZero(vectorAcceleration_.GetY())))
        p = p + ((T * T) / SymScalar(2)) * vectorAcceleration_;
    v->SetComponent(0, p.GetX());
    v->SetComponent(1, p.GetY());
    return true;
}

bool FreeConstraint::RestoreSymbolicMotion(MechanicsSystem& system)
{
    (void)system;
    if (QuantitativeSymEdge* q = Quantity())
    {
        SymScalar value;
        if (!savedValues_.PopBack(value))
            return false;
        q->SetValue(value);
        return true;
    }
    VectorSymEdge* v = Vector();
    SymScalar x, y;
    if (!v || !savedValues_.PopBack(y) || !savedValues_.PopBack(x))
        return false;
    v->SetComponent(0, x);
    v->SetComponent(1, y);
    return true;
}

bool FreeConstraint::ApplyNumericStep(MechanicsSystem& system, bool withoutAcceleration)
{
    if (system.IsDriven(FreeObject()))
        return false;
    if (QuantitativeSymEdge* q = Quantity())
    {
        stepStore_.x = q->GetNumericValue();
        const KRReal a = withoutAcceleration ? KRReal(0.0) : numericScalar_;
        q->SetNumericValue(mechanics_step::SteppedValue(stepStore_.x, KRReal(0.0), a));
        return true;
    }
    VectorSymEdge* v = Vector();
    if (!v)
        return false;
    stepStore_ = s_vector(v->GetComponent(0).CachedValue(), v->GetComponent(1).CachedValue());
    const s_vector a = withoutAcceleration ? s_vector(KRReal(0.0), KRReal(0.0)) : numericVector_;
    const KRReal stepped[2] = {mechanics_step::SteppedValue(stepStore_.x, KRReal(0.0), a.x),
                               mechanics_step::SteppedValue(stepStore_.y, KRReal(0.0), a.y)};
    v->SetNumericValues(stepped);
    return true;
}

bool FreeConstraint::RestoreNumericStep(MechanicsSystem& system)
{
    if (system.IsDriven(FreeObject()))
        return false;
    if (QuantitativeSymEdge* q = Quantity())
    {
        q->SetNumericValue(stepStore_.x);
        return true;
    }
    VectorSymEdge* v = Vector();
    if (!v)
        return false;
    const KRReal saved[2] = {stepStore_.x, stepStore_.y};
    v->SetNumericValues(saved);
    return true;
}

bool FreeConstraint::SubstituteInitialVelocity(MechanicsSystem& system, SymScalar& expression)
{
    if (Quantity())
    {
        const auto* motor = static_cast<const Motor*>(system.FindMotor(FreeObject()));
        expression = Replaced(expression, scalarPlaceholder_, motor ? motor->GetVelocity() : SymScalar(0));
        return true;
    }
    if (!Vector())
        return false;
    const auto* applied = static_cast<const AppliedVelocity*>(system.FindAppliedVelocity(FreeObject()));
    const SymVector velocity = applied ? applied->GetVelocity() : SymVector(SymScalar(0), SymScalar(0));
    expression = Replaced(expression, vectorPlaceholders_.GetX(), velocity.GetX());
    expression = Replaced(expression, vectorPlaceholders_.GetY(), velocity.GetY());
    return true;
}

int FreeConstraint::BuildEquations(MechanicsSystem& system, const SymScalarList& solutions, int index,
                                   SymScalarList& equations, SymScalarList& initialConditions)
{
    const SymScalar& t = system.Settings().time.symbolic_value;
    // The initial velocity as the drivers on the same object give it.
    auto velocityCondition = [&](const TimeFunction& f, const SymScalar& placeholder) {
        SymScalar start = placeholder;
        SubstituteInitialVelocity(system, start);
        SymScalar condition = f.InitialCondition(start);
        system.DetachResult(condition);
        initialConditions.Append(condition);
    };
    if (Quantity() && savedCoordinates_.size() == 1)
    {
        const SymScalar g = solutions.CopyAt(index);
        const TimeFunction x(names_[0], savedCoordinates_[0].CachedValue(), t);
        const TimeFunction vx(names_[2], scalarPlaceholder_.CachedValue(), t);
        terms_ = {x.value, x.derivative, vx.value, vx.derivative, {}, {}, {}, {}};
        equations.Append(DifferentialEquation(x.derivative, vx.value));
        equations.Append(DifferentialEquation(vx.derivative, g));
        initialConditions.Append(x.InitialCondition(savedCoordinates_[0]));
        velocityCondition(vx, scalarPlaceholder_);
        return 1;
    }
    if (!Vector() || savedCoordinates_.size() != 2)
        return 0;
    const SymScalar ax = solutions.CopyAt(index), ay = solutions.CopyAt(index + 1);
    const TimeFunction x(names_[0], savedCoordinates_[0].CachedValue(), t);
    const TimeFunction vx(names_[2], vectorPlaceholders_.GetX().CachedValue(), t);
    const TimeFunction y(names_[1], savedCoordinates_[1].CachedValue(), t);
    const TimeFunction vy(names_[3], vectorPlaceholders_.GetY().CachedValue(), t);
    terms_ = {x.value, x.derivative, vx.value, vx.derivative, y.value, y.derivative, vy.value, vy.derivative};
    equations.Append(DifferentialEquation(x.derivative, vx.value));
    equations.Append(DifferentialEquation(vx.derivative, ax));
    equations.Append(DifferentialEquation(y.derivative, vy.value));
    equations.Append(DifferentialEquation(vy.derivative, ay));
    initialConditions.Append(x.InitialCondition(savedCoordinates_[0]));
    initialConditions.Append(y.InitialCondition(savedCoordinates_[1]));
    velocityCondition(vx, vectorPlaceholders_.GetX());
    velocityCondition(vy, vectorPlaceholders_.GetY());
    return 2;
}

void FreeConstraint::AddFunctionReplacements(VariableReplacements& replacements) const
{
    if (dummies_.empty() || !terms_[0].Node())
        return;
    if (dummies_.size() == 2)
    {
        replacements.Add(dummies_[0], terms_[0]);
        replacements.Add(vectorPlaceholders_.GetX(), terms_[2]);
        replacements.Add(dummies_[1], terms_[4]);
        replacements.Add(vectorPlaceholders_.GetY(), terms_[6]);
    }
    else
    {
        replacements.Add(dummies_[0], terms_[0]);
        replacements.Add(scalarPlaceholder_, terms_[2]);
    }
}

void FreeConstraint::AssignFunctionNames(Corvane& engine)
{
    // The system draws from this same facade; it also knows the refresh's first name.
    (void)engine;
    if (!system_)
        return;
    if (Quantity())
    {
        names_[0] = system_->NewFunctionName();
        names_[2] = system_->NewFunctionName();
        scalarPlaceholder_ = SymScalar(names_[2], KRReal(0.0), false);
        return;
    }
    names_[0] = system_->NewFunctionName();
    names_[1] = system_->NewFunctionName();
    names_[2] = system_->NewFunctionName();
    names_[3] = system_->NewFunctionName();
    vectorPlaceholders_ = SymVector(SymScalar(names_[2], KRReal(0.0), false), SymScalar(names_[3], KRReal(0.0), false));
}

void FreeConstraint::TakeNumericAccelerations(MechanicsSystem& system, const std::vector<KRReal>& numbers, int& counter)
{
    (void)system;
    const auto at = [&](int i) { return i < static_cast<int>(numbers.size()) ? numbers[i] : KRReal(0.0); };
    if (Quantity())
    {
        numericScalar_ = at(counter);
        counter += 1;
    }
    else if (Vector())
    {
        numericVector_ = s_vector(at(counter), at(counter + 1));
        counter += 2;
    }
}

void FreeConstraint::Update(VariableEngine& engine)
{
    UpdateCondition(engine);
    if (scalarAcceleration_.Node())
        engine.ConsolidateVariables(scalarAcceleration_);
}

// ---------------------------------------------------------------------------------------
// Numeric generalized forces

namespace {

// The force's kept numeric geometry and its load there, as FreeConstraint samples them.
template <typename Sample>
void ReadForce(const gobject& object, const MechanicsSettings& settings, Sample& sample)
{
    if (const auto* point = dynamic_cast<const PointForce*>(&object))
    {
        const s_point& at = point->StoredNumericPosition();
        const s_vector force = point->GetNumericForce(settings);
        sample.size = 2;
        sample.geometry[0] = at.x, sample.geometry[1] = at.y;
        sample.load[0] = force.x, sample.load[1] = force.y;
        if (const auto* mass = dynamic_cast<const MassObject*>(point))
            sample.inertia = settings.NumericInertialValue(mass->GetNumericValue());
    }
    else if (const auto* torque = dynamic_cast<const LineTorque*>(&object))
    {
        sample.size = 1;
        sample.angle = true;
        sample.geometry[0] = torque->StoredNumericAngle();
        sample.load[0] = torque->GetNumericForce(settings);
        if (const auto* moment = dynamic_cast<const MomentObject*>(torque))
            sample.inertia = settings.NumericInertialValue(moment->GetNumericValue());
    }
    else if (const auto* pair = dynamic_cast<const TwoObjectForce*>(&object))
    {
        sample.size = 1;
        sample.angle = dynamic_cast<const TwoLineTorque*>(pair) != nullptr;
        sample.geometry[0] = pair->StoredNumericGeometry();
        sample.load[0] = pair->GetNumericForce(settings);
    }
}

// The change from a to b; angles of lines and directions are taken modulo a half turn, since
// a step moves them by far less and their readings may jump by a half or a whole turn.
KRReal Change(const KRReal& a, const KRReal& b, bool angle)
{
    KRReal d = b - a;
    if (angle && d.kind == KRReal::Finite)
        d.value = std::remainder(d.value, std::numbers::pi);
    return d;
}

void StoreNumericGeometry(MechanicsSystem& system)
{
    gob_list_iterator walk(system.Forces());
    while (gobject* each = walk.next())
        static_cast<ForceObject*>(each)->StoreNumericGeometry();
}

bool AnyTrialStep(const MechanicsSystem& system);

} // namespace

KRReal FreeConstraint::NumericCoordinate(int c) const
{
    if (QuantitativeSymEdge* q = Quantity())
        return q->GetNumericValue();
    // The cached component is what the system's steps write and read back.
    if (VectorSymEdge* v = Vector())
        return v->GetComponent(c).CachedValue();
    return KRReal(0.0);
}

void FreeConstraint::SetNumericCoordinate(int c, const KRReal& value)
{
    if (QuantitativeSymEdge* q = Quantity())
    {
        q->SetNumericValue(value);
    }
    else if (VectorSymEdge* v = Vector())
    {
        KRReal values[2] = {v->GetComponent(0).CachedValue(), v->GetComponent(1).CachedValue()};
        values[c] = value;
        v->SetNumericValues(values);
    }
}

void FreeConstraint::SampleAtRest(MechanicsSystem& system)
{
    const KRReal h(mechanics_step::kTimeStep);
    samples_.clear();
    StoreNumericGeometry(system);
    gob_list_iterator walk(system.Forces());
    while (gobject* each = walk.next())
    {
        ForceSample sample;
        sample.force = each;
        ReadForce(*each, system.Settings(), sample);
        samples_.push_back(sample);
    }
    // The geometry one step either way of each own coordinate: central differences.
    const auto geometryAt = [&](int c, const KRReal& value, std::vector<ForceSample>& into) {
        SetNumericCoordinate(c, value);
        system.ResolveNumeric();
        StoreNumericGeometry(system);
        into.clear();
        gob_list_iterator again(system.Forces());
        while (gobject* each = again.next())
        {
            ForceSample sample;
            ReadForce(*each, system.Settings(), sample);
            into.push_back(sample);
        }
    };
    std::vector<ForceSample> ahead, behind;
    for (int c = 0; c < CoordinateCount(); ++c)
    {
        const KRReal saved = NumericCoordinate(c);
        try
        {
            geometryAt(c, saved + h, ahead);
            geometryAt(c, saved - h, behind);
        }
        catch (...)
        {
            SetNumericCoordinate(c, saved);
            throw;
        }
        SetNumericCoordinate(c, saved);
        for (std::size_t f = 0; f < samples_.size() && f < ahead.size() && f < behind.size(); ++f)
        {
            ForceSample& sample = samples_[f];
            for (int k = 0; k < sample.size; ++k)
                sample.rates[c][k] = (Change(sample.geometry[k], ahead[f].geometry[k], sample.angle) -
                                      Change(sample.geometry[k], behind[f].geometry[k], sample.angle)) *
                                     KRReal(0.5 / mechanics_step::kTimeStep);
        }
    }
    system.ResolveNumeric();
    StoreNumericGeometry(system);
    for (int c = 0; c < CoordinateCount(); ++c)
    {
        restForces_[c] = KRReal(0.0);
        for (const ForceSample& sample : samples_)
            for (int k = 0; k < sample.size; ++k)
                restForces_[c] = restForces_[c] + sample.load[k] * sample.rates[c][k];
    }
}

KRReal FreeConstraint::TrialInertia(MechanicsSystem& system, int c) const
{
    KRReal sum(0.0);
    std::size_t f = 0;
    gob_list_iterator walk(system.Forces());
    while (gobject* each = walk.next())
    {
        if (f >= samples_.size() || samples_[f].force != each)
            break;
        const ForceSample& rest = samples_[f++];
        if (rest.inertia.kind == KRReal::Finite && rest.inertia.value == 0.0)
            continue;
        ForceSample now;
        ReadForce(*each, system.Settings(), now);
        KRReal along(0.0);
        for (int k = 0; k < rest.size && k < now.size; ++k)
            along = along + rest.rates[c][k] * Change(rest.geometry[k], now.geometry[k], rest.angle);
        sum = sum + rest.inertia * along * KRReal(1.0 / mechanics_step::kTimeStep);
    }
    return sum;
}

void FreeConstraint::AppendNumericForces(MechanicsSystem& system, std::vector<KRReal>& forces)
{
    const int n = CoordinateCount();
    if (!Quantity() && !Vector())
    {
        forces.insert(forces.end(), static_cast<std::size_t>(n), KRReal(0.0));
        return;
    }
    const bool trial = AnyTrialStep(system);
    if (!trial)
        SampleAtRest(system);
    for (int c = 0; c < n; ++c)
        forces.push_back(trial ? restForces_[c] - TrialInertia(system, c) : restForces_[c]);
}

void FreeConstraint::StepNumericCoordinate(MechanicsSystem& system, int component)
{
    (void)system;
    if (component < 0 || component >= CoordinateCount() || (!Quantity() && !Vector()))
        return;
    trialStore_ = NumericCoordinate(component);
    trialComponent_ = component;
    // Rate 1 for one time step: the displacement of the trial motion.
    SetNumericCoordinate(component, mechanics_step::SteppedValue(trialStore_, KRReal(1.0), KRReal(0.0)));
}

void FreeConstraint::RestoreNumericCoordinate(MechanicsSystem& system, int component)
{
    (void)system;
    if (component != trialComponent_)
        return;
    SetNumericCoordinate(component, trialStore_);
    trialComponent_ = -1;
}

namespace {

bool AnyTrialStep(const MechanicsSystem& system)
{
    gob_list_iterator walk(system.Drivers());
    while (gobject* each = walk.next())
        if (const auto* free = dynamic_cast<const FreeConstraint*>(each); free && free->InTrialStep())
            return true;
    return false;
}

} // namespace
