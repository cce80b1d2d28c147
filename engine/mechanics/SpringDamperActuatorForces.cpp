#include "engine/mechanics/SpringDamperActuatorForces.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymDistances.h"
#include "engine/mechanics/MechanicsSettings.h"
#include "engine/symgeom/SymBasicGeomObj.h"

SymScalar TwoObjectForce::GetGeneralizedForce(const SymScalar& q, const MechanicsSettings& settings) const
{
    return GetForce(settings) * RateOf(CurrentGeometry(), q);
}

KRReal TwoObjectForce::GetNumericWork(const MechanicsSettings& settings) const
{
    return GetNumericForce(settings) * NumericGeometryStep();
}

void TwoObjectForce::SubstituteInGeometry(const SymScalar& variable, const SymScalar& value)
{
    geometry_ = geometry_.Substitute(variable, value, IntermediateVariables::Keep);
}

const gobject* TwoPointForce::OtherEndOutside(const gobject* point, const gobject* body) const
{
    if (!point || (point != First().Get() && point != Second().Get()))
        return nullptr;
    const gobject* other = point == First().Get() ? Second().Get() : First().Get();
    return BodyHolds(body, other) ? nullptr : other;
}

bool TwoPointForce::GetForceAtPoint(const MechanicsSettings& settings, const gobject* point, const gobject* body,
                                    SymVector& force) const
{
    const gobject* other = OtherEndOutside(point, body);
    if (!other)
        return false;
    SymVector u = CurrentSymbolicPoint(point) - CurrentSymbolicPoint(other);
    u.Representation().Normalize();
    force = u * GetForce(settings);
    return true;
}

bool TwoPointForce::GetNumericForceAtPoint(const MechanicsSettings& settings, const gobject* point,
                                           const gobject* body, s_vector& force) const
{
    const gobject* other = OtherEndOutside(point, body);
    if (!other)
        return false;
    s_vector u = point->point() - other->point();
    u.normalize();
    force = u * GetNumericForce(settings);
    return true;
}

SymScalar TwoPointForce::CurrentGeometry() const
{
    if (!SymbolicPointPart(First().Get()) || !SymbolicPointPart(Second().Get()))
        return SymScalar();
    return SymPointDistance(CurrentSymbolicPoint(Second().Get()), CurrentSymbolicPoint(First().Get()));
}

KRReal TwoPointForce::CurrentNumericGeometry() const
{
    if (!First() || !Second())
        return KRReal(0.0);
    return distance(Second()->point(), First()->point());
}

KRReal TwoLineTorque::NumericGeometryStep() const
{
    return AngleStep(StoredNumericGeometry(), CurrentNumericGeometry());
}

SymScalar TwoLineTorque::CurrentGeometry() const
{
    const SymBasicGeomObj* first = SymbolicLinePart(First().Get());
    const SymBasicGeomObj* second = SymbolicLinePart(Second().Get());
    if (!first || !second)
        return SymScalar();
    return SymAngleBetween(first->GetVector(), second->GetVector());
}

KRReal TwoLineTorque::CurrentNumericGeometry() const
{
    if (!First() || !Second())
        return KRReal(0.0);
    return angle_between(First()->line(), Second()->line());
}

template <class Geometry>
SymScalar LawForce<Geometry>::GetForce(const MechanicsSettings& settings) const
{
    const SymScalar& d = this->StoredGeometry();
    return law_->GetForce(d, RateOf(d, settings.GetTimeSymbol()));
}

template class LawForce<TwoPointForce>;
template class LawForce<TwoLineTorque>;
