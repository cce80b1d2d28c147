// The members of SymbolicContext and its store that read the quantities of proportional
// points and animation edges.

#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/symgeom/SymDerivedVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicContext.h"

SymScalar SymbolicContext::ProportionValue(const gobject& proportionalPoint)
{
    if (const auto* symbolic = dynamic_cast<const SymGProportionalpoint*>(&proportionalPoint))
        return symbolic->GetValue();
    if (const auto* numeric = dynamic_cast<const gproportionalpoint*>(&proportionalPoint))
        return SymScalar(numeric->ratio);
    return SymScalar(KRReal().SetKind(KRReal::Indeterminate));
}

SymScalar SymbolicContext::AnimationParameter(const edge& animation)
{
    if (const auto* symbolic = dynamic_cast<const SymAnimation*>(&animation))
        return symbolic->GetParameter();
    return SymScalar(animation.value());
}

void SymbolicContext::SetDistanceValue(edge& distance, const SymScalar& value)
{
    if (auto* symbolic = dynamic_cast<SymDistance*>(&distance))
        symbolic->SetSymbolicValue(value);
    else if (auto* numeric = dynamic_cast<gdistance*>(&distance))
        numeric->set_value(value.CachedValue());
}

void StoreAddedVariablesNotifier::AnimationAdded(const KRGObject& point, const KRGObject& curve,
                                                 const SymScalar& parameter)
{
    Keep(new SymAnimation(point.Get(), curve.Get(), parameter));
}
