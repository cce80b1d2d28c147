// The figure browser's bars in a real window: their controls, their placement and the trail
// of pages.

#include "ktFigureBrowserTestSupport.h"

#include "gallery/store/ktRemoteFigureRepository.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace file_ktFigureBrowserBarsTest
{

using namespace figure_browser_testing;
using Crumbs = Dialog::BreadcrumbDisplay;

int RightEdge(const wxWindow& window)
{
    return window.GetPosition().x + window.GetSize().x;
}

class FigureBrowserBars : public BrowserFixture
{
protected:
    Dialog::TopPanel& Top() { return *dialog->topPanel; }
    Crumbs& Trail() { return *Top().crumbs; }
    int Margin() { return (60 - Top().homeButton->GetSize().y) / 2; }

    // A fresh dialog built while the service is thought unreachable.
    void RebuildUnreachable()
    {
        delete dialog;
        Dialog::s_remoteReachable = false;
        dialog = new Dialog(nullptr, Dialog::kImportMode, true);
        Dialog::s_remoteReachable = true;
        dialog->Show();
        dialog->LayoutPanels();
    }
};

TEST_F(FigureBrowserBars, TheTopBarCreatesItsControlsWithTheirIdsTipsAndVisibility)
{
    struct Case
    {
        int id;
        const char* tip;
        bool shown;
    };
    const Case cases[] = {
        {1001, "Back", true},    {1002, "Home", true},   {1005, "Add Category", false},
        {1006, "Delete", false}, {1007, "Cut", false},   {1008, "Paste", false},
        {1009, "Rename", false}, {1012, "Attempt to Reconnect", false},
    };
    for (const Case& c : cases)
    {
        auto* button = dynamic_cast<wxBitmapButton*>(Top().FindWindow(c.id));
        ASSERT_NE(nullptr, button) << c.id;
        EXPECT_EQ("button", button->GetName());
        ASSERT_NE(nullptr, button->GetToolTip());
        EXPECT_EQ(c.tip, button->GetToolTip()->GetTip()) << c.id;
        EXPECT_EQ(c.shown, button->IsShown()) << c.id;
        EXPECT_TRUE(button->GetBitmapLabel().IsOk()) << "its picture came from the archive: " << c.id;
    }
    EXPECT_EQ(Top().searchField, Top().FindWindow(1010));
    EXPECT_EQ("Search", Top().searchField->GetValue());
    EXPECT_TRUE(Top().searchField->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_EQ(Top().goButton, Top().FindWindow(1011));
    EXPECT_EQ("Go", Top().goButton->GetLabel());
    EXPECT_EQ(wxColour(220, 220, 220), Top().GetBackgroundColour());
    EXPECT_EQ(wxColour(70, 70, 200), Trail().GetForegroundColour());
}

TEST_F(FigureBrowserBars, TheTopBarPlacesItsControlsFromTheHomeButtonsMargin)
{
    const int width = dialog->GetClientSize().x;
    EXPECT_EQ(wxRect(0, 0, width, 60), Top().GetRect());
    const int m = Margin();
    EXPECT_EQ(wxPoint(m, m - 1), Top().backButton->GetPosition());
    EXPECT_EQ(wxPoint(RightEdge(*Top().backButton) + m, m - 1), Top().homeButton->GetPosition());
    EXPECT_EQ(wxPoint(RightEdge(*Top().homeButton) + m, (60 - Top().searchField->GetSize().y) / 2),
              Top().searchField->GetPosition());
    EXPECT_EQ(wxPoint(RightEdge(*Top().searchField) + m, (60 - Top().goButton->GetSize().y) / 2),
              Top().goButton->GetPosition());
}

TEST_F(FigureBrowserBars, ShownRightHandButtonsLineUpFromTheRightEnd)
{
    RebuildUnreachable();
    ASSERT_TRUE(Top().reconnectButton->IsShown());
    const int width = Top().GetClientSize().x;
    const int m = Margin();
    const int reconnect = Top().reconnectButton->GetSize().x;
    EXPECT_EQ(wxPoint(width - m - reconnect, m - 1), Top().reconnectButton->GetPosition());

    // Rename, Paste, Cut, Delete, Add Category, Reconnect: hidden ones take no room.
    Top().cutButton->Show();
    Top().LayoutRightButtons();
    const int cut = Top().cutButton->GetSize().x;
    EXPECT_EQ(wxPoint(width - m - cut, m - 1), Top().cutButton->GetPosition());
    EXPECT_EQ(wxPoint(width - m - cut - m - reconnect, m - 1), Top().reconnectButton->GetPosition());
}

TEST_F(FigureBrowserBars, ALongCrumbTextIsShortened)
{
    const struct
    {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Quadrilateral", "Quadrilateral"},
        {"Quadrilaterals", "Quadrilate..."},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        Trail().AddCrumb(c.text, 2, 1, 1);
        EXPECT_EQ(c.shown, Trail().crumbLinks.back()->GetLabelText()) << c.text;
    }
}

TEST_F(FigureBrowserBars, OnlyTheNewestCrumbIsPlainAndInert)
{
    Trail().AddCrumb("Home", Dialog::TextLink::kCrumbLink, 0, 0);
    Trail().AddCrumb("Shapes", Dialog::TextLink::kCrumbLink, 4, 9);
    ASSERT_EQ(2u, Trail().crumbLinks.size());
    const Dialog::TextLink& home = *Trail().crumbLinks[0];
    const Dialog::TextLink& shapes = *Trail().crumbLinks[1];
    EXPECT_TRUE(home.GetFont().GetUnderlined());
    EXPECT_EQ(Dialog::TextLink::kCrumbLink, home.kind);
    EXPECT_FALSE(shapes.GetFont().GetUnderlined());
    EXPECT_EQ(Dialog::TextLink::kInertLink, shapes.kind);
    EXPECT_EQ(4, shapes.id);
    EXPECT_EQ(9, shapes.remoteId);
    ASSERT_EQ(1u, Trail().separators.size());
    EXPECT_EQ(">", Trail().separators[0]->GetLabel());
    EXPECT_EQ((std::vector<int>{2, 2}), Trail().crumbKinds);

    // In one row: crumb, ">", crumb, each followed by 5 pixels.
    const int homeWidth = home.GetSize().x;
    const int separatorWidth = Trail().separators[0]->GetSize().x;
    EXPECT_EQ(wxPoint(0, 0), home.GetPosition());
    EXPECT_EQ(wxPoint(homeWidth + 5, 0), Trail().separators[0]->GetPosition());
    EXPECT_EQ(wxPoint(homeWidth + 5 + separatorWidth + 5, 0), shapes.GetPosition());
    EXPECT_EQ(wxSize(RightEdge(shapes) + 5, shapes.GetSize().y), Trail().GetSize());
    // Centred in the dialog when that leaves the Go button clear.
    Top().LayoutControls();
    const int centred = (dialog->GetClientSize().x - Trail().GetSize().x) / 2;
    EXPECT_EQ(std::max(centred, RightEdge(*Top().goButton) + 5), Trail().GetPosition().x);

    Trail().RemoveLastCrumb();
    ASSERT_EQ(1u, Trail().crumbLinks.size());
    EXPECT_FALSE(home.GetFont().GetUnderlined());
    EXPECT_EQ(Dialog::TextLink::kInertLink, home.kind);
    EXPECT_TRUE(Trail().separators.empty());
    EXPECT_EQ((std::vector<int>{2}), Trail().crumbKinds);
    Trail().RemoveLastCrumb();
    EXPECT_TRUE(Trail().crumbLinks.empty());
    EXPECT_EQ(wxSize(0, 0), Trail().GetSize());
    Trail().RemoveLastCrumb();
    EXPECT_TRUE(Trail().crumbKinds.empty());
}

TEST_F(FigureBrowserBars, ACrumbBeyondTheAvailableWidthStartsANewRow)
{
    for (int k = 0; k < 12; ++k)
        Trail().AddCrumb(wxString::Format("Category %d", k), 2, k, k);
    const wxButton& go = *Top().goButton;
    const int available = (dialog->GetClientSize().x / 2 - go.GetPosition().x - go.GetSize().x) * 2;
    size_t wrapped = 1;
    while (wrapped < Trail().crumbLinks.size() && Trail().crumbLinks[wrapped]->GetPosition().y == 0)
        ++wrapped;
    ASSERT_LT(wrapped, Trail().crumbLinks.size());
    const Dialog::TextLink& crumb = *Trail().crumbLinks[wrapped];
    EXPECT_EQ(wxPoint(0, crumb.GetSize().y + 5), crumb.GetPosition());
    EXPECT_GT(RightEdge(*Trail().separators[wrapped - 1]) + 5 + crumb.GetSize().x + 5, available);
    EXPECT_LE(RightEdge(*Trail().crumbLinks[wrapped - 1]) + 5, available);
}

TEST_F(FigureBrowserBars, TheBottomBarPlacesItsButtonsAndShowsTheGaugeOnlyForTheService)
{
    Dialog::BottomPanel& bottom = *dialog->bottomPanel;
    const wxSize client = dialog->GetClientSize();
    EXPECT_EQ(wxRect(0, client.y - 40, client.x, 40), bottom.GetRect());
    const int m = (40 - bottom.mainButton->GetSize().y) / 2;
    EXPECT_EQ(wxPoint(client.x - bottom.mainButton->GetSize().x - m, m), bottom.mainButton->GetPosition());
    EXPECT_EQ(wxPoint(m, m), bottom.cancelButton->GetPosition());
    EXPECT_EQ(wxPoint(bottom.mainButton->GetPosition().x - bottom.selectKeepButton->GetSize().x - m, m),
              bottom.selectKeepButton->GetPosition());
    EXPECT_EQ("Select", bottom.mainButton->GetLabel());
    EXPECT_EQ(1003, bottom.mainButton->GetId());
    EXPECT_EQ("Select & Keep", bottom.selectKeepButton->GetLabelText());
    EXPECT_EQ(1004, bottom.selectKeepButton->GetId());
    EXPECT_EQ(wxID_CANCEL, bottom.cancelButton->GetId());

    ASSERT_NE(nullptr, bottom.gauge);
    EXPECT_FALSE(bottom.gauge->IsShown());
    EXPECT_EQ(100, bottom.gauge->GetRange());
    EXPECT_EQ(bottom.gauge, dialog->remoteStore->progressGauge);

    dialog->remoteStore->orbexMode = true;
    bottom.gauge->Show();
    bottom.LayoutControls();
    const wxSize gauge = bottom.gauge->GetSize();
    EXPECT_EQ(wxPoint((client.x - gauge.x) / 2, (40 - gauge.y) / 2), bottom.gauge->GetPosition());
}

} // namespace file_ktFigureBrowserBarsTest
