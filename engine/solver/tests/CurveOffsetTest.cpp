// The signed offset of a point from a curve: its distance from the nearest point, counted
// positive to the right of the curve's direction of travel.

#include "engine/geometry/NumericLine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/CurveOffset.h"
#include "engine/solver/LineVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace file_CurveOffsetTest {

TEST(CurveOffset, ACircleTravelsCounterClockwiseSoOutsideIsPositive)
{
    // About (1, 1) through (3, 1): radius 2.
    KRGObject centre(new gpoint(s_point(1, 1)));
    KRGObject rim(new gpoint(s_point(3, 1)));
    KRGObject circle(new gcircle(centre.Get(), rim.Get()));
    struct Case
    {
        const char* name;
        double x, y, offset;
    };
    for (const Case& c : std::vector<Case>{
             {"outside on the right", 6, 1, 3},
             {"outside above", 1, 4.5, 1.5},
             {"outside below-left", 1 - 3 / std::sqrt(2.0), 1 - 3 / std::sqrt(2.0), 1},
             {"inside", 1, 0, -1},
             {"on the rim", 1, 3, 0},
             // The centre projects to centre + (radius, 0).
             {"the centre", 1, 1, -2},
         })
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(CurveOffsetOf(*circle, s_point(c.x, c.y)).value, c.offset, 1e-9);
    }
}

TEST(CurveOffset, ALineCountsItsRightSidePositive)
{
    // y = 0 with the normal (0, 1): it runs toward +x, so its right is below it.
    KRGObject line(new gline(s_line(0, 1, 0)));
    const s_vector travel = line->point_at_parameter(KRReal(1.0)) - line->point_at_parameter(KRReal(0.0));
    ASSERT_GT(travel.x.value, 0.0);
    EXPECT_NEAR(CurveOffsetOf(*line, s_point(5, 2)).value, -2.0, 1e-9);
    EXPECT_NEAR(CurveOffsetOf(*line, s_point(-40, -3)).value, 3.0, 1e-9);
}

TEST(CurveOffset, ANonFinitePointHasNoOffset)
{
    KRGObject line(new gline(s_line(0, 1, 0)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CurveOffsetOf(*line, s_point(nan, 1)).value, 0.0);
    EXPECT_EQ(CurveOffsetOf(*line, s_point(1, inf)).value, 0.0);
}

} // namespace file_CurveOffsetTest
