// The class table: one row per item class with the answers that are constant for the class:
// the visit operation its Accept calls (none for the system-variable items, which no visitor
// sees), its display kind, category, constraint kind and type name. Abstract classes give
// only what they fix. Type names are translated, except "arc" and "axis line".

#include "document/items/ktItemVisitor.h"
#include "document/items/ktItems.h"

#include <wx/translation.h>

namespace
{
wxString T(const char* text)
{
    return wxGetTranslation(text);
}
} // namespace

#define KT_ROW_KIND(Class, kind)                                                            \
    ktDisplayKind Class::GetDisplayKind() const { return kind; }
#define KT_ROW_CATEGORY(Class, category)                                                    \
    int Class::GetCategory() const { return ktItemCategory::category; }
#define KT_ROW_CONSTRAINT(Class, constraintKind)                                            \
    int Class::GetConstraintKind() const { return ktConstraintKind::constraintKind; }
#define KT_ROW_NAME(Class, name)                                                            \
    wxString Class::GetTypeName() const { return name; }
#define KT_ROW_ACCEPT(Class, visit)                                                         \
    void Class::Accept(ktItemVisitor& visitor, const std::weak_ptr<ktItem>& handle)          \
    {                                                                                       \
        visitor.visit(*this, handle);                                                       \
    }
#define KT_ITEM_ROW(Class, visit, kind, category, constraintKind, name)                     \
    KT_ROW_ACCEPT(Class, visit)                                                             \
    KT_ROW_KIND(Class, kind)                                                                \
    KT_ROW_CATEGORY(Class, category)                                                        \
    KT_ROW_CONSTRAINT(Class, constraintKind)                                                \
    KT_ROW_NAME(Class, name)

// The system-variable items are never visited.
#define KT_ITEM_ROW_NOT_VISITED(Class, kind, category, constraintKind, name)                 \
    void Class::Accept(ktItemVisitor&, const std::weak_ptr<ktItem>&) {}                       \
    KT_ROW_KIND(Class, kind)                                                                \
    KT_ROW_CATEGORY(Class, category)                                                        \
    KT_ROW_CONSTRAINT(Class, constraintKind)                                                \
    KT_ROW_NAME(Class, name)

KT_ROW_NAME(ktAngle, T("angle"))
KT_ITEM_ROW(ktAngleAnnotation, VisitAngleAnnotation, 25, Annotation, None, T("angle"))
KT_ITEM_ROW(ktAngleConstraint, VisitAngleConstraint, 3, Constraint, Valued, T("angle"))
KT_ITEM_ROW(ktAngleMeasure, VisitAngleMeasure, 4, Measurement, None, T("angle"))
KT_ITEM_ROW(ktAngleBisectorConstraint, VisitAngleBisectorConstraint, 3, Constraint, Plain, T("angle bisector"))
KT_ITEM_ROW(ktAppliedForce, VisitAppliedForce, 34, Other, None, T("applied force"))
KT_ITEM_ROW(ktAppliedTorque, VisitAppliedTorque, 34, Other, None, T("applied torque"))

KT_ITEM_ROW(ktArc, VisitArc, 1, Arc, None, wxString("arc"))
KT_ROW_NAME(ktDistance, T("distance"))
KT_ITEM_ROW(ktDistanceAnnotation, VisitDistanceAnnotation, 25, Annotation, None, T("distance"))
KT_ITEM_ROW(ktDistanceConstraint, VisitDistanceConstraint, 3, Constraint, Valued, T("distance"))
KT_ITEM_ROW(ktDistanceMeasure, VisitDistanceMeasure, 4, Measurement, None, T("distance"))
KT_ITEM_ROW_NOT_VISITED(ktSystemVariableDistance, 24, Other, None, T("distance"))
KT_ROW_NAME(ktArcDistance, T("arc measure"))
KT_ITEM_ROW(ktArcDistanceAnnotation, VisitArcDistanceAnnotation, 25, Annotation, None, T("arc measure"))
KT_ITEM_ROW(ktArcDistanceMeasure, VisitArcDistanceMeasure, 4, Measurement, None, T("arc measure"))
KT_ROW_KIND(ktAreaPerimeterMeasure, 4) KT_ROW_CATEGORY(ktAreaPerimeterMeasure, Measurement)
KT_ITEM_ROW(ktAreaMeasure, VisitAreaMeasure, 4, Measurement, None, T("area"))
KT_ITEM_ROW(ktPerimeterMeasure, VisitPerimeterMeasure, 4, Measurement, None, T("perimeter"))
KT_ITEM_ROW(ktFunction, VisitFunction, 18, LineOrCurve, None, T("function"))
KT_ITEM_ROW(ktCartesianFunction, VisitCartesianFunction, 18, LineOrCurve, None, T("cartesian function"))
KT_ITEM_ROW(ktParametricCurve, VisitParametricCurve, 18, LineOrCurve, None, T("parametric curve"))
KT_ITEM_ROW(ktPolarFunction, VisitPolarFunction, 18, LineOrCurve, None, T("polar function"))
KT_ITEM_ROW(ktLocus, VisitLocus, 18, LineOrCurve, None, T("locus"))
KT_ITEM_ROW(ktCircle, VisitCircle, 30, Figure, None, T("circle"))
KT_ROW_NAME(ktCircleRadius, T("circle radius"))
KT_ITEM_ROW(ktCircleRadiusAnnotation, VisitCircleRadiusAnnotation, 25, Annotation, None, T("circle radius"))
KT_ITEM_ROW(ktCircleRadiusConstraint, VisitCircleRadiusConstraint, 3, Constraint, Valued, T("circle radius"))
KT_ITEM_ROW(ktCircleRadiusMeasure, VisitCircleRadiusMeasure, 4, Measurement, None, T("circle radius"))
KT_ITEM_ROW_NOT_VISITED(ktSystemVariableCircleRadius, 24, Other, None, T("circle radius"))
KT_ITEM_ROW(ktCongruenceAnnotation, VisitCongruenceAnnotation, 25, Annotation, None, T("congruence annotation"))
KT_ITEM_ROW(ktCongruenceConstraint, VisitCongruenceConstraint, 3, Point, Plain, T("congruence"))
KT_ITEM_ROW(ktParallelAnnotation, VisitParallelAnnotation, 25, Annotation, None, T("parallel annotation"))
KT_ITEM_ROW(ktParallelConstraint, VisitParallelConstraint, 3, Point, Plain, T("parallel"))
KT_ITEM_ROW(ktConic, VisitConic, ConicDisplayKind(), Figure, None, T("conic"))
KT_ROW_NAME(ktCoordinate, T("coordinate"))
KT_ITEM_ROW(ktCoordinateAnnotation, VisitCoordinateAnnotation, 25, Annotation, None, T("coordinate"))
KT_ITEM_ROW(ktCoordinateConstraint, VisitCoordinateConstraint, 3, Constraint, Valued, T("coordinate"))
KT_ITEM_ROW(ktCoordinateMeasure, VisitCoordinateMeasure, 4, Measurement, None, T("coordinate"))
KT_ITEM_ROW_NOT_VISITED(ktSystemVariableCoordinate, 24, Other, None, T("coordinate"))
KT_ROW_KIND(ktPolyLineCollection, 3) KT_ROW_CATEGORY(ktPolyLineCollection, PolyLines)
KT_ITEM_ROW(ktCurveApproximation, VisitCurveApproximation, 3, PolyLines, None, T("Curve Approximate"))
KT_ITEM_ROW(ktNgon, VisitNgon, 3, Figure, None, T("N-gon"))
KT_ITEM_ROW(ktDifferentialEquation, VisitDifferentialEquation, 35, Measurement, None, T("differential_equation"))
KT_ROW_KIND(ktTransform, 3) KT_ROW_CATEGORY(ktTransform, Constraint) KT_ROW_CONSTRAINT(ktTransform, Plain)
KT_ITEM_ROW(ktDilation, VisitDilation, 3, Constraint, Plain, T("dilation"))
KT_ITEM_ROW(ktReflection, VisitReflection, 3, Constraint, Plain, T("reflection"))
KT_ITEM_ROW(ktRotation, VisitRotation, 3, Constraint, Plain, T("rotation"))
KT_ITEM_ROW(ktTranslation, VisitTranslation, 3, Constraint, Plain, T("translation"))
KT_ROW_NAME(ktDirection, DirectionName())
KT_ITEM_ROW(ktDirectionAnnotation, VisitDirectionAnnotation, 25, Annotation, None, DirectionName())
KT_ITEM_ROW(ktDirectionConstraint, VisitDirectionConstraint, 3, Constraint, Valued, DirectionName())
KT_ITEM_ROW(ktDirectionMeasure, VisitDirectionMeasure, 4, Measurement, None, DirectionName())
KT_ITEM_ROW_NOT_VISITED(ktSystemVariableDirection, 24, Other, None, DirectionName())
KT_ITEM_ROW(ktEnvelope, VisitEnvelope, 21, Other, None, T("Envelope"))
KT_ROW_NAME(ktEquation, T("equation"))
KT_ITEM_ROW(ktEquationConstraint, VisitEquationConstraint, 3, Constraint, Valued, T("equation"))
KT_ITEM_ROW(ktEquationMeasure, VisitEquationMeasure, 4, Measurement, None, T("equation"))
KT_ITEM_ROW(ktFunctionEquationMeasure, VisitEquationMeasure, 4, Measurement, None, T("equation"))

KT_ITEM_ROW(ktFunctionEquationConstraint, VisitFunctionEquationConstraint, 3, Constraint, Valued, T("function equation"))
KT_ITEM_ROW(ktCartesianFunctionEquationConstraint, VisitFunctionEquationConstraint, 3, Constraint, Valued, T("function equation"))
KT_ITEM_ROW(ktParametricFunctionEquationConstraint, VisitFunctionEquationConstraint, 3, Constraint, Valued, T("function equation"))
KT_ITEM_ROW(ktPolarFunctionEquationConstraint, VisitFunctionEquationConstraint, 3, Constraint, Valued, T("function equation"))
KT_ITEM_ROW(ktExpressionAnnotation, VisitExpressionAnnotation, 26, Annotation, None, T("annotation expression"))
KT_ITEM_ROW(ktExpression, VisitExpression, 5, Annotation, None, T("expression"))
KT_ITEM_ROW(ktIncidence, VisitIncidence, 3, Constraint, Plain, T("incidence"))
KT_ITEM_ROW(ktTempIncidence, VisitIncidence, 3, Constraint, Plain, T("incidence"))
KT_ITEM_ROW(ktLabel, VisitLabel, 8, Label, None, T("label"))
KT_ITEM_ROW(ktMass, VisitMass, 34, Other, None, T("mass"))
KT_ITEM_ROW(ktMoment, VisitMoment, 34, Other, None, T("moment object"))
KT_ROW_KIND(ktSpringDamperActuator, 34) KT_ROW_NAME(ktSpringDamperActuator, T("spring damper actuator"))
KT_ITEM_ROW(ktSpringDamperActuatorLinear, VisitSpringDamperActuatorLinear, 34, Other, None, T("spring damper actuator linear"))
KT_ITEM_ROW(ktSpringDamperActuatorRotational, VisitSpringDamperActuatorRotational, 34, Other, None, T("spring damper actuator rotational"))
KT_ITEM_ROW(ktVelocityAcceleration, VisitVelocityAcceleration, 34, Other, None, T("velocity acceleration"))
KT_ROW_KIND(ktMechanicsMeasure, 35) KT_ROW_CATEGORY(ktMechanicsMeasure, Measurement)
KT_ITEM_ROW(ktPinReactionMeasure, VisitPinReactionMeasure, 35, Measurement, None, T("pin force"))
KT_ITEM_ROW(ktReactionForceMeasure, VisitReactionForceMeasure, 35, Measurement, None, T("reaction force"))
KT_ITEM_ROW(ktResultantAcceleration, VisitResultantAcceleration, 35, Other, None, T("velocity "))
KT_ITEM_ROW(ktVelocityAccelerationMeasure, VisitVelocityAccelerationMeasure, 35, Other, None, T("velocity / acceleration"))
KT_ITEM_ROW(ktMidpointConstraint, VisitMidpointConstraint, 3, Constraint, Plain, T("midpoint"))
KT_ITEM_ROW(ktPerpendicularBisectorConstraint, VisitPerpendicularBisectorConstraint, 3, Constraint, Plain, T("perpendicular bisector"))
KT_ITEM_ROW(ktTangency, VisitTangency, 3, Constraint, Plain, T("tangency"))
KT_ROW_NAME(ktPerpendicular, T("perpendicular"))
KT_ITEM_ROW(ktPerpendicularAnnotation, VisitPerpendicularAnnotation, 25, Annotation, None, T("perpendicular annotation"))
KT_ITEM_ROW(ktPerpendicularConstraint, VisitPerpendicularConstraint, 3, Constraint, Plain, T("perpendicular constraint"))

KT_ITEM_ROW(ktPicture, VisitPicture, 22, Figure, None, T("picture"))
KT_ITEM_ROW(ktPlotBox, VisitPlotBox, 31, Other, None, T("plot"))
KT_ITEM_ROW(ktTableBox, VisitTableBox, 32, Other, None, T("table"))
KT_ITEM_ROW(ktText, VisitText, 6, Figure, None, T("text"))
KT_ITEM_ROW(ktPointProportional, VisitPointProportional, 3, Constraint, Valued, T("point proportional"))
KT_ITEM_ROW(ktSystemVariablePointProportional, VisitPointProportional, 24, Constraint, Valued, T("point proportional"))
KT_ITEM_ROW(ktPolygon, VisitPolygon, 2, Figure, None, T("polygon"))
KT_ROW_NAME(ktVectorCoefficient, T("coefficient"))
KT_ITEM_ROW(ktVectorCoefficientAnnotation, VisitVectorCoefficientAnnotation, 25, Annotation, None, T("coefficient"))
KT_ITEM_ROW(ktVectorCoefficientConstraint, VisitVectorCoefficientConstraint, 3, Constraint, Valued, T("coefficient"))
KT_ITEM_ROW(ktVectorCoefficientMeasure, VisitVectorCoefficientMeasure, 4, Measurement, None, T("Coefficient measure"))
KT_ITEM_ROW(ktPoint, VisitPoint, 0, Point, None, T("point"))
KT_ITEM_ROW(ktLine, VisitLine, 1, LineOrCurve, None, wxString())
KT_ITEM_ROW(ktLineAxis, VisitLineAxis, 11, AxisLine, None, wxString("axis line"))
KT_ITEM_ROW(ktLineInfinite, VisitLineInfinite, 1, LineOrCurve, None, T("infinite line"))
KT_ITEM_ROW(ktLineSegment, VisitLineSegment, 1, LineOrCurve, None, T("line segment"))
KT_ITEM_ROW(ktSystemVariableLine, VisitLineSegment, 24, LineOrCurve, None, T("line segment"))
KT_ITEM_ROW(ktVector, VisitVector, 33, LineOrCurve, None, T("vector"))
KT_ROW_KIND(ktMultiConstraintBase, 3) KT_ROW_CATEGORY(ktMultiConstraintBase, Point) KT_ROW_CONSTRAINT(ktMultiConstraintBase, Plain)
