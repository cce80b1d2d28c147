#include "gallery/store/ktLocalFigureRepository.h"

#include "document/fileformat/ktDocIO.h"
#include "document/testing/DisplayDoubles.h"
#include "gallery/testing/GalleryFixture.h"
#include "ui/toolkit/ProgramResources.h"

#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace file_LocalFigureRepositoryTest
{
using Rows = std::vector<std::vector<std::string>>;

// A figure as the save dialog hands it over: a picture, its PNG bytes and the clipboard form.
std::unique_ptr<ktRepositoryFigure> MakeFigure(const wxString& name, const wxString& path, int width = 64,
                                               int height = 48)
{
    auto figure = std::make_unique<ktRepositoryFigure>();
    figure->name = name;
    figure->fullPath = path;
    figure->hashCode = "h-" + name;
    const std::vector<unsigned char> png = PngOfSize(width, height);
    wxMemoryInputStream stream(png.data(), png.size());
    figure->picture = wxBitmap(wxImage(stream, wxBITMAP_TYPE_PNG));
    figure->imageLength = static_cast<int>(png.size());
    figure->imageBytes = std::make_unique<unsigned char[]>(png.size());
    std::memcpy(figure->imageBytes.get(), png.data(), png.size());
    figure->documentData = std::make_unique<wxCustomDataObject>(GetDocumentClipboardFormat());
    const std::string xml = "<figure name=\"" + name.ToStdString() + "\"/>";
    figure->documentData->SetData(xml.size(), xml.data());
    return figure;
}

// The width and height of a PNG blob read back by the test's own connection, as hex text.
wxSize PngSizeOfHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (size_t k = 0; k + 1 < hex.size(); k += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(k, 2), nullptr, 16)));
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG))
        return wxSize(-1, -1);
    return image.GetSize();
}

class LocalFigureRepositoryTest : public ::testing::Test
{
protected:
    int CategoryId(const std::string& name)
    {
        const Rows rows = file.Rows("SELECT id FROM categories WHERE name = '" + name + "'");
        return rows.empty() ? -1 : std::stoi(rows[0][0]);
    }
    int Count(const std::string& table) { return std::stoi(file.Rows("SELECT COUNT(*) FROM " + table)[0][0]); }

    RecordingNotifier notifier;
    GalleryFile file;
    ktLocalFigureRepository store{false, file.PathText()};
};

TEST_F(LocalFigureRepositoryTest, AFigureStoredUnderANewPathIsInTheFileWithItsCategoriesAndScaledPictures)
{
    ASSERT_TRUE(store.isOpen);
    auto figure = MakeFigure("Triangle", "/A/B/", 64, 48);
    ASSERT_TRUE(store.addFigureToRepository(*figure, true));

    EXPECT_EQ(file.Rows("SELECT name, parentId, fullPath FROM categories ORDER BY id"),
              (Rows{{"A", "0", "/"}, {"B", std::to_string(CategoryId("A")), "/A/"}}));
    const Rows figures = file.Rows("SELECT name, categoryId, fullPath, userCreated, figureData, lastUpdated, "
                                   "hex(thumbnailImageData), hex(smallImageData), length(imageData), clipboardData "
                                   "FROM figures");
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0][0], "Triangle");
    EXPECT_EQ(figures[0][1], std::to_string(CategoryId("B")));
    EXPECT_EQ(figures[0][2], "/A/B/");
    EXPECT_EQ(figures[0][3], "1");
    EXPECT_EQ(figures[0][4], "NULL");
    EXPECT_EQ(figures[0][5], "NULL");
    EXPECT_EQ(PngSizeOfHex(figures[0][6]), wxSize(16, 12));
    EXPECT_EQ(PngSizeOfHex(figures[0][7]), wxSize(32, 24));
    EXPECT_EQ(figures[0][8], std::to_string(figure->imageLength));
    EXPECT_EQ(figures[0][9], "<figure name=\"Triangle\"/>");

    // The database's own shell reads the same file.
    const tooltesting::ToolResult shell =
        tooltesting::RunTool({"sqlite3", file.Path().string(), "SELECT fullPath || name FROM figures;"}, file.Folder());
    ASSERT_TRUE(shell.started);
    EXPECT_EQ(shell.exitCode, 0) << shell.output;
    EXPECT_EQ(shell.output, "/A/B/Triangle\n");

    // Listed and read back whole through the store.
    ktFigureList listed;
    ASSERT_TRUE(store.GetFiguresInCategory(listed, CategoryId("B")));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->picture.GetSize(), wxSize(16, 12));
    std::unique_ptr<ktRepositoryFigure> read;
    ASSERT_TRUE(store.GetFigureWithId(read, listed[0]->id));
    EXPECT_EQ(read->picture.GetSize(), wxSize(64, 48));
    EXPECT_EQ(read->imageLength, figure->imageLength);
    ASSERT_TRUE(read->documentData);
    EXPECT_EQ(read->documentData->GetFormat(), GetDocumentClipboardFormat());
    EXPECT_EQ(std::string(static_cast<const char*>(read->documentData->GetData()), read->documentData->GetSize()),
              "<figure name=\"Triangle\"/>");
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(LocalFigureRepositoryTest, RenamingACategoryRewritesThePathsBelowIt)
{
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("Triangle", "/A/B/"), true));
    ASSERT_TRUE(store.renameCategory(CategoryId("A"), "Z"));
    EXPECT_EQ(file.Rows("SELECT fullPath FROM categories WHERE name = 'B'"), (Rows{{"/Z/"}}));
    EXPECT_EQ(file.Rows("SELECT fullPath FROM figures"), (Rows{{"/Z/B/"}}));
    EXPECT_EQ(store.getCategoryPath(CategoryId("B")), "/Z/B");
    EXPECT_EQ(store.getCategoryPath(999), "");
}

TEST_F(LocalFigureRepositoryTest, PathsSettleWhereAParentRowComesAfterItsChild)
{
    // C3 > C2 > C1, each moved below a later row: one pass of the path update in row order
    // leaves C1 with its parent's old path.
    for (const char* name : {"C1", "C2", "C3"})
        ASSERT_TRUE(store.addCategory(name, 0));
    ASSERT_TRUE(store.cutCategory(CategoryId("C2")));
    ASSERT_TRUE(store.pasteInto(CategoryId("C3")));
    ASSERT_TRUE(store.cutCategory(CategoryId("C1")));
    ASSERT_TRUE(store.pasteInto(CategoryId("C2")));
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("F", "/C3/C2/C1/"), true));
    ASSERT_TRUE(store.renameCategory(CategoryId("C3"), "R"));
    EXPECT_EQ(file.Rows("SELECT name, fullPath FROM categories ORDER BY id"),
              (Rows{{"C1", "/R/C2/"}, {"C2", "/R/"}, {"R", "/"}}));
    EXPECT_EQ(file.Rows("SELECT fullPath FROM figures"), (Rows{{"/R/C2/C1/"}}));
    EXPECT_EQ(Count("categories"), 3) << "no category was made twice";
}

TEST_F(LocalFigureRepositoryTest, SearchFindsEachFigureOnceNewestFirst)
{
    file.Execute("INSERT INTO categories (id, name, parentId, fullPath) VALUES (1, 'Shapes', 0, '/'), "
                 "(2, 'Tripod', 0, '/');"
                 "INSERT INTO figures (id, name, header, categoryId, fullPath) VALUES "
                 "(1, 'Triangle', '', 1, '/Shapes/'), (2, 'Square', 'TRIple', 1, '/Shapes/'), "
                 "(3, 'Hex', '', 2, '/Tripod/'), (4, 'Cube', '', 1, '/Shapes/');");
    const struct
    {
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {"tri", {3, 2, 1}},
        {"tri ", {4, 3, 2, 1}},
        {"cube tri", {4, 3, 2, 1}},
        {"squ", {2}},
        {"nothing", {}},
        {"", {}},
    };
    for (const auto& search : cases)
    {
        ktFigureList found;
        ASSERT_TRUE(store.SearchFigures(found, search.text));
        std::vector<int> ids;
        for (const auto& figure : found)
            ids.push_back(figure->id);
        EXPECT_EQ(ids, search.ids) << search.text;
    }
}

TEST_F(LocalFigureRepositoryTest, FiguresOfOneNameAreToldApartOrListedOnce)
{
    const struct
    {
        const char* secondHash;
        std::vector<std::string> names;
    } cases[] = {{"h2", {"Circle (local)", "circle"}}, {"H1", {"circle"}}};
    for (const auto& row : cases)
    {
        file.Execute("DELETE FROM figures;");
        file.Execute(std::string("INSERT INTO figures (name, hashCode, userCreated, categoryId) VALUES "
                                 "('Circle', 'h1', 1, 5), ('circle', '") +
                     row.secondHash + "', 0, 5);");
        ktFigureList listed;
        ASSERT_TRUE(store.GetFiguresInCategory(listed, 5));
        std::vector<std::string> names;
        for (const auto& figure : listed)
            names.push_back(figure->name.ToStdString());
        EXPECT_EQ(names, row.names) << row.secondHash;
    }
}

TEST_F(LocalFigureRepositoryTest, CountsAndDeletesWalkTheTree)
{
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("One", "/A/B/C/"), true));
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("Two", "/A/B/C/"), true));
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("Three", "/A/B/D/"), false));
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("Own", "/A/B/"), true));
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("Top", "/A/"), true));
    // Only the subcategories count where there are any; only the user's own figures at first.
    EXPECT_EQ(store.CountFigures(CategoryId("B")), 2);
    store.countAllFigures();
    EXPECT_EQ(store.CountFigures(CategoryId("B")), 3);
    EXPECT_EQ(store.CountFigures(CategoryId("C")), 2);

    ASSERT_TRUE(store.addCategory("abc", CategoryId("A")));
    EXPECT_EQ(store.countCategoriesNamed("a_c", CategoryId("A")), 1);
    EXPECT_EQ(store.countCategoriesWithPath("/A/B"), 1);
    EXPECT_EQ(store.countCategoriesWithPath("/A/X"), 0);

    EXPECT_FALSE(store.deleteCategory(0));
    EXPECT_EQ(Count("categories"), 5);
    ASSERT_TRUE(store.deleteCategory(CategoryId("B")));
    EXPECT_EQ(file.Rows("SELECT name FROM categories ORDER BY id"), (Rows{{"A"}, {"abc"}}));
    EXPECT_EQ(file.Rows("SELECT name FROM figures"), (Rows{{"Top"}}));
}

TEST_F(LocalFigureRepositoryTest, FiguresAndCategoriesMoveAndRename)
{
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("F", "/A/"), true));
    ASSERT_TRUE(store.addCategoryWithPath("/B"));
    ASSERT_TRUE(store.addCategoryWithPath("/B/C"));
    EXPECT_EQ(store.getCategoryPath(CategoryId("C")), "/B/C");
    const int figure = store.getFigureId("f", CategoryId("A"), true);
    ASSERT_GT(figure, 0);
    EXPECT_EQ(store.getFigureId("F", CategoryId("A"), false), 0);

    ASSERT_TRUE(store.cutFigure(figure));
    ASSERT_TRUE(store.pasteInto(CategoryId("C")));
    EXPECT_EQ(store.cutFigureId, 0);
    // A moved figure keeps its stored path until the next category rename or move.
    EXPECT_EQ(file.Rows("SELECT categoryId, fullPath FROM figures"),
              (Rows{{std::to_string(CategoryId("C")), "/A/"}}));
    ASSERT_TRUE(store.cutCategory(CategoryId("B")));
    ASSERT_TRUE(store.pasteInto(CategoryId("A")));
    EXPECT_EQ(store.getCategoryPath(CategoryId("C")), "/A/B/C");
    EXPECT_EQ(file.Rows("SELECT fullPath FROM figures"), (Rows{{"/A/B/C/"}}));

    ASSERT_TRUE(store.renameFigure(figure, "G"));
    EXPECT_EQ(file.Rows("SELECT name FROM figures"), (Rows{{"G"}}));
    ASSERT_TRUE(store.deleteFigure(figure));
    EXPECT_EQ(Count("figures"), 0);
    EXPECT_FALSE(store.pasteInto(CategoryId("A"))) << "nothing is cut";
    EXPECT_FALSE(store.cutCategory(0));
}

TEST_F(LocalFigureRepositoryTest, ACategoryIsNotMovedIntoItsOwnBranchNorIntoNothing)
{
    ASSERT_TRUE(store.addCategoryWithPath("/A"));
    ASSERT_TRUE(store.addCategoryWithPath("/A/B"));
    ASSERT_TRUE(store.addCategoryWithPath("/A/B/C"));
    for (const int target : {CategoryId("A"), CategoryId("C"), 999})
    {
        ASSERT_TRUE(store.cutCategory(CategoryId("A")));
        EXPECT_FALSE(store.pasteInto(target)) << target;
        EXPECT_EQ(store.cutCategoryId, CategoryId("A")) << "the cut is kept";
    }
    EXPECT_EQ(file.Rows("SELECT name, parentId FROM categories WHERE name = 'A'"), (Rows{{"A", "0"}}));
}

TEST_F(LocalFigureRepositoryTest, FiguresAreFoundByTheirExactNameOnly)
{
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("Tri-1", "/A/"), true));
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("100%", "/A/"), true));
    const int category = CategoryId("A");
    EXPECT_EQ(store.getFigureId("Tri_1", category, true), 0);
    EXPECT_EQ(store.getFigureId("Tri%", category, true), 0);
    EXPECT_GT(store.getFigureId("TRI-1", category, true), 0);
    EXPECT_GT(store.getFigureId("100%", category, true), 0);
    EXPECT_EQ(store.getFigureId("100\\%", category, true), 0);
}

TEST_F(LocalFigureRepositoryTest, CategoryNamesWithASlashOrANulAreRefused)
{
    ASSERT_TRUE(store.addCategory("Good", 0));
    const wxString withNul = wxString("a") + wxUniChar(0) + "b";
    EXPECT_FALSE(store.addCategory("a/b", 0));
    EXPECT_FALSE(store.addCategory(withNul, 0));
    EXPECT_FALSE(store.renameCategory(CategoryId("Good"), "x/y"));
    EXPECT_FALSE(store.renameCategory(CategoryId("Good"), withNul));
    EXPECT_FALSE(store.addCategoryWithPath("/" + withNul));
    EXPECT_EQ(file.Rows("SELECT name FROM categories"), (Rows{{"Good"}}));
}

TEST_F(LocalFigureRepositoryTest, TheRootHoldsFiguresAndAFigureWithoutAHomeOrDataIsNotStored)
{
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("AtTheTop", "/"), true));
    auto byId = MakeFigure("ByRootId", "");
    byId->categoryId = 0;
    ASSERT_TRUE(store.addFigureToRepository(*byId, true));
    EXPECT_EQ(file.Rows("SELECT name, categoryId, fullPath FROM figures ORDER BY id"),
              (Rows{{"AtTheTop", "0", "/"}, {"ByRootId", "0", "/"}}));
    ktFigureList listed;
    ASSERT_TRUE(store.GetFiguresInCategory(listed, 0));
    EXPECT_EQ(listed.size(), 2u);

    auto nowhere = MakeFigure("Nowhere", "");
    nowhere->categoryId = 999;
    auto unset = MakeFigure("Unset", "");
    auto noData = MakeFigure("NoData", "/A/");
    noData->documentData.reset();
    auto relative = MakeFigure("Relative", "A/");
    for (ktRepositoryFigure* figure : {nowhere.get(), unset.get(), noData.get(), relative.get()})
    {
        notifier.messages.clear();
        EXPECT_FALSE(store.addFigureToRepository(*figure, true)) << figure->name;
        ASSERT_FALSE(notifier.messages.empty());
        EXPECT_EQ(notifier.messages.back().message, "failure in addFigureToRepository");
        EXPECT_EQ(notifier.messages.back().caption, "Message");
    }
    EXPECT_EQ(Count("figures"), 2);
    EXPECT_EQ(Count("categories"), 0);
}

TEST_F(LocalFigureRepositoryTest, AnInterruptedOperationLeavesTheFileAsItWas)
{
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("Kept", "/K/L/"), true));
    // The file refuses the figure row after the store has made the categories of its path.
    file.Execute("CREATE TRIGGER refuseFigures BEFORE INSERT ON figures BEGIN SELECT RAISE(ABORT, 'no'); END;");
    EXPECT_FALSE(store.addFigureToRepository(*MakeFigure("Lost", "/A/B/"), true));
    EXPECT_EQ(file.Rows("SELECT name FROM categories ORDER BY id"), (Rows{{"K"}, {"L"}}));
    // And the deletion of a category's figures fails after its rows went.
    file.Execute("CREATE TRIGGER refuseDeletes BEFORE DELETE ON figures BEGIN SELECT RAISE(ABORT, 'no'); END;");
    EXPECT_FALSE(store.deleteCategory(CategoryId("K")));
    EXPECT_EQ(file.Rows("SELECT name, fullPath FROM categories ORDER BY id"), (Rows{{"K", "/"}, {"L", "/K/"}}));
    EXPECT_EQ(Count("figures"), 1);
}

TEST_F(LocalFigureRepositoryTest, TwoStoresOnOneFileSeeEachOthersChanges)
{
    ktLocalFigureRepository other(false, file.PathText());
    ASSERT_TRUE(other.isOpen);
    ASSERT_TRUE(store.addFigureToRepository(*MakeFigure("Shared", "/S/"), true));
    ktCategoryList categories;
    ASSERT_TRUE(other.GetSubcategories(categories, 0));
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0]->name, "S");
    EXPECT_EQ(categories[0]->numFigures, -1);
    ASSERT_TRUE(other.renameCategory(categories[0]->id, "T"));
    EXPECT_EQ(store.getCategoryPath(categories[0]->id), "/T");
}

TEST_F(LocalFigureRepositoryTest, ListingMarksEveryCategoryUncounted)
{
    ASSERT_TRUE(store.addCategory("New", 0));
    ktCategoryList categories;
    categories.push_back(std::make_unique<ktRepositoryCategory>());
    categories[0]->numFigures = 7;
    ASSERT_TRUE(store.GetSubcategories(categories, 0));
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0]->numFigures, -1);
    EXPECT_EQ(categories[1]->fullPath, "/");
}

TEST_F(LocalFigureRepositoryTest, ADamagedFileListsWithItsDamageAndEndsEveryWalk)
{
    // A picture that is no PNG, text that is no UTF-8, and two categories that are each
    // other's parent.
    file.Execute("INSERT INTO categories (id, name, parentId, fullPath) VALUES (1, 'X', 2, '/'), (2, 'Y', 1, '/');"
                 "INSERT INTO figures (id, name, categoryId, thumbnailImageData, imageData, clipboardData) VALUES "
                 "(1, CAST(X'41FF42C3' AS TEXT), 1, X'00010203', X'89504E470D0A1A0A0000', NULL);");
    ktFigureList listed;
    ASSERT_TRUE(store.GetFiguresInCategory(listed, 1));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->name, wxString(L"A\uFFFDB\uFFFD"));
    EXPECT_FALSE(listed[0]->picture.IsOk());
    std::unique_ptr<ktRepositoryFigure> read;
    ASSERT_TRUE(store.GetFigureWithId(read, 1));
    EXPECT_FALSE(read->picture.IsOk());
    EXPECT_EQ(store.CountFigures(1), 0);
    EXPECT_TRUE(store.deleteCategory(1));
    EXPECT_EQ(Count("categories"), 0);
    EXPECT_EQ(Count("figures"), 0);
}

TEST(LocalFigureRepositoryOpening, AMissingOrForeignFileIsReportedOnceAndEveryOperationFails)
{
    tooltesting::TemporaryFolder folder;
    const std::filesystem::path missing = folder.Path() / "FigureGallery.db";
    const std::filesystem::path foreign = folder.Path() / "Other.db";
    tooltesting::WriteTextFile(folder.Path() / "NotADatabase.db", "just text, not a database file at all");
    {
        GalleryFile other;
        other.Execute("DROP TABLE figures;");
        std::filesystem::copy_file(other.Path(), foreign);
    }
    for (const std::filesystem::path& path : {missing, foreign, folder.Path() / "NotADatabase.db"})
    {
        RecordingNotifier notifier;
        ktLocalFigureRepository store(false, wxString::FromUTF8(path.string()));
        EXPECT_FALSE(store.isOpen) << path;
        ASSERT_EQ(notifier.messages.size(), 1u) << path;
        EXPECT_EQ(notifier.messages[0].message,
                  "The Figure Gallery has been corrupted.  Please try re-installing Plimsy to fix this problem.");
        EXPECT_EQ(notifier.messages[0].caption, "Message");
        ktFigureList figures;
        ktCategoryList categories;
        std::unique_ptr<ktRepositoryFigure> figure;
        auto any = MakeFigure("F", "/A/");
        EXPECT_FALSE(store.GetSubcategories(categories, 0));
        EXPECT_FALSE(store.GetFiguresInCategory(figures, 0));
        EXPECT_FALSE(store.GetFigureWithId(figure, 1));
        EXPECT_FALSE(store.SearchFigures(figures, "a"));
        EXPECT_FALSE(store.cutCategory(1));
        EXPECT_FALSE(store.pasteInto(0));
        EXPECT_FALSE(store.deleteFigure(1));
        EXPECT_FALSE(store.deleteCategory(1));
        EXPECT_FALSE(store.renameCategory(1, "a"));
        EXPECT_FALSE(store.renameFigure(1, "a"));
        EXPECT_FALSE(store.addCategory("a", 0));
        EXPECT_FALSE(store.addCategoryWithPath("/a"));
        EXPECT_FALSE(store.addFigureToRepository(*any, true));
        EXPECT_EQ(store.countCategoriesNamed("a", 0), 0);
        EXPECT_EQ(store.countCategoriesWithPath("/a"), 0);
        EXPECT_EQ(store.CountFigures(0), 0);
        EXPECT_EQ(store.getFigureId("a", 0, true), 0);
        EXPECT_EQ(store.getCategoryPath(1), "");
    }
    EXPECT_FALSE(std::filesystem::exists(missing)) << "no file is created";
}

TEST(LocalFigureRepositoryOpening, AnInactiveStoreAnswersAsIfEverythingSucceeded)
{
    RecordingNotifier notifier;
    ktLocalFigureRepository store(true, "/nonexistent/FigureGallery.db");
    EXPECT_TRUE(store.isOpen);
    ktFigureList figures;
    ktCategoryList categories;
    std::unique_ptr<ktRepositoryFigure> figure;
    auto any = MakeFigure("F", "/A/");
    EXPECT_TRUE(store.GetSubcategories(categories, 0));
    EXPECT_TRUE(store.GetFiguresInCategory(figures, 0));
    EXPECT_TRUE(store.GetFigureWithId(figure, 1));
    EXPECT_FALSE(figure) << "the caller's pointer is left as it was";
    EXPECT_TRUE(store.SearchFigures(figures, "a"));
    EXPECT_TRUE(store.cutCategory(1));
    EXPECT_TRUE(store.pasteInto(0));
    EXPECT_TRUE(store.deleteCategory(1));
    EXPECT_TRUE(store.renameCategory(1, "a"));
    EXPECT_TRUE(store.addCategoryWithPath("/a"));
    EXPECT_TRUE(store.addFigureToRepository(*any, true));
    EXPECT_EQ(store.countCategoriesNamed("a", 0), 1);
    EXPECT_EQ(store.countCategoriesWithPath("/a"), 1);
    EXPECT_EQ(store.CountFigures(0), 0);
    EXPECT_EQ(store.getFigureId("a", 0, true), 0);
    EXPECT_TRUE(figures.empty());
    EXPECT_TRUE(categories.empty());
    EXPECT_TRUE(notifier.messages.empty());
}

TEST(FigureReferences, CharacterReferencesAreDecoded)
{
    RecordingNotifier notifier;
    ktLocalFigureRepository store(true, "");
    const struct
    {
        const wchar_t* text;
        const wchar_t* decoded;
    } cases[] = {
        {L"caf&#x0e9;", L"caf\u00e9"},
        {L"&#x41;xyz", L"&#x41;xyz"},
        {L"ab&#x0041;", L"ab&#x0041;"},
        {L"x &#x2264; y", L"x \u2264 y"},
        {L"&#xd835;&#xdc00;!", L"\U0001D400!"},
        {L"lone &#xd835; high", L"lone \uFFFD high"},
        {L"&#x2220;&#x0e9;&#x2260;", L"\u2220\u00e9\u2260"},
        {L"abcdef", L"abcdef"},
        {L"&#x0e9", L"&#x0e9"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(store.decodeCharacterReferences(row.text), wxString(row.decoded)) << wxString(row.text);
    EXPECT_TRUE(notifier.messages.empty());

    EXPECT_EQ(store.decodeCharacterReferences("a&#xzzz;b&#xqqq;c"), "abc");
    ASSERT_EQ(notifier.messages.size(), 1u) << "one message per call";
    EXPECT_EQ(notifier.messages[0].message, "hex conversion failed on import to local repository");
}

TEST_F(LocalFigureRepositoryTest, StoredTextsAreDecodedFirst)
{
    auto figure = MakeFigure("Angle &#x2220;ABC", "/A/");
    figure->header = "x &#x2264; 1";
    ASSERT_TRUE(store.addFigureToRepository(*figure, true));
    EXPECT_EQ(file.Rows("SELECT name, header FROM figures"), (Rows{{"Angle \u2220ABC", "x \u2264 1"}}));
}
} // namespace file_LocalFigureRepositoryTest

namespace file_LocalFigureRepositoryTest
{
TEST(FigureGalleryPath, TheUsersLibraryIsACopyOfTheShippedOneMadeOnceAndKept)
{
    tooltesting::TemporaryFolder home;
    tooltesting::TemporaryFolder program;
    const char* const oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("HOME", home.Path().string().c_str(), 1);
    {
        GalleryFile shipped;
        std::filesystem::copy_file(shipped.Path(), program.Path() / "FigureGallery.db");
    }
    SetProgramDir(wxString::FromUTF8(program.Path().string()) + "/");

    // The settings file the program writes in the home does not stand in the library's way.
    std::ofstream(home.Path() / ".Plimsy") << "[Settings]\n";
    const wxString path = GetFigureGalleryPath();
    EXPECT_TRUE(path.StartsWith(wxString::FromUTF8(home.Path().string()))) << path;
    EXPECT_TRUE(path.EndsWith("/FigureGallery.db")) << path;
    {
        RecordingNotifier notifier;
        ktLocalFigureRepository store(false, path);
        ASSERT_TRUE(store.isOpen);
        ASSERT_TRUE(store.addCategory("Mine", 0));
    }
    // A later start (or a rebuild that ships a new empty library) keeps the user's.
    EXPECT_EQ(GetFigureGalleryPath(), path);
    {
        RecordingNotifier notifier;
        ktLocalFigureRepository store(false, path);
        EXPECT_EQ(store.countCategoriesWithPath("/Mine"), 1);
    }
    ResetProgramDir();
    if (oldHome)
        setenv("HOME", keptHome.c_str(), 1);
    else
        unsetenv("HOME");
}
} // namespace file_LocalFigureRepositoryTest
