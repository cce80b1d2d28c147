#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/Construction.h"
#include "engine/solver/LineVertices.h"

#include <gtest/gtest.h>

#include <string>

namespace file_ConstructionMeasuresTest {

namespace {

KRGObject Circle(double x, double y, double r)
{
    return KRGObject(new gbasic_circle(s_circle(x, y, r)));
}
KRGObject Point(double x, double y)
{
    return KRGObject(new gpoint(s_point(x, y)));
}
KRGObject Line(double a, double b, double c)
{
    return KRGObject(new gline(s_line(a, b, c)));
}
const edge& Edge(const KRGObject& e)
{
    return static_cast<const edge&>(*e);
}

TEST(ConstructionMeasures, CentreDistanceOfTwoCircles)
{
    KRGObject a = Circle(0, 0, 5), b = Circle(8, 0, 3);
    KRGObject tangency(new gtangency(a.Get(), b.Get()));
    KRGObject distance(new gdistance(a.Get(), b.Get(), KRReal(1.0)));
    struct Case
    {
        std::string name;
        const KRGObject& e;
        int side;
        double expected;
    } cases[] = {
        {"tangency outside", tangency, -1, 8},
        {"tangency inside", tangency, 1, 2},
        {"distance outside", distance, -1, 9},
        {"distance inside", distance, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(edge_center_distance(Edge(c.e), c.side).value, c.expected);
        EXPECT_DOUBLE_EQ(circ_circ_center_distance(Edge(c.e), *a, *b, c.side).value, c.expected);
    }
    // A stand-in radius for one end, as a step that tries a radius reads it.
    EXPECT_DOUBLE_EQ(edge_center_distance(Edge(tangency), -1, b.Get(), KRReal(1.0)).value, 6.0);
}

TEST(ConstructionMeasures, SideOfTwoCircles)
{
    struct Case
    {
        std::string name;
        double bx, br;
        int side;
    } cases[] = {
        {"apart", 9, 3, -1},
        {"centre inside the other", 4, 3, 1},
        {"centre exactly on the other circle counts as outside", 5, 3, -1},
        {"the other centre inside this one", 2, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject a = Circle(0, 0, 5), b = Circle(c.bx, 0, c.br);
        KRGObject e(new gtangency(a.Get(), b.Get()));
        EXPECT_EQ(edge_side(Edge(e)), c.side);
        KRGObject reversed(new gtangency(b.Get(), a.Get()));
        EXPECT_EQ(edge_side(Edge(reversed)), c.side);
    }
    EXPECT_TRUE(centres_outside_each_other(s_circle(0, 0, 5), s_circle(5, 0, 3)));
    EXPECT_FALSE(centres_outside_each_other(s_circle(0, 0, 5), s_circle(4.9, 0, 3)));
}

TEST(ConstructionMeasures, CircAndLine)
{
    struct Case
    {
        std::string name;
        double y;
        bool lineFirst;
        int side;
        double expected;
    } cases[] = {
        {"point on the negative side", -4, false, 1, -4},
        {"point on the positive side", 4, false, -1, 4},
        {"line first, negative side", -4, true, 1, -4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject p = Point(1, c.y), line = Line(0, 1, 0);
        KRGObject e(c.lineFirst ? new gdistance(line.Get(), p.Get(), KRReal(4.0))
                                : new gdistance(p.Get(), line.Get(), KRReal(4.0)));
        const int side = edge_side(Edge(e));
        EXPECT_EQ(side, c.side);
        EXPECT_DOUBLE_EQ(edge_center_distance(Edge(e), side).value, c.expected);
    }
    // A circle of radius 2 touching the line; an incidence reads its value whatever the side.
    KRGObject circle = Circle(0, -3, 2), line = Line(0, 1, 0);
    KRGObject touching(new gtangency(circle.Get(), line.Get()));
    EXPECT_DOUBLE_EQ(edge_center_distance(Edge(touching), 1).value, -2.0);
    EXPECT_DOUBLE_EQ(circ_line_center_distance(Edge(touching), *circle, *line, -1).value, 2.0);
    KRGObject on(new gincidence(circle.Get(), line.Get()));
    EXPECT_DOUBLE_EQ(edge_center_distance(Edge(on), 1).value, 0.0);
}

TEST(ConstructionMeasures, TwoLinesAndOtherPairs)
{
    KRGObject l1 = Line(0, 1, 0), l2 = Line(0, 1, -3);
    KRGObject e(new gdistance(l1.Get(), l2.Get(), KRReal(3.0)));
    EXPECT_EQ(edge_side(Edge(e)), 1);
    EXPECT_DOUBLE_EQ(edge_center_distance(Edge(e), 1).value, -3.0);
    EXPECT_DOUBLE_EQ(edge_center_distance(Edge(e), -1).value, -3.0);
    EXPECT_DOUBLE_EQ(edge_center_distance(Edge(e), 0).value, 3.0);
    EXPECT_DOUBLE_EQ(line_edge_value(Edge(e)).value, 3.0);
    // A one-ended edge is no pair at all.
    KRGObject c = Circle(0, 0, 1);
    KRGObject radius(new gradius(c.Get(), KRReal(2.0)));
    EXPECT_EQ(edge_side(Edge(radius)), -1);
    EXPECT_DOUBLE_EQ(edge_center_distance(Edge(radius), 1).value, 0.0);
}

TEST(ConstructionMeasures, NonFiniteValuesPassThrough)
{
    KRGObject a = Point(0, 0), b = Point(3, 0);
    KRGObject e(new gdistance(a.Get(), b.Get(), KRReal().SetKind(KRReal::PlusInfinity)));
    EXPECT_FALSE(is_finite_value(edge_center_distance(Edge(e), -1)));
    EXPECT_FALSE(is_finite_value(KRReal(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(is_finite_value(KRReal(-2.5)));
}

TEST(ConstructionMeasures, WhatMeasuresFromACircumference)
{
    KRGObject circle = Circle(0, 0, 1), point = Point(3, 0), line = Line(1, 0, 0), other = Circle(5, 0, 1);
    KRGObject tangency(new gtangency(circle.Get(), other.Get()));
    KRGObject distance(new gdistance(point.Get(), circle.Get(), KRReal(1.0)));
    KRGObject throughPoint(new gincidence(point.Get(), circle.Get()));
    KRGObject onLine(new gincidence(circle.Get(), line.Get()));
    KRGObject onCircle(new gincidence(circle.Get(), other.Get()));
    struct Case
    {
        std::string name;
        const KRGObject& e;
        const KRGObject& vertex;
        bool expected;
    } cases[] = {
        {"a point never", distance, point, false},
        {"a circle by a tangency", tangency, circle, true},
        {"a circle by a distance", distance, circle, true},
        {"a circle through a point", throughPoint, circle, true},
        {"a circle incident with a line", onLine, circle, false},
        {"a circle incident with a circle", onCircle, circle, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(edge_from_circumference(Edge(c.e), *c.vertex), c.expected);
    }
    EXPECT_TRUE(is_incidence(Edge(onLine)));
    EXPECT_FALSE(is_incidence(Edge(tangency)));
}

TEST(ConstructionMeasures, ValueValidFlags)
{
    KRGObject p = Point(1, 2);
    EXPECT_TRUE(has_valid_value(p.Get()));
    clear_valid_value(p.Get());
    EXPECT_FALSE(has_valid_value(p.Get()));
    EXPECT_EQ(p->view_flags & view_flag::Updated, 0);
    EXPECT_FALSE(has_valid_value(nullptr));
    clear_valid_value(nullptr);
}

} // namespace

}  // namespace file_ConstructionMeasuresTest
