#include "engine/solver/AddedVariableNotifier.h"

#include "engine/geometry/SymVector.h"

void AddedVariableNotifier::Clear() {}

void AddedVariableNotifier::DistanceAdded(const KRGObject&, const KRGObject&, const SymScalar&) {}

void AddedVariableNotifier::AnimationAdded(const KRGObject&, const KRGObject&, const SymScalar&) {}

void AddedVariableNotifier::LineEquationAdded(const KRGObject&, const SymScalar&) {}

void AddedVariableNotifier::ReportTo(AddedVariableNotifier&) {}

bool AddedVariableNotifier::Accepts(const SymScalar&)
{
    return true;
}

void AddedVariableNotifier::DirectionAdded(const KRGObject&, const KRGObject&, const SymScalar&) {}

void AddedVariableNotifier::RadiusAdded(const KRGObject&, const SymScalar&) {}

void AddedVariableNotifier::CoordinatesAdded(const KRGObject&, const SymVector&) {}

void AddedVariableNotifier::ReportCoordinates(const KRGObject& object, const SymVector& value)
{
    if (Accepts(value.GetX()) || Accepts(value.GetY()))
        CoordinatesAdded(object, value);
}
