// Expansions outside the machine-integer road, each against the reference library on the
// same input in the same run: rational coefficients ((x/3 + y/5 + 1/7)^60, (x + y/2)^200,
// (x + y + z + 1/2)^20, with (2x + y)^200 as the integer case beside them) and more than
// eight variables ((x1 + ... + x9)^4, (x1 + ... + x12)^4, (x1 + ... + x150)^2). Then the
// derivative of sixty nested sines. The term counts are checked on both sides.
#include "Comparison.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

#include <ginac/ginac.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using OursBuilder = std::function<SymScalar()>;
using ReferenceBuilder = std::function<GiNaC::ex()>;

SymScalar Variable(const std::wstring& name)
{
    return SymScalar(name, KRReal(1.0), false);
}

// The number node evaluation leaves for a fraction.
SymScalar Fraction(int numerator, int denominator)
{
    return SymScalar(new RVRational(numerator, denominator));
}

SymScalar OursSumOf(const std::wstring& stem, int count)
{
    SymScalar sum;
    for (int i = 1; i <= count; ++i)
        sum = sum + Variable(stem + std::to_wstring(i));
    return sum;
}

GiNaC::ex ReferenceSumOf(const std::string& stem, int count)
{
    GiNaC::ex sum = 0;
    for (int i = 1; i <= count; ++i)
        sum += GiNaC::symbol(stem + std::to_string(i));
    return sum;
}

void Expand(benchmark::State& state, OursBuilder build, std::size_t terms)
{
    SymScalar power = build();
    for (auto _ : state)
    {
        SymScalar expanded = power.Expand();
        benchmark::DoNotOptimize(expanded.Node());
        if (!expanded.Node() || static_cast<std::size_t>(expanded.Node()->OperandCount()) != terms)
            state.SkipWithError("wrong number of terms");
    }
}

void ExpandReference(benchmark::State& state, ReferenceBuilder build, std::size_t terms)
{
    GiNaC::ex power = build();
    for (auto _ : state)
    {
        GiNaC::ex expanded = power.expand();
        benchmark::DoNotOptimize(expanded);
        if (expanded.nops() != terms)
            state.SkipWithError("wrong number of terms");
    }
}

const OursBuilder kThirdsFifths = [] {
    SymScalar x = Variable(L"x");
    SymScalar y = Variable(L"y");
    return pow(x * Fraction(1, 3) + y * Fraction(1, 5) + Fraction(1, 7), SymScalar(60));
};
const ReferenceBuilder kThirdsFifthsReference = [] {
    GiNaC::symbol x("x");
    GiNaC::symbol y("y");
    return GiNaC::pow(x / 3 + y / 5 + GiNaC::numeric(1, 7), 60);
};
const OursBuilder kHalfY = [] { return pow(Variable(L"x") + Variable(L"y") * Fraction(1, 2), SymScalar(200)); };
const ReferenceBuilder kHalfYReference = [] {
    GiNaC::symbol x("x");
    GiNaC::symbol y("y");
    return GiNaC::pow(x + y / 2, 200);
};
const OursBuilder kTwoX = [] { return pow(Variable(L"x") * SymScalar(2) + Variable(L"y"), SymScalar(200)); };
const ReferenceBuilder kTwoXReference = [] {
    GiNaC::symbol x("x");
    GiNaC::symbol y("y");
    return GiNaC::pow(2 * x + y, 200);
};
const OursBuilder kHalfConstant = [] {
    return pow(Variable(L"x") + Variable(L"y") + Variable(L"z") + Fraction(1, 2), SymScalar(20));
};
const ReferenceBuilder kHalfConstantReference = [] {
    GiNaC::symbol x("x");
    GiNaC::symbol y("y");
    GiNaC::symbol z("z");
    return GiNaC::pow(x + y + z + GiNaC::numeric(1, 2), 20);
};

OursBuilder OursWide(int count, int exponent)
{
    return [=] { return pow(OursSumOf(L"x", count), SymScalar(exponent)); };
}

ReferenceBuilder ReferenceWide(int count, int exponent)
{
    return [=] { return GiNaC::pow(ReferenceSumOf("x", count), exponent); };
}

// sin(sin(...sin(x)...)), sixty deep, differentiated once.
void NestedSines(benchmark::State& state)
{
    SymScalar x = Variable(L"x");
    SymScalar f = x;
    for (int i = 0; i < 60; ++i)
        f = sin(f);
    for (auto _ : state)
    {
        SymScalar d = f.Derivative(x);
        benchmark::DoNotOptimize(d.Node());
    }
}

void NestedSinesReference(benchmark::State& state)
{
    GiNaC::symbol x("x");
    GiNaC::ex f = x;
    for (int i = 0; i < 60; ++i)
        f = GiNaC::sin(f);
    for (auto _ : state)
    {
        GiNaC::ex d = f.diff(x);
        benchmark::DoNotOptimize(d);
    }
}
} // namespace

// (60 + 1)(60 + 2)/2 terms for three terms to the 60th; n + 1 for two.
BENCHMARK_CAPTURE(Expand, thirds_fifths_to_60, kThirdsFifths, 1891)->Name("thirds_fifths_to_60/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExpandReference, thirds_fifths_to_60, kThirdsFifthsReference, 1891)
    ->Name("thirds_fifths_to_60/reference")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Expand, half_y_to_200, kHalfY, 201)->Name("half_y_to_200/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExpandReference, half_y_to_200, kHalfYReference, 201)->Name("half_y_to_200/reference")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Expand, two_x_to_200, kTwoX, 201)->Name("two_x_to_200/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExpandReference, two_x_to_200, kTwoXReference, 201)->Name("two_x_to_200/reference")->Unit(benchmark::kMillisecond);
// C(23, 3) terms.
BENCHMARK_CAPTURE(Expand, half_constant_to_20, kHalfConstant, 1771)->Name("half_constant_to_20/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExpandReference, half_constant_to_20, kHalfConstantReference, 1771)
    ->Name("half_constant_to_20/reference")
    ->Unit(benchmark::kMillisecond);
// C(n + 3, 4) terms for n variables to the 4th, C(151, 2) for 150 squared.
BENCHMARK_CAPTURE(Expand, nine_to_4, OursWide(9, 4), 495)->Name("nine_to_4/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExpandReference, nine_to_4, ReferenceWide(9, 4), 495)->Name("nine_to_4/reference")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Expand, twelve_to_4, OursWide(12, 4), 1365)->Name("twelve_to_4/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExpandReference, twelve_to_4, ReferenceWide(12, 4), 1365)->Name("twelve_to_4/reference")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Expand, hundred_fifty_squared, OursWide(150, 2), 11325)
    ->Name("hundred_fifty_squared/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExpandReference, hundred_fifty_squared, ReferenceWide(150, 2), 11325)
    ->Name("hundred_fifty_squared/reference")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(NestedSines)->Name("nested_sines_60/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(NestedSinesReference)->Name("nested_sines_60/reference")->Unit(benchmark::kMicrosecond);

COMPARISON_MAIN();
