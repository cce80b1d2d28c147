#include "ui/testing/UITesting.h"
#include "ui/toolkit/awxButton.h"
#include "ui/toolkit/awxToolbar.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <vector>

namespace file_awxButtonTest {

namespace
{
std::string Text(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

wxBitmap Solid(int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

// Runs the event loop until the button has had its first paint (the toolkit paints on its
// own frame clock), at most two seconds.
void PaintNow(awxButton& button)
{
    button.Refresh();
    button.Update();
    const wxStopWatch watch;
    while (!button.IsRendered() && watch.Time() < 2000)
        wxTheApp->Yield(true);
    wxTheApp->Yield(true);
}

wxColour PixelOf(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A frame that records the menu commands its children send.
class CommandFrame : public wxFrame
{
public:
    CommandFrame() : wxFrame(nullptr, wxID_ANY, "Tool panel", wxPoint(0, 0), wxSize(400, 200))
    {
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back({event.GetId(), event.GetInt()}); });
    }
    struct Command
    {
        int id;
        int checked;
        bool operator==(const Command& other) const { return id == other.id && checked == other.checked; }
    };
    std::vector<Command> commands;
};

class SmallWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame_ = new CommandFrame;
        frame_->Show();
        // The pointer rests away from the frame, so no button starts under it (hovered).
        wxUIActionSimulator().MouseMove(1200, 1000);
        wxTheApp->Yield(true);
    }
    void TearDown() override
    {
        frame_->Destroy();
        wxTheApp->Yield(true);
    }

    static void Mouse(awxButton& button, wxEventType type, wxPoint at = wxPoint(3, 3))
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(&button);
        button.GetEventHandler()->ProcessEvent(event);
    }
    static void Click(awxButton& button, wxPoint release = wxPoint(3, 3))
    {
        Mouse(button, wxEVT_LEFT_DOWN);
        Mouse(button, wxEVT_LEFT_UP, release);
    }

    CommandFrame* frame_ = nullptr;
    const wxBitmap red_ = Solid(24, 24, wxColour(255, 0, 0));
};

TEST_F(SmallWidgetTest, ADefaultSizeButtonIsThirtyTwoSquareAndCentresItsPicture)
{
    struct Case
    {
        const char* name;
        wxSize size;
        wxSize picture;
        wxSize expectedSize;
        wxPoint expectedOffset;
    };
    const Case cases[] = {
        {"default size", wxDefaultSize, wxSize(24, 24), wxSize(32, 32), wxPoint(4, 4)},
        {"odd room", wxSize(31, 29), wxSize(24, 24), wxSize(31, 29), wxPoint(3, 2)},
        {"larger picture", wxDefaultSize, wxSize(40, 48), wxSize(32, 32), wxPoint(0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* button = new awxButton(frame_, wxID_ANY, wxDefaultPosition, c.size,
                                     Solid(c.picture.x, c.picture.y, *wxBLUE));
        EXPECT_EQ(button->GetSize(), c.expectedSize);
        EXPECT_EQ(button->GetPictureOffset(), c.expectedOffset);
        EXPECT_EQ(button->GetState(), awxButton::Normal);
        EXPECT_EQ(button->GetName(), "panel");
        button->Destroy();
    }
}

TEST_F(SmallWidgetTest, ALabelWidensANarrowButtonAndAlwaysAddsItsHeight)
{
    auto* narrow = new awxButton(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, red_);
    narrow->SetLabel("A rather long label");
    wxMemoryDC measuring;
    measuring.SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    const int textWidth = measuring.GetTextExtent("A rather long label").x;
    ASSERT_GT(textWidth, 32);
    EXPECT_EQ(narrow->GetSize(), wxSize(textWidth + 8, 42));
    EXPECT_EQ(narrow->GetPictureOffset(), wxPoint((textWidth + 8 - 24) / 2, 4));
    EXPECT_EQ(narrow->GetFace().GetSize(), narrow->GetSize());

    auto* wide = new awxButton(frame_, wxID_ANY, wxPoint(200, 0), wxSize(80, 32), red_);
    wide->SetLabel("Pt");
    EXPECT_EQ(wide->GetSize(), wxSize(80, 42));
    EXPECT_EQ(wide->GetLabel(), "Pt");
}

TEST_F(SmallWidgetTest, PressAndReleaseFollowTheEnabledState)
{
    auto* button = new awxButton(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, red_);
    EXPECT_TRUE(button->Press());
    EXPECT_FALSE(button->Press());
    EXPECT_TRUE(button->IsPressed());
    button->Disable();
    EXPECT_EQ(button->GetState(), awxButton::Disabled);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_TRUE(button->Release());
    EXPECT_FALSE(button->Release());
    EXPECT_TRUE(button->Press());
    button->Enable();
    // Disabling a pressed button and enabling it again restores the pressed face.
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(button->IsButtonEnabled());
    EXPECT_TRUE(button->Release());
    EXPECT_EQ(button->GetState(), awxButton::Normal);
}

TEST_F(SmallWidgetTest, AClickSendsTheMenuCommandOnlyWhenReleasedInside)
{
    auto* button = new awxButton(frame_, 7001, wxDefaultPosition, wxDefaultSize, red_);
    Mouse(*button, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(button->GetState(), awxButton::Hover);
    Mouse(*button, wxEVT_LEFT_DOWN);
    EXPECT_EQ(button->GetState(), awxButton::Pressed);
    Mouse(*button, wxEVT_LEFT_UP, wxPoint(40, 3));
    EXPECT_TRUE(frame_->commands.empty());
    EXPECT_EQ(button->GetState(), awxButton::Normal);
    Click(*button);
    ASSERT_EQ(frame_->commands.size(), 1u);
    EXPECT_EQ(frame_->commands[0].id, 7001);
    Mouse(*button, wxEVT_LEAVE_WINDOW);
    EXPECT_EQ(button->GetState(), awxButton::Normal);

    button->Disable();
    Click(*button);
    Mouse(*button, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(frame_->commands.size(), 1u);
    EXPECT_EQ(button->GetState(), awxButton::Disabled);
}

TEST_F(SmallWidgetTest, AClickOfTheRealMouseReachesTheParent)
{
    auto* button = new awxButton(frame_, 7002, wxPoint(20, 20), wxDefaultSize, red_);
    wxTheApp->Yield(true);
    wxUIActionSimulator simulator;
    simulator.MouseMove(button->ClientToScreen(wxPoint(10, 10)));
    wxTheApp->Yield(true);
    simulator.MouseClick();
    const wxStopWatch watch;
    while (frame_->commands.empty() && watch.Time() < 2000)
        wxTheApp->Yield(true);
    ASSERT_EQ(frame_->commands.size(), 1u);
    EXPECT_EQ(frame_->commands[0].id, 7002);
}

TEST_F(SmallWidgetTest, ACheckButtonStaysPressedWhileChecked)
{
    auto* button = new awxCheckButton(frame_, 7003, wxDefaultPosition, wxDefaultSize, red_);
    Click(*button);
    EXPECT_TRUE(button->GetChecked());
    EXPECT_TRUE(button->IsChecked());
    Mouse(*button, wxEVT_LEAVE_WINDOW);
    Mouse(*button, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(button->GetState(), awxButton::Pressed);
    Click(*button);
    EXPECT_FALSE(button->GetChecked());
    EXPECT_EQ(button->GetState(), awxButton::Hover);
    const std::vector<CommandFrame::Command> expected = {{7003, 1}, {7003, 0}};
    EXPECT_EQ(frame_->commands, expected);

    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(button->GetChecked());
    EXPECT_TRUE(button->Release());
    EXPECT_FALSE(button->GetChecked());
}

TEST_F(SmallWidgetTest, ACheckedRadioButtonIgnoresClicksAndAnotherOfItsGroupUnchecksIt)
{
    auto* group = new awxRadioButtonBox(frame_);
    auto* point = new awxRadioButton(frame_, 7010, wxPoint(0, 0), wxDefaultSize, red_, wxNullBitmap, wxNullBitmap,
                                     wxNullBitmap, group);
    auto* line = new awxRadioButton(frame_, 7011, wxPoint(40, 0), wxDefaultSize, red_, wxNullBitmap, wxNullBitmap,
                                    wxNullBitmap, group);
    EXPECT_EQ(group->GetButtons(), (std::vector<awxRadioButton*>{point, line}));
    EXPECT_EQ(group->GetName(), "panel");

    Click(*point);
    EXPECT_TRUE(point->GetChecked());
    Click(*point);
    Mouse(*point, wxEVT_LEAVE_WINDOW);
    EXPECT_TRUE(point->GetChecked());
    EXPECT_EQ(point->GetState(), awxButton::Pressed);

    Click(*line);
    EXPECT_TRUE(line->GetChecked());
    EXPECT_FALSE(point->GetChecked());
    EXPECT_EQ(point->GetState(), awxButton::Normal);
    const std::vector<CommandFrame::Command> expected = {{7010, 1}, {7011, 1}};
    EXPECT_EQ(frame_->commands, expected);

    EXPECT_TRUE(group->Press(7010));
    EXPECT_TRUE(point->IsPressed());
    EXPECT_FALSE(line->IsPressed());
    EXPECT_FALSE(group->Press(4242));
    EXPECT_FALSE(point->IsPressed());
    group->ReleaseAll();

    // A destroyed button leaves its group's list.
    delete line;
    EXPECT_EQ(group->GetButtons(), std::vector<awxRadioButton*>{point});
}

TEST_F(SmallWidgetTest, TheGradientToolbarPaintsItsEdgesLighter)
{
    auto* toolbar = new awxToolbar(frame_, wxID_ANY, wxPoint(0, 0), wxSize(100, 40));
    toolbar->SetGradient(true);
    toolbar->SendSizeEvent();
    const wxBitmap& background = toolbar->GetBackgroundBitmap();
    ASSERT_EQ(background.GetSize(), wxSize(100, 40));
    ASSERT_TRUE(background.SaveFile("GradientToolbar.png", wxBITMAP_TYPE_PNG));
    wxImage saved("GradientToolbar.png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(saved.IsOk());
    struct Case
    {
        int x, y;
        wxColour expected;
    };
    const Case cases[] = {
        {0, 0, wxColour(243, 247, 249)},  {0, 39, wxColour(243, 247, 249)}, {99, 1, wxColour(243, 247, 249)},
        {0, 13, wxColour(217, 226, 234)}, {50, 20, wxColour(217, 226, 234)}, {10, 4, wxColour(234, 240, 244)},
        {10, 35, wxColour(234, 240, 244)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(Text(wxColour(saved.GetRed(c.x, c.y), saved.GetGreen(c.x, c.y), saved.GetBlue(c.x, c.y))),
                  Text(c.expected));
    }
}

TEST_F(SmallWidgetTest, AButtonOnAGradientToolbarShowsTheGradientUnderItsPicture)
{
    for (bool gradient : {true, false})
    {
        SCOPED_TRACE(gradient ? "gradient" : "plain");
        auto* toolbar = new awxToolbar(frame_, wxID_ANY, wxPoint(0, gradient ? 0 : 60), wxSize(200, 40));
        toolbar->SetGradient(gradient);
        auto* button = new awxButton(toolbar, 7020, wxPoint(10, 0), wxSize(32, 40), Solid(8, 8, *wxBLUE));
        EXPECT_EQ(button->IsTransparent(), gradient);
        toolbar->SendSizeEvent();
        ASSERT_TRUE(toolbar->GetChildBackground(7020).IsOk());
        EXPECT_FALSE(toolbar->GetChildBackground(4242).IsOk());
        PaintNow(*button);
        ASSERT_TRUE(button->GetFace().IsOk());
        const wxColour expected = gradient ? wxColour(243, 247, 249) : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        EXPECT_EQ(Text(PixelOf(button->GetFace(), 0, 0)), Text(expected));
        EXPECT_EQ(Text(PixelOf(button->GetFace(), 16, 20)), Text(wxColour(0, 0, 255)));
    }
}

TEST_F(SmallWidgetTest, AToolPanelOfRadioButtonsOnAGradientToolbar)
{
    auto* toolbar = new awxToolbar(frame_, wxID_ANY, wxPoint(0, 0), wxSize(400, 60));
    toolbar->SetGradient(true);
    toolbar->SendSizeEvent();
    auto* group = new awxRadioButtonBox(frame_);
    group->Hide();
    const wxColour colours[] = {wxColour(200, 40, 40), wxColour(40, 160, 40), wxColour(40, 40, 200)};
    const char* labels[] = {"Point", "Line", "Circle"};
    std::vector<awxRadioButton*> buttons;
    for (int i = 0; i < 3; ++i)
    {
        auto* button = new awxRadioButton(toolbar, 7030 + i, wxDefaultPosition, wxSize(48, 36),
                                          Solid(20, 20, colours[i]), wxNullBitmap, wxNullBitmap, wxNullBitmap, group);
        button->SetLabel(labels[i]);
        toolbar->GetButtonSizer()->Add(button, 0, wxALL, 4);
        buttons.push_back(button);
    }
    toolbar->Layout();
    wxTheApp->Yield(true);
    Click(*buttons[0]);
    toolbar->Refresh();
    for (awxRadioButton* button : buttons)
        PaintNow(*button);
    EXPECT_TRUE(buttons[0]->IsPressed());
    // The unchecked ones show the toolbar's gradient under them; the checked one is sunken.
    const wxPoint under = buttons[1]->GetPosition() + wxPoint(2, 2);
    EXPECT_EQ(Text(PixelOf(buttons[1]->GetFace(), 2, 2)),
              Text(PixelOf(toolbar->GetBackgroundBitmap(), under.x, under.y)));
    EXPECT_EQ(Text(PixelOf(buttons[0]->GetFace(), 5, 0)), Text(wxColour(128, 128, 128)));
    EXPECT_TRUE(SaveScreenshot(*toolbar, "ToolPanelRadioButtons.png"));
}
} // namespace

}  // namespace file_awxButtonTest
