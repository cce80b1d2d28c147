#include "engine/symgeom/SymParametricCurves.h"

#include "engine/algebra/SolveRequests.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/SymTransform.h"
#include "engine/numeric/BracketFinders.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymFinders.h"

namespace {

// Fractions of the range: the nearest-point search's step and the numeric tangent's chord.
constexpr double kSearchStepFraction = 0.0005;
constexpr double kTangentStepFraction = 0.001;

KRReal ValueOf(const SymScalar& expression, const SymScalar& parameter, const KRReal& t)
{
    SymScalar probe = expression;
    return probe.ValueAt(parameter, t);
}

void EvaluateInPlaceInSymParametricCurves(SymScalar& expression)
{
    if (RValue* node = expression.Node())
        expression = node->Evaluate();
}

// Independent copies of x and y with every variable but the parameter frozen at its value.
void FreezeAllBut(const SymScalar& parameter, SymScalar& x, SymScalar& y)
{
    for (SymScalar* e : {&x, &y})
    {
        e->DeepCopy();
        KRReplaceVariablesExceptFunctional freeze(parameter);
        freeze.Apply(*e);
    }
}

// The numeric value of a symbolic point, as its handles have it cached.
s_point CachedPoint(const SymPoint& p)
{
    return s_point(p.GetX().CachedValue(), p.GetY().CachedValue());
}

} // namespace

// ---------------------------------------------------------------------------------------
// SymGAbstractParametricCurve

SymGAbstractParametricCurve::SymGAbstractParametricCurve(SymGeometryAlgorithms* algorithms,
                                                         const KRReal& rangeStart, const KRReal& rangeEnd)
    : SymGCurve(algorithms), rangeStart_(rangeStart), rangeEnd_(rangeEnd)
{
}

void SymGAbstractParametricCurve::SetRange(const KRReal& start, const KRReal& end)
{
    rangeStart_ = start;
    rangeEnd_ = end;
}

bool SymGAbstractParametricCurve::IsEmptyRange() const
{
    const KRReal length = rangeEnd_ - rangeStart_;
    return length.kind != KRReal::Finite || length.value == 0.0 || length.value != length.value;
}

bool SymGAbstractParametricCurve::find_construction(construction*& step, bool create)
{
    return FindSymParametricCurveConstruction(*this, Algorithms(), false, step, create);
}

s_point SymGAbstractParametricCurve::project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const
{
    if (IsEmptyRange())
    {
        // A point range is searched by looking; a range without finite ends finds nothing.
        parameter = rangeStart_;
        projectionStatus = rangeStart_ == rangeEnd_ && rangeStart_.kind == KRReal::Finite ? 2 : 1;
        return point_at_parameter(rangeStart_);
    }
    DistanceFromParametricCurveFunction distance(SymPoint(GetXExpression(), GetYExpression()), GetParameter(), p);
    const KRReal step = (rangeEnd_ - rangeStart_) * KRReal(kSearchStepFraction);
    GoldenSectionMinFinder finder(distance, rangeStart_, rangeEnd_, -1, step);
    KRReal minimum;
    projectionStatus = finder.FindGlobalMinimum(parameter, minimum);
    return point_at_parameter(parameter);
}

s_point SymGAbstractParametricCurve::foot_point(const s_point& p) const
{
    KRReal parameter(0.0);
    int status = 0;
    return project_point(p, parameter, status);
}

SymLine SymGAbstractParametricCurve::TangentAtPoint(const SymPoint& p)
{
    KRReal parameter(0.0);
    int status = 0;
    project_point(CachedPoint(p), parameter, status);
    return TangentAtParameter(SymScalar(parameter));
}

bool SymGAbstractParametricCurve::GetParametricEquations(SymScalar& x, SymScalar& y, bool keepSymbolic)
{
    x = GetXExpression();
    y = GetYExpression();
    if (keepSymbolic)
    {
        x.MakeUnique();
        y.MakeUnique();
        return true;
    }
    FreezeAllBut(GetParameter(), x, y);
    // With nothing to simplify on the way, the intermediate variables are only substituted.
    for (SymScalar* e : {&x, &y})
    {
        SubstituteIVFunctional substitute;
        substitute.Apply(*e);
        EvaluateInPlaceInSymParametricCurves(*e);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// SymGParametricCurve

SymGParametricCurve::SymGParametricCurve(SymGeometryAlgorithms* algorithms, const SymScalar& x, const SymScalar& y,
                                         const SymScalar& parameter, const KRReal& rangeStart, const KRReal& rangeEnd)
    : SymGAbstractParametricCurve(algorithms, rangeStart, rangeEnd), curve_(x, y, parameter)
{
}

SymGParametricCurve::SymGParametricCurve(SymGeometryAlgorithms* algorithms, const SymScalar& parameter,
                                         const KRReal& rangeStart, const KRReal& rangeEnd)
    : SymGAbstractParametricCurve(algorithms, rangeStart, rangeEnd), curve_(parameter)
{
}

// The members go before the bases: the curve value first, then the gcurve part.
SymGParametricCurve::~SymGParametricCurve() = default;

int SymGParametricCurve::type_code() const { return graph_type::SymGParametricCurve; }

gobject* SymGParametricCurve::make_image(constraint_engine* engine, gtransform* transformation,
                                         KRObjectCreationHandler* handler)
{
    const SymGTransformBase* map = SymTransformPartOf(transformation);
    if (!engine || !map)
        return nullptr;
    const SymParametricCurve image = curve_.Transformed(map->GetTransform());
    return adopt_image(new SymGParametricCurve(Algorithms(), image.GetX(), image.GetY(), GetParameter(), RangeStart(),
                                               RangeEnd()),
                       engine, transformation, handler, true);
}

s_point SymGParametricCurve::point_at_parameter(const KRReal& t) const
{
    const SymScalar& v = curve_.GetParameter();
    return s_point(ValueOf(curve_.GetX(), v, t), ValueOf(curve_.GetY(), v, t));
}

s_line SymGParametricCurve::tangent_at_parameter(const KRReal& v) const
{
    if (IsEmptyRange())
    {
        // No chord to take: the exact tangent's value at v.
        const SymLine line = curve_.TangentLine(SymScalar(v));
        return s_line(line.GetA().CachedValue(), line.GetB().CachedValue(), line.GetC().CachedValue());
    }
    const KRReal h = (RangeEnd() - RangeStart()) * KRReal(kTangentStepFraction);
    return line_through_points(point_at_parameter(v), point_at_parameter(v + h), s_line(0.0, 0.0, 1.0));
}

s_line SymGParametricCurve::tangent_line(const s_point& p) const
{
    KRReal parameter(0.0);
    int status = 0;
    project_point(p, parameter, status);
    return tangent_at_parameter(parameter);
}

SymPoint SymGParametricCurve::PointAtParameter(const SymScalar& s) { return curve_.PointAtParameter(s); }

SymLine SymGParametricCurve::TangentAtParameter(const SymScalar& s) { return curve_.TangentLine(s); }

bool SymGParametricCurve::GetImplicitEquation(SymScalar& equation, bool symbolic)
{
    SymScalar x = GetXExpression();
    SymScalar y = GetYExpression();
    if (symbolic)
    {
        x.MakeUnique();
        y.MakeUnique();
    }
    else
    {
        FreezeAllBut(GetParameter(), x, y);
    }
    equation = SymScalar(new ImplicitizeRValue(x, y, GetParameter()));
    return true;
}

void SymGParametricCurve::Transform(SymGParametricCurveBase& target, const SymTransform& t, bool inverse) const
{
    auto* curve = dynamic_cast<SymGParametricCurve*>(&target);
    if (!curve)
        return;
    SymTransform map = t;
    if (inverse)
        map.Invert();
    curve->SetParametricCurve(curve_.Transformed(map));
    curve->SetRange(RangeStart(), RangeEnd());
}

// ---------------------------------------------------------------------------------------
// DistanceFromParametricCurveFunction

DistanceFromParametricCurveFunction::DistanceFromParametricCurveFunction(const SymPoint& point,
                                                                         const SymScalar& parameter,
                                                                         const s_point& target)
    : x_(point.GetX()), y_(point.GetY()), parameter_(parameter), target_(target)
{
}

KRReal DistanceFromParametricCurveFunction::Evaluate(const KRReal& t)
{
    const KRReal x = x_.ValueAt(parameter_, t);
    if (x.IsIndeterminate())
        return x;
    const KRReal y = y_.ValueAt(parameter_, t);
    if (y.IsIndeterminate())
        return y;
    return distance(s_point(x, y), target_);
}

std::unique_ptr<KRFunction> DistanceFromParametricCurveFunction::Clone() const
{
    return std::make_unique<DistanceFromParametricCurveFunction>(SymPoint(x_, y_), parameter_, target_);
}
