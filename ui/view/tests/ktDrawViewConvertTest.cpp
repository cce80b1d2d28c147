// The conversions are offered for one selected item that has a twin of the other kind, in the
// menus and in the view's context menu; Assign Variables shows every variable with its value,
// sorted, and takes back what the user left there, however the dialog closed.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktValue.h"
#include "document/model/ktVariable.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableArray.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/UserFunctionBuilding.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxXmlResourceEx.h"

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace file_ktDrawViewConvertTest
{
using view_document_testing::ViewDocumentTest;
using namespace algebra_building;

ktValue Scalar(const SymScalar& value)
{
    return ktValue(SymExpression(value), 0);
}

// Answers the dialog as the test's user does, without a modal loop.
class AnsweringRunner : public ktModalRunner
{
public:
    explicit AnsweringRunner(std::function<int(wxDialog&)> answer) : answer_(std::move(answer))
    {
        previous_ = SetModalRunner(this);
    }
    ~AnsweringRunner() override { SetModalRunner(previous_); }
    int Run(wxDialog& dialog) override
    {
        ++runs;
        return answer_(dialog);
    }
    int runs = 0;

private:
    std::function<int(wxDialog&)> answer_;
    ktModalRunner* previous_ = nullptr;
};

wxPropertyGrid* GridOf(wxDialog& dialog)
{
    return dynamic_cast<wxPropertyGrid*>(dialog.FindWindow("wxPropertyGrid"));
}

// The rows' labels from top to bottom.
std::vector<std::string> Rows(wxPropertyGrid& grid)
{
    std::vector<std::string> rows;
    for (wxPropertyGridIterator it = grid.GetIterator(); !it.AtEnd(); ++it)
        rows.push_back((*it)->GetLabel().ToStdString());
    return rows;
}

double ValueOf(const VariableArray& variables, const std::wstring& name)
{
    for (int i = 0; i < variables.Count(); ++i)
        if (variables.GetName(i).AsString() == name)
        {
            KRReal value(0.0);
            variables.GetValue(i, value);
            return value.value;
        }
    return -1;
}

class ConvertTest : public ViewDocumentTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(NewView(), nullptr);
        a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        b = document->AddPoint(s_point(3, 4), KRReal(0.0)).lock();
        c = document->AddPoint(s_point(6, 0), KRReal(0.0)).lock();
        ASSERT_TRUE(a && b && c);
        symbolic = document->AddDistanceMeasure(a, b, ktValueMode::Symbolic, nullptr, nullptr, true).lock();
        real = document->AddDistanceMeasure(b, c, ktValueMode::Real, nullptr, nullptr, true).lock();
        constraint = document->AddDistanceConstraint(a, c, Scalar(Real(6))).lock();
        ASSERT_TRUE(symbolic && real && constraint);
        document->UpdateSymbolicResults(true);
    }

    void SelectOnly(const std::vector<std::shared_ptr<ktItem>>& items)
    {
        document->SetSelection(std::vector<std::weak_ptr<ktItem>>(items.begin(), items.end()), true, true);
    }

    bool Enabled(const char* command)
    {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
        EXPECT_TRUE(event.GetSetEnabled()) << command;
        return event.GetEnabled();
    }

    std::shared_ptr<ktItem> a, b, c, symbolic, real, constraint;
};

TEST_F(ConvertTest, EachConversionIsOfferedForOneItemItCanConvert)
{
    const char* const commands[] = {"EDIT_CONVERT_REAL_TO_SYMBOLIC", "EDIT_CONVERT_SYMBOLIC_TO_REAL",
                                    "EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT",
                                    "EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT"};
    struct Case
    {
        const char* name;
        std::vector<std::shared_ptr<ktItem>> selection;
        int documentKind;
        bool enabled[4];
    };
    const Case cases[] = {
        {"a symbolic distance measurement", {symbolic}, 0, {false, true, true, false}},
        {"the same in a graph document", {symbolic}, 1, {false, true, false, false}},
        {"a real distance measurement", {real}, 0, {true, false, false, false}},
        {"a valued distance constraint", {constraint}, 0, {false, false, false, true}},
        {"a point", {a}, 0, {false, false, false, false}},
        {"two measurements", {symbolic, real}, 0, {false, false, false, false}},
        {"nothing", {}, 0, {false, false, false, false}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        document->documentKind = k.documentKind;
        SelectOnly(k.selection);
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(Enabled(commands[n]), k.enabled[n]) << commands[n];
    }
    document->documentKind = 0;
}

// Sent from the menu, each conversion swaps the selected item for its twin in one step.
TEST_F(ConvertTest, TheCommandsConvertTheSelectedItem)
{
    const auto send = [&](const char* command) {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
    };
    const std::size_t steps = History();
    SelectOnly({real});
    send("EDIT_CONVERT_REAL_TO_SYMBOLIC");
    EXPECT_EQ(History(), steps + 1);
    int symbolicDistances = 0;
    bool realKept = false;
    for (const std::weak_ptr<ktItem>& item : Items())
    {
        const auto held = item.lock();
        realKept = realKept || held == real;
        if (held && held != symbolic && held->HasSymbolicResult())
            ++symbolicDistances;
    }
    EXPECT_FALSE(realKept);
    EXPECT_EQ(symbolicDistances, 1) << "the real measurement's symbolic twin";
}

class ConvertMenuTest : public ConvertTest
{
protected:
    void SetUp() override
    {
        ConvertTest::SetUp();
        wxXmlResourceEx::Get()->InitAllHandlers();
        ASSERT_TRUE(wxXmlResourceEx::Get()->Load(PLIMSY_RESOURCE_DIR "/kt_context_menu_convert.xrc"));
    }
    void TearDown() override { wxXmlResourceEx::Get()->Unload(PLIMSY_RESOURCE_DIR "/kt_context_menu_convert.xrc"); }

    // The context menu's tail as the view's layouts have it.
    static void Fill(wxMenu& menu)
    {
        menu.Append(wxXmlResource::GetXRCID("EDIT_CUT"), "Cut");
        menu.AppendSeparator();
        menu.Append(wxXmlResource::GetXRCID("EDIT_PROPERTIES"), "Properties");
    }

    // Each entry's identifier, a separator as 0.
    static std::vector<int> Entries(wxMenu& menu)
    {
        std::vector<int> ids;
        for (const wxMenuItem* item : menu.GetMenuItems())
            ids.push_back(item->IsSeparator() ? 0 : item->GetId());
        return ids;
    }
};

TEST_F(ConvertMenuTest, TheContextMenuGetsTheConversionsAboveTheSeparatorBeforeProperties)
{
    const int cut = wxXmlResource::GetXRCID("EDIT_CUT");
    const int properties = wxXmlResource::GetXRCID("EDIT_PROPERTIES");
    const auto id = [](const char* command) { return wxXmlResource::GetXRCID(command); };
    struct Case
    {
        const char* name;
        std::vector<std::shared_ptr<ktItem>> selection;
        int documentKind;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {"a symbolic measurement: symbolic/real first, then measurement/constraint",
         {symbolic},
         0,
         {cut, 0, id("EDIT_CONVERT_SYMBOLIC_TO_REAL"), id("EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT"), 0, properties}},
        {"the same in a graph document", {symbolic}, 1, {cut, 0, id("EDIT_CONVERT_SYMBOLIC_TO_REAL"), 0, properties}},
        {"a real measurement", {real}, 0, {cut, 0, id("EDIT_CONVERT_REAL_TO_SYMBOLIC"), 0, properties}},
        {"a valued constraint", {constraint}, 0, {cut, 0, id("EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT"), 0, properties}},
        {"two items", {symbolic, real}, 0, {cut, 0, properties}},
        {"a point", {a}, 0, {cut, 0, properties}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        document->documentKind = k.documentKind;
        SelectOnly(k.selection);
        wxMenu menu;
        Fill(menu);
        EXPECT_FALSE(view->AddConvertEntries(&menu));
        EXPECT_EQ(Entries(menu), k.entries);
    }
    document->documentKind = 0;

    // The copies carry the layout's text and help.
    SelectOnly({real});
    wxMenu menu;
    Fill(menu);
    view->AddConvertEntries(&menu);
    const wxMenuItem* entry = menu.FindItemByPosition(2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetItemLabelText(), "Convert to Symbolic");
    EXPECT_FALSE(entry->GetHelp().empty());
}

// The user's answer: b typed as 3, then the dialog closed as asked.
TEST_F(ConvertTest, AssignVariablesTakesTheValuesShownHoweverTheDialogCloses)
{
    for (const int button : {wxID_OK, wxID_CANCEL})
    {
        SCOPED_TRACE(button == wxID_OK ? "OK" : "close box");
        VariableArray variables;
        variables.Resize(2);
        // Not in order of their names: the grid sorts them.
        variables.SetVariable(0, SymScalar(std::wstring(L"b"), KRReal(2.0), false));
        variables.SetVariable(1, SymScalar(std::wstring(L"a"), KRReal(1.0), false));
        std::vector<std::string> rows;
        std::vector<double> shown;
        wxString title, prompt;
        AnsweringRunner runner([&](wxDialog& dialog) -> int {
            title = dialog.GetTitle();
            if (auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow("staticText")))
                prompt = text->GetLabel();
            wxPropertyGrid* grid = GridOf(dialog);
            if (!grid)
                return wxID_CANCEL;
            rows = Rows(*grid);
            for (const char* name : {"a", "b"})
                shown.push_back(grid->GetPropertyValueAsDouble(name));
            grid->SetPropertyValue("b", 3.0);
            return button;
        });
        EXPECT_TRUE(view->AssignVariables(variables));
        EXPECT_EQ(runner.runs, 1);
        EXPECT_EQ(title, "Assign Variables");
        EXPECT_EQ(prompt, "Please assign a real value to each variable");
        EXPECT_EQ(rows, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(shown, (std::vector<double>{1.0, 2.0}));
        EXPECT_EQ(ValueOf(variables, L"a"), 1.0);
        EXPECT_EQ(ValueOf(variables, L"b"), 3.0);
    }
}

TEST_F(ConvertTest, AssignVariablesShowsNothingWithoutVariables)
{
    AnsweringRunner runner([](wxDialog&) { return wxID_OK; });
    VariableArray none;
    EXPECT_TRUE(view->AssignVariables(none));
    EXPECT_EQ(runner.runs, 0);
}

// The values the user assigns reach the figure, and a user function nothing uses is still
// there afterwards: handing the variables over must not empty the engine's functions.
TEST_F(ConvertTest, AssignedValuesReachTheDocumentAndItsFunctionsSurvive)
{
    ASSERT_FALSE(document->AddDistanceConstraint(b, c, Scalar(Var(L"d", 5.0))).expired());
    FunctionArray functions;
    functions.Resize(1);
    functions.SetFunction(0, UserFunction(L"f", Pow(Var(L"t"), Int(2)), Var(L"t")));
    document->SetFunctions(functions);
    const auto functionNames = [&] {
        FunctionArray now;
        document->GetEngineFunctions(now);
        std::vector<std::wstring> names;
        for (int i = 0; i < now.Count(); ++i)
            names.push_back(now.GetName(i).AsString());
        return names;
    };
    ASSERT_EQ(functionNames(), (std::vector<std::wstring>{L"f"}));

    VariableArray variables;
    document->GetEngineVariables(variables);
    ASSERT_EQ(ValueOf(variables, L"d"), 5.0);
    AnsweringRunner runner([](wxDialog& dialog) {
        if (wxPropertyGrid* grid = GridOf(dialog))
            grid->SetPropertyValue("d", 7.0);
        return wxID_OK;
    });
    ASSERT_TRUE(view->AssignVariables(variables));
    document->SetVariables(variables);

    VariableArray after;
    document->GetEngineVariables(after);
    EXPECT_NEAR(ValueOf(after, L"d"), 7.0, 1e-12);
    // The figure follows: B and C stand 7 apart now.
    const s_point pb = b->GetEngineObject()->point();
    const s_point pc = c->GetEngineObject()->point();
    EXPECT_NEAR(std::hypot(pb.x.value - pc.x.value, pb.y.value - pc.y.value), 7.0, 1e-6);
    EXPECT_EQ(functionNames(), (std::vector<std::wstring>{L"f"}));
}
} // namespace file_ktDrawViewConvertTest
