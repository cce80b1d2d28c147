// Points placed on conics through the facade, against the conics' own geometry computed here:
// where a line crosses an ellipse, the crossing on the drawn side; a point at a given distance
// from a focus, on the conic and on the half of it where it was drawn.

#include "engine/facade/Corvane.h"

#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

TEST(ConicPoints, ALineCrossingAnEllipseKeepsTheDrawnCrossingBeforeTheEllipseWasFirstBuilt)
{
    // The same ellipse moved to the centre (10, 5), so that the drawn point's side cannot be
    // read from a conic that has no value yet; the point drawn near either crossing.
    for (int variant = 0; variant < 4; ++variant)
    {
        const bool facingLeft = (variant & 1) != 0;
        const bool below = (variant & 2) != 0;
        SCOPED_TRACE(testing::Message() << (facingLeft ? "line drawn facing left" : "line drawn facing right")
                                        << (below ? ", drawn below" : ", drawn above"));
        Figure f;
        const KRGObject F1 = f.Pinned(7, 5), F2 = f.Pinned(13, 5), T = f.Pinned(12, 7);
        const KRGObject ellipse = f.facade.AddCentralConic(F1, F2, T, 0, true);
        const double sense = facingLeft ? -1 : 1;
        const KRGObject line = f.facade.AddLine(Real(sense), Real(0.02), Real(-10.05 * sense), true);
        ASSERT_TRUE(f.facade.AddPerpendicularBisector(F1, F2, line));
        const KRGObject Q = f.Point(10.1, below ? 2.7 : 7.3);
        ASSERT_TRUE(f.facade.AddIncidence(Q, ellipse));
        ASSERT_TRUE(f.facade.AddIncidence(Q, line));
        ASSERT_EQ(f.facade.ResolveConstraints(), 0);
        EXPECT_NEAR(X(Q), 10, 1e-9);
        EXPECT_NEAR(Y(Q), below ? 5 - kMinor : 5 + kMinor, 1e-9);
    }
}

TEST(ConicPoints, ALineCrossingAParabolaOrAHyperbolaKeepsTheDrawnCrossing)
{
    // The parabola x^2 = 4y crossed by y = 2 at (+-2 sqrt 2, 2); the hyperbola of foci
    // (-3, 0), (3, 0) through (4, 1), x^2/8 - y^2 = 1, crossed by x = 4 at (4, +-1). Each line
    // is the perpendicular bisector of two pinned points, drawn facing either way.
    struct Case
    {
        const char* name;
        bool parabola;
        double drawnX, drawnY;
        double x, y;
    };
    const Case cases[] = {
        {"parabola, right", true, 2.7, 2.1, 2 * std::sqrt(2.0), 2},
        {"parabola, left", true, -2.7, 2.1, -2 * std::sqrt(2.0), 2},
        {"hyperbola, above", false, 4.1, 0.9, 4, 1},
        {"hyperbola, below", false, 4.1, -0.9, 4, -1},
    };
    for (const Case& c : cases)
    {
        for (const bool facingBack : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.name << (facingBack ? ", line facing back" : ""));
            Figure f;
            KRGObject conic, line;
            const double sense = facingBack ? -1 : 1;
            if (c.parabola)
            {
                const KRGObject V = f.Pinned(0, 0), F = f.Pinned(0, 1);
                conic = f.facade.AddParabola(F, V, true);
                line = f.facade.AddLine(Real(0.02 * sense), Real(sense), Real(-2.05 * sense), true);
                ASSERT_TRUE(f.facade.AddPerpendicularBisector(f.Pinned(0, 1), f.Pinned(0, 3), line));
            }
            else
            {
                const KRGObject F1 = f.Pinned(-3, 0), F2 = f.Pinned(3, 0), T = f.Pinned(4, 1);
                conic = f.facade.AddCentralConic(F1, F2, T, 1, true);
                line = f.facade.AddLine(Real(sense), Real(0.02 * sense), Real(-4.05 * sense), true);
                ASSERT_TRUE(f.facade.AddPerpendicularBisector(f.Pinned(3, 0), f.Pinned(5, 0), line));
            }
            const KRGObject Q = f.Point(c.drawnX, c.drawnY);
            ASSERT_TRUE(f.facade.AddIncidence(Q, conic));
            ASSERT_TRUE(f.facade.AddIncidence(Q, line));
            ASSERT_EQ(f.facade.ResolveConstraints(), 0);
            EXPECT_NEAR(X(Q), c.x, 1e-9);
            EXPECT_NEAR(Y(Q), c.y, 1e-9);
        }
    }
}

TEST(ConicPoints, APointAtAFocalDistanceLiesOnTheParabolaWhereItWasDrawn)
{
    // Vertex (0, 0) and focus (0, 1): x^2 = 4y, and the focal distance is y + 1.
    struct Case
    {
        const char* name;
        bool variables;
        double drawnX;
    };
    const Case cases[] = {
        {"numbers, drawn right", false, 2.87},
        {"numbers, drawn left", false, -2.87},
        {"variables, drawn right", true, 2.87},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure f;
        const KRGObject V = f.Point(0, 0), F = f.Point(0, 1);
        ASSERT_TRUE(f.facade.AddCoordinates(V, c.variables ? SymScalar(L"p", 0, false) : Int(0), Int(0)));
        ASSERT_TRUE(f.facade.AddCoordinates(F, Int(0), Int(1)));
        const KRGObject parabola = f.facade.AddParabola(F, V, true);
        const KRGObject Q = f.Point(c.drawnX, 1.95);
        ASSERT_TRUE(f.facade.AddIncidence(Q, parabola));
        ASSERT_TRUE(f.facade.AddDistance(Q, F, c.variables ? SymScalar(L"r", 3, false) : Int(3)));
        ASSERT_EQ(f.facade.ResolveConstraints(), 0);
        // With variables the distance is the one drawn, which the variable took.
        const double r = c.variables ? std::hypot(2.87, 0.95) : 3;
        EXPECT_NEAR(Distance(Q, F), r, 1e-9);
        EXPECT_NEAR(Y(Q), r - 1, 1e-9);
        EXPECT_NEAR(X(Q), (c.drawnX > 0 ? 2 : -2) * std::sqrt(r - 1), 1e-9);
        // A second resolve with nothing changed leaves it there.
        ASSERT_EQ(f.facade.ResolveConstraints(), 0);
        EXPECT_NEAR(X(Q), (c.drawnX > 0 ? 2 : -2) * std::sqrt(r - 1), 1e-9);
        EXPECT_NEAR(Y(Q), r - 1, 1e-9);
        if (!c.variables)
        {
            // In closed form: (2 sqrt 2, 2).
            SymScalar x, y;
            f.facade.MeasureCoordinates(Q, x, y);
            x.ReevaluateReals();
            y.ReevaluateReals();
            EXPECT_NEAR(x.CachedValue().value, (c.drawnX > 0 ? 2 : -2) * std::sqrt(2.0), 1e-12);
            EXPECT_NEAR(y.CachedValue().value, 2, 1e-12);
        }
    }
}

TEST(ConicPoints, APointAtAFocalDistanceLiesOnACentralConic)
{
    // Foci (-3, 0) and (3, 0): the ellipse through (2, 2), the hyperbola through (4, 1).
    struct Case
    {
        const char* name;
        int kind;
        double throughX, throughY;
        double drawnX, drawnY;
        bool fromSecondFocus;
        double r;
    };
    const Case cases[] = {
        {"ellipse, near focus", 0, 2, 2, 2.5, 1.8, true, 2.5},
        {"ellipse, far focus", 0, 2, 2, 2.5, -1.8, false, 5.0},
        {"hyperbola, near branch", 1, 4, 1, 4.5, 2.5, true, 3.0},
        {"hyperbola, far branch", 1, 4, 1, -4.5, -2.5, true, 8.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure f;
        const KRGObject F1 = f.Pinned(-3, 0), F2 = f.Pinned(3, 0), T = f.Pinned(c.throughX, c.throughY);
        const KRGObject conic = f.facade.AddCentralConic(F1, F2, T, c.kind, true);
        const KRGObject Q = f.Point(c.drawnX, c.drawnY);
        const KRGObject focus = c.fromSecondFocus ? F2 : F1;
        ASSERT_TRUE(f.facade.AddIncidence(Q, conic));
        ASSERT_TRUE(f.facade.AddDistance(Q, focus, Real(c.r)));
        ASSERT_EQ(f.facade.ResolveConstraints(), 0);
        EXPECT_NEAR(Distance(Q, focus), c.r, 1e-9);
        // On the conic: the focal distances' sum (ellipse) or difference (hyperbola) is the
        // one of the point it was drawn through.
        const double d1 = Distance(Q, F1), d2 = Distance(Q, F2), t1 = Distance(T, F1), t2 = Distance(T, F2);
        if (c.kind == 0)
        {
            EXPECT_NEAR(d1 + d2, t1 + t2, 1e-9);
        }
        else
        {
            EXPECT_NEAR(std::fabs(d1 - d2), std::fabs(t1 - t2), 1e-9);
        }
        // Where it was drawn: the same side of the focal axis and the same side of the centre.
        EXPECT_GT(Y(Q) * c.drawnY, 0);
        EXPECT_GT(X(Q) * c.drawnX, 0);
    }
}

} // namespace file_CorvaneConicPointsTest
