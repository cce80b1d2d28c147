// A radius constraint on a circle given by its centre and a point on it: the radius that
// counts is the distance between those two points, which is what the circle is drawn from.

#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"

#include <gtest/gtest.h>

namespace file_CircleRadiusEdgeTest {

TEST(CircleRadiusEdge, HoldsWhenTheCentreAndTheRimPointAreTheRadiusApart)
{
    struct Case
    {
        const char* name;
        double rimX, rimY;
        // The number the circle itself keeps, which may lag behind its parts.
        double kept;
        bool satisfied;
    };
    const Case cases[] = {
        {"parts two apart", 1.2, 1.6, 2.0, true},
        {"parts two apart, stale kept radius", 1.2, 1.6, 0.0, true},
        {"parts 1.9 apart, kept radius two", 1.14, 1.52, 2.0, false},
        {"parts at one place", 0.0, 0.0, 2.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gob_list held;
        auto* centre = new gpoint(s_point(0.0, 0.0));
        auto* rim = new gpoint(s_point(c.rimX, c.rimY));
        auto* circle = new gcircle(centre, rim);
        auto* radius = new gradius(circle, 2.0);
        for (gobject* object : {static_cast<gobject*>(centre), static_cast<gobject*>(rim),
                                static_cast<gobject*>(circle), static_cast<gobject*>(radius)})
            held.append(object);
        circle->set_radius(c.kept);
        EXPECT_EQ(radius->is_satisfied(1e-8), c.satisfied);
    }
}

} // namespace file_CircleRadiusEdgeTest
