#include "ui/testing/UITesting.h"
#include "ui/toolkit/ktPreviewOwner.h"
#include "ui/toolkit/wxPrintPreviewEx.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/print.h>

#include <gtest/gtest.h>

#include <memory>

namespace file_wxPrintPreviewExTest {

namespace
{
// The draw view as the preview sees it.
class CountingView final : public ktPreviewOwner
{
public:
    void MarkForRefresh() override { ++marks; }
    int marks = 0;
};

class OnePagePrintout : public wxPrintout
{
public:
    OnePagePrintout() : wxPrintout("Figure") {}
    bool OnPrintPage(int) override
    {
        GetDC()->DrawText("Figure", 100, 100);
        return true;
    }
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override
    {
        *minPage = *maxPage = *fromPage = *toPage = 1;
    }
};

wxPrintPreviewEx* NewPreview(ktPreviewOwner* view)
{
    wxPrintDialogData data;
    return new wxPrintPreviewEx(new OnePagePrintout, new OnePagePrintout, &data, view);
}

TEST(PrintPreviewExTest, EveryZoomAndTheEndMarkTheView)
{
    CountingView view;
    wxPrintPreviewEx* preview = NewPreview(&view);
    ASSERT_TRUE(preview->IsOk());
    EXPECT_EQ(view.marks, 0);
    preview->SetZoom(100);
    EXPECT_EQ(view.marks, 1);
    EXPECT_EQ(preview->GetZoom(), 100);
    // The same zoom again still marks the view.
    preview->SetZoom(100);
    EXPECT_EQ(view.marks, 2);
    preview->SetZoom(35);
    EXPECT_EQ(preview->GetZoom(), 35);
    EXPECT_EQ(view.marks, 3);
    delete preview;
    EXPECT_EQ(view.marks, 4);
}

TEST(PrintPreviewExTest, ZoomingAndClosingThePreviewWindowMarkTheView)
{
    CountingView view;
    wxPrintPreviewEx* preview = NewPreview(&view);
    auto* frame = new wxPreviewFrame(preview, nullptr, "Preview", wxDefaultPosition, wxSize(600, 500));
    frame->Initialize();
    frame->Show();
    const int afterOpening = view.marks;

    // The control bar's zoom-in button.
    wxPreviewControlBar* bar = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if ((bar = dynamic_cast<wxPreviewControlBar*>(child)))
            break;
    ASSERT_NE(bar, nullptr);
    const int zoom = preview->GetZoom();
    bar->DoZoomIn();
    EXPECT_GT(preview->GetZoom(), zoom);
    EXPECT_EQ(view.marks, afterOpening + 1);

    // The frame, and the preview with it, go at the next idle time.
    frame->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(view.marks, afterOpening + 2);
}

TEST(PrintPreviewExTest, AViewThatWentFirstIsNotMarked)
{
    auto view = std::make_unique<CountingView>();
    wxPrintPreviewEx* preview = NewPreview(view.get());
    preview->SetZoom(50);
    EXPECT_EQ(view->marks, 1);
    view.reset();
    preview->SetZoom(60);
    delete preview;
    // And a preview without a view works as the toolkit's does.
    wxPrintPreviewEx* alone = NewPreview(nullptr);
    alone->SetZoom(80);
    EXPECT_EQ(alone->GetZoom(), 80);
    delete alone;
}
} // namespace

}  // namespace file_wxPrintPreviewExTest
