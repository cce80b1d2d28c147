// One exact angle measurement through the angle engine on a figure of 200 points and 50
// circles: each circle has its centre and three points on it (one the circle's own rim
// point), 25 chords are lines tied in a chain by symbolic angle edges, and the angle between
// the first and the last chord is measured. One iteration is what the facade does per
// measurement: construct the engine, build the direction graph in its nine passes, plan,
// execute, simplify, destroy. Expected under 100 ms.

#include "engine/Engine.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymbolicContextBase.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/AngleEngine.h"

#include "DeterministicNumbers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Hands out variables with fresh names.
class NamingContext : public SymbolicContextBase
{
public:
    void Refresh() override {}
    void ClearAddedVariables() override {}
    SymScalar NewThetaVariable(const KRReal& value) override
    {
        return SymScalar(L"theta" + std::to_wstring(++made_), value, false);
    }

private:
    int made_ = 0;
};

struct Figure
{
    constraint_engine graph;
    std::vector<gline*> chords;

    Figure()
    {
        DeterministicNumbers numbers;
        std::vector<std::vector<gpoint*>> rims;
        for (int c = 0; c < 50; ++c)
        {
            const s_point centre(c % 10 * 10.0, c / 10 * 10.0);
            const double radius = numbers.Next(1.0, 4.0);
            auto* o = new gpoint(centre);
            graph.insert(o);
            std::vector<gpoint*> rim;
            for (int k = 0; k < 3; ++k)
            {
                const double t = numbers.Next(0.0, 6.28);
                auto* p = new gpoint(s_point(centre.x.value + radius * std::cos(t), centre.y.value + radius * std::sin(t)));
                graph.insert(p);
                rim.push_back(p);
            }
            auto* circle = new gcircle(o, rim[0]);
            graph.insert(circle);
            graph.insert(new gincidence(rim[1], circle));
            graph.insert(new gincidence(rim[2], circle));
            rims.push_back(rim);
        }
        for (int c = 0; c < 25; ++c)
        {
            gpoint* p = rims[c][0];
            gpoint* q = rims[c][1];
            const s_vector d = q->point() - p->point();
            auto* chord = new gline(s_line(s_vector(-d.y, d.x), p->point()));
            graph.insert(chord);
            graph.insert(new gincidence(p, chord));
            graph.insert(new gincidence(q, chord));
            chords.push_back(chord);
        }
        for (std::size_t c = 0; c + 1 < chords.size(); ++c)
        {
            const KRReal turn = angle_between(chords[c]->line(), chords[c + 1]->line());
            auto* angle = new SymAngle(chords[c], chords[c + 1],
                                       SymAngleValue(SymScalar(L"a" + std::to_wstring(c), turn, false), false, false));
            angle->set_side_bits(gangle::CounterClockwise);
            graph.insert(angle);
        }
    }
};

void BM_MeasureAngleTwoHundredPointsFiftyCircles(benchmark::State& state)
{
    StartEngine();
    Figure figure;
    bool determined = false;
    int objects = 0;
    for (auto _ : state)
    {
        NamingContext context;
        angle_constraint_engine engine(&context);
        engine.build(figure.graph.objects);
        SymScalar v;
        determined = engine.measure(figure.chords.front(), figure.chords.back(), v);
        objects = engine.objects.Count();
        benchmark::DoNotOptimize(v);
    }
    state.counters["determined"] = determined ? 1 : 0;
    state.counters["angle graph objects"] = objects;
}
BENCHMARK(BM_MeasureAngleTwoHundredPointsFiftyCircles)->Unit(benchmark::kMillisecond);

} // namespace
