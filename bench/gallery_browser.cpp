// The figure browser opening a category of 200 figures with their 100 x 75 thumbnails from a
// real library file: the listing, the merge with the (quiet) online service, the 200 panels
// and their layout, with the trail and history as a click on the category makes them (goal:
// under 1 s). Beside it the store's listing alone; the summary prints the dialog's share.
// Needs a display: run under cmake/with-xvfb.

#include "gallery/store/ktLocalFigureRepository.h"
#include "gallery/testing/GalleryFixture.h"
#include "gallery/ui/ktLoadFigureFromDBDialog.h"
#include "ui/toolkit/ProgramResources.h"
#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Dialog = ktLoadFigureFromDBDialog;
constexpr int kFigures = 200;
constexpr int kCategory = 1;

// One library for every run: the category "Shapes" with 200 figures and their thumbnails.
GalleryFile& Library()
{
    static GalleryFile* file = [] {
        auto* made = new GalleryFile();
        std::string hex;
        for (const unsigned char byte : PngOfSize(100, 75))
        {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02x", byte);
            hex += digits;
        }
        made->Execute("INSERT INTO categories (id, name, parentId, fullPath) VALUES (1, 'Shapes', 0, '/');"
                      "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < " +
                      std::to_string(kFigures - 1) +
                      ") INSERT INTO figures (name, categoryId, header, thumbnailImageData, hashCode, userCreated, "
                      "fullPath) SELECT 'Figure ' || k, 1, 'A figure of the benchmark', X'" + hex +
                      "', printf('%032x', k), 1, '/Shapes/' FROM n;");
        return made;
    }();
    return *file;
}

// A shown browser on the library, on its home page.
Dialog& Browser()
{
    static Dialog* dialog = [] {
        SetUseResourceArchive(false);
        SetProgramDir(PLIMSY_RESOURCE_DIR "/../");
        auto* made = new Dialog(nullptr, Dialog::kImportMode, true);
        made->localStore = std::make_unique<ktLocalFigureRepository>(false, Library().PathText());
        made->Show();
        made->LayoutPanels();
        made->OpenCategory(0, 0);
        return made;
    }();
    return *dialog;
}

void Browser_OpenCategoryOf200(benchmark::State& state)
{
    Dialog& dialog = Browser();
    for (auto _ : state)
    {
        dialog.OpenCategory(kCategory, -1);
        state.PauseTiming();
        if (dialog.mainPanel->CurrentPage().size() != kFigures)
            state.SkipWithError("the category did not show its figures");
        dialog.GoBack();
        state.ResumeTiming();
    }
}
BENCHMARK(Browser_OpenCategoryOf200)->Unit(benchmark::kMillisecond);

void Browser_ListingOf200(benchmark::State& state)
{
    ktLocalFigureRepository store(false, Library().PathText());
    for (auto _ : state)
    {
        ktFigureList figures;
        store.GetFiguresInCategory(figures, kCategory);
        benchmark::DoNotOptimize(figures.data());
    }
}
BENCHMARK(Browser_ListingOf200)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double listing = reporter.Time("Browser_ListingOf200");
        const double whole = reporter.Time("Browser_OpenCategoryOf200");
        if (listing > 0 && whole > 0)
            std::printf("A category of 200 figures: %.0f ms in all (goal 1000); the store's listing %.0f%%, the "
                        "dialog's merge, panels and layout %.0f%%\n",
                        whole, 100.0 * listing / whole, 100.0 * (whole - listing) / whole);
    });
}
