#include "CircStepFigures.h"
#include "TransformStepDoubles.h"

#include "engine/constructions/ImageSteps.h"
#include "engine/constructions/TransformationSteps.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/Transformations.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace file_TransformationStepsTest {

using namespace circ_figures;
using namespace transform_step_doubles;
using algebra_building::Text;

namespace {

constexpr double Pi = std::numbers::pi;

template <class T>
T& As(const KRGObject& object)
{
    return *static_cast<T*>(object.Get());
}

// ---------------------------------------------------------------------------------------
// Numeric steps

TEST(TransformationSteps, ADraggedCentreMovesTheRotationAndItsImages)
{
    KRGObject centre = Point(1, 0), source = Point(3, 0), image = Point(0, 0);
    KRGObject rotation(new grotation(s_point(0, 0), KRReal(Pi / 2)));
    construct_central_transform_p defining(centre.Get(), &As<gcentral_transform>(rotation));
    construct_transformation_image mapped(rotation.Get(), source.Get(), image.Get(), 0);
    RunPass(defining);
    RunPass(mapped);
    EXPECT_TRUE(defining.solved);
    ExpectAt(image, 1, 2);

    MoveTo(centre, 2, 1);
    RunPass(defining);
    RunPass(mapped);
    EXPECT_NEAR(As<gcentral_transform>(rotation).centre_point().x.value, 2.0, 0.0);
    EXPECT_NEAR(As<gcentral_transform>(rotation).centre_point().y.value, 1.0, 0.0);
    ExpectAt(image, 3, 2);
    EXPECT_TRUE(IsValid(image));
}

TEST(TransformationSteps, DefinitionStepsReadTheGivensSecondFlagAndKeepTheirOutcome)
{
    KRGObject centre = Point(1, 0);
    KRGObject rotation(new grotation(s_point(0, 0), KRReal(1.0)));
    construct_central_transform_p step(centre.Get(), &As<gcentral_transform>(rotation));
    EXPECT_EQ(step.target().Get(), rotation.Get());
    EXPECT_EQ(step.ready(), 1);
    // Only the second value-valid flag counts for readiness.
    centre->set_plan_flag(plan_flag::Changed, false);
    EXPECT_EQ(step.ready(), 1);
    centre->set_view_flag(view_flag::Updated, false);
    EXPECT_EQ(step.ready(), 0);

    step.solved = true;
    step.was_solved = false;
    step.invalidate();
    EXPECT_TRUE(IsInvalid(rotation));
    EXPECT_TRUE(step.solved);
    EXPECT_FALSE(step.was_solved);

    const std::uint16_t before = rotation->plan_flags & plan_flag::DofMask;
    step.mark_target();
    EXPECT_EQ(rotation->plan_flags & plan_flag::DofMask, before) << "the transformation is not marked";
}

TEST(TransformationSteps, AReflectionFromTwoPointsIsTheirPerpendicularBisector)
{
    struct Case
    {
        const char* name;
        double ax, ay, bx, by;
        // The mirror expected: normal and constant.
        double nx, ny, c;
    } cases[] = {
        {"apart", 0, 0, 4, 0, 1, 0, -2},
        // The previous mirror, x = 0 with normal (1, 0), keeps its direction through the point.
        {"coincident", 3, 5, 3, 5, 1, 0, -3},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        KRGObject a = Point(test.ax, test.ay), b = Point(test.bx, test.by);
        KRGObject reflection(new greflection(s_line(1, 0, 0)));
        construct_reflection_p_p step(a.Get(), b.Get(), &As<greflection>(reflection));
        RunPass(step);
        const s_line mirror = As<greflection>(reflection).axis_line();
        EXPECT_NEAR(mirror.normal.x.value, test.nx, 1e-12);
        EXPECT_NEAR(mirror.normal.y.value, test.ny, 1e-12);
        EXPECT_NEAR(mirror.c.value, test.c, 1e-12);
        // The map follows the mirror: A goes to B.
        const s_point mapped = As<gtransform>(reflection).get_transform().apply_to_point(s_point(test.ax, test.ay));
        EXPECT_NEAR(mapped.x.value, test.bx, 1e-12);
        EXPECT_NEAR(mapped.y.value, test.by, 1e-12);
        EXPECT_TRUE(IsValid(reflection));
    }
}

TEST(TransformationSteps, AReflectionFromPointsWaitsForBothAndGivesUpWithThem)
{
    KRGObject a = Point(0, 0), b = Point(4, 0);
    KRGObject reflection(new greflection(s_line(1, 0, 0)));
    construct_reflection_p_p step(a.Get(), b.Get(), &As<greflection>(reflection));
    clear_valid_value(b.Get());
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(reflection));
}

TEST(TransformationSteps, MirrorAndVectorCopiedFromTheirObjects)
{
    KRGObject mirror = Line(0, 1, -2);
    KRGObject reflection(new greflection(s_line(1, 0, 0)));
    construct_reflection_l fromLine(mirror.Get(), &As<greflection>(reflection));
    RunPass(fromLine);
    const s_point reflected = As<gtransform>(reflection).get_transform().apply_to_point(s_point(1, 5));
    EXPECT_NEAR(reflected.x.value, 1.0, 1e-12);
    EXPECT_NEAR(reflected.y.value, -1.0, 1e-12);

    KRGObject start = Point(1, 1), end = Point(4, -1);
    KRGObject vector(new gvector(start.Get(), end.Get()));
    KRGObject translation(new gtranslation(s_vector(0, 0)));
    construct_translation_v fromVector(vector.Get(), &As<gtranslation>(translation));
    RunPass(fromVector);
    const s_point moved = As<gtransform>(translation).get_transform().apply_to_point(s_point(0, 0));
    EXPECT_NEAR(moved.x.value, 3.0, 1e-12);
    EXPECT_NEAR(moved.y.value, -2.0, 1e-12);
}

TEST(TransformationSteps, APointAtADilatationsCentreTakesTheStoredCentreExactly)
{
    const s_point stored(0.1 + 0.2, 1.0 / 3.0);
    KRGObject dilatation(new gdilatation(stored, KRReal(2.0)));
    KRGObject point = Point(7, 7);
    construct_p_central_transform step(dilatation.Get(), point.Get());
    RunPass(step);
    EXPECT_EQ(point->point().x.value, stored.x.value);
    EXPECT_EQ(point->point().y.value, stored.y.value);
    EXPECT_TRUE(IsValid(point));
    point->set_dof(2);
    step.mark_target();
    EXPECT_EQ(point->dof(), 0);

    dilatation->set_view_flag(view_flag::Updated, false);
    EXPECT_EQ(step.ready(), 0);
    step.invalidate();
    EXPECT_TRUE(IsInvalid(point));
    EXPECT_TRUE(step.solved) << "the outcome is kept";
}

// Transformation data from a document is not checked: the steps pass it into the maps. A
// non-finite angle or factor leaves the transformation not valid, so that its images give up;
// a mirror without a normal gives a singular but finite map, and a zero vector the identity.
// No step throws.
TEST(TransformationSteps, DocumentDataPassesIntoTheMapsWithoutThrowing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    KRGObject centre = Point(0, 0), source = Point(1, 1), image = Point(0, 0);
    KRGObject rotation(new grotation(s_point(0, 0), KRReal(nan)));
    KRGObject dilatation(new gdilatation(s_point(0, 0), Infinite()));
    KRGObject mirror = Line(0, 0, 1);
    KRGObject reflection(new greflection(s_line(1, 0, 0)));
    KRGObject zeroStart = Point(2, 2), zeroEnd = Point(2, 2);
    KRGObject zero(new gvector(zeroStart.Get(), zeroEnd.Get()));
    KRGObject translation(new gtranslation(s_vector(5, 5)));
    struct Case
    {
        const char* name;
        KRGObject transformation;
        std::unique_ptr<construction> defining;
        bool valid;
    } cases[] = {
        {"angle NaN", rotation, std::make_unique<construct_central_transform_p>(centre.Get(), &As<gcentral_transform>(rotation)), false},
        {"factor infinite", dilatation, std::make_unique<construct_central_transform_p>(centre.Get(), &As<gcentral_transform>(dilatation)), false},
        {"mirror without a normal", reflection, std::make_unique<construct_reflection_l>(mirror.Get(), &As<greflection>(reflection)), true},
        {"zero vector", translation, std::make_unique<construct_translation_v>(zero.Get(), &As<gtranslation>(translation)), true},
    };
    for (Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        RunPass(*test.defining);
        EXPECT_TRUE(test.defining->solved);
        EXPECT_EQ(has_valid_value(test.transformation.Get()), test.valid);
        construct_transformation_image mapped(test.transformation.Get(), source.Get(), image.Get(), 0);
        RunPass(mapped);
        EXPECT_EQ(mapped.solved, test.valid);
        if (test.valid)
        {
            EXPECT_TRUE(std::isfinite(image->point().x.value) && std::isfinite(image->point().y.value));
        }
    }
}

// ---------------------------------------------------------------------------------------
// Symbolic twins

TEST(SymTransformationSteps, TheReflectionsMatrixEntriesAreNamedIntermediates)
{
    SymImageFigure figure;
    KRGObject mirror = Line(0, 1, -2);
    auto* raw = new ReflectionDouble(s_line(1, 0, 0));
    KRGObject reflection(raw);
    figure.Hold(mirror).SetLine(SymLine(SymScalar(0), SymScalar(1), Variable(L"c", KRReal(-2.0)), true));
    reflection->set_plan_flag(plan_flag::Recomputed, false);
    SymConstructReflectionL step(&figure.algorithms, mirror.Get(), raw);
    RunPass(step);
    EXPECT_EQ(raw->rebuilds, 1);
    EXPECT_EQ(Text(raw->GetMirrorLine().GetC()), L"c");
    // The translation part -2c of the reflection in y = -c is named; 0 and 1 stay.
    EXPECT_EQ(Text(raw->map.Forward(1, 2)).substr(0, 3), L"phi");
    EXPECT_NEAR(raw->map.Forward(1, 2).CachedValue().value, 4.0, 1e-12);
    EXPECT_TRUE(raw->map.Forward(0, 1).IsZero());
    EXPECT_TRUE(raw->map.Forward(2, 2).IsOne());
    EXPECT_GT(figure.context.named, 0);
    EXPECT_FALSE(IsRecomputed(reflection));
}

TEST(SymTransformationSteps, CentreAndMirrorComeFromTheGivensSymbolicValues)
{
    SymImageFigure figure;
    KRGObject centre = Point(1, 2);
    figure.HoldPoint(centre, L"cx", L"cy");
    auto* rotation = new RotationDouble(s_point(0, 0), Variable(L"alpha", KRReal(Pi / 2)));
    KRGObject held(rotation);
    SymConstructCentralTransformP central(&figure.algorithms, centre.Get(), rotation);
    RunPass(central);
    EXPECT_EQ(Text(rotation->GetCentre().GetX()), L"cx");
    EXPECT_EQ(rotation->rebuilds, 1);
    EXPECT_NEAR(rotation->centre_point().y.value, 2.0, 0.0) << "the numeric step ran first";

    KRGObject a = Point(0, 0), b = Point(4, 0);
    figure.HoldPoint(a, L"ax", L"ay");
    figure.HoldPoint(b, L"bx", L"by");
    auto* reflection = new ReflectionDouble(s_line(1, 0, 0));
    KRGObject heldReflection(reflection);
    SymConstructReflectionPP fromPoints(&figure.algorithms, a.Get(), b.Get(), reflection);
    RunPass(fromPoints);
    EXPECT_NEAR(reflection->GetMirrorLine().GetA().CachedValue().value, 4.0, 1e-12) << "normal B - A";
    EXPECT_NEAR(reflection->GetMirrorLine().GetC().CachedValue().value, -8.0, 1e-12);
    EXPECT_EQ(reflection->rebuilds, 1);
}

TEST(SymTransformationSteps, ATranslationTakesTheVectorsEndsAndNamesNothing)
{
    SymImageFigure figure;
    KRGObject start = Point(1, 1), end = Point(4, -1);
    figure.HoldPoint(start, L"sx", L"sy");
    figure.HoldPoint(end, L"ex", L"ey");
    KRGObject vector(new gvector(start.Get(), end.Get()));
    auto* translation = new TranslationPartDouble(s_vector(0, 0));
    KRGObject held(translation);
    translation->rebuilds = 0;
    SymConstructTranslationV step(&figure.algorithms, vector.Get(), translation);
    RunPass(step);
    EXPECT_EQ(Text(translation->GetVector().GetX()), Text(Variable(L"ex", KRReal(4.0)) - Variable(L"sx", KRReal(1.0))));
    EXPECT_EQ(Text(translation->map.Forward(0, 2)), Text(translation->GetVector().GetX()));
    EXPECT_EQ(figure.context.named, 0);
    EXPECT_TRUE(step.solved);
}

TEST(SymTransformationSteps, ATransformationWithoutItsSymbolicPartInvalidatesWithoutThrowing)
{
    SymImageFigure figure;
    KRGObject centre = Point(1, 2);
    figure.HoldPoint(centre, L"cx", L"cy");
    KRGObject plain(new grotation(s_point(0, 0), KRReal(1.0)));
    SymConstructCentralTransformP step(&figure.algorithms, centre.Get(), &As<gcentral_transform>(plain));
    RunPass(step);
    EXPECT_TRUE(IsInvalid(plain));
}

} // namespace

}  // namespace file_TransformationStepsTest
