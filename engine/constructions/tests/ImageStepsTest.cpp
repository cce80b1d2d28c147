#include "CircStepFigures.h"
#include "TransformStepDoubles.h"

#include "engine/constructions/ImageSteps.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <numbers>

namespace file_ImageStepsTest {

using namespace circ_figures;
using namespace transform_step_doubles;
using algebra_building::Text;

namespace {

constexpr double Pi = std::numbers::pi;
const double Root2 = std::sqrt(0.5);

// ---------------------------------------------------------------------------------------
// Numeric mirror images

TEST(ReflectionStep, MirrorImagesOfPoints)
{
    struct Case
    {
        const char* name;
        double x, y;
        double a, b, c;
        double ex, ey;
    } cases[] = {
        {"(1, 2) in the x axis", 1, 2, 0, 1, 0, 1, -2},
        {"(3, 1) in y = x", 3, 1, -Root2, Root2, 0, 1, 3},
        {"a point on the mirror stays", 2, 2, -Root2, Root2, 0, 2, 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        KRGObject source = Point(test.x, test.y), mirror = Line(test.a, test.b, test.c), image = Point(0, 0);
        construct_reflection step(source.Get(), mirror.Get(), image.Get());
        EXPECT_EQ(step.mirror.Get(), mirror.Get());
        RunPass(step);
        ExpectAt(image, test.ex, test.ey);
        EXPECT_TRUE(IsValid(image));
        EXPECT_TRUE(step.solved);
    }
}

TEST(ReflectionStep, ALineImageKeepsTheTargetsOrientation)
{
    // y = 1 (normal (0, 1)) mirrored in the x axis is y = -1 with normal (0, -1) as the map
    // gives it; a target whose normal points up gets it negated.
    struct Case
    {
        const char* name;
        double targetNormalY;
        int orientation;
        double b, c;
    } cases[] = {
        {"target normal down", -1, 1, -1, -1},
        {"target normal up", 1, -1, 1, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        KRGObject source = Line(0, 1, -1), mirror = Line(0, 1, 0), image = Line(0, test.targetNormalY, 0);
        construct_reflection step(source.Get(), mirror.Get(), image.Get());
        RunPass(step);
        EXPECT_EQ(step.orientation, test.orientation);
        ExpectLine(image->line(), 0, test.b, test.c);
        // A second pass finds the target as the first one left it, and writes the same line.
        RunPass(step);
        EXPECT_EQ(step.orientation, test.orientation);
        ExpectLine(image->line(), 0, test.b, test.c);
    }
}

// Kept as the original behaves: the bisector vertices make mirror steps for points and lines
// only, and anything else leaves the target and records success.
TEST(ReflectionStep, ACircleSourceLeavesTheTargetButSucceeds)
{
    KRGObject source = Circle(3, 1, 2), mirror = Line(0, 1, 0), image = Circle(5, 5, 1);
    construct_reflection step(source.Get(), mirror.Get(), image.Get());
    RunPass(step);
    EXPECT_TRUE(step.solved);
    ExpectAt(image, 5, 5);
}

TEST(ReflectionStep, WaitsForSourceAndMirror)
{
    KRGObject source = Point(1, 2), mirror = Line(0, 1, 0), image = Point(0, 0);
    construct_reflection step(source.Get(), mirror.Get(), image.Get());
    clear_valid_value(mirror.Get());
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(image));
    image->set_dof(2);
    step.mark_target();
    EXPECT_EQ(image->dof(), 0);
}

// ---------------------------------------------------------------------------------------
// Numeric transformation images

TEST(TransformationImageStep, ALinesPreImageUnderAQuarterTurnIsTurnedBack)
{
    // The line x = 1 (normal (1, 0)) under the inverse of a quarter turn about the origin:
    // turned by -90 degrees it is y = -1 with normal (0, -1).
    KRGObject rotation(new grotation(s_point(0, 0), KRReal(Pi / 2)));
    KRGObject source = Line(1, 0, -1), target = Line(0, -1, 0);
    construct_transformation_image step(rotation.Get(), source.Get(), target.Get(), 1);
    RunPass(step);
    EXPECT_EQ(step.orientation, 1);
    ExpectLine(target->line(), 0, -1, -1);
    EXPECT_TRUE(IsValid(target));

    // The forward image is y = 1 with normal (0, 1); a target pointing down gets it negated.
    construct_transformation_image forward(rotation.Get(), source.Get(), target.Get(), 0);
    RunPass(forward);
    EXPECT_EQ(forward.orientation, -1);
    ExpectLine(target->line(), 0, -1, 1);
}

TEST(TransformationImageStep, PointsCirclesAndConics)
{
    KRGObject dilatation(new gdilatation(s_point(1, 1), KRReal(3.0)));
    KRGObject point = Point(2, 1), pointImage = Point(0, 0);
    KRGObject circle = Circle(1, 2, 1), circleImage = Circle(0, 0, 1);
    construct_transformation_image points(dilatation.Get(), point.Get(), pointImage.Get(), 0);
    construct_transformation_image circles(dilatation.Get(), circle.Get(), circleImage.Get(), 1);
    RunPass(points);
    RunPass(circles);
    ExpectAt(pointImage, 4, 1);
    ExpectAt(circleImage, 1, 1 + 1.0 / 3.0);
    EXPECT_NEAR(circleImage->radius().value, 1.0 / 3.0, 1e-12);

    KRGObject translation(new gtranslation(s_vector(2, 0)));
    s_ellipse conic(s_point(0, 0), s_point(2, 0), s_point(0, 1), 0);
    KRGObject source(new gellipse(conic)), image(new gellipse(conic));
    clear_valid_value(image.Get());
    construct_transformation_image conics(translation.Get(), source.Get(), image.Get(), 0);
    RunPass(conics);
    EXPECT_NEAR(static_cast<gellipse&>(*image).conic().point1.x.value, 2.0, 1e-12);
    EXPECT_TRUE(IsValid(image));
}

TEST(TransformationImageStep, WaitsForAValidTransformation)
{
    KRGObject rotation(new grotation(s_point(0, 0), KRReal(1.0)));
    KRGObject source = Point(1, 0), image = Point(5, 5);
    clear_valid_value(rotation.Get());
    construct_transformation_image step(rotation.Get(), source.Get(), image.Get(), 0);
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(image));
    ExpectAt(image, 5, 5);
}

// ---------------------------------------------------------------------------------------
// Symbolic twins

TEST(SymReflectionStep, PointsAndOrientedLinesThroughTheSymbolicMirror)
{
    SymImageFigure figure;
    KRGObject mirror = Line(0, 1, 0), point = Point(1, 2), pointImage = Point(0, 0);
    KRGObject line = Line(0, 1, -1), lineImage = Line(0, 1, 0);
    figure.Hold(mirror).SetLine(SymLine(SymScalar(0), SymScalar(1), SymScalar(0), true));
    figure.Hold(point).SetPoint(SymPoint(Variable(L"x", KRReal(1.0)), Variable(L"y", KRReal(2.0))));
    figure.Hold(line).SetLine(SymLine(SymScalar(0), SymScalar(1), Variable(L"c", KRReal(-1.0)), true));
    ImageHolderDouble& pointHolder = figure.Hold(pointImage);
    ImageHolderDouble& lineHolder = figure.Hold(lineImage);

    SymConstructReflection points(&figure.algorithms, point.Get(), mirror.Get(), pointImage.Get());
    RunPass(points);
    EXPECT_EQ(pointHolder.kind, 6);
    EXPECT_NEAR(pointHolder.y.CachedValue().value, -2.0, 1e-12);
    EXPECT_NEAR(pointHolder.x.CachedValue().value, 1.0, 1e-12);

    SymConstructReflection lines(&figure.algorithms, line.Get(), mirror.Get(), lineImage.Get());
    RunPass(lines);
    ASSERT_EQ(lines.orientation, -1);
    // y = 1 mirrors to y = -1; the target kept its upward normal, so did the expression.
    EXPECT_EQ(lineHolder.kind, 7);
    EXPECT_NEAR(lineHolder.line.GetB().CachedValue().value, 1.0, 1e-12);
    EXPECT_NEAR(lineHolder.line.GetC().CachedValue().value, 1.0, 1e-12);
    EXPECT_FALSE(IsRecomputed(pointImage));
    EXPECT_FALSE(IsRecomputed(lineImage));
}

TEST(SymTransformationImageStep, ACircleUnderADilatationRefreshesItsSource)
{
    SymImageFigure figure;
    auto* dilatation = new DilatationDouble(s_point(0, 0), Variable(L"k", KRReal(2.0)));
    KRGObject held(dilatation);
    dilatation->RebuildTransform();
    KRGObject centre = Point(1, 0), rim = Point(2, 0), imageCentre = Point(2, 0), imageRim = Point(4, 0);
    KRGObject circle(new gcircle(centre.Get(), rim.Get())), image(new gcircle(imageCentre.Get(), imageRim.Get()));
    ImageHolderDouble& source = figure.Hold(circle);
    source.SetCircle(SymCircle(Variable(L"x", KRReal(1.0)), SymScalar(0), Variable(L"r", KRReal(1.0))));
    ImageHolderDouble& target = figure.Hold(image);
    image->set_plan_flag(plan_flag::Recomputed, false);

    SymConstructTransformationImage step(&figure.algorithms, dilatation, circle.Get(), image.Get(), 0);
    RunPass(step);
    EXPECT_EQ(source.images_written, 1);
    EXPECT_EQ(target.kind, 5);
    EXPECT_NEAR(target.x.CachedValue().value, 2.0, 1e-12);
    EXPECT_NEAR(target.third.CachedValue().value, 2.0, 1e-12);
    ASSERT_EQ(figure.context.refreshed.size(), 1u);
    EXPECT_EQ(figure.context.refreshed[0], circle.Get());
    EXPECT_FALSE(IsRecomputed(image));
    EXPECT_TRUE(step.solved);
}

TEST(SymTransformationImageStep, LinesKeepOrientationAndRefreshNothing)
{
    SymImageFigure figure;
    auto* rotation = new RotationDouble(s_point(0, 0), Variable(L"a", KRReal(Pi / 2)));
    KRGObject held(rotation);
    rotation->RebuildTransform();
    KRGObject source = Line(1, 0, -1), target = Line(0, -1, 0);
    figure.Hold(source).SetLine(SymLine(SymScalar(1), SymScalar(0), Variable(L"c", KRReal(-1.0)), true));
    ImageHolderDouble& written = figure.Hold(target);
    SymConstructTransformationImage step(&figure.algorithms, rotation, source.Get(), target.Get(), 0);
    RunPass(step);
    ASSERT_EQ(step.orientation, -1);
    EXPECT_NEAR(written.line.GetB().CachedValue().value, -1.0, 1e-12);
    EXPECT_NEAR(written.line.GetC().CachedValue().value, 1.0, 1e-12);
    EXPECT_TRUE(figure.context.refreshed.empty());
}

TEST(SymTransformationImageStep, ConicsIncludingCentralConicsMapTheirConic)
{
    for (const bool central : {false, true})
    {
        SCOPED_TRACE(central ? "central conic" : "conic");
        SymImageFigure figure;
        auto* translation = new TranslationPartDouble(s_vector(1, 0));
        KRGObject held(translation);
        s_ellipse value(s_point(0, 0), s_point(2, 0), s_point(0, 1), 0);
        KRGObject f1 = Point(-1, 0), f2 = Point(1, 0), through = Point(0, 1);
        auto make = [&]() -> gobject* {
            if (central)
                return new gcentral_conic(f1.Get(), f2.Get(), through.Get(), 0);
            return new gellipse(value);
        };
        KRGObject source(make()), image(make());
        ConicImageDouble from(&figure.algorithms), to(&figure.algorithms);
        figure.context.ellipses[source.Get()] = &from;
        figure.context.ellipses[image.Get()] = &to;
        SymConstructTransformationImage step(&figure.algorithms, translation, source.Get(), image.Get(), 1);
        RunPass(step);
        ASSERT_EQ(from.images.size(), 1u);
        EXPECT_TRUE(from.images[0]) << "the inverse flag is passed on";
        EXPECT_EQ(to.writes, 1);
    }
}

TEST(SymTransformationImageStep, CurvesChooseTheirWriterByTheMap)
{
    struct Case
    {
        const char* name;
        int code;
        int map; // 0 translation, 1 dilatation, 2 rotation
        const wchar_t* asked;
    } cases[] = {
        {"graph translated", graph_type::SymGFunction, 0, L"translate inverse"},
        {"graph dilated", graph_type::SymGFunction, 1, L"dilate inverse"},
        {"graph turned", graph_type::SymGFunction, 2, L"transform inverse"},
        {"parametric curve", graph_type::SymGParametricCurve, 0, L"transform inverse"},
        {"polar graph", graph_type::SymGPolarFunction, 2, L"transform inverse"},
        {"locus", graph_type::SymGLocus, 1, L"transform inverse"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        SymImageFigure figure;
        KRGObject transformation;
        if (test.map == 0)
            transformation.Reset(new TranslationPartDouble(s_vector(1, 0)));
        else if (test.map == 1)
            transformation.Reset(new DilatationDouble(s_point(0, 0), Variable(L"k", KRReal(2.0))));
        else
            transformation.Reset(new RotationDouble(s_point(0, 0), Variable(L"a", KRReal(1.0))));
        auto* source = new CurveDouble(test.code);
        auto* image = new CurveDouble(test.code);
        KRGObject heldSource(source), heldImage(image);
        SymConstructTransformationImage step(&figure.algorithms, transformation.Get(), source, image, 1);
        RunPass(step);
        ASSERT_EQ(source->asked.size(), 1u);
        EXPECT_EQ(source->asked[0], test.asked);
        EXPECT_EQ(image->written.size(), 1u);
        EXPECT_TRUE(step.solved);
    }
}

TEST(SymTransformationImageStep, ATransformationWithoutItsSymbolicPartInvalidates)
{
    SymImageFigure figure;
    KRGObject rotation(new grotation(s_point(0, 0), KRReal(1.0)));
    KRGObject source = Point(1, 0), image = Point(0, 0);
    figure.Hold(source).SetPoint(SymPoint(SymScalar(1), SymScalar(0)));
    figure.Hold(image);
    SymConstructTransformationImage step(&figure.algorithms, rotation.Get(), source.Get(), image.Get(), 0);
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(image));
}

TEST(SymTransformationImageStep, AnObjectWithoutExpressionsKeepsItsNumericImage)
{
    SymImageFigure figure;
    auto* rotation = new RotationDouble(s_point(0, 0), Variable(L"a", KRReal(Pi / 2)));
    KRGObject held(rotation);
    rotation->RebuildTransform();
    s_ellipse value(s_point(0, 0), s_point(2, 0), s_point(0, 1), 0);
    KRGObject source(new gellipse(value)), image(new gellipse(value));
    SymConstructTransformationImage step(&figure.algorithms, rotation, source.Get(), image.Get(), 0);
    RunPass(step);
    EXPECT_TRUE(step.solved);
    EXPECT_TRUE(IsValid(image));
    EXPECT_NEAR(static_cast<gellipse&>(*image).conic().point2.y.value, 2.0, 1e-12);
}

} // namespace

}  // namespace file_ImageStepsTest
