// The JavaScript and Lua draw sections of 100 envelopes, each tracing 10 objects (points,
// circles and segments), goal under 20 ms. The app itself recomputes its figure once per
// parameter value every frame: that cost is the running app's, not measured here.
#include "OutputBenchmark.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletGeometryTrace.h"
#include "output/apps/model/AppletModel.h"

#include <memory>

namespace
{
using algebra_building::Int;
using algebra_building::Var;

constexpr int kTraces = 100;
constexpr int kTracedObjects = 10;

std::unique_ptr<AppletModel> TracesModel()
{
    auto model = std::make_unique<AppletModel>();
    const SymScalar t = Var(L"t", 0.5);
    for (int i = 0; i < kTraces; ++i)
    {
        std::vector<AppletGeometryObject*> traced;
        for (int j = 0; j < kTracedObjects; ++j)
        {
            auto* point = new SymScalarAppletGeometryPoint(t, Int(j));
            model->objects.Add(point);
            AppletGeometryObject* object = point;
            if (j % 3 == 1)
                object = new SymScalarAppletGeometryCircle(t, Int(i), Int(1));
            else if (j % 3 == 2)
                object = new SymScalarAppletGeometryLineSegment(point, point);
            if (object != point)
                model->objects.Add(object);
            traced.push_back(object);
        }
        SymScalarAppletGeometryTrace* trace = model->AddTrace(t, KRReal(0), KRReal(1), KRReal(50), nullptr);
        trace->hasCondition = i % 2 == 0;
        for (AppletGeometryObject* object : traced)
            trace->AddTracedObject(object);
        model->drawList.push_back(trace);
    }
    return model;
}

void WriteTheTraceDraws(benchmark::State& state)
{
    std::unique_ptr<AppletModel> model = TracesModel();
    for (auto _ : state)
    {
        IndentWriter javascript, lua;
        model->WriteJavaScriptDraw(javascript);
        model->WriteLuaDraw(lua);
        benchmark::DoNotOptimize(javascript.Text().data());
        benchmark::DoNotOptimize(lua.Text().data());
    }
    state.SetItemsProcessed(state.iterations() * kTraces * kTracedObjects);
}
} // namespace

BENCHMARK(WriteTheTraceDraws)->Name("traces_100x10/draw_sections")->Unit(benchmark::kMillisecond);

OUTPUT_BENCHMARK_MAIN()
