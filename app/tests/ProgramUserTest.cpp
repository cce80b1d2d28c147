// The real program driven end to end as a user drives it: started on a virtual X server with a
// scratch home, keys and pointer through xdotool, what its window shows read back as pixels,
// ended through its close box. Buttons are found on the screen by the icons they show.

#include "app/testing/UserSession.h"

#include <gtest/gtest.h>

#include <cstdint>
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
        {
            EXPECT_TRUE(user.Capture().SavePng(std::string(folder) + "/" + name));
        }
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
// A point as the canvas shows it: something other than the canvas's white in the few pixels
// round its centre, where its label never stands.
bool ShowsPointAt(const Screenshot& shot, int x, int y)
{
    constexpr int kRadius = 2;
    constexpr int kSide = 2 * kRadius + 1;
    return kSide * kSide - shot.CountColour(x - kRadius, y - kRadius, kSide, kSide, 0xFFFFFF) >= kSide;
}

bool ShowsNothingAt(const Screenshot& shot, int x, int y)
{
    constexpr int kRadius = 4;
    constexpr int kSide = 2 * kRadius + 1;
    return shot.CountColour(x - kRadius, y - kRadius, kSide, kSide, 0xFFFFFF) == kSide * kSide;
}

struct Place
{
    int x;
    int y;
};

// The first road of a new user: a new figure, two points clicked into place with the point
// tool, one dragged with the selection tool, then Undo twice: the drag goes, then the second
// point, each seen on the screen.
TEST_F(ProgramUser, TwoPointsArePlacedOneIsDraggedAndUndoTakesBothBack)
{
    ASSERT_TRUE(WaitForCanvas().has_value()) << "no drawing canvas after the start";
    const Screenshot start = user.Capture();
    const int extent = app_testing::TabStripExtent(start, *app_testing::FindCanvas(start));
    ASSERT_TRUE(user.Keys("ctrl+n"));
    ASSERT_TRUE(WaitForNewTab(extent)) << "File > New opened no page";
    const std::optional<PixelRect> canvas = WaitForCanvas();
    ASSERT_TRUE(canvas.has_value());

    const std::optional<app_testing::IconPicture> pointIcon = app_testing::LoadIcon(PLIMSY_SOURCE_DIR "/res/TB_point.png");
    const std::optional<app_testing::IconPicture> selectIcon =
        app_testing::LoadIcon(PLIMSY_SOURCE_DIR "/res/TB_select.png");
    ASSERT_TRUE(pointIcon && selectIcon);
    const Screenshot page = user.Capture();
    const auto pointButton = app_testing::FindIcon(page, *pointIcon);
    const auto selectButton = app_testing::FindIcon(page, *selectIcon);
    ASSERT_TRUE(pointButton.has_value()) << "the \"Draw points\" button is not on the screen";
    ASSERT_TRUE(selectButton.has_value()) << "the \"Select items\" button is not on the screen";

    // Well inside the canvas and far apart, so that neither click snaps to the other point.
    const Place first{canvas->left + canvas->width / 3, canvas->top + canvas->height / 3};
    const Place second{canvas->left + canvas->width / 2, canvas->top + canvas->height / 2};
    const Place moved{second.x + 90, second.y + 60};
    const Screenshot empty = user.Capture();
    for (const Place& place : {first, second, moved})
        ASSERT_TRUE(ShowsNothingAt(empty, place.x, place.y)) << "the new canvas is not empty at " << place.x << ","
                                                             << place.y;

    ASSERT_TRUE(user.Click(pointButton->first, pointButton->second));
    // The point tool makes its candidate on the first motion over the canvas.
    ASSERT_TRUE(user.MoveTo(first.x - 5, first.y - 5));
    ASSERT_TRUE(user.Click(first.x, first.y));
    Screenshot shot = user.WaitForPicture([&](const Screenshot& now) { return ShowsPointAt(now, first.x, first.y); });
    ASSERT_TRUE(ShowsPointAt(shot, first.x, first.y)) << "no point where the first click was";
    ASSERT_TRUE(user.MoveTo(second.x - 5, second.y - 5));
    ASSERT_TRUE(user.Click(second.x, second.y));
    shot = user.WaitForPicture([&](const Screenshot& now) { return ShowsPointAt(now, second.x, second.y); });
    ASSERT_TRUE(ShowsPointAt(shot, second.x, second.y)) << "no point where the second click was";
    EXPECT_TRUE(ShowsPointAt(shot, first.x, first.y));
    KeepScreenshot("program-two-points.png");

    ASSERT_TRUE(user.Click(selectButton->first, selectButton->second));
    // At a hand's pace: the program still loses some drags sent in one burst, a fault of the
    // quick drag, not of this road.
    ASSERT_TRUE(user.SlowDrag(second.x, second.y, moved.x, moved.y));
    const auto dragged = [&](const Screenshot& now) {
        return ShowsPointAt(now, moved.x, moved.y) && ShowsNothingAt(now, second.x, second.y);
    };
    shot = user.WaitForPicture(dragged);
    ASSERT_TRUE(dragged(shot)) << "the point did not follow the drag";
    EXPECT_TRUE(ShowsPointAt(shot, first.x, first.y));
    KeepScreenshot("program-point-dragged.png");

    // The keys go to the window under the pointer: an empty part of the canvas.
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(user.Keys("ctrl+z"));
    const auto dragUndone = [&](const Screenshot& now) {
        return ShowsPointAt(now, second.x, second.y) && ShowsNothingAt(now, moved.x, moved.y);
    };
    shot = user.WaitForPicture(dragUndone);
    ASSERT_TRUE(dragUndone(shot)) << "Undo did not take the drag back";
    EXPECT_TRUE(ShowsPointAt(shot, first.x, first.y));

    ASSERT_TRUE(user.Keys("ctrl+z"));
    const auto pointUndone = [&](const Screenshot& now) { return ShowsNothingAt(now, second.x, second.y); };
    shot = user.WaitForPicture(pointUndone);
    ASSERT_TRUE(pointUndone(shot)) << "Undo did not take the second point back";
    EXPECT_TRUE(ShowsPointAt(shot, first.x, first.y)) << "the first point went too";
    EXPECT_TRUE(ShowsNothingAt(shot, moved.x, moved.y));
    KeepScreenshot("program-road-undone.png");
}

// A button is found by its icon's opaque pixels wherever they stand, whatever shows through its
// transparent ones; a picture that is not there, or not all there, is found nowhere.
TEST(ProgramUserIcons, AnIconIsFoundByItsOpaquePixelsAlone)
{
    // A 4 x 3 icon: a red frame round a transparent middle of two pixels.
    app_testing::IconPicture icon{Screenshot(4, 3), std::vector<bool>(12, true)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            icon.pixels.SetPixel(x, y, 0xCC2020);
    icon.opaque[1 * 4 + 1] = icon.opaque[1 * 4 + 2] = false;

    struct Case
    {
        const char* what;
        int left;
        int top;
        std::uint32_t middle;   // what shows through the transparent middle
        std::uint32_t corner;   // the colour of the icon's top-left corner on the screen
        bool found;
    };
    const Case cases[] = {
        {"over the background", 37, 21, 0xDDDDDD, 0xCC2020, true},
        {"over something else", 5, 30, 0x0000FF, 0xCC2020, true},
        {"slightly shaded", 50, 2, 0xDDDDDD, 0xC82424, true},
        {"at the bottom-right corner", 56, 37, 0xDDDDDD, 0xCC2020, true},
        {"one pixel of another colour", 37, 21, 0xDDDDDD, 0x20CC20, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Screenshot shot(60, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                shot.SetPixel(x, y, 0xDDDDDD);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                shot.SetPixel(c.left + x, c.top + y, icon.opaque[y * 4 + x] ? 0xCC2020 : c.middle);
        shot.SetPixel(c.left, c.top, c.corner);
        const auto place = app_testing::FindIcon(shot, icon);
        ASSERT_EQ(place.has_value(), c.found);
        if (c.found)
        {
            EXPECT_EQ(place->first, c.left + 2);
            EXPECT_EQ(place->second, c.top + 1);
        }
    }
    // Cut off by the picture's edge.
    Screenshot edge(60, 40);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            edge.SetPixel(58 + x, 10 + y, 0xCC2020);
    EXPECT_FALSE(app_testing::FindIcon(edge, icon).has_value());
}

TEST(ProgramUserIcons, OnlyAPngFileGivesAnIcon)
{
    const std::optional<app_testing::IconPicture> point = app_testing::LoadIcon(PLIMSY_SOURCE_DIR "/res/TB_point.png");
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(point->pixels.Width(), 24);
    EXPECT_EQ(point->pixels.Height(), 24);
    int opaque = 0;
    for (const bool pixel : point->opaque)
        opaque += pixel ? 1 : 0;
    // A dot on a transparent square.
    EXPECT_GT(opaque, 0);
    EXPECT_LT(opaque, 24 * 24);
    EXPECT_FALSE(app_testing::LoadIcon(PLIMSY_SOURCE_DIR "/res/no-such-icon.png").has_value());
    EXPECT_FALSE(app_testing::LoadIcon(PLIMSY_SOURCE_DIR "/CMakeLists.txt").has_value());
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
