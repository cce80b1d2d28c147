// The view transform under painting and picking load: a million world points to pixels and a
// million pixels back to world points (goal: under 50 ms each, so no query may compose or
// invert a transform), and one zoom step that recomputes the cached stages and tells three
// listeners (goal: under 5 microseconds).

#include "ui/rendering/ktZoom.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kPoints = 1000000;

// A view as the program sets one up: a screen resolution, a zoom, a pan and a model scale.
void SetUpView(ktZoom& zoom)
{
    zoom.SetResolution(96, 96);
    zoom.ZoomBy(1.75);
    zoom.Pan(s_vector(-40.0, 25.0));
    zoom.SetModelScale(8.0, 8.0);
}

class CountingHandler : public ktZoom::Handler
{
public:
    void OnZoomChanged(int flags) override { total += flags; }
    long total = 0;
};

void WorldToScreenPixel(benchmark::State& state)
{
    ktZoom zoom;
    SetUpView(zoom);
    std::vector<s_point> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i)
        points.emplace_back((i % 1000) * 0.031 - 15.0, (i / 1000) * 0.017 - 8.0);
    for (auto _ : state) {
        long sum = 0;
        for (const s_point& p : points) {
            const wxPoint pixel = zoom.WorldToScreenPixel(p);
            sum += pixel.x + pixel.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(WorldToScreenPixel)->Unit(benchmark::kMillisecond);

void ScreenToWorld(benchmark::State& state)
{
    ktZoom zoom;
    SetUpView(zoom);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kPoints; ++i) {
            const s_point world = zoom.ScreenToWorld(wxPoint(i % 1600, i / 1600));
            sum += world.x.value + world.y.value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(ScreenToWorld)->Unit(benchmark::kMillisecond);

void ZoomStepTellingThreeListeners(benchmark::State& state)
{
    ktZoom zoom;
    SetUpView(zoom);
    std::vector<std::shared_ptr<CountingHandler>> handlers;
    for (int i = 0; i < 3; ++i) {
        handlers.push_back(std::make_shared<CountingHandler>());
        zoom.AddHandler(handlers.back());
    }
    bool in = true;
    for (auto _ : state) {
        if (in)
            zoom.ZoomIn();
        else
            zoom.ZoomOut();
        in = !in;
    }
    benchmark::DoNotOptimize(handlers[0]->total);
}
BENCHMARK(ZoomStepTellingThreeListeners)->Unit(benchmark::kMicrosecond);

} // namespace
