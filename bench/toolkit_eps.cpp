// EPS export of labels: every label is measured with the metric files, which are read again at
// every change of font key (family, size, style, weight). 500 labels in three sizes and two
// families, each label in another font than the one before (goal: under 50 ms per export).
// The counter "metric_reads" is the number of metric files read per export.

#include "ui/toolkit/wxPostScriptDCEx.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
class CountingLoader : public wxFontMetricLoader
{
public:
    CountingLoader() : folder_(wxFontMetricFolder::DefaultFolder()) {}
    std::FILE* OpenMetricFile(const wxString& name) override
    {
        ++reads;
        return folder_.OpenMetricFile(name);
    }
    long reads = 0;

private:
    wxFontMetricFolder folder_;
};

void ExportLabels(benchmark::State& state)
{
    static wxInitializer toolkit;
    wxLog::EnableLogging(false);
    const wxFont fonts[] = {wxFontInfo(8).Family(wxFONTFAMILY_SWISS),  wxFontInfo(10).Family(wxFONTFAMILY_ROMAN),
                            wxFontInfo(12).Family(wxFONTFAMILY_SWISS), wxFontInfo(8).Family(wxFONTFAMILY_ROMAN),
                            wxFontInfo(10).Family(wxFONTFAMILY_SWISS), wxFontInfo(12).Family(wxFONTFAMILY_ROMAN)};
    const wxString file = wxFileName::CreateTempFileName("eps-bench");
    wxPrintData data;
    data.SetFilename(file);
    CountingLoader loader;
    long exports = 0;
    for (auto _ : state)
    {
        wxPostScriptDCImplEx::SetFontMetricLoader(&loader);
        wxPostScriptDCEx dc(data);
        dc.StartDoc("Benchmark");
        for (int i = 0; i < 500; ++i)
        {
            dc.SetFont(fonts[i % 6]);
            dc.DrawText(wxString::Format(wxString::FromUTF8("P%d \xCE\xB1 = %d.5"), i, i * 7), 10 + i % 40 * 12,
                        10 + i / 40 * 30);
        }
        dc.EndDoc();
        ++exports;
    }
    wxPostScriptDCImplEx::SetFontMetricLoader(nullptr);
    state.counters["metric_reads"] = exports ? static_cast<double>(loader.reads) / exports : 0;
    wxRemoveFile(file);
}
BENCHMARK(ExportLabels)->Unit(benchmark::kMillisecond);
} // namespace
