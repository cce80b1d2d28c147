// "Set Properties" over 500 selected segments through one answer of the display-properties
// dialog, as the view's "EDIT_PROPERTIES" command runs it: the one dialog, the record handed to
// every segment, each segment's visibility condition, the one undo step. Goal: under 100 ms.

#include "document/items/ktLine.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktPropertiesDialogs.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace file_view_properties
{
constexpr int kSegments = 500;
constexpr int kColumns = 26;

// Answers the dialog with a new line colour each time, so that every run changes every segment.
class ColourAnswer : public ktModalRunner
{
public:
    int Run(wxDialog& dialog) override
    {
        auto* properties = dynamic_cast<ktDisplayPropertiesDialog*>(&dialog);
        if (!properties)
            return wxID_CANCEL;
        ++answers;
        properties->EditedRecord(0).SetLineColour(answers % 2 ? wxColour(200, 0, 0) : wxColour(0, 0, 200));
        return wxID_OK;
    }
    int answers = 0;
};

struct Scene : view_benchmark::ViewScene
{
    std::vector<std::shared_ptr<ktItem>> segments;

    Scene()
    {
        if (!view)
            return;
        // 520 points in rows of 26, a segment from each to its right-hand neighbour: 500.
        AddRowFigure(520, kColumns, kSegments, 0);
        struct Segments : ktItemVisitor
        {
            void VisitLineSegment(ktLineSegment&, const std::weak_ptr<ktItem>& handle) override
            {
                found.push_back(handle.lock());
            }
            std::vector<std::shared_ptr<ktItem>> found;
        } collector;
        document->VisitItems(collector, ktDoc::VisitOrder::Storage);
        segments = collector.found;
        document->ClearSelection();
        for (const auto& segment : segments)
            if (segment)
                segment->SetSelected(true);
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void SetPropertiesOfFiveHundredSegments(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view || scene.document->GetSelectionList().size() != kSegments)
    {
        state.SkipWithError("no view or not every segment selected");
        return;
    }
    ColourAnswer answer;
    ktModalRunner* previous = SetModalRunner(&answer);
    wxCommandEvent command(wxEVT_MENU, wxXmlResource::GetXRCID("EDIT_PROPERTIES"));
    for (auto _ : state)
        scene.view->ProcessEvent(command);
    SetModalRunner(previous);
    state.counters["segments"] = static_cast<double>(scene.document->GetSelectionList().size());
}
BENCHMARK(SetPropertiesOfFiveHundredSegments)->Unit(benchmark::kMillisecond);
} // namespace file_view_properties

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double time = reporter.Time("SetPropertiesOfFiveHundredSegments");
        if (time > 0)
            std::printf("Set Properties on %d segments: %.2f ms (goal 100 ms)\n", file_view_properties::kSegments,
                        time);
    });
}
