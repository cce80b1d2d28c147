// The view as a user drives it in the real program: zooming with the keys, the View menu and
// the wheel, the expression annotation typed in place, and an ellipse drawn and its exact
// equation calculated. Started on a virtual X server with a scratch home, keys and pointer
// through xdotool, what the window shows read back as pixels and what the program copies read
// from the clipboard.

#include "app/testing/ProgramUnderX.h"
#include "app/testing/UserSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Last: its macros would clash with names of the headers above.
#include <X11/Xlib.h>

namespace file_ProgramViewUserTest
{
using app_testing::PixelRect;
using app_testing::Screenshot;
using app_testing::UserSession;
using Clock = std::chrono::steady_clock;

struct Place
{
    int x;
    int y;
};

// A point as the canvas shows it: something other than white in the few pixels round its
// centre.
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

class ProgramViewUser : public testing::Test
{
protected:
    ProgramViewUser() : user(PLIMSY_EXECUTABLE) {}

    void SetUp() override { ASSERT_TRUE(user.Ready()) << user.Problem(); }

    // The canvas of the start's figure once the window has laid it out: found at the same place
    // and size for a second.
    std::optional<PixelRect> WaitForCanvas() { return app_testing::WaitForSettledCanvas(user); }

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

    // Clicks the button and waits until the screen has stayed the same for a second (at most
    // ten): the program takes up a tool when it is idle.
    bool PickToolAndSettle(const std::pair<int, int>& button)
    {
        if (!user.Click(button.first, button.second))
            return false;
        WaitUntilStill();
        return true;
    }

    void WaitUntilStill() { user.WaitUntilStill(); }

    // Where PLIMSY_SCREENSHOT_DIR names a folder, the window as it is now goes there.
    void KeepScreenshot(const std::string& name)
    {
        if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        {
            EXPECT_TRUE(user.Capture().SavePng(std::string(folder) + "/" + name));
        }
    }

    // Each menu step by its mnemonic, the pointer first in an empty corner of the canvas, where
    // the keys go; true once the menus have closed again (a step that missed is taken again
    // from the closed menu bar by the session).
    bool Menu(const PixelRect& canvas, const std::string& menu, const std::string& keys)
    {
        return user.MoveTo(canvas.left + 20, canvas.Bottom() - 20) && user.PickFromMenu(menu, keys);
    }

    // The text "Edit > Copy As > Linear Text" puts on the clipboard for what is selected by the
    // Edit > Select entry of the key, read as another program reads it, once it satisfies the
    // test or the limit passes; the last text read either way. The limit is for an exact
    // result worked out in the background, which an instrumented program on a busy machine
    // takes a minute or more over.
    std::string CopiedText(const PixelRect& canvas, const std::string& selectKey,
                           const std::function<bool(const std::string&)>& test,
                           Clock::duration limit = std::chrono::seconds(120))
    {
        std::string text;
        const Clock::time_point end = Clock::now() + limit;
        do
        {
            // A step that missed is taken again on the next round.
            if (!Menu(canvas, "alt+e", "l " + selectKey) || !Menu(canvas, "alt+e", "a l"))
                continue;
            user.WaitForPicture(
                [&](const Screenshot&) {
                    const std::optional<std::string> now = app_testing::ClipboardText(user.GetDisplay());
                    text = now ? *now : std::string();
                    return test(text);
                },
                std::chrono::seconds(2));
        } while (!test(text) && Clock::now() < end);
        return text;
    }

    UserSession user;
};

// Zooming as a user reaches for it: Ctrl with the plus key (shifted or not) and the minus key,
// the View menu's entries and Ctrl with the wheel each zoom the view by a step of the square
// root of two about the canvas's centre; the plain wheel scales the figure by the same step
// about the same centre. A point placed off the centre moves out and back accordingly.
TEST_F(ProgramViewUser, TheZoomKeysTheViewMenuAndTheWheelZoomAboutTheCanvasCentre)
{
    const std::optional<PixelRect> canvas = WaitForCanvas();
    ASSERT_TRUE(canvas.has_value()) << "no drawing canvas after the start";
    const auto pointButton = FindToolButton("TB_point.png");
    const auto selectButton = FindToolButton("TB_select.png");
    ASSERT_TRUE(pointButton && selectButton) << "the point or the selection tool's button is not on the screen";

    // The transform's centre pixel, as it computes it from the canvas's client area.
    const double centreX = canvas->left + (canvas->width - 1) / 2;
    const double centreY = canvas->top + (canvas->height - 1) / 2;
    const double offsetX = 120;
    const double offsetY = 80;
    const auto at = [&](double factor) {
        return Place{static_cast<int>(std::lround(centreX + offsetX * factor)),
                     static_cast<int>(std::lround(centreY + offsetY * factor))};
    };
    const Place placed = at(1.0);
    ASSERT_TRUE(user.Click(pointButton->first, pointButton->second));
    ASSERT_TRUE(user.MoveTo(placed.x - 5, placed.y - 5));
    ASSERT_TRUE(user.Click(placed.x, placed.y));
    ASSERT_TRUE(ShowsPointAt(user.WaitForPicture([&](const Screenshot& now) {
        return ShowsPointAt(now, placed.x, placed.y);
    }),
                             placed.x, placed.y))
        << "no point where the click was";
    ASSERT_TRUE(PickToolAndSettle(*selectButton));
    // The keys go to the window under the pointer: an empty corner of the canvas.
    const Place corner{canvas->left + 20, canvas->Bottom() - 20};
    ASSERT_TRUE(user.MoveTo(corner.x, corner.y));

    const double step = std::sqrt(2.0);
    struct Gesture
    {
        const char* what;
        std::function<bool()> act;
        double factor;
    };
    const Gesture gestures[] = {
        {"ctrl and plus", [&] { return user.Keys("ctrl+plus"); }, step},
        {"ctrl and minus", [&] { return user.Keys("ctrl+minus"); }, 1.0},
        {"ctrl and the plus key unshifted", [&] { return user.Keys("ctrl+equal"); }, step},
        {"ctrl and the keypad's minus", [&] { return user.Keys("ctrl+KP_Subtract"); }, 1.0},
        {"View > Zoom In", [&] { return user.PickFromMenu("alt+v", "z"); }, step},
        {"View > Zoom Out", [&] { return user.PickFromMenu("alt+v", "u"); }, 1.0},
        {"ctrl and the wheel away", [&] { return user.ClickHolding("ctrl", corner.x, corner.y, 4); }, step},
        {"ctrl and the wheel back", [&] { return user.ClickHolding("ctrl", corner.x, corner.y, 5); }, 1.0},
        {"the plain wheel away", [&] { return user.Click(corner.x, corner.y, 4); }, step},
        {"the plain wheel back", [&] { return user.Click(corner.x, corner.y, 5); }, 1.0},
    };
    Place before = placed;
    for (const Gesture& gesture : gestures)
    {
        SCOPED_TRACE(gesture.what);
        ASSERT_TRUE(gesture.act());
        const Place now = at(gesture.factor);
        const auto moved = [&](const Screenshot& shot) {
            return ShowsPointAt(shot, now.x, now.y) && ShowsNothingAt(shot, before.x, before.y);
        };
        const Screenshot shot = user.WaitForPicture(moved, std::chrono::seconds(15));
        ASSERT_TRUE(moved(shot)) << "the point is not at " << now.x << "," << now.y;
        if (gesture.factor != 1.0)
            KeepScreenshot("program-zoomed.png");
        before = now;
    }
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}

// The annotation road: a point placed, "Annotate with expressions" from its button, a click on
// the canvas, x^2+1 typed and Return: the annotation shows where the click was, and the point
// stays where it was all along (the view does not move while the editor is open). One Undo
// takes the typed formula back.
TEST_F(ProgramViewUser, AnExpressionAnnotationTypedInPlaceShowsWhereTheClickWas)
{
    const std::optional<PixelRect> canvas = WaitForCanvas();
    ASSERT_TRUE(canvas.has_value()) << "no drawing canvas after the start";
    const auto pointButton = FindToolButton("TB_point.png");
    const auto annotateButton = FindToolButton("TB_expression_annotation.png");
    ASSERT_TRUE(pointButton && annotateButton) << "the point or the annotation tool's button is not on the screen";

    const Place point{canvas->left + canvas->width / 4, canvas->top + canvas->height / 4};
    const Place click{canvas->left + canvas->width / 2, canvas->top + canvas->height / 2};
    ASSERT_TRUE(user.Click(pointButton->first, pointButton->second));
    ASSERT_TRUE(user.MoveTo(point.x - 5, point.y - 5));
    ASSERT_TRUE(user.Click(point.x, point.y));
    ASSERT_TRUE(ShowsPointAt(user.WaitForPicture([&](const Screenshot& now) {
        return ShowsPointAt(now, point.x, point.y);
    }),
                             point.x, point.y))
        << "no point where the click was";

    ASSERT_TRUE(PickToolAndSettle(*annotateButton));
    const Screenshot before = user.Capture();
    ASSERT_TRUE(user.MoveTo(click.x - 5, click.y - 5));
    ASSERT_TRUE(user.Click(click.x, click.y));
    // The editor's box opens at the click, over an empty canvas, and the point stays.
    const auto boxOpen = [&](const Screenshot& now) {
        return now.CountDifferences(before, click.x - 40, click.y - 20, 80, 40) > 20;
    };
    Screenshot shot = user.WaitForPicture(boxOpen);
    ASSERT_TRUE(boxOpen(shot)) << "no editor at the click";
    EXPECT_TRUE(ShowsPointAt(shot, point.x, point.y)) << "the view moved when the editor opened";
    ASSERT_TRUE(user.Type("x^2+1"));
    WaitUntilStill();
    EXPECT_TRUE(ShowsPointAt(user.Capture(), point.x, point.y)) << "the view moved while typing";
    KeepScreenshot("program-annotation-typing.png");
    ASSERT_TRUE(user.Keys("Return"));
    WaitUntilStill();
    shot = user.Capture();
    // The formula stands to the right of the click, about its height.
    const int drawn = shot.CountDifferences(before, click.x - 10, click.y - 20, 90, 40);
    EXPECT_GT(drawn, 30) << "nothing drawn at the click";
    EXPECT_TRUE(ShowsPointAt(shot, point.x, point.y));
    KeepScreenshot("program-annotation-typed.png");

    // Undo from an empty corner takes the typed formula back: nothing shows at the click.
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(user.Keys("ctrl+z"));
    const auto undone = [&](const Screenshot& now) {
        return now.CountDifferences(before, click.x - 10, click.y - 20, 90, 40) < drawn / 4;
    };
    EXPECT_TRUE(undone(user.WaitForPicture(undone))) << "Undo left the formula";
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}
// The conic road of a new user: the ellipse tool's three clicks (a focus, the other focus, a
// point of the curve), the ellipse selected by a click on its curve, "Calculate > Implicit
// Equation (Numeric)" and "Edit > Convert to Symbolic": the program then holds the exact
// equation, quadratic in X and Y with no number rounded, its angles written as the engine's
// own θ₀ and θ₁ with no conversion to degrees left in the text; a free point added afterwards
// changes none of its inputs, and the equation keeps its text, never calculated again, also
// once the program shows Radians. The foci 120 pixels apart and the point 80 above their
// middle make a curve through the point 100 pixels right of the middle (a = 100, c = 60,
// b = 80).
TEST_F(ProgramViewUser, AnEllipseThroughFreePointsGivesItsExactEquationThatAnUnrelatedEditLeavesAlone)
{
    const std::optional<PixelRect> canvas = WaitForCanvas();
    ASSERT_TRUE(canvas.has_value()) << "no drawing canvas after the start";
    const auto ellipseButton = FindToolButton("TB_ellipse.png");
    const auto pointButton = FindToolButton("TB_point.png");
    const auto selectButton = FindToolButton("TB_select.png");
    ASSERT_TRUE(ellipseButton && pointButton && selectButton) << "a tool's button is not on the screen";
    const int cx = canvas->left + canvas->width / 2;
    const int cy = canvas->top + canvas->height / 2;
    const Place clicks[] = {{cx - 60, cy}, {cx + 60, cy}, {cx, cy - 80}};
    const Place onCurve{cx + 100, cy};

    ASSERT_TRUE(PickToolAndSettle(*ellipseButton));
    for (const Place& click : clicks)
    {
        ASSERT_TRUE(user.MoveTo(click.x - 5, click.y - 5));
        ASSERT_TRUE(user.Click(click.x, click.y));
        WaitUntilStill();
    }
    const auto curveShown = [&](const Screenshot& now) { return ShowsPointAt(now, onCurve.x, onCurve.y); };
    ASSERT_TRUE(curveShown(user.WaitForPicture(curveShown))) << "no ellipse through " << onCurve.x << "," << onCurve.y;

    ASSERT_TRUE(PickToolAndSettle(*selectButton));
    ASSERT_TRUE(user.Click(onCurve.x, onCurve.y));
    WaitUntilStill();
    ASSERT_TRUE(Menu(*canvas, "alt+c", "q"));
    WaitUntilStill();
    const auto numeric = CopiedText(*canvas, "m", [](const std::string& text) {
        return text.find('X') != std::string::npos || text.find('x') != std::string::npos;
    });
    ASSERT_FALSE(numeric.empty()) << "Calculate > Implicit Equation (Numeric) made no measurement";
    ASSERT_TRUE(Menu(*canvas, "alt+e", "l m"));
    ASSERT_TRUE(Menu(*canvas, "alt+e", "s"));
    const auto exact = [&](const std::string& text) {
        return !text.empty() && text != numeric && text.find("alculating") == std::string::npos;
    };
    const std::string equation = CopiedText(*canvas, "m", exact);
    ASSERT_TRUE(exact(equation)) << "no exact equation: " << equation;
    KeepScreenshot("program-ellipse-equation.png");
    // An equation, quadratic in the canvas's X and Y, with no number rounded.
    EXPECT_NE(equation.find("=0"), std::string::npos) << equation;
    EXPECT_NE(equation.find("(X)^(2)"), std::string::npos) << equation;
    EXPECT_NE(equation.find("(Y)^(2)"), std::string::npos) << equation;
    EXPECT_EQ(equation.find("(X)^(3)"), std::string::npos) << equation;
    for (const char* rounded : {"\u2248", "."})
        EXPECT_EQ(equation.find(rounded), std::string::npos) << rounded << " in " << equation;
    // Shown in the program's Degrees, its sines and cosines are still of the engine's angles
    // θ₀ and θ₁ themselves, written without a factor of π or 180 to convert them.
    for (const char* function : {"sin(\u03B8[0])", "cos(\u03B8[0])", "sin(\u03B8[1])", "cos(\u03B8[1])"})
        EXPECT_NE(equation.find(function), std::string::npos) << function << " not in " << equation;
    for (const char* conversion : {"\u03C0", "180"})
        EXPECT_EQ(equation.find(conversion), std::string::npos) << conversion << " in " << equation;

    // An unrelated free point: the equation is not calculated again and keeps its text.
    ASSERT_TRUE(PickToolAndSettle(*pointButton));
    const Place free{canvas->left + canvas->width / 5, canvas->top + canvas->height / 5};
    ASSERT_TRUE(user.MoveTo(free.x - 5, free.y - 5));
    ASSERT_TRUE(user.Click(free.x, free.y));
    ASSERT_TRUE(ShowsPointAt(user.WaitForPicture([&](const Screenshot& now) { return ShowsPointAt(now, free.x, free.y); }),
                             free.x, free.y))
        << "no point where the click was";
    ASSERT_TRUE(PickToolAndSettle(*selectButton));
    WaitUntilStill();
    const std::string after = CopiedText(*canvas, "m", exact, std::chrono::seconds(5));
    EXPECT_EQ(after, equation);

    // Radians from the status line's angle choice (the entry below "Degrees"): the output
    // window lays the equation out again, its sines and cosines now of θ₀ and θ₁ where degrees
    // showed them of 180·θ₀/π, and the text is the same.
    const Screenshot inDegrees = user.Capture();
    const std::optional<std::pair<int, int>> choice = app_testing::FindAngleChoice(inDegrees);
    ASSERT_TRUE(choice.has_value()) << "no angle choice in the status line";
    ASSERT_TRUE(user.Click(choice->first, choice->second));
    WaitUntilStill();
    ASSERT_TRUE(user.Keys("Down"));
    ASSERT_TRUE(user.Keys("Return"));
    const auto relaidOut = [&](const Screenshot& now) {
        return now.CountDifferences(inDegrees, canvas->left, canvas->top, canvas->width, canvas->height) > 100;
    };
    EXPECT_TRUE(relaidOut(user.WaitForPicture(relaidOut))) << "the output window still shows the degrees";
    WaitUntilStill();
    KeepScreenshot("program-ellipse-equation-radians.png");
    EXPECT_EQ(CopiedText(*canvas, "m", exact, std::chrono::seconds(5)), equation);
    EXPECT_TRUE(user.Errors().empty()) << user.Errors();
}
} // namespace file_ProgramViewUserTest
