// The members of ktDoc that answer which of the view's commands the selection allows.

#include "document/editing/ktDocAnnotationParents.h"
#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktItems.h"
#include "document/model/ktCommandAvailability.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktSelectionType.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphTypeCodes.h"

#include <optional>

namespace file_ktDocCommandAvailability {
// The parents of an attached annotation, from first to last of those asked for.
void InsertParents(ktDoc::GetAnnotationParentsVisitor::ItemSet& set, ktItem& item, int count)
{
    if (auto* attached = dynamic_cast<ktAttachedItem*>(&item))
        for (int index = 0; index < count; ++index)
            if (const std::weak_ptr<ktItem> parent = attached->GetParent(index); !parent.expired())
                set.insert(parent);
}

void InsertItem(ktDoc::GetAnnotationParentsVisitor::ItemSet& set, const std::weak_ptr<ktItem>& item)
{
    if (!item.expired())
        set.insert(item);
}

// Whether the finder, walked over every item in storage order, finds nothing.
bool NoneFound(ktDoc& document, ktDocFinderVisitor& finder)
{
    document.VisitItems(finder, ktDoc::VisitOrder::Storage);
    return finder.GetResult().expired();
}

// Whether an annotation of the family (the visitor's test) is still missing on the selected
// one, two or three items; with any other number of them it is offered.
template <class Has>
bool AnnotationMissing(ktDoc& document, Has has)
{
    switch (document.GetSelectionCount())
    {
    case 1: {
        std::weak_ptr<ktItem> item;
        return !document.GetSelectedItem(item) || !has(item);
    }
    case 2: {
        std::weak_ptr<ktItem> first, second;
        return !document.GetSelectedItems(first, second) || !(has(first) || has(second));
    }
    case 3: {
        std::weak_ptr<ktItem> first, second, third;
        return !document.GetSelectedItems(first, second, third) || !(has(first) || has(second) || has(third));
    }
    default:
        return true;
    }
}

constexpr std::uint32_t AllQuadrants = 0xF;
} // namespace file_ktDocCommandAvailability

// --- the annotation parents ---

void ktDoc::GetAnnotationParentsVisitor::VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>&)
{
    file_ktDocCommandAvailability::InsertParents(angleLines, item, 2);
}

void ktDoc::GetAnnotationParentsVisitor::VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item,
                                                                    const std::weak_ptr<ktItem>&)
{
    file_ktDocCommandAvailability::InsertItem(arcs, item.GetArc());
}

void ktDoc::GetAnnotationParentsVisitor::VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item,
                                                                     const std::weak_ptr<ktItem>&)
{
    file_ktDocCommandAvailability::InsertParents(circles, item, 1);
}

void ktDoc::GetAnnotationParentsVisitor::VisitCongruenceAnnotation(ktCongruenceAnnotation& item,
                                                                   const std::weak_ptr<ktItem>&)
{
    file_ktDocCommandAvailability::InsertItem(congruenceItems, item.GetMarkedItem());
}

void ktDoc::GetAnnotationParentsVisitor::VisitCoordinateAnnotation(ktCoordinateAnnotation& item,
                                                                   const std::weak_ptr<ktItem>&)
{
    file_ktDocCommandAvailability::InsertParents(coordinatePoints, item, 1);
}

void ktDoc::GetAnnotationParentsVisitor::VisitDirectionAnnotation(ktDirectionAnnotation& item,
                                                                  const std::weak_ptr<ktItem>&)
{
    file_ktDocCommandAvailability::InsertParents(directionLines, item, 1);
}

void ktDoc::GetAnnotationParentsVisitor::VisitDistanceAnnotation(ktDistanceAnnotation& item,
                                                                 const std::weak_ptr<ktItem>&)
{
    file_ktDocCommandAvailability::InsertParents(distanceItems, item, 2);
}

void ktDoc::GetAnnotationParentsVisitor::VisitParallelAnnotation(ktParallelAnnotation& item,
                                                                 const std::weak_ptr<ktItem>&)
{
    file_ktDocCommandAvailability::InsertItem(parallelItems, item.GetMarkedItem());
}

void ktDoc::GetAnnotationParentsVisitor::VisitPerpendicularAnnotation(ktPerpendicularAnnotation& item,
                                                                      const std::weak_ptr<ktItem>&)
{
    file_ktDocCommandAvailability::InsertItem(perpendicularLines, item.GetSecondItem());
    file_ktDocCommandAvailability::InsertItem(perpendicularLines, item.GetFirstItem());
}

void ktDoc::GetAnnotationParentsVisitor::VisitVectorCoefficientAnnotation(ktVectorCoefficientAnnotation& item,
                                                                          const std::weak_ptr<ktItem>&)
{
    file_ktDocCommandAvailability::InsertParents(vectors, item, 1);
}

// --- the availability set ---

void ktDoc::GetCommandAvailability(ktCommandAvailabilityWords& words)
{
    if (commandAvailabilityStale_)
        ComputeCommandAvailability();
    words = {commandAvailability_[0], commandAvailability_[1], commandAvailability_[2],
             commandAvailabilityStale_ ? 1u : 0u};
}

void ktDoc::ComputeCommandAvailability()
{
    using namespace file_ktDocCommandAvailability;
    namespace test = ktCommandTest;
    ++commandAvailabilityComputations_;
    ktCommandAvailabilityWords bits{};
    // Whatever answers below, the set stands until the next change.
    struct Store
    {
        ktDoc& document;
        ktCommandAvailabilityWords& bits;
        ~Store()
        {
            for (int word = 0; word < 3; ++word)
                document.commandAvailability_[word] = bits[static_cast<std::size_t>(word)];
            document.commandAvailabilityStale_ = false;
        }
    } store{*this, bits};
    const auto set = [&bits](int bit) { ktCommandTest::SetAvailable(bits, bit); };

    Corvane* engine = GetEngine();
    if (!engine)
        return;
    const ktSelectionType type = GetSelectionSet();
    if (type.IsEmpty())
        return;

    KRGObject one;
    const bool hasOne = GetSelectedEngineObject(one);
    KRGObject first, second;
    const bool hasTwo = GetSelectedEngineObjects(first, second);
    KRGObject point, other;
    const bool hasPointAndOther = GetSelectedPointAndOtherEngineObjects(point, other);
    KRGObject a, b, c;
    const bool hasThree = GetSelectedEngineObjects3(a, b, c);

    if (SelectionHasTwoLines(type))
    {
        set(test::AngleBisector);
        if (hasTwo)
        {
            FindEquivalentAngleMeasureVisitor measures(this, first, second);
            VisitItems(measures, VisitOrder::Storage);
            if (measures.GetQuadrantMask() != AllQuadrants)
                set(test::AngleMeasure);
            FindEquivalentAngleAnnotationVisitor annotations(this, first, second);
            VisitItems(annotations, VisitOrder::Storage);
            if (annotations.GetQuadrantMask() != AllQuadrants)
                set(test::AngleAnnotation);
            FindEquivalentAngleConstraintVisitor constraints(this, first, second);
            VisitItems(constraints, VisitOrder::Storage);
            if (constraints.GetQuadrantMask() != AllQuadrants && engine->CanAddAngle(first, second))
                set(test::AngleConstraint);
        }
    }
    if (SelectionAllowsDirection(type) && hasOne)
    {
        FindEquivalentAppliedTorqueVisitor torques(this, one);
        if (NoneFound(*this, torques))
            set(test::AppliedTorque);
    }
    if (SelectionAllowsArcDistance(type) && hasOne)
    {
        FindEquivalentArcDistanceVisitor arcs(this, one);
        if (NoneFound(*this, arcs))
        {
            set(test::DistanceAnnotation);
            set(test::DistanceMeasure);
        }
    }
    if (SelectionAllowsArea(type) && hasOne)
    {
        FindEquivalentAreaVisitor areas(one);
        if (NoneFound(*this, areas))
            set(test::AreaMeasure);
    }
    if (SelectionAllowsCircleRadius(type) && hasOne)
    {
        FindEquivalentCircleRadiusAnnotationVisitor annotations(this, one);
        if (NoneFound(*this, annotations))
            set(test::CircleRadiusAnnotation);
        FindEquivalentCircleRadiusMeasureVisitor measures(this, one);
        if (NoneFound(*this, measures))
            set(test::CircleRadiusMeasure);
        FindEquivalentCircleRadiusConstraintVisitor constraints(this, one);
        if (NoneFound(*this, constraints) && engine->CanAddRadius(one))
            set(test::CircleRadiusConstraint);
    }
    if (SelectionAllowsCongruenceConstraint(type))
        set(test::CongruenceConstraint);
    std::optional<GetAnnotationParentsVisitor> parents;
    const auto annotationParents = [&]() -> const GetAnnotationParentsVisitor& {
        if (!parents)
        {
            parents.emplace();
            VisitItems(*parents, VisitOrder::Storage);
        }
        return *parents;
    };
    if (SelectionAllowsCongruenceAnnotation(type) &&
        AnnotationMissing(*this, [&](const std::weak_ptr<ktItem>& item) {
            return annotationParents().HasCongruenceAnnotation(item);
        }))
        set(test::CongruenceAnnotation);
    if (SelectionAllowsCoordinate(type) && hasOne)
    {
        FindEquivalentCoordinateAnnotationVisitor annotations(this, one);
        if (NoneFound(*this, annotations))
            set(test::CoordinateAnnotation);
        FindEquivalentCoordinateMeasureVisitor measures(this, one);
        if (NoneFound(*this, measures))
            set(test::CoordinateMeasure);
        FindEquivalentCoordinateConstraintVisitor constraints(this, one);
        if (NoneFound(*this, constraints) && engine->CanAddCoordinates(one))
            set(test::CoordinateConstraint);
    }
    const bool transformable = SelectionAllowsTransform(type);
    if (transformable)
        set(test::Dilation);
    if (SelectionAllowsDirection(type) && hasOne)
    {
        FindEquivalentDirectionMeasureVisitor measures(this, one);
        if (NoneFound(*this, measures))
            set(test::DirectionMeasure);
        FindEquivalentDirectionAnnotationVisitor annotations(this, one);
        if (NoneFound(*this, annotations))
            set(test::DirectionAnnotation);
        FindEquivalentDirectionConstraintVisitor constraints(this, one);
        if (NoneFound(*this, constraints) && engine->CanAddDirection(one))
            set(test::DirectionConstraint);
    }
    if (SelectionAllowsDistance(type) && hasTwo)
    {
        // Two lines at a fixed distance are parallel: an angle edge between them refuses it.
        const bool twoLines = first.as_line() && second.as_line();
        FindEquivalentDistanceConstraintVisitor constraints(this, first, second);
        if (NoneFound(*this, constraints) && engine->CanAddDistanceLike(first, second) &&
            (!twoLines || engine->CanAddAngle(first, second)))
            set(test::DistanceConstraint);
        FindEquivalentDistanceMeasureVisitor measures(this, first, second);
        if (NoneFound(*this, measures) && SelectionAllowsDistanceMeasure(type))
            set(test::DistanceMeasure);
        FindEquivalentDistanceAnnotationVisitor annotations(this, first, second);
        if (NoneFound(*this, annotations))
            set(test::DistanceAnnotation);
    }
    if (SelectionAllowsEnvelope(type))
        set(test::Envelope);
    if (SelectionAllowsEquationMeasure(type) && hasOne)
    {
        set(test::EquationMeasure);
        if (SelectionAllowsEquationConstraint(type) && engine->CanAddEquation(one))
            set(test::EquationConstraint);
    }
    if (SelectionAllowsIncidence(type) && hasPointAndOther && !HasCompleteIntersectionThroughPoint(point, other))
    {
        FindEquivalentIncidenceVisitor incidences(this, point, other);
        if (NoneFound(*this, incidences) && engine->CanAddDistanceLike(point, other))
            set(test::IncidenceConstraint);
    }
    // The intersection edits may have made the classification afresh.
    if (SelectionAllowsIntersection(GetSelectionSet()) && hasTwo && CanAddIntersection(first, second))
        set(test::Intersection);
    if (SelectionAllowsLocus(type))
        set(test::Locus);
    if (SelectionAllowsCoordinate(type) && hasOne)
    {
        FindEquivalentMassVisitor masses(this, one);
        if (NoneFound(*this, masses))
            set(test::Mass);
    }
    if (SelectionHasTwoPoints(type))
        set(test::Midpoint);
    if (SelectionAllowsDirection(type) && hasOne)
    {
        FindEquivalentMomentVisitor moments(this, one);
        if (NoneFound(*this, moments))
            set(test::Moment);
    }
    if (SelectionHasPointAndLine(type))
        set(test::Parallel);
    if (SelectionAllowsParallelConstraint(type))
    {
        if (hasTwo ? engine->CanAddAngle(first, second)
                   : hasThree && engine->CanAddAngle(a, b) && engine->CanAddAngle(a, c) && engine->CanAddAngle(b, c))
            set(test::ParallelConstraint);
    }
    if (SelectionAllowsParallelAnnotation(type) &&
        AnnotationMissing(*this, [&](const std::weak_ptr<ktItem>& item) {
            return annotationParents().HasParallelAnnotation(item);
        }))
        set(test::ParallelAnnotation);
    if (SelectionAllowsPerimeter(type) && hasOne)
    {
        FindEquivalentPerimeterVisitor perimeters(one);
        if (NoneFound(*this, perimeters))
            set(test::PerimeterMeasure);
    }
    if (SelectionHasTwoLines(type) && hasTwo)
    {
        FindEquivalentPerpendicularVisitor perpendiculars(this, first, second);
        if (NoneFound(*this, perpendiculars) && engine->CanAddAngle(first, second))
            set(test::PerpendicularConstraint);
    }
    if (SelectionHasTwoPoints(type))
        set(test::PerpendicularBisector);
    if (SelectionHasPointAndLine(type))
        set(test::Perpendicular);
    if (SelectionAllowsPointProportional(type) && hasPointAndOther)
    {
        FindEquivalentPointProportionalVisitor proportionals(this, point, other);
        if (NoneFound(*this, proportionals) && engine->CanAddPointProportional(point, other))
            set(test::PointProportionalConstraint);
    }
    // The engine answers for its marked objects, as the polygon edit marks them: the
    // selection is marked only around the one question, and nothing else is.
    engine->ClearMarks();
    for (const std::weak_ptr<ktItem>& item : GetSelectionList())
        if (const KRGObject object = ktEditInputObject(item.lock()))
            Corvane::MarkObject(object);
    const bool polygon = engine->CanMakePolygon();
    engine->ClearMarks();
    if (polygon)
        set(test::Polygon);
    if (transformable)
        set(test::Reflection);
    if (SelectionAllowsSpringDamperActuator(type) && hasTwo)
    {
        FindEquivalentSpringDamperActuatorVisitor elements(this, first, second);
        if (NoneFound(*this, elements))
            set(test::SpringDamperActuator);
    }
    if (transformable)
        set(test::Rotation);
    if (SelectionAllowsTangencyConstraint(type) && hasTwo)
    {
        FindEquivalentTangencyVisitor tangencies(this, first, second);
        if (NoneFound(*this, tangencies) && engine->CanAddDistanceLike(first, second))
            set(test::TangencyConstraint);
    }
    if (SelectionAllowsTangencyGenerator(type))
        set(test::TangentToCurve);
    if (transformable)
        set(test::Translation);
    if (SelectionAllowsVelocityAccelerationInput(type) && hasOne)
    {
        FindEquivalentVelocityAccelerationVisitor inputs(this, one);
        if (NoneFound(*this, inputs))
            set(test::VelocityAcceleration);
    }
    if (SelectionAllowsCoefficientMeasure(type) && hasOne)
    {
        FindEquivalentVectorAnnotationVisitor annotations(this, one);
        if (NoneFound(*this, annotations))
            set(test::VectorCoefficientAnnotation);
        FindEquivalentVectorMeasureVisitor measures(this, one);
        if (NoneFound(*this, measures))
            set(test::VectorCoefficientMeasure);
        FindEquivalentVectorConstraintVisitor constraints(this, one);
        std::weak_ptr<ktItem> selected;
        GetSelectedItem(selected);
        const auto held = selected.lock();
        const auto* vector = dynamic_cast<const ktVector*>(held.get());
        if (NoneFound(*this, constraints) && vector && one->type_code() == graph_type::gvector &&
            engine->CanAddVectorCoefficients(KRGObject(vector->GetFirstPointObject()),
                                             KRGObject(vector->GetSecondPointObject())))
            set(test::VectorCoefficientConstraint);
    }
}
