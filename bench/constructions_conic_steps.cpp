// Speed of the numeric conic steps in a drag frame: a figure of 20 conics, each with five
// points on it, two foci, a centre and two axis ends, is recomputed by each of the nine
// central conic steps and the five ellipse steps, 280 step passes a frame, while the known
// points move a little. A frame must stay well under 16.7 ms.

#include "engine/constructions/CentralConicSteps.h"
#include "engine/constructions/EllipseSteps.h"
#include "engine/geometry/NumericConicConstructions.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kConics = 20;

struct ConicFigure
{
    KRGObject conic;
    std::vector<KRGObject> points; // five on the curve, two foci, centre, two axis ends
    std::vector<KRGObject> edges;
    std::vector<std::unique_ptr<construction>> steps;
};

edge* AsEdge(const KRGObject& e)
{
    return static_cast<edge*>(e.Get());
}

std::unique_ptr<ConicFigure> MakeFigure(int k)
{
    auto figure = std::make_unique<ConicFigure>();
    const double cx = k % 5 * 20, cy = k / 5 * 20, a = 5 + k % 3, b = 3 + k % 2;
    figure->conic = KRGObject(new gellipse(s_ellipse(s_point(cx, cy), s_point(cx + a, cy), s_point(cx, cy + b), 0)));
    gobject* conic = figure->conic.Get();
    const double c = std::sqrt(a * a - b * b);
    for (int i = 0; i < 5; ++i)
    {
        const double t = 0.4 + 1.2 * i;
        figure->points.emplace_back(new gpoint(s_point(cx + a * std::cos(t), cy + b * std::sin(t))));
    }
    figure->points.emplace_back(new gpoint(s_point(cx - c, cy)));
    figure->points.emplace_back(new gpoint(s_point(cx + c, cy)));
    figure->points.emplace_back(new gpoint(s_point(cx, cy)));
    figure->points.emplace_back(new gpoint(s_point(cx + a, cy)));
    figure->points.emplace_back(new gpoint(s_point(cx, cy + b)));
    std::vector<KRGObject>& p = figure->points;
    for (int i = 0; i < 5; ++i)
        figure->edges.emplace_back(new gon_curve(p[i].Get(), conic));
    figure->edges.emplace_back(new gconic_focus(conic, p[5].Get(), 0));
    figure->edges.emplace_back(new gconic_focus(conic, p[6].Get(), 1));
    for (int i = 7; i < 10; ++i)
        figure->edges.emplace_back(new gincidence(p[i].Get(), conic));
    std::vector<KRGObject>& e = figure->edges;
    auto add = [&](construction* step) { figure->steps.emplace_back(step); };
    add(new construct_central_conic_oncurve(conic, AsEdge(e[0]), 0));
    add(new construct_central_conic_oncurve2(conic, AsEdge(e[0]), AsEdge(e[1])));
    add(new construct_central_conic_oncurve3(conic, AsEdge(e[0]), AsEdge(e[1]), AsEdge(e[2])));
    add(new construct_central_conic_oncurve4(conic, AsEdge(e[0]), AsEdge(e[1]), AsEdge(e[2]), AsEdge(e[3])));
    add(new construct_central_conic_oncurve5(conic, AsEdge(e[0]), AsEdge(e[1]), AsEdge(e[2]), AsEdge(e[3]),
                                             AsEdge(e[4])));
    add(new construct_central_conic_focus(conic, AsEdge(e[5]), 0));
    add(new construct_central_conic_focus_focus(conic, AsEdge(e[5]), AsEdge(e[6]), 0));
    add(new construct_central_conic_oncurve_focus(conic, AsEdge(e[0]), AsEdge(e[5]), 0));
    add(new construct_central_conic_oncurve_focus_focus(conic, AsEdge(e[0]), AsEdge(e[5]), AsEdge(e[6]), 0));
    add(new construct_ellipse_c(conic, AsEdge(e[7])));
    add(new construct_ellipse_ax(conic, AsEdge(e[8])));
    add(new construct_ellipse_c_ax(conic, AsEdge(e[7]), AsEdge(e[8])));
    add(new construct_ellipse_c_ax_ax(conic, AsEdge(e[7]), AsEdge(e[8]), AsEdge(e[9])));
    add(new construct_ellipse_ax_ax(conic, AsEdge(e[8]), AsEdge(e[9])));
    return figure;
}

void BM_ConicStepsDragFrame(benchmark::State& state)
{
    std::vector<std::unique_ptr<ConicFigure>> figures;
    for (int k = 0; k < kConics; ++k)
        figures.push_back(MakeFigure(k));
    int frame = 0;
    for (auto _ : state)
    {
        // Every known point moves by a small, alternating offset, as under a drag.
        const double shift = (frame++ % 2 == 0 ? 1e-3 : -1e-3);
        for (auto& figure : figures)
        {
            for (KRGObject& point : figure->points)
                static_cast<gbasic_geomobj*>(point.Get())->set_center(point->point() + s_vector(shift, shift));
            for (auto& step : figure->steps)
            {
                step->branch_changed = false;
                step->pick_branch();
                if (step->ready())
                    step->compute();
                else
                    step->invalidate();
            }
        }
        benchmark::DoNotOptimize(figures.front()->conic.Get());
    }
    state.counters["step_passes_per_frame"] = kConics * 14;
}
BENCHMARK(BM_ConicStepsDragFrame)->Unit(benchmark::kMillisecond);

} // namespace

