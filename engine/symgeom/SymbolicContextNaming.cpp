// The members of SymbolicContext that wrap sub-results in named intermediate variables.

#include "engine/core/NameGenerator.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymTransform.h"
#include "engine/geometry/SymVector.h"
#include "engine/symgeom/SymbolicContext.h"

namespace
{
// The name symbol of an intermediate variable: a variable that is not free, holding the
// wrapped value's number.
SymScalar NameSymbol(NameGenerator& generator, const SymScalar& value)
{
    return SymScalar(generator.UniqueName(), value.CachedValue(), false);
}

SymScalar Wrap(const SymScalar& symbol, const SymScalar& value, int namingFlag)
{
    return SymScalar(new RVIntermediateVariable(symbol, value, namingFlag));
}
} // namespace

bool SymbolicContext::QualifiesForVariable(const SymScalar& value)
{
    // Only the node counts: x - x before simplification is named like any other value.
    return value.Node() && !value.IsZero() && !value.IsOne();
}

SymScalar SymbolicContext::NameValue(int kind, const SymScalar& value, int namingFlag)
{
    if (!QualifiesForVariable(value))
        return value;
    return Wrap(NameSymbol(*generators_[kind], value), value, namingFlag);
}

SymScalar SymbolicContext::IntroduceDistanceVariable(const SymScalar& value, int namingFlag)
{
    return NameValue(DistanceKind, value, namingFlag);
}

SymScalar SymbolicContext::IntroduceAngleVariable(const SymScalar& value, int namingFlag)
{
    return NameValue(PhiKind, value, namingFlag);
}

SymScalar SymbolicContext::IntroduceThetaVariable(const SymScalar& value, int namingFlag)
{
    return NameValue(ThetaKind, value, namingFlag);
}

SymScalar SymbolicContext::IntroducePsiVariable(const SymScalar& value, int namingFlag)
{
    return NameValue(PsiKind, value, namingFlag);
}

void SymbolicContext::IntroduceVectorVariables(SymVector& vector, int namingFlag)
{
    SymScalar x = vector.GetX();
    SymScalar y = vector.GetY();
    // Both names are always taken, so that the k-th named vector is (uₖ, vₖ).
    const SymScalar u = NameSymbol(*generators_[UKind], x);
    const SymScalar v = NameSymbol(*generators_[VKind], y);
    if (QualifiesForVariable(x))
        x = Wrap(u, x, namingFlag);
    if (QualifiesForVariable(y))
        y = Wrap(v, y, namingFlag);
    vector.SetCartesian(x, y);
}

void SymbolicContext::IntroduceTransformVariables(SymTransform& transform)
{
    SymScalar map[3][3];
    SymScalar inverse[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            map[i][j] = transform.Forward(i, j);
            inverse[i][j] = transform.InverseEntry(i, j);
            if (QualifiesForVariable(map[i][j]))
                map[i][j] = NameValue(PhiKind, map[i][j], 0);
            if (QualifiesForVariable(inverse[i][j]))
                inverse[i][j] = NameValue(PhiKind, inverse[i][j], 0);
        }
    // An affine map's bottom row is (0, 0, 1) and never takes a name, so the two matrices
    // are rebuilt from their top rows; determinant and scale stay.
    transform = SymTransform(SymVector(map[0][0], map[0][1]), SymVector(map[1][0], map[1][1]),
                             SymVector(map[0][2], map[1][2]), SymVector(inverse[0][0], inverse[0][1]),
                             SymVector(inverse[1][0], inverse[1][1]), SymVector(inverse[0][2], inverse[1][2]),
                             transform.GetDeterminant(), transform.GetScale());
}
