// The clipboard objects of a 1,000-item figure (400 points with their labels, 200 segments):
// the "XML" object of the whole figure with the formula bitmap and metafile of one item's two
// results, goal under 150 ms, beside the document writer's clipboard text alone, so that the
// factory's own share shows; and the expression text of the one selected measurement among
// the 1,000 items (the visitor walks them all), goal under 5 ms.

#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDoc.h"
#include "output/Output.h"
#include "output/export/ktDataObjectFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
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
    std::shared_ptr<ktItem> measurement;
    // The two results' formulas of one item.
    std::vector<KRMUIObject> formulas;

    Scene() : ViewScene(false)
    {
        if (!view)
            return;
        StartOutput();
        const std::vector<std::shared_ptr<ktItem>> points = view_benchmark::AddPointGrid(*document, kPoints, kSegments);
        measurement =
            document->AddDistanceMeasure(points[0], points[kPoints - 1], ktValueMode::Real, nullptr, nullptr, false)
                .lock();
        formulas = {KRMUIObject(std::wstring(L"sqrt(a^2+b^2)")), KRMUIObject(std::wstring(L"2*a*b/(a+b)"))};
    }
};

void XmlObjectWithFormulaPictures(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    scene->document->SelectItems();
    for (auto _ : state)
    {
        std::unique_ptr<wxCustomDataObject> xml = ktDataObjectFactory::CreateXMLDataObject(*scene->document);
        std::unique_ptr<wxBitmapDataObject> bitmap = ktDataObjectFactory::CreateBitmapDataObject(scene->formulas);
        std::unique_ptr<wxEnhMetaFileSimpleDataObject> metafile =
            ktDataObjectFactory::CreateMetafileDataObject(scene->formulas);
        if (!xml || !bitmap || !metafile)
            state.SkipWithError("an object was not made");
        benchmark::DoNotOptimize(xml);
    }
}
BENCHMARK(XmlObjectWithFormulaPictures)->Unit(benchmark::kMillisecond);

void ClipboardTextAlone(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    scene->document->SelectItems();
    for (auto _ : state)
    {
        wxCustomDataObject data(GetDocumentClipboardFormat());
        if (!ktDocIO().WriteClipboard(*scene->document, data))
            state.SkipWithError("the figure was not written");
        benchmark::DoNotOptimize(data.GetSize());
    }
}
BENCHMARK(ClipboardTextAlone)->Unit(benchmark::kMillisecond);

void SelectedMeasurementText(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene || !scene->measurement)
        return;
    scene->document->ClearSelection();
    scene->measurement->SetSelected(true);
    for (auto _ : state)
    {
        const wxString text = ktDataObjectFactory::CreateExpressionText(*scene->document, 0);
        if (text.empty())
            state.SkipWithError("no text");
        benchmark::DoNotOptimize(text.length());
    }
}
BENCHMARK(SelectedMeasurementText)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double objects = reporter.Time("XmlObjectWithFormulaPictures");
        const double writer = reporter.Time("ClipboardTextAlone");
        const double text = reporter.Time("SelectedMeasurementText");
        if (objects > 0)
            std::printf("1,000-item XML object with two formula pictures: %.1f ms (goal 150 ms), of which the "
                        "document writer %.1f ms and the factory %.1f ms\n",
                        objects, writer, objects - writer);
        if (text > 0)
            std::printf("MathML of the one selected measurement among 1,000 items: %.2f ms (goal 5 ms)\n", text);
    });
}
