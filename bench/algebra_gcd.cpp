// Greatest common divisors of expanded polynomials: (x+1)^50 (x-2)^3 with (x+1)^30 (x+3)^20
// in one variable, and (x+y+1)^12 (x-y) with (x+y+1)^7 (x+2y+3) in two. The reference
// library takes the gcd of the same expanded inputs.
#include "Comparison.h"
#include "engine/core/Builders.h"
#include "engine/core/PolynomialOperations.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

#include <ginac/ginac.h>

namespace
{
SymScalar Var(const wchar_t* name)
{
    return SymScalar(std::wstring(name), KRReal(1.0), false);
}

SymScalar Power(const SymScalar& base, int n)
{
    return pow(base, SymScalar(n));
}

struct Inputs
{
    SymScalar a;
    SymScalar b;
    int degree; // of the gcd in x
};

Inputs Univariate()
{
    SymScalar x = Var(L"x");
    SymScalar a = (Power(x + SymScalar(1), 50) * Power(x - SymScalar(2), 3)).Expand();
    SymScalar b = (Power(x + SymScalar(1), 30) * Power(x + SymScalar(3), 20)).Expand();
    return {a, b, 30};
}

Inputs Bivariate()
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar s = x + y + SymScalar(1);
    SymScalar a = (Power(s, 12) * (x - y)).Expand();
    SymScalar b = (Power(s, 7) * (x + SymScalar(2) * y + SymScalar(3))).Expand();
    return {a, b, 7};
}

void Gcd(benchmark::State& state, Inputs (*make)())
{
    Inputs in = make();
    SymScalar x = Var(L"x");
    for (auto _ : state)
    {
        SymScalar g = PolynomialGCD(in.a, in.b);
        benchmark::DoNotOptimize(g.Node());
        if (PolynomialDegree(g, x) != in.degree)
            state.SkipWithError("wrong gcd");
    }
}

struct ReferenceInputs
{
    GiNaC::ex a;
    GiNaC::ex b;
    int degree;
};

GiNaC::symbol& RX()
{
    static GiNaC::symbol x("x");
    return x;
}

GiNaC::symbol& RY()
{
    static GiNaC::symbol y("y");
    return y;
}

ReferenceInputs ReferenceUnivariate()
{
    GiNaC::ex x = RX();
    return {GiNaC::expand(GiNaC::pow(x + 1, 50) * GiNaC::pow(x - 2, 3)),
            GiNaC::expand(GiNaC::pow(x + 1, 30) * GiNaC::pow(x + 3, 20)), 30};
}

ReferenceInputs ReferenceBivariate()
{
    GiNaC::ex x = RX();
    GiNaC::ex y = RY();
    return {GiNaC::expand(GiNaC::pow(x + y + 1, 12) * (x - y)), GiNaC::expand(GiNaC::pow(x + y + 1, 7) * (x + 2 * y + 3)),
            7};
}

void GcdReference(benchmark::State& state, ReferenceInputs (*make)())
{
    ReferenceInputs in = make();
    for (auto _ : state)
    {
        GiNaC::ex g = GiNaC::gcd(in.a, in.b);
        benchmark::DoNotOptimize(g);
        if (g.degree(RX()) != in.degree)
            state.SkipWithError("wrong gcd");
    }
}
} // namespace

BENCHMARK_CAPTURE(Gcd, univariate, &Univariate)->Name("univariate_53_50/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GcdReference, univariate, &ReferenceUnivariate)
    ->Name("univariate_53_50/reference")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Gcd, bivariate, &Bivariate)->Name("bivariate_13_8/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GcdReference, bivariate, &ReferenceBivariate)
    ->Name("bivariate_13_8/reference")
    ->Unit(benchmark::kMillisecond);

COMPARISON_MAIN();
