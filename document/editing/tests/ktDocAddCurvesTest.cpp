#include "EditingTesting.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "document/model/ktDocItemSet.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/numeric/GraphTracing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace file_ktDocAddCurvesTest {

// Keeps every piece it is given, as the polygon image's line cache does.
class CachingTarget : public GraphDrawTarget
{
public:
    void DrawSegment(const s_point& start, const s_point& end, const KRReal&, const KRReal&) override
    {
        pieces.emplace_back(start, end);
    }
    KRReal GetPixelSize() override { return KRReal(0.01); }
    s_region GetVisibleRegion() override { return s_region(KRReal(-10.0), KRReal(-10.0), KRReal(10.0), KRReal(10.0)); }

    std::vector<std::pair<s_point, s_point>> pieces;
};

class AddCurves : public EditingFramework
{
protected:
    void SetUp() override { document = FreshDocument(); }

    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    std::vector<ktItem*> DrawOrder()
    {
        struct : ktItemVisitor
        {
            void VisitItem(ktItem& visited, const std::weak_ptr<ktItem>&) override { items.push_back(&visited); }
            std::vector<ktItem*> items;
        } visitor;
        document->VisitItems(visitor, ktDoc::VisitOrder::Drawing);
        return visitor.items;
    }
    std::size_t DrawIndex(const std::shared_ptr<ktItem>& item)
    {
        const std::vector<ktItem*> order = DrawOrder();
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), item.get()) - order.begin());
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
    static s_point At(const std::shared_ptr<ktItem>& item)
    {
        s_point location(99.0, 99.0);
        if (item)
            item->GetLocation(location);
        return location;
    }
    static bool Near(const s_point& p, double x, double y, double tolerance = 1e-9)
    {
        return std::abs(p.x.value - x) < tolerance && std::abs(p.y.value - y) < tolerance;
    }
    // Nothing was added and no step recorded since the counts were taken.
    void ExpectUnchanged(std::size_t items, std::size_t steps)
    {
        EXPECT_EQ(document->GetItemSet()->GetCount(), items);
        EXPECT_EQ(StepCount(document), steps);
    }

    ktDoc* document = nullptr;
};

TEST_F(AddCurves, AnNgonIsOneStepWithItsEngineMadeVerticesInFrontOfItAndItsSides)
{
    const auto centre = Point(0, 0);
    const auto first = Point(2, 0);
    const std::size_t steps = StepCount(document);
    const auto made = document->AddNgon(centre, first, 5).lock();
    auto* ngon = dynamic_cast<ktNgon*>(made.get());
    ASSERT_TRUE(ngon);
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Add N-gon");
    EXPECT_EQ(ItemsOf<ktNgon>().size(), 1u);
    EXPECT_EQ(ngon->GetCountText(), "5");
    EXPECT_EQ(ngon->GetCountSegmentIndex(), 2);
    EXPECT_TRUE(ngon->IsClosed());
    EXPECT_TRUE(ngon->HasDefiningPoints(centre->GetEngineObject(), first->GetEngineObject()));
    EXPECT_FALSE(ngon->HasDefiningPoints(first->GetEngineObject(), centre->GetEngineObject()));

    // Vertex k is the first one turned by -2 pi k / 5 about the centre.
    ASSERT_EQ(ngon->pointMembers.size(), 4u);
    ASSERT_EQ(ngon->segmentMembers.size(), 5u);
    for (int k = 1; k < 5; ++k)
    {
        const double angle = -2.0 * std::numbers::pi * k / 5.0;
        const bool present = std::any_of(ngon->pointMembers.begin(), ngon->pointMembers.end(), [&](const auto& p) {
            return Near(At(p.lock()), 2.0 * std::cos(angle), 2.0 * std::sin(angle), 1e-9);
        });
        EXPECT_TRUE(present) << "vertex " << k;
    }
    std::size_t lastOfFigure = DrawIndex(made);
    for (const auto& side : ngon->segmentMembers)
        lastOfFigure = std::max(lastOfFigure, DrawIndex(side.lock()));
    for (const auto& vertex : ngon->pointMembers)
        EXPECT_GT(DrawIndex(vertex.lock()), lastOfFigure);

    // The label stands beside the closing side, from the last vertex back to vertex 0.
    s_point from, to;
    ASSERT_TRUE(ngon->GetAttachmentSegment(from, to));
    const double last = -2.0 * std::numbers::pi * 4 / 5.0;
    EXPECT_TRUE(Near(from, 2.0 * std::cos(last), 2.0 * std::sin(last), 1e-9));
    EXPECT_TRUE(Near(to, 2.0, 0.0));
}

TEST_F(AddCurves, TheCountPicksTheLabelSegment)
{
    struct Case
    {
        int count;
        int segmentIndex;
    };
    for (const Case& c : {Case{6, 3}, Case{1, 1}, Case{3, 1}, Case{7, 3}})
    {
        const auto made = document->AddNgon(Point(0, 0), Point(1, 0), c.count).lock();
        auto* ngon = dynamic_cast<ktNgon*>(made.get());
        ASSERT_TRUE(ngon) << c.count;
        EXPECT_EQ(ngon->GetCountSegmentIndex(), c.segmentIndex) << c.count;
    }
}

TEST_F(AddCurves, ACountOutsideOneToAThousandIsRefused)
{
    const auto centre = Point(0, 0);
    const auto first = Point(1, 0);
    for (const int count : {0, -1, -5, 1001, 10'000'000})
    {
        const std::size_t items = document->GetItemSet()->GetCount();
        const std::size_t steps = StepCount(document);
        EXPECT_TRUE(document->AddNgon(centre, first, count).expired()) << count;
        ExpectUnchanged(items, steps);
    }
}

TEST_F(AddCurves, AVariableCountIsKeptAndHeldToTheSameBounds)
{
    const auto centre = Point(0, 0);
    const auto first = Point(1, 0);
    // A variable the user edits later: its value must be a whole count from 1 to 1000.
    struct Case
    {
        double value;
        bool made;
    };
    for (const Case c : {Case{2.5, false}, Case{0.0, false}, Case{1001.0, false}, Case{5.0, true}})
    {
        SCOPED_TRACE(c.value);
        const std::size_t items = document->GetItemSet()->GetCount();
        const std::size_t steps = StepCount(document);
        const SymScalar count(std::wstring(L"n"), KRReal(c.value), false);
        const auto made = std::dynamic_pointer_cast<ktNgon>(document->AddNgon(centre, first, count).lock());
        EXPECT_EQ(made != nullptr, c.made);
        if (!c.made)
        {
            ExpectUnchanged(items, steps);
            continue;
        }
        EXPECT_TRUE(made->IsCountSymbolic());
        EXPECT_DOUBLE_EQ(made->GetCountValue().value, 5.0);
    }
}

TEST_F(AddCurves, StoredNgonStateIsCheckedBeforeTheEngineSeesIt)
{
    const auto centre = Point(0, 0);
    const auto first = Point(1, 0);
    const auto second = Point(0, -1);
    const std::vector<std::weak_ptr<ktItem>> stored{first, second};
    struct Case
    {
        int maxIndex;
        int maxVertex;
        int lastSegmentExists;
    };
    for (const Case& c : {Case{-1, 0, 0}, Case{2, 1, 0}, Case{0, 1001, 0}, Case{0, -3, 0}, Case{3, 3, 2},
                          Case{3, 3, -1}, Case{1'000'000, 1'000'000, 1}})
    {
        const std::size_t items = document->GetItemSet()->GetCount();
        const std::size_t steps = StepCount(document);
        EXPECT_TRUE(document->AddNgon(centre, first, 4, stored, c.maxIndex, c.maxVertex, c.lastSegmentExists).expired())
            << c.maxIndex << " " << c.maxVertex << " " << c.lastSegmentExists;
        ExpectUnchanged(items, steps);
    }
}

TEST_F(AddCurves, TheRestoringFormBindsTheStoredVerticesAndMakesNoPoints)
{
    const auto centre = Point(0, 0);
    const std::vector<std::shared_ptr<ktItem>> corners{Point(1, 0), Point(0, -1), Point(-1, 0), Point(0, 1)};
    const std::vector<std::weak_ptr<ktItem>> stored(corners.begin(), corners.end());
    const std::size_t points = ItemsOf<ktPoint>().size();
    const auto made = document->AddNgon(centre, corners[0], 4, stored, 3, 3, 1).lock();
    auto* ngon = dynamic_cast<ktNgon*>(made.get());
    ASSERT_TRUE(ngon);
    EXPECT_EQ(ItemsOf<ktPoint>().size(), points);
    EXPECT_EQ(ngon->pointMembers.size(), 3u);
    s_point from, to;
    ASSERT_TRUE(ngon->GetAttachmentSegment(from, to));
    EXPECT_TRUE(Near(from, 0, 1));
    EXPECT_TRUE(Near(to, 1, 0));
}

TEST_F(AddCurves, AHiddenEquivalentNgonIsAnsweredAndStaysHidden)
{
    const auto centre = Point(0, 0);
    const auto first = Point(1, 0);
    const auto made = document->AddNgon(centre, first, 5);
    ASSERT_TRUE(document->SetItemsHidden(made, true));
    const std::size_t items = document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(document);
    EXPECT_EQ(document->AddNgon(centre, first, 7).lock(), made.lock());
    ExpectUnchanged(items, steps);
    const auto held = made.lock();
    EXPECT_FALSE(held->GetDisplayProperties().GetVisible(held->GetDisplayKind()));
    // Swapped, the two points make another N-gon.
    EXPECT_NE(document->AddNgon(first, centre, 5).lock(), made.lock());
}

TEST_F(AddCurves, SelectingAnNgonReleasesItsMembersAndDeselectingProtectsThem)
{
    const auto made = document->AddNgon(Point(0, 0), Point(1, 0), 4).lock();
    auto* ngon = dynamic_cast<ktNgon*>(made.get());
    ASSERT_TRUE(ngon);
    const auto vertex = ngon->pointMembers.front().lock();
    const auto side = ngon->segmentMembers.front().lock();
    const auto permanent = [](const std::shared_ptr<ktItem>& item) {
        return item->GetDisplayProperties().GetPermanent(item->GetDisplayKind());
    };
    EXPECT_TRUE(permanent(vertex));
    EXPECT_TRUE(permanent(side));
    ngon->SetSelected(true);
    EXPECT_FALSE(permanent(vertex));
    EXPECT_FALSE(permanent(side));
    ngon->SetSelected(false);
    EXPECT_TRUE(permanent(vertex));
    EXPECT_TRUE(permanent(side));
}

TEST_F(AddCurves, NgonInputsThatAreNotTwoPointsAddNothing)
{
    const auto a = Point(0, 0);
    const auto b = Point(1, 0);
    const auto segment = document->AddLineSegment(a, b).lock();
    const std::size_t items = document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->AddNgon(a, a, 5).expired());
    EXPECT_TRUE(document->AddNgon(a, segment, 5).expired());
    EXPECT_TRUE(document->AddNgon(a, std::weak_ptr<ktItem>(), 5).expired());
    ExpectUnchanged(items, steps);
}

TEST_F(AddCurves, AnArcWithoutEndPointsMakesNewOnesOnTheCircleInOneStep)
{
    const auto centre = Point(0, 0);
    const auto rim = Point(-2, 0);
    const auto circle = document->AddCircle(centre, rim);
    ASSERT_TRUE(dynamic_cast<ktCircle*>(circle.lock().get()));
    // A hidden point where the arc starts: the arc must not take it.
    const auto hidden = Point(2, 0);
    ASSERT_TRUE(document->SetItemsHidden(hidden, true));

    const std::size_t steps = StepCount(document);
    std::weak_ptr<ktItem> start, end;
    const auto arc = document->AddArc(circle, KRReal(0.0), KRReal(std::numbers::pi / 2), false, start, end).lock();
    ASSERT_TRUE(dynamic_cast<ktArc*>(arc.get()));
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Add Arc");
    const auto startPoint = start.lock();
    const auto endPoint = end.lock();
    ASSERT_TRUE(startPoint && endPoint);
    EXPECT_NE(startPoint, hidden);
    EXPECT_TRUE(Near(At(startPoint), 2, 0, 1e-9));
    EXPECT_TRUE(Near(At(endPoint), 0, 2, 1e-9));
    EXPECT_EQ(ItemsOf<ktIncidence>().size(), 2u);

    // Beneath its end points, above everything else.
    const std::size_t count = DrawOrder().size();
    EXPECT_EQ(DrawIndex(arc), count - 3);
    EXPECT_EQ(DrawIndex(startPoint), count - 2);
    EXPECT_EQ(DrawIndex(endPoint), count - 1);
}

TEST_F(AddCurves, AnArcWithGivenEndPointsMakesNoPoints)
{
    const auto centre = Point(0, 0);
    const auto rim = Point(1, 0);
    const auto circle = document->AddCircle(centre, rim);
    std::weak_ptr<ktItem> start = rim;
    std::weak_ptr<ktItem> end = Point(0, 1);
    const std::size_t points = ItemsOf<ktPoint>().size();
    EXPECT_TRUE(dynamic_cast<ktArc*>(
        document->AddArc(circle, KRReal(0.0), KRReal(std::numbers::pi / 2), false, start, end).lock().get()));
    EXPECT_EQ(ItemsOf<ktPoint>().size(), points);
}

TEST_F(AddCurves, AnArcNeedsACurveAndFiniteAnglesForThePointsItMakes)
{
    const auto a = Point(0, 0);
    const auto b = Point(1, 0);
    const auto segment = document->AddLineSegment(a, b);
    const auto circle = document->AddCircle(a, b);
    const std::size_t items = document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(document);
    std::weak_ptr<ktItem> start, end;
    EXPECT_TRUE(document->AddArc(segment, KRReal(0.0), KRReal(1.0), false, start, end).expired());
    EXPECT_TRUE(document->AddArc(a, KRReal(0.0), KRReal(1.0), false, start, end).expired());
    EXPECT_TRUE(
        document->AddArc(circle, KRReal(std::nan("")), KRReal(1.0), false, start, end).expired());
    EXPECT_TRUE(document->AddArc(circle, KRReal(0.0), KRReal(INFINITY), false, start, end).expired());
    EXPECT_TRUE(start.expired() && end.expired());
    // A given end that is no point is refused too.
    std::weak_ptr<ktItem> notAPoint = segment;
    EXPECT_TRUE(document->AddArc(circle, KRReal(0.0), KRReal(1.0), false, notAPoint, end).expired());
    EXPECT_TRUE(end.expired());
    ExpectUnchanged(items, steps);
}

TEST_F(AddCurves, AHiddenCircleOnTheSamePointsIsShownAndNothingAdded)
{
    const auto centre = Point(0, 0);
    const auto rim = Point(3, 0);
    const auto circle = document->AddCircle(centre, rim);
    ASSERT_TRUE(document->SetItemsHidden(circle, true));
    const std::size_t items = document->GetItemSet()->GetCount();
    EXPECT_EQ(document->AddCircle(centre, rim).lock(), circle.lock());
    EXPECT_EQ(document->GetItemSet()->GetCount(), items);
    EXPECT_EQ(LastStepName(document), "Show Item");
    const auto held = circle.lock();
    EXPECT_TRUE(held->GetDisplayProperties().GetVisible(held->GetDisplayKind()));
}

// Circles are looked up by centre and rim point in that order, and a removed circle is
// looked up no more.
TEST_F(AddCurves, OnlyACircleOnTheSameCentreAndRimPointIsReused)
{
    const auto centre = Point(0, 0);
    const auto rim = Point(3, 0);
    const auto circle = document->AddCircle(centre, rim).lock();
    ASSERT_TRUE(circle);
    const auto reversed = document->AddCircle(rim, centre).lock();
    ASSERT_TRUE(reversed);
    EXPECT_NE(reversed, circle);
    EXPECT_EQ(document->AddCircle(centre, rim).lock(), circle);
    EXPECT_EQ(document->AddCircle(rim, centre).lock(), reversed);

    document->RemoveItem(circle);
    ASSERT_FALSE(document->GetItemSet()->GetSharedHandle(circle.get()));
    const auto again = document->AddCircle(centre, rim).lock();
    ASSERT_TRUE(again);
    EXPECT_NE(again, circle);
    EXPECT_EQ(document->AddCircle(centre, rim).lock(), again);
}

TEST_F(AddCurves, ConicsAreAddedByKindAndAnUnknownKindOpensNothing)
{
    const auto a = Point(0, 0);
    const auto b = Point(2, 0);
    const auto c = Point(0, 1);
    const std::size_t items = document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->AddEllipseOrHyperbola(a, b, c, 2).expired());
    EXPECT_TRUE(document->AddEllipseOrHyperbola(a, b, c, -1).expired());
    ExpectUnchanged(items, steps);
    EXPECT_EQ(document->GetEditDepth(), 0);

    const auto ellipse = document->AddEllipse(a, b, c).lock();
    ASSERT_TRUE(dynamic_cast<ktConic*>(ellipse.get()));
    EXPECT_EQ(LastStepName(document), "Add Ellipse");
    EXPECT_LT(DrawIndex(ellipse), DrawIndex(a));
    EXPECT_EQ(document->AddEllipse(a, b, c).lock(), ellipse);
    const auto hyperbola = document->AddHyperbola(a, b, c).lock();
    ASSERT_TRUE(dynamic_cast<ktConic*>(hyperbola.get()));
    EXPECT_NE(hyperbola, ellipse);
    EXPECT_EQ(LastStepName(document), "Add Hyperbola");
    const auto parabola = document->AddParabola(a, b).lock();
    ASSERT_TRUE(dynamic_cast<ktConic*>(parabola.get()));
    EXPECT_EQ(LastStepName(document), "Add Parabola");
    EXPECT_EQ(document->AddParabola(a, b).lock(), parabola);
}

TEST_F(AddCurves, ASquaresCentroidIsItsCentreAndItsOutlineItsVertices)
{
    const std::vector<std::shared_ptr<ktItem>> corners{Point(0, 0), Point(2, 0), Point(2, 2), Point(0, 2)};
    std::vector<KRGObject> vertices;
    for (const auto& corner : corners)
        vertices.push_back(corner->GetEngineObject());
    const std::size_t steps = StepCount(document);
    const auto polygon = document->AddPolygon(vertices, {corners[0]}).lock();
    auto* square = dynamic_cast<ktPolygon*>(polygon.get());
    ASSERT_TRUE(square);
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Add Polygon");
    EXPECT_EQ(DrawIndex(polygon) + 1, DrawIndex(corners[0]));
    EXPECT_TRUE(Near(At(polygon), 1, 1));

    CachingTarget target;
    std::vector<s_point> outline;
    square->GetOutlinePoints(outline, target);
    ASSERT_EQ(outline.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(outline[i], At(corners[i]).x.value, At(corners[i]).y.value)) << i;
}

TEST_F(AddCurves, AVertexListWithANonPointIsRefusedWhole)
{
    const auto a = Point(0, 0);
    const auto b = Point(2, 0);
    const auto c = Point(2, 2);
    const auto segment = document->AddLineSegment(a, b).lock();
    const std::size_t items = document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(document);
    const KRGObject pa = a->GetEngineObject(), pb = b->GetEngineObject(), pc = c->GetEngineObject();
    for (const std::vector<KRGObject>& list :
         {std::vector<KRGObject>{pa, pb, segment->GetEngineObject(), pc}, std::vector<KRGObject>{pa, KRGObject(), pb, pc},
          std::vector<KRGObject>{pa, pb}, std::vector<KRGObject>{}})
    {
        EXPECT_TRUE(document->AddPolygon(list, {}).expired()) << list.size();
        ExpectUnchanged(items, steps);
    }
}

TEST_F(AddCurves, AStoredEdgeOfTheWrongKindOrCurveAddsNoSideButThePolygonIsMade)
{
    const auto a = Point(0, 0);
    const auto b = Point(2, 0);
    const auto c = Point(0, 2);
    const auto circle = document->AddCircle(a, b);
    const auto segment = document->AddLineSegment(a, b);
    using Edge = ktDoc::PolygonEdge;
    const std::vector<Edge> edges{
        {a, b, {}, 0},      {b, c, circle, 1}, // a circle is no arc
        {b, c, segment, 2},                     // a segment is no N-gon
        {b, c, {}, 3},      {b, c, {}, -1},    {segment, c, {}, 0}, // a segment is no point
        {c, a, {}, 0}};
    const auto polygon = document->AddPolygon(edges, {}).lock();
    auto* made = dynamic_cast<ktPolygon*>(polygon.get());
    ASSERT_TRUE(made);
    CachingTarget target;
    std::vector<s_point> outline;
    made->GetOutlinePoints(outline, target);
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_TRUE(Near(outline[0], 0, 0));
    EXPECT_TRUE(Near(outline[1], 0, 2));
}

TEST_F(AddCurves, APolygonFromASelectionWithoutAClosedBoundaryAddsNothing)
{
    const auto a = Point(0, 0);
    const auto b = Point(2, 0);
    const auto ab = document->AddLineSegment(a, b).lock();
    document->ClearSelection();
    ab->SetSelected(true);
    const std::size_t items = document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->AddPolygon(std::vector<std::weak_ptr<ktItem>>{ab}).expired());
    ExpectUnchanged(items, steps);

    const auto c = Point(1, 3);
    ab->SetSelected(false);
    for (const auto& corner : {a, b, c})
        corner->SetSelected(true);
    const auto triangle = document->AddPolygon(std::vector<std::weak_ptr<ktItem>>{a, b, c}).lock();
    ASSERT_TRUE(dynamic_cast<ktPolygon*>(triangle.get()));
    EXPECT_TRUE(Near(At(triangle), 1, 1));
    EXPECT_EQ(DrawIndex(triangle) + 1, DrawIndex(a));
    // The marks the engine builds from are gone again: a later removal takes nothing of them.
    for (const auto& corner : {a, b, c})
        EXPECT_FALSE(corner->GetEngineObject()->is_marked());
}

// A figure built as a user would: a circle, an arc with its end points, an N-gon and a polygon
// bounded by two radii and the arc, checked against positions worked out by hand.
TEST_F(AddCurves, AFigureOfCurvesAndPolygonsStandsWhereItWasDrawn)
{
    const auto origin = Point(0, 0);
    const auto rim = Point(0, -2);
    const auto circle = document->AddCircle(origin, rim);
    std::weak_ptr<ktItem> start, end;
    const auto arc = document->AddArc(circle, KRReal(0.0), KRReal(std::numbers::pi / 2), false, start, end);
    ASSERT_FALSE(arc.expired());

    const auto ngon = document->AddNgon(Point(5, 0), Point(6, 0), 4).lock();
    ASSERT_TRUE(ngon);
    // The square about (5, 0) through (6, 0): (6, 0), (5, -1), (4, 0), (5, 1).
    for (const auto& [x, y] : {std::pair{5.0, -1.0}, std::pair{4.0, 0.0}, std::pair{5.0, 1.0}})
    {
        const auto members = dynamic_cast<ktNgon*>(ngon.get())->pointMembers;
        EXPECT_TRUE(std::any_of(members.begin(), members.end(), [&, x = x, y = y](const auto& p) { return Near(At(p.lock()), x, y); }))
            << x << " " << y;
    }

    using Edge = ktDoc::PolygonEdge;
    const auto quarter =
        document->AddPolygon(std::vector<Edge>{{origin, start, {}, 0}, {start, end, arc, 1}, {end, origin, {}, 0}}, {})
            .lock();
    auto* polygon = dynamic_cast<ktPolygon*>(quarter.get());
    ASSERT_TRUE(polygon);
    // The mean of the sides' first points (0, 0), (2, 0), (0, 2).
    EXPECT_TRUE(Near(At(quarter), 2.0 / 3.0, 2.0 / 3.0));

    CachingTarget target;
    std::vector<s_point> outline;
    polygon->GetOutlinePoints(outline, target);
    ASSERT_GT(outline.size(), 10u);
    EXPECT_FALSE(target.pieces.empty());
    EXPECT_TRUE(Near(outline.front(), 0, 0));
    EXPECT_TRUE(Near(outline[1], 2, 0, 1e-9));
    EXPECT_TRUE(Near(outline[outline.size() - 2], 0, 2, 1e-9));
    EXPECT_TRUE(Near(outline.back(), 0, 2, 1e-9));
    double previous = -1.0;
    for (std::size_t i = 1; i + 1 < outline.size(); ++i)
    {
        const double x = outline[i].x.value, y = outline[i].y.value;
        EXPECT_NEAR(std::hypot(x, y), 2.0, 1e-6) << i;
        const double angle = std::atan2(y, x);
        EXPECT_GE(angle, previous - 1e-12) << i;
        previous = angle;
    }

    // Without a visible region nothing is sampled: the arc side stands for its first end.
    struct : CachingTarget
    {
        s_region GetVisibleRegion() override { return s_region(); }
    } unset;
    polygon->GetOutlinePoints(outline, unset);
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_TRUE(Near(outline[1], 2, 0, 1e-9));
    EXPECT_TRUE(unset.pieces.empty());

    // The same arc walked the other way round: its samples come from the end to the start.
    const auto backwards =
        document->AddPolygon(std::vector<Edge>{{origin, end, {}, 0}, {end, start, arc, 1}, {start, origin, {}, 0}}, {})
            .lock();
    ASSERT_TRUE(backwards);
    dynamic_cast<ktPolygon*>(backwards.get())->GetOutlinePoints(outline, target);
    ASSERT_GT(outline.size(), 10u);
    EXPECT_TRUE(Near(outline[1], 0, 2, 1e-9));
    EXPECT_TRUE(Near(outline.back(), 2, 0, 1e-9));
    previous = 10.0;
    for (std::size_t i = 1; i + 1 < outline.size(); ++i)
    {
        const double angle = std::atan2(outline[i].y.value, outline[i].x.value);
        EXPECT_LE(angle, previous + 1e-12) << i;
        previous = angle;
    }
}

// An arc over the curve's parameter origin is sampled across it, never the long way round.
TEST_F(AddCurves, AnArcSideAcrossTheParameterOriginIsSampledTheShortWay)
{
    const auto origin = Point(0, 0);
    const auto circle = document->AddCircle(origin, Point(0, 1));
    std::weak_ptr<ktItem> start, end;
    const auto arc = document->AddArc(circle, KRReal(-std::numbers::pi / 4), KRReal(std::numbers::pi / 4), false,
                                      start, end);
    ASSERT_FALSE(arc.expired());
    const double half = std::sqrt(0.5);
    EXPECT_TRUE(Near(At(start.lock()), half, -half, 1e-9));
    using Edge = ktDoc::PolygonEdge;
    const auto wedge =
        document->AddPolygon(std::vector<Edge>{{origin, start, {}, 0}, {start, end, arc, 1}, {end, origin, {}, 0}}, {})
            .lock();
    auto* polygon = dynamic_cast<ktPolygon*>(wedge.get());
    ASSERT_TRUE(polygon);
    CachingTarget target;
    std::vector<s_point> outline;
    polygon->GetOutlinePoints(outline, target);
    ASSERT_GT(outline.size(), 5u);
    EXPECT_TRUE(Near(outline[1], half, -half, 1e-9));
    EXPECT_TRUE(Near(outline.back(), half, half, 1e-9));
    for (std::size_t i = 1; i < outline.size(); ++i)
    {
        EXPECT_NEAR(std::hypot(outline[i].x.value, outline[i].y.value), 1.0, 1e-6) << i;
        EXPECT_GE(outline[i].x.value, half - 1e-9) << i;
    }
}

} // namespace file_ktDocAddCurvesTest
