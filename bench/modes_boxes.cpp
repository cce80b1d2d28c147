// Placing a 4000 x 3000 photograph with the picture tool in a drawing view over a 1280 x 1024
// canvas: the tool is chosen, a box is dragged, the file dialog (answered through the dialog
// seam) names the photo, and the picture box is made in one step. The picture store decodes
// the file once: later placements of the same file share the decoded picture (the counters
// give the store's entries and whether every box shows the one picture). Goals: each repaint
// of the figure with the photo placed under 16.7 ms (60 Hz); the placement itself reads the
// file and hashes its data each time, which is reported, not held to a goal.

#include "document/items/ktImageManager.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "ui/modes/ktBoxModes.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <memory>
#include <set>
#include <vector>

namespace file_modes_boxes
{
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

// Answers the file dialog with the photo's path, as a user picking it would.
class PhotoChooser : public ktModalRunner
{
public:
    explicit PhotoChooser(const wxString& path) : path_(path) { previous_ = SetModalRunner(this); }
    ~PhotoChooser() override { SetModalRunner(previous_); }
    PhotoChooser(const PhotoChooser&) = delete;
    PhotoChooser& operator=(const PhotoChooser&) = delete;

    int Run(wxDialog& dialog) override
    {
        auto* file = dynamic_cast<wxFileDialog*>(&dialog);
        if (!file)
            return wxID_CANCEL;
        file->SetPath(path_);
        for (int k = 0; k < 100000 && file->GetPath() != path_; ++k)
            wxTheApp->Yield(true);
        return wxID_OK;
    }

private:
    wxString path_;
    ktModalRunner* previous_ = nullptr;
};

struct Scene : view_benchmark::ViewScene
{
    wxString path;
    std::unique_ptr<PhotoChooser> chooser;
    bool written = false;

    Scene()
    {
        if (!view)
            return;
        StartModes();
        frame->Show();
        view->ReturnToSelectMode();
        // A photograph's worth of detail: smooth gradients with a fine pattern, as JPEG.
        wxImage photo(kPhotoWidth, kPhotoHeight);
        unsigned char* rgb = photo.GetData();
        for (int y = 0; y < kPhotoHeight; ++y)
            for (int x = 0; x < kPhotoWidth; ++x, rgb += 3)
            {
                rgb[0] = static_cast<unsigned char>((x * 255) / kPhotoWidth);
                rgb[1] = static_cast<unsigned char>((y * 255) / kPhotoHeight);
                rgb[2] = static_cast<unsigned char>(((x ^ y) & 31) * 8);
            }
        path = wxFileName(wxFileName::GetTempDir(), wxString::Format("plimsy-bench-photo-%lu.jpg", wxGetProcessId()))
                   .GetFullPath();
        written = photo.SaveFile(path, wxBITMAP_TYPE_JPEG);
        chooser = std::make_unique<PhotoChooser>(path);
    }

    void Mouse(wxEventType type, const wxPoint& at, bool left)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(left);
        event.SetEventObject(view->GetCanvas());
        view->GetCanvas()->GetEventHandler()->ProcessEvent(event);
    }

    // The picture tool chosen and a 600 x 450 box dragged.
    void Place()
    {
        view->SetMode(GetModeFactory().CreateToolMode(*view, ktDrawView::PictureMode::Kind));
        Mouse(wxEVT_LEFT_DOWN, wxPoint(200, 150), true);
        Mouse(wxEVT_MOTION, wxPoint(500, 380), true);
        Mouse(wxEVT_MOTION, wxPoint(800, 600), true);
        Mouse(wxEVT_LEFT_UP, wxPoint(800, 600), false);
    }

    std::vector<std::shared_ptr<ktPicture>> Pictures() const
    {
        std::vector<std::shared_ptr<ktPicture>> found;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (auto picture = std::dynamic_pointer_cast<ktPicture>(item))
                found.push_back(picture);
        return found;
    }
};

Scene* Ready(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (scene && !scene->written)
    {
        state.SkipWithError("the photo could not be written");
        return nullptr;
    }
    return scene;
}

// One placement: tool, drag, dialog, file read and hashed, box made; the figure is emptied
// between placements outside the timing.
void PlacePhotoWithThePictureTool(benchmark::State& state)
{
    Scene* scene = Ready(state);
    if (!scene)
        return;
    std::set<const wxImageEx*> decoded;
    for (auto _ : state)
    {
        scene->Place();
        state.PauseTiming();
        for (const auto& picture : scene->Pictures())
            decoded.insert(picture->GetImage().get());
        scene->document->GetItemSet()->Clear();
        state.ResumeTiming();
    }
    state.counters["store_entries"] = static_cast<double>(ktImageManager::GetInstance()->GetCount());
    state.counters["decoded_pictures"] = static_cast<double>(decoded.size());
}
BENCHMARK(PlacePhotoWithThePictureTool)->Unit(benchmark::kMillisecond)->Iterations(8);

// The repaint of the canvas with the photo placed (goal: under 16.7 ms).
void RepaintWithThePhotoPlaced(benchmark::State& state)
{
    Scene* scene = Ready(state);
    if (!scene)
        return;
    if (scene->Pictures().empty())
        scene->Place();
    if (scene->Pictures().size() != 1)
    {
        state.SkipWithError("no picture was placed");
        return;
    }
    scene->Paint();
    for (auto _ : state)
        scene->Paint();
    state.counters["store_entries"] = static_cast<double>(ktImageManager::GetInstance()->GetCount());
}
BENCHMARK(RepaintWithThePhotoPlaced)->Unit(benchmark::kMillisecond);
} // namespace file_modes_boxes

TOOLKIT_BENCHMARK_MAIN()
