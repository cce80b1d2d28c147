#include "GraphTestObjects.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/BasicGeomObject.h"

#include <gtest/gtest.h>

namespace file_BasicGeomObjectTest {

namespace {

TEST(BasicGeomObject, StartsWithUnsetValues)
{
    KRGObject object(new gbasic_geomobj());
    auto* basic = static_cast<gbasic_geomobj*>(object.Get());
    for (const geom_value* v : {&basic->current_value(), &basic->previous_value(), &basic->saved_value()})
    {
        EXPECT_EQ(v->code, 0);
        EXPECT_EQ(v->f1.value, 0.0);
        EXPECT_EQ(v->f4.value, 0.0);
    }
    EXPECT_EQ(basic->current_type(), 0);
}

TEST(BasicGeomObject, SettersKeepThePreviousValueAndMarkTheObject)
{
    KRGObject handle(new gbasic_geomobj());
    auto* basic = static_cast<gbasic_geomobj*>(handle.Get());
    basic->plan_flags = 0;
    basic->view_flags = 0;
    basic->set_point(s_point(1, 2));
    EXPECT_EQ(basic->current_type(), 6);
    EXPECT_EQ(basic->point(), s_point(1, 2));
    EXPECT_EQ(basic->previous_value().code, 0);
    EXPECT_EQ(basic->plan_flags, plan_flag::Changed);
    EXPECT_EQ(basic->view_flags, view_flag::Updated);

    basic->set_circle(s_circle(3, 4, 5));
    EXPECT_EQ(basic->previous_value().as_point(), s_point(1, 2));
    EXPECT_EQ(basic->current_type(), 5);
    EXPECT_EQ(basic->radius().value, 5.0);
    EXPECT_EQ(basic->circle().center, s_point(3, 4));

    basic->set_center(s_point(-1, -1));
    EXPECT_EQ(basic->current_type(), 5);
    EXPECT_EQ(basic->circle().center, s_point(-1, -1));
    EXPECT_EQ(basic->radius().value, 5.0);
    EXPECT_EQ(basic->previous_value().as_point(), s_point(3, 4));
    // The readings read the fields whatever the code.
    EXPECT_EQ(basic->direction(), s_vector(-1, -1));
    EXPECT_EQ(basic->line().c.value, 5.0);
}

TEST(BasicGeomObject, SaveAndRestoreExchangeValueAndFlags)
{
    KRGObject handle(NewTestPoint(1, 1));
    auto* point = static_cast<TestBasicObject*>(handle.Get());
    point->anchor_flags = anchor_flag::Anchored;
    point->save_state();
    point->set_point(s_point(5, 5));
    point->anchor_flags = 0;
    point->set_view_flag(view_flag::Selected, true);
    point->restore_state();
    EXPECT_EQ(point->point(), s_point(1, 1));
    EXPECT_EQ(point->anchor_flags, anchor_flag::Anchored);
    EXPECT_FALSE(point->is_selected());
    // A second restore takes the state back again.
    point->restore_state();
    EXPECT_EQ(point->point(), s_point(5, 5));
    EXPECT_TRUE(point->is_selected());
}

TEST(BasicGeomObject, TransformKeepsThePreviousValueAndCallsTheHook)
{
    class Hooked : public gbasic_geomobj
    {
    public:
        void transformed() override { ++calls; }
        int calls = 0;
    };
    KRGObject handle(new Hooked());
    auto* circle = static_cast<Hooked*>(handle.Get());
    circle->set_circle(s_circle(1, 0, 1));
    circle->apply_transform(uniform_scaling_transform(3.0));
    EXPECT_EQ(circle->calls, 1);
    EXPECT_EQ(circle->previous_value().as_circle().center, s_point(1, 0));
    EXPECT_NEAR(circle->circle().center.x.value, 3.0, 1e-12);
    EXPECT_NEAR(circle->radius().value, 3.0, 1e-12);
}

TEST(BasicGeomObject, SameAndTakeValue)
{
    KRGObject a(NewTestPoint(1, 2));
    KRGObject b(NewTestPoint(1, 2 + 5e-9));
    KRGObject c(NewTestPoint(3, 3));
    KRGObject plain(new gobject());
    EXPECT_TRUE(a->same_value(*b));
    EXPECT_FALSE(a->same_value(*c));
    EXPECT_FALSE(a->same_value(*plain));
    a->take_value(*c);
    EXPECT_EQ(a->point(), s_point(3, 3));
    EXPECT_EQ(static_cast<gbasic_geomobj*>(a.Get())->previous_value().as_point(), s_point(1, 2));
    a->take_value(*plain);
    EXPECT_EQ(a->point(), s_point(3, 3));
}

} // namespace

}  // namespace file_BasicGeomObjectTest
