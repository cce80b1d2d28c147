// The N-gon's defining points and the detaching of its selected vertices, and the polygon's
// answers without an engine polygon or sides, on the real facade.

#include "engine/testing/FacadeFigure.h"
#include "document/display/ktPropertyMask.h"
#include "document/items/ktItemDocument.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/numeric/GraphTracing.h"
#include "engine/solver/PolygonVertices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_ktNgonPolygonTest {

// Hands out the facade and a selection; nothing else is asked of it.
class SelectionOnlyDocument : public ktItemDocument
{
public:
    explicit SelectionOnlyDocument(Corvane* engine) : engine(engine) {}

    void VisitItems(ktItemVisitor&, bool) override {}
    bool GetResultByName(const wxString&, ktResult&) const override { return false; }
    bool GetVariableByName(const wxString&, SymScalar&) const override { return false; }
    Corvane* GetEngine() override { return engine; }
    MechanicsSystem* GetMechanicsSystem() override { return nullptr; }
    std::vector<std::weak_ptr<ktItem>> GetSelectedItems() const override { return selection; }
    void RemoveItem(const std::weak_ptr<ktItem>&) override {}
    void RemoveSelectedItems() override {}
    void CollectResultsByName(ktResultMap&, ktResultMap&) override {}
    void CollectRealResultsByName(ktResultMap&, ktResultMap&) override {}

    Corvane* engine;
    std::vector<std::weak_ptr<ktItem>> selection;
};

class NoRegionTarget : public GraphDrawTarget
{
public:
    void DrawSegment(const s_point&, const s_point&, const KRReal&, const KRReal&) override { ++pieces; }
    KRReal GetPixelSize() override { return KRReal(0.01); }
    s_region GetVisibleRegion() override { return s_region(); }
    int pieces = 0;
};

struct Pentagon
{
    FacadeFigure figure;
    std::shared_ptr<ktItem> centre;
    std::shared_ptr<ktItem> first;
    KRGObject engineNgon;
    std::shared_ptr<ktNgon> ngon;

    Pentagon()
    {
        centre = std::make_shared<ktPoint>(figure.Point(0, 0));
        first = std::make_shared<ktPoint>(figure.Point(2, 0));
        bool added = false;
        engineNgon = figure.facade.AddNgon(centre->GetEngineObject(), first->GetEngineObject(), SymScalar(5), added);
        ngon = std::make_shared<ktNgon>(engineNgon, KRGObject(), nullptr, SymScalar(5), centre, first);
    }
};

TEST(NgonDefiningPoints, OnlyTheTwoPointsInTheirOrderAreItsDefiningPoints)
{
    Pentagon p;
    const KRGObject a = p.centre->GetEngineObject();
    const KRGObject b = p.first->GetEngineObject();
    const KRGObject elsewhere = p.figure.Point(7, 7);
    const auto segment = std::make_shared<ktLineSegment>(p.figure.facade.AddSegment(a, b, false));
    struct Case
    {
        const char* name;
        KRGObject first;
        KRGObject second;
        bool expected;
    } cases[] = {
        {"given order", a, b, true},          {"swapped", b, a, false},
        {"same point twice", a, a, false},    {"another point", a, elsewhere, false},
        {"no second", a, KRGObject(), false}, {"a segment", segment->GetEngineObject(), b, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.ngon->HasDefiningPoints(c.first, c.second), c.expected) << c.name;
    EXPECT_EQ(p.ngon->GetFirstPoint().Get(), a.Get());
    EXPECT_EQ(p.ngon->GetSecondPoint().Get(), b.Get());

    // A defining point that is gone, or no point item, defines nothing.
    p.first.reset();
    EXPECT_FALSE(p.ngon->GetSecondPoint());
    EXPECT_FALSE(p.ngon->HasDefiningPoints(a, b));
    const auto onSegment = std::make_shared<ktNgon>(p.engineNgon, KRGObject(), nullptr, SymScalar(5), p.centre, segment);
    EXPECT_FALSE(onSegment->GetSecondPoint());
    EXPECT_FALSE(std::make_shared<ktNgon>()->HasDefiningPoints(a, b));
}

TEST(NgonDefiningPoints, AnNgonTakesTheFillProperties)
{
    ktPropertyMask added = 0, permitted = 0;
    ktNgon().GetApplicableProperties(added, permitted);
    EXPECT_EQ(added & DisplayFlag::FillGroup, DisplayFlag::FillGroup);
}

TEST(NgonDefiningPoints, DetachingASelectedVertexCutsOnlyItsLinkToTheNgon)
{
    Pentagon p;
    auto* engineNgon = dynamic_cast<gngon*>(p.engineNgon.Get());
    ASSERT_TRUE(engineNgon);
    const auto vertex = std::make_shared<ktPoint>(KRGObject(engineNgon->find_point(2)));
    ASSERT_TRUE(vertex->GetEngineObject());
    SelectionOnlyDocument document(&p.figure.facade);
    document.selection = {vertex, std::make_shared<ktLineSegment>()};
    p.ngon->DetachSelectedPoints(document);
    EXPECT_EQ(engineNgon->find_point(2), nullptr);
    EXPECT_NE(engineNgon->find_point(1), nullptr);
    EXPECT_NE(engineNgon->find_point(3), nullptr);
}

TEST(PolygonItem, WithoutAnEnginePolygonOrSidesThereIsNoLocationOrOutline)
{
    FacadeFigure figure;
    NoRegionTarget target;
    for (const KRGObject& object : {KRGObject(), figure.Point(1, 1), figure.facade.AddEmptyPolygon()})
    {
        const ktPolygon polygon(object);
        s_point location(5.0, 6.0);
        EXPECT_FALSE(polygon.GetLocation(location));
        EXPECT_EQ(location.x.value, 5.0);
        EXPECT_EQ(location.y.value, 6.0);
        std::vector<s_point> outline{s_point(1, 1)};
        polygon.GetOutlinePoints(outline, target);
        EXPECT_TRUE(outline.empty());
    }
    EXPECT_EQ(target.pieces, 0);
}

class VisibleTarget : public NoRegionTarget
{
public:
    s_region GetVisibleRegion() override { return s_region(KRReal(-10.0), KRReal(-10.0), KRReal(10.0), KRReal(10.0)); }
};

// An arc the solver has not placed yet has no parameter range to sample: its side stands for
// its first end, as a straight side does.
TEST(PolygonItem, AnArcSideWithoutARangeIsTakenAsStraight)
{
    FacadeFigure figure;
    const KRGObject centre = figure.Point(0, 0);
    const KRGObject p = figure.Point(1, 0);
    const KRGObject q = figure.Point(0, 1);
    bool added = false;
    const KRGObject arc = figure.facade.AddArc(figure.facade.AddCircle(centre, p, false), added);
    ASSERT_TRUE(added);
    const KRGObject object = figure.facade.AddEmptyPolygon();
    auto* engine = dynamic_cast<gcurvilinear_polygon*>(object.Get());
    ASSERT_TRUE(engine);
    for (const KRGObject& side : {KRGObject(engine->make_plain_side(centre.Get(), p.Get())),
                                  KRGObject(engine->make_curve_side(p.Get(), q.Get(), arc.Get())),
                                  KRGObject(engine->make_plain_side(q.Get(), centre.Get()))})
        engine->sides.append(side.Get());
    const ktPolygon polygon(object);
    VisibleTarget target;
    std::vector<s_point> outline;
    polygon.GetOutlinePoints(outline, target);
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_EQ(outline[1].x.value, 1.0);
    EXPECT_EQ(outline[1].y.value, 0.0);
    EXPECT_EQ(target.pieces, 0);
}

} // namespace file_ktNgonPolygonTest
