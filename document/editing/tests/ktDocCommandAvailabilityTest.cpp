// Which of the view's commands a selection allows, on a real document built with the edits:
// the bits a selection sets, the bits an existing item or engine constraint clears, and the
// set recomputed only after a change.

#include "EditingTesting.h"
#include "document/editing/ktDocAnnotationParents.h"
#include "document/items/ktItems.h"
#include "document/model/ktCommandAvailability.h"
#include "document/model/ktDocGuards.h"
#include "engine/facade/Corvane.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace file_ktDocCommandAvailabilityTest {

namespace test = ktCommandTest;
using Bits = std::set<int>;
using Items = std::vector<std::weak_ptr<ktItem>>;

vnAngleQuadrant Quadrant(int index)
{
    vnAngleQuadrant quadrant;
    quadrant.SetIndex(index);
    return quadrant;
}

Bits SetBits(ktDoc* document)
{
    ktCommandAvailabilityWords words{};
    document->GetCommandAvailability(words);
    Bits bits;
    for (int bit = 0; bit < test::Count; ++bit)
        if (test::IsAvailable(words, bit))
            bits.insert(bit);
    return bits;
}

// A rectangle A(0,0) B(4,0) D(4,3) C(0,3) with the segments AB, AC and CD, the infinite line
// through B and D, a circle about A through R(1,0) and an arc of a circle about E(10,0).
class CommandAvailability : public EditingFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_TRUE(document);
        ktDocEditGuard step(document, "Figure");
        a = Point(0, 0);
        b = Point(4, 0);
        c = Point(0, 3);
        d = Point(4, 3);
        ab = document->AddLineSegment(a, b).lock();
        ac = document->AddLineSegment(a, c).lock();
        cd = document->AddLineSegment(c, d).lock();
        bd = document->AddLineInfinite(s_line(KRReal(1.0), KRReal(0.0), KRReal(-4.0)), {b, d}).lock();
        circle = document->AddCircle(a, Point(1, 0)).lock();
        const auto other = document->AddCircle(Point(10, 0), Point(11, 0)).lock();
        std::weak_ptr<ktItem> start, end;
        arc = document->AddArc(other, KRReal(0.0), KRReal(1.5), false, start, end).lock();
        step.unchanged = 0;
    }

    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    Bits Select(const Items& items)
    {
        document->SetSelection(items, true, true);
        return SetBits(document);
    }

    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c, d, ab, ac, cd, bd, circle, arc;
};

TEST_F(CommandAvailability, TheFigureIsThere)
{
    for (const auto& item : {a, b, c, d, ab, ac, cd, bd, circle, arc})
        ASSERT_TRUE(item && item->GetEngineObject());
}

// What each selection allows, worked out from the selection's kinds: the bits that must be set
// and those that must be clear.
TEST_F(CommandAvailability, EachSelectionSetsTheBitsOfItsCommands)
{
    const struct
    {
        const char* name;
        std::function<Items()> selection;
        Bits set;
        Bits clear;
    } cases[] = {
        {"two points",
         [&] { return Items{a, b}; },
         {test::DistanceAnnotation, test::DistanceConstraint, test::DistanceMeasure, test::Midpoint,
          test::PerpendicularBisector, test::Dilation, test::Reflection, test::Rotation, test::Translation,
          test::Envelope, test::SpringDamperActuator},
         {test::AngleBisector, test::AngleMeasure, test::Parallel, test::Perpendicular, test::CoordinateMeasure,
          test::CircleRadiusMeasure, test::IncidenceConstraint, test::ExpressionAnnotation, test::AppliedForce}},
        {"one point",
         [&] { return Items{a}; },
         {test::CoordinateAnnotation, test::CoordinateConstraint, test::CoordinateMeasure, test::Mass, test::Locus},
         {test::DistanceMeasure, test::Midpoint, test::DirectionMeasure}},
        {"two straight lines",
         [&] { return Items{ab, ac}; },
         {test::AngleBisector, test::AngleMeasure, test::AngleAnnotation, test::AngleConstraint,
          test::DistanceAnnotation, test::ParallelConstraint, test::ParallelAnnotation,
          test::PerpendicularConstraint, test::CongruenceConstraint, test::CongruenceAnnotation,
          test::SpringDamperActuator},
         {test::DistanceMeasure, test::Midpoint, test::Parallel}},
        {"a point and a line",
         [&] { return Items{c, bd}; },
         {test::Parallel, test::Perpendicular, test::DistanceMeasure, test::DistanceAnnotation,
          test::DistanceConstraint, test::IncidenceConstraint, test::PointProportionalConstraint},
         {test::AngleBisector, test::Midpoint, test::SpringDamperActuator}},
        {"one segment",
         [&] { return Items{ab}; },
         {test::DirectionMeasure, test::DirectionAnnotation, test::DirectionConstraint, test::EquationMeasure,
          test::EquationConstraint, test::AppliedTorque, test::Moment, test::Midpoint, test::CongruenceAnnotation,
          test::ParallelAnnotation, test::DistanceMeasure},
         {test::CoordinateMeasure, test::VectorCoefficientMeasure}},
        {"one circle",
         [&] { return Items{circle}; },
         {test::CircleRadiusAnnotation, test::CircleRadiusConstraint, test::CircleRadiusMeasure, test::AreaMeasure,
          test::PerimeterMeasure, test::TangentToCurve, test::EquationMeasure, test::Locus},
         {test::DistanceMeasure, test::DirectionMeasure}},
        {"one arc",
         [&] { return Items{arc}; },
         {test::DistanceMeasure, test::DistanceAnnotation},
         {test::DistanceConstraint, test::Dilation, test::Reflection}},
        {"a line and a circle",
         [&] { return Items{bd, circle}; },
         {test::TangencyConstraint},
         {test::DistanceMeasure, test::AngleBisector}},
        // The polygon is asked of the engine for the selected objects alone, which it marks
        // only for the question.
        {"three corners", [&] { return Items{a, b, d}; }, {test::Polygon}, {}},
        {"two corners", [&] { return Items{a, b}; }, {}, {test::Polygon}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bits bits = Select(c.selection());
        for (const int bit : c.set)
            EXPECT_EQ(bits.count(bit), 1u) << "bit " << bit << " should be set";
        for (const int bit : c.clear)
            EXPECT_EQ(bits.count(bit), 0u) << "bit " << bit << " should be clear";
    }
}

TEST_F(CommandAvailability, NothingSelectedClearsEveryBit)
{
    Select({a, b});
    document->ClearSelection();
    EXPECT_TRUE(SetBits(document).empty());
}

TEST_F(CommandAvailability, AMeasuredDistanceIsNoLongerOfferedButItsAnnotationIs)
{
    ASSERT_FALSE(document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false).expired());
    const Bits bits = Select({a, b});
    EXPECT_EQ(bits.count(test::DistanceMeasure), 0u);
    EXPECT_EQ(bits.count(test::DistanceAnnotation), 1u);
    EXPECT_EQ(bits.count(test::DistanceConstraint), 1u);
    EXPECT_EQ(bits.count(test::Midpoint), 1u);
}

TEST_F(CommandAvailability, AnAngleStaysOfferedWhileAQuadrantIsFree)
{
    for (int index = 0; index < 3; ++index)
        ASSERT_FALSE(document->AddAngleMeasure(Quadrant(index), ab, ac, ktValueMode::Real, nullptr, nullptr, false)
                         .expired());
    EXPECT_EQ(Select({ab, ac}).count(test::AngleMeasure), 1u);
    ASSERT_FALSE(
        document->AddAngleMeasure(Quadrant(3), ab, ac, ktValueMode::Real, nullptr, nullptr, false).expired());
    const Bits bits = Select({ab, ac});
    EXPECT_EQ(bits.count(test::AngleMeasure), 0u);
    EXPECT_EQ(bits.count(test::AngleAnnotation), 1u);
    EXPECT_EQ(bits.count(test::AngleConstraint), 1u);
}

TEST_F(CommandAvailability, ParallelLinesTakeNoFurtherAngleOrDistance)
{
    const Bits before = Select({ab, cd});
    EXPECT_EQ(before.count(test::ParallelConstraint), 1u);
    EXPECT_EQ(before.count(test::DistanceConstraint), 1u);
    ASSERT_FALSE(document->AddParallelConstraint(ab, cd, false).expired());
    const Bits bits = Select({ab, cd});
    for (const int bit : {test::AngleConstraint, test::ParallelConstraint, test::PerpendicularConstraint,
                          test::DistanceConstraint})
        EXPECT_EQ(bits.count(bit), 0u) << "bit " << bit;
    EXPECT_EQ(bits.count(test::DistanceAnnotation), 1u);
}

TEST_F(CommandAvailability, AConstrainedRadiusIsStillMeasuredOnce)
{
    ASSERT_FALSE(document->AddCircleRadiusConstraint(circle, ktValue(L"1", 0)).expired());
    Bits bits = Select({circle});
    EXPECT_EQ(bits.count(test::CircleRadiusConstraint), 0u);
    EXPECT_EQ(bits.count(test::CircleRadiusMeasure), 1u);
    ASSERT_FALSE(document->AddCircleRadiusMeasure(circle, ktValueMode::Real, nullptr, nullptr, false).expired());
    bits = Select({circle});
    EXPECT_EQ(bits.count(test::CircleRadiusMeasure), 0u);
}

TEST_F(CommandAvailability, AMeasuredArcOffersNoDistance)
{
    ASSERT_FALSE(document->AddArcDistanceMeasure(arc, ktValueMode::Real, nullptr, nullptr, false).expired());
    const Bits bits = Select({arc});
    EXPECT_EQ(bits.count(test::DistanceMeasure), 0u);
    EXPECT_EQ(bits.count(test::DistanceAnnotation), 0u);
}

TEST_F(CommandAvailability, AMarkedSegmentTakesNoSecondCongruenceMark)
{
    EXPECT_EQ(Select({ab, cd}).count(test::CongruenceAnnotation), 1u);
    ASSERT_FALSE(document->AddCongruenceAnnotation(ab).expired());
    EXPECT_EQ(Select({ab}).count(test::CongruenceAnnotation), 0u);
    EXPECT_EQ(Select({ab, cd}).count(test::CongruenceAnnotation), 0u);
    EXPECT_EQ(Select({cd, ab}).count(test::CongruenceAnnotation), 0u);
    EXPECT_EQ(Select({cd}).count(test::CongruenceAnnotation), 1u);
}

TEST_F(CommandAvailability, AnnotationParentsAreCollectedByFamily)
{
    ASSERT_FALSE(document->AddCongruenceAnnotation(ab).expired());
    ASSERT_FALSE(document->AddParallelAnnotation(cd).expired());
    ktDoc::GetAnnotationParentsVisitor parents;
    document->VisitItems(parents, ktDoc::VisitOrder::Storage);
    EXPECT_TRUE(parents.HasCongruenceAnnotation(ab));
    EXPECT_FALSE(parents.HasCongruenceAnnotation(cd));
    EXPECT_TRUE(parents.HasParallelAnnotation(std::weak_ptr<ktItem>(cd)));
    EXPECT_FALSE(parents.HasParallelAnnotation(ab));
    EXPECT_FALSE(parents.HasCongruenceAnnotation(std::weak_ptr<ktItem>()));
}

TEST_F(CommandAvailability, TheSetIsComputedOncePerChange)
{
    Select({a, b});
    const std::uint64_t before = document->GetCommandAvailabilityComputations();
    ktCommandAvailabilityWords words{};
    for (int ask = 0; ask < 100; ++ask)
        document->GetCommandAvailability(words);
    EXPECT_EQ(document->GetCommandAvailabilityComputations(), before);
    EXPECT_EQ(words[test::StaleWord], 0u);
    // A change makes the next question compute it again, once.
    document->ItemsChanged();
    for (int ask = 0; ask < 100; ++ask)
        document->GetCommandAvailability(words);
    EXPECT_EQ(document->GetCommandAvailabilityComputations(), before + 1);
}

TEST(CommandAvailabilityBits, TheWordsHoldTheTestsInOrder)
{
    ktCommandAvailabilityWords words{};
    test::SetAvailable(words, 0);
    test::SetAvailable(words, 31);
    test::SetAvailable(words, 32);
    test::SetAvailable(words, 66);
    EXPECT_EQ(words[0], 0x80000001u);
    EXPECT_EQ(words[1], 1u);
    EXPECT_EQ(words[2], 4u);
    EXPECT_EQ(words[3], 0u);
    EXPECT_TRUE(test::IsAvailable(words, 66));
    EXPECT_FALSE(test::IsAvailable(words, 65));
}

TEST(CommandAvailabilityBitsDeathTest, ATestBeyondTheSetStopsTheProgram)
{
    const ktCommandAvailabilityWords words{};
    EXPECT_DEATH(test::IsAvailable(words, 67), "command test 67");
    EXPECT_DEATH(test::IsAvailable(words, -1), "command test -1");
}

} // namespace file_ktDocCommandAvailabilityTest
