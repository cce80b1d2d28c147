// Pasting into the value editor of a new distance constraint: a megabyte of plain text and a
// MathML formula of about 100 kB (a sum of 2000 terms), each put on the X clipboard as
// another program would, read back, queued and applied by the paint that follows. The editor
// is opened afresh for every paste, outside the timing, so each paste meets the same short
// formula. Goal: each paste with its paint under 100 ms. The clipboard text is scanned for
// MathML by a plain search, never a regular expression that recurses per character.

#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "ui/modes/ktEditValueModes.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/xrc/xmlres.h>

#include <string>

namespace
{
struct Scene : view_benchmark::ViewScene
{
    std::shared_ptr<ktItem> a;
    std::shared_ptr<ktItem> b;

    Scene() : ViewScene()
    {
        if (!view)
            return;
        InstallXMLDOMReader();
        // The program's modes and generator bodies, in place of the recording ones.
        StartModes();
        a = document->AddPoint(s_point(-2, 0), KRReal(0.0)).lock();
        b = document->AddPoint(s_point(1, 4), KRReal(0.0)).lock();
        Paint();
    }

    // "Constrain > Distance" on the two points, once; later calls reopen the editor on the
    // constraint through an undo of the whole editing.
    ktDrawView::EditSymbolicMode* OpenEditor()
    {
        view->PopAllModes();
        document->ClearSelection();
        a->SetSelected(true);
        b->SetSelected(true);
        document->ItemsChanged();
        wxCommandEvent command(wxEVT_MENU, wxXmlResource::GetXRCID("CONSTRAIN_DISTANCE"));
        view->ProcessEvent(command);
        auto* editor = dynamic_cast<ktDrawView::EditSymbolicMode*>(view->GetMode().get());
        if (editor)
            Paint();
        return editor;
    }

    static void PutText(const wxString& text)
    {
        if (!wxTheClipboard->Open())
            return;
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void Paste(benchmark::State& state, const wxString& text)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    Scene::PutText(text);
    for (auto _ : state)
    {
        state.PauseTiming();
        ktDrawView::EditSymbolicMode* editor = scene.OpenEditor();
        state.ResumeTiming();
        if (!editor)
        {
            state.SkipWithError("no value editor");
            return;
        }
        editor->PasteFormula();
        scene.Paint();
        state.PauseTiming();
        // Escape: the editing is thrown away, the constraint is kept; the next command finds
        // it again.
        scene.view->PopAllModes();
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(text.length());
}

void PasteAMegabyteOfText(benchmark::State& state)
{
    Paste(state, wxString(std::wstring(1 << 20, L'x')));
}
BENCHMARK(PasteAMegabyteOfText)->Unit(benchmark::kMillisecond);

void PasteAHundredKilobyteMathMLFormula(benchmark::State& state)
{
    std::wstring markup = L"<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><apply><plus/>";
    for (int i = 0; markup.size() < 100'000; ++i)
        markup += L"<apply><times/><cn>" + std::to_wstring(i) + L"</cn><ci>x</ci></apply>";
    markup += L"</apply></math>";
    Paste(state, wxString(markup));
}
BENCHMARK(PasteAHundredKilobyteMathMLFormula)->Unit(benchmark::kMillisecond);
} // namespace

TOOLKIT_BENCHMARK_MAIN()
