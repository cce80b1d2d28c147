// The save dialog on a real figure library (SQLite, in a home of the test's own) and against
// the figure gallery service's peer on 127.0.0.1: the category list, the local save with its
// pictures and clipboard form, the replace question, the submission's form and verdicts, the
// symbol pages and the character references. The dialog itself is answered by a script
// instead of a modal loop.
#include "gallery/ui/ktSaveFigureToDBDialog.h"

#include "app/shell/DocumentTemplates.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktUserNotifier.h"
#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDoc.h"
#include "gallery/store/ktLocalFigureRepository.h"
#include "gallery/store/ktRepositoryHTTPConnection.h"
#include "gallery/testing/GalleryFixture.h"
#include "gallery/testing/GalleryPeer.h"
#include "gallery/ui/tests/ktFigureBrowserTestSupport.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/MD5.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktClipboardServices.h"
#include "ui/view/ktDrawView.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dataobj.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace file_ktSaveFigureToDBDialogTest
{
using namespace figure_browser_testing;
namespace fs = std::filesystem;
using SaveDialog = ktSaveFigureToDBDialog;

const char* const kSaved = "Figure successfully saved to local figure gallery";
const char* const kLocalFailure =
    "Unfortunately, the attempt to save this as a template has failed, we apologize for the inconvenience.";
const char* const kSubmitted = "Figure successfully submitted to the Figure Gallery, it will now be reviewed and "
                               "will be made accessible to all users once approved.";
const char* const kSubmitFailed = "Submission to the Figure Gallery failed, either the Figure Gallery is down, or "
                                  "you are not connected to the internet, please try again later.";

// Records every message and answers each question with the next answer (Yes when none left).
class AnsweringNotifier : public ktUserNotifier
{
public:
    AnsweringNotifier() { RegisterUserNotifier(this); }
    ~AnsweringNotifier() override { RegisterUserNotifier(nullptr); }
    int ShowMessage(const wxString& message, const wxString& caption, long style) override
    {
        messages.push_back(message);
        captions.push_back(caption);
        if (!(style & wxYES_NO))
            return wxOK;
        if (answers.empty())
            return wxYES;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void BeginBusy() override {}
    void EndBusy() override {}

    std::vector<wxString> messages;
    std::vector<wxString> captions;
    std::deque<int> answers;
};

// Runs each showing of a dialog through the next step (Cancel when none is left).
class DialogSteps : public ktModalRunner
{
public:
    using Step = std::function<int(wxDialog&)>;
    DialogSteps() : previous_(SetModalRunner(this)) {}
    ~DialogSteps() override { SetModalRunner(previous_); }
    int Run(wxDialog& dialog) override
    {
        ++shown;
        return next < steps.size() ? steps[next++](dialog) : wxID_CANCEL;
    }

    std::vector<Step> steps;
    std::size_t next = 0;
    int shown = 0;

private:
    ktModalRunner* previous_;
};

// The user's filling of the save dialog: the texts and the category entry, then Save.
DialogSteps::Step Fill(const wxString& name, const wxString& header, const wxString& footer, int entry,
                       bool submit = false)
{
    return [=](wxDialog& dialog) {
        auto& save = dynamic_cast<SaveDialog&>(dialog);
        save.titleText->SetValue(name);
        save.headerText->SetValue(header);
        save.footerText->SetValue(footer);
        if (entry >= 0)
            save.categoryChoice->SetSelection(entry);
        save.submitCheckBox->SetValue(submit);
        return static_cast<int>(wxID_OK);
    };
}

// The value of a URL-encoded form field as sent.
std::string UrlDecoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '%' && i + 2 < text.size())
        {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            out += text[i] == '+' ? ' ' : text[i];
    return out;
}

std::vector<std::pair<std::string, std::string>> FormFields(const std::string& body)
{
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start <= body.size())
    {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string field = body.substr(start, end - start);
        const std::size_t equals = field.find('=');
        fields.emplace_back(field.substr(0, equals), equals == std::string::npos ? "" : field.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

std::string Decoded64(const std::string& text)
{
    std::size_t size = Base64Codec::DecodedLength(text.size());
    std::string bytes(size, '\0');
    if (!Base64Codec().DecodeToBuffer(wxString::FromUTF8(text), reinterpret_cast<unsigned char*>(bytes.data()), size))
        return {};
    bytes.resize(size);
    return bytes;
}

wxSize PngSize(const std::string& bytes)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG))
        return wxSize();
    return image.GetSize();
}

// The library in a home of the test's own, with the save dialog's layouts, the real document
// templates and file format and a hidden main frame for the views.
class SaveDialogTest : public ::testing::Test
{
protected:
    SaveDialogTest() : frame(new TestViewFrame), modes(frame->log)
    {
        SetUseResourceArchive(true);
        SetProgramDir(ResourceFolder());
        static const bool loaded = [] {
            wxXmlResourceEx* resource = wxXmlResourceEx::Get();
            resource->InitAllHandlers();
            return resource->Load(PLIMSY_RESOURCE_DIR "/kt_figure_export_dialog.xrc") &&
                   resource->Load(PLIMSY_RESOURCE_DIR "/kt_symbol_notebook.xrc");
        }();
        EXPECT_TRUE(loaded);
        InitDefaultDisplayProperties();
        manager.SetMaxDocsOpen(100);
        RegisterDocumentTemplates(manager, false);
        SetGalleryUrl("");
    }

    ~SaveDialogTest() override
    {
        SetGalleryUrl("");
        SetClipboardOpener(nullptr);
        for (wxDocument* document : manager.GetDocumentsVector())
            document->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
        FreeDefaultDisplayProperties();
        ResetProgramDir();
    }

    static void SetGalleryUrl(const std::string& url)
    {
        GetConfig(true)->Write(ktRepositoryHTTPConnection::kGalleryBaseUrlKey, wxString::FromUTF8(url));
    }

    // A new figure document holding a triangle, with its drawing view.
    ktDoc* TriangleDocument()
    {
        auto* document = dynamic_cast<ktDoc*>(manager.CreateDocument("", wxDOC_NEW));
        if (!document)
            return nullptr;
        if (auto* drawView = View(document))
        {
            drawView->GetCanvas()->SetSize(800, 600);
            drawView->CentreWorldOrigin();
        }
        const auto a = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0));
        const auto b = document->AddPoint(s_point(4.0, 0.0), KRReal(0.0));
        const auto c = document->AddPoint(s_point(1.0, 3.0), KRReal(0.0));
        document->AddLineSegment(a, b);
        document->AddLineSegment(b, c);
        document->AddLineSegment(c, a);
        return document;
    }

    static ktDrawView* View(ktDoc* document)
    {
        return document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
    }

    // One run of the save dialog on the document, the user's part scripted.
    bool SaveOnce(ktDoc* document, const DialogSteps::Step& user)
    {
        SaveDialog dialog(View(document));
        DialogSteps steps;
        steps.steps.push_back(user);
        return dialog.Run();
    }

    int AddCategory(const wxString& name, int parent)
    {
        ktLocalFigureRepository store(false, library.PathText());
        EXPECT_TRUE(store.addCategory(name, parent));
        return std::stoi(library.Rows("SELECT max(id) FROM categories")[0][0]);
    }

    GalleryFile library;
    LibraryHome home_{library.Folder()};
    RegisteredFormat format;
    AnsweringNotifier notifier;
    TestViewFrame* frame;
    RecordingModeFactory modes;
    CountingOutputWindowFactory outputs;
    wxDocManagerEx manager;
};

TEST_F(SaveDialogTest, ASaveStoresTheFigureWithItsPicturesAndLeavesTheDocumentAsItWas)
{
    const int c = AddCategory("C", 0);
    ktDoc* document = TriangleDocument();
    ASSERT_NE(View(document), nullptr);
    document->SetFilename("/nowhere/mine.pz", false);
    document->SetDocumentSaved(true);
    document->Modify(true);
    const wxString shownName = document->GetUserReadableName();

    SaveDialog dialog(View(document));
    DialogSteps steps;
    steps.steps.push_back(Fill(wxString::FromUTF8("Tri α"), "Head", "Foot", 0));
    EXPECT_TRUE(dialog.Run());

    const auto rows = library.Rows("SELECT name, header, footer, categoryId, userCreated, hashCode, "
                                   "hex(imageData), hex(smallImageData), hex(thumbnailImageData), hex(clipboardData) "
                                   "FROM figures");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "Tri α");
    EXPECT_EQ(rows[0][1], "Head");
    EXPECT_EQ(rows[0][2], "Foot");
    EXPECT_EQ(rows[0][3], std::to_string(c));
    EXPECT_EQ(rows[0][4], "1");
    const auto unhex = [](const std::string& hex) {
        std::string bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return bytes;
    };
    const wxSize full = PngSize(unhex(rows[0][6]));
    EXPECT_GT(full.x, 0);
    EXPECT_LE(full.x, 688);
    EXPECT_LE(full.y, 585);
    EXPECT_EQ(PngSize(unhex(rows[0][7])), wxSize(full.x / 2, full.y / 2));
    EXPECT_EQ(PngSize(unhex(rows[0][8])), wxSize(full.x / 4, full.y / 4));
    // The hash is the MD5 of the clipboard form's base64 text.
    const std::string clipboard = unhex(rows[0][9]);
    ASSERT_FALSE(clipboard.empty());
    const wxString hash = MD5OfString(Base64Codec().EncodeBytes(clipboard.data(), static_cast<std::ptrdiff_t>(clipboard.size())));
    EXPECT_EQ(rows[0][5], hash.utf8_string());
    EXPECT_EQ(rows[0][5].size(), 32u);
    EXPECT_EQ(rows[0][5].find_first_not_of("0123456789abcdef"), std::string::npos);

    ASSERT_FALSE(notifier.messages.empty());
    EXPECT_EQ(notifier.messages.back(), kSaved);
    EXPECT_EQ(notifier.captions.back(), "Plimsy");
    EXPECT_EQ(document->GetFilename(), "/nowhere/mine.pz");
    EXPECT_EQ(document->GetUserReadableName(), shownName);
    EXPECT_TRUE(document->GetDocumentSaved());
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->GetSelectedItems().empty());
    EXPECT_EQ(document->galleryCategory, c);
    EXPECT_EQ(document->figureName, wxString::FromUTF8("Tri α"));
    EXPECT_EQ(document->GetHeaderText(), "Head");
}

TEST_F(SaveDialogTest, AnExistingFigureIsReplacedOnlyOnYesAndOnlyOnceTheNewOneIsStored)
{
    struct Case
    {
        const char* label;
        int answer;
        int savesShown; // how often the dialog was shown
        const char* remainingHeader;
    };
    const Case cases[] = {{"yes", wxYES, 1, "new"}, {"no, then cancel", wxNO, 2, "old"}};
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.label);
        library.Execute("DELETE FROM figures; DELETE FROM categories;");
        const int c = AddCategory("C", 0);
        ktDoc* document = TriangleDocument();
        ASSERT_NE(View(document), nullptr);
        ASSERT_TRUE(SaveOnce(document, Fill("Tri", "old", "", 0)));
        document->galleryCategory = 0;
        notifier.messages.clear();
        notifier.answers = {one.answer};
        SaveDialog second(View(document));
        DialogSteps steps;
        steps.steps.push_back(Fill("Tri", "new", "", 0));
        EXPECT_EQ(second.Run(), one.answer == wxYES);
        EXPECT_EQ(steps.shown, one.savesShown);
        const auto rows = library.Rows("SELECT header FROM figures WHERE name = 'Tri' AND categoryId = " +
                                       std::to_string(c));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], one.remainingHeader);
        EXPECT_EQ(document->galleryCategory, c) << "the category is remembered before the question";
    }
}

TEST_F(SaveDialogTest, WhenStoringFailsTheOldFigureStaysAndTheUserIsTold)
{
    AddCategory("C", 0);
    ktDoc* document = TriangleDocument();
    ASSERT_NE(View(document), nullptr);
    ASSERT_TRUE(SaveOnce(document, Fill("Tri", "old", "", 0)));
    // The clipboard cannot be opened: no clipboard form, so the store refuses the record.
    SetClipboardOpener([] { return false; });
    notifier.messages.clear();
    SaveDialog second(View(document));
    DialogSteps steps;
    steps.steps.push_back(Fill("Tri", "new", "", 0));
    EXPECT_TRUE(second.Run());
    EXPECT_EQ(library.Rows("SELECT header FROM figures"), (std::vector<std::vector<std::string>>{{"old"}}));
    ASSERT_FALSE(notifier.messages.empty());
    EXPECT_NE(std::find(notifier.messages.begin(), notifier.messages.end(), "Clipboard failed"),
              notifier.messages.end());
    EXPECT_EQ(notifier.messages.back(), kLocalFailure);
}

TEST_F(SaveDialogTest, TheCategoriesAreListedDepthFirstByNameOnceEach)
{
    ktDoc* document = TriangleDocument();
    {
        SaveDialog empty(View(document));
        ASSERT_TRUE(empty.CreateControls());
        EXPECT_EQ(empty.categoryChoice->GetCount(), 0u);
    }
    AddCategory("B", 0);
    const int a = AddCategory("A", 0);
    const int a2 = AddCategory("A2", a);
    // A sibling of the same name, written past the store's own check.
    library.Execute("INSERT INTO categories (name, parentId, fullPath) VALUES ('B', 0, '/')");
    const int lastB = std::stoi(library.Rows("SELECT max(id) FROM categories")[0][0]);
    document->galleryCategory = a2;
    SaveDialog dialog(View(document));
    ASSERT_TRUE(dialog.CreateControls());
    std::vector<wxString> entries;
    for (unsigned i = 0; i < dialog.categoryChoice->GetCount(); ++i)
        entries.push_back(dialog.categoryChoice->GetString(i));
    EXPECT_EQ(entries, (std::vector<wxString>{"   A", "      A2", "   B"}));
    EXPECT_EQ(dialog.categoryIds, (std::vector<int>{a, a2, lastB}));
    EXPECT_EQ(dialog.categoryChoice->GetSelection(), 1);
    dialog.SelectCategory(9999);
    EXPECT_EQ(dialog.categoryChoice->GetSelection(), 0);
}

TEST_F(SaveDialogTest, ACategoryPickedInTheExplorerBecomesTheDialogsCategory)
{
    const int a = AddCategory("A", 0);
    const int b = AddCategory("B", 0);
    const int b2 = AddCategory("B2", b);
    struct Case
    {
        const char* label;
        // The explorer's pages opened from Home, then the category selected and "Select"
        // pressed; none: the explorer cancelled.
        std::vector<wxString> path;
        int stored;
    };
    for (const Case& c : {Case{"a top-level category", {"B"}, b}, Case{"a subcategory", {"B", "B2"}, b2},
                          Case{"cancelled", {}, a}})
    {
        SCOPED_TRACE(c.label);
        library.Execute("DELETE FROM figures");
        ktDoc* document = TriangleDocument();
        SaveDialog dialog(View(document));
        DialogSteps steps;
        steps.steps.push_back([&](wxDialog&) {
            EXPECT_EQ(dialog.categoryChoice->GetStringSelection(), "   A");
            // The press travels from the button up to the dialog, as a click's does.
            wxCommandEvent press(wxEVT_BUTTON, XRCID("OPEN_CATEGORY_EXPLORER"));
            press.SetEventObject(dialog.categoryExplorerButton);
            EXPECT_NE(dialog.categoryExplorerButton, nullptr);
            if (dialog.categoryExplorerButton)
                dialog.categoryExplorerButton->ProcessWindowEvent(press);
            EXPECT_EQ(steps.shown, 2) << "the explorer showed";
            dialog.titleText->SetValue("Picked");
            return static_cast<int>(wxID_OK);
        });
        steps.steps.push_back([&](wxDialog& shown) {
            auto& explorer = dynamic_cast<ktLoadFigureFromDBDialog&>(shown);
            for (std::size_t k = 0; k < c.path.size(); ++k)
            {
                auto page = explorer.mainPanel->CurrentPage();
                auto found = std::find_if(page.begin(), page.end(),
                                          [&](const auto* panel) { return panel->record->name == c.path[k]; });
                if (found == page.end())
                {
                    ADD_FAILURE() << "the explorer shows no " << c.path[k];
                    return static_cast<int>(wxID_CANCEL);
                }
                // Opened on the way down (as a double click does); the last one selected.
                if (k + 1 < c.path.size())
                    explorer.OpenCategory((*found)->record->id, (*found)->record->remoteId);
                else
                    explorer.SelectPanel(*found);
            }
            if (c.path.empty())
                return static_cast<int>(wxID_CANCEL);
            explorer.OnMainButton();
            return explorer.GetReturnCode();
        });
        EXPECT_TRUE(dialog.Run());
        EXPECT_EQ(library.Rows("SELECT name, categoryId FROM figures"),
                  (std::vector<std::vector<std::string>>{{"Picked", std::to_string(c.stored)}}));
        EXPECT_EQ(document->galleryCategory, c.stored);
    }
}

TEST_F(SaveDialogTest, WithoutCategoriesTheFigureGoesToTheRoot)
{
    ktDoc* document = TriangleDocument();
    SaveDialog dialog(View(document));
    DialogSteps steps;
    steps.steps.push_back(Fill("Loose", "", "", -1));
    EXPECT_TRUE(dialog.Run());
    EXPECT_EQ(library.Rows("SELECT categoryId, fullPath FROM figures"),
              (std::vector<std::vector<std::string>>{{"0", "/"}}));
    EXPECT_EQ(notifier.messages.back(), kSaved);
}

TEST_F(SaveDialogTest, TheSubmissionPostsTheFormAndShowsTheVerdict)
{
    struct Case
    {
        const char* label;
        std::string reply; // raw HTTP reply
        const char* message;
    };
    const auto ok = [](const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    };
    const Case cases[] = {{"inserted", ok("InsertSucceeded"), kSubmitted},
                          {"updated", ok("UpdateSucceeded"), kSubmitted},
                          {"empty", ok(""), kSubmitFailed},
                          {"an error word", ok("Error 42"), kSubmitFailed},
                          {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                           kSubmitFailed}};
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.label);
        library.Execute("DELETE FROM figures; DELETE FROM categories;");
        const int c = AddCategory("C", 0);
        GalleryPeer peer;
        SetGalleryUrl(peer.BaseUrl());
        const std::string path = "/figureGallery/dbAdmin.php?action=addFigure&categoryId=" + std::to_string(c);
        peer.Answer(path, one.reply);
        notifier.messages.clear();
        ktDoc* document = TriangleDocument();
        SaveDialog dialog(View(document));
        DialogSteps steps;
        steps.steps.push_back(Fill(wxString::FromUTF8("α1"), wxString::FromUTF8("x≤y"), wxString::FromUTF8("é"), 0, true));
        EXPECT_TRUE(dialog.Run());

        ASSERT_EQ(notifier.messages.size(), 2u);
        EXPECT_EQ(notifier.messages[0], one.message);
        EXPECT_EQ(notifier.messages[1], kSaved);
        const auto requests = peer.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].path, path);
        const auto fields = FormFields(requests[0].body);
        std::vector<std::string> names;
        for (const auto& field : fields)
            names.push_back(field.first);
        EXPECT_EQ(names, (std::vector<std::string>{"name", "footer", "header", "figureData", "imageData",
                                                   "smallImageData", "thumbnailImageData", "emfData", "epsData",
                                                   "clipboardData", "fullPath", "unreviewed"}));
        ASSERT_EQ(fields.size(), 12u);
        EXPECT_EQ(fields[0].second, "%26%23x3b1%3B1");
        EXPECT_EQ(UrlDecoded(fields[1].second), "é");
        EXPECT_EQ(UrlDecoded(fields[2].second), "x&#x2264;y");
        EXPECT_EQ(UrlDecoded(fields[10].second), "/C");
        EXPECT_EQ(fields[11].second, "1");
        const std::string emf = Decoded64(UrlDecoded(fields[7].second));
        ASSERT_GE(emf.size(), 4u);
        EXPECT_EQ(emf.substr(0, 4), std::string("\x01\x00\x00\x00", 4));
        EXPECT_EQ(Decoded64(UrlDecoded(fields[8].second)).rfind("%!PS-Adobe", 0), 0u);
        EXPECT_EQ(PngSize(Decoded64(UrlDecoded(fields[4].second))).x / 4,
                  PngSize(Decoded64(UrlDecoded(fields[6].second))).x);
        // The posted document opens as a document again.
        const std::string figureFile = Decoded64(UrlDecoded(fields[3].second));
        const fs::path written = home_.Path() / "posted.pz";
        {
            std::ofstream out(written, std::ios::binary);
            out << figureFile;
        }
        auto* reopened = dynamic_cast<ktDoc*>(manager.CreateDocument(wxString::FromUTF8(written.string()), wxDOC_SILENT));
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetHeaderText(), wxString::FromUTF8("x≤y"));
    }
}

TEST_F(SaveDialogTest, WithoutAGalleryAddressNothingIsSentAndTheUserIsTold)
{
    GalleryPeer peer;
    SetGalleryUrl("");
    ktDoc* document = TriangleDocument();
    SaveDialog dialog(View(document));
    DialogSteps steps;
    steps.steps.push_back(Fill("Tri", "", "", -1, true));
    EXPECT_TRUE(dialog.Run());
    EXPECT_EQ(peer.Connections(), 0);
    EXPECT_EQ(notifier.messages, (std::vector<wxString>{kSubmitFailed, kSaved}));
}

TEST_F(SaveDialogTest, SymbolsGoIntoTheFocusedFieldAndEnterDoesNotSave)
{
    ktDoc* document = TriangleDocument();
    SaveDialog dialog(View(document));
    ASSERT_TRUE(dialog.CreateControls());
    EXPECT_NE(dialog.FindWindow(XRCID("SYMBOL_LC_ALPHA")), nullptr);
    EXPECT_EQ(dialog.symbolNotebook->GetPageCount(), 3u);
    dialog.Show();
    wxCommandEvent alpha(wxEVT_BUTTON, XRCID("SYMBOL_LC_ALPHA"));
    // No focused text field: nothing changes.
    dialog.saveButton->SetFocus();
    dialog.ProcessWindowEvent(alpha);
    EXPECT_TRUE(dialog.headerText->GetValue().empty());

    dialog.headerText->SetValue("ab");
    dialog.headerText->SetFocus();
    wxTheApp->Yield(true);
    if (wxWindow::FindFocus() != dialog.headerText)
        GTEST_SKIP() << "the X server gives no keyboard focus";
    dialog.headerText->SetInsertionPoint(1);
    dialog.ProcessWindowEvent(alpha);
    EXPECT_EQ(dialog.headerText->GetValue(), wxString::FromUTF8("aαb"));

    wxCommandEvent enter(wxEVT_TEXT_ENTER, XRCID("EXPORT_TITLE_TEXT"));
    dialog.titleText->ProcessWindowEvent(enter);
    EXPECT_FALSE(dialog.IsModal());
    EXPECT_TRUE(library.Rows("SELECT id FROM figures").empty());
    dialog.Hide();
}

// A pointer's click on a symbol leaves the toolkit reporting the button as focused, and without
// a window manager no field is told of the focus: the field the user last typed in or clicked
// takes the symbol at its caret.
TEST_F(SaveDialogTest, ASymbolGoesToTheFieldLastTypedInOrClickedAtItsCaret)
{
    ktDoc* document = TriangleDocument();
    SaveDialog dialog(View(document));
    ASSERT_TRUE(dialog.CreateControls());
    dialog.Show();
    auto* alphaButton = dialog.FindWindow(XRCID("SYMBOL_LC_ALPHA"));
    ASSERT_NE(alphaButton, nullptr);
    struct Case
    {
        const char* label;
        wxEventType gesture;
        wxTextCtrl* SaveDialog::*field;
    };
    for (const Case& c : {Case{"typed in the name", wxEVT_KEY_DOWN, &SaveDialog::titleText},
                          Case{"clicked in the footer", wxEVT_LEFT_DOWN, &SaveDialog::footerText}})
    {
        SCOPED_TRACE(c.label);
        wxTextCtrl* field = dialog.*c.field;
        field->SetValue("ab");
        field->SetInsertionPoint(1);
        if (c.gesture == wxEVT_KEY_DOWN)
        {
            wxKeyEvent key(c.gesture);
            key.SetEventObject(field);
            field->ProcessWindowEvent(key);
        }
        else
        {
            wxMouseEvent click(c.gesture);
            click.SetEventObject(field);
            field->ProcessWindowEvent(click);
        }
        const wxWindow* focus = wxWindow::FindFocus();
        if (focus && focus != field && (focus == dialog.titleText || focus == dialog.headerText || focus == dialog.footerText))
            GTEST_SKIP() << "the X server gave another field the keyboard focus";
        // The click's event, from the button up to the dialog.
        wxCommandEvent alpha(wxEVT_BUTTON, XRCID("SYMBOL_LC_ALPHA"));
        alpha.SetEventObject(alphaButton);
        alphaButton->ProcessWindowEvent(alpha);
        EXPECT_EQ(field->GetValue(), wxString::FromUTF8("aαb"));
    }
    EXPECT_TRUE(dialog.headerText->GetValue().empty()) << "the symbols went into no other field";
    dialog.Hide();
}

TEST(CharacterReferences, CodeUnitsAboveFFAreWrittenAsHexadecimalReferences)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a≤", "a&#x2264;"}, {"é", "é"}, {"α1", "&#x3b1;1"}, {"\xF0\x9D\x90\x80", "&#xd835;&#xdc00;"}, {"", ""}};
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(SaveDialog::EncodeCharacterReferences(wxString::FromUTF8(text)), wxString::FromUTF8(encoded))
            << text;
}

} // namespace file_ktSaveFigureToDBDialogTest
