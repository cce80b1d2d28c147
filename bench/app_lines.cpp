// The JavaScript sections of an app model of 1,000 segments (on 1,001 points), 500 circles and
// 100 conics (goal: under 100 ms): the declarations, the compute, both bounds passes and the
// draws. Then the declarations of 10 and 30 conics marked for their parametrisation, made
// through the facade: each declaration appends the generator's whole auxiliary text, so the
// text grows with the square of the count; its size is reported.
#include "engine/Engine.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/Output.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryConic.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/codegen/AppGenerators.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using algebra_building::Real;
using algebra_building::Var;

constexpr int kSegments = 1000;
constexpr int kCircles = 500;
constexpr int kConics = 100;

// Every object with a condition on a third of them, filled on half, so that every branch of
// the writers runs.
std::unique_ptr<AppletModel> ShapesModel()
{
    auto model = std::make_unique<AppletModel>();
    std::vector<AppletGeometryPoint*> points;
    for (int i = 0; i <= kSegments; ++i)
    {
        auto* point = new SymScalarAppletGeometryPoint(Var((L"x" + std::to_wstring(i)).c_str(), i), Var(L"y", 1));
        model->objects.Add(point);
        points.push_back(point);
    }
    const auto styled = [&](AppletGeometryObject* object, int i) {
        model->objects.Add(object);
        model->drawList.push_back(object);
        if (i % 2 == 0)
            object->fillStyle = AppletStyle::SolidFill;
    };
    for (int i = 0; i < kSegments; ++i)
    {
        auto* segment = new SymScalarAppletGeometryLineSegment(points[i], points[i + 1]);
        segment->hasVisibilityCondition = i % 3 == 0;
        styled(segment, i);
    }
    for (int i = 0; i < kCircles; ++i)
    {
        auto* circle = new SymScalarAppletGeometryCircle(Var(L"cx", i), Var(L"cy", 2), Real(1 + i));
        circle->hasVisibilityCondition = i % 3 == 0;
        styled(circle, i);
    }
    for (int i = 0; i < kConics; ++i)
    {
        auto* conic = new SymScalarAppletGeometryConic(Real(1), Real(2), Real(0), Var(L"d", i), Real(0), Real(-9));
        conic->hasVisibilityCondition = i % 3 == 0;
        styled(conic, i);
    }
    return model;
}

void WriteTheFourSections(benchmark::State& state)
{
    std::unique_ptr<AppletModel> model = ShapesModel();
    for (auto _ : state)
    {
        JavaScriptAppletCodeGenerator generator;
        IndentWriter declarations, compute, bounds, draw;
        model->WriteJavaScriptDeclarations(declarations, generator);
        model->WriteJavaScriptCompute(compute);
        model->WriteJavaScriptBounds(bounds);
        model->WriteJavaScriptDraw(draw);
        benchmark::DoNotOptimize(draw.Text().data());
        benchmark::DoNotOptimize(bounds.Text().data());
    }
    state.SetItemsProcessed(state.iterations() * (kSegments + kCircles + kConics));
}

constexpr int kMarkedConics = 30;

// Ellipses of pinned foci and points, to be marked as draggable points' paths.
struct ConicFigure
{
    Corvane facade;
    std::vector<KRGObject> conics;
    ConicFigure()
    {
        const auto pinned = [&](double x, double y) {
            const KRGObject p = facade.AddPoint(Real(x), Real(y), true);
            facade.AddCoordinates(p, Real(x), Real(y));
            return p;
        };
        for (int i = 0; i < kMarkedConics; ++i)
            conics.push_back(facade.AddCentralConic(pinned(10 * i - 3, 0), pinned(10 * i + 3, 0), pinned(10 * i + 2, 2),
                                                    0, true));
        facade.ResolveConstraints();
    }
};

void DeclareParametrisedConics(benchmark::State& state)
{
    static ConicFigure figure;
    std::unique_ptr<AppletModel> model = figure.facade.NewAppletModel();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        if (SymScalarAppletGeometryConic* object = model->AddConic(figure.conics[i].Get(), false))
            object->declareParametricForm = true;
    std::size_t size = 0;
    for (auto _ : state)
    {
        JavaScriptAppletCodeGenerator generator;
        IndentWriter declarations;
        model->WriteJavaScriptDeclarations(declarations, generator);
        size = declarations.Text().size();
        benchmark::DoNotOptimize(declarations.Text().data());
    }
    state.counters["declaration_chars"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * count);
}
} // namespace

BENCHMARK(WriteTheFourSections)->Name("shapes_1600/javascript_sections")->Unit(benchmark::kMillisecond);
BENCHMARK(DeclareParametrisedConics)
    ->Name("marked_conics/parametric_declarations")
    ->Arg(10)
    ->Arg(kMarkedConics)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    StartEngine();
    StartOutput();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
