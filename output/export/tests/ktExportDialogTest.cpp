// The export settings dialog's base sequence in a real window: a figure document made through
// its template, variables made by the engine's constraints and measurements by the document's
// edits, the dialog run modally and answered from inside its loop as a user would.

#include "output/export/ktExportDialog.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/model/ktAppletSettings.h"
#include "document/model/ktDoc.h"
#include "document/testing/RegisteredSnapshots.h"
#include "engine/core/Builders.h"
#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableArray.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/testing/UITesting.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/view/ktDrawView.h"

#include <wx/button.h>
#include <wx/config.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace file_ktExportDialogTest
{
using namespace algebra_building;

// A figure document that can lose its engine, as one whose engine could not be made.
class ExportFigureDoc : public ktDoc
{
public:
    Corvane* GetEngine() override { return engineless ? nullptr : ktDoc::GetEngine(); }
    bool engineless = false;

private:
    wxDECLARE_DYNAMIC_CLASS(ExportFigureDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(ExportFigureDoc, ktDoc);

// Hidden as such, whether or not its row is folded.
bool Hidden(const wxPGProperty* row) { return row && row->HasFlag(wxPG_PROP_HIDDEN); }

// The base sequence as the Java applet's dialog runs it, without its own settings rows.
class BaseExportDialog : public ktExportDialog
{
public:
    using ktExportDialog::ktExportDialog;
    wxString GetDialogTitle() const override { return "Export"; }
    wxString GetSettingsKeyPrefix() const override { return "JavaDialog"; }
};

class ExportDialogTest : public testing::Test
{
protected:
    ExportDialogTest() : frame(new TestViewFrame), modes(frame->log)
    {
        InitDefaultDisplayProperties();
        new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "Figure", "Figure view", CLASSINFO(ExportFigureDoc),
                          CLASSINFO(ktDrawView));
        document = dynamic_cast<ExportFigureDoc*>(manager.CreateDocument("", wxDOC_NEW));
        view = document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
    }
    ~ExportDialogTest() override
    {
        if (document)
            document->engineless = false;
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
        FreeDefaultDisplayProperties();
    }

    // A variable of the figure: a free point whose x coordinate it fixes. An excluded one
    // carries the mark of a quantity no user adjusts (an actuator's distance, a friction
    // speed), which the listing rejects.
    void Variable(const wchar_t* name, double value, bool excluded = false)
    {
        Corvane* engine = document->GetEngine();
        const KRGObject point = engine->AddPoint(Real(value), Real(0), true);
        const SymScalar variable = Var(name, value);
        if (excluded)
            RVVariable::From(variable.Node())->SetExcluded(true);
        engine->AddCoordinates(point, variable, Int(0));
        engine->ResolveConstraints();
    }

    // A distance measured between two new points; its result's name.
    void Measurement()
    {
        const auto a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        const auto b = document->AddPoint(s_point(3, 4), KRReal(0.0)).lock();
        ASSERT_FALSE(document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false).expired());
    }

    std::vector<wxString> OutputNames()
    {
        ktResultMap measurements, expressions;
        std::map<std::wstring, ktDisplayProperties> properties;
        document->GetAllPotentialAppOutputs(measurements, expressions, properties);
        std::vector<wxString> names;
        for (const ktResultMap* map : {&measurements, &expressions})
            for (const auto& entry : *map)
                names.push_back(entry.first);
        return names;
    }

    // Runs the dialog on the settings; the action works in the shown grid, then OK or Cancel
    // is pressed as a user presses it.
    int Run(ktExportSettings& settings, const std::function<void(wxPropertyGrid&)>& action, int button = wxID_OK)
    {
        BaseExportDialog dialog(frame, *view, settings, "Export");
        WhenModalDialogShows([&](wxDialog& shown) {
            auto& grid = *static_cast<ktExportDialog&>(shown).GetGrid();
            if (action)
                action(grid);
            wxCommandEvent press(wxEVT_BUTTON, button);
            press.SetEventObject(shown.FindWindow(button));
            shown.ProcessWindowEvent(press);
        });
        return dialog.ShowModal();
    }

    wxString Remembered()
    {
        wxConfigBase* config = GetConfig(false);
        config->SetPath("/Settings");
        return config->Read("JavaDialog.OutputDir", "(none)");
    }

    CountingSnapshots snapshots;
    TestViewFrame* frame;
    RecordingModeFactory modes;
    CountingOutputWindowFactory outputs;
    wxDocManagerEx manager;
    ExportFigureDoc* document = nullptr;
    ktDrawView* view = nullptr;
};

TEST_F(ExportDialogTest, TheRowsShowTheStoredChoicesAndOkStoresTheGrid)
{
    ASSERT_NE(view, nullptr);
    Variable(L"a", 2.0);
    Variable(L"b", 3.0);
    Measurement();
    const std::vector<wxString> outputs = OutputNames();
    ASSERT_FALSE(outputs.empty());

    ktAppletSettings settings;
    settings.SetInputSettings(ktExportVariableSettings("b", "Bee", ktExportUIType::kTimer, true, false));
    settings.SetOutputSettings(ktExportVariableSettings(outputs[0], "Length", ktExportUIType::kShowHideButton, false,
                                                        false));
    std::vector<std::string> seen;
    const int result = Run(settings, [&](wxPropertyGrid& grid) {
        ASSERT_NE(grid.GetPropertyByName("a"), nullptr);
        seen.push_back(grid.GetPropertyByName("a.UI Type")->GetValueAsString().ToStdString());
        seen.push_back(grid.GetPropertyByName("a.Label")->GetValueAsString().ToStdString());
        EXPECT_TRUE(Hidden(grid.GetPropertyByName("a.Timer Style"))) << "a slider has no timer";
        EXPECT_FALSE(Hidden(grid.GetPropertyByName("b.Timer Style"))) << "a stored timer shows its style";
        seen.push_back(grid.GetPropertyByName("b.Label")->GetValueAsString().ToStdString());
        wxPGProperty* output = grid.GetPropertyByName(outputs[0]);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output->GetValueAsString(), "") << "an output row is no summary of its children";
        seen.push_back(grid.GetPropertyByName(outputs[0] + ".Label")->GetValueAsString().ToStdString());
        seen.push_back(grid.GetPropertyByName(outputs[0] + ".UI Type")->GetValueAsString().ToStdString());
        // The user turns b into a slider: its timer style goes.
        grid.SetPropertyValue("b.UI Type", static_cast<long>(ktExportUIType::kSlider));
        EXPECT_TRUE(Hidden(grid.GetPropertyByName("b.Timer Style")));
        grid.SetPropertyValue("b.UI Type", static_cast<long>(ktExportUIType::kTimer));
        EXPECT_FALSE(Hidden(grid.GetPropertyByName("b.Timer Style"))) << "a timer again shows it";
        grid.SetPropertyValue("b.UI Type", static_cast<long>(ktExportUIType::kSlider));
        grid.SetPropertyValue("a.Label", "Ay");
        grid.SetPropertyValue("a.UI Type", static_cast<long>(ktExportUIType::kRandom));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(seen, (std::vector<std::string>{"Slider", "a", "Bee", "Length", "Show/Hide Button"}));

    ASSERT_EQ(settings.inputs.size(), 2u);
    EXPECT_EQ(settings.inputs.at("a").label, "Ay");
    EXPECT_EQ(settings.inputs.at("a").uiType, ktExportUIType::kTextBox) << "every choice but a slider is a text box";
    EXPECT_TRUE(settings.inputs.at("a").shown);
    EXPECT_EQ(settings.inputs.at("b").uiType, ktExportUIType::kSlider);
    EXPECT_EQ(settings.inputs.at("b").timerStyle, ktExportTimerStyle::kAnimationPeriod);
    ASSERT_EQ(settings.outputs.size(), outputs.size());
    EXPECT_EQ(settings.outputs.at(outputs[0]).label, "Length");
    EXPECT_FALSE(settings.outputs.at(outputs[0]).shown);
    EXPECT_EQ(settings.outputs.at(outputs[0]).uiType, ktExportUIType::kNone);
    EXPECT_EQ(Remembered(), "");
}

// An output's settings changed as the user changes them (the grid's own path from an editor)
// are the ones stored.
TEST_F(ExportDialogTest, AnOutputsSettingsChangedAsTheUserDoesAreStored)
{
    ASSERT_NE(view, nullptr);
    Measurement();
    const std::vector<wxString> outputs = OutputNames();
    ASSERT_FALSE(outputs.empty());
    ktAppletSettings settings;
    bool shown = false;
    const int result = Run(settings, [&](wxPropertyGrid& grid) {
        const wxString show = outputs[0] + ".Show in Export";
        ASSERT_NE(grid.GetPropertyByName(show), nullptr);
        shown = !grid.GetPropertyByName(show)->GetValue().GetBool();
        EXPECT_TRUE(grid.ChangePropertyValue(show, shown));
        EXPECT_TRUE(grid.ChangePropertyValue(outputs[0] + ".Label", "Size"));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(settings.outputs.at(outputs[0]).label, "Size");
    EXPECT_EQ(settings.outputs.at(outputs[0]).shown, shown);
}

TEST_F(ExportDialogTest, CancelChangesNothingAndOkRemembersTheFolder)
{
    ASSERT_NE(view, nullptr);
    Variable(L"a", 2.0);
    ktAppletSettings settings;
    settings.SetInputSettings(ktExportVariableSettings("kept", "", 1, true, false));
    settings.outputFile = wxFileName::DirName("/tmp/apps/");
    EXPECT_EQ(Run(settings, nullptr, wxID_CANCEL), wxID_CANCEL);
    EXPECT_EQ(settings.inputs.count("kept"), 1u);
    EXPECT_EQ(Remembered(), "(none)");

    EXPECT_EQ(Run(settings, nullptr), wxID_OK);
    EXPECT_EQ(settings.inputs.count("kept"), 0u) << "the maps are written anew";
    EXPECT_EQ(settings.inputs.at("a").uiType, ktExportUIType::kSlider);
    EXPECT_EQ(Remembered(), "/tmp/apps") << "no trailing separator";

    // A record without a path takes the remembered folder.
    ktAppletSettings fresh;
    EXPECT_EQ(Run(fresh, [](wxPropertyGrid&) {}), wxID_OK);
    EXPECT_EQ(fresh.outputFile.GetPath(), "/tmp/apps");
}

TEST_F(ExportDialogTest, ADocumentWithoutVariablesHasNoInputs)
{
    ASSERT_NE(view, nullptr);
    ktAppletSettings settings;
    bool inputs = true;
    EXPECT_EQ(Run(settings, [&](wxPropertyGrid& grid) { inputs = grid.GetPropertyByName("Inputs") != nullptr; }),
              wxID_OK);
    EXPECT_FALSE(inputs);
    EXPECT_TRUE(settings.inputs.empty());
}

// A variable the listing rejects gets no row, yet OK stores a record for it: not shown, no
// label, a text box.
TEST_F(ExportDialogTest, AVariableTheListingRejectsHasNoRowButARecord)
{
    ASSERT_NE(view, nullptr);
    Variable(L"a", 2.0);
    Variable(L"b", 3.0, true);
    Measurement();
    const std::vector<wxString> outputs = OutputNames();
    ASSERT_FALSE(outputs.empty());
    VariableArray variables;
    document->GetEngineVariables(variables);
    ASSERT_EQ(variables.Count(), 2);

    ktAppletSettings settings;
    std::vector<std::string> rows;
    EXPECT_EQ(Run(settings,
                  [&](wxPropertyGrid& grid) {
                      wxPGProperty* inputs = grid.GetPropertyByName("Inputs");
                      ASSERT_NE(inputs, nullptr);
                      for (unsigned k = 0; k < inputs->GetChildCount(); ++k)
                          rows.push_back(inputs->Item(k)->GetName().ToStdString());
                      EXPECT_EQ(grid.GetPropertyByName("b"), nullptr);
                      wxPGProperty* outputsRow = grid.GetPropertyByName("Outputs");
                      ASSERT_NE(outputsRow, nullptr);
                      EXPECT_EQ(outputsRow->GetChildCount(), outputs.size());
                  }),
              wxID_OK);
    EXPECT_EQ(rows, std::vector<std::string>{"a"});
    ASSERT_EQ(settings.inputs.size(), 2u);
    EXPECT_TRUE(settings.inputs.at("a").shown);
    EXPECT_EQ(settings.inputs.at("a").label, "a");
    EXPECT_EQ(settings.inputs.at("a").uiType, ktExportUIType::kSlider);
    EXPECT_FALSE(settings.inputs.at("b").shown);
    EXPECT_EQ(settings.inputs.at("b").label, "");
    EXPECT_EQ(settings.inputs.at("b").uiType, ktExportUIType::kTextBox);
    ASSERT_EQ(settings.outputs.size(), outputs.size());
    for (const wxString& name : outputs)
    {
        EXPECT_EQ(settings.outputs.at(name).label, name);
        EXPECT_TRUE(settings.outputs.at(name).shown);
        EXPECT_EQ(settings.outputs.at(name).uiType, ktExportUIType::kNone);
    }
}

// Without an engine there is nothing to transfer: OK keeps both maps as they were, but the
// folder is remembered all the same.
TEST_F(ExportDialogTest, ADocumentWithoutAnEngineKeepsTheRecordButRemembersTheFolder)
{
    ASSERT_NE(view, nullptr);
    Variable(L"a", 2.0);
    Measurement();
    ASSERT_FALSE(OutputNames().empty());
    document->engineless = true;
    ktAppletSettings settings;
    settings.SetInputSettings(ktExportVariableSettings("kept", "Kept", ktExportUIType::kTimer, true, false));
    settings.SetOutputSettings(ktExportVariableSettings("gone", "Gone", ktExportUIType::kPlainText, false, false));
    settings.outputFile = wxFileName::DirName("/tmp/engineless/");
    bool inputs = true;
    EXPECT_EQ(Run(settings, [&](wxPropertyGrid& grid) { inputs = grid.GetPropertyByName("Inputs") != nullptr; }),
              wxID_OK);
    EXPECT_FALSE(inputs) << "no engine, no variables";
    ASSERT_EQ(settings.inputs.size(), 1u);
    EXPECT_EQ(settings.inputs.at("kept").label, "Kept");
    EXPECT_EQ(settings.inputs.at("kept").uiType, ktExportUIType::kTimer);
    ASSERT_EQ(settings.outputs.size(), 1u);
    EXPECT_EQ(settings.outputs.at("gone").label, "Gone");
    EXPECT_EQ(Remembered(), "/tmp/engineless");
}

// The rows alone, in a grid of their own: what each shows for a stored record.
TEST(ExportRows, StoredChoicesOutsideARowsListShowItsDefault)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, "rows");
    auto* grid = new wxPropertyGrid(window, wxID_ANY);
    const struct
    {
        int stored;
        bool mayDrag;
        int shown;
    } cases[] = {
        {4, false, 1}, {5, false, 1}, {3, false, 1}, {9, false, 9}, {-7, false, 1}, {10, false, 10},
        {2, true, 2},  {12, true, 4}, {4, true, 4},  {1000000, true, 4},
    };
    int row = 0;
    for (const auto& c : cases)
    {
        const wxString name = wxString::Format("v%d", row++);
        auto* property = new ktInputVarPGProperty(name, name, ktExportVariableSettings(name, "", c.stored, true, false),
                                                  0, c.mayDrag);
        grid->Append(property);
        EXPECT_EQ(property->GetUIType(), c.shown) << c.stored << (c.mayDrag ? " list B" : " list A");
    }
    for (const int stored : {5, 6, 1, 12})
    {
        const wxString name = wxString::Format("f%d", stored);
        auto* property = new ktInputFunctionPGProperty(name, name, ktExportVariableSettings(name, "", stored, true, false), 0);
        grid->Append(property);
        EXPECT_EQ(property->GetUIType(), stored == 6 ? 6 : 5) << stored;
    }
    auto* unsupported = new ktOutputPGProperty("u", "u", 11, true, false);
    grid->Append(unsupported);
    EXPECT_FALSE(unsupported->IsEnabled());
    EXPECT_EQ(unsupported->GetValueAsString(), "Unsupported expression");
    EXPECT_EQ(unsupported->GetChildCount(), 0u);
    auto* plain = new ktOutputPGProperty("p", "p", 11, true, true);
    grid->Append(plain);
    EXPECT_EQ(plain->GetChildCount(), 2u) << "no UI Type without choices";
    EXPECT_EQ(plain->GetUIType(), ktExportUIType::kNone);
    window->Destroy();
}

TEST(ExportRows, FindOutputSettingsCopiesAStoredRecord)
{
    ktAppletSettings settings;
    settings.SetOutputSettings(ktExportVariableSettings("d1", "Distance", 11, true, false));
    ktExportVariableSettings found("before", "kept", 2, false, false);
    EXPECT_FALSE(settings.FindOutputSettings("nothing", found));
    EXPECT_EQ(found.name, "before");
    EXPECT_EQ(found.label, "kept");
    EXPECT_TRUE(settings.FindOutputSettings("d1", found));
    EXPECT_EQ(found.name, "d1");
    EXPECT_EQ(found.label, "Distance");
    EXPECT_TRUE(found.shown);
}
} // namespace file_ktExportDialogTest
