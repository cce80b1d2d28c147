#include "engine/core/Builders.h"
#include "engine/core/Registration.h"
#include "engine/testing/ScopedConstructionFactory.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicEdgeReplacer.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace file_SymbolicEdgeReplacerTest {

using namespace algebra_building;

namespace {

constexpr double PiValue = std::numbers::pi;

// Steps that keep their target's value: the planning tests need steps, not geometry. Only
// the steps the figures here plan are given.
class KeepingFactory : public construction_factory
{
public:
    construction* make_translation_v(gobject*, gtranslation*) override { return nullptr; }
    construction* make_reflection_l(gobject*, greflection*) override { return nullptr; }
    construction* make_reflection_p_p(gobject*, gobject*, greflection*) override { return nullptr; }
    construction* make_central_transform_p(gobject*, gcentral_transform*) override { return nullptr; }
    construction* make_c_d(gobject* t, edge*) override { return new null_construction(t); }
    construction* make_c_concentric(gobject* t, edge*) override { return new null_construction(t); }
    construction* make_c_d_d_d(gobject* t, edge*, edge*, edge*) override { return new null_construction(t); }
};

// An engine for one case of a table, so that each case plans its own figure.
class HostEngine : public constraint_engine
{
public:
    template <class T> T* Add(T* object)
    {
        add(object);
        return object;
    }
};

// A plain engine with the symbolic replacer's rules at hand.
class ReplacerTest : public testing::Test
{
protected:
    template <class T> T* Add(T* object)
    {
        engine.add(object);
        return object;
    }
    gpoint* Point(double x, double y) { return Add(new gpoint(s_point(x, y))); }
    gline* Line(double a, double b, double c) { return Add(new gline(s_line(a, b, c))); }
    gincidence* On(gobject* p, gobject* l) { return Add(new gincidence(p, l)); }
    SymDistance* Distance(gobject* a, gobject* b, const SymScalar& value)
    {
        return Add(new SymDistance(a, b, value, true));
    }
    SymAngle* Angle(gobject* a, gobject* b, const SymScalar& value, std::uint8_t sides = 0)
    {
        auto* angle = Add(new SymAngle(a, b, SymAngleValue(value, false, false)));
        angle->set_side_bits(sides);
        return angle;
    }

    // The edges a rule added (temporary), in list order.
    std::vector<edge*> Added() const
    {
        std::vector<edge*> found;
        gob_list_iterator walk(engine.objects);
        while (gobject* object = walk.next_raw())
            if (object->temporary)
                found.push_back(static_cast<edge*>(object));
        return found;
    }

    edge_replacement_rule& Rule(int order) { return *replacer.rules[static_cast<std::size_t>(order - 1)]; }

    KeepingFactory factory;
    ScopedConstructionFactory registered{&factory};
    constraint_engine engine;
    SymbolicEdgeReplacer replacer;
};

SymScalar HalfPi()
{
    return ::Pi() / Int(2);
}

SymScalar ThreeHalfPi()
{
    return ::Pi() * Int(3) / Int(2);
}

TEST_F(ReplacerTest, RulesStandInTableOrder)
{
    ASSERT_EQ(replacer.rule_count, 11);
    ASSERT_EQ(replacer.rules.size(), 11u);
    EXPECT_NE(dynamic_cast<sym_replace_dist_between_center_and_circumference_point*>(&Rule(1)), nullptr);
    EXPECT_NE(dynamic_cast<c_concentric_incidentl_rule*>(&Rule(2)), nullptr);
    EXPECT_NE(dynamic_cast<p_dp_dp_online_replacement_rule*>(&Rule(3)), nullptr);
    EXPECT_NE(dynamic_cast<line_angle_angle_replacement_rule*>(&Rule(4)), nullptr);
    EXPECT_NE(dynamic_cast<rectangle_side_length_replacement_rule*>(&Rule(5)), nullptr);
    EXPECT_NE(dynamic_cast<l_through_two_ngon_points_rule*>(&Rule(6)), nullptr);
    EXPECT_NE(dynamic_cast<angle_to_same_line_replacement_rule*>(&Rule(7)), nullptr);
    EXPECT_NE(dynamic_cast<congruent_distance_replacement_rule*>(&Rule(8)), nullptr);
    EXPECT_NE(dynamic_cast<radius_perpendicular_at_touch_point_rule*>(&Rule(9)), nullptr);
    EXPECT_NE(dynamic_cast<trapezoid_diagonal_rule*>(&Rule(10)), nullptr);
    EXPECT_NE(dynamic_cast<cyclic_quadrilateral_diagonal_rule*>(&Rule(11)), nullptr);
}


// A circle about O through a rim point R, touching two fixed lines, and a point P on it at
// distance 5 from O. Only that distance fixes the radius, and neither O nor P can be built
// from it: the circle must be built first, from the two lines and its radius.
TEST_F(ReplacerTest, StalledPlanCompletesThroughATemporaryRadiusThatTheNextResetRemoves)
{
    gpoint* o = Point(0, 0);
    gpoint* r = Point(5, 0);
    auto* c = Add(new gcircle(o, r));
    gpoint* p = Point(0, 5);
    On(p, c);
    SymDistance* op = Distance(o, p, Int(5));
    for (gline* side : {Line(0, 1, 5), Line(1, 0, 5)})
    {
        side->anchor_flags = anchor_flag::Fixed;
        Add(new gtangency(c, side));
    }

    engine.set_anchors(true);
    engine.reset_planning(true);
    std::vector<int> counts;
    gob_list_iterator before(engine.objects);
    while (gobject* object = before.next())
        counts.push_back(object->constraint_count);
    const int objectCount = engine.objects.Count();
    const int circleEdges = c->incidence()->Count();

    EXPECT_EQ(engine.plan(false), 1);
    EXPECT_TRUE(Added().empty());

    engine.set_rewriter(std::make_unique<SymbolicEdgeReplacer>());
    EXPECT_EQ(engine.plan(false), 0);
    const std::vector<edge*> added = Added();
    ASSERT_EQ(added.size(), 1u);
    auto* radius = dynamic_cast<SymRadius*>(added[0]);
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->first_end, c);
    EXPECT_EQ(Text(radius->GetValue()), L"5");
    EXPECT_TRUE(op->is_known());

    engine.set_anchors(true);
    engine.reset_planning(true);
    EXPECT_TRUE(Added().empty());
    EXPECT_EQ(engine.objects.Count(), objectCount);
    EXPECT_EQ(c->incidence()->Count(), circleEdges);
    std::size_t k = 0;
    gob_list_iterator after(engine.objects);
    while (gobject* object = after.next())
    {
        EXPECT_FALSE(object->is_known()) << object->type_code();
        ASSERT_LT(k, counts.size());
        EXPECT_EQ(object->constraint_count, counts[k++]) << object->type_code();
    }
}

TEST_F(ReplacerTest, PointsOnALineAddOrSubtractTheirDistancesByTheirOrder)
{
    struct Case
    {
        const char* name;
        double a;
        double b;
        double c;
        const wchar_t* ac;
    };
    // AB = 4 and BC = 1; the positions only give the order.
    const Case cases[] = {
        {"B between A and C", 0, 4, 5, L"(4+1)"},
        {"C between A and B", 0, 4, 3, L"(4+(-1))"},
        {"A between B and C", 4, 0, 5, L"(1+(-4))"},
    };
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        HostEngine host;
        auto* line = host.Add(new gline(s_line(0, 1, 0)));
        auto* a = host.Add(new gpoint(s_point(t.a, 0)));
        auto* b = host.Add(new gpoint(s_point(t.b, 0)));
        auto* c = host.Add(new gpoint(s_point(t.c, 0)));
        for (gpoint* point : {a, b, c})
            host.Add(new gincidence(point, line));
        host.Add(new SymDistance(a, b, Int(4), true));
        auto* bc = host.Add(new SymDistance(b, c, Int(1), true));
        host.reset_planning(true);

        ASSERT_TRUE(Rule(3).try_replace(host, bc));
        auto* ac = dynamic_cast<SymDistance*>(Rule(3).replacement_edge.Get());
        ASSERT_NE(ac, nullptr);
        EXPECT_EQ(ac->temporary, 1);
        EXPECT_EQ(ac->first_end, a);
        EXPECT_EQ(ac->second_end, c);
        EXPECT_EQ(Text(ac->GetValue()), t.ac);
        EXPECT_TRUE(bc->is_known());
    }
}

TEST_F(ReplacerTest, AnglesFromOneLineAddUpToAtMostOneTurn)
{
    struct Case
    {
        const char* name;
        SymScalar angle;
        bool reduced;
    };
    const Case cases[] = {{"3pi/2 twice", ThreeHalfPi(), true}, {"pi/2 twice", HalfPi(), false}};
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        HostEngine host;
        auto* l1 = host.Add(new gline(s_line(0, 1, 0)));
        auto* l2 = host.Add(new gline(s_line(1, 0, 0)));
        auto* l3 = host.Add(new gline(s_line(1, 1, 0)));
        // Side bits so that both turns come out as the stored angle: L2 to L1, then L1 to L3.
        auto* a12 = host.Add(new SymAngle(l1, l2, SymAngleValue(t.angle, false, false)));
        a12->set_side_bits(0);
        auto* a13 = host.Add(new SymAngle(l1, l3, SymAngleValue(t.angle, false, false)));
        a13->set_side_bits(gangle::CounterClockwise);
        host.reset_planning(true);

        ASSERT_TRUE(Rule(4).try_replace(host, a13));
        auto* a23 = dynamic_cast<SymAngle*>(Rule(4).replacement_edge.Get());
        ASSERT_NE(a23, nullptr);
        EXPECT_EQ(a23->first_end, l2);
        EXPECT_EQ(a23->second_end, l3);
        EXPECT_EQ(a23->sides(), gangle::CounterClockwise);
        const SymScalar sum = t.angle + t.angle;
        EXPECT_EQ(Text(a23->GetValue()), Text(t.reduced ? sum - Int(2) * ::Pi() : sum));
        EXPECT_NEAR(a23->value().value, PiValue, 1e-12);
    }
}

// A rectangle P1 P2 P3 P4 with sides L1 = P1P2, L2 = P2P3, L3 = P3P4, L4 = P4P1 and the side
// length P1P2 given. The corner at P2 never has an angle edge: P2 is then built from its two
// lines once the length is taken off it.
TEST_F(ReplacerTest, RectangleNeedsExactRightAnglesAtThreeCorners)
{
    struct Case
    {
        const char* name;
        // The angle edges at the corners P3 (L2, L3), P4 (L3, L4) and P1 (L4, L1); none when empty.
        std::vector<SymScalar> corners;
        bool rewrites;
    };
    const Case cases[] = {
        {"three right angles", {HalfPi(), HalfPi(), HalfPi()}, true},
        {"three-quarter turns count too", {ThreeHalfPi(), HalfPi(), ThreeHalfPi()}, true},
        {"two right angles", {HalfPi(), HalfPi(), SymScalar()}, false},
        {"one angle only near pi/2", {HalfPi(), HalfPi(), Var(L"t", PiValue / 2 + 1e-10)}, false},
    };
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        HostEngine host;
        gpoint* p[4] = {host.Add(new gpoint(s_point(0, 0))), host.Add(new gpoint(s_point(4, 0))),
                        host.Add(new gpoint(s_point(4, 3))), host.Add(new gpoint(s_point(0, 3)))};
        gline* l[4] = {host.Add(new gline(s_line(0, 1, 0))), host.Add(new gline(s_line(1, 0, -4))),
                       host.Add(new gline(s_line(0, 1, -3))), host.Add(new gline(s_line(1, 0, 0)))};
        for (int k = 0; k < 4; ++k)
        {
            host.Add(new gincidence(p[k], l[(k + 3) % 4]));
            host.Add(new gincidence(p[k], l[k]));
        }
        for (int k = 0; k < 3; ++k)
            if (t.corners[k].Node())
                host.Add(new SymAngle(l[k + 1], l[(k + 2) % 4], SymAngleValue(t.corners[k], false, false)));
        auto* side = host.Add(new SymDistance(p[0], p[1], Int(4), true));
        host.reset_planning(true);

        ASSERT_EQ(Rule(5).try_replace(host, side), t.rewrites);
        EXPECT_EQ(side->is_known(), t.rewrites);
        if (!t.rewrites)
            continue;
        auto* opposite = dynamic_cast<SymDistance*>(Rule(5).replacement_edge.Get());
        ASSERT_NE(opposite, nullptr);
        EXPECT_EQ(opposite->first_end, p[2]);
        EXPECT_EQ(opposite->second_end, p[3]);
        EXPECT_EQ(Text(opposite->GetValue()), L"4");
    }
}

TEST_F(ReplacerTest, LineThroughNeighbouringCornersOfAPentagonBecomesItsSide)
{
    struct Case
    {
        const char* name;
        int first;
        int second;
        bool rewrites;
    };
    const Case cases[] = {{"corners 0 and 1", 0, 1, true}, {"corners 4 and 0", 4, 0, false}};
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        HostEngine host;
        auto* centre = host.Add(new gpoint(s_point(0, 0)));
        std::vector<gpoint*> corners;
        for (int k = 0; k < 5; ++k)
            corners.push_back(host.Add(new gpoint(s_point(std::cos(2 * PiValue * k / 5), std::sin(2 * PiValue * k / 5)))));
        auto* pentagon = host.Add(new gngon(centre, corners[0], 5));
        for (int index : {t.first, t.second})
            host.Add(new gngon_point(corners[static_cast<std::size_t>(index)], pentagon, index));
        auto* line = host.Add(new gline(s_line(0, 1, 0)));
        host.Add(new gincidence(corners[static_cast<std::size_t>(t.first)], line));
        host.Add(new gincidence(corners[static_cast<std::size_t>(t.second)], line));
        host.reset_planning(true);

        SymbolicEdgeReplacer rewriter;
        ASSERT_EQ(rewriter.replace(host), t.rewrites);
        std::vector<gngon_side*> sides;
        gob_list_iterator walk(host.objects);
        while (gobject* object = walk.next())
            if (auto* side = dynamic_cast<gngon_side*>(object))
                sides.push_back(side);
        if (!t.rewrites)
        {
            EXPECT_TRUE(sides.empty());
            continue;
        }
        ASSERT_EQ(sides.size(), 1u);
        EXPECT_EQ(sides[0]->first_end, line);
        EXPECT_EQ(sides[0]->second_end, pentagon);
        EXPECT_EQ(sides[0]->first_index, 0);
        EXPECT_EQ(sides[0]->second_index, 1);
        EXPECT_EQ(sides[0]->temporary, 1);
    }
}

TEST_F(ReplacerTest, RadiusRuleWaitsWhileTheCircleHasARadiusOrIsKnown)
{
    struct Case
    {
        const char* name;
        bool radiusEdge;
        bool known;
        bool rewrites;
    };
    const Case cases[] = {{"free circle", false, false, true},
                          {"circle with a radius edge", true, false, false},
                          {"known circle", false, true, false}};
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        HostEngine host;
        auto* o = host.Add(new gpoint(s_point(0, 0)));
        auto* r = host.Add(new gpoint(s_point(3, 0)));
        auto* c = host.Add(new gcircle(o, r));
        auto* d = host.Add(new SymDistance(o, r, Int(3), true));
        if (t.radiusEdge)
            host.Add(new SymRadius(c, Int(3)));
        host.reset_planning(true);
        if (t.known)
            c->set_plan_flag(plan_flag::Known, true);
        const int edges = c->incidence()->Count();

        EXPECT_EQ(Rule(1).try_replace(host, d), t.rewrites);
        EXPECT_EQ(d->is_known(), t.rewrites);
        EXPECT_EQ(c->incidence()->Count(), edges + (t.rewrites ? 1 : 0));
    }
}

TEST_F(ReplacerTest, CentreOfAFixedRadiusCircleOnALineBecomesTheCircleOnTheLine)
{
    gpoint* o = Point(0, 0);
    auto* c = Add(new gbasic_circle(s_circle(s_point(0, 0), 2)));
    Add(new gconcentric(o, c));
    gline* l = Line(0, 1, 0);
    gincidence* centreOnLine = On(o, l);
    engine.reset_planning(true);

    ASSERT_TRUE(Rule(2).try_replace(engine, centreOnLine));
    auto* circleOnLine = dynamic_cast<SymIncidence*>(Rule(2).replacement_edge.Get());
    ASSERT_NE(circleOnLine, nullptr);
    EXPECT_EQ(circleOnLine->first_end, c);
    EXPECT_EQ(circleOnLine->second_end, l);
    EXPECT_EQ(circleOnLine->temporary, 1);

    // Without the fixed-radius mark on the centre the rule does not apply.
    engine.reset_planning(true);
    o->set_view_flag(view_flag::FixedRadius, false);
    EXPECT_FALSE(Rule(2).try_replace(engine, centreOnLine));
    EXPECT_FALSE(centreOnLine->is_known());
}

TEST_F(ReplacerTest, AngleFromALineMovesToAnotherLineThroughTheSameTwoPoints)
{
    gpoint* p1 = Point(0, 0);
    gpoint* p2 = Point(2, 0);
    gline* l1 = Line(0, 1, 0);
    gline* l2 = Line(0, -1, 0);
    gline* l3 = Line(1, -1, 0);
    for (gpoint* p : {p1, p2})
        for (gline* l : {l1, l2})
            On(p, l);
    SymAngle* a = Angle(l3, l1, Var(L"a", 1.0), gangle::CounterClockwise);
    engine.reset_planning(true);

    ASSERT_TRUE(Rule(7).try_replace(engine, a));
    auto* moved = dynamic_cast<SymAngle*>(Rule(7).replacement_edge.Get());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->first_end, l2);
    EXPECT_EQ(moved->second_end, l3);
    EXPECT_EQ(moved->sides(), gangle::CounterClockwise);
    // The host angle runs from L3 to L1; from L1 to L3 it is a full turn less a.
    EXPECT_EQ(Text(moved->GetValue()), Text(-Var(L"a", 1.0) + Int(1) * (Int(2) * ::Pi())));
    EXPECT_NEAR(moved->value().value, 2 * PiValue - 1.0, 1e-12);
}

TEST_F(ReplacerTest, SegmentOfACongruenceTakesTheLengthOfTheOther)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(3, 0);
    gpoint* c = Point(0, 2);
    gpoint* d = Point(3, 2);
    auto* ab = Add(new gsegment(a, b));
    auto* cd = Add(new gsegment(c, d));
    Add(new gcongruence4(ab, cd));
    SymDistance* length = Distance(a, b, Var(L"s", 3.0));
    engine.reset_planning(true);

    SymbolicEdgeReplacer rewriter;
    ASSERT_TRUE(rewriter.replace(engine));
    const std::vector<edge*> added = Added();
    ASSERT_EQ(added.size(), 1u);
    auto* copied = dynamic_cast<SymDistance*>(added[0]);
    ASSERT_NE(copied, nullptr);
    // The pattern cannot tell the ends of a segment apart: either order joins them.
    EXPECT_TRUE((copied->first_end == c && copied->second_end == d) ||
                (copied->first_end == d && copied->second_end == c));
    EXPECT_EQ(Text(copied->GetValue()), L"s");
    EXPECT_TRUE(length->is_known());
}

TEST_F(ReplacerTest, ReplacerPassesOverKnownAndDeletedEdges)
{
    for (const bool deleted : {false, true})
    {
        SCOPED_TRACE(deleted ? "deleted" : "known");
        HostEngine host;
        auto* o = host.Add(new gpoint(s_point(0, 0)));
        auto* r = host.Add(new gpoint(s_point(3, 0)));
        host.Add(new gcircle(o, r));
        auto* d = host.Add(new SymDistance(o, r, Int(3), true));
        host.reset_planning(true);
        SymbolicEdgeReplacer rewriter;
        ASSERT_TRUE(rewriter.replace(host));

        host.reset_planning(true);
        if (deleted)
            d->set_state(object_state::Deleted);
        else
            d->set_plan_flag(plan_flag::Known, true);
        EXPECT_FALSE(rewriter.replace(host));
    }
}

} // namespace

}  // namespace file_SymbolicEdgeReplacerTest
