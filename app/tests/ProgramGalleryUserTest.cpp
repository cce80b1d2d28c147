// The figure library as a user meets it in the real program: a triangle drawn and copied, kept
// in the user's library (written here with SQLite, as the library file is shipped), then the
// browser opened from the File menu, its category and figure opened with the mouse and the
// figure imported into a new drawing. Buttons and panels are found on the screen by the
// pictures they show.

#include "app/testing/LoopbackHttpPeer.h"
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

// A figure of the user's library: its name, its clipboard form and its pictures.
struct LibraryFigure
{
    std::string name;
    std::string figure;
    std::string picture;
    std::string thumbnail;
};

// The user's library with the category "Shapes" holding the figures, made from the shipped
// schema. False, said, when a step failed.
bool WriteLibrary(const std::string& path, const std::vector<LibraryFigure>& figures)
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
    for (std::size_t k = 0; ok && k < figures.size(); ++k)
    {
        sqlite3_stmt* insert = nullptr;
        ok = sqlite3_prepare_v2(db,
                                "INSERT INTO figures (name, categoryId, header, footer, imageData, "
                                "thumbnailImageData, smallImageData, clipboardData, hashCode, fullPath, "
                                "userCreated) VALUES (?4, 1, 'A figure', 'Drawn by hand', ?1, ?3, ?3, ?2, "
                                "printf('%032x', ?5), '/Shapes/', 1);",
                                -1, &insert, nullptr) == SQLITE_OK;
        const auto bind = [&](int index, const std::string& bytes) {
            return sqlite3_bind_blob(insert, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) ==
                   SQLITE_OK;
        };
        const LibraryFigure& f = figures[k];
        ok = ok && bind(1, f.picture) && bind(2, f.figure) && bind(3, f.thumbnail) &&
             sqlite3_bind_text(insert, 4, f.name.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
             sqlite3_bind_int(insert, 5, static_cast<int>(k)) == SQLITE_OK && sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_finalize(insert);
    }
    if (!ok)
        ADD_FAILURE() << "the library was not written: " << sqlite3_errmsg(db);
    sqlite3_close(db);
    return ok;
}

// Colours the tests' pictures are painted in, to be found on the screen.
constexpr std::uint32_t kRed = 0xD02020;
constexpr std::uint32_t kGreen = 0x20A040;

int ColourArea(const Screenshot& shot, std::uint32_t colour)
{
    return shot.CountColour(0, 0, shot.Width(), shot.Height(), colour);
}

// A point well inside the first area of the colour, row by row; nothing when it shows none.
std::optional<std::pair<int, int>> InsideColour(const Screenshot& shot, std::uint32_t colour)
{
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            if (shot.Pixel(x, y) == colour)
                return std::make_pair(x + 20, y + 20);
    return std::nullopt;
}

class ProgramGalleryUser : public testing::Test
{
protected:
    ProgramGalleryUser() : user(PLIMSY_EXECUTABLE) {}
    ProgramGalleryUser(std::vector<std::string> arguments, const std::string& settings)
        : user(PLIMSY_EXECUTABLE, std::move(arguments), settings)
    {
    }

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

    void KeepPicture(const Screenshot& shot, const std::string& name)
    {
        if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
            EXPECT_TRUE(shot.SavePng(std::string(folder) + "/" + name));
    }

    // The PNG bytes of a picture of the size in one colour.
    std::string PlainPicture(int width, int height, std::uint32_t colour)
    {
        Screenshot plain(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                plain.SetPixel(x, y, colour);
        const std::string path = user.Home().Path() + "/plain.png";
        EXPECT_TRUE(plain.SavePng(path));
        return ReadWhole(path);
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

    // A triangle drawn with three clicks of the point tool, then all selected and copied: its
    // corners as drawn, and the figure's clipboard form in figure_.
    void DrawAndCopyTriangle()
    {
        const std::optional<PixelRect> canvas = app_testing::WaitForSettledCanvas(user);
        ASSERT_TRUE(canvas.has_value()) << "no drawing canvas after the start";
        const int left = canvas->left + canvas->width / 3;
        const int top = canvas->top + canvas->height / 3;
        ASSERT_NO_FATAL_FAILURE(DrawPoints({{left, top}, {left + 160, top + 30}, {left + 50, top + 110}}));
        drawn_ = BlueSpots(user.Capture(), *canvas);
        ASSERT_EQ(drawn_.size(), 3u) << "the drawn points are not seen in their colour";
        ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
        // Edit > Select > All, then Ctrl+C.
        ASSERT_TRUE(user.Keys("alt+e l a"));
        ASSERT_TRUE(user.Keys("ctrl+c"));
        // The program offers the format under its own name as the type of the reply, once the
        // copy has reached the clipboard (a slow program takes a while after the keys).
        std::optional<std::string> figure;
        user.WaitForPicture([&](const Screenshot&) {
            figure = app_testing::ClipboardBytes(user.GetDisplay(), "XML", false);
            return figure && !figure->empty();
        });
        ASSERT_TRUE(figure && !figure->empty()) << "the copy offered no figure";
        figure_ = *figure;
    }

    // The user's library file, its folder made.
    std::string LibraryPath()
    {
        const std::string folder = user.Home().Path() + "/.local/share/Plimsy";
        std::filesystem::create_directories(folder);
        return folder + "/FigureGallery.db";
    }

    // A new drawing, seen empty, then File > Import Figure from Library...: the browser, shown
    // on its home page with the category.
    void OpenBrowserOnANewDrawing()
    {
        ASSERT_TRUE(user.Keys("ctrl+n"));
        user.WaitUntilStill();
        canvas_ = app_testing::WaitForSettledCanvas(user);
        ASSERT_TRUE(canvas_.has_value());
        ASSERT_TRUE(BlueSpots(user.Capture(), *canvas_).empty()) << "the new drawing is not empty";
        ASSERT_TRUE(user.MoveTo(canvas_->left + 20, canvas_->Bottom() - 20));
        ASSERT_TRUE(user.OpenMenu("alt+f"));
        ASSERT_TRUE(user.Keys("i"));
        at_ = WaitForWindowOver("Import a Figure");
        ASSERT_TRUE(at_.has_value()) << "the figure browser did not show";
        std::optional<std::pair<int, int>> folderIcon;
        const Screenshot home = WaitForDialog([&](const Screenshot& now) {
            folderIcon = FindOnScreen(now, "folder.png");
            return folderIcon.has_value();
        });
        ASSERT_TRUE(folderIcon.has_value()) << "home shows no category";
        KeepPicture(home, "gallery-browser-home.png");
        categoryIcon_ = *folderIcon;
    }

    // The browser's main button (bottom right) pressed.
    bool PressMainButton() { return user.Click(at_->left + at_->width - 45, at_->top + at_->height - 20); }

    // A click selects what shows at the place of the dialog, the main button opens it.
    void OpenWhatIsAt(const std::pair<int, int>& place)
    {
        ASSERT_TRUE(user.Click(at_->left + place.first, at_->top + place.second));
        user.WaitUntilStill();
        ASSERT_TRUE(PressMainButton());
    }

    // On a page showing the red thumbnail: the figure selected and opened, its page seen to
    // show the larger red picture.
    void OpenTheRedFigure(const Screenshot& page, const std::string& pictureName)
    {
        const std::optional<std::pair<int, int>> red = InsideColour(page, kRed);
        ASSERT_TRUE(red.has_value()) << "the page shows no red thumbnail";
        const int shownBefore = ColourArea(page, kRed);
        ASSERT_NO_FATAL_FAILURE(OpenWhatIsAt(*red));
        const Screenshot detail =
            WaitForDialog([&](const Screenshot& now) { return ColourArea(now, kRed) > shownBefore + 1000; });
        ASSERT_GT(ColourArea(detail, kRed), shownBefore + 1000) << "the figure's page shows no full picture";
        KeepPicture(detail, pictureName);
    }

    // Import pressed on the figure's page: the browser goes and the triangle stands in the
    // drawing, its shape kept; one undo takes the whole import back.
    void ImportAndUndo(const std::string& pictureName)
    {
        ASSERT_TRUE(PressMainButton());
        const auto imported = [&](const Screenshot& now) {
            return !app_testing::FindViewableWindow(user.GetDisplay(), "Import a Figure") &&
                   BlueSpots(now, *canvas_).size() == 3;
        };
        const Screenshot after = user.WaitForPicture(imported);
        ASSERT_TRUE(imported(after)) << "the figure was not imported: the browser "
                                     << (app_testing::FindViewableWindow(user.GetDisplay(), "Import a Figure")
                                             ? "still shows"
                                             : "went")
                                     << " and the canvas shows " << BlueSpots(after, *canvas_).size()
                                     << " blue points";
        const std::vector<double> before = Shape(drawn_);
        const std::vector<double> now = Shape(BlueSpots(after, *canvas_));
        EXPECT_NEAR(now[0], before[0], 0.05 * before[0]);
        EXPECT_NEAR(now[1], before[1], 0.05 * before[1]);
        KeepPicture(after, pictureName);

        ASSERT_TRUE(user.Keys("ctrl+z"));
        const auto undone = [&](const Screenshot& shot) { return BlueSpots(shot, *canvas_).empty(); };
        EXPECT_TRUE(undone(user.WaitForPicture(undone)));
    }

    UserSession user;
    std::optional<app_testing::WindowId> dialog_;
    std::vector<Spot> drawn_;
    std::string figure_;
    std::optional<PixelRect> canvas_;
    std::optional<PixelRect> at_;
    std::pair<int, int> categoryIcon_;
};

TEST_F(ProgramGalleryUser, AFigureOfTheLibraryIsBrowsedToAndImportedIntoANewDrawingKeepingItsShape)
{
    ASSERT_NO_FATAL_FAILURE(DrawAndCopyTriangle());
    // The library, with pictures of the figure in one colour the screen can be searched for:
    // the thumbnail of the category's page, the larger picture of the figure's own page.
    ASSERT_TRUE(WriteLibrary(LibraryPath(), {{"Tri", figure_, PlainPicture(360, 240, kRed), PlainPicture(120, 90, kRed)}}));
    ASSERT_NO_FATAL_FAILURE(OpenBrowserOnANewDrawing());

    // Home shows the category; a click selects it, the main button opens it. The category
    // shows the figure's picture: selected with a click, opened with the button.
    ASSERT_NO_FATAL_FAILURE(OpenWhatIsAt(categoryIcon_));
    const Screenshot category = WaitForDialog([&](const Screenshot& now) { return ColourArea(now, kRed) > 1000; });
    ASSERT_GT(ColourArea(category, kRed), 1000) << "the category shows no figure";
    KeepPicture(category, "gallery-browser-category.png");
    ASSERT_NO_FATAL_FAILURE(OpenTheRedFigure(category, "gallery-browser-figure.png"));
    ASSERT_NO_FATAL_FAILURE(ImportAndUndo("gallery-imported.png"));
}

TEST_F(ProgramGalleryUser, AFigureFoundByTheSearchBoxIsImportedAsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(DrawAndCopyTriangle());
    // Beside the triangle (red pictures) a figure the search must leave out (green ones).
    ASSERT_TRUE(WriteLibrary(LibraryPath(),
                             {{"Tri", figure_, PlainPicture(360, 240, kRed), PlainPicture(120, 90, kRed)},
                              {"Square", figure_, PlainPicture(360, 240, kGreen), PlainPicture(120, 90, kGreen)}}));
    ASSERT_NO_FATAL_FAILURE(OpenBrowserOnANewDrawing());
    ASSERT_NO_FATAL_FAILURE(OpenWhatIsAt(categoryIcon_));
    const auto both = [](const Screenshot& now) { return ColourArea(now, kRed) > 1000 && ColourArea(now, kGreen) > 1000; };
    ASSERT_TRUE(both(WaitForDialog(both))) << "the category does not show both figures";

    // The search box stands right of the Home button in the top bar: its white field, found
    // along the button's row, clicked, its text replaced by the search and Enter pressed.
    const Screenshot page = WaitForDialog([](const Screenshot&) { return true; });
    const std::optional<std::pair<int, int>> home = FindOnScreen(page, "home.png");
    ASSERT_TRUE(home.has_value()) << "no Home button";
    std::optional<int> field;
    for (int x = home->first + 12, run = 0; x < page.Width() && !field; ++x)
    {
        run = page.Pixel(x, home->second) == 0xFFFFFF ? run + 1 : 0;
        if (run == 20)
            field = x;
    }
    ASSERT_TRUE(field.has_value()) << "no search box right of the Home button";
    ASSERT_TRUE(user.Click(at_->left + *field, at_->top + home->second));
    ASSERT_TRUE(user.Keys("ctrl+a"));
    ASSERT_TRUE(user.Type("Tri"));
    ASSERT_TRUE(user.Keys("Return"));

    // The results page lists the triangle alone.
    const auto found = [](const Screenshot& now) { return ColourArea(now, kRed) > 1000 && ColourArea(now, kGreen) == 0; };
    const Screenshot results = WaitForDialog(found);
    ASSERT_TRUE(found(results)) << "the search did not list the triangle alone";
    KeepPicture(results, "gallery-browser-search.png");
    ASSERT_NO_FATAL_FAILURE(OpenTheRedFigure(results, "gallery-browser-search-figure.png"));
    ASSERT_NO_FATAL_FAILURE(ImportAndUndo("gallery-search-imported.png"));
}

// The online figure service's peer on 127.0.0.1, there before the program starts so that its
// address can stand in the program's settings.
struct ServicePeer
{
    app_testing::LoopbackHttpPeer peer;
};

class ProgramGalleryServiceUser : public ServicePeer, public ProgramGalleryUser
{
protected:
    // With the test menu, where the frame's service import is offered.
    ProgramGalleryServiceUser()
        : ProgramGalleryUser({"-t"}, "[Gallery]\nServiceBaseUrl=" + peer.BaseUrl() + "\n")
    {
    }
};

TEST_F(ProgramGalleryServiceUser, AFigureOfTheServiceOpensAsANewUnsavedDocumentNamedAfterIt)
{
    ASSERT_TRUE(peer.IsOk());
    // The service's home: no category and the figure "Gear" with a red thumbnail; its page: a
    // larger red picture and the document file of a triangle of known shape.
    const std::string access = "/orbexAccess.php?mode=";
    peer.Answer(access + "categoryList&categoryId=0", "text/xml", "<categories/>");
    peer.Answer(access + "figureList&categoryId=0", "text/xml",
                "<figures><figure id=\"7\"><name>Gear</name><fullPath>/</fullPath><thumbnail>" +
                    app_testing::Base64(PlainPicture(120, 90, kRed)) + "</thumbnail></figure></figures>");
    peer.Answer(access + "figureData&figureId=7", "text/xml",
                "<figureDetail><name>Gear</name><figureData>" +
                    app_testing::Base64(ReadWhole(PLIMSY_SOURCE_DIR "/app/tests/data/served-figure.pz")) +
                    "</figureData><image>" + app_testing::Base64(PlainPicture(360, 240, kRed)) +
                    "</image></figureDetail>");

    // Test > Import TQ file... by the keyboard (the test menu's label has no mnemonic): Help's
    // menu opened, Right to the test menu after it with its first entry selected, then Up
    // twice, round to the last entry and on to the one above it.
    const std::optional<PixelRect> canvas = app_testing::WaitForSettledCanvas(user);
    ASSERT_TRUE(canvas.has_value());
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(user.OpenMenu("alt+h"));
    ASSERT_TRUE(user.Keys("Right Up Up Return"));
    at_ = WaitForWindowOver("Import TQ File");
    ASSERT_TRUE(at_.has_value()) << "the service's browser did not show";
    const Screenshot home = WaitForDialog([](const Screenshot& now) { return ColourArea(now, kRed) > 1000; });
    ASSERT_GT(ColourArea(home, kRed), 1000) << "the service's home shows no figure";
    KeepPicture(home, "gallery-service-home.png");
    ASSERT_NO_FATAL_FAILURE(OpenTheRedFigure(home, "gallery-service-figure.png"));

    // Import: the browser goes and a new document named after the figure is in front, with
    // unsaved changes and the served triangle in its drawing.
    ASSERT_TRUE(PressMainButton());
    const auto opened = [&](const Screenshot&) {
        return !app_testing::FindViewableWindow(user.GetDisplay(), "Import TQ File") &&
               app_testing::FindViewableWindow(user.GetDisplay(), "Gear* - Plimsy").has_value();
    };
    const Screenshot after = user.WaitForPicture(opened);
    ASSERT_TRUE(opened(after)) << "no new document named after the figure";
    const std::optional<PixelRect> shown = app_testing::WaitForSettledCanvas(user);
    ASSERT_TRUE(shown.has_value());
    const auto three = [&](const Screenshot& now) { return BlueSpots(now, *shown).size() == 3; };
    const Screenshot drawing = user.WaitForPicture(three);
    ASSERT_TRUE(three(drawing)) << "the served figure's points are not shown";
    // Sides 4, sqrt(10) and sqrt(18) (app/tests/data/make_served_figure.py).
    const std::vector<double> shape = Shape(BlueSpots(drawing, *shown));
    EXPECT_NEAR(shape[0], 1.2649, 0.05 * 1.2649);
    EXPECT_NEAR(shape[1], 1.3416, 0.05 * 1.3416);
    KeepPicture(drawing, "gallery-service-imported.png");
    const std::vector<std::string> requests = peer.Requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "GET " + access + "figureData&figureId=7"), requests.end());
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
    const std::string library = LibraryPath();
    ASSERT_TRUE(WriteLibrary(library, {{"Tri", "<figure/>", "", ""}}));

    // File > Save Figure to Library...: the name typed with a Greek letter from the symbol
    // pages (the first button of the first page, clicked with the pointer, goes in at the
    // caret and the typing goes on after it), a header typed, then Save.
    ASSERT_TRUE(user.MoveTo(canvas->left + 20, canvas->Bottom() - 20));
    ASSERT_TRUE(user.OpenMenu("alt+f"));
    ASSERT_TRUE(user.Keys("l"));
    const std::optional<PixelRect> at = WaitForWindowOver("Save Figure to Library");
    ASSERT_TRUE(at.has_value()) << "the save dialog did not show";
    // The fields, the symbol and the Save button where the layout places them.
    ASSERT_TRUE(user.Click(at->left + 240, at->top + 20));
    ASSERT_TRUE(user.Type("Two points "));
    ASSERT_TRUE(user.Click(at->left + 131, at->top + 229));
    ASSERT_TRUE(user.Type("1"));
    ASSERT_TRUE(user.Click(at->left + 240, at->top + 51));
    ASSERT_TRUE(user.Type("Drawn today"));
    user.WaitUntilStill();
    KeepPicture(WaitForDialog([](const Screenshot&) { return true; }), "gallery-save-dialog.png");
    ASSERT_TRUE(user.Click(at->left + 159, at->top + 326));

    // The dialog goes, the figure is in the library and the message says so (answered with Enter).
    const std::string saved = "SELECT name, header, categoryId, userCreated, length(imageData) > 0, "
                              "length(clipboardData) > 0 FROM figures WHERE name LIKE 'Two points%'";
    const auto stored = [&](const Screenshot&) {
        return !app_testing::FindViewableWindow(user.GetDisplay(), "Save Figure to Library") &&
               !LibraryRows(library, saved).empty();
    };
    ASSERT_TRUE(stored(user.WaitForPicture(stored))) << "the figure did not reach the library";
    KeepPicture(user.WaitUntilStill(), "gallery-saved-message.png");
    ASSERT_TRUE(user.Keys("Return"));
    EXPECT_EQ(LibraryRows(library, saved), (std::vector<std::vector<std::string>>{{"Two points α1", "Drawn today", "1", "1", "1", "1"}}));
}
} // namespace file_ProgramGalleryUserTest
