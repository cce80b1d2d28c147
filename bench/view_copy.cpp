// The copy of a 1,000-item figure (400 points with their labels and 200 segments) with nothing
// selected, in a drawing view over a 1280 x 1024 canvas, the undo history's real snapshots in
// place: the fragment of every item, a metafile and a bitmap of the whole canvas, put on the X
// clipboard. Goal under 300 ms.

#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDoc.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kPoints = 400;
constexpr int kSegments = 200;

struct Scene : view_benchmark::ViewScene
{
    ktDocIO io;

    Scene() : ViewScene(false)
    {
        if (!view)
            return;
        view_benchmark::AddPointGrid(*document, kPoints, kSegments);
        // The first paint sets the transform up, as on the screen.
        view->GetCanvas()->Render(&smooth, true, true);
        RegisterSnapshotIO(&io);
    }
};

void CopyOfTheWholeFigure(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    scene->document->ClearSelection();
    for (auto _ : state)
    {
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        scene->view->OnCopy(copy);
    }
    wxClipboardLocker locker;
    if (!wxTheClipboard->IsSupported(wxDF_BITMAP) || !wxTheClipboard->IsSupported(GetDocumentClipboardFormat()))
        state.SkipWithError("nothing copied");
    state.counters["items"] = static_cast<double>(scene->RecordShapes());
}
BENCHMARK(CopyOfTheWholeFigure)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    const int result = toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double copy = reporter.Time("CopyOfTheWholeFigure");
        if (copy > 0)
            std::printf("%d points and %d segments copied whole (fragment, metafile, bitmap): %.1f ms (goal 300 ms)\n",
                        kPoints, kSegments, copy);
    });
    return result;
}
