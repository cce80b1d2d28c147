// Pasting a figure fragment of at least 1 MB (points with their labels and segments between
// them, as the copy command writes it) back into the figure it was copied from, through the
// view's paste command: the clipboard read, the checksum, the passes that find and select the
// pasted items, the offset drag off the originals and the recomputation, around the reader.
// The reader alone is measured too, so that the view's own share is printed apart. Goal: the
// whole paste under 1 s. Each paste is undone, untimed, before the next.

#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDoc.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/dataobj.h>

#include <cstdio>
#include <string>

namespace
{
struct Scene : view_benchmark::ViewScene
{
    ktDocIO io;
    std::string fragment;

    Scene()
    {
        if (!view)
            return;
        // Rows of points until the copy of the whole figure passes 1 MB.
        while (fragment.size() < (std::size_t{1} << 20))
        {
            AddRowFigure(200, 20, 180, 0);
            document->SelectItems();
            wxCustomDataObject data(GetDocumentClipboardFormat());
            if (!io.WriteClipboard(*document, data))
                break;
            fragment.assign(static_cast<const char*>(data.GetData()), data.GetSize());
        }
        document->ClearSelection();
        // Undo gives the figure back from real snapshots from here on.
        RegisterSnapshotIO(&io);
        document->GetCommandProcessor()->ClearCommands();
        Offer();
    }

    void Offer()
    {
        wxClipboardLocker locker;
        auto* data = new wxCustomDataObject(GetDocumentClipboardFormat());
        data->SetData(fragment.size(), fragment.data());
        wxTheClipboard->SetData(data);
    }

    void Undo(benchmark::State& state)
    {
        state.PauseTiming();
        document->GetCommandProcessor()->Undo();
        document->GetCommandProcessor()->ClearCommands();
        state.ResumeTiming();
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void ReaderAlone(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    wxCustomDataObject data(GetDocumentClipboardFormat());
    data.SetData(scene->fragment.size(), scene->fragment.data());
    for (auto _ : state)
    {
        wxString message;
        benchmark::DoNotOptimize(scene->io.PasteXml(*scene->document, data, message, true));
        scene->Undo(state);
    }
}
BENCHMARK(ReaderAlone)->Unit(benchmark::kMillisecond);
void PasteCommand(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    for (auto _ : state)
    {
        wxCommandEvent paste(wxEVT_MENU, wxID_PASTE);
        scene->view->ProcessEvent(paste);
        scene->Undo(state);
    }
    state.counters["bytes"] = static_cast<double>(scene->fragment.size());
}
BENCHMARK(PasteCommand)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double whole = reporter.Time("PasteCommand");
        const double reader = reporter.Time("ReaderAlone");
        if (whole > 0 && reader > 0)
            std::printf("paste of a %.2f MB fragment: %.1f ms in all (goal 1000 ms), the reader %.1f ms, the "
                        "view's own share %.1f ms\n",
                        static_cast<double>(TheScene().fragment.size()) / (1 << 20), whole, reader, whole - reader);
        std::fflush(stdout);
    });
}
