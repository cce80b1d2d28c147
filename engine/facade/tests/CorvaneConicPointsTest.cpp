// Points placed on conics through the facade, against the conics' own geometry computed here:
// where a line crosses an ellipse, the crossing on the drawn side.

#include "engine/facade/Corvane.h"

#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_CorvaneConicPointsTest {

using namespace algebra_building;

namespace
{
struct Figure
{
    Corvane facade;

    KRGObject Point(double x, double y) { return facade.AddPoint(Real(x), Real(y), true); }
    KRGObject Pinned(double x, double y)
    {
        const KRGObject p = Point(x, y);
        EXPECT_TRUE(facade.AddCoordinates(p, Real(x), Real(y)));
        return p;
    }
};

double X(const KRGObject& p) { return p->point().x.value; }
double Y(const KRGObject& p) { return p->point().y.value; }
double Distance(const KRGObject& p, const KRGObject& q) { return std::hypot(X(p) - X(q), Y(p) - Y(q)); }

// The ellipse of foci (-3, 0) and (3, 0) through (2, 2): its semi-axes.
const double kMajor = (std::sqrt(29.0) + std::sqrt(5.0)) / 2;
const double kMinor = std::sqrt(kMajor * kMajor - 9);
} // namespace

TEST(ConicPoints, ALineCrossingAnEllipseKeepsTheCrossingOnTheDrawnSide)
{
    // The perpendicular bisector of the foci, drawn facing either way, meets the ellipse at
    // (0, b) and (0, -b); the point drawn near (0, b) stays there however the figure was made.
    for (int variant = 0; variant < 8; ++variant)
    {
        const bool facingLeft = (variant & 1) != 0;
        const bool lineFirst = (variant & 2) != 0;
        const bool fociSwapped = (variant & 4) != 0;
        SCOPED_TRACE(testing::Message() << (facingLeft ? "line drawn facing left" : "line drawn facing right")
                                        << (lineFirst ? ", on the line first" : ", on the ellipse first")
                                        << (fociSwapped ? ", foci swapped" : ""));
        Figure f;
        const KRGObject F1 = f.Pinned(-3, 0), F2 = f.Pinned(3, 0), T = f.Pinned(2, 2);
        const KRGObject ellipse = f.facade.AddCentralConic(F1, F2, T, 0, true);
        const KRGObject line = f.facade.AddLine(Real(facingLeft ? -1 : 1), Real(0.02), Real(-0.05), true);
        ASSERT_TRUE(fociSwapped ? f.facade.AddPerpendicularBisector(F2, F1, line)
                                : f.facade.AddPerpendicularBisector(F1, F2, line));
        const KRGObject Q = f.Point(0.1165, 2.3712);
        if (lineFirst)
        {
            ASSERT_TRUE(f.facade.AddIncidence(Q, line));
            ASSERT_TRUE(f.facade.AddIncidence(Q, ellipse));
        }
        else
        {
            ASSERT_TRUE(f.facade.AddIncidence(Q, ellipse));
            ASSERT_TRUE(f.facade.AddIncidence(Q, line));
        }
        ASSERT_EQ(f.facade.ResolveConstraints(), 0);
        EXPECT_NEAR(X(Q), 0, 1e-9);
        EXPECT_NEAR(Y(Q), kMinor, 1e-9);
        ASSERT_EQ(f.facade.ResolveConstraints(), 0);
        EXPECT_NEAR(Y(Q), kMinor, 1e-9);
    }
}

} // namespace file_CorvaneConicPointsTest
