// The app export settings dialogs in real windows: figures made through the document's own
// edits (points fixed by typed coordinates, points placed on circles by a parameter), each
// dialog run modally and answered from inside its loop as a user answers it, its message boxes
// answered by a recording runner, and the overwrite questions asked about real files in a
// temporary folder.

#include "output/export/ktAppGeneratorDialogs.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktItem.h"
#include "document/model/ktAppletSettings.h"
#include "document/model/ktDoc.h"
#include "document/testing/RegisteredSnapshots.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableArray.h"
#include "engine/solver/VariableEngine.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/UserFunctionBuilding.h"
#include "engine/testing/ToolRunner.h"
#include "ui/testing/UITesting.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/view/ktAppExportServices.h"
#include "ui/view/ktDrawView.h"

#include <wx/config.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace file_ktAppGeneratorDialogsTest
{
namespace fs = std::filesystem;

// The message boxes shown, as "<caption>: <text>"; questions get the answers in turn (Yes
// when none is left), errors OK.
class MessageBoxes : public ktModalRunner
{
public:
    MessageBoxes() : previous_(SetModalRunner(this)) {}
    ~MessageBoxes() override { SetModalRunner(previous_); }
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    int Run(wxDialog& dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(&dialog);
        // A settings dialog runs as in the program; its test answers it from inside its loop.
        if (!box)
            return dialog.ShowModal();
        shown.push_back((box->GetCaption() + ": " + box->GetMessage()).ToStdString());
        if (!(box->GetMessageDialogStyle() & wxYES_NO))
            return wxID_OK;
        if (answers.empty())
            return wxID_YES;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    std::vector<std::string> shown;
    std::vector<int> answers;

private:
    ktModalRunner* previous_;
};

bool Hidden(const wxPGProperty* row) { return row && row->HasFlag(wxPG_PROP_HIDDEN); }

class AppDialogTest : public testing::Test
{
protected:
    AppDialogTest() : frame(new TestViewFrame), modes(frame->log)
    {
        InitDefaultDisplayProperties();
        new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "Figure", "Figure view", CLASSINFO(ktDoc),
                          CLASSINFO(ktDrawView));
        document = dynamic_cast<ktDoc*>(manager.CreateDocument("", wxDOC_NEW));
        view = document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
    }
    ~AppDialogTest() override
    {
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
        FreeDefaultDisplayProperties();
    }

    wxString Folder() const { return wxString::FromUTF8(folder.Path().string()); }

    // A point fixed by the typed coordinates, with its point size.
    std::shared_ptr<ktItem> FixedPoint(const std::wstring& coordinates, int pointSize = 5, bool visible = true)
    {
        const auto point = document->AddPoint(s_point(1.0, 1.0), KRReal(0.0)).lock();
        EXPECT_TRUE(point);
        point->GetDisplayProperties().SetPointSize(pointSize);
        point->GetDisplayProperties().SetVisible(visible);
        EXPECT_FALSE(document->AddCoordinateConstraint(point, ktValue(coordinates, 0)).expired());
        return point;
    }

    // A circle about the origin through (2, 0), and a point on it at the parameter's value;
    // the circle's item.
    std::shared_ptr<ktItem> PointOnCircle(const std::wstring& parameter)
    {
        const auto centre = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0)).lock();
        const auto through = document->AddPoint(s_point(2.0, 0.0), KRReal(0.0)).lock();
        const auto circle = document->AddCircle(centre, through).lock();
        const auto moving = document->AddPoint(s_point(0.0, 2.0), KRReal(0.0)).lock();
        EXPECT_TRUE(circle && moving);
        EXPECT_FALSE(document->AddPointProportionality(circle, moving, ktValue(parameter, 0)).expired());
        return circle;
    }

    int VariableIndex(const wchar_t* name)
    {
        VariableArray variables;
        document->GetEngineVariables(variables);
        for (int index = 0; index < variables.Count(); ++index)
            if (variables.GetName(index).AsString() == name)
                return index;
        return -1;
    }

    // Runs the dialog; the action works in the shown grid, then OK is pressed, and when the
    // dialog refuses to close, Cancel. Whether OK was refused is noted.
    template <class Dialog>
    int Run(Dialog& dialog, const std::function<void(Dialog&, wxPropertyGrid&)>& action, bool ok = true)
    {
        refused = false;
        WhenModalDialogShows([&](wxDialog& shown) {
            if (action)
                action(dialog, *dialog.GetGrid());
            const auto press = [&shown](int button) {
                wxCommandEvent event(wxEVT_BUTTON, button);
                event.SetEventObject(shown.FindWindow(button));
                shown.ProcessWindowEvent(event);
            };
            if (ok)
                press(wxID_OK);
            if (shown.IsModal() && shown.GetReturnCode() != wxID_OK)
            {
                refused = ok;
                press(wxID_CANCEL);
            }
        });
        return dialog.ShowModal();
    }

    // A figure whose page offers every kind of row with settings under it: the drag handle of
    // a point fixed at (x0, y0), a variable a and a function g; the settings of an app named
    // "App" in the test's folder.
    ktAppletSettings EveryKindOfSettingsRow()
    {
        using namespace algebra_building;
        FixedPoint(L"(x0,y0)");
        document->GetEngine()->Variables().FindOrCreateVariableVertex(
            SymScalar(std::wstring(L"a"), KRReal(1.0), false));
        FunctionArray functions;
        functions.Resize(1);
        functions.SetFunction(0, UserFunction(L"g", Var(L"s"), Var(L"s")));
        document->SetFunctions(functions);
        ktAppletSettings settings;
        settings.name = "App";
        settings.outputFile = wxFileName::DirName(Folder());
        return settings;
    }

    int RunJavaScript(ktAppletSettings& settings,
                      const std::function<void(ktJavaScriptGeneratorDialog&, wxPropertyGrid&)>& action, bool ok = true)
    {
        ktJavaScriptGeneratorDialog dialog(frame, *view, settings, "JavaScript Applet Generator");
        return Run(dialog, action, ok);
    }

    CountingSnapshots snapshots;
    TestViewFrame* frame;
    RecordingModeFactory modes;
    CountingOutputWindowFactory outputs;
    wxDocManagerEx manager;
    ktDoc* document = nullptr;
    ktDrawView* view = nullptr;
    tooltesting::TemporaryFolder folder;
    MessageBoxes boxes;
    bool refused = false;
};

// The app generators: the settings each call found stored, and marked texts.
class RecordingGenerators : public ktAppGenerators
{
public:
    RecordingGenerators() { RegisterAppGenerators(this); }
    ~RecordingGenerators() override { RegisterAppGenerators(nullptr); }
    RecordingGenerators(const RecordingGenerators&) = delete;
    RecordingGenerators& operator=(const RecordingGenerators&) = delete;

    wxString GenerateJavaApplet(ktDoc& document) override { return Seen(document); }
    wxString GenerateMathematicaApp(ktDoc& document) override { return Seen(document); }
    void GenerateHtmlApp(ktDoc& document, bool, const wxString&, bool, wxString& program, wxString& head,
                         wxString& tail) override
    {
        program = Seen(document);
        head = "<html><head><script>\n";
        tail = "</script></head><body></body></html>\n";
    }
    wxString GenerateLuaApp(ktDoc& document) override { return Seen(document); }

    std::vector<ktAppletSettings> seen;

private:
    wxString Seen(ktDoc& document)
    {
        seen.push_back(document.appletSettings);
        return "// program\n";
    }
};

// --- the view's commands ---

// Through the view's command, as the File menu gives it: the registered dialog edits the
// document's settings, the drag handle is stored, and the view writes where the dialog said;
// a Lua export afterwards leaves the page texts of the JavaScript export as they were.
TEST_F(AppDialogTest, TheViewsExportCommandsRunTheDialogsAndWriteWhereTheySaid)
{
    ASSERT_NE(view, nullptr);
    struct Resources
    {
        Resources()
        {
            SetUseResourceArchive(false);
            SetProgramDir(PLIMSY_RESOURCE_DIR "/../");
        }
        ~Resources()
        {
            ResetProgramDir();
            SetUseResourceArchive(true);
            RegisterAppExportDialogs(nullptr);
        }
    } resources;
    RecordingGenerators generators;
    RegisterAppExportSettingsDialogs();
    FixedPoint(L"(x0,y0)");
    document->appletSettings.name = "App";
    document->appletSettings.title = "Page";
    document->appletSettings.outputFile = wxFileName::DirName(Folder());
    const auto command = [this](const char* name) {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(name));
        view->ProcessEvent(event);
    };
    const auto enabled = [this](const char* name) {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(name));
        view->ProcessEvent(event);
        return event.GetEnabled();
    };
    EXPECT_TRUE(enabled("FILE_EXPORT_JAVASCRIPT"));
    EXPECT_TRUE(enabled("FILE_EXPORT_HTML")) << "the same registration offers the page of expressions";

    std::vector<wxString> paths;
    const auto answer = [&](const char* handle) {
        WhenModalDialogShows([&paths, handle](wxDialog& shown) {
            auto& dialog = dynamic_cast<ktJavaScriptGeneratorDialog&>(shown);
            if (*handle)
                EXPECT_TRUE(dialog.GetGrid()->GetPropertyByName(handle)) << handle;
            paths.push_back(dialog.GetProgramPath());
            paths.push_back(dialog.GetPagePath());
            wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
            press.SetEventObject(shown.FindWindow(wxID_OK));
            shown.ProcessWindowEvent(press);
        });
    };
    answer("x0, y0");
    command("FILE_EXPORT_JAVASCRIPT");
    ASSERT_EQ(generators.seen.size(), 1u);
    EXPECT_EQ(generators.seen[0].inputs.at("x0, y0").uiType, ktExportUIType::kDragHandle);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], AppOutputPath(document->appletSettings, ".html"));
    EXPECT_EQ(paths[1], paths[0]);
    EXPECT_TRUE(wxFileExists(paths[0]));

    answer("");
    command("FILE_EXPORT_LUA");
    ASSERT_EQ(generators.seen.size(), 2u);
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[2], Folder() + "/App.lua");
    EXPECT_EQ(paths[3], Folder() + "/App.html");
    EXPECT_TRUE(wxFileExists(paths[2]));
    EXPECT_EQ(document->appletSettings.title, "Page");
}

// --- the Inputs page ---

TEST_F(AppDialogTest, AShownPointFixedByTwoVariablesIsOneDraggableHandleAndACircleParameterIsDraggable)
{
    ASSERT_NE(view, nullptr);
    const auto p = FixedPoint(L"(x0,y0)");
    const auto circle = PointOnCircle(L"t");
    ASSERT_GE(VariableIndex(L"x0"), 0);
    ASSERT_GE(VariableIndex(L"t"), 0);

    for (const bool draggable : {true, false})
    {
        SCOPED_TRACE(draggable);
        ktAppletSettings settings;
        settings.name = "App";
        settings.outputFile = wxFileName::DirName(Folder());
        std::vector<std::string> seen;
        const int result = RunJavaScript(settings, [&](ktJavaScriptGeneratorDialog& dialog, wxPropertyGrid& grid) {
            ASSERT_EQ(dialog.GetDragHandleRows().size(), 1u);
            wxPGProperty* handle = grid.GetPropertyByName("x0, y0");
            ASSERT_NE(handle, nullptr);
            EXPECT_TRUE(grid.GetPropertyByName("x0, y0.Draggable")->GetValue().GetBool());
            EXPECT_TRUE(Hidden(grid.GetPropertyByName("x0, y0.x0")));
            EXPECT_TRUE(Hidden(grid.GetPropertyByName("x0, y0.y0")));
            // The handle's variables have no rows of their own.
            EXPECT_EQ(grid.GetPropertyByName("x0"), nullptr);
            EXPECT_EQ(grid.GetPropertyByName("y0"), nullptr);
            ASSERT_NE(grid.GetPropertyByName("t.UI Type"), nullptr);
            seen.push_back(grid.GetPropertyByName("t.UI Type")->GetValueAsString().ToStdString());
            if (!draggable)
            {
                grid.SetPropertyValue("x0, y0.Draggable", false);
                EXPECT_FALSE(Hidden(grid.GetPropertyByName("x0, y0.x0")));
                EXPECT_FALSE(Hidden(grid.GetPropertyByName("x0, y0.y0")));
                grid.SetPropertyValue("x0, y0.x0.Label", "Across");
                grid.SetPropertyValue("x0, y0.y0.UI Type", static_cast<long>(ktExportUIType::kTimer));
                EXPECT_FALSE(Hidden(grid.GetPropertyByName("x0, y0.y0.Timer Style")));
            }
        });
        ASSERT_EQ(result, wxID_OK);
        EXPECT_EQ(seen, std::vector<std::string>{"Draggable"}) << "a new curve parameter starts draggable";

        const ktExportVariableSettings& t = settings.inputs.at("t");
        EXPECT_EQ(t.uiType, ktExportUIType::kDraggableAlongCurve);
        EXPECT_EQ(t.path, circle->GetEngineObject().Get());
        EXPECT_EQ(t.handleSize, KRReal(3.0));
        EXPECT_EQ(t.variableIndex, VariableIndex(L"t"));
        if (draggable)
        {
            ASSERT_EQ(settings.inputs.count("x0, y0"), 1u);
            EXPECT_EQ(settings.inputs.count("x0"), 0u);
            const ktExportVariableSettings& handle = settings.inputs.at("x0, y0");
            EXPECT_EQ(handle.label, "x0, y0");
            EXPECT_EQ(handle.uiType, ktExportUIType::kDragHandle);
            EXPECT_TRUE(handle.shown);
            EXPECT_FALSE(handle.split);
            EXPECT_EQ(handle.variableIndex, VariableIndex(L"x0"));
            EXPECT_EQ(handle.secondVariableIndex, VariableIndex(L"y0"));
            EXPECT_EQ(handle.handleSize, KRReal(5.0));
            EXPECT_EQ(handle.point, p->GetEngineObject().Get());
        }
        else
        {
            EXPECT_EQ(settings.inputs.count("x0, y0"), 0u);
            const ktExportVariableSettings& x = settings.inputs.at("x0");
            const ktExportVariableSettings& y = settings.inputs.at("y0");
            EXPECT_TRUE(x.split);
            EXPECT_TRUE(y.split);
            EXPECT_EQ(x.label, "Across");
            EXPECT_EQ(x.uiType, ktExportUIType::kTextBox);
            EXPECT_EQ(y.uiType, ktExportUIType::kTimer);
            EXPECT_EQ(x.variableIndex, VariableIndex(L"x0"));
            EXPECT_EQ(y.variableIndex, VariableIndex(L"y0"));
        }
    }
}

// Handles the page cannot offer: their variables are listed as ordinary rows, sorted by name.
TEST_F(AppDialogTest, ACoordinatePairThatCannotBeOneHandleListsItsVariablesAsOrdinaryRows)
{
    ASSERT_NE(view, nullptr);
    struct Case
    {
        const char* what;
        std::wstring coordinates;
        bool visible;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"the point hidden", L"(u,v)", false, {"u", "v"}},
        {"both coordinates the same variable", L"(w,w)", true, {"w"}},
        {"a coordinate not a plain variable", L"(2*m,n)", true, {"m", "n"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FixedPoint(c.coordinates, 5, c.visible);
        std::vector<std::string> rows;
        ktAppletSettings settings;
        RunJavaScript(
            settings,
            [&](ktJavaScriptGeneratorDialog& dialog, wxPropertyGrid&) {
                EXPECT_TRUE(dialog.GetDragHandleRows().empty());
                for (const ktInputVarPGProperty* row : dialog.GetVariableRows())
                    rows.push_back(row->GetName().ToStdString());
            },
            false);
        for (const std::string& name : c.rows)
            EXPECT_NE(std::find(rows.begin(), rows.end(), name), rows.end()) << name;
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    }
}

// Variables and functions are listed by name whatever the order they were made in; a function
// starts as a one-line text box labelled with its call.
TEST_F(AppDialogTest, VariablesAndFunctionsAreListedByNameAndAFunctionIsLabelledWithItsCall)
{
    ASSERT_NE(view, nullptr);
    using namespace algebra_building;
    Corvane* engine = document->GetEngine();
    for (const wchar_t* name : {L"c", L"a", L"b"})
        engine->Variables().FindOrCreateVariableVertex(SymScalar(std::wstring(name), KRReal(1.0), false));
    FunctionArray functions;
    functions.Resize(2);
    functions.SetFunction(0, UserFunction(L"g", Pow(Var(L"s"), Int(2)), Var(L"s")));
    functions.SetFunction(1, UserFunction(L"f", Var(L"s"), Var(L"s")));
    document->SetFunctions(functions);

    ktAppletSettings settings;
    settings.name = "App";
    settings.outputFile = wxFileName::DirName(Folder());
    std::vector<std::string> variables, functionRows;
    ASSERT_EQ(RunJavaScript(settings,
                            [&](ktJavaScriptGeneratorDialog& dialog, wxPropertyGrid& grid) {
                                for (const ktInputVarPGProperty* row : dialog.GetVariableRows())
                                    variables.push_back(row->GetName().ToStdString());
                                for (const ktInputFunctionPGProperty* row : dialog.GetFunctionRows())
                                    functionRows.push_back(row->GetName().ToStdString());
                                EXPECT_EQ(grid.GetPropertyByName("a.UI Type")->GetValueAsString(), "Text Box");
                                grid.SetPropertyValue("g.UI Type",
                                                      static_cast<long>(ktExportUIType::kFunctionMultilineTextBox));
                            }),
              wxID_OK);
    EXPECT_EQ(variables, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(functionRows, (std::vector<std::string>{"f", "g"}));
    const ktExportVariableSettings& f = settings.inputs.at("f");
    EXPECT_EQ(f.label, "f(x)");
    EXPECT_EQ(f.uiType, ktExportUIType::kFunctionTextBox);
    EXPECT_EQ(settings.inputs.at("g").uiType, ktExportUIType::kFunctionMultilineTextBox);
    FunctionArray stored;
    document->GetEngineFunctions(stored);
    ASSERT_TRUE(f.variableIndex >= 0 && f.variableIndex < stored.Count());
    EXPECT_EQ(stored.GetName(f.variableIndex).AsString(), L"f");
    EXPECT_EQ(settings.inputs.at("a").uiType, ktExportUIType::kTextBox);
}

// A row whose settings are its children shows their values as its own text; the user cannot
// type over that text (it would reach no child) and changes each setting in its own row: the
// variable's UI Type chosen there is the one stored.
TEST_F(AppDialogTest, ARowOfSettingsIsEditedThroughItsChildrenOnly)
{
    ASSERT_NE(view, nullptr);
    ktAppletSettings settings = EveryKindOfSettingsRow();
    ASSERT_EQ(RunJavaScript(settings,
                            [&](ktJavaScriptGeneratorDialog&, wxPropertyGrid& grid) {
                                grid.SetPropertyValue("x0, y0.Draggable", false);
                                const std::pair<const char*, const char*> rows[] = {
                                    {"a", "a.UI Type"},
                                    {"g", "g.UI Type"},
                                    {"x0, y0", "x0, y0.Draggable"},
                                    {"x0, y0.x0", "x0, y0.x0.UI Type"},
                                };
                                for (const auto& [parent, child] : rows)
                                {
                                    SCOPED_TRACE(parent);
                                    wxPGProperty* row = grid.GetPropertyByName(parent);
                                    ASSERT_NE(row, nullptr);
                                    EXPECT_FALSE(row->GetValueAsString().empty()) << "the row shows its settings";
                                    ASSERT_TRUE(grid.SelectProperty(row));
                                    const auto* text = dynamic_cast<wxTextCtrl*>(grid.GetEditorControl());
                                    EXPECT_TRUE(!text || !text->IsEditable()) << "the joined text can be typed over";
                                    ASSERT_TRUE(grid.SelectProperty(child));
                                    EXPECT_FALSE(grid.GetPropertyByName(child)->HasFlag(wxPG_PROP_READONLY));
                                    EXPECT_NE(grid.GetEditorControl(), nullptr) << "the setting has no editor";
                                }
                                grid.SetPropertyValue("a.UI Type", static_cast<long>(ktExportUIType::kMediaControls));
                                grid.SetPropertyValue("x0, y0.x0.UI Type",
                                                      static_cast<long>(ktExportUIType::kAdvanceButton));
                            }),
              wxID_OK);
    EXPECT_EQ(settings.inputs.at("a").uiType, ktExportUIType::kMediaControls);
    EXPECT_EQ(settings.inputs.at("x0").uiType, ktExportUIType::kAdvanceButton);
}

// A setting changed as the user changes it (the grid's own path from an editor: validation,
// then the change events) takes, in every kind of row with settings under it, and is the one
// stored: the children of such a row are settings of their own, not parts of one value the
// row would have to hand back to them.
TEST_F(AppDialogTest, SettingsChangedAsTheUserDoesAreStored)
{
    ASSERT_NE(view, nullptr);
    ktAppletSettings settings = EveryKindOfSettingsRow();
    const std::pair<const char*, wxVariant> changes[] = {
        {"x0, y0.Draggable", wxVariant(false)},
        {"x0, y0.x0.UI Type", wxVariant(static_cast<long>(ktExportUIType::kMediaControls))},
        {"x0, y0.y0.UI Type", wxVariant(static_cast<long>(ktExportUIType::kTimer))},
        {"x0, y0.y0.Label", wxVariant("Up")},
        {"a.UI Type", wxVariant(static_cast<long>(ktExportUIType::kAdvanceButton))},
        {"a.Show in Export", wxVariant(false)},
        {"g.UI Type", wxVariant(static_cast<long>(ktExportUIType::kFunctionMultilineTextBox))},
        {"Enable Dynamic Simulation.Simulation Speed", wxVariant(true)},
    };
    ASSERT_EQ(RunJavaScript(settings,
                            [&](ktJavaScriptGeneratorDialog&, wxPropertyGrid& grid) {
                                // Every row of settings starts closed, as the user walks the grid.
                                for (const char* row : {"x0, y0", "a", "g", "Enable Dynamic Simulation"})
                                    EXPECT_FALSE(grid.GetPropertyByName(row)->IsExpanded()) << row;
                                for (const auto& [name, value] : changes)
                                {
                                    SCOPED_TRACE(name);
                                    ASSERT_NE(grid.GetPropertyByName(name), nullptr);
                                    EXPECT_TRUE(grid.ChangePropertyValue(name, value));
                                    EXPECT_EQ(grid.GetPropertyByName(name)->GetValue(), value);
                                }
                                // The choice shows what it stands for, and a Timer brings its style.
                                EXPECT_EQ(grid.GetPropertyByName("x0, y0.x0.UI Type")->GetValueAsString(),
                                          "Media Controls");
                                EXPECT_FALSE(Hidden(grid.GetPropertyByName("x0, y0.x0")));
                                EXPECT_FALSE(Hidden(grid.GetPropertyByName("x0, y0.y0.Timer Style")));
                                EXPECT_TRUE(Hidden(grid.GetPropertyByName("x0, y0.x0.Timer Style")));
                            }),
              wxID_OK);
    EXPECT_EQ(settings.inputs.at("x0").uiType, ktExportUIType::kMediaControls);
    EXPECT_EQ(settings.inputs.at("y0").uiType, ktExportUIType::kTimer);
    EXPECT_EQ(settings.inputs.at("y0").label, "Up");
    EXPECT_EQ(settings.inputs.at("a").uiType, ktExportUIType::kAdvanceButton);
    EXPECT_FALSE(settings.inputs.at("a").shown);
    EXPECT_EQ(settings.inputs.at("g").uiType, ktExportUIType::kFunctionMultilineTextBox);
    EXPECT_TRUE(settings.simSpeed);
}

// --- checks on OK ---

TEST_F(AppDialogTest, NamesThatWouldLeaveTheFolderAreRefusedAndTheDialogStaysOpen)
{
    ASSERT_NE(view, nullptr);
    struct Case
    {
        const char* name;
        const char* folder;
        std::string message;
    };
    const std::string folderMessage = "Export Error: Please choose an output directory for the applet.";
    const std::string nameMessage = "Export Error: Please enter a name for the applet.";
    const Case cases[] = {
        {"", "", nameMessage},
        {"App", "", folderMessage},
        {"a/b", "F", ""},
        {"a\\b", "F", ""},
        {".", "F", ""},
        {"..", "F", ""},
        {"tab\there", "F", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktAppletSettings settings;
        settings.name = "Kept";
        boxes.shown.clear();
        const int result = RunJavaScript(settings, [&](ktJavaScriptGeneratorDialog&, wxPropertyGrid& grid) {
            grid.SetPropertyValue("Applet Name", wxString::FromUTF8(c.name));
            grid.SetPropertyValue("Output Directory", *c.folder ? Folder() : wxString());
        });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_TRUE(refused);
        ASSERT_EQ(boxes.shown.size(), 1u);
        wxString expected = c.message;
        if (expected.empty())
        {
            CheckAppName(wxString::FromUTF8(c.name), expected);
            expected = "Export Error: " + expected;
        }
        EXPECT_EQ(boxes.shown[0], expected.ToStdString());
        EXPECT_EQ(settings.name, "Kept") << "nothing is stored before every check passed";
    }
}

TEST_F(AppDialogTest, AnExistingPageIsOverwrittenOnlyWhenTheUserAgreesAndThePathsAreTheViews)
{
    ASSERT_NE(view, nullptr);
    tooltesting::WriteTextFile(folder.Path() / "App.html", "old");
    for (const int answer : {wxID_NO, wxID_YES})
    {
        SCOPED_TRACE(answer);
        ktAppletSettings settings;
        settings.name = "App";
        settings.title = "Kept";
        settings.outputFile = wxFileName::DirName(Folder());
        boxes.shown.clear();
        boxes.answers = {answer};
        wxString program, page;
        const int result = RunJavaScript(settings, [&](ktJavaScriptGeneratorDialog& dialog, wxPropertyGrid& grid) {
            grid.SetPropertyValue("Webpage Title", "New title");
            program = dialog.GetProgramPath();
            page = dialog.GetPagePath();
        });
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0], "Export Warning: The file App.html already exists.  Do you want to overwrite it?");
        EXPECT_EQ(program, Folder() + "/App.html");
        EXPECT_EQ(page, program);
        EXPECT_EQ(result, answer == wxID_YES ? wxID_OK : wxID_CANCEL);
        EXPECT_EQ(settings.title, answer == wxID_YES ? "New title" : "Kept");
        EXPECT_EQ(program, AppOutputPath(settings, ".html"));
    }
}

// OK stores the page into the record (line breaks escaped), and the folder and the style
// sheet are remembered; a Lua export afterwards keeps the page texts it has no rows for.
TEST_F(AppDialogTest, TheJavaScriptPageIsStoredAndRememberedAndALuaExportKeepsItsTexts)
{
    ASSERT_NE(view, nullptr);
    const wxString css = Folder() + "/look.css";
    ktAppletSettings settings;
    settings.name = "App";
    settings.outputFile = wxFileName::DirName(Folder());
    ASSERT_EQ(RunJavaScript(settings,
                            [&](ktJavaScriptGeneratorDialog&, wxPropertyGrid& grid) {
                                grid.SetPropertyValue("Webpage Header Text", "line1\nline2");
                                grid.SetPropertyValue("Webpage Footer Text", "end");
                                grid.SetPropertyValue("CSS file (optional)", css);
                                grid.SetPropertyValue("Width", 420L);
                                grid.SetPropertyValue("Enable Dynamic Simulation", true);
                                grid.SetPropertyValue("Enable Dynamic Simulation.Simulation Speed", true);
                            }),
              wxID_OK);
    EXPECT_EQ(settings.header, "line1\\nline2");
    EXPECT_EQ(settings.footer, "end");
    EXPECT_EQ(settings.cssFile.GetFullPath(), css);
    EXPECT_EQ(settings.width, 420u);
    EXPECT_TRUE(settings.simWanted);
    EXPECT_FALSE(settings.simStartStop);
    EXPECT_TRUE(settings.simSpeed);
    wxConfigBase* config = GetConfig(false);
    ASSERT_NE(config, nullptr);
    config->SetPath("/Settings");
    EXPECT_EQ(config->Read("JavaScriptDialog.CSSPath", "(none)"), css);
    EXPECT_EQ(config->Read("JavaScriptDialog.OutputDir", "(none)"), Folder());

    ktLuaGeneratorDialog lua(frame, *view, settings, "Lua App Generator");
    wxString program, page;
    ASSERT_EQ(Run<ktLuaGeneratorDialog>(lua,
                                        [&](ktLuaGeneratorDialog& dialog, wxPropertyGrid& grid) {
                                            EXPECT_EQ(grid.GetPropertyByName("Webpage Title"), nullptr);
                                            program = dialog.GetProgramPath();
                                            page = dialog.GetPagePath();
                                        }),
              wxID_OK);
    EXPECT_EQ(program, Folder() + "/App.lua");
    EXPECT_EQ(page, Folder() + "/App.html");
    EXPECT_EQ(settings.header, "line1\\nline2");
    EXPECT_EQ(settings.footer, "end");
    EXPECT_EQ(settings.cssFile.GetFullPath(), css);
    EXPECT_EQ(settings.width, 420u);
}

// The widget is a folder: a plain file of its name is no reason to ask.
TEST_F(AppDialogTest, TheWidgetAsksAboutAnExistingBundleFolderNotAPlainFile)
{
    ASSERT_NE(view, nullptr);
    for (const bool asFolder : {false, true})
    {
        SCOPED_TRACE(asFolder);
        const fs::path bundle = folder.Path() / "W.wdgt";
        fs::remove_all(bundle);
        if (asFolder)
            fs::create_directory(bundle);
        else
            tooltesting::WriteTextFile(bundle, "not a bundle");
        ktAppletSettings settings;
        settings.name = "W";
        settings.outputFile = wxFileName::DirName(Folder());
        boxes.shown.clear();
        ktWidgetGeneratorDialog dialog(frame, *view, settings, "OS X Dashboard Widget Generator");
        EXPECT_EQ(Run<ktWidgetGeneratorDialog>(dialog, nullptr), wxID_OK);
        EXPECT_EQ(boxes.shown.size(), asFolder ? 1u : 0u);
    }
}

TEST_F(AppDialogTest, TheJavaAppletChecksNameBeforeFolderAndAsksBeforeReplacingItsSource)
{
    ASSERT_NE(view, nullptr);
    ktAppletSettings settings;
    {
        ktJavaAppletGeneratorDialog dialog(frame, *view, settings, "Java Applet Generator");
        Run<ktJavaAppletGeneratorDialog>(dialog, [](ktJavaAppletGeneratorDialog&, wxPropertyGrid& grid) {
            grid.SetPropertyValue("Applet Name", "");
            grid.SetPropertyValue("Output Directory", "");
        });
        EXPECT_EQ(boxes.shown, std::vector<std::string>{"Export Error: Please enter a name for the applet."});
    }
    tooltesting::WriteTextFile(folder.Path() / "App.java", "class App {}");
    boxes.shown.clear();
    boxes.answers = {wxID_NO};
    settings.name = "App";
    settings.outputFile = wxFileName::DirName(Folder());
    const ktAppletSettings before = settings;
    ktJavaAppletGeneratorDialog dialog(frame, *view, settings, "Java Applet Generator");
    wxString path;
    EXPECT_EQ(Run<ktJavaAppletGeneratorDialog>(dialog,
                                               [&](ktJavaAppletGeneratorDialog& shown, wxPropertyGrid&) {
                                                   path = shown.GetJavaFilePath();
                                               }),
              wxID_CANCEL);
    EXPECT_TRUE(refused);
    EXPECT_EQ(boxes.shown,
              std::vector<std::string>{"Export Warning: The file App.java already exists.  Do you want to overwrite it?"});
    EXPECT_EQ(path, Folder() + "/App.java");
    EXPECT_EQ(settings.name, before.name);
}

TEST_F(AppDialogTest, AnUnnamedRecordShowsTheDocumentsTitleAndMathematicaClosesWithoutChecks)
{
    ASSERT_NE(view, nullptr);
    FixedPoint(L"(p,q)");
    ktAppletSettings settings;
    wxString shownName;
    RunJavaScript(
        settings, [&](ktJavaScriptGeneratorDialog& dialog, wxPropertyGrid&) { shownName = dialog.GetAppName(); },
        false);
    EXPECT_EQ(shownName, view->GetDocumentBaseName());
    EXPECT_FALSE(shownName.empty());

    ktAppletSettings unnamed;
    std::vector<wxString> categories;
    ktMathematicaAppletGeneratorDialog mathematica(frame, *view, unnamed);
    EXPECT_EQ(Run<ktMathematicaAppletGeneratorDialog>(
                  mathematica,
                  [&](ktMathematicaAppletGeneratorDialog&, wxPropertyGrid& grid) {
                      for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
                          categories.push_back((*it)->GetLabel());
                  }),
              wxID_OK);
    EXPECT_EQ(categories, std::vector<wxString>{"Inputs"});
    EXPECT_TRUE(boxes.shown.empty());
}
} // namespace file_ktAppGeneratorDialogsTest
