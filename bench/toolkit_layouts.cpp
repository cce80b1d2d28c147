// Switching workspaces on the main frame: apply a built-in layout to a frame with the ten panes
// the built-in layouts name, then float lost panes back into reach, as the frame does after
// every layout change. Goal: under 50 ms per switch. Needs an X display (run it under
// cmake/with-xvfb).

#include "ToolkitBenchmark.h"

#include "ui/toolkit/PaneNames.h"
#include "ui/toolkit/WorkspaceLayouts.h"
#include "ui/toolkit/wxAuiManagerEx.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <benchmark/benchmark.h>

namespace
{
void SwitchWorkspace(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Workspaces", wxPoint(0, 0), wxSize(1200, 800));
    frame->CreateStatusBar();
    wxAuiManagerEx manager(frame);
    for (const char* name : PaneNames::All)
    {
        wxAuiPaneInfo info;
        info.Name(name).Caption(name);
        if (wxString(name) == PaneNames::FrameNotebook)
            info.CenterPane();
        else if (wxString(name) == PaneNames::MainToolbar)
            info.ToolbarPane().Top().Layer(10);
        else
            info.Right();
        manager.AddPane(new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 80)), info);
    }
    frame->Show();
    manager.Update();
    wxTheApp->Yield(true);

    const wxString* layouts[] = {&PerspectiveStore::DynamicGeometryPerspective(),
                                 &PerspectiveStore::GeometryPublishingPerspective()};
    size_t next = 0;
    for (auto _ : state)
    {
        if (!manager.LoadPerspective(*layouts[next++ % 2], true))
            state.SkipWithError("a built-in layout did not load");
        manager.FloatLostPanes();
        wxTheApp->Yield(true);
    }
    manager.UnInit();
    frame->Destroy();
    wxTheApp->Yield(true);
}
BENCHMARK(SwitchWorkspace)->Unit(benchmark::kMillisecond);
} // namespace

TOOLKIT_BENCHMARK_MAIN()
