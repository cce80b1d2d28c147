// Tables: copying a 1,000 x 20 selection to the clipboard's text, as HTML and as tab-separated
// text (the user waits for the copy; goal under 50 ms each), and paginating a 10,000-row table
// for printing (goal under 20 ms). The grid is a real window: run under a display (for example
// cmake/with-xvfb bench/toolkit_grid).

#include "ui/toolkit/wxGridEx.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// One grid for the whole run, its cells filled with numbers and some markup to escape.
wxGridEx& Grid(int rows, int cols)
{
    static bool started = [] {
        wxApp::SetInstance(new BenchApp);
        int argc = 0;
        if (!wxEntryStart(argc, static_cast<wxChar**>(nullptr)) || !wxTheApp->CallOnInit())
            std::abort();
        return true;
    }();
    (void)started;
    static wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    static wxGridEx* grid = nullptr;
    if (!grid || grid->GetNumberRows() != rows || grid->GetNumberCols() != cols)
    {
        delete grid;
        grid = new wxGridEx(frame, wxID_ANY);
        grid->CreateGrid(rows, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid->SetCellValue(r, c, r % 10 == 0 ? wxString("a<b & c") : wxString::Format("%d.%03d", r, c));
    }
    return *grid;
}

void CopyAsHtml(benchmark::State& state)
{
    wxGridEx& grid = Grid(1000, 20);
    grid.SelectAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.GetSelectionAsHTML());
}
BENCHMARK(CopyAsHtml)->Unit(benchmark::kMillisecond);

void CopyAsText(benchmark::State& state)
{
    wxGridEx& grid = Grid(1000, 20);
    grid.SelectAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.GetSelectionAsText(false));
}
BENCHMARK(CopyAsText)->Unit(benchmark::kMillisecond);

void Paginate(benchmark::State& state)
{
    wxGridEx& grid = Grid(10000, 20);
    wxBitmap page(800, 1100, 24);
    wxMemoryDC dc(page);
    for (auto _ : state)
    {
        wxGridPrintout printout(&grid, 16, "wxGridPrintout");
        printout.SetDC(&dc);
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(96, 96);
        printout.SetPageSizePixels(800, 1100);
        printout.OnPreparePrinting();
        int first = 0, last = 0, from = 0, to = 0;
        printout.GetPageInfo(&first, &last, &from, &to);
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(Paginate)->Unit(benchmark::kMillisecond);
} // namespace
