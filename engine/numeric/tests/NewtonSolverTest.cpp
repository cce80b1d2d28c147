#include "engine/numeric/MVEvaluator.h"
#include "engine/numeric/NewtonSolver.h"

#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace file_NewtonSolverTest {

using namespace algebra_building;

namespace
{
// x^2 + y^2 - 1 and x - y.
struct CircleAndDiagonal
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalarMVEvaluator evaluator{ListOf({x * x + y * y - SymScalar(1), x - y}), ListOf({x, y})};
};

TEST(SymScalarMVEvaluatorTest, ValuesAndJacobianAtAPointWhichTheVariablesKeep)
{
    CircleAndDiagonal system;
    ASSERT_EQ(system.evaluator.Dimension(), 2);
    ASSERT_EQ(system.evaluator.EquationCount(), 2);
    const KRReal point[2] = {KRReal(0.6), KRReal(0.8)};
    KRReal F[2];
    KRReal J[4];
    system.evaluator.Evaluate(point, F, J);
    EXPECT_NEAR(F[0].value, 0.0, 1e-12);
    EXPECT_NEAR(F[1].value, -0.2, 1e-12);
    const double expected[4] = {1.2, 1.6, 1.0, -1.0};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(J[k].value, expected[k], 1e-12) << k;
    const auto* x = RVVariable::From(system.x.Node());
    const auto* y = RVVariable::From(system.y.Node());
    EXPECT_EQ(x->Value().value, 0.6);
    EXPECT_EQ(y->Value().value, 0.8);
}

TEST(SymScalarMVEvaluatorTest, TheShorterListSetsTheDimension)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar z = Var(L"z");
    SymScalarMVEvaluator evaluator(ListOf({x + z, y * z}), ListOf({x, y, z}));
    EXPECT_EQ(evaluator.Dimension(), 2);
    EXPECT_EQ(evaluator.EquationCount(), 2);
    // d(y·z)/dy is z: the third variable appears only inside the functions.
    EXPECT_EQ(Text(evaluator.JacobianEntry(1, 1)), L"z");
}

// An evaluator from a lambda, counting its evaluations.
class LambdaSystem : public MVEvaluator
{
public:
    using Body = std::function<void(const KRReal*, KRReal*, KRReal*)>;
    LambdaSystem(int n, Body body) : n_(n), body_(std::move(body)) {}
    void Evaluate(const KRReal* x, KRReal* F, KRReal* J) override
    {
        ++calls;
        body_(x, F, J);
    }
    int Dimension() const override { return n_; }
    int EquationCount() const override { return n_; }
    int calls = 0;

private:
    int n_;
    Body body_;
};

TEST(NewtonSolverTest, FindsTheCircleDiagonalCrossing)
{
    CircleAndDiagonal system;
    NewtonSolver solver(system.evaluator);
    const KRReal target[2] = {KRReal(0), KRReal(0)};
    KRReal x[2] = {KRReal(1), KRReal(0.5)};
    EXPECT_EQ(solver.Solve(target, x, 10, KRReal(1e-8), KRReal(1e-8)), NewtonSolver::Converged);
    EXPECT_NEAR(x[0].value, std::sqrt(0.5), 1e-8);
    EXPECT_NEAR(x[1].value, std::sqrt(0.5), 1e-8);
}

TEST(NewtonSolverTest, NoIterationsMeansNoEvaluation)
{
    LambdaSystem system(1, [](const KRReal* x, KRReal* F, KRReal* J) {
        F[0] = x[0];
        J[0] = KRReal(1);
    });
    NewtonSolver solver(system);
    const KRReal target[1] = {KRReal(3)};
    KRReal x[1] = {KRReal(1)};
    EXPECT_EQ(solver.Solve(target, x, 0, KRReal(1e-8), KRReal(1e-8)), NewtonSolver::NotConverged);
    EXPECT_EQ(system.calls, 0);
    EXPECT_EQ(x[0].value, 1.0);
}

TEST(NewtonSolverTest, AResidualAlreadySmallConvergesAfterOneEvaluation)
{
    LambdaSystem system(1, [](const KRReal* x, KRReal* F, KRReal* J) {
        F[0] = x[0];
        J[0] = KRReal(1);
    });
    NewtonSolver solver(system);
    const KRReal target[1] = {KRReal(3)};
    KRReal x[1] = {KRReal(3 + 1e-10)};
    EXPECT_EQ(solver.Solve(target, x, 10, KRReal(1e-8), KRReal(1e-8)), NewtonSolver::Converged);
    EXPECT_EQ(system.calls, 1);
    EXPECT_EQ(x[0].value, 3 + 1e-10);
}

TEST(NewtonSolverTest, ASingularJacobianEndsTheSolveUnconverged)
{
    // x^2 = 1 started at 0: the derivative vanishes, so no step can be taken. A zero step
    // must not pass for convergence with a residual of 1.
    LambdaSystem system(1, [](const KRReal* x, KRReal* F, KRReal* J) {
        F[0] = x[0] * x[0];
        J[0] = KRReal(2) * x[0];
    });
    NewtonSolver solver(system);
    const KRReal target[1] = {KRReal(1)};
    KRReal x[1] = {KRReal(0)};
    EXPECT_EQ(solver.Solve(target, x, 10, KRReal(1e-8), KRReal(1e-8)), NewtonSolver::NotConverged);
    EXPECT_EQ(system.calls, 1);
    EXPECT_EQ(x[0].value, 0.0);
}

TEST(NewtonSolverTest, RunningOutOfIterationsLeavesXAsItWas)
{
    // x^3 = 2 from 100 needs more than two steps.
    LambdaSystem system(1, [](const KRReal* x, KRReal* F, KRReal* J) {
        F[0] = x[0] * x[0] * x[0];
        J[0] = KRReal(3) * x[0] * x[0];
    });
    NewtonSolver solver(system);
    const KRReal target[1] = {KRReal(2)};
    KRReal x[1] = {KRReal(100)};
    EXPECT_EQ(solver.Solve(target, x, 2, KRReal(1e-8), KRReal(1e-8)), NewtonSolver::NotConverged);
    EXPECT_EQ(system.calls, 2);
    EXPECT_EQ(x[0].value, 100.0);
}

TEST(KRRealVectorTest, SubtractNormAndCopy)
{
    const KRReal a[3] = {KRReal(1), KRReal(-2), KRReal(3)};
    const KRReal b[3] = {KRReal(0.5), KRReal(0.5), KRReal(0.5)};
    KRRealVector v(3, a);
    v.SubtractInPlace(KRRealVector(3, b));
    KRReal norm(99);
    v.NormL1(norm);
    EXPECT_DOUBLE_EQ(norm.value, 0.5 + 2.5 + 2.5);
    KRReal out[3];
    v.CopyTo(out);
    EXPECT_DOUBLE_EQ(out[1].value, -2.5);
    KRRealVector zeros(2);
    EXPECT_EQ(zeros[0].value, 0.0);
}
}  // namespace

}  // namespace file_NewtonSolverTest
