#include "engine/facade/Corvane.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymAngleValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymVertices.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace file_CorvaneMeasurementsTest {

using namespace algebra_building;

namespace
{
constexpr double kPi = 3.14159265358979323846;

double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}

// The generated name of a variable result; empty for any other expression.
std::wstring NameOf(const SymScalar& s)
{
    RValue* node = s.Node();
    if (auto* v = node ? RVVariable::From(node) : nullptr)
        return v->Name().AsString();
    return L"";
}

std::wstring Sub(const wchar_t* base, int k)
{
    return KRName(base, std::to_wstring(k)).AsString();
}

// The number an expression stands for now, recomputed from its variables.
double Recomputed(SymScalar s)
{
    s.ReevaluateReals();
    return ValueOf(s);
}

bool IsIntegerZero(const SymScalar& s)
{
    return s.Node() && s.Node()->TypeCode() == RVType::Integer && s.IsZero();
}

// Cancels every evaluation while installed.
class CancelAlways : public AlgebraCancel
{
public:
    bool ShouldCancel() const override { return true; }
};

struct MeasureTest : ::testing::Test
{
    Corvane facade;

    KRGObject Point(double x, double y) { return facade.AddPoint(Real(x), Real(y), true); }
    KRGObject Line(double a, double b, double c) { return facade.AddLine(Real(a), Real(b), Real(c), true); }
    // Objects the facade has no adder for enter the graph as the adders' objects do.
    KRGObject Add(gobject* object)
    {
        KRGObject held(object);
        EXPECT_TRUE(facade.Solver().add(object));
        object->AttachSymbolic(facade.Variables());
        return held;
    }
    KRGObject Circle(const KRGObject& centre, const KRGObject& rim)
    {
        return Add(new SymGCircle(facade.Algorithms(), centre.Get(), rim.Get()));
    }
    void Resolve() { ASSERT_EQ(facade.ResolveConstraints(), 0); }
};

// ---------------------------------------------------------------------------------------
// Distance

TEST_F(MeasureTest, FreePointsMeasureAsTheVariablesTheContextIntroduced)
{
    // The last free point added is planned first: it becomes the origin, and the others are
    // placed from it by d₀ and d₁ in the order they were added.
    const KRGObject c = Point(1, -1), b = Point(4, 5), a = Point(1, 1);
    Resolve();
    ASSERT_EQ(facade.Context().OriginPoint().Get(), a.Get());
    const SymScalar ab = facade.MeasureDistance(a, b);
    const SymScalar ac = facade.MeasureDistance(c, a);
    const SymScalar bc = facade.MeasureDistance(b, c);
    EXPECT_EQ(NameOf(ab), Sub(L"d", 0)) << Text(ab);
    EXPECT_EQ(NameOf(ac), Sub(L"d", 1)) << Text(ac);
    EXPECT_NEAR(ValueOf(ab), 5.0, 1e-12);
    EXPECT_NEAR(ValueOf(ac), 2.0, 1e-12);
    EXPECT_NEAR(Recomputed(bc), std::sqrt(45.0), 1e-9) << Text(bc);
    EXPECT_NEAR(facade.MeasureDistanceReal(b, c).value, std::sqrt(45.0), 1e-12);
}

TEST_F(MeasureTest, APointInsideACircleIsAtANegativeDistanceFromIt)
{
    const KRGObject p = Point(1, 0), rim = Point(3, 0), centre = Point(0, 0);
    const KRGObject circle = Circle(centre, rim);
    Resolve();
    for (const auto& [first, second] : {std::pair{p, circle}, std::pair{circle, p}})
    {
        SCOPED_TRACE(first == p ? "point first" : "circle first");
        const SymScalar d = facade.MeasureDistance(first, second);
        EXPECT_NEAR(Recomputed(d), -2.0, 1e-9) << Text(d);
        EXPECT_NEAR(facade.MeasureDistanceReal(first, second).value, -2.0, 1e-12);
    }
    EXPECT_NEAR(Recomputed(facade.MeasureRadius(circle)), 3.0, 1e-12);
    EXPECT_NEAR(facade.MeasureRadiusReal(circle).value, 3.0, 1e-12);
}

TEST_F(MeasureTest, ALineAndAPointMeasureAsThePointAndTheLine)
{
    const KRGObject p = Point(2, -3);
    const KRGObject line = Line(0, 1, -1);
    const KRGObject q = Point(5, 1), r = Point(1, 5);
    const KRGObject segment = facade.AddSegment(q, r, true);
    Resolve();
    for (const auto& [name, object, distance] :
         {std::tuple{"line y = 1", line, 4.0}, std::tuple{"segment x + y = 6", segment, 7.0 / std::sqrt(2.0)}})
    {
        SCOPED_TRACE(name);
        const SymScalar forward = facade.MeasureDistance(p, object);
        EXPECT_EQ(Text(forward), Text(facade.MeasureDistance(object, p)));
        EXPECT_TRUE(forward.ContainsType(RVType::Fabs)) << Text(forward);
        EXPECT_NEAR(facade.MeasureDistanceReal(object, p).value, distance, 1e-12);
        EXPECT_NEAR(facade.MeasureDistanceReal(p, object).value, distance, 1e-12);
    }
    // The segment is placed from the free points, in the frame the result pins.
    EXPECT_NEAR(Recomputed(facade.MeasureDistance(segment, p)), 7.0 / std::sqrt(2.0), 1e-9);
}

TEST_F(MeasureTest, PairsWithoutADistanceGiveTheIntegerZero)
{
    const KRGObject l1 = Line(0, 1, 0), l2 = Line(0, 1, -2);
    const KRGObject centre = Point(0, 0), rim = Point(1, 0);
    const KRGObject circle = Circle(centre, rim);
    Resolve();
    for (const auto& [first, second] : {std::pair{l1, l2}, std::pair{l1, circle}, std::pair{circle, l2},
                                        std::pair{l1, KRGObject()}, std::pair{KRGObject(), centre}})
    {
        const SymScalar d = facade.MeasureDistance(first, second);
        EXPECT_TRUE(IsIntegerZero(d)) << Text(d);
        EXPECT_EQ(facade.MeasureDistanceReal(first, second).value, 0.0);
    }
}

TEST_F(MeasureTest, AKnownDistanceFromAPointToALineIsNeverNegative)
{
    const KRGObject line = Line(0, 1, 0);
    const KRGObject p = Point(3, -2);
    // The constraint's value is stored on the other side of the line than the point stands.
    Add(new SymDistance(p.Get(), line.Get(), Real(-2), true));
    facade.ResolveConstraints();
    const SymScalar d = facade.MeasureDistance(line, p);
    EXPECT_NEAR(Recomputed(d), 2.0, 1e-12) << Text(d);
}

TEST_F(MeasureTest, PointsWithAKnownDirectionGiveTwoFormsOfOneDistance)
{
    const KRGObject a = Point(0, 0), b = Point(3, 4);
    const SymScalar theta = Var(L"t", std::atan2(4.0, 3.0));
    facade.Context().AddDirectionRelation(a, b, theta);
    const SymScalar d = facade.MeasureDistance(a, b);
    ASSERT_TRUE(d.Node());
    EXPECT_EQ(d.Node()->TypeCode(), RVType::EitherOr) << Text(d);
    EXPECT_NEAR(Recomputed(d), 5.0, 1e-12);
}

// ---------------------------------------------------------------------------------------
// Angle

TEST_F(MeasureTest, TheSidesChooseTheAngleBetweenTwoLines)
{
    const KRGObject horizontal = Line(0, 1, 0);
    const KRGObject diagonal = Line(-1 / std::sqrt(2.0), 1 / std::sqrt(2.0), 0);
    Resolve();
    struct Case
    {
        int sideA, sideB;
        double radians;
    };
    for (const Case& c :
         {Case{1, -1, kPi / 4}, Case{1, 1, 3 * kPi / 4}, Case{-1, 1, kPi / 4}, Case{-1, -1, 3 * kPi / 4}})
    {
        SCOPED_TRACE(testing::Message() << "sides " << c.sideA << ", " << c.sideB);
        const SymScalar angle = facade.MeasureAngle(horizontal, diagonal, c.sideA, c.sideB);
        EXPECT_NEAR(Recomputed(angle), c.radians, 1e-12) << Text(angle);
        EXPECT_NEAR(Recomputed(facade.MeasureAngle(horizontal, diagonal, c.sideA, c.sideB, true)),
                    c.radians * 180 / kPi, 1e-9);
        EXPECT_NEAR(facade.MeasureAngleReal(horizontal, diagonal, c.sideA, c.sideB).value, c.radians, 1e-12);
        EXPECT_NEAR(facade.MeasureAngleReal(horizontal, diagonal, c.sideA, c.sideB, true).value,
                    c.radians * 180 / kPi, 1e-9);
    }
}

TEST_F(MeasureTest, EveryAngleLiesInAHalfTurnAndOneSideFlippedGivesTheSupplement)
{
    const KRGObject p = Point(0, 0), q = Point(4, 1), r = Point(-1, 3), s = Point(2, -5);
    const std::vector<KRGObject> lines = {Line(0, 1, 0),
                                          Line(1, 0, -1),
                                          Line(-0.6, 0.8, 2),
                                          facade.AddSegment(p, q, true),
                                          facade.AddSegment(r, s, true),
                                          facade.AddVector(q, r, true),
                                          facade.AddVector(s, p, true)};
    Resolve();
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = 0; j < lines.size(); ++j)
            for (const int sideA : {1, -1})
                for (const int sideB : {1, -1})
                {
                    if (i == j)
                        continue;
                    SCOPED_TRACE(testing::Message() << i << ", " << j << " sides " << sideA << ", " << sideB);
                    const double v = Recomputed(facade.MeasureAngle(lines[i], lines[j], sideA, sideB));
                    const double numeric = facade.MeasureAngleReal(lines[i], lines[j], sideA, sideB).value;
                    const double flipped = facade.MeasureAngleReal(lines[i], lines[j], -sideA, sideB).value;
                    EXPECT_GE(v, -1e-12);
                    EXPECT_LE(v, kPi + 1e-12);
                    EXPECT_NEAR(v, numeric, 1e-9);
                    EXPECT_NEAR(numeric + flipped, kPi, 1e-9);
                }
}

// A triangle fixed by its three sides, at its place and with one corner at the coordinate
// origin: the context's angle of the triangle replaces the inverse tangent where it measures
// the angle the figure shows.
TEST_F(MeasureTest, AnAngleOfATriangleWithKnownSidesComesFromTheLawOfCosines)
{
    struct Case
    {
        const char* name;
        double x, y;
        bool lawOfCosines;
    };
    for (const Case& placed : {Case{"apart from the origin", 1, 2, true}, Case{"at the origin", 0, 0, false}})
    {
        Corvane engine;
        const auto point = [&](double x, double y) {
            return engine.AddPoint(Real(placed.x + x), Real(placed.y + y), true);
        };
        const KRGObject c = point(4, 3), b = point(5, 0), a = point(0, 0);
        const KRGObject ab = engine.AddSegment(a, b, true), ac = engine.AddSegment(a, c, true);
        for (const auto& [from, to, side] : {std::tuple{a, b, L"p"}, std::tuple{a, c, L"q"}, std::tuple{b, c, L"s"}})
            ASSERT_TRUE(engine.Solver().add(
                new SymDistance(from.Get(), to.Get(), Var(side, engine.MeasureDistanceReal(from, to).value), true)));
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        for (const auto& [sideA, sideB] : {std::pair{1, 1}, std::pair{1, -1}})
        {
            SCOPED_TRACE(testing::Message() << placed.name << ", sides " << sideA << ", " << sideB);
            const SymScalar angle = engine.MeasureAngle(ab, ac, sideA, sideB);
            EXPECT_EQ(angle.ContainsType(RVType::ACos), placed.lawOfCosines) << Text(angle);
            if (!placed.lawOfCosines)
                continue;
            EXPECT_FALSE(angle.ContainsType(RVType::ATan2)) << Text(angle);
            for (const wchar_t* side : {L"p", L"q", L"s"})
                EXPECT_TRUE(angle.Contains(Var(side), true)) << Text(angle);
            EXPECT_NEAR(Recomputed(angle), engine.MeasureAngleReal(ab, ac, sideA, sideB).value, 1e-9);
        }
    }
}

TEST_F(MeasureTest, AnglesOfOtherObjectsGiveTheIntegerZero)
{
    const KRGObject p = Point(1, 2);
    const KRGObject line = Line(0, 1, 0);
    Resolve();
    EXPECT_TRUE(IsIntegerZero(facade.MeasureAngle(p, line, 1, 1)));
    EXPECT_TRUE(IsIntegerZero(facade.MeasureAngle(line, KRGObject(), 1, 1)));
    EXPECT_EQ(facade.MeasureAngleReal(line, p, 1, 1).value, 0.0);
}

// An angle constraint between two lines: the angle engine answers its value.
struct AngleValueTest : MeasureTest
{
    KRGObject first = Line(0, 1, 0);
    KRGObject second = Line(-0.6, 0.8, 0);

    SymScalar Measure(const SymScalar& value)
    {
        Add(new SymAngle(first.Get(), second.Get(), SymAngleValue(value, false, false), 1, -1));
        facade.ResolveConstraints();
        return facade.MeasureAngle(first, second, 1, -1);
    }
};

TEST_F(AngleValueTest, TheAngleEngineAnswersAConstrainedAngle)
{
    const SymScalar angle = Measure(Var(L"w", 0.5));
    EXPECT_EQ(Text(angle), L"w");
    EXPECT_NEAR(Recomputed(angle), facade.MeasureAngleReal(first, second, 1, -1).value, 1e-9);
}

TEST_F(AngleValueTest, AnInfiniteAngleIsLeftAsItIs)
{
    const SymScalar infinite = Int(-1) / Int(0);
    ASSERT_NE(infinite.CachedValue().kind, KRReal::Finite);
    const SymScalar angle = Measure(infinite);
    EXPECT_LT(angle.NodeCount(), 50) << Text(angle);
}

TEST_F(AngleValueTest, AHugeAngleIsReducedInOneTerm)
{
    const SymScalar angle = Measure(Real(1e9));
    EXPECT_LT(angle.NodeCount(), 50) << Text(angle);
    EXPECT_GE(Recomputed(angle), -1e-6);
    EXPECT_LE(Recomputed(angle), kPi + 1e-6);
}

TEST_F(MeasureTest, ACancelPassesThroughAnAngleMeasurementAndReleasesTheAngleEngine)
{
    const KRGObject a = Line(0, 1, 0), b = Line(1, 1, -3);
    Resolve();
    const auto countA = a->GetRefCount();
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new CancelAlways));
    EXPECT_THROW(facade.MeasureAngle(a, b, 1, 1), AlgebraCancel::Exception);
    ClearAlgebraCancel();
    EXPECT_EQ(a->GetRefCount(), countA);
    EXPECT_NEAR(Recomputed(facade.MeasureAngle(a, b, 1, -1)), kPi / 4, 1e-12);
}

// ---------------------------------------------------------------------------------------
// Slope, direction and coordinates

TEST_F(MeasureTest, SlopeAndDirectionFollowTheNormal)
{
    struct Case
    {
        const char* name;
        double a, b;
        double slope;
        double direction;
    };
    for (const Case& c : {Case{"normal (2, -1)", 2, -1, 2.0, kPi + std::atan(2.0)},
                          Case{"normal (0, 1)", 0, 1, 0.0, 0.0},
                          Case{"normal (1, 0)", 1, 0, NAN, 1.5 * kPi},
                          Case{"normal (-1, 0)", -1, 0, NAN, 0.5 * kPi}})
    {
        SCOPED_TRACE(c.name);
        const KRGObject line = Line(c.a, c.b, 1);
        Resolve();
        if (!std::isnan(c.slope))
        {
            EXPECT_NEAR(Recomputed(facade.MeasureSlope(line)), c.slope, 1e-12);
        }
        const SymScalar direction = facade.MeasureDirection(line, false);
        EXPECT_NEAR(Recomputed(direction), c.direction, 1e-12) << Text(direction);
        EXPECT_NEAR(Recomputed(facade.MeasureDirection(line, true)), c.direction * 180 / kPi, 1e-9);
        EXPECT_NEAR(facade.MeasureDirectionReal(line, false).value, c.direction, 1e-12);
        EXPECT_NEAR(facade.MeasureDirectionReal(line, true).value, c.direction * 180 / kPi, 1e-9);
    }
}

TEST_F(MeasureTest, ADirectionConstraintGivesTheSlopeOrTheDirectionInItsOwnForm)
{
    const KRGObject byAngle = Line(-std::sin(0.5), std::cos(0.5), 1);
    const KRGObject bySlope = Line(-2 / std::sqrt(5.0), 1 / std::sqrt(5.0), 1);
    const SymScalar angle = Var(L"w", 0.5), slope = Var(L"m", 2);
    Add(new SymDirection(byAngle.Get(), SymAngleValue(angle, false, false)));
    Add(new SymDirection(bySlope.Get(), slope, s_vector(1, 2).normalized()));
    facade.ResolveConstraints();
    EXPECT_EQ(Text(facade.MeasureDirection(byAngle, false)), L"w");
    EXPECT_EQ(Text(facade.MeasureSlope(bySlope)), L"m");
    EXPECT_NEAR(Recomputed(facade.MeasureDirection(byAngle, true)), facade.MeasureDirectionReal(byAngle, true).value,
                1e-9);
    // Each form answers only its own measurement; the other is computed from the line.
    EXPECT_NE(Text(facade.MeasureSlope(byAngle)), L"w");
    EXPECT_NE(Text(facade.MeasureDirection(bySlope, false)), L"m");
    EXPECT_NEAR(Recomputed(facade.MeasureDirection(bySlope, false)), std::atan(2.0), 1e-9);
}

TEST_F(MeasureTest, CoordinatesOfPointsAndVectorsOnlyAreWritten)
{
    const KRGObject p = Point(2, -1), q = Point(5, 3);
    const KRGObject vector = facade.AddVector(p, q, true);
    const KRGObject line = Line(0, 1, 0);
    Resolve();
    SymScalar x, y;
    facade.MeasureCoordinates(q, x, y);
    EXPECT_NEAR(Recomputed(x), 5.0, 1e-12);
    EXPECT_NEAR(Recomputed(y), 3.0, 1e-12);
    facade.MeasureCoordinates(vector, x, y);
    EXPECT_NEAR(Recomputed(x), 3.0, 1e-12) << Text(x);
    EXPECT_NEAR(Recomputed(y), 4.0, 1e-12) << Text(y);
    SymScalar untouchedX = Var(L"a", 1), untouchedY = Var(L"b", 2);
    facade.MeasureCoordinates(line, untouchedX, untouchedY);
    EXPECT_EQ(Text(untouchedX), L"a");
    EXPECT_EQ(Text(untouchedY), L"b");
    EXPECT_TRUE(IsIntegerZero(facade.MeasureSlope(p)));
    EXPECT_TRUE(IsIntegerZero(facade.MeasureDirection(p, false)));
}

// ---------------------------------------------------------------------------------------
// Perimeter, arc length and area

TEST_F(MeasureTest, ACircleStoredByItsAreaHasTheMatchingPerimeter)
{
    const KRGObject centre = Point(0, 0), rim = Point(3, 0);
    const KRGObject circle = Circle(centre, rim);
    Resolve();
    EXPECT_NEAR(Recomputed(facade.MeasurePerimeter(circle)), 6 * kPi, 1e-9);
    EXPECT_NEAR(Recomputed(facade.MeasureArea(circle)), 9 * kPi, 1e-9);
    auto* part = dynamic_cast<SymBasicGeomObj*>(circle.Get());
    part->SetRadius(SymScalar(9) * MakePi(), circle_size::Area);
    const SymScalar perimeter = facade.MeasurePerimeter(circle);
    EXPECT_NEAR(Recomputed(perimeter), 6 * kPi, 1e-9) << Text(perimeter);
    EXPECT_NEAR(facade.MeasurePerimeterReal(circle).value, 6 * kPi, 1e-9);
    EXPECT_NEAR(facade.MeasureAreaReal(circle).value, 9 * kPi, 1e-9);
    EXPECT_NEAR(Recomputed(facade.MeasureRadius(circle)), 3.0, 1e-9);
}

TEST_F(MeasureTest, AnEllipseHasTheAreaOfItsAxes)
{
    const KRGObject f1 = Point(-3, 0), f2 = Point(3, 0), on = Point(5, 0);
    const KRGObject ellipse = Add(new SymGCentralConic(facade.Algorithms(), f1.Get(), f2.Get(), on.Get(), 0));
    Resolve();
    const SymScalar area = facade.MeasureArea(ellipse);
    EXPECT_NEAR(Recomputed(area), 20 * kPi, 1e-9) << Text(area);
    EXPECT_NEAR(facade.MeasureAreaReal(ellipse).value, 20 * kPi, 1e-9);
    EXPECT_TRUE(IsIntegerZero(facade.MeasurePerimeter(ellipse)));
}

TEST_F(MeasureTest, ARegularHexagonHasPerimeterAndAreaOfItsCircumradius)
{
    const KRGObject centre = Point(0, 0), corner = Point(2, 0);
    const KRGObject hexagon = Add(new SymGNgon(facade.Algorithms(), centre.Get(), corner.Get(), SymScalar(6)));
    facade.ResolveConstraints();
    const SymScalar perimeter = facade.MeasurePerimeter(hexagon);
    const SymScalar area = facade.MeasureArea(hexagon);
    EXPECT_NEAR(Recomputed(perimeter), 12.0, 1e-9) << Text(perimeter);
    EXPECT_NEAR(Recomputed(area), 6 * std::sqrt(3.0), 1e-9) << Text(area);
    EXPECT_NEAR(facade.MeasurePerimeterReal(hexagon).value, 12.0, 1e-9);
    EXPECT_NEAR(facade.MeasureAreaReal(hexagon).value, 6 * std::sqrt(3.0), 1e-9);
}

TEST_F(MeasureTest, APolygonHasAPositiveAreaEitherWayRound)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0), c = Point(0, 3);
    for (const auto& [name, chain] : {std::pair{"counter-clockwise", std::vector<KRGObject>{a, b, c}},
                                      std::pair{"clockwise", std::vector<KRGObject>{a, c, b}}})
    {
        SCOPED_TRACE(name);
        auto* polygon = new SymGCurvilinearPolygon(facade.Algorithms());
        const KRGObject held = Add(polygon);
        for (std::size_t k = 0; k < chain.size(); ++k)
        {
            auto* from = dynamic_cast<gpoint*>(chain[k].Get());
            auto* to = dynamic_cast<gpoint*>(chain[(k + 1) % chain.size()].Get());
            const KRGObject side(polygon->make_side(from, to, true));
            polygon->sides.append(side.Get());
        }
        const SymScalar area = facade.MeasureArea(held);
        EXPECT_NEAR(Recomputed(area), 6.0, 1e-9) << Text(area);
        EXPECT_NEAR(facade.MeasureAreaReal(held).value, 6.0, 1e-9);
        EXPECT_NEAR(Recomputed(facade.MeasurePerimeter(held)), 12.0, 1e-9);
        EXPECT_NEAR(facade.MeasurePerimeterReal(held).value, 12.0, 1e-9);
    }
}

TEST_F(MeasureTest, AnArcHasItsExactLengthAndAnotherApproximationNone)
{
    const KRGObject centre = Point(0, 0), rim = Point(3, 0);
    const KRGObject circle = Circle(centre, rim);
    for (const bool arc : {true, false})
    {
        SCOPED_TRACE(arc ? "arc" : "approximation");
        auto* approximation = new SymGCurveApproximation(facade.Algorithms(), circle.Get(), SymScalar(2), false, arc);
        const KRGObject held = Add(approximation);
        approximation->SetStartParameter(SymScalar(0));
        approximation->SetEndParameter(SymScalar(2) * MakePi() / SymScalar(3));
        const KRGObject start = Point(3, 0), end = Point(3 * std::cos(2 * kPi / 3), 3 * std::sin(2 * kPi / 3));
        Add(new gcurve_approximation_point(start.Get(), approximation, 0));
        Add(new gcurve_approximation_point(end.Get(), approximation, 1));
        approximation->SetHighestIndices(1, 1);
        const SymScalar length = facade.MeasureArcDistance(held);
        if (arc)
        {
            EXPECT_NEAR(Recomputed(length), 2 * kPi, 1e-9) << Text(length);
            EXPECT_NEAR(facade.MeasureArcDistanceReal(held).value, 2 * kPi, 1e-9);
        }
        else
        {
            EXPECT_TRUE(IsIntegerZero(length)) << Text(length);
            EXPECT_EQ(facade.MeasureArcDistanceReal(held).value, 0.0);
        }
    }
}

// The numeric measurements read the number of the exact one without its definitions
// evaluated: the same double, to the last bit, for objects whose results name intermediate
// variables (the ellipse's semi-axes, the hexagon's circumradius) and for those that do not.
TEST_F(MeasureTest, ANumericPerimeterArcLengthOrAreaIsTheNumberOfTheExactOne)
{
    const KRGObject centre = Point(0.5, -1), rim = Point(3.25, 0.75);
    const KRGObject circle = Circle(centre, rim);
    const KRGObject f1 = Point(-2.5, 0.5), f2 = Point(3, -0.25), on = Point(4.5, 1.5);
    const KRGObject ellipse = Add(new SymGCentralConic(facade.Algorithms(), f1.Get(), f2.Get(), on.Get(), 0));
    const KRGObject hexagon = Add(new SymGNgon(facade.Algorithms(), centre.Get(), on.Get(), SymScalar(6)));
    Resolve();
    auto* approximation = new SymGCurveApproximation(facade.Algorithms(), circle.Get(), SymScalar(2), false, true);
    const KRGObject arc = Add(approximation);
    approximation->SetStartParameter(SymScalar(0));
    approximation->SetEndParameter(SymScalar(3) * MakePi() / SymScalar(4));
    const double r = std::hypot(2.75, 1.75);
    const KRGObject start = Point(0.5 + r, -1), end = Point(0.5 - r / std::sqrt(2.0), -1 + r / std::sqrt(2.0));
    Add(new gcurve_approximation_point(start.Get(), approximation, 0));
    Add(new gcurve_approximation_point(end.Get(), approximation, 1));
    approximation->SetHighestIndices(1, 1);
    const auto same = [](const SymScalar& exact, const KRReal& numeric) {
        return exact.CachedValue().kind == numeric.kind &&
               std::bit_cast<std::uint64_t>(exact.CachedValue().value) == std::bit_cast<std::uint64_t>(numeric.value);
    };
    for (const auto& [name, object] :
         {std::pair{"circle", circle}, std::pair{"ellipse", ellipse}, std::pair{"hexagon", hexagon}})
    {
        SCOPED_TRACE(name);
        const SymScalar area = facade.MeasureArea(object);
        EXPECT_TRUE(same(area, facade.MeasureAreaReal(object))) << Text(area);
        const SymScalar perimeter = facade.MeasurePerimeter(object);
        EXPECT_TRUE(same(perimeter, facade.MeasurePerimeterReal(object))) << Text(perimeter);
    }
    const SymScalar length = facade.MeasureArcDistance(arc);
    EXPECT_NEAR(Recomputed(length), 0.75 * kPi * r, 1e-9) << Text(length);
    EXPECT_TRUE(same(length, facade.MeasureArcDistanceReal(arc))) << Text(length);
}

TEST_F(MeasureTest, UnsupportedObjectsHaveNoPerimeterArcLengthOrArea)
{
    const KRGObject p = Point(0, 0);
    const KRGObject line = Line(0, 1, 0);
    Resolve();
    for (const KRGObject& object : {p, line, KRGObject()})
    {
        EXPECT_TRUE(IsIntegerZero(facade.MeasurePerimeter(object)));
        EXPECT_TRUE(IsIntegerZero(facade.MeasureArea(object)));
        EXPECT_TRUE(IsIntegerZero(facade.MeasureArcDistance(object)));
        EXPECT_EQ(facade.MeasureAreaReal(object).value, 0.0);
        EXPECT_TRUE(IsIntegerZero(facade.MeasureRadius(object)));
        EXPECT_EQ(facade.MeasureRadiusReal(object).value, 0.0);
    }
}

// ---------------------------------------------------------------------------------------
// Finished results

TEST_F(MeasureTest, AResultSharesNoNodeWithTheFigure)
{
    const KRGObject c = Point(1, -1), b = Point(4, 5), a = Point(1, 1);
    Resolve();
    const SymScalar bc = facade.MeasureDistance(b, c);
    const SymPoint position = dynamic_cast<SymBasicGeomObj*>(b.Get())->GetPoint();
    SymScalarList inResult, inFigure;
    bc.DeepVarList(inResult, true);
    position.GetX().DeepVarList(inFigure, true);
    ASSERT_GT(inResult.Count(), 0);
    for (const SymScalar& v : inResult)
        for (const SymScalar& w : inFigure)
            EXPECT_NE(v.Node(), w.Node()) << Text(v);
}

} // namespace

}  // namespace file_CorvaneMeasurementsTest
