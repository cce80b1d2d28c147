// Conics, central conics and curve approximations in the constraint graph: their finders,
// values, projections, implied edges, deletion, copies and images, and the visible
// parameter ranges of the conic renderer.

#include "EngineTestDoubles.h"
#include "engine/testing/StepRecordingFactory.h"
#include "engine/core/Registration.h"
#include "engine/geometry/NumericConicConstructions.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"
#include "engine/solver/Transformations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace file_ConicVerticesTest {

namespace {

constexpr double Pi = std::numbers::pi;

::testing::AssertionResult Near(const KRReal& actual, double expected, double tolerance = 1e-9)
{
    if (actual.kind == KRReal::Finite && std::fabs(actual.value - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got kind " << actual.kind << " value " << actual.value << ", expected "
                                         << expected;
}

::testing::AssertionResult Near(const s_point& actual, double x, double y, double tolerance = 1e-9)
{
    if (Near(actual.x, x, tolerance) && Near(actual.y, y, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.x.value << ", " << actual.y.value << "), expected (" << x
                                         << ", " << y << ")";
}

// The recording factory with the curve approximation's steps.
class ApproximationRecordingFactory : public StepRecordingFactory
{
public:
    construction* make_curve_approximation(gobject* a) override { return Record("curve_approximation", a, {}); }
    construction* make_curve_approximation_p(gobject* a, edge* e) override
    {
        return Record("curve_approximation_p", a, {e});
    }
    construction* make_curve_approximation_p_p(gobject* a, edge* e, edge* f) override
    {
        return Record("curve_approximation_p_p", a, {e, f});
    }

private:
    construction* Record(const char* what, gobject* t, std::vector<edge*> given)
    {
        kind = what;
        target = t;
        edges = std::move(given);
        return new null_construction(t);
    }
};

class ConicVertices : public RecordingEngineTest<ApproximationRecordingFactory>
{
protected:
    // A transformation vertex carrying any affine map, as the symbolic kinds do.
    gtransform* Transformation(const transform& t)
    {
        auto* g = Add(new gtransform());
        g->set_transform(t);
        return g;
    }
};

// ---------------------------------------------------------------------------------------
// Finders

TEST_F(ConicVertices, ConicFinder)
{
    auto* conic = Add(new gellipse());
    EXPECT_EQ(FindStep(factory, conic), "null") << "nothing constrains it";

    conic->anchor_flags = anchor_flag::Anchored;
    EXPECT_EQ(FindStep(factory, conic), "null") << "anchored";
    conic->anchor_flags = 0;

    auto* owner = FreePoint(0, 0);
    auto* dependency = Add(new ScriptedEdge(owner, conic, engine_category::Dependency, 2));
    EXPECT_EQ(FindStep(factory, conic), "null") << "a derived vertex computes it";
    dependency->set_state(object_state::Deleted);

    auto* reversed = Add(new ScriptedEdge(conic, owner, engine_category::Dependency, 2));
    EXPECT_EQ(FindStep(factory, conic), "") << "it is the dependency's first end";
    reversed->set_state(object_state::Deleted);

    Add(new ScriptedEdge(owner, conic, engine_category::Distance, 1));
    EXPECT_EQ(FindStep(factory, conic), "");
}

TEST_F(ConicVertices, ImageOfAConicIsPlannedFromItsSource)
{
    auto* source = Add(new gellipse());
    auto* translation = Add(new gtranslation(s_vector(2, 0)));
    RecordingCreationHandler handler;
    auto* image = dynamic_cast<gellipse*>(source->make_image(&engine, translation, &handler));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(Near(image->conic().point1, 2, 0));
    ASSERT_EQ(handler.made.size(), 1u);
    EXPECT_EQ(handler.made[0].first, image);
    EXPECT_EQ(source->make_image(&engine, translation, &handler), image) << "made once";

    EXPECT_EQ(FindStep(factory, image), "transformation_image");
    EXPECT_EQ(factory.objects, (std::vector<gobject*>{translation, source}));

    translation->set_vector(s_vector(0, 3));
    translation->recompute();
    source->update_image(image, translation, false, 0);
    EXPECT_TRUE(Near(image->conic().point1, 0, 3));
    EXPECT_TRUE(image->is_updated());
    source->update_image(image, translation, true, 0);
    EXPECT_TRUE(Near(image->conic().point1, 0, -3)) << "by the inverse";
}

TEST_F(ConicVertices, CurveApproximationFinder)
{
    struct Case
    {
        const char* name;
        int pointEdges;
        bool closed;
        std::string step;
    };
    const std::vector<Case> cases = {
        {"the curve alone", 0, false, "curve_approximation"},
        {"through one point", 1, false, "curve_approximation_p"},
        {"through two points", 2, false, "curve_approximation_p_p"},
        {"a closed curve through two points", 2, true, ""},
        {"three points", 3, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        constraint_engine local;
        auto* curve = new gellipse();
        local.add(curve);
        auto* approximation = new gcurve_approximation(curve, 10, c.closed, false);
        local.add(approximation);
        local.add(new ScriptedEdge(curve, approximation, engine_category::Dependency, 1));
        std::vector<edge*> points;
        for (int i = 0; i < c.pointEdges; ++i)
        {
            auto* p = new gpoint(s_point(i, 0));
            local.add(p);
            auto* e = new gcurve_approximation_point(p, approximation, i);
            local.add(e);
            points.push_back(e);
        }
        EXPECT_EQ(FindStep(factory, approximation), c.step);
        if (c.step == "curve_approximation_p" || c.step == "curve_approximation_p_p") {
            // Point edges share a category: their order among themselves is the list's.
            std::vector<edge*> given = factory.edges;
            std::sort(given.begin(), given.end());
            std::sort(points.begin(), points.end());
            EXPECT_EQ(given, points);
        }
    }
}

TEST_F(ConicVertices, NullObjectIsKeptOnlyWhileFree)
{
    auto* placeholder = Add(new gnull_gobject());
    EXPECT_EQ(placeholder->type_code(), 39);
    EXPECT_EQ(placeholder->construction_type(), 20);
    EXPECT_EQ(FindStep(factory, placeholder), "null");
    Add(new ScriptedEdge(FreePoint(0, 0), placeholder, engine_category::Distance, 1));
    EXPECT_EQ(FindStep(factory, placeholder), "");
}

// ---------------------------------------------------------------------------------------
// Values

TEST_F(ConicVertices, SameValueAndTakeValue)
{
    auto* conic = Add(new gellipse());
    auto* circle = Add(new gbasic_circle(s_circle(0, 0, 1)));
    auto* drawn = Add(new gcircle(FreePoint(0, 0), FreePoint(1, 0)));
    auto* central = Add(new gcentral_conic(FreePoint(-1, 0), FreePoint(1, 0), FreePoint(0, 1), kind_ellipse));
    EXPECT_TRUE(conic->same_value(*circle));
    EXPECT_TRUE(conic->same_value(*drawn));
    EXPECT_TRUE(conic->same_value(*Add(new gellipse())));
    EXPECT_FALSE(conic->same_value(*central)) << "a central conic is another category of value";
    EXPECT_FALSE(conic->same_value(*FreePoint(0, 0)));
    EXPECT_FALSE(conic->same_value(*Add(new gbasic_circle(s_circle(0, 0, 1.1)))));

    conic->take_value(*Add(new gbasic_circle(s_circle(3, 0, 2))));
    EXPECT_TRUE(Near(conic->conic().point1, 3, 0));
    conic->take_value(*central);
    EXPECT_TRUE(Near(conic->conic().point1, 3, 0)) << "a central conic gives nothing";

    EXPECT_TRUE(conic->same_category_free(*circle));
    EXPECT_TRUE(conic->same_category_free(*drawn));
    EXPECT_FALSE(conic->same_category_free(*central));
}

TEST_F(ConicVertices, DragSaveAndRestore)
{
    auto* conic = Add(new gellipse(s_ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 1), kind_ellipse)));
    conic->save_state();
    conic->drag_to(s_vector(1, 1));
    EXPECT_TRUE(Near(conic->conic().point1, 1, 1));
    EXPECT_TRUE(conic->extend_region(s_region(2.9, 0.9, 3.1, 1.1))) << "picked where it is drawn";
    EXPECT_FALSE(conic->extend_region(s_region(1.9, -0.1, 2.1, 0.1)));
    conic->restore_state();
    EXPECT_TRUE(Near(conic->conic().point1, 0, 0));
    EXPECT_TRUE(Near(conic->saved_conic().point1, 1, 1));
}

TEST_F(ConicVertices, CounterpartCopiesTheConic)
{
    auto* conic = Add(new gellipse(s_ellipse(s_point(1, 2), s_point(3, 2), s_point(1, 3), kind_ellipse)));
    conic->anchor_flags = anchor_flag::Fixed;
    gob_list target;
    auto* copy = dynamic_cast<gellipse*>(conic->counterpart(target));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Near(copy->conic().point2, 3, 2));
    EXPECT_EQ(copy->anchor_flags, anchor_flag::Fixed);
    EXPECT_EQ(conic->counterpart(target), copy);
}

TEST_F(ConicVertices, ProjectionParameterGivesTheFoot)
{
    struct Case
    {
        const char* name;
        s_ellipse conic;
        s_point p;
    };
    const s_ellipse tilted(s_point(1, -1), s_point(3, 1), s_point(0.5, -0.5), kind_ellipse);
    const std::vector<Case> cases = {
        {"ellipse, first quadrant", tilted, s_point(4, 2)},
        {"ellipse, below the first axis", tilted, s_point(2, -3)},
        {"small ellipse", s_ellipse(s_point(0, 0), s_point(1e-4, 0), s_point(0, 5e-5), kind_ellipse),
         s_point(-1, -1)},
        {"hyperbola, right branch", s_ellipse(1, -1, 0, 0, 0, -1), s_point(3, -2)},
        {"hyperbola, left branch", s_ellipse(1, -1, 0, 0, 0, -1), s_point(-2, 0.5)},
        {"parabola", s_ellipse(s_point(1, 1), s_point(0, 0)), s_point(-3, 4)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject hold(new gellipse(c.conic));
        KRReal t(99.0);
        int status = 0;
        const s_point foot = hold->project_point(c.p, t, status);
        EXPECT_EQ(status, 2);
        const s_point back = hold->point_at_parameter(t);
        EXPECT_TRUE(Near(back, foot.x.value, foot.y.value, 1e-9 * (1 + std::fabs(foot.x.value))));
        if (c.conic.kind == kind_ellipse)
        {
            EXPECT_GE(t.value, 0.0);
            EXPECT_LT(t.value, 2 * Pi);
        }
    }
}

TEST_F(ConicVertices, ProjectionParameterCases)
{
    KRGObject parabola(new gellipse(s_ellipse(s_point(0, 1), s_point(0, 0))));
    KRReal t;
    int status = 0;
    parabola->project_point(s_point(4, 4), t, status);
    EXPECT_TRUE(Near(t, 2));

    KRGObject point(new gellipse(s_ellipse(s_point(2, 2), s_point(2, 2))));
    t = KRReal(5.0);
    point->project_point(s_point(4, 4), t, status);
    EXPECT_TRUE(Near(t, 0)) << "vertex and focus coincide";

    // The second branch of x^2 - y^2 = 1, above and below the second axis.
    KRGObject hyperbola(new gellipse(s_ellipse(1, -1, 0, 0, 0, -1)));
    hyperbola->project_point(s_point(-3, 1), t, status);
    EXPECT_GT(t.value, -Pi);
    EXPECT_LT(t.value, -Pi / 2);
    hyperbola->project_point(s_point(-3, -1), t, status);
    EXPECT_GT(t.value, Pi / 2);
    EXPECT_LT(t.value, Pi);

    s_ellipse unclassified(0, 0, 0, 0, 0, 0);
    KRGObject odd(new gellipse(unclassified));
    t = KRReal(7.0);
    odd->project_point(s_point(1, 1), t, status);
    EXPECT_TRUE(Near(t, 7)) << "left as passed";

    auto* curve = static_cast<gcurve*>(parabola.Get());
    t = KRReal(9.0);
    curve->project_point_from_zero(s_point(-2, 1), t, status);
    EXPECT_TRUE(Near(t, -1));
}

TEST_F(ConicVertices, TangentAndSignedDistance)
{
    auto* conic = Add(new gellipse());
    const s_line tangent = conic->tangent_line(s_point(3, 0));
    EXPECT_TRUE(Near(tangent.normal, 1, 0));
    EXPECT_TRUE(Near(signed_distance(s_point(1, 0), tangent), 0));
    EXPECT_TRUE(Near(conic->signed_distance(s_point(3, 0)), 2));
    EXPECT_TRUE(Near(conic->signed_distance(s_point(0.5, 0)), -0.5));

    // The same circle as a central conic (coincident foci through (1, 0)) reads the other way.
    auto* centre = FreePoint(0, 0);
    auto* central = Add(new gcentral_conic(centre, centre, FreePoint(1, 0), kind_ellipse));
    EXPECT_TRUE(Near(central->signed_distance(s_point(3, 0)), -2));
}

TEST_F(ConicVertices, TangentAtAParameterTouchesThePointThere)
{
    // The circle of radius 2 about (1, 1) and the ellipse x^2/4 + y^2 = 1: at a point (x, y)
    // the tangent's normal is along the gradient, (x - 1, y - 1) and (x/4, y) respectively.
    struct Case
    {
        s_ellipse conic;
        s_vector centre;
        KRReal xScale;
    };
    const Case cases[] = {
        {s_ellipse(s_point(1, 1), s_point(3, 1), s_point(1, 3), kind_ellipse), s_vector(1, 1), KRReal(1.0)},
        {s_ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 1), kind_ellipse), s_vector(0, 0), KRReal(0.25)},
    };
    for (const Case& c : cases)
    {
        KRGObject hold(new gellipse(c.conic));
        const auto& curve = static_cast<const gcurve&>(*hold.Get());
        for (double t : {0.0, 0.7, 2.0, 4.5})
        {
            const s_point p = curve.point_at_parameter(KRReal(t));
            const s_line tangent = curve.tangent_at_parameter(KRReal(t));
            EXPECT_TRUE(Near(signed_distance(p, tangent), 0)) << t;
            const s_vector gradient((p.x - c.centre.x) * c.xScale, p.y - c.centre.y);
            EXPECT_TRUE(Near(cross_product(tangent.normal, gradient), 0)) << t;
        }
    }
}

TEST_F(ConicVertices, CurvatureCircle)
{
    struct Case
    {
        const char* name;
        s_ellipse conic;
        s_point p;
        double cx, cy, r;
    };
    const std::vector<Case> cases = {
        {"ellipse at the end of its major axis", s_ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 1), kind_ellipse),
         s_point(3, 0), 1.5, 0, 0.5},
        {"ellipse at the end of its minor axis", s_ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 1), kind_ellipse),
         s_point(0, 3), 0, -3, 4},
        {"typed equation negative outside", s_ellipse(-0.25, -1, 0, 0, 0, 1), s_point(3, 0), 1.5, 0, 0.5},
        {"hyperbola vertex", s_ellipse(1, -1, 0, 0, 0, -1), s_point(1, 0), 2, 0, 1},
        {"parabola vertex", s_ellipse(s_point(0, 1), s_point(0, 0)), s_point(0, 0), 0, 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject hold(new gellipse(c.conic));
        int status = 9;
        const s_circle circle = static_cast<gellipse&>(*hold.Get()).curvature_circle(c.p, status);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(Near(circle.center, c.cx, c.cy));
        EXPECT_TRUE(Near(circle.radius, c.r));
    }

    gellipse flat(s_ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 0), kind_ellipse));
    int status = 0;
    const s_circle none = flat.curvature_circle(s_point(3, 0), status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Near(none.radius, 1));
}

TEST_F(ConicVertices, BoundingRegion)
{
    auto* conic = Add(new gellipse(s_ellipse(s_point(1, 1), s_point(3, 1), s_point(1, 2), kind_ellipse)));
    s_region region;
    ASSERT_TRUE(conic->bounding_region(region));
    EXPECT_TRUE(Near(region.left, -1));
    EXPECT_TRUE(Near(region.right, 3));
    EXPECT_TRUE(Near(region.bottom, 0));
    EXPECT_TRUE(Near(region.top, 2));

    // A circle turned by 45 degrees and stretched: the extremes are not the axis ends.
    auto* tilted = Add(new gellipse(s_ellipse(s_point(0, 0), s_point(2, 2), s_point(-1, 1), kind_ellipse)));
    ASSERT_TRUE(tilted->bounding_region(region));
    const double half = std::sqrt(8.0 / 2 + 2.0 / 2);
    EXPECT_TRUE(Near(region.right, half));
    EXPECT_TRUE(Near(region.bottom, -half));

    EXPECT_FALSE(Add(new gellipse(s_ellipse(1, -1, 0, 0, 0, -1)))->bounding_region(region)) << "unbounded";
    EXPECT_FALSE(Add(new gellipse(s_ellipse(1, 1, 0, 0, 0, 1)))->bounding_region(region)) << "no real point";
}

// ---------------------------------------------------------------------------------------
// Central conics

TEST_F(ConicVertices, CentralConicImpliedEdges)
{
    auto* f1 = FreePoint(-1, 0);
    auto* f2 = FreePoint(1, 0);
    auto* p = FreePoint(0, 1);
    auto* ellipse = Add(new gcentral_conic(f1, f2, p, kind_ellipse));
    EXPECT_EQ(ellipse->type_code(), 27);
    EXPECT_EQ(ellipse->ce_type(), 13);
    EXPECT_TRUE(Near(ellipse->conic().point2, std::sqrt(2.0), 0));
    ASSERT_NE(ellipse->curve_edge(), nullptr);
    EXPECT_EQ(ellipse->curve_edge()->type_code(), graph_type::gon_curve);
    EXPECT_EQ(ellipse->curve_edge()->first_end, p);
    EXPECT_TRUE(Near(ellipse->curve_edge()->edge_value, 127));
    auto* focus = dynamic_cast<gconic_focus*>(ellipse->second_focus_edge());
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->focus_index(), 1);
    EXPECT_EQ(focus->other_end(ellipse), f2);
    EXPECT_TRUE(ellipse->has_part(p));
    EXPECT_FALSE(ellipse->has_part(f1));

    auto* vertexPoint = FreePoint(0, 0);
    auto* focusPoint = FreePoint(0, 1);
    auto* parabola = Add(new gcentral_conic(focusPoint, vertexPoint));
    EXPECT_EQ(parabola->kind(), kind_parabola);
    EXPECT_EQ(parabola->first_object(), vertexPoint);
    EXPECT_EQ(parabola->third_object(), focusPoint);
    EXPECT_NE(parabola->first_focus_edge(), nullptr);
    EXPECT_NE(parabola->second_focus_edge(), nullptr);
    EXPECT_EQ(parabola->curve_edge(), nullptr) << "a parabola has two implied edges";
    EXPECT_FALSE(parabola->has_part(focusPoint));
    EXPECT_FALSE(parabola->has_part(vertexPoint));

    parabola->set_view_flag(view_flag::Selected, true);
    parabola->drag_parts();
    EXPECT_TRUE(vertexPoint->view_flags & view_flag::Dragged);
    EXPECT_TRUE(focusPoint->view_flags & view_flag::Dragged);
    ellipse->drag_parts();
    EXPECT_FALSE(p->view_flags & view_flag::Dragged) << "not selected";
    ellipse->set_view_flag(view_flag::Selected, true);
    ellipse->drag_parts();
    EXPECT_TRUE(p->view_flags & view_flag::Dragged);
}

TEST_F(ConicVertices, CentralConicDeletionPasses)
{
    auto* f1 = FreePoint(-1, 0);
    auto* f2 = FreePoint(1, 0);
    auto* p = FreePoint(0, 1);
    auto* conic = Add(new gcentral_conic(f1, f2, p, kind_hyperbola));
    EXPECT_FALSE(conic->spread_deletion());
    EXPECT_FALSE(conic->mark_parts_pending()) << "only a marked conic";
    f2->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(conic->spread_deletion());
    EXPECT_TRUE(conic->is_marked());
    EXPECT_FALSE(conic->spread_deletion()) << "already marked";
    EXPECT_TRUE(conic->mark_parts_pending());
    EXPECT_TRUE(p->plan_flags & plan_flag::Pending);
    EXPECT_TRUE(conic->curve_edge()->plan_flags & plan_flag::Pending);
    EXPECT_FALSE(conic->mark_parts_pending()) << "nothing left to change";
    conic->clear_parts_pending();
    EXPECT_FALSE(conic->first_focus_edge()->plan_flags & plan_flag::Pending);
    EXPECT_TRUE(p->plan_flags & plan_flag::Pending) << "clear_parts_pending leaves the objects";
    conic->set_plan_flag(plan_flag::Marked, false);
    conic->settle_pending();
    EXPECT_FALSE(p->plan_flags & plan_flag::Pending);
    conic->detach();
    EXPECT_EQ(conic->curve_edge(), nullptr);
}

TEST_F(ConicVertices, CentralConicFollowsItsParts)
{
    auto* f1 = FreePoint(-1, 0);
    auto* f2 = FreePoint(1, 0);
    auto* p = FreePoint(0, 1);
    auto* conic = Add(new gcentral_conic(f1, f2, p, kind_ellipse));
    f1->SetLocation(s_point(-2, 0));
    f2->SetLocation(s_point(2, 0));
    p->SetLocation(s_point(0, 3));
    conic->set_plan_flag(plan_flag::Changed, false);
    conic->follow_parts();
    s_point a, b;
    conic->conic().get_foci(a, b);
    EXPECT_TRUE(Near(a, -2, 0));
    EXPECT_TRUE(Near(b, 2, 0));
    EXPECT_TRUE(conic->plan_flags & plan_flag::Changed);

    // Foci that swapped places keep the conic's orientation.
    f1->SetLocation(s_point(2.1, 0));
    f2->SetLocation(s_point(-2.1, 0));
    conic->follow_parts();
    conic->conic().get_foci(a, b);
    EXPECT_TRUE(Near(a, -2.1, 0));
    EXPECT_TRUE(Near(conic->conic().point2, std::sqrt(2.1 * 2.1 + 9), 0));

    auto* vertexPoint = FreePoint(0, 0);
    auto* focusPoint = FreePoint(0, 1);
    auto* parabola = Add(new gcentral_conic(focusPoint, vertexPoint));
    s_ellipse scaled = parabola->conic();
    scaled.scale_coefficients(-3.0);
    parabola->set_conic(scaled);
    // Moved as a whole: the same curve shape, so the factor is exactly the old scale.
    focusPoint->SetLocation(s_point(1, 1));
    vertexPoint->SetLocation(s_point(1, 0));
    parabola->follow_parts();
    EXPECT_TRUE(Near(parabola->conic().point2, 1, 1));
    const s_ellipse fresh = make_s_ellipse(s_point(1, 1), s_point(1, 0));
    EXPECT_TRUE(Near(parabola->conic().proportion_factor(fresh), -3)) << "the scale is kept";
}

TEST_F(ConicVertices, CentralConicCopiesAndImages)
{
    auto* f1 = FreePoint(-1, 0);
    auto* f2 = FreePoint(1, 0);
    auto* p = FreePoint(0, 1);
    auto* conic = Add(new gcentral_conic(f1, f2, p, kind_ellipse));

    gob_list target;
    auto* copy = dynamic_cast<gcentral_conic*>(conic->counterpart(target));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->first_object(), f1->counterpart_);
    EXPECT_EQ(copy->third_object(), p->counterpart_);
    EXPECT_EQ(copy->kind(), kind_ellipse);
    conic->forget_counterpart();
    EXPECT_EQ(f1->counterpart_, nullptr);
    EXPECT_EQ(p->counterpart_, nullptr);

    auto* translation = Add(new gtranslation(s_vector(0, 5)));
    RecordingCreationHandler handler;
    auto* image = dynamic_cast<gcentral_conic*>(conic->make_image(&engine, translation, &handler));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(Near(image->first_object()->point(), -1, 5));
    EXPECT_TRUE(Near(image->conic().point1, 0, 5));
    auto* toSource = dynamic_cast<gimage*>(conic->edge_of_type_to(translation, graph_type::gimage));
    ASSERT_NE(toSource, nullptr);
    EXPECT_EQ(toSource->dof(), 0);
    EXPECT_EQ(handler.made.back().first, image);
    EXPECT_EQ(handler.made.back().second, conic);
}

// ---------------------------------------------------------------------------------------
// Curve approximations

TEST_F(ConicVertices, NormalizeIndex)
{
    struct Case
    {
        std::int32_t count;
        bool closed;
        std::int32_t index;
        std::int32_t expected;
    };
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    const std::vector<Case> cases = {
        {10, true, -1, 9},  {10, false, -1, 10}, {10, true, 3, 3},   {10, true, -10, 0},
        {0, true, -1, -1},  {-5, false, -1, -5}, {Min, true, -1, Min}, {Max, false, -1, Max},
        {Min, true, Min, Min},
    };
    KRGObject curve(new gellipse());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.count) + (c.closed ? " closed " : " open ") + std::to_string(c.index));
        KRGObject approximation(new gcurve_approximation(curve.Get(), c.count, c.closed, false));
        EXPECT_EQ(static_cast<gcurve_approximation&>(*approximation.Get()).normalize_index(c.index), c.expected);
    }
}

TEST_F(ConicVertices, CurveApproximationPointsAndCopies)
{
    auto* curve = Add(new gellipse());
    auto* approximation = Add(new gcurve_approximation(curve, 10, KRReal(0.5), KRReal(2.0), false, true));
    EXPECT_EQ(approximation->type_code(), 28);
    EXPECT_EQ(approximation->ce_type(), 0);
    EXPECT_EQ(approximation->construction_type(), 17);
    EXPECT_TRUE(approximation->accepts_index(-3));
    EXPECT_FALSE(approximation->accepts_index_pair(0, 1));
    EXPECT_TRUE(Near(approximation->value(), 0));

    s_point first, last;
    std::int32_t low = 0, high = 0;
    EXPECT_FALSE(approximation->end_points(first, last, low, high));
    auto* a = FreePoint(1, 1);
    auto* b = FreePoint(2, 2);
    auto* c = FreePoint(3, 3);
    auto* ea = Add(new gcurve_approximation_point(a, approximation, 4));
    Add(new gcurve_approximation_point(b, approximation, -2));
    Add(new gcurve_approximation_point(c, approximation, 7));
    ASSERT_TRUE(approximation->end_points(first, last, low, high));
    // -2 of an open approximation of 10 points is 9, after 4 and 7.
    EXPECT_EQ(low, 4);
    EXPECT_EQ(high, 9);
    EXPECT_TRUE(Near(first, 1, 1));
    EXPECT_TRUE(Near(last, 2, 2));
    gcurve_approximation_point* other = approximation->point_edge_other_than(4);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->index(), 4);
    EXPECT_NE(other->first_end, a);
    auto* lone = Add(new gcurve_approximation(curve, 3, false, false));
    Add(new gcurve_approximation_point(c, lone, 1));
    EXPECT_EQ(lone->point_edge_other_than(1), nullptr);
    EXPECT_NE(lone->point_edge_other_than(2), nullptr);

    auto* copiedEdge = dynamic_cast<gcurve_approximation_point*>(ea->make_copy(b, approximation));
    KRGObject holdCopy(copiedEdge);
    ASSERT_NE(copiedEdge, nullptr);
    EXPECT_EQ(copiedEdge->index(), 4);
    EXPECT_EQ(copiedEdge->first_end, b);

    gob_list target;
    auto* copy = dynamic_cast<gcurve_approximation*>(approximation->counterpart(target));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->curve(), curve) << "the same curve object, not its counterpart";
    EXPECT_FALSE(copy->polygon_side());
    EXPECT_EQ(copy->point_count(), 10);
    EXPECT_TRUE(Near(copy->start_parameter(), 0.5));
    EXPECT_TRUE(Near(copy->end_parameter(), 2.0));
}

TEST_F(ConicVertices, CurveApproximationEndPointsCompareNormalisedIndices)
{
    const struct {
        const char* name;
        bool closed;
        std::int32_t indices[3];
        std::int32_t lowest, highest;
        int first, last;  // which of the three points
    } cases[] = {
        {"open: -1 is the last point", false, {0, -1, 5}, 0, 10, 0, 1},
        {"closed: -1 is the point before the count", true, {0, -1, 5}, 0, 9, 0, 1},
        {"closed: -10 is the first", true, {-10, 3, 9}, 0, 9, 0, 2},
        {"all stored from the end", false, {-3, -1, -2}, 8, 10, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* curve = Add(new gellipse());
        auto* approximation = Add(new gcurve_approximation(curve, 10, KRReal(0.0), KRReal(1.0), c.closed, false));
        for (int i = 0; i < 3; ++i)
            Add(new gcurve_approximation_point(FreePoint(i, 0), approximation, c.indices[i]));
        s_point first, last;
        std::int32_t low = 0, high = 0;
        ASSERT_TRUE(approximation->end_points(first, last, low, high));
        EXPECT_EQ(low, c.lowest);
        EXPECT_EQ(high, c.highest);
        EXPECT_TRUE(Near(first, c.first, 0));
        EXPECT_TRUE(Near(last, c.last, 0));
    }
}

TEST_F(ConicVertices, CurveApproximationDeletion)
{
    auto* curve = Add(new gellipse());
    auto* approximation = Add(new gcurve_approximation(curve, 10, true, false));
    auto* p = FreePoint(1, 0);
    Add(new gcurve_approximation_point(p, approximation, 2));
    EXPECT_FALSE(approximation->spread_deletion());
    p->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(approximation->spread_deletion()) << "a marked point of the approximation";
    EXPECT_FALSE(approximation->spread_deletion());

    auto* other = Add(new gcurve_approximation(curve, 5, false, false));
    curve->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(other->spread_deletion()) << "its curve is marked";

    curve->set_plan_flag(plan_flag::Pending, true);
    other->settle_pending();
    EXPECT_TRUE(curve->plan_flags & plan_flag::Pending) << "a marked approximation keeps its curve pending";
    other->set_plan_flag(plan_flag::Marked, false);
    other->settle_pending();
    EXPECT_FALSE(curve->plan_flags & plan_flag::Pending);
}

TEST_F(ConicVertices, OnClosedConic)
{
    auto* circle = Add(new gcircle(FreePoint(0, 0), FreePoint(1, 0)));
    auto* ellipse = Add(new gcentral_conic(FreePoint(-1, 0), FreePoint(1, 0), FreePoint(0, 1), kind_ellipse));
    auto* parabola = Add(new gcentral_conic(FreePoint(0, 1), FreePoint(0, 0)));
    auto* plain = Add(new gellipse());
    const auto onClosed = [](gobject* curve) {
        KRGObject approximation(new gcurve_approximation(curve, 4, true, false));
        return static_cast<gcurve_approximation&>(*approximation.Get()).on_closed_conic();
    };
    EXPECT_TRUE(onClosed(circle));
    EXPECT_TRUE(onClosed(ellipse));
    EXPECT_FALSE(onClosed(parabola));
    EXPECT_FALSE(onClosed(plain));
    EXPECT_FALSE(onClosed(nullptr));
}

TEST_F(ConicVertices, EllipseTangencyCopiesAsTangency)
{
    auto* conic = Add(new gellipse());
    auto* p = FreePoint(1, 0);
    auto* tangency = Add(new gellipse_tangency(p, conic));
    EXPECT_EQ(tangency->type_code(), 59);
    EXPECT_EQ(tangency->ce_type(), 25);
    EXPECT_EQ(tangency->dof(), 1);
    KRGObject copy(tangency->make_copy(p, conic));
    EXPECT_EQ(copy->type_code(), graph_type::gtangency);
}

// ---------------------------------------------------------------------------------------
// Circles under maps that do not keep circles

TEST_F(ConicVertices, CircleImageUnderAStretchIsAnEllipse)
{
    auto* stretch = Transformation(scaling_transform(2, 1));
    auto* circle = Add(new gbasic_circle(s_circle(1, 0, 1)));
    RecordingCreationHandler handler;
    auto* image = dynamic_cast<gellipse*>(circle->make_image(&engine, stretch, &handler));
    ASSERT_NE(image, nullptr);
    KRReal major, minor;
    image->conic().major_semi_axis(major);
    image->conic().minor_semi_axis(minor);
    EXPECT_TRUE(Near(major, 2));
    EXPECT_TRUE(Near(minor, 1));
    EXPECT_TRUE(Near(image->conic().point1, 2, 0));
    EXPECT_NE(circle->edge_of_type_to(stretch, graph_type::gimage), nullptr);
    ASSERT_EQ(handler.made.size(), 1u);

    circle->set_circle(s_circle(0, 1, 2));
    circle->update_image(image, stretch, false, 0);
    EXPECT_TRUE(Near(image->conic().point1, 0, 1));
    image->conic().major_semi_axis(major);
    EXPECT_TRUE(Near(major, 4));
    EXPECT_TRUE(image->is_updated());

    auto* drawn = Add(new gcircle(FreePoint(0, 0), FreePoint(0, 1)));
    auto* drawnImage = dynamic_cast<gellipse*>(drawn->make_image(&engine, stretch, &handler));
    ASSERT_NE(drawnImage, nullptr);
    EXPECT_NE(drawn->edge_of_type_to(stretch, graph_type::gimage), nullptr) << "planned from its source";
    EXPECT_NE(engine.image_of(stretch, drawn->centre()), nullptr) << "the parts get their images first";
    EXPECT_EQ(handler.made.back().first, drawnImage);
    EXPECT_EQ(FindStep(factory, drawnImage), "transformation_image");

    auto* turn = Transformation(rotation_transform(0.5));
    EXPECT_NE(dynamic_cast<gbasic_circle*>(circle->make_image(&engine, turn, nullptr)), nullptr)
        << "a rotation keeps circles";
}

// ---------------------------------------------------------------------------------------
// Visible parameter ranges

TEST(ConicVisibleRanges, CanonicalRectangles)
{
    const transform identity;
    KRReal first, last;
    ASSERT_TRUE(parabola_visible_range(s_region(0, 0, 2, 1), identity, first, last));
    EXPECT_TRUE(Near(first, 0));
    EXPECT_TRUE(Near(last, 2));

    ASSERT_TRUE(parabola_visible_range(s_region(0.5, 0.25, 1, 9), identity, first, last));
    EXPECT_TRUE(Near(first, 0.5));
    EXPECT_TRUE(Near(last, 3)) << "the y bounds reach u = 3";

    ASSERT_TRUE(hyperbola_visible_range(s_region(0, 0, 2, 1), identity, first, last));
    EXPECT_TRUE(Near(first, 0));
    EXPECT_TRUE(Near(last, std::acosh(2.0)));
    ASSERT_TRUE(hyperbola_visible_range(s_region(2, 1, 3, 5), identity, first, last));
    EXPECT_TRUE(Near(first, std::asinh(1.0)));
    EXPECT_TRUE(Near(last, std::asinh(5.0)));

    EXPECT_FALSE(hyperbola_visible_range(s_region(-3, 0, 0.9, 1), identity, first, last)) << "left of the vertex";
    EXPECT_FALSE(hyperbola_visible_range(s_region(0, -2, 3, -1), identity, first, last)) << "below the axis";
    EXPECT_FALSE(parabola_visible_range(s_region(0, -2, 3, -1), identity, first, last)) << "below the axis";
    EXPECT_FALSE(parabola_visible_range(s_region(-3, 0, -1, 1), identity, first, last));

    // The rectangle goes into the canonical frame through the placement's inverse.
    const s_ellipse parabola(s_point(0, 1), s_point(0, 0));
    ASSERT_TRUE(parabola_visible_range(s_region(0, 0, 8, 4), parabola.placement_transform(), first, last));
    EXPECT_TRUE(Near(last, 2));
}

} // namespace

}  // namespace file_ConicVerticesTest
