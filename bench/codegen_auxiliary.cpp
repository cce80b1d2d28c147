// Auxiliary functions and the Lua target. A C export of one measurement that applies 100
// distinct user functions and holds 50 definite integrals (goal: under 50 ms): each user
// function is put in front of the auxiliary text, so the cost grows with the square of their
// number. And the Lua export of the chain of 2,000 intermediate values a_i = a_(i-1)*x + i, whose
// assignments write evaluated definitions (goal: under 0.5 s).
#include "CodegenExport.h"
#include "Comparison.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "output/codegen/CFamilyGenerators.h"
#include "output/codegen/LuaCodeGenerator.h"

#include <string>

namespace
{
constexpr int kFunctions = 100;
constexpr int kIntegrals = 50;
constexpr int kChain = 2000;

SymScalar Variable(const std::wstring& name, double value)
{
    return SymScalar(name, KRReal(value), false);
}

SymScalar Measurement()
{
    SymScalar x = Variable(L"x", 0.5);
    SymScalar total = x;
    for (int i = 0; i < kFunctions; ++i)
    {
        SymScalar p = Variable(L"p", 0);
        SymFunction body(new SymFunctionBody(p * p + SymScalar(i), p));
        SymFunction function(new SymGenericFunction(KRName(L"f" + std::to_wstring(i)), body, 1));
        total = total + SymScalar(new FunctionApplication(function, x));
    }
    for (int i = 0; i < kIntegrals; ++i)
    {
        SymScalar t = Variable(L"t", 0);
        total = total + SymScalar(new IntegralRValue(t * x + SymScalar(i), t, SymScalar(0), x));
    }
    return SymScalar(new RVIntermediateVariable(L"m", total)) * SymScalar(2);
}

void FunctionsAndIntegrals(benchmark::State& state)
{
    ExportEachIteration<CCodeGenerator>(state, Measurement(), {L"double f99(double);", L"F__f49Integral("},
                                        "the auxiliary functions were not written");
}

void LuaChain(benchmark::State& state)
{
    ExportEachIteration<LuaCodeGenerator>(state, IntermediateChain(kChain), {L"    a2000="},
                                          "the chain was not written out");
}
} // namespace

BENCHMARK(FunctionsAndIntegrals)->Name("c_100_functions_50_integrals")->Unit(benchmark::kMillisecond);
BENCHMARK(LuaChain)->Name("lua_chain_2000")->Unit(benchmark::kMillisecond);

COMPARISON_MAIN();
