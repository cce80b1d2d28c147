#pragma once

// What the view's benchmarks share: a figure document made through its template, its view in
// the hidden test frame with a 1280 x 1024 canvas, undo steps recorded without the file writer,
// and an anti-aliased paint surface of the canvas's size. Asked for, the transform is set to
// 96 dpi with the world origin in the middle; otherwise the first paint sets it up.

#include "document/evaluation/ktValue.h"
#include <benchmark/benchmark.h>
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymExpression.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/Engine.h"
#include "document/testing/RegisteredSnapshots.h"
#include "document/testing/TemporaryConfig.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktDrawView.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/log.h>

#include <memory>
#include <vector>

namespace view_benchmark
{
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// The canvas's drawing area set to the size (its window grown by its border), and its
// transform told what it now shows.
inline void SizeCanvas(ktCanvas& canvas, const wxSize& client)
{
    canvas.SetSize(client);
    canvas.SetSize(client + (client - canvas.GetClientSize()));
    canvas.GetZoom()->UpdateVisibleRegion();
}

struct ViewScene
{
    TemporaryConfig config;
    // The figures are built through the edits, which record.
    CountingSnapshots snapshots;
    TestViewFrame* frame = new TestViewFrame;
    RecordingModeFactory modes{frame->log};
    CountingOutputWindowFactory outputs;
    wxDocManagerEx manager;
    ktDoc* document = nullptr;
    // Null when the view could not be made; the benchmarks then skip.
    ktDrawView* view = nullptr;
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory{bitmap};
    wxGCDCEx smooth{memory};

    explicit ViewScene(bool setResolution = true)
    {
        new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "Figure", "Figure view", CLASSINFO(ktDoc),
                          CLASSINFO(ktDrawView));
        document = dynamic_cast<ktDoc*>(manager.CreateDocument("", wxDOC_NEW));
        view = document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
        smooth.SetUnderlyingDC(&memory);
        if (!view)
            return;
        ktCanvas* canvas = view->GetCanvas();
        SizeCanvas(*canvas, wxSize(kWidth, kHeight));
        if (!setResolution)
            return;
        canvas->GetZoom()->SetResolution(96, 96);
        view->CentreWorldOrigin();
    }

    ~ViewScene()
    {
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
    }

    ViewScene(const ViewScene&) = delete;
    ViewScene& operator=(const ViewScene&) = delete;

    // Points in rows of the given length two units apart, segments along the rows (each point
    // to its right-hand neighbour) and a distance constraint of 2 on three segments of every
    // five; the points in row order.
    std::vector<std::shared_ptr<ktItem>> AddRowFigure(int pointCount, int columns, int segmentCount, int distanceCount)
    {
        std::vector<std::shared_ptr<ktItem>> points;
        for (int i = 0; i < pointCount; ++i)
            points.push_back(
                document->AddPoint(s_point(-19.0 + 2.0 * (i % columns), -14.0 + 2.0 * (i / columns)), KRReal(0.0))
                    .lock());
        int segments = 0, distances = 0;
        for (int i = 0; i + 1 < pointCount && segments < segmentCount; ++i)
        {
            if (i % columns == columns - 1)
                continue;
            document->AddLineSegment(points[i], points[i + 1]);
            ++segments;
            if (segments % 5 < 3 && distances < distanceCount)
            {
                document->AddDistanceConstraint(points[i], points[i + 1],
                                                ktValue(SymExpression(algebra_building::Real(2.0)), 0));
                ++distances;
            }
        }
        return points;
    }

    // The record pass of a paint: every item's hit shapes into the view's cache, as the canvas
    // records them. Answers the number of items.
    std::size_t RecordShapes()
    {
        struct Collector : ktItemVisitor
        {
            void VisitItem(ktItem&, const std::weak_ptr<ktItem>& handle) override { handles.push_back(handle); }
            std::vector<std::weak_ptr<ktItem>> handles;
        } collector;
        document->VisitItems(collector, ktDoc::VisitOrder::Drawing);
        vnDC dc(&memory);
        dc.clipRect = wxRect(0, 0, kWidth, kHeight);
        dc.drawing = false;
        for (const auto& item : collector.handles)
            if (ktItemImage* image = view->GetItemImage(item))
            {
                dc.BeginRecording(kWholeItemTarget);
                image->Draw(&dc, view->GetZoom(), item);
                dc.EndRecording();
                view->GetShapeCache().Set(item, dc.recorder);
            }
        return collector.handles.size();
    }

    // A paint as the canvas makes it, onto a white surface of the canvas's size.
    void Paint()
    {
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        view->GetCanvas()->Render(&smooth, true, true);
    }
};

// The one scene of a benchmark program, made at first use once the engine runs and never torn
// down: at exit it would outlive the toolkit. A message logged meanwhile goes to standard error,
// never to a dialog that would wait for a click when the toolkit shuts down.
template <class Scene>
Scene& SharedScene()
{
    static Scene* scene = [] {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        StartEngine();
        return new Scene;
    }();
    return *scene;
}

// The shared scene when its view was made; otherwise the benchmark is marked skipped and
// there is nothing to run.
template <class Scene>
Scene* ReadyScene(benchmark::State& state)
{
    Scene& scene = SharedScene<Scene>();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return nullptr;
    }
    return &scene;
}

// A grid of points, 20 a row 1.25 units apart from (-12, -9.5), each with its label, and a
// segment between each pair of them up to the segment count; the points.
inline std::vector<std::shared_ptr<ktItem>> AddPointGrid(ktDoc& document, int points, int segments)
{
    std::vector<std::shared_ptr<ktItem>> made;
    for (int i = 0; i < points; ++i)
        made.push_back(document.AddPoint(s_point(-12.0 + 1.25 * (i % 20), -9.5 + (i / 20)), KRReal(0.0)).lock());
    for (int i = 0; i + 1 < points && i / 2 < segments; i += 2)
        document.AddLineSegment(made[i], made[i + 1]);
    return made;
}

// A scene whose benchmark sends the view one update event for each of its command ids, as the
// toolkit does for every menu entry, panel button and toolbar toggle at an idle round.
struct UpdateEventScene : ViewScene
{
    std::vector<int> ids;

    void Round() const
    {
        for (const int id : ids)
        {
            wxUpdateUIEvent event(id);
            view->ProcessEvent(event);
            benchmark::DoNotOptimize(event.GetEnabled());
        }
    }
};

// The idle rounds of the shared update-event scene, one first outside the timing, with the
// scene's entry and item counts.
template <class Scene>
void UpdateRounds(benchmark::State& state)
{
    Scene* scene = ReadyScene<Scene>(state);
    if (!scene)
        return;
    scene->Round();
    for (auto _ : state)
        scene->Round();
    state.counters["entries"] = static_cast<double>(scene->ids.size());
    state.counters["items"] = static_cast<double>(scene->document->GetItemSet()->GetCount());
}

// The paint alone, for comparison with a step that paints: the figure as it stands.
template <class Scene>
void RepaintOnly(benchmark::State& state)
{
    Scene* scene = ReadyScene<Scene>(state);
    if (!scene)
        return;
    for (auto _ : state)
        scene->Paint();
}
} // namespace view_benchmark
