#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/CurveApproximationSteps.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/SymGCurveApproximationBase.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace file_CurveApproximationStepsTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

constexpr double Pi = std::numbers::pi;

// A curve that is not periodic: the x axis with the parameter x.
class AxisCurve : public vertex
{
public:
    s_point project_point(const s_point& p, KRReal& parameter, int& status) const override
    {
        parameter = p.x;
        status = 2;
        return s_point(p.x, KRReal(0.0));
    }
    s_point point_at_parameter(const KRReal& t) const override { return s_point(t, KRReal(0.0)); }
};

// A symbolic approximation over the numeric one: the count is the variable N; a sample's
// point is (T0 + I*D, 0), whatever the base curve.
class ApproximationDouble : public gcurve_approximation, public SymGCurveApproximationBase
{
public:
    ApproximationDouble(gobject* curve, std::int32_t n, bool closed)
        : gcurve_approximation(curve, n, closed, false), count(Variable(L"N", KRReal(static_cast<double>(n))))
    {
    }
    SymScalar SampleCountScalar() const override { return count; }
    SymScalar SymbolicIndex(std::int32_t index) const override
    {
        if (index >= 0)
            return SymScalar(static_cast<int>(index));
        return count + SymScalar(static_cast<int>(index) + (closed() ? 0 : 1));
    }
    bool AcceptsIndex(std::int32_t index) const override
    {
        return index <= point_count() && index >= (closed() ? 0 : -1);
    }
    SymPoint SamplePoint(const SymScalar& index) override
    {
        return SymPoint(StartParameter() + index * ParameterStep(), SymScalar(0));
    }
    SymScalar count;
};

struct Figure
{
    explicit Figure(int n, bool closed, bool circle = true, bool symbolic = false)
        : centre(Point(0, 0)), through(Point(3, 0)),
          base(circle ? KRGObject(new gcircle(centre.Get(), through.Get())) : KRGObject(new AxisCurve)),
          approximation(symbolic ? static_cast<gcurve_approximation*>(new ApproximationDouble(base.Get(), n, closed))
                                 : new gcurve_approximation(base.Get(), n, closed, false))
    {
    }

    // A sample point at the base parameter t, joined with the index.
    KRGObject Sample(double t, int index)
    {
        const s_point p = base->point_at_parameter(KRReal(t));
        points.push_back(Point(p.x.value, p.y.value));
        edges.push_back(KRGObject(new gcurve_approximation_point(points.back().Get(), approximation.Get(), index)));
        Edge(edges.back())->attach_to_ends();
        return edges.back();
    }
    gcurve_approximation& Numeric() { return static_cast<gcurve_approximation&>(*approximation.Get()); }
    ApproximationDouble& Symbolic() { return static_cast<ApproximationDouble&>(*approximation.Get()); }
    double Start() { return Numeric().start_parameter().value; }
    double Step() { return (Numeric().end_parameter() - Numeric().start_parameter()).value / Numeric().point_count(); }

    KRGObject centre, through, base, approximation;
    std::vector<KRGObject> points, edges;
};

TEST(CurveApproximationIndex, NegativeIndicesCountFromTheEnd)
{
    Figure open(10, false), closed(10, true);
    EXPECT_EQ(open.Numeric().normalize_index(-1), 10);
    EXPECT_EQ(closed.Numeric().normalize_index(-1), 9);
}

TEST(CurveApproximationFromOneSample, AClosedApproximationSpacesItsSamplesEvenly)
{
    struct Case
    {
        int n, index;
        double t, d, t0;
    };
    for (const Case c : std::vector<Case>{{12, 3, 2.0, Pi / 6, 2.0 - Pi / 2}, {8, 2, 1.0, Pi / 4, 1.0 - Pi / 2},
                                          {8, -1, 1.0, Pi / 4, 1.0 - 7 * Pi / 4}})
    {
        SCOPED_TRACE(testing::Message() << "n " << c.n << ", index " << c.index);
        Figure f(c.n, true);
        KRGObject e = f.Sample(c.t, c.index);
        construct_curve_approximation_p step(f.approximation.Get(), Edge(e));
        clear_valid_value(f.approximation.Get());
        RunPass(step);
        EXPECT_NEAR(f.Step(), c.d, 1e-12);
        EXPECT_NEAR(f.Start(), c.t0, 1e-12);
        EXPECT_TRUE(step.solved);
        EXPECT_TRUE(IsValid(f.approximation));
    }
}

TEST(CurveApproximationFromTwoSamples, UnwrapsOnPeriodicBasesOnly)
{
    struct Case
    {
        bool circle;
        int i1, i2;
        double u1, u2, d, t0;
    };
    const double turn = 2 * Pi;
    for (const Case c : std::vector<Case>{{true, 2, 4, 5.5, 0.5, (0.5 + turn - 5.5) / 2, 5.5 - (0.5 + turn - 5.5)},
                                          {false, 2, 4, 5.5, 0.5, -2.5, 10.5},
                                          {true, 4, 2, 0.5, 5.5, (0.5 + turn - 5.5) / 2, 0.5 + turn - 4 * (0.5 + turn - 5.5) / 2},
                                          {true, 1, 3, 1.0, 2.0, 0.5, 0.5}})
    {
        SCOPED_TRACE(testing::Message() << "circle " << c.circle << ", " << c.i1 << " -> " << c.i2);
        Figure f(10, false, c.circle);
        KRGObject e1 = f.Sample(c.u1, c.i1), e2 = f.Sample(c.u2, c.i2);
        construct_curve_approximation_p_p step(f.approximation.Get(), Edge(e1), Edge(e2));
        RunPass(step);
        EXPECT_NEAR(f.Step(), c.d, 1e-12);
        EXPECT_NEAR(f.Start(), c.t0, 1e-12);
        step.mark_target();
        EXPECT_EQ(f.approximation->dof(), 0);
    }
    // The figures of the first two cases, rounded.
    Figure f(10, false);
    KRGObject e1 = f.Sample(5.5, 2), e2 = f.Sample(0.5, 4);
    construct_curve_approximation_p_p step(f.approximation.Get(), Edge(e1), Edge(e2));
    RunPass(step);
    EXPECT_NEAR(f.Step(), 0.6415927, 1e-7);
    EXPECT_NEAR(f.Start(), 4.2168147, 1e-7);
}

TEST(CurveApproximationSteps, EqualIndicesOrNoCountFailInsteadOfMarkingValid)
{
    {
        SCOPED_TRACE("two samples of one absolute index");
        Figure f(10, false, false);
        KRGObject e1 = f.Sample(1.0, -1), e2 = f.Sample(2.0, 10);
        construct_curve_approximation_p_p step(f.approximation.Get(), Edge(e1), Edge(e2));
        RunPass(step);
        EXPECT_FALSE(step.solved);
        EXPECT_TRUE(IsInvalid(f.approximation));
        construct_curve_approximation_p one(f.approximation.Get(), Edge(e1));
        RunPass(one);
        EXPECT_FALSE(one.solved);
        EXPECT_TRUE(IsInvalid(f.approximation));
    }
    {
        SCOPED_TRACE("a closed approximation of no samples");
        Figure f(0, true);
        KRGObject e = f.Sample(1.0, 0);
        construct_curve_approximation_p step(f.approximation.Get(), Edge(e));
        RunPass(step);
        EXPECT_FALSE(step.solved);
        EXPECT_TRUE(IsInvalid(f.approximation));
    }
}

TEST(CurveApproximationSteps, AMissingSecondSampleLeavesTheFlags)
{
    Figure f(10, false, false);
    KRGObject e = f.Sample(1.0, 3);
    construct_curve_approximation_p step(f.approximation.Get(), Edge(e));
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsValid(f.approximation));
    construct_curve_approximation none(f.approximation.Get());
    RunPass(none);
    EXPECT_FALSE(none.solved);
    EXPECT_TRUE(IsValid(f.approximation));
    none.mark_target();
    EXPECT_EQ(f.approximation->dof(), 2);
}

TEST(CurveApproximationSteps, FromTwoSamplesWhereTheyStandThenTheOtherSamplesFollow)
{
    Figure f(10, false, false);
    KRGObject e1 = f.Sample(1.0, 1), e2 = f.Sample(4.0, -1);
    construct_curve_approximation none(f.approximation.Get());
    RunPass(none);
    EXPECT_TRUE(none.solved);
    EXPECT_NEAR(f.Step(), 1.0 / 3, 1e-12);
    EXPECT_NEAR(f.Start(), 2.0 / 3, 1e-12);

    KRGObject q = Circle(9, 9, 0.25);
    KRGObject eq(new gcurve_approximation_point(q.Get(), f.approximation.Get(), 4));
    construct_c_curve_approximation_point sample(q.Get(), Edge(eq));
    RunPass(sample);
    ExpectAt(q, 2.0 / 3 + 4.0 / 3, 0, 1e-12);
    EXPECT_EQ(q->radius().value, 0.25);

    // The one-sample step of an open approximation reads the other sample too.
    construct_curve_approximation_p one(f.approximation.Get(), Edge(e2));
    RunPass(one);
    EXPECT_NEAR(f.Step(), 1.0 / 3, 1e-12);
}

// ---------------------------------------------------------------------------------------
// The symbolic twins

struct SymApproximation
{
    SymFigure figure;
    Figure f;
    SymApproximation(int n, bool closed, bool circle = true) : f(n, closed, circle, true) {}
    SymGeometryAlgorithms* Algorithms() { return &figure.algorithms; }
    ApproximationDouble& Symbolic() { return f.Symbolic(); }
    void KnowParameter(int sample, const std::wstring& name)
    {
        KRReal t(0.0);
        int status = 0;
        f.base->project_point(f.points[sample]->point(), t, status);
        figure.context.curve_parameters[{f.points[sample].Get(), f.base.Get()}] = Variable(name, t);
    }
};

TEST(SymCurveApproximationSteps, IndicesZeroAndOneGiveTheEndParameterForm)
{
    for (const bool reversed : {false, true})
    {
        SCOPED_TRACE(reversed ? "indices 1 and 0" : "indices 0 and 1");
        SymApproximation s(6, false, false);
        KRGObject a = s.f.Sample(1.0, 0), b = s.f.Sample(1.5, 1);
        s.KnowParameter(0, L"a");
        s.KnowParameter(1, L"b");
        SymConstructCurveApproximationPP step(s.Algorithms(), s.f.approximation.Get(), Edge(reversed ? b : a),
                                              Edge(reversed ? a : b));
        RunPass(step);
        EXPECT_TRUE(step.solved);
        EXPECT_EQ(Text(s.Symbolic().StartParameter()), L"a");
        EXPECT_EQ(Text(s.Symbolic().EndParameter()), L"b");
        EXPECT_TRUE(s.Symbolic().HasEndParameter());
        EXPECT_NEAR(s.Symbolic().ParameterStep().CachedValue().value, 0.5, 1e-12);
        EXPECT_EQ(step.sample_index1, 0);
        EXPECT_EQ(step.sample_index2, 1);
        EXPECT_EQ(s.figure.context.refreshes, 1);
        step.pick_branch();
        EXPECT_EQ(step.sample_index1, reversed ? 1 : 0);
    }
}

TEST(SymCurveApproximationSteps, TheUnwrapAddsTheExactTurn)
{
    SymApproximation s(10, false);
    s.f.Sample(5.5, 2);
    s.f.Sample(0.5, 4);
    s.KnowParameter(0, L"a");
    s.KnowParameter(1, L"b");
    SymConstructCurveApproximationPP step(s.Algorithms(), s.f.approximation.Get(), Edge(s.f.edges[0]),
                                          Edge(s.f.edges[1]));
    RunPass(step);
    const SymScalar D = s.Symbolic().ParameterStep();
    EXPECT_FALSE(s.Symbolic().HasEndParameter());
    EXPECT_NEAR(D.CachedValue().value, 0.6415927, 1e-7);
    EXPECT_NEAR(s.Symbolic().StartParameter().CachedValue().value, 4.2168147, 1e-7);
    EXPECT_TRUE(D.Contains(MakePi(), true));
}

TEST(SymCurveApproximationSteps, OneSampleOfAClosedApproximationStepsByTheSymbolicCount)
{
    SymApproximation s(12, true);
    s.f.Sample(2.0, 3);
    s.KnowParameter(0, L"a");
    SymConstructCurveApproximationP step(s.Algorithms(), s.f.approximation.Get(), Edge(s.f.edges[0]));
    RunPass(step);
    const SymScalar D = s.Symbolic().ParameterStep();
    EXPECT_NEAR(D.CachedValue().value, Pi / 6, 1e-12);
    EXPECT_TRUE(D.Contains(s.Symbolic().count, true));
    EXPECT_TRUE(D.Contains(MakePi(), true));
    EXPECT_NEAR(s.Symbolic().StartParameter().CachedValue().value, 2.0 - Pi / 2, 1e-12);
}

TEST(SymCurveApproximationSteps, OpenFromOneOrNoSampleTakesNewFreeParameters)
{
    SymApproximation s(10, false, false);
    s.f.Sample(1.0, 1);
    s.f.Sample(4.0, -1);
    s.KnowParameter(0, L"a");
    SymConstructCurveApproximationP one(s.Algorithms(), s.f.approximation.Get(), Edge(s.f.edges[0]));
    RunPass(one);
    EXPECT_NEAR(s.Symbolic().ParameterStep().CachedValue().value, 1.0 / 3, 1e-12);
    EXPECT_EQ(s.figure.context.phis, 1);

    SymConstructCurveApproximation none(s.Algorithms(), s.f.approximation.Get());
    RunPass(none);
    EXPECT_EQ(s.figure.context.phis, 3);
    EXPECT_NEAR(s.Symbolic().StartParameter().CachedValue().value, 2.0 / 3, 1e-12);
    EXPECT_TRUE(s.Symbolic().ParameterStep().Contains(s.Symbolic().count, true));
}

TEST(SymCurveApproximationSteps, ANumericFailureStopsTheTwin)
{
    SymApproximation s(10, false, false);
    s.f.Sample(1.0, -1);
    s.f.Sample(2.0, 10);
    SymConstructCurveApproximationPP step(s.Algorithms(), s.f.approximation.Get(), Edge(s.f.edges[0]),
                                          Edge(s.f.edges[1]));
    RunPass(step);
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(IsInvalid(s.f.approximation));
    EXPECT_EQ(s.figure.context.phis, 0);
}

TEST(SymCurveApproximationSteps, SamplePointsInAndOutOfRange)
{
    SymApproximation s(10, false, false);
    s.f.Sample(1.0, 1);
    s.f.Sample(4.0, -1);
    SymConstructCurveApproximation none(s.Algorithms(), s.f.approximation.Get());
    RunPass(none);
    struct Case
    {
        int index;
        bool accepted;
        double x;
    };
    for (const Case c : std::vector<Case>{{4, true, 2.0}, {-1, true, 4.0}, {11, false, 0}, {-2, false, 0}})
    {
        SCOPED_TRACE(c.index);
        KRGObject q = Point(9, 9);
        HolderDouble& holder = s.figure.Hold(q);
        KRGObject e(new gcurve_approximation_point(q.Get(), s.f.approximation.Get(), c.index));
        SymConstructCCurveApproximationPoint step(s.Algorithms(), q.Get(), Edge(e));
        RunPass(step);
        EXPECT_EQ(IsValid(q), c.accepted);
        EXPECT_EQ(holder.centre_writes, c.accepted ? 1 : 0);
        if (c.accepted)
        {
            EXPECT_NEAR(holder.GetPoint().GetX().CachedValue().value, c.x, 1e-12);
        }
    }
}

} // namespace

}  // namespace file_CurveApproximationStepsTest
