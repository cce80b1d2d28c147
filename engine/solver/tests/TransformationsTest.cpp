#include "EngineTestDoubles.h"
#include "engine/core/Registration.h"
#include "engine/testing/ScopedConstructionFactory.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/Transformations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_TransformationsTest {

namespace {

constexpr double Pi = std::numbers::pi;

// Records which step each finder asked for; the steps keep the target's value.
class RecordingFactory : public construction_factory
{
public:
    construction* make_translation_v(gobject* vectorObject, gtranslation* translation) override
    {
        return Made("translation_v", {vectorObject}, translation);
    }
    construction* make_reflection_l(gobject* lineObject, greflection* reflection) override
    {
        return Made("reflection_l", {lineObject}, reflection);
    }
    construction* make_reflection_p_p(gobject* sourcePoint, gobject* imagePoint, greflection* reflection) override
    {
        return Made("reflection_p_p", {sourcePoint, imagePoint}, reflection);
    }
    construction* make_central_transform_p(gobject* centrePoint, gcentral_transform* transformation) override
    {
        return Made("central_transform_p", {centrePoint}, transformation);
    }

    std::string kind;
    std::vector<gobject*> givens;

private:
    construction* Made(const char* what, std::vector<gobject*> objects, gobject* target)
    {
        kind = what;
        givens = std::move(objects);
        return new null_construction(target);
    }
};

class Transformations : public ::testing::Test
{
protected:
    // The first open edges of a transformation, as planning leaves them.
    static void Count(gobject* v) { v->recount_constraints(); }

    // A rotation about the origin, a point P and its image, with the two image edges.
    struct RotatedPoint
    {
        grotation* rotation = nullptr;
        gobject* source = nullptr;
        KRGObject image;
        KRGObject toSource;
        KRGObject toImage;
    };
    RotatedPoint RotatePoint(StepLog& log, bool inTrial = false)
    {
        RotatedPoint made;
        made.rotation = new grotation(s_point(0, 0), KRReal(1.0));
        engine.add(made.rotation);
        made.source = new ScriptedVertex("P", 2, &log);
        engine.add(made.source);
        if (inTrial)
        {
            EXPECT_TRUE(engine.begin_trial());
        }
        made.image = KRGObject(engine.make_image(made.rotation, made.source, nullptr, true));
        made.toSource = KRGObject(made.source->edge_of_type_to(made.rotation, graph_type::gimage));
        made.toImage = KRGObject(made.image->edge_of_type_to(made.rotation, graph_type::gimage));
        EXPECT_TRUE(made.toSource && made.toImage);
        return made;
    }
    static gimage* Image(const KRGObject& e) { return static_cast<gimage*>(e.Get()); }

    RecordingFactory factory;
    ScopedConstructionFactory registered{&factory};
    constraint_engine engine;
};

TEST_F(Transformations, RotationParameterFromPointsAndLines)
{
    KRGObject rotation(new grotation(s_point(0, 0), KRReal(0.0)));
    auto* r = static_cast<grotation*>(rotation.Get());
    KRGObject a(NewTestPoint(1, 0));
    KRGObject b(NewTestPoint(0, 1));
    KRGObject l1(NewTestLineAtAngle(0.0));
    KRGObject l2(NewTestLineAtAngle(Pi / 2));
    KRGObject c(NewTestCircle(0, 0, 1));
    struct Case
    {
        gobject* source;
        gobject* image;
        bool ok;
        double value;
    } cases[] = {
        {a.Get(), b.Get(), true, Pi / 2},   {b.Get(), a.Get(), true, 3 * Pi / 2},
        {l1.Get(), l2.Get(), true, Pi / 2}, {l2.Get(), l1.Get(), true, 3 * Pi / 2},
        {a.Get(), l1.Get(), false, 0.0},    {c.Get(), c.Get(), false, 0.0},
    };
    for (const Case& test : cases)
    {
        KRReal result(-1.0);
        bool ok = !test.ok;
        r->parameter_from_pair(result, test.source, test.image, ok);
        EXPECT_EQ(ok, test.ok);
        EXPECT_NEAR(result.value, test.value, 1e-12);
    }
}

TEST_F(Transformations, DilatationParameterFromPointsAndLines)
{
    KRGObject dilatation(new gdilatation(s_point(0, 0), KRReal(2.0)));
    auto* d = static_cast<gdilatation*>(dilatation.Get());
    KRGObject a(NewTestPoint(1, 0));
    KRGObject b(NewTestPoint(3, 0));
    KRGObject centre(NewTestPoint(0, 0));
    KRGObject l1(NewTestLine(1, 0, -2));
    KRGObject l2(NewTestLine(1, 0, -5));
    KRGObject through(NewTestLine(1, 0, 0));
    KRGObject c(NewTestCircle(0, 0, 1));
    struct Case
    {
        gobject* source;
        gobject* image;
        bool ok;
        double value;
    } cases[] = {
        {a.Get(), b.Get(), true, 3.0},        {centre.Get(), b.Get(), true, 1.0},
        {l1.Get(), l2.Get(), true, 2.5},      {through.Get(), l2.Get(), true, 1.0},
        {c.Get(), b.Get(), false, 1.0},
    };
    for (const Case& test : cases)
    {
        KRReal result(-1.0);
        bool ok = !test.ok;
        d->parameter_from_pair(result, test.source, test.image, ok);
        EXPECT_EQ(ok, test.ok);
        EXPECT_NEAR(result.value, test.value, 1e-12);
    }
}

// A rotation about the origin with image pairs of points at the given angles from (1, 0).
KRReal EstimateFromPairs(constraint_engine& engine, std::vector<double> angles)
{
    auto* rotation = new grotation(s_point(0, 0), KRReal(0.25));
    engine.add(rotation);
    for (double angle : angles)
    {
        gobject* source = NewTestPoint(1, 0);
        gobject* image = NewTestPoint(std::cos(angle), std::sin(angle));
        engine.add(source);
        engine.add(image);
        engine.add_image_edges(rotation, source, image, 2);
    }
    return rotation->estimate_parameter();
}

TEST_F(Transformations, EstimateAveragesRotationsOnTheCircle)
{
    constraint_engine none;
    EXPECT_EQ(EstimateFromPairs(none, {}).value, 0.25);
    constraint_engine opposite;
    EXPECT_NEAR(EstimateFromPairs(opposite, {Pi / 2, 3 * Pi / 2}).value, Pi, 1e-9);
    constraint_engine aroundZero;
    const double mean = EstimateFromPairs(aroundZero, {0.01, 2 * Pi - 0.01}).value;
    EXPECT_NEAR(std::remainder(mean, 2 * Pi), 0.0, 1e-9);
    constraint_engine close;
    EXPECT_NEAR(EstimateFromPairs(close, {0.2, 0.4}).value, 0.3, 1e-9);
}

TEST_F(Transformations, EstimateAveragesDilatationsArithmetically)
{
    auto* dilatation = new gdilatation(s_point(0, 0), KRReal(7.0));
    engine.add(dilatation);
    const double images[][2] = {{3, 0}, {0, 0}};
    const double sources[][2] = {{1, 0}, {0, 0}};
    for (int k = 0; k < 2; ++k)
    {
        gobject* source = NewTestPoint(sources[k][0], sources[k][1]);
        gobject* image = NewTestPoint(images[k][0], images[k][1]);
        engine.add(source);
        engine.add(image);
        engine.add_image_edges(dilatation, source, image, 2);
    }
    // The pair at the centre counts with the factor 1.
    EXPECT_NEAR(dilatation->estimate_parameter().value, 2.0, 1e-12);
}

TEST_F(Transformations, ConstructionKeepsTheTransformInStepWithItsParameters)
{
    KRGObject translation(new gtranslation(s_vector(2, 3)));
    auto* t = static_cast<gtranslation*>(translation.Get());
    EXPECT_EQ(t->get_transform().apply_to_point(s_point(1, 1)).x.value, 3.0);
    EXPECT_EQ(t->direction().y.value, 3.0);
    EXPECT_TRUE(t->plan_flags & plan_flag::Changed);
    KRGObject rotation(new grotation(s_point(1, 0), KRReal(Pi / 2)));
    const s_point turned = static_cast<gtransform*>(rotation.Get())->get_transform().apply_to_point(s_point(2, 0));
    EXPECT_NEAR(turned.x.value, 1.0, 1e-12);
    EXPECT_NEAR(turned.y.value, 1.0, 1e-12);
    KRGObject reflection(new greflection(s_line(1, 0, -1)));
    const s_point mirrored =
        static_cast<gtransform*>(reflection.Get())->get_transform().apply_to_point(s_point(0, 5));
    EXPECT_NEAR(mirrored.x.value, 2.0, 1e-12);
    // Composition applies the new map after the current one.
    t->transform_value(translation_transform(s_vector(1, 0)));
    EXPECT_EQ(t->get_transform().apply_to_point(s_point(0, 0)).x.value, 3.0);
}

TEST_F(Transformations, AnInfiniteTransformIsNotMarkedChanged)
{
    KRGObject dilatation(new gdilatation(s_point(0, 0), KRReal(2.0)));
    auto* d = static_cast<gdilatation*>(dilatation.Get());
    KRReal infinite;
    infinite.SetKind(KRReal::PlusInfinity);
    d->parameter = infinite;
    d->recompute();
    EXPECT_FALSE(d->plan_flags & plan_flag::Changed);
}

TEST_F(Transformations, SaveAndRestoreExchangeTheValues)
{
    KRGObject rotation(new grotation(s_point(0, 0), KRReal(1.0)));
    auto* r = static_cast<grotation*>(rotation.Get());
    r->save_state();
    r->parameter = KRReal(2.0);
    r->set_centre(s_point(5, 5));
    r->recompute();
    EXPECT_EQ(r->restore_state(), 0);
    EXPECT_EQ(r->parameter.value, 1.0);
    EXPECT_EQ(r->centre_point().x.value, 0.0);
    EXPECT_EQ(r->saved_parameter.value, 2.0);
}

TEST_F(Transformations, FindersAskForTheirSteps)
{
    gobject* vector = NewTestPoint(1, 1);
    engine.add(vector);
    auto* translation = new gtranslation(s_vector(0, 0));
    engine.add(translation);
    construction* step = nullptr;
    translation->recount_constraints();
    EXPECT_TRUE(translation->find_construction(step, true));
    EXPECT_NE(dynamic_cast<null_construction*>(step), nullptr);
    delete step;
    engine.add(new gtransform_definition(translation, vector));
    translation->recount_constraints();
    EXPECT_TRUE(translation->find_construction(step, false));
    EXPECT_EQ(step, nullptr);
    EXPECT_TRUE(factory.kind.empty());
    EXPECT_TRUE(translation->find_construction(step, true));
    delete step;
    EXPECT_EQ(factory.kind, "translation_v");
    EXPECT_EQ(factory.givens, (std::vector<gobject*>{vector}));
    EXPECT_EQ(translation->defining_object(), vector);

    gobject* centre = NewTestPoint(0, 0);
    engine.add(centre);
    auto* rotation = new grotation(s_point(0, 0), KRReal(0.0));
    engine.add(rotation);
    engine.add(new gtransform_definition(rotation, centre));
    rotation->recount_constraints();
    EXPECT_TRUE(rotation->find_construction(step, true));
    delete step;
    EXPECT_EQ(factory.kind, "central_transform_p");
    EXPECT_EQ(rotation->centre_object(), centre);
    EXPECT_EQ(translation->centre_object(), nullptr);
}

TEST_F(Transformations, AReflectionFromAPointPairNeedsTwoPoints)
{
    auto* reflection = new greflection(s_line());
    engine.add(reflection);
    gobject* p = NewTestPoint(0, 0);
    gobject* q = NewTestPoint(2, 0);
    engine.add(p);
    engine.add(q);
    engine.add_image_edges(reflection, p, q, 2);
    reflection->recount_constraints();
    ASSERT_EQ(reflection->constraint_count, 4);
    construction* step = nullptr;
    EXPECT_TRUE(reflection->find_construction(step, true));
    delete step;
    EXPECT_EQ(factory.kind, "reflection_p_p");
    EXPECT_EQ(factory.givens, (std::vector<gobject*>{p, q}));

    auto* other = new greflection(s_line());
    engine.add(other);
    gobject* line = NewTestLine(1, 0, 0);
    gobject* point = NewTestPoint(1, 1);
    engine.add(line);
    engine.add(point);
    engine.add_image_edges(other, line, point, 2);
    other->recount_constraints();
    factory.kind.clear();
    EXPECT_FALSE(other->find_construction(step, true));
    EXPECT_EQ(step, nullptr);
    EXPECT_TRUE(factory.kind.empty());
}

TEST_F(Transformations, ImagesArePairedAndFoundAgain)
{
    StepLog log;
    auto* translation = new gtranslation(s_vector(1, 0));
    engine.add(translation);
    auto* source = new ScriptedVertex("P", 2, &log);
    source->set_name(KRName(L"P"));
    source->set_view_flag(view_flag::Selected, true);
    engine.add(source);
    RecordingCreationHandler handler;
    gobject* image = engine.make_image(translation, source, &handler, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->name.AsString(), source->name.Primed().AsString());
    EXPECT_EQ(engine.objects.index_of(image), 2);  // the two edges went in front of it
    ASSERT_EQ(handler.made.size(), 1u);
    EXPECT_EQ(handler.made[0], std::make_pair(image, static_cast<gobject*>(source)));
    EXPECT_EQ(engine.image_of(translation, source), image);
    // The edge to the image leads back only for reflections.
    EXPECT_EQ(engine.image_of(translation, image), nullptr);
    EXPECT_TRUE(image->has_image_edge());
    EXPECT_FALSE(source->has_image_edge());
    EXPECT_EQ(engine.make_image(translation, source, &handler, true), image);
    EXPECT_EQ(handler.made.size(), 1u);

    auto* toSource = static_cast<gimage*>(source->edge_of_type_to(translation, graph_type::gimage));
    auto* toImage = static_cast<gimage*>(image->edge_of_type_to(translation, graph_type::gimage));
    ASSERT_TRUE(toSource && toImage);
    EXPECT_EQ(toSource->pair, toImage);
    EXPECT_EQ(toImage->pair, toSource);
    EXPECT_EQ(toSource->is_source, 1);
    EXPECT_EQ(toImage->is_source, 0);
    EXPECT_EQ(toSource->dof(), 2);

    auto* mirror = new greflection(s_line(1, 0, 0));
    engine.add(mirror);
    engine.make_images_of_selection(mirror, &handler);
    gobject* mirrored = engine.image_of(mirror, source);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(engine.image_of(mirror, mirrored), source);
}

TEST_F(Transformations, TheDefiningObjectIsItsOwnImageAndItsDeletionSpreads)
{
    gobject* vector = NewTestPoint(1, 1);
    engine.add(vector);
    auto* translation = new gtranslation(s_vector(1, 1));
    engine.add(translation);
    engine.add(new gtransform_definition(translation, vector));
    EXPECT_EQ(engine.image_of(translation, vector), vector);
    engine.mark_deleted(vector);
    EXPECT_TRUE(translation->is_deleted());
}

TEST_F(Transformations, DeletingAnImageEdgeDeletesItsPairAndDetachBreaksThePair)
{
    StepLog log;
    const RotatedPoint made = RotatePoint(log);
    engine.mark_deleted(made.toSource.Get());
    EXPECT_TRUE(made.toSource->is_deleted());
    EXPECT_TRUE(made.toImage->is_deleted());
    EXPECT_FALSE(made.image->is_deleted());  // not locus-like
    engine.purge();
    EXPECT_EQ(Image(made.toSource)->pair, nullptr);
    EXPECT_EQ(Image(made.toImage)->pair, nullptr);
    EXPECT_EQ(made.toSource->GetRefCount(), 1);
    EXPECT_EQ(made.toImage->GetRefCount(), 1);
}

// A purge inside a trial detaches the image edges, which breaks their pair; the rollback
// brings them back paired, so the image is found again and not made twice, and a later
// deletion still takes both edges and leaves nothing holding them.
TEST_F(Transformations, ImageEdgesPurgedInATrialComeBackPaired)
{
    StepLog log;
    const RotatedPoint made = RotatePoint(log);
    const int objectCount = engine.objects.Count();

    ASSERT_TRUE(engine.begin_trial());
    engine.mark_deleted(made.source);
    EXPECT_TRUE(made.toImage->is_deleted());
    EXPECT_TRUE(engine.purge());
    EXPECT_EQ(Image(made.toSource)->pair, nullptr);
    EXPECT_TRUE(engine.end_trial());

    EXPECT_EQ(Image(made.toSource)->pair, made.toImage.Get());
    EXPECT_EQ(Image(made.toImage)->pair, made.toSource.Get());
    EXPECT_EQ(engine.image_of(made.rotation, made.source), made.image.Get());
    EXPECT_EQ(engine.make_image(made.rotation, made.source, nullptr, true), made.image.Get());
    EXPECT_EQ(engine.objects.Count(), objectCount);

    engine.mark_deleted(made.toSource.Get());
    EXPECT_TRUE(made.toImage->is_deleted());
    EXPECT_TRUE(engine.purge());
    EXPECT_EQ(made.toSource->GetRefCount(), 1);
    EXPECT_EQ(made.toImage->GetRefCount(), 1);
}

// Image edges made inside a trial leave with the rollback, pair and all.
TEST_F(Transformations, ImageEdgesMadeInATrialLeaveWithTheRollback)
{
    StepLog log;
    const RotatedPoint made = RotatePoint(log, true);
    EXPECT_TRUE(engine.end_trial());
    EXPECT_EQ(engine.image_of(made.rotation, made.source), nullptr);
    EXPECT_EQ(made.toSource->GetRefCount(), 1);
    EXPECT_EQ(made.toImage->GetRefCount(), 1);
}

TEST_F(Transformations, CentralConicImagesGetEdgesWithoutFreedom)
{
    StepLog log;
    auto* translation = new gtranslation(s_vector(1, 0));
    engine.add(translation);
    auto* conic = new ScriptedVertex("K", 5, &log, graph_type::gcentral_conic, engine_category::Conic);
    engine.add(conic);
    gobject* image = engine.make_image(translation, conic, nullptr, true);
    auto* toImage = static_cast<gimage*>(image->edge_of_type_to(translation, graph_type::gimage));
    ASSERT_NE(toImage, nullptr);
    EXPECT_EQ(toImage->dof(), 0);
}

} // namespace

}  // namespace file_TransformationsTest
