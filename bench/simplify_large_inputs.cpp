// Inputs whose size used to stall the simplifier, read and simplified through the parser as
// a typed text is: the sine and cosine of a sum of eight variables, a power of a sum past the
// expansion limit (answered or refused with that limit), and the closed form of the sum of
// k^100. The figures to read are absolute times; none has a counterpart in the reference
// library's simplifier, so bench/sympy_reference.py times the same cases in SymPy.
#include "engine/Engine.h"
#include "engine/core/RValue.h"
#include "engine/core/SymExpression.h"
#include "engine/parser/AlgebraParser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace
{
void Simplify(benchmark::State& state, const wchar_t* text)
{
    std::wstring answer;
    for (auto _ : state)
    {
        AlgebraParser parser(true);
        SymExpression value = parser.Parse(text, true);
        if (parser.ErrorCode() != 0)
            state.SkipWithError("the text was not read");
        benchmark::DoNotOptimize(value.Object());
        if (answer.empty() && value.Object())
            answer = value.Object()->AsScalar().Node()->AsString(1);
    }
    // The start of the answer, to tell a simplification from a request kept as typed.
    state.SetLabel(std::string(answer.begin(), answer.begin() + std::min<std::size_t>(answer.size(), 40)));
}
} // namespace

BENCHMARK_CAPTURE(Simplify, sine, L"simplify(sin(a+b+c+d+e+f+g+h))")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Simplify, cosine, L"simplify(cos(a+b+c+d+e+f+g+h))")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Simplify, power_past_the_limit, L"simplify((a+b+c+d+e)^40-1)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Simplify, power_sum_100, L"simplify(sum(k^100, k = 1, n))")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    StartEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
