#include "document/items/ktLineCacheItem.h"

#include "document/items/ktPoint.h"
#include "engine/core/RValue.h"
#include "engine/core/Substitution.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/numeric/Graph.h"
#include "engine/numeric/SymScalarFunction.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymCurveApproximation.h"

#include <numbers>
#include <utility>

// ---------------------------------------------------------------------------------------
// ktLineCacheItem

std::unique_ptr<Graph> ktLineCacheItem::CreateGraphForValue(const SymScalar&, const KRReal&)
{
    return nullptr;
}

void ktLineCacheItem::SetSamples(const std::list<ktCurveSample>& newSamples)
{
    cacheValid = true;
    cacheStored = true;
    if (&newSamples != &samples)
        samples = newSamples;
}

void ktLineCacheItem::InvalidateCache()
{
    cacheValid = false;
}

// ---------------------------------------------------------------------------------------
// Shared with the function items: an expression with one variable at a given value.

bool IsPlainVariable(const SymScalar& variable)
{
    return variable.Node() && variable.Node()->TypeCode() == RVType::Variable;
}

SymScalar WithVariableAt(const SymScalar& expression, const SymScalar& variable, const KRReal& value)
{
    // A variable of the same name holding the value: the rewritten expression reads as the
    // figure's, with the one number changed.
    const SymScalar replacement(RVVariable::From(variable.Node())->Name(), value, false);
    return expression.Substitute(variable, replacement, IntermediateVariables::Rewrite);
}

// ---------------------------------------------------------------------------------------
// ktArc

namespace
{
// The parameter the curve gives to the point's position.
KRReal ParameterOn(const gobject& curve, const gobject& point)
{
    KRReal parameter(0.0);
    int status = 0;
    curve.project_point(point.point(), parameter, status);
    return parameter;
}

bool PointItemLocation(const std::weak_ptr<ktItem>& handle, s_point& location)
{
    const std::shared_ptr<ktItem> item = handle.lock();
    const auto* point = dynamic_cast<const ktPoint*>(item.get());
    return point && point->GetLocation(location);
}
} // namespace

ktArc::ktArc(const KRGObject& curve, const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
             const std::weak_ptr<ktItem>& third)
    : ktOnEngineObject<ktLineCacheItem>(curve), first_(first), second_(second), third_(third)
{
}

void ktArc::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktItem::GetApplicableProperties(added, permitted);
    permitted &= ~DisplayFlag::ArrowheadGroup;
}

bool ktArc::GetSecondPointLocation(s_point& location) const
{
    return PointItemLocation(second_, location);
}

bool ktArc::GetThirdPointLocation(s_point& location) const
{
    return PointItemLocation(third_, location);
}

std::unique_ptr<Graph> ktArc::CreateGraph()
{
    return BuildGraph(nullptr, KRReal(0.0));
}

std::unique_ptr<Graph> ktArc::CreateGraphForValue(const SymScalar& variable, const KRReal& value)
{
    if (!IsPlainVariable(variable))
        return nullptr;
    return BuildGraph(&variable, value);
}

std::unique_ptr<Graph> ktArc::BuildGraph(const SymScalar* variable, const KRReal& value)
{
    if (!engineObject || engineObject->type_code() != graph_type::gcurve_approximation)
        return nullptr;
    auto* arc = dynamic_cast<SymGCurveApproximation*>(engineObject.Get());
    const std::shared_ptr<ktItem> first = first_.lock(), second = second_.lock(), third = third_.lock();
    if (!arc || !first || !second || !third)
        return nullptr;
    const KRGObject curve = first->GetEngineObject(), start = second->GetEngineObject(), end = third->GetEngineObject();
    if (!curve || !start || !end)
        return nullptr;
    KRReal from = ParameterOn(*curve, *start);
    KRReal to = ParameterOn(*curve, *end);
    // Drawn the way the engine measures it: on a closed curve on through a full turn, on an
    // open one between the same two points the other way round.
    if (to < from)
    {
        if (arc->on_closed_conic())
            to = to + KRReal(2.0 * std::numbers::pi);
        else
            std::swap(from, to);
    }
    const SymScalar t(std::wstring(L"T"), from, false);
    const SymPoint point = arc->PointAtParameter(t);
    SymScalar x = point.GetX(), y = point.GetY();
    if (variable)
    {
        x = WithVariableAt(x, *variable, value);
        y = WithVariableAt(y, *variable, value);
    }
    return std::make_unique<ParametricGraph>(std::make_unique<SymScalarFunction>(x, t),
                                             std::make_unique<SymScalarFunction>(y, t), from, to);
}
