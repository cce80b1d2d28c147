// One save of a figure of 200 items into the user's figure library as the save dialog's Save
// makes it, with "Submit" ticked: the fitted 688 x 585 PNG and its half and quarter copies, the
// document file, the metafile and the EPS file, the clipboard form, the base64 of each, the
// local insert and the form body built once and posted to a peer on 127.0.0.1 (goal: under
// 2 s). Beside it the document's save and the fitted picture alone; the summary prints the
// dialog's share. Needs a display: run under cmake/with-xvfb.

#include "ViewScene.h"
#include "ToolkitBenchmark.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktUserNotifier.h"
#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/testing/ToolRunner.h"
#include "gallery/store/ktRepositoryHTTPConnection.h"
#include "gallery/testing/GalleryFixture.h"
#include "gallery/testing/GalleryPeer.h"
#include "gallery/ui/ktSaveFigureToDBDialog.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktDrawView.h"

#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using view_benchmark::ViewScene;

// Every message answered at once, questions with Yes.
class QuietNotifier : public ktUserNotifier
{
public:
    int ShowMessage(const wxString& message, const wxString&, long style) override
    {
        last = message;
        return (style & wxYES_NO) ? wxYES : wxOK;
    }
    void BeginBusy() override {}
    void EndBusy() override {}
    wxString last;
};

// The user's part of the dialog: a new name each time (so no replace question), a header and
// a footer, "Submit" ticked, then Save.
class FillingUser : public ktModalRunner
{
public:
    int Run(wxDialog& dialog) override
    {
        auto& save = dynamic_cast<ktSaveFigureToDBDialog&>(dialog);
        save.titleText->SetValue(wxString::Format("Figure %d", ++saves));
        save.headerText->SetValue("A figure of the benchmark");
        save.footerText->SetValue("Two hundred items");
        save.submitCheckBox->SetValue(true);
        return wxID_OK;
    }
    int saves = 0;
};

// The figure in its view, the real file format, the dialog's layouts, the user's library (below
// a home of the benchmark's own) and the gallery service's peer.
struct SaveScene : ViewScene
{
    GalleryFile library;
    tooltesting::TemporaryFolder home;
    tooltesting::TemporaryFolder scratch;
    ktDocIO io;
    GalleryPeer peer;
    QuietNotifier notifier;
    FillingUser user;
    std::size_t items = 0;
    bool ready = false;

    SaveScene()
    {
        if (!view)
            return;
        InitDefaultDisplayProperties();
        RegisterSnapshotIO(&io);
        RegisterFileReader(&io);
        RegisterFileWriter(&io);
        RegisterUserNotifier(&notifier);
        SetModalRunner(&user);
        SetUseResourceArchive(false);
        SetProgramDir(PLIMSY_RESOURCE_DIR "/../");
        wxXmlResourceEx* resource = wxXmlResourceEx::Get();
        resource->InitAllHandlers();
        const bool layouts = resource->Load(PLIMSY_RESOURCE_DIR "/kt_figure_export_dialog.xrc") &&
                             resource->Load(PLIMSY_RESOURCE_DIR "/kt_symbol_notebook.xrc");
        // The user's library path (below HOME) leads to the benchmark's library file.
        setenv("HOME", home.Path().string().c_str(), 1);
        std::filesystem::create_directories(home.Path() / ".local/share");
        std::filesystem::create_directory_symlink(library.Folder(), home.Path() / ".local/share/Plimsy");
        library.Execute("INSERT INTO categories (id, name, parentId, fullPath) VALUES (1, 'Shapes', 0, '/');");
        peer.AnswerXml(std::string(ktSaveFigureToDBDialog::kSubmitPath) + "1", ktSaveFigureToDBDialog::kInsertSucceeded);
        GetConfig(true)->Write(ktRepositoryHTTPConnection::kGalleryBaseUrlKey, wxString::FromUTF8(peer.BaseUrl()));
        // 66 points in rows of 11, 58 segments and 8 distance constraints: with the points'
        // labels and the constraints' values, 200 items.
        AddRowFigure(66, 11, 58, 8);
        items = document->GetItemSet()->GetCount();
        ready = layouts;
    }

    wxString ScratchFile(const char* name) const { return wxString::FromUTF8((scratch.Path() / name).string()); }
};

// The scene once a benchmark has made it: taken down after the runs, while the toolkit is
// still up, so that its library, home and files do not outlive the program.
SaveScene* madeScene = nullptr;

SaveScene* Ready(benchmark::State& state)
{
    SaveScene* scene = view_benchmark::ReadyScene<SaveScene>(state);
    madeScene = &view_benchmark::SharedScene<SaveScene>();
    if (scene && !scene->ready)
    {
        state.SkipWithError("the dialog's layouts were not loaded");
        return nullptr;
    }
    return scene;
}

void Save_FigureOf200Items(benchmark::State& state)
{
    SaveScene* scene = Ready(state);
    if (!scene)
        return;
    for (auto _ : state)
    {
        ktSaveFigureToDBDialog dialog(scene->view);
        if (!dialog.Run() || !dialog.savedLocally)
            state.SkipWithError("the figure was not saved");
    }
    state.counters["items"] = static_cast<double>(scene->items);
    if (scene->notifier.last != "Figure successfully saved to local figure gallery")
        state.SkipWithError("the save did not end with its message");
}
BENCHMARK(Save_FigureOf200Items)->Unit(benchmark::kMillisecond);

void Save_DocumentFileAlone(benchmark::State& state)
{
    SaveScene* scene = Ready(state);
    if (!scene)
        return;
    const wxString path = scene->ScratchFile("alone.pz");
    for (auto _ : state)
        if (!scene->document->OnSaveDocument(path))
            state.SkipWithError("the document was not saved");
}
BENCHMARK(Save_DocumentFileAlone)->Unit(benchmark::kMillisecond);

void Save_FittedPictureAlone(benchmark::State& state)
{
    SaveScene* scene = Ready(state);
    if (!scene)
        return;
    const wxString path = scene->ScratchFile("alone.png");
    for (auto _ : state)
        if (!scene->view->ExportBitmapFitted(path, ktSaveFigureToDBDialog::kMaxPictureWidth,
                                             ktSaveFigureToDBDialog::kMaxPictureHeight, ktDrawView::BitmapPng, nullptr))
            state.SkipWithError("the picture was not written");
}
BENCHMARK(Save_FittedPictureAlone)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double whole = reporter.Time("Save_FigureOf200Items");
        const double document = reporter.Time("Save_DocumentFileAlone");
        const double picture = reporter.Time("Save_FittedPictureAlone");
        if (whole > 0 && document > 0 && picture > 0)
            std::printf("One save of a figure of 200 items: %.0f ms in all (goal 2000); the document's save %.0f%%, "
                        "the fitted picture %.0f%%, the rest of the dialog's save %.0f%%\n",
                        whole, 100.0 * document / whole, 100.0 * picture / whole,
                        100.0 * (whole - document - picture) / whole);
        if (madeScene)
        {
            SetModalRunner(nullptr);
            RegisterUserNotifier(nullptr);
            RegisterFileWriter(nullptr);
            RegisterFileReader(nullptr);
            RegisterSnapshotIO(nullptr);
            delete madeScene;
        }
    });
}
