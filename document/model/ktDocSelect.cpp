// The members of ktDoc that select items by kind, clear and set the selection, set the text of
// annotations and highlight items; and the visitors they run.

#include "document/model/ktDoc.h"

#include "document/items/ktAngle.h"
#include "document/items/ktAnnotation.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktExpression.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktLabel.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDocVisitors.h"
#include "document/model/ktItemManager.h"

// Each selecting visit selects the item it is handed.
#define KT_SELECT_VISIT(Visitor, Class)                                                             \
    void ktDoc::Visitor::Visit##Class(kt##Class& item, const std::weak_ptr<ktItem>&) { item.SetSelected(true); }

void ktDoc::SelectItemsVisitor::VisitItem(ktItem& item, const std::weak_ptr<ktItem>&)
{
    item.SetSelected(true);
}

KT_SELECT_VISIT(SelectLabelsVisitor, Label)
KT_SELECT_VISIT(SelectPointsVisitor, Point)

KT_SELECT_VISIT(SelectConstraintsVisitor, AngleConstraint)
KT_SELECT_VISIT(SelectConstraintsVisitor, CircleRadiusConstraint)
KT_SELECT_VISIT(SelectConstraintsVisitor, CongruenceConstraint)
KT_SELECT_VISIT(SelectConstraintsVisitor, CoordinateConstraint)
KT_SELECT_VISIT(SelectConstraintsVisitor, DirectionConstraint)
KT_SELECT_VISIT(SelectConstraintsVisitor, DistanceConstraint)
KT_SELECT_VISIT(SelectConstraintsVisitor, EquationConstraint)
KT_SELECT_VISIT(SelectConstraintsVisitor, ParallelConstraint)
KT_SELECT_VISIT(SelectConstraintsVisitor, PerpendicularConstraint)
KT_SELECT_VISIT(SelectConstraintsVisitor, VectorCoefficientConstraint)
KT_SELECT_VISIT(SelectConstraintsVisitor, PointProportional)
KT_SELECT_VISIT(SelectConstraintsVisitor, Tangency)

void ktDoc::SelectMeasurementsVisitor::VisitMeasurement(ktItem& item, ktItemSymbolicResult&)
{
    item.SetSelected(true);
}

void ktDoc::SelectMeasurementsVisitor::VisitMechanicsMeasure(ktMechanicsMeasure& item)
{
    item.SetSelected(true);
}

KT_SELECT_VISIT(SelectMeasurementsVisitor, ResultantAcceleration)
KT_SELECT_VISIT(SelectMeasurementsVisitor, VelocityAccelerationMeasure)

KT_SELECT_VISIT(SelectAnnotationsVisitor, AngleAnnotation)
KT_SELECT_VISIT(SelectAnnotationsVisitor, ArcDistanceAnnotation)
KT_SELECT_VISIT(SelectAnnotationsVisitor, CircleRadiusAnnotation)
KT_SELECT_VISIT(SelectAnnotationsVisitor, CongruenceAnnotation)
KT_SELECT_VISIT(SelectAnnotationsVisitor, CoordinateAnnotation)
KT_SELECT_VISIT(SelectAnnotationsVisitor, DirectionAnnotation)
KT_SELECT_VISIT(SelectAnnotationsVisitor, DistanceAnnotation)
KT_SELECT_VISIT(SelectAnnotationsVisitor, ParallelAnnotation)
KT_SELECT_VISIT(SelectAnnotationsVisitor, PerpendicularAnnotation)
KT_SELECT_VISIT(SelectAnnotationsVisitor, VectorCoefficientAnnotation)
KT_SELECT_VISIT(SelectAnnotationsVisitor, ExpressionAnnotation)
KT_SELECT_VISIT(SelectAnnotationsVisitor, PointProportional)
KT_SELECT_VISIT(SelectAnnotationsVisitor, Tangency)

void ktDoc::SelectionChanged()
{
    MarkSelectionStale();
    commandAvailabilityStale_ = true;
}

// Runs a fresh visitor of the type over all items; the selection went stale.
template <class Visitor>
static void SelectAll(ktDoc& document)
{
    Visitor visitor;
    document.VisitItems(visitor, ktDoc::VisitOrder::Storage);
}

void ktDoc::SelectItems()
{
    SelectAll<SelectItemsVisitor>(*this);
    SelectionChanged();
}

void ktDoc::SelectLabels()
{
    SelectAll<SelectLabelsVisitor>(*this);
    SelectionChanged();
}

void ktDoc::SelectPoints()
{
    SelectAll<SelectPointsVisitor>(*this);
    SelectionChanged();
}

void ktDoc::SelectConstraints()
{
    SelectAll<SelectConstraintsVisitor>(*this);
    SelectionChanged();
}

void ktDoc::SelectMeasurements()
{
    SelectAll<SelectMeasurementsVisitor>(*this);
    SelectionChanged();
}

void ktDoc::SelectAnnotations()
{
    SelectAll<SelectAnnotationsVisitor>(*this);
    SelectionChanged();
}

// --- clearing and setting the selection ---

void ChangeSelectionVisitor::VisitItem(ktItem& item, const std::weak_ptr<ktItem>&)
{
    item.SetSelected(selected_);
    item.selectionIndex = -1;
}

void ktDoc::ClearSelection()
{
    ChangeSelectionVisitor visitor(this, false);
    WalkAll(visitor);
    for (const auto& manager : managers_)
        manager->OnSelectionCleared(*this);
    ItemsChanged();
}

void ktDoc::SetSelection(const std::vector<std::weak_ptr<ktItem>>& items, bool selected, bool clearFirst)
{
    if (clearFirst)
        ClearSelection();
    for (const auto& item : items)
    {
        if (const auto held = item.lock())
            held->SetSelected(selected);
    }
    SelectionChanged();
}

// --- the selection as engine objects ---

bool ktDoc::GetSelectedEngineObject(KRGObject& object)
{
    std::weak_ptr<ktItem> item;
    if (!GetSelectedItem(item))
        return false;
    object = GetItemEngineObject(item);
    return static_cast<bool>(object);
}

bool ktDoc::GetSelectedEngineObjects(KRGObject& first, KRGObject& second)
{
    std::weak_ptr<ktItem> a;
    std::weak_ptr<ktItem> b;
    if (!GetSelectedItems(a, b))
        return false;
    first = GetItemEngineObject(a);
    second = GetItemEngineObject(b);
    return first && second;
}

bool ktDoc::GetSelectedEngineObjects3(KRGObject& first, KRGObject& second, KRGObject& third)
{
    std::weak_ptr<ktItem> a;
    std::weak_ptr<ktItem> b;
    std::weak_ptr<ktItem> c;
    if (!GetSelectedItems(a, b, c))
        return false;
    first = GetItemEngineObject(a);
    second = GetItemEngineObject(b);
    third = GetItemEngineObject(c);
    return first && second && third;
}

bool ktDoc::GetSelectedPointAndOther(std::weak_ptr<ktItem>& point, std::weak_ptr<ktItem>& other)
{
    std::weak_ptr<ktItem> a;
    std::weak_ptr<ktItem> b;
    if (!GetSelectedItems(a, b))
        return false;
    const bool firstIsPoint = dynamic_cast<ktPoint*>(a.lock().get()) != nullptr;
    const bool secondIsPoint = dynamic_cast<ktPoint*>(b.lock().get()) != nullptr;
    if (firstIsPoint == secondIsPoint)
        return false;
    point = firstIsPoint ? a : b;
    other = firstIsPoint ? b : a;
    return true;
}

bool ktDoc::GetSelectedPointAndOtherEngineObjects(KRGObject& point, KRGObject& other)
{
    std::weak_ptr<ktItem> pointItem;
    std::weak_ptr<ktItem> otherItem;
    if (!GetSelectedPointAndOther(pointItem, otherItem))
        return false;
    point = GetItemEngineObject(pointItem);
    other = GetItemEngineObject(otherItem);
    return point && other;
}

// --- annotation texts ---

void ktDoc::SetItemAnnotationVisitor::SetText(ktAnnotation& item)
{
    item.SetText(text_);
    done = true;
}

#define KT_ANNOTATION_VISIT(Class)                                                                  \
    void ktDoc::SetItemAnnotationVisitor::Visit##Class(kt##Class& item, const std::weak_ptr<ktItem>&) { SetText(item); }

KT_ANNOTATION_VISIT(AngleAnnotation)
KT_ANNOTATION_VISIT(ArcDistanceAnnotation)
KT_ANNOTATION_VISIT(CircleRadiusAnnotation)
KT_ANNOTATION_VISIT(CoordinateAnnotation)
KT_ANNOTATION_VISIT(DirectionAnnotation)
KT_ANNOTATION_VISIT(DistanceAnnotation)
KT_ANNOTATION_VISIT(VectorCoefficientAnnotation)
KT_ANNOTATION_VISIT(Expression)
KT_ANNOTATION_VISIT(ExpressionAnnotation)

bool ktDoc::SetItemAnnotation(const std::weak_ptr<ktItem>& item, const KRMUIObject& text, int value)
{
    if (text.IsEmpty())
        return false;
    const auto held = item.lock();
    if (!held)
        return false;
    SetItemAnnotationVisitor visitor(this, value, text);
    held->Accept(visitor, item);
    if (visitor.done)
        Modify(true);
    return visitor.done;
}

// --- highlighting ---

void ktDoc::HighlightVisitor::VisitItem(ktItem& item, const std::weak_ptr<ktItem>&)
{
    item.selectionIndex = value_;
}

void ktDoc::ClearHighlight()
{
    HighlightVisitor visitor(this, -1);
    WalkAll(visitor);
    UpdateAllViews();
}

void ktDoc::SetHighlight(const std::vector<std::weak_ptr<ktItem>>& items, std::int32_t value)
{
    HighlightVisitor visitor(this, value);
    for (const auto& item : items)
    {
        if (const auto held = item.lock())
            held->Accept(visitor, item);
    }
    UpdateAllViews();
}
