// The bodies of the measurement, annotation and construction records: each tests the
// document's selection, reads its items and calls one adding edit. What frames the call (the
// undo step, the placement, the immediate symbolic result, the cleared selection) is the
// view's dispatcher; a body that finds nothing to make answers the empty handle, and the
// dispatcher then records and shows nothing.

#include "ui/modes/ktModeGeneratorBodies.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktDirection.h"
#include "document/items/ktEquation.h"
#include "document/model/ktDoc.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "ui/drawing/vnAngleQuadrant.h"
#include "ui/view/ktDrawViewGenerators.h"

#include <vector>

namespace file_ktModeSelectionBodies
{
using Handle = std::weak_ptr<ktItem>;

using enum ktModeGeneratorBodies::NameKind;

ktValueMode ModeOf(int real)
{
    return real ? ktValueMode::Real : ktValueMode::Symbolic;
}

// Which of the four angles between the two lines is meant: the free one nearest the
// document's reference point; both sides forward when none is free.
vnAngleQuadrant AngleSides(ktDoc& document, const Handle& first, const Handle& second)
{
    vnAngleQuadrant sides;
    (void)document.ChooseAngleQuadrant(first, second, document.GetReferencePoint(), sides, false);
    return sides;
}

// --- measurements ---

Handle Angle(ktDoc& document, int real)
{
    Handle a;
    Handle b;
    if (!SelectionHasTwoLines(document.GetSelectionSet()) || !document.GetSelectedItems(a, b))
        return {};
    return document.AddAngleMeasure(AngleSides(document, a, b), a, b, ModeOf(real), nullptr, nullptr, false);
}

template <class Test, class Edit>
Handle OneItemMeasure(ktDoc& document, Test test, Edit edit)
{
    Handle item;
    if (!test(document.GetSelectionSet()) || !document.GetSelectedItem(item))
        return {};
    return edit(item);
}

Handle Equation(ktDoc& document, int implicit, int real)
{
    const ktEquationForm form = implicit == 1 ? ktEquationForm::Implicit : ktEquationForm::Parametric;
    const Handle made = OneItemMeasure(document, SelectionAllowsEquationMeasure, [&](const Handle& item) {
        return document.AddEquationMeasure(item, form, ModeOf(real), nullptr, nullptr, 0, false);
    });
    // A real equation is read off the resolved figure, so it shows its numbers at once.
    if (!made.expired() && real == 1)
    {
        document.ResolveConstraints();
        document.UpdateRealEquations();
    }
    return made;
}

Handle PinReaction(ktDoc& document, int real)
{
    // The point comes first whichever was selected first; two points or none make nothing.
    Handle point;
    Handle other;
    if (!SelectionAllowsPinReaction(document.GetSelectionSet()) || !document.GetSelectedPointAndOther(point, other))
        return {};
    return document.AddPinReactionMeasure(point, other, ModeOf(real), nullptr, nullptr, false);
}

// --- annotations ---

// The label of an annotation: the layout of a fresh variable (or pair of them) as the value
// editor would show it; empty when the engine has no such names.
KRMUIObject LabelOf(const ktValue& value)
{
    if (!value.HasExpression())
        return {};
    const SymExpression expression = value.GetExpression(GetDefaultAngleMode() == 1 ? 1 : 0);
    SymExpressionObject* object = expression.Object();
    if (!object)
        return {};
    ExpressionOutputOptions options;
    options.withDefinitions = 1;
    options.degrees = 0;
    options.numberFormat = 7;
    options.variableValues = 1;
    return object->ToMUI(options);
}

KRMUIObject ScalarLabel(ktDoc& document, unsigned nameKind)
{
    return LabelOf(ktModeGeneratorBodies::FreshScalarValue(document, nameKind));
}

KRMUIObject PairLabel(ktDoc& document, unsigned arrayKind)
{
    return LabelOf(ktModeGeneratorBodies::FreshPairValue(document, arrayKind));
}

Handle DistanceAnnotation(ktDoc& document)
{
    const ktSelectionType selection = document.GetSelectionSet();
    const bool pair = SelectionAllowsDistance(selection);
    if (!pair && !SelectionAllowsArcDistance(selection))
        return {};
    Handle a;
    Handle b;
    if (pair && document.GetSelectedItems(a, b))
    {
        const KRMUIObject label = ScalarLabel(document, DistanceNames);
        return label ? document.AddDistanceAnnotation(a, b, label) : Handle();
    }
    if (SelectionAllowsArcDistance(selection) && document.GetSelectedItem(a))
    {
        const KRMUIObject label = ScalarLabel(document, DistanceNames);
        return label ? document.AddArcDistanceAnnotation(a, label) : Handle();
    }
    return {};
}

Handle AngleAnnotation(ktDoc& document, bool congruence)
{
    Handle a;
    Handle b;
    if (!SelectionHasTwoLines(document.GetSelectionSet()) || !document.GetSelectedItems(a, b))
        return {};
    const vnAngleQuadrant sides = AngleSides(document, a, b);
    if (congruence)
    {
        // A blank name: the equal-angle arcs carry no visible symbol.
        const KRMUIObject blank = LabelOf(
            ktValue(SymExpression(SymScalar(KRName(std::wstring(L" ")), KRReal(0.0), false)), 0));
        return blank ? document.AddAngleCongruenceAnnotation(sides, a, b, blank) : Handle();
    }
    const KRMUIObject label = ScalarLabel(document, AngleNames);
    return label ? document.AddAngleAnnotation(sides, a, b, label) : Handle();
}

template <class Test, class Edit>
Handle OneItemAnnotation(ktDoc& document, Test test, Edit edit)
{
    Handle item;
    if (!test(document.GetSelectionSet()) || !document.GetSelectedItem(item))
        return {};
    return edit(item);
}

// One mark per selected item, in selection order: one item, else two, else three. A single
// segment is read as itself, before the pair reading would hand out its ends.
template <class Edit>
Handle MarkEach(ktDoc& document, Edit edit)
{
    Handle a;
    Handle b;
    Handle c;
    if (document.GetSelectedItem(a))
        return edit(a);
    if (document.GetSelectedItems(a, b))
    {
        (void)edit(a);
        return edit(b);
    }
    if (document.GetSelectedItems(a, b, c))
    {
        (void)edit(a);
        (void)edit(b);
        return edit(c);
    }
    return {};
}

// --- constructions ---

Handle AngleBisector(ktDoc& document)
{
    Handle a;
    Handle b;
    if (!SelectionHasTwoLines(document.GetSelectionSet()) || !document.GetSelectedItems(a, b))
        return {};
    vnAngleQuadrant sides;
    (void)document.ChooseAngleBisectorQuadrant(a, b, document.GetReferencePoint(), sides);
    return document.AddAngleBisector(a, b, sides);
}

template <class Edit>
Handle TwoPoints(ktDoc& document, Edit edit)
{
    Handle a;
    Handle b;
    if (!SelectionHasTwoPoints(document.GetSelectionSet()) || !document.GetSelectedItems(a, b))
        return {};
    return edit(a, b);
}

// The parallel and perpendicular lines take the line and the point by role, so the point is
// read out whichever was selected first.
template <class Edit>
Handle LineThroughPoint(ktDoc& document, Edit edit)
{
    Handle point;
    Handle line;
    if (!SelectionHasPointAndLine(document.GetSelectionSet()) || !document.GetSelectedPointAndOther(point, line))
        return {};
    return edit(line, point);
}

Handle Intersection(ktDoc& document)
{
    Handle a;
    Handle b;
    if (!SelectionAllowsIntersection(document.GetSelectionSet()) || !document.GetSelectedItems(a, b))
        return {};
    return document.AddIntersection(a, b);
}

Handle Tangent(ktDoc& document)
{
    if (!SelectionAllowsTangencyGenerator(document.GetSelectionSet()))
        return {};
    Handle curve;
    Handle point;
    // One curve: the edit puts a new point on it where the curve was last clicked.
    if (document.GetSelectedItem(curve))
        return document.AddTangentToCurve(curve, point);
    // A point and a curve: the edit takes the curve first, whichever was selected first.
    if (document.GetSelectedPointAndOther(point, curve))
        return document.AddTangentToCurve(curve, point);
    return {};
}

Handle Polygon(ktDoc& document)
{
    const ktSelectionType selection = document.GetSelectionSet();
    // One n-gon or one curve approximation is already closed: there is nothing to convert it
    // through, so nothing is made.
    if (selection.Contains(ktSelectionCode::OneNgon) || selection.Contains(ktSelectionCode::OneCurveApproximation))
        return {};
    // The edit builds the boundary from the items it is given and refuses what closes none.
    return document.AddPolygon(document.GetSelectionList());
}
} // namespace file_ktModeSelectionBodies

bool ktModeGeneratorBodies::GenerateFromSelection(ktDrawView::ItemGenerator& generator, ktDoc& document,
                                                  std::weak_ptr<ktItem>& made)
{
    namespace here = file_ktModeSelectionBodies;
    using V = ktDrawView;
    using here::Handle;
    using here::ModeOf;
    ktDrawView::ItemGenerator* record = &generator;
    // Measurements.
    if (auto* m = dynamic_cast<V::AngleMeasureGenerator*>(record))
        made = here::Angle(document, m->real);
    else if (auto* m = dynamic_cast<V::CircleRadiusMeasureGenerator*>(record))
        made = here::OneItemMeasure(document, SelectionAllowsCircleRadius, [&](const Handle& item) {
            return document.AddCircleRadiusMeasure(item, ModeOf(m->real), nullptr, nullptr, false);
        });
    else if (auto* m = dynamic_cast<V::CoordinateMeasureGenerator*>(record))
        made = here::OneItemMeasure(document, SelectionAllowsCoordinate, [&](const Handle& item) {
            return document.AddCoordinateMeasure(item, ModeOf(m->real), nullptr, nullptr, false);
        });
    else if (auto* m = dynamic_cast<V::DirectionMeasureGenerator*>(record))
        made = here::OneItemMeasure(document, SelectionAllowsDirection, [&](const Handle& item) {
            const ktDirectionKind kind = m->direction == 1 ? ktDirectionKind::Direction : ktDirectionKind::Slope;
            return document.AddDirectionMeasure(item, kind, ModeOf(m->real), nullptr, nullptr, false);
        });
    else if (auto* m = dynamic_cast<V::AreaMeasureGenerator*>(record))
        made = here::OneItemMeasure(document, SelectionAllowsArea, [&](const Handle& item) {
            return document.AddAreaMeasure(item, ModeOf(m->real), nullptr, nullptr, false);
        });
    else if (auto* m = dynamic_cast<V::PerimeterMeasureGenerator*>(record))
        made = here::OneItemMeasure(document, SelectionAllowsPerimeter, [&](const Handle& item) {
            return document.AddPerimeterMeasure(item, ModeOf(m->real), nullptr, nullptr, false);
        });
    else if (auto* m = dynamic_cast<V::VectorCoefficientMeasureGenerator*>(record))
        // Two points pass the test too, but only a single selected item is read.
        made = here::OneItemMeasure(document, SelectionAllowsVectorCoefficient, [&](const Handle& item) {
            return document.AddCoefficientMeasure(item, ModeOf(m->real), nullptr, nullptr, false);
        });
    else if (auto* m = dynamic_cast<V::EquationMeasureGenerator*>(record))
        made = here::Equation(document, m->implicit, m->real);
    else if (auto* m = dynamic_cast<V::PinReactionMeasureGenerator*>(record))
        made = here::PinReaction(document, m->real);
    else if (auto* m = dynamic_cast<V::ReactionForceMeasureGenerator*>(record))
        made = here::OneItemMeasure(document, SelectionAllowsReactionForce, [&](const Handle& item) {
            return document.AddReactionForceMeasure(item, ModeOf(m->real), nullptr, nullptr, false);
        });
    else if (auto* m = dynamic_cast<V::ResultantAccelerationGenerator*>(record))
        made = here::OneItemMeasure(document, SelectionAllowsResultantAcceleration, [&](const Handle& item) {
            return document.AddResultantAcceleration(item, ModeOf(m->real), nullptr, nullptr, false, m->flag != 0);
        });
    else if (auto* m = dynamic_cast<V::VelocityAccelerationMeasureGenerator*>(record))
        made = here::OneItemMeasure(document, SelectionAllowsVelocityAcceleration, [&](const Handle& item) {
            return document.AddVelocityAccelerationMeasure(item, ModeOf(m->real), nullptr, nullptr, nullptr, nullptr,
                                                           false);
        });
    // Annotations.
    else if (dynamic_cast<V::DistanceAnnotationGenerator*>(record))
        made = here::DistanceAnnotation(document);
    else if (dynamic_cast<V::AngleAnnotationGenerator*>(record))
        made = here::AngleAnnotation(document, false);
    else if (dynamic_cast<V::AngleCongruenceAnnotationGenerator*>(record))
        made = here::AngleAnnotation(document, true);
    else if (dynamic_cast<V::CircleRadiusAnnotationGenerator*>(record))
        made = here::OneItemAnnotation(document, SelectionAllowsCircleRadius, [&](const Handle& item) {
            const KRMUIObject label = here::ScalarLabel(document, here::RadiusNames);
            return label ? document.AddCircleRadiusAnnotation(item, label) : Handle();
        });
    else if (dynamic_cast<V::CoordinateAnnotationGenerator*>(record))
        made = here::OneItemAnnotation(document, SelectionAllowsCoordinate, [&](const Handle& item) {
            const KRMUIObject label = here::PairLabel(document, here::CoordinateNames);
            return label ? document.AddCoordinateAnnotation(item, label) : Handle();
        });
    else if (auto* a = dynamic_cast<V::DirectionAnnotationGenerator*>(record))
        made = here::OneItemAnnotation(document, SelectionAllowsDirection, [&](const Handle& item) {
            const bool angle = a->direction == 1;
            const KRMUIObject label = here::ScalarLabel(document, angle ? here::AngleNames : here::SlopeNames);
            const ktDirectionKind kind = angle ? ktDirectionKind::Direction : ktDirectionKind::Slope;
            return label ? document.AddDirectionAnnotation(item, kind, label) : Handle();
        });
    else if (dynamic_cast<V::VectorCoefficientAnnotationGenerator*>(record))
        made = here::OneItemAnnotation(document, SelectionAllowsVectorCoefficient, [&](const Handle& item) {
            const KRMUIObject label = here::PairLabel(document, here::CoefficientNames);
            return label ? document.AddCoefficientAnnotation(item, label) : Handle();
        });
    else if (dynamic_cast<V::CongruenceAnnotationGenerator*>(record))
    {
        const auto mark = [&](const Handle& item) { return document.AddCongruenceAnnotation(item); };
        const bool fits = SelectionAllowsCongruenceAnnotation(document.GetSelectionSet());
        made = fits ? here::MarkEach(document, mark) : Handle();
    }
    else if (dynamic_cast<V::ParallelAnnotationGenerator*>(record))
    {
        const auto mark = [&](const Handle& item) { return document.AddParallelAnnotation(item); };
        const bool fits = SelectionAllowsParallelAnnotation(document.GetSelectionSet());
        made = fits ? here::MarkEach(document, mark) : Handle();
    }
    else if (dynamic_cast<V::PerpendicularAnnotationGenerator*>(record))
    {
        Handle a;
        Handle b;
        made = SelectionHasTwoLines(document.GetSelectionSet()) && document.GetSelectedItems(a, b)
                   ? document.AddPerpendicularAnnotation(a, b)
                   : Handle();
    }
    // Constructions.
    else if (dynamic_cast<V::AngleBisectorGenerator*>(record))
        made = here::AngleBisector(document);
    else if (dynamic_cast<V::MidpointGenerator*>(record))
        made = here::TwoPoints(document, [&](const Handle& a, const Handle& b) { return document.AddMidpoint(a, b); });
    else if (dynamic_cast<V::PerpendicularBisectorGenerator*>(record))
        made = here::TwoPoints(document, [&](const Handle& a, const Handle& b) {
            return document.AddPerpendicularBisector(a, b);
        });
    else if (dynamic_cast<V::ParallelGenerator*>(record))
        made = here::LineThroughPoint(
            document, [&](const Handle& line, const Handle& point) { return document.AddParallelLine(line, point); });
    else if (dynamic_cast<V::PerpendicularGenerator*>(record))
        made = here::LineThroughPoint(document, [&](const Handle& line, const Handle& point) {
            return document.AddPerpendicularLine(line, point);
        });
    else if (dynamic_cast<V::IntersectionGenerator*>(record))
        made = here::Intersection(document);
    else if (dynamic_cast<V::TangencyGenerator*>(record))
        made = here::Tangent(document);
    else if (dynamic_cast<V::PolygonGenerator*>(record))
        made = here::Polygon(document);
    else
        return false;
    return true;
}
