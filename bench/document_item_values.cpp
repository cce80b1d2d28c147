// Typing a new value into a distance constraint of a 2,000-item figure, as the in-place editor
// does: ktDoc::SetItemValue collects every result of the document by name once, to refuse a
// value that uses one, and then the edit changes the edge, resolves the figure, refreshes every
// expression and records its step. The figure is a zigzag of n points (i, i mod 2) with their
// labels, joined by n - 1 segments; real distance measures between points k apart (k = 1, 2,
// ...) and as many expressions, each twice one measure's result, fill it up to 2,000 items with
// one distance constraint between the first two points. The argument is n: 100 points make a
// figure of results (850 measures and 850 expressions), 500 points one of geometry whose
// solving is most of the edit. The value alternates between sqrt 2 (what the figure has) and
// 3/2, so that every edit changes it. The goal is under 16.7 ms per edit (the counter
// per_edit).
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktItem.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kItems = 2000;

struct ValuedFigure
{
    ktDoc document;
    std::vector<std::weak_ptr<ktItem>> points;
    std::weak_ptr<ktItem> constraint;

    explicit ValuedFigure(int pointCount)
    {
        // Each point brings its label and, but the last, a segment; one item is the constraint.
        const int results = (kItems - 3 * pointCount) / 2;
        {
            ktDocReadGuard reading(&document);
            for (int i = 0; i < pointCount; ++i)
                points.push_back(document.AddPoint(s_point(i, i % 2), KRReal(0.0)));
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                document.AddLineSegment(points[i], points[i + 1]);
            std::vector<std::wstring> names;
            const std::size_t n = points.size();
            for (int r = 0; r < results; ++r)
            {
                const std::size_t i = static_cast<std::size_t>(r) % n;
                const std::size_t k = 1 + static_cast<std::size_t>(r) / n;
                const auto measure = document
                                         .AddDistanceMeasure(points[i], points[(i + k) % n], ktValueMode::Real,
                                                             nullptr, nullptr, false)
                                         .lock();
                if (const auto* result = dynamic_cast<const ktItemSymbolicResult*>(measure.get()))
                    names.push_back(result->GetNameString().ToStdWstring());
            }
            for (std::size_t i = 0; i < names.size(); ++i)
                document.AddExpression(s_point(0, -static_cast<double>(i)), KRMUIObject(L"2*" + names[i]),
                                       ktValueMode::Symbolic, nullptr, nullptr, 0);
        }
        constraint = document.AddDistanceConstraint(points[0], points[1],
                                                     ktValue(SymExpression(SymScalar(KRReal(std::sqrt(2.0)))), 0));
        document.ResolveConstraints();
    }
};

void BM_SetDistanceConstraintValueIn2000Items(benchmark::State& state)
{
    StartDocumentEditsOnce();
    ValuedFigure figure(static_cast<int>(state.range(0)));
    if (figure.constraint.expired())
    {
        state.SkipWithError("the constraint was not added");
        return;
    }
    state.counters["items"] = static_cast<double>(figure.document.GetItemSet()->GetCount());
    const ktValue values[] = {ktValue(std::wstring(L"3/2"), 0), ktValue(std::wstring(L"sqrt(2)"), 0)};
    std::size_t edit = 0;
    for (auto _ : state)
    {
        if (!figure.document.SetItemValue(figure.constraint, values[edit % 2], -1, false))
            state.SkipWithError("the value was refused");
        ++edit;
    }
    state.counters["per_edit"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    figure.document.Modify(false);
}
} // namespace

BENCHMARK(BM_SetDistanceConstraintValueIn2000Items)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
