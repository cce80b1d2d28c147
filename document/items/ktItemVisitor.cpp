#include "document/items/ktItemVisitor.h"

#include "document/items/ktItems.h"

void ktItemVisitor::VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle)
{
    (void)item, (void)handle;
}

void ktItemVisitor::VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitAngleBisectorConstraint(ktAngleBisectorConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitAppliedForce(ktAppliedForce& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitAppliedTorque(ktAppliedTorque& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitArc(ktArc& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitArcDistanceMeasure(ktArcDistanceMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitConic(ktConic& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitCongruenceAnnotation(ktCongruenceAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitCongruenceConstraint(ktCongruenceConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitCoordinateAnnotation(ktCoordinateAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitCurveApproximation(ktCurveApproximation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitDifferentialEquation(ktDifferentialEquation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitDilation(ktDilation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitDirectionAnnotation(ktDirectionAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitDirectionMeasure(ktDirectionMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitFunctionEquationConstraint(ktFunctionEquationConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitExpressionAnnotation(ktExpressionAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitLine(ktLine& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle)
{
    VisitLine(item, handle);
}

void ktItemVisitor::VisitLineInfinite(ktLineInfinite& item, const std::weak_ptr<ktItem>& handle)
{
    VisitLine(item, handle);
}

void ktItemVisitor::VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle)
{
    VisitLine(item, handle);
}

void ktItemVisitor::VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitEquationConstraint(ktEquationConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitMass(ktMass& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitMath2D(ktMath2D& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitMidpointConstraint(ktMidpointConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitMoment(ktMoment& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitParallelAnnotation(ktParallelAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitParallelConstraint(ktParallelConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitPerpendicularConstraint(ktPerpendicularConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitPerpendicularAnnotation(ktPerpendicularAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitPerpendicularBisectorConstraint(ktPerpendicularBisectorConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitPicture(ktPicture& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitPlotBox(ktPlotBox& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitPolygon(ktPolygon& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitReactionForceMeasure(ktReactionForceMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitReflection(ktReflection& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitRotation(ktRotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitTableBox(ktTableBox& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitTangency(ktTangency& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitText(ktText& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitTranslation(ktTranslation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitVectorCoefficientAnnotation(ktVectorCoefficientAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitVelocityAcceleration(ktVelocityAcceleration& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}

void ktItemVisitor::VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    VisitItem(item, handle);
}
