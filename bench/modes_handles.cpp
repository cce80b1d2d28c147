// Rescaling the x axis of a graph document through the selection mode's axis handle, with the
// program's own modes in a drawing view over a 1280 x 1024 canvas. The pointer's motion is only
// recorded; the idle step rescales the view's model stage by the ratio of the world x
// coordinates, marks the 20 function graphs for re-sampling over the new visible range, runs
// the document's drag edit, and the repaint samples and draws the graphs anew. Goal: one
// idle step with its motion and the repaint under 16.7 ms (60 Hz).

#include "document/items/ktFunction.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/modes/ktSelectHandles.h"
#include "ui/modes/ktSelectMode.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using algebra_building::Int;
using algebra_building::Var;

constexpr int kGraphs = 20;

struct Scene : view_benchmark::ViewScene
{
    wxPoint pointer;
    std::shared_ptr<ktDrawView::SelectMode::LineInfinite> handle;

    Scene() : ViewScene(true)
    {
        if (!view)
            return;
        StartModes();
        frame->Show();
        view->ReturnToSelectMode();
        document->documentKind = 1;
        document->AddAxes();
        // The window's x range, as the frame's paint publishes it, for the graphs' sampling.
        view->PublishXRanges();
        const SymScalar x = Var(L"X");
        // Parabolas and lines with a parameter each, spread over the window.
        for (int i = 0; i < kGraphs; ++i)
            document->AddFunction(x, x * x / Int(4 + i) + Var(L"c") * Int(i - 10) / Int(3), SymScalar(), 0,
                                  KRReal(0.0), KRReal(0.0));
        Paint();
        std::weak_ptr<ktItem> xAxis;
        std::weak_ptr<ktItem> yAxis;
        document->GetAxes(xAxis, yAxis);
        auto* select = dynamic_cast<ktDrawView::SelectMode*>(view->GetMode().get());
        const auto axis = xAxis.lock();
        if (!select || !axis)
            return;
        pointer = view->GetZoom()->WorldToScreenPixel(s_point(5.0, 0.0));
        document->ClearSelection();
        axis->SetSelected(true);
        select->OnSelectionChanged(document, &pointer, true);
        handle = select->GetLineHandle();
        Mouse(wxEVT_LEFT_DOWN, pointer);
        Mouse(wxEVT_MOTION, pointer);
        Idle();
        view->ReleaseMouse(true);
    }

    void Mouse(wxEventType type, const wxPoint& at)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(true);
        Send(event);
    }

    void Idle()
    {
        wxIdleEvent idle;
        Send(idle);
    }

    void Send(wxEvent& event)
    {
        ktCanvas* canvas = view->GetCanvas();
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
};

// The samples the graphs hold after the last repaint: they are drawn, not skipped.
std::size_t SampleCount(Scene& scene)
{
    struct Counter : ktItemVisitor
    {
        void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override
        {
            if (auto* graph = dynamic_cast<ktFunction*>(&item))
                graphs += graph->IsCacheValid() ? 1 : 0;
        }
        std::size_t graphs = 0;
    } counter;
    scene.document->VisitItems(counter, ktDoc::VisitOrder::Storage);
    return counter.graphs;
}

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

// One motion 8 pixels out or back by turns, the idle step that rescales, and the repaint.
void IdleStepOfAnAxisRescale(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view || !scene.handle || scene.handle->GetState() != 2)
    {
        state.SkipWithError("no axis drag");
        return;
    }
    int step = 0;
    int rescaled = 0;
    for (auto _ : state)
    {
        const double before = scene.view->GetZoom()->GetModelScaleX();
        scene.Mouse(wxEVT_MOTION, scene.pointer + wxPoint(step % 2 == 0 ? 8 : 0, 0));
        scene.Idle();
        scene.Paint();
        rescaled += scene.view->GetZoom()->GetModelScaleX() != before ? 1 : 0;
        ++step;
    }
    // 1 when every idle step rescaled the axis.
    state.counters["rescaled_per_step"] = static_cast<double>(rescaled) / static_cast<double>(state.iterations());
    state.counters["graphs_sampled"] = static_cast<double>(SampleCount(scene));
}
BENCHMARK(IdleStepOfAnAxisRescale)->Unit(benchmark::kMillisecond);
} // namespace

TOOLKIT_BENCHMARK_MAIN()
