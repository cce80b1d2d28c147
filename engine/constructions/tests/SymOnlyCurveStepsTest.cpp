#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/SymOnlyCurveSteps.h"
#include "engine/core/Builders.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/SymConic.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymCurveDefinitionParts.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace file_SymOnlyCurveStepsTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

// The ellipse about (1, 1) with its first axis end at (4, 1).
struct EllipseFigure
{
    SymFigure figure;
    KRGObject ellipse = KRGObject(new gellipse(s_ellipse(s_point(1, 1), s_point(4, 1), s_point(1, 2), 0)));
    KRGObject axisPoint = Point(4, 1);
    EllipseDouble conic{&figure.algorithms};
    KRGObject axisEdge = Incidence(axisPoint, ellipse);

    EllipseFigure()
    {
        figure.context.ellipses[ellipse.Get()] = &conic;
        figure.HoldPoint(axisPoint, L"px", L"py");
    }
    // The second semi-axis of the written ellipse, from its centre and second axis point.
    double SecondSemiAxis() const
    {
        const SymEllipse& e = conic.held;
        const SymVector d = e.GetSecondAxisPoint() - e.center;
        return std::hypot(d.GetX().CachedValue().value, d.GetY().CachedValue().value);
    }
};

TEST(EllipseFromAxisEndAndTangent, APositiveSquareMakesTheLineTangent)
{
    for (const auto& [a, b, c] : std::vector<std::tuple<double, double, double>>{{0, 1, -2.5}, {1, 1, -6}, {0.3, -1, 2.5}})
    {
        SCOPED_TRACE(testing::Message() << a << " x + " << b << " y + " << c);
        EllipseFigure f;
        KRGObject line = Line(a, b, c);
        const s_line l = line->line();
        f.figure.Hold(line).SetLine(SymLine(SymVector(SymScalar(l.normal.x), SymScalar(l.normal.y)), SymScalar(l.c)));
        KRGObject tangency(new gellipse_tangency(line.Get(), f.ellipse.Get()));
        SymConstructEllipseAxT step(&f.figure.algorithms, f.ellipse.Get(), Edge(f.axisEdge), Edge(tangency));
        RunPass(step);
        ASSERT_EQ(f.conic.writes, 1);
        EXPECT_TRUE(IsValid(f.ellipse));
        EXPECT_EQ(Text(f.conic.held.center.GetX()), L"u0");
        // Centre X = (1, 1), first axis along x with a = 3: tangent when
        // (n.X + c)^2 = a^2 n_x^2 + b^2 n_y^2 for the unit normal n.
        const double distance = l.normal.x.value + l.normal.y.value + l.c.value;
        const double semi = f.SecondSemiAxis();
        EXPECT_NEAR(distance * distance, 9 * std::pow(l.normal.x.value, 2) + semi * semi * std::pow(l.normal.y.value, 2),
                    1e-9);
    }
}

TEST(EllipseFromAxisEndAndPoint, APointOnTheFirstAxisGivesZero)
{
    EllipseFigure f;
    KRGObject q = Point(-1, 1);
    f.figure.HoldPoint(q, L"qx", L"qy");
    KRGObject through = Incidence(q, f.ellipse);
    SymConstructEllipseAxT step(&f.figure.algorithms, f.ellipse.Get(), Edge(f.axisEdge), Edge(through));
    RunPass(step);
    ASSERT_EQ(f.conic.writes, 1);
    EXPECT_NEAR(f.conic.held.secondParameter.CachedValue().value, 0, 1e-12);
    EXPECT_NEAR(f.SecondSemiAxis(), 0, 1e-12);

    // A point off the axis lies on the ellipse written.
    EllipseFigure g;
    KRGObject r = Point(1 + 1.5, 1 + std::sqrt(3.0));
    g.figure.HoldPoint(r, L"qx", L"qy");
    KRGObject on = Incidence(r, g.ellipse);
    SymConstructEllipseAxT offAxis(&g.figure.algorithms, g.ellipse.Get(), Edge(g.axisEdge), Edge(on));
    RunPass(offAxis);
    EXPECT_NEAR(g.SecondSemiAxis(), 2, 1e-9);

    // A given without its value is not ready: the ellipse is invalidated and recovers.
    clear_valid_value(q.Get());
    RunPass(step);
    EXPECT_TRUE(IsInvalid(f.ellipse));
    Basic(q).set_point(s_point(-1, 1));
    RunPass(step);
    EXPECT_TRUE(IsValid(f.ellipse));
    EXPECT_TRUE(step.solved);
}

class LocusDouble : public vertex, public SymGLocusBase
{
public:
    int type_code() const override { return graph_type::SymGLocus; }
    bool Recompute() override
    {
        ++rebuilds;
        return true;
    }
    int rebuilds = 0;
};

TEST(LocusStep, RebuildsAndMarksTheLocusValid)
{
    SymFigure figure;
    KRGObject driver = Point(0, 0);
    KRGObject locus(new LocusDouble);
    clear_valid_value(locus.Get());
    KRGObject dependency = Incidence(driver, locus);
    SymConstructLocus step(&figure.algorithms, locus.Get(), Edge(dependency));
    RunPass(step);
    EXPECT_EQ(static_cast<LocusDouble&>(*locus.Get()).rebuilds, 1);
    EXPECT_TRUE(IsValid(locus));
    EXPECT_TRUE((locus->plan_flags & plan_flag::Recomputed) != 0);

    clear_valid_value(driver.Get());
    RunPass(step);
    EXPECT_EQ(static_cast<LocusDouble&>(*locus.Get()).rebuilds, 1);
    EXPECT_TRUE(IsInvalid(locus));
}

class CurveDefinitionDouble : public vertex, public SymGDefinedCurveBase
{
public:
    explicit CurveDefinitionDouble(int code) : code_(code) {}
    int type_code() const override { return code_; }
    void SetDefinition(const SymScalar& first, const SymScalar& second) override { definition = {first, second}; }
    void SetDefinition(const SymScalar& first, const SymScalar& second, const SymScalar& third) override
    {
        definition = {first, second, third};
    }
    std::vector<SymScalar> definition;

private:
    int code_;
};

class EquationDouble : public edge, public SymCurveEquationBase
{
public:
    EquationDouble(gobject* curve, std::vector<SymScalar> members) : edge(curve, nullptr), members_(std::move(members)) {}
    int DefiningCount() const override { return static_cast<int>(members_.size()); }
    SymScalar DefiningExpression(int index) const override { return members_[index]; }
    std::vector<SymScalar> members_;
};

TEST(FunctionEquationStep, TheCurveTakesItsEquationOnEveryRun)
{
    struct Case
    {
        int code;
        int members;
        std::vector<std::wstring> expected;
    };
    const std::vector<Case> cases{{graph_type::SymGFunction, 2, {L"b", L"a"}},
                                  {graph_type::SymGPolarFunction, 2, {L"b", L"a"}},
                                  {graph_type::SymGParametricCurve, 3, {L"a", L"b", L"c"}},
                                  {graph_type::SymGDraggableParametricCurve, 3, {L"a", L"b", L"c"}},
                                  {graph_type::SymGLocus, 2, {}},
                                  {graph_type::SymGEnvelope, 2, {}},
                                  {graph_type::SymGCircleEnvelope, 3, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        SymFigure figure;
        KRGObject curve(new CurveDefinitionDouble(c.code));
        std::vector<SymScalar> members{Variable(L"a", 1.0), Variable(L"b", 2.0)};
        if (c.members == 3)
            members.push_back(Variable(L"c", 3.0));
        KRGObject equation(new EquationDouble(curve.Get(), members));
        SymConstructFunctionEquation step(&figure.algorithms, curve.Get(), Edge(equation));
        EXPECT_TRUE(step.ready());
        step.compute();
        auto& defined = static_cast<CurveDefinitionDouble&>(*curve.Get());
        ASSERT_EQ(defined.definition.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ(Text(defined.definition[k]), c.expected[k]);
        EXPECT_TRUE((curve->plan_flags & plan_flag::Recomputed) != 0);

        // An edited expression reaches the curve on the next run, with the same step.
        static_cast<EquationDouble&>(*equation.Get()).members_[0] = Variable(L"e", 5.0);
        step.compute();
        if (!c.expected.empty())
        {
            const bool twoMembers = c.expected.size() == 2;
            EXPECT_EQ(Text(defined.definition[twoMembers ? 1 : 0]), L"e");
        }
    }
}

} // namespace

}  // namespace file_SymOnlyCurveStepsTest
