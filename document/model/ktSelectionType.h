#pragma once

// What a group of items is, as the commands see it. Which construction, constraint,
// measurement and mechanics commands make sense depends on what is selected: two points allow
// a distance, a point and a line a perpendicular, one circle a radius. The answer comes in two
// steps. ktFindSelectionTypeVisitor walks the group (the current selection, or the one to three
// arguments of an edit) and counts its items by category; Classify turns the counts into a set
// of selection-type codes. Then small tests ask whether the set holds the codes one command
// needs.
//
// The codes are numbers the command tables, the generators and the edits share; ktSelectionCode
// names them. The order in which Classify adds them matters only for the first one, which
// StartsWithGeometry reads: a group of geometric objects starts with Geometry, one made only of
// segments, vectors, curve approximations or n-gons without other geometry with
// AllSegmentsOrApproximations or AllSegmentsOrNgons.

#include "document/items/ktItemVisitor.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace ktSelectionCode {
// In the comments n is the number of classified items; "straight line" is a line, an infinite
// line, a segment, a vector or an axis.
enum : std::int32_t
{
    Nothing = 1,                      // n is 0
    OnePoint = 2,
    OneStraightLine = 3,              // a vector, a segment or a line, not an axis
    OneCircle = 4,
    OneConic = 5,
    OneLocus = 6,
    OneVector = 7,
    OnePolygon = 8,
    OneFunctionCurve = 9,             // a locus or a function
    OneArc = 10,
    TwoPoints = 11,                   // or one segment or vector: its two end points
    TwoLines = 12,                    // two straight lines, two segments included
    TwoSegments = 13,
    TwoCircles = 14,
    TwoConics = 15,
    ThreePoints = 16,                 // or a point and a segment, or two points and a segment
    ThreeLines = 17,
    ThreeSegments = 18,
    PointAndLine = 19,
    PointAndCurve = 20,               // a circle, a conic, a locus or a function
    PointAndCircle = 21,
    PointAndConic = 22,
    PointAndPolygon = 23,
    LineAndCurve = 24,
    AllSegmentsOrApproximations = 25, // every item a segment, a vector or a curve approximation
    AllSegmentsOrNgons = 26,          // every item a segment, a vector or an n-gon
    LineAndCircle = 27,
    LineAndConic = 28,
    SegmentAmongLines = 29,           // two lines, exactly one a segment; or two points and a
                                      // line that is no segment
    Geometry = 30,                    // some geometric object, and no text, picture,
                                      // expression, envelope, table or plot
    OnePlot = 31,
    OneTable = 32,
    OneCurveApproximation = 33,
    OneNgon = 34,
    OneNonGeometric = 35,             // one conic, curve approximation, n-gon, expression,
                                      // constraint, measurement, annotation or mechanics item
    OneEnvelope = 36,
    OneMeasure = 37,
    Measures = 38,                    // more than one item, all measures
    Axes = 39,                        // one axis or two
    HasAxis = 40,
    OneSpringDamperActuator = 41,
    OneLengthConstraint = 42,
    OneCoordinateConstraint = 43,
    OneAngularConstraint = 44,
    OneIncidence = 45,
    OneReactionMeasure = 46,
    OneEquation = 47,                 // a differential equation or an equation measure
    AllLockedConstraints = 49,        // every item a valued constraint shown locked
    AllUnlockedConstraints = 50,      // every item a valued constraint shown unlocked
    Other = 51,                       // some items, and no other code applies
};
} // namespace ktSelectionCode

// The classification of a group of items: the set of codes, the same codes in the order they
// were added (a code added twice is listed twice), and the numbers of arcs (the arc sides of
// curvilinear polygons included) and of regular n-gons in the group.
class ktSelectionType
{
public:
    // Empties the codes; the counts are the classifier's.
    void Clear();
    void Add(std::int32_t code);
    bool Contains(std::int32_t code) const { return codes_.count(code) != 0; }
    // The first code added lies in 2..30: the group is made of geometric objects.
    bool StartsWithGeometry() const;
    bool IsEmpty() const { return codes_.empty(); }

    const std::set<std::int32_t>& GetCodes() const { return codes_; }
    const std::vector<std::int32_t>& GetCodeList() const { return codeList_; }

    std::int32_t arcCount = 0;
    std::int32_t ngonCount = 0;

private:
    std::set<std::int32_t> codes_;
    std::vector<std::int32_t> codeList_;
};

// Counts the items it visits by category. Items of classes without a category of their own
// (annotations, plain constraints, transformations, mechanics inputs, arc-distance measures,
// accelerations) count only in the total. The infinite line reaches VisitLine and counts as a
// line.
class ktFindSelectionTypeVisitor : public ktItemVisitor
{
public:
    // Clears the result, stores the counts of arcs and n-gons in it and adds the codes.
    ktSelectionType& Classify(ktSelectionType& result) const;

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitArc(ktArc& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitConic(ktConic& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCurveApproximation(ktCurveApproximation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDifferentialEquation(ktDifferentialEquation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionMeasure(ktDirectionMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLine(ktLine& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPicture(ktPicture& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPlotBox(ktPlotBox& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPolygon(ktPolygon& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitReactionForceMeasure(ktReactionForceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item,
                                         const std::weak_ptr<ktItem>& handle) override;
    void VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item,
                                             const std::weak_ptr<ktItem>& handle) override;
    void VisitTableBox(ktTableBox& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitText(ktText& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item,
                                          const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item, const std::weak_ptr<ktItem>& handle) override;

    std::int32_t total = 0;
    std::int32_t points = 0;
    std::int32_t segments = 0;
    std::int32_t lines = 0;
    std::int32_t circles = 0;
    std::int32_t loci = 0;
    std::int32_t vectors = 0;
    std::int32_t polygons = 0;
    std::int32_t texts = 0;
    std::int32_t expressions = 0;
    std::int32_t labels = 0;
    std::int32_t functions = 0;
    std::int32_t axes = 0;
    std::int32_t envelopes = 0;
    std::int32_t conics = 0;
    std::int32_t measures = 0;
    std::int32_t reactionMeasures = 0;
    std::int32_t curveApproximations = 0;
    std::int32_t tables = 0;
    std::int32_t plots = 0;
    std::int32_t ngons = 0;
    std::int32_t arcs = 0;
    std::int32_t springDamperActuators = 0;
    std::int32_t lengthConstraints = 0;
    std::int32_t coordinateConstraints = 0;
    std::int32_t angularConstraints = 0;
    std::int32_t incidences = 0;
    std::int32_t equations = 0;
    std::int32_t lockedValuedConstraints = 0;
    std::int32_t unlockedValuedConstraints = 0;

private:
    // A valued constraint of one of the three families, locked or not.
    void CountValuedConstraint(const ktItem& item, std::int32_t& family);
    void CountMeasure();
};

// Classify the live items among the handles; an expired handle counts for nothing.
ktSelectionType& ClassifyItems(ktSelectionType& result, const std::weak_ptr<ktItem>& first);
ktSelectionType& ClassifyItems(ktSelectionType& result, const std::weak_ptr<ktItem>& first,
                               const std::weak_ptr<ktItem>& second);
ktSelectionType& ClassifyItems(ktSelectionType& result, const std::weak_ptr<ktItem>& first,
                               const std::weak_ptr<ktItem>& second, const std::weak_ptr<ktItem>& third);

// The questions the commands ask of a classification.
bool SelectionHasTwoLines(const ktSelectionType& type);
bool SelectionAllowsLocus(const ktSelectionType& type);
bool SelectionAllowsVectorCoefficient(const ktSelectionType& type);
bool SelectionAllowsIntersection(const ktSelectionType& type);
// With onlyPoint a vector is not acceptable.
bool SelectionAllowsAppliedForce(const ktSelectionType& type, bool onlyPoint);
bool SelectionAllowsDistance(const ktSelectionType& type);
bool SelectionAllowsArcDistance(const ktSelectionType& type);
bool SelectionAllowsPerimeter(const ktSelectionType& type);
bool SelectionAllowsArea(const ktSelectionType& type);
bool SelectionAllowsCircleRadius(const ktSelectionType& type);
bool SelectionAllowsCongruenceAnnotation(const ktSelectionType& type);
bool SelectionAllowsCongruenceConstraint(const ktSelectionType& type);
bool SelectionAllowsDirection(const ktSelectionType& type);
bool SelectionHasPointAndLineOrTwoPoints(const ktSelectionType& type);
bool SelectionAllowsEnvelope(const ktSelectionType& type);
bool SelectionAllowsEquationMeasure(const ktSelectionType& type);
bool SelectionAllowsEquationConstraint(const ktSelectionType& type);
bool SelectionAllowsIncidence(const ktSelectionType& type);
bool SelectionAllowsCoordinate(const ktSelectionType& type);
bool SelectionHasTwoPoints(const ktSelectionType& type);
bool SelectionAllowsParallelAnnotation(const ktSelectionType& type);
bool SelectionHasPointAndLine(const ktSelectionType& type);
bool SelectionAllowsParallelConstraint(const ktSelectionType& type);
bool SelectionAllowsPinReaction(const ktSelectionType& type);
bool SelectionAllowsPointProportional(const ktSelectionType& type);
bool SelectionAllowsReactionForce(const ktSelectionType& type);
bool SelectionHasTwoPointsOrTwoLines(const ktSelectionType& type);
bool SelectionAllowsTangencyGenerator(const ktSelectionType& type);
bool SelectionAllowsTangency(const ktSelectionType& type);
bool SelectionAllowsTangencyConstraint(const ktSelectionType& type);
// Geometry (or one n-gon) without arcs, arc sides or n-gons.
bool SelectionIsArcFreeGeometry(const ktSelectionType& type);
bool SelectionAllowsCoefficientMeasure(const ktSelectionType& type);
bool SelectionHasValuedConstraint(const ktSelectionType& type);
bool SelectionAllowsVelocityAcceleration(const ktSelectionType& type);
// Two points, or a point and a straight line: the pairs a distance is measured between.
bool SelectionAllowsDistanceMeasure(const ktSelectionType& type);
// Two points or two straight lines.
bool SelectionAllowsSpringDamperActuator(const ktSelectionType& type);
// What a rotation, dilation, translation or reflection images: geometry (or one n-gon) with
// no arc and no n-gon among it, so a lone n-gon is never imaged.
bool SelectionAllowsTransform(const ktSelectionType& type);
// One length, coordinate or angular constraint: what a motor or an applied velocity drives.
bool SelectionAllowsVelocityAccelerationInput(const ktSelectionType& type);
