// The members of ktDoc that look for existing items: the equivalent-item finders and the
// document's searches built on them.

#include "document/model/ktDocFinders.h"

#include "document/evaluation/ktTextParsing.h"
#include "document/items/ktItems.h"
#include "document/model/ktDocItemSet.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphTypeCodes.h"

#include <cmath>

namespace
{
// Both objects are there, so a test can pass.
bool BothGiven(const KRGObject& a, const KRGObject& b)
{
    return a && b;
}

bool IsEnginePoint(const KRGObject& object)
{
    return object && object->type_code() == graph_type::gpoint;
}

// The bit of a quadrant in a collecting finder's mask: 2 x second flag + first flag.
std::uint32_t QuadrantBit(const vnAngleQuadrant& quadrant)
{
    return 1u << (2 * (quadrant.secondForward ? 1 : 0) + (quadrant.firstForward ? 1 : 0));
}

vnAngleQuadrant Opposite(const vnAngleQuadrant& quadrant)
{
    vnAngleQuadrant opposite;
    opposite.firstForward = !quadrant.firstForward;
    opposite.secondForward = !quadrant.secondForward;
    return opposite;
}

} // namespace

// --- angles ---

ktDoc::FindEquivalentAngleVisitor::FindEquivalentAngleVisitor(ktDoc* document, const vnAngleQuadrant& quadrant,
                                                              KRGObject line1, KRGObject line2)
    : ktDocFinderVisitor(document), quadrant_(quadrant), collecting_(false), line1_(std::move(line1)),
      line2_(std::move(line2))
{
}

ktDoc::FindEquivalentAngleVisitor::FindEquivalentAngleVisitor(ktDoc* document, KRGObject line1, KRGObject line2)
    : ktDocFinderVisitor(document), collecting_(true), line1_(std::move(line1)), line2_(std::move(line2))
{
}

void ktDoc::FindEquivalentAngleVisitor::VisitAngleAnnotation(ktAngleAnnotation& item,
                                                             const std::weak_ptr<ktItem>& handle)
{
    VisitAngle(item, handle);
}

void ktDoc::FindEquivalentAngleVisitor::VisitAngleConstraint(ktAngleConstraint& item,
                                                             const std::weak_ptr<ktItem>& handle)
{
    VisitAngle(item, handle);
}

void ktDoc::FindEquivalentAngleVisitor::VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitAngle(item, handle);
}

void ktDoc::FindEquivalentAngleVisitor::VisitAngle(ktAngle& item, const std::weak_ptr<ktItem>& handle)
{
    if (!BothGiven(line1_, line2_))
        return;
    if (collecting_)
    {
        if (!item.IsBetween(line1_, line2_))
            return;
        found = handle;
        quadrantMask_ |= QuadrantBit(item.GetSidesFor(line1_, line2_));
        return;
    }
    if (!Done())
        Consider(item.Matches(quadrant_, line1_, line2_), handle);
}

ktDoc::FindEquivalentAngleBisectorConstraintVisitor::FindEquivalentAngleBisectorConstraintVisitor(
    ktDoc* document, KRGObject line1, KRGObject line2, const vnAngleQuadrant& quadrant, KRGObject bisector)
    : ktDocFinderVisitor(document), quadrant_(quadrant), collecting_(false), line1_(std::move(line1)),
      line2_(std::move(line2)), bisector_(std::move(bisector))
{
}

ktDoc::FindEquivalentAngleBisectorConstraintVisitor::FindEquivalentAngleBisectorConstraintVisitor(
    ktDoc* document, KRGObject line1, KRGObject line2, KRGObject bisector)
    : ktDocFinderVisitor(document), collecting_(true), line1_(std::move(line1)), line2_(std::move(line2)),
      bisector_(std::move(bisector))
{
}

void ktDoc::FindEquivalentAngleBisectorConstraintVisitor::VisitAngleBisectorConstraint(
    ktAngleBisectorConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    if (!BothGiven(line1_, line2_))
        return;
    if (collecting_)
    {
        if (!item.IsBetween(line1_, line2_, bisector_))
            return;
        found = handle;
        // The item's quadrant in this finder's order is the one of the four it matches.
        for (int index = 0; index < 4; ++index)
        {
            vnAngleQuadrant quadrant;
            quadrant.SetIndex(index);
            if (item.Matches(line1_, line2_, quadrant, bisector_))
                quadrantMask_ |= QuadrantBit(quadrant) | QuadrantBit(Opposite(quadrant));
        }
        return;
    }
    if (!Done())
        Consider(item.Matches(line1_, line2_, quadrant_, bisector_) ||
                     item.Matches(line1_, line2_, Opposite(quadrant_), bisector_),
                 handle);
}

// --- one object on the first parent ---

#define KT_FIRST_PARENT_VISIT(Finder, Class, object)                                                              \
    void ktDoc::Finder::Visit##Class(kt##Class& item, const std::weak_ptr<ktItem>& handle)                        \
    {                                                                                                             \
        if (!Done())                                                                                              \
            Consider(item.IsFirstParentEngineObject(object), handle);                                             \
    }

KT_FIRST_PARENT_VISIT(FindEquivalentAreaVisitor, AreaMeasure, object_)
KT_FIRST_PARENT_VISIT(FindEquivalentPerimeterVisitor, PerimeterMeasure, object_)
KT_FIRST_PARENT_VISIT(FindEquivalentAppliedTorqueVisitor, AppliedTorque, object_)
#undef KT_FIRST_PARENT_VISIT

// A transformation is found by its defining item's class as well as its object: a
// translation hangs on a vector, a reflection on a line.
void ktDoc::FindEquivalentTranslationVisitor::VisitTranslation(ktTranslation& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done())
        Consider(item.IsAlong(object_), handle);
}

void ktDoc::FindEquivalentReflectionVisitor::VisitReflection(ktReflection& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done())
        Consider(item.IsAbout(object_), handle);
}

// Only on a circle does an arc-length item hang from the arc; elsewhere its first parent is
// the arc's start point. It is found by the arc it measures.
void ktDoc::FindEquivalentArcDistanceVisitor::VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item,
                                                                         const std::weak_ptr<ktItem>& handle)
{
    if (!Done())
        Consider(item.IsArcEngineObject(arc_), handle);
}

void ktDoc::FindEquivalentArcDistanceVisitor::VisitArcDistanceMeasure(ktArcDistanceMeasure& item,
                                                                      const std::weak_ptr<ktItem>& handle)
{
    if (!Done())
        Consider(item.IsArcEngineObject(arc_), handle);
}

void ktDoc::FindEquivalentMassVisitor::VisitMass(ktMass& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && object_)
        Consider(item.IsAttachedTo(object_), handle);
}

void ktDoc::FindEquivalentMomentVisitor::VisitMoment(ktMoment& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && object_)
        Consider(item.IsAttachedTo(object_), handle);
}

void ktDoc::FindEquivalentVelocityAccelerationVisitor::VisitVelocityAcceleration(ktVelocityAcceleration& item,
                                                                                 const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && object_)
        Consider(item.IsAttachedTo(object_), handle);
}

void ktDoc::FindEquivalentResultantAccelerationVisitor::VisitResultantAcceleration(
    ktResultantAcceleration& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && object_)
        Consider(item.IsAttachedTo(object_), handle);
}

void ktDoc::FindEquivalentReactionForceVisitor::VisitReactionForceMeasure(ktReactionForceMeasure& item,
                                                                          const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && object_)
        Consider(item.IsAttachedTo(object_), handle);
}

// --- the families of three classes ---

#define KT_TRIO_FINDER_VISITS(Finder, Annotation, Constraint, Measure)                                            \
    void ktDoc::Finder::Visit##Annotation(kt##Annotation& item, const std::weak_ptr<ktItem>& handle)              \
    {                                                                                                             \
        if (!Done())                                                                                              \
            Consider(IsEquivalent(item), handle);                                                                 \
    }                                                                                                             \
    void ktDoc::Finder::Visit##Constraint(kt##Constraint& item, const std::weak_ptr<ktItem>& handle)              \
    {                                                                                                             \
        if (!Done())                                                                                              \
            Consider(IsEquivalent(item), handle);                                                                 \
    }                                                                                                             \
    void ktDoc::Finder::Visit##Measure(kt##Measure& item, const std::weak_ptr<ktItem>& handle)                    \
    {                                                                                                             \
        if (!Done())                                                                                              \
            Consider(IsEquivalent(item), handle);                                                                 \
    }

KT_TRIO_FINDER_VISITS(FindEquivalentCircleRadiusVisitor, CircleRadiusAnnotation, CircleRadiusConstraint,
                      CircleRadiusMeasure)
KT_TRIO_FINDER_VISITS(FindEquivalentCoordinateVisitor, CoordinateAnnotation, CoordinateConstraint, CoordinateMeasure)
KT_TRIO_FINDER_VISITS(FindEquivalentDirectionVisitor, DirectionAnnotation, DirectionConstraint, DirectionMeasure)
KT_TRIO_FINDER_VISITS(FindEquivalentDistanceVisitor, DistanceAnnotation, DistanceConstraint, DistanceMeasure)
KT_TRIO_FINDER_VISITS(FindEquivalentVectorVisitor, VectorCoefficientAnnotation, VectorCoefficientConstraint,
                      VectorCoefficientMeasure)
#undef KT_TRIO_FINDER_VISITS

ktDoc::FindEquivalentCircleRadiusVisitor::FindEquivalentCircleRadiusVisitor(ktDoc* document, KRGObject object)
    : ktDocFinderVisitor(document), object_(std::move(object))
{
}

bool ktDoc::FindEquivalentCircleRadiusVisitor::IsEquivalent(ktCircleRadius& item) const
{
    return item.IsFirstParentEngineObject(object_);
}

ktDoc::FindEquivalentCoordinateVisitor::FindEquivalentCoordinateVisitor(ktDoc* document, KRGObject object)
    : ktDocFinderVisitor(document), object_(std::move(object))
{
}

bool ktDoc::FindEquivalentCoordinateVisitor::IsEquivalent(ktCoordinate& item) const
{
    return object_ && item.IsOnPoint(object_);
}

ktDoc::FindEquivalentDirectionVisitor::FindEquivalentDirectionVisitor(ktDoc* document, KRGObject object)
    : ktDocFinderVisitor(document), object_(std::move(object))
{
}

bool ktDoc::FindEquivalentDirectionVisitor::IsEquivalent(ktDirection& item) const
{
    return object_ && item.IsOnEngineObject(object_);
}

ktDoc::FindEquivalentDistanceVisitor::FindEquivalentDistanceVisitor(ktDoc* document, KRGObject object1,
                                                                    KRGObject object2)
    : ktDocFinderVisitor(document), object1_(std::move(object1)), object2_(std::move(object2))
{
}

bool ktDoc::FindEquivalentDistanceVisitor::IsEquivalent(ktDistance& item) const
{
    return BothGiven(object1_, object2_) && item.IsBetween(object1_, object2_);
}

ktDoc::FindEquivalentVectorVisitor::FindEquivalentVectorVisitor(ktDoc* document, KRGObject object)
    : ktDocFinderVisitor(document), object_(std::move(object))
{
}

bool ktDoc::FindEquivalentVectorVisitor::IsEquivalent(ktVectorCoefficient& item) const
{
    return item.IsOnVector(object_);
}

// --- figures and constraints ---

void ktDoc::FindEquivalentCircleVisitor::VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(centre_, rimPoint_))
        Consider(item.IsDefinedBy(centre_.Get(), rimPoint_.Get()), handle);
}

void ktDoc::FindEquivalentConicVisitor::VisitConic(ktConic& item, const std::weak_ptr<ktItem>& handle)
{
    if (Done() || !BothGiven(object1_, object2_) || item.GetConicType() != conicType_)
        return;
    if (conicType_ == 2)
        Consider(item.IsParabolaDefinedBy(object1_.Get(), object2_.Get()), handle);
    else
        Consider(item.IsDefinedBy(object1_.Get(), object2_.Get(), object3_.Get()), handle);
}

bool ktDoc::FindEquivalentCongruenceVisitor::IsSameSegment(const std::shared_ptr<ktItem>& item) const
{
    const auto segment = std::dynamic_pointer_cast<ktLineSegment>(item);
    if (!segment)
        return false;
    const ktLineSegment probe(object_);
    return segment->HasSameEndPointsAs(probe);
}

// Whether the item of any member of the group passes the test.
template <class Test>
static bool AnyMemberItem(ktDoc& document, ktMultiConstraintBase& group, Test test)
{
    std::vector<KRGObject> members;
    group.CollectObjects(members, false);
    for (const auto& member : members)
        if (test(document.FindItemForObject(member, false).lock()))
            return true;
    return false;
}

void ktDoc::FindEquivalentCongruenceVisitor::VisitCongruenceAnnotation(ktCongruenceAnnotation& item,
                                                                       const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && object_)
        Consider(IsSameSegment(item.GetMarkedItem().lock()), handle);
}

void ktDoc::FindEquivalentCongruenceVisitor::VisitCongruenceConstraint(ktCongruenceConstraint& item,
                                                                       const std::weak_ptr<ktItem>& handle)
{
    if (Done() || !object_ || !document_)
        return;
    const auto passes = [this](const std::shared_ptr<ktItem>& member) { return IsSameSegment(member); };
    if (AnyMemberItem(*document_, item, passes))
        found = handle;
}

bool ktDoc::FindEquivalentParallelVisitor::IsSameLine(const std::shared_ptr<ktItem>& item) const
{
    if (object_->type_code() == graph_type::gsegment)
    {
        const auto segment = std::dynamic_pointer_cast<ktLineSegment>(item);
        return segment && segment->HasSameEndPointsAs(ktLineSegment(object_));
    }
    const auto line = std::dynamic_pointer_cast<ktLine>(item);
    return line && line->GetEngineObject().as_line() == object_.Get();
}

void ktDoc::FindEquivalentParallelVisitor::VisitParallelAnnotation(ktParallelAnnotation& item,
                                                                   const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && object_)
        Consider(IsSameLine(item.GetMarkedItem().lock()), handle);
}

void ktDoc::FindEquivalentParallelVisitor::VisitParallelConstraint(ktParallelConstraint& item,
                                                                   const std::weak_ptr<ktItem>& handle)
{
    if (Done() || !object_ || !document_)
        return;
    const auto passes = [this](const std::shared_ptr<ktItem>& member) { return IsSameLine(member); };
    if (AnyMemberItem(*document_, item, passes))
        found = handle;
}

bool ktDoc::FindEquivalentEquationVisitor::Passes(ktEquation& item) const
{
    return item.form == form_ && item.IsFirstParentEngineObject(object_);
}

void ktDoc::FindEquivalentEquationVisitor::VisitEquationConstraint(ktEquationConstraint& item,
                                                                   const std::weak_ptr<ktItem>& handle)
{
    if (!Done())
        Consider(Passes(item), handle);
}

void ktDoc::FindEquivalentEquationVisitor::VisitEquationMeasure(ktEquationMeasure& item,
                                                                const std::weak_ptr<ktItem>& handle)
{
    if (!Done())
        Consider(Passes(item), handle);
}

void ktDoc::FindEquivalentIncidenceVisitor::VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(object1_, object2_))
        Consider(item.Joins(object1_, object2_), handle);
}

void ktDoc::FindEquivalentIncidenceVisitor::VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle)
{
    if (Done() || !BothGiven(object1_, object2_))
        return;
    const KRGObject& object = item.GetEngineObject();
    if (!object || object->type_code() != graph_type::gcircle)
        return;
    // A circle through a point carries its own incidence edge with that point.
    auto* circle = dynamic_cast<gcircle*>(object.Get());
    edge* pointEdge = circle ? circle->point_edge() : nullptr;
    if (!pointEdge)
        return;
    const ktTempIncidence incidence{KRGObject(pointEdge)};
    Consider(incidence.Joins(object1_, object2_), handle);
}

void ktDoc::FindEquivalentLineSegmentVisitor::VisitLineSegment(ktLineSegment& item,
                                                               const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(point1_, point2_))
        Consider(item.HasEndPoints(point1_, point2_), handle);
}

void ktDoc::FindEquivalentLineSegmentVisitor::VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(point1_, point2_))
        Consider(item.HasEndPoints(point1_, point2_), handle);
}

void ktDoc::FindEquivalentLocusVisitor::VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>& handle)
{
    if (Done() || !traced_)
        return;
    if (item.Matches(traced_, parameter_, kind_))
        found = handle;
    else if ((kind_ == 0 || kind_ == 1) && item.Matches(traced_, parameter_, 1 - kind_))
        otherKind_ = true;
}

void ktDoc::FindEquivalentMidpointConstraintVisitor::VisitMidpointConstraint(ktMidpointConstraint& item,
                                                                             const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(end1_, end2_))
        Consider(item.IsDefinedBy(end1_, end2_, midpoint_), handle);
}

void ktDoc::FindEquivalentPerpendicularBisectorConstraintVisitor::VisitPerpendicularBisectorConstraint(
    ktPerpendicularBisectorConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(end1_, end2_))
        Consider(item.IsDefinedBy(end1_, end2_, bisector_), handle);
}

void ktDoc::FindEquivalentNgonVisitor::VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && IsEnginePoint(object1_) && IsEnginePoint(object2_))
        Consider(item.HasDefiningPoints(object1_, object2_), handle);
}

void ktDoc::FindEquivalentPerpendicularVisitor::VisitPerpendicularConstraint(ktPerpendicularConstraint& item,
                                                                             const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(object1_, object2_))
        Consider(item.IsBetween(object1_, object2_), handle);
}

void ktDoc::FindEquivalentPerpendicularVisitor::VisitPerpendicularAnnotation(ktPerpendicularAnnotation& item,
                                                                             const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(object1_, object2_))
        Consider(item.IsBetween(object1_, object2_), handle);
}

void ktDoc::FindEquivalentPointProportionalVisitor::VisitPointProportional(ktPointProportional& item,
                                                                           const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(object1_, object2_))
        Consider(item.UsesObjects(object1_, object2_), handle);
}

void ktDoc::FindEquivalentTangencyVisitor::VisitTangency(ktTangency& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(object1_, object2_))
        Consider(item.IsBetween(object1_, object2_), handle);
}

void ktDoc::FindEquivalentPinReactionVisitor::VisitPinReactionMeasure(ktPinReactionMeasure& item,
                                                                      const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(object1_, object2_))
        Consider(item.IsBetween(object1_, object2_), handle);
}

void ktDoc::FindEquivalentSpringDamperActuatorVisitor::VisitSpringDamperActuatorLinear(
    ktSpringDamperActuatorLinear& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && BothGiven(object1_, object2_))
        Consider(item.IsBetween(object1_, object2_), handle);
}

void ktDoc::FindEquivalentVelocityAccelerationMeasureVisitor::VisitVelocityAccelerationMeasure(
    ktVelocityAccelerationMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Done() && item_)
        Consider(item.IsAttachedTo(item_), handle);
}

// --- the document's own searches ---

void ktDoc::FindEquivalentHiddenPointVisitor::VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle)
{
    if (item.GetDisplayProperties().GetVisible(item.GetDisplayKind()))
        return;
    s_point location;
    if (!item.GetLocation(location))
        return;
    if (std::fabs(location.x.value - position_.x.value) < tolerance_.value &&
        std::fabs(location.y.value - position_.y.value) < tolerance_.value)
        found = handle;
}

ktDoc::FindPointVisitor::FindPointVisitor(const s_region& region)
    : region_(region), centre_(s_point(0.5 * (region.left.value + region.right.value),
                                       0.5 * (region.bottom.value + region.top.value)))
{
}

void ktDoc::FindPointVisitor::VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle)
{
    s_point location;
    if (!item.GetLocation(location) || !region_.contains(location))
        return;
    const double distance = std::hypot(location.x.value - centre_.x.value, location.y.value - centre_.y.value);
    if (bestDistance_ < 0 || distance < bestDistance_)
    {
        found = handle;
        bestDistance_ = distance;
    }
}

void ktDoc::GetEquivalentPointCountVisitor::VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>&)
{
    const KRGObject& object = item.GetEngineObject();
    if (!point_ || !object)
        return;
    const s_point here = object.GetPoint();
    const s_point there = point_.GetPoint();
    if (std::hypot(here.x.value - there.x.value, here.y.value - there.y.value) == 0.0)
        ++count_;
}

void ktDoc::FindEquivalentAxisVisitor::VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle)
{
    if (item.axisIdentifier == axisKind_)
        found = handle;
}

void GetAxesVisitor::VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle)
{
    (item.axisIdentifier == 0 ? first : second) = handle;
}

void FindConstraintForFunctionVisitor::VisitFunctionEquationConstraint(ktFunctionEquationConstraint& item,
                                                                       const std::weak_ptr<ktItem>& handle)
{
    if (Done() || function_.expired())
        return;
    const std::weak_ptr<ktItem> parent = item.GetParent(0);
    if (!parent.owner_before(function_) && !function_.owner_before(parent))
    {
        found = handle;
        foundFlag = true;
    }
}

// --- the document's operations ---

void ktDoc::FindLineSegment(std::weak_ptr<ktItem>& result, const KRGObject& point1, const KRGObject& point2)
{
    FindEquivalentLineSegmentVisitor finder(this, point1, point2);
    // Only a segment or vector on these two ends can pass, and the item set files them by
    // their ends: the reader runs this search once per segment it adds.
    if (itemSet_)
        itemSet_->VisitSegmentsBetween(finder, point1, point2);
    result = finder.GetResult();
}

void ktDocRunFinder(ktDoc& document, ktDocDistanceSearch& search)
{
    ktDoc::ItemSet* items = document.GetItemSet();
    if (document.IsReading() && items)
        items->VisitDistancesBetween(search.finder, search.end1, search.end2);
    else
        document.VisitItems(search.finder, ktDoc::VisitOrder::Storage);
}

bool ktDoc::FindConstraintForFunction(const std::weak_ptr<ktItem>& function, std::weak_ptr<ktItem>& result)
{
    FindConstraintForFunctionVisitor finder(function);
    WalkAll(finder);
    result = finder.GetResult();
    return finder.foundFlag;
}

bool ktDoc::HasAngleWithQuadrant(const ktAngle& angle, const vnAngleQuadrant& quadrant)
{
    FindEquivalentAngleVisitor finder(this, quadrant, angle.GetLineEngineObject(0), angle.GetLineEngineObject(1));
    WalkAll(finder);
    return !finder.GetResult().expired();
}

void ktDoc::GetAxes(std::weak_ptr<ktItem>& first, std::weak_ptr<ktItem>& second)
{
    GetAxesVisitor finder;
    // Only the axes: the paint asks for them twice.
    if (itemSet_)
        itemSet_->VisitAxes(finder);
    first = finder.first;
    second = finder.second;
}

bool ktDoc::AddAxis(std::weak_ptr<ktItem>& result, const s_line& line, int axisKind)
{
    const bool wasModified = IsModified();
    FindEquivalentAxisVisitor finder(this, axisKind);
    WalkAll(finder);
    result = finder.GetResult();
    bool fixed = !result.expired();
    Corvane* engine = result.expired() ? GetEngine() : nullptr;
    if (engine)
    {
        const KRGObject object =
            engine->AddLine(SymScalar(line.normal.x), SymScalar(line.normal.y), SymScalar(line.c), false);
        if (object && itemSet_)
        {
            const auto axis = std::make_shared<ktLineAxis>(object, axisKind);
            itemSet_->Add(axis);
            result = axis;
            SymScalar equation;
            if (axis->GetEngineObject() && ParseScalarText(axisKind == 1 ? L"X=0" : L"Y=0", equation, 0))
                engine->AddLineEquation(axis->GetEngineObject(), equation, fixed, true);
        }
    }
    Modify(wasModified);
    return fixed;
}
