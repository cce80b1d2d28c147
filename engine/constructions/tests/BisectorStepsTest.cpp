#include "CircStepFigures.h"
#include "TransformStepDoubles.h"

#include "engine/constructions/BisectorSteps.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_BisectorStepsTest {

using namespace circ_figures;
using namespace transform_step_doubles;
using algebra_building::Text;

namespace {

constexpr double Pi = std::numbers::pi;
const double Root2 = std::sqrt(0.5);

// ---------------------------------------------------------------------------------------
// Numeric bisectors

TEST(PerpendicularBisectorStep, ApartAndCoincidentPoints)
{
    struct Case
    {
        const char* name;
        double ax, ay, bx, by;
        double a, b, c;
    } cases[] = {
        {"(0, 0) and (4, 0)", 0, 0, 4, 0, 1, 0, -2},
        {"(4, 0) and (0, 0) turns the normal", 4, 0, 0, 0, -1, 0, 2},
        // The target's normal (0, 1) through the point.
        {"coincident", 3, 5, 3, 5, 0, 1, -5},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        KRGObject a = Point(test.ax, test.ay), b = Point(test.bx, test.by), line = Line(0, 1, 7);
        construct_perpendicular_bisector step(a.Get(), b.Get(), line.Get());
        RunPass(step);
        EXPECT_TRUE(step.solved);
        ExpectLine(line->line(), test.a, test.b, test.c);
        EXPECT_TRUE(IsValid(line));
    }
}

TEST(PerpendicularBisectorStep, WaitsForBothPoints)
{
    KRGObject a = Point(0, 0), b = Point(4, 0), line = Line(0, 1, 7);
    construct_perpendicular_bisector step(a.Get(), b.Get(), line.Get());
    clear_valid_value(a.Get());
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(line));
    ExpectLine(line->line(), 0, 1, 7);
}

TEST(AngleBisectorStep, TheAxesBisectorRunsIntoTheAngleWhicheverWayTheTargetWasDrawn)
{
    // The x axis (normal (0, 1), running along (1, 0)) and the y axis (normal (1, 0), running
    // along (0, -1)), both on the side +1: the angle between (1, 0) and the second line's way
    // reversed, (0, 1), is halved by the way (1, 1) from the origin, whose normal is
    // (-1, 1)/sqrt 2, however the target was drawn.
    struct Case
    {
        const char* name;
        double tx, ty;
    } cases[] = {
        {"target drawn along", 1, -1},
        {"target drawn against", -1, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        KRGObject xAxis = Line(0, 1, 0), yAxis = Line(1, 0, 0), target = Line(test.tx, test.ty, 3);
        construct_angle_bisector_mid_line step(xAxis.Get(), yAxis.Get(), 1, 1, target.Get());
        EXPECT_EQ(step.sign, 1);
        RunPass(step);
        ExpectLine(target->line(), -Root2, Root2, 0);
        // Turning the y axis keeps the orientation the step recorded when it was made.
        static_cast<gline&>(*yAxis).SetLine(s_line(std::cos(0.2), std::sin(0.2), 0));
        RunPass(step);
        EXPECT_GT(target->line().normal.y.value, 0.0);
    }
    // The other side of the second line: the angle between (1, 0) and (0, -1), halved by the
    // way (1, -1), whose normal is (1, 1)/sqrt 2.
    KRGObject xAxis = Line(0, 1, 0), yAxis = Line(1, 0, 0), target = Line(1, 1, 3);
    construct_angle_bisector_mid_line step(xAxis.Get(), yAxis.Get(), 1, -1, target.Get());
    RunPass(step);
    ExpectLine(target->line(), Root2, Root2, 0);
}

TEST(AngleBisectorStep, ParallelLinesInvalidateAndTheTargetKeepsItsLine)
{
    struct Case
    {
        const char* name;
        double b2;
    } cases[] = {{"opposite normals", -1}, {"equal normals", 1}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        KRGObject first = Line(0, 1, 0), second = Line(0, test.b2, 2), target = Line(1, 0, -4);
        construct_angle_bisector_mid_line step(first.Get(), second.Get(), 1, 1, target.Get());
        RunPass(step);
        EXPECT_FALSE(step.solved);
        EXPECT_TRUE(IsInvalid(target));
        ExpectLine(target->line(), 1, 0, -4);
    }
}

// ---------------------------------------------------------------------------------------
// Symbolic bisectors

TEST(SymBisectorDirection, PolarAnglesAcrossTheCutGetPi)
{
    const double deg = Pi / 180;
    const SymVector v1(new SymPolarVector(SymScalar(1), Variable(L"a", KRReal(170 * deg))));
    const SymVector v2(new SymPolarVector(SymScalar(1), Variable(L"b", KRReal(-170 * deg))));
    const SymVector d = SymGeometryAlgorithms::BisectorDirection(v1, v2);
    ASSERT_EQ(d.Representation().Kind(), SymVectorKind::Polar);
    EXPECT_NEAR(d.Angle().CachedValue().value, Pi, 1e-12);
    EXPECT_TRUE(d.Length().IsOne());

    const SymVector near1(new SymPolarVector(SymScalar(1), Variable(L"a", KRReal(10 * deg))));
    const SymVector near2(new SymPolarVector(SymScalar(1), Variable(L"b", KRReal(50 * deg))));
    EXPECT_NEAR(SymGeometryAlgorithms::BisectorDirection(near1, near2).Angle().CachedValue().value, 30 * deg, 1e-12);
}

TEST(SymBisectorDirection, OtherVectorsAreNormalisedAndAdded)
{
    const SymVector u(Variable(L"p", KRReal(2.0)), SymScalar(0));
    const SymVector v(SymScalar(0), Variable(L"q", KRReal(3.0)));
    const SymVector d = SymGeometryAlgorithms::BisectorDirection(u, v);
    EXPECT_NEAR(d.GetX().CachedValue().value, 1.0, 1e-12);
    EXPECT_NEAR(d.GetY().CachedValue().value, 1.0, 1e-12);
    EXPECT_EQ(Text(u.GetX()), L"p") << "the arguments are copies";
}

TEST(SymPerpendicularBisectorStep, NormalFromAToBThroughTheMidpoint)
{
    SymImageFigure figure;
    KRGObject a = Point(0, 0), b = Point(4, 0), line = Line(0, 1, 7);
    figure.HoldPoint(a, L"ax", L"ay");
    figure.HoldPoint(b, L"bx", L"by");
    ImageHolderDouble& written = figure.Hold(line);
    line->set_plan_flag(plan_flag::Recomputed, false);
    SymConstructPerpendicularBisector step(&figure.algorithms, a.Get(), b.Get(), line.Get());
    RunPass(step);
    EXPECT_EQ(written.kind, 7);
    EXPECT_NEAR(written.line.GetA().CachedValue().value, 4.0, 1e-12);
    EXPECT_NEAR(written.line.GetC().CachedValue().value, -8.0, 1e-12);
    EXPECT_TRUE(IsRecomputed(line));
}

TEST(SymAngleBisectorStep, SegmentsSharingARecomputedEndPassThroughIt)
{
    SymImageFigure figure;
    KRGObject corner = Point(1, 1), p = Point(5, 1), q = Point(1, 4);
    figure.HoldPoint(corner, L"ex", L"ey");
    figure.HoldPoint(p, L"px", L"py");
    figure.HoldPoint(q, L"qx", L"qy");
    KRGObject first(new gsegment(corner.Get(), p.Get())), second(new gsegment(q.Get(), corner.Get()));
    // The segments' lines: y = 1 (normal (0, 1)) and x = 1 (normal (1, 0) after the turn).
    figure.Hold(first).SetLine(SymLine(SymScalar(0), SymScalar(1), -Variable(L"ey", KRReal(1.0)), true));
    figure.Hold(second).SetLine(SymLine(SymScalar(1), SymScalar(0), -Variable(L"ex", KRReal(1.0)), true));
    KRGObject target = Line(-1, 1, 0);
    ImageHolderDouble& written = figure.Hold(target);
    corner->set_plan_flag(plan_flag::Recomputed, true);
    const int o1 = first->line().normal.y.value > 0 ? 1 : -1;
    const int o2 = second->line().normal.x.value > 0 ? 1 : -1;
    SymConstructAngleBisectorMidLine step(&figure.algorithms, first.Get(), second.Get(), o1, o2, target.Get());
    RunPass(step);
    ASSERT_TRUE(step.solved);
    // No intersection: the context names no determinant, and c is built from the corner.
    const std::wstring c = Text(written.line.GetC());
    EXPECT_NE(c.find(L"ex"), std::wstring::npos);
    EXPECT_NE(c.find(L"ey"), std::wstring::npos);
    EXPECT_EQ(c.find(L"px"), std::wstring::npos);
    EXPECT_EQ(figure.context.named, 0);
    // The line passes through the corner numerically, with the target's orientation.
    const s_line numeric = written.line.GetNumericValue();
    EXPECT_NEAR((numeric.normal.x * KRReal(1.0) + numeric.normal.y * KRReal(1.0) + numeric.c).value, 0.0, 1e-12);
    EXPECT_GT(numeric.normal.y.value * target->line().normal.y.value, 0.0);
    EXPECT_TRUE(IsRecomputed(target));
}

TEST(SymAngleBisectorStep, ParallelLinesInvalidateWithoutASymbolicValue)
{
    SymImageFigure figure;
    KRGObject first = Line(0, 1, 0), second = Line(0, -1, 2), target = Line(1, 0, -4);
    figure.Hold(first);
    figure.Hold(second);
    ImageHolderDouble& written = figure.Hold(target);
    target->set_plan_flag(plan_flag::Recomputed, false);
    SymConstructAngleBisectorMidLine step(&figure.algorithms, first.Get(), second.Get(), 1, 1, target.Get());
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_EQ(written.kind, 0);
    EXPECT_FALSE(IsRecomputed(target));
}

} // namespace

}  // namespace file_BisectorStepsTest
