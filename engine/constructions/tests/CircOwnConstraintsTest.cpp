#include "CircStepFigures.h"

#include "engine/constructions/CircOwnConstraints.h"
#include "engine/constructions/ConstructionStepFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace file_CircOwnConstraintsTest {

using namespace circ_figures;

namespace {

KRGObject Concentric(const KRGObject& a, const KRGObject& b)
{
    return KRGObject(new gconcentric(a.Get(), b.Get()));
}

TEST(ConstructCConcentric, TakesTheKnownCentreAndKeepsTheRadius)
{
    KRGObject k = Circle(2, 3, 1), t = Circle(0, 0, 4);
    KRGObject e = Concentric(t, k);
    construct_c_concentric step(t.Get(), Edge(e));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_TRUE(IsValid(t));
    ExpectAt(t, 2, 3);
    EXPECT_DOUBLE_EQ(t->radius().value, 4);
    t->plan_flags = 0x003D;
    step.mark_target();
    EXPECT_EQ(t->plan_flags, 0x0001);
    EXPECT_EQ(step.remaining_freedom(), 0);
}

TEST(ConstructCConcentric, AKnownLineInvalidates)
{
    KRGObject k = Line(0, 1, 0), t = Circle(0, 2, 1);
    KRGObject e = Concentric(t, k);
    construct_c_concentric step(t.Get(), Edge(e));
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(t));
    ExpectAt(t, 0, 2);
}

TEST(ConstructCConcentricRadius, RadiusFromItsConstraint)
{
    KRGObject k = Point(1, 1), t = Circle(0, 0, 4);
    KRGObject e = Concentric(t, k), r = Radius(t, 2.5);
    construct_c_concentric_radius step(t.Get(), Edge(e), Edge(r));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    ExpectAt(t, 1, 1);
    EXPECT_DOUBLE_EQ(t->radius().value, 2.5);

    // A radius that is not finite leaves the circle where it was, invalid.
    static_cast<gradius&>(*r).set_value(Infinite());
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(t));
    EXPECT_DOUBLE_EQ(t->radius().value, 2.5);
}

TEST(ConstructCConcentricD, RadiusMeetsTheDistanceConstraint)
{
    struct Case
    {
        std::string name;
        // The other known: a circle (r > 0), a point (r == 0) or the line y = ly (r < 0).
        double ox, oy, or_;
        bool tangent;
        double distance;
        double currentRadius;
        double radius;
    } cases[] = {
        {"tangent from outside", 5, 0, 1, true, 0, 2, 4},
        {"current radius encloses the other: inner side, v + e", 5, 0, 1, true, 0, 10, 6},
        {"outside a circle of radius 1.5 at (0, 7)", 0, 7, 1.5, true, 0, 2, 5.5},
        {"enclosing a circle of radius 1.5 at (0, 7)", 0, 7, 1.5, true, 0, 10, 8.5},
        {"at distance 2 from a point", 3, 4, 0, false, 2, 1, 3},
        {"tangent to a line", 0, 3, -1, true, 0, 1, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject k = Circle(0, 0, 1);
        KRGObject o = c.or_ > 0 ? Circle(c.ox, c.oy, c.or_) : c.or_ == 0 ? Point(c.ox, c.oy) : Line(0, 1, -c.oy);
        KRGObject t = Circle(0.5, 0.5, c.currentRadius);
        KRGObject e = Concentric(t, k);
        KRGObject d = c.tangent ? Tangency(t, o) : Distance(t, o, c.distance);
        construct_c_concentric_d step(t.Get(), Edge(e), Edge(d));
        RunPass(step);
        EXPECT_TRUE(step.solved);
        EXPECT_TRUE(IsValid(t));
        ExpectAt(t, 0, 0);
        EXPECT_NEAR(t->radius().value, c.radius, 1e-12);
    }
}

TEST(ConstructCConcentricD, FailuresInvalidate)
{
    // The centre's source a line; a distance that is not finite.
    KRGObject line = Line(0, 1, 0), k = Point(0, 0), o = Point(3, 4);
    KRGObject t = Circle(1, 1, 2);
    KRGObject fromLine = Concentric(t, line), d = Distance(t, o, 1);
    construct_c_concentric_d lineStep(t.Get(), Edge(fromLine), Edge(d));
    RunPass(lineStep);
    EXPECT_FALSE(lineStep.solved);
    EXPECT_TRUE(IsInvalid(t));

    KRGObject e = Concentric(t, k);
    KRGObject far = KRGObject(new gdistance(t.Get(), o.Get(), Infinite()));
    construct_c_concentric_d step(t.Get(), Edge(e), Edge(far));
    step.pick_branch();
    step.compute();
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(t));
    ExpectAt(t, 1, 1);
}

TEST(ConstructCRadius, SolvesAgainAfterAFailedPass)
{
    KRGObject t = Circle(2, 3, 1);
    KRGObject r = Radius(t, 4);
    construct_c_radius step(t.Get(), Edge(r));
    t->plan_flags = 0x0031;
    step.mark_target();
    EXPECT_EQ(t->plan_flags, 0x0009);
    EXPECT_EQ(step.remaining_freedom(), 2);

    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_TRUE(IsValid(t));
    ExpectAt(t, 2, 3);
    EXPECT_DOUBLE_EQ(t->radius().value, 4);

    // The radius edge stays valid while its value is not finite: the step itself gives up.
    static_cast<gradius&>(*r).set_value(Indeterminate());
    r->plan_flags |= plan_flag::Changed;
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(t));

    static_cast<gradius&>(*r).set_value(KRReal(5.0));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_FALSE(step.was_solved);
    EXPECT_TRUE(IsValid(t));
    EXPECT_DOUBLE_EQ(t->radius().value, 5);
}

TEST(ConstructCCoordinates, PlacesAPointOrInvalidates)
{
    struct Case
    {
        std::string name;
        KRReal x, y;
        bool solved;
    } cases[] = {
        {"finite", KRReal(3.0), KRReal(-2.0), true},
        {"infinite x", Infinite(), KRReal(1.0), false},
        {"indeterminate y", KRReal(1.0), Indeterminate(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject t = Point(1, 1);
        KRGObject e = KRGObject(new gcoordinates(t.Get(), c.x, c.y));
        construct_c_coordinates step(t.Get(), Edge(e));
        RunPass(step);
        EXPECT_EQ(step.solved, c.solved);
        EXPECT_EQ(IsValid(t), c.solved);
        if (c.solved)
            ExpectAt(t, 3, -2);
        else
            ExpectAt(t, 1, 1);
    }
}

TEST(ConstructCEquation, AlwaysEndsSolved)
{
    KRGObject t = Circle(0, 0, 1);
    KRGObject e = KRGObject(new gcircle_equation(t.Get(), KRReal(2.0), KRReal(-1.0), KRReal(3.0)));
    construct_c_equation step(t.Get(), Edge(e));
    step.invalidate();
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_FALSE(step.was_solved);
    EXPECT_TRUE(IsValid(t));
    ExpectAt(t, 2, -1);
    EXPECT_DOUBLE_EQ(t->radius().value, 3);
}

TEST(ConstructCOwnConstraints, TheFactoryMakesEachStep)
{
    KRGObject k = Point(0, 0), o = Point(3, 0), t = Circle(1, 1, 1);
    KRGObject e = Concentric(t, k), d = Distance(t, o, 1), r = Radius(t, 2);
    KRGObject xy = KRGObject(new gcoordinates(t.Get(), KRReal(1.0), KRReal(2.0)));
    KRGObject eq = KRGObject(new gcircle_equation(t.Get(), KRReal(1.0), KRReal(2.0), KRReal(3.0)));
    construction_factory& factory = the_construction_factory();
    std::unique_ptr<construction> steps[] = {
        std::unique_ptr<construction>(factory.make_c_concentric(t.Get(), Edge(e))),
        std::unique_ptr<construction>(factory.make_c_concentric_d(t.Get(), Edge(e), Edge(d))),
        std::unique_ptr<construction>(factory.make_c_concentric_radius(t.Get(), Edge(e), Edge(r))),
        std::unique_ptr<construction>(factory.make_c_radius(t.Get(), Edge(r))),
        std::unique_ptr<construction>(factory.make_c_coordinates(t.Get(), Edge(xy))),
        std::unique_ptr<construction>(factory.make_c_equation(t.Get(), Edge(eq))),
    };
    EXPECT_NE(dynamic_cast<construct_c_concentric*>(steps[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<construct_c_concentric_d*>(steps[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<construct_c_concentric_radius*>(steps[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<construct_c_radius*>(steps[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<construct_c_coordinates*>(steps[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<construct_c_equation*>(steps[5].get()), nullptr);
    for (const auto& step : steps)
        EXPECT_EQ(step->target().Get(), t.Get());
}

} // namespace

}  // namespace file_CircOwnConstraintsTest
