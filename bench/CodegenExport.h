#pragma once

// What the code generators' benchmarks share: the chain of intermediate values
// a_i = a_(i-1)*x + i (the reference library's form is in CodegenReference.h), and one export
// of a measurement per iteration, checked for the lines that show it was written out whole.

#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

inline SymScalar IntermediateChain(int length)
{
    SymScalar x(std::wstring(L"x"), KRReal(0.5), false);
    SymScalar a = x;
    for (int i = 1; i <= length; ++i)
        a = SymScalar(new RVIntermediateVariable(L"a" + std::to_wstring(i), a * x + SymScalar(i)));
    return a;
}

// Exports the measurement as the function "f" with a fresh generator each iteration; the run
// fails with the message when a marked piece is missing from the text.
template <class Generator>
void ExportEachIteration(benchmark::State& state, const SymScalar& measurement,
                         std::initializer_list<const wchar_t*> marks, const char* missing)
{
    for (auto _ : state)
    {
        Generator generator;
        std::wstring text = generator.ExportScalarFunction(L"f", measurement);
        benchmark::DoNotOptimize(text.data());
        for (const wchar_t* mark : marks)
            if (text.find(mark) == std::wstring::npos)
            {
                state.SkipWithError(missing);
                break;
            }
    }
}
