#include "document/items/ktFunction.h"

#include "engine/core/TypeCodes.h"
#include "engine/numeric/BracketFinders.h"
#include "engine/numeric/Graph.h"
#include "engine/numeric/SymScalarFunction.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymParametricCurves.h"

#include <cmath>

namespace
{
// The part of an interval's width the searches take as their tolerance.
constexpr double kToleranceFraction = 0.0005;

ktCurveViewValues& ViewValues()
{
    static ktCurveViewValues values;
    return values;
}

bool IsFinitePoint(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

// An interval a search can walk: finite ends, the upper above the lower.
bool IsSearchable(const KRRealRange& range)
{
    return range.lower.IsFinite() && range.upper.IsFinite() && range.upper.value > range.lower.value;
}

KRReal Tolerance(const KRRealRange& range)
{
    return (range.upper - range.lower) * KRReal(kToleranceFraction);
}

const SymGAbstractParametricCurve* CurveOf(const KRGObject& object)
{
    return dynamic_cast<const SymGAbstractParametricCurve*>(object.Get());
}

// The golden-section search's optimum of f over the range in the direction; false unless it
// found one inside.
bool SearchOptimum(KRFunction& f, const KRRealRange& range, int direction, KRReal& x, KRReal& value)
{
    if (!IsSearchable(range))
        return false;
    GoldenSectionMinFinder finder(f, range.lower, range.upper, direction, Tolerance(range));
    return finder.FindGlobalMinimum(x, value) == 2;
}
} // namespace

// ---------------------------------------------------------------------------------------
// ktFunction

ktFunction::ktFunction(const KRGObject& curve, const KRReal& start, const KRReal& end)
    : domainStart(start), domainEnd(end), engineCurve(curve)
{
    cacheStored = false;
}

void ktFunction::SetViewValues(const ktCurveViewValues& values)
{
    ViewValues() = values;
}

const ktCurveViewValues& ktFunction::GetViewValues()
{
    return ViewValues();
}

bool ktFunction::GetXExpression(SymScalar& x) const
{
    const SymGAbstractParametricCurve* curve = CurveOf(engineCurve);
    if (!curve)
        return false;
    x = curve->GetXExpression();
    return true;
}

bool ktFunction::GetYExpression(SymScalar& y) const
{
    const SymGAbstractParametricCurve* curve = CurveOf(engineCurve);
    if (!curve)
        return false;
    y = curve->GetYExpression();
    return true;
}

bool ktFunction::GetEngineFunctionScalar(SymScalar& scalar) const
{
    const SymGAbstractParametricCurve* curve = CurveOf(engineCurve);
    if (!curve)
        return false;
    scalar = curve->GetParameter();
    return true;
}

bool ktFunction::UsesUserFunction() const
{
    SymScalar x, y;
    return (GetXExpression(x) && x.ContainsType(RVType::FunctionApplication)) ||
           (GetYExpression(y) && y.ContainsType(RVType::FunctionApplication));
}

bool ktFunction::IsVisible(const ItemLookup& lookup, bool ignoreHidden) const
{
    // An empty polyline hides the graph only while it is current: a stale one (sampled before
    // the view had its range, say) must not keep the graph from being drawn and sampled again.
    if (cacheStored && cacheValid && samples.empty())
        return false;
    return ktItem::IsVisible(lookup, ignoreHidden);
}

bool ktFunction::GetLabelAnchor(s_point& point) const
{
    if (!hasStoredPosition)
        return false;
    point = storedPosition;
    return true;
}

KRRealRange ktFunction::GetDomain() const
{
    return HasRestrictedDomain() ? KRRealRange(domainStart, domainEnd) : ViewValues().defaultDomain;
}

std::unique_ptr<KRFunction> ktFunction::NumericX() const
{
    SymScalar x, v;
    if (!GetXExpression(x) || !GetParameterVariable(v))
        return nullptr;
    return std::make_unique<SymScalarFunction>(x, v);
}

std::unique_ptr<KRFunction> ktFunction::NumericY() const
{
    SymScalar y, v;
    if (!GetYExpression(y) || !GetParameterVariable(v))
        return nullptr;
    return std::make_unique<SymScalarFunction>(y, v);
}

std::unique_ptr<Graph> ktFunction::CreateGraph()
{
    // Without a curve the graph has no function: undefined everywhere, nothing is drawn.
    std::unique_ptr<KRFunction> y = NumericY();
    auto graph = y ? std::make_unique<SimpleGraph>(std::move(y)) : std::make_unique<SimpleGraph>();
    graph->SetXRange(GetDomain());
    return graph;
}

KRReal ktFunction::EvaluateNear(KRFunction& g, const KRReal& x, const KRReal& delta)
{
    KRReal value = g.Evaluate(x);
    if (value.IsIndeterminate())
        value = g.Evaluate(x + delta);
    if (value.IsIndeterminate())
        value = g.Evaluate(x - delta);
    return value;
}

bool ktFunction::FindExtremumAtDomainEnd(const KRRealRange& range, KRFunction& f, s_point& point) const
{
    const KRReal from = range.lower, to = range.upper;
    const KRReal tol = Tolerance(range);
    const KRRealRange defined = f.DefinedRange(from, to, tol);
    const KRReal atFrom = f.Evaluate(from);
    const KRReal atTo = f.Evaluate(to);
    if (atFrom.IsIndeterminate() && atTo.IsIndeterminate() && engineCurve)
    {
        KRReal parameter(0.0);
        int status = 0;
        const s_point nearest = engineCurve->project_point(s_point(0.0, 0.0), parameter, status);
        if (!nearest.x.IsIndeterminate() && !nearest.y.IsIndeterminate())
        {
            point = nearest;
            return true;
        }
    }
    std::unique_ptr<KRFunction> y = NumericY();
    if (!y)
        return false;
    if (from != defined.lower)
    {
        point = s_point(defined.lower, y->Evaluate(defined.lower + tol));
        return true;
    }
    if (to != defined.upper)
    {
        point = s_point(defined.upper, y->Evaluate(defined.upper - tol));
        return true;
    }
    return false;
}

bool ktFunction::FindExtremum(s_point&, const KRReal&, const KRReal&, bool) const
{
    return false;
}

bool ktFunction::FindDefaultLocation(s_point& point) const
{
    SymScalar x, y, v;
    if (!GetXExpression(x) || !GetYExpression(y) || !GetParameterVariable(v))
        return false;
    const ktCurveViewValues& view = ViewValues();
    const KRRealRange domain = GetDomain();
    const KRReal tol = Tolerance(domain);
    DistanceFromParametricCurveFunction g(SymPoint(x, y), v, view.referencePoint);

    s_point found;
    locationValid = IsSearchable(domain) && FindExtremumAtDomainEnd(domain, g, found);
    if (locationValid)
    {
        anchor = found;
        point = anchor;
        return true;
    }
    KRReal at, distance;
    if (!SearchOptimum(g, domain, -1, at, distance) && !SearchOptimum(g, view.secondRange, -1, at, distance))
        return false;
    SymScalarFunction numericX(x, v), numericY(y, v);
    anchor = s_point(EvaluateNear(numericX, at, tol), EvaluateNear(numericY, at, tol));
    locationValid = true;
    point = anchor;
    return true;
}

// ---------------------------------------------------------------------------------------
// ktCartesianFunction

std::unique_ptr<Graph> ktCartesianFunction::CreateGraph()
{
    return BuildGraph(nullptr, KRReal(0.0));
}

std::unique_ptr<Graph> ktCartesianFunction::CreateGraphForValue(const SymScalar& variable, const KRReal& value)
{
    if (!IsPlainVariable(variable))
        return nullptr;
    return BuildGraph(&variable, value);
}

std::unique_ptr<Graph> ktCartesianFunction::BuildGraph(const SymScalar* variable, const KRReal& value)
{
    SymScalar x, y, v;
    if (!GetXExpression(x) || !GetYExpression(y) || !GetParameterVariable(v))
        return ktFunction::CreateGraph();
    if (variable)
        y = WithVariableAt(y, *variable, value);
    if (!HasRestrictedDomain())
    {
        auto graph = std::make_unique<SimpleGraph>(std::make_unique<SymScalarFunction>(y, v));
        graph->SetXRange(GetDomain());
        return graph;
    }
    // A draggable curve keeps its own range, which the item takes over as its domain; a
    // curve without one leaves the item's domain as it is.
    if (engineCurve && engineCurve->type_code() == graph_type::SymGFunction)
    {
        const SymGAbstractParametricCurve* curve = CurveOf(engineCurve);
        if (curve && curve->RangeStart() != curve->RangeEnd())
        {
            domainStart = curve->RangeStart();
            domainEnd = curve->RangeEnd();
        }
    }
    if (variable)
        x = WithVariableAt(x, *variable, value);
    auto graph = std::make_unique<FunctionAsParametricGraph>(std::make_unique<SymScalarFunction>(x, v),
                                                             std::make_unique<SymScalarFunction>(y, v), domainStart,
                                                             domainEnd);
    graph->SetXRange(KRRealRange(domainStart, domainEnd));
    return graph;
}

bool ktCartesianFunction::FindExtremum(s_point& point, const KRReal& from, const KRReal& to, bool minimum) const
{
    std::unique_ptr<KRFunction> f = NumericY();
    const KRRealRange range(from, to);
    if (!f || !IsSearchable(range))
        return false;
    if (FindExtremumAtDomainEnd(range, *f, point))
        return true;
    KRReal x, value;
    if (!SearchOptimum(*f, range, minimum ? -1 : 1, x, value))
        return false;
    point = s_point(x, value);
    return true;
}

bool ktCartesianFunction::GetLocation(s_point& location) const
{
    if (!HasRestrictedDomain())
    {
        SymScalar y, v;
        if (locationValid && !anchorFixed && GetYExpression(y) && GetParameterVariable(v))
        {
            const KRReal value = anchor.x.IsFinite() ? y.ValueAt(v, anchor.x) : KRReal(0.0);
            if (anchor.x.IsFinite() && value.IsFinite())
                anchor.y = value;
            else
                locationValid = false;
        }
        if (!locationValid)
        {
            s_point found;
            FindDefaultLocation(found);
        }
    }
    else if (!anchorFixed)
    {
        LocateInDomain();
    }
    if (locationValid)
        location = anchor;
    return locationValid;
}

void ktCartesianFunction::LocateInDomain() const
{
    std::unique_ptr<KRFunction> x = NumericX(), y = NumericY();
    if (!x || !y)
        return;
    const KRReal a = domainStart, b = domainEnd;
    const KRReal t = a < anchor.x && anchor.x < b ? anchor.x : a;
    s_point point(x->Evaluate(t), y->Evaluate(t));
    if (!IsFinitePoint(point))
    {
        const KRRealRange domain(a, b);
        const KRReal tol = Tolerance(domain);
        const KRRealRange definedX = x->DefinedRange(a, b, tol);
        const KRRealRange definedY = y->DefinedRange(a, b, tol);
        const KRReal start = definedX.lower < definedY.lower ? definedY.lower : definedX.lower;
        point = s_point(x->Evaluate(start + tol), y->Evaluate(start + tol));
    }
    anchor = point;
    locationValid = true;
}
