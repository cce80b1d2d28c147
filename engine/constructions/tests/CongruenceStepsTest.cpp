#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/CongruenceSteps.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/GraphTypeCodes.h"

#include <gtest/gtest.h>

namespace file_CongruenceStepsTest {

using namespace circ_figures;
using namespace sym_step_doubles;

namespace {

bool IsRecomputed(const KRGObject& object) { return (object->plan_flags & plan_flag::Recomputed) != 0; }

// Two separate segments AB and CD, their congruence and its distance constraint towards D.
struct TwoSegments
{
    KRGObject a = Point(0, 0), b = Point(3, 4), c = Point(10, 10), d = Point(12, 10);
    KRGObject ab = KRGObject(new gsegment(a.Get(), b.Get()));
    KRGObject cd = KRGObject(new gsegment(c.Get(), d.Get()));
    KRGObject congruence = KRGObject(new gcongruence4(Segment(ab), Segment(cd)));
    KRGObject toD = Distance(d, congruence, 0);

    static gsegment* Segment(const KRGObject& s) { return static_cast<gsegment*>(s.Get()); }
    gcongruence& K() const { return *static_cast<gcongruence*>(congruence.Get()); }
};

// Two segments PA and PB sharing P.
struct SharedPoint
{
    KRGObject p = Point(1, 5), a = Point(0, 0), b = Point(2, 0);
    KRGObject pa = KRGObject(new gsegment(p.Get(), a.Get()));
    KRGObject pb = KRGObject(new gsegment(p.Get(), b.Get()));
    KRGObject congruence = KRGObject(new gcongruence3(static_cast<gsegment*>(pa.Get()),
                                                      static_cast<gsegment*>(pb.Get()), p.Get()));
    gcongruence& K() const { return *static_cast<gcongruence*>(congruence.Get()); }
};

TEST(CongruenceEndpointStep, TheKnownLengthAndTheAnchor)
{
    TwoSegments f;
    construct_congruence_endpoint step(f.a.Get(), f.b.Get(), f.c.Get(), Edge(f.toD), f.congruence.Get());
    EXPECT_EQ(step.target().Get(), f.toD.Get());
    // Picking the branch already computes, so the plan's later steps see the length.
    step.branch_changed = true;
    step.pick_branch();
    EXPECT_FALSE(step.branch_changed);
    EXPECT_NEAR(Edge(f.toD)->value().value, 5.0, 1e-12);
    ExpectAt(f.congruence, 10, 10);
    EXPECT_EQ(f.K().current_value().code, graph_type::PointValue);
    EXPECT_EQ(f.K().reference_point, f.c.Get());
    EXPECT_TRUE(IsValid(f.congruence));
    EXPECT_TRUE(step.solved);
}

TEST(CongruenceEndpointStep, ReadyOnTheThreePointsAndGivingUpClearsTheTwoMarks)
{
    TwoSegments f;
    construct_congruence_endpoint step(f.a.Get(), f.b.Get(), f.c.Get(), Edge(f.toD), f.congruence.Get());
    EXPECT_TRUE(step.ready());
    clear_valid_value(f.c.Get());
    EXPECT_FALSE(step.ready());
    step.invalidate();
    EXPECT_EQ(f.toD->plan_flags & plan_flag::Changed, 0);
    EXPECT_EQ(f.congruence->view_flags & view_flag::Updated, 0);
    EXPECT_FALSE(step.solved);
}

TEST(CongruenceMidpointStep, ThePerpendicularBisectorOfTheFreeEnds)
{
    SharedPoint f;
    f.K().reference_point = f.p.Get();
    construct_congruence_midpoint step(f.a.Get(), f.b.Get(), f.congruence.Get());
    RunPass(step);
    const s_line line = f.K().line();
    EXPECT_EQ(f.K().current_value().code, graph_type::LineValue);
    EXPECT_NEAR(line.normal.x.value, 1.0, 1e-12);
    EXPECT_NEAR(line.normal.y.value, 0.0, 1e-12);
    EXPECT_NEAR(line.c.value, -1.0, 1e-12);
    EXPECT_EQ(f.K().reference_point, nullptr);
    EXPECT_TRUE(IsValid(f.congruence));
}

TEST(CongruenceMidpointStep, CoincidentEndsKeepThePreviousNormalThroughThePoint)
{
    SharedPoint f;
    f.K().SetLine(s_line(0, 1, -3));
    Basic(f.a).set_point(s_point(2, 5));
    Basic(f.b).set_point(s_point(2, 5));
    construct_congruence_midpoint step(f.a.Get(), f.b.Get(), f.congruence.Get());
    RunPass(step);
    const s_line line = f.K().line();
    EXPECT_NEAR(line.normal.x.value, 0.0, 1e-12);
    EXPECT_NEAR(line.normal.y.value, 1.0, 1e-12);
    EXPECT_NEAR(line.c.value, -5.0, 1e-12);
}

TEST(SymConstructCongruenceEndpoint, ALengthTheContextKnewStandsForTheOtherSegment)
{
    for (const bool known : {false, true})
    {
        SCOPED_TRACE(known ? "length known" : "length new");
        SymFigure figure;
        TwoSegments f;
        figure.HoldPoint(f.a, L"a", L"b");
        figure.HoldPoint(f.b, L"c", L"d");
        const HolderDouble& anchor = figure.HoldPoint(f.c, L"e", L"f");
        const HolderDouble& holder = figure.Hold(f.congruence);
        const SymScalar length = Variable(L"L", KRReal(5.0));
        if (known)
            figure.context.known_distances[{f.b.Get(), f.a.Get()}] = length;
        SymConstructCongruenceEndpoint twin(&figure.algorithms, f.a.Get(), f.b.Get(), f.c.Get(), Edge(f.toD),
                                            f.congruence.Get());
        twin.compute();
        const SymScalar& written = figure.context.distance_values.at(Edge(f.toD));
        EXPECT_NEAR(Edge(f.toD)->value().value, 5.0, 1e-12);
        EXPECT_NEAR(written.CachedValue().value, 5.0, 1e-12);
        if (known)
        {
            EXPECT_TRUE(written.Node() == length.Node());
            ASSERT_EQ(figure.context.distance_relations.size(), 1u);
            EXPECT_EQ(figure.context.distance_relations[0].first, f.c.Get());
            EXPECT_EQ(figure.context.distance_relations[0].second, f.d.Get());
            EXPECT_TRUE(figure.context.distance_relations[0].values[0].Node() == length.Node());
        }
        else
        {
            EXPECT_TRUE(figure.context.distance_relations.empty());
        }
        EXPECT_TRUE(holder.x.Node() == anchor.x.Node());
        EXPECT_EQ(holder.kind, 6);
        EXPECT_EQ(f.K().current_value().f3.value, 0.0);
        EXPECT_TRUE(IsRecomputed(f.congruence));
        EXPECT_FALSE(IsRecomputed(f.toD));
    }
}

TEST(SymConstructCongruenceSteps, PickingTheBranchRefreshesTheContextThenComputes)
{
    SymFigure figure;
    SharedPoint f;
    figure.HoldPoint(f.a, L"a", L"b");
    figure.HoldPoint(f.b, L"c", L"d");
    const HolderDouble& holder = figure.Hold(f.congruence);
    SymConstructCongruenceMidpoint twin(&figure.algorithms, f.a.Get(), f.b.Get(), f.congruence.Get());
    twin.pick_branch();
    EXPECT_EQ(figure.context.refreshes, 1);
    EXPECT_EQ(holder.kind, 7);
    EXPECT_NEAR(holder.line.GetC().CachedValue().value, -2.0, 1e-12);
    EXPECT_NEAR(f.K().line().c.value, -1.0, 1e-12);
    EXPECT_TRUE(IsRecomputed(f.congruence));

    TwoSegments g;
    figure.HoldPoint(g.a, L"e", L"f");
    figure.HoldPoint(g.b, L"g", L"h");
    figure.HoldPoint(g.c, L"i", L"j");
    figure.Hold(g.congruence);
    SymConstructCongruenceEndpoint endpoint(&figure.algorithms, g.a.Get(), g.b.Get(), g.c.Get(), Edge(g.toD),
                                            g.congruence.Get());
    endpoint.pick_branch();
    EXPECT_EQ(figure.context.refreshes, 2);
    EXPECT_NEAR(figure.context.distance_values.at(Edge(g.toD)).CachedValue().value, 5.0, 1e-12);
}

} // namespace

}  // namespace file_CongruenceStepsTest
