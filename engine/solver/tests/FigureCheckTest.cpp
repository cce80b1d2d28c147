// The test a resolve runs before it reports success, and the snapshot it puts the figure back
// from.

#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/FigureCheck.h"
#include "engine/solver/GobList.h"
#include "engine/solver/LineVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace file_FigureCheckTest {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Tolerance = 1e-6;

struct Figure
{
    gob_list held;

    template <class T>
    T* Keep(T* object)
    {
        held.append(object);
        return object;
    }
    gpoint* Point(double x, double y) { return Keep(new gpoint(s_point(x, y))); }
    // The line a x + b y + c = 0.
    gline* Line(double a, double b, double c) { return Keep(new gline(s_line(a, b, c))); }
    gbasic_circle* Circle(double x, double y, double r) { return Keep(new gbasic_circle(s_circle(s_point(x, y), r))); }
};

} // namespace

TEST(FigureCheck, EachConstraintIsMeasuredOnItsEnds)
{
    struct Case
    {
        const char* name;
        std::function<edge*(Figure&)> make;
        bool holds;
    };
    const Case cases[] = {
        {"point on a circle", [](Figure& f) { return f.Keep(new gincidence(f.Point(3, 4), f.Circle(0, 0, 5))); }, true},
        {"point off a circle", [](Figure& f) { return f.Keep(new gincidence(f.Point(3, 4.1), f.Circle(0, 0, 5))); },
         false},
        {"point on a line", [](Figure& f) { return f.Keep(new gincidence(f.Point(2, 0), f.Line(0, 1, 0))); }, true},
        {"point off a line", [](Figure& f) { return f.Keep(new gincidence(f.Point(2, 0.01), f.Line(0, 1, 0))); },
         false},
        {"distance between points",
         [](Figure& f) { return f.Keep(new gdistance(f.Point(0, 0), f.Point(3, 4), 5.0)); }, true},
        {"distance between points broken",
         [](Figure& f) { return f.Keep(new gdistance(f.Point(0, 0), f.Point(3, 4), 4.0)); }, false},
        {"negative distance from a line asks for a side, not a length",
         [](Figure& f) { return f.Keep(new gdistance(f.Point(1, -2), f.Line(0, 1, 0), -2.0)); }, true},
        {"distance from a circle's circumference",
         [](Figure& f) { return f.Keep(new gdistance(f.Point(7, 0), f.Circle(0, 0, 5), 2.0)); }, true},
        {"angle on the other side of the lines",
         [](Figure& f) {
             return f.Keep(new gangle(f.Line(0, 1, 0), f.Line(-std::sin(0.9), std::cos(0.9), 0), Pi - 0.9, 1, 1));
         },
         true},
        {"angle of the wrong size",
         [](Figure& f) {
             return f.Keep(new gangle(f.Line(0, 1, 0), f.Line(-std::sin(0.8), std::cos(0.8), 0), 0.9, 1, 1));
         },
         false},
        {"radius", [](Figure& f) { return f.Keep(new gradius(f.Circle(1, 1, 2), 2.0)); }, true},
        {"radius broken", [](Figure& f) { return f.Keep(new gradius(f.Circle(1, 1, 2), 2.5)); }, false},
        {"line equation of the other orientation",
         [](Figure& f) { return f.Keep(new gline_equation(f.Line(-3, 4, 12), 6.0, -8.0, -24.0)); }, true},
        {"line equation broken",
         [](Figure& f) { return f.Keep(new gline_equation(f.Line(-3, 4, 11), 6.0, -8.0, -24.0)); }, false},
        {"direction either way along the line",
         [](Figure& f) { return f.Keep(new gdirection(f.Line(0, 1, -1), -2.0, 0.0, 0)); }, true},
        {"direction broken",
         [](Figure& f) { return f.Keep(new gdirection(f.Line(0, 1, -1), 1.0, 0.5, 0)); }, false},
        {"coordinates broken", [](Figure& f) { return f.Keep(new gcoordinates(f.Point(1, 2), 1.0, 2.5)); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure figure;
        edge* e = c.make(figure);
        EXPECT_EQ(constraint_holds(*e, Tolerance), c.holds);
        EXPECT_EQ(first_broken_constraint(figure.held), c.holds ? nullptr : e);
    }
}

TEST(FigureCheck, RelaxedConstraintsAreNotAsked)
{
    Figure figure;
    auto* e = figure.Keep(new gdistance(figure.Point(0, 0), figure.Point(3, 4), 4.0));
    ASSERT_EQ(first_broken_constraint(figure.held), e);
    e->set_plan_flag(plan_flag::Relaxed, true);
    EXPECT_EQ(first_broken_constraint(figure.held), nullptr);
}

TEST(FigureCheck, TheSnapshotPutsEveryShapeBack)
{
    Figure figure;
    gpoint* p = figure.Point(1, 2);
    gbasic_circle* c = figure.Circle(0, 0, 3);
    gline* l = figure.Line(0, 1, -1);
    const FigureSnapshot before(figure.held);
    p->set_point(s_point(5.0, 6.0));
    c->set_circle(s_circle(s_point(1.0, 1.0), 1.0));
    l->SetLine(s_line(1.0, 0.0, 2.0));
    before.restore();
    EXPECT_EQ(p->point().x.value, 1.0);
    EXPECT_EQ(p->point().y.value, 2.0);
    EXPECT_EQ(c->circle().radius.value, 3.0);
    EXPECT_EQ(c->circle().center.x.value, 0.0);
    EXPECT_EQ(l->line().c.value, -1.0);
    EXPECT_EQ(l->line().normal.y.value, 1.0);
}

} // namespace file_FigureCheckTest
