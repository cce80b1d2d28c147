#include "ui/testing/UITesting.h"
#include "ui/toolkit/wxOutBar.h"
#include "ui/toolkit/wxOutBarItemEx.h"
#include "ui/toolkit/wxOutbarDialog.h"
#include "ui/toolkit/wxOutbarPanel.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace file_wxOutBarTest {

namespace
{
const wxColour kLightBlue(169, 209, 255);

// A 40 x 40 disc of the colour; the corners are transparent through a mask when masked.
wxBitmap* Disc(const wxColour& colour, bool masked = true)
{
    wxImage image(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const bool inside = (x - 20) * (x - 20) + (y - 20) * (y - 20) <= 19 * 19;
            const wxColour pixel = inside ? colour : wxColour(255, 0, 255);
            image.SetRGB(x, y, pixel.Red(), pixel.Green(), pixel.Blue());
        }
    if (masked)
        image.SetMaskColour(255, 0, 255);
    return new wxBitmap(image);
}

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Whether any pixel of the rectangle is dark (caption text).
bool HasInk(const wxImage& image, const wxRect& rect)
{
    for (int y = rect.y; y < rect.GetBottom() + 1 && y < image.GetHeight(); ++y)
        for (int x = rect.x; x < rect.GetRight() + 1 && x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 300)
                return true;
    return false;
}

void Click(wxWindow& item)
{
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(&item);
    press.SetId(item.GetId());
    item.GetEventHandler()->ProcessEvent(press);
}

void Press(wxDialog& dialog, wxWindowID id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(click);
}

class RecordingPage : public wxOutbarPanel
{
public:
    explicit RecordingPage(wxWindow* parent) : wxOutbarPanel(parent, wxID_ANY) {}
    void Apply() override { ++applied; }
    void ShowHelp() override { ++helped; }
    int applied = 0;
    int helped = 0;
};

// A settings dialog as subsystem 21 builds one: one page and one bitmap item per title.
class SettingsDialog : public wxOutbarDialog
{
public:
    struct Page
    {
        wxString title;
        wxWindowID id;  // of the item; a page exists only for identifiers 6000 to 6015
    };

    explicit SettingsDialog(const std::vector<Page>& pages, long flags = wxOUTBAR_APPLY_BUTTON | wxOUTBAR_HELP_BUTTON)
        : wxOutbarDialog(nullptr, wxID_ANY, "Settings", wxSize(360, 220), flags)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        pageArea_->SetSizer(sizer);
        const wxColour colours[] = {wxColour(220, 60, 40), wxColour(40, 150, 70), wxColour(50, 90, 200)};
        for (std::size_t n = 0; n < pages.size(); ++n)
        {
            const int i = pages[n].id - kFirstItemId;
            if (i >= 0 && i < kMaxPages)
            {
                auto* page = new RecordingPage(pageArea_);
                new wxStaticText(page, wxID_ANY, "Settings of " + pages[n].title, wxPoint(10, 10));
                sizer->Add(page, 1, wxEXPAND);
                page->Show(i == 0);
                pages_[i] = page;
                titles_[i] = pages[n].title;
            }
            bar_->AddItem(new wxOutBarItemEx(bar_, pages[n].id, wxDefaultPosition, wxDefaultSize,
                                             Disc(colours[n % 3]), pages[n].title));
        }
        Fit();
    }

    void FinishSetUp(const wxString& first)
    {
        setUp_ = true;
        SelectPageByName(first);
    }

    wxOutBar& Bar() { return *bar_; }
    wxOutBarItem& Item(wxWindowID id) { return *dynamic_cast<wxOutBarItem*>(bar_->FindWindow(id)); }
    RecordingPage* PageAt(int i) { return static_cast<RecordingPage*>(pages_[i]); }
    wxString Headline() const { return headline_->GetLabel(); }
};

const std::vector<SettingsDialog::Page> kThreePages = {{"General", 6000}, {"Colours", 6001}, {"Fonts", 6002}};

// Counts the choice events that items send to the bar.
int* CountSent(wxOutBar& bar)
{
    auto* count = new int(0);
    bar.Bind(wxEVT_CHOICE, [count](wxCommandEvent& event) {
        ++*count;
        event.Skip();
    });
    return count;
}

TEST(OutBarItemTest, TheCaptionIsCentredButNeverLeftOfZeroOrAboveFifty)
{
    struct Case
    {
        wxSize extent;
        wxPoint origin;
    };
    const Case cases[] = {
        {{50, 14}, {27, 53}}, {{0, 0}, {52, 60}},    {{104, 20}, {0, 50}},  {{103, 19}, {0, 50}},
        {{105, 14}, {0, 53}}, {{300, 14}, {0, 53}},  {{50, 21}, {27, 50}},  {{50, 60}, {27, 50}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(wxString::Format("%d x %d", test.extent.x, test.extent.y).utf8_string());
        EXPECT_EQ(wxOutBarItem::LabelOrigin(test.extent), test.origin);
    }
}

TEST(OutBarItemTest, AWideCaptionStartsAtTheLeftEdgeAndAShortOneIsCentred)
{
    wxFrame frame(nullptr, wxID_ANY, "Bar");
    auto* bar = new wxOutBar;
    ASSERT_TRUE(bar->Create(&frame, wxID_ANY));
    auto* wide = new wxOutBarItemEx(bar, 6000, wxDefaultPosition, wxDefaultSize, nullptr,
                                    "A caption far wider than the item");
    auto* narrow = new wxOutBarItemEx(bar, 6001, wxDefaultPosition, wxDefaultSize, nullptr, "I");
    EXPECT_EQ(wide->GetSize(), wxSize(120, 70));
    EXPECT_EQ(wide->GetName(), "A caption far wider than the item");
    EXPECT_EQ(wide->GetLabel(), "A caption far wider than the item");
    wide->Render();
    narrow->Render();
    const wxImage wideFace = wide->GetFace().ConvertToImage();
    const wxImage narrowFace = narrow->GetFace().ConvertToImage();
    EXPECT_TRUE(HasInk(wideFace, wxRect(0, 50, 3, 20)));
    EXPECT_FALSE(HasInk(narrowFace, wxRect(0, 0, 45, 70)));
    EXPECT_TRUE(HasInk(narrowFace, wxRect(45, 50, 20, 20)));
    // Nothing drawn where the empty icon sits, and nothing above the caption.
    EXPECT_FALSE(HasInk(wideFace, wxRect(0, 0, 120, 50)));
}

TEST(OutBarTest, ItemsAreSelectedAsTheyAreAddedAndTenScrollOverSevenHundredPixels)
{
    wxFrame frame(nullptr, wxID_ANY, "Bar", wxDefaultPosition, wxSize(300, 300));
    auto* bar = new wxOutBar;
    ASSERT_TRUE(bar->Create(&frame, wxID_ANY));
    EXPECT_EQ(bar->GetName(), "panel");
    EXPECT_EQ(bar->GetSize().GetWidth(), 120);
    EXPECT_EQ(bar->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(bar->GetSelection(), nullptr);
    std::vector<wxOutBarItem*> items;
    for (int i = 0; i < 10; ++i)
    {
        items.push_back(new wxOutBarItemEx(bar, 6000 + i, wxDefaultPosition, wxDefaultSize, nullptr,
                                           wxString::Format("Page %d", i)));
        bar->AddItem(items.back());
        EXPECT_EQ(bar->GetSelection(), items.back());
        for (wxOutBarItem* item : items)
            EXPECT_EQ(item->IsSelected(), item == items.back());
    }
    EXPECT_EQ(bar->GetItemCount(), 10);
    EXPECT_EQ(bar->GetVirtualSize().GetHeight(), 700);
    int perUnitX = -1, perUnitY = -1;
    bar->GetScrollPixelsPerUnit(&perUnitX, &perUnitY);
    EXPECT_EQ(perUnitX, 0);
    EXPECT_EQ(perUnitY, 1);
    EXPECT_EQ(bar->GetViewStart(), wxPoint(0, 0));

    EXPECT_TRUE(bar->SelectByName("Page 3"));
    EXPECT_EQ(bar->GetSelection(), items[3]);
    EXPECT_FALSE(items[9]->IsSelected());
    EXPECT_FALSE(bar->SelectByName("Page 30"));
    // The bar's own name is no item's.
    EXPECT_FALSE(bar->SelectByName("panel"));
    EXPECT_EQ(bar->GetSelection(), items[3]);

    // A destroyed selection is forgotten, not left dangling.
    items[3]->Destroy();
    EXPECT_EQ(bar->GetSelection(), nullptr);
    EXPECT_TRUE(bar->SelectByName("Page 4"));
}

TEST(OutbarDialogTest, TheFrameHasItsBarHeadlineLinePageAreaAndButtons)
{
    struct Case
    {
        long flags;
        bool help, apply;
    };
    for (const Case& test : {Case{0, false, false}, Case{wxOUTBAR_APPLY_BUTTON, false, true},
                             Case{wxOUTBAR_HELP_BUTTON, true, false},
                             Case{wxOUTBAR_APPLY_BUTTON | wxOUTBAR_HELP_BUTTON, true, true}})
    {
        SCOPED_TRACE(test.flags);
        wxOutbarDialog dialog(nullptr, wxID_ANY, "Settings", wxSize(300, 200), test.flags);
        EXPECT_EQ(dialog.GetName(), "dialog");
        EXPECT_EQ(dialog.GetTitle(), "Settings");
        EXPECT_EQ(dialog.GetWindowStyleFlag() & wxDEFAULT_DIALOG_STYLE, wxDEFAULT_DIALOG_STYLE);
        auto* headline = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("staticText", &dialog));
        ASSERT_NE(headline, nullptr);
        EXPECT_EQ(headline->GetLabel(), "Headline");
        EXPECT_EQ(headline->GetFont().GetPointSize(), 14);
        EXPECT_NE(dynamic_cast<wxStaticLine*>(wxWindow::FindWindowByName("staticLine", &dialog)), nullptr);
        EXPECT_EQ(dialog.FindWindow(wxID_HELP) != nullptr, test.help);
        EXPECT_EQ(dialog.FindWindow(wxID_APPLY) != nullptr, test.apply);
        ASSERT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK)), nullptr);
        EXPECT_EQ(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK))->GetLabel(), "OK");
        EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
        EXPECT_FALSE(dialog.IsSetUp());
        EXPECT_EQ(dialog.GetCurrentPage(), 0);
        // The page area has at least the size asked for.
        dialog.Fit();
        bool found = false;
        for (wxWindow* child : dialog.GetChildren())
            if (auto* area = dynamic_cast<wxOutbarPanel*>(child))
            {
                EXPECT_GE(area->GetSize().GetWidth(), 300);
                EXPECT_GE(area->GetSize().GetHeight(), 200);
                found = true;
            }
        EXPECT_TRUE(found);
    }
}

TEST(OutbarDialogTest, PagesSwitchOnlyOnceTheDialogIsSetUpAndTheSelectedItemSendsNothing)
{
    SettingsDialog dialog(kThreePages);
    const std::unique_ptr<int> sent(CountSent(dialog.Bar()));

    // Before the set-up a click moves the selection but shows no other page.
    Click(dialog.Item(6001));
    EXPECT_EQ(*sent, 1);
    EXPECT_TRUE(dialog.Item(6001).IsSelected());
    EXPECT_FALSE(dialog.Item(6002).IsSelected());
    EXPECT_EQ(dialog.GetCurrentPage(), 0);
    EXPECT_EQ(dialog.Headline(), "Headline");
    EXPECT_TRUE(dialog.PageAt(0)->IsShown());
    EXPECT_FALSE(dialog.PageAt(1)->IsShown());

    dialog.FinishSetUp("General");
    EXPECT_TRUE(dialog.Item(6000).IsSelected());
    EXPECT_EQ(dialog.Headline(), "General");

    Click(dialog.Item(6002));
    EXPECT_EQ(*sent, 2);
    EXPECT_EQ(dialog.GetCurrentPage(), 2);
    EXPECT_EQ(dialog.Headline(), "Fonts");
    EXPECT_FALSE(dialog.PageAt(0)->IsShown());
    EXPECT_TRUE(dialog.PageAt(2)->IsShown());
    EXPECT_TRUE(dialog.Item(6002).IsSelected());
    EXPECT_FALSE(dialog.Item(6000).IsSelected());

    // The selected item ignores the press.
    Click(dialog.Item(6002));
    EXPECT_EQ(*sent, 2);
    EXPECT_EQ(dialog.GetCurrentPage(), 2);

    dialog.SelectPageByName("Colours");
    EXPECT_EQ(dialog.GetCurrentPage(), 1);
    EXPECT_EQ(dialog.Headline(), "Colours");
    EXPECT_TRUE(dialog.Item(6001).IsSelected());
}

TEST(OutbarDialogTest, ItemsOutsideThePageRangeAreSelectedButNeverSwitchThePage)
{
    SettingsDialog dialog({{"General", 6000}, {"Below", 5999}, {"Above", 6016}, {"Last", 6015}});
    dialog.FinishSetUp("General");
    for (wxWindowID id : {5999, 6016})
    {
        SCOPED_TRACE(id);
        Click(dialog.Item(id));
        EXPECT_TRUE(dialog.Item(id).IsSelected());
        EXPECT_EQ(dialog.GetCurrentPage(), 0);
        EXPECT_EQ(dialog.Headline(), "General");
    }
    dialog.SelectPageByName("Below");
    EXPECT_EQ(dialog.GetCurrentPage(), 0);
    Click(dialog.Item(6015));
    EXPECT_EQ(dialog.GetCurrentPage(), 15);
    EXPECT_EQ(dialog.Headline(), "Last");

    // A choice control on a page sends the same kind of event with an identifier of its own.
    wxCommandEvent choice(wxEVT_CHOICE, 6000);
    choice.SetEventObject(dialog.PageAt(0));
    dialog.GetEventHandler()->ProcessEvent(choice);
    EXPECT_EQ(dialog.GetCurrentPage(), 15);
}

TEST(OutbarDialogTest, EarlyOrStrayCallsDoNothing)
{
    // Pages 0 and 2 exist; slot 1 has an item but no page (identifier 6001 is given to an
    // item whose page the dialog left out).
    SettingsDialog dialog({{"General", 6000}, {"Fonts", 6002}});
    auto* orphan = new wxOutBarItemEx(&dialog.Bar(), 6001, wxDefaultPosition, wxDefaultSize, nullptr, "Orphan");
    dialog.Bar().AddItem(orphan);

    // Not set up yet: neither call shows anything or moves the selection.
    dialog.SelectPage(2);
    dialog.SelectPageByName("Fonts");
    EXPECT_EQ(dialog.GetCurrentPage(), 0);
    EXPECT_EQ(dialog.Headline(), "Headline");
    EXPECT_TRUE(orphan->IsSelected());

    dialog.FinishSetUp("General");
    for (int i : {1, 3, 15, 16, -1, 1000})
    {
        SCOPED_TRACE(i);
        dialog.SelectPage(i);
        EXPECT_EQ(dialog.GetCurrentPage(), 0);
        EXPECT_EQ(dialog.Headline(), "General");
    }
    dialog.SelectPageByName("Orphan");
    EXPECT_EQ(dialog.GetCurrentPage(), 0);
    Click(dialog.Item(6002));
    Click(*orphan);
    EXPECT_EQ(dialog.GetCurrentPage(), 2);
    EXPECT_TRUE(dialog.PageAt(2)->IsShown());
    dialog.SelectPageByName("No such page");
    EXPECT_EQ(dialog.GetCurrentPage(), 2);
}

TEST(OutbarDialogTest, ApplyAndHelpReachTheShownPage)
{
    SettingsDialog dialog(kThreePages);
    dialog.FinishSetUp("General");
    Press(dialog, wxID_APPLY);
    Press(dialog, wxID_HELP);
    dialog.SelectPage(1);
    Press(dialog, wxID_HELP);
    Press(dialog, wxID_HELP);
    EXPECT_EQ(dialog.PageAt(0)->applied, 1);
    EXPECT_EQ(dialog.PageAt(0)->helped, 1);
    EXPECT_EQ(dialog.PageAt(1)->applied, 0);
    EXPECT_EQ(dialog.PageAt(1)->helped, 2);
    EXPECT_EQ(dialog.PageAt(2)->applied + dialog.PageAt(2)->helped, 0);
    // The base page does nothing.
    wxOutbarPanel plain(&dialog, wxID_ANY);
    plain.Apply();
    plain.ShowHelp();
}

TEST(OutBarItemExTest, ANullBitmapLooksLikeAPlainItemWithAnEmptyIcon)
{
    const char* const empty[] = {"1 1 1 1", " \tc None", " "};
    wxFrame frame(nullptr, wxID_ANY, "Bar");
    auto* bar = new wxOutBar;
    ASSERT_TRUE(bar->Create(&frame, wxID_ANY));
    auto* plain = new wxOutBarItem;
    ASSERT_TRUE(plain->Create(bar, 6000, wxDefaultPosition, empty, "Plain"));
    auto* ex = new wxOutBarItemEx(bar, 6001, wxDefaultPosition, wxDefaultSize, nullptr, "Plain");
    for (bool selected : {false, true})
    {
        SCOPED_TRACE(selected);
        plain->SetSelected(selected);
        ex->SetSelected(selected);
        plain->Render();
        ex->Render();
        const wxImage a = plain->GetFace().ConvertToImage(), b = ex->GetFace().ConvertToImage();
        ASSERT_EQ(a.GetSize(), b.GetSize());
        EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), a.GetWidth() * a.GetHeight() * 3));
        EXPECT_EQ(Pixel(b, 30, 4), selected ? kLightBlue : *wxWHITE);
    }
}

TEST(OutBarItemExTest, AMaskLetsTheFaceShowThroughAndNoMaskCoversTheRectangle)
{
    wxFrame frame(nullptr, wxID_ANY, "Bar");
    auto* bar = new wxOutBar;
    ASSERT_TRUE(bar->Create(&frame, wxID_ANY));
    auto* masked = new wxOutBarItemEx(bar, 6000, wxDefaultPosition, wxDefaultSize, Disc(wxColour(0, 128, 0)), "M");
    auto* solid = new wxOutBarItemEx(bar, 6001, wxDefaultPosition, wxDefaultSize,
                                     Disc(wxColour(0, 128, 0), false), "S");
    masked->SetSelected(true);
    masked->Render();
    solid->Render();
    const wxImage m = masked->GetFace().ConvertToImage(), s = solid->GetFace().ConvertToImage();
    // The disc's centre and its corner, at (28, 2) + (20, 20) and + (1, 1).
    EXPECT_EQ(Pixel(m, 48, 22), wxColour(0, 128, 0));
    EXPECT_EQ(Pixel(m, 29, 3), kLightBlue);
    EXPECT_EQ(Pixel(s, 48, 22), wxColour(0, 128, 0));
    EXPECT_EQ(Pixel(s, 29, 3), wxColour(255, 0, 255));
    EXPECT_EQ(Pixel(s, 27, 3), *wxWHITE);
}

class CountedBitmap : public wxBitmap
{
public:
    CountedBitmap(int& freed) : wxBitmap(8, 8), freed_(freed) {}
    ~CountedBitmap() override { ++freed_; }

private:
    int& freed_;
};

TEST(OutBarItemExTest, DestroyingAnItemFreesItsBitmapOnce)
{
    wxFrame frame(nullptr, wxID_ANY, "Bar");
    auto* bar = new wxOutBar;
    ASSERT_TRUE(bar->Create(&frame, wxID_ANY));
    int freed = 0;
    auto* item = new wxOutBarItemEx(bar, 6000, wxDefaultPosition, wxDefaultSize, new CountedBitmap(freed), "A");
    bar->AddItem(item);
    item->Render();
    EXPECT_EQ(freed, 0);
    delete item;
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(bar->GetSelection(), nullptr);
    // Without a bitmap there is nothing to free.
    delete new wxOutBarItemEx(bar, 6001, wxDefaultPosition, wxDefaultSize, nullptr, "B");
    EXPECT_EQ(freed, 1);
}

// Runs the dialog modally; each step is tried every 50 ms until it answers true, then the
// next one; the dialog ends after the last, or after 100 tries in all (a failure).
void RunModal(wxDialog& dialog, std::vector<std::function<bool()>> steps)
{
    auto next = std::make_shared<std::size_t>(0);
    auto tries = std::make_shared<int>(0);
    RepeatUntil([&dialog, steps = std::move(steps), next, tries] {
        if (!dialog.IsModal())
            return false;
        const bool done = steps[*next]() && ++*next == steps.size();
        if (done || ++*tries == 100)
            dialog.EndModal(wxID_OK);
        return done;
    });
    dialog.ShowModal();
}

TEST(OutBarItemExTest, SelectingAnItemRepaintsItsFaceAtTheNextErase)
{
    SettingsDialog dialog(kThreePages);
    dialog.FinishSetUp("General");
    const auto face = [&](wxWindowID id) { return Pixel(dialog.Item(id).GetFace().ConvertToImage(), 110, 65); };
    RunModal(dialog, {[&] { return face(6000) == kLightBlue; },
                      [&] {
                          Click(dialog.Item(6001));
                          return true;
                      },
                      [&] { return face(6001) == kLightBlue && face(6000) == *wxWHITE; }});
    EXPECT_EQ(dialog.GetCurrentPage(), 1);
}

TEST(OutbarDialogTest, ScreenshotOfTheIconBarDialog)
{
    SettingsDialog dialog(kThreePages);
    dialog.FinishSetUp("Colours");
    wxImage shot;
    RunModal(dialog, {[&] {
        if (!SaveScreenshot(dialog, "OutbarDialog.png"))
            return false;
        shot.LoadFile("OutbarDialog.png", wxBITMAP_TYPE_PNG);
        const wxPoint corner = dialog.Item(6001).GetScreenPosition() - dialog.GetScreenPosition();
        return shot.IsOk() && Pixel(shot, corner.x + 110, corner.y + 65) == kLightBlue &&
               Pixel(shot, corner.x + 110, corner.y + 65 - 70) == *wxWHITE;
    }});
    ASSERT_TRUE(shot.IsOk());
    EXPECT_EQ(dialog.Headline(), "Colours");
}
} // namespace

}  // namespace file_wxOutBarTest
