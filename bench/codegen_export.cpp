// Exporting a measurement as C: a chain of 2,000 intermediate values, a_i = a_(i-1)*x + i, as one
// function with 2,000 declarations and assignments (goal: under 0.5 s), against the reference
// library's C printer on the same expression written out whole. And the text buffer every
// generator writes into: 10^4 to 10^5 lines, whose time per line should stay flat.
#include "CodegenExport.h"
#include "CodegenReference.h"
#include "Comparison.h"
#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "output/codegen/CFamilyGenerators.h"

#include <ginac/ginac.h>

#include <sstream>
#include <string>

namespace
{
constexpr int kChain = 2000;

void ChainExport(benchmark::State& state)
{
    ExportEachIteration<CCodeGenerator>(state, IntermediateChain(kChain), {L"a2000="}, "the chain was not written out");
}

void ChainExportReference(benchmark::State& state)
{
    GiNaC::ex chain = ReferenceChain(kChain);
    for (auto _ : state)
    {
        std::ostringstream text;
        chain.print(GiNaC::print_csrc_double(text));
        benchmark::DoNotOptimize(text.str().data());
    }
}

void AddLines(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::wstring line = L"a=(pow((x+(-3.0)),2.0)+pow((y+(-4.0)),2.0));";
    for (auto _ : state)
    {
        IndentWriter writer;
        writer.Indent();
        for (int i = 0; i < lines; ++i)
            writer.AddLine(line);
        benchmark::DoNotOptimize(writer.Text().data());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
} // namespace

BENCHMARK(ChainExport)->Name("chain_2000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ChainExportReference)->Name("chain_2000/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(AddLines)->Name("indent_writer_lines")->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

COMPARISON_MAIN();
