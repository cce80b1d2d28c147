#include "engine/symgeom/SymDerivedVertices.h"

#include "engine/constructions/BisectorSteps.h"
#include "engine/constructions/DivisionPointSteps.h"
#include "engine/constructions/ImageSteps.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/symgeom/SymPointsAndLines.h"

namespace {

constexpr double CoincidentEnds = 1e-8;

// A symbolic line holding the numeric line's coefficients as number leaves.
gobject* NumberLine(SymGeometryAlgorithms* algorithms, const s_line& l)
{
    return new SymGLine(algorithms, SymLine(SymScalar(l.normal.x), SymScalar(l.normal.y), SymScalar(l.c)));
}

} // namespace

// ---------------------------------------------------------------------------------------
// SymGMidpoint

SymGMidpoint::SymGMidpoint(SymGeometryAlgorithms* algorithms, gobject* first, gobject* second, gobject* middle)
    : gmidpoint(first, second, middle), SymGeomObj(algorithms)
{
}

construction* SymGMidpoint::make_step(int part)
{
    gobject* a = first_part();
    gobject* b = second_part();
    gobject* m = derived_part();
    if (part == 2)
        return new SymConstructMidpoint(Algorithms(), a, b, m, 1);
    if (part == 1)
        return new SymConstructMidpoint(Algorithms(), m, a, b, 0);
    return new SymConstructMidpoint(Algorithms(), m, b, a, 0);
}

// ---------------------------------------------------------------------------------------
// SymGProportionalpoint

SymGProportionalpoint::SymGProportionalpoint(SymGeometryAlgorithms* algorithms, gobject* first, gobject* second,
                                             gobject* point, const KRReal& numericRatio, const SymScalar& ratio)
    : gproportionalpoint(first, second, point, numericRatio), SymGeomObj(algorithms), ratio_(ratio)
{
}

void SymGProportionalpoint::SetNumericRatio(const KRReal& value)
{
    ratio_.SetValue(value);
    ratio = value;
}

KRReal SymGProportionalpoint::GetNumericRatio() const
{
    if (!first_part() || !second_part() || !derived_part())
        return KRReal(0.0);
    const s_point a = first_part()->point();
    const s_point b = second_part()->point();
    const s_point p = derived_part()->point();
    const s_vector u = b - a;
    const KRReal d = dot_product(p - a, u);
    const KRReal e = dot_product(b - p, u);
    if (!(fabs(d + e) >= KRReal(CoincidentEnds)))
        return KRReal(0.0);
    return d * (d + e).Reciprocal();
}

construction* SymGProportionalpoint::make_step(int part)
{
    gobject* a = first_part();
    gobject* b = second_part();
    gobject* p = derived_part();
    if (part == 2)
        return new SymConstructProportionalpoint(Algorithms(), a, b, p, this, 2);
    if (part == 1)
        return new SymConstructProportionalpoint(Algorithms(), p, a, b, this, 1);
    return new SymConstructProportionalpoint(Algorithms(), p, b, a, this, 0);
}

// ---------------------------------------------------------------------------------------
// The bisectors

SymGPerpendicularBisector::SymGPerpendicularBisector(SymGeometryAlgorithms* algorithms, gobject* first,
                                                     gobject* second, gobject* line)
    : gperpendicular_bisector(first, second, line), SymGeomObj(algorithms)
{
}

void SymGPerpendicularBisector::prepare_parts(constraint_engine* engine)
{
    if (derived_part() || !first_part() || !second_part())
        return;
    const s_line l = perpendicular_bisector(first_part()->point(), second_part()->point(), s_line());
    derived_.Reset(NumberLine(Algorithms(), l));
    engine->add(derived_part());
}

construction* SymGPerpendicularBisector::make_step(int part)
{
    if (part == 2)
        return new SymConstructPerpendicularBisector(Algorithms(), first_part(), second_part(), derived_part());
    if (part == 1)
        return new SymConstructReflection(Algorithms(), first_part(), derived_part(), second_part());
    return new SymConstructReflection(Algorithms(), second_part(), derived_part(), first_part());
}

SymGAngleBisector::SymGAngleBisector(SymGeometryAlgorithms* algorithms, gobject* firstLine, gobject* secondLine,
                                     gobject* bisector, std::int32_t firstOrientation,
                                     std::int32_t secondOrientation)
    : gangle_bisector(firstLine, secondLine, bisector, firstOrientation, secondOrientation), SymGeomObj(algorithms)
{
}

void SymGAngleBisector::prepare_parts(constraint_engine* engine)
{
    if (derived_part() || !first_part() || !second_part())
        return;
    const s_line l = angle_bisector(first_part()->line(), selector1, second_part()->line(), selector2);
    derived_.Reset(NumberLine(Algorithms(), l));
    engine->add(derived_part());
}

construction* SymGAngleBisector::make_step(int part)
{
    if (part == 2)
        return new SymConstructAngleBisectorMidLine(Algorithms(), first_part(), second_part(), selector1, selector2,
                                                    derived_part());
    if (part == 1)
        return new SymConstructReflection(Algorithms(), first_part(), derived_part(), second_part());
    return new SymConstructReflection(Algorithms(), second_part(), derived_part(), first_part());
}
