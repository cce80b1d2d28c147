#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/AngleEngine.h"
#include "engine/symgeom/SymTransformations.h"
#include "engine/symgeom/SymVertices.h"
#include "engine/symgeom/tests/AngleTestContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace file_AngleEngineBuilderTest {

using namespace algebra_building;

namespace {

constexpr double PiNumber = std::numbers::pi;

bool SameExpression(const SymScalar& a, const SymScalar& b)
{
    SymScalar d = (a - b).Expand();
    return d.Node() && d.Node()->IsNumber() && d.IsZero();
}

// A direction edge whose value the figure fixes.
class FixedSymDirection : public SymDirection
{
public:
    using SymDirection::SymDirection;
    bool has_fixed_value() const override { return true; }
};

class AngleEngineBuilderTest : public testing::Test
{
protected:
    template <class T>
    T* Add(T* object)
    {
        figure.insert(object);
        return object;
    }
    gpoint* Point(double x, double y) { return Add(new gpoint(s_point(x, y))); }
    gpoint* PointAt(const s_point& p) { return Add(new gpoint(p)); }
    // A line through the points, each tied to it by an incidence edge.
    gline* LineThrough(gpoint* p, gpoint* q)
    {
        const s_vector d = q->point() - p->point();
        auto* l = Add(new gline(s_line(s_vector(-d.y, d.x), p->point())));
        Add(new gincidence(p, l));
        Add(new gincidence(q, l));
        return l;
    }
    gcircle* Circle(gpoint* centre, gpoint* through) { return Add(new gcircle(centre, through)); }
    void On(gobject* p, gobject* x) { Add(new gincidence(p, x)); }

    void Build() { engine.build(figure.objects); }

    std::vector<gobject*> Made(int typeCode)
    {
        std::vector<gobject*> found;
        gob_list_iterator walk(engine.objects);
        while (gobject* object = walk.next())
            if (object->type_code() == typeCode)
                found.push_back(object);
        return found;
    }
    int Count(int typeCode) { return static_cast<int>(Made(typeCode).size()); }

    // The same-direction edges between two segments, of the kind.
    int SegmentRelations(int kind)
    {
        int count = 0;
        for (gobject* object : Made(graph_type::AESameDirection))
        {
            auto* e = static_cast<AESameDirection*>(object);
            if (e->kind == kind && e->first_end->type_code() == graph_type::AESegment &&
                e->second_end->type_code() == graph_type::AESegment)
                ++count;
        }
        return count;
    }

    constraint_engine figure;
    AngleTestContext context;
    angle_constraint_engine engine{&context};
};

TEST_F(AngleEngineBuilderTest, AFigureWithoutLinesMeasuresNothing)
{
    gpoint* o = Point(0, 0);
    gpoint* a = Point(1, 0);
    gcircle* c = Circle(o, a);
    On(Point(0, 1), c);
    Build();
    EXPECT_EQ(Count(graph_type::AELine), 0);
    SymScalar v;
    EXPECT_FALSE(engine.measure(a, o, v));
    EXPECT_FALSE(engine.measure(c, c, v));
}

TEST_F(AngleEngineBuilderTest, EveryLineLikeObjectGetsItsDirection)
{
    gpoint* p = Point(0, 0);
    gpoint* q = Point(1, 1);
    gline* l = Add(new gline(s_line(0, 1, -2)));
    auto* s = Add(new gsegment(p, q));
    auto* w = Add(new gvector(q, p));
    Build();
    EXPECT_EQ(Count(graph_type::AELine), 3);
    for (gobject* line : {static_cast<gobject*>(l), static_cast<gobject*>(s), static_cast<gobject*>(w)})
        EXPECT_NE(engine.line_vertex(line), nullptr);
}

TEST_F(AngleEngineBuilderTest, AngleAndDirectionEdgesAreCopiedBetweenLinesOnly)
{
    gline* l1 = Add(new gline(s_line(1, 0, 0)));
    gline* l2 = Add(new gline(s_line(std::cos(0.5), std::sin(0.5), 0)));
    gline* l3 = Add(new gline(s_line(0, 1, 0)));
    gpoint* p = Point(3, 3);
    const SymScalar value = Var(L"v", 0.5);
    auto* between = Add(new SymAngle(l1, l2, SymAngleValue(value, false, false)));
    between->set_side_bits(gangle::CounterClockwise);
    Add(new SymAngle(l1, p, SymAngleValue(Var(L"w", 0.2), false, false)));
    const SymAngleValue along(Var(L"t", 0.0), false, false);
    Add(new SymDirection(l3, along));
    Add(new FixedSymDirection(l2, along));
    Build();

    const std::vector<gobject*> angles = Made(graph_type::gangle);
    ASSERT_EQ(angles.size(), 1u);
    auto* copied = static_cast<SymAngle*>(angles[0]);
    EXPECT_EQ(copied->first_end, engine.line_vertex(l1));
    EXPECT_EQ(copied->second_end, engine.line_vertex(l2));
    EXPECT_EQ(copied->sides(), gangle::CounterClockwise);
    EXPECT_EQ(copied->GetAngleValue().Flags(), 0);
    EXPECT_TRUE(SameExpression(copied->GetValue(), value));

    const std::vector<gobject*> directions = Made(graph_type::gdirection);
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_EQ(static_cast<edge*>(directions[0])->first_end, engine.line_vertex(l3));

    SymScalar v;
    ASSERT_TRUE(engine.measure(l1, l2, v));
    EXPECT_TRUE(SameExpression(v, value)) << Text(v);
}

TEST_F(AngleEngineBuilderTest, ThreePointsOnACircleShareTheirRadii)
{
    gpoint* o = Point(0, 0);
    gpoint* a = Point(1, 0);
    gcircle* c = Circle(o, a);
    gpoint* b = Point(0, 1);
    gpoint* d = Point(-1, 0);
    On(b, c);
    On(d, c);
    Build();
    EXPECT_EQ(Count(graph_type::AEIsosceles), 3);
    EXPECT_EQ(Count(graph_type::AESegment), 6);
    for (gobject* object : Made(graph_type::AEIsosceles))
    {
        auto* relation = static_cast<AEIsosceles*>(object);
        EXPECT_EQ(relation->first_side->first_point.Get(), o);
        EXPECT_EQ(relation->second_side->first_point.Get(), o);
        EXPECT_NE(relation->base->first_point.Get(), o);
    }
    EXPECT_NE(engine.segment_vertex(o, b), nullptr);
}

TEST_F(AngleEngineBuilderTest, PointsOnALineRunAlongIt)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(2, 1);
    gline* l = LineThrough(a, b);
    Build();
    const std::vector<gobject*> relations = Made(graph_type::AESameDirection);
    ASSERT_EQ(relations.size(), 1u);
    auto* e = static_cast<AESameDirection*>(relations[0]);
    EXPECT_EQ(e->kind, AESameDirection::Perpendicular);
    EXPECT_EQ(e->first_end, engine.segment_vertex(a, b));
    EXPECT_EQ(e->second_end, engine.line_vertex(l));
}

TEST_F(AngleEngineBuilderTest, EqualDistancesNeedTheSameExpression)
{
    struct Case
    {
        const char* name;
        SymScalar first;
        SymScalar second;
        bool toLine;
        int relations;
    };
    const Case cases[] = {
        {"the same expression", Var(L"d", 1.0) + Int(1), Int(1) + Var(L"d", 1.0), false, 1},
        {"equal numbers only", Var(L"a", 2.0), Var(L"b", 2.0), false, 0},
        {"one end a line", Var(L"d", 2.0), Var(L"d", 2.0), true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        constraint_engine graph;
        AngleTestContext ctx;
        angle_constraint_engine e(&ctx);
        auto* p = new gpoint(s_point(0, 0));
        graph.insert(p);
        auto* a = new gpoint(s_point(2, 0));
        graph.insert(a);
        gobject* far = nullptr;
        if (c.toLine)
            far = new gline(s_line(0, 1, -2));
        else
            far = new gpoint(s_point(0, 2));
        graph.insert(far);
        graph.insert(new SymDistance(p, a, c.first, true));
        graph.insert(new SymDistance(p, far, c.second, true));
        e.build(graph.objects);
        int count = 0;
        gob_list_iterator walk(e.objects);
        while (gobject* object = walk.next())
            if (object->type_code() == graph_type::AEIsosceles)
                ++count;
        EXPECT_EQ(count, c.relations);
    }
}

TEST_F(AngleEngineBuilderTest, ATangentRunsAcrossTheRadiusToItsPoint)
{
    gpoint* o = Point(0, 0);
    gpoint* p = Point(1, 0);
    gcircle* c = Circle(o, p);
    gpoint* q = Point(1, 2);
    gline* tangent = LineThrough(p, q);
    Add(new gtangency(tangent, c));
    gline* radius = LineThrough(o, p);
    Build();

    AESegment* op = engine.segment_vertex(o, p);
    ASSERT_NE(op, nullptr);
    bool found = false;
    for (gobject* object : Made(graph_type::AESameDirection))
    {
        auto* e = static_cast<AESameDirection*>(object);
        if (e->first_end == engine.line_vertex(tangent) && e->second_end == op)
            found = e->kind == AESameDirection::Parallel;
    }
    EXPECT_TRUE(found);

    SymScalar v;
    ASSERT_TRUE(engine.measure(tangent, radius, v));
    EXPECT_NEAR(std::fabs(std::sin(v.CachedValue().value)), 1.0, 1e-12);
    EXPECT_TRUE(SameExpression(v, Pi() / Int(2)) || SameExpression(v, -Pi() / Int(2)) ||
                SameExpression(v, Int(3) * Pi() / Int(2)) || SameExpression(v, -Int(3) * Pi() / Int(2)))
        << Text(v);
}

TEST_F(AngleEngineBuilderTest, TwoTangentsFromAPointAreBisectedByTheLineToTheCentre)
{
    gpoint* o = Point(0, 0);
    const double t = std::acos(0.5);  // tangents from (2, 0) touch at angle +-t
    gpoint* t1 = PointAt(s_point(std::cos(t), std::sin(t)));
    gpoint* t2 = PointAt(s_point(std::cos(t), -std::sin(t)));
    gcircle* c = Circle(o, t1);
    On(t2, c);
    gpoint* i = Point(2, 0);
    gline* x = LineThrough(i, t1);
    gline* y = LineThrough(i, t2);
    Add(new gtangency(x, c));
    Add(new gtangency(y, c));
    Build();

    const std::vector<gobject*> bisectors = Made(graph_type::AEBisector);
    ASSERT_EQ(bisectors.size(), 1u);
    auto* relation = static_cast<AEBisector*>(bisectors[0]);
    // The two tangents in the circle's incidence order.
    const AEVertex* lines[2] = {relation->first_line.Get(), relation->second_line.Get()};
    EXPECT_TRUE((lines[0] == engine.line_vertex(x) && lines[1] == engine.line_vertex(y)) ||
                (lines[0] == engine.line_vertex(y) && lines[1] == engine.line_vertex(x)));
    EXPECT_EQ(relation->bisector.Get(), engine.segment_vertex(i, o));
}

// The first corner gets nothing; corner k gets 2 pi k / n, less pi when the two centre
// segments point in opposite senses.
TEST_F(AngleEngineBuilderTest, NgonCornersGetTheirCentreAngles)
{
    for (bool reversed : {false, true})
    {
        SCOPED_TRACE(reversed ? "reversed" : "from the centre");
        constraint_engine graph;
        AngleTestContext ctx;
        angle_constraint_engine e(&ctx);
        auto* o = new gpoint(s_point(0, 0));
        graph.insert(o);
        auto* p0 = new gpoint(s_point(1, 0));
        graph.insert(p0);
        auto* p2 = new gpoint(s_point(std::cos(-4 * PiNumber / 5), std::sin(-4 * PiNumber / 5)));
        graph.insert(p2);
        const SymScalar n = Var(L"n", 5.0);
        auto* ngon = new SymGNgon(nullptr, o, p0, n);
        graph.insert(ngon);
        graph.insert(new gngon_point(p0, ngon, 0));
        graph.insert(new gngon_point(p2, ngon, 2));
        if (reversed)
            e.segment_for(p2, o);
        e.build(graph.objects);

        std::vector<SymAngle*> angles;
        gob_list_iterator walk(e.objects);
        int relations = 0;
        while (gobject* object = walk.next())
        {
            if (object->type_code() == graph_type::gangle)
                angles.push_back(static_cast<SymAngle*>(object));
            relations += object->type_code() == graph_type::AEIsosceles;
        }
        ASSERT_EQ(angles.size(), 1u);
        EXPECT_EQ(relations, 1);
        EXPECT_EQ(angles[0]->first_end, e.segment_vertex(o, p0));
        EXPECT_EQ(angles[0]->second_end, e.segment_vertex(o, p2));
        EXPECT_EQ(angles[0]->sides(), 0);
        const SymScalar expected = Int(2) * Pi() * Int(2) / n;
        EXPECT_TRUE(SameExpression(angles[0]->GetValue(), reversed ? expected - Pi() : expected))
            << Text(angles[0]->GetValue());
    }
}

TEST_F(AngleEngineBuilderTest, ASquaresNeighbouringSidesArePerpendicular)
{
    gpoint* o = Point(0, 0);
    std::vector<gpoint*> corners;
    for (int k = 0; k < 3; ++k)
        corners.push_back(PointAt(s_point(std::cos(0.3 - k * PiNumber / 2), std::sin(0.3 - k * PiNumber / 2))));
    auto* square = Add(new SymGNgon(nullptr, o, corners[0], Int(4)));
    for (int k = 0; k < 3; ++k)
        Add(new gngon_point(corners[k], square, k));
    gline* first = LineThrough(corners[0], corners[1]);
    gline* second = LineThrough(corners[1], corners[2]);
    Build();

    SymScalar v;
    ASSERT_TRUE(engine.measure(first, second, v)) << Text(v);
    const double expected = line_angle(second->line()).value - line_angle(first->line()).value;
    EXPECT_NEAR(std::cos(v.CachedValue().value), std::cos(expected), 1e-9);
    EXPECT_NEAR(std::sin(v.CachedValue().value), std::sin(expected), 1e-9);
    EXPECT_FALSE(v.ContainsType(RVType::Variable)) << Text(v);
}

TEST_F(AngleEngineBuilderTest, ACongruenceMakesSegmentsParallelOnlyWithItsPartner)
{
    for (bool partner : {false, true})
    {
        SCOPED_TRACE(partner ? "with the second congruence" : "alone");
        constraint_engine graph;
        AngleTestContext ctx;
        angle_constraint_engine e(&ctx);
        auto point = [&](double x, double y) {
            auto* p = new gpoint(s_point(x, y));
            graph.insert(p);
            return p;
        };
        auto segment = [&](gpoint* p, gpoint* q) {
            auto* s = new gsegment(p, q);
            graph.insert(s);
            return s;
        };
        gpoint* a1 = point(0, 0);
        gpoint* a2 = point(2, 0);
        gpoint* b1 = point(0.5, 1);
        gpoint* b2 = point(2.5, 1);
        graph.insert(new gcongruence4(segment(a1, a2), segment(b1, b2)));
        if (partner)
            graph.insert(new gcongruence4(segment(a2, b2), segment(b1, a1)));
        e.build(graph.objects);

        int parallels = 0;
        gob_list_iterator walk(e.objects);
        while (gobject* object = walk.next())
        {
            if (object->type_code() != graph_type::AESameDirection)
                continue;
            auto* s = static_cast<AESameDirection*>(object);
            if (s->kind == AESameDirection::Parallel && s->first_end->type_code() == graph_type::AESegment &&
                s->second_end->type_code() == graph_type::AESegment)
                ++parallels;
        }
        // With the partner each congruence finds the other.
        EXPECT_EQ(parallels, partner ? 2 : 0);
    }
}

TEST_F(AngleEngineBuilderTest, AnIsoscelesCongruenceRelatesItsSides)
{
    gpoint* o = Point(0, 0);
    gpoint* e1 = Point(1, 0);
    gpoint* e2 = Point(0, 1);
    auto* s1 = Add(new gsegment(o, e1));
    auto* s2 = Add(new gsegment(o, e2));
    Add(new gcongruence3(s1, s2, o));
    Build();
    const std::vector<gobject*> relations = Made(graph_type::AEIsosceles);
    ASSERT_EQ(relations.size(), 1u);
    auto* relation = static_cast<AEIsosceles*>(relations[0]);
    EXPECT_TRUE(relation->first_side->joins(o, e1));
    EXPECT_TRUE(relation->second_side->joins(o, e2));
    EXPECT_TRUE(relation->base->joins(e1, e2));
}

// Rotates p about the centre by the angle.
s_point Rotated(const s_point& p, const s_point& centre, double angle)
{
    const double x = p.x.value - centre.x.value;
    const double y = p.y.value - centre.y.value;
    return s_point(centre.x.value + x * std::cos(angle) - y * std::sin(angle),
                   centre.y.value + x * std::sin(angle) + y * std::cos(angle));
}

TEST_F(AngleEngineBuilderTest, ARotationTurnsSegmentsAtTheCentreAndBetweenPairs)
{
    const double angle = 0.9;
    const SymScalar theta = Var(L"t", angle);
    gpoint* c = Point(1, 1);
    auto* rotation = Add(new SymGRotation(nullptr, SymPoint(Int(1), Int(1)), theta));
    Add(new gtransform_definition(rotation, c));
    gpoint* s1 = Point(3, 1);
    gpoint* s2 = Point(2, 4);
    gpoint* i1 = PointAt(Rotated(s1->point(), c->point(), angle));
    gpoint* i2 = PointAt(Rotated(s2->point(), c->point(), angle));
    figure.add_image_edges(rotation, s1, i1, 2);
    figure.add_image_edges(rotation, s2, i2, 2);
    gline* sources = LineThrough(s1, s2);
    gline* images = LineThrough(i1, i2);
    Build();

    EXPECT_EQ(Count(graph_type::gangle), 3);
    for (gobject* object : Made(graph_type::gangle))
    {
        auto* e = static_cast<SymAngle*>(object);
        EXPECT_EQ(e->sides(), gangle::CounterClockwise);
        EXPECT_TRUE(SameExpression(e->GetValue(), theta));
    }
    SymScalar v;
    ASSERT_TRUE(engine.measure(sources, images, v)) << Text(v);
    EXPECT_TRUE(v.Contains(theta, false)) << Text(v);
    const double expected = line_angle(images->line()).value - line_angle(sources->line()).value;
    EXPECT_NEAR(std::cos(v.CachedValue().value), std::cos(expected), 1e-9);
    EXPECT_NEAR(std::sin(v.CachedValue().value), std::sin(expected), 1e-9);
}

// The centre imaged onto itself has no direction from the centre: no segment from the centre
// to itself, and no angle edge from a direction to itself.
TEST_F(AngleEngineBuilderTest, ARotationMakesNoSegmentFromItsCentreToItself)
{
    const double angle = 0.9;
    gpoint* c = Point(1, 1);
    auto* rotation = Add(new SymGRotation(nullptr, SymPoint(Int(1), Int(1)), Var(L"t", angle)));
    Add(new gtransform_definition(rotation, c));
    gpoint* s1 = Point(3, 1);
    figure.add_image_edges(rotation, c, c, 2);
    figure.add_image_edges(rotation, s1, PointAt(Rotated(s1->point(), c->point(), angle)), 2);
    Build();
    EXPECT_EQ(engine.segment_vertex(c, c), nullptr);
    for (gobject* object : Made(graph_type::gangle))
    {
        auto* e = static_cast<edge*>(object);
        EXPECT_NE(e->first_end, e->second_end);
    }
}

TEST_F(AngleEngineBuilderTest, AReflectionNeedsItsAxis)
{
    for (bool withAxis : {false, true})
    {
        SCOPED_TRACE(withAxis ? "with its axis" : "without its axis");
        constraint_engine graph;
        AngleTestContext ctx;
        angle_constraint_engine e(&ctx);
        auto* axis = new gline(s_line(1, 0, 0));  // the y axis
        graph.insert(axis);
        auto* reflection = new greflection(axis->line());
        graph.insert(reflection);
        if (withAxis)
            graph.insert(new gtransform_definition(reflection, axis));
        gpoint* points[4] = {new gpoint(s_point(1, 0)), new gpoint(s_point(-1, 0)), new gpoint(s_point(2, 3)),
                             new gpoint(s_point(-2, 3))};
        for (gpoint* p : points)
            graph.insert(p);
        graph.add_image_edges(reflection, points[0], points[1], 2);
        graph.add_image_edges(reflection, points[2], points[3], 2);
        e.build(graph.objects);

        int sameDirections = 0;
        int bisectors = 0;
        gob_list_iterator walk(e.objects);
        while (gobject* object = walk.next())
        {
            sameDirections += object->type_code() == graph_type::AESameDirection;
            bisectors += object->type_code() == graph_type::AEBisector;
        }
        EXPECT_EQ(sameDirections, withAxis ? 2 : 0);
        EXPECT_EQ(bisectors, withAxis ? 1 : 0);
    }
}

// A line and its mirror image: the axis bisects them, so the angle between them is twice
// the angle the line makes with the axis.
TEST_F(AngleEngineBuilderTest, AMirroredLineTurnsByTwiceItsAngleToTheAxis)
{
    const double phi = 0.4;
    gline* axis = Add(new gline(s_line(1, 0, 0)));
    auto* reflection = Add(new greflection(axis->line()));
    Add(new gtransform_definition(reflection, axis));
    gline* l = Add(new gline(s_line(std::cos(phi), std::sin(phi), 0.5)));
    gline* m = Add(new gline(s_line(-std::cos(phi), std::sin(phi), 0.5)));
    figure.add_image_edges(reflection, l, m, 2);
    const SymScalar v = Var(L"v", phi);
    auto* toAxis = Add(new SymAngle(axis, l, SymAngleValue(v, false, false)));
    toAxis->set_side_bits(gangle::CounterClockwise);
    Build();
    ASSERT_EQ(Count(graph_type::AEBisector), 1);

    SymScalar turn;
    ASSERT_TRUE(engine.measure(l, m, turn)) << Text(turn);
    EXPECT_TRUE(turn.Contains(v, false)) << Text(turn);
    const double expected = line_angle(m->line()).value - line_angle(l->line()).value;
    EXPECT_NEAR(std::cos(turn.CachedValue().value), std::cos(expected), 1e-9);
    EXPECT_NEAR(std::sin(turn.CachedValue().value), std::sin(expected), 1e-9);
}

TEST_F(AngleEngineBuilderTest, ATranslationKeepsDirectionsOfPointPairsAndLines)
{
    auto* translation = Add(new gtranslation(s_vector(1, 2)));
    gpoint* a = Point(0, 0);
    gpoint* b = Point(3, 1);
    gpoint* a2 = Point(1, 2);
    gpoint* b2 = Point(4, 3);
    figure.add_image_edges(translation, a, a2, 2);
    figure.add_image_edges(translation, b, b2, 2);
    gline* l = Add(new gline(s_line(0, 1, 0)));
    gline* m = Add(new gline(s_line(0, 1, -2)));
    figure.add_image_edges(translation, l, m, 2);
    Build();
    EXPECT_EQ(SegmentRelations(AESameDirection::Parallel), 1);
    SymScalar v;
    ASSERT_TRUE(engine.measure(l, m, v));
    EXPECT_TRUE(SameExpression(v, Int(0))) << Text(v);
}

TEST(SymVerticesTest, TheNumericCornerCountIsTheFloorOfTheExpression)
{
    struct Case
    {
        const char* name;
        double value;
        std::int32_t count;
    };
    const Case cases[] = {
        {"whole", 5.0, 5},
        {"fraction", 6.7, 6},
        {"huge", 1e20, count_limit::Maximum},
        {"negative", -4.0, 0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), count_limit::Least},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject centre(new gpoint(s_point(0, 0)));
        KRGObject corner(new gpoint(s_point(1, 0)));
        const SymScalar n = Var(L"n", c.value);
        KRGObject ngon(new SymGNgon(nullptr, centre.Get(), corner.Get(), n));
        auto* symbolic = static_cast<SymGNgon*>(ngon.Get());
        EXPECT_EQ(symbolic->corner_count(), c.count);
        EXPECT_EQ(Text(symbolic->GetCornerCount()), L"n");
    }
}

TEST(SymVerticesTest, ARotationAnswersACopyOfItsAngle)
{
    const SymScalar theta = Var(L"t", 0.25);
    KRGObject rotation(new SymGRotation(nullptr, SymPoint(Int(1), Int(2)), theta));
    auto* symbolic = static_cast<SymGRotation*>(rotation.Get());
    EXPECT_EQ(symbolic->type_code(), graph_type::grotation);
    EXPECT_DOUBLE_EQ(symbolic->parameter.value, 0.25);
    SymScalar copy = symbolic->GetAngle();
    copy = copy + Int(1);
    EXPECT_EQ(Text(symbolic->GetAngle()), L"t");
}

} // namespace

}  // namespace file_AngleEngineBuilderTest
