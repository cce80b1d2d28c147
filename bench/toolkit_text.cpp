// Fitting a title to its box: plot and table boxes shorten their titles at every repaint, so
// a 1,000-character title fitted into 200 pixels should take under 2 ms. EllipsizeText finds
// the prefix by bisection; PrefixByPrefix is the plain definition, one measurement per prefix
// from the longest down, kept here as the measure of what the bisection saves.
//
// Text is measured on a real device context, so the toolkit needs a display: run the
// benchmark on a virtual X server (cmake/with-xvfb bench/toolkit_text).

#include "ui/toolkit/EllipsizeText.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

namespace
{
constexpr int kMaxWidth = 200;

// The toolkit's GUI side starts only for an application object of its GUI class.
class BenchmarkApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

bool ToolkitStarted()
{
    static const bool started = [] {
        int argc = 1;
        char name[] = "toolkit_text";
        char* argv[] = {name, nullptr};
        return wxEntryStart(argc, argv) && wxTheApp && wxTheApp->CallOnInit();
    }();
    return started;
}

wxString LongTitle()
{
    wxString title;
    while (title.length() < 1000)
        title += "Displacement of the second mass against time, ";
    return title.Left(1000);
}

wxString PrefixByPrefix(const wxString& text, wxDC& dc, int maxWidth)
{
    if (dc.GetTextExtent(text).GetWidth() <= maxWidth)
        return text;
    if (dc.GetTextExtent("...").GetWidth() > maxWidth)
        return wxString();
    for (std::size_t n = text.length(); n >= 1; --n)
        if (dc.GetTextExtent(text.Left(n) + "...").GetWidth() <= maxWidth)
            return text.Left(n) + "...";
    return "...";
}

template <class Fit>
void Run(benchmark::State& state, Fit fit)
{
    if (!ToolkitStarted())
    {
        state.SkipWithError("the toolkit did not start (run on a display)");
        return;
    }
    wxBitmap bitmap(400, 40);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    const wxString title = LongTitle();
    wxString fitted;
    for (auto _ : state)
    {
        fitted = fit(title, dc);
        benchmark::DoNotOptimize(fitted);
    }
    state.counters["kept"] = static_cast<double>(fitted.length());
}

void BM_EllipsizeText(benchmark::State& state)
{
    Run(state, [](const wxString& title, wxDC& dc) { return EllipsizeText(title, &dc, kMaxWidth); });
}
BENCHMARK(BM_EllipsizeText)->Unit(benchmark::kMicrosecond);

void BM_PrefixByPrefix(benchmark::State& state)
{
    Run(state, [](const wxString& title, wxDC& dc) { return PrefixByPrefix(title, dc, kMaxWidth); });
}
BENCHMARK(BM_PrefixByPrefix)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchmarkApp);
