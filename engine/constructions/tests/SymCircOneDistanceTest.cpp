#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/SymCircOneDistance.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace file_SymCircOneDistanceTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

TEST(SymConstructCD, APointOnALineGetsOneFreeDistance)
{
    SymFigure figure;
    KRGObject line = Line(0, 1, 0), t = Point(3, 0.5);
    figure.Hold(line).line = SymLine(SymScalar(0), SymScalar(1), SymScalar(0));
    HolderDouble& holder = figure.Hold(t);
    t->set_view_flag(view_flag::FixedRadius, true);
    KRGObject e = Incidence(t, line);
    SymConstructCD step(&figure.algorithms, t.Get(), Edge(e));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_TRUE(IsValid(t));
    EXPECT_EQ(figure.context.distances, 1);
    EXPECT_EQ(figure.context.scalars, 0);
    EXPECT_EQ(figure.context.thetas, 0);
    EXPECT_EQ(figure.context.named_vectors.size(), 1u);
    EXPECT_TRUE(figure.context.store.reports.empty());
    EXPECT_NEAR(holder.x.CachedValue().value, 3, 1e-12);
    EXPECT_NEAR(holder.y.CachedValue().value, 0, 1e-12);
    ExpectAt(t, 3, 0);
}

TEST(SymConstructCD, ACircleAtADistanceFromAPointGetsAnAngleAndARadius)
{
    struct Case
    {
        std::string name;
        bool radiusConstraint;
        int scalars;
        std::wstring radius;
    } cases[] = {
        {"free radius", false, 1, L"s0"},
        {"radius constraint", true, 0, L"R"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject k = Point(0, 0), t = Circle(3, 0, 1);
        figure.Hold(k);
        HolderDouble& holder = figure.HoldCirc(t, Variable(L"old", KRReal(1.0)));
        t->set_view_flag(view_flag::FixedRadius, false);
        KRGObject e = Distance(t, k, 4), r = Radius(t, 2);
        figure.context.edge_values[Edge(r)] = Variable(L"R", KRReal(2.0));
        std::unique_ptr<construction> step;
        if (c.radiusConstraint)
            step = std::make_unique<SymConstructCDRadius>(&figure.algorithms, t.Get(), Edge(e), Edge(r));
        else
            step = std::make_unique<SymConstructCD>(&figure.algorithms, t.Get(), Edge(e));
        RunPass(*step);
        EXPECT_TRUE(step->solved);
        EXPECT_TRUE(IsValid(t));
        EXPECT_EQ(figure.context.thetas, 1);
        EXPECT_EQ(figure.context.scalars, c.scalars);
        EXPECT_EQ(Text(holder.third), c.radius);
        EXPECT_EQ((t->view_flags & view_flag::FixedRadius) != 0, false);
        ASSERT_EQ(figure.context.directions.size(), 1u);
        EXPECT_EQ(figure.context.directions[0].first, k.Get());
        EXPECT_EQ(figure.context.directions[0].second, t.Get());
    }
}

TEST(SymConstructCD, TheDirectionFromAKnownCircleIsFromItsCentreObject)
{
    SymFigure figure;
    KRGObject centre = Point(0, 0), rim = Point(2, 0);
    KRGObject k = KRGObject(new gcircle(centre.Get(), rim.Get()));
    Basic(k).set_circle(s_circle(0, 0, 2));
    KRGObject t = Point(5, 0);
    figure.HoldCirc(k, Variable(L"R", KRReal(2.0)));
    figure.Hold(t);
    t->set_view_flag(view_flag::FixedRadius, true);
    KRGObject e = Distance(t, k, 1);
    SymConstructCD step(&figure.algorithms, t.Get(), Edge(e));
    RunPass(step);
    EXPECT_TRUE(step.solved);
    ASSERT_EQ(figure.context.directions.size(), 1u);
    EXPECT_EQ(figure.context.directions[0].first, centre.Get());
    ASSERT_EQ(figure.context.store.reports.size(), 1u);
    EXPECT_EQ(figure.context.store.reports[0].first, centre.Get());
}

TEST(SymConstructCD, ANumericCentreCloseToTheSymbolicOneIsNotRewritten)
{
    SymFigure figure;
    KRGObject k = Point(0, 0), t = Point(3, 4);
    figure.Hold(k);
    figure.Hold(t);
    t->set_view_flag(view_flag::FixedRadius, true);
    KRGObject e = Distance(t, k, 10);
    figure.context.edge_values[Edge(e)] = Variable(L"D", KRReal(10.0));
    SymConstructCD step(&figure.algorithms, t.Get(), Edge(e));
    RunPass(step);
    ExpectAt(t, 6, 8);
    // The numeric step's own write keeps (3, 4) as the previous value; a second write by the
    // symbolic part would have made it (6, 8).
    const s_point previous = Basic(t).previous_value().as_point();
    EXPECT_NEAR(previous.x.value, 3, 1e-12);
    EXPECT_NEAR(previous.y.value, 4, 1e-12);

    // A symbolic centre that misses the numeric one is written back: here the symbolic
    // distance says 5.
    figure.context.edge_values[Edge(e)] = Variable(L"D", KRReal(5.0));
    RunPass(step);
    ExpectAt(t, 3, 4);
}

// The numbers-only pass of the step: the target lands where the whole step puts it when the
// two figures agree (a point 10 from K = (0, 0) towards (3, 4) is (6, 8); 2 beside the line
// y = 0 on the side of (3, 5) is (3, 2)), and nothing symbolic is written or named.
TEST(SymConstructCD, TheNumericPathPlacesTheTargetAsTheWholeStepAndWritesNothingSymbolic)
{
    struct Case
    {
        const char* name;
        bool aroundAPoint;
        double x, y;
    };
    const Case cases[] = {{"around a point", true, 6, 8}, {"beside a line", false, 3, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const bool numbersOnly : {false, true})
        {
            SCOPED_TRACE(numbersOnly ? "numbers only" : "whole step");
            SymFigure figure;
            KRGObject known = c.aroundAPoint ? Point(0, 0) : Line(0, 1, 0);
            HolderDouble& knownHolder = figure.Hold(known);
            if (!c.aroundAPoint)
                knownHolder.line = SymLine(SymScalar(0), SymScalar(1), SymScalar(0));
            KRGObject t = c.aroundAPoint ? Point(3, 4) : Point(3, 5);
            HolderDouble& holder = figure.Hold(t);
            t->set_view_flag(view_flag::FixedRadius, true);
            const double d = c.aroundAPoint ? 10 : 2;
            KRGObject e = Distance(t, known, d);
            // The symbolic figure agrees with the numeric one.
            figure.context.edge_values[Edge(e)] = Variable(L"D", KRReal(d));
            SymConstructCD step(&figure.algorithms, t.Get(), Edge(e));
            EXPECT_TRUE(step.HasNumericPath());
            ASSERT_TRUE(DriveStep(step, numbersOnly));
            EXPECT_TRUE(step.solved);
            ExpectAt(t, c.x, c.y);
            EXPECT_EQ(holder.centre_writes, numbersOnly ? 0 : 1);
            if (numbersOnly)
            {
                EXPECT_EQ(figure.context.distances + figure.context.thetas + figure.context.scalars, 0);
                EXPECT_TRUE(figure.context.named_vectors.empty());
                EXPECT_TRUE(figure.context.store.reports.empty());
            }
        }
    }
}

TEST(SymConstructCDRadius, OffersNoNumericPath)
{
    SymFigure figure;
    KRGObject k = Point(0, 0), t = Circle(3, 0, 1);
    KRGObject e = Distance(t, k, 10), r = Radius(t, 2);
    SymConstructCDRadius step(&figure.algorithms, t.Get(), Edge(e), Edge(r));
    EXPECT_FALSE(step.HasNumericPath());
}

TEST(SymConstructCDRadius, ARadiusThatIsNotFiniteInvalidates)
{
    SymFigure figure;
    KRGObject k = Point(0, 0), t = Circle(3, 0, 1);
    figure.Hold(k);
    HolderDouble& holder = figure.HoldCirc(t, Variable(L"old", KRReal(1.0)));
    KRGObject e = Distance(t, k, 4), r = Radius(t, 2);
    figure.context.edge_values[Edge(r)] = Variable(L"R", Indeterminate());
    SymConstructCDRadius step(&figure.algorithms, t.Get(), Edge(e), Edge(r));
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(t));
    EXPECT_EQ(Text(holder.third), L"old");
    EXPECT_EQ(figure.context.thetas, 0);
}

} // namespace

}  // namespace file_SymCircOneDistanceTest
