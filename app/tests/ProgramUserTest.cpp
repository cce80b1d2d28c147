// The real program driven end to end as a user drives it: started on a virtual X server with a
// scratch home, keys and pointer through xdotool, what its window shows read back as pixels,
// ended through its close box. Buttons are found on the screen by the icons they show.

#include "app/testing/ProgramUnderX.h"
#include "app/testing/UserSession.h"
#include "engine/testing/ToolRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

// Last: its macros would clash with names of the headers above.
#include <X11/Xlib.h>

namespace file_ProgramUserTest
{
using app_testing::PixelRect;
using app_testing::ClipboardText;
using app_testing::Screenshot;
using app_testing::UserSession;

struct Place
{
    int x;
    int y;
};

// The first steps of the page driver (RunPage) for a formula's drawing: the page's line,
// parenthesis and text calls recorded with their arguments after the transform, the shapes drawn again, and
// the recorded texts (window.texts) and lines (window.lines) apart, the texts answered in
// drawing order. A JSON array's opening; the test's own steps and "]" follow.
constexpr const char* kRecordFormulaDrawing = R"steps([
{"evaluate": "window.calls = []; ['drawScreenLineOffset', 'drawParenthesisOffset', 'drawScreenStringOffset'].forEach(function (n) { var f = window[n]; window[n] = function () { window.calls.push([n].concat(Array.prototype.slice.call(arguments, 2))); return f.apply(null, arguments); }; }); 0"},
{"evaluate": "window.calls = []; var g = commonGlobal; drawShapes(g.world2Screen, g.screen2World, g.world, g.context); window.calls.length > 0"},
{"evaluate": "window.texts = window.calls.filter(function (k) { return k[0] === 'drawScreenStringOffset'; }); window.lines = window.calls.filter(function (k) { return k[0] === 'drawScreenLineOffset'; }); window.texts.map(function (k) { return k[5]; }).join(' ')"},)steps";

// From the Edit menu's foot up to its Formula submenu, opened: one step of keys (Details is
// disabled while a new annotation is edited; Properties and Document Settings are not).
constexpr const char* kToFormulaMenu = "End,Up,Up,Right";

class ProgramUser : public testing::Test
{
protected:
    explicit ProgramUser(std::vector<std::string> arguments = {}) : user(PLIMSY_EXECUTABLE, std::move(arguments)) {}

    void SetUp() override { ASSERT_TRUE(user.Ready()) << user.Problem(); }

    // Waits for the page in front to show its canvas; the canvas, or nothing after the limit.
    // The canvas once the window has laid it out: found at the same place and size for a
    // second. It first shows a few pixels narrower on a loaded machine, and a new page, laid
    // out in the settled window, would never match that.
    std::optional<PixelRect> WaitForCanvas() { return app_testing::WaitForSettledCanvas(user); }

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

    // "File > New" by its shortcut once the start's figure shows: the new page's canvas, or
    // nothing (a failure said) when no new page came.
    std::optional<PixelRect> OpenNewFigure()
    {
        if (!WaitForCanvas())
        {
            ADD_FAILURE() << "no drawing canvas after the start";
            return std::nullopt;
        }
        const Screenshot start = user.Capture();
        const int extent = app_testing::TabStripExtent(start, *app_testing::FindCanvas(start));
        if (!user.Keys("ctrl+n") || !WaitForNewTab(extent))
        {
            ADD_FAILURE() << "File > New opened no page";
            return std::nullopt;
        }
        return WaitForCanvas();
    }

    // The centre of the button that shows the icon of the sources' resource folder, as the
    // screen shows it now; nothing when it is not on the screen.
    std::optional<std::pair<int, int>> FindToolButton(const std::string& icon)
    {
        const std::optional<app_testing::IconPicture> picture =
            app_testing::LoadIcon(std::string(PLIMSY_SOURCE_DIR "/res/") + icon);
        if (!picture)
        {
            ADD_FAILURE() << icon << " cannot be read";
            return std::nullopt;
        }
        return app_testing::FindIcon(user.Capture(), *picture);
    }

    // Draws a segment from one place to the other with the segment tool, then takes up the
    // selection tool again; false, with the failure said, when a step failed.
    bool DrawSegment(const Place& from, const Place& to);

    // Gives the keys one after another, each opening a menu over the canvas: false, with a
    // failure naming the key, when one opened nothing.
    bool OpenMenus(const PixelRect& canvas, std::initializer_list<const char*> keys)
    {
        for (const char* key : keys)
        {
            const Screenshot shown = user.Capture();
            if (!user.Keys(key))
                return false;
            const auto opened = [&](const Screenshot& now) {
                return now.CountDifferences(shown, 0, canvas.top, now.Width(), now.Height() - canvas.top) > kMenuArea;
            };
            if (!opened(user.WaitForPicture(opened)))
            {
                ADD_FAILURE() << "no menu opened after " << key;
                return false;
            }
        }
        return true;
    }

    // Waits for the viewable window of the title and moves the pointer over it, in the middle
    // 20 pixels below its top edge, so that the keyboard goes to it; false when none showed.
    bool PointAtWindow(const std::string& title)
    {
        std::optional<app_testing::WindowId> window;
        const auto shown = [&](const Screenshot&) {
            window = app_testing::FindViewableWindow(user.GetDisplay(), title);
            return window.has_value();
        };
        if (!shown(user.WaitForPicture(shown)))
            return false;
        XWindowAttributes extent;
        int overX = 0;
        int overY = 0;
        {
            // A window gone again fails the step; the X library's own handler would end the
            // program.
            const app_testing::XErrorTrap trap(user.GetDisplay());
            Window child = 0;
            if (!XGetWindowAttributes(user.GetDisplay(), *window, &extent) ||
                !XTranslateCoordinates(user.GetDisplay(), *window, user.MainWindow(), extent.width / 2, 20, &overX,
                                       &overY, &child))
                return false;
        }
        return user.MoveTo(overX, overY);
    }

    // Types the path into the file chooser of the title once it shows (over the text of its
    // name field when replace is set) and presses Return while the chooser stays: its
    // completion of a typed folder may take the first Return for itself, as it takes a user's.
    // False, with the failure said, when no chooser showed, a key could not be given or the
    // chooser stayed after the path was typed three times.
    bool AnswerChooser(const std::string& title, const std::string& path, bool replace)
    {
        if (!PointAtWindow(title))
        {
            ADD_FAILURE() << "no chooser \"" << title << "\" showed";
            return false;
        }
        const auto closed = [&](const Screenshot&) {
            return !app_testing::FindViewableWindow(user.GetDisplay(), title).has_value();
        };
        // On a loaded machine the chooser's completion of a folder being typed has taken the
        // rest of the keys for itself ("/tmp/pli" left in the field): the path is then typed
        // again over what the field holds, as a user types it again.
        for (int round = 0; round < 3 && !closed(user.Capture()); ++round)
        {
            if (((replace || round > 0) && !user.Keys("ctrl+a")) || !user.Type(path))
                return false;
            for (int attempt = 0; attempt < 3 && !closed(user.Capture()); ++attempt)
            {
                if (!user.Keys("Return"))
                    return false;
                user.WaitForPicture(closed, std::chrono::seconds(3));
            }
        }
        if (closed(user.WaitForPicture(closed, std::chrono::seconds(10))))
            return true;
        KeepScreenshot("program-chooser-stayed.png");
        ADD_FAILURE() << "the chooser \"" << title << "\" stayed after the path was typed three times";
        return false;
    }

    // Drags a region from the corner to the opposite one once the region mode the last command
    // pushed has started: its dashed crosshair follows the pointer, a column through the corner
    // that was blank in the picture before. False when the mode did not start.
    bool DragRegion(const Screenshot& before, const PixelRect& canvas, const Place& corner, const Place& opposite)
    {
        const auto crosshair = [&](const Screenshot& now) {
            return now.CountDifferences(before, corner.x, canvas.top + 4, 2, corner.y - canvas.top - 8) > 4;
        };
        bool started = false;
        for (int attempt = 0; attempt < 40 && !started; ++attempt)
        {
            if (!user.MoveTo(corner.x + attempt % 2, corner.y))
                return false;
            started = crosshair(user.WaitForPicture(crosshair, std::chrono::milliseconds(500)));
        }
        return started && user.SlowDrag(corner.x, corner.y, opposite.x, opposite.y);
    }

    // Where PLIMSY_SCREENSHOT_DIR names a folder, the window as it is now goes there.
    void KeepScreenshot(const std::string& name) { KeepScreenshotOf(user, name); }
    // The window of another session of the program, such as one started again on a saved file.
    static void KeepScreenshotOf(const UserSession& session, const std::string& name)
    {
        if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        {
            EXPECT_TRUE(session.Capture().SavePng(std::string(folder) + "/" + name));
        }
    }

    // A new figure's canvas with the buttons of a drawing tool and of the selection tool as the
    // screen shows them; nothing (a failure said) when any of them is missing.
    struct Workbench
    {
        PixelRect canvas;
        std::pair<int, int> tool;
        std::pair<int, int> select;

        // Where the figure's point (x, y) shows: a new page's view has the origin at the
        // canvas's centre and 48 pixels to a unit.
        Place At(double x, double y) const
        {
            return Place{canvas.left + (canvas.width - 1) / 2 + static_cast<int>(std::lround(48 * x)),
                         canvas.top + (canvas.height - 1) / 2 - static_cast<int>(std::lround(48 * y))};
        }
    };
    std::optional<Workbench> NewFigureWith(const std::string& toolIcon)
    {
        const std::optional<PixelRect> canvas = OpenNewFigure();
        if (!canvas)
            return std::nullopt;
        const auto tool = FindToolButton(toolIcon);
        const auto select = FindToolButton("TB_select.png");
        if (!tool || !select)
        {
            ADD_FAILURE() << "the " << toolIcon << " or the selection tool's button is not on the screen";
            return std::nullopt;
        }
        return Workbench{*canvas, *tool, *select};
    }

    // Waits for a window of the program with the title and answers where it stands over the
    // main window, whose coordinates the gestures take; nothing when none showed.
    std::optional<PixelRect> WaitForWindowOver(const std::string& title)
    {
        std::optional<app_testing::WindowId> shown;
        user.WaitForPicture([&](const Screenshot&) {
            shown = app_testing::FindViewableWindow(user.GetDisplay(), title);
            return shown.has_value();
        });
        Window child = 0;
        int x = 0, y = 0;
        XWindowAttributes attributes;
        if (!shown || !XGetWindowAttributes(user.GetDisplay(), *shown, &attributes) ||
            !XTranslateCoordinates(user.GetDisplay(), *shown, user.MainWindow(), 0, 0, &x, &y, &child))
            return std::nullopt;
        return PixelRect{x, y, attributes.width, attributes.height};
    }

    // Picks the entry of the menu the keys open and waits until the canvas shows something new
    // outside the place where the menu stood (the editor the entry opens, what it draws), then
    // until the window is still or only a caret blinks; false when nothing new came.
    bool PickAndWaitForChange(const std::string& menu, const std::string& entry, const PixelRect& canvas);
    // A point placed at the place with the bench's tool, then selected alone and given
    // "Constrain > Coordinates" with the text typed into its editor (not yet accepted); false,
    // said, at the first step that did not show on the screen.
    bool PlacePointAndTypeCoordinates(const Workbench& bench, const Place& point, const std::string& typed);

    // A point clicked into place with the bench's tool.
    bool PlacePoint(const Workbench& bench, const Place& point);
    // A new figure whose one point stands at (x, y), (0.5, 0.25) unless told, fixed there by
    // "Constrain > Coordinates" with (x0, y0) typed in place and accepted, then nothing
    // selected; nothing, said, at the first step that did not show.
    std::optional<Workbench> FigureWithFixedPoint(double x = 0.5, double y = 0.25);
    // The settings grid as the dialog shows it: where row n's label and value stand.
    struct SettingsGrid
    {
        int top;
        int rowHeight;
        int labelX;
        int valueX;
        int RowY(int row) const { return top + rowHeight * row + rowHeight / 2; }
    };
    // "File > Export" and its entry the key picks, the pointer at a blank place of the canvas;
    // the app's settings dialog with that title answered as a user does: the folder and the
    // name typed into the grid's rows 1 and 2 ("Output Directory", "Applet Name"), then
    // accepted, and the file the export writes there waited for. False, said, at the first
    // step that did not show.
    // The walk, when given, goes through the grid after the folder and the name, before the
    // dialog is accepted; false from it fails the export.
    bool ExportAppThroughDialog(const Workbench& bench, const std::string& key, const std::string& title,
                                const std::filesystem::path& folder, const std::string& name,
                                const std::string& written, const std::string& screenshot,
                                const std::function<bool(const SettingsGrid&)>& walk = {});
    // With the workbench's annotation tool taken up, a click at the place opens a formula
    // editor's box there; false, said, when no box showed.
    bool OpenFormulaEditorAt(const Workbench& bench, const Place& click);
    // Return accepts the edited formula; the selection tool taken up and a click on the empty
    // canvas then leave nothing selected.
    bool AcceptFormulaAndDeselect(const Workbench& bench);
    // The figure exported as a JavaScript App into the home's folder of that name, and the page
    // opened in Chromium with its formulas' drawing recorded (kRecordFormulaDrawing) before the
    // steps (JSON array entries and the closing "]"): the page driver's output, or nothing, said,
    // when the export or the page failed.
    std::optional<std::string> DrawFormulasInChromium(const Workbench& bench, const std::string& folderName,
                                                      const std::string& steps);
    // In the grid, as a user does: the label of the clicked row (the first settings row unless
    // told) selected by the pointer, then with the keys Down to the row, Right to show its
    // settings, Down to its child, which shows selected; false, said, at the first step that
    // did not show.
    bool SelectChildRow(const SettingsGrid& grid, int row, int child, int clicked = 1);
    // The selected row's editor given the keys with Tab, as a user does before answering it
    // with the keys (a choice takes the entry its typed letters begin), and the keys sent to
    // it; false, said, when the row's value did not change.
    bool AnswerSelectedRow(const SettingsGrid& grid, int row, const std::string& keys);
    // With the settings' category closed by the keys, the drag handle at the row shows its
    // settings, its "Draggable" box is unticked by the pointer, and the UI Type of its x and
    // then its y variable is taken up with Tab and answered with the keys; Tab then leaves the
    // grid for the dialog's buttons. False, said, at the first step that did not show.
    bool ChooseCoordinateControls(const SettingsGrid& grid, int handleRow, const std::string& xKeys,
                                  const std::string& yKeys);
    // A new figure with its point fixed at (3, 1), and the app the key picks in "File > Export"
    // written into a folder of its own, x0 given the player buttons ("m") and y0 the advance
    // button ("a") through ChooseCoordinateControls; the written file, nothing, said, at the
    // first step that did not show.
    std::optional<std::filesystem::path> ExportWithPlayerAndAdvanceButtons(const std::string& key,
                                                                           const std::string& title,
                                                                           const std::string& written,
                                                                           const std::string& screenshot);
    // The pointer on the check box of the row, which changes its tick; false, said, when the
    // row shows no box or the click changed nothing.
    bool TickBoxOfRow(const SettingsGrid& grid, int row);
    // As PlacePointAndTypeCoordinates, the typed coordinates then accepted.
    bool HoldPointAt(const Workbench& bench, const Place& point, const std::string& typed)
    {
        if (!PlacePointAndTypeCoordinates(bench, point, typed) || !user.Keys("Return"))
            return false;
        user.WaitUntilStill();
        return true;
    }
    // The places blank in the picture before, the locus of the point asked with the typed
    // texts, and then the drawn locus seen through every place.
    template <std::size_t N>
    void AskForLocusAndSeeIt(const Workbench& bench, const Screenshot& before, const Place& point,
                             const std::array<const char*, 3>& typed, const Place (&along)[N],
                             const std::string& question, const std::string& made);
    // Whether the locus dialog has gone and the picture shows the drawing at every place.
    template <std::size_t N>
    bool DrawnThrough(const Screenshot& now, const Place (&places)[N], bool (*shows)(const Screenshot&, int, int))
    {
        if (app_testing::FindViewableWindow(user.GetDisplay(), "Set Locus Parameters"))
            return false;
        for (const Place& place : places)
            if (!shows(now, place.x, place.y))
                return false;
        return true;
    }
    // The point alone selected and "Construct > Locus" picked, its question answered with the
    // driving variable, the start and the end as a user types them, and accepted; false, said,
    // at the first step that did not show on the screen.
    bool AskForLocus(const Workbench& bench, const Place& point, const std::array<const char*, 3>& typed,
                     const std::string& screenshot);
    // The two points selected, the first by a click and the second by a Shift+click, and
    // "Constrain > Distance" given the text typed into its editor and accepted; false, said,
    // at the first step that did not show on the screen.
    bool ConstrainDistanceTo(const Workbench& bench, const Place& first, const Place& second, const std::string& typed);

    // The program ends through its close box, cleanly, having said nothing on its way.
    void QuitCleanly()
    {
        const std::optional<int> status = user.Quit();
        ASSERT_TRUE(status.has_value()) << "the program did not end after its main window was closed";
        EXPECT_EQ(*status, 0) << user.Errors();
    }

    // Points clicked at the places with the point tool, the first two then selected and their
    // distance measured from the Calculate menu; false, said, at the first step that did not
    // show on the screen.
    bool MeasureFirstSide(const std::vector<Place>& places);
    // With the selection tool: the two points selected with a click and a Shift+click, their
    // distance measured from the Calculate menu; false, said, as MeasureFirstSide.
    bool MeasureBetween(const Place& first, const Place& second);
    // "Edit > Select > All Measurements", then "Edit > Copy As" and the keys of the syntax's
    // entry: the text another program then reads from the clipboard, once it is a copy-as
    // text (neither the figure's "XML" nor MathML), or empty.
    std::string CopyMeasurementsAs(const PixelRect& canvas, const std::string& keys);
    // The measurements copied as linear text, then as C, which gcc compiles: the number the
    // linear text says (0 when there is none), the C's value checked against it.
    double CopyAsLinearTextAndC(const PixelRect& canvas);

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
        std::function<bool()> gesture;
    };
    const Way ways[] = {
        {"the shortcut", [&] { return user.Keys("ctrl+n"); }},
        {"the File menu", [&] { return user.PickFromMenu("alt+f", "n"); }},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(way.gesture());
        ASSERT_TRUE(WaitForNewTab(extent)) << "no new page's tab appeared";
        // The new page takes the old one's place once the notebook has laid it out: a look
        // taken while it settles may show its canvas a few pixels narrower.
        const std::optional<PixelRect> canvas = app_testing::FindCanvas(user.WaitForPicture([&](const Screenshot& now) {
            const std::optional<PixelRect> shown = app_testing::FindCanvas(now);
            return shown && shown->left == first->left && shown->top == first->top && shown->width == first->width;
        }));
        ASSERT_TRUE(canvas.has_value());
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

// A drawn locus as the canvas shows it: a red pixel (the locus's colour; the figure's points,
// lines and constraints are black or blue) within two pixels of the place.
bool ShowsLocusAt(const Screenshot& shot, int x, int y)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            const std::uint32_t rgb = shot.Pixel(x + dx, y + dy);
            if ((rgb >> 16 & 0xFF) > 200 && (rgb >> 8 & 0xFF) < 80 && (rgb & 0xFF) < 80)
                return true;
        }
    return false;
}

// Opens the page in headless Chromium through the page driver and runs the steps on it (a JSON
// array, PageDriver.js), with a fresh profile beside the page.
tooltesting::ToolResult RunPage(const std::filesystem::path& page, const std::string& steps)
{
    const std::filesystem::path folder = page.parent_path();
    tooltesting::WriteTextFile(folder / "steps.json", steps);
    const std::vector<std::string> arguments{"node",
                                             PLIMSY_SOURCE_DIR "/output/testing/PageDriver.js",
                                             page.string(),
                                             (folder / "steps.json").string(),
                                             "--",
                                             "--headless",
                                             "--no-sandbox",
                                             "--disable-gpu",
                                             "--no-first-run",
                                             "--user-data-dir=" + (folder / "profile").string()};
    return tooltesting::RunTool(arguments, folder);
}

// Runs the Lua app's program under the test's stand-in for the app host (lua5.1), the steps (Lua
// calling the host's functions) after it, in the folder.
tooltesting::ToolResult RunUnderLuaHost(const std::filesystem::path& folder, const std::string& program,
                                        const std::string& steps)
{
    tooltesting::WriteTextFile(folder / "hosted.lua",
                               program + "\n" +
                                   tooltesting::ReadTextFile(PLIMSY_SOURCE_DIR "/output/testing/LuaHostShim.lua") +
                                   "\n" + steps);
    return tooltesting::RunTool({"lua5.1", "hosted.lua"}, folder);
}

// Clicks the tool's button and then waits until the screen has stayed the same for a second
// (at most ten): the program takes up the tool only when it is idle, and a drag sent before
// that reaches the tool before it, a race the instrumented program loses at the sanitizers'
// speed. A user sees the new tool before dragging; this is the test's way of seeing it.
bool PickToolAndSettle(UserSession& session, const std::pair<int, int>& button)
{
    // A tool taken shows its button pressed. On a loaded machine a click can come while the
    // button is not ready for it (its tip about to show) and the program keeps its tool: the
    // button looks as before, and a user clicks it again. A tool that was already taken shows
    // no change either; a second click keeps it.
    constexpr int kAround = 10;
    const Screenshot before = session.Capture();
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (!session.Click(button.first, button.second))
            return false;
        const Screenshot after = session.WaitUntilStill();
        if (after.CountDifferences(before, button.first - kAround, button.second - kAround, 2 * kAround + 1,
                                   2 * kAround + 1) > 0)
            break;
    }
    return true;
}

bool ProgramUser::OpenFormulaEditorAt(const Workbench& bench, const Place& click)
{
    if (!PickToolAndSettle(user, bench.tool))
        return false;
    const Screenshot before = user.Capture();
    if (!user.MoveTo(click.x - 5, click.y - 5) || !user.Click(click.x, click.y))
        return false;
    const auto boxOpen = [&](const Screenshot& now) {
        return now.CountDifferences(before, click.x - 40, click.y - 20, 80, 40) > 20;
    };
    if (boxOpen(user.WaitForPicture(boxOpen)))
        return true;
    ADD_FAILURE() << "no editor at the click";
    return false;
}

bool ProgramUser::AcceptFormulaAndDeselect(const Workbench& bench)
{
    if (!user.Keys("Return"))
        return false;
    user.WaitUntilStill();
    const Place empty{bench.canvas.left + 20, bench.canvas.Bottom() - 20};
    if (!PickToolAndSettle(user, bench.select) || !user.Click(empty.x, empty.y))
        return false;
    user.WaitUntilStill();
    return true;
}

std::optional<std::string> ProgramUser::DrawFormulasInChromium(const Workbench& bench, const std::string& folderName,
                                                                 const std::string& steps)
{
    const std::filesystem::path folder = std::filesystem::path(user.Home().Path()) / folderName;
    std::filesystem::create_directory(folder);
    if (!ExportAppThroughDialog(bench, "j", "JavaScript Applet Generator", folder, "App", "App.html",
                                "program-javascript-app-" + folderName + "-dialog.png"))
        return std::nullopt;
    if (!tooltesting::ToolAvailable("chromium"))
    {
        ADD_FAILURE() << "chromium is installed by scripts/install-deps";
        return std::nullopt;
    }
    const tooltesting::ToolResult run = RunPage(folder / "App.html", std::string(kRecordFormulaDrawing) + steps);
    if (run.exitCode != 0 || run.output.find("error") != std::string::npos)
    {
        ADD_FAILURE() << run.output;
        return std::nullopt;
    }
    return run.output;
}

// Drags at a hand's pace from one place to the other and answers what the screen shows once
// the test holds, or after the wait. The program still loses a drag sent in one burst (a fault
// of the quick drag), and, on a machine loaded as the sanitizers' runs load it, the first drag
// after a tool change can reach the canvas before the picture it picks from is redrawn: the
// pointer's press then finds no item and makes an empty selection band, which changes nothing
// the test looks at later. One more drag is what a user would do; a second failure is the
// program's. A drawing tool's drag is taken a third time with the tool picked again first
// (`again`), as a user who saw nothing drawn would: under the sanitizers the tool's button
// click can still be waiting when the screen has been still for a second.
template <class Test>
Screenshot DragUntilFollowed(UserSession& session, const Place& from, const Place& to, const Test& followed,
                             const std::function<bool()>& again = {})
{
    Screenshot shot;
    for (int attempt = 0; attempt < (again ? 3 : 2); ++attempt)
    {
        if (attempt > 0 && again && !again())
            break;
        if (!session.SlowDrag(from.x, from.y, to.x, to.y))
            break;
        shot = session.WaitForPicture(followed, std::chrono::seconds(attempt == 0 ? 15 : 30));
        if (followed(shot))
            break;
    }
    return shot;
}

bool ProgramUser::DrawSegment(const Place& from, const Place& to)
{
    const auto segmentButton = FindToolButton("TB_segment.png");
    const auto selectButton = FindToolButton("TB_select.png");
    if (!segmentButton || !selectButton)
    {
        ADD_FAILURE() << "the segment or the selection tool's button is not on the screen";
        return false;
    }
    if (!PickToolAndSettle(user, *segmentButton) || !user.MoveTo(from.x - 5, from.y - 5))
        return false;
    const auto drawn = [&](const Screenshot& now) {
        return ShowsPointAt(now, from.x, from.y) && ShowsPointAt(now, to.x, to.y);
    };
    const auto pickAgain = [&] { return PickToolAndSettle(user, *segmentButton) && user.MoveTo(from.x - 5, from.y - 5); };
    if (!drawn(DragUntilFollowed(user, from, to, drawn, pickAgain)))
    {
        ADD_FAILURE() << "no segment between the drag's ends";
        return false;
    }
    return PickToolAndSettle(user, *selectButton);
}

// The first road of a new user: a new figure, two points clicked into place with the point
// tool, one dragged with the selection tool, then Undo twice: the drag goes, then the second
// point, each seen on the screen.
TEST_F(ProgramUser, TwoPointsArePlacedOneIsDraggedAndUndoTakesBothBack)
{
    const std::optional<PixelRect> canvas = OpenNewFigure();
    ASSERT_TRUE(canvas.has_value());
    const auto pointButton = FindToolButton("TB_point.png");
    const auto selectButton = FindToolButton("TB_select.png");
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

    ASSERT_TRUE(PickToolAndSettle(user, *selectButton));
    const auto dragged = [&](const Screenshot& now) {
        return ShowsPointAt(now, moved.x, moved.y) && ShowsNothingAt(now, second.x, second.y);
    };
    shot = DragUntilFollowed(user, second, moved, dragged);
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

// A selected point shows a warm ring round its blue dot: a few pixels strongly red and weakly
// blue within the point's reach, which neither the dot, its label nor the canvas shows.
bool ShowsSelectedAt(const Screenshot& shot, int x, int y)
{
    constexpr int kRadius = 6;
    int warm = 0;
    for (int dy = -kRadius; dy <= kRadius; ++dy)
        for (int dx = -kRadius; dx <= kRadius; ++dx)
        {
            const std::uint32_t rgb = shot.Pixel(x + dx, y + dy);
            const int red = static_cast<int>(rgb >> 16 & 0xFF);
            const int blue = static_cast<int>(rgb & 0xFF);
            if (red >= 180 && blue <= 120)
                ++warm;
        }
    return warm >= 3;
}

// Whether the rectangle shows at least that many pixels otherwise than the earlier picture.
bool ChangedAround(const Screenshot& now, const Screenshot& before, int x, int y, int half, int atLeast)
{
    return now.CountDifferences(before, x - half, y - half, 2 * half + 1, 2 * half + 1) >= atLeast;
}

// The measuring road: a new figure, two points clicked, one dragged, both selected with a click
// and a Shift+click, then "Calculate > Distance" from the keyboard: the measurement shows
// between the two points. The points stand 144 and 192 pixels apart each way, 240 pixels: at
// the start's zoom, with 48 pixels to a unit at 96 pixels an inch, a distance of exactly 5.
TEST_F(ProgramUser, TwoPointsArePlacedOneIsDraggedAndTheirDistanceIsMeasuredFromTheMenu)
{
    const std::optional<PixelRect> canvas = OpenNewFigure();
    ASSERT_TRUE(canvas.has_value());
    const auto pointButton = FindToolButton("TB_point.png");
    const auto selectButton = FindToolButton("TB_select.png");
    ASSERT_TRUE(pointButton && selectButton) << "the point or the selection tool's button is not on the screen";

    const int centreX = canvas->left + canvas->width / 2;
    const int centreY = canvas->top + canvas->height / 2;
    const Place first{centreX - 150, centreY - 110};
    const Place second{centreX + 40, centreY + 20};
    const Place moved{first.x + 144, first.y + 192};
    ASSERT_LT(moved.y, canvas->Bottom() - 40);

    ASSERT_TRUE(user.Click(pointButton->first, pointButton->second));
    for (const Place& place : {first, second})
    {
        ASSERT_TRUE(user.MoveTo(place.x - 5, place.y - 5));
        ASSERT_TRUE(user.Click(place.x, place.y));
        const Screenshot shot =
            user.WaitForPicture([&](const Screenshot& now) { return ShowsPointAt(now, place.x, place.y); });
        ASSERT_TRUE(ShowsPointAt(shot, place.x, place.y)) << "no point where the click was";
    }
    ASSERT_TRUE(PickToolAndSettle(user, *selectButton));
    const auto dragged = [&](const Screenshot& now) {
        return ShowsPointAt(now, moved.x, moved.y) && ShowsNothingAt(now, second.x, second.y);
    };
    ASSERT_TRUE(dragged(DragUntilFollowed(user, second, moved, dragged))) << "the point did not follow the drag";

    // A click on empty space clears the selection; a click selects the first point, a
    // Shift+click adds the second: both show their highlight, and only then.
    ASSERT_TRUE(user.Click(canvas->left + 20, canvas->Bottom() - 20));
    const auto noneSelected = [&](const Screenshot& now) {
        return !ShowsSelectedAt(now, first.x, first.y) && !ShowsSelectedAt(now, moved.x, moved.y);
    };
    ASSERT_TRUE(noneSelected(user.WaitForPicture(noneSelected))) << "a click on empty space left a point selected";
    ASSERT_TRUE(user.Click(first.x, first.y));
    ASSERT_TRUE(user.ClickHolding("shift", moved.x, moved.y));
    const auto bothSelected = [&](const Screenshot& now) {
        return ShowsSelectedAt(now, first.x, first.y) && ShowsSelectedAt(now, moved.x, moved.y);
    };
    ASSERT_TRUE(bothSelected(user.WaitForPicture(bothSelected))) << "the two points do not show selected";
    KeepScreenshot("program-two-points-selected.png");

    // "Calculate > Distance (Numeric)" by its mnemonics; the menu shows before its entry is
    // picked. The exact entry stays disabled in the menu, as every symbolic calculation does.
    const Screenshot selected = user.Capture();
    ASSERT_TRUE(user.PickFromMenu("alt+c", "n")) << "Calculate > Distance (Numeric) was not picked";
    // The dimension and its label stand beside the line between the points, about its middle,
    // where nothing was drawn before.
    const Place middle{(first.x + moved.x) / 2, (first.y + moved.y) / 2};
    const auto measured = [&](const Screenshot& now) {
        return ChangedAround(now, selected, middle.x, middle.y, 60, 40);
    };
    // The menu, taller than the figure is far from the bar, must have closed too.
    const auto settled = [&](const Screenshot& now) {
        return measured(now) && ShowsPointAt(now, first.x, first.y) && ShowsPointAt(now, moved.x, moved.y);
    };
    const Screenshot shot = user.WaitForPicture(settled);
    ASSERT_TRUE(measured(shot)) << "no measurement showed between the points";
    EXPECT_TRUE(ShowsPointAt(shot, first.x, first.y));
    EXPECT_TRUE(ShowsPointAt(shot, moved.x, moved.y));
    KeepScreenshot("program-distance-measured.png");

    // Undo takes the measurement back (its step was recorded), and Redo brings it again.
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(user.Keys("ctrl+z"));
    const auto unmeasured = [&](const Screenshot& now) { return !measured(now); };
    ASSERT_TRUE(unmeasured(user.WaitForPicture(unmeasured))) << "Undo did not take the measurement back";
    ASSERT_TRUE(user.Keys("ctrl+y"));
    ASSERT_TRUE(measured(user.WaitForPicture(measured))) << "Redo did not bring the measurement back";
    KeepScreenshot("program-distance-measured-again.png");
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The segment road: a new figure, the segment tool from its button, one drag across the canvas:
// a segment shows between two new points at the drag's ends; one Undo (from the selection tool,
// as a user leaving the drawing tool does) takes the segment and both points back.
TEST_F(ProgramUser, ASegmentIsDrawnByOneDragAndOneUndoTakesItAndItsPointsBack)
{
    const std::optional<PixelRect> canvas = OpenNewFigure();
    ASSERT_TRUE(canvas.has_value());
    const auto segmentButton = FindToolButton("TB_segment.png");
    const auto selectButton = FindToolButton("TB_select.png");
    ASSERT_TRUE(segmentButton.has_value()) << "the \"Draw segments\" button is not on the screen";
    ASSERT_TRUE(selectButton.has_value()) << "the \"Select items\" button is not on the screen";

    const Place from{canvas->left + canvas->width / 3, canvas->top + canvas->height / 2};
    const Place to{from.x + 160, from.y - 80};
    const Place middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const Screenshot empty = user.Capture();
    for (const Place& place : {from, to, middle})
        ASSERT_TRUE(ShowsNothingAt(empty, place.x, place.y)) << "the new canvas is not empty at " << place.x << ","
                                                             << place.y;

    ASSERT_TRUE(PickToolAndSettle(user, *segmentButton));
    // The tool makes its candidate point on the first motion over the canvas.
    ASSERT_TRUE(user.MoveTo(from.x - 5, from.y - 5));
    const auto drawn = [&](const Screenshot& now) {
        return ShowsPointAt(now, from.x, from.y) && ShowsPointAt(now, to.x, to.y) &&
               ShowsPointAt(now, middle.x, middle.y);
    };
    const auto pickAgain = [&] { return PickToolAndSettle(user, *segmentButton) && user.MoveTo(from.x - 5, from.y - 5); };
    Screenshot shot = DragUntilFollowed(user, from, to, drawn, pickAgain);
    ASSERT_TRUE(drawn(shot)) << "no segment between the drag's ends";
    KeepScreenshot("program-segment-drawn.png");

    ASSERT_TRUE(PickToolAndSettle(user, *selectButton));
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(user.Keys("ctrl+z"));
    const auto undone = [&](const Screenshot& now) {
        return ShowsNothingAt(now, from.x, from.y) && ShowsNothingAt(now, to.x, to.y) &&
               ShowsNothingAt(now, middle.x, middle.y);
    };
    shot = user.WaitForPicture(undone);
    EXPECT_TRUE(undone(shot)) << "one Undo did not take the segment and its points back";
    KeepScreenshot("program-segment-undone.png");
}

// The dark pixels of a rectangle of the shot: what text written there inks.
int DarkPixels(const Screenshot& shot, int left, int top, int width, int height)
{
    int dark = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
        {
            const std::uint32_t rgb = shot.Pixel(x, y);
            if (((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 3 * 100)
                ++dark;
        }
    return dark;
}

// The text tool: a box dragged on the canvas opens the text editor; what is typed there and
// taken with Ctrl+Enter is written in the box on the figure.
TEST_F(ProgramUser, ATextBoxIsDraggedTypedAndShownOnTheFigure)
{
    const std::optional<PixelRect> canvas = OpenNewFigure();
    ASSERT_TRUE(canvas.has_value());
    const auto textButton = FindToolButton("TB_text.png");
    ASSERT_TRUE(textButton.has_value()) << "the \"Text\" button is not on the screen";
    const Place from{canvas->left + canvas->width / 4, canvas->top + canvas->height / 3};
    const Place to{from.x + 260, from.y + 70};
    const Screenshot empty = user.Capture();
    ASSERT_EQ(DarkPixels(empty, from.x, from.y, to.x - from.x, to.y - from.y), 0);

    ASSERT_TRUE(PickToolAndSettle(user, *textButton));
    ASSERT_TRUE(user.SlowDrag(from.x, from.y, to.x, to.y));
    // Where the editor stands over the main window: the keyboard follows the pointer there.
    const std::optional<PixelRect> editor = WaitForWindowOver("Edit Text");
    ASSERT_TRUE(editor.has_value()) << "the drag opened no text editor";
    ASSERT_TRUE(user.MoveTo(editor->left + editor->width / 2, editor->top + editor->height / 3));
    // The editor takes keys once it has laid out and painted its field: on a loaded machine
    // that comes well after the window shows, and keys sent before it go astray.
    // Still for a while, not merely between two looks: looks come every few milliseconds.
    Screenshot previous = user.Capture();
    auto since = std::chrono::steady_clock::now();
    bool settled = false;
    user.WaitForPicture([&](const Screenshot& now) {
        if (now.CountDifferences(previous, editor->left, editor->top, editor->width, editor->height) != 0)
        {
            previous = now;
            since = std::chrono::steady_clock::now();
            return false;
        }
        settled = std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(300);
        return settled;
    });
    ASSERT_TRUE(settled) << "the text editor kept changing";
    KeepScreenshot("program-text-editor.png");
    ASSERT_TRUE(user.Type("Hello Plimsy"));
    ASSERT_TRUE(user.Keys("ctrl+Return"));

    const auto written = [&](const Screenshot& now) {
        return !app_testing::FindViewableWindow(user.GetDisplay(), "Edit Text") &&
               DarkPixels(now, from.x, from.y, to.x - from.x, to.y - from.y) > 40;
    };
    const Screenshot shot = user.WaitForPicture(written);
    EXPECT_TRUE(written(shot)) << "the typed text is not in the box";
    KeepScreenshot("program-text-box.png");
}

// The PNG picture the program offers on the X clipboard, asked for as any other program asks
// for it; nothing when none comes within five seconds or it comes in pieces.
std::optional<Screenshot> ClipboardPicture(Display* display)
{
    const std::optional<std::string> png = app_testing::ClipboardBytes(display, "image/png", true);
    if (!png)
        return std::nullopt;
    std::optional<Screenshot> picture;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("plimsy-clipboard-" + std::to_string(::getpid()) + ".png");
    {
        std::ofstream out(file, std::ios::binary);
        out.write(png->data(), static_cast<std::streamsize>(png->size()));
    }
    if (const std::optional<app_testing::IconPicture> read = app_testing::LoadIcon(file.string()))
        picture = read->pixels;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return picture;
}

// Takes the X clipboard away from the program and leaves it with no owner, as a copy elsewhere
// that ended would: the next text read from it is the program's next copy, not an earlier one.
void EmptyClipboard(Display* display)
{
    if (!display)
        return;
    const Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), owner, CurrentTime);
    XDestroyWindow(display, owner);
    XSync(display, False);
}

// The C function of a copied expression compiled by gcc and run: the number it returns, or
// nothing (a failure said with the compiler's or the program's words).
std::optional<double> RunAsC(const std::string& expression)
{
    const std::string function = "double measured(void)\n{\n    return " + expression + ";\n}\n";
    tooltesting::TemporaryFolder folder;
    tooltesting::WriteTextFile(folder.Path() / "copied.c",
                               "#include <math.h>\n#include <stdio.h>\n" + function +
                                   "int main(void)\n{\n    printf(\"%.17g\\n\", measured());\n    return 0;\n}\n");
    const tooltesting::ToolResult compiled =
        tooltesting::RunTool({"gcc", "-std=c99", "-Wall", "-o", "copied", "copied.c", "-lm"}, folder.Path());
    if (compiled.exitCode != 0)
    {
        ADD_FAILURE() << compiled.output << "\n" << function;
        return std::nullopt;
    }
    const tooltesting::ToolResult run = tooltesting::RunTool({"./copied"}, folder.Path());
    if (run.exitCode != 0)
    {
        ADD_FAILURE() << run.output;
        return std::nullopt;
    }
    return std::strtod(run.output.c_str(), nullptr);
}

// The copying road: a segment drawn, "Edit > Copy Region" from the keyboard, a rectangle
// dragged round the segment: the X clipboard then offers the picture of exactly that
// rectangle, as another program reads it, with the segment where it was in the rectangle and
// neither the crosshair nor the rubber band that were on the screen while dragging. The
// selection tool is current again.
TEST_F(ProgramUser, ARegionIsCopiedToTheClipboardAsItsPictureWithoutTheCrosshair)
{
    const std::optional<PixelRect> canvas = OpenNewFigure();
    ASSERT_TRUE(canvas.has_value());
    // The segment in the canvas's upper left, the rectangle 20 pixels round it: 161 x 101
    // pixels from (left + 40, top + 70); in it the segment runs from (20, 80) to (140, 20).
    const Place from{canvas->left + 60, canvas->top + 150};
    const Place to{from.x + 120, from.y - 60};
    const Place corner{canvas->left + 40, canvas->top + 70};
    const Place opposite{corner.x + 160, corner.y + 100};
    ASSERT_TRUE(DrawSegment(from, to));

    const Screenshot before = user.Capture();
    ASSERT_TRUE(user.PickFromMenu("alt+e", "g")) << "Edit > Copy Region was not picked";
    // Below the segment, the canvas is as it was once the menu has closed over it, and again
    // once the crosshair has gone with the mode; the segment itself changes, as the command
    // clears the selection, and the tool's tip may stand over the canvas's right edge.
    const int side = 2 * kMenuArea;
    const PixelRect below{canvas->left, canvas->top + kMenuArea, 3 * kMenuArea, side};
    const auto asBefore = [&](const Screenshot& now) {
        return now.CountDifferences(before, below.left, below.top, below.width, below.height) == 0;
    };
    // The session saw the menu's window go; its pixels go with the next paint, which a loaded
    // machine may not have made yet: waited for here, and checked once the mode has ended.
    user.WaitForPicture(asBefore);
    // The key's command may come after the menu has gone.
    ASSERT_TRUE(DragRegion(before, *canvas, corner, opposite)) << "the region mode did not start";
    ASSERT_TRUE(user.MoveTo(canvas->left + side + 20, canvas->top + side + 20));
    // The crosshair goes with the mode: the canvas shows the figure alone again.
    const Screenshot after = user.WaitForPicture(asBefore);
    KeepScreenshot("program-region-copied.png");
    EXPECT_TRUE(asBefore(after)) << "the region mode did not end";

    const std::optional<Screenshot> copied = ClipboardPicture(user.GetDisplay());
    ASSERT_TRUE(copied.has_value()) << "no picture on the clipboard";
    EXPECT_EQ(copied->Width(), 161);
    EXPECT_EQ(copied->Height(), 101);
    // The segment's ends and middle, where the screen showed them.
    for (const Place& place : {Place{20, 80}, Place{140, 20}, Place{80, 50}})
        EXPECT_TRUE(ShowsPointAt(*copied, place.x, place.y)) << place.x << "," << place.y;
    // The crosshair stood on the last column and row, the lines from the first corner on the
    // first: all white, as the figure leaves them.
    EXPECT_EQ(copied->CountColour(160, 0, 1, 101, 0xFFFFFF), 101) << "the crosshair's column";
    EXPECT_EQ(copied->CountColour(0, 100, 161, 1, 0xFFFFFF), 161) << "the crosshair's row";
    EXPECT_EQ(copied->CountColour(0, 0, 1, 101, 0xFFFFFF), 101) << "the line down from the first corner";
    EXPECT_EQ(copied->CountColour(0, 0, 161, 1, 0xFFFFFF), 161) << "the line across from the first corner";
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// A folder of the test's own outside the program's scratch home, which goes with its session:
// the saved figure must outlive the program that wrote it.
class FigureFolder
{
public:
    FigureFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "plimsy-road-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~FigureFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    FigureFolder(const FigureFolder&) = delete;
    FigureFolder& operator=(const FigureFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The developer's road with the test switch: "Test > Create C++ tests..." from the menu, a
// test case chosen by its typed path, the program's name typed into the second chooser; the
// C++ file written compiles against the interface it expects.
class ProgramWithTestMenu : public ProgramUser
{
protected:
    ProgramWithTestMenu() : ProgramUser({"-t"}) {}
};

TEST_F(ProgramWithTestMenu, TestCasesBecomeACppProgramThatCompiles)
{
    FigureFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string cases = std::string(PLIMSY_SOURCE_DIR) + "/regression/tests/cases";
    const std::string testCase = folder.Path() + "/circles.xml";
    std::filesystem::copy_file(cases + "/circles.xml", testCase);
    const std::string program = folder.Path() + "/generated tests.cpp";
    const std::optional<PixelRect> canvas = WaitForCanvas();
    ASSERT_TRUE(canvas.has_value());
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    // The test menu is the last: F10 opens the first, Left wraps round to it.
    ASSERT_TRUE(OpenMenus(*canvas, {"F10", "Left"}));
    KeepScreenshot("program-test-menu.png");
    // Up from the top goes through the enabled entries from the last: the figure gallery's two,
    // then the writer's (the evaluator's, between them, is not built).
    ASSERT_TRUE(user.Keys("Up Up Up"));
    ASSERT_TRUE(user.Keys("Return"));
    // The choosers take a typed path, each for itself.
    ASSERT_TRUE(AnswerChooser("Select Test Files", testCase, false));
    ASSERT_TRUE(AnswerChooser("Output File", program, true));
    const auto written = [&](const Screenshot&) { return std::filesystem::exists(program); };
    ASSERT_TRUE(written(user.WaitForPicture(written))) << "no program was written";
    std::ifstream in(program, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("void circles()\r\n"), std::string::npos);
    EXPECT_NE(text.find("\tcircles();\r\n"), std::string::npos);
    const auto compiled = tooltesting::RunTool({"g++", "-std=c++17", "-fsyntax-only", "-I",
                                                std::string(PLIMSY_SOURCE_DIR) + "/regression/tests/stubs", program},
                                               folder.Path());
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
    QuitCleanly();
}

// The developer's road to a regression run: "Test > Run test suite..." from the menu, the suite
// file chosen by its typed path. The suite lists two stored figures (made by the measurement
// edits and saved with their results, regression/tests/cases/suite): one whose distance
// reproduces and one saved with a distance of 5 whose figure no longer gives it (recomputed,
// it is the figure's own distance variable). The log names both tests and the difference with
// both values; the recomputed figures are saved into the output
// folder, and the program runs on with no figure of the suite left open.
TEST_F(ProgramWithTestMenu, ATestSuiteChosenFromTheMenuLogsEachTestAndTheChangedDistance)
{
    FigureFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string fixture = std::string(PLIMSY_SOURCE_DIR) + "/regression/tests/cases/suite";
    for (const char* name : {"ok.pz", "changed.pz"})
        std::filesystem::copy_file(fixture + "/" + name, folder.Path() + "/" + name);
    const std::string suite = folder.Path() + "/suite.xml";
    const std::string log = folder.Path() + "/log.txt";
    {
        std::ofstream out(suite, std::ios::binary);
        out << "<suite><test_suite name=\"Road\" logfile=\"log.txt\" mode=\"write\" outdir=\"out\">"
               "<test file=\"ok.pz\" name=\"ok\" timeout=\"10\"/><test file=\"changed.pz\" name=\"changed\" "
               "timeout=\"10\"/></test_suite></suite>";
    }
    std::filesystem::create_directory(folder.Path() + "/out");
    const std::optional<PixelRect> canvas = WaitForCanvas();
    ASSERT_TRUE(canvas.has_value());
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(OpenMenus(*canvas, {"F10", "Left"}));
    // Up from the top goes through the enabled entries from the last: the figure gallery's two,
    // the C++ writer's (the evaluator's is not built), then the runner's.
    ASSERT_TRUE(user.Keys("Up Up Up Up"));
    ASSERT_TRUE(user.Keys("Return"));
    ASSERT_TRUE(AnswerChooser("Select Test Suite", suite, false));
    const auto readLog = [&] {
        std::ifstream in(log, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const auto ended = [&](const Screenshot&) { return readLog().find("Test suite ended\r\n") != std::string::npos; };
    ASSERT_TRUE(ended(user.WaitForPicture(ended, std::chrono::seconds(60)))) << "the suite did not end: " << readLog();
    const std::string text = readLog();
    // Each line: its stamp, the message, CR LF.
    std::vector<std::string> lines;
    const std::regex stamped(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} (.*)\r$)");
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);)
    {
        std::smatch match;
        lines.push_back(std::regex_match(line, match, stamped) ? match[1].str() : "BAD: " + line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Test suite \"Road\" started", "\tTest \"ok\" (ok.pz)",
                                               "\tTest \"changed\" (changed.pz)",
                                               "\t\tERROR: [Distance measure] Scalar expression mismatch",
                                               "\t\t\tOld: 5", "\t\t\tNew: d[0]", "Test suite ended"}));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/out/ok.pz"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/out/changed.pz"));
    KeepScreenshot("program-test-suite-run.png");
    // The suite's figures were closed without a question: the program closes without one.
    QuitCleanly();
}

// The keeping road of a new user: two points placed in a new figure, "File > Save" by its
// shortcut with a name typed into the file dialog, the program closed; started again on the
// saved file, it shows both points where they were. Undo has nothing to take back until the
// first edit: a third point placed is then taken back by Undo (from the selection tool: the
// point tool keeps the keys), and the two saved points stay. Saved again, it closes unasked.
TEST_F(ProgramUser, AFigureIsSavedTheProgramClosedAndTheFigureOpensAgainWithUndoFromThere)
{
    FigureFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string saved = folder.Path() + "/kept figure.pz";
    const std::optional<PixelRect> canvas = OpenNewFigure();
    ASSERT_TRUE(canvas.has_value());
    const auto pointButton = FindToolButton("TB_point.png");
    const auto selectButton = FindToolButton("TB_select.png");
    ASSERT_TRUE(pointButton && selectButton) << "the point or the selection tool's button is not on the screen";
    const int centreX = canvas->left + canvas->width / 2;
    const int centreY = canvas->top + canvas->height / 2;
    const Place first{centreX - 160, centreY - 100};
    const Place second{centreX + 120, centreY + 80};
    const Place third{centreX - 60, centreY + 110};

    ASSERT_TRUE(user.Click(pointButton->first, pointButton->second));
    for (const Place& place : {first, second})
    {
        ASSERT_TRUE(user.MoveTo(place.x - 5, place.y - 5));
        ASSERT_TRUE(user.Click(place.x, place.y));
        const Screenshot shot =
            user.WaitForPicture([&](const Screenshot& now) { return ShowsPointAt(now, place.x, place.y); });
        ASSERT_TRUE(ShowsPointAt(shot, place.x, place.y)) << "no point where the click was";
    }
    ASSERT_TRUE(PickToolAndSettle(user, *selectButton));

    // "File > Save" of a figure never saved asks for a name. The keyboard follows the pointer:
    // it goes over the dialog, whose name field has the focus. The chooser's completion of the
    // typed folder may take the first Return for itself, as it takes a user's (on a loaded
    // machine one Return saved nothing in three runs of ten).
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(user.Keys("ctrl+s"));
    ASSERT_TRUE(AnswerChooser("Save As", saved, true));
    const auto written = [&](const Screenshot&) { return std::filesystem::exists(saved); };
    if (!written(user.WaitForPicture(written)))
    {
        KeepScreenshot("program-figure-not-saved.png");
        std::string held;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path(), ignored))
            held += " \"" + entry.path().filename().string() + "\"";
        FAIL() << "no file was saved; the folder holds" << (held.empty() ? " nothing" : held);
    }
    const auto shown = [&](const Screenshot& now) {
        return ShowsPointAt(now, first.x, first.y) && ShowsPointAt(now, second.x, second.y) &&
               ShowsNothingAt(now, third.x, third.y);
    };
    ASSERT_TRUE(shown(user.WaitForPicture(shown))) << "the figure does not show again after the save";
    KeepScreenshot("program-figure-saved.png");
    // Saved: the program closes without asking.
    QuitCleanly();

    UserSession again(PLIMSY_EXECUTABLE, {saved});
    ASSERT_TRUE(again.Ready()) << again.Problem();
    // The canvas first: a window not painted yet shows no white anywhere.
    const auto reopened = [&](const Screenshot& now) {
        return app_testing::FindCanvas(now).has_value() && ShowsPointAt(now, first.x, first.y) &&
               ShowsPointAt(now, second.x, second.y);
    };
    Screenshot shot = again.WaitForPicture(reopened);
    ASSERT_TRUE(reopened(shot)) << "the saved figure does not show its two points";
    EXPECT_TRUE(ShowsNothingAt(shot, third.x, third.y));

    // Nothing to undo yet: both points stay.
    ASSERT_TRUE(again.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(again.Keys("ctrl+z"));
    shot = again.WaitForPicture([&](const Screenshot& now) { return !reopened(now); }, std::chrono::seconds(2));
    EXPECT_TRUE(reopened(shot)) << "Undo took something of the opened figure away";

    const std::optional<app_testing::IconPicture> pointIcon =
        app_testing::LoadIcon(std::string(PLIMSY_SOURCE_DIR "/res/") + "TB_point.png");
    ASSERT_TRUE(pointIcon.has_value());
    const auto button = app_testing::FindIcon(again.Capture(), *pointIcon);
    ASSERT_TRUE(button.has_value()) << "the \"Draw points\" button is not on the screen";
    ASSERT_TRUE(again.Click(button->first, button->second));
    ASSERT_TRUE(again.MoveTo(third.x - 5, third.y - 5));
    ASSERT_TRUE(again.Click(third.x, third.y));
    const auto placed = [&](const Screenshot& now) { return ShowsPointAt(now, third.x, third.y) && reopened(now); };
    ASSERT_TRUE(placed(again.WaitForPicture(placed))) << "no third point where the click was";

    const std::optional<app_testing::IconPicture> selectIcon =
        app_testing::LoadIcon(std::string(PLIMSY_SOURCE_DIR "/res/") + "TB_select.png");
    ASSERT_TRUE(selectIcon.has_value());
    const auto select = app_testing::FindIcon(again.Capture(), *selectIcon);
    ASSERT_TRUE(select.has_value()) << "the \"Select items\" button is not on the screen";
    ASSERT_TRUE(again.Click(select->first, select->second));
    ASSERT_TRUE(again.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(again.Keys("ctrl+z"));
    const auto undone = [&](const Screenshot& now) { return ShowsNothingAt(now, third.x, third.y) && reopened(now); };
    ASSERT_TRUE(undone(again.WaitForPicture(undone))) << "Undo did not take the third point back alone";
    KeepScreenshotOf(again, "program-figure-reopened-undone.png");
    // Saved under its name without a question, the program closes without one too.
    ASSERT_TRUE(again.Keys("ctrl+s"));
    const std::optional<int> status = again.Quit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << again.Errors();
}

// The picture export of a new user: a segment drawn, "File > Export > Image..." picked from the
// menu, a file name typed into the chooser and a resolution into the dialog that follows, a
// region dragged: the PNG file holds the region at that resolution. The next export asks for
// a name only: typed without an extension, it takes the remembered type's, and the remembered
// resolution gives a picture of the same size.
TEST_F(ProgramUser, AFigureIsExportedAsAPictureAtTheResolutionTypedIntoTheDialog)
{
    FigureFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::optional<PixelRect> canvas = OpenNewFigure();
    ASSERT_TRUE(canvas.has_value());
    // The segment from (20, 80) to (140, 20) in a region of 161 x 97 pixels from (left + 40,
    // top + 70). At 150 dpi on the 96 dpi screen a pixel becomes 150 / 96 of one: the picture
    // spans 160 x 96 screen pixels between its corner pixels, 250 x 150 of its own.
    const Place from{canvas->left + 60, canvas->top + 150};
    const Place to{from.x + 120, from.y - 60};
    const Place corner{canvas->left + 40, canvas->top + 70};
    const Place opposite{corner.x + 160, corner.y + 96};
    ASSERT_TRUE(DrawSegment(from, to));
    const Screenshot before = user.Capture();

    // File > Export > Image..., the chooser answered with the typed path, the dialog with the
    // typed resolution (none: as it shows), and the region dragged.
    const auto exportPicture = [&](const std::string& typedPath, const std::string& typedDpi) {
        ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
        ASSERT_TRUE(user.PickFromMenu("alt+f", "e i")) << "File > Export > Image was not picked";
        ASSERT_TRUE(AnswerChooser("Export Image File", typedPath, true));
        ASSERT_TRUE(PointAtWindow("Export Image")) << "no image export dialog showed";
        if (!typedDpi.empty())
        {
            ASSERT_TRUE(user.Keys("ctrl+a"));
            ASSERT_TRUE(user.Type(typedDpi));
        }
        KeepScreenshot("program-image-export-dialog.png");
        ASSERT_TRUE(user.Keys("Return"));
        ASSERT_TRUE(DragRegion(before, *canvas, corner, opposite)) << "the region mode did not start";
        ASSERT_TRUE(user.MoveTo(canvas->left + 3 * kMenuArea, canvas->top + 2 * kMenuArea));
    };
    // What the file holds: the region at 150 dpi, the segment's ends and middle where the
    // screen showed them, scaled.
    const auto checkPicture = [&](const std::string& path) {
        const auto written = [&](const Screenshot&) { return std::filesystem::exists(path); };
        ASSERT_TRUE(written(user.WaitForPicture(written))) << "no picture was written to " << path;
        const std::optional<app_testing::IconPicture> picture = app_testing::LoadIcon(path);
        ASSERT_TRUE(picture.has_value()) << path << " is no PNG file";
        EXPECT_EQ(picture->pixels.Width(), 251);
        EXPECT_EQ(picture->pixels.Height(), 151);
        const int blank = picture->pixels.CountColour(0, 0, 251, 151, 0xFFFFFF);
        EXPECT_GT(251 * 151 - blank, 200) << "the segment's pixels";
        for (const Place& place : {Place{31, 125}, Place{219, 31}, Place{125, 78}})
            EXPECT_TRUE(ShowsPointAt(picture->pixels, place.x, place.y)) << place.x << "," << place.y;
    };

    const std::string first = folder.Path() + "/figure.png";
    exportPicture(first, "150");
    if (HasFatalFailure())
        return;
    checkPicture(first);
    KeepScreenshot("program-image-exported.png");

    exportPicture(folder.Path() + "/again", "");
    if (HasFatalFailure())
        return;
    checkPicture(folder.Path() + "/again.png");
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

// A plain area is the bounding box of the pixels of its colour joined to the seed side by side,
// not corner to corner; a canvas is the largest white area near the middle of the picture.
// Two pictures are compared over a rectangle clipped to the first; where the other is
// smaller its missing pixels count as black, and SameAs asks for size and every pixel.
TEST(ProgramUserIcons, DifferencesAreCountedInTheClippedRectangleAndOutsideASmallerPictureAsBlack)
{
    Screenshot a(6, 4);
    Screenshot b(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
        {
            a.SetPixel(x, y, 0x102030);
            b.SetPixel(x, y, 0x102030);
        }
    b.SetPixel(1, 1, 0xFFFFFF);
    b.SetPixel(5, 3, 0xFFFFFF);
    Screenshot narrow(3, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            narrow.SetPixel(x, y, 0x102030);
    Screenshot black(6, 4);
    struct Case
    {
        const char* what;
        const Screenshot& other;
        int left, top, width, height;
        int differences;
    };
    const Case cases[] = {
        {"the whole of an equal one", a, 0, 0, 6, 4, 0},
        {"the whole", b, 0, 0, 6, 4, 2},
        {"a rectangle past the corner", b, 4, 2, 10, 10, 1},
        {"a rectangle from before the corner", b, -3, -3, 5, 5, 1},
        {"nothing of it", b, 10, 10, 2, 2, 0},
        {"a narrower one", narrow, 0, 0, 6, 4, 12},
        {"black everywhere", black, 0, 0, 6, 4, 24},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.CountDifferences(c.other, c.left, c.top, c.width, c.height), c.differences) << c.what;
    EXPECT_TRUE(a.SameAs(a));
    EXPECT_FALSE(a.SameAs(b));
    EXPECT_FALSE(a.SameAs(narrow));
}

TEST(ProgramUserIcons, ARegionIsTheBoxOfThePixelsJoinedToTheSeed)
{
    // A 12 x 8 grey picture: a white L (column 1, rows 1-6, and row 6, columns 1-7), a white
    // pixel touching the L's corner only at (8, 5), and a separate white block at (10..11, 0..2).
    Screenshot shot(12, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            shot.SetPixel(x, y, 0x808080);
    for (int y = 1; y <= 6; ++y)
        shot.SetPixel(1, y, 0xFFFFFF);
    for (int x = 1; x <= 7; ++x)
        shot.SetPixel(x, 6, 0xFFFFFF);
    shot.SetPixel(8, 5, 0xFFFFFF);
    for (int y = 0; y <= 2; ++y)
        for (int x = 10; x <= 11; ++x)
            shot.SetPixel(x, y, 0xFFFFFF);

    EXPECT_EQ(shot.RegionAround(1, 1), (std::vector<int>{1, 1, 7, 6}));
    EXPECT_EQ(shot.RegionAround(7, 6), (std::vector<int>{1, 1, 7, 6}));
    EXPECT_EQ(shot.RegionAround(8, 5), (std::vector<int>{8, 5, 1, 1}));
    EXPECT_EQ(shot.RegionAround(11, 2), (std::vector<int>{10, 0, 2, 3}));
    // The grey around everything is one region: the whole picture.
    EXPECT_EQ(shot.RegionAround(0, 0), (std::vector<int>{0, 0, 12, 8}));
    EXPECT_TRUE(shot.RegionAround(12, 0).empty());

    // With a shared mask, the L's pixels are marked and the block's are not.
    std::vector<std::uint8_t> seen;
    EXPECT_EQ(shot.RegionAround(4, 6, seen), (std::vector<int>{1, 1, 7, 6}));
    ASSERT_EQ(seen.size(), 96u);
    EXPECT_EQ(seen[3 * 12 + 1], 1);
    EXPECT_EQ(seen[6 * 12 + 7], 1);
    EXPECT_EQ(seen[5 * 12 + 8], 0);
    EXPECT_EQ(seen[0 * 12 + 10], 0);
    int marked = 0;
    for (const std::uint8_t pixel : seen)
        marked += pixel;
    EXPECT_EQ(marked, 6 + 6);

    // A canvas: the large white area wins over a small one nearer the sample points.
    Screenshot window(100, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            window.SetPixel(x, y, (x >= 10 && x < 90 && y >= 20 && y < 75) ? 0xFFFFFF : 0xDDDDDD);
    const std::optional<app_testing::PixelRect> canvas = app_testing::FindCanvas(window);
    ASSERT_TRUE(canvas.has_value());
    EXPECT_EQ(canvas->left, 10);
    EXPECT_EQ(canvas->top, 20);
    EXPECT_EQ(canvas->width, 80);
    EXPECT_EQ(canvas->height, 55);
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

bool ProgramUser::PickAndWaitForChange(const std::string& menu, const std::string& entry, const PixelRect& canvas)
{
    const Screenshot before = user.Capture();
    if (!user.OpenMenu(menu))
        return false;
    // The pixels the open menu changed, and whatever else changed with it, are left out.
    const Screenshot open = user.WaitUntilStill(std::chrono::milliseconds(300));
    std::vector<bool> covered(static_cast<std::size_t>(canvas.width) * canvas.height);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            covered[static_cast<std::size_t>(y) * canvas.width + x] =
                open.Pixel(canvas.left + x, canvas.top + y) != before.Pixel(canvas.left + x, canvas.top + y);
    if (!user.Keys(entry))
        return false;
    const auto changed = [&](const Screenshot& now) {
        int count = 0;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                if (!covered[static_cast<std::size_t>(y) * canvas.width + x] &&
                    now.Pixel(canvas.left + x, canvas.top + y) != before.Pixel(canvas.left + x, canvas.top + y))
                    ++count;
        return count >= 20;
    };
    if (!changed(user.WaitForPicture(changed)))
        return false;
    user.WaitUntilStill(std::chrono::milliseconds(700), std::chrono::seconds(5));
    return true;
}

bool ProgramUser::PlacePointAndTypeCoordinates(const Workbench& bench, const Place& point, const std::string& typed)
{
    if (!PickToolAndSettle(user, bench.tool) || !user.MoveTo(point.x - 5, point.y - 5) ||
        !user.Click(point.x, point.y))
        return false;
    if (!ShowsPointAt(user.WaitForPicture([&](const Screenshot& now) { return ShowsPointAt(now, point.x, point.y); }),
                      point.x, point.y))
    {
        ADD_FAILURE() << "no point where the click was";
        return false;
    }
    const Place empty{bench.canvas.left + 20, bench.canvas.Bottom() - 20};
    if (!PickToolAndSettle(user, bench.select) || !user.Click(empty.x, empty.y) || !user.Click(point.x, point.y))
        return false;
    user.WaitUntilStill();
    if (!PickAndWaitForChange("alt+o", "o", bench.canvas))
    {
        ADD_FAILURE() << "the constraint opened no editor";
        return false;
    }
    return user.Type(typed);
}

std::optional<ProgramUser::Workbench> ProgramUser::FigureWithFixedPoint(double x, double y)
{
    std::optional<Workbench> bench = NewFigureWith("TB_point.png");
    if (!bench)
        return std::nullopt;
    const Place empty{bench->canvas.left + 20, bench->canvas.Bottom() - 20};
    if (!PlacePointAndTypeCoordinates(*bench, bench->At(x, y), "(x0,y0)") || !user.Keys("Return"))
        return std::nullopt;
    user.WaitUntilStill();
    if (!user.Click(empty.x, empty.y))
        return std::nullopt;
    user.WaitUntilStill();
    return bench;
}

bool ProgramUser::ExportAppThroughDialog(const Workbench& bench, const std::string& key, const std::string& title,
                                         const std::filesystem::path& folder, const std::string& name,
                                         const std::string& written, const std::string& screenshot,
                                         const std::function<bool(const SettingsGrid&)>& walk)
{
    const Place empty{bench.canvas.left + 20, bench.canvas.Bottom() - 20};
    if (!user.MoveTo(empty.x, empty.y) || !user.PickFromMenu("alt+f", "e " + key))
    {
        ADD_FAILURE() << "File > Export > " << title << " was not picked";
        return false;
    }
    const std::optional<PixelRect> dialog = WaitForWindowOver(title);
    if (!dialog)
    {
        ADD_FAILURE() << "File > Export asked nothing: no " << title;
        return false;
    }
    if (!user.MoveTo(dialog->left + dialog->width / 2, dialog->top + dialog->height / 2))
        return false;
    Screenshot shown = user.WaitUntilStill();
    // The grid's rows stand one under the other from its top, 5 pixels into the dialog: the
    // first, the settings' category, shows one colour across; its height is every row's.
    const int gridTop = dialog->top + 5;
    const int valueX = dialog->left + dialog->width * 3 / 4;
    const std::uint32_t caption = shown.Pixel(valueX, gridTop + 3);
    int rowHeight = 3;
    while (rowHeight < 60 && shown.Pixel(valueX, gridTop + rowHeight) == caption)
        ++rowHeight;
    // The first pixel below the caption's colour is the next row's top: one more would shift
    // the thirteenth row's centre past its end.
    if (rowHeight >= 60)
    {
        ADD_FAILURE() << "no settings category at the grid's top";
        return false;
    }
    // Each row clicked, its text taken whole and typed over, and committed.
    const std::pair<int, std::string> rows[] = {{1, folder.string()}, {2, name}};
    for (const auto& [row, typed] : rows)
    {
        if (!user.Click(valueX, gridTop + rowHeight * row + rowHeight / 2))
            return false;
        user.WaitUntilStill(std::chrono::milliseconds(500));
        if (!user.Keys("ctrl+a") || !user.Type(typed) || !user.Keys("Return"))
            return false;
        user.WaitUntilStill(std::chrono::milliseconds(500));
    }
    if (walk && !walk(SettingsGrid{gridTop, rowHeight, dialog->left + 60, valueX}))
        return false;
    KeepScreenshot(screenshot);
    if (!user.Keys("alt+o"))
        return false;
    const std::filesystem::path file = folder / written;
    user.WaitForPicture([&](const Screenshot&) { return std::filesystem::exists(file); });
    if (!std::filesystem::exists(file))
    {
        ADD_FAILURE() << "no " << written << " written";
        return false;
    }
    return true;
}

bool ProgramUser::SelectChildRow(const SettingsGrid& grid, int row, int child, int clicked)
{
    // A row's label selected by the pointer, then the grid walked by keys.
    if (!user.Click(grid.labelX, grid.RowY(clicked)))
        return false;
    const Screenshot collapsed = user.WaitUntilStill(std::chrono::milliseconds(500));
    std::string down;
    for (int k = clicked; k < row; ++k)
        down += (k > clicked ? " " : "") + std::string("Down");
    if ((!down.empty() && !user.Keys(down)) || !user.Keys("Right"))
        return false;
    const int childY = grid.RowY(row + child);
    const auto expanded = [&](const Screenshot& now) {
        return now.CountDifferences(collapsed, grid.labelX - 40, childY - grid.rowHeight / 2, 120, grid.rowHeight) > 20;
    };
    if (!expanded(user.WaitForPicture(expanded, std::chrono::seconds(10))))
    {
        ADD_FAILURE() << "the Right key on row " << row << " showed no settings under it";
        return false;
    }
    for (int k = 0; k < child; ++k)
        if (!user.Keys("Down"))
            return false;
    const auto selected = [&](const Screenshot& now) {
        return now.CountDifferences(collapsed, grid.labelX - 20, childY - grid.rowHeight / 2 + 2, 100,
                                    grid.rowHeight - 4) > 200;
    };
    if (!selected(user.WaitForPicture(selected, std::chrono::seconds(10))))
    {
        ADD_FAILURE() << "row " << row + child << " does not show selected";
        return false;
    }
    user.WaitUntilStill(std::chrono::milliseconds(500));
    return true;
}

bool ProgramUser::ChooseCoordinateControls(const SettingsGrid& grid, int handleRow, const std::string& xKeys,
                                           const std::string& yKeys)
{
    // The dialog opens small, without a window manager to widen it: the settings' category
    // closed keeps every row below in the grid's view.
    if (!user.Click(grid.labelX, grid.RowY(0)) || !user.Keys("Left"))
        return false;
    user.WaitUntilStill(std::chrono::milliseconds(500));
    const int draggable = handleRow + 1, xRow = handleRow + 2;
    // x's row opened shows its "Show in Export", "Label" and "UI Type" ("Timer Style" shows
    // for a timer only), then y's row.
    const int xType = xRow + 3, yRow = xRow + 4, yType = yRow + 3;
    if (!SelectChildRow(grid, handleRow, 1, handleRow) || !TickBoxOfRow(grid, draggable) ||
        !SelectChildRow(grid, xRow, 3, xRow) || !AnswerSelectedRow(grid, xType, xKeys) ||
        !SelectChildRow(grid, yRow, 3, yRow) || !AnswerSelectedRow(grid, yType, yKeys) || !user.Keys("Tab"))
        return false;
    user.WaitUntilStill(std::chrono::milliseconds(500));
    return true;
}

std::optional<std::filesystem::path> ProgramUser::ExportWithPlayerAndAdvanceButtons(const std::string& key,
                                                                                    const std::string& title,
                                                                                    const std::string& written,
                                                                                    const std::string& screenshot)
{
    const std::optional<Workbench> bench = FigureWithFixedPoint(3, 1);
    if (!bench)
        return std::nullopt;
    const std::filesystem::path folder = std::filesystem::path(user.Home().Path()) / ("controls-" + key);
    std::filesystem::create_directory(folder);
    // The settings' category closed, the drag handle is the second row in every app's grid.
    const auto walk = [&](const SettingsGrid& grid) { return ChooseCoordinateControls(grid, 2, "m", "a"); };
    if (!ExportAppThroughDialog(*bench, key, title, folder, "App", written, screenshot, walk))
        return std::nullopt;
    user.WaitUntilStill();
    return folder / written;
}

bool ProgramUser::TickBoxOfRow(const SettingsGrid& grid, int row)
{
    const Screenshot before = user.Capture();
    const int y = grid.RowY(row);
    // The box stands at the value column's left end, drawn in the accent colour: the first
    // such pixel left of the column's middle is its right edge (further left, past the white
    // gap and the column line, the label of a selected row shows the same colour).
    const auto accent = [](std::uint32_t rgb) { return (rgb & 0xFF) > 160 && (rgb >> 16 & 0xFF) < 120; };
    int right = grid.valueX;
    while (right > grid.labelX && !accent(before.Pixel(right, y)))
        --right;
    if (right <= grid.labelX)
    {
        ADD_FAILURE() << "row " << row << " shows no check box";
        return false;
    }
    const auto changed = [&](const Screenshot& now) {
        return now.CountDifferences(before, right - 16, y - grid.rowHeight / 2 + 2, 20, grid.rowHeight - 4) > 10;
    };
    if (!user.Click(right - 5, y) || !changed(user.WaitForPicture(changed, std::chrono::seconds(10))))
    {
        ADD_FAILURE() << "the click on row " << row << "'s box changed nothing";
        return false;
    }
    user.WaitUntilStill(std::chrono::milliseconds(500));
    return true;
}

bool ProgramUser::AnswerSelectedRow(const SettingsGrid& grid, int row, const std::string& keys)
{
    if (!user.Keys("Tab"))
        return false;
    // The editor as it shows once it has the keys, before they answer it.
    const Screenshot before = user.WaitUntilStill(std::chrono::milliseconds(500));
    const int top = grid.RowY(row) - grid.rowHeight / 2 + 2;
    const auto changed = [&](const Screenshot& now) {
        return now.CountDifferences(before, grid.valueX - 60, top, 120, grid.rowHeight - 4) > 20;
    };
    if (!user.Keys(keys))
        return false;
    if (!changed(user.WaitForPicture(changed, std::chrono::seconds(10))))
    {
        ADD_FAILURE() << "row " << row << " did not change with " << keys;
        return false;
    }
    user.WaitUntilStill(std::chrono::milliseconds(500));
    return true;
}

bool ProgramUser::AskForLocus(const Workbench& bench, const Place& point, const std::array<const char*, 3>& typed,
                              const std::string& screenshot)
{
    const Place empty{bench.canvas.left + 20, bench.canvas.Bottom() - 20};
    if (!PickToolAndSettle(user, bench.select) || !user.Click(empty.x, empty.y) || !user.Click(point.x, point.y))
        return false;
    user.WaitUntilStill();
    if (!user.PickFromMenu("alt+n", "l"))
    {
        ADD_FAILURE() << "the Construct menu did not open";
        return false;
    }
    const std::optional<PixelRect> dialog = WaitForWindowOver("Set Locus Parameters");
    if (!dialog)
    {
        ADD_FAILURE() << "Construct > Locus asked nothing";
        return false;
    }
    if (!user.MoveTo(dialog->left + dialog->width / 2, dialog->top + dialog->height / 2))
        return false;
    user.WaitUntilStill();
    // The three fields stand one under the other in the dialog's right part, a row of about 33
    // pixels each below a margin: each is clicked, its text taken whole and typed over.
    for (int row = 0; row < 3; ++row)
        if (!user.Click(dialog->left + dialog->width * 7 / 10, dialog->top + 24 + 33 * row) ||
            !user.Keys("ctrl+a") || !user.Type(typed[static_cast<std::size_t>(row)]))
            return false;
    user.WaitUntilStill();
    KeepScreenshot(screenshot);
    return user.Keys("Return");
}

template <std::size_t N>
void ProgramUser::AskForLocusAndSeeIt(const Workbench& bench, const Screenshot& before, const Place& point,
                                      const std::array<const char*, 3>& typed, const Place (&along)[N],
                                      const std::string& question, const std::string& made)
{
    for (const Place& place : along)
        ASSERT_TRUE(ShowsNothingAt(before, place.x, place.y)) << place.x << "," << place.y;
    ASSERT_TRUE(AskForLocus(bench, point, typed, question));
    const auto traced = [&](const Screenshot& now) { return DrawnThrough(now, along, ShowsPointAt); };
    const Screenshot shot = user.WaitForPicture(traced);
    KeepScreenshot(made);
    EXPECT_TRUE(traced(shot)) << "no locus through the places";
}

bool ProgramUser::PlacePoint(const Workbench& bench, const Place& point)
{
    if (!PickToolAndSettle(user, bench.tool) || !user.MoveTo(point.x - 5, point.y - 5) ||
        !user.Click(point.x, point.y))
        return false;
    user.WaitUntilStill();
    return true;
}

bool ProgramUser::ConstrainDistanceTo(const Workbench& bench, const Place& first, const Place& second,
                                      const std::string& typed)
{
    const Place empty{bench.canvas.left + 20, bench.canvas.Bottom() - 20};
    if (!PickToolAndSettle(user, bench.select) || !user.Click(empty.x, empty.y) || !user.Click(first.x, first.y) ||
        !user.ClickHolding("shift", second.x, second.y))
        return false;
    const auto bothSelected = [&](const Screenshot& now) {
        return ShowsSelectedAt(now, first.x, first.y) && ShowsSelectedAt(now, second.x, second.y);
    };
    if (!bothSelected(user.WaitForPicture(bothSelected)))
    {
        ADD_FAILURE() << "the two points do not show selected";
        return false;
    }
    if (!PickAndWaitForChange("alt+o", "d", bench.canvas))
    {
        ADD_FAILURE() << "the distance opened no editor";
        return false;
    }
    if (!user.Type(typed) || !user.Keys("Return"))
        return false;
    user.WaitUntilStill();
    return true;
}

bool ProgramUser::MeasureFirstSide(const std::vector<Place>& places)
{
    const auto pointButton = FindToolButton("TB_point.png");
    const auto selectButton = FindToolButton("TB_select.png");
    if (!pointButton || !selectButton || places.size() < 2)
    {
        ADD_FAILURE() << "the point or the selection tool's button is not on the screen";
        return false;
    }
    if (!user.Click(pointButton->first, pointButton->second))
        return false;
    for (const Place& place : places)
    {
        if (!user.MoveTo(place.x - 5, place.y - 5) || !user.Click(place.x, place.y))
            return false;
        const auto shown = [&](const Screenshot& now) { return ShowsPointAt(now, place.x, place.y); };
        if (!shown(user.WaitForPicture(shown)))
        {
            ADD_FAILURE() << "no point where the click was";
            return false;
        }
    }
    return PickToolAndSettle(user, *selectButton) && MeasureBetween(places[0], places[1]);
}

bool ProgramUser::MeasureBetween(const Place& first, const Place& second)
{
    if (!user.Click(first.x, first.y) || !user.ClickHolding("shift", second.x, second.y))
        return false;
    const auto bothSelected = [&](const Screenshot& now) {
        return ShowsSelectedAt(now, first.x, first.y) && ShowsSelectedAt(now, second.x, second.y);
    };
    if (!bothSelected(user.WaitForPicture(bothSelected)))
    {
        ADD_FAILURE() << "the two points do not show selected";
        return false;
    }
    const Screenshot selected = user.Capture();
    if (!user.PickFromMenu("alt+c", "n"))
    {
        ADD_FAILURE() << "Calculate > Distance (Numeric) was not picked";
        return false;
    }
    const Place middle{(first.x + second.x) / 2, (first.y + second.y) / 2};
    const auto measured = [&](const Screenshot& now) {
        return ChangedAround(now, selected, middle.x, middle.y, 60, 40);
    };
    if (!measured(user.WaitForPicture(measured)))
    {
        ADD_FAILURE() << "no measurement showed between the points";
        return false;
    }
    return true;
}

std::string ProgramUser::CopyMeasurementsAs(const PixelRect& canvas, const std::string& keys)
{
    // Each copy goes through the menus by their mnemonics; the clipboard is read as another
    // program reads it, until the copy has reached it.
    EXPECT_TRUE(user.MoveTo(canvas.left + 20, canvas.Bottom() - 20));
    EmptyClipboard(user.GetDisplay());
    EXPECT_TRUE(user.PickFromMenu("alt+e", "l m"));
    EXPECT_TRUE(user.PickFromMenu("alt+e", "a " + keys));
    std::string text;
    user.WaitForPicture([&](const Screenshot&) {
        const std::optional<std::string> now = ClipboardText(user.GetDisplay());
        text = now ? *now : std::string();
        return !text.empty() && text.find("XML") == std::string::npos && text.find('<') == std::string::npos;
    });
    return text;
}

// The number a small program prints last.
double LastNumber(const std::string& output)
{
    double value = 0.0;
    for (const std::string& line : tooltesting::Lines(output))
    {
        char* end = nullptr;
        const double read = std::strtod(line.c_str(), &end);
        if (end != line.c_str())
            value = read;
    }
    return value;
}

double ProgramUser::CopyAsLinearTextAndC(const PixelRect& canvas)
{
    const std::string linear = CopyMeasurementsAs(canvas, "l");
    const double expected = std::strtod(linear.c_str(), nullptr);
    EXPECT_GT(expected, 0.0) << "Copy As > Linear Text put no number on the clipboard: " << linear;
    // A measurement of no intermediate variable is copied as its C expression: it becomes the
    // body of a function, compiled by gcc, whose value is the copied number.
    const std::string expression = CopyMeasurementsAs(canvas, "c");
    EXPECT_FALSE(expression.empty()) << "Copy As > C put no text on the clipboard";
    const std::optional<double> value = expression.empty() ? std::nullopt : RunAsC(expression);
    EXPECT_TRUE(value.has_value());
    if (value)
    {
        EXPECT_NEAR(*value, expected, 1e-6 * expected) << expression;
    }
    return expected;
}

// The code-export road: two points, their distance measured from the Calculate menu, the
// measurement selected through "Edit > Select > All Measurements" and copied through "Edit >
// Copy As > C": the clipboard holds C that gcc compiles and that gives the number the same
// measurement gives copied as linear text.
TEST_F(ProgramUser, AMeasurementCopiedAsCCompilesAndGivesItsValue)
{
    ASSERT_TRUE(tooltesting::ToolAvailable("gcc"));
    const std::optional<PixelRect> canvas = OpenNewFigure();
    ASSERT_TRUE(canvas.has_value());
    const int centreX = canvas->left + canvas->width / 2;
    const int centreY = canvas->top + canvas->height / 2;
    ASSERT_TRUE(MeasureFirstSide({Place{centreX - 120, centreY - 60}, Place{centreX + 60, centreY + 40}}));
    CopyAsLinearTextAndC(*canvas);
    KeepScreenshot("program-copied-as-c.png");
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The clipboard road of a measured triangle: three points, the side between the first two
// measured and copied with Ctrl+C, which offers the figure's "XML" and the MathML text to any
// other program (xclip reads them from its own process); then copied as C and as Lua, each
// text run by its own compiler or interpreter to the number the same copy as linear text
// gives. A copy-as text is all the clipboard offers afterwards.
TEST_F(ProgramUser, ATriangleSideIsCopiedForOtherProgramsAndItsCAndLuaTextsRunToItsLength)
{
    for (const char* tool : {"gcc", "lua5.4", "xclip"})
        ASSERT_TRUE(tooltesting::ToolAvailable(tool)) << tool;
    const std::optional<PixelRect> canvas = OpenNewFigure();
    ASSERT_TRUE(canvas.has_value());
    const int centreX = canvas->left + canvas->width / 2;
    const int centreY = canvas->top + canvas->height / 2;
    ASSERT_TRUE(MeasureFirstSide({Place{centreX - 90, centreY + 50}, Place{centreX + 90, centreY + 50},
                                  Place{centreX - 90, centreY - 50}}));

    // Ctrl+C with the measurement selected.
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(user.PickFromMenu("alt+e", "l m"));
    ASSERT_TRUE(user.Keys("ctrl+c"));
    std::string mathml;
    user.WaitForPicture([&](const Screenshot&) {
        const std::optional<std::string> now = ClipboardText(user.GetDisplay());
        mathml = now ? *now : std::string();
        return mathml.rfind("<math", 0) == 0;
    });
    EXPECT_EQ(mathml.rfind("<math", 0), 0u) << mathml;
    EXPECT_NE(mathml.find("annotation-xml"), std::string::npos) << mathml;
    tooltesting::TemporaryFolder folder;
    const tooltesting::ToolResult targets =
        tooltesting::RunTool({"xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"}, folder.Path(),
                             std::chrono::seconds(30));
    ASSERT_EQ(targets.exitCode, 0) << targets.output;
    const std::vector<std::string> offered = tooltesting::Lines(targets.output);
    for (const char* target : {"XML", "UTF8_STRING", "image/png", "image/x-emf"})
        EXPECT_NE(std::find(offered.begin(), offered.end(), target), offered.end()) << target << " in\n"
                                                                                     << targets.output;
    const tooltesting::ToolResult xml = tooltesting::RunTool(
        {"xclip", "-selection", "clipboard", "-t", "XML", "-o"}, folder.Path(), std::chrono::seconds(30));
    ASSERT_EQ(xml.exitCode, 0);
    // UTF-16LE from the declaration on, no byte-order mark and no terminator.
    const std::string declaration = "<?xml";
    ASSERT_GE(xml.output.size(), 2 * declaration.size());
    EXPECT_EQ(xml.output.size() % 2, 0u);
    for (std::size_t i = 0; i < declaration.size(); ++i)
    {
        EXPECT_EQ(xml.output[2 * i], declaration[i]);
        EXPECT_EQ(xml.output[2 * i + 1], '\0');
    }
    EXPECT_NE(xml.output.substr(xml.output.size() - 2), std::string(2, '\0'));

    const double expected = CopyAsLinearTextAndC(*canvas);
    // By hand: the side is 180 pixels long and the new figure shows 48 pixels to its unit
    // (12.7 units of the view at 96 dots per inch).
    EXPECT_NEAR(expected, 180.0 / 48.0, 1e-9);
    ASSERT_GT(expected, 0.0);
    const tooltesting::ToolResult after =
        tooltesting::RunTool({"xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"}, folder.Path(),
                             std::chrono::seconds(30));
    EXPECT_EQ(after.output.find("XML"), std::string::npos) << after.output;

    const std::string lua = CopyMeasurementsAs(*canvas, "u");
    ASSERT_FALSE(lua.empty()) << "Copy As > Lua put no text on the clipboard";
    tooltesting::WriteTextFile(folder.Path() / "copied.lua", "print(string.format(\"%.17g\", " + lua + "))\n");
    const tooltesting::ToolResult run = tooltesting::RunTool({"lua5.4", "copied.lua"}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << lua;
    EXPECT_NEAR(LastNumber(run.output), expected, 1e-6 * expected) << lua;
    KeepScreenshot("program-copied-triangle-side.png");
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// Lines across the whole of a rectangle of the shot, one way: the columns (vertical) or rows
// that show something other than white along at least four fifths of their length, each run of
// neighbouring ones counted once, and apart the runs that are dark (every channel below 128)
// along at least half of it.
struct Lines
{
    int all = 0;
    int dark = 0;
};

Lines FullLengthLines(const Screenshot& shot, const PixelRect& area, bool vertical)
{
    Lines lines;
    bool inRun = false;
    bool runDark = false;
    const int across = vertical ? area.width : area.height;
    const int along = vertical ? area.height : area.width;
    for (int i = 0; i < across; ++i)
    {
        int inked = 0;
        int dark = 0;
        for (int j = 0; j < along; ++j)
        {
            const std::uint32_t rgb = vertical ? shot.Pixel(area.left + i, area.top + j)
                                               : shot.Pixel(area.left + j, area.top + i);
            if (rgb != 0xFFFFFF)
                ++inked;
            if ((rgb >> 16 & 0xFF) < 128 && (rgb >> 8 & 0xFF) < 128 && (rgb & 0xFF) < 128)
                ++dark;
        }
        const bool line = inked * 5 >= along * 4;
        if (line && !inRun)
        {
            ++lines.all;
            runDark = false;
        }
        if (line && !runDark && dark * 2 >= along)
        {
            ++lines.dark;
            runDark = true;
        }
        inRun = line;
    }
    return lines;
}

// A graph document as a new user opens one, "File > New Graph" from the keyboard: its page
// shows the axes, a dark line each way across the canvas, and the grid, lighter lines each way
// at even steps, where the figure page of the start shows a blank canvas.
TEST_F(ProgramUser, FileNewGraphShowsItsAxesAndGrid)
{
    const std::optional<PixelRect> canvas = WaitForCanvas();
    ASSERT_TRUE(canvas.has_value()) << "no drawing canvas after the start";
    const Screenshot start = user.Capture();
    const PixelRect inner{canvas->left + 4, canvas->top + 4, canvas->width - 8, canvas->height - 8};
    EXPECT_EQ(FullLengthLines(start, inner, true).all, 0);
    EXPECT_EQ(FullLengthLines(start, inner, false).all, 0);
    const int extent = app_testing::TabStripExtent(start, *canvas);

    ASSERT_TRUE(user.PickFromMenu("alt+f", "g")) << "File > New Graph was not picked";
    // The graph page takes the figure page's place; its tab stands beside the first one.
    const auto shown = [&](const Screenshot& now) {
        const Lines down = FullLengthLines(now, inner, true);
        const Lines across = FullLengthLines(now, inner, false);
        return app_testing::TabStripExtent(now, *canvas) > extent + kTabWidth && down.dark >= 1 &&
               across.dark >= 1 && down.all >= 5 && across.all >= 4;
    };
    const Screenshot shot = user.WaitForPicture(shown);
    KeepScreenshot("program-new-graph.png");
    EXPECT_GT(app_testing::TabStripExtent(shot, *canvas), extent + kTabWidth) << "no graph page's tab appeared";
    const Lines down = FullLengthLines(shot, inner, true);
    const Lines across = FullLengthLines(shot, inner, false);
    // One axis each way, and grid lines beside it on both sides.
    EXPECT_EQ(down.dark, 1);
    EXPECT_EQ(across.dark, 1);
    EXPECT_GE(down.all, 5);
    EXPECT_GE(across.all, 4);
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// A linear text of a few functions of numbers and pi written as C: whole numbers as doubles
// (4/3 divides), the inverse trigonometric functions under their C names, pi and its inverse
// (the text's "(pi)^((-1))"). Any other power stays a "^", which C does not read.
std::string LinearTextAsC(const std::string& linear)
{
    std::string text;
    for (std::size_t i = 0; i < linear.size(); ++i)
    {
        text += linear[i];
        const bool digit = std::isdigit(static_cast<unsigned char>(linear[i])) != 0;
        const bool more = i + 1 < linear.size() &&
                          (std::isdigit(static_cast<unsigned char>(linear[i + 1])) || linear[i + 1] == '.');
        std::size_t start = i;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(linear[start - 1])))
            --start;
        const bool partOfName = start > 0 && (std::isalpha(static_cast<unsigned char>(linear[start - 1])) ||
                                              linear[start - 1] == '_' || linear[start - 1] == '.');
        if (digit && !more && !partOfName)
            text += ".0";
    }
    const std::pair<std::string, std::string> names[] = {
        {"(\u03C0)^((-1.0))", "(1.0/acos(-1.0))"}, {"\u03C0", "acos(-1.0)"}, {"arctan(", "atan("},
        {"arcsin(", "asin("},                      {"arccos(", "acos("},      {"\u00B7", "*"},
    };
    for (const auto& [from, to] : names)
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

// The right-angle road of a new user, in the program's default Degrees mode: a triangle ABC
// drawn with the segment tool as a 3-4-5 triangle (144 and 192 pixels, 48 pixels to a unit),
// AB = 3, AC = 4 and the angle between them 90 typed in place, then AB and BC selected by
// clicks at their middles and "Calculate > Angle (Numeric)" picked: the angle at B between the
// clicked halves is arctan(4/3), 53.130102354 degrees by hand, 0.927295218 radians.
// "Edit > Convert to Symbolic" gives its exact form, which compiled as C (written in radians,
// as programs read angles) gives the same angle, and whose linear text in degrees evaluates
// to the degrees; in Radians mode, chosen in the status line, the measurement shows
// 0.927295218.
TEST_F(ProgramUser, AnAngleMeasuredInDegreesShowsDegreesAndItsExactFormIsTheSameAngle)
{
    ASSERT_TRUE(tooltesting::ToolAvailable("gcc"));
    const std::optional<Workbench> bench = NewFigureWith("TB_segment.png");
    ASSERT_TRUE(bench.has_value());
    const PixelRect* canvas = &bench->canvas;
    const Place a{canvas->left + canvas->width / 2 - 100, canvas->top + canvas->height / 2 + 90};
    const Place b{a.x + 144, a.y};
    const Place c{a.x, a.y - 192};
    const auto middle = [](const Place& p, const Place& q) { return Place{(p.x + q.x) / 2, (p.y + q.y) / 2}; };

    ASSERT_TRUE(PickToolAndSettle(user, bench->tool));
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
    {
        ASSERT_TRUE(user.MoveTo(from.x - 5, from.y - 5));
        const Place half = middle(from, to);
        const Place start = from, end = to; // a lambda may not take a structured binding in clang 14
        const auto drawn = [&](const Screenshot& now) {
            return ShowsPointAt(now, start.x, start.y) && ShowsPointAt(now, end.x, end.y) &&
                   ShowsPointAt(now, half.x, half.y);
        };
        const auto pickAgain = [&] { return PickToolAndSettle(user, bench->tool) && user.MoveTo(start.x - 5, start.y - 5); };
        ASSERT_TRUE(drawn(DragUntilFollowed(user, from, to, drawn, pickAgain))) << "no segment drawn";
    }
    ASSERT_TRUE(PickToolAndSettle(user, bench->select));
    KeepScreenshot("program-triangle-drawn.png");

    // A click on empty space, then the items of the constraint: the first clicked, the others
    // added with Shift; the constraint from its menu; its value typed in place.
    const Place empty{canvas->left + 20, canvas->Bottom() - 20};
    const auto select = [&](std::initializer_list<Place> places) {
        ASSERT_TRUE(user.Click(empty.x, empty.y));
        bool first = true;
        for (const Place& place : places)
        {
            ASSERT_TRUE(first ? user.Click(place.x, place.y) : user.ClickHolding("shift", place.x, place.y));
            first = false;
        }
        user.WaitUntilStill();
    };
    const auto constrain = [&](std::initializer_list<Place> places, const std::string& entry, const std::string& typed) {
        select(places);
        ASSERT_TRUE(PickAndWaitForChange("alt+o", entry, *canvas)) << "the constraint opened no editor";
        ASSERT_TRUE(user.Type(typed));
        ASSERT_TRUE(user.Keys("Return"));
        user.WaitUntilStill();
    };
    constrain({middle(a, b)}, "d", "3");
    constrain({middle(a, c)}, "d", "4");
    constrain({middle(a, b), middle(a, c)}, "a", "90");
    KeepScreenshot("program-triangle-constrained.png");

    select({middle(a, b), middle(b, c)});
    ASSERT_TRUE(user.PickFromMenu("alt+c", "l")) << "Calculate > Angle was not picked";
    user.WaitUntilStill();
    KeepScreenshot("program-angle-measured-degrees.png");
    constexpr double kDegrees = 53.13010235415598;
    constexpr double kRadians = 0.9272952180016122;
    const std::string shown = CopyMeasurementsAs(*canvas, "l");
    EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), kDegrees, 1e-3) << shown;

    // Exact: the conversion of the selected measurement, from the Edit menu.
    ASSERT_TRUE(user.PickFromMenu("alt+e", "s")) << "Edit > Convert to Symbolic was not picked";
    user.WaitUntilStill();
    KeepScreenshot("program-angle-exact-degrees.png");
    const std::string exact = CopyMeasurementsAs(*canvas, "c");
    ASSERT_FALSE(exact.empty()) << "Copy As > C put no text on the clipboard";
    const std::optional<double> value = RunAsC(exact);
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(*value, kRadians, 1e-9) << exact;
    const std::string exactShown = CopyMeasurementsAs(*canvas, "l");
    EXPECT_NE(exactShown, shown) << "the conversion left the measurement numeric";
    // The exact form in degrees, as the linear text writes it, evaluates to the degrees too.
    const std::string degreesAsC = LinearTextAsC(exactShown);
    ASSERT_EQ(degreesAsC.find('^'), std::string::npos) << "a power other than 1/pi in " << exactShown;
    const std::optional<double> degrees = RunAsC(degreesAsC);
    ASSERT_TRUE(degrees.has_value());
    EXPECT_NEAR(*degrees, kDegrees, 1e-9) << exactShown;

    // Radians from the status line's angle choice: its list opens at a click, and the key
    // below the current "Degrees" picks "Radians".
    const std::optional<std::pair<int, int>> choice = app_testing::FindAngleChoice(user.Capture());
    ASSERT_TRUE(choice.has_value()) << "no angle choice in the status line";
    ASSERT_TRUE(user.Click(choice->first, choice->second));
    user.WaitUntilStill();
    KeepScreenshot("program-angle-choice-open.png");
    ASSERT_TRUE(user.Keys("Down"));
    ASSERT_TRUE(user.Keys("Return"));
    user.WaitUntilStill();
    // Back to a number ("Convert to Real"), in radians now.
    ASSERT_TRUE(user.MoveTo(empty.x, empty.y));
    ASSERT_TRUE(user.PickFromMenu("alt+e", "v")) << "Edit > Convert to Real was not picked";
    user.WaitUntilStill();
    KeepScreenshot("program-angle-measured-radians.png");
    const std::string radians = CopyMeasurementsAs(*canvas, "l");
    EXPECT_NEAR(std::strtod(radians.c_str(), nullptr), kRadians, 1e-4) << radians;
    const std::optional<double> again = RunAsC(CopyMeasurementsAs(*canvas, "c"));
    ASSERT_TRUE(again.has_value());
    EXPECT_NEAR(*again, kRadians, 1e-6);

    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The locus road, all from the menus: a point placed at (0.5, 0.25) (the start's view has the
// origin at the canvas's centre and 48 pixels to a unit), "Constrain > Coordinates" with
// (t, t*t) typed in place, the point selected again and "Construct > Locus" picked; its
// question answered as a user types it (t from -1 to 1): the locus, the parabola y = x^2 from
// x = -1 to 1, shows through (-1, 1), (-0.75, 0.5625), (-0.5, 0.25) and (1, 1), where the
// canvas was blank.
TEST_F(ProgramUser, ALocusIsMadeFromTheConstructMenu)
{
    const std::optional<Workbench> bench = NewFigureWith("TB_point.png");
    ASSERT_TRUE(bench.has_value());
    const auto at = [&](double x, double y) { return bench->At(x, y); };
    const Place point = at(0.5, 0.25);
    ASSERT_TRUE(PlacePointAndTypeCoordinates(*bench, point, "(t,t*t)"));
    user.WaitUntilStill();
    KeepScreenshot("program-locus-coordinates-typed.png");
    ASSERT_TRUE(user.Keys("Return"));
    user.WaitUntilStill();
    // Along the parabola, away from the point and its constraint's label below the origin, the
    // canvas is blank.
    const Place along[] = {at(-1, 1), at(-0.75, 0.5625), at(-0.5, 0.25), at(1, 1)};
    const Screenshot before = user.Capture();
    KeepScreenshot("program-locus-point-held.png");
    ASSERT_TRUE(ShowsPointAt(before, point.x, point.y)) << "the point left (0.5, 0.25)";
    AskForLocusAndSeeIt(*bench, before, point, {"t", "-1", "1"}, along, "program-locus-question.png",
                        "program-locus-made.png");
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// A locus driven by a length the user typed: A held at (-1, 0) and B at (1, 0) by their
// typed coordinates, P placed at (0.25, 2.75) and given the distance d, typed in place, from A
// and then from B. P is then on the perpendicular bisector of AB, at (0, sqrt(d^2 - 1)); the
// locus of P as d runs from 1.25 to 3 is the piece of the y axis from 0.75 to sqrt(8): it
// shows through (0, 1), (0, 1.5), (0, 2) and (0, 2.3), where the canvas was blank.
TEST_F(ProgramUser, ALocusDrivenByATypedDistanceIsDrawn)
{
    const std::optional<Workbench> bench = NewFigureWith("TB_point.png");
    ASSERT_TRUE(bench.has_value());
    const auto at = [&](double x, double y) { return bench->At(x, y); };
    const Place a = at(-1, 0);
    const Place b = at(1, 0);
    ASSERT_TRUE(HoldPointAt(*bench, a, "(-1,0)"));
    ASSERT_TRUE(HoldPointAt(*bench, b, "(1,0)"));
    const Place placed = at(0.25, 2.75);
    ASSERT_TRUE(PlacePoint(*bench, placed));
    ASSERT_TRUE(ConstrainDistanceTo(*bench, a, placed, "d"));
    ASSERT_TRUE(ConstrainDistanceTo(*bench, b, placed, "d"));
    // Where on the bisector P went depends on the value the solver kept for d: it is found on
    // the y axis, above A and B.
    const Screenshot before = user.Capture();
    KeepScreenshot("program-typed-distance-held.png");
    std::optional<Place> p;
    for (int y = at(0, 0.5).y; y > at(0, 3.5).y && !p; --y)
        if (ShowsPointAt(before, at(0, 0).x, y))
            p = Place{at(0, 0).x, y - 2};
    ASSERT_TRUE(p.has_value()) << "P is not on the bisector";
    const Place along[] = {at(0, 1), at(0, 1.5), at(0, 2), at(0, 2.3)};
    AskForLocusAndSeeIt(*bench, before, *p, {"d", "1.25", "3"}, along, "program-typed-distance-locus-question.png",
                        "program-typed-distance-locus.png");
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The road where the user met nothing: a segment AB drawn from (-2, -1) to (2, -1), P placed
// on it at (-1, -1) and given the distance d from A, typed in place, and the locus of P over d
// from 0.5 to 3 asked. With A and B free the solver lets d move A and keeps P: the program says
// so and draws nothing. Once A and B are held at their places by typed coordinates, as the
// message advises, d moves P along AB to (-2 + d, -1): the locus shows, red over the segment,
// through (-1.25, -1), (-0.5, -1), (0.25, -1) and (0.75, -1), and not past (1, -1).
TEST_F(ProgramUser, ALocusOverATypedDistanceThatMovesAnotherPointSaysSoAndShowsOnceTheEndsAreHeld)
{
    const std::optional<Workbench> bench = NewFigureWith("TB_point.png");
    ASSERT_TRUE(bench.has_value());
    const auto at = [&](double x, double y) { return bench->At(x, y); };
    const Place a = at(-2, -1);
    const Place b = at(2, -1);
    const Place placed = at(-1, -1);
    ASSERT_TRUE(DrawSegment(a, b));
    ASSERT_TRUE(PlacePoint(*bench, placed));
    ASSERT_TRUE(ConstrainDistanceTo(*bench, a, placed, "d"));
    ASSERT_TRUE(ShowsPointAt(user.Capture(), placed.x, placed.y)) << "P left its place";

    const Place along[] = {at(-1.25, -1), at(-0.5, -1), at(0.25, -1), at(0.75, -1)};
    ASSERT_TRUE(AskForLocus(*bench, placed, {"d", "0.5", "3"}, "program-free-ends-locus-question.png"));
    const std::optional<PixelRect> message = WaitForWindowOver("Add Locus");
    ASSERT_TRUE(message.has_value()) << "the program did not say why the locus shows nothing";
    user.WaitUntilStill();
    KeepScreenshot("program-free-ends-locus-message.png");
    ASSERT_TRUE(user.MoveTo(message->left + message->width / 2, message->top + message->height / 2));
    ASSERT_TRUE(user.Keys("Return"));
    user.WaitForPicture(
        [&](const Screenshot&) { return !app_testing::FindViewableWindow(user.GetDisplay(), "Add Locus"); });
    const Screenshot hidden = user.WaitUntilStill();
    for (const Place& place : along)
        EXPECT_FALSE(ShowsLocusAt(hidden, place.x, place.y)) << place.x << "," << place.y;

    // The point tool on A and on B gives them back; each is then held where it stands.
    ASSERT_TRUE(HoldPointAt(*bench, a, "(-2,-1)"));
    ASSERT_TRUE(PlacePointAndTypeCoordinates(*bench, b, "(2,-1)"));
    ASSERT_TRUE(user.Keys("Return"));
    const auto traced = [&](const Screenshot& now) { return DrawnThrough(now, along, ShowsLocusAt); };
    const Screenshot shot = user.WaitForPicture(traced);
    KeepScreenshot("program-free-ends-locus-shown.png");
    EXPECT_TRUE(traced(shot)) << "no locus along AB once its ends are held";
    const Place beyond = at(1.5, -1);
    EXPECT_FALSE(ShowsLocusAt(shot, beyond.x, beyond.y)) << "the locus runs past d = 3";
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The JavaScript app road: a point placed at (0.5, 0.25) and fixed there by "Constrain >
// Coordinates" with (x0, y0) typed in place; "File > Export > JavaScript App" asks for the
// app's settings, where the user types the folder and the name into their rows and accepts
// the drag handle the page offers for x0 and y0 as it stands. The page is written at once and
// opens in headless Chromium without an error, its variables at the point's coordinates.
TEST_F(ProgramUser, AJavaScriptAppOfAFigureWithADragHandleIsWrittenAndRuns)
{
    const std::optional<Workbench> bench = FigureWithFixedPoint();
    ASSERT_TRUE(bench.has_value());
    const std::filesystem::path folder = std::filesystem::path(user.Home().Path()) / "apps";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(ExportAppThroughDialog(*bench, "j", "JavaScript Applet Generator", folder, "App", "App.html",
                                       "program-javascript-app-dialog.png"));
    const std::filesystem::path page = folder / "App.html";

    ASSERT_TRUE(tooltesting::ToolAvailable("node"));
    ASSERT_TRUE(tooltesting::ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    const tooltesting::ToolResult run = RunPage(page, R"steps([
{"evaluate": "[x0, y0]"}
])steps");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("result [0.5,0.25]\n"), std::string::npos) << run.output;
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// A variable's own settings, reached by keys: a point placed at (3, 1) and fixed there by
// "Constrain > Coordinates" with (a, 1) typed in place, so that a is 3. In "File > Export >
// JavaScript App" the user walks the grid with Down to a's row (the settings' category and its
// eleven rows, then "Inputs", so row 13), shows its settings with Right and walks to its UI
// Type (row 16), which shows selected with the Text Box a new variable starts with. Accepted,
// the page holds a's value 3 in its text box.
TEST_F(ProgramUser, AJavaScriptAppsVariableSettingsAreReachedByKeys)
{
    std::optional<Workbench> bench = NewFigureWith("TB_point.png");
    ASSERT_TRUE(bench.has_value());
    ASSERT_TRUE(HoldPointAt(*bench, bench->At(3, 1), "(a,1)"));
    const Place empty{bench->canvas.left + 20, bench->canvas.Bottom() - 20};
    ASSERT_TRUE(user.Click(empty.x, empty.y));
    user.WaitUntilStill();
    const std::filesystem::path folder = std::filesystem::path(user.Home().Path()) / "settings";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(ExportAppThroughDialog(*bench, "j", "JavaScript Applet Generator", folder, "App", "App.html",
                                       "program-javascript-app-variable-settings.png",
                                       [&](const SettingsGrid& grid) { return SelectChildRow(grid, 13, 3); }));
    const std::filesystem::path page = folder / "App.html";

    ASSERT_TRUE(tooltesting::ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    const tooltesting::ToolResult run = RunPage(page, R"steps([
{"evaluate": "[a, Number(document.querySelector('input[type=number]').value)]"}
])steps");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("result [3,3]\n"), std::string::npos) << run.output;
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// A variable's control chosen by keys: a point placed at (3, 1) and fixed there by "Constrain >
// Coordinates" with (x0, y0) typed in place. In "File > Export > JavaScript App" the user closes
// the settings' category (Left on its caption), so the inputs stay in view: the drag handle of
// x0 and y0 (row 2) shows its settings with Right, its "Draggable" (row 3) is unticked with the
// pointer, which shows x0's and y0's own rows; x0's "UI Type" (row 7) is taken up with Tab and
// answered with "m" (Media Controls), then y0's (row 11) with "a" (Advance Button). The page
// holds the player buttons over x0's whole numbers between its limits 1.5 and 6 (2 to 6),
// starting at 2 with the way back shut; next steps x0 to 3, 4, 5, and prev back to 4. y0's
// button steps it by one within 0.5 and 2, wrapping past the top to the bottom: 1 gives 2,
// 0.5, 1.5.
TEST_F(ProgramUser, AJavaScriptAppsPlayerAndAdvanceButtonsAreChosenByKeysAndStepTheirVariables)
{
    const std::optional<std::filesystem::path> page = ExportWithPlayerAndAdvanceButtons(
        "j", "JavaScript Applet Generator", "App.html", "program-javascript-app-media-controls.png");
    ASSERT_TRUE(page.has_value());

    ASSERT_TRUE(tooltesting::ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    const tooltesting::ToolResult run = RunPage(*page, R"steps([
{"evaluate": "[...document.querySelectorAll('button')].map((b) => b.id).join(' ')"},
{"evaluate": "[rangeUIx0.x, rangeUIx0.y, x0, UIx0Text.value, UIx0Home.disabled, UIx0Prev.disabled]"},
{"evaluate": "UIx0Next.click(), [x0, UIx0Text.value, UIx0Home.disabled]"},
{"evaluate": "UIx0Next.click(), UIx0Next.click(), x0"},
{"evaluate": "UIx0Prev.click(), x0"},
{"evaluate": "[rangeUIy0.x, rangeUIy0.y, y0]"},
{"evaluate": "UIy0Button.click(), y0"},
{"evaluate": "UIy0Button.click(), y0"},
{"evaluate": "UIy0Button.click(), y0"}
])steps");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
    EXPECT_EQ(tooltesting::Lines(run.output), (std::vector<std::string>{
                                                  R"(result "UIx0Home UIx0Prev UIx0Next UIx0End UIy0Button")",
                                                  R"(result [2,6,2,"2",true,true])",
                                                  R"(result [3,"3",false])",
                                                  "result 5",
                                                  "result 4",
                                                  "result [0.5,2,1]",
                                                  "result 2",
                                                  "result 0.5",
                                                  "result 1.5",
                                              }))
        << run.output;
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The Java applet road: the same figure, and "File > Export > Java Applet", whose dialog offers
// x0 and y0 as sliders, as it offers every variable, accepted with the folder and the name
// typed in. The applet is written with its runtime; javac compiles it, and in the test's applet
// host it starts at the point's coordinates, its Go button starts the animation and turns
// into Stop, and Stop ends the animation and turns back into Go.
TEST_F(ProgramUser, AJavaAppletOfAFigureWithSlidersCompilesAndAnimates)
{
    const std::optional<Workbench> bench = FigureWithFixedPoint();
    ASSERT_TRUE(bench.has_value());
    const std::filesystem::path folder = std::filesystem::path(user.Home().Path()) / "applet";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(ExportAppThroughDialog(*bench, "p", "Java Applet Generator", folder, "App", "App.java",
                                       "program-java-applet-dialog.png"));
    user.WaitUntilStill();
    const std::string text = tooltesting::ReadTextFile(folder / "App.java");
    EXPECT_NE(text.find("UIx0 = new AnimateScrollbar("), std::string::npos) << text;
    EXPECT_NE(text.find("UIy0 = new AnimateScrollbar("), std::string::npos) << text;

    ASSERT_TRUE(tooltesting::ToolAvailable("javac") && tooltesting::ToolAvailable("java"))
        << "openjdk is installed by scripts/install-deps";
    tooltesting::WriteTextFile(folder / "AppletHarness.java",
                               tooltesting::ReadTextFile(PLIMSY_SOURCE_DIR "/output/testing/AppletHarness.java"));
    const tooltesting::ToolResult javac = tooltesting::RunTool(
        {"javac", "-encoding", "UTF-8", "-Xlint:-removal", "-nowarn", "-d", ".", "App.java", "AppletHarness.java"},
        folder, std::chrono::seconds(120));
    ASSERT_EQ(javac.exitCode, 0) << javac.output << text;
    const tooltesting::ToolResult run =
        tooltesting::RunTool({"java", "-Djava.awt.headless=false", "-cp", ".", "AppletHarness", "App", "field", "x0",
                              "field", "y0", "click", "animbutton", "click", "animbutton"},
                             folder);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(tooltesting::Lines(run.output),
              (std::vector<std::string>{"x0 0.5", "y0 0.25", "animbutton Stop", "animbutton Go", "ended true"}))
        << run.output;
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The Lua app road: the same figure, and "File > Export > Lua App", its dialog accepted with
// the folder and the name typed in (x0 and y0 then take the drag handle the dialog offers for
// a fixed point). The written program carries its runtime: luac5.1 reads it, and under the
// test's stand-in for the app host (lua5.1) it starts with its variables at the point's
// coordinates; the handle dragged to where the world point (1, 2) shows moves them there.
TEST_F(ProgramUser, ALuaAppOfAFigureRunsUnderTheHostFromItsCoordinates)
{
    const std::optional<Workbench> bench = FigureWithFixedPoint();
    ASSERT_TRUE(bench.has_value());
    const std::filesystem::path folder = std::filesystem::path(user.Home().Path()) / "lua";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(ExportAppThroughDialog(*bench, "l", "Lua App Generator", folder, "App", "App.lua",
                                       "program-lua-app-dialog.png"));
    user.WaitUntilStill();
    const std::string program = tooltesting::ReadTextFile(folder / "App.lua");
    ASSERT_FALSE(program.empty());

    ASSERT_TRUE(tooltesting::ToolAvailable("luac5.1") && tooltesting::ToolAvailable("lua5.1"))
        << "lua5.1 is installed by scripts/install-deps";
    const tooltesting::ToolResult luac = tooltesting::RunTool({"luac5.1", "-p", "App.lua"}, folder);
    ASSERT_EQ(luac.exitCode, 0) << luac.output;
    const std::string steps = "hostStart(400, 300)\n"
                              "report('x0', x0)\n"
                              "report('y0', y0)\n"
                              "for i, c in ipairs(controlArray) do\n"
                              "  if c.onMove then hostDragToWorld(i, 1, 2) end\n"
                              "end\n"
                              "report('moved', (math.abs(x0 - 1) < 0.05 and math.abs(y0 - 2) < 0.05) and 'yes' or 'no')\n";
    const tooltesting::ToolResult run = RunUnderLuaHost(folder, program, steps);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("x0=0.5\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("y0=0.25\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("moved=yes\n"), std::string::npos) << run.output;
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The Lua app road for the same choices: the point fixed at (3, 1), "File > Export > Lua App",
// and the same walk through its grid (its settings' category closed, the drag handle is again
// row 2): x0 with the player buttons, y0 with the advance button. Under the test's stand-in for
// the app host (lua5.1), the app starts at the point's coordinates; the player's step forward
// takes x0 to 4 and 5, its step back to 4 and its end button to x0's upper limit 6; the advance
// button takes y0 by one within 0.5 and 2, wrapping past the top: 2, 0.5, 1.5.
TEST_F(ProgramUser, ALuaAppsPlayerAndAdvanceButtonsAreChosenByKeysAndStepTheirVariables)
{
    const std::optional<std::filesystem::path> file =
        ExportWithPlayerAndAdvanceButtons("l", "Lua App Generator", "App.lua", "program-lua-app-media-controls.png");
    ASSERT_TRUE(file.has_value());
    const std::filesystem::path folder = file->parent_path();
    const std::string program = tooltesting::ReadTextFile(*file);
    ASSERT_FALSE(program.empty());

    ASSERT_TRUE(tooltesting::ToolAvailable("lua5.1")) << "lua5.1 is installed by scripts/install-deps";
    const std::string steps = "hostStart(400, 300)\n"
                              "report('x0', x0)\n"
                              "report('y0', y0)\n"
                              "local player, advance\n"
                              "for i, c in ipairs(controlArray) do\n"
                              "  if c.buttons then player = i elseif c.press then advance = i end\n"
                              "end\n"
                              "for _, button in ipairs({3, 3, 2, 4}) do\n"
                              "  hostPressButton(player, button)\n"
                              "  report('x0', x0)\n"
                              "end\n"
                              "for _ = 1, 3 do\n"
                              "  hostPress(advance)\n"
                              "  report('y0', y0)\n"
                              "end\n";
    const tooltesting::ToolResult run = RunUnderLuaHost(folder, program, steps);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(tooltesting::Lines(run.output), (std::vector<std::string>{"x0=3", "y0=1", "x0=4", "x0=5", "x0=4", "x0=6",
                                                                         "y0=2", "y0=0.5", "y0=1.5"}))
        << run.output;
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The Mathematica app road: the same figure, its one constraint selected ("Edit > Select >
// All Constraints": the copy commands, this one too, are offered for one selected result), and
// "Edit > Copy As > Mathematica Applet...", whose dialog is accepted as it stands: the
// clipboard then holds one dynamic module of the whole figure that starts from the point's
// coordinates, its brackets and strings closed (no interpreter of that language is installed
// here).
TEST_F(ProgramUser, AMathematicaAppOfAFigureIsCopiedWhole)
{
    const std::optional<Workbench> bench = FigureWithFixedPoint();
    ASSERT_TRUE(bench.has_value());
    ASSERT_TRUE(user.MoveTo(bench->canvas.left + 20, bench->canvas.Bottom() - 20));
    ASSERT_TRUE(user.PickFromMenu("alt+e", "l c")) << "Edit > Select > All Constraints was not picked";
    user.WaitUntilStill();
    ASSERT_TRUE(user.PickFromMenu("alt+e", "a e")) << "Edit > Copy As > Mathematica Applet was not picked";
    const std::optional<PixelRect> dialog = WaitForWindowOver("Mathematica Applet Generator");
    ASSERT_TRUE(dialog.has_value()) << "Edit > Copy As > Mathematica Applet asked nothing";
    ASSERT_TRUE(user.MoveTo(dialog->left + dialog->width / 2, dialog->top + dialog->height / 2));
    user.WaitUntilStill();
    KeepScreenshot("program-mathematica-app-dialog.png");
    // OK stands right of the middle of the button row at the dialog's foot.
    const Place ok{dialog->left + dialog->width * 61 / 100, dialog->top + dialog->height - 23};
    ASSERT_TRUE(user.MoveTo(ok.x, ok.y));
    ASSERT_TRUE(user.Click(ok.x, ok.y));
    std::string text;
    user.WaitForPicture([&](const Screenshot&) {
        const std::optional<std::string> now = ClipboardText(user.GetDisplay());
        text = now ? *now : std::string();
        return text.find("DynamicModule") != std::string::npos;
    });
    ASSERT_NE(text.find("DynamicModule"), std::string::npos) << text;
    EXPECT_NE(text.find("x0"), std::string::npos) << text;
    EXPECT_NE(text.find("0.5"), std::string::npos) << text;
    // Every bracket closed by its own kind in order, outside the string literals (the app
    // writer's own tests check the text whole).
    std::string open;
    bool inString = false, balanced = true;
    for (std::size_t i = 0; i < text.size() && balanced; ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{' || c == '(')
            open.push_back(c);
        else if (c == ']' || c == '}' || c == ')')
        {
            const char expected = c == ']' ? '[' : c == '}' ? '{' : '(';
            balanced = !open.empty() && open.back() == expected;
            if (balanced)
                open.pop_back();
        }
    }
    EXPECT_TRUE(balanced && open.empty() && !inString) << text;
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The typeset formula road: "Annotate with expressions", a click on the canvas, a+b typed and
// Return; then "File > Export > JavaScript App" with the folder and the name typed. The page
// opens in headless Chromium without an error and draws the formula's text at the annotation's
// place, laid out with the browser's own fonts.
TEST_F(ProgramUser, AJavaScriptAppShowsATypesetAnnotation)
{
    const std::optional<Workbench> bench = NewFigureWith("TB_expression_annotation.png");
    ASSERT_TRUE(bench.has_value());
    ASSERT_TRUE(OpenFormulaEditorAt(*bench, bench->At(-1, 1)));
    ASSERT_TRUE(user.Type("a+b"));
    user.WaitUntilStill();
    ASSERT_TRUE(AcceptFormulaAndDeselect(*bench));

    const std::filesystem::path folder = std::filesystem::path(user.Home().Path()) / "formula";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(ExportAppThroughDialog(*bench, "j", "JavaScript Applet Generator", folder, "App", "App.html",
                                       "program-javascript-app-formula-dialog.png"));
    const std::filesystem::path page = folder / "App.html";

    ASSERT_TRUE(tooltesting::ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    const tooltesting::ToolResult run = RunPage(page, R"steps([
{"evaluate": "window.texts = []; var drawText = drawScreenStringOffset; drawScreenStringOffset = function (T, c, ox, oy, x, y, text) { window.texts.push([text, ox + 0, oy + 0]); return drawText.apply(null, arguments); }; 0"},
{"resize": [700, 500]},
{"evaluate": "window.texts.map(function (t) { return t[0]; }).join('')"},
{"evaluate": "var t = window.texts[0]; var p = commonGlobal.world2Screen.apply(t[1], t[2]); var d = commonGlobal.context.getImageData(Math.round(p.x), Math.round(p.y), 40, 20).data; var dark = 0; for (var i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < 384) dark++; dark > 10"}
])steps");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
    // The typed formula is one text run; its pixels stand below and right of the anchor.
    EXPECT_NE(run.output.find("result \"a+b\"\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("result true\n"), std::string::npos) << run.output;
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The typeset structures' road: an annotation's box opened with a click, its formula built
// from typed text and "Edit > Formula" entries picked from the keyboard while the box is open
// (Alt+E reaches the menu bar, never the formula): "1+a" typed, the "a" selected and raised to
// a power whose exponent is typed "2", the whole put over a fraction bar whose denominator is
// typed "b" and then put under a square root, (1+a^2)/sqrt(b). Exported as a JavaScript App,
// the page in headless Chromium draws the bar as one horizontal line spanning both parts, the
// exponent smaller than its base and higher, and the root's sign as lines of its own; the Lua
// App of the same figure draws them alike under lua5.1.
TEST_F(ProgramUser, AFormulaBuiltFromTheFormulaMenuIsTypesetInTheApps)
{
    const std::optional<Workbench> bench = NewFigureWith("TB_expression_annotation.png");
    ASSERT_TRUE(bench.has_value());
    ASSERT_TRUE(OpenFormulaEditorAt(*bench, bench->At(-2, 1)));
    // "Formula" has no mnemonic of its own (every letter of it marks another entry of the Edit
    // menu): the menu is walked up from its foot to it, and its entry picked by its mnemonic.
    const auto formula = [&](const char* entry) {
        return user.PickFromMenu("alt+e", std::string(kToFormulaMenu) + " " + entry);
    };
    ASSERT_TRUE(user.Type("1+a"));
    ASSERT_TRUE(user.Keys("shift+Left"));
    user.WaitUntilStill();
    ASSERT_TRUE(formula("p")) << "Edit > Formula > Power was not picked";
    ASSERT_TRUE(user.Type("2"));
    ASSERT_TRUE(user.Keys("ctrl+a"));
    user.WaitUntilStill();
    ASSERT_TRUE(formula("f")) << "Edit > Formula > Fraction was not picked";
    ASSERT_TRUE(user.Type("b"));
    ASSERT_TRUE(user.Keys("shift+Left"));
    user.WaitUntilStill();
    ASSERT_TRUE(formula("r")) << "Edit > Formula > Square Root was not picked";
    user.WaitUntilStill();
    KeepScreenshot("program-formula-editor-structures.png");
    ASSERT_TRUE(AcceptFormulaAndDeselect(*bench));

    const std::optional<std::string> drawn = DrawFormulasInChromium(*bench, "structures", R"steps(
{"evaluate": "var m = document.createElement('canvas').getContext('2d'); var w = function (k) { m.font = k[7]; return m.measureText(k[5]).width; }; var px = function (k) { return parseFloat(/([0-9.]+)px/.exec(k[7])[1]); }; var by = {}; texts.forEach(function (k) { by[k[5]] = k; }); var left = Math.min.apply(null, texts.map(function (k) { return k[3]; })); var right = Math.max.apply(null, texts.map(function (k) { return k[3] + w(k); })); var bars = lines.filter(function (k) { return k[4] === k[6] && k[3] <= left && k[5] >= right; }); var bar = bars[0]; var b = by['b']; var a = by['a']; var two = by['2']; [bars.length, Math.abs((bar[5] - bar[3]) - (w(by['1+']) + w(a) + w(two) + 2 * px(a) / 4)) < 1e-6, Math.max(by['1+'][4], a[4], two[4]) < bar[4] && bar[4] < b[4], px(two) < px(a), two[4] < a[4], two[3] >= a[3] + w(a) - 1e-6, lines.length - 1 >= 3, lines.some(function (k) { return k !== bar && k[4] === k[6] && k[3] < b[3] + w(b) / 2 && k[5] >= b[3] + w(b) && k[4] < b[4]; })]"}
])steps");
    ASSERT_TRUE(drawn.has_value());
    // The texts in drawing order; then: one bar across the whole formula, as long as the
    // numerator's runs measured by the browser plus a margin of a quarter of the text size on
    // each side, between the numerator and the denominator; the exponent in a smaller size,
    // higher than its base and after it; the root's sign in lines of its own, its top over b
    // from its middle on.
    EXPECT_NE(drawn->find("result \"1+ a 2 b\"\n"), std::string::npos) << *drawn;
    EXPECT_NE(drawn->find("result [1,true,true,true,true,true,true,true]\n"), std::string::npos) << *drawn;

    // The same figure as a Lua App, drawn by the host's stand-in under lua5.1 (texts measure 7
    // pixels a character there): the same texts, the exponent set in a smaller size and drawn
    // higher than its base, and one horizontal line across the whole formula between the
    // numerator and b.
    const std::filesystem::path folder = std::filesystem::path(user.Home().Path()) / "structures";
    ASSERT_TRUE(ExportAppThroughDialog(*bench, "l", "Lua App Generator", folder, "App", "App.lua",
                                       "program-lua-app-structures-dialog.png"));
    user.WaitUntilStill();
    const std::string program = tooltesting::ReadTextFile(folder / "App.lua");
    ASSERT_FALSE(program.empty());
    ASSERT_TRUE(tooltesting::ToolAvailable("lua5.1")) << "lua5.1 is installed by scripts/install-deps";
    const std::string steps = "hostStart(400, 300)\n"
                              "local size = 0\n"
                              "for _, c in ipairs(hostCalls) do\n"
                              "  if c.name == 'setFont' then size = c[3] end\n"
                              "  if c.name == 'drawString' then print('text', c[1], c[2], c[3], size) end\n"
                              "  if c.name == 'drawLine' then print('line', c[1], c[2], c[3], c[4]) end\n"
                              "end\n";
    tooltesting::WriteTextFile(folder / "hosted.lua",
                               program + "\n" +
                                   tooltesting::ReadTextFile(PLIMSY_SOURCE_DIR "/output/testing/LuaHostShim.lua") +
                                   "\n" + steps);
    const tooltesting::ToolResult hosted = tooltesting::RunTool({"lua5.1", "hosted.lua"}, folder);
    ASSERT_EQ(hosted.exitCode, 0) << hosted.output;
    struct Drawn
    {
        double x = 0, y = 0, size = 0, right = 0;
    };
    std::map<std::string, Drawn> texts;
    std::vector<std::array<double, 4>> lines;
    std::string order;
    std::istringstream printed(hosted.output);
    for (std::string line; std::getline(printed, line);)
    {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "text")
        {
            std::string text;
            Drawn drawn;
            words >> text >> drawn.x >> drawn.y >> drawn.size;
            drawn.right = drawn.x + 7.0 * static_cast<double>(text.size());
            texts[text] = drawn;
            order += (order.empty() ? "" : " ") + text;
        }
        else if (kind == "line")
        {
            std::array<double, 4> ends{};
            words >> ends[0] >> ends[1] >> ends[2] >> ends[3];
            lines.push_back(ends);
        }
    }
    ASSERT_EQ(order, "1+ a 2 b") << hosted.output;
    EXPECT_LT(texts["2"].size, texts["a"].size) << hosted.output;
    EXPECT_LT(texts["2"].y, texts["a"].y) << hosted.output;
    double left = texts["1+"].x, right = texts["1+"].right, numeratorTop = texts["1+"].y;
    for (const auto& [text, drawn] : texts)
    {
        left = std::min(left, drawn.x);
        right = std::max(right, drawn.right);
        if (text != "b")
            numeratorTop = std::max(numeratorTop, drawn.y);
    }
    const auto across = [&](const std::array<double, 4>& l) {
        return l[1] == l[3] && std::min(l[0], l[2]) <= left && std::max(l[0], l[2]) >= right;
    };
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(), across), 1) << hosted.output;
    const double barY = (*std::find_if(lines.begin(), lines.end(), across))[1];
    EXPECT_LT(numeratorTop, barY) << hosted.output;
    EXPECT_LT(barY, texts["b"].y) << hosted.output;
    EXPECT_GE(lines.size(), 4u) << "the root's sign is drawn in lines of its own\n" << hosted.output;
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The pasting road: another program offers presentation MathML of a fraction, p over q, on the
// clipboard; an annotation's box is opened and Ctrl+V pressed in it, which reaches the editor
// through the menu's accelerator, as a fraction, not as its text; the whole is then put in
// parentheses from the box's right-click menu. Exported as a JavaScript App, the page draws p
// above one bar that spans it and q, q below, and a parenthesis on either side of the bar.
TEST_F(ProgramUser, APresentationMathMLFractionPastedIntoTheEditorIsDrawnAsAFraction)
{
    const app_testing::ClipboardOffer offer("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mfrac><mi>p</mi>"
                                            "<mi>q</mi></mfrac></math>");
    ASSERT_TRUE(offer.Offered());
    const std::optional<Workbench> bench = NewFigureWith("TB_expression_annotation.png");
    ASSERT_TRUE(bench.has_value());
    ASSERT_TRUE(OpenFormulaEditorAt(*bench, bench->At(1, -1)));
    user.WaitUntilStill();
    ASSERT_TRUE(user.Keys("ctrl+v"));
    user.WaitForPicture([&](const Screenshot&) { return offer.TimesGiven() > 0; });
    ASSERT_GT(offer.TimesGiven(), 0) << "the program never asked for the clipboard's text";
    user.WaitUntilStill();
    // The whole selected and put in parentheses from the box's own right-click menu.
    ASSERT_TRUE(user.Keys("ctrl+a"));
    user.WaitUntilStill();
    const Place box = bench->At(1, -1);
    const auto menus = [&](int count) {
        return [this, count](const Screenshot&) { return user.OpenMenuCount() == count; };
    };
    ASSERT_TRUE(user.Click(box.x, box.y, 3));
    ASSERT_TRUE(menus(1)(user.WaitForPicture(menus(1)))) << "no menu at the right click in the box";
    ASSERT_TRUE(user.Keys("e"));
    ASSERT_TRUE(menus(0)(user.WaitForPicture(menus(0)))) << "the box's menu stayed open";
    user.WaitUntilStill();
    KeepScreenshot("program-formula-editor-pasted-fraction.png");
    ASSERT_TRUE(AcceptFormulaAndDeselect(*bench));

    const std::optional<std::string> drawn = DrawFormulasInChromium(*bench, "pasted", R"steps(
{"evaluate": "var m = document.createElement('canvas').getContext('2d'); var w = function (k) { m.font = k[7]; return m.measureText(k[5]).width; }; var p = texts[0]; var q = texts[1]; var l = lines[0]; var brackets = window.calls.filter(function (k) { return k[0] === 'drawParenthesisOffset'; }); [lines.length, l[4] === l[6] && p[4] < l[4] && l[4] < q[4], Math.min(l[3], l[5]) <= Math.min(p[3], q[3]) && Math.max(l[3], l[5]) >= Math.max(p[3] + w(p), q[3] + w(q)), brackets.length, Math.max(brackets[0][3], brackets[0][5]) <= Math.min(l[3], l[5]) && Math.min(brackets[1][3], brackets[1][5]) >= Math.max(l[3], l[5])]"}
])steps");
    ASSERT_TRUE(drawn.has_value());
    EXPECT_NE(drawn->find("result \"p q\"\n"), std::string::npos) << *drawn;
    EXPECT_NE(drawn->find("result [1,true,true,2,true]\n"), std::string::npos) << *drawn;
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// A window is still once its picture has stayed for the quiet time, or for a fifth of a second
// with its program idle; a caret blinking back and forth is no change, while anything else that
// changes (a menu opened and closed again, a caret that moves, a blink bigger than a caret)
// starts the time again. Pictures and times are given, so no clock runs.
TEST(ProgramUserSession, ACaretBlinkingLeavesAWindowStillAndAnyOtherChangeDoesNot)
{
    using namespace std::chrono_literals;
    // A 100 x 40 window of white; `Caret` blacks a column 2 pixels wide and `height` tall.
    const auto picture = [](std::vector<std::pair<int, int>> carets, int height = 16) {
        Screenshot shot(100, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                shot.SetPixel(x, y, 0xFFFFFF);
        for (const auto& [x, width] : carets)
            for (int y = 4; y < 4 + height; ++y)
                for (int dx = 0; dx < width; ++dx)
                    shot.SetPixel(x + dx, y, 0x000000);
        return shot;
    };
    const Screenshot plain = picture({});
    const Screenshot caret = picture({{30, 2}});
    const Screenshot moved = picture({{34, 2}});
    const Screenshot menu = picture({{10, 60}}, 30);
    struct Case
    {
        const char* what;
        // The pictures of the looks after the first (`plain`), one every 250 ms.
        std::vector<const Screenshot*> looks;
        // How long the program has been idle at each look.
        std::chrono::milliseconds idle;
        // The first look (from 1) that finds the window still; 0: none does.
        int stillAt;
    };
    const Case cases[] = {
        {"unchanged for the second", {&plain, &plain, &plain, &plain, &plain}, 0ms, 4},
        {"unchanged and idle", {&plain, &plain}, 1000ms, 1},
        {"a caret blinking", {&caret, &plain, &caret, &plain, &caret, &plain, &caret}, 0ms, 5},
        {"a caret blinking where it moved", {&caret, &plain, &moved, &plain, &moved, &plain, &moved, &plain}, 0ms, 7},
        {"a menu opened and closed, again and again", {&menu, &plain, &menu, &plain, &menu, &plain, &menu}, 0ms, 0},
        {"a change, then the new picture stays", {&caret, &caret, &caret, &caret, &caret}, 0ms, 5},
    };
    for (const Case& c : cases)
    {
        const app_testing::Clock::time_point start{};
        app_testing::StillWatch still(plain, start, 1s);
        int stillAt = 0;
        for (std::size_t look = 0; look < c.looks.size() && stillAt == 0; ++look)
            if (still.Look(*c.looks[look], start + 250ms * static_cast<int>(look + 1), c.idle))
                stillAt = static_cast<int>(look + 1);
        EXPECT_EQ(stillAt, c.stillAt) << c.what;
    }
}

// A wait may end early once the program is seen idle, so idle must mean it: asleep on its
// input with no time limit, between two reads none of its threads having run. A process that
// computes, or sleeps only until a timer, is never idle; an ended one cannot be read.
TEST(ProgramUserSession, OnlyAProgramAsleepOnItsInputWithNoTimerDueIsIdle)
{
    const std::string python = "/usr/bin/python3";
    if (!std::filesystem::exists(python))
        GTEST_SKIP() << "no " << python;
    struct Case
    {
        const char* what;
        const char* script;
        bool idle;
    };
    const Case cases[] = {
        {"waits for input for ever", "import select; select.poll().poll()", true},
        {"waits for input until a timer", "import select\nwhile True: select.poll().poll(60000)", false},
        {"computes", "while True: pass", false},
        {"sleeps", "import time; time.sleep(60)", false},
    };
    for (const Case& c : cases)
    {
        app_testing::RunningProgram program({python, "-c", c.script});
        ASSERT_TRUE(program.Started()) << c.what;
        // Past the interpreter's start, which computes, and on to the script's own wait.
        std::optional<app_testing::ProgramActivity> before;
        bool idle = false;
        for (int read = 0; read < 30 && !idle; ++read)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::optional<app_testing::ProgramActivity> now = program.Activity();
            ASSERT_TRUE(now.has_value()) << c.what;
            idle = before && app_testing::IdleBetween(*before, *now);
            before = now;
        }
        EXPECT_EQ(idle, c.idle) << c.what;
    }
    app_testing::RunningProgram ended({python, "-c", "pass"});
    ASSERT_EQ(ended.WaitForExit(std::chrono::seconds(30)), 0);
    EXPECT_FALSE(ended.Activity().has_value());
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

// Windows come and go while the harness asks about them: a program that ended has its windows
// taken down by the server in its own time. A question about a window gone fails, and the test
// program goes on (the X library's own handler would end it).
TEST(ProgramUserSession, AWindowGoneWhileAskedAboutFailsTheQuestionNotTheTestProgram)
{
    Display* display = app_testing::OpenTestDisplay();
    ASSERT_NE(display, nullptr);
    Display* owner = app_testing::OpenTestDisplay();
    ASSERT_NE(owner, nullptr);
    const Window gone = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 50, 50, 0, 0, 0xFFFFFF);
    XStoreName(owner, gone, "Gone Window");
    XMapWindow(owner, gone);
    XSync(owner, False);
    ASSERT_TRUE(app_testing::FindViewableWindow(display, "Gone Window").has_value());
    XDestroyWindow(owner, gone);
    XSync(owner, False);

    {
        const app_testing::XErrorTrap trap(display);
        XWindowAttributes attributes;
        EXPECT_FALSE(XGetWindowAttributes(display, gone, &attributes));
        EXPECT_TRUE(trap.Failed());
    }
    {
        // A trap counts the errors of its own time only.
        const app_testing::XErrorTrap trap(display);
        EXPECT_FALSE(trap.Failed());
    }
    {
        // Traps nest: the outer one sees what the inner one saw.
        const app_testing::XErrorTrap outer(display);
        {
            const app_testing::XErrorTrap inner(display);
            XWindowAttributes attributes;
            EXPECT_FALSE(XGetWindowAttributes(display, gone, &attributes));
            EXPECT_EQ(inner.Count(), 1);
        }
        EXPECT_EQ(outer.Count(), 1);
    }
    // Without a trap the question fails alone too.
    XWindowAttributes attributes;
    EXPECT_FALSE(XGetWindowAttributes(display, gone, &attributes));
    EXPECT_FALSE(app_testing::CaptureWindow(display, gone).has_value());
    EXPECT_FALSE(app_testing::FindViewableWindow(display, "Gone Window").has_value());
    // Closing a window whose program has ended already closes nothing and ends nothing.
    app_testing::RequestClose(display, gone);
    XSync(display, False);
    app_testing::CloseTestDisplay(owner);
    app_testing::CloseTestDisplay(display);
}

// What the session counts as an open menu: a window laid over the others without a frame
// (override-redirect), shown, and taller than a one-line tool tip; a framed window, a tip and a
// menu taken down again are none.
TEST(ProgramUserSession, AnOpenMenuIsAShownOverlaidWindowTallerThanATip)
{
    UserSession user("/nonexistent/folder/plimsy");
    ASSERT_NE(user.GetDisplay(), nullptr);
    Display* owner = app_testing::OpenTestDisplay();
    ASSERT_NE(owner, nullptr);
    const int before = user.OpenMenuCount();
    const auto make = [&](int height, bool overlaid) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = overlaid ? True : False;
        const Window window = XCreateWindow(owner, DefaultRootWindow(owner), 10, 10, 150, height, 0, CopyFromParent,
                                            InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
        XMapWindow(owner, window);
        return window;
    };
    const Window menu = make(200, true);
    const Window tip = make(30, true);
    const Window framed = make(200, false);
    XSync(owner, False);
    EXPECT_EQ(user.OpenMenuCount(), before + 1);
    XUnmapWindow(owner, menu);
    XSync(owner, False);
    EXPECT_EQ(user.OpenMenuCount(), before);
    for (const Window window : {menu, tip, framed})
        XDestroyWindow(owner, window);
    XSync(owner, False);
    app_testing::CloseTestDisplay(owner);
}
// The page of expressions of a new user: three points, two distances measured, "File > Export >
// HTML Page of Results..." picked from the menu; in the dialog's grid, walked with the arrow
// keys, a folder and a page name typed and the Maple form unticked; a region dragged. The
// folder then holds the page, UTF-8 without a byte-order mark, with a row per measurement and
// no Maple cell, and beside it the picture folder with the screenshot, a picture per row and
// the icons; a browser engine reads the page and a click on a row's text cell shows its text.
TEST_F(ProgramUser, TwoMeasurementsAreExportedAsAPageOfExpressions)
{
    FigureFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::optional<PixelRect> canvas = OpenNewFigure();
    ASSERT_TRUE(canvas.has_value());
    const int centreX = canvas->left + canvas->width / 2;
    const int centreY = canvas->top + canvas->height / 2;
    const Place first{centreX - 150, centreY - 80};
    const Place second{centreX + 30, centreY - 80};
    const Place third{centreX + 30, centreY + 60};
    ASSERT_TRUE(MeasureFirstSide({first, second, third}));
    ASSERT_TRUE(MeasureBetween(second, third));
    ASSERT_TRUE(user.Click(canvas->left + 20, canvas->Bottom() - 20));
    const Screenshot before = user.WaitUntilStill();

    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(user.PickFromMenu("alt+f", "e h")) << "File > Export > HTML was not picked";
    const std::optional<PixelRect> dialog = WaitForWindowOver("Html Export");
    ASSERT_TRUE(dialog.has_value()) << "no page export dialog showed";
    user.WaitUntilStill();
    // The grid's rows, 22 pixels apart from the first's middle 15 pixels below the dialog's top:
    // the settings' category, "Output Directory", "File Name", the title, header and footer,
    // "Outputs" with its two folded rows, the forms' category, "Derive" and "Maple". A click
    // on a row's value selects it, a second one reaches its editor.
    const auto rowY = [&](int row) { return dialog->top + 15 + 22 * row; };
    const auto edit = [&](int row, const std::string& typed) {
        for (int click = 0; click < 2; ++click)
        {
            ASSERT_TRUE(user.Click(dialog->left + 280, rowY(row)));
            user.WaitUntilStill(std::chrono::milliseconds(300));
        }
        ASSERT_TRUE(user.Keys("ctrl+a"));
        ASSERT_TRUE(user.Type(typed));
        ASSERT_TRUE(user.Keys("Return"));
        user.WaitUntilStill(std::chrono::milliseconds(300));
    };
    edit(1, folder.Path());
    edit(2, "expr");
    // The Maple box is clicked until it no longer shows its blue tick.
    const auto ticked = [&](const Screenshot& now) {
        int blue = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
            {
                const std::uint32_t rgb = now.Pixel(dialog->left + 219 + dx, rowY(11) + dy);
                blue += (rgb & 0xFF) > 0xC0 && ((rgb >> 16) & 0xFF) < 0x80 ? 1 : 0;
            }
        return blue > 20;
    };
    for (int attempt = 0; attempt < 3 && ticked(user.Capture()); ++attempt)
    {
        ASSERT_TRUE(user.Click(dialog->left + 219, rowY(11)));
        user.WaitUntilStill(std::chrono::milliseconds(300));
    }
    EXPECT_FALSE(ticked(user.Capture())) << "the Maple box stays ticked";
    KeepScreenshot("program-html-export-dialog.png");
    // OK, the right-hand of the two buttons centred under the grid.
    ASSERT_TRUE(user.Click(dialog->left + dialog->width / 2 + 45, dialog->top + dialog->height - 22));
    const auto closed = [&](const Screenshot&) {
        return !app_testing::FindViewableWindow(user.GetDisplay(), "Html Export").has_value();
    };
    if (!closed(user.WaitForPicture(closed)))
    {
        KeepScreenshot("program-html-export-not-closed.png");
        FAIL() << "the dialog did not close on OK";
    }

    // The region round the three points and the two dimensions.
    const Place corner{first.x - 60, first.y - 90};
    const Place opposite{third.x + 160, third.y + 40};
    ASSERT_TRUE(DragRegion(before, *canvas, corner, opposite)) << "the region mode did not start";
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));

    const std::filesystem::path page = std::filesystem::path(folder.Path()) / "expr.html";
    const auto written = [&](const Screenshot&) { return std::filesystem::exists(page); };
    ASSERT_TRUE(written(user.WaitForPicture(written))) << "no page was written";
    user.WaitUntilStill();
    // Kept with the screenshots, the page can be looked at in a browser.
    if (const char* kept = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        std::error_code ignored;
        std::filesystem::copy(folder.Path(), std::filesystem::path(kept) / "program-html-page",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                              ignored);
    }
    const std::string text = tooltesting::ReadTextFile(page);
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    for (const char* part : {"id=\"prerow0\"", "id=\"prerow1\"", "<th colspan=\"7\">Input</th>", "Derive Input",
                             "text Input", "src=\"./expr_images/screenshot.png\""})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(text.find("Maple Input"), std::string::npos) << "the unticked form";
    EXPECT_EQ(text.find("id=\"prerow2\""), std::string::npos);

    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder.Path()) / "expr_images"))
        files.insert(entry.path().filename().string());
    for (const char* icon : {"screenshot.png", "derive.png", "mathML.png", "mathematica.png", "maxima.png", "mupad.png",
                             "nspire.png", "text.png", "image.png"})
        EXPECT_EQ(files.count(icon), 1u) << icon;
    EXPECT_EQ(files.count("maple.png"), 0u);
    EXPECT_EQ(files.size(), 11u) << "the nine pictures above less Maple's, and one per measurement";
    // A blank region compresses to a few hundred bytes; its points and dimensions to thousands.
    std::error_code sized;
    EXPECT_GT(std::filesystem::file_size(std::filesystem::path(folder.Path()) / "expr_images" / "screenshot.png", sized),
              2000u)
        << "the region's points and dimensions";

    // The page in a browser engine: it parses into two rows of results and their expansion
    // rows, and a click on the first row's text cell shows a text in the row under it.
    const tooltesting::ToolResult read = tooltesting::RunTool(
        {"env", "NODE_PATH=/usr/share/nodejs", "node", "-e",
         "const {JSDOM, VirtualConsole} = require('jsdom');"
         "const dom = new JSDOM(require('fs').readFileSync('expr.html', 'utf8'),"
         " {runScripts: 'dangerously', virtualConsole: new VirtualConsole()});"
         "const d = dom.window.document;"
         "d.getElementById('text0').querySelector('a').click();"
         "console.log(d.querySelectorAll('tr').length + ' ' + d.querySelectorAll('img').length + ' ' +"
         " (d.getElementById('row0').textContent.length > 0) + ' ' + d.title);"},
        folder.Path());
    EXPECT_EQ(read.exitCode, 0) << read.output;
    EXPECT_EQ(read.output.substr(0, read.output.find(' ', read.output.find(' ', read.output.find(' ') + 1) + 1)),
              "5 17 true")
        << read.output;
    KeepScreenshot("program-html-page-exported.png");
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}
} // namespace file_ProgramUserTest
