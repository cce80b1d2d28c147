// An app export of a figure of about 300 items with 50 shown outputs, through the document's
// HTML entry to a writer that only records what reaches it (goal: under 5 s per export). The
// driver's own work: the visits, the controls, and each output's value consolidated with the
// engine and simplified again; the mechanics results, when there are any, are computed on the
// main thread too, which is why an export cannot be cancelled.
#include "bench/DocumentEditStart.h"
#include "document/items/ktItem.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/facade/AppProgramWriters.h"
#include "output/Output.h"
#include "output/apps/model/AppletModel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kPoints = 84;
constexpr int kOutputs = 50;

// Keeps the counts of the model it is handed and writes nothing.
class RecordingWriters : public AppProgramWriters
{
public:
    std::wstring WriteMathematica(AppletModel& model) override { return Record(model); }
    std::wstring WriteJavaApplet(AppletModel& model, const std::wstring&) override { return Record(model); }
    std::wstring WriteHtml(AppletModel& model, std::wstring&, std::wstring&, const std::wstring&, int,
                           const std::wstring&, CEURLEncoderInterface&, bool, int) override
    {
        return Record(model);
    }
    std::wstring WriteLua(AppletModel& model, const std::wstring&, bool) override { return Record(model); }

    int objects = 0;
    int outputs = 0;

private:
    std::wstring Record(AppletModel& model)
    {
        objects = model.objects.Count();
        outputs = model.outputs.Count();
        return L"recorded";
    }
};

// Points with their labels, a segment between each pair of neighbours and 50 distances, each
// with a shown output record.
struct ExportFigure
{
    ktDoc document;

    ExportFigure()
    {
        std::vector<std::weak_ptr<ktItem>> points;
        ktDocReadGuard reading(&document);
        for (int i = 0; i < kPoints; ++i)
            points.push_back(document.AddPoint(s_point(i, i % 3), KRReal(0.0)));
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            document.AddLineSegment(points[i], points[i + 1]);
        for (int i = 0; i < kOutputs; ++i)
        {
            const auto measure = document
                                     .AddDistanceMeasure(points[i], points[(i + 7) % kPoints], ktValueMode::Real,
                                                         nullptr, nullptr, false)
                                     .lock();
            if (const auto* result = dynamic_cast<const ktItemSymbolicResult*>(measure.get()))
            {
                const std::wstring name = result->GetNameString().ToStdWstring();
                document.appletSettings.SetOutputSettings(
                    ktExportVariableSettings(name, name, ktExportUIType::kPlainText, true, false));
            }
        }
    }
};

void BM_HtmlExportOfThreeHundredItems(benchmark::State& state)
{
    StartDocumentEditsOnce();
    StartOutput();
    RecordingWriters writers;
    RegisterAppProgramWriters(&writers);
    ExportFigure figure;
    state.counters["items"] = static_cast<double>(figure.document.GetItemSet()->GetCount());
    for (auto _ : state)
    {
        wxString program, head, tail;
        figure.document.GenerateJavaScriptApp(program, head, tail, false, "", false);
        if (program != "recorded")
            state.SkipWithError("the model did not reach the writer");
    }
    state.counters["objects"] = writers.objects;
    state.counters["outputs"] = writers.outputs;
    if (writers.outputs != kOutputs)
        state.SkipWithError("not every output reached the model");
    RegisterAppProgramWriters(nullptr);
    figure.document.Modify(false);
}
} // namespace

BENCHMARK(BM_HtmlExportOfThreeHundredItems)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
