// The lookups of the symbolic transformation and curve parts, and the defaults of the calls
// of the transformation and image steps, which stop as unfinished for a part that does not
// give them (the symbolic objects and the context do).

#include "engine/solver/SymTransformParts.h"

#include "engine/core/CachedCast.h"
#include "engine/core/Unfinished.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/solver/SymbolicStepContext.h"

SymGTransformBase* SymTransformPartOf(gobject* object)
{
    return CachedCast<SymGTransformBase>(object);
}

SymGCentralTransformBase* SymCentralTransformPartOf(gobject* object)
{
    return CachedCast<SymGCentralTransformBase>(object);
}

SymGReflectionBase* SymReflectionPartOf(gobject* object)
{
    return CachedCast<SymGReflectionBase>(object);
}

SymGTranslationBase* SymTranslationPartOf(gobject* object)
{
    return CachedCast<SymGTranslationBase>(object);
}

SymGParametricCurveBase* SymParametricCurvePartOf(gobject* object)
{
    return CachedCast<SymGParametricCurveBase>(object);
}

SymGFunctionBase* SymFunctionPartOf(gobject* object)
{
    return CachedCast<SymGFunctionBase>(object);
}

SymVector SymGTranslationBase::GetVector() const
{
    Unfinished("reading a symbolic translation's vector");
}

void SymBasicGeomObjBase::StoreImage(SymBasicGeomObjBase&, const SymTransform&, bool, int) const
{
    Unfinished("writing the symbolic image of a point, line or circle");
}

void SymGBasicEllipseBase::Transform(SymGBasicEllipseBase&, const SymTransform&, bool) const
{
    Unfinished("writing the symbolic image of a conic");
}

void SymbolicStepContext::IntroduceTransformVariables(SymTransform&)
{
    Unfinished("naming the matrix entries of a symbolic transformation");
}

void SymbolicStepContext::NameImagePoint(const KRGObject&)
{
    Unfinished("naming the centre of a transformed point");
}
