#include "engine/mechanics/PointForces.h"

#include "engine/core/Builders.h"
#include "engine/mechanics/MechanicsSettings.h"
#include "engine/solver/VariableEngine.h"

PointForce::PointForce(gobject* point) : point_(point) {}

SymScalar PointForce::GetGeneralizedForce(const SymScalar& q, const MechanicsSettings& settings) const
{
    return SymDotProduct(RateOf(CurrentSymbolicPoint(point_.Get()), q), GetForce(settings));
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
