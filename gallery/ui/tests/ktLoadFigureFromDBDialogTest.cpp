// The figure browser dialog on a real figure library (SQLite, in a home of the test's own) and
// against the online figure service's peer on 127.0.0.1: its pages, trail and history, the
// editing commands, the import into a drawing view through the view's own command, and the
// service-mode import into a new document. Every modal dialog (the browser itself, the name
// questions, the retry question) is answered by a script instead of a modal loop.
#include "gallery/ui/ktLoadFigureFromDBDialog.h"

#include "app/shell/DocumentTemplates.h"
#include "app/shell/HtmlMessageDialog.h"
#include "app/shell/ktFigureServiceBrowser.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/fileformat/ktDocIO.h"
#include "document/items/ktItem.h"
#include "document/items/ktLabel.h"
#include "document/model/ktDoc.h"
#include "document/testing/DisplayDoubles.h"
#include "gallery/store/ktLocalFigureRepository.h"
#include "gallery/store/ktRemoteFigureRepository.h"
#include "gallery/testing/GalleryFixture.h"
#include "gallery/testing/GalleryPeer.h"
#include "gallery/ui/FigureGallery.h"
#include "gallery/ui/tests/ktFigureBrowserTestSupport.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/view/ktDrawView.h"

#include <wx/base64.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/dataobj.h>
#include <wx/filehistory.h>
#include <wx/textdlg.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace file_ktLoadFigureFromDBDialogTest
{
using namespace figure_browser_testing;
namespace fs = std::filesystem;

// Answers each modal dialog with the next step of the script (Cancel when none is left) and
// keeps the titles of the dialogs shown.
class DialogScript : public ktModalRunner
{
public:
    using Step = std::function<int(wxDialog&)>;

    DialogScript() : previous_(SetModalRunner(this)) {}
    ~DialogScript() override { SetModalRunner(previous_); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    int Run(wxDialog& dialog) override
    {
        titles.push_back(dialog.GetTitle());
        return next < steps.size() ? steps[next++](dialog) : wxID_CANCEL;
    }

    std::vector<Step> steps;
    std::size_t next = 0;
    std::vector<wxString> titles;

private:
    ktModalRunner* previous_;
};

// A text-entry dialog answered with the text and OK.
DialogScript::Step Typed(const wxString& text)
{
    return [text](wxDialog& dialog) {
        auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog);
        EXPECT_NE(entry, nullptr);
        if (entry)
            entry->SetValue(text);
        return wxID_OK;
    };
}

DialogScript::Step Button(int id)
{
    return [id](wxDialog&) { return id; };
}

// The browser itself: the test's actions, then the code it ended with.
DialogScript::Step Browse(std::function<void(Dialog&)> actions)
{
    return [actions](wxDialog& dialog) {
        auto& browser = dynamic_cast<Dialog&>(dialog);
        actions(browser);
        return browser.GetReturnCode();
    };
}

// What the next idle time does for the dialog (its busy flag cleared, a pending layout done).
void Idle(Dialog& dialog)
{
    wxIdleEvent idle;
    dialog.ProcessWindowEvent(idle);
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every point of the document with its position.
std::vector<std::pair<std::weak_ptr<ktItem>, s_point>> PointsOf(ktDoc& document)
{
    struct Collector : ktItemVisitor
    {
        void VisitPoint(ktPoint&, const std::weak_ptr<ktItem>& handle) override
        {
            if (auto item = handle.lock())
                points.emplace_back(handle, item->GetPosition());
        }
        std::vector<std::pair<std::weak_ptr<ktItem>, s_point>> points;
    } collector;
    document.VisitItems(collector, false);
    return collector.points;
}

// The library in a home of the test's own (the user's library path below HOME leads to the
// test's file), with the real document templates and file format, a hidden main frame for
// the views, and the browser's pictures.
class BrowserDialogTest : public ::testing::Test
{
protected:
    BrowserDialogTest() : frame(new TestViewFrame), modes(frame->log)
    {
        SetUseResourceArchive(true);
        SetProgramDir(ResourceFolder());
        InitDefaultDisplayProperties();
        manager.SetMaxDocsOpen(100);
        RegisterDocumentTemplates(manager, false);
        Dialog::ResetClassState();
    }

    ~BrowserDialogTest() override
    {
        for (wxDocument* document : manager.GetDocumentsVector())
            document->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
        FreeDefaultDisplayProperties();
        ResetProgramDir();
        Dialog::ResetClassState();
    }

    // A new figure document with its drawing view.
    ktDoc* NewDocument()
    {
        auto* document = dynamic_cast<ktDoc*>(manager.CreateDocument("", wxDOC_NEW));
        if (document)
            if (auto* drawView = dynamic_cast<ktDrawView*>(document->GetFirstView()))
            {
                drawView->GetCanvas()->SetSize(800, 600);
                drawView->CentreWorldOrigin();
            }
        return document;
    }

    static ktDrawView* ViewOf(ktDoc* document)
    {
        return document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
    }

    // The clipboard form of a triangle with its sides, drawn in a document of its own.
    std::string TriangleData()
    {
        ktDoc* document = NewDocument();
        EXPECT_NE(document, nullptr);
        if (!document)
            return {};
        const auto a = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0));
        const auto b = document->AddPoint(s_point(4.0, 0.0), KRReal(0.0));
        const auto c = document->AddPoint(s_point(1.0, 3.0), KRReal(0.0));
        document->AddLineSegment(a, b);
        document->AddLineSegment(b, c);
        document->AddLineSegment(c, a);
        document->SelectItems();
        wxCustomDataObject data(GetDocumentClipboardFormat());
        EXPECT_TRUE(format.io.WriteClipboard(*document, data));
        document->Modify(false);
        document->DeleteAllViews();
        return std::string(static_cast<const char*>(data.GetData()), data.GetSize());
    }

    // Home holds the category A, A holds the figure "Tri" (with the data given).
    void MakeLibrary(const std::string& data)
    {
        ktLocalFigureRepository store(false, library.PathText());
        ASSERT_TRUE(store.isOpen);
        auto figure = std::make_unique<ktRepositoryFigure>();
        figure->name = "Tri";
        figure->fullPath = "/A/";
        figure->hashCode = "0123456789abcdef0123456789abcdef";
        const std::vector<unsigned char> png = PngOfSize(60, 40);
        figure->imageLength = static_cast<int>(png.size());
        figure->imageBytes = std::make_unique<unsigned char[]>(png.size());
        std::copy(png.begin(), png.end(), figure->imageBytes.get());
        figure->picture = PictureFromPngBytes(png.data(), png.size());
        figure->documentData = std::make_unique<wxCustomDataObject>(GetDocumentClipboardFormat());
        figure->documentData->SetData(data.size(), data.data());
        ASSERT_TRUE(store.addFigureToRepository(*figure, true));
        categoryA = std::stoi(library.Rows("SELECT id FROM categories WHERE name = 'A'")[0][0]);
        triangle = std::stoi(library.Rows("SELECT id FROM figures WHERE name = 'Tri'")[0][0]);
    }

    static std::vector<wxString> Crumbs(Dialog& dialog)
    {
        std::vector<wxString> texts;
        for (const auto* crumb : dialog.topPanel->crumbs->crumbLinks)
            texts.push_back(crumb->GetLabelText());
        return texts;
    }

    // The panel of the current page showing the record of that name.
    static Dialog::RepositoryObjectDisplayPanel* PanelNamed(Dialog& dialog, const wxString& name)
    {
        for (auto* panel : dialog.mainPanel->CurrentPage())
            if (panel->record->name == name)
                return panel;
        return nullptr;
    }

    static wxString MainLabel(Dialog& dialog) { return dialog.bottomPanel->mainButton->GetLabel(); }

    GalleryFile library;
    LibraryHome home_{library.Folder()};
    RegisteredFormat format;
    RecordingNotifier notifier;
    TestViewFrame* frame;
    RecordingModeFactory modes;
    CountingOutputWindowFactory outputs;
    wxDocManagerEx manager;
    int categoryA = 0;
    int triangle = 0;
};

TEST_F(BrowserDialogTest, RunShowsHomeAndTheChosenFigureEndsOnTheClipboardWithItsName)
{
    const std::string data = TriangleData();
    ASSERT_FALSE(data.empty());
    MakeLibrary(data);
    ktDoc* document = NewDocument();
    ASSERT_NE(ViewOf(document), nullptr);

    Dialog dialog(ViewOf(document), Dialog::kImportMode, false);
    DialogScript script;
    script.steps.push_back(Browse([&](Dialog& browser) {
        EXPECT_EQ(Crumbs(browser), (std::vector<wxString>{"Home"}));
        EXPECT_EQ(browser.history, (std::vector<Dialog::HistoryEntry>{{0, 0}}));
        EXPECT_FALSE(browser.bottomPanel->selectKeepButton->IsShown());
        Dialog::RepositoryObjectDisplayPanel* a = PanelNamed(browser, "A");
        ASSERT_NE(a, nullptr);
        browser.SelectPanel(a);
        EXPECT_EQ(browser.selectedCategory, a->GetCategory());
        browser.OnMainButton();
        EXPECT_EQ(Crumbs(browser), (std::vector<wxString>{"Home", "A"}));
        EXPECT_EQ(browser.history, (std::vector<Dialog::HistoryEntry>{{0, 0}, {categoryA, -1}}));
        ASSERT_NE(PanelNamed(browser, "Tri"), nullptr);
        EXPECT_TRUE(browser.OpenFigure(triangle, -1));
        ASSERT_EQ(browser.mainPanel->CurrentPage().size(), 1u);
        EXPECT_EQ(browser.mainPanel->CurrentPage()[0]->GetKind(), Dialog::RepositoryObjectDisplayPanel::kDetailPanel);
        EXPECT_EQ(MainLabel(browser), "Import");
        EXPECT_EQ(Crumbs(browser), (std::vector<wxString>{"Home", "A", "Tri"}));
        EXPECT_EQ(browser.history.back(), (Dialog::HistoryEntry{categoryA, -1}));
        Idle(browser);
        browser.OnMainButton();
    }));
    EXPECT_TRUE(dialog.Run());
    EXPECT_EQ(dialog.GetFileName(), "Tri.pz");

    wxClipboardLocker locker;
    ASSERT_TRUE(!!locker);
    wxCustomDataObject offered(GetDocumentClipboardFormat());
    ASSERT_TRUE(wxTheClipboard->GetData(offered));
    EXPECT_EQ(std::string(static_cast<const char*>(offered.GetData()), offered.GetSize()), data);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(BrowserDialogTest, TheViewsImportCommandPastesTheChosenFigureAsOneStep)
{
    MakeLibrary(TriangleData());
    ktDoc* document = NewDocument();
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    // A point already there, at the x of none of the triangle's points once fitted.
    document->AddPoint(s_point(-7.25, 1.0), KRReal(0.0));
    const std::size_t steps = document->GetCommandProcessor()->GetCommands().GetCount();
    StartFigureGallery();
    DialogScript script;
    script.steps.push_back(Browse([&](Dialog& browser) {
        browser.OpenCategory(categoryA, -1);
        browser.OpenFigure(triangle, -1);
        Idle(browser);
        browser.ImportSelectedFigure();
    }));
    wxCommandEvent command(wxEVT_MENU, wxXmlResource::GetXRCID("FILE_LOAD_FIGURE_FROM_DB"));
    view->ProcessEvent(command);
    StopFigureGallery();

    EXPECT_EQ(script.titles, (std::vector<wxString>{"Import a Figure"}));
    EXPECT_EQ(document->GetCommandProcessor()->GetCommands().GetCount(), steps + 1);
    EXPECT_EQ(document->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Import Figure");
    EXPECT_EQ(document->GetFilename(), "Tri.pz");
    EXPECT_TRUE(document->IsModified());
    const auto points = PointsOf(*document);
    ASSERT_EQ(points.size(), 4u);
    // The triangle keeps its shape: its sides 4, sqrt(18) and sqrt(10) scaled alike (by hand).
    std::vector<s_point> pasted;
    for (const auto& [item, at] : points)
        if (at.x.value != -7.25)
            pasted.push_back(at);
    ASSERT_EQ(pasted.size(), 3u);
    const auto distance = [](const s_point& p, const s_point& q) {
        return std::hypot(p.x.value - q.x.value, p.y.value - q.y.value);
    };
    std::vector<double> sides{distance(pasted[0], pasted[1]), distance(pasted[1], pasted[2]),
                              distance(pasted[2], pasted[0])};
    std::sort(sides.begin(), sides.end());
    EXPECT_NEAR(sides[1] / sides[0], 4.0 / std::sqrt(10.0), 1e-9);
    EXPECT_NEAR(sides[2] / sides[0], std::sqrt(18.0) / std::sqrt(10.0), 1e-9);
}

TEST_F(BrowserDialogTest, PointsRecordedBeforeAnImportAreKnownByTheirXCoordinateAlone)
{
    ktDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    document->AddPoint(s_point(1.0, 0.0), KRReal(0.0));
    document->AddPoint(s_point(1.0, 5.0), KRReal(0.0));
    document->AddPoint(s_point(-2.0, 0.0), KRReal(0.0));
    ktPointVisitor visitor;
    document->VisitItems(visitor, false);
    ASSERT_EQ(visitor.points.size(), 2u) << "equal x coordinates make one entry";
    EXPECT_EQ(visitor.points.begin()->position.x.value, -2.0);
    EXPECT_EQ(visitor.points.rbegin()->position.y.value, 0.0) << "the first point visited stays";
    EXPECT_NE(visitor.points.find(ktRecordedPoint{{}, s_point(1.0, 9.0)}), visitor.points.end());
    EXPECT_EQ(visitor.points.find(ktRecordedPoint{{}, s_point(1.5, 0.0)}), visitor.points.end());
}

TEST_F(BrowserDialogTest, OnlyPointsAtANewXCoordinateGetTheirLabelsPlacedAfresh)
{
    ktDoc* document = NewDocument();
    ASSERT_NE(ViewOf(document), nullptr);
    const auto there = document->AddPoint(s_point(1.0, 0.0), KRReal(0.0));
    ktPointVisitor before;
    document->VisitItems(before, false);
    const auto pasted = document->AddPoint(s_point(5.0, 2.0), KRReal(0.0));
    const auto sameX = document->AddPoint(s_point(1.0, 4.0), KRReal(0.0));
    const auto labelPlace = [&](const std::weak_ptr<ktItem>& point) {
        const std::shared_ptr<ktLabel> label = document->FindLabelForPoint(point).lock();
        EXPECT_NE(label, nullptr);
        return label ? label->GetAttachmentPoint(0) : s_point();
    };
    const auto moved = [&](const std::weak_ptr<ktItem>& point, const s_point& was) {
        const s_point now = labelPlace(point);
        return now.x.value != was.x.value || now.y.value != was.y.value;
    };
    std::vector<s_point> places;
    for (const auto& point : {there, pasted, sameX})
        places.push_back(labelPlace(point));

    ktResetLabelLocationVisitor reset(ViewOf(document), before.points);
    document->VisitItems(reset, false);
    EXPECT_FALSE(moved(there, places[0]));
    EXPECT_TRUE(moved(pasted, places[1]));
    EXPECT_FALSE(moved(sameX, places[2]));

    // Into a document that had no points, every point's label is placed.
    const ktRecordedPointSet none;
    places.clear();
    for (const auto& point : {there, pasted, sameX})
        places.push_back(labelPlace(point));
    ktResetLabelLocationVisitor all(ViewOf(document), none);
    document->VisitItems(all, false);
    EXPECT_TRUE(moved(there, places[0]));
    EXPECT_FALSE(moved(pasted, places[1])) << "placed already, the same place again";
    EXPECT_TRUE(moved(sameX, places[2]));
}

TEST_F(BrowserDialogTest, SearchPagesReplaceEachOtherAndBackAndTheTrailGoPageByPage)
{
    MakeLibrary(TriangleData());
    Dialog dialog(nullptr, Dialog::kImportMode, false);
    dialog.Show();
    ASSERT_TRUE(dialog.OpenCategory(0, 0));
    ASSERT_TRUE(dialog.OpenCategory(categoryA, -1));
    Dialog::MainPanel& main = *dialog.mainPanel;
    const Dialog::MainPanel::Page categoryPage = main.CurrentPage();

    dialog.Search("Tri");
    Idle(dialog);
    dialog.Search("nothing");
    Idle(dialog);
    EXPECT_EQ(Crumbs(dialog), (std::vector<wxString>{"Home", "A", "nothing"}));
    EXPECT_EQ(dialog.history, (std::vector<Dialog::HistoryEntry>{{0, 0}, {categoryA, -1}, {100002, 100002}}));
    EXPECT_EQ(dialog.topPanel->crumbs->crumbLinks.back()->id, 100001);
    EXPECT_EQ(main.pages.size(), 3u);
    EXPECT_TRUE(main.CurrentPage().empty());

    // Back shows the category page as it was built, without what the library gained since.
    ktLocalFigureRepository other(false, library.PathText());
    ASSERT_TRUE(other.addCategory("Early", categoryA));
    EXPECT_TRUE(dialog.GoBack());
    EXPECT_EQ(main.CurrentPage(), categoryPage);
    EXPECT_EQ(PanelNamed(dialog, "Early"), nullptr);
    EXPECT_EQ(Crumbs(dialog), (std::vector<wxString>{"Home", "A"}));

    // Unless it was declared out of date: then it is built anew.
    dialog.Search("Tri");
    Idle(dialog);
    EXPECT_EQ(main.CurrentPage().size(), 1u);
    main.pageValid[1] = false;
    EXPECT_TRUE(dialog.GoBack());
    EXPECT_NE(PanelNamed(dialog, "Early"), nullptr);
    EXPECT_NE(PanelNamed(dialog, "Tri"), nullptr);
    EXPECT_EQ(Crumbs(dialog), (std::vector<wxString>{"Home", "A"}));
    EXPECT_EQ(dialog.history.size(), main.pages.size());

    // A crumb goes back until it is the last; the last one does nothing.
    ASSERT_TRUE(dialog.OpenFigure(triangle, -1));
    Idle(dialog);
    EXPECT_EQ(main.pages.size(), 3u);
    Dialog::TextLink* home = dialog.topPanel->crumbs->crumbLinks.front();
    dialog.FollowLink(home->kind, home->id, home->remoteId);
    EXPECT_EQ(Crumbs(dialog), (std::vector<wxString>{"Home"}));
    EXPECT_EQ(main.pages.size(), 1u);
    EXPECT_EQ(dialog.history, (std::vector<Dialog::HistoryEntry>{{0, 0}}));
    dialog.FollowLink(home->kind, home->id, home->remoteId);
    EXPECT_EQ(main.pages.size(), 1u);
    // Back on home changes nothing.
    dialog.GoBack();
    EXPECT_EQ(main.pages.size(), 1u);
    EXPECT_EQ(Crumbs(dialog), (std::vector<wxString>{"Home"}));
}

TEST_F(BrowserDialogTest, TheCategoryExplorerEndsWithTheChosenCategory)
{
    MakeLibrary(TriangleData());
    Dialog dialog(nullptr, Dialog::kCategoryExplorerMode, false);
    DialogScript script;
    script.steps.push_back(Browse([&](Dialog& browser) {
        browser.OpenCategory(categoryA, -1);
        auto* figure = dynamic_cast<Dialog::FigureDisplayPanel*>(PanelNamed(browser, "Tri"));
        ASSERT_NE(figure, nullptr);
        wxMouseEvent doubleClick(wxEVT_LEFT_DCLICK);
        figure->OnMouse(doubleClick);
        EXPECT_EQ(browser.GetReturnCode(), 0) << "a double click on a figure does nothing";
        EXPECT_EQ(browser.mainPanel->pages.size(), 2u);
        // Back selects the category just left again.
        browser.GoBack();
        EXPECT_EQ(browser.selectedPanel, PanelNamed(browser, "A"));
        browser.OnMainButton();
    }));
    EXPECT_TRUE(dialog.Run());
    EXPECT_EQ(dialog.history.back(), (Dialog::HistoryEntry{categoryA, -1}));
}

TEST_F(BrowserDialogTest, TheEditingCommandsRefuseWhatWouldBreakTheLibrary)
{
    MakeLibrary(TriangleData());
    Dialog dialog(nullptr, Dialog::kImportMode, false);
    dialog.Show();
    ASSERT_TRUE(dialog.OpenCategory(0, 0));
    const auto count = [&](const std::string& name) {
        return std::stoi(library.Rows("SELECT COUNT(*) FROM categories WHERE name = '" + name + "'")[0][0]);
    };
    const auto messages = [&] {
        std::vector<std::pair<wxString, wxString>> shown;
        for (const auto& message : notifier.messages)
            shown.emplace_back(message.message, message.caption);
        notifier.messages.clear();
        return shown;
    };

    struct Case
    {
        const char* what;
        std::vector<DialogScript::Step> answers;
        std::vector<std::pair<wxString, wxString>> shown;
        std::size_t questions;
        const char* added;
    };
    const std::vector<Case> cases = {
        {"percent sign, then a good name",
         {Typed("a%b"), Typed("B")},
         {{"Please don't use percent signs in your category names", "Plimsy"}},
         2, "B"},
        {"slash, then a good name",
         {Typed("a/b"), Typed("C")},
         {{"Please don't use slashes in your category names", "Plimsy"}},
         2, "C"},
        {"a sibling's name in other letters, then cancel",
         {Typed("b"), Button(wxID_CANCEL)},
         {{"Sorry, a category of that name already exists", "Plimsy"}},
         2, nullptr},
        {"cancel at once", {Button(wxID_CANCEL)}, {}, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DialogScript script;
        script.steps = c.answers;
        dialog.AddCategory();
        EXPECT_EQ(script.next, c.questions);
        EXPECT_EQ(messages(), c.shown);
        if (c.added)
            EXPECT_EQ(count(c.added), 1);
    }
    EXPECT_EQ(count("a%b") + count("a/b") + count("b"), 0);
    ASSERT_NE(PanelNamed(dialog, "B"), nullptr) << "the page was built anew";

    // B goes into A, then A is cut: pasting it into itself or into B is refused, and the cut
    // stays for a paste elsewhere.
    dialog.SelectPanel(PanelNamed(dialog, "B"));
    dialog.CutSelection();
    dialog.SelectPanel(PanelNamed(dialog, "A"));
    dialog.PasteCut();
    EXPECT_EQ(library.Rows("SELECT parentId FROM categories WHERE name = 'B'")[0][0], std::to_string(categoryA));
    EXPECT_EQ(dialog.localStore->cutFigureId + dialog.localStore->cutCategoryId, 0);
    dialog.SelectPanel(PanelNamed(dialog, "A"));
    dialog.CutSelection();
    EXPECT_EQ(dialog.cutPanel, PanelNamed(dialog, "A"));
    for (const char* target : {"A", "B"})
    {
        SCOPED_TRACE(target);
        if (std::string(target) == "B")
        {
            ASSERT_TRUE(dialog.OpenCategory(categoryA, -1));
            dialog.SelectPanel(PanelNamed(dialog, "B"));
        }
        dialog.PasteCut();
        EXPECT_EQ(messages(), (std::vector<std::pair<wxString, wxString>>{
                                  {"You cannot paste a category inside of itself", "Message"}}));
        EXPECT_EQ(dialog.localStore->cutCategoryId, categoryA);
        EXPECT_EQ(dialog.cutPanel, nullptr);
        EXPECT_EQ(library.Rows("SELECT parentId FROM categories WHERE name = 'A'")[0][0], "0");
    }
    dialog.GoHome();

    // On a search page neither Add Category nor Paste has a category to work in.
    dialog.Search("Tri");
    Idle(dialog);
    const std::string before = library.Rows("SELECT COUNT(*) FROM categories")[0][0];
    {
        DialogScript script;
        script.steps = {Typed("Lost")};
        dialog.AddCategory();
        EXPECT_EQ(script.next, 0u);
    }
    dialog.PasteCut();
    EXPECT_EQ(library.Rows("SELECT COUNT(*) FROM categories")[0][0], before);
    EXPECT_EQ(dialog.localStore->cutCategoryId, categoryA);
    EXPECT_TRUE(messages().empty());
}

TEST_F(BrowserDialogTest, OnlyTheUsersOwnRecordsAreRenamedDeletedOrCut)
{
    MakeLibrary(TriangleData());
    Dialog dialog(nullptr, Dialog::kImportMode, false);
    dialog.Show();
    ASSERT_TRUE(dialog.OpenCategory(0, 0));
    const auto shown = [&] {
        std::vector<wxString> texts;
        for (const auto& message : notifier.messages)
            texts.push_back(message.message + " | " + message.caption);
        notifier.messages.clear();
        return texts;
    };

    // Records of the service (a remote id) or of no library (no local id) on a page of their own.
    ktCategoryList categories;
    categories.push_back(Category("Served", 2, 40));
    categories.back()->remoteId = 9;
    ktFigureList figures;
    figures.push_back(Figure("Remote", 41));
    figures.back()->remoteId = 8;
    figures.push_back(Figure("Nowhere", -1));
    dialog.mainPanel->AddPage(std::move(categories), std::move(figures), true);
    const wxString theirCategory = "Sorry, you cannot modify categories that you have not created | Plimsy";
    const wxString theirFigure = "Sorry, you cannot modify figures that you have not created | Plimsy";
    struct Case
    {
        const char* record;
        void (Dialog::*command)();
        std::vector<wxString> shown;
    };
    const std::vector<Case> cases = {
        {"Served", &Dialog::RenameSelection, {theirCategory}}, {"Served", &Dialog::DeleteSelection, {theirCategory}},
        {"Served", &Dialog::CutSelection, {theirCategory}},    {"Remote", &Dialog::RenameSelection, {theirFigure}},
        {"Remote", &Dialog::DeleteSelection, {theirFigure}},   {"Remote", &Dialog::CutSelection, {theirFigure}},
        {"Nowhere", &Dialog::RenameSelection, {theirFigure}},  {"Nowhere", &Dialog::CutSelection, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        DialogScript script;
        dialog.SelectPanel(nullptr);
        dialog.SelectPanel(PanelNamed(dialog, c.record));
        (dialog.*c.command)();
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(script.next, 0u) << "no name was asked for";
        EXPECT_EQ(dialog.cutPanel, nullptr);
    }
    EXPECT_EQ(dialog.localStore->cutCategoryId + dialog.localStore->cutFigureId, 0);
    dialog.mainPanel->PopPage(false);

    // The user's own: a name of another category (in any letters) or with a slash is refused.
    dialog.SelectPanel(PanelNamed(dialog, "A"));
    {
        DialogScript script;
        script.steps = {Typed("Solids/2"), Typed("Solids")};
        dialog.RenameSelection();
        EXPECT_EQ(script.next, 2u);
        EXPECT_EQ(shown(), (std::vector<wxString>{"Please don't use slashes in your category names | Plimsy"}));
    }
    EXPECT_NE(PanelNamed(dialog, "Solids"), nullptr);
    ASSERT_TRUE(dialog.localStore->addCategory("Other", 0));
    dialog.ReloadCurrentPage();
    dialog.SelectPanel(PanelNamed(dialog, "Other"));
    {
        DialogScript script;
        script.steps = {Typed("SOLIDS")};
        dialog.RenameSelection();
        EXPECT_EQ(shown(), (std::vector<wxString>{"Sorry, a category of that name already exists | Plimsy"}));
    }
    EXPECT_NE(PanelNamed(dialog, "Other"), nullptr);

    // Deleting the user's own figure takes its row away, without a question.
    ASSERT_TRUE(dialog.OpenCategory(categoryA, -1));
    dialog.SelectPanel(PanelNamed(dialog, "Tri"));
    {
        DialogScript script;
        dialog.DeleteSelection();
        EXPECT_TRUE(script.titles.empty());
    }
    EXPECT_EQ(library.Rows("SELECT COUNT(*) FROM figures")[0][0], "0");
    EXPECT_EQ(PanelNamed(dialog, "Tri"), nullptr);
    EXPECT_EQ(Crumbs(dialog), (std::vector<wxString>{"Home", "Solids"}));
    EXPECT_TRUE(shown().empty());
}

TEST_F(BrowserDialogTest, AFigureWithoutDrawingOrABusyClipboardLeavesTheDialogOpen)
{
    MakeLibrary(TriangleData());
    library.Execute("INSERT INTO figures (name, categoryId, fullPath, userCreated) VALUES ('Bare', " +
                    std::to_string(categoryA) + ", '/A/', 1);");
    const int bare = std::stoi(library.Rows("SELECT id FROM figures WHERE name = 'Bare'")[0][0]);
    ktDoc* document = NewDocument();
    Dialog dialog(ViewOf(document), Dialog::kImportMode, false);
    dialog.Show();
    ASSERT_TRUE(dialog.OpenCategory(0, 0));

    ASSERT_TRUE(dialog.OpenFigure(bare, -1));
    Idle(dialog);
    EXPECT_FALSE(dialog.ImportSelectedFigure());
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].message, "This figure holds no drawing to import.");
    notifier.messages.clear();

    Idle(dialog);
    dialog.GoBack();
    ASSERT_TRUE(dialog.OpenFigure(triangle, -1));
    Idle(dialog);
    SetClipboardOpener([] { return false; });
    EXPECT_FALSE(dialog.ImportSelectedFigure());
    SetClipboardOpener(nullptr);
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    EXPECT_TRUE(notifier.messages.empty());
    Idle(dialog);
    EXPECT_TRUE(dialog.ImportSelectedFigure()) << "once the clipboard is free again";
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
}

TEST_F(BrowserDialogTest, OneWheelNotchScrollsSevenUnitsAndNeverAboveTheTop)
{
    MakeLibrary(TriangleData());
    // Enough rows for a page several times the main panel's height.
    library.Execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                    "INSERT INTO categories (name, parentId, fullPath) SELECT printf('Row %03d', i), 0, '/' FROM n;");
    Dialog dialog(nullptr, Dialog::kImportMode, false);
    dialog.Show();
    ASSERT_TRUE(dialog.OpenCategory(0, 0));
    dialog.LayoutPanels();
    ASSERT_GT(dialog.mainPanel->GetVirtualSize().y, 2 * dialog.mainPanel->GetClientSize().y);
    int x = 0;
    int y = 0;
    dialog.ScrollByWheel(120, 120);
    dialog.mainPanel->GetViewStart(&x, &y);
    EXPECT_EQ(y, 0);
    dialog.ScrollByWheel(-120, 120);
    dialog.mainPanel->GetViewStart(&x, &y);

    EXPECT_EQ(y, 7);
    dialog.ScrollByWheel(60, 120);
    dialog.mainPanel->GetViewStart(&x, &y);
    EXPECT_EQ(y, 4) << "half a notch: 3.5 truncated";
}

// ---- the online figure service

const std::string kCategoryList = "/orbexAccess.php?mode=categoryList&categoryId=";
const std::string kFigureList = "/orbexAccess.php?mode=figureList&categoryId=";
const std::string kFigureData = "/orbexAccess.php?mode=figureData&figureId=";

// The service's store whose figure listings find the service gone (its address refused).
class VanishingService : public ktRemoteFigureRepository
{
public:
    bool GetFiguresInCategory(ktFigureList& figures, int categoryId) override
    {
        SetGalleryServiceUrl("http://127.0.0.1:" + std::to_string(LocalHttpServer::RefusedPort()));
        return ktRemoteFigureRepository::GetFiguresInCategory(figures, categoryId);
    }
};

class ServiceDialogTest : public BrowserDialogTest
{
protected:
    ServiceDialogTest() { SetGalleryServiceUrl(peer.BaseUrl()); }

    static void Quiet(ktRemoteFigureRepository& store)
    {
        store.SetRetryPause([] {});
    }

    bool Requested(const std::string& path) const
    {
        for (const LocalHttpRequest& request : peer.Requests())
            if (request.path == path)
                return true;
        return false;
    }

    GalleryPeer peer;
};

const char* const kServiceFailure = "Either the Orbex is unavailable at this time or your computer is not connected to "
                                    "the internet.  Until this is fixed you will not be able to use the Orbex.";

TEST_F(ServiceDialogTest, AServiceLostWhileListingEndsTheRunAndTheNextRunTestsItFirst)
{
    peer.AnswerXml(kCategoryList + "0", "<categories><category id=\"3\" numFigures=\"1\"><name>Gears</name>"
                                        "<fullPath>/</fullPath></category></categories>");
    {
        Dialog dialog(nullptr, Dialog::kImportMode, true);
        dialog.EnableOrbexMode();
        EXPECT_EQ(dialog.GetTitle(), "Import TQ File");
        auto vanishing = std::make_unique<VanishingService>();
        vanishing->orbexMode = true;
        vanishing->progressGauge = dialog.bottomPanel->gauge;
        Quiet(*vanishing);
        dialog.remoteStore = std::move(vanishing);
        DialogScript script;
        script.steps = {Button(kHtmlMessageSecondButton)};
        EXPECT_FALSE(dialog.Run());
        EXPECT_EQ(script.next, 1u) << "the retry question, answered No; no modal loop";
        EXPECT_FALSE(Dialog::s_remoteReachable);
        EXPECT_TRUE(dialog.topPanel->reconnectButton->IsShown());
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].message, kServiceFailure);
        EXPECT_EQ(notifier.messages[0].caption, "Plimsy");
    }
    notifier.messages.clear();
    SetGalleryServiceUrl(peer.BaseUrl());
    peer.AnswerXml("/orbexAccess.php?mode=test", "ok");
    peer.AnswerXml(kFigureList + "0", "<figures/>");
    Dialog dialog(nullptr, Dialog::kImportMode, true);
    EXPECT_TRUE(dialog.topPanel->reconnectButton->IsShown());
    dialog.EnableOrbexMode();
    Quiet(*dialog.remoteStore);
    DialogScript script;
    EXPECT_FALSE(dialog.Run()) << "cancelled by the script";
    EXPECT_TRUE(Requested("/orbexAccess.php?mode=test"));
    EXPECT_TRUE(Dialog::s_remoteReachable);
    EXPECT_FALSE(dialog.topPanel->reconnectButton->IsShown());
    EXPECT_EQ(script.titles, (std::vector<wxString>{"Import TQ File"}));
    EXPECT_NE(PanelNamed(dialog, "Gears"), nullptr);
}

TEST_F(ServiceDialogTest, WithoutAServiceAddressTheUserIsToldAtOnce)
{
    SetGalleryServiceUrl("");
    Dialog dialog(nullptr, Dialog::kImportMode, true);
    dialog.EnableOrbexMode();
    DialogScript script;
    EXPECT_FALSE(dialog.Run());
    EXPECT_TRUE(script.titles.empty());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].message, kServiceFailure);
    EXPECT_EQ(peer.Connections(), 0);
}

TEST_F(ServiceDialogTest, AServedFigureOpensAsANewUnsavedDocumentNamedAfterItAndNothingElseIsWritten)
{
    // The served figure: a document file as the program saves it.
    std::string fileBytes;
    {
        ktDoc* source = NewDocument();
        ASSERT_NE(source, nullptr);
        source->AddPoint(s_point(1.0, 2.0), KRReal(0.0));
        source->AddPoint(s_point(3.0, -1.0), KRReal(0.0));
        const fs::path saved = home_.Path() / "gear.pz";
        wxString message;
        ASSERT_TRUE(format.io.SaveFile(*source, wxString::FromUTF8(saved.string()), message)) << message;
        fileBytes = ReadBytes(saved);
        fs::remove(saved);
        source->Modify(false);
        source->DeleteAllViews();
    }
    const wxString encoded = wxBase64Encode(fileBytes.data(), fileBytes.size());
    const fs::path temporary = wxFileName::GetTempDir().utf8_string();
    const fs::path outside = temporary.parent_path() / "x.pz";
    ASSERT_FALSE(fs::exists(outside));
    const auto countScratch = [&] {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(temporary))
            n += entry.path().filename().string().rfind("plimsy-figure-", 0) == 0;
        return n;
    };
    const int scratchBefore = countScratch();

    struct Case
    {
        const char* served;
        const char* title;
        bool throughTheFrame;
    };
    for (const Case& c : {Case{"Gear", "Gear", false}, Case{"../../x", "x", true}})
    {
        SCOPED_TRACE(c.served);
        peer.AnswerXml(kCategoryList + "0", "<categories/>");
        peer.AnswerXml(kFigureList + "0", "<figures><figure id=\"7\"><name>" + std::string(c.served) +
                                              "</name><fullPath>/</fullPath></figure></figures>");
        peer.AnswerXml(kFigureData + "7", "<figureDetail><name>" + std::string(c.served) +
                                              "</name><figureData>" + encoded.utf8_string() +
                                              "</figureData></figureDetail>");
        manager.AddFileToHistory("/tmp/earlier.pz");
        const std::size_t historyBefore = manager.GetFileHistory()->GetCount();
        const std::size_t documentsBefore = manager.GetDocumentsVector().size();
        DialogScript script;
        script.steps.push_back(Browse([&](Dialog& browser) {
            browser.SelectPanel(browser.mainPanel->CurrentPage().at(0));
            browser.OnMainButton();
            EXPECT_EQ(MainLabel(browser), "Import");
            browser.OnMainButton();
            EXPECT_EQ(browser.GetReturnCode(), wxID_OK);
        }));
        if (c.throughTheFrame)
        {
            // As the frame's command runs it, through what the gallery's start-up registers.
            StartFigureGallery();
            ASSERT_NE(GetFigureServiceBrowser(), nullptr);
            GetFigureServiceBrowser()->Run();
            StopFigureGallery();
        }
        else
        {
            Dialog dialog(nullptr, Dialog::kImportMode, true);
            dialog.EnableOrbexMode();
            Quiet(*dialog.remoteStore);
            EXPECT_TRUE(dialog.Run());
        }
        EXPECT_EQ(script.titles, (std::vector<wxString>{"Import TQ File"}));
        ASSERT_EQ(manager.GetDocumentsVector().size(), documentsBefore + 1);
        auto* opened = dynamic_cast<ktDoc*>(manager.GetDocumentsVector().back());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->GetTitle(), c.title);
        EXPECT_FALSE(opened->GetDocumentSaved());
        EXPECT_TRUE(opened->IsModified());
        EXPECT_EQ(PointsOf(*opened).size(), 2u);
        EXPECT_EQ(manager.GetFileHistory()->GetCount(), historyBefore);
        EXPECT_EQ(manager.GetFileHistory()->GetHistoryFile(0), "/tmp/earlier.pz");
        EXPECT_EQ(countScratch(), scratchBefore) << "the temporary file and its folder are gone";
        EXPECT_FALSE(fs::exists(outside));
        EXPECT_TRUE(notifier.messages.empty());
    }
}
} // namespace file_ktLoadFigureFromDBDialogTest
