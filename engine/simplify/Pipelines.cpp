#include "engine/simplify/Pipelines.h"

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/TypeCodes.h"

#include <cmath>

namespace
{
// The pipelines work on their own copy: the in-place rewrites of TryMorphEverywhere must
// not show in the caller's expression.
SymScalar WorkingCopy(const SymScalar& in)
{
    SymScalar t = in;
    t.MakeUnique();
    return t;
}

constexpr double kEqualityTolerance = 1e-6;
} // namespace

void QuickSimplifyMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    SymScalar t = WorkingCopy(in);
    ExpandAndSinSquaredRemovalMorpher(RVType::Sin, RVType::Cosh).TryMorphEverywhere(t);
    out = t;
}

void FullSimplifyMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    SymScalar t = WorkingCopy(in);
    ExpandAndSinSquaredRemovalMorpher(RVType::Sin, RVType::Cosh).TryMorph(t);
    TrigSimplifyMorpher().TryMorph(t);
    RationalSimplifyMorpher().TryMorph(t);
    RecursiveRationalSimplifyMorpher().TryMorph(t);
    FactorLiteMorpher().TryMorph(t);
    SinSquaredRemovalMorpher(RVType::Sin).TryMorphEverywhere(t);
    out = t;
}

bool SimplifyExpressionComparison::AreEqual(const SymScalar& a, const SymScalar& b)
{
    SymScalar d = a - b;
    if (d.Node())
        d = d.Node()->Evaluate();
    if (!d.Node())
        return false;
    if (d.Node()->TypeCode() == RVType::Real)
    {
        KRReal value = d.Node()->NumericValue();
        return value.IsFinite() &&
               std::fabs(value.value) < kEqualityTolerance;
    }
    d.MakeUnique();
    SymScalar simplified;
    FullSimplifyMorpher().Morph(simplified, d);
    return simplified.Node() && simplified.Node()->IsNumber() && simplified.Node()->IsZero();
}
