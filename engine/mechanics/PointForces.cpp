#include "engine/mechanics/PointForces.h"

#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/mechanics/MechanicsSettings.h"
#include "engine/solver/VariableEngine.h"

PointForce::PointForce(gobject* point) : point_(point) {}

SymScalar PointForce::GetGeneralizedForce(const SymScalar& q, const MechanicsSettings& settings) const
{
    return SymDotProduct(RateOf(CurrentSymbolicPoint(point_.Get()), q), GetForce(settings));
}

KRReal PointForce::GetNumericWork(const MechanicsSettings& settings) const
{
    if (!point_)
        return KRReal(0.0);
    return dot_product(GetNumericForce(settings), point_->point() - numericPosition_);
}

void PointForce::StoreSymbolicGeometry()
{
    position_ = CurrentSymbolicPoint(point_.Get());
}

void PointForce::StoreNumericGeometry()
{
    numericPosition_ = point_ ? point_->point() : s_point(KRReal(0.0), KRReal(0.0));
}

void PointForce::SubstituteInGeometry(const SymScalar& variable, const SymScalar& value)
{
    position_ = SymPoint(position_.GetX().Substitute(variable, value, IntermediateVariables::Keep),
                         position_.GetY().Substitute(variable, value, IntermediateVariables::Keep));
}

SymScalar PointForce::GetInertiaTerm(const MechanicsSettings& settings, const SymScalar& qi,
                                     const SymScalar& qj) const
{
    return SymDotProduct(RateOf(CurrentSymbolicPoint(point_.Get()), qi), GetInertiaVector(settings, qj));
}

bool PointForce::GetForceAtPoint(const MechanicsSettings& settings, const gobject* point, const gobject* body,
                                 SymVector& force) const
{
    (void)body;
    if (!point || point != point_.Get())
        return false;
    force = GetForce(settings);
    return true;
}

bool PointForce::GetNumericForceAtPoint(const MechanicsSettings& settings, const gobject* point,
                                        const gobject* body, s_vector& force) const
{
    (void)body;
    if (!point || point != point_.Get())
        return false;
    force = GetNumericForce(settings);
    return true;
}

SymVector PointForce::GetInertiaVector(const MechanicsSettings& settings, const SymScalar& q) const
{
    (void)settings, (void)q;
    return SymVector(SymScalar(), SymScalar());
}

AppliedForce::AppliedForce(gobject* point, const SymVector& force)
    : PointForce(point), force_(force), numericForce_(force.ToNumeric())
{
}

void AppliedForce::Attach(VariableEngine& engine)
{
    AttachCondition(engine);
    SymScalar x = force_.GetX();
    SymScalar y = force_.GetY();
    AttachValue(engine, x, MutableValueVertex());
    AttachValue(engine, y, secondValueVertex_);
    force_.SetCartesian(x, y);
    Push(engine);
}

void AppliedForce::Update(VariableEngine& engine)
{
    UpdateCondition(engine);
    if (ValueVertex() && secondValueVertex_)
        SetNumericVector(s_vector(engine.GetExpressionValue(ValueVertex()), engine.GetExpressionValue(secondValueVertex_)));
    else
        RefreshNumeric();
}

void AppliedForce::Push(VariableEngine& engine)
{
    PushCondition(engine);
    if (ValueVertex())
        SetReferencedScalarValue(ValueVertex(), numericForce_.x);
    if (secondValueVertex_)
        SetReferencedScalarValue(secondValueVertex_, numericForce_.y);
}

void AppliedForce::RefreshNumeric()
{
    EvaluateCondition();
    SymScalar x = force_.GetX();
    SymScalar y = force_.GetY();
    x.ReevaluateReals();
    y.ReevaluateReals();
    SetNumericVector(s_vector(x.CachedValue(), y.CachedValue()));
}

SymVector AppliedForce::GetForce(const MechanicsSettings& settings) const
{
    (void)settings;
    return force_;
}

s_vector AppliedForce::GetNumericForce(const MechanicsSettings& settings) const
{
    (void)settings;
    return numericForce_;
}

void AppliedForce::SetNumericVector(const s_vector& v)
{
    force_.Representation().SetValues(v.x, v.y);
    numericForce_ = v;
}

void AppliedForce::SetValue(const SymVector& force)
{
    force_ = force;
    const SymScalar components[2] = {force.GetX(), force.GetY()};
    KRReal* numbers[2] = {&numericForce_.x, &numericForce_.y};
    for (int i = 0; i < 2; ++i)
        if (!components[i].Node() || components[i].Node()->IsConstant())
            *numbers[i] = components[i].CachedValue();
}

MassObject::MassObject(gobject* point, const SymScalar& mass, const KRReal& numericMass)
    : PointForce(point), mass_(mass, numericMass)
{
}

SymVector MassObject::GetForce(const MechanicsSettings& settings) const
{
    const SymScalar& t = settings.GetTimeSymbol();
    const SymVector acceleration = RateOf(RateOf(StoredPosition(), t), t);
    return settings.WeightVector(mass_.value) - settings.InertialValue(mass_.value) * acceleration;
}

s_vector MassObject::GetNumericForce(const MechanicsSettings& settings) const
{
    return settings.NumericWeightVector(mass_.numeric);
}

SymVector MassObject::GetInertiaVector(const MechanicsSettings& settings, const SymScalar& q) const
{
    return -settings.InertialValue(mass_.value) * RateOf(CurrentSymbolicPoint(Point().Get()), q);
}

namespace {

// The end point of a vector (or segment) vertex; null for anything else.
gobject* EndPointOf(gobject* vectorObject)
{
    auto* segment = dynamic_cast<gsegment*>(vectorObject);
    return segment ? segment->second_end() : nullptr;
}

} // namespace

AppliedForceAlongVector::AppliedForceAlongVector(gobject* vectorObject, const SymScalar& magnitude)
    : PointForce(EndPointOf(vectorObject)), magnitude_(magnitude, magnitude.CachedValue()), vector_(vectorObject)
{
}

void AppliedForceAlongVector::StoreSymbolicGeometry()
{
    PointForce::StoreSymbolicGeometry();
    const SymBasicGeomObj* line = SymbolicLinePart(vector_.Get());
    direction_ = line ? line->GetVector().UnitNormal().Negated() : SymVector(SymScalar(0), SymScalar(0));
}

void AppliedForceAlongVector::StoreNumericGeometry()
{
    PointForce::StoreNumericGeometry();
    numericDirection_ = vector_ ? vector_->direction() : s_vector(KRReal(0.0), KRReal(0.0));
}

void AppliedForceAlongVector::SubstituteInGeometry(const SymScalar& variable, const SymScalar& value)
{
    PointForce::SubstituteInGeometry(variable, value);
    direction_ = SymVector(direction_.GetX().Substitute(variable, value, IntermediateVariables::Keep),
                           direction_.GetY().Substitute(variable, value, IntermediateVariables::Keep));
}

SymVector AppliedForceAlongVector::GetForce(const MechanicsSettings& settings) const
{
    (void)settings;
    // The kept direction is a unit vector already: normalising it again would only wrap its
    // coordinates in a second square root.
    return direction_ * magnitude_.value;
}

s_vector AppliedForceAlongVector::GetNumericForce(const MechanicsSettings& settings) const
{
    (void)settings;
    return numericDirection_.normalized() * magnitude_.numeric;
}

s_point AppliedForceAlongVector::GetPictureAnchor() const
{
    const auto* segment = dynamic_cast<const gsegment*>(vector_.Get());
    if (!segment || !segment->first_end() || !segment->second_end())
        return s_point(KRReal(0.0), KRReal(0.0));
    return interpolate(segment->first_end()->point(), segment->second_end()->point(), 0.5);
}

s_vector AppliedForceAlongVector::GetVectorValue() const
{
    const auto* segment = dynamic_cast<const gsegment*>(vector_.Get());
    if (!segment || !segment->first_end() || !segment->second_end())
        return s_vector(KRReal(0.0), KRReal(0.0));
    return segment->second_end()->point() - segment->first_end()->point();
}

FrictionForce::FrictionForce(gobject* point, const SymScalar& law, const SymScalar& speed)
    : PointForce(point), law_(law.Substitute(speed, speed, IntermediateVariables::Keep)), speed_(speed),
      numeric_(law.CachedValue())
{
}

void FrictionForce::OnSystemRefresh(MechanicsSystem& system)
{
    SymVector acceleration(SymScalar(0), SymScalar(0));
    system.GetPointKinematics(Point(), velocity_, acceleration);
}

void FrictionForce::SetNumericValue(const KRReal& value)
{
    law_.SetValue(value);
    numeric_ = value;
}

SymVector FrictionForce::ForceAtVelocity(const SymVector& velocity) const
{
    const SymScalar speed = velocity.Length();
    SymScalar law = law_;
    law.MakeUnique();
    law = law.Substitute(speed_, speed, IntermediateVariables::Keep);
    return (law / speed) * velocity.Negated();
}

SymVector FrictionForce::GetForce(const MechanicsSettings& settings) const
{
    const SymScalar& t = settings.GetTimeSymbol();
    const SymVector force = ForceAtVelocity(RateOf(StoredPosition(), t));
    const SymScalar x = force.GetX();
    const SymScalar y = force.GetY();
    return SymVector(x.Node() ? x.Node()->Evaluate() : x, y.Node() ? y.Node()->Evaluate() : y);
}

s_vector FrictionForce::NumericForceAtVelocity(const s_vector& velocity) const
{
    const KRReal speed = velocity.length();
    if (speed == KRReal(0.0))
        return s_vector(KRReal(0.0), KRReal(0.0));
    SymScalar law = law_;
    const KRReal size = law.ValueAt(speed_, speed);
    return -(velocity * (size * speed.Reciprocal()));
}

s_vector FrictionForce::GetNumericForce(const MechanicsSettings& settings) const
{
    (void)settings;
    // The numeric side takes every rate as zero.
    return NumericForceAtVelocity(s_vector(KRReal(0.0), KRReal(0.0)));
}
