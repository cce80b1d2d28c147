// Two things a user waits for at the end of a gesture or a command. First, one A4 page at
// 600 dpi (4961 x 7016 pixels) printed in the bitmap mode, as a figure with a semi-transparent
// item prints: the page is drawn through the anti-aliasing context in bands of at most 16 MB
// and each band is copied to the printer's device, here a one-row device of the page's width
// that takes the copies (a real printer's device does not hold the page either). Goal: the
// process's peak memory grows by under 64 MB; the time is printed. Second, a region export of
// 400 x 300 pixels: the export's region mode pushed, the rectangle dragged with the mouse
// events the canvas receives, the PNG written. Goal: under 100 ms. The figure: 300 points
// with their labels, 250 segments and 150 distance constraints, 1,000 items.

#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/modes/ktRegionModes.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewPrintout.h"
#include "ui/view/ktModeFactory.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace
{
constexpr int kPageWidth = 4961;
constexpr int kPageHeight = 7016;
constexpr int kPrinterDpi = 600;
double peakGrowthMegabytes = -1;

// The process's resident size now, and the most it has been, in kB.
long ResidentKilobytes()
{
    std::ifstream status("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    status >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Scene : view_benchmark::ViewScene
{
    Scene()
    {
        if (!view)
            return;
        // The program's modes, in place of the recording ones.
        StartModes();
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        AddRowFigure(300, 20, 250, 150);
        view->SetGeometryOrigin(s_point(105.0, 148.5), false);
        Paint();
    }
    // The printer's device: the page's width, one row.
    wxBitmap device{kPageWidth, 1, 24};
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void PrintPageThroughBands(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    wxMemoryDC memory(scene->device);
    ktDrawView::Printout printout(scene->view, "figure.pz", 1);
    printout.SetDC(&memory);
    printout.SetPageSizePixels(kPageWidth, kPageHeight);
    printout.SetPPIPrinter(kPrinterDpi, kPrinterDpi);
    printout.SetPPIScreen(96, 96);
    printout.SetPaperRectPixels(wxRect(0, 0, kPageWidth, kPageHeight));
    // The resident size before the first page is the scene's; how far the process's peak
    // rises above it is the pages' (at most: a higher peak while the scene was made counts
    // too). Every repetition reports against the same start.
    static const long before = ResidentKilobytes();
    for (auto _ : state)
        printout.OnPrintPage(1);
    peakGrowthMegabytes = std::max(0L, PeakKilobytes() - before) / 1024.0;
    state.counters["peak_growth_MB"] = peakGrowthMegabytes;
    state.counters["band_rows"] = printout.BandHeight(kPageWidth);
}
BENCHMARK(PrintPageThroughBands)->Unit(benchmark::kMillisecond)->Iterations(3);

void ExportRegion(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    ktFileExportSettings settings;
    settings.kind = ktFileExportSettings::BitmapExport;
    settings.type = ktDrawView::BitmapPng;
    settings.dpi = 96;
    settings.path = wxFileName(wxFileName::GetTempDir(), "plimsy-bench-region.png").GetFullPath();
    ktCanvas* canvas = scene->view->GetCanvas();
    const auto send = [canvas](wxEventType type, wxPoint at, bool left) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(left);
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    };
    bool written = true;
    for (auto _ : state)
    {
        auto mode =
            std::dynamic_pointer_cast<FileExportMode>(GetModeFactory().CreateFileExportMode(*scene->view, settings));
        scene->view->PushMode(mode);
        // 400 x 300 pixels: corners 399 and 299 pixels apart.
        send(wxEVT_LEFT_DOWN, wxPoint(300, 200), true);
        send(wxEVT_MOTION, wxPoint(699, 499), true);
        send(wxEVT_LEFT_UP, wxPoint(699, 499), false);
        written = written && mode && mode->HasWritten();
    }
    if (!written)
        state.SkipWithError("the region was not written");
    wxRemoveFile(settings.path);
}
BENCHMARK(ExportRegion)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double page = reporter.Time("PrintPageThroughBands/iterations:3");
        if (page > 0)
            std::printf("%d items on an A4 page at %d dpi through bands: %.1f ms a page, peak memory grew %.1f MB "
                        "(goal under 64 MB)\n",
                        static_cast<int>(TheScene().document->GetItemSet()->GetCount()), kPrinterDpi, page,
                        peakGrowthMegabytes);
        const double region = reporter.Time("ExportRegion");
        if (region > 0)
            std::printf("a 400 x 300 region exported as PNG: %.1f ms (goal 100 ms)\n", region);
    });
}
