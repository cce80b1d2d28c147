// The HTML page of expressions of a figure with 200 measurements, every one shown in all eight
// forms: the whole page written (200 formula pictures, the screenshot, each icon copied once),
// goal under 5 s; beside it the 200 formula pictures drawn and saved alone, so that the page's
// own share (texts, escaping, icons, the screenshot) shows.

#include "document/evaluation/ktResult.h"
#include "document/model/ktDoc.h"
#include "output/export/ktHtmlExpressionPage.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kMeasurements = 200;

struct Scene : view_benchmark::ViewScene
{
    std::filesystem::path folder;
    ktHtmlSettings settings;
    ktResultMap measurements;

    Scene() : ViewScene(false)
    {
        if (!view)
            return;
        std::string pattern = (std::filesystem::temp_directory_path() / "plimsy-html-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
        SetUseResourceArchive(false);
        SetProgramDir(PLIMSY_RESOURCE_DIR "/../");
        const std::vector<std::shared_ptr<ktItem>> points =
            view_benchmark::AddPointGrid(*document, kMeasurements + 1, 0);
        for (int i = 0; i < kMeasurements; ++i)
            document->AddDistanceMeasure(points[i], points[i + 1], ktValueMode::Real, nullptr, nullptr, false);
        document->UpdateSymbolicResults(false);
        // The results come from the background evaluations, delivered through the loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        ktResultMap expressions;
        while (std::chrono::steady_clock::now() < deadline)
        {
            wxTheApp->Yield(true);
            measurements.clear();
            document->CollectResultsByName(measurements, expressions);
            std::size_t complete = 0;
            for (const auto& [name, result] : measurements)
                complete += result.status == ktResultStatus::Complete ? 1 : 0;
            if (complete == kMeasurements)
                break;
        }
        for (const auto& [name, result] : measurements)
            settings.SetOutputSettings(ktExportVariableSettings(name, name, 0, true, false));
        settings.outputFile = wxFileName(wxString::FromUTF8(folder.string()), "page.html");
        settings.title = "Two hundred measurements";
    }
    ~Scene()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
};

void WholePage(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    for (auto _ : state)
        if (!ktHtmlExpressionPage(*scene->view, scene->settings, wxRect(0, 0, 300, 200)).Write())
            state.SkipWithError("the page was not written");
    state.counters["results"] = static_cast<double>(scene->measurements.size());
}
BENCHMARK(WholePage)->Unit(benchmark::kMillisecond);

void FormulaPicturesAlone(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    const wxString folder = wxString::FromUTF8(scene->folder.string()) + "/alone_";
    for (auto _ : state)
    {
        int index = 0;
        for (const auto& [name, result] : scene->measurements)
            if (!ktHtmlExpressionPage::SaveResultPicture(result, folder + wxString::Format("%d.png", index++)))
                state.SkipWithError("a picture was not saved");
    }
}
BENCHMARK(FormulaPicturesAlone)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double page = reporter.Time("WholePage");
        const double pictures = reporter.Time("FormulaPicturesAlone");
        if (page > 0)
            std::printf("Page of 200 results in eight forms: %.0f ms (goal 5000 ms), of which the 200 formula pictures "
                        "%.0f ms and the page's own share %.0f ms\n",
                        page, pictures, page - pictures);
    });
}
