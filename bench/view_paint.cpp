// A paint of a 1,000-item figure (400 points with their labels and 200 segments) in a drawing
// view over a 1280 x 1024 canvas, as the canvas paints it: background, record pass, grid,
// page boundary, draw pass, on an anti-aliased memory context. And the pick under the pointer:
// a 5 x 5 rectangle over the shapes of that paint. Goals: a paint under 16.7 ms (one frame at
// 60 Hz), a pick under 1 ms (every mouse move picks).

#include "document/model/ktDoc.h"
#include "document/testing/RegisteredSnapshots.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/Engine.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/log.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kPoints = 400;
constexpr int kSegments = 200;

// Undo steps without the file writer: each snapshot is a stand-in text.
class StandInSnapshots : public RegisteredSnapshots
{
public:
    bool WriteSnapshot(ktDoc&, ktDocXmlCommand& command) override { return command.SetText("snapshot"); }
    bool ParseSnapshot(ktDoc&, ktDocXmlCommand&) override { return true; }
};

struct Scene
{
    TemporaryConfig config;
    StandInSnapshots snapshots;
    TestViewFrame* frame = new TestViewFrame;
    RecordingModeFactory modes{frame->log};
    CountingOutputWindowFactory outputs;
    wxDocManagerEx manager;
    ktDoc* document = nullptr;
    ktDrawView* view = nullptr;
    std::vector<std::shared_ptr<ktItem>> points;
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory{bitmap};
    wxGCDCEx smooth{memory};

    Scene()
    {
        new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "Figure", "Figure view", CLASSINFO(ktDoc),
                          CLASSINFO(ktDrawView));
        document = dynamic_cast<ktDoc*>(manager.CreateDocument("", wxDOC_NEW));
        view = document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
        if (!view)
            return;
        ktCanvas* canvas = view->GetCanvas();
        const wxSize client(kWidth, kHeight);
        canvas->SetSize(client);
        canvas->SetSize(client + (client - canvas->GetClientSize()));
        canvas->GetZoom()->UpdateVisibleRegion();
        smooth.SetUnderlyingDC(&memory);
        // Points on a 20 x 20 grid over the window, each with its label, and a segment from
        // every other point to its right-hand neighbour.
        for (int i = 0; i < kPoints; ++i)
            points.push_back(
                document->AddPoint(s_point(-12.0 + 1.25 * (i % 20), -9.5 + (i / 20)), KRReal(0.0)).lock());
        for (int i = 0; i + 1 < kPoints && i / 2 < kSegments; i += 2)
            document->AddLineSegment(points[i], points[i + 1]);
        // The first paint sets the transform up; the measured ones are the paints after it.
        Paint();
    }

    ~Scene()
    {
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
    }

    void Paint()
    {
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        view->GetCanvas()->Render(&smooth, true, true);
    }
};

Scene& TheScene()
{
    static Scene* scene = [] {
        // A message logged meanwhile goes to standard error, never to a dialog that would
        // wait for a click when the toolkit shuts down.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        StartEngine();
        return new Scene;
    }();
    return *scene;
}

void PaintOfTheFigure(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    for (auto _ : state)
        scene.Paint();
    state.counters["cached items"] = static_cast<double>(scene.view->GetShapeCache().Size());
}
BENCHMARK(PaintOfTheFigure)->Unit(benchmark::kMillisecond);

// The pick rectangle walks over the points, half of the picks on a point, half between.
void PickUnderThePointer(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    std::vector<wxPoint> spots;
    for (int i = 0; i < kPoints; ++i)
    {
        const wxPoint at = scene.view->GetZoom()->WorldToScreenPixel(s_point(-12.0 + 1.25 * (i % 20), -9.5 + (i / 20)));
        spots.push_back(at);
        spots.push_back(at + wxPoint(20, 20));
    }
    std::size_t next = 0;
    std::size_t found = 0;
    for (auto _ : state)
    {
        const std::shared_ptr<ktItemTarget> target = scene.view->PickTarget(spots[next], 2, 0);
        found += target ? 1 : 0;
        next = (next + 1) % spots.size();
        benchmark::DoNotOptimize(target.get());
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PickUnderThePointer)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double paint = reporter.Time("PaintOfTheFigure");
        const double pick = reporter.Time("PickUnderThePointer");
        if (paint > 0 && pick > 0)
            std::printf("%d items on a %d x %d canvas: a paint %.2f ms (goal 16.7 ms), a 5 x 5 pick %.3f ms (goal 1 ms)\n",
                        static_cast<int>(TheScene().view->GetShapeCache().Size()), kWidth, kHeight, paint, pick);
    });
}
