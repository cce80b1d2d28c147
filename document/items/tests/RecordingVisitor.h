#pragma once

// A visitor that records the name of every visit operation it receives.

#include "document/items/ktItemVisitor.h"
#include "document/items/ktItems.h"

#include <string>
#include <vector>

struct RecordingVisitor : ktItemVisitor
{
    std::vector<std::string> calls;

    void VisitItem(ktItem&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitItem"); }
    void VisitAngleAnnotation(ktAngleAnnotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitAngleAnnotation"); }
    void VisitAngleBisectorConstraint(ktAngleBisectorConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitAngleBisectorConstraint"); }
    void VisitAngleConstraint(ktAngleConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitAngleConstraint"); }
    void VisitAngleMeasure(ktAngleMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitAngleMeasure"); }
    void VisitAppliedForce(ktAppliedForce&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitAppliedForce"); }
    void VisitAppliedTorque(ktAppliedTorque&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitAppliedTorque"); }
    void VisitArc(ktArc&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitArc"); }
    void VisitArcDistanceAnnotation(ktArcDistanceAnnotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitArcDistanceAnnotation"); }
    void VisitArcDistanceMeasure(ktArcDistanceMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitArcDistanceMeasure"); }
    void VisitAreaMeasure(ktAreaMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitAreaMeasure"); }
    void VisitCartesianFunction(ktCartesianFunction&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitCartesianFunction"); }
    void VisitConic(ktConic&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitConic"); }
    void VisitCircle(ktCircle&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitCircle"); }
    void VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitCircleRadiusAnnotation"); }
    void VisitCircleRadiusMeasure(ktCircleRadiusMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitCircleRadiusMeasure"); }
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitCircleRadiusConstraint"); }
    void VisitCongruenceAnnotation(ktCongruenceAnnotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitCongruenceAnnotation"); }
    void VisitCongruenceConstraint(ktCongruenceConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitCongruenceConstraint"); }
    void VisitCoordinateAnnotation(ktCoordinateAnnotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitCoordinateAnnotation"); }
    void VisitCoordinateConstraint(ktCoordinateConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitCoordinateConstraint"); }
    void VisitCoordinateMeasure(ktCoordinateMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitCoordinateMeasure"); }
    void VisitCurveApproximation(ktCurveApproximation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitCurveApproximation"); }
    void VisitDifferentialEquation(ktDifferentialEquation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitDifferentialEquation"); }
    void VisitDilation(ktDilation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitDilation"); }
    void VisitDirectionAnnotation(ktDirectionAnnotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitDirectionAnnotation"); }
    void VisitDirectionConstraint(ktDirectionConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitDirectionConstraint"); }
    void VisitDirectionMeasure(ktDirectionMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitDirectionMeasure"); }
    void VisitDistanceAnnotation(ktDistanceAnnotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitDistanceAnnotation"); }
    void VisitDistanceConstraint(ktDistanceConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitDistanceConstraint"); }
    void VisitDistanceMeasure(ktDistanceMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitDistanceMeasure"); }
    void VisitEnvelope(ktEnvelope&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitEnvelope"); }
    void VisitExpression(ktExpression&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitExpression"); }
    void VisitFunction(ktFunction&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitFunction"); }
    void VisitFunctionEquationConstraint(ktFunctionEquationConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitFunctionEquationConstraint"); }
    void VisitIncidence(ktIncidence&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitIncidence"); }
    void VisitExpressionAnnotation(ktExpressionAnnotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitExpressionAnnotation"); }
    void VisitLabel(ktLabel&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitLabel"); }
    void VisitLine(ktLine&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitLine"); }
    void VisitLineAxis(ktLineAxis&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitLineAxis"); }
    void VisitLineInfinite(ktLineInfinite&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitLineInfinite"); }
    void VisitLineSegment(ktLineSegment&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitLineSegment"); }
    void VisitLocus(ktLocus&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitLocus"); }
    void VisitEquationConstraint(ktEquationConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitEquationConstraint"); }
    void VisitEquationMeasure(ktEquationMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitEquationMeasure"); }
    void VisitMass(ktMass&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitMass"); }
    void VisitMath2D(ktMath2D&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitMath2D"); }
    void VisitMidpointConstraint(ktMidpointConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitMidpointConstraint"); }
    void VisitMoment(ktMoment&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitMoment"); }
    void VisitNgon(ktNgon&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitNgon"); }
    void VisitParallelAnnotation(ktParallelAnnotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitParallelAnnotation"); }
    void VisitParallelConstraint(ktParallelConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitParallelConstraint"); }
    void VisitParametricCurve(ktParametricCurve&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitParametricCurve"); }
    void VisitPerimeterMeasure(ktPerimeterMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitPerimeterMeasure"); }
    void VisitPerpendicularConstraint(ktPerpendicularConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitPerpendicularConstraint"); }
    void VisitPerpendicularAnnotation(ktPerpendicularAnnotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitPerpendicularAnnotation"); }
    void VisitPerpendicularBisectorConstraint(ktPerpendicularBisectorConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitPerpendicularBisectorConstraint"); }
    void VisitPicture(ktPicture&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitPicture"); }
    void VisitPinReactionMeasure(ktPinReactionMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitPinReactionMeasure"); }
    void VisitPlotBox(ktPlotBox&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitPlotBox"); }
    void VisitPoint(ktPoint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitPoint"); }
    void VisitPolarFunction(ktPolarFunction&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitPolarFunction"); }
    void VisitPolygon(ktPolygon&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitPolygon"); }
    void VisitPointProportional(ktPointProportional&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitPointProportional"); }
    void VisitReactionForceMeasure(ktReactionForceMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitReactionForceMeasure"); }
    void VisitReflection(ktReflection&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitReflection"); }
    void VisitResultantAcceleration(ktResultantAcceleration&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitResultantAcceleration"); }
    void VisitRotation(ktRotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitRotation"); }
    void VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitSpringDamperActuatorLinear"); }
    void VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitSpringDamperActuatorRotational"); }
    void VisitTableBox(ktTableBox&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitTableBox"); }
    void VisitTangency(ktTangency&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitTangency"); }
    void VisitText(ktText&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitText"); }
    void VisitTranslation(ktTranslation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitTranslation"); }
    void VisitVector(ktVector&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitVector"); }
    void VisitVectorCoefficientAnnotation(ktVectorCoefficientAnnotation&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitVectorCoefficientAnnotation"); }
    void VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitVectorCoefficientMeasure"); }
    void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitVectorCoefficientConstraint"); }
    void VisitVelocityAcceleration(ktVelocityAcceleration&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitVelocityAcceleration"); }
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure&, const std::weak_ptr<ktItem>&) override { calls.push_back("VisitVelocityAccelerationMeasure"); }
};
