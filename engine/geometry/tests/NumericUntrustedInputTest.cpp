// Coordinates from drawing, zooming and documents may be infinite or indeterminate: every
// kernel operation answers a value by the extended-real rules, and segment clipping refuses
// non-finite ends. The sweep feeds each operation every mix of special values.

#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/NumericTransform.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace file_NumericUntrustedInputTest {

using namespace numeric_expect;

namespace {

std::vector<KRReal> SpecialValues()
{
    return {KRReal(0.0),
            KRReal(1.0),
            KRReal(-2.5),
            KRReal(1e-13),
            KRReal(1e300),
            PlusInf(),
            MinusInf(),
            Ind(),
            KRReal(std::numeric_limits<double>::quiet_NaN()),
            KRReal(std::numeric_limits<double>::infinity())};
}

bool IsKind(const KRReal& x)
{
    return x.kind >= KRReal::Finite && x.kind <= KRReal::Indeterminate;
}

// The same kind and double, NaN matching NaN.
bool Unchanged(const KRReal& actual, const KRReal& original)
{
    return actual.kind == original.kind &&
        (actual.value == original.value || (std::isnan(actual.value) && std::isnan(original.value)));
}

TEST(NumericUntrustedInputTest, EveryOperationAnswersAValue)
{
    const std::vector<KRReal> values = SpecialValues();
    const s_region region(KRReal(0), KRReal(0), KRReal(1), KRReal(1));
    int checked = 0;
    for (const KRReal& u : values) {
        for (const KRReal& v : values) {
            const s_point p(u, v);
            const s_point q(v, KRReal(0.5));
            const s_line line(u, v, KRReal(0.25));
            const s_circle circle(p, v);

            EXPECT_TRUE(IsKind(p.length()));
            EXPECT_TRUE(IsKind(p.normalized().x));
            EXPECT_TRUE(IsKind(vector_angle(p)));
            EXPECT_TRUE(IsKind(segment_distance(q, p, s_point(1, 1))));
            EXPECT_TRUE(IsKind(vertex_angle(p, q, s_point(1, 1))));
            is_on_segment(p, q, s_point(1, 1));
            tolerant_sign(u);

            s_line normalised = line;
            normalised.normalize();
            EXPECT_TRUE(IsKind(line_distance(line, s_line(1, 0, 0))));
            EXPECT_TRUE(IsKind(circle_circle_gap(circle, s_circle())));
            s_point q1;
            s_point q2;
            const int crossings = circle_segment_intersections(p, q, s_circle(), q1, q2);
            EXPECT_GE(crossings, 0);
            EXPECT_LE(crossings, 2);

            int flag = -1;
            intersect_lines(line, s_line(1, 0, 0), flag, p);
            EXPECT_TRUE(flag == 0 || flag == 1);
            angle_bisector(line, 1, s_line(0, 1, 0), -1);
            perpendicular_bisector(p, q, s_line());
            flag = -1;
            line_at_distances_from_points(p, u, q, v, 1, flag, s_line());
            EXPECT_TRUE(flag == 0 || flag == 1);
            rotated_line_at_distance(line, u, q, v);

            region.contains(p);
            region.intersects_segment(p, q);
            region.intersects_line(line);
            region.intersects_circle(circle);
            bool clipped = true;
            const s_point_pair segment(p, q);
            const s_point_pair result = clip_segment(segment, region, clipped);
            if (!u.IsFinite() || !v.IsFinite()) {
                EXPECT_FALSE(clipped);
                EXPECT_TRUE(Unchanged(result.first.x, segment.first.x));
                EXPECT_TRUE(Unchanged(result.first.y, segment.first.y));
                EXPECT_TRUE(Unchanged(result.second.x, segment.second.x));
                EXPECT_TRUE(Unchanged(result.second.y, segment.second.y));
            }
            region.clip_line(line, clipped);
            s_region grown;
            grown.extend(p);
            grown.extend(q);
            grown.ensure_extent();

            const transform map = rotation_about(u, p) * scaling_transform(v, u);
            EXPECT_TRUE(IsKind(map.determinant()));
            EXPECT_TRUE(IsKind(map.scale_factor()));
            map.inverse().apply_to_line(line);
            map.apply_to_circle(circle);
            map.apply_to_region(region);
            line_to_line_transform(line, s_line(0, 1, -1));
            reflection_transform(line);
            ++checked;
        }
    }
    EXPECT_EQ(checked, static_cast<int>(values.size() * values.size()));
}

} // namespace

}  // namespace file_NumericUntrustedInputTest
