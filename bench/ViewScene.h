#pragma once

// What the view's benchmarks share: a figure document made through its template, its view in
// the hidden test frame with a 1280 x 1024 canvas, undo steps recorded without the file writer,
// and an anti-aliased paint surface of the canvas's size. Asked for, the transform is set to
// 96 dpi with the world origin in the middle; otherwise the first paint sets it up.

#include "document/model/ktDoc.h"
#include "engine/Engine.h"
#include "document/testing/RegisteredSnapshots.h"
#include "document/testing/TemporaryConfig.h"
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

namespace view_benchmark
{
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// Each snapshot is a stand-in text: the figures are built through the edits, which record.
class StandInSnapshots : public RegisteredSnapshots
{
public:
    bool WriteSnapshot(ktDoc&, ktDocXmlCommand& command) override { return command.SetText("snapshot"); }
    bool ParseSnapshot(ktDoc&, ktDocXmlCommand&) override { return true; }
};

struct ViewScene
{
    TemporaryConfig config;
    StandInSnapshots snapshots;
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
        const wxSize client(kWidth, kHeight);
        canvas->SetSize(client);
        canvas->SetSize(client + (client - canvas->GetClientSize()));
        canvas->GetZoom()->UpdateVisibleRegion();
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
} // namespace view_benchmark
