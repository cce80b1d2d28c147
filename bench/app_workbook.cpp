// Workbooks of 20 documents on the X server the benchmark runs under (cmake/with-xvfb), with
// the real frame, document manager, templates, document writer and reader:
// - saving the open documents as a workbook: each member saved as the document saves itself,
//   then zipped into an archive written beside the target and renamed over it. Goal: under 2 s.
// - opening that workbook again, every member in its own tab with its drawing view, the open
//   documents closed first. Goal: under 2 s.
// The summary prints each figure's share per document.
#include "app/shell/DocumentTemplates.h"
#include "app/shell/ktFrame.h"
#include "bench/ProgramResourcesStart.h"
#include "bench/ToolkitBenchmark.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocXmlCommand.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/toolkit/wxAuiNotebookEx.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxXmlResourceEx.h"

#include <wx/filename.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace file_app_workbook
{
using app_benchmark::UseProgramResources;

constexpr int kDocuments = 20;
// Points per document: a figure of some substance, not an empty file.
constexpr int kPoints = 40;

// The program as far as workbooks need it, built once for both benchmarks.
struct Program
{
    Program() : modes(log)
    {
        UseProgramResources();
        RegisterSnapshotIO(&io);
        RegisterFileReader(&io);
        RegisterFileWriter(&io);
        manager = new wxDocManagerEx(0, true);
        manager->SetMaxDocsOpen(1000);
        RegisterDocumentTemplates(*manager, false);
        frame = new ktFrame(manager, nullptr, "Plimsy", wxDefaultPosition, wxSize(1024, 768));
        previousTop = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        folder = app_benchmark::MakeScratchFolder();
        path = folder + "/book.plb";
    }
    ~Program()
    {
        manager->CloseDocuments(true);
        wxTheApp->SetTopWindow(previousTop);
        delete frame;
        delete manager;
        RegisterFileWriter(nullptr);
        RegisterFileReader(nullptr);
        RegisterSnapshotIO(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(folder.utf8_string()), ignored);
    }

    // The twenty documents open, each with its points.
    bool MakeDocuments()
    {
        manager->CloseDocuments(true);
        for (int document = 0; document < kDocuments; ++document)
        {
            auto* figure = dynamic_cast<ktDoc*>(manager->CreateDocument(wxString(), wxDOC_NEW));
            if (!figure)
                return false;
            for (int point = 0; point < kPoints; ++point)
                figure->AddPoint(s_point(7.0 * point, 3.0 * document), KRReal(0.0));
        }
        return true;
    }

    std::vector<std::string> log;
    RecordingModeFactory modes;
    CountingOutputWindowFactory outputs;
    ktDocIO io;
    wxDocManagerEx* manager = nullptr;
    ktFrame* frame = nullptr;
    wxWindow* previousTop = nullptr;
    wxString folder;
    wxString path;
};

// Made on first use, gone before the toolkit is.
std::unique_ptr<Program> program;

Program& TheProgram()
{
    if (!program)
        program = std::make_unique<Program>();
    return *program;
}

void BM_SaveWorkbook(benchmark::State& state)
{
    Program& program = TheProgram();
    if (!program.MakeDocuments())
    {
        state.SkipWithError("the documents could not be made");
        return;
    }
    for (auto _ : state)
        if (!program.frame->SaveWorkbook(program.path))
        {
            state.SkipWithError("the workbook was not saved");
            break;
        }
    state.counters["documents"] = kDocuments;
}
BENCHMARK(BM_SaveWorkbook)->Unit(benchmark::kMillisecond);

void BM_ReopenWorkbook(benchmark::State& state)
{
    Program& program = TheProgram();
    if (!wxFileExists(program.path) && (!program.MakeDocuments() || !program.frame->SaveWorkbook(program.path)))
    {
        state.SkipWithError("the workbook was not saved");
        return;
    }
    std::size_t pages = 0;
    for (auto _ : state)
    {
        // The documents open before are closed by the workbook's open, as the user sees it.
        wxDocument* workbook = program.manager->CreateDocument(program.path, wxDOC_SILENT);
        state.PauseTiming();
        pages = program.frame->GetFrameNotebook()->GetPageCount();
        if (!workbook || pages != kDocuments)
        {
            state.SkipWithError("the workbook did not open all its documents");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_ReopenWorkbook)->Unit(benchmark::kMillisecond);
} // namespace file_app_workbook

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double save = reporter.Time("BM_SaveWorkbook");
        const double reopen = reporter.Time("BM_ReopenWorkbook");
        if (save >= 0)
            std::printf("saving a 20-document workbook %.1f ms (goal 2000 ms), %.2f ms a document\n", save,
                        save / file_app_workbook::kDocuments);
        if (reopen >= 0)
            std::printf("reopening it %.1f ms (goal 2000 ms), %.2f ms a document\n", reopen,
                        reopen / file_app_workbook::kDocuments);
        file_app_workbook::program.reset();
        delete wxXmlResourceEx::Set(nullptr);
        FreeDefaultDisplayProperties();
    });
}
