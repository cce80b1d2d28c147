// The conic item: its type and display kind from the engine conic, the defining vertices,
// and the location, frame, label anchor and extent of each kind.

#include "PlacementBuilding.h"
#include "engine/solver/ConicVertices.h"

#include <cmath>

namespace file_ktConicTest {

struct Conics : ::testing::Test
{
    KRGObject f1 = MakePoint(-3, 0), f2 = MakePoint(3, 0), on = MakePoint(5, 0);
    KRGObject focus = MakePoint(0, 1), vertex = MakePoint(0, 0);

    std::shared_ptr<ktConic> Ellipse() { return Central(0); }
    std::shared_ptr<ktConic> Hyperbola() { return Central(1); }
    std::shared_ptr<ktConic> Central(int kind)
    {
        return std::make_shared<ktConic>(KRGObject(new gcentral_conic(f1.Get(), f2.Get(), on.Get(), kind)));
    }
    std::shared_ptr<ktConic> Parabola()
    {
        return std::make_shared<ktConic>(KRGObject(new gcentral_conic(focus.Get(), vertex.Get())));
    }
    // An ellipse item whose engine value is the given conic.
    static std::shared_ptr<ktConic> WithValue(const s_ellipse& value)
    {
        const KRGObject a = MakePoint(0, 0), b = MakePoint(1, 0), c = MakePoint(0, 1);
        auto* conic = new gcentral_conic(a.Get(), b.Get(), c.Get(), 0);
        conic->set_conic(value);
        return std::make_shared<ktConic>(KRGObject(conic));
    }
};

TEST_F(Conics, TheTypeAndDisplayKindFollowTheEngineConic)
{
    const struct
    {
        const char* what;
        std::shared_ptr<ktConic> conic;
        int type, kind;
    } cases[] = {
        {"an ellipse", Ellipse(), 0, 27},
        {"a hyperbola", Hyperbola(), 1, 29},
        {"a parabola", Parabola(), 2, 28},
        {"no engine object", std::make_shared<ktConic>(), 5, 1},
        {"an engine object that is no conic", std::make_shared<ktConic>(MakePoint(1, 1)), 5, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.conic->GetConicType(), c.type);
        EXPECT_EQ(c.conic->GetStoredConicType(), c.type);
        EXPECT_EQ(c.conic->GetDisplayKind(), c.kind);
        EXPECT_EQ(c.conic->GetCategory(), ktItemCategory::Figure);
        EXPECT_EQ(c.conic->GetSecondCategory(), ktItemCategory::LineOrCurve);
    }
}

TEST_F(Conics, AnItemWithoutAConicHasNoPlaceFrameOrExtent)
{
    for (const auto& conic : {std::make_shared<ktConic>(MakePoint(1, 1)), std::make_shared<ktConic>()})
    {
        s_point point(7.0, 7.0);
        s_vector first(7.0, 7.0), second(7.0, 7.0);
        EXPECT_FALSE(conic->GetLocation(point));
        EXPECT_FALSE(conic->GetEllipseFrame(point, first, second));
        EXPECT_FALSE(conic->GetLabelAnchor(point));
        ExpectNear(point, 7, 7);
        EXPECT_EQ(GetConicExtent(*conic).set, 0);
        EXPECT_EQ(conic->GetFirstVertex(), nullptr);
        EXPECT_EQ(conic->GetThirdVertex(), nullptr);
        ExpectNear(conic->GetCenterLocation(), 0, 0);
        ExpectNear(conic->GetFirstVertexLocation(), 0, 0);
        EXPECT_FALSE(conic->IsDefinedBy(f1.Get(), f2.Get(), on.Get()));
    }
}

TEST_F(Conics, ACentralConicIsDefinedByItsFociAndPointInOrder)
{
    auto ellipse = Ellipse();
    EXPECT_EQ(ellipse->GetFirstVertex(), f1.Get());
    EXPECT_EQ(ellipse->GetSecondVertex(), f2.Get());
    EXPECT_EQ(ellipse->GetThirdVertex(), on.Get());
    ExpectNear(ellipse->GetFirstVertexLocation(), -3, 0);
    ExpectNear(ellipse->GetThirdVertexLocation(), 5, 0);
    EXPECT_TRUE(ellipse->IsDefinedBy(f1.Get(), f2.Get(), on.Get()));
    EXPECT_TRUE(Hyperbola()->IsDefinedBy(f1.Get(), f2.Get(), on.Get()));
    EXPECT_FALSE(ellipse->IsDefinedBy(f2.Get(), f1.Get(), on.Get()));
    EXPECT_FALSE(ellipse->IsDefinedBy(f1.Get(), f2.Get(), nullptr));
    const KRGObject line(new gline());
    EXPECT_FALSE(ellipse->IsDefinedBy(f1.Get(), f2.Get(), line.Get()));
    EXPECT_FALSE(ellipse->IsParabolaDefinedBy(f2.Get(), f1.Get()));

    auto parabola = Parabola();
    EXPECT_TRUE(parabola->IsParabolaDefinedBy(focus.Get(), vertex.Get()));
    EXPECT_FALSE(parabola->IsParabolaDefinedBy(vertex.Get(), focus.Get()));
    EXPECT_FALSE(parabola->IsDefinedBy(vertex.Get(), focus.Get(), focus.Get()));
}

TEST_F(Conics, ACentralConicIsPlacedAtItsCentreInItsAxes)
{
    auto ellipse = Ellipse();
    s_point location;
    ASSERT_TRUE(ellipse->GetLocation(location));
    ExpectNear(location, 0, 0);
    s_point centre;
    s_vector first, second;
    ASSERT_TRUE(ellipse->GetEllipseFrame(centre, first, second));
    ExpectNear(centre, 0, 0);
    EXPECT_NEAR(first.length().value, 5, 1e-9);
    EXPECT_NEAR(second.length().value, 4, 1e-9);
    // The label anchor is opposite the third defining point of the value.
    const s_ellipse value = static_cast<gcentral_conic&>(*ellipse->GetEngineObject()).conic();
    s_point anchor;
    ASSERT_TRUE(ellipse->GetLabelAnchor(anchor));
    ExpectNear(anchor, -value.point3().x.value, -value.point3().y.value);
    ellipse->storedPosition = s_point(9.0, 9.0);
    ellipse->hasStoredPosition = true;
    ASSERT_TRUE(ellipse->GetLabelAnchor(anchor));
    ExpectNear(anchor, 9, 9);
}

TEST_F(Conics, AParabolaWritesAMidpointButHasNoLocation)
{
    auto parabola = Parabola();
    const s_ellipse value = static_cast<gcentral_conic&>(*parabola->GetEngineObject()).conic();
    s_point location(7.0, 7.0);
    EXPECT_FALSE(parabola->GetLocation(location));
    ExpectNear(location, 0.5 * (value.point1.x.value + value.point2.x.value),
               0.5 * (value.point1.y.value + value.point2.y.value));
    ExpectNear(parabola->GetPosition(), location.x.value, location.y.value);
    s_point anchor;
    ASSERT_TRUE(parabola->GetLabelAnchor(anchor));
    ExpectNear(anchor, value.point1.x.value, value.point1.y.value);
    s_point centre;
    s_vector first, second;
    ASSERT_TRUE(parabola->GetEllipseFrame(centre, first, second));
    const s_vector v = value.point2 - value.point1;
    ExpectNear(s_point(second), v.x.value, v.y.value);
    ExpectNear(s_point(first), v.y.value, -v.x.value);
    EXPECT_EQ(GetConicExtent(*parabola).set, 0);
    EXPECT_EQ(GetConicExtent(*Hyperbola()).set, 0);
}

TEST_F(Conics, AnEllipsesExtentIsTheBoxOfItsBoundingRectangle)
{
    const double h = std::sqrt(0.5);
    const struct
    {
        const char* what;
        s_ellipse value;
        double left, right, bottom, top;
    } cases[] = {
        {"axis-parallel, semi-axes 3 and 2 about (1, 1)",
         s_ellipse(s_point(1.0, 1.0), s_point(4.0, 1.0), s_point(1.0, 3.0), kind_ellipse), -2, 4, -1, 3},
        {"turned by 45 degrees about the origin",
         s_ellipse(s_point(0.0, 0.0), s_point(3 * h, 3 * h), s_point(-2 * h, 2 * h), kind_ellipse), -5 * h, 5 * h,
         -5 * h, 5 * h},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const s_region extent = GetConicExtent(*WithValue(c.value));
        ASSERT_EQ(extent.set, 1);
        EXPECT_NEAR(extent.left.value, c.left, 1e-9);
        EXPECT_NEAR(extent.right.value, c.right, 1e-9);
        EXPECT_NEAR(extent.bottom.value, c.bottom, 1e-9);
        EXPECT_NEAR(extent.top.value, c.top, 1e-9);
    }
}

}  // namespace file_ktConicTest
