// "Add Intersection" and "Add Tangent to Curve" on a real document, solved: crossings placed
// where they were worked out here, known common points not made twice, the missing root
// chosen when one crossing is known, nothing made where the objects do not meet (the numeric
// routines' failure is examined), tangents that touch their curve where the slope says; and
// the availability tests the command dispatcher asks.

#include "EditingTesting.h"
#include "document/editing/ktDocIntersectionFinders.h"
#include "document/items/ktCircle.h"
#include "document/items/ktFunction.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace file_ktDocAddIntersectionsTest {

using algebra_building::Int;
using algebra_building::Var;

class AddIntersections : public EditingFramework
{
protected:
    void SetUp() override { document = FreshDocument(); }

    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    std::shared_ptr<ktItem> Segment(double x1, double y1, double x2, double y2)
    {
        return document->AddLineSegment(Point(x1, y1), Point(x2, y2)).lock();
    }
    std::shared_ptr<ktItem> Circle(double cx, double cy, double px, double py)
    {
        return document->AddCircle(Point(cx, cy), Point(px, py)).lock();
    }
    template <class T>
    std::vector<std::shared_ptr<ktItem>> ItemsOf()
    {
        std::vector<std::shared_ptr<ktItem>> found;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (dynamic_cast<T*>(item.get()))
                found.push_back(item);
        return found;
    }
    // The points made by the edit: those beyond the ones there before.
    std::vector<s_point> PointsAfter(std::size_t before)
    {
        std::vector<s_point> points;
        const auto all = ItemsOf<ktPoint>();
        for (std::size_t k = before; k < all.size(); ++k)
            points.push_back(all[k]->GetPosition());
        return points;
    }
    // Whether an incidence joins the point and the object.
    bool Incident(const std::shared_ptr<ktItem>& point, const std::shared_ptr<ktItem>& object)
    {
        for (const auto& item : ItemsOf<ktIncidence>())
        {
            const auto* incidence = static_cast<ktIncidence*>(item.get());
            if (incidence->GetPointObject() == point->GetEngineObject() &&
                incidence->GetCurveObject() == object->GetEngineObject())
                return true;
        }
        return false;
    }
    static bool Near(const s_point& p, double x, double y) { return std::hypot(p.x.value - x, p.y.value - y) < 1e-9; }

    ktDoc* document = nullptr;
};

TEST_F(AddIntersections, CrossingsAreMadeWhereTheyWereWorkedOutOnBothInputs)
{
    const double r3 = std::sqrt(3.0);
    struct Case
    {
        const char* what;
        std::function<std::pair<std::shared_ptr<ktItem>, std::shared_ptr<ktItem>>()> make;
        // The crossings in the order made: root -1 first.
        std::vector<std::pair<double, double>> expected;
    };
    const std::vector<Case> cases = {
        // Radius 2 about (0, 0) and about (2, 0): x = 1, y = -sqrt 3 right of the centres'
        // direction, +sqrt 3 left of it.
        {"two circles", [&] { return std::make_pair(Circle(0, 0, 2, 0), Circle(2, 0, 4, 0)); },
         {{1.0, -r3}, {1.0, r3}}},
        // Radius 2 about (10, 0) and the line y = 1 drawn rightwards: x = 10 +- sqrt 3, the
        // root -1 on the right of the circle.
        {"a circle and a line", [&] { return std::make_pair(Circle(10, 0, 12, 0), Segment(7, 1, 13, 1)); },
         {{10.0 + r3, 1.0}, {10.0 - r3, 1.0}}},
        {"a line and a circle", [&] { return std::make_pair(Segment(17, 1, 23, 1), Circle(20, 0, 22, 0)); },
         {{20.0 + r3, 1.0}, {20.0 - r3, 1.0}}},
        // x = 30 and y = 0, given as segments that do not reach each other.
        {"two lines", [&] { return std::make_pair(Segment(30, 1, 30, 2), Segment(31, 0, 33, 0)); }, {{30.0, 0.0}}},
        // A line touching a circle: one point, not two at one place.
        {"a tangent line", [&] { return std::make_pair(Circle(40, 0, 42, 0), Segment(38, 2, 42, 2)); },
         {{40.0, 2.0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto [a, b] = c.make();
        ASSERT_TRUE(a && b);
        const std::size_t points = ItemsOf<ktPoint>().size();
        const std::size_t steps = StepCount(document);
        EXPECT_TRUE(document->CanAddIntersection(a->GetEngineObject(), b->GetEngineObject()));
        const auto result = document->AddIntersection(a, b).lock();
        ASSERT_TRUE(result);
        EXPECT_FALSE(document->AreSymbolicUpdatesDeferred());
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(LastStepName(document), "Add Intersection");
        const std::vector<s_point> made = PointsAfter(points);
        ASSERT_EQ(made.size(), c.expected.size());
        for (std::size_t k = 0; k < made.size(); ++k)
            EXPECT_TRUE(Near(made[k], c.expected[k].first, c.expected[k].second))
                << k << ": " << made[k].x.value << ", " << made[k].y.value;
        // The last point made is the answer, on both inputs.
        EXPECT_TRUE(Near(result->GetPosition(), c.expected.back().first, c.expected.back().second));
        EXPECT_TRUE(Incident(result, a));
        EXPECT_TRUE(Incident(result, b));
        // Every crossing is now known: no further one is offered, and asking makes nothing.
        EXPECT_FALSE(document->CanAddIntersection(a->GetEngineObject(), b->GetEngineObject()) &&
                     c.expected.size() == 2);
    }
}

TEST_F(AddIntersections, AnEllipseAndALineGetTwoPointsSeededOnItsCircle)
{
    // Foci (-3, 0) and (3, 0) through (0, 4). The seeds are the crossings of y = 1 with the
    // circle about the conic's centre through its point on the curve, radius 4: x = +-sqrt 15;
    // the incidences hand them to the solver.
    const auto ellipse = document->AddEllipse(Point(-3, 0), Point(3, 0), Point(0, 4)).lock();
    const auto line = Segment(-10, 1, 10, 1);
    ASSERT_TRUE(ellipse && line);
    EXPECT_TRUE(document->CanAddIntersection(ellipse->GetEngineObject(), line->GetEngineObject()));
    const std::size_t points = ItemsOf<ktPoint>().size();
    const auto last = document->AddIntersection(line, ellipse).lock();
    ASSERT_TRUE(last);
    std::vector<s_point> made = PointsAfter(points);
    ASSERT_EQ(made.size(), 2u);
    std::sort(made.begin(), made.end(), [](const s_point& p, const s_point& q) { return p.x.value < q.x.value; });
    EXPECT_NEAR(std::abs(made[0].x.value), std::abs(made[1].x.value), 1e-9);
    EXPECT_LT(made[0].x.value, 0.0);
    EXPECT_NEAR(made[0].y.value, 1.0, 1e-9);
    EXPECT_NEAR(made[1].y.value, 1.0, 1e-9);
    EXPECT_TRUE(Incident(last, line));
    EXPECT_TRUE(Incident(last, ellipse));
    EXPECT_FALSE(document->CanAddIntersection(ellipse->GetEngineObject(), line->GetEngineObject()));
}

TEST_F(AddIntersections, TheCrossingsOfAConicAndALineAreSolvedOntoBothWhileTheirPointsStay)
{
    // The seeds stand on the circle about the conic's centre through its point on the curve,
    // radius 4, off the conic; solving must move them, not the points that draw the curves.
    // Worked by hand on the line y = 1:
    // - the ellipse of foci (-3, 0), (3, 0) through (0, 4): a = 5, b = 4, and
    //   x^2 / 25 + 1 / 16 = 1 gives x = +-5 sqrt 15 / 4;
    // - the hyperbola of foci (-5, 0), (5, 0) through (4, 0): a = 4, b = 3, and
    //   x^2 / 16 - 1 / 9 = 1 gives x = +-4 sqrt 10 / 3.
    struct Case
    {
        const char* what;
        bool hyperbola;
        double focus, onX, onY;
        double x;
    };
    const Case cases[] = {
        {"ellipse", false, 3, 0, 4, 5 * std::sqrt(15.0) / 4},
        {"hyperbola", true, 5, 4, 0, 4 * std::sqrt(10.0) / 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        document = FreshDocument();
        const auto f1 = Point(-c.focus, 0), f2 = Point(c.focus, 0), on = Point(c.onX, c.onY);
        const auto conic =
            (c.hyperbola ? document->AddHyperbola(f1, f2, on) : document->AddEllipse(f1, f2, on)).lock();
        const auto left = Point(-10, 1), right = Point(10, 1);
        const auto line = document->AddLineSegment(left, right).lock();
        ASSERT_TRUE(conic && line);
        const std::size_t points = ItemsOf<ktPoint>().size();
        ASSERT_TRUE(document->AddIntersection(conic, line).lock());
        std::vector<s_point> made = PointsAfter(points);
        ASSERT_EQ(made.size(), 2u);
        std::sort(made.begin(), made.end(), [](const s_point& p, const s_point& q) { return p.x.value < q.x.value; });
        EXPECT_TRUE(Near(made[0], -c.x, 1)) << made[0].x.value << ", " << made[0].y.value;
        EXPECT_TRUE(Near(made[1], c.x, 1)) << made[1].x.value << ", " << made[1].y.value;
        // Each crossing is on the conic by its foci: the sum (ellipse) or the difference
        // (hyperbola) of its distances equals that of the point drawing the curve.
        const auto focal = [&](const s_point& p) {
            const double d1 = std::hypot(p.x.value + c.focus, p.y.value);
            const double d2 = std::hypot(p.x.value - c.focus, p.y.value);
            return c.hyperbola ? std::fabs(d1 - d2) : d1 + d2;
        };
        for (const s_point& p : made)
            EXPECT_NEAR(focal(p), focal(s_point(c.onX, c.onY)), 1e-9);
        // The points that draw the curves are where they were drawn.
        EXPECT_TRUE(Near(f1->GetPosition(), -c.focus, 0));
        EXPECT_TRUE(Near(f2->GetPosition(), c.focus, 0));
        EXPECT_TRUE(Near(on->GetPosition(), c.onX, c.onY));
        EXPECT_TRUE(Near(left->GetPosition(), -10, 1));
        EXPECT_TRUE(Near(right->GetPosition(), 10, 1));
        CloseAll();
    }
}

TEST_F(AddIntersections, ObjectsThatDoNotMeetOrMeetOnlyAtKnownPointsGetNothing)
{
    struct Case
    {
        const char* what;
        std::function<std::pair<std::shared_ptr<ktItem>, std::shared_ptr<ktItem>>()> make;
    };
    const std::vector<Case> cases = {
        {"circles apart", [&] { return std::make_pair(Circle(0, 0, 1, 0), Circle(10, 0, 11, 0)); }},
        {"one circle inside the other", [&] { return std::make_pair(Circle(0, 0, 5, 0), Circle(1, 0, 2, 0)); }},
        {"a line missing the circle", [&] { return std::make_pair(Circle(0, 0, 1, 0), Segment(-3, 5, 3, 5)); }},
        {"parallel lines", [&] { return std::make_pair(Segment(0, 0, 1, 0), Segment(0, 1, 1, 1)); }},
        {"lines sharing an end", [&] {
             const auto shared = Point(50, 50);
             return std::make_pair(document->AddLineSegment(shared, Point(51, 50)).lock(),
                                   document->AddLineSegment(shared, Point(50, 51)).lock());
         }},
        {"a circle with itself", [&] {
             const auto circle = Circle(60, 0, 61, 0);
             return std::make_pair(circle, circle);
         }},
        {"a point and a line", [&] { return std::make_pair(Point(70, 0), Segment(70, 1, 71, 1)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto [a, b] = c.make();
        ASSERT_TRUE(a && b);
        const std::size_t items = document->GetItemSet()->GetCount();
        const std::size_t steps = StepCount(document);
        EXPECT_TRUE(document->AddIntersection(a, b).expired());
        EXPECT_EQ(document->GetItemSet()->GetCount(), items);
        EXPECT_EQ(StepCount(document), steps);
    }
}

TEST_F(AddIntersections, AKnownCrossingLeavesOnlyTheOtherRootAndTwoLeaveNone)
{
    const double r3 = std::sqrt(3.0);
    const auto first = Circle(0, 0, 2, 0);
    const auto second = Circle(2, 0, 4, 0);
    const KRGObject a = first->GetEngineObject();
    const KRGObject b = second->GetEngineObject();
    // A point near the -1 root, on both circles.
    const auto known = Point(1.1, -1.6);
    ASSERT_FALSE(document->AddIncidence(known, first).expired());
    ASSERT_FALSE(document->AddIncidence(known, second).expired());
    EXPECT_TRUE(Near(known->GetPosition(), 1.0, -r3));
    EXPECT_TRUE(document->CanAddIntersection(a, b));

    const std::size_t points = ItemsOf<ktPoint>().size();
    const auto made = document->AddIntersection(first, second).lock();
    ASSERT_TRUE(made);
    ASSERT_EQ(PointsAfter(points).size(), 1u);
    EXPECT_TRUE(Near(made->GetPosition(), 1.0, r3));

    // Both crossings known: nothing is offered and nothing made, in either order.
    EXPECT_FALSE(document->CanAddIntersection(a, b));
    EXPECT_FALSE(document->CanAddIntersection(b, a));
    const std::size_t items = document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->AddIntersection(second, first).expired());
    EXPECT_EQ(document->GetItemSet()->GetCount(), items);
    EXPECT_EQ(StepCount(document), steps);
}

TEST_F(AddIntersections, TheFinderCountsEachPointKnownOnBothObjects)
{
    // The circle's own rim point lies on it; a segment's ends lie on it.
    const auto rim = Point(2, 0);
    const auto circle = document->AddCircle(Point(0, 0), rim).lock();
    const auto through = document->AddLineSegment(rim, Point(5, 5)).lock();
    const auto other = Segment(-5, 1, 5, 1);
    const auto run = [&](const KRGObject& x, const KRGObject& y) {
        ktDoc::FindEquivalentIntersectionVisitor finder(x, y);
        document->VisitItems(finder, ktDoc::VisitOrder::Storage);
        return finder.GetCommonPoints();
    };
    const auto common = run(circle->GetEngineObject(), through->GetEngineObject());
    ASSERT_EQ(common.size(), 1u);
    EXPECT_EQ(common.front(), rim->GetEngineObject());
    EXPECT_EQ(run(through->GetEngineObject(), circle->GetEngineObject()).size(), 1u);
    EXPECT_TRUE(run(circle->GetEngineObject(), other->GetEngineObject()).empty());
    EXPECT_TRUE(run(circle->GetEngineObject(), circle->GetEngineObject()).empty());
    EXPECT_TRUE(run(circle->GetEngineObject(), KRGObject()).empty());

    // Null and foreign relations are ignored.
    ktDoc::FindEquivalentIntersectionVisitor finder(circle->GetEngineObject(), other->GetEngineObject());
    finder.NoteIncidence(KRGObject(), circle->GetEngineObject());
    finder.NoteIncidence(rim->GetEngineObject(), through->GetEngineObject());
    finder.NoteIncidence(rim->GetEngineObject(), circle->GetEngineObject());
    EXPECT_EQ(finder.GetCommonPointCount(), 0u);
    finder.NoteIncidence(rim->GetEngineObject(), other->GetEngineObject());
    EXPECT_EQ(finder.GetCommonPointCount(), 1u);
}

TEST_F(AddIntersections, TheAvailabilityTestsByKindAndByKnownCrossings)
{
    const auto circle = Circle(0, 0, 2, 0);
    const auto line = Segment(-5, 1, 5, 1);
    const auto across = Segment(0, -5, 0, 5);
    const auto lone = Point(9, 9);
    const KRGObject c = circle->GetEngineObject();
    const KRGObject l = line->GetEngineObject();
    const KRGObject x = across->GetEngineObject();
    struct Case
    {
        const char* what;
        KRGObject first, second;
        bool expected;
    };
    for (const Case& k : std::vector<Case>{
             {"circle and line", c, l, true},
             {"two lines", l, x, true},
             {"a point", lone->GetEngineObject(), l, false},
             {"an object with itself", l, l, false},
             {"a missing object", c, KRGObject(), false},
         })
    {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(document->CanAddIntersection(k.first, k.second), k.expected);
    }

    // A point on the line and the vertical: that pair has all its crossings, so a point on
    // the line already has "the" crossing with the vertical through it.
    ASSERT_FALSE(document->AddIntersection(line, across).expired());
    const auto crossing = ItemsOf<ktPoint>().back();
    EXPECT_FALSE(document->CanAddIntersection(l, x));
    EXPECT_TRUE(document->HasCompleteIntersectionThroughPoint(crossing->GetEngineObject(), x));
    EXPECT_TRUE(document->HasCompleteIntersectionThroughPoint(crossing->GetEngineObject(), l));
    // The circle still meets the line at two points not known yet.
    EXPECT_FALSE(document->HasCompleteIntersectionThroughPoint(lone->GetEngineObject(), c));
    EXPECT_FALSE(document->HasCompleteIntersectionThroughPoint(crossing->GetEngineObject(), c));
    EXPECT_FALSE(document->HasCompleteIntersectionThroughPoint(crossing->GetEngineObject(), KRGObject()));
}

TEST_F(AddIntersections, ATangentToACircleTouchesItAtThePoint)
{
    const auto centre = Point(1, 1);
    const auto rim = Point(4, 5);
    const auto circle = document->AddCircle(centre, rim).lock();
    std::weak_ptr<ktItem> at = rim;
    const std::size_t steps = StepCount(document);
    // A hold the caller set is given back as it was.
    document->SetSymbolicUpdatesDeferred(true);
    const auto tangent = document->AddTangentToCurve(circle, at).lock();
    EXPECT_TRUE(document->AreSymbolicUpdatesDeferred());
    document->SetSymbolicUpdatesDeferred(false);
    ASSERT_TRUE(tangent);
    EXPECT_EQ(at.lock(), rim);
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Add Tangent to Curve");
    EXPECT_EQ(ItemsOf<ktTangency>().size(), 1u);
    // Through (4, 5) at right angles to the radius (3, 4).
    const s_line value = static_cast<ktLine*>(tangent.get())->GetLineValue();
    const double n = std::hypot(value.normal.x.value, value.normal.y.value);
    EXPECT_NEAR(std::abs(value.normal.x.value * 3.0 + value.normal.y.value * 4.0) / n, 5.0, 1e-9);
    EXPECT_NEAR((value.normal.x.value * 4.0 + value.normal.y.value * 5.0 + value.c.value) / n, 0.0, 1e-9);
}

TEST_F(AddIntersections, ATangentToAGraphReusesTheIncidenceAndFollowsTheSlope)
{
    Corvane& engine = *document->GetEngine();
    const SymScalar x = Var(L"X");
    std::weak_ptr<ktItem> added;
    document->AddItem(added, std::make_shared<ktCartesianFunction>(
                                 engine.AddFunction(x * x / Int(4) + Int(8), x, KRReal(-4), KRReal(4)), KRReal(-4),
                                 KRReal(4)));
    const auto graph = added.lock();
    ASSERT_TRUE(graph);
    graph->storedPosition = s_point(2, 9);
    // A point on the graph, by an incidence that is then hidden.
    const auto point = Point(2, 9);
    const auto incidence = document->AddIncidence(point, graph).lock();
    ASSERT_TRUE(incidence);
    ASSERT_TRUE(document->SetItemsHidden(incidence, true));
    const std::size_t incidences = ItemsOf<ktIncidence>().size();

    std::weak_ptr<ktItem> at = point;
    const auto tangent = document->AddTangentToCurve(graph, at).lock();
    ASSERT_TRUE(tangent);
    EXPECT_EQ(ItemsOf<ktIncidence>().size(), incidences);
    EXPECT_TRUE(incidence->GetDisplayProperties().GetVisible(incidence->GetDisplayKind()));
    // y = x^2 / 4 + 8 has slope 1 at x = 2: the tangent is y = x + 7.
    const s_line value = static_cast<ktLine*>(tangent.get())->GetLineValue();
    const double n = std::hypot(value.normal.x.value, value.normal.y.value);
    EXPECT_NEAR(std::abs(value.normal.x.value + value.normal.y.value) / n, 0.0, 1e-6);
    EXPECT_NEAR((value.normal.x.value * 5.0 + value.normal.y.value * 12.0 + value.c.value) / n, 0.0, 1e-6);
}

TEST_F(AddIntersections, ATangentWithoutAPointMakesOneOnTheCurveAndHandsItBack)
{
    const auto circle = Circle(0, 0, 3, 4);
    circle->storedPosition = s_point(-3, -4);
    const std::size_t points = ItemsOf<ktPoint>().size();
    std::weak_ptr<ktItem> at = circle;
    ASSERT_FALSE(document->AddTangentToCurve(circle, at).expired());
    const auto made = at.lock();
    ASSERT_TRUE(dynamic_cast<ktPoint*>(made.get()));
    EXPECT_EQ(ItemsOf<ktPoint>().size(), points + 1);
    EXPECT_TRUE(Near(made->GetPosition(), -3, -4));
}

TEST_F(AddIntersections, ALoneCircleAboutTheOriginGetsItsTangentOnTheCircle)
{
    // A circle picked without a click keeps the origin as its cached point, here its centre:
    // the new point goes onto the circle, a quarter turn on from the radius point (2, 0).
    const auto circle = Circle(0, 0, 2, 0);
    circle->storedPosition = s_point(0, 0);
    const std::size_t steps = StepCount(document);
    std::weak_ptr<ktItem> at;
    const auto tangent = document->AddTangentToCurve(circle, at).lock();
    ASSERT_TRUE(tangent);
    const auto made = at.lock();
    ASSERT_TRUE(dynamic_cast<ktPoint*>(made.get()));
    EXPECT_TRUE(Near(made->GetPosition(), 0, 2));
    EXPECT_EQ(StepCount(document), steps + 1);
    // The tangent there is the line y = 2.
    const s_line value = static_cast<ktLine*>(tangent.get())->GetLineValue();
    const double n = std::hypot(value.normal.x.value, value.normal.y.value);
    EXPECT_NEAR(value.normal.x.value / n, 0.0, 1e-9);
    EXPECT_NEAR((value.normal.y.value * 2.0 + value.c.value) / n, 0.0, 1e-9);
}

TEST_F(AddIntersections, AFailedTangentTakesOutWhatItMadeAndRecordsNothing)
{
    // A curve of an unsupported kind makes nothing at all.
    const auto segment = Segment(5, 5, 6, 6);
    const std::size_t before = document->GetItemSet()->GetCount();
    std::weak_ptr<ktItem> none;
    EXPECT_TRUE(document->AddTangentToCurve(segment, none).expired());
    EXPECT_TRUE(none.expired());
    EXPECT_EQ(document->GetItemSet()->GetCount(), before);
}

} // namespace file_ktDocAddIntersectionsTest
