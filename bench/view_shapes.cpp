// Picking under the pointer: the touch query of the view's shape cache for a rectangle of one
// pixel over the hit shapes of 1,000 painted items (goal: under 1 ms; every mouse move picks).
// The items stand in a 40 x 25 grid of 30-pixel cells, each recorded as a box outline of four
// segments under target 1 and a label rectangle under target 2, as a small figure's items
// are; the pixel is moved over the grid so that some queries hit and most do not.

#include "document/items/ktResizeableBox.h"
#include "engine/solver/GraphObject.h"
#include "ui/view/ktItemShapeCache.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kCell = 30;

struct Figure
{
    std::vector<std::shared_ptr<ktItem>> items;
    ktItemShapeCache cache;
};

Figure& Painted()
{
    static Figure figure = [] {
        Figure made;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
            {
                const int x = column * kCell;
                const int y = row * kCell;
                auto item = std::make_shared<ktText>(0, 0, 10, 10, KRGObject());
                vnShapeRecorder shapes;
                shapes.Begin(1);
                shapes.AddSegment(x, y, x + 20, y, 1);
                shapes.AddSegment(x + 20, y, x + 20, y + 20, 1);
                shapes.AddSegment(x + 20, y + 20, x, y + 20, 1);
                shapes.AddSegment(x, y + 20, x, y, 1);
                shapes.SetCurrentTarget(2);
                shapes.AddRect(wxRect(x + 22, y, 6, 8));
                shapes.End();
                made.cache.Set(item, shapes);
                made.items.push_back(std::move(item));
            }
        return made;
    }();
    return figure;
}

void TouchQueryOfOnePixel(benchmark::State& state)
{
    Figure& figure = Painted();
    int step = 0;
    std::size_t hits = 0;
    for (auto _ : state)
    {
        const int x = (step * 7) % (kColumns * kCell);
        const int y = (step * 13) % (kRows * kCell);
        ++step;
        const auto found = figure.cache.FindTargetsInRect(wxRect(x, y, 1, 1), ktItemShapeCache::Touching);
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["items"] = static_cast<double>(figure.cache.Size());
    state.counters["hits per query"] = static_cast<double>(hits) / static_cast<double>(step ? step : 1);
}
BENCHMARK(TouchQueryOfOnePixel)->Unit(benchmark::kMicrosecond);
} // namespace
