// The tests' reading of the screen (ReadScreen, SaveScreenshot, ScreenPictureOf) answers what the screen shows
// at the moment of each read: a window shown, then painted over in another colour, then taken
// away again reads as each in turn. The toolkit's own screen DC answered every read after the
// first in a process with that first picture, so a test that read the screen before its window
// had painted never saw it paint.

#include "ui/testing/Screenshots.h"
#include "ui/testing/UITesting.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>

#include <gtest/gtest.h>

#include <functional>

namespace file_ScreenReadTest {

// Runs the toolkit's loop until the condition holds, at most ten seconds: a window reaches the
// screen through the X server in its own time.
bool YieldUntil(const std::function<bool()>& done)
{
    const wxStopWatch watch;
    while (!done() && watch.Time() < 10000)
        wxTheApp->Yield(true);
    return done();
}

wxColour Centre(const wxImage& picture)
{
    const int x = picture.GetWidth() / 2, y = picture.GetHeight() / 2;
    return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
}

TEST(ScreenReadTest, EachReadShowsTheScreenAsItIsThen)
{
    const wxRect place(40, 40, 120, 90);
    const wxImage before = ReadScreen(place);
    ASSERT_TRUE(before.IsOk());
    EXPECT_EQ(before.GetWidth(), 120);
    EXPECT_EQ(before.GetHeight(), 90);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Screen read", place.GetPosition(), place.GetSize(),
                              wxBORDER_NONE);
    auto* panel = new wxPanel(frame);
    panel->SetBackgroundColour(wxColour(200, 30, 30));
    frame->Show();
    const wxRect inner = panel->GetScreenRect();
    for (const wxColour& colour : {wxColour(200, 30, 30), wxColour(30, 30, 200)})
    {
        SCOPED_TRACE(colour.GetAsString().utf8_string());
        panel->SetBackgroundColour(colour);
        panel->Refresh();
        EXPECT_TRUE(YieldUntil([&] { return Centre(ReadScreen(panel->GetScreenRect())) == colour; }))
            << Centre(ReadScreen(inner)).GetAsString().utf8_string();
    }
    frame->Destroy();
    EXPECT_TRUE(YieldUntil([&] { return Centre(ReadScreen(inner)) != wxColour(30, 30, 200); }));
}

// The evidence pictures the tests keep (ScreenPictureOf) read the screen afresh too: two
// pictures of one window in one process differ once the window has painted in between.
TEST(ScreenReadTest, TwoPicturesOfAWindowDifferAfterARepaint)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Screen pictures", wxPoint(220, 60), wxSize(120, 90), wxBORDER_NONE);
    auto* panel = new wxPanel(frame);
    panel->SetBackgroundColour(wxColour(30, 160, 30));
    frame->Show();
    // A picture of the panel once its centre shows the colour, or the last one taken.
    const auto pictureShowing = [&](const wxColour& colour) {
        wxImage picture;
        EXPECT_TRUE(YieldUntil([&] {
            picture = ScreenPictureOf(*panel);
            return picture.IsOk() && Centre(picture) == colour;
        })) << colour.GetAsString().utf8_string();
        return picture;
    };
    const wxImage first = pictureShowing(wxColour(30, 160, 30));
    panel->SetBackgroundColour(wxColour(160, 30, 160));
    panel->Refresh();
    const wxImage second = pictureShowing(wxColour(160, 30, 160));
    ASSERT_TRUE(first.IsOk() && second.IsOk());
    EXPECT_EQ(Centre(first), wxColour(30, 160, 30));
    EXPECT_EQ(Centre(second), wxColour(160, 30, 160));
    EXPECT_EQ(second.GetSize(), first.GetSize());
    frame->Destroy();
}

TEST(ScreenReadTest, APlaceOffTheScreenReadsBlack)
{
    // The virtual screen is 1280 x 1024: this square lies half off its right edge.
    const wxImage picture = ReadScreen(wxRect(1270, 100, 20, 20));
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetWidth(), 20);
    EXPECT_EQ(wxColour(picture.GetRed(15, 10), picture.GetGreen(15, 10), picture.GetBlue(15, 10)), *wxBLACK);
    EXPECT_FALSE(ReadScreen(wxRect(0, 0, 0, 0)).IsOk());
}

} // namespace file_ScreenReadTest
