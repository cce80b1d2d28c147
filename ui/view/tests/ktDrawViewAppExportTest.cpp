// The app exports and the language entries as a user meets them. The settings dialogs and the
// app generators stand above the view and are doubles here: the dialog double edits the copy
// it is given as a user would, the generators answer marked texts (and mark the document
// modified where the real ones do), so that every file can be checked piece by piece against
// the runtime files of the repository's resources. The bundle's property list is read by
// xmllint; the language entries store into a real file configuration and are read back the
// way the start-up reads them.

#include "ViewDocumentFixture.h"

#include "document/display/ktUserNotifier.h"
#include "document/model/ktAppletSettings.h"
#include "document/model/ktHtmlSettings.h"
#include "engine/testing/ToolRunner.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxLocaleEx.h"
#include "ui/view/ktAppExportServices.h"
#include "ui/view/ktFileExportSettings.h"

#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace file_ktDrawViewAppExportTest
{
using view_document_testing::ViewDocumentTest;
namespace fs = std::filesystem;

// The message boxes shown, as "<caption>: <text>"; each is answered OK.
class MessageBoxes : public ktModalRunner
{
public:
    MessageBoxes() : previous_(SetModalRunner(this)) {}
    ~MessageBoxes() override { SetModalRunner(previous_); }
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    int Run(wxDialog& dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
            shown.push_back((box->GetCaption() + ": " + box->GetMessage()).ToStdString());
        return wxID_OK;
    }

    std::vector<std::string> shown;

private:
    ktModalRunner* previous_;
};

// The settings dialogs: each call is noted by kind, the edit is applied to the copy, and the
// answer is OK unless told otherwise.
class DialogsDouble : public ktAppExportDialogs
{
public:
    DialogsDouble() { RegisterAppExportDialogs(this); }
    ~DialogsDouble() override { RegisterAppExportDialogs(nullptr); }
    DialogsDouble(const DialogsDouble&) = delete;
    DialogsDouble& operator=(const DialogsDouble&) = delete;

    bool AskAppletSettings(wxWindow*, ktDrawView&, ktAppExportKind kind, ktAppletSettings& settings) override
    {
        kinds.push_back(kind);
        if (edit)
            edit(settings);
        return confirm;
    }
    bool AskHtmlSettings(wxWindow*, ktDrawView&, ktHtmlSettings& settings) override
    {
        settings.title = "Page of results";
        return confirm;
    }
    bool WriteHtmlPage(ktDrawView&, const ktHtmlSettings& settings, const wxRect& region) override
    {
        pages.push_back(settings.title + wxString::Format(" %d %d %d %d", region.x, region.y, region.width,
                                                          region.height));
        return true;
    }

    bool Offers(ktAppExportKind kind) const override { return !withheld.count(kind); }
    bool OffersHtmlPage() const override { return offersPage; }

    std::function<void(ktAppletSettings&)> edit;
    bool confirm = true;
    std::set<ktAppExportKind> withheld;
    bool offersPage = true;
    std::vector<ktAppExportKind> kinds;
    std::vector<wxString> pages;
};

// The generators: marked texts, and the settings stored when each ran.
class GeneratorsDouble : public ktAppGenerators
{
public:
    GeneratorsDouble() { RegisterAppGenerators(this); }
    ~GeneratorsDouble() override { RegisterAppGenerators(nullptr); }
    GeneratorsDouble(const GeneratorsDouble&) = delete;
    GeneratorsDouble& operator=(const GeneratorsDouble&) = delete;

    wxString GenerateJavaApplet(ktDoc& document) override
    {
        seen.push_back(document.appletSettings);
        document.Modify(true);
        return java ? java(document) : wxString("class Applet {}\n");
    }
    wxString GenerateMathematicaApp(ktDoc& document) override
    {
        seen.push_back(document.appletSettings);
        return "Manipulate[x, {x, 0, 1}]\n";
    }
    void GenerateHtmlApp(ktDoc& document, bool embed, const wxString& css, bool standalone, wxString& program,
                         wxString& head, wxString& tail) override
    {
        seen.push_back(document.appletSettings);
        document.Modify(true);
        htmlCalls.push_back(wxString::Format("%d %s %d", embed, css, standalone));
        program = "/* program */\n";
        head = "<html><head><script>\n";
        tail = "</script></head><body></body></html>\n";
    }
    wxString GenerateLuaApp(ktDoc& document) override
    {
        seen.push_back(document.appletSettings);
        document.Modify(true);
        return "-- program\n";
    }
    bool Offers(ktAppExportKind kind) const override { return !withheld.count(kind); }
    std::set<ktAppExportKind> withheld;

    std::vector<ktAppletSettings> seen;
    std::vector<wxString> htmlCalls;
    // The Java program, when a test gives one.
    std::function<wxString(ktDoc&)> java;
};

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The repository's runtime file with its line ends as the writers give them: "\n" after
// every line.
std::string Runtime(const char* name)
{
    std::string text = ReadBytes(fs::path(PLIMSY_RESOURCE_DIR) / name);
    std::string lines;
    for (char c : text)
        if (c != '\r')
            lines += c;
    if (!lines.empty() && lines.back() != '\n')
        lines += '\n';
    return lines;
}

class AppExportTest : public ViewDocumentTest
{
protected:
    AppExportTest()
    {
        SetUseResourceArchive(false);
        SetProgramDir(PLIMSY_RESOURCE_DIR "/../");
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
    }
    ~AppExportTest() override
    {
        ResetProgramDir();
        SetUseResourceArchive(true);
    }

    // A view of 2 pixels a view unit, the app named and writing into the test's folder with
    // automatic scaling as asked.
    ktDrawView* NewAppView(const wxString& name, bool autoScale)
    {
        if (!NewView(wxSize(500, 300)))
            return nullptr;
        view->GetCanvas()->GetZoom()->SetResolution(50, 50);
        document->appletSettings.name = name;
        document->appletSettings.outputFile = wxFileName(Folder());
        document->appletSettings.autoScale = autoScale;
        // The document lies in the test's folder, so the files it names there are its own.
        document->SetFilename(Folder() + "/figure.pz");
        return view;
    }

    wxString Folder() const { return wxString::FromUTF8(folder.Path().string()); }

    void Command(const char* name)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(name));
        view->ProcessEvent(event);
    }

    bool Enabled(const char* name)
    {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(name));
        view->ProcessEvent(event);
        return event.GetEnabled();
    }

    std::shared_ptr<ExportModeDouble> ExportMode() const
    {
        return std::dynamic_pointer_cast<ExportModeDouble>(view->GetMode());
    }

    wxString ClipboardText()
    {
        wxClipboardLocker locker;
        if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT))
            return wxString();
        wxTextDataObject text;
        wxTheClipboard->GetData(text);
        return text.GetText();
    }

    void AddPoints()
    {
        document->AddPoint(s_point(-10.0, -5.0), KRReal(0.0));
        document->AddPoint(s_point(30.0, 15.0), KRReal(0.0));
        RecordShapes();
    }

    tooltesting::TemporaryFolder folder;
    MessageBoxes boxes;
    DialogsDouble dialogs;
    GeneratorsDouble generators;
};

// --- the common start ---

TEST_F(AppExportTest, TheCommandsAreOfferedOnlyOnceTheirDialogsAndGeneratorsAreThere)
{
    ASSERT_NE(NewAppView("App", true), nullptr);
    const char* const commands[] = {"FILE_EXPORT_JAVA_APPLET", "FILE_EXPORT_JAVASCRIPT", "FILE_EXPORT_LUA",
                                    "FILE_EXPORT_WIDGET", "FILE_EXPORT_HTML"};
    for (const char* command : commands)
        EXPECT_TRUE(Enabled(command)) << command;
    RegisterAppGenerators(nullptr);
    for (const char* command : commands)
        EXPECT_EQ(Enabled(command), std::string(command) == "FILE_EXPORT_HTML") << command;
    RegisterAppExportDialogs(nullptr);
    for (const char* command : commands)
        EXPECT_FALSE(Enabled(command)) << command;
}

// A kind whose dialog or program writer is not there is shown disabled, and reached anyway
// (a key binding, a script) tells the user and asks for nothing; the others stay offered.
TEST_F(AppExportTest, AKindEitherPartWithholdsIsDisabledAndReachedAnywayAsksNothing)
{
    class Told : public ktUserNotifier
    {
    public:
        Told() { RegisterUserNotifier(this); }
        ~Told() override { RegisterUserNotifier(nullptr); }
        int ShowMessage(const wxString& message, const wxString&, long) override
        {
            messages.push_back(message);
            return wxOK;
        }
        void BeginBusy() override {}
        void EndBusy() override {}
        std::vector<wxString> messages;
    } told;
    ASSERT_NE(NewAppView("App", true), nullptr);
    generators.withheld = {ktAppExportKind::Lua, ktAppExportKind::JavaApplet};
    dialogs.withheld = {ktAppExportKind::Widget};
    dialogs.offersPage = false;
    EXPECT_TRUE(Enabled("FILE_EXPORT_JAVASCRIPT"));
    for (const char* command : {"FILE_EXPORT_LUA", "FILE_EXPORT_JAVA_APPLET", "FILE_EXPORT_WIDGET", "FILE_EXPORT_HTML"})
    {
        EXPECT_FALSE(Enabled(command)) << command;
        told.messages.clear();
        Command(command);
        EXPECT_EQ(told.messages.size(), 1u) << command;
    }
    EXPECT_TRUE(dialogs.kinds.empty());
    EXPECT_TRUE(generators.seen.empty());
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(AppExportTest, TheJavaScriptAndWidgetCanvasSizesOutsideThirtyToFifteenHundredKeepTheStoredOnes)
{
    ASSERT_NE(NewAppView("Sizes", true), nullptr);
    struct Case
    {
        const char* command;
        std::uint32_t width, height;
        std::uint32_t storedWidth, storedHeight;
    };
    // Stored before each case: 400 by 300.
    const Case cases[] = {
        {"FILE_EXPORT_JAVASCRIPT", 20, 1600, 400, 300}, {"FILE_EXPORT_JAVASCRIPT", 30, 1500, 30, 1500},
        {"FILE_EXPORT_JAVASCRIPT", 29, 1501, 400, 300}, {"FILE_EXPORT_JAVASCRIPT", 640, 10, 640, 300},
        {"FILE_EXPORT_WIDGET", 20, 1600, 400, 300},     {"FILE_EXPORT_WIDGET", 1500, 30, 1500, 30},
        // The Lua app takes the sizes as they come.
        {"FILE_EXPORT_LUA", 20, 1600, 20, 1600},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        document->appletSettings.width = 400;
        document->appletSettings.height = 300;
        dialogs.edit = [&c](ktAppletSettings& settings) {
            settings.width = c.width;
            settings.height = c.height;
        };
        Command(c.command);
        EXPECT_EQ(document->appletSettings.width, c.storedWidth);
        EXPECT_EQ(document->appletSettings.height, c.storedHeight);
    }
}

TEST_F(AppExportTest, TheBoundsAreTheDrawingsExtentGrownByATenthAboutItsCentre)
{
    ASSERT_NE(NewAppView("Bounds", false), nullptr);
    AddPoints();
    const wxRealRect extent = view->GetDrawingExtentWorld();
    ASSERT_GT(extent.width, 0.0);
    ASSERT_GT(extent.height, 0.0);
    Command("FILE_EXPORT_JAVA_APPLET");
    const s_region& bounds = document->appletSettings.bounds;
    // Width and height times 1.1, the same centre.
    EXPECT_NEAR((bounds.right - bounds.left).value, extent.width * 1.1, 1e-9);
    EXPECT_NEAR((bounds.top - bounds.bottom).value, extent.height * 1.1, 1e-9);
    EXPECT_NEAR((bounds.left + bounds.right).value / 2, extent.x + extent.width / 2, 1e-9);
    EXPECT_NEAR((bounds.bottom + bounds.top).value / 2, extent.y + extent.height / 2, 1e-9);
    // Both regions, and the generator saw them.
    EXPECT_EQ(document->appletSettings.canvasRegion.left.value, bounds.left.value);
    ASSERT_EQ(generators.seen.size(), 1u);
    EXPECT_EQ(generators.seen[0].bounds.top.value, bounds.top.value);
}

TEST_F(AppExportTest, ACancelledDialogChangesNothingAndWritesNothing)
{
    ASSERT_NE(NewAppView("Kept", true), nullptr);
    dialogs.confirm = false;
    dialogs.edit = [](ktAppletSettings& settings) { settings.name = "Changed"; };
    for (const char* command : {"FILE_EXPORT_JAVA_APPLET", "COPY_MATHEMATICA_APPLET", "FILE_EXPORT_JAVASCRIPT",
                                "FILE_EXPORT_LUA", "FILE_EXPORT_WIDGET", "FILE_EXPORT_HTML"})
    {
        SCOPED_TRACE(command);
        Command(command);
        EXPECT_EQ(document->appletSettings.name, "Kept");
        EXPECT_EQ(document->htmlSettings.title, "");
        EXPECT_TRUE(generators.seen.empty());
        EXPECT_FALSE(view->GetCanvas()->IsFrozen());
        EXPECT_TRUE(fs::is_empty(folder.Path()));
    }
    EXPECT_EQ(dialogs.kinds.size(), 5u);
}

TEST_F(AppExportTest, AppNamesThatCouldLeaveTheFolderAreRefusedWithAMessage)
{
    ASSERT_NE(NewAppView("Safe", true), nullptr);
    const char* const names[] = {"a/b", ".", "..", "../up", "a\\b", "tab\there", "", "bell\x07"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        boxes.shown.clear();
        dialogs.edit = [name](ktAppletSettings& settings) { settings.name = name; };
        for (const char* command : {"FILE_EXPORT_JAVASCRIPT", "FILE_EXPORT_WIDGET", "FILE_EXPORT_JAVA_APPLET"})
            Command(command);
        ASSERT_EQ(boxes.shown.size(), 3u);
        EXPECT_EQ(boxes.shown[0].rfind("App Export: ", 0), 0u) << boxes.shown[0];
        EXPECT_EQ(document->appletSettings.name, "Safe");
    }
    EXPECT_TRUE(generators.seen.empty());
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    // Names with dots inside and other characters are files like any other.
    wxString message;
    for (const char* name : {"Pulley", "a.b", "Zahnrad 2", "x-y_z"})
        EXPECT_TRUE(CheckAppName(wxString::FromUTF8(name), message)) << name;
}

// --- Java and Mathematica ---

TEST_F(AppExportTest, TheJavaSourceIsTheProgramFollowedByTheTwoRuntimesAndMarksTheDocumentModified)
{
    ASSERT_NE(NewAppView("Lever", true), nullptr);
    document->Modify(false);
    Command("FILE_EXPORT_JAVA_APPLET");
    const fs::path java = folder.Path() / "Lever.java";
    ASSERT_TRUE(fs::exists(java));
    EXPECT_EQ(ReadBytes(java), "class Applet {}\n" + Runtime("Utility.j") + Runtime("RealCanv.j"));
    EXPECT_TRUE(document->IsModified());
    // No region is asked for.
    EXPECT_EQ(ExportMode(), nullptr);
}

// The Java file holds a public class, which javac takes only from the file named after it: an
// app name that is no Java name gives both the file and the class one sanitised name, and the
// file written compiles with its runtimes.
TEST_F(AppExportTest, TheJavaFileIsNamedAfterItsClassAndCompiles)
{
    ASSERT_TRUE(tooltesting::ToolAvailable("javac"));
    struct Case
    {
        const char* name;
        const char* className;
        // Each compile takes seconds: two stand for the rest.
        bool compiled;
    };
    const Case cases[] = {
        {"my app", "my_app", true}, {"Lever", "Lever", false},  {"x-y.z", "x_y_z", false},
        {"2D", "App2D", false},     {"class", "class_", true}, {"Zahnrad \xC3\xBC", "Zahnrad__", false},
    };
    // As the program writer writes its class: public, named by the settings.
    generators.java = [](ktDoc& document) {
        return "public class " + document.appletSettings.JavaClassName() +
               " extends java.applet.Applet\n{\n}\n";
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktAppletSettings named;
        named.name = wxString::FromUTF8(c.name);
        EXPECT_EQ(named.JavaClassName(), c.className);
        ASSERT_NE(NewAppView(wxString::FromUTF8(c.name), true), nullptr);
        boxes.shown.clear();
        Command("FILE_EXPORT_JAVA_APPLET");
        EXPECT_TRUE(boxes.shown.empty());
        const std::string file = std::string(c.className) + ".java";
        ASSERT_TRUE(fs::exists(folder.Path() / file));
        if (c.compiled)
        {
            const tooltesting::ToolResult compiled =
                tooltesting::RunTool({"javac", "-Xlint:-removal", "-d", "classes", file}, folder.Path());
            EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
        }
        fs::remove(folder.Path() / file);
    }
}

TEST_F(AppExportTest, TheMathematicaCopyStoresTheEditedSettingsWithoutMarkingTheDocument)
{
    ASSERT_NE(NewAppView("Copy", false), nullptr);
    document->Modify(false);
    dialogs.edit = [](ktAppletSettings& settings) { settings.title = "Edited"; };
    Command("COPY_MATHEMATICA_APPLET");
    EXPECT_EQ(ClipboardText(), "Manipulate[x, {x, 0, 1}]\n");
    EXPECT_EQ(document->appletSettings.title, "Edited");
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(ExportMode(), nullptr);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// The Mathematica app goes to the clipboard under no file name, and its dialog has no row for
// one: a document whose app was never named (every new one) still copies it.
TEST_F(AppExportTest, TheMathematicaCopyNeedsNoAppName)
{
    ASSERT_NE(NewAppView("", false), nullptr);
    Command("COPY_MATHEMATICA_APPLET");
    EXPECT_EQ(ClipboardText(), "Manipulate[x, {x, 0, 1}]\n");
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// --- JavaScript and Lua ---

TEST_F(AppExportTest, TheJavaScriptPageHoldsHeadProgramRuntimeScriptAndTailInThisOrder)
{
    ASSERT_NE(NewAppView("Page", true), nullptr);
    const fs::path css = folder.Path() / "style.css";
    const fs::path script = folder.Path() / "extra.js";
    tooltesting::WriteTextFile(css, "body { margin: 0 }\r\np { color: red }");
    tooltesting::WriteTextFile(script, "var extra = 1;\r\nvar more = 2;");
    document->appletSettings.cssFile = wxFileName(wxString::FromUTF8(css.string()));
    document->appletSettings.jsFile = wxFileName(wxString::FromUTF8(script.string()));
    Command("FILE_EXPORT_JAVASCRIPT");
    const std::string page = ReadBytes(folder.Path() / "Page.html");
    EXPECT_EQ(page, "<html><head><script>\n/* program */\n" + Runtime("common.js") +
                        "var extra = 1;\nvar more = 2;\n</script></head><body></body></html>\n");
    // Embedded, with the style sheet's lines, as a page of its own.
    ASSERT_EQ(generators.htmlCalls.size(), 1u);
    EXPECT_EQ(generators.htmlCalls[0], "1 body { margin: 0 }\np { color: red }\n 1");
    EXPECT_EQ(page.find('\r'), std::string::npos);
    EXPECT_EQ(ExportMode(), nullptr);
}

// A style sheet or script outside the document's folder is embedded only when the user agrees
// to a question that names it; declined, it contributes nothing.
TEST_F(AppExportTest, FilesOutsideTheDocumentsFolderAreReadOnlyWhenTheUserAgrees)
{
    class Answering : public ktUserNotifier
    {
    public:
        explicit Answering(int answer) : answer_(answer) { RegisterUserNotifier(this); }
        ~Answering() override { RegisterUserNotifier(nullptr); }
        int ShowMessage(const wxString& message, const wxString&, long) override
        {
            questions.push_back(message);
            return answer_;
        }
        void BeginBusy() override {}
        void EndBusy() override {}
        std::vector<wxString> questions;

    private:
        int answer_;
    };
    ASSERT_NE(NewAppView("Asked", true), nullptr);
    const fs::path script = folder.Path() / "extra.js";
    tooltesting::WriteTextFile(script, "var extra = 1;");
    document->appletSettings.jsFile = wxFileName(wxString::FromUTF8(script.string()));
    document->SetFilename("/elsewhere/figure.pz");
    for (const int answer : {wxNO, wxYES})
    {
        SCOPED_TRACE(answer);
        Answering notifier(answer);
        Command("FILE_EXPORT_JAVASCRIPT");
        ASSERT_EQ(notifier.questions.size(), 1u);
        EXPECT_NE(notifier.questions[0].Find(wxString::FromUTF8(script.string())), wxNOT_FOUND);
        EXPECT_EQ(ReadBytes(folder.Path() / "Asked.html").find("var extra = 1;") != std::string::npos,
                  answer == wxYES);
    }
}

TEST_F(AppExportTest, MissingStyleAndScriptFilesContributeNothing)
{
    ASSERT_NE(NewAppView("Bare", true), nullptr);
    document->appletSettings.cssFile = wxFileName(Folder() + "/gone.css");
    document->appletSettings.jsFile = wxFileName(Folder() + "/gone.js");
    Command("FILE_EXPORT_JAVASCRIPT");
    EXPECT_EQ(ReadBytes(folder.Path() / "Bare.html"),
              "<html><head><script>\n/* program */\n" + Runtime("common.js") + "</script></head><body></body></html>\n");
    ASSERT_EQ(generators.htmlCalls.size(), 1u);
    EXPECT_EQ(generators.htmlCalls[0], "1  1");
}

// A document may name any file as its style sheet: one past 16 MiB is left out, not read.
TEST_F(AppExportTest, AStyleSheetLargerThanSixteenMebibytesContributesNothing)
{
    ASSERT_NE(NewAppView("Big", true), nullptr);
    const fs::path css = folder.Path() / "big.css";
    const fs::path edge = folder.Path() / "edge.js";
    std::ofstream(css).put('a');
    fs::resize_file(css, (std::uintmax_t{16} << 20) + 1);
    tooltesting::WriteTextFile(edge, "var kept = 1;");
    document->appletSettings.cssFile = wxFileName(wxString::FromUTF8(css.string()));
    document->appletSettings.jsFile = wxFileName(wxString::FromUTF8(edge.string()));
    Command("FILE_EXPORT_JAVASCRIPT");
    ASSERT_EQ(generators.htmlCalls.size(), 1u);
    EXPECT_EQ(generators.htmlCalls[0], "1  1");
    EXPECT_NE(ReadBytes(folder.Path() / "Big.html").find("var kept = 1;\n"), std::string::npos);
}

TEST_F(AppExportTest, WithoutAutomaticScalingTheDraggedRegionBecomesTheBoundsAndTheCanvasRegion)
{
    ASSERT_NE(NewAppView("Region", false), nullptr);
    struct Case
    {
        const char* command;
        ktFileExportSettings::Kind kind;
        const char* file;
    };
    const Case cases[] = {
        {"FILE_EXPORT_JAVASCRIPT", ktFileExportSettings::JavaScriptAppExport, "Region.html"},
        {"FILE_EXPORT_LUA", ktFileExportSettings::LuaAppExport, "Region.lua"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        Command(c.command);
        EXPECT_FALSE(fs::exists(folder.Path() / c.file));
        const auto mode = ExportMode();
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->settings.kind, c.kind);
        EXPECT_EQ(mode->settings.path, Folder() + "/" + c.file);
        const wxRect dragged(10, 20, 101, 51);
        mode->Pick(dragged);
        EXPECT_TRUE(fs::exists(folder.Path() / c.file));
        // Canvas region: the corners (10, 70) and (110, 20) as plain numbers.
        const s_region& canvas = document->appletSettings.canvasRegion;
        EXPECT_EQ(canvas.left.value, 10);
        EXPECT_EQ(canvas.right.value, 110);
        EXPECT_EQ(canvas.top.value, 70);
        EXPECT_EQ(canvas.bottom.value, 20);
        // Bounds: the rectangle in world units, from its first to its last pixel 100 by 50
        // pixels.
        const double unit = view->GetZoom()->WorldUnitsPerPixel();
        const s_region& bounds = document->appletSettings.bounds;
        EXPECT_NEAR((bounds.right - bounds.left).value, 100 * unit, 1e-9);
        EXPECT_NEAR((bounds.top - bounds.bottom).value, 50 * unit, 1e-9);
    }
}

TEST_F(AppExportTest, TheLuaProgramIsUtf8WithoutAMarkAndLandsOnTheClipboardWithItsRuntime)
{
    ASSERT_NE(NewAppView("Lua", true), nullptr);
    document->Modify(false);
    Command("FILE_EXPORT_LUA");
    const std::string expected = "-- program\n" + Runtime("common.lua");
    const std::string written = ReadBytes(folder.Path() / "Lua.lua");
    EXPECT_EQ(written, expected);
    EXPECT_NE(written.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_EQ(ClipboardText(), wxString::FromUTF8(expected));
    EXPECT_TRUE(document->IsModified());
}

TEST_F(AppExportTest, AFolderThatCannotBeWrittenIsNamedInAMessage)
{
    ASSERT_NE(NewAppView("Lost", true), nullptr);
    const wxString missing = Folder() + "/no/such/folder";
    document->appletSettings.outputFile = wxFileName(missing);
    struct Case
    {
        const char* command;
        wxString path;
    };
    const Case cases[] = {
        {"FILE_EXPORT_JAVASCRIPT", missing + "/Lost.html"},
        {"FILE_EXPORT_LUA", missing + "/Lost.lua"},
        {"FILE_EXPORT_JAVA_APPLET", missing + "/Lost.java"},
        // The bundle folder is made, but not its parents.
        {"FILE_EXPORT_WIDGET", missing + "/Lost.wdgt"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        boxes.shown.clear();
        Command(c.command);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0], ("App Export: Cannot write \"" + c.path + "\".").ToStdString());
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "no"));
}

// A runtime file missing from the program's resources: the app would not run without it, so
// the export names the file and writes nothing at all.
TEST_F(AppExportTest, AMissingRuntimeFileIsNamedAndNoAppIsWritten)
{
    struct Case
    {
        const char* command;
        const char* missing;
    };
    const Case cases[] = {
        {"FILE_EXPORT_JAVA_APPLET", "Utility.j"}, {"FILE_EXPORT_JAVA_APPLET", "RealCanv.j"},
        {"FILE_EXPORT_JAVASCRIPT", "common.js"},  {"FILE_EXPORT_LUA", "common.lua"},
        {"FILE_EXPORT_WIDGET", "common.js"},      {"FILE_EXPORT_WIDGET", "widget.plist"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.command) + " without " + c.missing);
        // The program's folder with a resource folder that lacks the one file.
        tooltesting::TemporaryFolder program;
        fs::create_directory(program.Path() / "res");
        for (const char* name : {"Utility.j", "RealCanv.j", "common.js", "common.lua", "widget.plist", "widget.png"})
            if (std::string(name) != c.missing)
                fs::copy_file(fs::path(PLIMSY_RESOURCE_DIR) / name, program.Path() / "res" / name);
        SetProgramDir(wxString::FromUTF8((program.Path() / "").string()));
        ASSERT_NE(NewAppView("Runner", true), nullptr);
        AddPoints();
        boxes.shown.clear();
        generators.seen.clear();
        Command(c.command);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0], "App Export: The app's runtime file \"" + std::string(c.missing) +
                                      "\" is missing from the program's resources: the app was not written.");
        EXPECT_TRUE(fs::is_empty(folder.Path()));
        EXPECT_TRUE(generators.seen.empty()) << "nothing was generated";
        EXPECT_FALSE(view->GetCanvas()->IsFrozen());
    }
}

// --- the desktop-widget bundle ---

class WidgetTest : public AppExportTest
{
protected:
    fs::path Bundle(const char* name) const { return folder.Path() / (std::string(name) + ".wdgt"); }

    // The identifier of the bundle's property list.
    std::string Identifier(const fs::path& bundle) const
    {
        const std::string plist = ReadBytes(bundle / "Info.plist");
        const std::smatch found = [&] {
            std::smatch match;
            std::regex_search(plist, match, std::regex("<string>(org\\.plimsy\\.widget\\.[^<]*)</string>"));
            return match;
        }();
        return found.empty() ? std::string() : found[1].str();
    }
};

TEST_F(WidgetTest, ThePulleyBundleHoldsItsUpperCasePageIconPreviewAndAWellFormedPropertyList)
{
    ASSERT_NE(NewAppView("Pulley", true), nullptr);
    AddPoints();
    Command("FILE_EXPORT_WIDGET");
    const fs::path bundle = Bundle("Pulley");
    ASSERT_TRUE(fs::is_directory(bundle));
    const std::string page = ReadBytes(bundle / "PULLEY.html");
    EXPECT_EQ(page.rfind("<html><head><script>\n/* program */\n", 0), 0u);
    // Not embedded, the style sheet named, not standalone.
    ASSERT_EQ(generators.htmlCalls.size(), 1u);
    EXPECT_EQ(generators.htmlCalls[0], "0  0");
    EXPECT_EQ(ReadBytes(bundle / "Icon.png"), ReadBytes(fs::path(PLIMSY_RESOURCE_DIR) / "widget.png"));
    const std::string plist = ReadBytes(bundle / "Info.plist");
    EXPECT_NE(plist.find("<string>Pulley</string>"), std::string::npos);
    EXPECT_NE(plist.find("<string>PULLEY.html</string>"), std::string::npos);
    EXPECT_NE(plist.find("<integer>768</integer>"), std::string::npos);
    EXPECT_EQ(plist.find('%'), std::string::npos);
    EXPECT_EQ(plist.find('\r'), std::string::npos);
    if (tooltesting::ToolAvailable("xmllint"))
    {
        const tooltesting::ToolResult lint = tooltesting::RunTool({"xmllint", "--noout", "Info.plist"}, bundle);
        EXPECT_EQ(lint.exitCode, 0) << lint.output;
    }
    // With automatic scaling the preview shows the bounds: the larger side about 768 pixels,
    // a little less as the resolution is truncated to whole dots per inch.
    wxImage preview;
    ASSERT_TRUE(preview.LoadFile(wxString::FromUTF8((bundle / "Default.png").string()), wxBITMAP_TYPE_PNG));
    EXPECT_LE(std::max(preview.GetWidth(), preview.GetHeight()), 770);
    EXPECT_GE(std::max(preview.GetWidth(), preview.GetHeight()), 740);
    // The preview is kept only where the environment's PLIMSY_SHOT_DIR names a folder.
    if (const char* shots = std::getenv("PLIMSY_SHOT_DIR"); shots && fs::is_directory(shots))
        fs::copy_file(bundle / "Default.png", fs::path(shots) / "widget-preview.png",
                      fs::copy_options::overwrite_existing);
}

TEST_F(WidgetTest, TwoExportsGiveTwoIdentifiersOfTheGuidForm)
{
    ASSERT_NE(NewAppView("Twice", true), nullptr);
    Command("FILE_EXPORT_WIDGET");
    const std::string first = Identifier(Bundle("Twice"));
    Command("FILE_EXPORT_WIDGET");
    const std::string second = Identifier(Bundle("Twice"));
    const std::regex form("org\\.plimsy\\.widget\\.[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_TRUE(std::regex_match(second, form)) << second;
    EXPECT_NE(first, second);
}

TEST_F(WidgetTest, ANameWithMarkupCharactersStillGivesAWellFormedPropertyList)
{
    ASSERT_NE(NewAppView("R&D <1>", true), nullptr);
    Command("FILE_EXPORT_WIDGET");
    const fs::path bundle = Bundle("R&D <1>");
    EXPECT_TRUE(fs::exists(bundle / "R&D <1>.html"));
    const std::string plist = ReadBytes(bundle / "Info.plist");
    EXPECT_NE(plist.find("<string>R&amp;D &lt;1&gt;</string>"), std::string::npos);
    if (tooltesting::ToolAvailable("xmllint"))
    {
        EXPECT_EQ(tooltesting::RunTool({"xmllint", "--noout", "Info.plist"}, bundle).exitCode, 0);
    }
}

TEST_F(WidgetTest, TheStyleSheetIsCopiedWithDosLineEndsAndASecondExportIntoTheBundleKeepsIt)
{
    ASSERT_NE(NewAppView("Styled", true), nullptr);
    const fs::path source = folder.Path() / "look.css";
    tooltesting::WriteTextFile(source, "body { margin: 0 }\np { color: red }\n");
    document->appletSettings.cssFile = wxFileName(wxString::FromUTF8(source.string()));
    Command("FILE_EXPORT_WIDGET");
    const fs::path copy = Bundle("Styled") / "look.css";
    EXPECT_EQ(ReadBytes(copy), "body { margin: 0 }\r\np { color: red }\r\n");
    ASSERT_EQ(generators.htmlCalls.size(), 1u);
    EXPECT_EQ(generators.htmlCalls[0], "0 look.css 0");
    // The settings now name the copy inside the bundle: exporting there again must not
    // empty it.
    document->appletSettings.cssFile = wxFileName(wxString::FromUTF8(copy.string()));
    Command("FILE_EXPORT_WIDGET");
    EXPECT_EQ(ReadBytes(copy), "body { margin: 0 }\r\np { color: red }\r\n");
}

TEST_F(WidgetTest, ARegionOfTwoHundredByOneHundredViewUnitsIsRenderedAtNinetySevenDpi)
{
    ASSERT_NE(NewAppView("Preview", false), nullptr);
    AddPoints();
    Command("FILE_EXPORT_WIDGET");
    const auto mode = ExportMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->settings.kind, ktFileExportSettings::WidgetExport);
    // The pixels of 200 by 100 view units, to within a pixel.
    const wxRect dragged = view->GetZoom()->ViewRectToPixelRect(wxRect2DDouble(0, 0, 200, 100));
    const wxRect2DDouble units = view->GetZoom()->PixelRectToViewRect(dragged);
    ASSERT_NEAR(units.m_width, 200.0, 1.0);
    ASSERT_NEAR(units.m_height, 100.0, 1.0);
    mode->Pick(dragged);
    // min(768 / 200, 768 / 100) * 25.4 = 97.536, so 97 dpi: 200 mm give 763.8 pixels and
    // 100 mm 381.9.
    wxImage preview;
    ASSERT_TRUE(preview.LoadFile(wxString::FromUTF8((Bundle("Preview") / "Default.png").string()),
                                 wxBITMAP_TYPE_PNG));
    EXPECT_NEAR(preview.GetWidth(), 764, 4);
    EXPECT_NEAR(preview.GetHeight(), 382, 4);
}

TEST_F(WidgetTest, AnEmptyFigureWithAutomaticScalingGetsNoPreviewButTheRestOfItsBundle)
{
    ASSERT_NE(NewAppView("Empty", true), nullptr);
    Command("FILE_EXPORT_WIDGET");
    const fs::path bundle = Bundle("Empty");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(fs::exists(bundle / "Default.png"));
    for (const char* file : {"EMPTY.html", "Icon.png", "Info.plist"})
        EXPECT_TRUE(fs::exists(bundle / file)) << file;
}

// --- the page of expressions ---

TEST_F(AppExportTest, TheExpressionPageStoresItsSettingsAndWritesTheDraggedRegion)
{
    ASSERT_NE(NewAppView("Page", true), nullptr);
    Command("FILE_EXPORT_HTML");
    EXPECT_EQ(document->htmlSettings.title, "Page of results");
    const auto mode = ExportMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->settings.kind, ktFileExportSettings::HtmlPageExport);
    EXPECT_FALSE(view->GetCanvas()->IsFrozen());
    mode->Pick(wxRect(5, 6, 70, 80));
    ASSERT_EQ(dialogs.pages.size(), 1u);
    EXPECT_EQ(dialogs.pages[0], "Page of results 5 6 70 80");
}

// --- the language entries ---

class LanguageTest : public ViewDocumentTest
{
protected:
    LanguageTest() : previousLocale_(GetApplicationLocale())
    {
        // Four installed languages beside English: each a folder with both catalogs.
        for (const char* code : {"de", "fr", "it", "es"})
        {
            fs::create_directories(folder.Path() / code);
            for (const char* catalog : {"wx.mo", "VQ.mo"})
                tooltesting::WriteTextFile(folder.Path() / code / catalog, "");
        }
        locale.ScanLanguages(wxString::FromUTF8(folder.Path().string()));
        SetApplicationLocale(&locale);
    }
    ~LanguageTest() override { SetApplicationLocale(previousLocale_); }

    void Choose(const char* entry)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(entry));
        view->ProcessEvent(event);
    }

    // The language the start-up would take from what is stored.
    int StoredLanguage()
    {
        wxString stored;
        config.Config().SetPath("/");
        if (!config.Config().Read("Locale", &stored))
            return -1;
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(stored);
        return info ? info->Language : -1;
    }

    tooltesting::TemporaryFolder folder;
    wxLocaleEx locale;
    MessageBoxes boxes;

private:
    wxLocaleEx* previousLocale_;
};

TEST_F(LanguageTest, AnEntryStoresItsLanguageForTheNextStartAndSaysSo)
{
    ASSERT_NE(NewView(), nullptr);
    ASSERT_EQ(locale.GetAvailableLanguages().size(), 5u);
    // By description: English, French, German, Italian, Spanish.
    struct Case
    {
        const char* entry;
        int language;
    };
    const Case cases[] = {
        {"LANGUAGE_03", wxLANGUAGE_GERMAN},
        {"LANGUAGE_01", wxLANGUAGE_ENGLISH},
        {"LANGUAGE_05", wxLANGUAGE_SPANISH},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        boxes.shown.clear();
        Choose(c.entry);
        EXPECT_EQ(StoredLanguage(), c.language);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0],
                  "Language Settings: Plimsy must be restarted for your changes to take effect.");
    }
}

TEST_F(LanguageTest, AnEntryBeyondTheTableOrWithoutConfigurationSaysItFailedAndStoresNothing)
{
    ASSERT_NE(NewView(), nullptr);
    const std::string failed = "Language Settings: There was an error trying to set your language.";
    Choose("LANGUAGE_07");
    Choose("LANGUAGE_20");
    EXPECT_EQ(StoredLanguage(), -1);
    {
        wxConfigBase* installed = SetConfig(nullptr);
        Choose("LANGUAGE_02");
        SetConfig(installed);
    }
    EXPECT_EQ(StoredLanguage(), -1);
    SetApplicationLocale(nullptr);
    Choose("LANGUAGE_01");
    EXPECT_EQ(StoredLanguage(), -1);
    EXPECT_EQ(boxes.shown, std::vector<std::string>(4, failed));
}
} // namespace file_ktDrawViewAppExportTest
