#include "document/items/ktArcDistance.h"

#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPointAttachment.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"

#include <memory>

// ---------------------------------------------------------------------------------------
// ktArcDistance

ktArcDistance::ktArcDistance(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                             const std::weak_ptr<ktItem>& arc)
{
    InstallArc(first, second, arc);
}

void ktArcDistance::InstallArc(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                               const std::weak_ptr<ktItem>& arc)
{
    SetParent(first, 0);
    SetParent(second, 1);
    InstallPlacement();
    arc_ = arc;
    const std::shared_ptr<ktItem> held = arc.lock();
    const auto* arcItem = dynamic_cast<const ktArc*>(held.get());
    const std::shared_ptr<ktItem> base = arcItem ? arcItem->GetFirstPoint().lock() : nullptr;
    const KRGObject curve = base ? base->GetEngineObject() : KRGObject();
    if (curve && curve->type_code() == graph_type::gcircle)
    {
        // On a circle the label rides on the arc itself.
        ClearParents();
        SetParent(arc, 0);
        SetBehavior(std::make_shared<ktCurveAttachment>());
    }
    else
    {
        SetParent(arc, 2);
        SetClampNormal(false);
    }
}

s_point ktArcDistance::GetEndLocation(int index) const
{
    s_point point(0.0, 0.0);
    const std::shared_ptr<ktItem> held = arc_.lock();
    if (const auto* arc = dynamic_cast<const ktArc*>(held.get()))
    {
        if (index == 0)
            arc->GetSecondPointLocation(point);
        else if (index == 1)
            arc->GetThirdPointLocation(point);
    }
    return point;
}

KRGObject ktArcDistance::ArcEngineObject() const
{
    const std::shared_ptr<ktItem> arc = arc_.lock();
    return arc ? arc->GetEngineObject() : KRGObject();
}

bool ktArcDistance::IsArcEngineObject(const KRGObject& object) const
{
    const KRGObject own = ArcEngineObject();
    return own && own == object;
}

// ---------------------------------------------------------------------------------------
// ktArcDistanceAnnotation

ktArcDistanceAnnotation::ktArcDistanceAnnotation(const std::weak_ptr<ktItem>& first,
                                                 const std::weak_ptr<ktItem>& second,
                                                 const std::weak_ptr<ktItem>& arc, const KRMUIObject& label)
{
    InstallArc(first, second, arc);
    text = label;
}

// ---------------------------------------------------------------------------------------
// ktArcDistanceMeasure

namespace
{
// The engine curve's own number for its length; the value of an object that is no curve
// approximation is 0.
KRReal CurveLength(const KRGObject& object)
{
    const auto* curve = dynamic_cast<const gcurve_approximation*>(object.Get());
    return curve ? curve->value() : KRReal(0.0);
}
} // namespace

ktArcDistanceMeasure::ktArcDistanceMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& first,
                                           const std::weak_ptr<ktItem>& second, const std::weak_ptr<ktItem>& arc,
                                           ktValueMode mode, const std::optional<ktValue>& initialValue)
    : ktMeasurementOf<ktArcDistance>(arguments, {}, mode, initialValue)
{
    InstallArc(first, second, arc);
}

void ktArcDistanceMeasure::GetValue(ktResult& result) const
{
    if (valueMode == ktValueMode::Real && !ArcEngineObject())
    {
        result = ktResult();
        return;
    }
    MeasurementValue(result, valueMode);
}

KRReal ktArcDistanceMeasure::GetNumericValue() const
{
    const KRGObject object = ArcEngineObject();
    return object ? CurveLength(object) : KRReal(0.0);
}

void ktArcDistanceMeasure::ComputeExpression(ktValue& value, Corvane* engine, bool& success)
{
    success = false;
    value = ktValue();
    const KRGObject object = ArcEngineObject();
    if (!object || !engine)
        return;
    value.Assign(SymExpression(engine->MeasureArcDistance(object)));
    success = true;
}

bool ktArcDistanceMeasure::Evaluate(Corvane* engine)
{
    const bool pending = IsPending();
    if (valueMode == ktValueMode::Real || !NeedsEvaluation())
    {
        const KRGObject object = ArcEngineObject();
        if (valueMode == ktValueMode::Real && object && engine)
            GetGenerator().SetResult(ktValue(SymExpression(SymScalar(engine->MeasureArcDistanceReal(object))), 0));
        return false;
    }
    return StartOrKeepExpression(engine, pending);
}

void ktArcDistanceMeasure::RefreshIfApproximating(Corvane* engine)
{
    if (!AsksForApproximation())
        return;
    MarkForRecompute();
    Evaluate(engine);
}
