// Directions and angles the context infers from what the figure and its relations fix.

#include "ContextFigure.h"

#include "engine/geometry/SymVector.h"
#include "engine/solver/CongruenceVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_SymbolicContextDirectionsTest {

using namespace context_figure;

namespace
{
constexpr double kPi = std::numbers::pi;

// The angle points along the vector from p to q.
void ExpectPointsFromTo(const SymScalar& angle, const gobject* p, const gobject* q)
{
    const s_vector w = q->point() - p->point();
    const double length = w.length().value;
    EXPECT_NEAR(std::cos(ValueOf(angle)), w.x.value / length, 1e-9);
    EXPECT_NEAR(std::sin(ValueOf(angle)), w.y.value / length, 1e-9);
}

KRGObject H(gobject* object)
{
    return KRGObject(object);
}
} // namespace

TEST(SymbolicContextDirections, AStoredDirectionIsReadInEitherOrder)
{
    Figure f;
    gobject* p = f.Point(0, 0);
    gobject* q = f.Point(1, 1);
    const SymScalar t = Var(L"t", kPi / 4);
    f.Add(new SymDirectionBetweenPoints(q, p, t + MakePi()));
    SymScalar found;
    ASSERT_TRUE(f.context.FindDirection(H(q), H(p), found));
    EXPECT_NEAR(ValueOf(found), kPi / 4 + kPi, 1e-12);
    ASSERT_TRUE(f.context.FindDirection(H(p), H(q), found));
    EXPECT_NEAR(ValueOf(found), kPi / 4 + 2 * kPi, 1e-12);
    EXPECT_TRUE(found.Contains(t, false));

    // Between lines the reversed angle is the negated one.
    gobject* l = f.Line(0, 1, 0);
    gobject* m = f.Line(1, -1, 0);
    f.Add(new SymAngle(m, l, SymAngleValue(t, false, false)));
    ASSERT_TRUE(f.context.FindDirection(H(l), H(m), found));
    EXPECT_NEAR(ValueOf(found), -kPi / 4, 1e-12);
    ASSERT_TRUE(f.context.FindDirection(H(m), H(l), found));
    EXPECT_TRUE(Same(found, t));
}

TEST(SymbolicContextDirections, KnownCoordinatesGiveOneThetaForTheDirection)
{
    Figure f;
    gobject* p = f.Point(1, 1);
    gobject* q = f.Point(1, 3);
    gobject* r = f.Point(5, 5);
    f.context.AddCoordinatesRelation(H(p), SymPoint(Var(L"a", 1), Var(L"b", 1)));
    f.context.AddCoordinatesRelation(H(q), SymPoint(Var(L"c", 1), Var(L"e", 3)));
    SymScalar first;
    ASSERT_TRUE(f.context.FindDirection(H(p), H(q), first));
    EXPECT_EQ(NameOf(first), Sub(L"\u03B8", 0));
    EXPECT_NEAR(ValueOf(first), kPi / 2, 1e-12);
    SymScalar second;
    ASSERT_TRUE(f.context.FindDirection(H(p), H(q), second));
    EXPECT_TRUE(Same(first, second));
    EXPECT_EQ(f.context.Relations().size(), 3u);

    SymScalar untouched = Var(L"w", 1.0);
    EXPECT_FALSE(f.context.FindDirection(H(p), H(r), untouched));
    EXPECT_EQ(NameOf(untouched), L"w");
}

TEST(SymbolicContextDirections, ARecordedDirectionIsTurnedToPointFromPToQ)
{
    struct Case
    {
        const char* name;
        double qx;
        double angle;
        double stored;
    };
    const Case cases[] = {
        {"points back, below pi", -1.0, 0.5, 0.5 + kPi},
        {"points back, above pi", 1.0, 4.0, 4.0 - kPi},
        {"points along", 1.0, 0.5, 0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure f;
        gobject* p = f.Point(0, 0);
        gobject* q = f.Point(c.qx, 0);
        f.context.RecordDirection(H(p), H(q), Var(L"a", c.angle));
        ASSERT_EQ(f.context.Relations().size(), 1u);
        SymScalar found;
        ASSERT_TRUE(f.context.FindDirection(H(p), H(q), found));
        EXPECT_NEAR(ValueOf(found), c.stored, 1e-12);
    }
}

TEST(SymbolicContextDirections, AChordOfACircleIsPerpendicularToTheBisectorOfItsRadii)
{
    Figure f;
    gobject* o = f.Point(0, 0);
    gobject* circle = f.Circle(o, f.Point(5, 0), Var(L"r", 5.0));
    gobject* p = f.Point(3, 4);
    gobject* q = f.Point(-4, 3);
    f.Add(new SymIncidence(p, circle));
    f.Add(new SymIncidence(q, circle));
    const SymScalar alpha = Var(L"alpha", std::atan2(4.0, 3.0));
    const SymScalar beta = Var(L"beta", std::atan2(3.0, -4.0));

    SymScalar found;
    EXPECT_FALSE(f.context.FindChordDirection(H(p), H(q), found));
    f.context.AddDirectionRelation(H(o), H(p), alpha);
    f.context.AddDirectionRelation(H(o), H(q), beta);
    for (auto [from, to] : {std::pair{p, q}, std::pair{q, p}})
    {
        ASSERT_TRUE(f.context.FindChordDirection(H(from), H(to), found));
        ExpectPointsFromTo(found, from, to);
        EXPECT_TRUE(found.Contains(alpha, false));
        EXPECT_TRUE(found.Contains(beta, false));
    }
    ASSERT_TRUE(f.context.FindAnyDirection(H(p), H(q), found));
    ExpectPointsFromTo(found, p, q);
}

TEST(SymbolicContextDirections, EqualDistancesCountOnlyWhenTheirValuesAreTheSameExpression)
{
    const SymScalar k = Var(L"k", 5.0);
    struct Case
    {
        const char* name;
        SymScalar first, second;
        bool equal;
    };
    const Case cases[] = {
        {"one expression", k, k * SymScalar(1), true},
        {"equal numbers", SymScalar(5.0), SymScalar(5.0), true},
        {"numbers apart", SymScalar(5.0), SymScalar(5.0 + 1e-6), false},
        {"equal values of different variables", k, Var(L"m", 5.0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure f;
        gobject* o = f.Point(0, 0);
        gobject* p = f.Point(3, 4);
        gobject* q = f.Point(-4, 3);
        f.Distance(o, p, c.first);
        f.Distance(o, q, c.second);
        f.context.AddDirectionRelation(H(o), H(p), Var(L"alpha", std::atan2(4.0, 3.0)));
        f.context.AddDirectionRelation(H(o), H(q), Var(L"beta", std::atan2(3.0, -4.0)));
        SymScalar found;
        EXPECT_EQ(f.context.FindChordDirection(H(p), H(q), found), c.equal);
        if (c.equal)
            ExpectPointsFromTo(found, p, q);
    }
}

TEST(SymbolicContextDirections, ARadiusDirectionReflectsAKnownRadiusAcrossTheChordsBisector)
{
    Figure f;
    gobject* o = f.Point(0, 0);
    gobject* p = f.Point(3, 4);
    gobject* s = f.Point(5, 0);
    const SymScalar k = Var(L"k", 5.0);
    f.Distance(o, p, k);
    f.Distance(o, s, k);
    f.context.AddDirectionRelation(H(s), H(p), Var(L"a", std::atan2(4.0, -2.0)));
    f.context.AddDirectionRelation(H(o), H(s), Var(L"t", 0.0));

    SymScalar found;
    ASSERT_TRUE(f.context.FindRadiusDirection(H(p), H(o), found));
    ExpectPointsFromTo(found, o, p);
    ASSERT_TRUE(f.context.FindDirectionViaCentre(H(p), H(o), found));
    ExpectPointsFromTo(found, p, o);
    ASSERT_TRUE(f.context.FindDirectionViaCentre(H(o), H(p), found));
    ExpectPointsFromTo(found, o, p);

    // Inferred once, then a relation like any other.
    const std::size_t relations = f.context.Relations().size();
    f.context.InferDirection(H(o), H(p));
    ASSERT_EQ(f.context.Relations().size(), relations + 1);
    f.context.InferDirection(H(o), H(p));
    EXPECT_EQ(f.context.Relations().size(), relations + 1);
    ASSERT_TRUE(f.context.FindDirection(H(o), H(p), found));
    ExpectPointsFromTo(found, o, p);
}

TEST(SymbolicContextDirections, ATangentLinesPolarNormalGivesTheDirectionToTheTouchingPoint)
{
    struct Case
    {
        const char* name;
        double normalAngle;
        double c;
    };
    // The line y = 2 written with its normal pointing up, then down.
    const Case cases[] = {{"normal towards the point", kPi / 2, -2.0}, {"normal away", 3 * kPi / 2, 2.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure f;
        gobject* o = f.Point(0, 0);
        gobject* touching = f.Point(0, 2);
        gobject* circle = f.Circle(o, touching, Var(L"r", 2.0));
        gobject* line = f.Line(std::cos(c.normalAngle), std::sin(c.normalAngle), c.c);
        const SymScalar phi = Var(L"phi", c.normalAngle);
        Figure::Part(line).SetLine(SymLine(SymVector(new SymPolarVector(SymScalar(1), phi)), SymScalar(c.c)));
        f.Add(new gtangency(line, circle));
        f.context.InferTangentDirections(H(touching), H(circle), H(line));
        SymScalar found;
        ASSERT_TRUE(f.context.FindDirection(H(o), H(touching), found));
        EXPECT_TRUE(found.Contains(phi, false));
        ExpectPointsFromTo(found, o, touching);
    }
}

namespace
{
// The angle oriented as an angle edge between the two segments is.
double Oriented(double angle, gobject* s1, gobject* s2)
{
    const gangle classify(s1, s2, KRReal(0.0));
    if (classify.sides() & gangle::Supplement)
        angle += kPi;
    return (classify.sides() & gangle::CounterClockwise) ? angle : -angle;
}
} // namespace

TEST(SymbolicContextDirections, AnAngleFromTheThreeSidesOfATriangle)
{
    struct Case
    {
        const char* name;
        s_point a, b;
        double va, vb, ab;
        double expected;
    };
    const Case cases[] = {
        {"equilateral", s_point(2, 0), s_point(1, std::sqrt(3.0)), 2, 2, 2, kPi / 3},
        {"right angle at V", s_point(3, 0), s_point(0, 4), 3, 4, 5, kPi / 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure f;
        gobject* v = f.Point(0, 0);
        gobject* a = f.Point(c.a.x.value, c.a.y.value);
        gobject* b = f.Point(c.b.x.value, c.b.y.value);
        gobject* s1 = f.Segment(v, a);
        gobject* s2 = f.Segment(b, v);
        f.Distance(v, a, Var(L"h", c.va));
        f.Distance(b, v, Var(L"g", c.vb));
        SymScalar angle;
        EXPECT_FALSE(f.context.AngleFromTriangle(H(s1), H(s2), angle));
        f.Distance(a, b, Var(L"l", c.ab));
        ASSERT_TRUE(f.context.AngleFromTriangle(H(s1), H(s2), angle));
        EXPECT_NEAR(ValueOf(angle), Oriented(c.expected, s1, s2), 1e-12);
    }
}

TEST(SymbolicContextDirections, AnObtuseAngleFromAHeight)
{
    Figure f;
    gobject* v = f.Point(0, 0);
    gobject* a = f.Point(-1, 1);
    gobject* b = f.Point(2, 0);
    gobject* s1 = f.Segment(v, a);
    gobject* s2 = f.Segment(v, b);
    f.Distance(v, a, Var(L"l", std::sqrt(2.0)));
    SymScalar angle;
    EXPECT_FALSE(f.context.AngleFromHeight(H(s1), H(s2), angle));
    f.Distance(a, s2, Var(L"h", 1.0));
    ASSERT_TRUE(f.context.AngleFromHeight(H(s1), H(s2), angle));
    EXPECT_NEAR(ValueOf(angle), Oriented(kPi - std::asin(1 / std::sqrt(2.0)), s1, s2), 1e-12);
    SymScalar between;
    ASSERT_TRUE(f.context.FindAngleBetweenSegments(H(s1), H(s2), between));
    EXPECT_NEAR(ValueOf(between), ValueOf(angle), 1e-12);

    // Only the height over the first segment known: the other way round, negated.
    SymScalar reverse;
    ASSERT_FALSE(f.context.AngleFromHeight(H(s2), H(s1), reverse));
    f.Distance(v, b, Var(L"m", 2.0));
    f.Distance(b, s1, Var(L"n", std::sqrt(2.0)));
    ASSERT_TRUE(f.context.AngleFromHeight(H(s2), H(s1), reverse));
    Figure g;
    gobject* gv = g.Point(0, 0);
    gobject* ga = g.Point(-1, 1);
    gobject* gb = g.Point(2, 0);
    gobject* g1 = g.Segment(gv, ga);
    gobject* g2 = g.Segment(gv, gb);
    g.Distance(gv, gb, Var(L"m", 2.0));
    g.Distance(gb, g1, Var(L"n", std::sqrt(2.0)));
    ASSERT_TRUE(g.context.FindAngleBetweenSegments(H(g1), H(g2), between));
    EXPECT_NEAR(ValueOf(between), -ValueOf(reverse), 1e-12);
}

TEST(SymbolicContextDirections, SegmentsWithoutACommonEndOrALineGiveNoAngle)
{
    Figure f;
    gobject* v = f.Point(0, 0);
    gobject* a = f.Point(2, 0);
    gobject* b = f.Point(0, 2);
    gobject* c = f.Point(3, 3);
    gobject* s1 = f.Segment(v, a);
    gobject* apart = f.Segment(b, c);
    gobject* line = f.Line(1, 0, 0);
    for (gobject* o : {v, a, b, c})
        for (gobject* q : {v, a, b, c})
            if (o < q)
                f.Distance(o, q, Var(L"k", distance(o->point(), q->point()).value));
    SymScalar angle = Var(L"w", 1.0);
    for (gobject* other : {apart, line})
    {
        EXPECT_FALSE(f.context.AngleFromTriangle(H(s1), H(other), angle));
        EXPECT_FALSE(f.context.AngleFromHeight(H(s1), H(other), angle));
        EXPECT_FALSE(f.context.FindAngleBetweenSegments(H(s1), H(other), angle));
    }
    EXPECT_EQ(NameOf(angle), L"w");
}

TEST(SymbolicContextDirections, ACongruencesCommonPointIsTheCentreOfItsFreeEnds)
{
    Figure f;
    gobject* o = f.Point(0, 0);
    gobject* p = f.Point(3, 4);
    gobject* q = f.Point(5, 0);
    auto* op = static_cast<gsegment*>(f.Segment(o, p));
    auto* oq = static_cast<gsegment*>(f.Segment(o, q));
    gobject* k = f.Add(new gcongruence3(op, oq, o));
    f.context.AddDirectionRelation(H(q), H(p), Var(L"a", std::atan2(4.0, -2.0)));
    f.context.AddDirectionRelation(H(o), H(q), Var(L"t", 0.0));

    // The free ends' distance edges to the congruence make them equidistant from its
    // common point.
    f.context.InferCongruenceDirections(H(k));
    SymScalar found;
    ASSERT_TRUE(f.context.FindDirection(H(o), H(p), found));
    ExpectPointsFromTo(found, o, p);
    ASSERT_TRUE(f.context.FindChordDirection(H(p), H(q), found));
    ExpectPointsFromTo(found, p, q);

    // A congruence whose step recorded its point stands for that point in a distance.
    gobject* x = f.Point(0, 7);
    const SymScalar d = Var(L"d", 7.0);
    f.Distance(o, x, d);
    static_cast<gcongruence3*>(k)->reference_point = o;
    bool known = false;
    EXPECT_TRUE(Same(f.context.DistanceBetween(k, x, known), d));
    EXPECT_TRUE(known);
}

}  // namespace file_SymbolicContextDirectionsTest
