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
KT_ITEM_ROW(ktAngleAnnotation, VisitAngleAnnotation, DisplayKind::Annotation, Annotation, None, T("angle"))
KT_ITEM_ROW(ktAngleConstraint, VisitAngleConstraint, DisplayKind::Constraint, Constraint, Valued, T("angle"))
KT_ITEM_ROW(ktAngleMeasure, VisitAngleMeasure, DisplayKind::Calculation, Measurement, None, T("angle"))
KT_ITEM_ROW(ktAngleBisectorConstraint, VisitAngleBisectorConstraint, DisplayKind::Constraint, Constraint, Plain, T("angle bisector"))
KT_ITEM_ROW(ktAppliedForce, VisitAppliedForce, DisplayKind::MechanicsInput, Other, None, T("applied force"))
KT_ITEM_ROW(ktAppliedTorque, VisitAppliedTorque, DisplayKind::MechanicsInput, Other, None, T("applied torque"))

KT_ITEM_ROW(ktArc, VisitArc, DisplayKind::Line, Arc, None, wxString("arc"))
KT_ROW_NAME(ktDistance, T("distance"))
KT_ITEM_ROW(ktDistanceAnnotation, VisitDistanceAnnotation, DisplayKind::Annotation, Annotation, None, T("distance"))
KT_ITEM_ROW(ktDistanceConstraint, VisitDistanceConstraint, DisplayKind::Constraint, Constraint, Valued, T("distance"))
KT_ITEM_ROW(ktDistanceMeasure, VisitDistanceMeasure, DisplayKind::Calculation, Measurement, None, T("distance"))
KT_ITEM_ROW_NOT_VISITED(ktSystemVariableDistance, DisplayKind::SystemVariable, Other, None, T("distance"))
KT_ROW_NAME(ktArcDistance, T("arc measure"))
KT_ITEM_ROW(ktArcDistanceAnnotation, VisitArcDistanceAnnotation, DisplayKind::Annotation, Annotation, None, T("arc measure"))
KT_ITEM_ROW(ktArcDistanceMeasure, VisitArcDistanceMeasure, DisplayKind::Calculation, Measurement, None, T("arc measure"))
KT_ROW_KIND(ktAreaPerimeterMeasure, DisplayKind::Calculation) KT_ROW_CATEGORY(ktAreaPerimeterMeasure, Measurement)
KT_ITEM_ROW(ktAreaMeasure, VisitAreaMeasure, DisplayKind::Calculation, Measurement, None, T("area"))
KT_ITEM_ROW(ktPerimeterMeasure, VisitPerimeterMeasure, DisplayKind::Calculation, Measurement, None, T("perimeter"))
KT_ITEM_ROW(ktFunction, VisitFunction, DisplayKind::Curve, LineOrCurve, None, T("function"))
KT_ITEM_ROW(ktCartesianFunction, VisitCartesianFunction, DisplayKind::Curve, LineOrCurve, None, T("cartesian function"))
KT_ITEM_ROW(ktParametricCurve, VisitParametricCurve, DisplayKind::Curve, LineOrCurve, None, T("parametric curve"))
KT_ITEM_ROW(ktPolarFunction, VisitPolarFunction, DisplayKind::Curve, LineOrCurve, None, T("polar function"))
KT_ITEM_ROW(ktLocus, VisitLocus, DisplayKind::Curve, LineOrCurve, None, T("locus"))
KT_ITEM_ROW(ktCircle, VisitCircle, DisplayKind::Circle, Figure, None, T("circle"))
KT_ROW_NAME(ktCircleRadius, T("circle radius"))
KT_ITEM_ROW(ktCircleRadiusAnnotation, VisitCircleRadiusAnnotation, DisplayKind::Annotation, Annotation, None, T("circle radius"))
KT_ITEM_ROW(ktCircleRadiusConstraint, VisitCircleRadiusConstraint, DisplayKind::Constraint, Constraint, Valued, T("circle radius"))
KT_ITEM_ROW(ktCircleRadiusMeasure, VisitCircleRadiusMeasure, DisplayKind::Calculation, Measurement, None, T("circle radius"))
KT_ITEM_ROW_NOT_VISITED(ktSystemVariableCircleRadius, DisplayKind::SystemVariable, Other, None, T("circle radius"))
KT_ITEM_ROW(ktCongruenceAnnotation, VisitCongruenceAnnotation, DisplayKind::Annotation, Annotation, None, T("congruence annotation"))
KT_ITEM_ROW(ktCongruenceConstraint, VisitCongruenceConstraint, DisplayKind::Constraint, Point, Plain, T("congruence"))
KT_ITEM_ROW(ktParallelAnnotation, VisitParallelAnnotation, DisplayKind::Annotation, Annotation, None, T("parallel annotation"))
KT_ITEM_ROW(ktParallelConstraint, VisitParallelConstraint, DisplayKind::Constraint, Point, Plain, T("parallel"))
KT_ITEM_ROW(ktConic, VisitConic, ConicDisplayKind(), Figure, None, T("conic"))
KT_ROW_NAME(ktCoordinate, T("coordinate"))
KT_ITEM_ROW(ktCoordinateAnnotation, VisitCoordinateAnnotation, DisplayKind::Annotation, Annotation, None, T("coordinate"))
KT_ITEM_ROW(ktCoordinateConstraint, VisitCoordinateConstraint, DisplayKind::Constraint, Constraint, Valued, T("coordinate"))
KT_ITEM_ROW(ktCoordinateMeasure, VisitCoordinateMeasure, DisplayKind::Calculation, Measurement, None, T("coordinate"))
KT_ITEM_ROW_NOT_VISITED(ktSystemVariableCoordinate, DisplayKind::SystemVariable, Other, None, T("coordinate"))
KT_ROW_KIND(ktPolyLineCollection, DisplayKind::Constraint) KT_ROW_CATEGORY(ktPolyLineCollection, PolyLines)
KT_ITEM_ROW(ktCurveApproximation, VisitCurveApproximation, DisplayKind::Constraint, PolyLines, None, T("Curve Approximate"))
KT_ITEM_ROW(ktNgon, VisitNgon, DisplayKind::Constraint, Figure, None, T("N-gon"))
KT_ITEM_ROW(ktDifferentialEquation, VisitDifferentialEquation, DisplayKind::MechanicsOutput, Measurement, None, T("differential_equation"))
KT_ROW_KIND(ktTransform, DisplayKind::Constraint) KT_ROW_CATEGORY(ktTransform, Constraint) KT_ROW_CONSTRAINT(ktTransform, Plain)
KT_ITEM_ROW(ktDilation, VisitDilation, DisplayKind::Constraint, Constraint, Plain, T("dilation"))
KT_ITEM_ROW(ktReflection, VisitReflection, DisplayKind::Constraint, Constraint, Plain, T("reflection"))
KT_ITEM_ROW(ktRotation, VisitRotation, DisplayKind::Constraint, Constraint, Plain, T("rotation"))
KT_ITEM_ROW(ktTranslation, VisitTranslation, DisplayKind::Constraint, Constraint, Plain, T("translation"))
KT_ROW_NAME(ktDirection, DirectionName())
KT_ITEM_ROW(ktDirectionAnnotation, VisitDirectionAnnotation, DisplayKind::Annotation, Annotation, None, DirectionName())
KT_ITEM_ROW(ktDirectionConstraint, VisitDirectionConstraint, DisplayKind::Constraint, Constraint, Valued, DirectionName())
KT_ITEM_ROW(ktDirectionMeasure, VisitDirectionMeasure, DisplayKind::Calculation, Measurement, None, DirectionName())
KT_ITEM_ROW_NOT_VISITED(ktSystemVariableDirection, DisplayKind::SystemVariable, Other, None, DirectionName())
KT_ITEM_ROW(ktEnvelope, VisitEnvelope, DisplayKind::Trace, Other, None, T("Envelope"))
KT_ROW_NAME(ktEquation, T("equation"))
KT_ITEM_ROW(ktEquationConstraint, VisitEquationConstraint, DisplayKind::Constraint, Constraint, Valued, T("equation"))
KT_ITEM_ROW(ktEquationMeasure, VisitEquationMeasure, DisplayKind::Calculation, Measurement, None, T("equation"))
KT_ITEM_ROW(ktFunctionEquationMeasure, VisitEquationMeasure, DisplayKind::Calculation, Measurement, None, T("equation"))

KT_ITEM_ROW(ktFunctionEquationConstraint, VisitFunctionEquationConstraint, DisplayKind::Constraint, Constraint, Valued, T("function equation"))
KT_ITEM_ROW(ktCartesianFunctionEquationConstraint, VisitFunctionEquationConstraint, DisplayKind::Constraint, Constraint, Valued, T("function equation"))
KT_ITEM_ROW(ktParametricFunctionEquationConstraint, VisitFunctionEquationConstraint, DisplayKind::Constraint, Constraint, Valued, T("function equation"))
KT_ITEM_ROW(ktPolarFunctionEquationConstraint, VisitFunctionEquationConstraint, DisplayKind::Constraint, Constraint, Valued, T("function equation"))
KT_ITEM_ROW(ktExpressionAnnotation, VisitExpressionAnnotation, DisplayKind::AnnotationExpression, Annotation, None, T("annotation expression"))
KT_ITEM_ROW(ktExpression, VisitExpression, DisplayKind::Expression, Annotation, None, T("expression"))
KT_ITEM_ROW(ktIncidence, VisitIncidence, DisplayKind::Constraint, Constraint, Plain, T("incidence"))
KT_ITEM_ROW(ktTempIncidence, VisitIncidence, DisplayKind::Constraint, Constraint, Plain, T("incidence"))
KT_ITEM_ROW(ktLabel, VisitLabel, DisplayKind::Label, Label, None, T("label"))
KT_ITEM_ROW(ktMass, VisitMass, DisplayKind::MechanicsInput, Other, None, T("mass"))
KT_ITEM_ROW(ktMath2D, VisitMath2D, DisplayKind::Expression, Annotation, None, T("math item"))
KT_ITEM_ROW(ktMoment, VisitMoment, DisplayKind::MechanicsInput, Other, None, T("moment object"))
KT_ROW_KIND(ktSpringDamperActuator, DisplayKind::MechanicsInput) KT_ROW_NAME(ktSpringDamperActuator, T("spring damper actuator"))
KT_ITEM_ROW(ktSpringDamperActuatorLinear, VisitSpringDamperActuatorLinear, DisplayKind::MechanicsInput, Other, None, T("spring damper actuator linear"))
KT_ITEM_ROW(ktSpringDamperActuatorRotational, VisitSpringDamperActuatorRotational, DisplayKind::MechanicsInput, Other, None, T("spring damper actuator rotational"))
KT_ITEM_ROW(ktVelocityAcceleration, VisitVelocityAcceleration, DisplayKind::MechanicsInput, Other, None, T("velocity acceleration"))
KT_ROW_KIND(ktMechanicsMeasure, DisplayKind::MechanicsOutput) KT_ROW_CATEGORY(ktMechanicsMeasure, Measurement)
KT_ITEM_ROW(ktPinReactionMeasure, VisitPinReactionMeasure, DisplayKind::MechanicsOutput, Measurement, None, T("pin force"))
KT_ITEM_ROW(ktReactionForceMeasure, VisitReactionForceMeasure, DisplayKind::MechanicsOutput, Measurement, None, T("reaction force"))
KT_ITEM_ROW(ktResultantAcceleration, VisitResultantAcceleration, DisplayKind::MechanicsOutput, Other, None, T("velocity "))
KT_ITEM_ROW(ktVelocityAccelerationMeasure, VisitVelocityAccelerationMeasure, DisplayKind::MechanicsOutput, Other, None, T("velocity / acceleration"))
KT_ITEM_ROW(ktMidpointConstraint, VisitMidpointConstraint, DisplayKind::Constraint, Constraint, Plain, T("midpoint"))
KT_ITEM_ROW(ktPerpendicularBisectorConstraint, VisitPerpendicularBisectorConstraint, DisplayKind::Constraint, Constraint, Plain, T("perpendicular bisector"))
KT_ITEM_ROW(ktTangency, VisitTangency, DisplayKind::Constraint, Constraint, Plain, T("tangency"))
KT_ROW_NAME(ktPerpendicular, T("perpendicular"))
KT_ITEM_ROW(ktPerpendicularAnnotation, VisitPerpendicularAnnotation, DisplayKind::Annotation, Annotation, None, T("perpendicular annotation"))
KT_ITEM_ROW(ktPerpendicularConstraint, VisitPerpendicularConstraint, DisplayKind::Constraint, Constraint, Plain, T("perpendicular constraint"))

KT_ITEM_ROW(ktPicture, VisitPicture, DisplayKind::Picture, Figure, None, T("picture"))
KT_ITEM_ROW(ktPlotBox, VisitPlotBox, DisplayKind::Plots, Other, None, T("plot"))
KT_ITEM_ROW(ktTableBox, VisitTableBox, DisplayKind::Table, Other, None, T("table"))
KT_ITEM_ROW(ktText, VisitText, DisplayKind::Text, Figure, None, T("text"))
KT_ITEM_ROW(ktPointProportional, VisitPointProportional, DisplayKind::Constraint, Constraint, Valued, T("point proportional"))
KT_ITEM_ROW(ktSystemVariablePointProportional, VisitPointProportional, DisplayKind::SystemVariable, Constraint, Valued, T("point proportional"))
KT_ITEM_ROW(ktPolygon, VisitPolygon, DisplayKind::Polygon, Figure, None, T("polygon"))
KT_ROW_NAME(ktVectorCoefficient, T("coefficient"))
KT_ITEM_ROW(ktVectorCoefficientAnnotation, VisitVectorCoefficientAnnotation, DisplayKind::Annotation, Annotation, None, T("coefficient"))
KT_ITEM_ROW(ktVectorCoefficientConstraint, VisitVectorCoefficientConstraint, DisplayKind::Constraint, Constraint, Valued, T("coefficient"))
KT_ITEM_ROW(ktVectorCoefficientMeasure, VisitVectorCoefficientMeasure, DisplayKind::Calculation, Measurement, None, T("Coefficient measure"))
KT_ITEM_ROW(ktPoint, VisitPoint, DisplayKind::Point, Point, None, T("point"))
KT_ITEM_ROW(ktLine, VisitLine, DisplayKind::Line, LineOrCurve, None, wxString())
KT_ITEM_ROW(ktLineAxis, VisitLineAxis, DisplayKind::Axes, AxisLine, None, wxString("axis line"))
KT_ITEM_ROW(ktLineInfinite, VisitLineInfinite, DisplayKind::Line, LineOrCurve, None, T("infinite line"))
KT_ITEM_ROW(ktLineSegment, VisitLineSegment, DisplayKind::Line, LineOrCurve, None, T("line segment"))
KT_ITEM_ROW(ktSystemVariableLine, VisitLineSegment, DisplayKind::SystemVariable, LineOrCurve, None, T("line segment"))
KT_ITEM_ROW(ktVector, VisitVector, DisplayKind::Vector, LineOrCurve, None, T("vector"))
KT_ROW_KIND(ktMultiConstraintBase, DisplayKind::Constraint) KT_ROW_CATEGORY(ktMultiConstraintBase, Point) KT_ROW_CONSTRAINT(ktMultiConstraintBase, Plain)
