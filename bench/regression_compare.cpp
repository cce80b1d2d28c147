// The test-suite runner's store and compare passes over a figure of 200 distance measures, each
// compared with the result the store pass kept, so every comparison forms and evaluates the
// difference of two equal numbers. The reference is the comparison alone
// on the same 200 pairs, in the same run: the ratio shows the visitor's share beside the
// algebra it cannot avoid. Goal: both passes under 100 ms. The one-second steps of the wait
// are by design and not measured.
#include "bench/Comparison.h"
#include "bench/DocumentEditStart.h"

#include "document/evaluation/ktResult.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/core/SymScalar.h"
#include "engine/simplify/Pipelines.h"
#include "regression/ktTestSuite.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int kMeasures = 200;

// Points along two rows and a real-mode distance measure between each pair of neighbours
// across the rows, built as the reader builds a stored figure.
struct MeasuredFigure
{
    ktDoc document;
    std::vector<std::weak_ptr<ktItem>> points;

    MeasuredFigure()
    {
        {
            ktDocReadGuard reading(&document);
            for (int i = 0; i < kMeasures; ++i)
            {
                points.push_back(document.AddPoint(s_point(i, 0), KRReal(0.0)));
                points.push_back(document.AddPoint(s_point(i + 0.5, 3 + i % 7), KRReal(0.0)));
                document.AddDistanceMeasure(points[points.size() - 2], points.back(), ktValueMode::Real, nullptr,
                                            nullptr, false);
            }
        }
        document.ResolveConstraints();
    }
};

void BM_StoreAndCompare_ours(benchmark::State& state)
{
    StartDocumentEditsOnce();
    MeasuredFigure figure;
    ktTestSuite runner;
    for (auto _ : state)
    {
        ktTestSuite::TestSuiteVisitor visitor(&runner);
        figure.document.VisitItems(visitor, false);
        visitor.SetMode(1);
        figure.document.VisitItems(visitor, false);
        benchmark::DoNotOptimize(visitor);
    }
    state.counters["measures"] = kMeasures;
}
BENCHMARK(BM_StoreAndCompare_ours)->Name("StoreAndCompare200/ours")->Unit(benchmark::kMillisecond);

// The same 200 pairs of values: each distance against itself.
void BM_StoreAndCompare_reference(benchmark::State& state)
{
    StartDocumentEditsOnce();
    std::vector<std::pair<SymScalar, SymScalar>> pairs;
    for (int i = 0; i < kMeasures; ++i)
    {
        const double height = 3 + i % 7;
        const double distance = std::sqrt(0.25 + height * height);
        pairs.emplace_back(SymScalar(distance), SymScalar(distance));
    }
    for (auto _ : state)
    {
        SimplifyExpressionComparison comparison;
        int equal = 0;
        for (const auto& [stored, current] : pairs)
            equal += comparison.AreEqual(stored, current) ? 1 : 0;
        benchmark::DoNotOptimize(equal);
    }
}
BENCHMARK(BM_StoreAndCompare_reference)->Name("StoreAndCompare200/reference")->Unit(benchmark::kMillisecond);
} // namespace

COMPARISON_MAIN()
