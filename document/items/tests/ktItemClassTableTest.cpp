#include "RecordingVisitor.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace file_ktItemClassTableTest {

namespace
{
template <class Item>
std::function<std::shared_ptr<ktItem>()> Make()
{
    return [] { return std::make_shared<Item>(); };
}
} // namespace

TEST(ItemClassTable, EachClassAnswersItsRow)
{
    const struct
    {
        const char* name;
        std::function<std::shared_ptr<ktItem>()> make;
        const char* visit;
        int kind, category, constraintKind;
        const char* typeName;
    } rows[] = {
        {"ktAngleConstraint", Make<ktAngleConstraint>(), "VisitAngleConstraint", 3, 7, 2, "angle"},
        {"ktAngleMeasure", Make<ktAngleMeasure>(), "VisitAngleMeasure", 4, 9, 0, "angle"},
        {"ktAngleBisectorConstraint", Make<ktAngleBisectorConstraint>(), "VisitAngleBisectorConstraint", 3, 7, 1,
         "angle bisector"},
        {"ktArc", Make<ktArc>(), "VisitArc", 1, 5, 0, "arc"},
        {"ktAreaMeasure", Make<ktAreaMeasure>(), "VisitAreaMeasure", 4, 9, 0, "area"},
        {"ktCircle", Make<ktCircle>(), "VisitCircle", 30, 10, 0, "circle"},
        {"ktCircleRadiusAnnotation", Make<ktCircleRadiusAnnotation>(), "VisitCircleRadiusAnnotation", 25, 8, 0,
         "circle radius"},
        {"ktCongruenceConstraint", [] { return std::make_shared<ktCongruenceConstraint>(KRGObject()); },
         "VisitCongruenceConstraint", 3, 1, 1, "congruence"},
        {"ktCurveApproximation", Make<ktCurveApproximation>(), "VisitCurveApproximation", 3, 2, 0,
         "Curve Approximate"},
        {"ktDifferentialEquation", Make<ktDifferentialEquation>(), "VisitDifferentialEquation", 35, 9, 0,
         "differential_equation"},
        {"ktDilation", Make<ktDilation>(), "VisitDilation", 3, 7, 1, "dilation"},
        {"ktEnvelope", Make<ktEnvelope>(), "VisitEnvelope", 21, 99, 0, "Envelope"},
        {"ktExpression", Make<ktExpression>(), "VisitExpression", 5, 8, 0, "expression"},
        {"ktExpressionAnnotation", Make<ktExpressionAnnotation>(), "VisitExpressionAnnotation", 26, 8, 0,
         "annotation expression"},
        {"ktFunctionEquationMeasure", Make<ktFunctionEquationMeasure>(), "VisitEquationMeasure", 4, 9, 0, "equation"},
        {"ktPolarFunctionEquationConstraint", Make<ktPolarFunctionEquationConstraint>(),
         "VisitFunctionEquationConstraint", 3, 7, 2, "function equation"},
        {"ktTempIncidence", Make<ktTempIncidence>(), "VisitIncidence", 3, 7, 1, "incidence"},
        {"ktLabel", Make<ktLabel>(), "VisitLabel", 8, 4, 0, "label"},
        {"ktLineAxis", [] { return std::make_shared<ktLineAxis>(KRGObject(), 2); }, "VisitLineAxis", 11, 13, 0,
         "axis line"},
        {"ktLocus", Make<ktLocus>(), "VisitLocus", 18, 6, 0, "locus"},
        {"ktMath2D", Make<ktMath2D>(), "VisitMath2D", 5, 8, 0, "math item"},
        {"ktMoment", Make<ktMoment>(), "VisitMoment", 34, 99, 0, "moment object"},
        {"ktNgon", Make<ktNgon>(), "VisitNgon", 3, 10, 0, "N-gon"},
        {"ktParallelConstraint", [] { return std::make_shared<ktParallelConstraint>(KRGObject()); },
         "VisitParallelConstraint", 3, 1, 1, "parallel"},
        {"ktPerpendicularConstraint", Make<ktPerpendicularConstraint>(), "VisitPerpendicularConstraint", 3, 7, 1,
         "perpendicular constraint"},
        {"ktPicture", [] { return std::make_shared<ktPicture>(0, 0, 10, 10, KRGObject()); }, "VisitPicture", 22, 10, 0, "picture"},
        {"ktPinReactionMeasure", Make<ktPinReactionMeasure>(), "VisitPinReactionMeasure", 35, 9, 0, "pin force"},
        {"ktPoint", Make<ktPoint>(), "VisitPoint", 0, 1, 0, "point"},
        {"ktPointProportional", Make<ktPointProportional>(), "VisitPointProportional", 3, 7, 2, "point proportional"},
        {"ktSystemVariableLine", Make<ktSystemVariableLine>(), "VisitLineSegment", 24, 6, 0, "line segment"},
        {"ktSystemVariablePointProportional", Make<ktSystemVariablePointProportional>(), "VisitPointProportional", 24,
         7, 2, "point proportional"},
        {"ktResultantAcceleration", Make<ktResultantAcceleration>(), "VisitResultantAcceleration", 35, 99, 0,
         "velocity "},
        {"ktSpringDamperActuatorRotational", Make<ktSpringDamperActuatorRotational>(),
         "VisitSpringDamperActuatorRotational", 34, 99, 0, "spring damper actuator rotational"},
        {"ktTableBox", [] { return std::make_shared<ktTableBox>(0, 0, 10, 10, KRGObject(), -1, nullptr); }, "VisitTableBox", 32, 99, 0, "table"},
        {"ktText", [] { return std::make_shared<ktText>(0, 0, 10, 10, KRGObject()); }, "VisitText", 6, 10, 0, "text"},
        {"ktVector", Make<ktVector>(), "VisitVector", 33, 6, 0, "vector"},
        {"ktVectorCoefficientMeasure", Make<ktVectorCoefficientMeasure>(), "VisitVectorCoefficientMeasure", 4, 9, 0,
         "Coefficient measure"},
        {"ktVelocityAccelerationMeasure", Make<ktVelocityAccelerationMeasure>(), "VisitVelocityAccelerationMeasure", 35,
         99, 0, "velocity / acceleration"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const auto item = row.make();
        RecordingVisitor visitor;
        item->Accept(visitor, item);
        ASSERT_EQ(visitor.calls.size(), 1u);
        EXPECT_EQ(visitor.calls[0], row.visit);
        EXPECT_EQ(item->GetDisplayKind(), row.kind);
        EXPECT_EQ(item->GetCategory(), row.category);
        EXPECT_EQ(item->GetConstraintKind(), row.constraintKind);
        EXPECT_EQ(item->GetTypeName(), row.typeName);
    }
}

TEST(ItemClassTable, SystemVariableItemsAreNeverVisited)
{
    const std::function<std::shared_ptr<ktItem>()> makers[] = {
        Make<ktSystemVariableCircleRadius>(), Make<ktSystemVariableCoordinate>(), Make<ktSystemVariableDirection>(),
        Make<ktSystemVariableDistance>()};
    for (const auto& make : makers)
    {
        const auto item = make();
        RecordingVisitor visitor;
        item->Accept(visitor, item);
        EXPECT_TRUE(visitor.calls.empty());
        EXPECT_EQ(item->GetDisplayKind(), 24);
    }
}

TEST(ItemClassTable, DirectionItemsNameTheirKind)
{
    ktDirectionMeasure measure;
    EXPECT_EQ(measure.GetTypeName(), "direction");
    measure.kind = ktDirectionKind::Slope;
    EXPECT_EQ(measure.GetTypeName(), "slope");
}

TEST(ItemClassTable, ConicDisplayKindFollowsTheEngineConicType)
{
    const struct
    {
        int conicType;
        int kind;
    } cases[] = {{0, 27}, {1, 29}, {2, 28}, {3, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.conicType);
        const KRGObject a(new gpoint(s_point(0, 0)));
        const KRGObject b(new gpoint(s_point(4, 0)));
        const KRGObject p(new gpoint(s_point(2, 3)));
        const KRGObject conic = c.conicType == 2 ? KRGObject(new gcentral_conic(a.Get(), b.Get()))
                                                 : KRGObject(new gcentral_conic(a.Get(), b.Get(), p.Get(), c.conicType));
        EXPECT_EQ(ktConic(conic).GetDisplayKind(), c.kind);
    }
    EXPECT_EQ(ktConic().GetDisplayKind(), 1);
    EXPECT_EQ(ktConic(KRGObject(new gpoint())).GetDisplayKind(), 1);
}

}  // namespace file_ktItemClassTableTest
