// Speed of the numeric circ step from three distances, which runs on every drag frame: 10^5
// configurations of each kind (three circles, two circles and a line, a circle and two
// lines, three lines), each a pass of pick_branch and compute. The figures are jittered
// copies of one solvable configuration per kind; the time per step is the figure to watch.

#include "DeterministicNumbers.h"

#include "engine/constructions/CircThreeDistances.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/LineVertices.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kConfigurations = 100000;

struct Configuration
{
    KRGObject objects[4];
    KRGObject edges[3];
    std::unique_ptr<construction> step;
};

KRGObject Line(double a, double b, double c)
{
    s_line l(a, b, c);
    l.normalize();
    return KRGObject(new gline(l));
}

// kind: 0 three circles, 1 two circles and a line, 2 a circle and two lines, 3 three lines.
std::vector<Configuration> MakeConfigurations(int kind)
{
    DeterministicNumbers numbers;
    std::vector<Configuration> all(kConfigurations);
    for (Configuration& c : all)
    {
        auto j = [&] { return numbers.Next(-0.05, 0.05); };
        KRGObject* k = c.objects;
        switch (kind)
        {
        case 0:
            k[0] = KRGObject(new gbasic_circle(s_circle(j(), j(), 1)));
            k[1] = KRGObject(new gbasic_circle(s_circle(8 + j(), j(), 2)));
            k[2] = KRGObject(new gbasic_circle(s_circle(3 + j(), 7 + j(), 1.5)));
            k[3] = KRGObject(new gbasic_circle(s_circle(3.5, 2.5, 0.5)));
            break;
        case 1:
            k[0] = KRGObject(new gbasic_circle(s_circle(-3 + j(), 1 + j(), 1)));
            k[1] = KRGObject(new gbasic_circle(s_circle(3 + j(), 1 + j(), 1)));
            k[2] = Line(j(), 1, j());
            k[3] = KRGObject(new gbasic_circle(s_circle(0.2, 2, 1)));
            break;
        case 2:
            k[0] = KRGObject(new gbasic_circle(s_circle(5 + j(), 5 + j(), 1)));
            k[1] = Line(1, j(), j());
            k[2] = Line(j(), 1, j());
            k[3] = KRGObject(new gbasic_circle(s_circle(2, 2, 1)));
            break;
        default:
            k[0] = Line(1, j(), j());
            k[1] = Line(j(), 1, j());
            k[2] = Line(0.6 + j(), 0.8, -2.4 + j());
            k[3] = KRGObject(new gbasic_circle(s_circle(1.2, 0.9, 0.5)));
            break;
        }
        for (int i = 0; i < 3; ++i)
            c.edges[i] = KRGObject(new gtangency(k[3].Get(), k[i].Get()));
        c.step = std::make_unique<construct_c_d_d_d>(k[3].Get(), static_cast<edge*>(c.edges[0].Get()),
                                                     static_cast<edge*>(c.edges[1].Get()),
                                                     static_cast<edge*>(c.edges[2].Get()));
    }
    return all;
}

void BM_ConstructCDDD(benchmark::State& state)
{
    std::vector<Configuration> all = MakeConfigurations(static_cast<int>(state.range(0)));
    int solved = 0;
    for (auto _ : state)
    {
        solved = 0;
        for (Configuration& c : all)
        {
            c.step->pick_branch();
            if (c.step->ready())
                c.step->compute();
            solved += c.step->solved ? 1 : 0;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kConfigurations);
    state.counters["solved"] = solved;
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * kConfigurations,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ConstructCDDD)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
