// Figures with transformations and bisectors planned and solved by the engine with the
// program's own steps.

#include "CircStepFigures.h"

#include "engine/constructions/BisectorSteps.h"
#include "engine/constructions/ConstructionStepFactory.h"
#include "engine/constructions/ImageSteps.h"
#include "engine/constructions/TransformationSteps.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/Transformations.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace file_TransformationFigureTest {

using namespace circ_figures;

namespace {

constexpr double Pi = std::numbers::pi;

TEST(TransformationStepFactory, MakesTheStepsTheVerticesAskFor)
{
    KRGObject point = Point(1, 0), other = Point(3, 0), line = Line(0, 1, 0), image = Point(0, 0);
    KRGObject start = Point(0, 0), end = Point(1, 1);
    KRGObject vector(new gvector(start.Get(), end.Get()));
    KRGObject rotation(new grotation(s_point(0, 0), KRReal(1.0)));
    KRGObject reflection(new greflection(s_line(1, 0, 0)));
    KRGObject translation(new gtranslation(s_vector(1, 0)));
    auto* central = static_cast<gcentral_transform*>(rotation.Get());
    auto* mirror = static_cast<greflection*>(reflection.Get());
    construction_factory& f = the_construction_factory();
    std::unique_ptr<construction> steps[] = {
        std::unique_ptr<construction>(f.make_translation_v(vector.Get(), static_cast<gtranslation*>(translation.Get()))),
        std::unique_ptr<construction>(f.make_reflection_l(line.Get(), mirror)),
        std::unique_ptr<construction>(f.make_reflection_p_p(point.Get(), other.Get(), mirror)),
        std::unique_ptr<construction>(f.make_central_transform_p(point.Get(), central)),
        std::unique_ptr<construction>(f.make_p_central_transform(rotation.Get(), image.Get())),
        std::unique_ptr<construction>(f.make_transformation_image(rotation.Get(), point.Get(), image.Get(), 1)),
        std::unique_ptr<construction>(f.make_reflection(point.Get(), line.Get(), image.Get())),
        std::unique_ptr<construction>(f.make_perpendicular_bisector(point.Get(), other.Get(), line.Get())),
        std::unique_ptr<construction>(f.make_angle_bisector_mid_line(line.Get(), line.Get(), 1, -1, line.Get())),
    };
    EXPECT_NE(dynamic_cast<construct_translation_v*>(steps[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<construct_reflection_l*>(steps[1].get()), nullptr);
    auto* fromPoints = dynamic_cast<construct_reflection_p_p*>(steps[2].get());
    ASSERT_NE(fromPoints, nullptr);
    EXPECT_EQ(fromPoints->point_a.Get(), point.Get());
    EXPECT_NE(dynamic_cast<construct_central_transform_p*>(steps[3].get()), nullptr);
    EXPECT_EQ(steps[4]->target().Get(), image.Get());
    auto* mapped = dynamic_cast<construct_transformation_image*>(steps[5].get());
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped->inverse, 1) << "the image edge's role becomes the inverse flag";
    auto* mirrored = dynamic_cast<construct_reflection*>(steps[6].get());
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->source.Get(), point.Get());
    EXPECT_EQ(mirrored->mirror.Get(), line.Get());
    EXPECT_NE(dynamic_cast<construct_perpendicular_bisector*>(steps[7].get()), nullptr);
    auto* middle = dynamic_cast<construct_angle_bisector_mid_line*>(steps[8].get());
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->orientation2, -1);
}

// A point P turned about a centre point C by a quarter turn, and the perpendicular bisector
// of P and its image.
class RotatedFigure : public ::testing::Test
{
protected:
    RotatedFigure()
    {
        c->anchor_flags = anchor_flag::Fixed;
        p->anchor_flags = anchor_flag::Fixed;
        engine.add(c);
        engine.add(p);
        engine.add(rotation);
        engine.add(new gtransform_definition(rotation, c));
        image = static_cast<gpoint*>(engine.make_image(rotation, p, nullptr, true));
        bisector = new gperpendicular_bisector(p, image, nullptr);
        engine.add(bisector);
    }

    constraint_engine engine;
    gpoint* c = new gpoint(s_point(1, 0));
    gpoint* p = new gpoint(s_point(3, 0));
    grotation* rotation = new grotation(s_point(0, 0), KRReal(Pi / 2));
    gpoint* image = nullptr;
    gperpendicular_bisector* bisector = nullptr;
};

TEST_F(RotatedFigure, TheImageFollowsTheDraggedCentre)
{
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(engine.solve(), 0);
    ExpectAt(KRGObject(image), 1, 2);
    gobject* line = bisector->derived_part();
    ASSERT_NE(line, nullptr);
    // The bisector of (3, 0) and (1, 2) passes through (2, 1) with normal along (-1, 1).
    EXPECT_NEAR((line->line().normal.x + line->line().normal.y).value, 0.0, 1e-9);
    EXPECT_NEAR((line->line().normal.x * KRReal(2.0) + line->line().normal.y + line->line().c).value, 0.0, 1e-9);

    c->set_point(s_point(2, 1));
    ASSERT_EQ(engine.solve(), 0);
    ExpectAt(KRGObject(image), 3, 2);
}

} // namespace

}  // namespace file_TransformationFigureTest
