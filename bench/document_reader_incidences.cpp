// What the document reader does for a stored figure full of incidences and tangencies: each
// goes through the same adding edit as the user's, with one finder walk over the items made so
// far, inside the reader's one outer bracket. 1,000 incidences on a 1,000-point figure, with a
// tangency of a circle and a line for every fiftieth point, must take under 2 s in all.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/items/ktCircle.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericLine.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kLines = 20;

void BM_ReaderAddsIncidencesAndTangencies(benchmark::State& state)
{
    StartDocumentEditsOnce();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        ktDoc document;
        ktDocEditGuard bracket(&document, "Open");
        ktDocReadGuard reading(&document);
        std::vector<std::weak_ptr<ktItem>> lines;
        for (int k = 0; k < kLines; ++k)
            lines.push_back(document.AddLineInfinite(s_line(s_vector(0, 1), s_point(0, k)), {}));
        std::vector<std::weak_ptr<ktItem>> points;
        points.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            points.push_back(document.AddPoint(s_point(i, i % kLines), KRReal(0.0)));
        std::vector<std::weak_ptr<ktItem>> circles;
        for (int i = 0; i + 1 < count; i += 50)
        {
            std::weak_ptr<ktItem> circle;
            document.AddItem(circle, std::make_shared<ktCircle>(document.GetEngine()->AddCircle(
                                         points[static_cast<std::size_t>(i)].lock()->GetEngineObject(),
                                         points[static_cast<std::size_t>(i + 1)].lock()->GetEngineObject(), false)));
            circles.push_back(circle);
        }
        int made = 0;
        for (int i = 0; i < count; ++i)
            made += document.AddIncidence(points[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i % kLines)])
                        .expired()
                        ? 0
                        : 1;
        for (std::size_t k = 0; k < circles.size(); ++k)
            made += document.AddTangency(circles[k], lines[(k + 7) % kLines], {}).expired() ? 0 : 1;
        // A run whose edits made nothing would time nothing worth knowing.
        if (made != count + static_cast<int>(circles.size()))
            state.SkipWithError("an incidence or tangency was not made");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_ReaderAddsIncidencesAndTangencies)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
