// The symbolic circ at three distances: after the numeric step, the driver's case table sends
// each pattern of givens to its algorithm, and the symbolic circle evaluates to the numeric
// one on the branch the figure is on. Failures invalidate the step and still mark the
// target recomputed.

#include "CircStepFigures.h"
#include "CountingAlgorithms.h"
#include "SymStepDoubles.h"

#include "engine/constructions/SymCircThreeDistances.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace file_SymCircThreeDistancesTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

const double kRoot3 = std::sqrt(3.0);

// A figure's symbolic side: points and circles hold their values as variables (x_n, y_n,
// radius r_n), lines their coefficients scaled by 2 (a normal not of unit length).
struct Givens
{
    SymFigure figure;

    HolderDouble& Circ(const KRGObject& object, const std::wstring& name)
    {
        HolderDouble& holder = figure.HoldPoint(object, name + L"x", name + L"y");
        if (object->current_type() == 5)
        {
            holder.third = Variable(name + L"r", object->radius());
            holder.kind = 5;
        }
        return holder;
    }
    void LineOf(const KRGObject& object, const std::wstring& name)
    {
        const s_line l = object->line();
        figure.Hold(object).line = SymLine(Variable(name + L"a", 2 * l.normal.x.value),
                                           Variable(name + L"b", 2 * l.normal.y.value),
                                           Variable(name + L"c", 2 * l.c.value));
    }
    void Value(const KRGObject& e, const std::wstring& name, double value)
    {
        figure.context.edge_values[Edge(e)] = Variable(name, value);
    }
};

// Edges the driver finds between givens stand in the ends' incidence lists.
KRGObject Attached(const KRGObject& e)
{
    Edge(e)->attach_to_ends();
    return e;
}

void ExpectHolderAtTarget(const HolderDouble& holder, const KRGObject& t, double tolerance = 1e-8)
{
    EXPECT_EQ(holder.kind, 5);
    EXPECT_NEAR(holder.x.CachedValue().value, t->point().x.value, tolerance);
    EXPECT_NEAR(holder.y.CachedValue().value, t->point().y.value, tolerance);
    EXPECT_NEAR(holder.third.CachedValue().value, t->radius().value, tolerance);
}

bool Recomputed(const KRGObject& t)
{
    return (t->plan_flags & plan_flag::Recomputed) != 0;
}

} // namespace

TEST(SymConstructCDDD, ThreeLinesGoToTheThreeLinesAlgorithmWhateverTheConstraints)
{
    struct Case
    {
        const char* name;
        double a[3], b[3], c[3];
        bool incidence;
        double x, y, r;
    } cases[] = {
        {"inscribed circle", {1, 0, 0}, {0, 1, 0}, {0.6, 0.8, -2.4}, false, 1, 1, 1},
        {"centre on the third line", {1, 0, 0}, {0, 1, 0}, {1 / std::sqrt(2.0), 1 / std::sqrt(2.0), -4 / std::sqrt(2.0)},
         true, 2, 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Givens g;
        KRGObject a = Line(c.a[0], c.a[1], c.a[2]), b = Line(c.b[0], c.b[1], c.b[2]), k = Line(c.c[0], c.c[1], c.c[2]);
        KRGObject t = Circle(c.x - 0.1, c.y - 0.1, c.r / 2);
        g.LineOf(a, L"a"), g.LineOf(b, L"b"), g.LineOf(k, L"k");
        HolderDouble& holder = g.figure.Hold(t);
        KRGObject ta = Tangency(t, a), tb = Tangency(t, b), tc = c.incidence ? Incidence(t, k) : Tangency(t, k);
        SymConstructCDDD twin(&g.figure.algorithms, t.Get(), Edge(ta), Edge(tb), Edge(tc));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectAt(t, c.x, c.y);
        ExpectHolderAtTarget(holder, t);
        EXPECT_TRUE(Recomputed(t));
    }
}

TEST(SymConstructCDDD, ACircAndTwoLinesFollowTheRecordedSector)
{
    // Touching x = 0, y = 0 and the unit circle at (5, 5) from outside: r = 11 -+ sqrt(72),
    // whichever index the circle has.
    struct Case
    {
        const char* name;
        double x, r;
        int circIndex;
        double radius;
    } cases[] = {
        {"between the corner and the circle", 2, 1, 2, 11 - std::sqrt(72.0)},
        {"beyond the circle", 20, 15, 2, 11 + std::sqrt(72.0)},
        {"circle first, near", 2, 1, 1, 11 - std::sqrt(72.0)},
        {"circle last, beyond", 20, 15, 3, 11 + std::sqrt(72.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Givens g;
        KRGObject a = Line(1, 0, 0), k = Circle(5, 5, 1), b = Line(0, 1, 0);
        KRGObject t = Circle(c.x, c.x, c.r);
        g.LineOf(a, L"a"), g.LineOf(b, L"b"), g.Circ(k, L"k");
        HolderDouble& holder = g.figure.Hold(t);
        KRGObject ea = Tangency(t, a), ek = Tangency(t, k), eb = Tangency(t, b);
        std::vector<edge*> order = {Edge(ea), Edge(eb)};
        order.insert(order.begin() + (c.circIndex - 1), Edge(ek));
        SymConstructCDDD twin(&g.figure.algorithms, t.Get(), order[0], order[1], order[2]);
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectAt(t, c.radius, c.radius);
        ExpectHolderAtTarget(holder, t);
    }
}

TEST(SymConstructCDDD, APointOnALineWithZeroDistancesTouchesThatLineThere)
{
    // P = (0, 0) on y = 0, the second line x - 2 = 0: the circles of radius 2 about (0, 2)
    // and (0, -2). The special construction builds four crossings before its side test.
    struct Case
    {
        const char* name;
        double y;
    } cases[] = {{"above", 2}, {"below", -2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Givens g;
        CountingAlgorithms algorithms(&g.figure.context);
        KRGObject p = Point(0, 0), first = Line(0, 1, 0), second = Line(1, 0, -2);
        KRGObject t = Circle(0.1, c.y * 0.9, 1.8);
        KRGObject onLine = Attached(Incidence(p, first));
        g.Circ(p, L"p"), g.LineOf(first, L"k"), g.LineOf(second, L"m");
        HolderDouble& holder = g.figure.Hold(t);
        KRGObject tp = Incidence(t, p), t1 = Tangency(t, first), t2 = Tangency(t, second);
        SymConstructCDDD twin(&algorithms, t.Get(), Edge(tp), Edge(t1), Edge(t2));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectAt(t, 0, c.y);
        ExpectHolderAtTarget(holder, t);
        EXPECT_EQ(algorithms.crossings, 5);
        EXPECT_TRUE(twin.HasIncidence(1, 2));
        EXPECT_FALSE(twin.HasIncidence(1, 3));
    }
}

TEST(SymConstructCDDD, TheTouchingChainSideFollowsTheTargetAcrossThePerpendicular)
{
    // The unit circle at (1, 1) touches x = 0 and y = 0; its neighbours in the chain have
    // radii 3 -+ 2 sqrt2. Line a is x = 0, whose perpendicular through the circle's centre
    // is y = 1: below it the near neighbour, above it the far one.
    struct Case
    {
        const char* name;
        double x, r;
        double radius;
    } cases[] = {
        {"below the perpendicular", 0.2, 0.15, 3 - 2 * std::sqrt(2.0)},
        {"above the perpendicular", 5, 5, 3 + 2 * std::sqrt(2.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Givens g;
        KRGObject a = Line(1, 0, 0), b = Line(0, 1, 0), k = Circle(1, 1, 1);
        KRGObject ka = Attached(Tangency(k, a)), kb = Attached(Tangency(k, b));
        KRGObject t = Circle(c.x, c.x, c.r);
        g.LineOf(a, L"a"), g.LineOf(b, L"b"), g.Circ(k, L"k");
        // The side is read from the target's symbolic value of the previous pass.
        HolderDouble& holder = g.Circ(t, L"t");
        KRGObject ea = Attached(Tangency(t, a)), eb = Attached(Tangency(t, b)), ek = Attached(Tangency(t, k));
        SymConstructCDDD twin(&g.figure.algorithms, t.Get(), Edge(ea), Edge(ek), Edge(eb));
        EXPECT_TRUE(twin.CircTouchesBothLines(2, 1, 3));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectAt(t, c.radius, c.radius);
        ExpectHolderAtTarget(holder, t);
    }
}

TEST(SymConstructCDDD, TwoPointsOnTheTargetAndALineTouchingItAtOneOfThem)
{
    // Q = (4, 2) and T = (2, 0) on y = 0: the circle about (2, 2) of radius 2, the point on
    // the line passed first whichever index it has.
    struct Case
    {
        const char* name;
        bool lineFirst;
        bool tFirst;
    } cases[] = {{"Q first", false, false}, {"T first", false, true}, {"line first", true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Givens g;
        KRGObject q = Point(4, 2), tp = Point(2, 0), line = Line(0, 1, 0);
        KRGObject onLine = Attached(Incidence(tp, line));
        KRGObject t = Circle(2.1, 1.9, 1.9);
        g.Circ(q, L"q"), g.Circ(tp, L"t"), g.LineOf(line, L"l");
        HolderDouble& holder = g.figure.Hold(t);
        KRGObject eq = Attached(Incidence(t, q)), et = Attached(Incidence(t, tp)),
                  el = Attached(Tangency(t, line));
        std::vector<edge*> order = c.tFirst ? std::vector<edge*>{Edge(et), Edge(eq)}
                                            : std::vector<edge*>{Edge(eq), Edge(et)};
        order.insert(c.lineFirst ? order.begin() : order.end(), Edge(el));
        SymConstructCDDD twin(&g.figure.algorithms, t.Get(), order[0], order[1], order[2]);
        twin.pick_branch();
        SymCircle out;
        int fail = 0;
        const int a = c.lineFirst ? 2 : 1, b = c.lineFirst ? 3 : 2, k = c.lineFirst ? 1 : 3;
        ASSERT_EQ(twin.TryTwoPointsAndTangentLine(a, b, k, out, fail), 1);
        EXPECT_EQ(fail, 0);
        EXPECT_NEAR(out.center.GetX().CachedValue().value, 2, 1e-12);
        EXPECT_NEAR(out.center.GetY().CachedValue().value, 2, 1e-12);
        EXPECT_NEAR(out.radius.CachedValue().value, 2, 1e-12);
        // The tangent at the point: the perpendicular to the line through T, so the centre's
        // first coordinate is T's own.
        EXPECT_NE(Text(out.center.GetX()).find(L"tx"), std::wstring::npos);
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectHolderAtTarget(holder, t);
    }
}

TEST(SymConstructCDDD, ALineAndTwoCircsTouchingOrNot)
{
    // Unit circles at (-1, 1) and (1, 1) touch each other and y = 0: the chain's circle
    // between them has radius 1/4. Unit circles at (-3, 1) and (3, 1) do not touch: the
    // general case, radius 2.25.
    struct Case
    {
        const char* name;
        double cx;
        bool touching;
        double y, r;
    } cases[] = {{"touching each other", 1, true, 0.25, 0.25}, {"apart", 3, false, 2.25, 2.25}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Givens g;
        KRGObject k1 = Circle(-c.cx, 1, 1), line = Line(0, 1, 0), k2 = Circle(c.cx, 1, 1);
        std::vector<KRGObject> ties;
        if (c.touching)
            ties = {Attached(Tangency(k1, k2)), Attached(Tangency(k2, line)), Attached(Tangency(line, k1))};
        KRGObject t = Circle(0.05, c.y * 1.1, c.r * 1.1);
        g.Circ(k1, L"a"), g.LineOf(line, L"l"), g.Circ(k2, L"b");
        HolderDouble& holder = g.figure.Hold(t);
        KRGObject e1 = Attached(Tangency(t, k1)), e2 = Attached(Tangency(t, line)), e3 = Attached(Tangency(t, k2));
        SymConstructCDDD twin(&g.figure.algorithms, t.Get(), Edge(e1), Edge(e2), Edge(e3));
        EXPECT_EQ(twin.AllMutuallyTouching(), c.touching);
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectAt(t, 0, c.y);
        ExpectHolderAtTarget(holder, t);
        // Radii without a root of a radicand: the chain's closed form names no square root.
        EXPECT_EQ(g.figure.context.named_angles.empty(), c.touching);
    }
}

TEST(SymConstructCDDD, ThreeCircsTouchingEachOtherOrAtDistances)
{
    // Three unit circles touching each other: the circle in their gap has radius
    // 2/sqrt3 - 1. Three circles apart, touched or at distance 0.5: the general case.
    struct Case
    {
        const char* name;
        double x[3], y[3], r[3];
        bool mutual;
        double distance;
    } cases[] = {
        {"mutually touching", {0, 2, 1}, {0, 0, kRoot3}, {1, 1, 1}, true, 0},
        {"apart, touched", {0, 8, 3}, {0, 0, 7}, {1, 2, 1.5}, false, 0},
        {"apart, at distance 0.5", {0, 8, 3}, {0, 0, 7}, {1, 2, 1.5}, false, 0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Givens g;
        KRGObject k[3] = {Circle(c.x[0], c.y[0], c.r[0]), Circle(c.x[1], c.y[1], c.r[1]),
                          Circle(c.x[2], c.y[2], c.r[2])};
        std::vector<KRGObject> ties;
        if (c.mutual)
            ties = {Attached(Tangency(k[0], k[1])), Attached(Tangency(k[1], k[2])), Attached(Tangency(k[2], k[0]))};
        const double cx = (c.x[0] + c.x[1] + c.x[2]) / 3, cy = (c.y[0] + c.y[1] + c.y[2]) / 3;
        KRGObject t = Circle(cx + 0.01, cy, c.mutual ? 0.15 : 0.5);
        g.Circ(k[0], L"a"), g.Circ(k[1], L"b"), g.Circ(k[2], L"c");
        HolderDouble& holder = g.figure.Hold(t);
        KRGObject e[3];
        for (int i = 0; i < 3; ++i)
        {
            e[i] = Attached(c.distance == 0 ? Tangency(t, k[i]) : Distance(t, k[i], c.distance));
            if (c.distance != 0)
                g.Value(e[i], L"d" + std::to_wstring(i), c.distance);
        }
        SymConstructCDDD twin(&g.figure.algorithms, t.Get(), Edge(e[0]), Edge(e[1]), Edge(e[2]));
        EXPECT_EQ(twin.AllMutuallyTouching(), c.mutual);
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectHolderAtTarget(holder, t);
        if (c.mutual)
        {
            EXPECT_NEAR(t->radius().value, 2 / kRoot3 - 1, 1e-9);
        }
    }
}

TEST(SymConstructCDDD, ThreePointsOnTheTargetUseAKnownChordAndItsAngle)
{
    // Through (0, 0), (4, 0) and (0, 3): centre (2, 1.5), radius 2.5. With D_23 and the
    // directions 3-1 and 1-2 known, the radius is D_23 over twice the sine of their
    // difference; otherwise the plain three-point circle.
    struct Case
    {
        const char* name;
        bool known;
    } cases[] = {{"nothing known", false}, {"chord 2-3 and two directions", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Givens g;
        KRGObject p1 = Point(0, 0), p2 = Point(4, 0), p3 = Point(0, 3);
        KRGObject t = Circle(2.1, 1.4, 2.4);
        g.Circ(p1, L"p"), g.Circ(p2, L"q"), g.Circ(p3, L"s");
        HolderDouble& holder = g.figure.Hold(t);
        KRGObject e1 = Incidence(t, p1), e2 = Incidence(t, p2), e3 = Incidence(t, p3);
        if (c.known)
        {
            g.figure.context.known_distances[{p2.Get(), p3.Get()}] = Variable(L"D", 5);
            g.figure.context.known_directions[{p3.Get(), p1.Get()}] = Variable(L"A", -std::acos(0.0));
            g.figure.context.known_directions[{p1.Get(), p2.Get()}] = Variable(L"B", 0);
        }
        SymConstructCDDD twin(&g.figure.algorithms, t.Get(), Edge(e1), Edge(e2), Edge(e3));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectHolderAtTarget(holder, t);
        ExpectAt(t, 2, 1.5);
        const std::wstring radius = Text(holder.third);
        EXPECT_EQ(radius.find(L"D") != std::wstring::npos, c.known);
        // The directions are asked 2-3, 3-1, 1-2.
        const auto& asked = g.figure.context.lookups;
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(asked[0].first, p2.Get());
        EXPECT_EQ(asked[1].first, p3.Get());
        EXPECT_EQ(asked[2].first, p1.Get());
    }
}

TEST(SymConstructCDDD, APointTargetPassesContactSignZero)
{
    // The point at distances 5, 3 and 4 from (0, 0), (7, 3) and (4, 7): (4, 3), whatever
    // radius a circle would have.
    Givens g;
    KRGObject a = Point(0, 0), b = Point(7, 3), c = Point(4, 7), t = Point(4.1, 2.9);
    g.Circ(a, L"a"), g.Circ(b, L"b"), g.Circ(c, L"c");
    HolderDouble& holder = g.figure.Hold(t);
    KRGObject ea = Distance(t, a, 5), eb = Distance(t, b, 3), ec = Distance(t, c, 4);
    g.Value(ea, L"d", 5), g.Value(eb, L"e", 3), g.Value(ec, L"f", 4);
    SymConstructCDDD twin(&g.figure.algorithms, t.Get(), Edge(ea), Edge(eb), Edge(ec));
    RunPass(twin);
    ASSERT_TRUE(twin.solved);
    ExpectAt(t, 4, 3);
    EXPECT_NEAR(holder.x.CachedValue().value, 4, 1e-8);
    EXPECT_NEAR(holder.y.CachedValue().value, 3, 1e-8);
}

TEST(SymConstructCDDD, FailuresInvalidateAndStillMarkTheTarget)
{
    // No positive radius on the negative sides of x = 0 and y = 0 touching the circle at
    // (5, 5): the algorithm's flag, answered by the driver.
    {
        Givens g;
        KRGObject a = Line(1, 0, 0), k = Circle(5, 5, 1), b = Line(0, 1, 0), t = Circle(-3, -3, 1);
        g.LineOf(a, L"a"), g.LineOf(b, L"b"), g.Circ(k, L"k");
        g.figure.Hold(t);
        KRGObject ea = Tangency(t, a), ek = Tangency(t, k), eb = Tangency(t, b);
        SymConstructCDDD twin(&g.figure.algorithms, t.Get(), Edge(ea), Edge(ek), Edge(eb));
        twin.pick_branch();
        SymCircle out;
        EXPECT_EQ(twin.ComputeCircle(out), 1);
    }
    // A given without its symbolic holder: the numeric step succeeds, the symbolic one
    // cannot, the step invalidates and the target is still marked recomputed.
    {
        Givens g;
        KRGObject a = Line(1, 0, 0), b = Line(0, 1, 0), c = Line(0.6, 0.8, -2.4), t = Circle(1.1, 0.9, 0.9);
        g.LineOf(a, L"a"), g.LineOf(b, L"b");
        HolderDouble& holder = g.figure.Hold(t);
        KRGObject ta = Tangency(t, a), tb = Tangency(t, b), tc = Tangency(t, c);
        SymConstructCDDD twin(&g.figure.algorithms, t.Get(), Edge(ta), Edge(tb), Edge(tc));
        RunPass(twin);
        EXPECT_TRUE(IsInvalid(t));
        EXPECT_EQ(holder.kind, 0);
        EXPECT_TRUE(Recomputed(t));
    }
    // A numeric failure (three parallel lines) skips the symbolic part and its mark.
    {
        Givens g;
        KRGObject a = Line(0, 1, 0), b = Line(0, 1, -2), c = Line(0, 1, -4), t = Circle(0, 1, 1);
        g.LineOf(a, L"a"), g.LineOf(b, L"b"), g.LineOf(c, L"c");
        HolderDouble& holder = g.figure.Hold(t);
        KRGObject ta = Tangency(t, a), tb = Tangency(t, b), tc = Tangency(t, c);
        SymConstructCDDD twin(&g.figure.algorithms, t.Get(), Edge(ta), Edge(tb), Edge(tc));
        RunPass(twin);
        EXPECT_TRUE(IsInvalid(t));
        EXPECT_EQ(holder.kind, 0);
        EXPECT_FALSE(Recomputed(t));
    }
}

TEST(SymConstructCDDD, DegenerateGivensEndInTheFlagOrNonFiniteValues)
{
    // Givens as a document may bring them: coincident centres, parallel lines, collinear
    // points. The driver never throws: it answers the algorithm's flag, or a circle whose
    // values are not finite.
    enum Kind
    {
        CoincidentCircs,
        ParallelLines,
        CollinearPoints,
    };
    struct Case
    {
        const char* name;
        Kind kind;
    } cases[] = {{"coincident centres", CoincidentCircs}, {"parallel lines", ParallelLines},
                 {"collinear points", CollinearPoints}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Givens g;
        KRGObject k[3], e[3];
        KRGObject t = Circle(1, 1, 1);
        for (int i = 0; i < 3; ++i)
        {
            const std::wstring n(1, static_cast<wchar_t>(L'a' + i));
            switch (c.kind)
            {
            case CoincidentCircs:
                k[i] = Circle(0, 0, 1 + i);
                g.Circ(k[i], n);
                e[i] = Tangency(t, k[i]);
                break;
            case ParallelLines:
                k[i] = i == 2 ? Circle(0, 5, 1) : Line(0, 1, -2.0 * i);
                if (i == 2)
                    g.Circ(k[i], n);
                else
                    g.LineOf(k[i], n);
                e[i] = Tangency(t, k[i]);
                break;
            case CollinearPoints:
                k[i] = Point(i, 0);
                g.Circ(k[i], n);
                e[i] = Incidence(t, k[i]);
                break;
            }
        }
        g.figure.Hold(t);
        SymConstructCDDD twin(&g.figure.algorithms, t.Get(), Edge(e[0]), Edge(e[1]), Edge(e[2]));
        twin.pick_branch();
        SymCircle out;
        int fail = 0;
        EXPECT_NO_THROW(fail = twin.ComputeCircle(out));
        const bool finite = out.center.GetX().CachedValue().kind == KRReal::Finite &&
                            out.center.GetY().CachedValue().kind == KRReal::Finite &&
                            out.radius.CachedValue().kind == KRReal::Finite;
        EXPECT_TRUE(fail != 0 || !finite);
    }
}

TEST(SymConstructCDDD, PointsOnTouchingCirclesMakeTheGeneralCaseStrict)
{
    // Point p on the target and on circle k, which touches the target: pairs in either order.
    KRGObject p = Point(1, 0), k = Circle(0, 0, 1), m = Circle(5, 0, 1), t = Circle(2, 0, 1);
    KRGObject pk = Attached(Incidence(p, k));
    KRGObject tp = Incidence(t, p), tk = Tangency(t, k), tm = Tangency(t, m);
    Givens g;
    SymConstructCDDD kFirst(&g.figure.algorithms, t.Get(), Edge(tk), Edge(tp), Edge(tm));
    SymConstructCDDD pFirst(&g.figure.algorithms, t.Get(), Edge(tm), Edge(tp), Edge(tk));
    EXPECT_TRUE(kFirst.PointOnTouchingCirc(1, 2));
    EXPECT_TRUE(kFirst.HasPointOnTouchingCirc());
    EXPECT_TRUE(pFirst.PointOnTouchingCirc(2, 3));
    EXPECT_FALSE(pFirst.PointOnTouchingCirc(1, 2));
    EXPECT_TRUE(kFirst.IsPointOnTarget(*Edge(tp)));
    EXPECT_FALSE(kFirst.IsPointOnTarget(*Edge(tk)));
}

}  // namespace file_SymCircThreeDistancesTest
