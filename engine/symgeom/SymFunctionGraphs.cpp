#include "engine/symgeom/SymFunctionGraphs.h"

#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymFinders.h"

#include <string>
#include <utility>

namespace {

// The numeric tangent's chord: an absolute step, whatever the range.
constexpr double kTangentStep = 0.00001;
// The range of a graph's parametric image when the graph has none.
constexpr double kDefaultImageRange = 10.0;

SymScalar EvaluatedInSymFunctionGraphs(const SymScalar& expression)
{
    RValue* node = expression.Node();
    return node ? node->Evaluate() : expression;
}

// A private copy with every user function rebound to its current definition, evaluated.
SymScalar Rebound(const SymScalar& expression)
{
    SymScalar copy = expression;
    copy.MakeUnique();
    ReplaceGenericFunctionsFunctional replace;
    replace.Apply(copy);
    return EvaluatedInSymFunctionGraphs(copy);
}

SymScalar Substituted(const SymScalar& expression, const SymScalar& variable, const SymScalar& value)
{
    return EvaluatedInSymFunctionGraphs(expression.Substitute(variable, value, IntermediateVariables::Rewrite));
}

bool IsFinitePointInSymFunctionGraphs(const s_point& p)
{
    return p.x.kind == KRReal::Finite && p.y.kind == KRReal::Finite && p.x.value == p.x.value &&
           p.y.value == p.y.value;
}

} // namespace

// ---------------------------------------------------------------------------------------
// SymGFunction

SymGFunction::SymGFunction(SymGeometryAlgorithms* algorithms, const SymScalar& f, const SymScalar& x,
                           const KRReal& rangeStart, const KRReal& rangeEnd)
    : SymGAbstractParametricCurve(algorithms, rangeStart, rangeEnd), f_(f), x_(x)
{
    Rebuild();
}

SymGFunction::SymGFunction(SymGeometryAlgorithms* algorithms, const SymScalar& f, const SymScalar& x)
    : SymGFunction(algorithms, f, x, KRReal(0.0), KRReal(0.0))
{
}

int SymGFunction::type_code() const { return graph_type::SymGFunction; }

void SymGFunction::reset_planning()
{
    SymGAbstractParametricCurve::reset_planning();
    ResetZeroParameters();
}

bool SymGFunction::find_construction(construction*& step, bool create)
{
    return FindSymFunctionGraphConstruction(*this, Algorithms(), false, step, create);
}

gobject* SymGFunction::make_image(constraint_engine* engine, gtransform* transformation,
                                  KRObjectCreationHandler* handler)
{
    const SymGTransformBase* map = SymTransformPartOf(transformation);
    if (!engine || !map)
        return nullptr;
    // The range's ends as points of the x axis, mapped by the numeric transform.
    const transform& numeric = transformation->get_transform();
    KRReal start = numeric.apply_to_point(s_point(RangeStart(), KRReal(0.0))).x;
    KRReal end = numeric.apply_to_point(s_point(RangeEnd(), KRReal(0.0))).x;
    if (end < start)
        std::swap(start, end);
    gobject* image = nullptr;
    if (map->IsTranslation())
    {
        const SymGTranslationBase* translation = SymTranslationPartOf(transformation);
        if (!translation)
            return nullptr;
        image = new SymGFunction(Algorithms(), Translated(translation->GetVector()), x_, start, end);
    }
    else if (map->IsDilatation())
    {
        const SymGCentralTransformBase* central = SymCentralTransformPartOf(transformation);
        if (!central)
            return nullptr;
        image = new SymGFunction(Algorithms(), Dilated(central->GetCentre(), central->GetValue()), x_, start, end);
    }
    else
    {
        const SymScalar t(std::wstring(L"T"), KRReal(0.0), false);
        const SymParametricCurve curve(t, Substituted(f_, x_, t), t);
        const SymParametricCurve mapped = curve.Transformed(map->GetTransform());
        const KRReal reach = HasRange() ? RangeEnd() : KRReal(kDefaultImageRange);
        image = new SymGDraggableParametricCurve(Algorithms(), mapped.GetX(), mapped.GetY(), t,
                                                 HasRange() ? RangeStart() : -KRReal(kDefaultImageRange), reach);
    }
    return adopt_image(image, engine, transformation, handler, true);
}

KRReal SymGFunction::ValueAt(const KRReal& x) const
{
    SymScalar probe = f_;
    return probe.ValueAt(x_, x);
}

s_point SymGFunction::point_at_parameter(const KRReal& t) const { return s_point(t, ValueAt(t)); }

s_point SymGFunction::project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const
{
    projectionStatus = 2;
    parameter = p.x;
    const s_point below = point_at_parameter(p.x);
    if (IsFinitePointInSymFunctionGraphs(below))
        return below;
    return SymGAbstractParametricCurve::project_point(p, parameter, projectionStatus);
}

s_line SymGFunction::tangent_at_parameter(const KRReal& v) const
{
    const KRReal next = v + KRReal(kTangentStep);
    return line_through_points(point_at_parameter(v), point_at_parameter(next), s_line(0.0, 0.0, 1.0));
}

s_line SymGFunction::tangent_line(const s_point& p) const
{
    KRReal parameter(0.0);
    int status = 0;
    project_point(p, parameter, status);
    return tangent_at_parameter(parameter);
}

SymPoint SymGFunction::PointAtParameter(const SymScalar& t) { return SymPoint(t, Substituted(f_, x_, t)); }

SymLine SymGFunction::TangentAtParameter(const SymScalar& t)
{
    const SymScalar slope = Substituted(f_.Derivative(x_), x_, t);
    return SymLine(SymVector(slope, SymScalar(-1)), PointAtParameter(t));
}

bool SymGFunction::GetImplicitEquation(SymScalar& equation, bool symbolic)
{
    SymScalar x = x_;
    SymScalar f = f_;
    if (symbolic)
    {
        x.MakeUnique();
        f.MakeUnique();
    }
    else
    {
        x.DeepCopy();
        f.DeepCopy();
        KRReplaceVariablesExceptFunctional freeze(x);
        freeze.Apply(f);
    }
    const SymScalar y(std::wstring(L"Y"), KRReal(0.0), false);
    equation = EvaluatedInSymFunctionGraphs(MakeEquation(y, f));
    return true;
}

SymScalar SymGFunction::DragCondition(const KRReal& u, const KRReal& v)
{
    SymScalar condition = evaluated_;
    condition.MakeUnique();
    return Substituted(condition, x_, SymScalar(u)) - SymScalar(v);
}

void SymGFunction::SetExpression(const SymScalar& f)
{
    f_ = f;
    Rebuild();
}

void SymGFunction::SetDefinition(const SymScalar& variable, const SymScalar& f)
{
    (void)variable;
    SetExpression(f);
}

bool SymGFunction::HasRange() const { return RangeStart() < RangeEnd(); }

SymScalar SymGFunction::Translated(const SymVector& d) const
{
    const SymScalar a = EvaluatedInSymFunctionGraphs(x_ - d.GetX());
    return EvaluatedInSymFunctionGraphs(Substituted(f_, x_, a) + d.GetY());
}

SymScalar SymGFunction::Dilated(const SymVector& centre, const SymScalar& k) const
{
    const SymScalar rest = SymScalar(1) - k;
    const SymScalar a = EvaluatedInSymFunctionGraphs((x_ - rest * centre.GetX()) / k);
    return EvaluatedInSymFunctionGraphs(k * Substituted(f_, x_, a) + rest * centre.GetY());
}

void SymGFunction::MapRange(const KRReal& scale, const KRReal& shift)
{
    KRReal start = scale * RangeStart() + shift;
    KRReal end = scale * RangeEnd() + shift;
    if (end < start)
        std::swap(start, end);
    SetRange(start, end);
}

void SymGFunction::Translate(const SymVector& d)
{
    SetExpression(Translated(d));
    MapRange(KRReal(1.0), d.GetX().CachedValue());
}

void SymGFunction::Dilate(const SymVector& centre, const SymScalar& k)
{
    SetExpression(Dilated(centre, k));
    const KRReal factor = k.CachedValue();
    MapRange(factor, (KRReal(1.0) - factor) * centre.GetX().CachedValue());
}

void SymGFunction::CopyInto(SymGFunction& graph) const
{
    graph.x_ = x_;
    graph.SetRange(RangeStart(), RangeEnd());
    graph.SetExpression(f_);
}

void SymGFunction::Translate(SymGFunctionBase& target, const SymVector& d, bool inverse) const
{
    auto* graph = dynamic_cast<SymGFunction*>(&target);
    if (!graph)
        return;
    CopyInto(*graph);
    graph->Translate(inverse ? SymVector(-d.GetX(), -d.GetY()) : d);
}

void SymGFunction::Dilate(SymGFunctionBase& target, const SymVector& centre, const SymScalar& k, bool inverse) const
{
    auto* graph = dynamic_cast<SymGFunction*>(&target);
    if (!graph)
        return;
    CopyInto(*graph);
    graph->Dilate(centre, inverse ? EvaluatedInSymFunctionGraphs(SymScalar(1) / k) : k);
}

void SymGFunction::Transform(SymGParametricCurveBase& target, const SymTransform& t, bool inverse) const
{
    auto* curve = dynamic_cast<SymGParametricCurve*>(&target);
    if (!curve)
        return;
    SymTransform map = t;
    if (inverse)
        map.Invert();
    const SymScalar parameter(std::wstring(L"T"), KRReal(0.0), false);
    SymScalar y = f_;
    y.MakeUnique();
    const SymParametricCurve image =
        SymParametricCurve(parameter, Substituted(y, x_, parameter), parameter).Transformed(map);
    // A draggable target rebuilds its parameters from the new expressions.
    if (auto* draggable = dynamic_cast<SymGDraggableParametricCurve*>(curve))
        draggable->SetCurve(image.GetX(), image.GetY(), parameter);
    else
        curve->SetParametricCurve(image);
    if (RangeStart() != RangeEnd())
        curve->SetRange(RangeStart(), RangeEnd());
}

void SymGFunction::Rebuild()
{
    evaluated_ = Rebound(f_);
    RebuildParameters(evaluated_, SymScalar(), x_);
}

// ---------------------------------------------------------------------------------------
// SymGPolarFunction

SymGPolarFunction::SymGPolarFunction(SymGeometryAlgorithms* algorithms, const SymScalar& r, const SymScalar& theta,
                                     const KRReal& rangeStart, const KRReal& rangeEnd, bool degrees)
    : SymGParametricCurve(algorithms, theta, rangeStart, rangeEnd), degrees_(degrees)
{
    SetFunction(theta, r);
}

int SymGPolarFunction::type_code() const { return graph_type::SymGPolarFunction; }

void SymGPolarFunction::reset_planning()
{
    SymGParametricCurve::reset_planning();
    ResetZeroParameters();
}

bool SymGPolarFunction::find_construction(construction*& step, bool create)
{
    return FindSymFunctionGraphConstruction(*this, Algorithms(), true, step, create);
}

void SymGPolarFunction::SetFunction(const SymScalar& theta, const SymScalar& r)
{
    const SymScalar angle = degrees_ ? DegreesToRadians(theta) : theta;
    SetParametricCurve(SymParametricCurve(r * cos(angle), r * sin(angle), theta));
    r_ = r;
    evaluated_ = Rebound(r);
    RebuildParameters(evaluated_, SymScalar(), theta);
}

void SymGPolarFunction::SetDefinition(const SymScalar& theta, const SymScalar& r) { SetFunction(theta, r); }

SymScalar SymGPolarFunction::DragCondition(const KRReal& u, const KRReal& v)
{
    SymScalar condition = evaluated_;
    condition.MakeUnique();
    return Substituted(condition, GetParameter(), SymScalar(u)) - SymScalar(v);
}

s_point SymGPolarFunction::PolarTarget(const s_point& target) const
{
    KRReal u(0.0);
    int status = 0;
    project_point(target, u, status);
    return s_point(u, sqrt(target.x * target.x + target.y * target.y));
}

KRReal SymGPolarFunction::SolveParameterFrom(int i, const KRReal& p0, const s_point& target, int& status)
{
    return SymDraggableCurve::SolveParameterFrom(i, p0, PolarTarget(target), status);
}

KRReal SymGPolarFunction::SolveParameter(int i, const s_point& target, int& status)
{
    return SymDraggableCurve::SolveParameter(i, PolarTarget(target), status);
}
