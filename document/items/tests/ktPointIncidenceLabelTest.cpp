#include "ItemBuilding.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "engine/core/KRName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_ktPointIncidenceLabelTest {

TEST(PointItems, EquivalentWithinAMicronAndNeverToItself)
{
    const struct
    {
        const char* name;
        double dx;
        bool equivalent;
    } cases[] = {{"1e-7 apart", 1e-7, true}, {"1e-5 apart", 1e-5, false}, {"same place", 0.0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto first = std::make_shared<ktPoint>(MakePoint(3, 4));
        auto second = std::make_shared<ktPoint>(MakePoint(3 + c.dx, 4));
        EXPECT_EQ(first->IsEquivalentTo(second), c.equivalent);
        EXPECT_EQ(second->IsEquivalentTo(first), c.equivalent);
        EXPECT_FALSE(first->IsEquivalentTo(first));
    }
    auto point = std::make_shared<ktPoint>(MakePoint(0, 0));
    auto segment = std::make_shared<ktLineSegment>(MakeSegment(MakePoint(0, 0), MakePoint(1, 0)));
    EXPECT_FALSE(point->IsEquivalentTo(segment));
    // An empty handle stands at the origin.
    EXPECT_TRUE(point->IsAtSamePosition(KRGObject()));
}

TEST(PointItems, PositionWithoutEngineObjectIsTheOrigin)
{
    ktPoint point{KRGObject()};
    const s_point position = point.GetPosition();
    EXPECT_EQ(position.x, KRReal(0.0));
    EXPECT_EQ(position.y, KRReal(0.0));
}

struct IncidenceFixture
{
    KRGObject centre = MakePoint(1, 1);
    KRGObject through = MakePoint(4, 5);
    KRGObject circle = Known(KRGObject(new gcircle(centre.Get(), through.Get())));
};

TEST(IncidenceItems, PointAndCurveEndsInEitherOrder)
{
    IncidenceFixture f;
    const KRGObject p = MakePoint(4, 5);
    ktIncidence pointFirst(KRGObject(new gincidence(p.Get(), f.circle.Get())));
    ktIncidence curveFirst(KRGObject(new gincidence(f.circle.Get(), p.Get())));
    for (const ktIncidence* incidence : {&pointFirst, &curveFirst})
    {
        EXPECT_EQ(incidence->GetPointObject().Get(), p.Get());
        EXPECT_EQ(incidence->GetCurveObject().Get(), f.circle.Get());
        EXPECT_TRUE(incidence->Joins(p, f.circle));
        EXPECT_TRUE(incidence->Joins(f.circle, p));
        EXPECT_FALSE(incidence->Joins(p, f.centre));
    }
}

TEST(IncidenceItems, TwoPointsGiveNoCurveAndNoTangent)
{
    const KRGObject a = MakePoint(0, 0);
    const KRGObject b = MakePoint(1, 0);
    ktIncidence incidence(KRGObject(new gincidence(a.Get(), b.Get())));
    EXPECT_EQ(incidence.GetPointObject().Get(), a.Get());
    EXPECT_FALSE(incidence.GetCurveObject());
    s_line tangent;
    EXPECT_FALSE(incidence.GetTangentLine(tangent));
}

TEST(IncidenceItems, PointOnCurveEdgesNeverJoin)
{
    IncidenceFixture f;
    const KRGObject p = MakePoint(4, 5);
    ktIncidence incidence(KRGObject(new gon_curve(p.Get(), f.circle.Get())));
    EXPECT_FALSE(incidence.Joins(p, f.circle));
    EXPECT_EQ(incidence.GetPointObject().Get(), p.Get());
    EXPECT_EQ(incidence.GetCurveObject().Get(), f.circle.Get());
}

TEST(IncidenceItems, TangentOfACircleIsPerpendicularToTheRadius)
{
    IncidenceFixture f;
    const KRGObject p = MakePoint(4, 5);
    ktIncidence incidence(KRGObject(new gincidence(p.Get(), f.circle.Get())));
    s_line tangent;
    ASSERT_TRUE(incidence.GetTangentLine(tangent));
    // Radius (3, 4) of length 5: the unit normal (0.6, 0.8) through (4, 5).
    EXPECT_NEAR(tangent.normal.x.value, 0.6, 1e-12);
    EXPECT_NEAR(tangent.normal.y.value, 0.8, 1e-12);
    EXPECT_NEAR(tangent.c.value, -(0.6 * 4 + 0.8 * 5), 1e-12);

    const KRGObject onCentre = MakePoint(1, 1);
    ktIncidence atCentre(KRGObject(new gincidence(onCentre.Get(), f.circle.Get())));
    EXPECT_FALSE(atCentre.GetTangentLine(tangent));
}

TEST(IncidenceItems, TangentOfALineIsTheLine)
{
    const KRGObject a = MakePoint(0, 0);
    const KRGObject b = MakePoint(2, 2);
    const KRGObject segment = MakeSegment(a, b);
    const KRGObject p = MakePoint(1, 1);
    ktIncidence incidence(KRGObject(new gincidence(p.Get(), segment.Get())));
    s_line tangent;
    ASSERT_TRUE(incidence.GetTangentLine(tangent));
    const s_line expected = segment.GetLine();
    EXPECT_EQ(tangent.normal.x, expected.normal.x);
    EXPECT_EQ(tangent.c, expected.c);
}

TEST(IncidenceItems, ReferencedItemsArePointThenCurveWithEmptyEntries)
{
    IncidenceFixture f;
    const KRGObject p = MakePoint(4, 5);
    ktIncidence incidence(KRGObject(new gincidence(f.circle.Get(), p.Get())));
    auto pointItem = std::make_shared<ktPoint>(p);
    MapLookup lookup;
    lookup.Register(pointItem);
    std::vector<std::weak_ptr<ktItem>> items;
    incidence.GetReferencedItems(items, lookup);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].lock(), pointItem);
    EXPECT_TRUE(items[1].expired());
    // An incidence one of whose items is missing is not shown.
    EXPECT_FALSE(incidence.IsVisible(lookup, true));
}

TEST(LabelItems, TextFollowsTheLabelledObjectsName)
{
    const KRGObject p = MakePoint(0, 0);
    p->set_name(KRName(std::wstring(L"A")));
    auto point = std::make_shared<ktPoint>(p);
    ktLabel label;
    EXPECT_FALSE(label.GetLabelledObject());
    EXPECT_EQ(label.GetLabelText(), L"");
    label.SetParent(point, 0);
    EXPECT_EQ(label.GetLabelledObject().Get(), p.Get());
    EXPECT_EQ(label.GetLabelText(), L"A");
    p->set_name(KRName(std::wstring(L"B")));
    EXPECT_EQ(label.GetLabelText(), L"B");
    EXPECT_FALSE(label.IsSelected());
    label.SetSelected(true);
    EXPECT_TRUE(label.IsSelected());
    point.reset();
    EXPECT_EQ(label.GetLabelText(), L"");
}

} // namespace file_ktPointIncidenceLabelTest
