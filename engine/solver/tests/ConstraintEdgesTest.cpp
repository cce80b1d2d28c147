#include "GraphTestObjects.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace file_ConstraintEdgesTest {

namespace {

constexpr double Pi = std::numbers::pi;

KRReal Infinite()
{
    return KRReal().SetKind(KRReal::PlusInfinity);
}

KRReal Indeterminate()
{
    return KRReal().SetKind(KRReal::Indeterminate);
}

// Objects and edges held as the engine holds them.
class EdgeFixture : public testing::Test
{
protected:
    template <class T>
    T* Keep(T* object)
    {
        objects.append(object);
        return object;
    }
    template <class T>
    T* Attach(T* e)
    {
        objects.append(e);
        e->attach_to_ends();
        return e;
    }

    gob_list objects;
};

// A curve whose projection of a point has the point's x as its parameter.
class TestCurve : public TestBasicObject
{
public:
    TestCurve() : TestBasicObject(graph_type::SymGParametricCurve, 0, 0) {}
    s_point project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const override
    {
        parameter = p.x;
        projectionStatus = 2;
        return s_point(p.x, 0.0);
    }
};

TEST_F(EdgeFixture, DistanceDofDependsOnTheEnds)
{
    auto* p = Keep(NewTestPoint(0, 0));
    auto* l1 = Keep(NewTestLine(0, 1, 0));
    auto* l2 = Keep(NewTestLine(0, 1, -3));
    EXPECT_EQ(Keep(new gdistance(l1, l2, 3.0))->dof(), 2);
    EXPECT_EQ(Keep(new gdistance(p, l1, 3.0))->dof(), 1);
    EXPECT_EQ(Keep(new gdistance(p, p, 3.0))->dof(), 1);
}

TEST_F(EdgeFixture, DegreesOfFreedomOfEachClass)
{
    auto* p = Keep(NewTestPoint(0, 0));
    auto* q = Keep(NewTestPoint(1, 0));
    struct Case
    {
        const char* name;
        edge* e;
        int dof;
    };
    const Case cases[] = {
        {"incidence", Keep(new gincidence(p, q)), 1},
        {"tangency", Keep(new gtangency(p, q)), 1},
        {"concentric", Keep(new gconcentric(p, q)), 2},
        {"dependency", Keep(new gdependency(p, q)), 2},
        {"angle", Keep(new gangle(p, q, 0.0, 1, 1)), 1},
        {"radius", Keep(new gradius(p, 1.0)), 1},
        {"direction", Keep(new gdirection(p, 1.0, 0.0, 0)), 1},
        {"coordinates", Keep(new gcoordinates(p, 1.0, 2.0)), 2},
        {"vector difference", Keep(new gvector_difference(p, q, 1.0, 2.0)), 2},
        {"line equation", Keep(new gline_equation(p, 1.0, 0.0, 0.0)), 2},
        {"circle equation", Keep(new gcircle_equation(p, 0.0, 0.0, 1.0)), 3},
        {"ellipse equation", Keep(new gellipse_equation(p, 1.0, 1.0, 0.0, 0.0, 0.0, -1.0)), 5},
        {"count", Keep(new gcount(p, 4)), 1},
        {"conic focus", Keep(new gconic_focus(p, q, 1)), 2},
        {"on curve", Keep(new gon_curve(p, q)), 1},
        {"animation", Keep(new ganimation(p, q, 0.0, 0.0, 1.0)), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.e->dof(), c.dof);
    }
}

TEST_F(EdgeFixture, NegativeDistanceBetweenCircsIsNotAConstructibleValue)
{
    auto* p = Keep(NewTestPoint(0, 0));
    auto* q = Keep(NewTestPoint(1, 0));
    auto* c = Keep(NewTestCircle(0, 0, 1));
    auto* line = Keep(NewTestLine(0, 1, 0));
    EXPECT_FALSE(Keep(new gdistance(p, q, -3.0))->plan_flags & plan_flag::Changed);
    EXPECT_FALSE(Keep(new gdistance(p, c, -3.0))->plan_flags & plan_flag::Changed);
    EXPECT_TRUE(Keep(new gdistance(p, line, -3.0))->plan_flags & plan_flag::Changed);
    auto* d = Keep(new gdistance(p, q, -3.0));
    d->set_value(2.0);
    EXPECT_TRUE(d->plan_flags & plan_flag::Changed);
    EXPECT_EQ(d->value().value, 2.0);
    EXPECT_TRUE(d->is_quantity());
}

TEST_F(EdgeFixture, MeasuredDistanceByEndTypes)
{
    auto* p = Keep(NewTestPoint(0, 0));
    auto* q = Keep(NewTestPoint(3, 4));
    auto* horizontal = Keep(NewTestLine(0, 2, -4));  // y = 2, not normalised
    auto* parallel = Keep(NewTestLine(0, -1, -5));   // y = -5
    auto* circle = Keep(NewTestCircle(0, 0, 1));
    struct Case
    {
        const char* name;
        gobject* a;
        gobject* b;
        double distance;
    };
    const Case cases[] = {
        {"point point", p, q, 5.0},
        {"point line", q, horizontal, 2.0},
        {"line point", horizontal, p, 2.0},
        {"line line", horizontal, parallel, 7.0},
        {"point circle", p, circle, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gdistance* d = Keep(new gdistance(c.a, c.b, c.distance));
        EXPECT_NEAR(d->measured().value, c.distance, 1e-12);
        EXPECT_TRUE(d->is_satisfied(1e-8));
        d->set_value(c.distance + 1e-6);
        EXPECT_FALSE(d->is_satisfied(1e-8));
    }
}

TEST_F(EdgeFixture, DistanceCanAddRefusesLinesThroughACommonPoint)
{
    auto* l1 = Keep(NewTestLine(1, 0, 0));
    auto* l2 = Keep(NewTestLine(0, 1, 0));
    auto* p = Keep(NewTestPoint(0, 0));
    auto* d = Keep(new gdistance(l1, l2, 1.0));
    EXPECT_TRUE(d->can_add());
    Attach(new gincidence(p, l1));
    EXPECT_TRUE(d->can_add());  // the point is not on the second line yet
    Attach(new gincidence(p, l2));
    EXPECT_FALSE(d->can_add());
    // Point and line: always accepted.
    EXPECT_TRUE(Keep(new gdistance(p, l1, 1.0))->can_add());
}

TEST_F(EdgeFixture, DimensionsAreFiniteValuesFromTheTolerance)
{
    auto* p = Keep(NewTestPoint(0, 0));
    auto* q = Keep(NewTestPoint(1, 0));
    struct Case
    {
        const char* name;
        KRReal value;
        bool dimension;
    };
    const Case cases[] = {
        {"zero", 0.0, false},          {"tiny", 5e-9, false},         {"at tolerance", 1e-8, true},
        {"negative", -2.0, true},      {"infinite", Infinite(), false}, {"indeterminate", Indeterminate(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Keep(new gdistance(p, q, c.value))->is_dimension(), c.dimension);
        EXPECT_EQ(Keep(new gradius(p, c.value))->is_dimension(), c.dimension);
    }
}

TEST_F(EdgeFixture, IncidenceTangencyAndConcentricity)
{
    auto* p = Keep(NewTestPoint(1, 0));
    auto* line = Keep(NewTestLine(1, 0, -1));  // x = 1
    auto* c1 = Keep(NewTestCircle(0, 0, 1));
    auto* c2 = Keep(NewTestCircle(3, 0, 2));
    auto* c3 = Keep(NewTestCircle(0, 1e-10, 5));
    EXPECT_TRUE(Keep(new gincidence(p, line))->is_satisfied(1e-8));
    EXPECT_FALSE(Keep(new gincidence(Keep(NewTestPoint(1.1, 0)), line))->is_satisfied(1e-8));
    EXPECT_TRUE(Keep(new gtangency(c1, c2))->is_satisfied(1e-8));
    EXPECT_TRUE(Keep(new gtangency(line, c1))->is_satisfied(1e-8));
    EXPECT_TRUE(Keep(new gtangency(c1, line))->is_satisfied(1e-8));
    EXPECT_FALSE(Keep(new gtangency(c3, line))->is_satisfied(1e-8));
    EXPECT_TRUE(Keep(new gconcentric(c1, c3))->is_satisfied(1e-8));
    EXPECT_FALSE(Keep(new gconcentric(c1, c2))->is_satisfied(1e-8));
    // Pairings without a measure measure 0.
    EXPECT_TRUE(Keep(new gtangency(p, p))->is_satisfied(1e-8));
    EXPECT_TRUE(Keep(new gdependency(p, line))->is_satisfied(0.0));
    EXPECT_FALSE(Keep(new gon_curve(p, line))->is_satisfied(1.0));
}

TEST_F(EdgeFixture, AngleIsComparedModuloPi)
{
    auto* l1 = Keep(NewTestLineAtAngle(0.0));
    auto* l2 = Keep(NewTestLineAtAngle(0.1));
    // Sides of opposite sign: the measured turn keeps its sign.
    auto* angle = Keep(new gangle(l1, l2, 0.1, 1, -1));
    EXPECT_EQ(angle->sides(), gangle::CounterClockwise);
    EXPECT_TRUE(angle->is_satisfied(1e-8));
    l2->set_line_value(s_line(std::cos(0.1 + Pi), std::sin(0.1 + Pi), 0.0));
    EXPECT_TRUE(angle->is_satisfied(1e-8));
    l2->set_line_value(s_line(std::cos(0.3), std::sin(0.3), 0.0));
    EXPECT_FALSE(angle->is_satisfied(1e-8));
    EXPECT_TRUE(angle->is_quantity());
    EXPECT_FALSE(angle->has_fixed_value());
}

TEST_F(EdgeFixture, AngleNearPiMatchesANearlyZeroMeasure)
{
    auto* l1 = Keep(NewTestLineAtAngle(0.0));
    auto* l2 = Keep(NewTestLineAtAngle(1e-10));
    auto* angle = Keep(new gangle(l1, l2, Pi - 1e-10, 1, -1));
    EXPECT_TRUE(angle->is_satisfied(1e-8));
}

TEST_F(EdgeFixture, SideBitsFromTheSides)
{
    auto* l1 = Keep(NewTestLineAtAngle(0.0));
    auto* l2 = Keep(NewTestLineAtAngle(0.5));
    // Same sides: supplement; the turn's sign bit is the opposite of the cross product's.
    EXPECT_EQ(Keep(new gangle(l1, l2, 0.0, 1, 1))->sides(), gangle::Supplement);
    EXPECT_EQ(Keep(new gangle(l2, l1, 0.0, -1, -1))->sides(), gangle::Supplement | gangle::CounterClockwise);
    EXPECT_EQ(Keep(new gangle(l2, l1, 0.0, 1, -1))->sides(), 0);
    // Derived sides: l3's foot lies on l1's positive side, l1's foot (the origin) on l3's
    // negative side.
    auto* l3 = Keep(NewTestLineAtAngle(0.5, -2.0));
    auto* derived = Keep(new gangle(l1, l3, 0.5));
    EXPECT_EQ(derived->sides(), gangle::CounterClockwise);
    EXPECT_TRUE(derived->is_satisfied(1e-8));
}

TEST_F(EdgeFixture, AngleTestsEndForAnyValue)
{
    auto* l1 = Keep(NewTestLineAtAngle(0.0));
    auto* l2 = Keep(NewTestLineAtAngle(0.1));
    struct Case
    {
        const char* name;
        KRReal value;
        bool changed;
    };
    const Case cases[] = {
        {"huge", 1e20, true},
        {"huge negative", -1e300, true},
        {"infinite", Infinite(), false},
        {"indeterminate", Indeterminate(), false},
        {"nan", std::numeric_limits<double>::quiet_NaN(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* angle = Keep(new gangle(l1, l2, c.value, 1, -1));
        EXPECT_EQ((angle->plan_flags & plan_flag::Changed) != 0, c.changed);
        (void)angle->is_satisfied(1e-8);  // ends
        if (c.name != std::string("huge") && c.name != std::string("huge negative"))
        {
            EXPECT_FALSE(angle->is_satisfied(1e-8));
        }
    }
    // The huge value is reduced exactly: 1e20 mod pi is some definite angle.
    const double reduced = std::fmod(1e20, Pi);
    l2->set_line_value(s_line(std::cos(reduced), std::sin(reduced), 0.0));
    EXPECT_TRUE(Keep(new gangle(l1, l2, 1e20, 1, -1))->is_satisfied(1e-6));
    // Non-finite line coordinates are not satisfied either.
    l2->set_line_value(s_line(Indeterminate(), 1.0, 0.0));
    EXPECT_FALSE(Keep(new gangle(l1, l2, 0.1, 1, -1))->is_satisfied(1e-8));
}

TEST_F(EdgeFixture, DirectionComparesWithTheRequiredVector)
{
    auto* line = Keep(new TestBasicObject(graph_type::gline, engine_category::LineLike, engine_category::LineLike));
    line->set_vector_value(s_vector(1, 1));  // its direction reading: 45 degrees
    auto* along = Keep(new gdirection(line, 2.0, 2.0, 0));
    auto* opposite = Keep(new gdirection(line, -1.0, -1.0, 0));
    auto* across = Keep(new gdirection(line, 0.0, 1.0, 0));
    EXPECT_TRUE(along->is_satisfied(1e-8));
    EXPECT_TRUE(opposite->is_satisfied(1e-8));  // compared modulo pi
    EXPECT_FALSE(across->is_satisfied(1e-8));
    EXPECT_EQ(along->direction(), s_vector(2, 2));
    EXPECT_EQ(along->value().value, 0.0);
    // Just either side of the +x axis: the same undirected direction.
    line->set_vector_value(s_vector(1, 1e-10));
    EXPECT_TRUE(Keep(new gdirection(line, 1.0, -1e-10, 0))->is_satisfied(1e-8));
    // Huge and non-finite required directions end and are not satisfied.
    EXPECT_FALSE(Keep(new gdirection(line, Infinite(), 1.0, 0))->is_satisfied(1e-8));
    EXPECT_FALSE(Keep(new gdirection(line, Indeterminate(), 0.0, 0))->is_satisfied(1e-8));
    (void)Keep(new gdirection(line, 1e300, -1e300, 0))->is_satisfied(1e-8);
}

// A direction edge whose value is fixed numerically measures slopes.
class FixedDirection : public gdirection
{
public:
    using gdirection::gdirection;
    bool has_fixed_value() const override { return true; }
};

TEST_F(EdgeFixture, FixedDirectionComparesSlopes)
{
    auto* line = Keep(NewTestLine(-1, 1, 0));  // y = x, slope 1
    EXPECT_TRUE(Keep(new FixedDirection(line, 3.0, 3.0, 0))->is_satisfied(1e-8));
    EXPECT_FALSE(Keep(new FixedDirection(line, 1.0, 2.0, 0))->is_satisfied(1e-8));
    auto* vertical = Keep(NewTestLine(1, 0, 0));
    EXPECT_TRUE(Keep(new FixedDirection(vertical, 0.0, 1.0, 0))->is_satisfied(1e-8));
    EXPECT_FALSE(Keep(new FixedDirection(vertical, 1.0, 1.0, 0))->is_satisfied(1e-8));
}

TEST_F(EdgeFixture, RadiusValueAndMeasure)
{
    auto* circle = Keep(NewTestCircle(0, 0, 2));
    auto* radius = Keep(new gradius(circle, 2.0));
    EXPECT_TRUE(radius->is_satisfied(1e-8));
    EXPECT_EQ(radius->quantity().value, 2.0);
    EXPECT_TRUE(radius->plan_flags & plan_flag::Changed);
    radius->set_value(-1.0);
    EXPECT_FALSE(radius->plan_flags & plan_flag::Changed);
    EXPECT_FALSE(radius->is_satisfied(1e-8));
    radius->set_value(Indeterminate());
    EXPECT_FALSE(radius->is_satisfied(1e-8));
    EXPECT_EQ(radius->make_copy(circle, nullptr), nullptr);
    EXPECT_EQ(radius->second_end, nullptr);
}

TEST_F(EdgeFixture, ComponentwiseTests)
{
    const double t = 1e-8;
    auto* p = Keep(NewTestPoint(1, 2));
    auto* q = Keep(NewTestPoint(4, 6));
    EXPECT_TRUE(Keep(new gcoordinates(p, 1.0, 2.0))->is_satisfied(t));
    EXPECT_FALSE(Keep(new gcoordinates(Keep(NewTestPoint(1, 2 + 2 * t)), 1.0, 2.0))->is_satisfied(t));
    EXPECT_FALSE(Keep(new gcoordinates(p, Indeterminate(), 2.0))->is_satisfied(t));
    EXPECT_TRUE(Keep(new gvector_difference(p, q, 3.0, 4.0))->is_satisfied(t));
    EXPECT_FALSE(Keep(new gvector_difference(q, p, 3.0, 4.0))->is_satisfied(t));

    auto* line = Keep(NewTestLine(0, 2, -4));  // y = 2
    EXPECT_TRUE(Keep(new gline_equation(line, 0.0, 1.0, -2.0))->is_satisfied(t));
    EXPECT_FALSE(Keep(new gline_equation(line, 0.0, 1.0, -2.1))->is_satisfied(t));
    auto* circle = Keep(NewTestCircle(1, 1, 3));
    EXPECT_TRUE(Keep(new gcircle_equation(circle, 1.0, 1.0, 3.0))->is_satisfied(t));
    EXPECT_FALSE(Keep(new gcircle_equation(circle, 1.0, 1.1, 3.0))->is_satisfied(t));
    EXPECT_FALSE(Keep(new gcircle_equation(circle, 1.0, 1.0, 3.1))->is_satisfied(t));
}

TEST_F(EdgeFixture, CountTakesTheFloorWithinTheIntRange)
{
    auto* p = Keep(NewTestPoint(0, 0));
    struct Case
    {
        const char* name;
        KRReal value;
        std::int32_t count;
    };
    const Case cases[] = {
        {"fraction", 2.7, 2},
        {"negative fraction", -0.5, -1},
        {"huge", 1e20, std::numeric_limits<std::int32_t>::max()},
        {"huge negative", -1e20, std::numeric_limits<std::int32_t>::min()},
        {"infinite", Infinite(), 7},
        {"indeterminate", Indeterminate(), 7},
        {"nan", std::numeric_limits<double>::quiet_NaN(), 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* count = Keep(new gcount(p, 7));
        count->set_value(c.value);
        EXPECT_EQ(count->count(), c.count);
        EXPECT_EQ(count->value().value, c.count);
        EXPECT_EQ(count->quantity().value, c.count);
    }
    EXPECT_EQ(Keep(new gcount(p, 7))->make_copy(p, nullptr), nullptr);
}

TEST_F(EdgeFixture, UpdatedFollowsTheEnds)
{
    auto* p = Keep(NewTestPoint(0, 0));
    auto* q = Keep(NewTestPoint(1, 0));
    auto* distance = Keep(new gdistance(p, q, 1.0));
    auto* coordinates = Keep(new gcoordinates(p, 0.0, 0.0));
    auto* incidence = Keep(new gincidence(p, q));
    q->set_view_flag(view_flag::Updated, false);
    EXPECT_FALSE(distance->is_updated());
    EXPECT_TRUE(coordinates->is_updated());
    EXPECT_TRUE(incidence->is_updated());  // its own flag
}

TEST_F(EdgeFixture, CopiesKeepTheirValues)
{
    auto* p = Keep(NewTestPoint(0, 0));
    auto* q = Keep(NewTestPoint(1, 0));
    auto* l1 = Keep(NewTestLineAtAngle(0.0));
    auto* l2 = Keep(NewTestLineAtAngle(0.5));
    auto* distance = Keep(static_cast<gdistance*>(Keep(new gdistance(p, q, 4.0))->make_copy(q, p)));
    EXPECT_EQ(distance->value().value, 4.0);
    EXPECT_EQ(distance->first_end, q);
    auto* angle = Keep(static_cast<gangle*>(Keep(new gangle(l1, l2, 0.5, 1, -1))->make_copy(l2, l1)));
    EXPECT_EQ(angle->value().value, 0.5);
    EXPECT_EQ(angle->sides(), gangle::CounterClockwise);
    auto* focus = Keep(static_cast<gconic_focus*>(Keep(new gconic_focus(p, q, 1))->make_copy(p, q)));
    EXPECT_EQ(focus->focus_index(), 1);
    auto* coordinates = Keep(Keep(new gcoordinates(p, 5.0, 6.0))->make_copy(q, nullptr));
    EXPECT_EQ(coordinates->direction(), s_vector(5, 6));
    auto* circleEquation = Keep(Keep(new gcircle_equation(p, 1.0, 2.0, 3.0))->make_copy(q, nullptr));
    EXPECT_EQ(circleEquation->circle().radius.value, 3.0);
    auto* lineEquation = Keep(Keep(new gline_equation(p, 1.0, 2.0, 3.0))->make_copy(q, nullptr));
    EXPECT_EQ(lineEquation->line().c.value, 3.0);
    auto* ellipse = Keep(new gellipse_equation(p, 1.0, 4.0, 0.0, 0.0, 0.0, -4.0));
    auto* ellipseCopy = Keep(static_cast<gellipse_equation*>(ellipse->make_copy(q, nullptr)));
    EXPECT_EQ(ellipseCopy->first_end, q);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(ellipseCopy->conic_value().coefficients[k].value, ellipse->conic_value().coefficients[k].value);
    EXPECT_EQ(ellipseCopy->conic_value().kind, ellipse->conic_value().kind);
    EXPECT_TRUE(ellipse->is_satisfied(0.0));
    EXPECT_TRUE(ellipse->has_fixed_value());
    auto* incidence = Keep(Keep(new gincidence(p, q))->make_copy(q, p));
    EXPECT_EQ(incidence->type_code(), graph_type::gincidence);
}

TEST_F(EdgeFixture, AnimationProjectsItsPointOntoTheCurve)
{
    auto* p = Keep(NewTestPoint(0.3, 5));
    auto* curve = Keep(new TestCurve());
    auto* animation = Keep(new ganimation(p, curve, 0.9, 0.0, 1.0));
    EXPECT_EQ(animation->parameter().value, 0.3);
    EXPECT_EQ(animation->projected_parameter().value, 0.3);
    animation->set_value(0.6);
    EXPECT_EQ(animation->parameter().value, 0.6);
    EXPECT_FALSE(animation->is_satisfied(1.0));
    gob_list target;
    EXPECT_EQ(animation->counterpart(target), nullptr);
    p->set_point(s_point(0.4, 0));
    auto* copy = Keep(static_cast<ganimation*>(animation->make_copy(p, curve)));
    EXPECT_EQ(copy->parameter().value, 0.4);  // its own recomputation
    EXPECT_EQ(copy->lower().value, 0.0);
    EXPECT_EQ(copy->upper().value, 1.0);
}

TEST_F(EdgeFixture, AnimationRangeAcceptsOnlyWholeModestNumbers)
{
    auto* p = Keep(NewTestPoint(0.3, 5));
    auto* curve = Keep(new TestCurve());
    auto* animation = Keep(new ganimation(p, curve, 0.0, -1.0, 1.0));
    struct Case
    {
        const char* name;
        const wchar_t* lower;
        const wchar_t* upper;
        bool accepted;
    };
    const Case cases[] = {
        {"plain", L"0", L"2.5", true},
        {"spaces and signs", L" -3e2 ", L"+4", true},
        {"upper bound too large", L"0", L"2000000", false},
        {"at the limit", L"-1000000", L"0", false},
        {"just below the limit", L"-999999.5", L"0", true},
        {"not a number", L"abc", L"1", false},
        {"trailing text", L"1", L"1x", false},
        {"empty", L"", L"1", false},
        {"infinity", L"inf", L"1", false},
        {"nan", L"0", L"nan", false},
        {"overflow", L"1e400", L"1", false},
        {"not ASCII", L"\u0661", L"1", false},
        {"hex", L"0x10", L"1", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        animation->set_range(L"-1", L"1");
        EXPECT_EQ(animation->set_range(c.lower, c.upper), c.accepted);
        if (!c.accepted)
        {
            EXPECT_EQ(animation->lower().value, -1.0);
            EXPECT_EQ(animation->upper().value, 1.0);
        }
    }
    EXPECT_TRUE(animation->set_range(L"0", L"2.5"));
    EXPECT_EQ(animation->lower_text(6), L"0.0");
    EXPECT_EQ(animation->upper_text(6), L"2.5");
}

} // namespace

}  // namespace file_ConstraintEdgesTest
