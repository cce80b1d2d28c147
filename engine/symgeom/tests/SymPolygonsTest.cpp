#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/tests/CompoundFigure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace file_SymPolygonsTest {

using namespace compound_figure;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Sqrt3 = 1.7320508075688772;

int SideCount(const gob_list& sides)
{
    int count = 0;
    gob_list_iterator walk(sides);
    while (walk.next())
        ++count;
    return count;
}

double At(SymScalar s, const SymScalar& variable, double value)
{
    return s.ValueAt(variable, KRReal(value)).value;
}

struct PolygonFixture : ::testing::Test
{
    CompoundFigure f;
    EditorDouble editor{f};

    SymGCurvilinearPolygon* Polygon(const std::vector<gobject*>& chain)
    {
        auto* polygon = new SymGCurvilinearPolygon(&f.algorithms);
        f.Add(polygon);
        for (std::size_t k = 0; k < chain.size(); ++k)
        {
            auto* p = dynamic_cast<gpoint*>(chain[k]);
            auto* q = dynamic_cast<gpoint*>(chain[(k + 1) % chain.size()]);
            KRGObject side(polygon->make_side(p, q, true));
            polygon->sides.append(side.Get());
        }
        return polygon;
    }
};

TEST_F(PolygonFixture, ATriangleHasTheSameAreaEitherWayRound)
{
    gobject* a = f.Point(0, 0);
    gobject* b = f.Point(4, 0);
    gobject* c = f.Point(0, 3);
    for (const auto& chain : {std::vector<gobject*>{a, b, c}, std::vector<gobject*>{a, c, b}})
    {
        SymGCurvilinearPolygon* triangle = Polygon(chain);
        EXPECT_NEAR(ValueOf(triangle->GetArea()), 6.0, 1e-12);
        EXPECT_NEAR(ValueOf(triangle->GetPerimeter()), 12.0, 1e-12);
        EXPECT_NEAR(triangle->area().value, 6.0, 1e-12) << "the numeric polygon agrees";
    }
}

TEST_F(PolygonFixture, AStraightSideTakesAKnownDistance)
{
    gobject* a = f.Point(0, 0);
    gobject* b = f.Point(4, 0);
    const SymScalar d = Var(L"d", 4.0);
    f.Distance(a, b, d);
    SymGPolygonSegment side(&f.algorithms, a, b);
    EXPECT_TRUE(Same(side.GetLength(), d));
    SymGPolygonSegment withoutContext(nullptr, a, b);
    EXPECT_NEAR(ValueOf(withoutContext.GetLength()), 4.0, 1e-12);
}

TEST_F(PolygonFixture, AllTheSidesOfOneNgonReportTheNgonsArea)
{
    const SymScalar R = Var(L"R", 1.0);
    gobject* centre = f.Point(0, 0);
    SymGNgon* hexagon = f.Ngon(centre, f.SymbolicPoint(SymPoint(R, SymScalar(0))), SymScalar(6), editor);
    std::vector<gobject*> corners;
    for (int i = 0; i < 6; ++i)
        corners.push_back(hexagon->find_point(i));
    SymGCurvilinearPolygon* polygon = Polygon(corners);
    EXPECT_EQ(polygon->AsNgon(), hexagon);
    EXPECT_NEAR(At(polygon->GetArea(), R, 2.0), 6 * Sqrt3, 1e-12);
    EXPECT_NEAR(At(polygon->GetPerimeter(), R, 2.0), 12.0, 1e-12);
    EXPECT_EQ(SideCount(polygon->sides), 6);

    // Five of the six corners are no longer the n-gon.
    corners.pop_back();
    EXPECT_EQ(Polygon(corners)->AsNgon(), nullptr);
}

TEST_F(PolygonFixture, AnOpenNgonIsClosedTheLongWayRound)
{
    const SymScalar n = Var(L"n", 6.0);
    gobject* centre = f.Point(0, 0);
    SymGNgon* hexagon = f.Ngon(centre, f.Point(1, 0), n, editor);
    hexagon->SetCount(KRReal(6.0));
    // Realise 0..3 only: the sides 0-1, 1-2, 2-3 and the piece from 3 back to 0 the long way.
    hexagon->SetHighestIndices(5, 3);
    std::vector<gobject*> corners;
    for (int i = 0; i < 4; ++i)
        corners.push_back(hexagon->find_point(i));
    SymGCurvilinearPolygon* polygon = Polygon(corners);
    EXPECT_EQ(polygon->AsNgon(), nullptr);
    EXPECT_NEAR(ValueOf(polygon->GetArea()), 1.5 * Sqrt3, 1e-12);
    EXPECT_NEAR(ValueOf(polygon->GetPerimeter()), 6.0, 1e-12);
    // The same polygon run the other way.
    std::vector<gobject*> reversed(corners.rbegin(), corners.rend());
    EXPECT_NEAR(ValueOf(Polygon(reversed)->GetArea()), 1.5 * Sqrt3, 1e-12);
}

TEST_F(PolygonFixture, ASideWithoutIndicesIsStraight)
{
    gobject* centre = f.Point(0, 0);
    SymGNgon* square = f.Ngon(centre, f.Point(1, 0), Var(L"n", 4.0), editor);
    gobject* stranger = f.Point(0, 5);
    SymGNgonPolygonSegment side(&f.algorithms, square->find_point(0), stranger, square);
    EXPECT_FALSE(side.EndIndex().has_value());
    EXPECT_NEAR(ValueOf(side.GetLength()), std::sqrt(26.0), 1e-12);
    EXPECT_NEAR(side.length().value, std::sqrt(26.0), 1e-12);
    side.swap();
    EXPECT_EQ(side.EndIndex(), 0);
    EXPECT_FALSE(side.StartIndex().has_value());
}

TEST_F(PolygonFixture, SidesAlongAMarkedCarrierAreMarked)
{
    gobject* centre = f.Point(0, 0);
    SymGNgon* square = f.Ngon(centre, f.Point(1, 0), SymScalar(4), editor);
    SymGNgonPolygonSegment side(&f.algorithms, square->find_point(0), square->find_point(1), square);
    EXPECT_FALSE(side.spread_deletion());
    square->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(side.spread_deletion());
    EXPECT_TRUE(side.is_marked());
    EXPECT_FALSE(side.spread_deletion()) << "reported once";
}

TEST_F(PolygonFixture, TheImageOfAPolygonWithCurvedPiecesHasStraightSidesOnly)
{
    gobject* centre = f.Point(0, 0);
    SymGNgon* square = f.Ngon(centre, f.Point(1, 0), SymScalar(4), editor);
    gobject* rim = f.Point(3, 0);
    KRGObject circle(new SymGCircle(&f.algorithms, centre, rim));
    f.Add(circle.Get());
    SymGCurveApproximation* arc = f.Approximation(circle.Get(), SymScalar(2), false, true);
    gobject* a = f.Point(0, 3);
    f.JoinSample(a, arc, 0);
    f.JoinSample(square->find_point(0), arc, 1);

    auto* polygon = new SymGCurvilinearPolygon(&f.algorithms);
    f.Add(polygon);
    KRGObject along(polygon->make_ngon_side(square->find_point(0), square->find_point(1), square));
    KRGObject straight(polygon->make_plain_side(square->find_point(1), a));
    KRGObject curved(polygon->make_curve_side(a, square->find_point(0), arc));
    for (const KRGObject& side : {along, straight, curved})
        polygon->sides.append(side.Get());
    EXPECT_EQ(along->type_code(), graph_type::SymGNgonPolygonSegment);
    EXPECT_EQ(curved->type_code(), graph_type::SymGCurveApproximationPolygonSegment);
    EXPECT_EQ(polygon->CountArcPieces(), 1);

    f.engine.compound_editor = &editor;
    KRGObject translation(new gtranslation(s_vector(10, 0)));
    auto* image = dynamic_cast<SymGCurvilinearPolygon*>(
        polygon->make_image(&f.engine, static_cast<gtransform*>(translation.Get()), &f.handler));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(SideCount(image->sides), 3);
    gob_list_iterator walk(image->sides);
    while (gobject* side = walk.next())
        EXPECT_EQ(side->type_code(), graph_type::gpolygon_segment);
    EXPECT_EQ(image->CountArcPieces(), 0);
    EXPECT_NEAR(static_cast<gpolygon_segment*>(image->sides.first())->first_object()->point().x.value, 11.0, 1e-12);
    f.engine.compound_editor = nullptr;
}

TEST(SegmentFunctions, AreaTermsChangeSignAndLengthsDoNot)
{
    const SymPoint p(SymScalar(1), SymScalar(2));
    const SymPoint q(SymScalar(4), SymScalar(6));
    const SegmentAreaContribution area;
    const SegmentPerimeterContribution perimeter;
    EXPECT_NEAR(ValueOf(area.Value(p, q)), 12.0, 1e-12);
    EXPECT_NEAR(ValueOf(area.Value(q, p)), -12.0, 1e-12);
    EXPECT_NEAR(ValueOf(perimeter.Value(p, q)), 5.0, 1e-12);
    EXPECT_NEAR(ValueOf(perimeter.Value(q, p)), 5.0, 1e-12);
    EXPECT_TRUE(area.ChangesSign());
    EXPECT_FALSE(perimeter.ChangesSign());
}

} // namespace

}  // namespace file_SymPolygonsTest
