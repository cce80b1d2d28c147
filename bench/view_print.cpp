// One printed page of a drawing view's figure at 600 dpi onto a memory device, as a printer
// driver would receive it: the printout sets the view's own transform up at the screen's
// resolution, scales it to the printer's and draws every item once, centred on an A4 page
// (4961 x 7016 pixels). The
// figure: 300 points with their labels, 250 segments between neighbours and 150 distance
// constraints along them, 1,000 items. Goal: a page under 500 ms.

#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewPrintout.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdio>

namespace
{
// A4 at 600 dpi.
constexpr int kPageWidth = 4961;
constexpr int kPageHeight = 7016;
constexpr int kPrinterDpi = 600;

struct Scene : view_benchmark::ViewScene
{
    Scene()
    {
        if (!view)
            return;
        AddRowFigure(300, 20, 250, 150);
        // The world origin on the page's centre, so that the figure is on the paper.
        view->SetGeometryOrigin(s_point(105.0, 148.5), false);
        Paint();
    }
    wxBitmap page{kPageWidth, kPageHeight, 24};
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void PrintPage(benchmark::State& state, int mode)
{
    Scene* ready = view_benchmark::ReadyScene<Scene>(state);
    if (!ready)
        return;
    Scene& scene = *ready;
    wxMemoryDC memory(scene.page);
    ktDrawView::Printout printout(scene.view, "figure.pz", mode);
    printout.SetDC(&memory);
    printout.SetPageSizePixels(kPageWidth, kPageHeight);
    printout.SetPPIPrinter(kPrinterDpi, kPrinterDpi);
    printout.SetPPIScreen(96, 96);
    printout.SetPaperRectPixels(wxRect(0, 0, kPageWidth, kPageHeight));
    for (auto _ : state)
    {
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        printout.OnPrintPage(1);
    }
    state.counters["items"] = static_cast<double>(scene.document->GetItemSet()->GetCount());
    // A check that the page was drawn on: the share of ink round the page's centre.
    memory.SelectObject(wxNullBitmap);
    const wxImage middle = scene.page.GetSubBitmap(wxRect(kPageWidth / 2 - 500, kPageHeight / 2 - 500, 1000, 1000))
                               .ConvertToImage();
    int inked = 0;
    for (int y = 0; y < middle.GetHeight(); ++y)
        for (int x = 0; x < middle.GetWidth(); ++x)
            if (middle.GetRed(x, y) < 200)
                ++inked;
    state.counters["ink"] = inked / 1e6;
}

// Mode 2, straight onto the device: what a plain figure prints with.
void PrintPageDirect(benchmark::State& state)
{
    PrintPage(state, 2);
}
BENCHMARK(PrintPageDirect)->Unit(benchmark::kMillisecond);

// Mode 0 on a memory device: through the anti-aliasing context, as the preview draws.
void PrintPageSmooth(benchmark::State& state)
{
    PrintPage(state, 0);
}
BENCHMARK(PrintPageSmooth)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double page = reporter.Time("PrintPageDirect");
        if (page > 0)
            std::printf("%d items on an A4 page at %d dpi: %.1f ms a page (goal 500 ms)\n",
                        static_cast<int>(TheScene().document->GetItemSet()->GetCount()), kPrinterDpi, page);
    });
}
