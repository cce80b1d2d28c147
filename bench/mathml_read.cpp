// Reading MathML as documents and the clipboard hand it over: a stored content-MathML
// expression of about 1 MB (goal: well under a second), and the clean-up of 200 KB of
// MathML text full of entities and line breaks, done in one pass (goal: under 20 ms). The
// write side: an expression of 10^5 nodes written as content MathML, and written and read
// back, as a save followed by a load does.
#include <benchmark/benchmark.h>

#include "document/fileformat/xml/ktXMLDOM.h"
#include "engine/Engine.h"
#include "engine/algebra/Functions.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/mathlayout/MathMLEntities.h"
#include "engine/mathlayout/MathMLEntry.h"

#include <string>

namespace
{
void Start()
{
    static const bool started = [] {
        StartEngine();
        InstallXMLDOMReader();
        return true;
    }();
    (void)started;
}

// The term 3·sin(x_k)^2·(y + 1/7): eight nodes, y shared between terms.
SymScalar Term(int k, const SymScalar& y)
{
    SymScalar x(std::wstring(L"x") + std::to_wstring(k), KRReal(0.25 * k), false);
    SymScalarList factors;
    factors.Append(SymScalar(3));
    factors.Append(SymScalar(new PowerRValue(SymScalar(new SinRValue(x, false)), SymScalar(2))));
    SymScalarList sum;
    sum.Append(y);
    sum.Append(SymScalar(new RVRational(1, 7)));
    factors.Append(SymScalar(new SumRValue(sum)));
    return SymScalar(new ProductRValue(factors));
}

// A sum of terms, each over its own variable, written by the expression writer, grown until
// the text reaches `size` characters.
std::wstring StoredExpression(std::size_t size)
{
    SymScalarList terms;
    std::wstring markup;
    SymScalar y(std::wstring(L"y"), KRReal(0.5), false);
    for (int k = 0; markup.size() < size; ++k)
    {
        terms.Append(Term(k, y));
        if (k % 256 == 255)
            markup = SymScalar(new SumRValue(terms)).AsMathMLContent(nullptr);
    }
    return L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><math>" + markup + L"</math>";
}

void BM_ReadStoredContentMathML(benchmark::State& state)
{
    Start();
    const std::wstring text = StoredExpression(1 << 20);
    const bool evaluate = state.range(0) != 0;
    for (auto _ : state)
    {
        SymExpression target;
        bool read = ParseMathMLExpression(target, text, evaluate);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["characters"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadStoredContentMathML)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A sum of terms of about `nodes` nodes in all.
SymScalar LargeExpression(int nodes)
{
    SymScalarList terms;
    SymScalar y(std::wstring(L"y"), KRReal(0.5), false);
    for (int k = 0; 8 * k < nodes; ++k)
        terms.Append(Term(k, y));
    return SymScalar(new SumRValue(terms));
}

void BM_WriteContentMathML(benchmark::State& state)
{
    Start();
    SymScalar expression = LargeExpression(static_cast<int>(state.range(0)));
    std::size_t characters = 0;
    for (auto _ : state)
    {
        std::wstring markup = expression.AsMathMLContent(nullptr);
        characters = markup.size();
        benchmark::DoNotOptimize(markup.data());
    }
    state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_WriteContentMathML)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadBackContentMathML(benchmark::State& state)
{
    Start();
    SymScalar expression = LargeExpression(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        const std::wstring text = L"<math>" + expression.AsMathMLContent(nullptr) + L"</math>";
        SymExpression target;
        bool read = ParseMathMLExpression(target, text, false);
        if (!read)
            state.SkipWithError("the written MathML did not read back");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_WriteAndReadBackContentMathML)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CleanMathMLText(benchmark::State& state)
{
    const std::wstring piece = L"<mi>&alpha;</mi>\n<mo\n>&plusmn;</mo><ci variable-value=\"&quot;\">x\ty</ci>\r\n"
                               L"<mn>12</mn><mo>&le;</mo><mi>&thetasym;&amp;</mi>\n";
    std::wstring text;
    while (text.size() < 200 * 1024)
        text += piece;
    for (auto _ : state)
    {
        std::wstring cleaned = CleanMathMLText(text);
        benchmark::DoNotOptimize(cleaned.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CleanMathMLText)->Unit(benchmark::kMillisecond);
} // namespace
