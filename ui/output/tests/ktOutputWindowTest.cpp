// The output window in a shown test frame, made by the program's maker for a figure document's
// view: result pages for measurements, the pane opened and closed through the view's handler
// (the "VIEW_OUTPUT" commands it runs are recorded), the pages' items selected, relabelled and
// refreshed.

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/RegisteredSnapshots.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/core/KRName.h"
#include "ui/output/ktOutputWindow.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/ScreenRead.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktFramePage.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace file_ktOutputWindowTest
{
class OutputDoc : public ktDoc
{
    wxDECLARE_DYNAMIC_CLASS(OutputDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(OutputDoc, ktDoc);

// Runs the toolkit's loop as the program's main loop runs it, idle time included, until the
// condition holds or a generous deadline passes. Yielding is not enough: the toolkit moves a
// child window on the screen (the canvas giving up half its height to the pane) only from its
// loop's idle time, which a yield leaves out, so a page read back from the screen after
// yields alone could still lie under the canvas.
bool YieldUntil(const std::function<bool()>& condition)
{
    if (condition())
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    wxGUIEventLoop loop;
    bool held = false;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        held = condition();
        if (held || std::chrono::steady_clock::now() > deadline)
            loop.Exit();
    });
    check.Start(10);
    loop.Run();
    check.Stop();
    return held;
}

ktResultSettings Named(const wchar_t* name, bool output)
{
    ktResultSettings settings;
    settings.name = KRName(std::wstring(name));
    settings.output = output;
    return settings;
}

class OutputWindowTest : public testing::Test
{
protected:
    OutputWindowTest() : frame(new TestViewFrame), modes(frame->log)
    {
        InitDefaultDisplayProperties();
        RegisterOutputWindowFactory(&maker);
        manager.SetMaxDocsOpen(100);
        new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "Figure", "Figure view", CLASSINFO(OutputDoc),
                          CLASSINFO(ktDrawView));
    }

    ~OutputWindowTest() override
    {
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
        RegisterOutputWindowFactory(nullptr);
        FreeDefaultDisplayProperties();
    }

    void SetUp() override
    {
        frame->SetSize(wxSize(700, 560));
        frame->Show();
        document = dynamic_cast<OutputDoc*>(manager.CreateDocument("", wxDOC_NEW));
        ASSERT_NE(document, nullptr);
        view = dynamic_cast<ktDrawView*>(document->GetFirstView());
        ASSERT_NE(view, nullptr);
        // What the window asks of the pane, in order: 1 open, 0 close.
        view->Bind(
            wxEVT_MENU, [this](wxCommandEvent& event) { paneRequests.push_back(event.GetInt()); },
            wxXmlResource::GetXRCID("VIEW_OUTPUT"));
        a = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0)).lock();
        b = document->AddPoint(s_point(1.0, 2.0), KRReal(0.0)).lock();
        c = document->AddPoint(s_point(4.0, 6.0), KRReal(0.0)).lock();
        ASSERT_TRUE(a && b && c);
    }

    ktOutputWindow* Output() const { return dynamic_cast<ktOutputWindow*>(view->GetOutputWindow()); }

    std::shared_ptr<ktItem> Distance(const std::shared_ptr<ktItem>& from, const std::shared_ptr<ktItem>& to,
                                     ktValueMode mode, const ktResultSettings& settings)
    {
        std::shared_ptr<ktItem> made = document->AddDistanceMeasure(from, to, mode, nullptr, &settings, false).lock();
        EXPECT_TRUE(made);
        // The document's refresh starts the evaluation; its answer arrives as an event.
        document->UpdateSymbolicResults(false);
        if (made)
        {
            EXPECT_TRUE(YieldUntil([&] {
                ktResult result;
                made->GetDisplayResult(result, 0);
                return result.status == ktResultStatus::Complete;
            })) << "the measurement's result never completed";
        }
        return made;
    }

    // A paint of the canvas, as the toolkit runs it.
    void Paint()
    {
        view->GetCanvas()->Refresh(false);
        view->GetCanvas()->Update();
        wxTheApp->Yield(true);
    }

    void Refresh(const std::shared_ptr<ktItem>& item)
    {
        for (int index = 0; index < item->GetResultCount(); ++index)
            Output()->RefreshEntry(item, index);
    }

    void SetOutput(const std::shared_ptr<ktItem>& item, bool output)
    {
        ktResultSettings settings;
        ASSERT_TRUE(item->GetResultSettings(settings, 0));
        settings.SetShowInOutput(output);
        ASSERT_TRUE(item->SetResultSettings(settings, 0));
    }

    // The user's click on the close button of the page's tab, as the notebook reports it.
    void CloseByUser(size_t page)
    {
        wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, Output()->GetId());
        close.SetSelection(static_cast<int>(page));
        close.SetEventObject(Output());
        Output()->GetEventHandler()->ProcessEvent(close);
        wxTheApp->Yield(true);
    }

    std::vector<std::shared_ptr<ktItem>> Selected() const
    {
        std::vector<std::shared_ptr<ktItem>> selected;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (item->IsSelected())
                selected.push_back(item);
        return selected;
    }

    TemporaryConfig config;
    CountingSnapshots snapshots;
    TestViewFrame* frame;
    RecordingModeFactory modes;
    ktOutputWindowMaker maker;
    wxDocManagerEx manager;
    OutputDoc* document = nullptr;
    ktDrawView* view = nullptr;
    std::shared_ptr<ktItem> a, b, c;
    std::vector<int> paneRequests;
};

TEST_F(OutputWindowTest, TheViewGetsAnEmptyNotebookBelowItsCanvas)
{
    ktOutputWindow* output = Output();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetId(), wxXmlResource::GetXRCID("VIEW_OUTPUT_NOTEBOOK"));
    EXPECT_EQ(output->GetParent(), view->GetFramePage());
    EXPECT_EQ(output->GetPageCount(), 0u);
    // Painting a figure without results asks nothing of the pane.
    Paint();
    EXPECT_EQ(output->GetPageCount(), 0u);
    EXPECT_TRUE(paneRequests.empty());
}

// The user's road: a symbolic distance sent to the output window is painted, and its page
// shows the exact value and its number, sqrt(1 + 4) and 5 for the two segments.
TEST_F(OutputWindowTest, APaintGivesAMeasurementSentHereAPageWithItsExactValueAndNumber)
{
    const auto d = Distance(a, b, ktValueMode::Symbolic, Named(L"d", true));
    ASSERT_TRUE(d);
    Paint();
    ktOutputWindow* output = Output();
    ASSERT_EQ(output->GetPageCount(), 1u);
    ktResultPage* page = output->FindResultPage(d, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(output->GetPageText(0), "d");
    double number = 0;
    ASSERT_TRUE(page->GetNumberText().ToCDouble(&number)) << page->GetNumberText();
    EXPECT_NEAR(number, std::sqrt(5.0), 1e-9);
    // The exact value is not its rounded number.
    EXPECT_FALSE(page->GetExpressionText().empty());
    EXPECT_EQ(page->GetExpressionText().Find("2.236"), wxNOT_FOUND) << page->GetExpressionText();
    // The first page opened the pane, once, however often the figure is painted.
    Paint();
    EXPECT_EQ(paneRequests, std::vector<int>{1});
    EXPECT_EQ(output->GetPageCount(), 1u);

    const auto e = Distance(b, c, ktValueMode::Symbolic, Named(L"e", true));
    Paint();
    ASSERT_EQ(output->GetPageCount(), 2u);
    ASSERT_NE(output->FindResultPage(e, 0), nullptr);
    ASSERT_TRUE(output->FindResultPage(e, 0)->GetNumberText().ToCDouble(&number));
    EXPECT_NEAR(number, 5.0, 1e-12);
    EXPECT_EQ(paneRequests, std::vector<int>{1});
}

// What the page shows on the screen: the pane opened below the canvas as the view will open
// it, the page read back from the screen. Its ink lies in the two lines at its top-left margin.
TEST_F(OutputWindowTest, APageDrawsTheResultAndItsNumberOnTheScreen)
{
    const auto d = Distance(b, c, ktValueMode::Symbolic, Named(L"d", true));
    Refresh(d);
    ktOutputWindow* output = Output();
    ASSERT_EQ(output->GetPageCount(), 1u);
    ktFramePage* framePage = view->GetFramePage();
    framePage->SplitHorizontally(view->GetCanvas(), output);
    framePage->SetSashPosition(framePage->GetClientSize().y / 2);
    framePage->UpdateSize();
    // On the tests' virtual X server, which runs no window manager, the toolkit leaves a frame
    // that has been shown a while (after an earlier test's frame in the same process) with the
    // layout it was first shown with: the split is right in the window's own sizes, but the
    // screen keeps the canvas over the pane until the frame is shown again.
    frame->Hide();
    frame->Show();
    output->UpdateOnIdle();
    ktResultPage* page = output->FindResultPage(d, 0);
    ASSERT_NE(page, nullptr);
    // The exact value comes from a background evaluation; the page shows it once it has come.
    ASSERT_TRUE(YieldUntil([&] {
        output->UpdateOnIdle();
        return page->GetResult().status == ktResultStatus::Complete;
    }));
    // The canvas gives up half its height (its first size is no minimum), and the notebook
    // sizes its page once the split has reached it.
    output->SendSizeEvent();
    ASSERT_TRUE(YieldUntil([&] { return page->GetClientSize().y > 60; })) << page->GetClientSize().y;
    page->Refresh();
    page->Update();
    wxTheApp->Yield(true);

    // Read back from the screen, where the user sees it, until the page's paint has reached
    // the screen (the X server shows it a little after the toolkit has drawn it).
    const wxRect rect = page->GetScreenRect();
    ASSERT_GT(rect.width, 100);
    wxImage image;
    int ink = 0;
    int paper = 0;
    const auto readBack = [&] {
        page->Refresh();
        page->Update();
        image = ReadScreen(rect);
        if (!image.IsOk())
            return false;
        ink = 0;
        paper = 0;
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x)
            {
                const int red = image.GetRed(x, y), green = image.GetGreen(x, y), blue = image.GetBlue(x, y);
                ink += red < 128 && green < 128 && blue < 128;
                paper += red == 255 && green == 255 && blue == 255;
            }
        return ink > 50;
    };
    YieldUntil(readBack);
    const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR");
    if (folder && image.IsOk())
        image.SaveFile(wxString(folder) + "/output-page.png", wxBITMAP_TYPE_PNG);
    // Text on a white page: some ink, mostly paper.
    EXPECT_GT(ink, 50) << "the page drew nothing";
    EXPECT_GT(paper, rect.width * rect.height / 2) << "the page is not a white page with text on it";
}

TEST_F(OutputWindowTest, OnlyResultsTheirSettingsSendHereGetAPage)
{
    struct Case
    {
        const char* what;
        ktValueMode mode;
        bool output;
        std::size_t pages;
    };
    const Case cases[] = {
        {"symbolic, sent to the output", ktValueMode::Symbolic, true, 1},
        {"symbolic, shown in the figure only", ktValueMode::Symbolic, false, 0},
        {"real, sent to the output", ktValueMode::Real, true, 1},
        {"real, shown in the figure only", ktValueMode::Real, false, 0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        paneRequests.clear();
        std::shared_ptr<ktItem> d = Distance(a, c, k.mode, Named(L"d", k.output));
        ASSERT_TRUE(d);
        Refresh(d);
        EXPECT_EQ(Output()->GetPageCount(), k.pages);
        EXPECT_EQ(paneRequests, k.pages ? std::vector<int>{1} : std::vector<int>{});
        document->RemoveItem(d);
        d.reset();
        Output()->UpdateOnIdle();
        EXPECT_EQ(Output()->GetPageCount(), 0u);
        EXPECT_EQ(paneRequests, k.pages ? (std::vector<int>{1, 0}) : std::vector<int>{});
    }
}

TEST_F(OutputWindowTest, ThePaneClosesOnlyWhenTheLastPageGoes)
{
    const auto d = Distance(a, b, ktValueMode::Symbolic, Named(L"d", true));
    std::shared_ptr<ktItem> e = Distance(b, c, ktValueMode::Symbolic, Named(L"e", true));
    Refresh(d);
    Refresh(e);
    ASSERT_EQ(Output()->GetPageCount(), 2u);
    EXPECT_EQ(paneRequests, std::vector<int>{1});

    // Turned off for the output window: its page goes; one is left, the pane stays.
    SetOutput(d, false);
    Refresh(d);
    EXPECT_EQ(Output()->GetPageCount(), 1u);
    EXPECT_EQ(Output()->FindResultPage(d, 0), nullptr);
    EXPECT_EQ(paneRequests, std::vector<int>{1});

    // The item of the last page is deleted: the idle update drops its page and closes the pane.
    document->RemoveItem(e);
    e.reset();
    Output()->UpdateOnIdle();
    EXPECT_EQ(Output()->GetPageCount(), 0u);
    EXPECT_EQ(paneRequests, (std::vector<int>{1, 0}));
    // Nothing more to close.
    Output()->UpdateOnIdle();
    Refresh(d);
    EXPECT_EQ(paneRequests, (std::vector<int>{1, 0}));
}

TEST_F(OutputWindowTest, APageTheUserClosesStaysClosedUntilItsResultIsSentHereAgain)
{
    const auto d = Distance(a, b, ktValueMode::Symbolic, Named(L"d", true));
    Refresh(d);
    ASSERT_EQ(Output()->GetPageCount(), 1u);

    CloseByUser(0);
    EXPECT_EQ(Output()->GetPageCount(), 0u);
    EXPECT_EQ(paneRequests, (std::vector<int>{1, 0}));
    // The next paint does not bring it back...
    Paint();
    EXPECT_EQ(Output()->GetPageCount(), 0u);
    // ... but turning the output off and on again does.
    SetOutput(d, false);
    Refresh(d);
    SetOutput(d, true);
    Refresh(d);
    EXPECT_EQ(Output()->GetPageCount(), 1u);
    EXPECT_EQ(paneRequests, (std::vector<int>{1, 0, 1}));

    // While the pages are locked the user cannot close one.
    Output()->SetPageLock(true);
    CloseByUser(0);
    EXPECT_EQ(Output()->GetPageCount(), 1u);
    EXPECT_EQ(paneRequests, (std::vector<int>{1, 0, 1}));
}

TEST_F(OutputWindowTest, SelectingAResultPageFrontsItWithoutTouchingTheSelection)
{
    ktOutputWindow* output = Output();
    // An empty window: nothing happens.
    output->SelectResultPage(a, 0);
    EXPECT_EQ(output->GetSelection(), wxNOT_FOUND);

    const auto d = Distance(a, b, ktValueMode::Symbolic, Named(L"d", true));
    const auto e = Distance(b, c, ktValueMode::Symbolic, Named(L"e", true));
    Refresh(d);
    Refresh(e);
    ASSERT_EQ(output->GetPageCount(), 2u);
    const int first = output->GetPageIndex(output->FindResultPage(d, 0));
    const int second = output->GetPageIndex(output->FindResultPage(e, 0));
    document->ClearSelection();

    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        int index;
        int expected;
    };
    const Case cases[] = {
        {"the first result's page", d, 0, first},
        {"the second result's page", e, 0, second},
        {"a result index without page changes nothing", d, 1, second},
        {"an item without page changes nothing", a, 0, second},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        output->SelectResultPage(k.item, k.index);
        EXPECT_EQ(output->GetSelection(), k.expected);
        EXPECT_TRUE(Selected().empty());
    }
}

TEST_F(OutputWindowTest, PickingAPageOrClickingIntoItSelectsItsItem)
{
    const auto d = Distance(a, b, ktValueMode::Symbolic, Named(L"d", true));
    const auto e = Distance(b, c, ktValueMode::Symbolic, Named(L"e", true));
    Refresh(d);
    Refresh(e);
    ktOutputWindow* output = Output();
    ASSERT_EQ(output->GetPageCount(), 2u);

    // The user picks the first tab.
    a->SetSelected(true);
    output->SetSelection(static_cast<size_t>(output->GetPageIndex(output->FindResultPage(d, 0))));
    EXPECT_EQ(Selected(), std::vector<std::shared_ptr<ktItem>>{d});

    // A click into the page of an item that is not selected selects it.
    document->ClearSelection();
    ktResultPage* page = output->FindResultPage(e, 0);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(page);
    page->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(Selected(), std::vector<std::shared_ptr<ktItem>>{e});
    // With the item selected already the click leaves the selection as it is.
    b->SetSelected(true);
    page->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(Selected().size(), 2u);
}

TEST_F(OutputWindowTest, RelabellingAndRefreshingFollowTheResult)
{
    const auto d = Distance(a, b, ktValueMode::Symbolic, Named(L"d", true));
    Refresh(d);
    ktOutputWindow* output = Output();
    ASSERT_EQ(output->GetPageCount(), 1u);
    ASSERT_EQ(output->GetPageText(0), "d");

    ASSERT_TRUE(document->RenameOutput(d, "r", 0, false));
    view->RelabelOutput(d);
    EXPECT_EQ(output->GetPageText(0), "r");
    EXPECT_EQ(output->FindResultPage(d, 0)->GetResult().name.AsString(), L"r");

    // A result whose value changes is shown anew by the next refresh.
    ktResult before = output->FindResultPage(d, 0)->GetResult();
    ktResult changed;
    d->GetDisplayResult(changed, 0);
    EXPECT_EQ(changed.GetValue().GetSerial(), before.GetValue().GetSerial());
    EXPECT_FALSE(output->FindResultPage(d, 0)->SetResult(changed));
    changed.status = ktResultStatus::Pending;
    EXPECT_TRUE(output->FindResultPage(d, 0)->SetResult(changed));
    EXPECT_TRUE(output->FindResultPage(d, 0)->NeedsLayOut());
    output->UpdateOnIdle();
    EXPECT_FALSE(output->FindResultPage(d, 0)->NeedsLayOut());
    Refresh(d);
    EXPECT_EQ(output->FindResultPage(d, 0)->GetResult().status, ktResultStatus::Complete);
}

// The program's angle mode decides how a result's functions of angles are laid out: a change of
// mode lays the page out again at the next refresh, though the result is the same.
TEST_F(OutputWindowTest, AChangeOfTheAngleModeLaysThePageOutAgain)
{
    const auto d = Distance(a, b, ktValueMode::Symbolic, Named(L"d", true));
    Refresh(d);
    ktOutputWindow* output = Output();
    ASSERT_EQ(output->GetPageCount(), 1u);
    ktResultPage* page = output->FindResultPage(d, 0);
    output->UpdateOnIdle();
    ASSERT_FALSE(page->NeedsLayOut());
    Refresh(d);
    EXPECT_FALSE(page->NeedsLayOut()) << "a refresh that changed nothing laid the page out again";

    const int mode = GetDefaultAngleMode();
    SetDefaultAngleMode(mode == 1 ? 0 : 1);
    Refresh(d);
    EXPECT_TRUE(page->NeedsLayOut());
    output->UpdateOnIdle();
    SetDefaultAngleMode(mode);
    Refresh(d);
    EXPECT_TRUE(page->NeedsLayOut());
}
} // namespace file_ktOutputWindowTest
