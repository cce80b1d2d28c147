// Measurements after a resolve moved the figure: every numeric form agrees with the numbers
// computed here from the resolved coordinates, not with the figure as it was drawn.

#include "engine/facade/Corvane.h"

#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace file_CorvaneSolvedMeasuresTest {

using namespace algebra_building;

namespace
{
double X(const KRGObject& p) { return p->point().x.value; }
double Y(const KRGObject& p) { return p->point().y.value; }

double Perimeter(const std::vector<KRGObject>& corners)
{
    double sum = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        const KRGObject& p = corners[i];
        const KRGObject& q = corners[(i + 1) % corners.size()];
        sum += std::hypot(X(q) - X(p), Y(q) - Y(p));
    }
    return sum;
}

double Area(const std::vector<KRGObject>& corners)
{
    double twice = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        const KRGObject& p = corners[i];
        const KRGObject& q = corners[(i + 1) % corners.size()];
        twice += X(p) * Y(q) - X(q) * Y(p);
    }
    return std::fabs(twice) / 2;
}
} // namespace

TEST(SolvedMeasures, APolygonsPerimeterIsThatOfTheSolvedFigure)
{
    // A square of side 4 from sides, distances and right angles, drawn about 3 by 3; the
    // polygon made before or after the constraints.
    for (const bool polygonFirst : {true, false})
    {
        SCOPED_TRACE(polygonFirst ? "polygon first" : "polygon last");
        Corvane f;
        const std::vector<KRGObject> corners = {f.AddPoint(Real(0.1), Real(0.05), true),
                                                f.AddPoint(Real(2.9), Real(0.1), true),
                                                f.AddPoint(Real(3.1), Real(3.2), true),
                                                f.AddPoint(Real(0.2), Real(2.8), true)};
        bool added = false;
        KRGObject polygon;
        if (polygonFirst)
            polygon = f.AddPolygonFromPoints(corners, added);
        const KRGObject& A = corners[0];
        const KRGObject& B = corners[1];
        const KRGObject& C = corners[2];
        const KRGObject& D = corners[3];
        const KRGObject ab = f.AddSegment(A, B, false), bc = f.AddSegment(B, C, false);
        const KRGObject cd = f.AddSegment(C, D, false);
        f.AddSegment(D, A, false);
        f.AddDistance(A, B, Int(4));
        f.AddPerpendicularConstraint(ab, bc);
        f.AddDistance(B, C, Int(4));
        f.AddPerpendicularConstraint(bc, cd);
        f.AddDistance(C, D, Int(4));
        if (!polygonFirst)
            polygon = f.AddPolygonFromPoints(corners, added);
        ASSERT_TRUE(added);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        // The figure moved away from the drawing.
        ASSERT_GT(Perimeter(corners), 14);
        EXPECT_NEAR(f.MeasurePerimeterReal(polygon).value, Perimeter(corners), 1e-9);
        EXPECT_NEAR(f.MeasureAreaReal(polygon).value, Area(corners), 1e-9);
        SymScalar symbolic = f.MeasurePerimeter(polygon);
        EXPECT_NEAR(symbolic.CachedValue().value, Perimeter(corners), 1e-9);
    }
}

} // namespace file_CorvaneSolvedMeasuresTest
