#pragma once

// The equivalent-item finders: before an edit adds an item it walks the document with the
// finder of the item's family and returns the item found instead of making a second one that
// says the same thing. The document's own searches (picking a point, hidden points, points at
// one place, the axes, a segment, a function's constraint) are built the same way.
//
// Each family has a base finder whose visits of all the family's classes go to one virtual
// test; the specialised finders of a family route only their own class there, so an
// annotation and a measure of the same quantity can coexist. The first item in walk order
// that passes wins, except where a class says otherwise. A finder given an empty engine
// object finds nothing, and no finder changes the document or its items.

#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/GraphObject.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <cstdint>
#include <memory>

class ktAngle;
class ktAttachedItem;
class ktCircleRadius;
class ktCoordinate;
class ktDirection;
class ktDistance;
class ktEquation;
class ktMultiConstraintBase;
class ktVectorCoefficient;

// The found item and its accessor, shared by every finder.
class ktDocFinderVisitor : public ktItemVisitor
{
public:
    std::weak_ptr<ktItem> GetResult() const { return found; }

protected:
    explicit ktDocFinderVisitor(ktDoc* document = nullptr) : document_(document) {}

    // The common rule: nothing once an item is found, else the item when it passes.
    void Consider(bool passes, const std::weak_ptr<ktItem>& handle)
    {
        if (passes)
            found = handle;
    }
    bool Done() const { return !found.expired(); }

    std::weak_ptr<ktItem> found;
    // The document walked; only the group finders read it.
    ktDoc* document_;
};

// --- angles ---

class ktDoc::FindEquivalentAngleVisitor : public ktDocFinderVisitor
{
public:
    // The first angle item on the two lines, in either order, with the quadrant read in this
    // order.
    FindEquivalentAngleVisitor(ktDoc* document, const vnAngleQuadrant& quadrant, KRGObject line1, KRGObject line2);
    // Collecting: every angle item on the two lines; the last one is the result and the mask
    // has the bit 2 * second flag + first flag of each one's quadrant.
    FindEquivalentAngleVisitor(ktDoc* document, KRGObject line1, KRGObject line2);

    void VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    virtual void VisitAngle(ktAngle& item, const std::weak_ptr<ktItem>& handle);

    std::uint32_t GetQuadrantMask() const { return quadrantMask_; }

protected:
    vnAngleQuadrant quadrant_;
    std::uint32_t quadrantMask_ = 0;
    bool collecting_;
    KRGObject line1_;
    KRGObject line2_;
};

class ktDoc::FindEquivalentAngleAnnotationVisitor : public ktDoc::FindEquivalentAngleVisitor
{
public:
    using FindEquivalentAngleVisitor::FindEquivalentAngleVisitor;
    void VisitAngleConstraint(ktAngleConstraint&, const std::weak_ptr<ktItem>&) override {}
    void VisitAngleMeasure(ktAngleMeasure&, const std::weak_ptr<ktItem>&) override {}
};

class ktDoc::FindEquivalentAngleConstraintVisitor : public ktDoc::FindEquivalentAngleVisitor
{
public:
    using FindEquivalentAngleVisitor::FindEquivalentAngleVisitor;
    void VisitAngleAnnotation(ktAngleAnnotation&, const std::weak_ptr<ktItem>&) override {}
    void VisitAngleMeasure(ktAngleMeasure&, const std::weak_ptr<ktItem>&) override {}
};

class ktDoc::FindEquivalentAngleMeasureVisitor : public ktDoc::FindEquivalentAngleVisitor
{
public:
    using FindEquivalentAngleVisitor::FindEquivalentAngleVisitor;
    void VisitAngleAnnotation(ktAngleAnnotation&, const std::weak_ptr<ktItem>&) override {}
    void VisitAngleConstraint(ktAngleConstraint&, const std::weak_ptr<ktItem>&) override {}
};

// Opposite angles share their bisector, so a constraint on either of them is the same.
class ktDoc::FindEquivalentAngleBisectorConstraintVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentAngleBisectorConstraintVisitor(ktDoc* document, KRGObject line1, KRGObject line2,
                                                 const vnAngleQuadrant& quadrant, KRGObject bisector = KRGObject());
    // Collecting: every bisector constraint on the two lines; the mask has the bits of each
    // one's quadrant and of the opposite one.
    FindEquivalentAngleBisectorConstraintVisitor(ktDoc* document, KRGObject line1, KRGObject line2,
                                                 KRGObject bisector);

    void VisitAngleBisectorConstraint(ktAngleBisectorConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    std::uint32_t GetQuadrantMask() const { return quadrantMask_; }

private:
    vnAngleQuadrant quadrant_;
    std::uint32_t quadrantMask_ = 0;
    bool collecting_;
    KRGObject line1_;
    KRGObject line2_;
    KRGObject bisector_;
};

// --- the families of one object whose first parent carries it ---

class ktDoc::FindEquivalentArcDistanceVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentArcDistanceVisitor(ktDoc* document, KRGObject arc)
        : ktDocFinderVisitor(document), arc_(std::move(arc))
    {
    }
    void VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitArcDistanceMeasure(ktArcDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;

private:
    KRGObject arc_;
};

class ktDoc::FindEquivalentAreaVisitor : public ktDocFinderVisitor
{
public:
    explicit FindEquivalentAreaVisitor(KRGObject object) : object_(std::move(object)) {}
    void VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle) override;

private:
    KRGObject object_;
};

class ktDoc::FindEquivalentPerimeterVisitor : public ktDocFinderVisitor
{
public:
    explicit FindEquivalentPerimeterVisitor(KRGObject object) : object_(std::move(object)) {}
    void VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle) override;

private:
    KRGObject object_;
};

#define KT_FIRST_PARENT_FINDER(Finder, Item, Visit)                                                               \
    class ktDoc::Finder : public ktDocFinderVisitor                                                               \
    {                                                                                                             \
    public:                                                                                                       \
        Finder(ktDoc* document, KRGObject object)                                                                 \
            : ktDocFinderVisitor(document), object_(std::move(object))                                            \
        {                                                                                                         \
        }                                                                                                         \
        void Visit(Item& item, const std::weak_ptr<ktItem>& handle) override;                                     \
                                                                                                                  \
    private:                                                                                                      \
        KRGObject object_;                                                                                        \
    }

KT_FIRST_PARENT_FINDER(FindEquivalentTranslationVisitor, ktTranslation, VisitTranslation);
KT_FIRST_PARENT_FINDER(FindEquivalentReflectionVisitor, ktReflection, VisitReflection);
KT_FIRST_PARENT_FINDER(FindEquivalentAppliedTorqueVisitor, ktAppliedTorque, VisitAppliedTorque);
// The mechanics inputs and outputs ask the item whether it is attached to the object.
KT_FIRST_PARENT_FINDER(FindEquivalentMassVisitor, ktMass, VisitMass);
KT_FIRST_PARENT_FINDER(FindEquivalentMomentVisitor, ktMoment, VisitMoment);
KT_FIRST_PARENT_FINDER(FindEquivalentVelocityAccelerationVisitor, ktVelocityAcceleration, VisitVelocityAcceleration);
KT_FIRST_PARENT_FINDER(FindEquivalentResultantAccelerationVisitor, ktResultantAcceleration,
                       VisitResultantAcceleration);
KT_FIRST_PARENT_FINDER(FindEquivalentReactionForceVisitor, ktReactionForceMeasure, VisitReactionForceMeasure);
#undef KT_FIRST_PARENT_FINDER

// --- families of three classes: a base for all three and one member per class ---

// The base routes the three visits to the family test; a member keeps only its own.
#define KT_TRIO_FINDER_BASE(Finder, Family, Annotation, Constraint, Measure, Arguments, Members)                   \
    class ktDoc::Finder : public ktDocFinderVisitor                                                               \
    {                                                                                                             \
    public:                                                                                                       \
        Finder Arguments;                                                                                         \
        void Visit##Annotation(kt##Annotation& item, const std::weak_ptr<ktItem>& handle) override;               \
        void Visit##Constraint(kt##Constraint& item, const std::weak_ptr<ktItem>& handle) override;               \
        void Visit##Measure(kt##Measure& item, const std::weak_ptr<ktItem>& handle) override;                     \
        virtual bool IsEquivalent(Family& item) const;                                                            \
                                                                                                                  \
    protected:                                                                                                    \
        Members                                                                                                   \
    }

#define KT_TRIO_FINDER_MEMBER(Member, Finder, Other1, Other2)                                                     \
    class ktDoc::Member : public ktDoc::Finder                                                                    \
    {                                                                                                             \
    public:                                                                                                       \
        using Finder::Finder;                                                                                     \
        void Visit##Other1(kt##Other1&, const std::weak_ptr<ktItem>&) override {}                                 \
        void Visit##Other2(kt##Other2&, const std::weak_ptr<ktItem>&) override {}                                 \
    }

#define KT_ONE_OBJECT (ktDoc * document, KRGObject object)
#define KT_TWO_OBJECTS (ktDoc * document, KRGObject object1, KRGObject object2)

KT_TRIO_FINDER_BASE(FindEquivalentCircleRadiusVisitor, ktCircleRadius, CircleRadiusAnnotation,
                    CircleRadiusConstraint, CircleRadiusMeasure, KT_ONE_OBJECT, KRGObject object_;);
KT_TRIO_FINDER_MEMBER(FindEquivalentCircleRadiusAnnotationVisitor, FindEquivalentCircleRadiusVisitor,
                      CircleRadiusConstraint, CircleRadiusMeasure);
KT_TRIO_FINDER_MEMBER(FindEquivalentCircleRadiusConstraintVisitor, FindEquivalentCircleRadiusVisitor,
                      CircleRadiusAnnotation, CircleRadiusMeasure);
KT_TRIO_FINDER_MEMBER(FindEquivalentCircleRadiusMeasureVisitor, FindEquivalentCircleRadiusVisitor,
                      CircleRadiusAnnotation, CircleRadiusConstraint);

KT_TRIO_FINDER_BASE(FindEquivalentCoordinateVisitor, ktCoordinate, CoordinateAnnotation, CoordinateConstraint,
                    CoordinateMeasure, KT_ONE_OBJECT, KRGObject object_;);
KT_TRIO_FINDER_MEMBER(FindEquivalentCoordinateAnnotationVisitor, FindEquivalentCoordinateVisitor,
                      CoordinateConstraint, CoordinateMeasure);
KT_TRIO_FINDER_MEMBER(FindEquivalentCoordinateConstraintVisitor, FindEquivalentCoordinateVisitor,
                      CoordinateAnnotation, CoordinateMeasure);
KT_TRIO_FINDER_MEMBER(FindEquivalentCoordinateMeasureVisitor, FindEquivalentCoordinateVisitor,
                      CoordinateAnnotation, CoordinateConstraint);

KT_TRIO_FINDER_BASE(FindEquivalentDirectionVisitor, ktDirection, DirectionAnnotation, DirectionConstraint,
                    DirectionMeasure, KT_ONE_OBJECT, KRGObject object_;);
KT_TRIO_FINDER_MEMBER(FindEquivalentDirectionAnnotationVisitor, FindEquivalentDirectionVisitor,
                      DirectionConstraint, DirectionMeasure);
KT_TRIO_FINDER_MEMBER(FindEquivalentDirectionConstraintVisitor, FindEquivalentDirectionVisitor,
                      DirectionAnnotation, DirectionMeasure);
KT_TRIO_FINDER_MEMBER(FindEquivalentDirectionMeasureVisitor, FindEquivalentDirectionVisitor,
                      DirectionAnnotation, DirectionConstraint);

KT_TRIO_FINDER_BASE(FindEquivalentDistanceVisitor, ktDistance, DistanceAnnotation, DistanceConstraint,
                    DistanceMeasure, KT_TWO_OBJECTS, KRGObject object1_; KRGObject object2_;);
KT_TRIO_FINDER_MEMBER(FindEquivalentDistanceAnnotationVisitor, FindEquivalentDistanceVisitor, DistanceConstraint,
                      DistanceMeasure);
KT_TRIO_FINDER_MEMBER(FindEquivalentDistanceConstraintVisitor, FindEquivalentDistanceVisitor, DistanceAnnotation,
                      DistanceMeasure);
KT_TRIO_FINDER_MEMBER(FindEquivalentDistanceMeasureVisitor, FindEquivalentDistanceVisitor, DistanceAnnotation,
                      DistanceConstraint);

// A distance finder with the two ends it looks for, so that the steps that add a distance
// walk only the distances on those ends while a document text is read.
struct ktDocDistanceSearch
{
    ktDoc::FindEquivalentDistanceVisitor& finder;
    KRGObject end1;
    KRGObject end2;
    std::weak_ptr<ktItem> GetResult() const { return finder.GetResult(); }
};

// The walk of an add step's finder: every item in storage order.
template <class Finder>
void ktDocRunFinder(ktDoc& document, Finder& finder)
{
    document.VisitItems(finder, ktDoc::VisitOrder::Storage);
}

// While a document text is read, only the distances on the search's ends (the reader adds
// one per distance it reads, and no parent changes meanwhile); otherwise every item.
void ktDocRunFinder(ktDoc& document, ktDocDistanceSearch& search);

KT_TRIO_FINDER_BASE(FindEquivalentVectorVisitor, ktVectorCoefficient, VectorCoefficientAnnotation,
                    VectorCoefficientConstraint, VectorCoefficientMeasure, KT_ONE_OBJECT, KRGObject object_;);
KT_TRIO_FINDER_MEMBER(FindEquivalentVectorAnnotationVisitor, FindEquivalentVectorVisitor,
                      VectorCoefficientConstraint, VectorCoefficientMeasure);
KT_TRIO_FINDER_MEMBER(FindEquivalentVectorConstraintVisitor, FindEquivalentVectorVisitor,
                      VectorCoefficientAnnotation, VectorCoefficientMeasure);
KT_TRIO_FINDER_MEMBER(FindEquivalentVectorMeasureVisitor, FindEquivalentVectorVisitor, VectorCoefficientAnnotation,
                      VectorCoefficientConstraint);

#undef KT_ONE_OBJECT
#undef KT_TWO_OBJECTS
#undef KT_TRIO_FINDER_MEMBER
#undef KT_TRIO_FINDER_BASE

// --- figures and constraints ---

class ktDoc::FindEquivalentCircleVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentCircleVisitor(ktDoc* document, KRGObject centre, KRGObject rimPoint)
        : ktDocFinderVisitor(document), centre_(std::move(centre)), rimPoint_(std::move(rimPoint))
    {
    }
    void VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle) override;

private:
    KRGObject centre_;
    KRGObject rimPoint_;
};

class ktDoc::FindEquivalentConicVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentConicVisitor(ktDoc* document, KRGObject object1, KRGObject object2, KRGObject object3,
                               std::int32_t conicType)
        : ktDocFinderVisitor(document), object1_(std::move(object1)), object2_(std::move(object2)),
          object3_(std::move(object3)), conicType_(conicType)
    {
    }
    // A parabola by its focus and vertex.
    FindEquivalentConicVisitor(ktDoc* document, KRGObject focus, KRGObject vertex)
        : FindEquivalentConicVisitor(document, std::move(focus), std::move(vertex), KRGObject(), 2)
    {
    }
    void VisitConic(ktConic& item, const std::weak_ptr<ktItem>& handle) override;

private:
    KRGObject object1_;
    KRGObject object2_;
    KRGObject object3_;
    std::int32_t conicType_;
};

// A congruence mark or group on a segment with the end points of the object.
class ktDoc::FindEquivalentCongruenceVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentCongruenceVisitor(ktDoc* document, KRGObject object)
        : ktDocFinderVisitor(document), object_(std::move(object))
    {
    }
    void VisitCongruenceAnnotation(ktCongruenceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCongruenceConstraint(ktCongruenceConstraint& item, const std::weak_ptr<ktItem>& handle) override;

private:
    bool IsSameSegment(const std::shared_ptr<ktItem>& item) const;

    KRGObject object_;
};

// A parallel mark or group on the line, or on a segment with the end points of the object.
class ktDoc::FindEquivalentParallelVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentParallelVisitor(ktDoc* document, KRGObject object)
        : ktDocFinderVisitor(document), object_(std::move(object))
    {
    }
    void VisitParallelAnnotation(ktParallelAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParallelConstraint(ktParallelConstraint& item, const std::weak_ptr<ktItem>& handle) override;

private:
    bool IsSameLine(const std::shared_ptr<ktItem>& item) const;

    KRGObject object_;
};

class ktDoc::FindEquivalentEquationVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentEquationVisitor(ktDoc* document, KRGObject object, ktEquationForm form)
        : ktDocFinderVisitor(document), object_(std::move(object)), form_(form)
    {
    }
    void VisitEquationConstraint(ktEquationConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle) override;

private:
    bool Passes(ktEquation& item) const;

    KRGObject object_;
    ktEquationForm form_;
};

// An incidence between the two objects; a circle through a point already holds the point.
class ktDoc::FindEquivalentIncidenceVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentIncidenceVisitor(ktDoc* document, KRGObject object1, KRGObject object2)
        : ktDocFinderVisitor(document), object1_(std::move(object1)), object2_(std::move(object2))
    {
    }
    void VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle) override;

private:
    KRGObject object1_;
    KRGObject object2_;
};

// A segment or vector between the two points, in either order.
class ktDoc::FindEquivalentLineSegmentVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentLineSegmentVisitor(ktDoc* document, KRGObject point1, KRGObject point2)
        : ktDocFinderVisitor(document), point1_(std::move(point1)), point2_(std::move(point2))
    {
    }
    void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle) override;

private:
    KRGObject point1_;
    KRGObject point2_;
};

class ktDoc::FindEquivalentLocusVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentLocusVisitor(ktDoc* document, KRGObject traced, SymScalar parameter, std::int32_t kind)
        : ktDocFinderVisitor(document), traced_(std::move(traced)), parameter_(std::move(parameter)), kind_(kind)
    {
    }
    void VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>& handle) override;
    // Set when, for kind 0 or 1, a locus matches only with the other kind.
    bool HasOtherKind() const { return otherKind_; }

private:
    KRGObject traced_;
    SymScalar parameter_;
    std::int32_t kind_;
    bool otherKind_ = false;
};

class ktDoc::FindEquivalentMidpointConstraintVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentMidpointConstraintVisitor(ktDoc* document, KRGObject end1, KRGObject end2,
                                            KRGObject midpoint = KRGObject())
        : ktDocFinderVisitor(document), end1_(std::move(end1)), end2_(std::move(end2)), midpoint_(std::move(midpoint))
    {
    }
    void VisitMidpointConstraint(ktMidpointConstraint& item, const std::weak_ptr<ktItem>& handle) override;

private:
    KRGObject end1_;
    KRGObject end2_;
    KRGObject midpoint_;
};

class ktDoc::FindEquivalentPerpendicularBisectorConstraintVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentPerpendicularBisectorConstraintVisitor(ktDoc* document, KRGObject end1, KRGObject end2,
                                                         KRGObject bisector = KRGObject())
        : ktDocFinderVisitor(document), end1_(std::move(end1)), end2_(std::move(end2)), bisector_(std::move(bisector))
    {
    }
    void VisitPerpendicularBisectorConstraint(ktPerpendicularBisectorConstraint& item,
                                              const std::weak_ptr<ktItem>& handle) override;

private:
    KRGObject end1_;
    KRGObject end2_;
    KRGObject bisector_;
};

// Visitors on two objects whose test is the item's own pair test.
#define KT_PAIR_FINDER(Finder, Visits)                                                                            \
    class ktDoc::Finder : public ktDocFinderVisitor                                                               \
    {                                                                                                             \
    public:                                                                                                       \
        Finder(ktDoc* document, KRGObject object1, KRGObject object2)                                             \
            : ktDocFinderVisitor(document), object1_(std::move(object1)), object2_(std::move(object2))            \
        {                                                                                                         \
        }                                                                                                         \
        Visits                                                                                                    \
                                                                                                                  \
    private:                                                                                                      \
        KRGObject object1_;                                                                                       \
        KRGObject object2_;                                                                                       \
    }

// Centre and vertex, in this order.
KT_PAIR_FINDER(FindEquivalentNgonVisitor,
               void VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>& handle) override;);
KT_PAIR_FINDER(FindEquivalentPerpendicularVisitor,
               void VisitPerpendicularConstraint(ktPerpendicularConstraint& item,
                                                 const std::weak_ptr<ktItem>& handle) override;
               void VisitPerpendicularAnnotation(ktPerpendicularAnnotation& item,
                                                 const std::weak_ptr<ktItem>& handle) override;);
// The point and its carrier, in this order.
KT_PAIR_FINDER(FindEquivalentPointProportionalVisitor,
               void VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle) override;);
KT_PAIR_FINDER(FindEquivalentTangencyVisitor,
               void VisitTangency(ktTangency& item, const std::weak_ptr<ktItem>& handle) override;);
KT_PAIR_FINDER(FindEquivalentPinReactionVisitor,
               void VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>& handle) override;);
// Linear ones only: a rotational element between the same objects is another element.
KT_PAIR_FINDER(FindEquivalentSpringDamperActuatorVisitor,
               void VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item,
                                                    const std::weak_ptr<ktItem>& handle) override;);
#undef KT_PAIR_FINDER

// The velocity/acceleration measure of that very item.
class ktDoc::FindEquivalentVelocityAccelerationMeasureVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentVelocityAccelerationMeasureVisitor(ktDoc* document, std::shared_ptr<ktItem> item)
        : ktDocFinderVisitor(document), item_(std::move(item))
    {
    }
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                          const std::weak_ptr<ktItem>& handle) override;

private:
    std::shared_ptr<ktItem> item_;
};

// --- the document's own searches ---

// A hidden point within the tolerance of the position in both x and y; the last one wins.
class ktDoc::FindEquivalentHiddenPointVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentHiddenPointVisitor(ktDoc* document, const s_point& position, KRReal tolerance)
        : ktDocFinderVisitor(document), position_(position), tolerance_(tolerance)
    {
    }
    void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle) override;

private:
    s_point position_;
    KRReal tolerance_;
};

// The point inside the region nearest its centre; of equally near ones the first visited.
class ktDoc::FindPointVisitor : public ktDocFinderVisitor
{
public:
    explicit FindPointVisitor(const s_region& region);
    void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle) override;

private:
    s_region region_;
    s_point centre_;
    double bestDistance_ = -1.0;
};

// Counts the points whose engine position is exactly that of the engine point.
class ktDoc::GetEquivalentPointCountVisitor : public ktItemVisitor
{
public:
    GetEquivalentPointCountVisitor(ktDoc*, KRGObject point) : point_(std::move(point))
    {
    }
    void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle) override;
    int GetCount() const { return count_; }

private:
    KRGObject point_;
    int count_ = 0;
};

// The axis of the kind; the last one wins.
class ktDoc::FindEquivalentAxisVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentAxisVisitor(ktDoc* document, int axisKind) : ktDocFinderVisitor(document), axisKind_(axisKind) {}
    void VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle) override;

private:
    int axisKind_;
};

// Axes of kind 0 are the first, every other one the second; the last of each wins.
class GetAxesVisitor : public ktItemVisitor
{
public:
    void VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle) override;

    std::weak_ptr<ktItem> first;
    std::weak_ptr<ktItem> second;
};

// The function-equation constraint of the function item.
class FindConstraintForFunctionVisitor : public ktDocFinderVisitor
{
public:
    explicit FindConstraintForFunctionVisitor(std::weak_ptr<ktItem> function) : function_(std::move(function)) {}
    void VisitFunctionEquationConstraint(ktFunctionEquationConstraint& item,
                                         const std::weak_ptr<ktItem>& handle) override;
    bool foundFlag = false;

private:
    std::weak_ptr<ktItem> function_;
};
