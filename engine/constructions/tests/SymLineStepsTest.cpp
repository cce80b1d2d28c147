// The symbolic line twins: each writes a line in the givens' symbolic values that evaluates
// to the numeric line just computed, with a free offset or direction where freedom remains;
// four of them write it even after a numeric failure; a given of the wrong kind invalidates
// without a symbolic value.

#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/SymLineSteps.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/solver/SymLineEquationBase.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace file_SymLineStepsTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

constexpr double kPi = std::numbers::pi;

bool IsRecomputed(const KRGObject& object)
{
    return (object->plan_flags & plan_flag::Recomputed) != 0;
}

void Unmark(const KRGObject& object)
{
    object->set_plan_flag(plan_flag::Recomputed, false);
}

// The symbolic line, scaled to a unit normal, is the target's numeric line.
void ExpectEvaluatesToTarget(const HolderDouble& holder, const KRGObject& target)
{
    ASSERT_EQ(holder.kind, 7);
    const s_line symbolic = holder.line.GetUnitNumeric();
    s_line numeric = target->line();
    numeric.normalize();
    EXPECT_NEAR(symbolic.normal.x.value, numeric.normal.x.value, 1e-12);
    EXPECT_NEAR(symbolic.normal.y.value, numeric.normal.y.value, 1e-12);
    EXPECT_NEAR(symbolic.c.value, numeric.c.value, 1e-12);
}

// The symbolic line of a numeric one, each coefficient a number.
SymLine NumberLine(const s_line& l)
{
    return SymLine(SymScalar(l.normal.x), SymScalar(l.normal.y), SymScalar(l.c));
}

KRGObject Angle(const KRGObject& reference, const KRGObject& target, double value, int sense, bool supplement = false)
{
    auto* angle = new gangle(reference.Get(), target.Get(), KRReal(value), 1, 1);
    angle->set_side_bits(static_cast<std::uint8_t>((sense ? gangle::CounterClockwise : 0) |
                                                   (supplement ? gangle::Supplement : 0)));
    return KRGObject(angle);
}

KRGObject Direction(const KRGObject& line, double x, double y)
{
    return KRGObject(new gdirection(line.Get(), KRReal(x), KRReal(y), 0));
}

// A line-equation constraint with a symbolic line, as the symbolic constraint will carry;
// its numeric equation is the symbolic line's value unless given.
class SymEquationDouble : public gline_equation, public SymLineEquationBase
{
public:
    SymEquationDouble(gobject* line, const SymLine& symbolic)
        : SymEquationDouble(line, symbolic, symbolic.GetNumericValue())
    {
    }
    SymEquationDouble(gobject* line, const SymLine& symbolic, const s_line& numeric)
        : gline_equation(line, numeric.normal.x, numeric.normal.y, numeric.c), held(symbolic)
    {
    }
    SymLine GetLine() const override { return held; }
    SymLine held;
};

} // namespace

// ---------------------------------------------------------------------------------------
// At an angle, with a direction: a free offset

TEST(SymConstructLA, TheFreeOffsetIsScaledByTheReferenceNormal)
{
    SymFigure figure;
    // The reference y = 0, symbolically 2y = 0; the target x = 2 through its anchor (2, 5).
    KRGObject reference = Line(0, 1, 0), t = Line(1, 0, -2);
    static_cast<gline*>(t.Get())->reference_point = s_point(2, 5);
    figure.Hold(reference).line = SymLine(SymScalar(0), SymScalar(2), SymScalar(0));
    HolderDouble& holder = figure.Hold(t);
    KRGObject angle = Angle(reference, t, kPi / 3, 1);
    figure.context.edge_values[Edge(angle)] = Variable(L"a", KRReal(kPi / 3));
    SymConstructLA twin(&figure.algorithms, t.Get(), Edge(angle));
    Unmark(t);
    RunPass(twin);
    EXPECT_TRUE(twin.solved);
    ExpectEvaluatesToTarget(holder, t);
    EXPECT_EQ(Text(holder.line.GetC()), L"d0");
    EXPECT_NEAR(holder.line.GetC().CachedValue().value, 2 * t->line().c.value, 1e-12);
    EXPECT_TRUE(IsRecomputed(t));
}

TEST(SymConstructLA, TheSenseAndTheSupplementTurnTheSymbolicAngle)
{
    struct Case
    {
        const char* name;
        int sense;
        bool supplement;
    } cases[] = {{"counter-clockwise", 1, false}, {"clockwise", 0, false}, {"supplement", 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject reference = Line(0, 1, 0), t = Line(1, 0, -2);
        figure.Hold(reference).line = NumberLine(reference->line());
        HolderDouble& holder = figure.Hold(t);
        KRGObject angle = Angle(reference, t, kPi / 5, c.sense, c.supplement);
        figure.context.edge_values[Edge(angle)] = Variable(L"a", KRReal(kPi / 5));
        SymConstructLA twin(&figure.algorithms, t.Get(), Edge(angle));
        RunPass(twin);
        ExpectEvaluatesToTarget(holder, t);
    }
}

TEST(SymConstructLDir, TheDirectionsLeftNormalWithAFreeOffset)
{
    for (bool free : {false, true})
    {
        SCOPED_TRACE(free ? "orientation -1" : "orientation +1");
        SymFigure figure;
        // y = 0 with its normal down; a direction that fixes the sense or one that leaves it.
        KRGObject t = Line(0, -1, 1);
        HolderDouble& holder = figure.Hold(t);
        struct SenseFree : gdirection
        {
            using gdirection::gdirection;
            bool sense_is_free() const override { return true; }
        };
        KRGObject direction(free ? new SenseFree(t.Get(), KRReal(1.0), KRReal(1.0), 0)
                                 : new gdirection(t.Get(), KRReal(1.0), KRReal(1.0), 0));
        figure.context.edge_directions.emplace(Edge(direction),
                                               SymVector(Variable(L"dx", KRReal(1.0)), Variable(L"dy", KRReal(1.0))));
        SymConstructLDir twin(&figure.algorithms, t.Get(), Edge(direction));
        RunPass(twin);
        EXPECT_EQ(twin.orientation, free ? -1 : 1);
        ExpectEvaluatesToTarget(holder, t);
        EXPECT_EQ(Text(holder.line.GetC()), L"d0");
    }
}

// ---------------------------------------------------------------------------------------
// At a distance from one known object

TEST(SymConstructLD, ThroughAPointAtAFreeDirectionOrMovedByTheDistance)
{
    for (bool incidence : {true, false})
    {
        SCOPED_TRACE(incidence ? "incidence" : "distance 2");
        SymFigure figure;
        KRGObject known = Point(3, 4), t = Line(0.6, 0.8, 1);
        HolderDouble& point = figure.Hold(known);
        point.x = Variable(L"u", KRReal(3.0)), point.y = Variable(L"v", KRReal(4.0));
        HolderDouble& holder = figure.Hold(t);
        KRGObject given = incidence ? Incidence(t, known) : Distance(t, known, 2);
        const SymScalar D = Variable(L"D", KRReal(2.0));
        figure.context.edge_values[Edge(given)] = D;
        SymConstructLD twin(&figure.algorithms, t.Get(), Edge(given));
        RunPass(twin);
        EXPECT_TRUE(twin.solved);
        ExpectEvaluatesToTarget(holder, t);
        ASSERT_EQ(holder.line.GetNormal().Representation().Kind(), SymVectorKind::Polar);
        EXPECT_EQ(Text(holder.line.GetNormal().Angle()), L"t0");
        const SymLine through(holder.line.GetNormal(), SymPoint(point.x, point.y));
        if (incidence)
            EXPECT_EQ(Text(holder.line.GetC()), Text(through.GetC()));
        else
            EXPECT_EQ(Text(holder.line.GetC()),
                      Text(SymGeometryAlgorithms::ParallelLineAtDistance(
                               through, -figure.algorithms.EdgeCenterDistance(*Edge(given), twin.side1))
                               .GetC()));
    }
}

TEST(SymConstructLD, ParallelToAKnownLine)
{
    SymFigure figure;
    KRGObject known = Line(0, 1, 0), t = Line(0, 1, -3);
    figure.Hold(known).line = SymLine(SymVector(new SymPolarVector(SymScalar(1), Variable(L"theta", KRReal(kPi / 2)))),
                                      Variable(L"c", KRReal(0.0)));
    HolderDouble& holder = figure.Hold(t);
    KRGObject given = Distance(t, known, 3);
    figure.context.edge_values[Edge(given)] = Variable(L"D", KRReal(3.0));
    SymConstructLD twin(&figure.algorithms, t.Get(), Edge(given));
    RunPass(twin);
    ExpectEvaluatesToTarget(holder, t);
    EXPECT_EQ(figure.context.thetas, 0);
}

TEST(SymConstructLD, ANumericFailureLeavesNoSymbolicValue)
{
    SymFigure figure;
    KRGObject known = Point(0, 0), t = Line(0, 1, 1);
    figure.Hold(known);
    HolderDouble& holder = figure.Hold(t);
    // A distance of a valid kind that the numeric step cannot use.
    KRGObject given = Distance(t, known, std::numeric_limits<double>::infinity());
    SymConstructLD twin(&figure.algorithms, t.Get(), Edge(given));
    Unmark(t);
    RunPass(twin);
    EXPECT_TRUE(IsInvalid(t));
    EXPECT_EQ(holder.kind, 0);
    EXPECT_FALSE(IsRecomputed(t));
}

TEST(SymConstructLParallelD, TheNegativeSideNegatesTheDistanceNotTheReference)
{
    struct Case
    {
        const char* name;
        double a, b, c;
        int side;
        bool sameNormal;
    } cases[] = {
        {"above, same normal", 0, 1, -3, 1, true},
        {"below, same normal", 0, 1, 3, -1, true},
        {"below, opposite normal", 0, -1, -3, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject reference = Line(0, 1, 0), t = Line(c.a, c.b, c.c);
        const SymLine L(SymScalar(0), SymScalar(1), Variable(L"c", KRReal(0.0)), true);
        figure.Hold(reference).line = L;
        HolderDouble& holder = figure.Hold(t);
        KRGObject given = Distance(t, reference, 3);
        const SymScalar D = Variable(L"D", KRReal(3.0));
        figure.context.edge_values[Edge(given)] = D;
        SymConstructLParallelD twin(&figure.algorithms, t.Get(), Edge(given));
        RunPass(twin);
        EXPECT_EQ(twin.side, c.side);
        EXPECT_EQ(twin.same_normal, c.sameNormal);
        ExpectEvaluatesToTarget(holder, t);
        SymLine expected = SymGeometryAlgorithms::ParallelLineAtDistance(L, c.side == -1 ? -D : D);
        if (!c.sameNormal)
            expected = expected.Negated();
        EXPECT_EQ(Text(holder.line.GetC()), Text(expected.GetC()));
    }
}

TEST(SymConstructLDirD, ADirectionAtADistanceFromAKnownCirc)
{
    SymFigure figure;
    KRGObject t = Line(0, 1, 0), known = Point(0, 5);
    HolderDouble& point = figure.Hold(known);
    point.x = Variable(L"u", KRReal(0.0)), point.y = Variable(L"v", KRReal(5.0));
    HolderDouble& holder = figure.Hold(t);
    KRGObject along = Direction(t, 1, 0), distance = Distance(t, known, 2);
    figure.context.edge_directions.emplace(Edge(along), SymVector(SymScalar(1), SymScalar(0)));
    figure.context.edge_values[Edge(distance)] = Variable(L"D", KRReal(2.0));
    SymConstructLDirD twin(&figure.algorithms, t.Get(), Edge(along), Edge(distance));
    RunPass(twin);
    EXPECT_TRUE(twin.solved);
    ExpectEvaluatesToTarget(holder, t);
}

// ---------------------------------------------------------------------------------------
// At an angle through or at a distance from a known circ

TEST(SymConstructLAD, AtAnAngleAndADistance)
{
    SymFigure figure;
    KRGObject reference = Line(0, 1, 0), known = Point(3, 4), t = Line(-1, 0, 0);
    figure.Hold(reference).line = NumberLine(reference->line());
    HolderDouble& point = figure.Hold(known);
    point.x = Variable(L"u", KRReal(3.0)), point.y = Variable(L"v", KRReal(4.0));
    HolderDouble& holder = figure.Hold(t);
    KRGObject angle = Angle(reference, t, kPi / 2, 1), distance = Distance(t, known, 1);
    figure.context.edge_values[Edge(angle)] = Variable(L"a", KRReal(kPi / 2));
    figure.context.edge_values[Edge(distance)] = Variable(L"D", KRReal(1.0));
    SymConstructLAD twin(&figure.algorithms, t.Get(), Edge(angle), Edge(distance));
    RunPass(twin);
    EXPECT_TRUE(twin.solved);
    ExpectEvaluatesToTarget(holder, t);
    EXPECT_TRUE(figure.context.distance_relations.empty());
}

TEST(SymConstructLAD, ThroughASegmentsEndRecordsTheOtherEndsDistance)
{
    struct Case
    {
        const char* name;
        int sense;
        bool endComputed;
        bool lengthKnown;
    } cases[] = {
        {"counter-clockwise", 1, true, true},
        {"clockwise", 0, true, true},
        {"other end not computed in this pass", 1, false, true},
        {"length not known", 1, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject a = Point(0, 0), b = Point(4, 0), t = Line(1, 0, 0);
        KRGObject segment(new gsegment(a.Get(), b.Get()));
        figure.Hold(segment).line = NumberLine(segment->line());
        HolderDouble& start = figure.Hold(a);
        start.x = SymScalar(0), start.y = SymScalar(0);
        figure.Hold(b);
        HolderDouble& holder = figure.Hold(t);
        b->set_plan_flag(plan_flag::Recomputed, c.endComputed);
        const SymScalar s = Variable(L"s", KRReal(4.0));
        if (c.lengthKnown)
            figure.context.known_distances[{a.Get(), b.Get()}] = s;
        KRGObject angle = Angle(segment, t, kPi / 6, c.sense), through = Incidence(t, a);
        const SymScalar a0 = Variable(L"a", KRReal(kPi / 6));
        figure.context.edge_values[Edge(angle)] = a0;
        SymConstructLAD twin(&figure.algorithms, t.Get(), Edge(angle), Edge(through));
        RunPass(twin);
        EXPECT_TRUE(twin.solved);
        ExpectEvaluatesToTarget(holder, t);
        const auto& relations = figure.context.distance_relations;
        if (!c.endComputed || !c.lengthKnown)
        {
            EXPECT_TRUE(relations.empty());
            continue;
        }
        ASSERT_EQ(relations.size(), 1u);
        EXPECT_EQ(relations[0].first, b.Get());
        EXPECT_EQ(relations[0].second, t.Get());
        const double g = signed_distance(s_point(4, 0), t->line()).value;
        const SymScalar h = relations[0].values[0];
        EXPECT_NEAR(h.CachedValue().value, g, 1e-12);
        const SymScalar expected = s * sin(a0, false);
        EXPECT_EQ(Text(h), Text(g < 0 ? -expected : expected));
    }
}

// ---------------------------------------------------------------------------------------
// From an equation

TEST(SymConstructLEquation, TheEquationsLineTurnedWhenFlipped)
{
    for (bool flipped : {false, true})
    {
        SCOPED_TRACE(flipped ? "flipped" : "as given");
        SymFigure figure;
        KRGObject t = Line(0, flipped ? 1 : -1, 0);
        HolderDouble& holder = figure.Hold(t);
        const SymLine symbolic(Variable(L"A", KRReal(0.0)), Variable(L"B", KRReal(-2.0)), Variable(L"C", KRReal(6.0)));
        KRGObject equation(new SymEquationDouble(t.Get(), symbolic));
        SymConstructLEquation twin(&figure.algorithms, t.Get(), Edge(equation));
        EXPECT_EQ(twin.flipped, flipped);
        RunPass(twin);
        ExpectEvaluatesToTarget(holder, t);
        EXPECT_EQ(Text(holder.line.GetC()), Text(flipped ? -symbolic.GetC() : symbolic.GetC()));
    }
}

// ---------------------------------------------------------------------------------------
// Failures

// Runs each step's pass: every target comes out invalid, and with a symbolic line marked
// recomputed when `stored`, else with none (a null holder is not looked at) and unmarked.
void ExpectInvalidAfterAPass(const std::vector<construction*>& steps, const std::vector<KRGObject>& targets,
                             const std::vector<HolderDouble*>& holders, bool stored)
{
    ASSERT_EQ(steps.size(), targets.size());
    ASSERT_EQ(steps.size(), holders.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE(i);
        Unmark(targets[i]);
        RunPass(*steps[i]);
        EXPECT_FALSE(steps[i]->solved);
        EXPECT_TRUE(IsInvalid(targets[i]));
        if (holders[i])
        {
            EXPECT_EQ(holders[i]->kind, stored ? 7 : 0);
        }
        EXPECT_EQ(IsRecomputed(targets[i]), stored);
    }
}

// Kept as the twins were designed: these four write their symbolic line even after their
// numeric step failed; the target stays invalid.
TEST(SymLineTwins, FourTwinsStoreASymbolicLineAfterANumericFailure)
{
    SymFigure figure;
    KRGObject reference = Line(0, 1, 0), known = Point(0, 5);
    figure.Hold(reference).line = NumberLine(reference->line());
    figure.Hold(known);
    KRGObject t1 = Line(1, 0, -2), t2 = Line(0, 1, 0), t3 = Line(0, 1, 0), t4 = Line(0, 1, 0);
    const std::vector<HolderDouble*> holders = {&figure.Hold(t1), &figure.Hold(t2), &figure.Hold(t3),
                                                &figure.Hold(t4)};
    // Values of a valid kind that the numeric steps cannot use.
    KRGObject angle = Angle(reference, t1, std::numeric_limits<double>::infinity(), 1);
    KRGObject direction = Direction(t2, std::numeric_limits<double>::infinity(), 1);
    figure.context.edge_directions.emplace(Edge(direction), SymVector(SymScalar(1), SymScalar(0)));
    KRGObject along = Direction(t3, std::numeric_limits<double>::infinity(), 1), distance = Distance(t3, known, 2);
    figure.context.edge_directions.emplace(Edge(along), SymVector(SymScalar(1), SymScalar(0)));
    const SymLine symbolic(SymScalar(0), SymScalar(1), Variable(L"C", KRReal(0.0)));
    KRGObject equation(new SymEquationDouble(t4.Get(), symbolic, s_line(KRReal(0.0), KRReal(1.0), Indeterminate())));

    SymConstructLA la(&figure.algorithms, t1.Get(), Edge(angle));
    SymConstructLDir dir(&figure.algorithms, t2.Get(), Edge(direction));
    SymConstructLDirD dirD(&figure.algorithms, t3.Get(), Edge(along), Edge(distance));
    SymConstructLEquation eq(&figure.algorithms, t4.Get(), Edge(equation));
    ExpectInvalidAfterAPass({&la, &dir, &dirD, &eq}, {t1, t2, t3, t4}, holders, true);
}

TEST(SymLineTwins, AGivenOfTheWrongKindInvalidatesWithoutASymbolicValue)
{
    SymFigure figure;
    KRGObject point = Point(0, 5), line = Line(0, 1, 0);
    figure.Hold(point);
    figure.Hold(line).line = NumberLine(line->line());
    KRGObject t1 = Line(1, 0, -2), t2 = Line(1, 0, -2), t3 = Line(0, 1, 0), t4 = Line(0, 1, 0);
    KRGObject t5 = Line(1, 0, -2);
    const std::vector<HolderDouble*> holders = {&figure.Hold(t1), &figure.Hold(t2), &figure.Hold(t3), nullptr,
                                                &figure.Hold(t5)};
    // At an angle to a point; at an angle to a line but at a distance from a line; an
    // equation without its symbolic line; a target without its symbolic holder; an angle step
    // given a distance constraint in place of its angle.
    KRGObject angleToPoint = Angle(point, t1, kPi / 3, 1);
    KRGObject angle = Angle(line, t2, kPi / 3, 1), fromLine = Distance(t2, line, 1);
    KRGObject plain(new gline_equation(t3.Get(), KRReal(0.0), KRReal(1.0), KRReal(-1.0)));
    KRGObject unheld(new SymEquationDouble(t4.Get(), SymLine(SymScalar(0), SymScalar(1), SymScalar(-1))));
    SymConstructLA la(&figure.algorithms, t1.Get(), Edge(angleToPoint));
    SymConstructLAD lad(&figure.algorithms, t2.Get(), Edge(angle), Edge(fromLine));
    SymConstructLEquation eq(&figure.algorithms, t3.Get(), Edge(plain));
    SymConstructLEquation noHolder(&figure.algorithms, t4.Get(), Edge(unheld));
    KRGObject notAnAngle = Distance(line, t5, 1);
    SymConstructLA noAngle(&figure.algorithms, t5.Get(), Edge(notAnAngle));
    ExpectInvalidAfterAPass({&la, &lad, &eq, &noHolder, &noAngle}, {t1, t2, t3, t4, t5}, holders, false);
}

// Lines from documents and equations may have zero or non-finite normals: the symbolic
// values are then non-finite, and nothing throws.
TEST(SymLineTwins, DegenerateSymbolicLinesGiveNonFiniteValues)
{
    SymFigure figure;
    KRGObject reference = Line(0, 1, 0), t = Line(0, 1, -3), u = Line(1, 0, -2);
    figure.Hold(reference).line = SymLine(SymScalar(Indeterminate()), SymScalar(1), SymScalar(0));
    HolderDouble& parallel = figure.Hold(t);
    HolderDouble& turned = figure.Hold(u);
    KRGObject given = Distance(t, reference, 3);
    figure.context.edge_values[Edge(given)] = Variable(L"D", KRReal(3.0));
    KRGObject angle = Angle(reference, u, kPi / 3, 1);
    figure.context.edge_values[Edge(angle)] = Variable(L"a", KRReal(kPi / 3));
    SymConstructLParallelD first(&figure.algorithms, t.Get(), Edge(given));
    SymConstructLA second(&figure.algorithms, u.Get(), Edge(angle));
    RunPass(first);
    RunPass(second);
    ASSERT_EQ(parallel.kind, 7);
    EXPECT_FALSE(is_finite_value(parallel.line.GetC().CachedValue()));
    ASSERT_EQ(turned.kind, 7);
    EXPECT_FALSE(is_finite_value(turned.line.GetA().CachedValue()));
}

}  // namespace file_SymLineStepsTest
