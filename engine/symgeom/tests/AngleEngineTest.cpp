#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/AngleEngine.h"
#include "engine/symgeom/tests/AngleTestContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace file_AngleEngineTest {

using namespace algebra_building;

namespace {

constexpr double PiNumber = std::numbers::pi;
constexpr double TwoPi = 2.0 * PiNumber;

// a - b multiplies out to the number 0.
bool SameExpression(const SymScalar& a, const SymScalar& b)
{
    SymScalar d = (a - b).Expand();
    return d.Node() && d.Node()->IsNumber() && d.IsZero();
}

bool IsNumberZero(const SymScalar& v)
{
    return v.Node() && v.Node()->IsNumber() && v.IsZero();
}

// The angle modulo 2pi, in [0, 2pi).
double OneTurn(double x)
{
    double r = std::fmod(x, TwoPi);
    return r < 0.0 ? r + TwoPi : r;
}

class AngleEngineTest : public testing::Test
{
protected:
    // A line whose normal points at the angle.
    gline* LineAt(double normalAngle, double c = 0.0)
    {
        auto* l = new gline(s_line(std::cos(normalAngle), std::sin(normalAngle), c));
        figure.append(l);
        return l;
    }
    gline* LineThrough(gpoint* p, gpoint* q)
    {
        const s_vector d = q->point() - p->point();
        auto* l = new gline(s_line(s_vector(-d.y, d.x), p->point()));
        figure.append(l);
        return l;
    }
    gpoint* Point(double x, double y)
    {
        auto* p = new gpoint(s_point(x, y));
        figure.append(p);
        return p;
    }
    AELine* Direction(gobject* line)
    {
        auto* v = new AELine(&context, &engine.free_symbols, line);
        engine.insert(v, true);
        return v;
    }

    AngleTestContext context;
    gob_list figure;
    angle_constraint_engine engine{&context};
};

TEST_F(AngleEngineTest, DirectionVerticesStartAtTheirNumericAngles)
{
    gline* l = LineAt(1.2, 3.0);
    gpoint* p = Point(1, 1);
    gpoint* q = Point(1, -2);
    AELine* line = Direction(l);
    AESegment* s = engine.segment_for(p, q);

    EXPECT_EQ(line->type_code(), 92);
    EXPECT_EQ(s->type_code(), 91);
    EXPECT_NEAR(line->angle.CachedValue().value, 1.2, 1e-12);
    EXPECT_NEAR(s->angle.CachedValue().value, 1.5 * PiNumber, 1e-12);
    EXPECT_NEAR(s->direction().y.value, -1.0, 1e-12);
    EXPECT_EQ(engine.line_vertex(l), line);
    EXPECT_EQ(engine.line_vertex(p), nullptr);
    // The segment is found from either order and not made twice.
    EXPECT_EQ(engine.segment_for(q, p), s);
    EXPECT_EQ(engine.segment_vertex(q, p), s);
    EXPECT_EQ(s->joins(q, p), true);
    EXPECT_EQ(s->joins(p, p), false);
    EXPECT_EQ(engine.segment_for(p, nullptr), nullptr);
}

TEST_F(AngleEngineTest, SegmentsAnswerTheirDirectionFromEitherEndAndTheirCommonEnd)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(1, 0);
    gpoint* c = Point(0, 1);
    gpoint* d = Point(5, 5);
    AESegment* ab = engine.segment_for(a, b);
    AESegment* ca = engine.segment_for(c, a);
    AESegment* bd = engine.segment_for(b, d);
    AESegment* cd = engine.segment_for(c, d);

    EXPECT_NEAR(ab->angle_from(a).CachedValue().value, 0.0, 1e-12);
    EXPECT_NEAR(ab->angle_from(b).CachedValue().value, PiNumber, 1e-12);
    // 3pi/2 seen from its second end: less pi rather than more.
    EXPECT_NEAR(ca->angle_from(a).CachedValue().value, 0.5 * PiNumber, 1e-12);
    EXPECT_EQ(ab->common_end(*ca), a);
    EXPECT_EQ(ab->common_end(*bd), b);
    EXPECT_EQ(bd->common_end(*ab), b);
    EXPECT_EQ(ab->common_end(*cd), nullptr);
}

TEST_F(AngleEngineTest, ALineAgainstItselfIsZero)
{
    gline* l = LineAt(0.7);
    Direction(l);
    SymScalar v;
    ASSERT_TRUE(engine.measure(l, l, v));
    EXPECT_TRUE(IsNumberZero(v)) << Text(v);
}

TEST_F(AngleEngineTest, TwoUnrelatedLinesAreNotDetermined)
{
    gline* l1 = LineAt(0.3);
    gline* l2 = LineAt(1.1);
    Direction(l1);
    Direction(l2);
    SymScalar v;
    EXPECT_FALSE(engine.measure(l1, l2, v));
    // Each line got its own free symbol, holding its numeric angle.
    ASSERT_EQ(context.made.size(), 2u);
    EXPECT_EQ(engine.free_symbols.Count(), 2);
    // The engine plans alone: the facade's context is neither refreshed nor cleared.
    EXPECT_EQ(context.refreshes, 0);
    EXPECT_EQ(context.clears, 0);
}

TEST_F(AngleEngineTest, ALineOutsideTheAngleGraphIsNotMeasured)
{
    gline* l1 = LineAt(0.3);
    gline* l2 = LineAt(1.1);
    Direction(l1);
    SymScalar v;
    EXPECT_FALSE(engine.measure(l1, l2, v));
    EXPECT_FALSE(engine.measure(nullptr, l1, v));
    EXPECT_TRUE(context.made.empty());
}

TEST_F(AngleEngineTest, ParallelLinesDifferByZeroOrPi)
{
    struct Case
    {
        const char* name;
        double second;
        double expected;
    };
    const Case cases[] = {{"same normal", 0.4, 0.0}, {"opposite normal", 0.4 + PiNumber, PiNumber}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AngleTestContext ctx;
        angle_constraint_engine e(&ctx);
        gline* l1 = LineAt(0.4, 1.0);
        gline* l2 = LineAt(c.second, -2.0);
        auto* a1 = new AELine(&ctx, &e.free_symbols, l1);
        e.insert(a1, true);
        auto* a2 = new AELine(&ctx, &e.free_symbols, l2);
        e.insert(a2, true);
        e.add_same_direction(a1, a2, AESameDirection::Parallel);
        SymScalar v;
        ASSERT_TRUE(e.measure(l1, l2, v));
        const SymScalar exact = c.expected == 0.0 ? SymScalar(0) : Pi();
        EXPECT_TRUE(SameExpression(v, exact) || SameExpression(v, -exact)) << Text(v);
        EXPECT_NEAR(std::fabs(v.CachedValue().value), c.expected, 1e-12);
    }
}

TEST_F(AngleEngineTest, PerpendicularLinesDifferByAQuarterTurn)
{
    gline* l1 = LineAt(0.4);
    gline* l2 = LineAt(0.4 - PiNumber / 2);
    AELine* a1 = Direction(l1);
    AELine* a2 = Direction(l2);
    engine.add_same_direction(a1, a2, AESameDirection::Perpendicular);
    SymScalar v;
    ASSERT_TRUE(engine.measure(l1, l2, v));
    EXPECT_NEAR(OneTurn(v.CachedValue().value), 1.5 * PiNumber, 1e-12);
}

// The side bits decide how the value turns the first end's direction into the second's.
TEST_F(AngleEngineTest, AnAngleEdgeTurnsTheSecondDirectionByItsValue)
{
    struct Case
    {
        const char* name;
        bool bit0;
        bool bit1;
        double sign;
        bool addPi;
    };
    const Case cases[] = {
        {"bit 1 clear: minus v", false, false, -1.0, false},
        {"bit 1 set: plus v", false, true, 1.0, false},
        {"both bits: plus v plus pi", true, true, 1.0, true},
        {"bit 0 only: minus (v plus pi)", true, false, -1.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AngleTestContext ctx;
        angle_constraint_engine e(&ctx);
        gline* l1 = LineAt(0.2);
        gline* l2 = LineAt(1.0);
        auto* a1 = new AELine(&ctx, &e.free_symbols, l1);
        e.insert(a1, true);
        auto* a2 = new AELine(&ctx, &e.free_symbols, l2);
        e.insert(a2, true);
        const SymScalar value = Var(L"v", 0.8);
        SymAngle* edge = e.add_angle(a1, a2, value, c.bit0, c.bit1);
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->sides(), (c.bit0 ? 1 : 0) | (c.bit1 ? 2 : 0));
        EXPECT_TRUE(SameExpression(edge->GetValue(), value));

        SymScalar v;
        ASSERT_TRUE(e.measure(l1, l2, v));
        const SymScalar turn = c.addPi ? value + Pi() : value;
        const SymScalar expected = c.sign > 0 ? turn : -turn;
        EXPECT_TRUE(SameExpression(v, expected)) << Text(v);
        // One of the two got the free symbol, the other was computed from it.
        EXPECT_EQ(ctx.made.size(), 1u);
    }
}

TEST_F(AngleEngineTest, ADirectionEdgeFixesALineAgainstTheRequiredVector)
{
    // Normal at 0.3 turned left by 90 degrees and back: the required direction vector is the
    // line's direction, one quarter turn after the normal.
    gline* l1 = LineAt(0.3);
    gline* l2 = LineAt(0.3 + PiNumber);
    AELine* a1 = Direction(l1);
    AELine* a2 = Direction(l2);
    const SymAngleValue required(Var(L"t", 0.3 - PiNumber / 2), false, false);
    auto* d1 = new SymDirection(a1, required);
    engine.insert(d1, true);
    auto* d2 = new SymDirection(a2, required);
    engine.insert(d2, true);

    SymScalar v;
    ASSERT_TRUE(engine.measure(l1, l2, v));
    EXPECT_TRUE(context.made.empty());
    EXPECT_NEAR(OneTurn(a1->angle.CachedValue().value), 0.3, 1e-9);
    EXPECT_NEAR(OneTurn(a2->angle.CachedValue().value), 0.3 + PiNumber, 1e-9);
    EXPECT_NEAR(std::fabs(v.CachedValue().value), PiNumber, 1e-9);
}

// The angle edges, sides and relations of an isosceles triangle O, B, C: the base's line is
// fixed against a side's line once the apex angle is.
TEST_F(AngleEngineTest, AnIsoscelesRelationFixesTheBaseFromTheApexAngle)
{
    const double apex = 0.8;
    gpoint* o = Point(0, 0);
    gpoint* b = Point(2, 0);
    gpoint* c = Point(2 * std::cos(apex), 2 * std::sin(apex));
    gline* ob = LineThrough(o, b);
    gline* oc = LineThrough(o, c);
    gline* bc = LineThrough(b, c);
    AELine* a1 = Direction(ob);
    AELine* a2 = Direction(oc);
    AELine* a3 = Direction(bc);
    AESegment* sob = engine.segment_for(o, b);
    AESegment* soc = engine.segment_for(o, c);
    AESegment* sbc = engine.segment_for(b, c);
    engine.add_same_direction(a1, sob, AESameDirection::Perpendicular);
    engine.add_same_direction(a2, soc, AESameDirection::Perpendicular);
    engine.add_same_direction(a3, sbc, AESameDirection::Perpendicular);
    const double numericTurn = OneTurn(a2->angle.CachedValue().value - a1->angle.CachedValue().value);
    engine.add_angle(a1, a2, Var(L"v", numericTurn), false, true);
    AEIsosceles* relation = engine.add_isosceles(sob, soc, sbc);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->type_code(), 93);
    EXPECT_NE(relation->dependencies[2].Get(), nullptr);

    SymScalar v;
    ASSERT_TRUE(engine.measure(ob, bc, v));
    EXPECT_TRUE(v.Contains(Var(L"v", numericTurn), false)) << Text(v);
    const double expected = line_angle(bc->line()).value - line_angle(ob->line()).value;
    EXPECT_NEAR(std::cos(v.CachedValue().value), std::cos(expected), 1e-9);
    EXPECT_NEAR(std::sin(v.CachedValue().value), std::sin(expected), 1e-9);
}

// set_direction keeps a value of the vertex's own sense and brings it into [0, 2pi].
TEST_F(AngleEngineTest, SetDirectionReducesByWholeTurnsInOneStep)
{
    struct Case
    {
        const char* name;
        double value;
        double expected;
        bool turned;
    };
    const Case cases[] = {
        {"7", 7.0, 7.0 - TwoPi, true},
        {"-0.5", -0.5, -0.5 + TwoPi, true},
        {"2pi stays", TwoPi, TwoPi, false},
        {"0 stays", 0.0, 0.0, false},
        {"4pi + 1", 2 * TwoPi + 1.0, 1.0, true},
        {"-9", -9.0, -9.0 + 2 * TwoPi, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AELine* a = Direction(LineAt(c.value));
        const SymScalar u = Var(L"u", c.value);
        a->set_direction(u);
        EXPECT_NEAR(a->angle.CachedValue().value, c.expected, 1e-12);
        EXPECT_TRUE(a->angle.Contains(u, false));
        // The reduction is exact: the expression minus the value is a whole number of turns.
        const SymScalar turns = ((a->angle - u) / (SymScalar(2) * Pi())).Expand();
        EXPECT_TRUE(turns.Node() && turns.Node()->IsNumber()) << Text(turns);
        EXPECT_EQ(a->angle.Contains(Pi(), false), c.turned);
    }
}

// A typed angle of 1e20 used to cost a loop round per turn; it is reduced at once.
TEST_F(AngleEngineTest, SetDirectionReducesAHugeAngleAtOnce)
{
    const double huge = 1e20;
    AELine* a = Direction(LineAt(huge));
    a->set_direction(Var(L"u", huge));
    const double reduced = a->angle.CachedValue().value;
    EXPECT_GE(reduced, 0.0);
    EXPECT_LT(reduced, TwoPi);
    EXPECT_NEAR(reduced, OneTurn(huge), 1e-9);
    EXPECT_TRUE(a->angle.Contains(Var(L"u", huge), false));
    EXPECT_TRUE(a->angle.Contains(Pi(), false));

    // A value that is not a finite number is left alone rather than looped on.
    a->set_direction(SymScalar(KRReal(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isinf(a->angle.CachedValue().value));
}

TEST_F(AngleEngineTest, SetDirectionTurnsAValueAgainstTheVertexSenseByPi)
{
    struct Case
    {
        const char* name;
        double value;
        double expected;
    };
    // The vertex's normal points along +x.
    const Case cases[] = {{"positive: less pi", PiNumber + 0.2, 0.2},
                          {"negative: plus pi", -3.0, -3.0 + PiNumber},
                          {"same sense: kept", 0.3, 0.3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AELine* a = Direction(LineAt(0.0));
        a->set_direction(Var(L"u", c.value));
        EXPECT_NEAR(a->angle.CachedValue().value, c.expected, 1e-12);
    }
}

// Only the number of -1 signs matters: one turns the mean by pi/2, two by pi.
TEST_F(AngleEngineTest, BisectorMidlineSignsTurnTheMean)
{
    struct Case
    {
        int first;
        int second;
        double turn;
    };
    const Case cases[] = {{1, 1, 0.0}, {-1, 1, PiNumber / 2}, {1, -1, PiNumber / 2}, {-1, -1, PiNumber}};
    AELine* l1 = Direction(LineAt(0.2));
    AELine* l2 = Direction(LineAt(0.6));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        const double expected = 0.4 + c.turn;
        AELine* bisector = Direction(LineAt(expected));
        AEConstructBisectorMidline step(l1, l2, c.first, c.second, bisector);
        step.compute();
        EXPECT_NEAR(bisector->angle.CachedValue().value, expected, 1e-12);
        EXPECT_EQ(step.target().Get(), bisector);
    }
}

// The mirror image is the same line whatever the signs: only its sense may change.
TEST_F(AngleEngineTest, BisectorEndlineSignsKeepTheLine)
{
    AELine* other = Direction(LineAt(0.2));
    AELine* bisector = Direction(LineAt(0.5));
    for (int lineSign : {1, -1})
        for (int bisectorSign : {1, -1})
        {
            SCOPED_TRACE(testing::Message() << lineSign << " " << bisectorSign);
            AELine* target = Direction(LineAt(0.8));
            AEConstructBisectorEndline step(other, bisector, lineSign, bisectorSign, target);
            step.compute();
            const double a = target->angle.CachedValue().value;
            EXPECT_NEAR(std::fabs(std::sin(a - 0.8)), 0.0, 1e-12);
            EXPECT_NEAR(a, 0.8, 1e-12);
        }
}

TEST_F(AngleEngineTest, RelationsTakeTheirSignsAndDependencyEdgesAtInsertion)
{
    AELine* l1 = Direction(LineAt(0.0));
    AELine* l2 = Direction(LineAt(2.0));
    AELine* b = Direction(LineAt(1.0 + PiNumber));
    AEBisector* relation = engine.add_bisector(l1, l2, b);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->type_code(), 95);
    EXPECT_EQ(relation->first_sign, -1);
    EXPECT_EQ(relation->second_sign, -1);
    EXPECT_EQ(relation->mutual_sign, -1);
    AEVertex* members[3] = {l1, l2, b};
    for (int i = 0; i < 3; ++i)
    {
        auto* dependency = static_cast<edge*>(relation->dependencies[i].Get());
        ASSERT_NE(dependency, nullptr);
        EXPECT_EQ(dependency->type_code(), graph_type::gdependency);
        EXPECT_EQ(dependency->first_end, relation);
        EXPECT_EQ(dependency->second_end, members[i]);
        EXPECT_EQ(dependency->dof(), 1);
    }
    EXPECT_EQ(engine.add_bisector(l1, nullptr, b), nullptr);
}

// A relation computes a member only when that member left through its dependency edge; the
// two others are then turned away from it.
TEST_F(AngleEngineTest, OnlyOneMemberLeavesThroughItsRelation)
{
    gpoint* o = Point(0, 0);
    gpoint* b = Point(1, 0);
    gpoint* c = Point(0, 1);
    AESegment* ob = engine.segment_for(o, b);
    AESegment* oc = engine.segment_for(o, c);
    AESegment* bc = engine.segment_for(b, c);
    AEIsosceles* relation = engine.add_isosceles(ob, oc, bc);
    engine.reset_planning(true);
    for (AESegment* s : {ob, oc, bc})
    {
        construction* step = nullptr;
        EXPECT_TRUE(s->find_construction(step, true));
        EXPECT_NE(dynamic_cast<null_construction*>(step), nullptr);
        delete step;
    }
    engine.plan_vertex(bc, false);
    EXPECT_EQ(relation->constraint_count, 2);
    for (AESegment* s : {ob, oc})
    {
        construction* step = nullptr;
        EXPECT_FALSE(s->find_construction(step, false));
        EXPECT_EQ(static_cast<edge*>(relation->dependencies[s == ob ? 0 : 1].Get())->second_end, relation);
    }
    construction* step = nullptr;
    ASSERT_TRUE(relation->find_construction(step, true));
    EXPECT_NE(dynamic_cast<AEConstructIsoscelesBase*>(step), nullptr);
    EXPECT_EQ(step->target().Get(), bc);
    delete step;
}

class AngleEngineHookTest : public AngleEngineTest
{
protected:
    // An isosceles relation on three fresh segments; extra same-direction edges on each
    // member raise its constraint count.
    AEIsosceles* Relation(int extraFirst, int extraSecond, int extraBase)
    {
        gpoint* o = Point(0, 0);
        gpoint* b = Point(1, 0.1 * ++made);
        gpoint* c = Point(-1, 0.1 * made);
        AESegment* sides[3] = {engine.segment_for(o, b), engine.segment_for(o, c), engine.segment_for(b, c)};
        const int extra[3] = {extraFirst, extraSecond, extraBase};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < extra[i]; ++k)
                engine.add_same_direction(sides[i], Direction(LineAt(0.1 * k)), AESameDirection::Parallel);
        return engine.add_isosceles(sides[0], sides[1], sides[2]);
    }

    int made = 0;
};

TEST_F(AngleEngineHookTest, TheLeastConstrainedDroppableRelationGoesFirst)
{
    AEIsosceles* low = Relation(1, 2, 1);
    AEIsosceles* high = Relation(2, 2, 2);  // first in the list
    engine.reset_planning(true);

    gobject* ready = engine.rewrite();
    EXPECT_TRUE(low->is_known());
    EXPECT_FALSE(high->is_known());
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(ready == low->first_side.Get() || ready == low->base.Get());
    // A dropped relation has no step: its dependency edges were consumed at the members.
    EXPECT_EQ(low->first_side->constraint_count, 1);
}

TEST_F(AngleEngineHookTest, ARelationWithAMeasuredMemberIsNeverDropped)
{
    AEIsosceles* low = Relation(1, 1, 1);
    AEIsosceles* high = Relation(2, 2, 2);
    low->base->measured = 1;
    engine.reset_planning(true);
    engine.rewrite();
    EXPECT_FALSE(low->is_known());
    EXPECT_TRUE(high->is_known());

    high->first_side->measured = 1;
    engine.reset_planning(true);
    EXPECT_EQ(engine.rewrite(), nullptr);
    EXPECT_FALSE(low->is_known());
    EXPECT_FALSE(high->is_known());
}

// An expression too large to multiply out is answered in its evaluated form.
TEST_F(AngleEngineTest, AnAngleTooLargeToExpandIsAnsweredUnexpanded)
{
    gline* l1 = LineAt(0.2);
    gline* l2 = LineAt(1.0);
    AELine* a1 = Direction(l1);
    AELine* a2 = Direction(l2);
    std::vector<SymScalar> terms;
    for (const wchar_t* name : {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j"})
        terms.push_back(Var(name, 0.01));
    const SymScalar big = Pow(Sum(terms), Int(8));
    EXPECT_THROW((void)big.Expand(), AlgebraException);
    engine.add_angle(a1, a2, big, false, true);

    SymScalar v;
    ASSERT_TRUE(engine.measure(l1, l2, v));
    EXPECT_TRUE(v.ContainsType(big.Node()->TypeCode())) << Text(v);
    EXPECT_NEAR(v.CachedValue().value, std::pow(0.1, 8), 1e-15);
}

TEST_F(AngleEngineTest, SameDirectionEdgesCopyWithTheirKind)
{
    AELine* a1 = Direction(LineAt(0.2));
    AELine* a2 = Direction(LineAt(1.0));
    AESameDirection* e = engine.add_same_direction(a1, a2, AESameDirection::Perpendicular);
    EXPECT_EQ(e->type_code(), 96);
    EXPECT_EQ(e->ce_type(), 44);
    EXPECT_EQ(e->dof(), 1);
    KRGObject copy(e->make_copy(a2, a1));
    auto* same = dynamic_cast<AESameDirection*>(copy.Get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->kind, AESameDirection::Perpendicular);
    EXPECT_EQ(same->first_end, a2);
}

TEST_F(AngleEngineTest, SymAngleDefaultConstructorHasNoEndsAndClearBits)
{
    SymAngle* e = new SymAngle();
    KRGObject keep(e);
    EXPECT_EQ(e->first_end, nullptr);
    EXPECT_EQ(e->second_end, nullptr);
    EXPECT_EQ(e->sides(), 0);
    EXPECT_EQ(e->GetAngleValue().Flags(), 0);
    EXPECT_EQ(e->type_code(), 51);
}

} // namespace

}  // namespace file_AngleEngineTest
