// Building a tool panel of 40 small-widget buttons from a layout, as the main frame does for
// each tool panel at start-up: 21 radio buttons of the drawing modes, the player's bitmap
// buttons and push buttons, each with its picture. Goal: under 50 ms per panel. Needs an X
// display (run it under cmake/with-xvfb).

#include "ToolkitBenchmark.h"

#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/toolkit/wxXmlResourceHandlerEx.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <benchmark/benchmark.h>

namespace
{
const char* const modes[] = {"DRAW_CIRCLE_MODE", "DRAW_EXPRESSION_MODE", "DRAW_EXPRESSION_ANNOTATION_MODE",
                             "DRAW_FUNCTION", "DRAW_LINE_INFINITE_MODE", "DRAW_LINE_SEGMENT_MODE",
                             "DRAW_LINE_VECTOR_MODE", "DRAW_PICTURE_MODE", "DRAW_POINT_MODE", "DRAW_POLYGON_MODE",
                             "DRAW_TEXT_MODE", "EDIT_SELECT_MODE", "DRAW_ELLIPSE_MODE", "DRAW_PARABOLA_MODE",
                             "DRAW_HYPERBOLA_MODE", "DRAW_ENVELOPE_MODE", "DRAW_CURVE_APPROXIMATION", "DRAW_ARC",
                             "DRAW_NGON_MODE", "DRAW_PLOT_MODE", "DRAW_TABLE_MODE"};
const char* const players[] = {"wxID_PVD_BEGINNING", "wxID_PVD_END", "wxID_PVD_PAUSE", "wxID_PVD_PLAY",
                               "wxID_PVD_STOP"};

// A folder with the layout and its pictures; answers the layout's path.
wxString WriteLayout()
{
    const wxString folder = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/panels");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    wxImage picture(24, 24);
    picture.SetRGB(wxRect(0, 0, 24, 24), 40, 90, 200);
    picture.SaveFile(folder + "/mode.png", wxBITMAP_TYPE_PNG);

    wxString xrc = "<?xml version=\"1.0\"?>\n<resource version=\"2.5.3.0\">\n"
                   "<object class=\"wxPanel\" name=\"TOOL_PANEL\"><object class=\"wxGridSizer\"><cols>5</cols>\n";
    auto add = [&](const wxString& name)
    {
        xrc += "<object class=\"sizeritem\"><object class=\"wxBitmapButton\" name=\"" + name +
               "\"><bitmap>mode.png</bitmap><focus>mode.png</focus></object></object>\n";
    };
    for (const char* mode : modes)
        add(mode);
    for (const char* player : players)
        add(player);
    for (int i = 0; i < 14; ++i)
        add(wxString::Format("PANEL_COMMAND_%d", i));
    xrc += "</object></object>\n</resource>\n";
    wxFileOutputStream(folder + "/panel.xrc").Write(xrc.utf8_str().data(), xrc.utf8_str().length());
    return folder + "/panel.xrc";
}

void BuildToolPanel(benchmark::State& state)
{
    const wxString path = WriteLayout();
    auto* resource = new wxXmlResourceEx;
    resource->InitAllHandlers();
    resource->AddNamedHandler(new ktToolPanelButtonXmlHandler, "BITMAP_BUTTON_EX_HANDLER");
    resource->DisableAllHandlers();
    resource->EnableHandler("BITMAP_BUTTON_EX_HANDLER");
    if (!resource->Load(path))
        state.SkipWithError("the layout did not load");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Panels", wxPoint(0, 0), wxSize(400, 400));
    frame->Show();
    for (auto _ : state)
    {
        wxPanel* panel = resource->LoadPanel(frame, "TOOL_PANEL");
        if (!panel || panel->GetChildren().GetCount() != 40)
            state.SkipWithError("the panel did not hold 40 buttons");
        delete panel;
    }
    frame->Destroy();
    wxTheApp->Yield(true);
    delete resource;
    wxFileName::Rmdir(wxFileName(path).GetPath(), wxPATH_RMDIR_RECURSIVE);
}
BENCHMARK(BuildToolPanel)->Unit(benchmark::kMillisecond);
} // namespace

TOOLKIT_BENCHMARK_MAIN()
