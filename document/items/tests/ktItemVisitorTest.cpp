#include "document/items/ktItemVisitor.h"
#include "document/items/ktItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace file_ktItemVisitorTest {

namespace
{
struct LineOnly : ktItemVisitor
{
    int lines = 0;
    void VisitLine(ktLine&, const std::weak_ptr<ktItem>&) override { ++lines; }
};

struct SegmentAndLine : ktItemVisitor
{
    int segments = 0;
    int lines = 0;
    void VisitLineSegment(ktLineSegment&, const std::weak_ptr<ktItem>&) override { ++segments; }
    void VisitLine(ktLine&, const std::weak_ptr<ktItem>&) override { ++lines; }
};

struct ItemOnly : ktItemVisitor
{
    int items = 0;
    ktItem* last = nullptr;
    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override
    {
        ++items;
        last = &item;
    }
};

struct Equations : ktItemVisitor
{
    int functionEquations = 0;
    int equationMeasures = 0;
    void VisitFunctionEquationConstraint(ktFunctionEquationConstraint&, const std::weak_ptr<ktItem>&) override
    {
        ++functionEquations;
    }
    void VisitEquationMeasure(ktEquationMeasure&, const std::weak_ptr<ktItem>&) override { ++equationMeasures; }
};

template <class Visitor>
Visitor Visit(const std::shared_ptr<ktItem>& item)
{
    Visitor visitor;
    item->Accept(visitor, item);
    return visitor;
}

using Maker = std::function<std::shared_ptr<ktItem>()>;

template <class Item>
Maker Make()
{
    return [] { return std::make_shared<Item>(); };
}
} // namespace

TEST(ItemVisitor, LineOperationSeesEveryStraightItemButTheVector)
{
    const struct
    {
        const char* name;
        Maker make;
        int expected;
    } cases[] = {
        {"line", Make<ktLine>(), 1},
        {"axis", [] { return std::make_shared<ktLineAxis>(KRGObject(), 0); }, 1},
        {"infinite line", Make<ktLineInfinite>(), 1},
        {"segment", Make<ktLineSegment>(), 1},
        {"system-variable line", Make<ktSystemVariableLine>(), 1},
        {"vector", Make<ktVector>(), 0},
        {"point", Make<ktPoint>(), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Visit<LineOnly>(c.make()).lines, c.expected);
    }
}

TEST(ItemVisitor, SpecificOperationTakesPrecedenceOverLine)
{
    const auto seen = Visit<SegmentAndLine>(std::make_shared<ktLineSegment>());
    EXPECT_EQ(seen.segments, 1);
    EXPECT_EQ(seen.lines, 0);
    EXPECT_EQ(Visit<SegmentAndLine>(std::make_shared<ktLineAxis>(KRGObject(), 1)).lines, 1);
}

TEST(ItemVisitor, FunctionEquationConstraintsShareOneOperation)
{
    const Maker constraints[] = {Make<ktCartesianFunctionEquationConstraint>(),
                                 Make<ktParametricFunctionEquationConstraint>(),
                                 Make<ktPolarFunctionEquationConstraint>()};
    for (const auto& make : constraints)
        EXPECT_EQ(Visit<Equations>(make()).functionEquations, 1);
    EXPECT_EQ(Visit<Equations>(std::make_shared<ktFunctionEquationMeasure>()).equationMeasures, 1);
    EXPECT_EQ(Visit<Equations>(std::make_shared<ktEquationConstraint>()).functionEquations, 0);
}

TEST(ItemVisitor, GenericOperationSeesEveryVisitedItemOnceAndNoSystemVariable)
{
    const struct
    {
        const char* name;
        Maker make;
    } visited[] = {
        {"angle annotation", Make<ktAngleAnnotation>()},
        {"applied force", Make<ktAppliedForce>()},
        {"arc", Make<ktArc>()},
        {"circle", Make<ktCircle>()},
        {"congruence", [] { return std::make_shared<ktCongruenceConstraint>(KRGObject()); }},
        {"parallel", [] { return std::make_shared<ktParallelConstraint>(KRGObject()); }},
        {"conic", Make<ktConic>()},
        {"curve approximation", Make<ktCurveApproximation>()},
        {"expression", Make<ktExpression>()},
        {"incidence", Make<ktIncidence>()},
        {"temporary incidence", Make<ktTempIncidence>()},
        {"label", Make<ktLabel>()},
        {"locus", Make<ktLocus>()},
        {"N-gon", Make<ktNgon>()},
        {"picture", [] { return std::make_shared<ktPicture>(0, 0, 10, 10, KRGObject()); }},
        {"point proportional", Make<ktPointProportional>()},
        {"system-variable point proportional", Make<ktSystemVariablePointProportional>()},
        {"resultant acceleration", Make<ktResultantAcceleration>()},
        {"rotation", Make<ktRotation>()},
        {"spring linear", Make<ktSpringDamperActuatorLinear>()},
        {"vector", Make<ktVector>()},
        {"velocity/acceleration measure", Make<ktVelocityAccelerationMeasure>()},
    };
    for (const auto& c : visited)
    {
        SCOPED_TRACE(c.name);
        const auto item = c.make();
        const auto seen = Visit<ItemOnly>(item);
        EXPECT_EQ(seen.items, 1);
        EXPECT_EQ(seen.last, item.get());
    }
    const Maker systemVariables[] = {Make<ktSystemVariableCircleRadius>(), Make<ktSystemVariableCoordinate>(),
                                     Make<ktSystemVariableDirection>(), Make<ktSystemVariableDistance>()};
    for (const auto& make : systemVariables)
        EXPECT_EQ(Visit<ItemOnly>(make()).items, 0);
}

}  // namespace file_ktItemVisitorTest
