#include "engine/mechanics/Drivers.h"

#include "engine/core/Builders.h"
#include "engine/core/Substitution.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/NumericStep.h"
#include "engine/mechanics/TimeFunctions.h"
#include "engine/solver/VariableEngine.h"
#include "engine/symgeom/SymEdges.h"

namespace {

using mechanics_time::DifferentialEquation;
using mechanics_time::TimeFunction;

bool IsZeroVector(const SymVector& v) { return v.GetX().IsZero() && v.GetY().IsZero(); }

KRReal ReevaluatedCopy(const SymScalar& scalar)
{
    SymScalar copy = scalar;
    copy.ReevaluateReals();
    return copy.CachedValue();
}

KRReal VertexValue(VariableEngine& engine, const KRGObject& vertex, const KRReal& otherwise)
{
    return vertex ? engine.GetExpressionValue(vertex) : otherwise;
}

void PushVertex(const KRGObject& vertex, const KRReal& value)
{
    if (vertex)
        SetReferencedScalarValue(vertex, value);
}

// The number as a finite value: a non-finite one keeps the marker number it carries.
KRReal FiniteInDrivers(const KRReal& value) { return KRReal(value.value); }

} // namespace

// ---------------------------------------------------------------------------------------
// Motor

Motor::Motor(MechanicsSystem& system, const KRGObject& driven, const SymScalar& velocity,
             const SymScalar& acceleration)
    : system_(system), driven_(driven), velocity_(velocity, velocity.CachedValue()),
      acceleration_(acceleration, acceleration.CachedValue())
{
    AssignFunctionNames(system.Engine());
}

QuantitativeSymEdge* Motor::Driven() const { return dynamic_cast<QuantitativeSymEdge*>(driven_.Get()); }

void Motor::Attach(VariableEngine& engine)
{
    AttachCondition(engine);
    AttachValue(engine, velocity_.value, MutableValueVertex());
    AttachValue(engine, acceleration_.value, accelerationVertex_);
    Push(engine);
}

void Motor::Update(VariableEngine& engine)
{
    UpdateCondition(engine);
    if (ValueVertex())
    {
        velocity_.SetNumeric(engine.GetExpressionValue(ValueVertex()));
        placeholder_.SetValue(velocity_.numeric);
    }
    if (accelerationVertex_)
        acceleration_.SetNumeric(engine.GetExpressionValue(accelerationVertex_));
}

void Motor::Push(VariableEngine& engine)
{
    PushCondition(engine);
    PushVertex(ValueVertex(), velocity_.numeric);
    PushVertex(accelerationVertex_, acceleration_.numeric);
}

bool Motor::ApplySymbolicMotion(MechanicsSystem& system, bool withoutAcceleration)
{
    (void)withoutAcceleration;
    QuantitativeSymEdge* edge = Driven();
    if (!edge || system.FindFreeConstraint(driven_.Get()))
        return false;
    SymScalar c = edge->GetValueRef();
    saved_.Append(c);
    const SymScalar& T = system.Settings().GetTimeSymbol();
    if (!velocity_.value.IsZero())
        c = c + placeholder_ * T;
    if (!acceleration_.value.IsZero())
        c = c + ((acceleration_.value * T) * T) / SymScalar(2);
    edge->SetValue(c);
    return true;
}

bool Motor::RestoreSymbolicMotion(MechanicsSystem& system)
{
    QuantitativeSymEdge* edge = Driven();
    if (!edge || system.FindFreeConstraint(driven_.Get()))
        return false;
    SymScalar value;
    if (!saved_.PopBack(value))
        return false;
    edge->SetValue(value);
    return true;
}

bool Motor::ApplyNumericStep(MechanicsSystem& system, bool withoutAcceleration)
{
    QuantitativeSymEdge* edge = Driven();
    if (!edge)
        return false;
    stepStore_ = edge->GetValueRef().CachedValue();
    const FreeConstraint* free = system.FindFreeConstraint(driven_.Get());
    const KRReal acceleration =
        free && !withoutAcceleration ? free->NumericScalarAcceleration() : acceleration_.numeric;
    edge->SetNumericValue(mechanics_step::SteppedValue(stepStore_, velocity_.numeric, acceleration));
    return true;
}

bool Motor::RestoreNumericStep(MechanicsSystem& system)
{
    (void)system;
    QuantitativeSymEdge* edge = Driven();
    if (!edge)
        return false;
    edge->SetNumericValue(stepStore_);
    return true;
}

void Motor::SaveNumericState()
{
    if (QuantitativeSymEdge* edge = Driven())
    {
        stateStore_ = edge->GetValueRef().CachedValue();
        edge->SetNumericValue(FiniteInDrivers(stateStore_));
    }
}

void Motor::RestoreNumericState()
{
    if (QuantitativeSymEdge* edge = Driven())
        edge->SetNumericValue(stateStore_);
}

void Motor::RefreshNumeric()
{
    EvaluateCondition();
    velocity_.SetNumeric(velocity_.Evaluate());
    acceleration_.SetNumeric(acceleration_.Evaluate());
}

bool Motor::SubstituteInitialVelocity(MechanicsSystem& system, SymScalar& expression)
{
    (void)system;
    if (!placeholder_.Node())
        return false;
    expression = expression.Substitute(placeholder_, velocity_.value, IntermediateVariables::Keep);
    return true;
}

int Motor::BuildEquations(MechanicsSystem& system, const SymScalarList& solutions, int index,
                          SymScalarList& equations, SymScalarList& initialConditions)
{
    (void)solutions, (void)index;
    QuantitativeSymEdge* edge = Driven();
    if (!edge || system.FindFreeConstraint(driven_.Get()))
        return 0;
    const SymScalar& t = system.Settings().time.symbolic_value;
    const SymScalar f = edge->GetValueRef();
    const TimeFunction s(positionName_, f.CachedValue(), t);
    const TimeFunction v(velocityName_, velocity_.value.CachedValue(), t);
    terms_ = {s.value, s.derivative, v.value, v.derivative};
    equations.Append(DifferentialEquation(s.derivative, v.value));
    equations.Append(DifferentialEquation(v.derivative, acceleration_.value));
    initialConditions.Append(s.InitialCondition(f));
    initialConditions.Append(v.InitialCondition(velocity_.value));
    return 0;
}

void Motor::AssignFunctionNames(Corvane& engine)
{
    // The system draws from this same facade; it also knows the refresh's first name.
    (void)engine;
    positionName_ = system_.NewFunctionName();
    velocityName_ = system_.NewFunctionName();
    placeholder_ = SymScalar(velocityName_, KRReal(1.0), false);
}

// ---------------------------------------------------------------------------------------
// AppliedVelocity

AppliedVelocity::AppliedVelocity(MechanicsSystem& system, const KRGObject& driven, const SymVector& velocity,
                                 const SymVector& acceleration)
    : system_(system), driven_(driven), velocity_(velocity), acceleration_(acceleration),
      numericVelocity_(velocity.ToNumeric()), numericAcceleration_(acceleration.ToNumeric())
{
    AssignFunctionNames(system.Engine());
}

VectorSymEdge* AppliedVelocity::Driven() const { return dynamic_cast<VectorSymEdge*>(driven_.Get()); }

void AppliedVelocity::SetVelocity(const SymVector& velocity)
{
    velocity_ = velocity;
    numericVelocity_ = velocity_.ToNumeric();
}

void AppliedVelocity::SetAcceleration(const SymVector& acceleration)
{
    acceleration_ = acceleration;
    numericAcceleration_ = acceleration_.ToNumeric();
}

void AppliedVelocity::StoreNumbers(const s_vector& velocity, const s_vector& acceleration)
{
    velocity_.Representation().SetValues(velocity.x, velocity.y);
    acceleration_.Representation().SetValues(acceleration.x, acceleration.y);
    numericVelocity_ = velocity;
    numericAcceleration_ = acceleration;
}

void AppliedVelocity::Attach(VariableEngine& engine)
{
    AttachCondition(engine);
    SymScalar vx = velocity_.GetX(), vy = velocity_.GetY();
    SymScalar ax = acceleration_.GetX(), ay = acceleration_.GetY();
    AttachValue(engine, vx, MutableValueVertex());
    AttachValue(engine, vy, velocityYVertex_);
    AttachValue(engine, ax, accelerationXVertex_);
    AttachValue(engine, ay, accelerationYVertex_);
    velocity_ = SymVector(vx, vy);
    acceleration_ = SymVector(ax, ay);
    Push(engine);
}

void AppliedVelocity::Update(VariableEngine& engine)
{
    UpdateCondition(engine);
    StoreNumbers(s_vector(VertexValue(engine, ValueVertex(), numericVelocity_.x),
                          VertexValue(engine, velocityYVertex_, numericVelocity_.y)),
                 s_vector(VertexValue(engine, accelerationXVertex_, numericAcceleration_.x),
                          VertexValue(engine, accelerationYVertex_, numericAcceleration_.y)));
}

void AppliedVelocity::Push(VariableEngine& engine)
{
    PushCondition(engine);
    PushVertex(ValueVertex(), numericVelocity_.x);
    PushVertex(velocityYVertex_, numericVelocity_.y);
    PushVertex(accelerationXVertex_, numericAcceleration_.x);
    PushVertex(accelerationYVertex_, numericAcceleration_.y);
}

bool AppliedVelocity::ApplySymbolicMotion(MechanicsSystem& system, bool withoutAcceleration)
{
    (void)withoutAcceleration;
    VectorSymEdge* edge = Driven();
    if (!edge || system.FindFreeConstraint(driven_.Get()))
        return false;
    const SymScalar x = edge->GetComponent(0), y = edge->GetComponent(1);
    saved_.Append(x);
    saved_.Append(y);
    const SymScalar& T = system.Settings().GetTimeSymbol();
    SymVector p(x, y);
    if (!IsZeroVector(velocity_))
        p = p + T * velocity_;
    if (!IsZeroVector(acceleration_))
        p = p + ((T * T) / SymScalar(2)) * acceleration_;
    edge->SetComponent(0, p.GetX());
    edge->SetComponent(1, p.GetY());
    return true;
}

bool AppliedVelocity::RestoreSymbolicMotion(MechanicsSystem& system)
{
    VectorSymEdge* edge = Driven();
    if (!edge || system.FindFreeConstraint(driven_.Get()))
        return false;
    SymScalar x, y;
    if (!saved_.PopBack(y) || !saved_.PopBack(x))
        return false;
    edge->SetComponent(0, x);
    edge->SetComponent(1, y);
    return true;
}

bool AppliedVelocity::ApplyNumericStep(MechanicsSystem& system, bool withoutAcceleration)
{
    VectorSymEdge* edge = Driven();
    if (!edge)
        return false;
    stepStore_ = s_vector(edge->GetComponent(0).CachedValue(), edge->GetComponent(1).CachedValue());
    const FreeConstraint* free = system.FindFreeConstraint(driven_.Get());
    const s_vector velocity = velocity_.ToNumeric();
    const s_vector acceleration =
        free && !withoutAcceleration ? free->NumericVectorAcceleration() : acceleration_.ToNumeric();
    const KRReal stepped[2] = {mechanics_step::SteppedValue(stepStore_.x, velocity.x, acceleration.x),
                               mechanics_step::SteppedValue(stepStore_.y, velocity.y, acceleration.y)};
    edge->SetNumericValues(stepped);
    return true;
}

bool AppliedVelocity::RestoreNumericStep(MechanicsSystem& system)
{
    (void)system;
    VectorSymEdge* edge = Driven();
    if (!edge)
        return false;
    const KRReal saved[2] = {stepStore_.x, stepStore_.y};
    edge->SetNumericValues(saved);
    return true;
}

void AppliedVelocity::SaveNumericState()
{
    if (VectorSymEdge* edge = Driven())
    {
        stateStore_ = s_vector(edge->GetComponent(0).CachedValue(), edge->GetComponent(1).CachedValue());
        const KRReal finite[2] = {FiniteInDrivers(stateStore_.x), FiniteInDrivers(stateStore_.y)};
        edge->SetNumericValues(finite);
    }
}

void AppliedVelocity::RestoreNumericState()
{
    if (VectorSymEdge* edge = Driven())
    {
        const KRReal saved[2] = {stateStore_.x, stateStore_.y};
        edge->SetNumericValues(saved);
    }
}

void AppliedVelocity::RefreshNumeric()
{
    EvaluateCondition();
    StoreNumbers(s_vector(ReevaluatedCopy(velocity_.GetX()), ReevaluatedCopy(velocity_.GetY())),
                 s_vector(ReevaluatedCopy(acceleration_.GetX()), ReevaluatedCopy(acceleration_.GetY())));
}

int AppliedVelocity::BuildEquations(MechanicsSystem& system, const SymScalarList& solutions, int index,
                                    SymScalarList& equations, SymScalarList& initialConditions)
{
    (void)solutions, (void)index;
    VectorSymEdge* edge = Driven();
    if (!edge || system.FindFreeConstraint(driven_.Get()))
        return 0;
    const SymScalar& t = system.Settings().time.symbolic_value;
    const SymScalar x0 = edge->GetComponent(0), y0 = edge->GetComponent(1);
    const SymScalar vx0 = velocity_.GetX(), vy0 = velocity_.GetY();
    const TimeFunction x(names_[0], x0.CachedValue(), t);
    const TimeFunction vx(names_[2], vx0.CachedValue(), t);
    const TimeFunction y(names_[1], y0.CachedValue(), t);
    const TimeFunction vy(names_[3], vy0.CachedValue(), t);
    terms_ = {x.value, x.derivative, vx.value, vx.derivative, y.value, y.derivative, vy.value, vy.derivative};
    equations.Append(DifferentialEquation(x.derivative, vx.value));
    equations.Append(DifferentialEquation(vx.derivative, acceleration_.GetX()));
    equations.Append(DifferentialEquation(y.derivative, vy.value));
    equations.Append(DifferentialEquation(vy.derivative, acceleration_.GetY()));
    initialConditions.Append(x.InitialCondition(x0));
    initialConditions.Append(y.InitialCondition(y0));
    initialConditions.Append(vx.InitialCondition(vx0));
    initialConditions.Append(vy.InitialCondition(vy0));
    return 0;
}

void AppliedVelocity::AssignFunctionNames(Corvane& engine)
{
    // The system draws from this same facade; it also knows the refresh's first name.
    (void)engine;
    for (KRName& name : names_)
        name = system_.NewFunctionName();
}
