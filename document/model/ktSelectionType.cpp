#include "document/model/ktSelectionType.h"

#include "document/items/ktItems.h"
#include "engine/symgeom/SymPolygons.h"

#include <initializer_list>

// --- ktSelectionType ---

void ktSelectionType::Clear()
{
    codes_.clear();
    codeList_.clear();
}

void ktSelectionType::Add(std::int32_t code)
{
    codes_.insert(code);
    codeList_.push_back(code);
}

bool ktSelectionType::StartsWithGeometry() const
{
    return !codeList_.empty() && codeList_.front() > ktSelectionCode::Nothing &&
           codeList_.front() <= ktSelectionCode::Geometry;
}

// --- counting ---

void ktFindSelectionTypeVisitor::CountValuedConstraint(const ktItem& item, std::int32_t& family)
{
    ++total;
    ++family;
    if (item.GetConstraintFlag())
        ++unlockedValuedConstraints;
    else
        ++lockedValuedConstraints;
}

void ktFindSelectionTypeVisitor::CountMeasure()
{
    ++total;
    ++measures;
}

void ktFindSelectionTypeVisitor::VisitItem(ktItem&, const std::weak_ptr<ktItem>&)
{
    ++total;
}

void ktFindSelectionTypeVisitor::VisitPoint(ktPoint&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++points;
}

void ktFindSelectionTypeVisitor::VisitLine(ktLine&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++lines;
}

void ktFindSelectionTypeVisitor::VisitLineAxis(ktLineAxis&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++lines;
    ++axes;
}

void ktFindSelectionTypeVisitor::VisitLineSegment(ktLineSegment&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++lines;
    ++segments;
}

void ktFindSelectionTypeVisitor::VisitVector(ktVector&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++lines;
    ++segments;
    ++vectors;
}

void ktFindSelectionTypeVisitor::VisitCircle(ktCircle&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++circles;
}

void ktFindSelectionTypeVisitor::VisitConic(ktConic&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++conics;
}

void ktFindSelectionTypeVisitor::VisitLocus(ktLocus&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++loci;
}

void ktFindSelectionTypeVisitor::VisitPolygon(ktPolygon& item, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++polygons;
    // A side that runs along an arc is an arc for the commands that cannot handle arcs.
    if (const auto* polygon = dynamic_cast<const SymGCurvilinearPolygon*>(item.GetEngineObject().Get()))
        arcs += polygon->CountArcPieces();
}

void ktFindSelectionTypeVisitor::VisitArc(ktArc&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++arcs;
}

void ktFindSelectionTypeVisitor::VisitNgon(ktNgon&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++ngons;
}

void ktFindSelectionTypeVisitor::VisitCurveApproximation(ktCurveApproximation&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++curveApproximations;
}

void ktFindSelectionTypeVisitor::VisitFunction(ktFunction&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++functions;
}

void ktFindSelectionTypeVisitor::VisitCartesianFunction(ktCartesianFunction&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++functions;
}

void ktFindSelectionTypeVisitor::VisitParametricCurve(ktParametricCurve&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++functions;
}

void ktFindSelectionTypeVisitor::VisitPolarFunction(ktPolarFunction&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++functions;
}

void ktFindSelectionTypeVisitor::VisitEnvelope(ktEnvelope&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++envelopes;
}

void ktFindSelectionTypeVisitor::VisitText(ktText&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++texts;
}

void ktFindSelectionTypeVisitor::VisitPicture(ktPicture&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++texts;
}

void ktFindSelectionTypeVisitor::VisitExpression(ktExpression&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++expressions;
}

void ktFindSelectionTypeVisitor::VisitLabel(ktLabel&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++labels;
}

void ktFindSelectionTypeVisitor::VisitTableBox(ktTableBox&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++tables;
}

void ktFindSelectionTypeVisitor::VisitPlotBox(ktPlotBox&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++plots;
}

void ktFindSelectionTypeVisitor::VisitAngleMeasure(ktAngleMeasure&, const std::weak_ptr<ktItem>&)
{
    CountMeasure();
}

void ktFindSelectionTypeVisitor::VisitAreaMeasure(ktAreaMeasure&, const std::weak_ptr<ktItem>&)
{
    CountMeasure();
}

void ktFindSelectionTypeVisitor::VisitCircleRadiusMeasure(ktCircleRadiusMeasure&, const std::weak_ptr<ktItem>&)
{
    CountMeasure();
}

void ktFindSelectionTypeVisitor::VisitCoordinateMeasure(ktCoordinateMeasure&, const std::weak_ptr<ktItem>&)
{
    CountMeasure();
}

void ktFindSelectionTypeVisitor::VisitDirectionMeasure(ktDirectionMeasure&, const std::weak_ptr<ktItem>&)
{
    CountMeasure();
}

void ktFindSelectionTypeVisitor::VisitDistanceMeasure(ktDistanceMeasure&, const std::weak_ptr<ktItem>&)
{
    CountMeasure();
}

void ktFindSelectionTypeVisitor::VisitPerimeterMeasure(ktPerimeterMeasure&, const std::weak_ptr<ktItem>&)
{
    CountMeasure();
}

void ktFindSelectionTypeVisitor::VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure&,
                                                               const std::weak_ptr<ktItem>&)
{
    CountMeasure();
}

void ktFindSelectionTypeVisitor::VisitDifferentialEquation(ktDifferentialEquation&, const std::weak_ptr<ktItem>&)
{
    CountMeasure();
    ++equations;
}

// The function-equation measures arrive here too.
void ktFindSelectionTypeVisitor::VisitEquationMeasure(ktEquationMeasure&, const std::weak_ptr<ktItem>&)
{
    CountMeasure();
    ++equations;
}

void ktFindSelectionTypeVisitor::VisitPinReactionMeasure(ktPinReactionMeasure&, const std::weak_ptr<ktItem>&)
{
    CountMeasure();
    ++reactionMeasures;
}

void ktFindSelectionTypeVisitor::VisitReactionForceMeasure(ktReactionForceMeasure&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++reactionMeasures;
}

void ktFindSelectionTypeVisitor::VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear&,
                                                                 const std::weak_ptr<ktItem>&)
{
    ++total;
    ++springDamperActuators;
}

void ktFindSelectionTypeVisitor::VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational&,
                                                                     const std::weak_ptr<ktItem>&)
{
    ++total;
    ++springDamperActuators;
}

void ktFindSelectionTypeVisitor::VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>&)
{
    CountValuedConstraint(item, lengthConstraints);
}

void ktFindSelectionTypeVisitor::VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item,
                                                             const std::weak_ptr<ktItem>&)
{
    CountValuedConstraint(item, lengthConstraints);
}

// The system-variable proportionality arrives here too.
void ktFindSelectionTypeVisitor::VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>&)
{
    CountValuedConstraint(item, lengthConstraints);
}

void ktFindSelectionTypeVisitor::VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>&)
{
    CountValuedConstraint(item, coordinateConstraints);
}

void ktFindSelectionTypeVisitor::VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item,
                                                                  const std::weak_ptr<ktItem>&)
{
    CountValuedConstraint(item, coordinateConstraints);
}

void ktFindSelectionTypeVisitor::VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>&)
{
    CountValuedConstraint(item, angularConstraints);
}

void ktFindSelectionTypeVisitor::VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>&)
{
    CountValuedConstraint(item, angularConstraints);
}

// The temporary incidences arrive here too.
void ktFindSelectionTypeVisitor::VisitIncidence(ktIncidence&, const std::weak_ptr<ktItem>&)
{
    ++total;
    ++incidences;
}

// --- the codes ---

namespace
{
namespace code = ktSelectionCode;

void AddAll(ktSelectionType& result, std::initializer_list<std::int32_t> codes)
{
    for (const std::int32_t c : codes)
        result.Add(c);
}
} // namespace

ktSelectionType& ktFindSelectionTypeVisitor::Classify(ktSelectionType& result) const
{
    result.Clear();
    result.arcCount = arcs;
    result.ngonCount = ngons;
    const std::int32_t n = total;
    if (n == 0)
    {
        result.Add(code::Nothing);
        return result;
    }

    const std::int32_t curves = circles + conics + loci + functions;
    if (points + lines + curves + polygons + arcs > 0 && texts + expressions + envelopes + tables + plots == 0)
        result.Add(code::Geometry);
    if (axes > 0)
        result.Add(code::HasAxis);
    const std::int32_t shapesAndBoxes =
        points + lines + circles + loci + functions + polygons + arcs + labels + texts + tables + plots + envelopes;
    if (n == 1 && shapesAndBoxes == 0)
    {
        result.Add(code::OneNonGeometric);
        if (measures == n)
            result.Add(code::OneMeasure);
    }
    if (segments + curveApproximations == n)
        result.Add(code::AllSegmentsOrApproximations);
    if (segments + ngons == n)
        result.Add(code::AllSegmentsOrNgons);
    if (measures == n && n > 1)
        result.Add(code::Measures);
    if (lockedValuedConstraints == n)
        result.Add(code::AllLockedConstraints);
    if (unlockedValuedConstraints == n)
        result.Add(code::AllUnlockedConstraints);

    if (n == 1)
    {
        if (points > 0)
            result.Add(code::OnePoint);
        else if (axes == 1)
            AddAll(result, {code::Axes, code::HasAxis});
        else if (vectors > 0)
            AddAll(result, {code::OneStraightLine, code::OneVector, code::TwoPoints});
        else if (segments > 0)
            AddAll(result, {code::OneStraightLine, code::TwoPoints});
        else if (lines > 0)
            result.Add(code::OneStraightLine);
        else if (circles > 0)
            result.Add(code::OneCircle);
        else if (conics > 0)
            result.Add(code::OneConic);
        else if (loci > 0)
            AddAll(result, {code::OneLocus, code::OneFunctionCurve});
        else if (envelopes > 0)
            result.Add(code::OneEnvelope);
        else if (polygons > 0)
            result.Add(code::OnePolygon);
        else if (functions > 0)
            result.Add(code::OneFunctionCurve);
        else if (curveApproximations > 0)
            result.Add(code::OneCurveApproximation);
        else if (ngons > 0)
            result.Add(code::OneNgon);
        else if (tables > 0)
            result.Add(code::OneTable);
        else if (plots > 0)
            result.Add(code::OnePlot);
        else if (arcs > 0)
            result.Add(code::OneArc);
        else if (springDamperActuators > 0)
            result.Add(code::OneSpringDamperActuator);
        else if (lengthConstraints > 0)
            result.Add(code::OneLengthConstraint);
        else if (coordinateConstraints > 0)
            result.Add(code::OneCoordinateConstraint);
        else if (angularConstraints > 0)
            result.Add(code::OneAngularConstraint);

        if (incidences > 0)
            result.Add(code::OneIncidence);
        if (reactionMeasures > 0)
            result.Add(code::OneReactionMeasure);
        if (equations > 0)
            result.Add(code::OneEquation);
    }
    else if (n == 2)
    {
        if (points == 2)
            result.Add(code::TwoPoints);
        else if (axes == 2)
            AddAll(result, {code::Axes, code::HasAxis});
        else if (segments == 2)
            AddAll(result, {code::TwoSegments, code::TwoLines});
        else if (lines == 2)
        {
            result.Add(code::TwoLines);
            if (segments == 1)
                result.Add(code::SegmentAmongLines);
            if (axes > 0)
                result.Add(code::HasAxis);
        }
        else if (circles == 2)
            result.Add(code::TwoCircles);
        else if (conics == 2)
            result.Add(code::TwoConics);
        else if (points == 1)
        {
            if (lines == 1)
            {
                result.Add(code::PointAndLine);
                if (segments == 1)
                    result.Add(code::ThreePoints);
                if (axes > 0)
                    result.Add(code::HasAxis);
            }
            else if (circles == 1)
                AddAll(result, {code::PointAndCurve, code::PointAndCircle});
            else if (conics == 1)
                AddAll(result, {code::PointAndCurve, code::PointAndConic});
            else if (loci == 1 || functions == 1)
                result.Add(code::PointAndCurve);
            else if (polygons == 1)
                result.Add(code::PointAndPolygon);
        }
        else if (lines == 1)
        {
            if (circles == 1)
                AddAll(result, {code::LineAndCurve, code::LineAndCircle});
            if (conics == 1)
                AddAll(result, {code::LineAndCurve, code::LineAndConic});
            else if (loci == 1 || functions == 1)
                result.Add(code::LineAndCurve);
            if (axes > 0)
                result.Add(code::HasAxis);
        }
    }
    else if (n == 3)
    {
        if (points == 3)
            result.Add(code::ThreePoints);
        else if (segments == 3)
            AddAll(result, {code::ThreeSegments, code::ThreeLines});
        else if (lines == 3)
        {
            result.Add(code::ThreeLines);
            if (axes > 0)
                result.Add(code::HasAxis);
        }
        else if (points == 2 && segments == 1)
            result.Add(code::ThreePoints);
        else if (points == 2 && lines == 1)
        {
            result.Add(code::SegmentAmongLines);
            if (axes > 0)
                result.Add(code::HasAxis);
        }
        else if (axes > 0)
            result.Add(code::HasAxis);
    }

    if (result.IsEmpty())
        result.Add(code::Other);
    return result;
}

// --- classifying argument items ---

namespace
{
ktSelectionType& ClassifyHandles(ktSelectionType& result, std::initializer_list<const std::weak_ptr<ktItem>*> handles)
{
    ktFindSelectionTypeVisitor visitor;
    for (const auto* handle : handles)
    {
        if (const auto item = handle->lock())
            item->Accept(visitor, *handle);
    }
    return visitor.Classify(result);
}
} // namespace

ktSelectionType& ClassifyItems(ktSelectionType& result, const std::weak_ptr<ktItem>& first)
{
    return ClassifyHandles(result, {&first});
}

ktSelectionType& ClassifyItems(ktSelectionType& result, const std::weak_ptr<ktItem>& first,
                               const std::weak_ptr<ktItem>& second)
{
    return ClassifyHandles(result, {&first, &second});
}

ktSelectionType& ClassifyItems(ktSelectionType& result, const std::weak_ptr<ktItem>& first,
                               const std::weak_ptr<ktItem>& second, const std::weak_ptr<ktItem>& third)
{
    return ClassifyHandles(result, {&first, &second, &third});
}

// --- the questions of the commands ---

namespace
{
bool HasAny(const ktSelectionType& type, std::initializer_list<std::int32_t> codes)
{
    for (const std::int32_t c : codes)
    {
        if (type.Contains(c))
            return true;
    }
    return false;
}
} // namespace

bool SelectionHasTwoLines(const ktSelectionType& type)
{
    return type.Contains(code::TwoLines);
}

bool SelectionAllowsLocus(const ktSelectionType& type)
{
    return HasAny(type, {code::OnePoint, code::OneStraightLine, code::OneCircle});
}

bool SelectionAllowsVectorCoefficient(const ktSelectionType& type)
{
    return HasAny(type, {code::TwoPoints, code::OneStraightLine});
}

bool SelectionAllowsIntersection(const ktSelectionType& type)
{
    return HasAny(type, {code::LineAndConic, code::LineAndCircle, code::TwoCircles, code::TwoSegments, code::TwoLines});
}

bool SelectionAllowsAppliedForce(const ktSelectionType& type, bool onlyPoint)
{
    if (onlyPoint)
        return type.Contains(code::OnePoint);
    return HasAny(type, {code::OneVector, code::OnePoint});
}

bool SelectionAllowsDistance(const ktSelectionType& type)
{
    return HasAny(type, {code::TwoLines, code::PointAndLine, code::TwoPoints});
}

bool SelectionAllowsArcDistance(const ktSelectionType& type)
{
    return type.Contains(code::OneArc);
}

bool SelectionAllowsPerimeter(const ktSelectionType& type)
{
    return HasAny(type, {code::OnePolygon, code::OneCircle, code::OneNgon});
}

bool SelectionAllowsArea(const ktSelectionType& type)
{
    return HasAny(type, {code::OnePolygon, code::OneCircle, code::OneNgon, code::OneConic});
}

bool SelectionAllowsCircleRadius(const ktSelectionType& type)
{
    return type.Contains(code::OneCircle);
}

bool SelectionAllowsCongruenceAnnotation(const ktSelectionType& type)
{
    return (type.Contains(code::OneStraightLine) && type.Contains(code::TwoPoints)) ||
           HasAny(type, {code::TwoSegments, code::ThreeSegments});
}

bool SelectionAllowsCongruenceConstraint(const ktSelectionType& type)
{
    return HasAny(type, {code::TwoSegments, code::ThreeSegments});
}

bool SelectionAllowsDirection(const ktSelectionType& type)
{
    return type.Contains(code::OneStraightLine);
}

bool SelectionHasPointAndLineOrTwoPoints(const ktSelectionType& type)
{
    return HasAny(type, {code::PointAndLine, code::TwoPoints});
}

bool SelectionAllowsEnvelope(const ktSelectionType& type)
{
    return type.StartsWithGeometry() && !type.Contains(code::HasAxis);
}

bool SelectionAllowsEquationMeasure(const ktSelectionType& type)
{
    return HasAny(type, {code::OneConic, code::OneFunctionCurve, code::OneStraightLine, code::OneCircle,
                         code::OneLocus});
}

bool SelectionAllowsEquationConstraint(const ktSelectionType& type)
{
    return HasAny(type, {code::OneConic, code::OneStraightLine, code::OneCircle});
}

bool SelectionAllowsIncidence(const ktSelectionType& type)
{
    return HasAny(type, {code::PointAndLine, code::PointAndCurve});
}

bool SelectionAllowsCoordinate(const ktSelectionType& type)
{
    return type.Contains(code::OnePoint);
}

bool SelectionHasTwoPoints(const ktSelectionType& type)
{
    return type.Contains(code::TwoPoints);
}

bool SelectionAllowsParallelAnnotation(const ktSelectionType& type)
{
    return HasAny(type, {code::OneStraightLine, code::TwoLines, code::ThreeLines});
}

bool SelectionHasPointAndLine(const ktSelectionType& type)
{
    return type.Contains(code::PointAndLine);
}

bool SelectionAllowsParallelConstraint(const ktSelectionType& type)
{
    return HasAny(type, {code::TwoLines, code::ThreeLines});
}

bool SelectionAllowsPinReaction(const ktSelectionType& type)
{
    return HasAny(type, {code::PointAndLine, code::PointAndPolygon});
}

bool SelectionAllowsPointProportional(const ktSelectionType& type)
{
    return HasAny(type, {code::PointAndCurve, code::PointAndLine});
}

bool SelectionAllowsReactionForce(const ktSelectionType& type)
{
    return HasAny(type, {code::OneLengthConstraint, code::OneCoordinateConstraint, code::OneIncidence,
                         code::OneAngularConstraint});
}

bool SelectionHasTwoPointsOrTwoLines(const ktSelectionType& type)
{
    return HasAny(type, {code::TwoPoints, code::TwoLines});
}

bool SelectionAllowsTangencyGenerator(const ktSelectionType& type)
{
    return HasAny(type, {code::OneLocus, code::OneConic, code::OneCircle, code::PointAndCircle,
                         code::OneFunctionCurve, code::PointAndCurve});
}

bool SelectionAllowsTangency(const ktSelectionType& type)
{
    return HasAny(type, {code::LineAndCurve, code::TwoCircles});
}

bool SelectionAllowsTangencyConstraint(const ktSelectionType& type)
{
    return HasAny(type, {code::LineAndConic, code::LineAndCircle, code::TwoCircles});
}

bool SelectionIsArcFreeGeometry(const ktSelectionType& type)
{
    return (type.StartsWithGeometry() || type.Contains(code::OneNgon)) && type.arcCount == 0 && type.ngonCount == 0;
}

bool SelectionAllowsCoefficientMeasure(const ktSelectionType& type)
{
    return type.Contains(code::OneVector);
}

bool SelectionHasValuedConstraint(const ktSelectionType& type)
{
    return HasAny(type, {code::OneLengthConstraint, code::OneCoordinateConstraint, code::OneAngularConstraint});
}

bool SelectionAllowsVelocityAcceleration(const ktSelectionType& type)
{
    return HasAny(type, {code::OneMeasure, code::OnePoint, code::OneStraightLine, code::OneVector}) &&
           !type.Contains(code::OneEquation) && !type.Contains(code::OneReactionMeasure);
}

bool SelectionAllowsDistanceMeasure(const ktSelectionType& type)
{
    return HasAny(type, {code::PointAndLine, code::TwoPoints});
}

bool SelectionAllowsSpringDamperActuator(const ktSelectionType& type)
{
    return HasAny(type, {code::TwoPoints, code::TwoLines});
}

bool SelectionAllowsTransform(const ktSelectionType& type)
{
    return SelectionIsArcFreeGeometry(type);
}

bool SelectionAllowsVelocityAccelerationInput(const ktSelectionType& type)
{
    // 48 is no code the classifier adds; it stays in the test as the command table has it.
    return HasAny(type, {code::OneLengthConstraint, code::OneCoordinateConstraint, code::OneAngularConstraint, 48});
}
