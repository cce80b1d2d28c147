#include "engine/simplify/EquationSolver.h"

#include "engine/algebra/Relations.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/core/Builders.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_EquationSolverTest {

using namespace algebra_building;

namespace
{
class EquationSolverTest : public ::testing::Test
{
protected:
    SymScalar x = Var(L"x");

    static SymScalar Eq(const SymScalar& left, const SymScalar& right)
    {
        return SymScalar(new EqualRValue(left, right, false, true));
    }

    SymScalar Solve(const SymScalar& equation, double hint, EquationSolver** keep = nullptr)
    {
        solver_ = std::make_unique<EquationSolver>(equation, x);
        solver_->Run();
        if (keep)
            *keep = solver_.get();
        return solver_->ChooseSolution(KRReal(hint));
    }

    static double Value(const SymScalar& s) { return s.Node()->NumericValue().value; }

    static void ExpectUnsolved(const SymScalar& result)
    {
        SolveRValue* request = SolveRValue::From(result.Node());
        ASSERT_NE(request, nullptr) << Text(result);
    }

    std::unique_ptr<EquationSolver> solver_;
};

TEST_F(EquationSolverTest, TheHintChoosesAmongTheRoots)
{
    const SymScalar equation = Eq(Sum({Pow(x, Int(2)), Int(-4)}), Int(0));
    EquationSolver* solver = nullptr;
    EXPECT_EQ(Text(Solve(equation, 1.5, &solver)), L"2");
    EXPECT_EQ(solver->Solutions().Count(), 2);
    EXPECT_EQ(Text(Solve(equation, -3, &solver)), EvaluatedText(Int(-2)));
}

TEST_F(EquationSolverTest, FactorsAreSolvedOneByOne)
{
    // (x - 1)·(x + 2) = 0, and a bare scalar standing for scalar = 0.
    const SymScalar product = Product({Sum({x, Int(-1)}), Sum({x, Int(2)})});
    EquationSolver* solver = nullptr;
    EXPECT_EQ(Text(Solve(Eq(product, Int(0)), 0.9, &solver)), L"1");
    EXPECT_EQ(solver->Solutions().Count(), 2);
    EXPECT_EQ(Text(Solve(product, -1.5)), EvaluatedText(Int(-2)));
}

TEST_F(EquationSolverTest, AnInvertibleFunctionIsInvertedToItsPrincipalValue)
{
    // 2·sin(x) - 1 = 0: a polynomial in sin(x) whose root 1/2 gives x = asin(1/2).
    const SymScalar equation = Eq(Sum({Product({Int(2), sin(x)}), Int(-1)}), Int(0));
    const SymScalar solution = Solve(equation, 0);
    EXPECT_FALSE(solution.Contains(x, false)) << Text(solution);
    EXPECT_NEAR(Value(solution), std::asin(0.5), 1e-12);
    // exp(x) = 3 gives log(3); log(x) = 2 gives exp(2).
    EXPECT_NEAR(Value(Solve(Eq(exp(x), Int(3)), 0)), std::log(3.0), 1e-12);
    EXPECT_NEAR(Value(Solve(Eq(log(x), Int(2)), 0)), std::exp(2.0), 1e-12);
}

TEST_F(EquationSolverTest, WhatCannotBeSolvedStaysARequest)
{
    // x·sin(x) = 1: one factor in x and sin(x); sinh(x) = 1: not inverted; no variable at all.
    const SymScalar y = Var(L"y");
    for (const SymScalar& equation : {Eq(Product({x, sin(x)}), Int(1)), Eq(sinh(x), Int(1)),
                                      Eq(Sum({y, Int(2)}), Int(0))})
    {
        EquationSolver* solver = nullptr;
        ExpectUnsolved(Solve(equation, 5, &solver));
        EXPECT_EQ(solver->Solutions().Count(), 0) << Text(equation) << " " << Text(solver->Solutions().CopyAt(0));
    }
}

TEST_F(EquationSolverTest, RootsOfTheNumeratorWhereTheDenominatorVanishesAreNoSolutions)
{
    // (x^2 - 1)/(x - 1) = 0 holds at -1 only.
    const SymScalar quotient = Product({Sum({Pow(x, Int(2)), Int(-1)}), Pow(Sum({x, Int(-1)}), Int(-1))});
    EquationSolver* solver = nullptr;
    EXPECT_EQ(Text(Solve(Eq(quotient, Int(0)), 1, &solver)), EvaluatedText(Int(-1)));
    for (const SymScalar& solution : solver->Solutions())
        EXPECT_NE(Text(solution), L"1");
    // 1/(x - 2) = 0 has no solution at all.
    ExpectUnsolved(Solve(Eq(Pow(Sum({x, Int(-2)}), Int(-1)), Int(0)), 2));
}

TEST_F(EquationSolverTest, FactorsSplitIntoTheirParts)
{
    SymScalarList list;
    EquationSolver::AppendFactors(Product({x, Int(3), sin(x)}), list);
    EXPECT_EQ(list.Count(), 3);
    SymScalarList powers;
    EquationSolver::AppendFactors(Pow(Sum({x, Int(1)}), Int(3)), powers);
    ASSERT_EQ(powers.Count(), 1);
    EXPECT_EQ(Text(powers.CopyAt(0)), Text(Sum({x, Int(1)})));
}
} // namespace

}  // namespace file_EquationSolverTest
