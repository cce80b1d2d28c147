// The members of ktDoc that add annotations: distance, angle, angle congruence, circle
// radius, coordinates, vector coefficients, slope or direction, arc length, congruence and
// parallel marks.
//
// All ten take one road. The inputs are classified as a selection would be and must be what
// the quantity needs; the family's finder looks for an equivalent item, which is shown again
// and returned with its own label. Otherwise the annotation is made in one named step of the
// constraint bracket (the arc length's in a plain bracket): it constrains nothing, so its
// resolution never comes out over-determined because of it.
//
// An annotation request is answered by an annotation of the same kind only, as the document
// reader re-adds every stored annotation through these edits: a measure of the same quantity,
// or a direction taken for a slope, would swallow the stored annotation when a document that
// holds both is read back. The congruence and parallel marks and the angle congruence mark
// are the exceptions the view relies on: a group constraint or an angle item already shows
// what the mark would say.

#include "document/editing/ktDirectionKindFinder.h"
#include "document/editing/ktDocEditInputs.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktAngle.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/FormulaLayout.h"

#include <wx/intl.h>

namespace file_ktDocAddAnnotations
{
// The arc-length annotation of the arc; the family finder would take a measure as well.
class ArcDistanceAnnotationFinder : public ktDoc::FindEquivalentArcDistanceVisitor
{
public:
    using FindEquivalentArcDistanceVisitor::FindEquivalentArcDistanceVisitor;
    void VisitArcDistanceMeasure(ktArcDistanceMeasure&, const std::weak_ptr<ktItem>&) override {}
};

// The equivalent item when the finder has one, shown again; else nothing.
template <class Finder>
std::weak_ptr<ktItem> FoundAnnotation(ktDoc& document, Finder& finder)
{
    ktDocRunFinder(document, finder);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    document.SetItemsHidden(found, false);
    return found;
}

// The road once the inputs passed: the equivalent item, else the one make builds, added in
// the constraint bracket.
template <class Finder, class Make>
std::weak_ptr<ktItem> AnnotationStep(ktDoc& document, Finder& finder, const char* undoName, Make make)
{
    const std::weak_ptr<ktItem> found = FoundAnnotation(document, finder);
    if (!found.expired())
        return found;
    ktDoc::ItemSet* items = document.GetItemSet();
    if (!items)
        return {};
    ktDocConstraintEditGuard bracket(&document, wxGetTranslation(undoName));
    const std::shared_ptr<ktItem> item = make();
    items->Add(item);
    document.Modify(true);
    const std::weak_ptr<ktItem> result = item;
    bracket.SetAddedItem(result);
    return result;
}
} // namespace file_ktDocAddAnnotations

std::weak_ptr<ktItem> ktDoc::AddDistanceAnnotation(const std::weak_ptr<ktItem>& first,
                                                   const std::weak_ptr<ktItem>& second, const KRMUIObject& label)
{
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    if (!ktEditInputIsAnyOf(ktEditInputKinds({a, b}),
                            {ktSelectionCode::TwoPoints, ktSelectionCode::TwoLines, ktSelectionCode::PointAndLine}))
        return {};
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!a || !b || !objectA || !objectB)
        return {};
    FindEquivalentDistanceAnnotationVisitor finder(this, objectA, objectB);
    ktDocDistanceSearch search{finder, objectA, objectB};
    return file_ktDocAddAnnotations::AnnotationStep(*this, search, wxTRANSLATE("Add Distance Annotation"),
                          [&] { return std::make_shared<ktDistanceAnnotation>(a, b, label); });
}

namespace file_ktDocAddAnnotations
{
// Both angle annotations take two lines with their engine objects.
bool AngleInputs(const std::shared_ptr<ktItem>& a, const std::shared_ptr<ktItem>& b, KRGObject& objectA,
                 KRGObject& objectB)
{
    if (!a || !b || !ktEditInputKinds({a, b}).Contains(ktSelectionCode::TwoLines))
        return false;
    objectA = ktEditInputObject(a);
    objectB = ktEditInputObject(b);
    return objectA && objectB;
}
} // namespace file_ktDocAddAnnotations

std::weak_ptr<ktItem> ktDoc::AddAngleAnnotation(const vnAngleQuadrant& quadrant, const std::weak_ptr<ktItem>& first,
                                                const std::weak_ptr<ktItem>& second, const KRMUIObject& label)
{
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    KRGObject objectA, objectB;
    if (!file_ktDocAddAnnotations::AngleInputs(a, b, objectA, objectB))
        return {};
    FindEquivalentAngleAnnotationVisitor finder(this, quadrant, objectA, objectB);
    return file_ktDocAddAnnotations::AnnotationStep(*this, finder, wxTRANSLATE("Add Angle Annotation"),
                          [&] { return std::make_shared<ktAngleAnnotation>(quadrant, a, b, label); });
}

std::weak_ptr<ktItem> ktDoc::AddAngleCongruenceAnnotation(const vnAngleQuadrant& quadrant,
                                                          const std::weak_ptr<ktItem>& first,
                                                          const std::weak_ptr<ktItem>& second,
                                                          const KRMUIObject& label)
{
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    KRGObject objectA, objectB;
    if (!file_ktDocAddAnnotations::AngleInputs(a, b, objectA, objectB))
        return {};
    FindEquivalentAngleVisitor finder(this, quadrant, objectA, objectB);
    return file_ktDocAddAnnotations::AnnotationStep(*this, finder, wxTRANSLATE("Add Angle Congruence Annotation"), [&] {
        auto item = std::make_shared<ktAngleAnnotation>(quadrant, a, b, label);
        ktDisplayProperties properties = item->GetDisplayProperties();
        properties.SetShowArrowheads(false);
        item->SetDisplayProperties(properties);
        return item;
    });
}

std::weak_ptr<ktItem> ktDoc::AddCircleRadiusAnnotation(const std::weak_ptr<ktItem>& circle, const KRMUIObject& label)
{
    const std::shared_ptr<ktItem> held = circle.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputKinds({held}).Contains(ktSelectionCode::OneCircle) || !object)
        return {};
    FindEquivalentCircleRadiusAnnotationVisitor finder(this, object);
    return file_ktDocAddAnnotations::AnnotationStep(*this, finder, wxTRANSLATE("Add Circle Radius Annotation"),
                          [&] { return std::make_shared<ktCircleRadiusAnnotation>(held, label); });
}

std::weak_ptr<ktItem> ktDoc::AddCoordinateAnnotation(const std::weak_ptr<ktItem>& point, const KRMUIObject& label)
{
    const std::shared_ptr<ktItem> held = point.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputKinds({held}).Contains(ktSelectionCode::OnePoint) || !object)
        return {};
    FindEquivalentCoordinateAnnotationVisitor finder(this, object);
    return file_ktDocAddAnnotations::AnnotationStep(*this, finder, wxTRANSLATE("Add Coordinate Annotation"),
                          [&] { return std::make_shared<ktCoordinateAnnotation>(held, label); });
}

std::weak_ptr<ktItem> ktDoc::AddCoefficientAnnotation(const std::weak_ptr<ktItem>& line, const KRMUIObject& label)
{
    const std::shared_ptr<ktItem> held = line.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputIsAnyOf(ktEditInputKinds({held}), {ktSelectionCode::OneStraightLine, ktSelectionCode::TwoPoints}) ||
        !object)
        return {};
    // Only an annotation on a vector is ever found again: on a segment or a line every
    // request adds one.
    FindEquivalentVectorAnnotationVisitor finder(this, object);
    return file_ktDocAddAnnotations::AnnotationStep(*this, finder, wxTRANSLATE("Add Coefficient Annotation"),
                          [&] { return std::make_shared<ktVectorCoefficientAnnotation>(held, label); });
}

std::weak_ptr<ktItem> ktDoc::AddDirectionAnnotation(const std::weak_ptr<ktItem>& line, ktDirectionKind directionKind,
                                                    const KRMUIObject& label)
{
    const std::shared_ptr<ktItem> held = line.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputKinds({held}).Contains(ktSelectionCode::OneStraightLine) || !object)
        return {};
    // Any kind but a slope is a direction; the item knows no third kind.
    const bool slope = directionKind == ktDirectionKind::Slope;
    ktDirectionKindFinder<ktDoc::FindEquivalentDirectionAnnotationVisitor> finder(this, object, slope);
    const char* undoName = slope ? wxTRANSLATE("Add Slope Annotation") : wxTRANSLATE("Add Direction Annotation");
    const ktDirectionKind kind = slope ? ktDirectionKind::Slope : ktDirectionKind::Direction;
    return file_ktDocAddAnnotations::AnnotationStep(
        *this, finder, undoName, [&] { return std::make_shared<ktDirectionAnnotation>(held, kind, label); });
}

std::weak_ptr<ktItem> ktDoc::AddArcDistanceAnnotation(const std::weak_ptr<ktItem>& arc, const KRMUIObject& label)
{
    const std::shared_ptr<ktItem> held = arc.lock();
    const auto* arcItem = dynamic_cast<const ktArc*>(held.get());
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputKinds({held}).Contains(ktSelectionCode::OneArc) || !arcItem || !object)
        return {};
    file_ktDocAddAnnotations::ArcDistanceAnnotationFinder finder(this, object);
    const std::weak_ptr<ktItem> found = file_ktDocAddAnnotations::FoundAnnotation(*this, finder);
    if (!found.expired() || !itemSet_)
        return found;
    // It adds nothing to the figure, so it needs neither a resolution nor a report.
    ktDocEditGuard bracket(this, wxGetTranslation("Add Arc Distance Annotation"));
    auto item = std::make_shared<ktArcDistanceAnnotation>(arcItem->GetSecondPoint(), arcItem->GetThirdPoint(), held,
                                                          label);
    itemSet_->Add(item);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddCongruenceAnnotation(const std::weak_ptr<ktItem>& segment)
{
    const std::shared_ptr<ktItem> held = segment.lock();
    const KRGObject object = ktEditInputObject(held);
    const ktSelectionType kinds = ktEditInputKinds({held});
    const bool segmentOrVector =
        (kinds.Contains(ktSelectionCode::OneStraightLine) && kinds.Contains(ktSelectionCode::TwoPoints)) ||
        kinds.Contains(ktSelectionCode::TwoSegments) || kinds.Contains(ktSelectionCode::ThreeSegments);
    if (!segmentOrVector || !object)
        return {};
    FindEquivalentCongruenceVisitor finder(this, object);
    return file_ktDocAddAnnotations::AnnotationStep(*this, finder, wxTRANSLATE("Add Congruence Annotation"),
                          [&] { return std::make_shared<ktCongruenceAnnotation>(held); });
}

std::weak_ptr<ktItem> ktDoc::AddParallelAnnotation(const std::weak_ptr<ktItem>& line)
{
    const std::shared_ptr<ktItem> held = line.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputIsAnyOf(ktEditInputKinds({held}), {ktSelectionCode::OneStraightLine, ktSelectionCode::TwoLines,
                                                        ktSelectionCode::ThreeLines}) ||
        !object)
        return {};
    FindEquivalentParallelVisitor finder(this, object);
    return file_ktDocAddAnnotations::AnnotationStep(*this, finder, wxTRANSLATE("Add Parallel Annotation"),
                          [&] { return std::make_shared<ktParallelAnnotation>(held); });
}
