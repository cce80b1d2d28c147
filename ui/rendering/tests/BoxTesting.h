#pragma once

// What the box pictures' tests share: a document made through the template with a counted
// undo history, a transform of exactly 10 pixels per view millimetre without pan (so a box
// at (10, 5) mm is at pixel (100, 50)), a logging context, the program's own pin pictures
// registered as resources, and a modal runner that answers the box editors as a user would.

#include "RenderingFixture.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/testing/DocumentFramework.h"
#include "document/testing/RegisteredSnapshots.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktResourceLocator.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/cmdproc.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace box_testing
{
// The resource files in one folder.
class FolderLocator : public ktResourceLocator
{
public:
    explicit FolderLocator(const wxString& folder) : folder_(folder) {}
    wxString Locate(const wxString& name) const override { return name.empty() ? wxString() : folder_ + name; }

private:
    wxString folder_;
};

// The repository's resource folder, where the program's pin pictures are.
inline wxString ResourceFolder()
{
    return wxString(PLIMSY_TEST_DATA) + "/../../../res/";
}

// Answers every dialog through the function, which may change what the dialog holds first.
class AnsweringRunner : public ktModalRunner
{
public:
    explicit AnsweringRunner(std::function<int(wxDialog&)> answer) : answer_(std::move(answer))
    {
        previous_ = SetModalRunner(this);
    }
    ~AnsweringRunner() override { SetModalRunner(previous_); }
    AnsweringRunner(const AnsweringRunner&) = delete;
    AnsweringRunner& operator=(const AnsweringRunner&) = delete;

    int Run(wxDialog& dialog) override
    {
        ++runs;
        return answer_(dialog);
    }

    int runs = 0;

private:
    std::function<int(wxDialog&)> answer_;
    ktModalRunner* previous_ = nullptr;
};

// The targets the recording filed shapes under (the recording's own starting target files an
// empty list).
inline std::set<int> IdsWithShapes(const vnShapeRecorder& recorder)
{
    std::set<int> ids;
    for (const int id : recorder.GetTargetIds())
        if (!recorder.GetTargetBounds(id).IsEmpty())
            ids.insert(id);
    return ids;
}

class BoxDocument : public DocumentFramework
{
protected:
    void SetUp() override
    {
        wxSetAssertHandler(rendering_testing::FailOnAssert);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        InitDefaultDisplayProperties();
        SetShowMarkup(false);
        RegisterResourceLocator(&pins);
        zoom.SetResolution(254, 254);
        document = NewDocument();
        ASSERT_NE(document, nullptr);
        // The history holds the first state, so that the next recorded edit adds one command.
        ktDocEditGuard start(document, "Start");
    }
    void TearDown() override
    {
        CloseAll();
        RegisterResourceLocator(nullptr);
        FreeDefaultDisplayProperties();
    }

    std::size_t StepCount() const { return document->GetCommandProcessor()->GetCommands().GetCount(); }
    wxString LastStepName() const
    {
        wxCommand* current = document->GetCommandProcessor()->GetCurrentCommand();
        return current ? current->GetName() : wxString("(none)");
    }

    template <class Box>
    std::shared_ptr<Box> Added(const std::weak_ptr<ktItem>& result)
    {
        return std::dynamic_pointer_cast<Box>(result.lock());
    }
    std::shared_ptr<ktText> AddText(const wxRealRect& rect, const wxString& text)
    {
        std::weak_ptr<ktItem> result;
        document->AddText(result, rect, text);
        return Added<ktText>(result);
    }
    std::shared_ptr<ktPicture> AddPicture(const wxRealRect& rect, const wxImage& image)
    {
        std::weak_ptr<ktItem> result;
        document->AddPictureFromImage(result, rect, image);
        return Added<ktPicture>(result);
    }
    std::shared_ptr<ktPlotBox> AddPlot(const wxRealRect& rect, std::shared_ptr<ktPlotData> data)
    {
        std::weak_ptr<ktItem> result;
        document->AddPlotBox(result, rect, data);
        return Added<ktPlotBox>(result);
    }
    std::shared_ptr<ktTableBox> AddTable(const wxRealRect& rect, std::shared_ptr<ktTableData> data)
    {
        std::weak_ptr<ktItem> result;
        document->AddTableBox(result, rect, data);
        return Added<ktTableBox>(result);
    }

    CountingSnapshots snapshots;
    FolderLocator pins{ResourceFolder()};
    ktDoc* document = nullptr;
    ktZoom zoom;
    LoggingDC logDC;
    vnDC dc{&logDC};
};
} // namespace box_testing
