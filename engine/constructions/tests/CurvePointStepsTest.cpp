#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/CurvePointSteps.h"
#include "engine/core/Builders.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <numbers>

namespace file_CurvePointStepsTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

bool IsRecomputed(const KRGObject& object) { return (object->plan_flags & plan_flag::Recomputed) != 0; }

KRGObject VectorDifference(const KRGObject& first, const KRGObject& second, double x, double y)
{
    return KRGObject(new gvector_difference(first.Get(), second.Get(), KRReal(x), KRReal(y)));
}

KRReal FourthNumber(const KRGObject& point) { return Basic(point).current_value().f4; }

// A circle of radius 5 about the origin, given by its centre and a point on it.
struct CircleFigure
{
    KRGObject centre = Point(0, 0), through = Point(5, 0);
    KRGObject circle = KRGObject(new gcircle(centre.Get(), through.Get()));
};

// The ellipse x^2/25 + y^2/9 = 1.
KRGObject Ellipse() { return KRGObject(new gellipse(s_ellipse(s_point(0, 0), s_point(5, 0), s_point(0, 3), 0))); }

TEST(PointVectorDifferenceStep, EitherEndFromTheOther)
{
    KRGObject first = Point(1, 1), second = Point(9, 9);
    KRGObject v = VectorDifference(first, second, 3, 4);
    construct_p_vector_difference toSecond(second.Get(), Edge(v));
    EXPECT_EQ(toSecond.known_point.Get(), first.Get());
    EXPECT_EQ(toSecond.target_is_first_end, 0);
    RunPass(toSecond);
    ExpectAt(second, 4, 5);

    Basic(second).set_point(s_point(1, 1));
    construct_p_vector_difference toFirst(first.Get(), Edge(v));
    EXPECT_EQ(toFirst.target_is_first_end, 1);
    RunPass(toFirst);
    ExpectAt(first, -2, -3);
    toFirst.mark_target();
    EXPECT_EQ(first->dof(), 0);
}

TEST(PointVectorDifferenceStep, AFiniteVectorAfterAnInfiniteOneMakesThePointValidAgain)
{
    KRGObject first = Point(1, 1), second = Point(9, 9);
    KRGObject infinite = KRGObject(new gvector_difference(first.Get(), second.Get(), Infinite(), KRReal(0.0)));
    construct_p_vector_difference broken(second.Get(), Edge(infinite));
    RunPass(broken);
    EXPECT_TRUE(IsInvalid(second));
    ExpectAt(second, 9, 9);
    KRGObject finite = VectorDifference(first, second, 3, 4);
    construct_p_vector_difference healed(second.Get(), Edge(finite));
    RunPass(healed);
    EXPECT_TRUE(IsValid(second));
    ExpectAt(second, 4, 5);
}

// A constraint holding the whole value of the object it defines.
class DefinitionDouble : public edge, public definition_value_source
{
public:
    DefinitionDouble(gobject* object, const geom_value& value) : edge(object, nullptr), value_(value) {}
    geom_value definition_value() const override { return value_; }

private:
    geom_value value_;
};

TEST(ObjectDefinitionStep, CopiesTheStoredValueAndLeavesTheFlags)
{
    KRGObject point = Point(1, 2);
    geom_value value;
    value.set_circle(s_circle(3, 4, 5));
    value.f4 = KRReal(0.5);
    KRGObject definition(new DefinitionDouble(point.Get(), value));
    clear_valid_value(point.Get());
    construct_ob_definition step(Edge(definition), point.Get());
    EXPECT_TRUE(step.ready());
    step.compute();
    EXPECT_TRUE(Basic(point).current_value() == value);
    EXPECT_EQ(Basic(point).current_value().f4.value, 0.5);
    EXPECT_EQ(Basic(point).saved_value().code, graph_type::PointValue);
    EXPECT_TRUE(IsInvalid(point));

    // A constraint that stores no value gives up.
    KRGObject plain = Incidence(point, point);
    construct_ob_definition none(Edge(plain), point.Get());
    none.compute();
    EXPECT_FALSE(none.solved);
}

TEST(PointOnCurveStep, APointDraggedOffACircleIsProjectedBack)
{
    CircleFigure f;
    KRGObject p = Point(0, 7);
    KRGObject onCurve(new gon_curve(p.Get(), f.circle.Get()));
    construct_p_on_curve step(p.Get(), Edge(onCurve));
    EXPECT_FALSE(step.ready());
    RunPass(step);
    EXPECT_EQ(step.curve.Get(), f.circle.Get());
    ExpectAt(p, 0, 5);
    EXPECT_NEAR(FourthNumber(p).value, std::numbers::pi / 2, 1e-12);
    EXPECT_TRUE(IsValid(p));
    EXPECT_EQ(step.remaining_freedom(), 1);
    step.mark_target();
    EXPECT_EQ(p->dof(), 1);
}

TEST(PointOnCurveStep, TheConstraintsKindChoosesTheProjection)
{
    struct Case
    {
        const char* name;
        int kind;
        double x, y;
    };
    const Case cases[] = {
        {"the curve's projection", 127, 5, 0},
        {"the first alternative", 128, 5, 0},
        {"the fourth alternative starts from parameter 0", 131, 5, 0},
        {"an unknown kind leaves the point", 132, 6, 0},
        {"a kind below the range leaves the point", 0, 6, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject ellipse = Ellipse(), p = Point(6, 0);
        KRGObject onCurve(new gon_curve(p.Get(), ellipse.Get()));
        static_cast<gon_curve*>(onCurve.Get())->set_kind(c.kind);
        construct_p_on_curve step(p.Get(), Edge(onCurve));
        RunPass(step);
        ExpectAt(p, c.x, c.y);
        EXPECT_TRUE(IsValid(p));
    }
}

TEST(PointAnimationStep, ThePointAtTheParameterAndANonFiniteOne)
{
    CircleFigure f;
    KRGObject p = Point(1, 1);
    auto* animation = new ganimation(p.Get(), f.circle.Get(), KRReal(0.0), KRReal(-10), KRReal(10));
    KRGObject held(animation);
    construct_p_animation step(p.Get(), animation);
    animation->SetParameterValue(KRReal(std::numbers::pi));
    RunPass(step);
    ExpectAt(p, -5, 0);
    // The parameter is read at every run.
    animation->SetParameterValue(KRReal(std::numbers::pi / 2));
    RunPass(step);
    ExpectAt(p, 0, 5);
    EXPECT_EQ(FourthNumber(p).value, 0.0);
    animation->SetParameterValue(Indeterminate());
    RunPass(step);
    EXPECT_TRUE(IsInvalid(p));
    ExpectAt(p, 0, 5);
}

TEST(CurveTangentStep, TheTangentOfACircleAndOfAnEllipse)
{
    CircleFigure f;
    KRGObject p = Point(0, 5), tangent = Line(1, 0, 0);
    construct_curve_tangent onCircle(f.circle.Get(), p.Get(), tangent.Get());
    RunPass(onCircle);
    EXPECT_NEAR(tangent->line().normal.y.value, 1.0, 1e-12);
    EXPECT_NEAR(tangent->line().c.value, -5.0, 1e-12);

    KRGObject ellipse = Ellipse(), q = Point(5, 0);
    construct_curve_tangent onEllipse(ellipse.Get(), q.Get(), tangent.Get());
    RunPass(onEllipse);
    EXPECT_NEAR(fabs(tangent->line().normal.x).value, 1.0, 1e-12);
    EXPECT_NEAR(signed_distance(q->point(), tangent->line()).value, 0.0, 1e-12);
    EXPECT_TRUE(IsValid(tangent));
}

TEST(GeometricValueSetters, MovedPointsAndChangedParameters)
{
    KRGObject p = Point(1, 2);
    Basic(p).set_point(s_point(1, 2));
    Basic(p).set_point_if_moved(s_point(1 + 5e-9, 2 - 5e-9));
    EXPECT_EQ(p->point().x.value, 1.0);
    Basic(p).set_point_if_moved(s_point(1, 2 + 2e-8));
    EXPECT_EQ(p->point().y.value, 2 + 2e-8);
    EXPECT_EQ(Basic(p).previous_value().f2.value, 2.0);

    Basic(p).set_aux_value(KRReal(0.5));
    Basic(p).set_aux_value_if_changed(KRReal(0.5 + 5e-9));
    EXPECT_EQ(FourthNumber(p).value, 0.5);
    Basic(p).set_aux_value_if_changed(KRReal(0.75));
    EXPECT_EQ(FourthNumber(p).value, 0.75);
    EXPECT_EQ(Basic(p).previous_value().f4.value, 0.5);
    Basic(p).set_third_value(KRReal(3.0));
    EXPECT_EQ(Basic(p).current_value().f3.value, 3.0);
    EXPECT_EQ(Basic(p).previous_value().f4.value, 0.75);
}

// ---------------------------------------------------------------------------------------
// The twins

TEST(SymConstructPVectorDifference, TheKnownPointPlusOrMinusTheVector)
{
    for (const bool firstEnd : {false, true})
    {
        SCOPED_TRACE(firstEnd ? "first end" : "second end");
        SymFigure figure;
        KRGObject first = Point(1, 1), second = Point(1, 1);
        KRGObject v = VectorDifference(first, second, 3, 4);
        const KRGObject& known = firstEnd ? second : first;
        const KRGObject& target = firstEnd ? first : second;
        const HolderDouble& k = figure.HoldPoint(known, L"a", L"b");
        const HolderDouble& holder = figure.Hold(target);
        figure.context.edge_directions.insert_or_assign(Edge(v), SymVector(Variable(L"p", KRReal(3)), Variable(L"q", KRReal(4))));
        SymConstructPVectorDifference twin(&figure.algorithms, target.Get(), Edge(v));
        RunPass(twin);
        const SymVector expected = firstEnd ? k.GetPoint() + SymVector(Variable(L"p", 3), Variable(L"q", 4)).Negated()
                                            : k.GetPoint() + SymVector(Variable(L"p", 3), Variable(L"q", 4));
        EXPECT_EQ(Text(holder.x), Text(expected.GetX()));
        EXPECT_EQ(Text(holder.y), Text(expected.GetY()));
        ExpectAt(target, firstEnd ? -2 : 4, firstEnd ? -3 : 5);
        EXPECT_NEAR(holder.x.CachedValue().value, target->point().x.value, 1e-12);
        EXPECT_TRUE(IsRecomputed(target));
    }
}

TEST(SymConstructPVectorDifference, AnInfiniteVectorStillGetsItsExpression)
{
    SymFigure figure;
    KRGObject first = Point(1, 1), second = Point(9, 9);
    KRGObject v = KRGObject(new gvector_difference(first.Get(), second.Get(), Infinite(), KRReal(0.0)));
    figure.HoldPoint(first, L"a", L"b");
    const HolderDouble& holder = figure.Hold(second);
    figure.context.edge_directions.insert_or_assign(Edge(v), SymVector(Variable(L"p", Infinite()), Variable(L"q", KRReal(0))));
    SymConstructPVectorDifference twin(&figure.algorithms, second.Get(), Edge(v));
    RunPass(twin);
    EXPECT_TRUE(IsInvalid(second));
    EXPECT_EQ(holder.kind, 6);
    EXPECT_TRUE(IsRecomputed(second));
}

TEST(SymConstructPOnCurve, ANewFreeParameterValuedWhereThePointIs)
{
    SymFigure figure;
    CircleFigure f;
    KRGObject p = Point(0, 7);
    KRGObject onCurve(new gon_curve(p.Get(), f.circle.Get()));
    const HolderDouble& holder = figure.Hold(p);
    CurveDouble curve(SymScalar(0), SymScalar(0), SymScalar(5));
    figure.context.curves[f.circle.Get()] = &curve;
    SymConstructPOnCurve twin(&figure.algorithms, p.Get(), Edge(onCurve));
    RunPass(twin);
    ExpectAt(p, 0, 5);
    EXPECT_EQ(Text(holder.fourth), L"phi0");
    EXPECT_NEAR(holder.fourth.CachedValue().value, std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(Text(holder.x), Text(curve.PointAtParameter(holder.fourth).GetX()));
    ASSERT_EQ(figure.context.store.reports.size(), 1u);
    EXPECT_EQ(figure.context.store.reports[0].what, L"animation");
    EXPECT_EQ(figure.context.store.reports[0].first, p.Get());
    EXPECT_EQ(figure.context.store.reports[0].second, f.circle.Get());
    // The expression's value is the point the numeric step placed: nothing moved again.
    EXPECT_EQ(Basic(p).previous_value().f4.value, 0.0);
    EXPECT_TRUE(IsRecomputed(p));
}

TEST(SymConstructPOnCurve, AStoreThatWantsNothingHearsNothingAndNoPartGivesUp)
{
    SymFigure figure;
    CircleFigure f;
    KRGObject p = Point(0, 7);
    KRGObject onCurve(new gon_curve(p.Get(), f.circle.Get()));
    figure.Hold(p);
    figure.context.store.accepts = false;
    SymConstructPOnCurve twin(&figure.algorithms, p.Get(), Edge(onCurve));
    RunPass(twin);
    EXPECT_TRUE(IsInvalid(p));
    EXPECT_TRUE(figure.context.store.reports.empty());
}

TEST(SymConstructPAnimation, SmallParameterChangesLeaveTheFourthNumber)
{
    SymFigure figure;
    CircleFigure f;
    KRGObject p = Point(5, 0);
    auto* animation = new ganimation(p.Get(), f.circle.Get(), KRReal(0.0), KRReal(-10), KRReal(10));
    KRGObject held(animation);
    figure.HoldCirc(f.circle, SymScalar(5)).SetCenter(SymPoint(SymScalar(0), SymScalar(0)));
    const HolderDouble& holder = figure.Hold(p);
    Basic(p).set_aux_value(KRReal(1.0));
    SymConstructPAnimation twin(&figure.algorithms, p.Get(), animation);
    struct Case
    {
        const char* name;
        double parameter;
        double fourth;
        double previousFourth;
    };
    const Case cases[] = {
        {"a change below 1e-8 keeps the fourth number", 1.0 + 5e-9, 1.0, 1.0},
        {"a larger change saves the old value and stores the new one", 1.5, 1.5, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        animation->SetParameterValue(KRReal(c.parameter));
        figure.context.animation_parameters[animation] = Variable(L"t", KRReal(c.parameter));
        RunPass(twin);
        EXPECT_EQ(FourthNumber(p).value, c.fourth);
        EXPECT_EQ(Basic(p).previous_value().f4.value, c.previousFourth);
        ExpectAt(p, 5 * std::cos(c.parameter), 5 * std::sin(c.parameter));
        EXPECT_NEAR(holder.x.CachedValue().value, 5 * std::cos(c.parameter), 1e-12);
        EXPECT_TRUE(IsRecomputed(p));
    }
}

TEST(SymConstructPAnimation, ACurveTypeTakesTheCurvePart)
{
    SymFigure figure;
    KRGObject ellipse = Ellipse(), p = Point(5, 0);
    auto* animation = new ganimation(p.Get(), ellipse.Get(), KRReal(0.0), KRReal(-10), KRReal(10));
    KRGObject held(animation);
    CurveDouble curve(SymScalar(0), SymScalar(0), SymScalar(5));
    figure.context.curves[ellipse.Get()] = &curve;
    const HolderDouble& holder = figure.Hold(p);
    figure.context.animation_parameters[animation] = Variable(L"t", KRReal(0.0));
    SymConstructPAnimation twin(&figure.algorithms, p.Get(), animation);
    RunPass(twin);
    EXPECT_EQ(Text(holder.x), Text(curve.PointAtParameter(Variable(L"t", KRReal(0.0))).GetX()));
}

struct TangentFigure
{
    SymFigure figure;
    CircleFigure f;
    KRGObject p = Point(0, 5), tangent = Line(0, 1, -5);
    HolderDouble& holder = figure.Hold(tangent);
};

TEST(SymConstructCurveTangent, EnvelopesAndSkippedLociAreOnlyFlagged)
{
    struct Case
    {
        const char* name;
        int code;
        bool skipLoci;
        bool computed;
    };
    const Case cases[] = {
        {"an envelope", graph_type::SymGEnvelope, false, false},
        {"a circle envelope", graph_type::SymGCircleEnvelope, false, false},
        {"a locus while loci are skipped", graph_type::SymGLocus, true, false},
        {"a locus otherwise", graph_type::SymGLocus, false, true},
        {"a plain curve", 21, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TangentFigure t;
        Basic(t.tangent).SetLine(s_line(1, 0, 7));
        CurveDouble curve(SymScalar(0), SymScalar(0), SymScalar(5), c.code);
        t.figure.context.curves[t.f.circle.Get()] = &curve;
        t.figure.context.skip_locus_tangents = c.skipLoci;
        SymConstructCurveTangent twin(&t.figure.algorithms, t.f.circle.Get(), t.p.Get(), t.tangent.Get());
        RunPass(twin);
        EXPECT_EQ(t.holder.kind, c.computed ? 7 : 0);
        EXPECT_EQ(curve.tangent_calls, c.computed ? 1 : 0);
        EXPECT_NEAR(t.tangent->line().c.value, c.computed ? -5.0 : 7.0, 1e-12);
        EXPECT_TRUE(IsRecomputed(t.tangent));
    }
}

// The tangent of the curve part with its normal pointing into the circle.
class InwardCurve : public CurveDouble
{
public:
    using CurveDouble::CurveDouble;
    SymLine TangentAtCurvePoint(const KRGObject& point) override { return CurveDouble::TangentAtCurvePoint(point).Negated(); }
};

TEST(SymConstructCurveTangent, AnExpressionAgainstTheLinesOrientationIsFlipped)
{
    TangentFigure t;
    InwardCurve curve(SymScalar(0), SymScalar(0), SymScalar(5));
    t.figure.context.curves[t.f.circle.Get()] = &curve;
    SymConstructCurveTangent twin(&t.figure.algorithms, t.f.circle.Get(), t.p.Get(), t.tangent.Get());
    RunPass(twin);
    EXPECT_GT(t.holder.line.GetB().CachedValue().value, 0.0);
    EXPECT_NEAR(t.holder.line.GetC().CachedValue().value, -25.0, 1e-12);
    // The numeric line is the expression's, normalised.
    EXPECT_NEAR(t.tangent->line().normal.y.value, 1.0, 1e-12);
    EXPECT_NEAR(t.tangent->line().c.value, -5.0, 1e-12);
}

TEST(SymConstructCurveTangent, AnAnimationParameterOfThePointIsTakenFirst)
{
    TangentFigure t;
    CurveDouble curve(SymScalar(0), SymScalar(0), SymScalar(5));
    t.figure.context.curves[t.f.circle.Get()] = &curve;
    t.figure.context.found_parameters[{t.p.Get(), t.f.circle.Get()}] = Variable(L"s", KRReal(0.7));
    SymConstructCurveTangent twin(&t.figure.algorithms, t.f.circle.Get(), t.p.Get(), t.tangent.Get());
    RunPass(twin);
    EXPECT_EQ(FourthNumber(t.p).value, 0.7);
}

} // namespace

}  // namespace file_CurvePointStepsTest
