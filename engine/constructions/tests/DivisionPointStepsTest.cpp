#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/DivisionPointSteps.h"
#include "engine/core/Builders.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

namespace file_DivisionPointStepsTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

bool IsRecomputed(const KRGObject& object) { return (object->plan_flags & plan_flag::Recomputed) != 0; }

KRGObject Proportional(const KRGObject& a, const KRGObject& b, const KRGObject& p, double t)
{
    return KRGObject(new gproportionalpoint(a.Get(), b.Get(), p.Get(), KRReal(t)));
}

void SetRatio(const KRGObject& vertex, const KRReal& t) { static_cast<gproportionalpoint*>(vertex.Get())->ratio = t; }

TEST(MidPointStep, TheMidpointOrTheOtherEnd)
{
    KRGObject e1 = Point(0, 0), e2 = Point(4, 2), m = Point(9, 9);
    construct_mid_point midpoint(e1.Get(), e2.Get(), m.Get(), 1);
    RunPass(midpoint);
    ExpectAt(m, 2, 1);
    EXPECT_TRUE(IsValid(m));

    KRGObject first = Point(1, 1), second = Point(0, 0), end = Point(5, 5);
    construct_mid_point otherEnd(first.Get(), second.Get(), end.Get(), 0);
    RunPass(otherEnd);
    ExpectAt(end, 2, 2);
    otherEnd.mark_target();
    EXPECT_EQ(end->dof(), 0);
}

TEST(MidPointStep, NotReadyWhileAGivenIsInvalid)
{
    KRGObject e1 = Point(0, 0), e2 = Point(4, 2), m = Point(9, 9);
    clear_valid_value(e2.Get());
    construct_mid_point midpoint(e1.Get(), e2.Get(), m.Get(), 1);
    RunPass(midpoint);
    EXPECT_TRUE(IsInvalid(m));
    ExpectAt(m, 9, 9);
    EXPECT_FALSE(midpoint.solved);
}

TEST(ProportionalPointStep, RolesAndTheDivisionsNearZero)
{
    struct Case
    {
        const char* name;
        int role;
        double t;
        bool valid;
        double x, y;
    };
    // E1 = (0, 0), E2 = (4, 0); for the roles 1 and 0 the dividing point is (1, 0) and the
    // other given end E1 = (0, 0) or E2 = (4, 0).
    const Case cases[] = {
        {"dividing point at one half is the midpoint", 2, 0.5, true, 2, 0},
        {"dividing point at 0 is E1 exactly", 2, 0.0, true, 0, 0},
        {"second end from t = 1/4", 1, 0.25, true, 4, 0},
        {"second end with t = 1e-9 is given up", 1, 1e-9, false, 7, 7},
        {"second end with t = 2e-8 lies far away", 1, 2e-8, true, 5e7, 0},
        {"first end from t = 1/4", 0, 0.25, true, 0, 0},
        {"first end with t = 1 is given up", 0, 1.0, false, 7, 7},
        {"first end with t = 1 - 5e-9 is given up", 0, 1.0 - 5e-9, false, 7, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject e1 = Point(0, 0), e2 = Point(4, 0), p = Point(1, 0), target = Point(7, 7);
        KRGObject vertex = Proportional(e1, e2, p, c.t);
        std::unique_ptr<construct_proportional_point> step;
        if (c.role == 2)
            step.reset(new construct_proportional_point(e1.Get(), e2.Get(), target.Get(), vertex.Get(), 2));
        else if (c.role == 1)
            step.reset(new construct_proportional_point(p.Get(), e1.Get(), target.Get(), vertex.Get(), 1));
        else
            step.reset(new construct_proportional_point(p.Get(), e2.Get(), target.Get(), vertex.Get(), 0));
        EXPECT_EQ(step->target_is_midpoint, c.role == 2 ? 1 : 0);
        RunPass(*step);
        EXPECT_EQ(IsValid(target), c.valid);
        EXPECT_EQ(step->solved, c.valid);
        ExpectAt(target, c.x, c.y, 1e-6);
        if (c.role == 2 && c.t == 0.0)
        {
            EXPECT_EQ(target->point().x.value, 0.0);
        }
    }
}

TEST(ProportionalPointStep, ANonFiniteProportionInvalidatesAndAChangedOneTakesEffect)
{
    KRGObject e1 = Point(0, 0), e2 = Point(4, 0), p = Point(1, 0);
    KRGObject vertex = Proportional(e1, e2, p, 0.25);
    construct_proportional_point step(e1.Get(), e2.Get(), p.Get(), vertex.Get(), 2);
    for (const KRReal& t : {Infinite(), Indeterminate()})
    {
        SetRatio(vertex, t);
        RunPass(step);
        EXPECT_TRUE(IsInvalid(p));
        ExpectAt(p, 1, 0);
    }
    SetRatio(vertex, KRReal(0.75));
    RunPass(step);
    EXPECT_TRUE(IsValid(p));
    EXPECT_TRUE(step.solved);
    EXPECT_FALSE(step.was_solved);
    ExpectAt(p, 3, 0);
}

TEST(ProportionalPointStep, AChangedProportionTakesEffectWithoutANewPlan)
{
    constraint_engine engine;
    auto* a = new gpoint(s_point(0, 0));
    auto* b = new gpoint(s_point(8, 0));
    auto* p = new gpoint(s_point(1, 1));
    a->anchor_flags = anchor_flag::Fixed;
    b->anchor_flags = anchor_flag::Fixed;
    p->anchor_flags = 0;
    engine.add(a);
    engine.add(b);
    engine.add(p);
    auto* vertex = new gproportionalpoint(a, b, p, KRReal(0.25));
    engine.add(vertex);
    ASSERT_EQ(engine.solve(), 0);
    ExpectAt(KRGObject(p), 2, 0);
    const construction_list* plan = engine.plan_.get();
    vertex->ratio = KRReal(0.5);
    engine.solve();
    EXPECT_EQ(engine.plan_.get(), plan);
    ExpectAt(KRGObject(p), 4, 0);
}

TEST(SymConstructMidpoint, HalvesOrDoublesTheGivenExpressions)
{
    SymFigure figure;
    KRGObject first = Point(1, 1), second = Point(0, 0), end = Point(5, 5);
    const HolderDouble& a = figure.HoldPoint(first, L"a", L"b");
    const HolderDouble& b = figure.HoldPoint(second, L"c", L"d");
    const HolderDouble& holder = figure.Hold(end);
    SymConstructMidpoint twin(&figure.algorithms, first.Get(), second.Get(), end.Get(), 0);
    RunPass(twin);
    ExpectAt(end, 2, 2);
    EXPECT_EQ(Text(holder.x), Text(SymScalar(2) * a.x - b.x));
    EXPECT_EQ(Text(holder.y), Text(SymScalar(2) * a.y - b.y));
    EXPECT_EQ(holder.x.CachedValue().value, 2.0);
    EXPECT_TRUE(IsRecomputed(end));

    KRGObject m = Point(0, 0);
    const HolderDouble& mid = figure.Hold(m);
    SymConstructMidpoint midpoint(&figure.algorithms, first.Get(), second.Get(), m.Get(), 1);
    RunPass(midpoint);
    EXPECT_EQ(Text(mid.x), Text(a.x / SymScalar(2) + b.x / SymScalar(2)));
    EXPECT_NEAR(mid.y.CachedValue().value, 0.5, 1e-15);
}

TEST(SymConstructProportionalpoint, TheSameFormulasAsTheNumbers)
{
    SymFigure figure;
    KRGObject e1 = Point(0, 0), e2 = Point(4, 0), p = Point(1, 0), target = Point(7, 7);
    KRGObject vertex = Proportional(e1, e2, p, 0.25);
    const HolderDouble& pe1 = figure.HoldPoint(e1, L"a", L"b");
    const HolderDouble& pp = figure.HoldPoint(p, L"c", L"d");
    const HolderDouble& holder = figure.Hold(target);
    const SymScalar t = Variable(L"t", KRReal(0.25));
    figure.context.proportions[vertex.Get()] = t;
    SymConstructProportionalpoint twin(&figure.algorithms, p.Get(), e1.Get(), target.Get(), vertex.Get(), 1);
    RunPass(twin);
    ExpectAt(target, 4, 0);
    const SymScalar s = SymScalar(1) / t;
    EXPECT_EQ(Text(holder.x), Text(s * pp.x - ((SymScalar(1) - t) * s) * pe1.x));
    EXPECT_NEAR(holder.x.CachedValue().value, 4.0, 1e-12);
    EXPECT_TRUE(IsRecomputed(target));
}

TEST(SymConstructProportionalpoint, ANumericFailureStillWritesTheExpression)
{
    // A variable that happens to be 0: the number is given up, the expression is written.
    SymFigure figure;
    KRGObject e1 = Point(0, 0), e2 = Point(4, 0), p = Point(1, 0), target = Point(7, 7);
    KRGObject vertex = Proportional(e1, e2, p, 0.0);
    figure.HoldPoint(e1, L"a", L"b");
    figure.HoldPoint(p, L"c", L"d");
    const HolderDouble& holder = figure.Hold(target);
    figure.context.proportions[vertex.Get()] = Variable(L"t", KRReal(0.0));
    SymConstructProportionalpoint twin(&figure.algorithms, p.Get(), e1.Get(), target.Get(), vertex.Get(), 1);
    RunPass(twin);
    EXPECT_TRUE(IsInvalid(target));
    ExpectAt(target, 7, 7);
    EXPECT_EQ(holder.kind, 6);
    EXPECT_TRUE(IsRecomputed(target));
}

TEST(SymConstructProportionalpoint, ALiteralZeroOrOneKeepsTheHeldPoint)
{
    struct Case
    {
        const char* name;
        int role;
        int literal;
    };
    for (const Case& c : {Case{"role 1 with the number 0", 1, 0}, Case{"role 0 with the number 1", 0, 1}})
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject e1 = Point(0, 0), e2 = Point(4, 0), p = Point(1, 0), target = Point(7, 7);
        KRGObject vertex = Proportional(e1, e2, p, c.literal);
        figure.HoldPoint(e1, L"a", L"b");
        figure.HoldPoint(e2, L"e", L"f");
        figure.HoldPoint(p, L"c", L"d");
        const HolderDouble& holder = figure.Hold(target);
        figure.context.proportions[vertex.Get()] = SymScalar(c.literal);
        SymConstructProportionalpoint twin(&figure.algorithms, p.Get(), (c.role == 1 ? e1 : e2).Get(), target.Get(),
                                           vertex.Get(), c.role);
        RunPass(twin);
        EXPECT_TRUE(IsInvalid(target));
        EXPECT_EQ(holder.kind, 0);
        EXPECT_TRUE(IsRecomputed(target));
    }
}

} // namespace

}  // namespace file_DivisionPointStepsTest
