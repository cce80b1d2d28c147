// The settings dialog of the page of expressions in a real window, on a figure with two
// measurements: the grid answered from inside the dialog's modal loop as a user answers it,
// the message boxes answered by a recording runner.

#include "output/export/ktHtmlExportDialog.h"

#include "document/model/ktAppletSettings.h"
#include "engine/testing/ToolRunner.h"
#include "output/export/tests/ExportFigureFixture.h"
#include "ui/testing/UITesting.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/config.h>
#include <wx/msgdlg.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace file_ktHtmlExportDialogTest
{
// Notes every message box as "<caption>: <message>" and answers the next of its answers
// (OK when none is left).
class MessageAnswers : public ktModalRunner
{
public:
    MessageAnswers() : previous_(SetModalRunner(this)) {}
    ~MessageAnswers() override { SetModalRunner(previous_); }
    MessageAnswers(const MessageAnswers&) = delete;
    MessageAnswers& operator=(const MessageAnswers&) = delete;

    int Run(wxDialog& dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(&dialog);
        shown.push_back(box ? box->GetCaption() + ": " + box->GetMessage() : wxString("other"));
        if (answers.empty())
            return wxID_OK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<int> answers;
    std::vector<wxString> shown;

private:
    ktModalRunner* previous_;
};

class HtmlExportDialogTest : public export_testing::FigureDocumentTest
{
protected:
    void SetUp() override
    {
        FigureDocumentTest::SetUp();
        ASSERT_TRUE(Distance(a, b));
        ASSERT_TRUE(Distance(a, c));
        folderPath = wxString::FromUTF8(folder.Path().string());
    }

    // Runs the dialog on the settings: the action works in the shown dialog, then OK is pressed;
    // when OK leaves the dialog open (a refusal), Cancel ends it. The dialog's result.
    int Run(ktExportSettings& settings, const std::function<void(ktHtmlExportDialog&, wxPropertyGrid&)>& action,
            int button = wxID_OK)
    {
        ktHtmlExportDialog dialog(frame, *ViewOf(document), settings);
        WhenModalDialogShows([&](wxDialog& shown) {
            auto& html = static_cast<ktHtmlExportDialog&>(shown);
            if (action)
                action(html, *html.GetGrid());
            for (const int press : {button, static_cast<int>(wxID_CANCEL)})
            {
                if (shown.GetReturnCode() != 0)
                    break;
                wxCommandEvent event(wxEVT_BUTTON, press);
                event.SetEventObject(shown.FindWindow(press));
                shown.ProcessWindowEvent(event);
            }
        });
        return dialog.ShowModal();
    }

    wxString Remembered()
    {
        wxConfigBase* config = GetConfig(false);
        config->SetPath("/Settings");
        return config->Read("HtmlDialog.OutputDir", "(none)");
    }

    tooltesting::TemporaryFolder folder;
    wxString folderPath;
    MessageAnswers messages;
};

// A new record: its eight forms ticked in name order, its title the document's name. The user
// chooses a folder, types a name without extension and unticks Maple: OK stores the completed
// name, Maple alone false, every output with UI type 0 and no input, and remembers the folder.
TEST_F(HtmlExportDialogTest, ANewRecordShowsEveryFormAndOkStoresTheRows)
{
    ktHtmlSettings settings;
    std::vector<wxString> forms;
    wxString title;
    std::vector<wxString> outputRows;
    const int result = Run(settings, [&](ktHtmlExportDialog& dialog, wxPropertyGrid& grid) {
        EXPECT_EQ(dialog.GetTitle(), "Html Export");
        wxPGProperty* category = grid.GetPropertyByName("Expression Output Forms");
        ASSERT_NE(category, nullptr);
        for (unsigned k = 0; k < category->GetChildCount(); ++k)
        {
            forms.push_back(category->Item(k)->GetName());
            EXPECT_TRUE(category->Item(k)->GetValue().GetBool());
        }
        title = dialog.GetPageTitle();
        wxPGProperty* outputs = grid.GetPropertyByName("Outputs");
        ASSERT_NE(outputs, nullptr);
        for (unsigned k = 0; k < outputs->GetChildCount(); ++k)
        {
            outputRows.push_back(outputs->Item(k)->GetName());
            EXPECT_EQ(grid.GetPropertyByName(outputs->Item(k)->GetName() + ".UI Type"), nullptr);
        }
        EXPECT_EQ(grid.GetPropertyByName("Inputs"), nullptr);
        grid.SetPropertyValue("Output Directory", folderPath);
        grid.SetPropertyValue("File Name", "page");
        grid.SetPropertyValue("Webpage Header Text", "one\\ntwo");
        grid.SetPropertyValue("Display Maple input", false);
        EXPECT_EQ(dialog.GetPagePath(), folderPath + "/page.html");
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(forms, (std::vector<wxString>{"Display Derive input", "Display Maple input", "Display MathML input",
                                            "Display Mathematica input", "Display Maxima input", "Display Mupad input",
                                            "Display TI-Nspire input", "Display text input"}));
    EXPECT_EQ(title, ViewOf(document)->GetDocumentBaseName());
    EXPECT_FALSE(title.empty());
    EXPECT_TRUE(messages.shown.empty());

    EXPECT_EQ(settings.outputFile.GetFullPath(), folderPath + "/page.html");
    EXPECT_EQ(settings.GetTitle(), title);
    EXPECT_EQ(settings.GetHeader(), "one\\ntwo");
    for (const auto& [form, shown] : settings.outputForms)
        EXPECT_EQ(shown, form != "Maple") << form;
    ASSERT_EQ(outputRows.size(), 2u);
    ASSERT_EQ(settings.outputs.size(), 2u);
    for (const auto& [name, output] : settings.outputs)
    {
        EXPECT_EQ(output.uiType, ktExportUIType::kNone);
        EXPECT_TRUE(output.shown);
    }
    EXPECT_TRUE(settings.inputs.empty());
    EXPECT_EQ(Remembered(), folderPath);
}

// The checks of OK in their order, each keeping the dialog open with only its own message.
TEST_F(HtmlExportDialogTest, OkRefusesMissingEntriesOneMessageAtATime)
{
    struct Case
    {
        const char* what;
        const char* folder;
        const char* file;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"all three empty", "", "", "", "Export Error: Please enter a filename for the webpage."},
        {"a file name leading elsewhere", "F", "../page", "T", "Export Error: Please enter a filename for the webpage."},
        {"no folder", "", "page", "", "Export Error: Please choose an output directory for the webpage."},
        {"no title", "F", "page.", "", "Export Error: Please enter a title for the webpage."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktHtmlSettings settings;
        const ktHtmlSettings before = settings;
        messages.shown.clear();
        EXPECT_EQ(Run(settings,
                      [&](ktHtmlExportDialog&, wxPropertyGrid& grid) {
                          grid.SetPropertyValue("Output Directory", c.folder[0] ? folderPath : wxString());
                          grid.SetPropertyValue("File Name", c.file);
                          grid.SetPropertyValue("Webpage Title", c.title);
                      }),
                  wxID_CANCEL);
        EXPECT_EQ(messages.shown, std::vector<wxString>{c.message});
        EXPECT_EQ(settings.outputFile.GetFullPath(), before.outputFile.GetFullPath());
        EXPECT_TRUE(settings.GetTitle().empty());
    }
    EXPECT_EQ(Remembered(), "(none)");
}

// GetFileName completes a bare name only; an existing page is replaced only when the user
// agrees to the question naming the completed name.
TEST_F(HtmlExportDialogTest, TheFileNameIsCompletedAndAnExistingPageIsReplacedOnlyWhenAgreed)
{
    const std::pair<const char*, const char*> names[] = {
        {"page", "page.html"}, {"page.", "page."}, {"page.htm", "page.htm"}, {"", ""}};
    ktHtmlSettings settings;
    std::vector<wxString> completed;
    Run(
        settings,
        [&](ktHtmlExportDialog& dialog, wxPropertyGrid& grid) {
            for (const auto& [typed, expected] : names)
            {
                grid.SetPropertyValue("File Name", typed);
                completed.push_back(dialog.GetFileName());
            }
        },
        wxID_CANCEL);
    for (std::size_t k = 0; k < std::size(names); ++k)
        EXPECT_EQ(completed[k], names[k].second) << names[k].first;

    tooltesting::WriteTextFile(folder.Path() / "page.html", "old");
    const auto typePage = [&](ktHtmlExportDialog&, wxPropertyGrid& grid) {
        grid.SetPropertyValue("Output Directory", folderPath);
        grid.SetPropertyValue("File Name", "page");
    };
    messages.answers = {wxID_NO};
    EXPECT_EQ(Run(settings, typePage), wxID_CANCEL);
    EXPECT_EQ(messages.shown, std::vector<wxString>{
                                  "Export Warning: The file page.html already exists.  Do you want to overwrite it?"});
    EXPECT_FALSE(settings.outputFile.IsOk());
    messages.answers = {wxID_YES};
    EXPECT_EQ(Run(settings, typePage), wxID_OK);
    EXPECT_EQ(settings.outputFile.GetFullName(), "page.html");
}

// Cancel leaves the record and the configuration as they were; a record of another export
// gets neither the settings nor the forms page, and OK stores nothing of them.
TEST_F(HtmlExportDialogTest, CancelChangesNothingAndAnotherRecordGetsNoPageRows)
{
    ktHtmlSettings settings;
    settings.title = "Kept";
    settings.outputForms["Maple"] = false;
    settings.SetOutputSettings(ktExportVariableSettings("x", "X", 11, true, false));
    EXPECT_EQ(Run(settings,
                  [&](ktHtmlExportDialog&, wxPropertyGrid& grid) {
                      grid.SetPropertyValue("Output Directory", folderPath);
                      grid.SetPropertyValue("File Name", "page");
                      grid.SetPropertyValue("Webpage Title", "Changed");
                      grid.SetPropertyValue("Display Maple input", true);
                  },
                  wxID_CANCEL),
              wxID_CANCEL);
    EXPECT_EQ(settings.GetTitle(), "Kept");
    EXPECT_FALSE(settings.outputForms.at("Maple"));
    EXPECT_EQ(settings.outputs.at("x").uiType, 11);
    EXPECT_EQ(Remembered(), "(none)");

    ktAppletSettings other;
    bool pageRows = true;
    Run(other, [&](ktHtmlExportDialog&, wxPropertyGrid& grid) {
        pageRows = grid.GetPropertyByName("File Name") || grid.GetPropertyByName("Expression Output Forms");
    });
    EXPECT_FALSE(pageRows);
    EXPECT_TRUE(messages.shown.size() == 1 && messages.shown[0].Contains("filename")) << "its file name is empty";
    EXPECT_TRUE(other.title.empty());
}
} // namespace file_ktHtmlExportDialogTest
