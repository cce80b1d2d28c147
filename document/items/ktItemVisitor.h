#pragma once

// The double dispatch through which the document, its refresh walks, the finders, the views
// and the generators act on items without testing their classes. An item hands itself to a
// visitor through ktItem::Accept, which calls the one operation below that belongs to its
// class; an operation a visitor does not override hands the item on to VisitItem, except
// that the axis, the infinite line and the segment go to VisitLine first, so a visitor
// overriding VisitLine sees every straight item (but a vector only if its own VisitVector
// forwards there).
//
// Every operation receives the item as its concrete class and the weak handle the walker
// made for the call, so a visitor can keep or compare items without keeping them alive.
// Visitors are built on the stack or as members and destroyed by their own static type:
// there is deliberately no virtual destructor here.

#include <memory>

class ktItem;
class ktAngleAnnotation;
class ktAngleBisectorConstraint;
class ktAngleConstraint;
class ktAngleMeasure;
class ktAppliedForce;
class ktAppliedTorque;
class ktArc;
class ktArcDistanceAnnotation;
class ktArcDistanceMeasure;
class ktAreaMeasure;
class ktCartesianFunction;
class ktConic;
class ktCircle;
class ktCircleRadiusAnnotation;
class ktCircleRadiusMeasure;
class ktCircleRadiusConstraint;
class ktCongruenceAnnotation;
class ktCongruenceConstraint;
class ktCoordinateAnnotation;
class ktCoordinateConstraint;
class ktCoordinateMeasure;
class ktCurveApproximation;
class ktDifferentialEquation;
class ktDilation;
class ktDirectionAnnotation;
class ktDirectionConstraint;
class ktDirectionMeasure;
class ktDistanceAnnotation;
class ktDistanceConstraint;
class ktDistanceMeasure;
class ktEnvelope;
class ktExpression;
class ktFunction;
class ktFunctionEquationConstraint;
class ktIncidence;
class ktExpressionAnnotation;
class ktLabel;
class ktLine;
class ktLineAxis;
class ktLineInfinite;
class ktLineSegment;
class ktLocus;
class ktEquationConstraint;
class ktEquationMeasure;
class ktMass;
class ktMath2D;
class ktMidpointConstraint;
class ktMoment;
class ktNgon;
class ktParallelAnnotation;
class ktParallelConstraint;
class ktParametricCurve;
class ktPerimeterMeasure;
class ktPerpendicularConstraint;
class ktPerpendicularAnnotation;
class ktPerpendicularBisectorConstraint;
class ktPicture;
class ktPinReactionMeasure;
class ktPlotBox;
class ktPoint;
class ktPolarFunction;
class ktPolygon;
class ktPointProportional;
class ktReactionForceMeasure;
class ktReflection;
class ktResultantAcceleration;
class ktRotation;
class ktSpringDamperActuatorLinear;
class ktSpringDamperActuatorRotational;
class ktTableBox;
class ktTangency;
class ktText;
class ktTranslation;
class ktVector;
class ktVectorCoefficientAnnotation;
class ktVectorCoefficientMeasure;
class ktVectorCoefficientConstraint;
class ktVelocityAcceleration;
class ktVelocityAccelerationMeasure;

class ktItemVisitor
{
public:
    // Does nothing: a visitor that treats every item alike overrides only this.
    virtual void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle);

    virtual void VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitAngleBisectorConstraint(ktAngleBisectorConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitAppliedForce(ktAppliedForce& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitAppliedTorque(ktAppliedTorque& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitArc(ktArc& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitArcDistanceMeasure(ktArcDistanceMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitConic(ktConic& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitCongruenceAnnotation(ktCongruenceAnnotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitCongruenceConstraint(ktCongruenceConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitCoordinateAnnotation(ktCoordinateAnnotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitCurveApproximation(ktCurveApproximation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitDifferentialEquation(ktDifferentialEquation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitDilation(ktDilation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitDirectionAnnotation(ktDirectionAnnotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitDirectionMeasure(ktDirectionMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitFunctionEquationConstraint(ktFunctionEquationConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitExpressionAnnotation(ktExpressionAnnotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitLine(ktLine& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitLineInfinite(ktLineInfinite& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitEquationConstraint(ktEquationConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitMass(ktMass& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitMath2D(ktMath2D& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitMidpointConstraint(ktMidpointConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitMoment(ktMoment& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitParallelAnnotation(ktParallelAnnotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitParallelConstraint(ktParallelConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitPerpendicularConstraint(ktPerpendicularConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitPerpendicularAnnotation(ktPerpendicularAnnotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitPerpendicularBisectorConstraint(ktPerpendicularBisectorConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitPicture(ktPicture& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitPlotBox(ktPlotBox& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitPolygon(ktPolygon& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitReactionForceMeasure(ktReactionForceMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitReflection(ktReflection& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitRotation(ktRotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitTableBox(ktTableBox& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitTangency(ktTangency& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitText(ktText& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitTranslation(ktTranslation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitVectorCoefficientAnnotation(ktVectorCoefficientAnnotation& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitVelocityAcceleration(ktVelocityAcceleration& item, const std::weak_ptr<ktItem>& handle);
    virtual void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item, const std::weak_ptr<ktItem>& handle);

protected:
    ktItemVisitor() = default;
    ktItemVisitor(const ktItemVisitor&) = default;
    ktItemVisitor& operator=(const ktItemVisitor&) = default;
    ~ktItemVisitor() = default;
};
