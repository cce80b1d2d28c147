// The main frame on the X server the benchmark runs under (cmake/with-xvfb), with the
// program's own resource archive beside the program:
// - building the frame with its toolbar, notebook, status line and eight tool panels from the
//   archive's layouts (loaded once before, as start-up loads them). Goal: under 300 ms.
// - opening a workbook of 20 members, each in its own tab with its drawing view. Goal: under
//   1 s. The members' copy share is the time spent copying the same members out of the
//   archive into temporary files, set against the whole open.
#include "app/shell/DocumentTemplates.h"
#include "app/shell/ProgramLayouts.h"
#include "app/shell/ktFrame.h"
#include "bench/ProgramResourcesStart.h"
#include "bench/ToolkitBenchmark.h"
#include "document/display/ktDisplayDefaults.h"
#include "engine/Engine.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxAuiNotebookEx.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxXmlResourceEx.h"

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using app_benchmark::UseProgramResources;

constexpr int kMembers = 20;
constexpr std::size_t kMemberBytes = 64 * 1024;

// A workbook of the members, each a document file of the given size; RemoveWorkbook takes it
// away again.
wxString WriteWorkbook()
{
    // In a folder of its own: the document manager picks the workbook's template by the
    // extension, which a temporary file's name does not have.
    std::string pattern = (wxFileName::GetTempDir() + "/plimsy-bench-XXXXXX").utf8_string();
    if (!::mkdtemp(pattern.data()))
        return wxString();
    const wxString path = wxString::FromUTF8(pattern) + "/book.plb";
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file);
    const std::string body(kMemberBytes, 'x');
    for (int member = 0; member < kMembers; ++member)
    {
        zip.PutNextEntry(wxString::Format("figure%02d.pz", member));
        zip.Write(body.data(), body.size());
    }
    zip.Close();
    return path;
}

void RemoveWorkbook(const wxString& path)
{
    wxRemoveFile(path);
    wxRmdir(wxFileName(path).GetPath());
}

void BM_BuildFrame(benchmark::State& state)
{
    UseProgramResources();
    wxDocManagerEx manager(0, true);
    int panels = 0;
    for (auto _ : state)
    {
        auto* frame = new ktFrame(&manager, nullptr, "Plimsy", wxDefaultPosition, wxSize(1024, 768));
        state.PauseTiming();
        panels = static_cast<int>(frame->GetPaneWidths().size());
        delete frame;
        state.ResumeTiming();
    }
    state.counters["panels"] = panels;
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMillisecond);

void BM_OpenWorkbook(benchmark::State& state)
{
    UseProgramResources();
    std::vector<std::string> log;
    RecordingModeFactory modes(log);
    CountingOutputWindowFactory outputs;
    auto* manager = new wxDocManagerEx(0, true);
    manager->SetMaxDocsOpen(1000);
    RegisterDocumentTemplates(*manager, false);
    auto* frame = new ktFrame(manager, nullptr, "Plimsy", wxDefaultPosition, wxSize(1024, 768));
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    const wxString path = WriteWorkbook();
    std::size_t pages = 0;
    for (auto _ : state)
    {
        wxDocument* workbook = manager->CreateDocument(path, wxDOC_SILENT);
        state.PauseTiming();
        pages = frame->GetFrameNotebook()->GetPageCount();
        manager->CloseDocuments(true);
        if (!workbook || pages != kMembers)
        {
            std::fprintf(stderr, "workbook %p, %zu pages\n", static_cast<void*>(workbook), pages);
            state.SkipWithError("the workbook did not open all its members");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(pages);
    RemoveWorkbook(path);
    wxTheApp->SetTopWindow(previousTop);
    delete frame;
    delete manager;
}
BENCHMARK(BM_OpenWorkbook)->Unit(benchmark::kMillisecond);

// What the workbook spends copying its members: each read from the archive stream into a
// temporary file of its own, closed and removed, as the workbook does before a member reads it.
void BM_CopyWorkbookMembers(benchmark::State& state)
{
    const wxString path = WriteWorkbook();
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state)
    {
        wxFileInputStream file(path);
        wxZipInputStream zip(file);
        for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        {
            wxFile temporary;
            const wxString name = wxFileName::CreateTempFileName("plimsy-bench-member", &temporary);
            {
                wxFileOutputStream output(temporary);
                while (zip.CanRead())
                {
                    zip.Read(buffer.data(), buffer.size());
                    output.Write(buffer.data(), zip.LastRead());
                }
            }
            temporary.Close();
            wxRemoveFile(name);
        }
    }
    RemoveWorkbook(path);
}
BENCHMARK(BM_CopyWorkbookMembers)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double frame = reporter.Time("BM_BuildFrame");
        const double open = reporter.Time("BM_OpenWorkbook");
        const double copy = reporter.Time("BM_CopyWorkbookMembers");
        if (frame >= 0)
            std::printf("frame with its panels %.1f ms (goal 300 ms)\n", frame);
        if (open > 0 && copy >= 0)
            std::printf("20-member workbook %.1f ms (goal 1000 ms); copying the members %.1f ms, %.0f %% of it, "
                        "%.2f ms a member\n",
                        open, copy, 100.0 * copy / open, copy / kMembers);
        delete wxXmlResourceEx::Set(nullptr);
        FreeDefaultDisplayProperties();
    });
}
