// The real program driven end to end as a user drives it: started on a virtual X server with a
// scratch home, keys and pointer through xdotool, what its window shows read back as pixels,
// ended through its close box. Later steps of a user's session (placing points on the canvas,
// dragging them, measuring) extend the fixture's steps here.

#include "app/testing/UserSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace file_ProgramUserTest
{
using app_testing::PixelRect;
using app_testing::Screenshot;
using app_testing::UserSession;

class ProgramUser : public testing::Test
{
protected:
    ProgramUser() : user(PLIMSY_EXECUTABLE) {}

    void SetUp() override { ASSERT_TRUE(user.Ready()) << user.Problem(); }

    // Waits for the page in front to show its canvas; the canvas, or nothing after the limit.
    std::optional<PixelRect> WaitForCanvas()
    {
        return app_testing::FindCanvas(
            user.WaitForPicture([](const Screenshot& shot) { return app_testing::FindCanvas(shot).has_value(); }));
    }

    // Waits until a page more than before shows its tab; false after the limit.
    bool WaitForNewTab(int extentBefore)
    {
        const Screenshot shot = user.WaitForPicture([&](const Screenshot& now) {
            const std::optional<PixelRect> canvas = app_testing::FindCanvas(now);
            return canvas && app_testing::TabStripExtent(now, *canvas) > extentBefore + kTabWidth;
        });
        const std::optional<PixelRect> canvas = app_testing::FindCanvas(shot);
        return canvas && app_testing::TabStripExtent(shot, *canvas) > extentBefore + kTabWidth;
    }

    // Where PLIMSY_SCREENSHOT_DIR names a folder, the window as it is now goes there.
    void KeepScreenshot(const std::string& name)
    {
        if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
            EXPECT_TRUE(user.Capture().SavePng(std::string(folder) + "/" + name));
    }

    // The program ends through its close box, cleanly, having said nothing on its way.
    void QuitCleanly()
    {
        const std::optional<int> status = user.Quit();
        ASSERT_TRUE(status.has_value()) << "the program did not end after its main window was closed";
        EXPECT_EQ(*status, 0) << user.Errors();
    }

    // The top-left corner of the window where the File menu opens, in pixels each way.
    static constexpr int kMenuArea = 200;
    // Narrower than any page's tab: its caption alone is wider.
    static constexpr int kTabWidth = 40;

    UserSession user;
};

// A start without files opens a new figure; "File > New", by its shortcut or through the menu,
// opens another in a page of its own with its canvas in front.
TEST_F(ProgramUser, FileNewOpensADrawingPageWithItsCanvas)
{
    const std::optional<PixelRect> first = WaitForCanvas();
    ASSERT_TRUE(first.has_value()) << "no drawing canvas after the start";
    const Screenshot start = user.Capture();
    // The notebook of pages fills the window's left part, below the toolbar.
    EXPECT_GT(first->width, start.Width() / 2);
    EXPECT_GT(first->height, start.Height() / 2);
    int extent = app_testing::TabStripExtent(start, *first);

    struct Way
    {
        const char* what;
        std::vector<std::string> gestures;
    };
    const Way ways[] = {
        {"the shortcut", {"ctrl+n"}},
        {"the File menu", {"alt+f", "n"}},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.what);
        for (const std::string& gesture : way.gestures)
        {
            const Screenshot before = user.Capture();
            ASSERT_TRUE(user.Keys(gesture));
            // A menu that opens shows over the window before its entry is picked.
            if (&gesture != &way.gestures.back())
                ASSERT_GT(user.WaitForPicture([&](const Screenshot& now) {
                                  return now.CountDifferences(before, 0, 0, kMenuArea, kMenuArea) > kMenuArea;
                              }).CountDifferences(before, 0, 0, kMenuArea, kMenuArea),
                          kMenuArea)
                    << "no menu opened";
        }
        ASSERT_TRUE(WaitForNewTab(extent)) << "no new page's tab appeared";
        const std::optional<PixelRect> canvas = WaitForCanvas();
        ASSERT_TRUE(canvas.has_value());
        // The new page takes the old one's place.
        EXPECT_EQ(canvas->left, first->left);
        EXPECT_EQ(canvas->top, first->top);
        EXPECT_EQ(canvas->width, first->width);
        const Screenshot now = user.Capture();
        extent = app_testing::TabStripExtent(now, *canvas);
    }
    KeepScreenshot("program-new-document.png");
    QuitCleanly();
}
// A session whose program cannot start says so at once instead of waiting for a window, and
// every gesture then fails.
TEST(ProgramUserSession, AProgramThatCannotStartIsReportedAndNotDriven)
{
    UserSession user("/nonexistent/folder/plimsy");
    EXPECT_FALSE(user.Ready());
    EXPECT_NE(user.Problem().find("could not be started"), std::string::npos) << user.Problem();
    EXPECT_FALSE(user.Keys("ctrl+n"));
    EXPECT_FALSE(user.Click(10, 10));
    EXPECT_TRUE(user.Capture().Empty());
    EXPECT_FALSE(user.Quit(std::chrono::seconds(1)).has_value());
}
} // namespace file_ProgramUserTest
