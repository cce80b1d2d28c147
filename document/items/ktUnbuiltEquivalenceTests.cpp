// The equivalence tests of item classes whose own machinery is not built yet; the document's
// finders call them. Each stops the program rather than answer without looking.

#include "document/items/ktFunction.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPolyLineCollection.h"
#include "engine/core/Unfinished.h"

bool ktPinReactionMeasure::IsBetween(const KRGObject&, const KRGObject&) const
{
    Unfinished("ktPinReactionMeasure::IsBetween");
}

bool ktReactionForceMeasure::IsAttachedTo(const KRGObject&) const
{
    Unfinished("ktReactionForceMeasure::IsAttachedTo");
}

bool ktResultantAcceleration::IsAttachedTo(const KRGObject&) const
{
    Unfinished("ktResultantAcceleration::IsAttachedTo");
}

bool ktVelocityAccelerationMeasure::IsAttachedTo(const std::weak_ptr<ktItem>&) const
{
    Unfinished("ktVelocityAccelerationMeasure::IsAttachedTo");
}

