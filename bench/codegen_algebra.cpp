// Exporting a measurement as a computer-algebra procedure: the chain of 2,000 intermediate
// values a_i = a_(i-1)*x + i as one Maple and one Maxima procedure with 2,000 locals and
// assignments (goal: under 0.5 s each), against the reference library's default printing
// (Maple-like) of the same expression written out whole.
#include "CodegenExport.h"
#include "CodegenReference.h"
#include "Comparison.h"
#include "output/codegen/AlgebraGenerators.h"

#include <ginac/ginac.h>

#include <sstream>

namespace
{
constexpr int kChain = 2000;

void ReferencePrint(benchmark::State& state)
{
    GiNaC::ex chain = ReferenceChain(kChain);
    for (auto _ : state)
    {
        std::ostringstream text;
        text << chain;
        benchmark::DoNotOptimize(text.str().data());
    }
}

void MapleExport(benchmark::State& state)
{
    ExportEachIteration<MapleCodeGenerator>(state, IntermediateChain(kChain), {L"    a2000 := ", L"end;"},
                                            "the Maple procedure was not written out");
}

void MaximaExport(benchmark::State& state)
{
    ExportEachIteration<MaximaCodeGenerator>(state, IntermediateChain(kChain), {L"    a2000 : ", L"\n)"},
                                             "the Maxima procedure was not written out");
}
} // namespace

BENCHMARK(MapleExport)->Name("chain_2000_maple/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ReferencePrint)->Name("chain_2000_maple/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(MaximaExport)->Name("chain_2000_maxima/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ReferencePrint)->Name("chain_2000_maxima/reference")->Unit(benchmark::kMillisecond);

COMPARISON_MAIN();
