// The checks of a typed value and the view's envelope cache, at the sizes a user can reach.
// - The list of a distance constraint's value over a pasted sum of 100,000 characters (some
//   15,000 distinct names) in a document with a named measurement and expression, so that
//   the output-name search has names to look for: goal under 10 ms, which keeps the editor
//   responsive on any paste.
// - Find among 1,000 cached envelope images: goal under 1 microsecond, since every paint
//   looks up each visible envelope.
#include <benchmark/benchmark.h>

#include "document/items/ktDistance.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktExpression.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "engine/parser/AlgebraParser.h"
#include "ui/rendering/ktEnvelopeBufferSet.h"
#include "ui/rendering/ktImageBuffer.h"
#include "ui/rendering/ktInputValidation.h"

#include <wx/init.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
void BM_DistanceValueChecksOverALongSum(benchmark::State& state)
{
    static wxInitializer toolkit;
    StartEngine();
    ktDoc document;
    if (!document.GetEngine())
    {
        state.SkipWithError("no engine");
        return;
    }
    auto a = std::make_shared<ktPoint>();
    auto b = std::make_shared<ktPoint>();
    document.GetItemSet()->Add(a);
    document.GetItemSet()->Add(b);
    const auto arguments = [&](const wchar_t* name) {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(name));
        return ktMeasurementArguments{document.GetResultManager(), document.GetBackgroundHandler(), settings};
    };
    document.GetItemSet()->Add(std::make_shared<ktDistanceMeasure>(
        arguments(L"d"), std::initializer_list<std::weak_ptr<ktItem>>{a, b}, ktValueMode::Symbolic,
        std::optional<ktValue>(ktValue(SymExpression(SymScalar(4)), 0))));
    document.GetItemSet()->Add(std::make_shared<ktExpression>(0.0, 0.0, KRMUIObject(std::wstring(L"3")),
                                                              arguments(L"u"), ktValueMode::Symbolic));

    std::wstring text = L"k0";
    for (int i = 1; text.size() < 100000; ++i)
        text += L"+k" + std::to_wstring(i);
    AlgebraParser parser(true);
    const SymExpression typed = parser.Parse(text, true);
    if (parser.ErrorCode() != 0)
    {
        state.SkipWithError("the sum did not parse");
        return;
    }
    for (auto _ : state)
    {
        const int answer = ValidateTypedInput(ktCheckedInput::LengthValue, document, {}, typed, false);
        if (answer != 0)
            state.SkipWithError("the sum was refused");
        benchmark::DoNotOptimize(answer);
    }
    document.GetItemSet()->Clear();
}
BENCHMARK(BM_DistanceValueChecksOverALongSum)->Unit(benchmark::kMillisecond);

void BM_FindAmongAThousandEnvelopes(benchmark::State& state)
{
    static wxInitializer toolkit;
    const auto set = ktEnvelopeBufferSet::Create(nullptr);
    std::vector<std::shared_ptr<ktEnvelope>> envelopes;
    for (int i = 0; i < 1000; ++i)
    {
        envelopes.push_back(std::make_shared<ktEnvelope>());
        set->Store(std::make_shared<ktImageBuffer>(), envelopes.back());
    }
    std::size_t next = 0;
    for (auto _ : state)
    {
        const std::weak_ptr<ktItem> key = envelopes[next];
        benchmark::DoNotOptimize(set->Find(key));
        next = (next + 397) % envelopes.size();
    }
}
BENCHMARK(BM_FindAmongAThousandEnvelopes)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
