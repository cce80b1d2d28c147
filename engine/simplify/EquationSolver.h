#pragma once

// Exact solutions of a solve request. Equations are brought to numerator = 0, numerators
// split into factors, each factor that is a polynomial in one sub-expression containing the
// variable solved by the polynomial solver, and f(u) = r with an invertible elementary f
// turned into u = f⁻¹(r) and fed back. The request then takes the solution nearest its
// start value, or stays unsolved.

#include "engine/core/KRList.h"
#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"

class EquationSolver
{
public:
    EquationSolver(const SymScalar& equation, const SymScalar& variable);

    // Works the lists until a pass moves nothing. The algebra's cancellation and size
    // exceptions pass through.
    void Run();
    // The solution whose value is nearest the hint (the first of equally near ones), or a
    // new unsolved request of the equation with the start value 1.
    SymScalar ChooseSolution(const KRReal& hint) const;

    void NormalizeEquation(const SymScalar& e);
    void FactorTerm(const SymScalar& t);
    void SolveFactor(const SymScalar& e);
    void InvertFunction(const SymScalar& q);
    // A product's factors, a power's base, or the scalar itself.
    static void AppendFactors(const SymScalar& s, SymScalarList& list);

    const SymScalarList& Solutions() const { return solutions; }
    const SymScalarList& UnsolvedFactors() const { return unsolved_factors; }

private:
    // A root of the numerator at which a denominator of the equation vanishes is no
    // solution: (x^2 - 1)/(x - 1) = 0 has no root at 1.
    bool MakesADenominatorVanish(const SymScalar& value) const;

    SymScalarList pending_equations;
    SymScalarList factors_to_solve;
    SymScalarList terms_to_factor;
    SymScalarList equations_to_invert;
    SymScalarList multi_variable_factors;
    SymScalarList solutions;
    SymScalarList unsolved_factors;
    SymScalarList denominators_;
    SymScalar variable_;
    SymScalar equation_;
};
