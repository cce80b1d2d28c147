// Eliminating x between two equations, as the symbolic geometry does to remove a parameter:
// two general conics (ellipse and hyperbola with symbolic centre), and two quartics. Ours
// builds the Bezout matrix, takes its determinant by fraction-free elimination, evaluates and
// expands it;
// the reference library takes the resultant of the same polynomials and expands it.
#include "Comparison.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/simplify/Bezout.h"

#include <ginac/ginac.h>

namespace
{
SymScalar Var(const wchar_t* name)
{
    return SymScalar(std::wstring(name), KRReal(1.0), false);
}

struct Pair
{
    SymScalar p;
    SymScalar q;
};

Pair Conics()
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar a = Var(L"a");
    const SymScalar b = Var(L"b");
    const SymScalar p = (SymScalar(4) * pow(x, SymScalar(2)) + SymScalar(9) * pow(y, SymScalar(2)) - SymScalar(36)).Expand();
    const SymScalar q =
        (pow(x - a, SymScalar(2)) - SymScalar(2) * pow(y - b, SymScalar(2)) + x * y - SymScalar(1)).Expand();
    return {p, q};
}

Pair Quartics()
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar p =
        (pow(x, SymScalar(4)) + y * pow(x, SymScalar(3)) - SymScalar(2) * x + pow(y, SymScalar(2)) - SymScalar(1)).Expand();
    const SymScalar q = (SymScalar(3) * pow(x, SymScalar(4)) - pow(x, SymScalar(2)) * y + x * pow(y, SymScalar(3)) +
                         SymScalar(5))
                            .Expand();
    return {p, q};
}

void Eliminate(benchmark::State& state, Pair (*make)())
{
    const Pair in = make();
    const SymScalar x = Var(L"x");
    for (auto _ : state)
    {
        const Polynomial p = Polynomial(in.p, x).DivideOutLowestPower();
        const Polynomial q = Polynomial(in.q, x).DivideOutLowestPower();
        const SymScalar d = BezoutMatrix(p, q).Determinant();
        SymScalar r = d.Node()->Evaluate().Expand();
        benchmark::DoNotOptimize(r.Node());
    }
}

GiNaC::symbol& RX()
{
    static GiNaC::symbol x("x");
    return x;
}

struct ReferencePair
{
    GiNaC::ex p;
    GiNaC::ex q;
};

ReferencePair ReferenceConics()
{
    GiNaC::ex x = RX();
    GiNaC::symbol y("y"), a("a"), b("b");
    return {GiNaC::expand(4 * GiNaC::pow(x, 2) + 9 * GiNaC::pow(y, 2) - 36),
            GiNaC::expand(GiNaC::pow(x - a, 2) - 2 * GiNaC::pow(y - b, 2) + x * y - 1)};
}

ReferencePair ReferenceQuartics()
{
    GiNaC::ex x = RX();
    GiNaC::symbol y("y");
    return {GiNaC::expand(GiNaC::pow(x, 4) + y * GiNaC::pow(x, 3) - 2 * x + GiNaC::pow(y, 2) - 1),
            GiNaC::expand(3 * GiNaC::pow(x, 4) - GiNaC::pow(x, 2) * y + x * GiNaC::pow(y, 3) + 5)};
}

void Resultant(benchmark::State& state, ReferencePair (*make)())
{
    const ReferencePair in = make();
    for (auto _ : state)
    {
        GiNaC::ex r = GiNaC::expand(GiNaC::resultant(in.p, in.q, RX()));
        benchmark::DoNotOptimize(r);
    }
}
}  // namespace

BENCHMARK_CAPTURE(Eliminate, conics, Conics)->Name("conics/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Resultant, conics, ReferenceConics)->Name("conics/reference")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Eliminate, quartics, Quartics)->Name("quartics/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Resultant, quartics, ReferenceQuartics)->Name("quartics/reference")->Unit(benchmark::kMicrosecond);

COMPARISON_MAIN()
