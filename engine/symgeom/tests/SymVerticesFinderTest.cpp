#include "engine/solver/LineVertices.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/testing/StepRecordingFactory.h"
#include "engine/symgeom/SymVertices.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

using namespace algebra_building;

namespace {

using SymbolicNgonFinder = RecordingEngineTest<>;

// The side line's edge only ever comes from the graph rewriter; without it the symbolic
// n-gon plans exactly as the numeric one.
TEST_F(SymbolicNgonFinder, ACentreEdgeThenASideLineBuildsFromCentreAndSide)
{
    gpoint* centre = FreePoint(0, 0);
    gpoint* corner = FreePoint(1, 0);
    auto* ngon = Add(new SymGNgon(centre, corner, Int(5)));
    auto* side = Add(new gline(s_line(1, 0, -1)));
    auto* centreEdge = Add(new gngon_center(centre, ngon));
    EXPECT_EQ(FindStep(factory, ngon), "null");

    auto* sideEdge = Add(new gngon_side(side, ngon, 0, 1));
    EXPECT_EQ(FindStep(factory, ngon), "ngon_center_side");
    EXPECT_EQ(factory.edges, (std::vector<edge*>{centreEdge, sideEdge}));

    // Once the centre edge is consumed the side is the first open edge: no side step.
    centreEdge->set_plan_flag(plan_flag::Known, true);
    EXPECT_NE(FindStep(factory, ngon), "ngon_center_side");
}

TEST_F(SymbolicNgonFinder, WithoutASideLineTheNumericStepsApply)
{
    gpoint* centre = FreePoint(0, 0);
    gpoint* corner = FreePoint(1, 0);
    auto* ngon = Add(new SymGNgon(centre, corner, Int(4)));
    Add(new gngon_center(centre, ngon));
    auto* cornerEdge = Add(new gngon_point(corner, ngon, 0));
    EXPECT_EQ(FindStep(factory, ngon), "ngon_p");
    EXPECT_EQ(factory.edges, (std::vector<edge*>{cornerEdge}));
}

} // namespace

namespace {

TEST(SymbolicNgonIndices, IndexScalarsAndTheValidRange)
{
    KRGObject centre(new gpoint(s_point(0, 0))), corner(new gpoint(s_point(1, 0)));
    SymScalar n(KRName(L"n"), KRReal(6.0), true);
    KRGObject ngon(new SymGNgon(centre.Get(), corner.Get(), n));
    const auto& polygon = static_cast<const SymGNgon&>(*ngon.Get());
    EXPECT_EQ(Text(polygon.IndexScalar(2)), L"2");
    EXPECT_NEAR(polygon.IndexScalar(-1).CachedValue().value, 5.0, 1e-12);
    EXPECT_TRUE(polygon.IndexScalar(-1).Contains(n, true));
    for (const auto& [index, valid] :
         std::vector<std::pair<int, bool>>{{0, true}, {5, true}, {6, false}, {-6, true}, {-7, false}, {std::numeric_limits<std::int32_t>::min(), false}})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(polygon.IsValidIndex(index), valid);
    }
    KRGObject empty(new SymGNgon(centre.Get(), corner.Get(), SymScalar(0)));
    EXPECT_FALSE(static_cast<const SymGNgon&>(*empty.Get()).IsValidIndex(0));
}

} // namespace
