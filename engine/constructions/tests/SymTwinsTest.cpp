#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/LineSteps.h"
#include "engine/constructions/SymNullConstructions.h"
#include "engine/constructions/SymTwin.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/SymGTranslationBase.h"
#include "engine/solver/Transformations.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_SymTwinsTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

constexpr std::uint16_t Recomputed = plan_flag::Recomputed;

bool IsRecomputed(const KRGObject& object)
{
    return (object->plan_flags & Recomputed) != 0;
}

// ---------------------------------------------------------------------------------------
// Centre distances

TEST(SymCenterDistance, TangentCirclesTakeTheLargerRadiusFirstInside)
{
    struct Case
    {
        const char* name;
        double r1, r2;
        int side;
        bool secondMinusFirst; // inside: R2 - R1; outside: R1 + R2 (false)
        bool outside;
    } cases[] = {
        {"inside, first radius 5", 5, 3, 1, false, false},
        {"inside, second radius 5", 3, 5, 1, true, false},
        {"outside, first radius 5", 5, 3, -1, false, true},
        {"outside, second radius 5", 3, 5, -1, false, true},
        {"unknown side counts as outside", 3, 5, 0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject p = Circle(0, 0, c.r1), q = Circle(0, c.r1 - c.r2, c.r2);
        const SymScalar R1 = Variable(L"R1", KRReal(c.r1)), R2 = Variable(L"R2", KRReal(c.r2));
        figure.HoldCirc(p, R1);
        figure.HoldCirc(q, R2);
        KRGObject e = Tangency(p, q);
        const SymScalar expected = c.outside ? R1 + R2 : (c.secondMinusFirst ? R2 - R1 : R1 - R2);
        EXPECT_EQ(Text(figure.algorithms.CircCircCenterDistance(*Edge(e), *p, *q, c.side)), Text(expected));
        EXPECT_EQ(Text(figure.algorithms.EdgeCenterDistance(*Edge(e), c.side)), Text(expected));
    }
}

TEST(SymCenterDistance, DistanceIncidenceAndOtherEdgesBetweenCircs)
{
    SymFigure figure;
    KRGObject p = Circle(0, 0, 2), q = Circle(10, 0, 7), point = Point(1, 1);
    const SymScalar R1 = Variable(L"R1", KRReal(2.0)), R2 = Variable(L"R2", KRReal(7.0));
    const SymScalar D = Variable(L"D", KRReal(1.0));
    figure.HoldCirc(p, R1);
    figure.HoldCirc(q, R2);
    figure.HoldCirc(point, Variable(L"never", KRReal(9.0)));
    KRGObject distance = Distance(p, q, 1), onCircle = Incidence(point, q), onPoint = Incidence(p, point);
    KRGObject radius = Radius(p, 2);
    figure.context.edge_values[Edge(distance)] = D;
    SymGeometryAlgorithms& a = figure.algorithms;
    EXPECT_EQ(Text(a.CircCircCenterDistance(*Edge(distance), *p, *q, -1)), Text((R1 + R2) + D));
    EXPECT_EQ(Text(a.CircCircCenterDistance(*Edge(distance), *p, *q, 1)), Text((R2 - R1) - D));
    // An incidence measures from the end that is a circle; a point's radius is 0, whatever
    // its holder keeps.
    EXPECT_EQ(Text(a.CircCircCenterDistance(*Edge(onCircle), *point, *q, -1)), Text(R2));
    EXPECT_EQ(Text(a.CircCircCenterDistance(*Edge(onPoint), *p, *point, -1)), Text(R1));
    EXPECT_EQ(Text(a.CircCircCenterDistance(*Edge(radius), *p, *q, -1)), Text(SymScalar(0)));
}

TEST(SymCenterDistance, CircAndLineInEitherOrderAndTwoLines)
{
    SymFigure figure;
    KRGObject c = Circle(0, 3, 1), l = Line(0, 1, 0), m = Line(0, 1, -2);
    const SymScalar R = Variable(L"R", KRReal(1.0)), D = Variable(L"D", KRReal(2.0));
    figure.HoldCirc(c, R);
    figure.Hold(l);
    KRGObject touch = Tangency(l, c), apart = Distance(c, l, 2), on = Incidence(c, l), lines = Distance(l, m, 2);
    figure.context.edge_values[Edge(apart)] = D;
    figure.context.edge_values[Edge(on)] = D;
    figure.context.edge_values[Edge(lines)] = D;
    SymGeometryAlgorithms& a = figure.algorithms;
    EXPECT_EQ(Text(a.EdgeCenterDistance(*Edge(touch), -1)), Text(R));
    EXPECT_EQ(Text(a.EdgeCenterDistance(*Edge(touch), 1)), Text(-R));
    EXPECT_EQ(Text(a.EdgeCenterDistance(*Edge(apart), -1)), Text(D + R));
    EXPECT_EQ(Text(a.EdgeCenterDistance(*Edge(apart), 1)), Text(-(D + R)));
    EXPECT_EQ(Text(a.EdgeCenterDistance(*Edge(on), 1)), Text(D));
    EXPECT_EQ(Text(a.EdgeCenterDistance(*Edge(lines), 1)), Text(-D));
    EXPECT_EQ(Text(a.EdgeCenterDistance(*Edge(lines), 0)), Text(D));
}

// ---------------------------------------------------------------------------------------
// The twin protocol

// The line at a distance from a point, whose symbolic part writes the line x = s0 and
// records when it ran, or fails when told to.
class TestLineTwin : public SymTwin<construct_l_d>
{
public:
    using SymTwin<construct_l_d>::SymTwin;

    bool fail = false;
    std::vector<std::string>* log = nullptr;
    bool numericDoneFirst = false;

protected:
    bool ComputeSymbolic() override
    {
        numericDoneFirst = has_valid_value(target().Get()) && solved;
        if (log)
            log->push_back("symbolic");
        if (fail)
            return false;
        SymBasicGeomObjBase* holder = step_context().GetSymGeomObj(target().Get());
        holder->SetLine(SymLine(SymScalar(1), SymScalar(0), step_context().IntroduceFreeScalar(target()->line().c)));
        return true;
    }
};

TEST(SymTwinProtocol, NumericFirstThenSymbolicAndTheRecomputedMark)
{
    SymFigure figure;
    KRGObject known = Point(0, 0), t = Line(0, 1, 1);
    HolderDouble& holder = figure.Hold(t);
    KRGObject distance = Distance(t, known, 2);
    TestLineTwin twin(&figure.algorithms, t.Get(), Edge(distance));
    EXPECT_EQ(twin.algorithms(), &figure.algorithms);
    EXPECT_EQ(twin.GetContext(), &figure.context);
    t->set_plan_flag(Recomputed, false);
    RunPass(twin);
    EXPECT_TRUE(twin.numericDoneFirst);
    EXPECT_TRUE(twin.solved);
    EXPECT_EQ(holder.kind, 7);
    EXPECT_NEAR(holder.third.CachedValue().value, 2.0, 1e-12);
    EXPECT_TRUE(IsRecomputed(t));
}

TEST(SymTwinProtocol, NumericFailureLeavesTheSymbolicValueAndTheMark)
{
    SymFigure figure;
    KRGObject known = Point(0, 0), t = Line(0, 1, 1);
    HolderDouble& holder = figure.Hold(t);
    KRGObject distance = Distance(t, known, 2);
    Edge(distance)->set_value(Infinite());
    std::vector<std::string> log;
    TestLineTwin twin(&figure.algorithms, t.Get(), Edge(distance));
    twin.log = &log;
    t->set_plan_flag(Recomputed, false);
    RunPass(twin);
    EXPECT_FALSE(twin.solved);
    EXPECT_TRUE(IsInvalid(t));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(holder.kind, 0);
    EXPECT_FALSE(IsRecomputed(t));
}

TEST(SymTwinProtocol, SymbolicFailureInvalidatesButMarksTheTarget)
{
    SymFigure figure;
    KRGObject known = Point(0, 0), t = Line(0, 1, 1);
    figure.Hold(t);
    KRGObject distance = Distance(t, known, 2);
    TestLineTwin twin(&figure.algorithms, t.Get(), Edge(distance));
    twin.fail = true;
    t->set_plan_flag(Recomputed, false);
    RunPass(twin);
    EXPECT_FALSE(twin.solved);
    EXPECT_TRUE(IsInvalid(t));
    EXPECT_TRUE(IsRecomputed(t));
}

// ---------------------------------------------------------------------------------------
// Relaxed constraints reach the context

void Relax(const KRGObject& e)
{
    e->set_plan_flag(plan_flag::Relaxed, true);
    Edge(e)->attach_to_ends();
}

TEST(SymNotifyChangedEdges, ARelaxedEdgeIsQueuedOnceByTheLaterEnd)
{
    SymFigure figure;
    KRGObject a = Point(0, 0), b = Point(3, 4), c = Point(1, 0);
    figure.Hold(a), figure.Hold(b), figure.Hold(c);
    KRGObject relaxed = Distance(a, b, 5), imposed = Distance(a, c, 1);
    Relax(relaxed);
    Edge(imposed)->attach_to_ends();
    construction_list plan;
    plan.prepend(new SymNullPointConstruction(&figure.algorithms, c.Get()));
    plan.prepend(new SymNullPointConstruction(&figure.algorithms, b.Get()));
    plan.prepend(new SymNullPointConstruction(&figure.algorithms, a.Get()));
    for (const KRGObject& object : {a, b, c})
        object->set_plan_flag(Recomputed, false);
    plan.pick_branches();

    // The first end's step: the other end has no value of this pass yet.
    plan.at(0)->compute();
    plan.at(0)->notify_context();
    EXPECT_TRUE(figure.context.stale.empty());

    plan.at(1)->compute();
    plan.at(1)->notify_context();
    plan.at(2)->compute();
    plan.at(2)->notify_context();
    ASSERT_EQ(figure.context.stale.size(), 1u);
    EXPECT_EQ(figure.context.stale[0], Edge(relaxed));
}

TEST(SymNotifyChangedEdges, AOneEndedRelaxedEdgeIsQueuedAtOnce)
{
    SymFigure figure;
    KRGObject circle = Circle(0, 0, 2);
    figure.HoldCirc(circle, SymScalar(2));
    KRGObject radius = Radius(circle, 2);
    Relax(radius);
    SymNullPointConstruction step(&figure.algorithms, circle.Get());
    circle->set_view_flag(view_flag::FixedRadius, true);
    step.pick_branch();
    step.compute();
    step.notify_context();
    ASSERT_EQ(figure.context.stale.size(), 1u);
    EXPECT_EQ(figure.context.stale[0], Edge(radius));
}

// ---------------------------------------------------------------------------------------
// The symbolic null steps

TEST(SymNullPointConstruction, AFreePointTakesItsVariablesFromTheContext)
{
    SymFigure figure;
    KRGObject p = Point(2, 3);
    HolderDouble& holder = figure.Hold(p);
    SymNullPointConstruction step(&figure.algorithms, p.Get());
    p->set_plan_flag(Recomputed, false);
    RunPass(step);
    ASSERT_EQ(figure.context.assigned.size(), 1u);
    EXPECT_EQ(figure.context.assigned[0], p.Get());
    EXPECT_EQ(Text(holder.x), L"u0");
    EXPECT_TRUE(IsRecomputed(p));
    EXPECT_EQ(step.remaining_freedom(), 2);
}

TEST(SymNullPointConstruction, AFreeCircleGetsACentreAndARadiusUnlessTheRadiusIsFixed)
{
    for (bool fixedRadius : {true, false})
    {
        SCOPED_TRACE(fixedRadius ? "radius fixed (0x0040)" : "radius free");
        SymFigure figure;
        KRGObject circle = Circle(1, 2, 5);
        const SymScalar kept = Variable(L"rho", KRReal(5.0));
        HolderDouble& holder = figure.HoldCirc(circle, kept);
        circle->set_view_flag(view_flag::FixedRadius, fixedRadius);
        circle->set_plan_flag(Recomputed, false);
        SymNullPointConstruction step(&figure.algorithms, circle.Get());
        RunPass(step);
        EXPECT_EQ(Text(holder.x), L"u0");
        EXPECT_EQ(Text(holder.y), L"v0");
        EXPECT_NEAR(holder.y.CachedValue().value, 2.0, 1e-12);
        EXPECT_FALSE(IsRecomputed(circle));
        const std::vector<Report>& reports = figure.context.store.reports;
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports[0].what, L"coordinates");
        EXPECT_EQ(reports[0].first, circle.Get());
        if (fixedRadius)
        {
            EXPECT_EQ(Text(holder.third), L"rho");
            EXPECT_EQ(holder.kind, 0);
            EXPECT_EQ(reports.size(), 1u);
        }
        else
        {
            EXPECT_EQ(holder.kind, 5);
            EXPECT_EQ(Text(holder.third), L"s0");
            EXPECT_NEAR(holder.third.CachedValue().value, 5.0, 1e-12);
            ASSERT_EQ(reports.size(), 2u);
            EXPECT_EQ(reports[1].what, L"radius");
        }
    }
}

TEST(SymNullPointConstruction, AStoreThatWantsNothingHearsNothing)
{
    SymFigure figure;
    figure.context.store.accepts = false;
    KRGObject circle = Circle(1, 2, 5);
    HolderDouble& holder = figure.HoldCirc(circle, SymScalar(5));
    circle->set_view_flag(view_flag::FixedRadius, false);
    SymNullPointConstruction step(&figure.algorithms, circle.Get());
    RunPass(step);
    EXPECT_EQ(holder.kind, 5);
    EXPECT_TRUE(figure.context.store.reports.empty());
}

TEST(SymNullLineConstruction, AFreeLineAtAFreeAngle)
{
    SymFigure figure;
    KRGObject l = Line(0, 1, -2);
    HolderDouble& holder = figure.Hold(l);
    l->set_plan_flag(Recomputed, false);
    SymNullLineConstruction step(&figure.algorithms, l.Get());
    RunPass(step);
    EXPECT_EQ(holder.kind, 7);
    EXPECT_EQ(Text(holder.third), L"c0");
    EXPECT_TRUE(IsRecomputed(l));
    const std::vector<Report>& reports = figure.context.store.reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].what, L"direction");
    EXPECT_EQ(reports[0].first, nullptr);
    EXPECT_EQ(reports[0].second, l.Get());
    EXPECT_EQ(Text(reports[0].values[0]), L"theta0");
}

TEST(SymNullConicConstruction, AFreeConicOverTheAlgorithmsObject)
{
    SymFigure figure;
    s_ellipse numeric;
    KRGObject conic(new gellipse(numeric));
    EllipseDouble part(&figure.algorithms);
    figure.context.ellipses[conic.Get()] = &part;
    conic->set_plan_flag(Recomputed, false);
    SymNullConicConstruction step(&figure.algorithms, conic.Get());
    RunPass(step);
    EXPECT_EQ(part.writes, 1);
    ASSERT_EQ(figure.context.conic_algorithms.size(), 1u);
    EXPECT_EQ(figure.context.conic_algorithms[0], &figure.algorithms);
    EXPECT_TRUE(IsRecomputed(conic));
}

class TranslationDouble : public gtranslation, public SymGTranslationBase
{
public:
    explicit TranslationDouble(const s_vector& v) : gtranslation(v), vector(SymScalar(0), SymScalar(0)) {}
    void SetVector(const SymVector& v) override { vector = v; }
    SymVector vector;
};

TEST(SymNullTranslationConstruction, AFreeTranslationVector)
{
    SymFigure figure;
    auto* raw = new TranslationDouble(s_vector(3, -1));
    KRGObject translation(raw);
    translation->set_plan_flag(Recomputed, false);
    SymNullTranslationConstruction step(&figure.algorithms, translation.Get());
    RunPass(step);
    EXPECT_EQ(Text(raw->vector.GetX()), L"u0");
    EXPECT_NEAR(raw->vector.GetY().CachedValue().value, -1.0, 1e-12);
    EXPECT_FALSE(IsRecomputed(translation));
}

TEST(SymNullConstructions, ATargetWithoutItsSymbolicPartInvalidatesWithoutThrowing)
{
    SymFigure figure;
    KRGObject p = Point(0, 0), l = Line(0, 1, 0), conic(new gellipse(s_ellipse()));
    KRGObject translation(new gtranslation(s_vector(1, 0)));
    figure.Hold(l);
    std::vector<std::unique_ptr<construction>> steps;
    steps.emplace_back(new SymNullPointConstruction(&figure.algorithms, p.Get()));
    // A line holder, but the target of the point step is a line.
    steps.emplace_back(new SymNullPointConstruction(&figure.algorithms, l.Get()));
    steps.emplace_back(new SymNullConicConstruction(&figure.algorithms, conic.Get()));
    steps.emplace_back(new SymNullTranslationConstruction(&figure.algorithms, translation.Get()));
    for (auto& step : steps)
    {
        RunPass(*step);
        EXPECT_FALSE(step->solved);
        EXPECT_TRUE(IsInvalid(step->target()));
    }
}

TEST(SymConstructionDeathTest, AContextThatIsNoStepContextStopsLoudly)
{
    struct PlainContext : SymbolicContextBase
    {
        void Refresh() override {}
        void ClearAddedVariables() override {}
    } plain;
    SymGeometryAlgorithms algorithms(&plain);
    KRGObject p = Point(0, 0);
    SymNullPointConstruction step(&algorithms, p.Get());
    EXPECT_DEATH(step.compute(), "symbolic step context");
    EXPECT_DEATH(plain.NewFreePoint(s_point(0, 0)), "free point");
    EXPECT_DEATH(plain.IntroduceFreeScalar(KRReal(1.0)), "free scalar");
}

} // namespace

}  // namespace file_SymTwinsTest
