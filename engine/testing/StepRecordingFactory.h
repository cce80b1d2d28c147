#pragma once

// A construction factory for the finder tests: it records the kind of step asked for, its
// target and its arguments, and answers a step that keeps the target's value.

#include "engine/core/Registration.h"
#include "engine/testing/ScopedConstructionFactory.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/Transformations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records which step a vertex finder asked for and with which arguments; the steps it
// answers keep the target's value.
class StepRecordingFactory : public construction_factory
{
public:
    construction* make_translation_v(gobject*, gtranslation* t) override { return Made("translation_v", t, {}); }
    construction* make_reflection_l(gobject*, greflection* r) override { return Made("reflection_l", r, {}); }
    construction* make_reflection_p_p(gobject*, gobject*, greflection* r) override
    {
        return Made("reflection_p_p", r, {});
    }
    construction* make_central_transform_p(gobject*, gcentral_transform* t) override
    {
        return Made("central_transform_p", t, {});
    }

    construction* make_c_d(gobject* t, edge* e) override { return Made("c_d", t, {e}); }
    construction* make_c_radius(gobject* t, edge* e) override { return Made("c_radius", t, {e}); }
    construction* make_p_on_curve(gobject* t, edge* e) override { return Made("p_on_curve", t, {e}); }
    construction* make_p_animation(gobject* t, edge* e) override { return Made("p_animation", t, {e}); }
    construction* make_c_curve_approximation_point(gobject* t, edge* e) override
    {
        return Made("c_curve_approximation_point", t, {e});
    }
    construction* make_c_concentric(gobject* t, edge* e) override { return Made("c_concentric", t, {e}); }
    construction* make_c_d_d(gobject* t, edge* a, edge* b, edge* c) override { return Made("c_d_d", t, {a, b, c}); }
    construction* make_c_d_d_free_radius(gobject* t, edge* a, edge* b) override
    {
        return Made("c_d_d_free_radius", t, {a, b});
    }
    construction* make_c_d_radius(gobject* t, edge* a, edge* b) override { return Made("c_d_radius", t, {a, b}); }
    construction* make_c_d_d_d(gobject* t, edge* a, edge* b, edge* c) override
    {
        return Made("c_d_d_d", t, {a, b, c});
    }
    construction* make_c_concentric_d(gobject* t, edge* a, edge* b) override
    {
        return Made("c_concentric_d", t, {a, b});
    }
    construction* make_c_concentric_radius(gobject* t, edge* a, edge* b) override
    {
        return Made("c_concentric_radius", t, {a, b});
    }
    construction* make_c_equation(gobject* t, edge* e) override { return Made("c_equation", t, {e}); }
    construction* make_c_coordinates(gobject* t, edge* e) override { return Made("c_coordinates", t, {e}); }
    construction* make_c_ngon_special_point(gobject* t, edge* a, edge* b) override
    {
        return Made("c_ngon_special_point", t, {a, b});
    }
    construction* make_p_vector_difference(gobject* t, edge* e) override
    {
        return Made("p_vector_difference", t, {e});
    }
    construction* make_l_d(gobject* t, edge* e) override { return Made("l_d", t, {e}); }
    construction* make_l_a(gobject* t, edge* e) override { return Made("l_a", t, {e}); }
    construction* make_l_dir(gobject* t, edge* e) override { return Made("l_dir", t, {e}); }
    construction* make_l_parallel_d(gobject* t, edge* e) override { return Made("l_parallel_d", t, {e}); }
    construction* make_l_d_d(gobject* t, edge* a, edge* b) override { return Made("l_d_d", t, {a, b}); }
    construction* make_l_a_d(gobject* t, edge* a, edge* b) override { return Made("l_a_d", t, {a, b}); }
    construction* make_l_dir_d(gobject* t, edge* a, edge* b) override { return Made("l_dir_d", t, {a, b}); }
    construction* make_l_equation(gobject* t, edge* e) override { return Made("l_equation", t, {e}); }
    construction* make_congruence_endpoint(gobject* p, gobject* q, gobject* r, edge* known, gobject* k) override
    {
        objects = {p, q, r};
        return Made("congruence_endpoint", k, {known});
    }
    construction* make_congruence_midpoint(gobject* a, gobject* b, gobject* k) override
    {
        objects = {a, b};
        return Made("congruence_midpoint", k, {});
    }
    construction* make_mid_point(gobject* a, gobject* b, gobject* t, int mode) override
    {
        objects = {a, b};
        this->mode = mode;
        return Made("mid_point", t, {});
    }
    construction* make_proportional_point(gobject* a, gobject* b, gobject* t, gobject* relation, int mode) override
    {
        objects = {a, b, relation};
        this->mode = mode;
        return Made("proportional_point", t, {});
    }
    construction* make_perpendicular_bisector(gobject* a, gobject* b, gobject* line) override
    {
        objects = {a, b};
        return Made("perpendicular_bisector", line, {});
    }
    construction* make_reflection(gobject* object, gobject* mirror, gobject* t) override
    {
        objects = {object, mirror};
        return Made("reflection", t, {});
    }
    construction* make_angle_bisector_mid_line(gobject* l1, gobject* l2, int s1, int s2, gobject* line) override
    {
        objects = {l1, l2};
        mode = s1 * 10 + s2;
        return Made("angle_bisector_mid_line", line, {});
    }
    construction* make_curve_tangent(gobject* curve, gobject* point, gobject* tangent) override
    {
        objects = {curve, point};
        return Made("curve_tangent", tangent, {});
    }
    construction* make_p_central_transform(gobject* transformation, gobject* t) override
    {
        objects = {transformation};
        return Made("p_central_transform", t, {});
    }
    construction* make_transformation_image(gobject* transformation, gobject* source, gobject* image,
                                            int mode) override
    {
        objects = {transformation, source};
        this->mode = mode;
        return Made("transformation_image", image, {});
    }
    construction* make_ngon_p(gobject* t, edge* e) override { return Made("ngon_p", t, {e}); }
    construction* make_ngon_p_p(gobject* t, edge* a, edge* b) override { return Made("ngon_p_p", t, {a, b}); }

    std::string kind;
    gobject* target = nullptr;
    std::vector<edge*> edges;
    std::vector<gobject*> objects;
    int mode = -1;

private:
    construction* Made(const char* what, gobject* t, std::vector<edge*> given)
    {
        kind = what;
        target = t;
        edges = std::move(given);
        return new null_construction(t);
    }
};

// Recounts the object's constraints (unless told not to, for tests that consume edges by
// hand as the planner does), finds in create mode, checks that test mode gives the
// same answer, and answers the kind recorded ("null" for a null step, "" for none).
inline std::string FindStep(StepRecordingFactory& factory, gobject* object, bool recount = true)
{
    if (recount)
        object->recount_constraints();
    construction* probe = nullptr;
    const bool answer = object->find_construction(probe, false);
    EXPECT_EQ(probe, nullptr);
    factory.kind.clear();
    construction* step = nullptr;
    const bool made = object->find_construction(step, true);
    EXPECT_EQ(answer, made);
    EXPECT_EQ(made, step != nullptr);
    std::string kind = factory.kind;
    if (step && kind.empty())
        kind = "null";
    if (step)
    {
        // A relation's step targets one of its parts; every other step targets the finder's
        // own object.
        EXPECT_EQ(step->target().Get(), kind == "null" ? object : factory.target);
    }
    delete step;
    return kind;
}

// A constraint engine whose planning steps come from a recording factory, registered for the
// test's lifetime.
template <class Factory = StepRecordingFactory>
class RecordingEngineTest : public ::testing::Test
{
protected:

    template <class T> T* Add(T* object)
    {
        engine.add(object);
        return object;
    }
    gpoint* FreePoint(double x, double y)
    {
        auto* p = Add(new gpoint(s_point(x, y)));
        p->anchor_flags = 0;
        return p;
    }

    Factory factory;
    ScopedConstructionFactory registered{&factory};
    // Objects kept out of the engine outlive it: the engine's edges may still point at them
    // while it clears.
    std::vector<KRGObject> kept;
    constraint_engine engine;
};
