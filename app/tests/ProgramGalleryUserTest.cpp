// The figure library as a user meets it in the real program: a triangle drawn and copied, kept
// in the user's library (written here with SQLite, as the library file is shipped), then the
// browser opened from the File menu, its category and figure opened with the mouse and the
// figure imported into a new drawing. Buttons and panels are found on the screen by the
// pictures they show.

#include "app/testing/ProgramUnderX.h"
#include "app/testing/UserSession.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Last: its macros would clash with names of the headers above.
#include <X11/Xlib.h>

namespace file_ProgramGalleryUserTest
{
using app_testing::PixelRect;
using app_testing::Screenshot;
using app_testing::UserSession;

struct Spot
{
    double x;
    double y;
};

// A pixel of the blue the program draws points in.
bool IsPointBlue(std::uint32_t rgb)
{
    const int r = static_cast<int>(rgb >> 16) & 0xFF;
    const int g = static_cast<int>(rgb >> 8) & 0xFF;
    const int b = static_cast<int>(rgb) & 0xFF;
    return b >= 150 && r <= 110 && g <= 110;
}

// The centres of the separate groups of point-blue pixels inside the rectangle (pixels within
// six of each other belong to one group).
std::vector<Spot> BlueSpots(const Screenshot& shot, const PixelRect& area)
{
    std::vector<std::pair<int, int>> pixels;
    for (int y = area.top; y <= area.Bottom(); ++y)
        for (int x = area.left; x <= area.Right(); ++x)
            if (IsPointBlue(shot.Pixel(x, y)))
                pixels.emplace_back(x, y);
    std::vector<int> group(pixels.size(), -1);
    std::vector<Spot> spots;
    for (std::size_t seed = 0; seed < pixels.size(); ++seed)
    {
        if (group[seed] >= 0)
            continue;
        const int id = static_cast<int>(spots.size());
        std::vector<std::size_t> todo{seed};
        group[seed] = id;
        double sx = 0;
        double sy = 0;
        int n = 0;
        while (!todo.empty())
        {
            const std::size_t k = todo.back();
            todo.pop_back();
            sx += pixels[k].first;
            sy += pixels[k].second;
            ++n;
            for (std::size_t j = 0; j < pixels.size(); ++j)
                if (group[j] < 0 && std::abs(pixels[j].first - pixels[k].first) <= 6 &&
                    std::abs(pixels[j].second - pixels[k].second) <= 6)
                {
                    group[j] = id;
                    todo.push_back(j);
                }
        }
        spots.push_back(Spot{sx / n, sy / n});
    }
    return spots;
}

// The triangle's sides, shortest first, divided by the shortest: its shape whatever its size.
std::vector<double> Shape(const std::vector<Spot>& corners)
{
    const auto side = [&](int i, int j) { return std::hypot(corners[i].x - corners[j].x, corners[i].y - corners[j].y); };
    std::vector<double> sides{side(0, 1), side(1, 2), side(2, 0)};
    std::sort(sides.begin(), sides.end());
    return {sides[1] / sides[0], sides[2] / sides[0]};
}

bool ShowsSomethingAt(const Screenshot& shot, int x, int y)
{
    return 25 - shot.CountColour(x - 2, y - 2, 5, 5, 0xFFFFFF) >= 5;
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The user's library with the category "Shapes" holding the figure "Tri": its clipboard form
// and its pictures, made from the shipped schema. False, said, when a step failed.
bool WriteLibrary(const std::string& path, const std::string& figure, const std::string& picture,
                  const std::string& thumbnail)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
    {
        ADD_FAILURE() << "cannot make " << path;
        sqlite3_close(db);
        return false;
    }
    const std::string schema = ReadWhole(PLIMSY_SOURCE_DIR "/gallery/store/FigureGallery.sql");
    bool ok = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "INSERT INTO categories (name, parentId, fullPath) VALUES ('Shapes', 0, '/');",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db,
                                  "INSERT INTO figures (name, categoryId, header, footer, imageData, "
                                  "thumbnailImageData, smallImageData, clipboardData, hashCode, fullPath, "
                                  "userCreated) VALUES ('Tri', 1, 'A triangle', 'Drawn by hand', ?1, ?3, ?3, ?2, "
                                  "'0123456789abcdef0123456789abcdef', '/Shapes/', 1);",
                                  -1, &insert, nullptr) == SQLITE_OK;
    const auto bind = [&](int index, const std::string& bytes) {
        return sqlite3_bind_blob(insert, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    };
    ok = ok && bind(1, picture) && bind(2, figure) && bind(3, thumbnail) &&
         sqlite3_step(insert) == SQLITE_DONE;
    if (!ok)
        ADD_FAILURE() << "the library was not written: " << sqlite3_errmsg(db);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return ok;
}

class ProgramGalleryUser : public testing::Test
{
protected:
    ProgramGalleryUser() : user(PLIMSY_EXECUTABLE) {}

    void SetUp() override { ASSERT_TRUE(user.Ready()) << user.Problem(); }

    std::optional<std::pair<int, int>> FindOnScreen(const Screenshot& shot, const std::string& icon)
    {
        const std::optional<app_testing::IconPicture> picture =
            app_testing::LoadIcon(std::string(PLIMSY_SOURCE_DIR "/res/") + icon);
        if (!picture)
        {
            ADD_FAILURE() << icon << " cannot be read";
            return std::nullopt;
        }
        return app_testing::FindIcon(shot, *picture);
    }

    // The dialog of the title once it shows: where it stands over the main window, whose
    // coordinates the gestures take.
    std::optional<PixelRect> WaitForWindowOver(const std::string& title)
    {
        user.WaitForPicture([&](const Screenshot&) {
            dialog_ = app_testing::FindViewableWindow(user.GetDisplay(), title);
            return dialog_.has_value();
        });
        if (!dialog_)
            return std::nullopt;
        const app_testing::XErrorTrap trap(user.GetDisplay());
        Window child = 0;
        int x = 0;
        int y = 0;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(user.GetDisplay(), *dialog_, &attributes) ||
            !XTranslateCoordinates(user.GetDisplay(), *dialog_, user.MainWindow(), 0, 0, &x, &y, &child))
            return std::nullopt;
        return PixelRect{x, y, attributes.width, attributes.height};
    }

    // What the dialog shows, in its own coordinates, once the test holds (or after the wait).
    template <class Test>
    Screenshot WaitForDialog(const Test& test)
    {
        Screenshot shot;
        user.WaitForPicture([&](const Screenshot&) {
            const std::optional<Screenshot> captured = app_testing::CaptureWindow(user.GetDisplay(), *dialog_);
            if (captured)
                shot = *captured;
            return captured && test(shot);
        });
        return shot;
    }

    void KeepDialogPicture(const Screenshot& shot, const std::string& name)
    {
        if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
            EXPECT_TRUE(shot.SavePng(std::string(folder) + "/" + name));
    }

    // Each place clicked with the point tool and its point seen drawn, then the select tool
    // taken.
    void DrawPoints(const std::vector<std::pair<int, int>>& places)
    {
        const auto pointButton = FindOnScreen(user.Capture(), "TB_point.png");
        const auto selectButton = FindOnScreen(user.Capture(), "TB_select.png");
        ASSERT_TRUE(pointButton && selectButton) << "the tool buttons are not on the screen";
        ASSERT_TRUE(user.Click(pointButton->first, pointButton->second));
        for (const auto& [x, y] : places)
        {
            ASSERT_TRUE(user.MoveTo(x - 5, y - 5));
            ASSERT_TRUE(user.Click(x, y));
            const auto shown = [&, x = x, y = y](const Screenshot& now) { return ShowsSomethingAt(now, x, y); };
            ASSERT_TRUE(shown(user.WaitForPicture(shown))) << "no point where the click was";
        }
        ASSERT_TRUE(user.Click(selectButton->first, selectButton->second));
        user.WaitUntilStill();
    }

    UserSession user;
    std::optional<app_testing::WindowId> dialog_;
};

TEST_F(ProgramGalleryUser, AFigureOfTheLibraryIsBrowsedToAndImportedIntoANewDrawingKeepingItsShape)
{
    std::optional<PixelRect> canvas = app_testing::WaitForSettledCanvas(user);
    ASSERT_TRUE(canvas.has_value()) << "no drawing canvas after the start";

    // The triangle: three points clicked with the point tool, then all selected and
    // copied.
    ASSERT_NO_FATAL_FAILURE(DrawPoints({{canvas->left + canvas->width / 3, canvas->top + canvas->height / 3},
                                        {canvas->left + canvas->width / 3 + 160, canvas->top + canvas->height / 3 + 30},
                                        {canvas->left + canvas->width / 3 + 50, canvas->top + canvas->height / 3 + 110}}));
    const std::vector<Spot> drawn = BlueSpots(user.Capture(), *canvas);
    ASSERT_EQ(drawn.size(), 3u) << "the drawn points are not seen in their colour";
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    // Edit > Select > All, then Ctrl+C.
    ASSERT_TRUE(user.Keys("alt+e l a"));
    ASSERT_TRUE(user.Keys("ctrl+c"));
    // The program offers the format under its own name as the type of the reply, once the copy
    // has reached the clipboard (a slow program takes a while after the keys).
    std::optional<std::string> figure;
    user.WaitForPicture([&](const Screenshot&) {
        figure = app_testing::ClipboardBytes(user.GetDisplay(), "XML", false);
        return figure && !figure->empty();
    });
    ASSERT_TRUE(figure && !figure->empty()) << "the copy offered no figure";

    // The library, with pictures of the figure in one colour the screen can be searched for:
    // the thumbnail of the category's page, the larger picture of the figure's own page.
    const std::string folder = user.Home().Path() + "/.local/share/Plimsy";
    std::filesystem::create_directories(folder);
    const auto redPicture = [&](int width, int height) {
        Screenshot red(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                red.SetPixel(x, y, 0xD02020);
        const std::string path = user.Home().Path() + "/red.png";
        EXPECT_TRUE(red.SavePng(path));
        return ReadWhole(path);
    };
    ASSERT_TRUE(WriteLibrary(folder + "/FigureGallery.db", *figure, redPicture(360, 240), redPicture(120, 90)));

    // A new drawing, then File > Import Figure from Library...
    ASSERT_TRUE(user.Keys("ctrl+n"));
    user.WaitUntilStill();
    canvas = app_testing::WaitForSettledCanvas(user);
    ASSERT_TRUE(canvas.has_value());
    ASSERT_TRUE(BlueSpots(user.Capture(), *canvas).empty()) << "the new drawing is not empty";
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(user.OpenMenu("alt+f"));
    ASSERT_TRUE(user.Keys("i"));
    const std::optional<PixelRect> at = WaitForWindowOver("Import a Figure");
    ASSERT_TRUE(at.has_value()) << "the figure browser did not show";

    // Home shows the category; a click selects it, the main button (bottom right) opens it.
    const auto mainButton = [&] { return std::make_pair(at->left + at->width - 45, at->top + at->height - 20); };
    std::optional<std::pair<int, int>> folderIcon;
    const Screenshot home = WaitForDialog([&](const Screenshot& now) {
        folderIcon = FindOnScreen(now, "folder.png");
        return folderIcon.has_value();
    });
    ASSERT_TRUE(folderIcon.has_value()) << "home shows no category";
    KeepDialogPicture(home, "gallery-browser-home.png");
    ASSERT_TRUE(user.Click(at->left + folderIcon->first, at->top + folderIcon->second));
    user.WaitUntilStill();
    ASSERT_TRUE(user.Click(mainButton().first, mainButton().second));

    // The category shows the figure's picture: selected with a click, opened with the button.
    const auto redArea = [](const Screenshot& now) {
        return now.CountColour(0, 0, now.Width(), now.Height(), 0xD02020);
    };
    const Screenshot category = WaitForDialog([&](const Screenshot& now) { return redArea(now) > 1000; });
    ASSERT_GT(redArea(category), 1000) << "the category shows no figure";
    KeepDialogPicture(category, "gallery-browser-category.png");
    int redX = -1;
    int redY = -1;
    for (int y = 0; y < category.Height() && redX < 0; ++y)
        for (int x = 0; x < category.Width() && redX < 0; ++x)
            if (category.Pixel(x, y) == 0xD02020)
            {
                redX = x + 20;
                redY = y + 20;
            }
    const int shownBefore = redArea(category);
    ASSERT_TRUE(user.Click(at->left + redX, at->top + redY));
    user.WaitUntilStill();
    ASSERT_TRUE(user.Click(mainButton().first, mainButton().second));
    const Screenshot detail =
        WaitForDialog([&](const Screenshot& now) { return redArea(now) > shownBefore + 1000; });
    ASSERT_GT(redArea(detail), shownBefore + 1000) << "the figure's page shows no full picture";
    KeepDialogPicture(detail, "gallery-browser-figure.png");

    // Import: the browser goes and the triangle stands in the drawing, its shape kept.
    ASSERT_TRUE(user.Click(mainButton().first, mainButton().second));
    const auto imported = [&](const Screenshot& now) {
        return !app_testing::FindViewableWindow(user.GetDisplay(), "Import a Figure") &&
               BlueSpots(now, *canvas).size() == 3;
    };
    const Screenshot after = user.WaitForPicture(imported);
    ASSERT_TRUE(imported(after)) << "the figure was not imported";
    const std::vector<double> before = Shape(drawn);
    const std::vector<double> now = Shape(BlueSpots(after, *canvas));
    EXPECT_NEAR(now[0], before[0], 0.05 * before[0]);
    EXPECT_NEAR(now[1], before[1], 0.05 * before[1]);
    if (const char* shots = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        EXPECT_TRUE(after.SavePng(std::string(shots) + "/gallery-imported.png"));

    // One undo takes the whole import back.
    ASSERT_TRUE(user.Keys("ctrl+z"));
    const auto undone = [&](const Screenshot& shot) { return BlueSpots(shot, *canvas).empty(); };
    EXPECT_TRUE(undone(user.WaitForPicture(undone)));
}

// The rows of the query on the user's library file, each column as text.
std::vector<std::vector<std::string>> LibraryRows(const std::string& path, const std::string& sql)
{
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_busy_timeout(db, 5000) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) == SQLITE_OK)
        while (sqlite3_step(query) == SQLITE_ROW)
        {
            rows.emplace_back();
            for (int k = 0; k < sqlite3_column_count(query); ++k)
            {
                const unsigned char* text = sqlite3_column_text(query, k);
                rows.back().emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
        }
    else
        ADD_FAILURE() << "cannot read " << path << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

TEST_F(ProgramGalleryUser, ADrawnFigureIsSavedToTheLibraryUnderItsNameAndCategory)
{
    std::optional<PixelRect> canvas = app_testing::WaitForSettledCanvas(user);
    ASSERT_TRUE(canvas.has_value()) << "no drawing canvas after the start";
    ASSERT_NO_FATAL_FAILURE(DrawPoints({{canvas->left + 200, canvas->top + 150}, {canvas->left + 330, canvas->top + 190}}));

    // The user's library holds the category "Shapes" (and a figure of its own).
    const std::string folder = user.Home().Path() + "/.local/share/Plimsy";
    std::filesystem::create_directories(folder);
    const std::string library = folder + "/FigureGallery.db";
    ASSERT_TRUE(WriteLibrary(library, "<figure/>", "", ""));

    // File > Save Figure to Library...: the name and a header typed, then Save.
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(user.OpenMenu("alt+f"));
    ASSERT_TRUE(user.Keys("l"));
    const std::optional<PixelRect> at = WaitForWindowOver("Save Figure to Library");
    ASSERT_TRUE(at.has_value()) << "the save dialog did not show";
    // The fields and the Save button where the layout places them.
    ASSERT_TRUE(user.Click(at->left + 240, at->top + 20));
    ASSERT_TRUE(user.Type("Two points"));
    ASSERT_TRUE(user.Click(at->left + 240, at->top + 51));
    ASSERT_TRUE(user.Type("Drawn today"));
    user.WaitUntilStill();
    KeepDialogPicture(WaitForDialog([](const Screenshot&) { return true; }), "s9-save-dialog.png");
    ASSERT_TRUE(user.Click(at->left + 159, at->top + 326));

    // The dialog goes, the figure is in the library and the message says so (answered with Enter).
    const std::string saved = "SELECT name, header, categoryId, userCreated, length(imageData) > 0, "
                              "length(clipboardData) > 0 FROM figures WHERE name LIKE 'Two points%'";
    const auto stored = [&](const Screenshot&) {
        return !app_testing::FindViewableWindow(user.GetDisplay(), "Save Figure to Library") &&
               !LibraryRows(library, saved).empty();
    };
    ASSERT_TRUE(stored(user.WaitForPicture(stored))) << "the figure did not reach the library";
    const Screenshot told = user.WaitUntilStill();
    if (const char* shots = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        EXPECT_TRUE(told.SavePng(std::string(shots) + "/s9-saved-message.png"));
    ASSERT_TRUE(user.Keys("Return"));
    EXPECT_EQ(LibraryRows(library, saved), (std::vector<std::vector<std::string>>{{"Two points", "Drawn today", "1", "1", "1", "1"}}));
}
} // namespace file_ProgramGalleryUserTest
