#include "document/items/ktAreaPerimeterMeasure.h"

#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktPointAttachment.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/PolygonVertices.h"

#include <numbers>

namespace
{
constexpr double kPiInktAreaPerimeterMeasure = std::numbers::pi;

// The figure item's engine object when the item is of the class and the object of the code.
template <class Object, class Item>
const Object* FigureAs(const std::shared_ptr<ktItem>& figure, int code)
{
    if (!dynamic_cast<const Item*>(figure.get()))
        return nullptr;
    const KRGObject object = figure->GetEngineObject();
    if (!object || object->type_code() != code)
        return nullptr;
    return dynamic_cast<const Object*>(object.Get());
}
} // namespace

// ---------------------------------------------------------------------------------------
// ktAreaPerimeterMeasure

ktAreaPerimeterMeasure::ktAreaPerimeterMeasure(const ktMeasurementArguments& arguments,
                                               const std::weak_ptr<ktItem>& figure, ktValueMode mode,
                                               const std::optional<ktValue>& initialValue)
    : ktMeasurementOf<ktAttachedItem>(arguments, {figure}, mode, initialValue)
{
    SetBehavior(std::make_shared<ktPointAttachment>());
}

void ktAreaPerimeterMeasure::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktAttachedItem::GetApplicableProperties(added, permitted);
    added |= DisplayFlag::NumberFormatGroup;
}

KRGObject ktAreaPerimeterMeasure::GetFigureEngineObject() const
{
    const std::shared_ptr<ktItem> figure = LockParent(0);
    return figure ? figure->GetEngineObject() : KRGObject();
}

bool ktAreaPerimeterMeasure::Evaluate(Corvane* engine)
{
    const bool pending = IsPending();
    if (valueMode == ktValueMode::Real || !NeedsEvaluation())
    {
        if (valueMode == ktValueMode::Real)
        {
            ktValue value;
            bool success = false;
            ComputeExpression(value, engine, success);
            if (success)
                GetGenerator().SetResult(value);
        }
        return false;
    }
    return StartOrKeepExpression(engine, pending);
}

void ktAreaPerimeterMeasure::RefreshIfApproximating(Corvane* engine)
{
    if (!AsksForApproximation())
        return;
    MarkForRecompute();
    Evaluate(engine);
}

template <class Measure>
void ktAreaPerimeterMeasure::ExactQuantity(ktValue& value, Corvane* engine, bool& success, Measure measure) const
{
    success = false;
    value = ktValue();
    const KRGObject object = GetFigureEngineObject();
    if (!object || !engine)
        return;
    value.Assign(SymExpression((engine->*measure)(object)));
    success = true;
}

template <class Measure>
void ktAreaPerimeterMeasure::NumericQuantity(SymExpression& expression, Corvane* engine, bool& success,
                                             Measure measure) const
{
    success = false;
    const KRGObject object = GetFigureEngineObject();
    if (!object || !engine)
        return;
    expression = SymExpression(SymScalar((engine->*measure)(object)));
    success = true;
}

// ---------------------------------------------------------------------------------------
// ktAreaMeasure

KRReal ktAreaMeasure::GetNumericValue() const
{
    const std::shared_ptr<ktItem> figure = LockParent(0);
    if (const auto* polygon = FigureAs<gcurvilinear_polygon, ktPolygon>(figure, graph_type::gcurvilinear_polygon))
        return fabs(polygon->area());
    if (const auto* circle = FigureAs<gobject, ktCircle>(figure, graph_type::gcircle))
    {
        const KRReal r = circle->radius();
        return r * r * KRReal(kPiInktAreaPerimeterMeasure);
    }
    if (const auto* ngon = FigureAs<gngon, ktNgon>(figure, graph_type::gngon))
        return ngon->area();
    if (const auto* conic = FigureAs<gcentral_conic, ktConic>(figure, graph_type::gcentral_conic))
    {
        const s_ellipse value = conic->conic();
        if (value.kind != kind_ellipse)
            return KRReal(0.0);
        KRReal a, b;
        value.get_semi_axes(a, b);
        return KRReal(kPiInktAreaPerimeterMeasure) * a * b;
    }
    return KRReal(0.0);
}

void ktAreaMeasure::ComputeExpression(ktValue& value, Corvane* engine, bool& success)
{
    ExactQuantity(value, engine, success, &Corvane::MeasureArea);
}

void ktAreaMeasure::ComputeNumericExpression(SymExpression& expression, Corvane* engine, bool& success)
{
    NumericQuantity(expression, engine, success, &Corvane::MeasureAreaReal);
}

// ---------------------------------------------------------------------------------------
// ktPerimeterMeasure

KRReal ktPerimeterMeasure::GetNumericValue() const
{
    const std::shared_ptr<ktItem> figure = LockParent(0);
    if (const auto* polygon = FigureAs<gcurvilinear_polygon, ktPolygon>(figure, graph_type::gcurvilinear_polygon))
        return polygon->perimeter();
    if (const auto* circle = FigureAs<gobject, ktCircle>(figure, graph_type::gcircle))
        return KRReal(2.0) * circle->radius() * KRReal(kPiInktAreaPerimeterMeasure);
    if (const auto* ngon = FigureAs<gngon, ktNgon>(figure, graph_type::gngon))
        return ngon->perimeter();
    return KRReal(0.0);
}

void ktPerimeterMeasure::ComputeExpression(ktValue& value, Corvane* engine, bool& success)
{
    ExactQuantity(value, engine, success, &Corvane::MeasurePerimeter);
}

void ktPerimeterMeasure::ComputeNumericExpression(SymExpression& expression, Corvane* engine, bool& success)
{
    NumericQuantity(expression, engine, success, &Corvane::MeasurePerimeterReal);
}
