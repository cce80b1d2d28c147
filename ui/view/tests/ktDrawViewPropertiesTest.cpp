// The symbol and formula-operation commands reaching the current mode; the display properties
// of the selection, or of the background and grids, edited through one dialog as one undo
// step; the details editor of a single box; the preferences restyling every text item. The
// dialogs are answered by a registered runner as a user would answer them.

#include "ViewDocumentFixture.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItemCodes.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "engine/core/SymExpression.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/rendering/ktBoxEditors.h"
#include "ui/rendering/ktSpringDamperActuatorDialog.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/toolkit/wxRichTextXMLHandlerEx.h"
#include "ui/view/ktEditDetailsVisitors.h"
#include "ui/view/ktPropertiesDialogs.h"

#include <wx/app.h>
#include <wx/fontenum.h>
#include <wx/propgrid/propgrid.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sstream.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <string>
#include <vector>

namespace file_ktDrawViewPropertiesTest
{
using view_document_testing::ViewDocumentTest;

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

// A mode that keeps what the view hands it: the character events and the operations.
class KeepingMode : public ktDrawView::Mode
{
public:
    explicit KeepingMode(int kind) : kind_(kind) {}
    int GetKind() override { return kind_; }
    void OnChar(wxKeyEvent& event) override { keys.push_back({event.GetKeyCode(), event.GetUnicodeKey()}); }
    void OnOperation(wxCommandEvent& event) override { operations.push_back(event.GetId()); }

    struct Key
    {
        int code;
        int character;
    };
    std::vector<Key> keys;
    std::vector<int> operations;

private:
    int kind_;
};

// A symbolic measurement whose result counts its computations.
class CountedMeasure : public ktDistanceMeasure
{
public:
    using ktDistanceMeasure::ktDistanceMeasure;
    void ComputeExpression(ktValue& value, Corvane*, bool& success) override
    {
        ++computed;
        success = true;
        value = ktValue(SymExpression(algebra_building::Var(L"a") + algebra_building::Var(L"b")), 0);
    }
    int computed = 0;
};

// The base style of a stored rich text.
wxRichTextAttr BasicStyle(const wxString& stored)
{
    wxRichTextBuffer buffer;
    wxRichTextXMLHandlerEx handler;
    wxStringInputStream in(stored);
    if (!handler.LoadFile(&buffer, in))
        return wxRichTextAttr();
    return buffer.GetBasicStyle();
}

// The document file format as start-up registers it for undo steps, in place of the
// fixture's stand-in, so that an undo brings the figure back as it was.
class RealSnapshots
{
public:
    RealSnapshots() : previous_(GetSnapshotIO())
    {
        // The stored expressions are read back through the MathML readers, as start-up installs them.
        InstallXMLDOMReader();
        RegisterSnapshotIO(&io_);
    }
    ~RealSnapshots() { RegisterSnapshotIO(previous_); }

private:
    ktDocIO io_;
    ktDocSnapshotIO* previous_;
};

class PropertiesCommandsTest : public ViewDocumentTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NewView());
        Settle();
    }

    // The figure resolved and the history begun afresh at its state: an undo of the next step
    // comes back here.
    void Settle()
    {
        document->ResolveConstraints();
        document->ClearUndoHistory();
        ktDocEditGuard start(document, "Start");
    }
    // The steps recorded after the state Settle kept.
    std::size_t Steps() const { return History() > 0 ? History() - 1 : 0; }

    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    std::shared_ptr<ktText> AddText(double x, const wxString& html)
    {
        std::weak_ptr<ktItem> made;
        document->AddText(made, wxRealRect(x, 10, 40, 20));
        const auto text = std::dynamic_pointer_cast<ktText>(made.lock());
        // As the text tool hands its HTML over: converted to rich text once.
        if (text)
            text->SetHTML(html);
        return text;
    }

    void Select(std::initializer_list<std::shared_ptr<ktItem>> items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
    }

    void Command(const char* command)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
    }

    // Whether the entry's rule enabled (and checked) it.
    bool Enabled(const char* command, bool* checked = nullptr)
    {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
        if (checked)
            *checked = event.GetSetChecked() && event.GetChecked();
        return event.GetSetEnabled() && event.GetEnabled();
    }

    std::string LastStepName() const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName().ToStdString() : std::string();
    }

    RealSnapshots realSnapshots;
};

// --- symbols and operations ---

TEST_F(PropertiesCommandsTest, SymbolsReachTheEditedFormulaAsCharacterEvents)
{
    const auto mode = std::make_shared<KeepingMode>(ktDrawView::LabelEditKind);
    view->PushMode(mode);
    struct Case
    {
        const char* command;
        int character;
    };
    // The characters of the Greek block and the signs, as the Unicode charts give them.
    const Case cases[] = {
        {"SYMBOL_LC_PI", 0x03C0},  {"SYMBOL_UC_DELTA", 0x0394}, {"SYMBOL_TRIANGLE", 0x0394},
        {"SYMBOL_LC_SIGMA", 0x03C3}, {"SYMBOL_DEGREES", 0x00B0}, {"SYMBOL_NOT_EQUAL", 0x2260},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        mode->keys.clear();
        Command(c.command);
        ASSERT_EQ(mode->keys.size(), 1u);
        EXPECT_EQ(mode->keys[0].code, 0);
        EXPECT_EQ(mode->keys[0].character, c.character);
    }
    // An identifier without a character still reaches the mode, with character 0.
    mode->keys.clear();
    wxCommandEvent stray(wxEVT_MENU, wxXmlResource::GetXRCID("EDIT_DETAILS"));
    view->OnSymbolCommand(stray);
    ASSERT_EQ(mode->keys.size(), 1u);
    EXPECT_EQ(mode->keys[0].character, 0);
}

TEST_F(PropertiesCommandsTest, OperationsReachTheModeUnchangedAndTheSelectionModeIgnoresSymbols)
{
    const auto mode = std::make_shared<KeepingMode>(ktDrawView::SymbolicEditKind);
    view->PushMode(mode);
    Command("OPERATION_SQRT");
    Command("OPERATION_SUPERSCRIPT");
    EXPECT_EQ(mode->operations, (std::vector<int>{wxXmlResource::GetXRCID("OPERATION_SQRT"),
                                                  wxXmlResource::GetXRCID("OPERATION_SUPERSCRIPT")}));
    view->ReturnToSelectMode();
    ASSERT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    ASSERT_TRUE(AddPoint(1, 1));
    Settle();
    document->Modify(false);
    const std::size_t items = Items().size();
    Command("SYMBOL_LC_PI");
    Command("OPERATION_SQRT");
    EXPECT_EQ(Items().size(), items);
    EXPECT_EQ(Steps(), 0u);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(PropertiesCommandsTest, TheShowToolIsCheckedExactlyWhileItsModeIsCurrent)
{
    for (const int kind : {0, 21, 22, 23})
    {
        SCOPED_TRACE(kind);
        view->PushMode(std::make_shared<KeepingMode>(kind));
        bool checked = true;
        EXPECT_TRUE(Enabled("VIEW_TOGGLE_SHOW", &checked));
        EXPECT_EQ(checked, kind == 22);
        view->PopMode();
    }
}

// --- display properties ---

TEST_F(PropertiesCommandsTest, NothingSelectedEditsTheBackgroundAndBothGridsInOneDialog)
{
    Settle();
    document->Modify(false);
    AnsweringRunner cancel([](wxDialog&) { return int(wxID_CANCEL); });
    const wxColour before = view->GetBackgroundRecord().GetFillColour(DisplayKind::Background);
    Command("EDIT_PROPERTIES");
    EXPECT_EQ(cancel.runs, 1);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Steps(), 0u);
    EXPECT_EQ(view->GetBackgroundRecord().GetFillColour(DisplayKind::Background), before);

    std::vector<int> kinds;
    AnsweringRunner ok([&kinds](wxDialog& dialog) {
        auto& properties = dynamic_cast<ktDisplayPropertiesDialog&>(dialog);
        for (int page = 0; page < properties.GetPageCount(); ++page)
            kinds.push_back(properties.GetPageKind(page));
        EXPECT_FALSE(properties.EditedResultSettings().has_value());
        properties.EditedRecord(0).SetFillColour(wxColour(250, 240, 200));
        properties.EditedRecord(1).SetLineColour(wxColour(0, 0, 200));
        properties.EditedRecord(2).SetLineColour(wxColour(0, 200, 0));
        return int(wxID_OK);
    });
    Command("EDIT_PROPERTIES");
    EXPECT_EQ(kinds, (std::vector<int>{36, 9, 10}));
    EXPECT_EQ(view->GetBackgroundRecord().GetFillColour(DisplayKind::Background), wxColour(250, 240, 200));
    EXPECT_EQ(view->GetMajorGridRecord().GetLineColour(DisplayKind::MajorGrid), wxColour(0, 0, 200));
    EXPECT_EQ(view->GetMinorGridRecord().GetLineColour(DisplayKind::MinorGrid), wxColour(0, 200, 0));
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(view->IsGridTileStale());
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(LastStepName(), "Set Properties");
}

TEST_F(PropertiesCommandsTest, ThreeSegmentsTakeOneDialogsRecordAsOneUndoStep)
{
    const auto p = AddPoint(0, 0), q = AddPoint(1, 0), r = AddPoint(1, 1);
    const auto pq = document->AddLineSegment(p, q).lock();
    const auto qr = document->AddLineSegment(q, r).lock();
    const auto rp = document->AddLineSegment(r, p).lock();
    Settle();
    const wxColour original = pq->GetDisplayProperties().GetLineColour(pq->GetDisplayKind());
    Select({pq, qr, rp});
    EXPECT_TRUE(Enabled("EDIT_PROPERTIES"));
    const wxColour red(220, 0, 0);
    AnsweringRunner runner([&red](wxDialog& dialog) {
        auto& properties = dynamic_cast<ktDisplayPropertiesDialog&>(dialog);
        EXPECT_EQ(properties.GetPageCount(), 1);
        EXPECT_NE(properties.GetPageMask(0) & DisplayFlag::LineColour, 0u);
        properties.EditedRecord(0).SetLineColour(red);
        return int(wxID_OK);
    });
    Command("EDIT_PROPERTIES");
    EXPECT_EQ(runner.runs, 1);
    for (const auto& segment : {pq, qr, rp})
        EXPECT_EQ(segment->GetDisplayProperties().GetLineColour(segment->GetDisplayKind()), red);
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(LastStepName(), "Set Properties");

    document->GetCommandProcessor()->Undo();
    for (const std::weak_ptr<ktItem>& item : Items())
        if (const auto held = item.lock(); held && held->GetDisplayKind() == pq->GetDisplayKind())
        {
            EXPECT_EQ(held->GetDisplayProperties().GetLineColour(held->GetDisplayKind()), original);
        }
}

TEST_F(PropertiesCommandsTest, TheEntryNeedsOneDisplayKindAndACancelRecordsNothing)
{
    const auto p = AddPoint(0, 0), q = AddPoint(1, 0);
    const auto pq = document->AddLineSegment(p, q).lock();
    Settle();
    document->ClearSelection();
    EXPECT_TRUE(Enabled("EDIT_PROPERTIES"));
    Select({p, q});
    EXPECT_TRUE(Enabled("EDIT_PROPERTIES"));
    Select({p, pq});
    EXPECT_FALSE(Enabled("EDIT_PROPERTIES"));

    Select({pq});
    AnsweringRunner runner([](wxDialog& dialog) {
        dynamic_cast<ktDisplayPropertiesDialog&>(dialog).EditedRecord(0).SetLineColour(*wxBLUE);
        return int(wxID_CANCEL);
    });
    Command("EDIT_PROPERTIES");
    EXPECT_EQ(runner.runs, 1);
    EXPECT_NE(pq->GetDisplayProperties().GetLineColour(pq->GetDisplayKind()), *wxBLUE);
    EXPECT_EQ(Steps(), 0u);
}

// Each plot and table box has a dialog of its own; an ordinary item's dialog cancelled stops
// the command there, and the boxes edited before it stay edited, in the one step.
TEST_F(PropertiesCommandsTest, BoxesTakeTheirOwnDialogsAndKeepTheirEditsWhenALaterDialogIsCancelled)
{
    std::weak_ptr<ktItem> madePlot, madeTable;
    document->AddPlotBox(madePlot, wxRealRect(10, 10, 60, 40), std::make_shared<ktPlotData>());
    document->AddTableBox(madeTable, wxRealRect(80, 10, 60, 40), std::make_shared<ktTableData>());
    const auto plot = std::dynamic_pointer_cast<ktPlotBox>(madePlot.lock());
    const auto table = std::dynamic_pointer_cast<ktTableBox>(madeTable.lock());
    const auto text = AddText(150, "<html><p>note</p></html>");
    ASSERT_TRUE(plot && table && text);
    Settle();
    std::vector<wxString> titles;
    AnsweringRunner runner([&titles](wxDialog& dialog) {
        titles.push_back(dialog.GetTitle());
        if (auto* p = dynamic_cast<ktPlotPropertiesDialog*>(&dialog))
        {
            p->GetPlot()->properties.title = "Heights";
            return int(wxID_OK);
        }
        if (auto* t = dynamic_cast<ktTablePropertiesDialog*>(&dialog))
        {
            t->GetTable()->properties.title = "Runs";
            return int(wxID_OK);
        }
        return int(wxID_CANCEL);
    });
    Select({plot, table, text});
    const auto textRecord = text->GetDisplayProperties();
    Command("EDIT_PROPERTIES");
    // "Plot of " with no results is the empty plot's caption; "Table" the untitled table's.
    EXPECT_EQ(titles, (std::vector<wxString>{"Properties of Plot of ", "Properties of Table", ""}));
    EXPECT_EQ(plot->GetPlot()->properties.title, "Heights");
    EXPECT_EQ(plot->GetDisplayProperties().GetPlotProperties(DisplayKind::Plots).title, "Heights");
    EXPECT_EQ(table->GetVisualOutputData()->properties.title, "Runs");
    EXPECT_EQ(table->GetDisplayProperties().GetTableProperties(DisplayKind::Table).title, "Runs");
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(LastStepName(), "Set Properties");
}

TEST_F(PropertiesCommandsTest, RenamingAResultInTheDialogRefreshesTheSymbolicResults)
{
    ControllableRefinement refine;
    ktResultSettings settings;
    settings.name = KRName(L"d");
    const auto measure = std::make_shared<CountedMeasure>(
        ktMeasurementArguments{document->GetResultManager(), document->GetBackgroundHandler(), settings},
        std::initializer_list<std::weak_ptr<ktItem>>{}, ktValueMode::Symbolic);
    document->GetItemSet()->Add(measure);
    struct Case
    {
        const char* what;
        std::wstring name;
        bool refreshed;
    };
    for (const Case& c : {Case{"same name", L"d", false}, Case{"new name", L"e", true}})
    {
        SCOPED_TRACE(c.what);
        Select({std::static_pointer_cast<ktItem>(measure)});
        const int before = measure->computed;
        AnsweringRunner runner([&c](wxDialog& dialog) {
            auto& properties = dynamic_cast<ktDisplayPropertiesDialog&>(dialog);
            EXPECT_EQ(properties.GetFlags(), ktDisplayPropertiesDialog::kShowResultSettings);
            if (!properties.EditedResultSettings())
                return int(wxID_CANCEL);
            properties.EditedResultSettings()->name = KRName(c.name);
            return int(wxID_OK);
        });
        Command("EDIT_PROPERTIES");
        ASSERT_EQ(runner.runs, 1);
        ktResultSettings now;
        ASSERT_TRUE(measure->GetResultSettings(now));
        EXPECT_EQ(now.name.AsString(), c.name);
        EXPECT_EQ(measure->computed > before, c.refreshed);
    }
}

// --- details ---

TEST_F(PropertiesCommandsTest, DetailsOpenTheEditorOfASingleTextOnly)
{
    const auto first = AddText(10, "<html><p>one</p></html>");
    const auto second = AddText(60, "<html><p>two</p></html>");
    const auto point = AddPoint(0, 0);
    ASSERT_TRUE(first && second && point);
    std::vector<std::string> shown;
    AnsweringRunner runner([&shown](wxDialog& dialog) {
        shown.push_back(dynamic_cast<ktTextEditor*>(&dialog) ? "text" : "other");
        return int(wxID_CANCEL);
    });
    struct Case
    {
        const char* what;
        std::vector<std::shared_ptr<ktItem>> selected;
        bool enabled;
    };
    const Case cases[] = {
        {"one text", {first}, true},
        {"two texts", {first, second}, false},
        {"one point", {point}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        document->ClearSelection();
        for (const auto& item : c.selected)
            item->SetSelected(true);
        shown.clear();
        EXPECT_EQ(Enabled("EDIT_DETAILS"), c.enabled);
        Command("EDIT_DETAILS");
        EXPECT_EQ(shown, c.enabled ? std::vector<std::string>{"text"} : std::vector<std::string>{});
    }
}

TEST_F(PropertiesCommandsTest, AGoneItemInTheSelectionIsSkippedByTheVisit)
{
    auto text = std::make_shared<ktText>(0, 0, 10, 10, KRGObject());
    const std::weak_ptr<ktItem> gone = text;
    text.reset();
    const auto kept = AddText(10, "<html><p>kept</p></html>");
    ktDrawView::EditDetailsVisitor visitor;
    VisitItemRefs({gone, kept}, visitor);
    EXPECT_EQ(visitor.count, 1);
    EXPECT_EQ(visitor.found.textItem.lock(), kept);
}

// --- preferences ---

TEST_F(PropertiesCommandsTest, ANewDefaultTextColourRestylesEveryText)
{
    const auto plain = AddText(10, "<html><p>plain</p></html>");
    const auto styled = AddText(60, "<html><p>styled</p></html>");
    ASSERT_TRUE(plain && styled);
    // One text was given a colour of its own, never the default one.
    styled->RestyleText(wxFont(), wxColour(200, 100, 0));
    ASSERT_EQ(BasicStyle(styled->text).GetTextColour(), wxColour(200, 100, 0));
    const wxColour green(0, 160, 0);
    AnsweringRunner runner([&green](wxDialog& dialog) {
        auto& settings = dynamic_cast<ktSettingsDialog&>(dialog);
        settings.EditedDefaults(DisplayKind::Text).SetTextColour(green);
        return int(wxID_OK);
    });
    Command("EDIT_SETTINGS");
    EXPECT_EQ(runner.runs, 1);
    EXPECT_EQ(GetDefaultDisplayProperties(DisplayKind::Text)->GetTextColour(DisplayKind::Text), green);
    for (const auto& text : {plain, styled})
        EXPECT_EQ(BasicStyle(text->text).GetTextColour(), green);
}

TEST_F(PropertiesCommandsTest, CancelledPreferencesChangeNothingAndTheLevelIsTaken)
{
    const auto text = AddText(10, "<html><p>kept</p></html>");
    const wxString stored = text->text;
    const int level = ktDoc::GetMaxDiagramResultWeightLevel();
    AnsweringRunner cancel([](wxDialog& dialog) {
        auto& settings = dynamic_cast<ktSettingsDialog&>(dialog);
        settings.EditedDefaults(DisplayKind::Text).SetTextColour(*wxRED);
        settings.SetResultSizeLevel(1);
        return int(wxID_CANCEL);
    });
    Command("EDIT_SETTINGS");
    EXPECT_EQ(text->text, stored);
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), level);

    const int chosen = level == 2 ? 3 : 2;
    int offered = -1;
    AnsweringRunner ok([&offered, chosen](wxDialog& dialog) {
        auto& settings = dynamic_cast<ktSettingsDialog&>(dialog);
        offered = settings.GetResultSizeLevel();
        settings.SetResultSizeLevel(chosen);
        // A level outside 0 to 6 is not taken.
        settings.SetResultSizeLevel(9);
        return int(wxID_OK);
    });
    Command("EDIT_SETTINGS");
    EXPECT_EQ(offered, level);
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), chosen);
    document->SetMaxDiagramResultWeight(level);
}
// A stored face that is not installed comes back from the settings as a font that loses its
// size and weight: the texts keep their font then, and still take the colour.
TEST_F(PropertiesCommandsTest, OnlyAFontOfAnInstalledFaceRestylesTheTexts)
{
    const wxArrayString faces = wxFontEnumerator::GetFacenames();
    ASSERT_FALSE(faces.empty());
    struct Case
    {
        const char* what;
        wxString face;
        bool applied;
    };
    const Case cases[] = {
        {"an installed face", faces[0], true},
        {"a face not installed", "No Such Face Installed", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto text = AddText(10, "<html><p>words</p></html>");
        ASSERT_TRUE(text);
        const wxString before = BasicStyle(text->text).GetFontFaceName();
        AnsweringRunner runner([&c](wxDialog& dialog) {
            auto& settings = dynamic_cast<ktSettingsDialog&>(dialog);
            settings.EditedDefaults(DisplayKind::Text).SetTextFont(wxFont(wxFontInfo(19).FaceName(c.face)));
            settings.EditedDefaults(DisplayKind::Text).SetTextColour(wxColour(0, 0, 150));
            return int(wxID_OK);
        });
        Command("EDIT_SETTINGS");
        const wxRichTextAttr style = BasicStyle(text->text);
        EXPECT_EQ(style.GetTextColour(), wxColour(0, 0, 150));
        if (c.applied)
        {
            EXPECT_EQ(style.GetFontFaceName(), c.face);
            EXPECT_EQ(style.GetFontSize(), 19);
        }
        else
            EXPECT_EQ(style.GetFontFaceName(), before);
    }
}
// The dialogs shown for real, driven from inside their modal loop as a user's edits reach
// them; the loop then ends with the answer given.
int ShowAndAnswer(wxDialog& dialog, std::function<void(wxDialog&)> edit, int answer)
{
    wxTheApp->CallAfter([&dialog, edit, answer] {
        edit(dialog);
        dialog.EndModal(answer);
    });
    return dialog.ShowModal();
}

TEST_F(PropertiesCommandsTest, ThePropertiesDialogShownForRealWritesBackWhatTheUserChangedAsOneStep)
{
    const auto p = AddPoint(0, 0), q = AddPoint(1, 0);
    const auto pq = document->AddLineSegment(p, q).lock();
    Settle();
    Select({pq});
    const ktDisplayKind kind = pq->GetDisplayKind();
    const bool colourSet = pq->GetDisplayProperties().IsSet(DisplayFlag::LineColour);
    AnsweringRunner runner([](wxDialog& dialog) {
        wxTheApp->CallAfter([&dialog] {
            auto* grid = dynamic_cast<wxPropertyGrid*>(dialog.FindWindow("properties"));
            EXPECT_NE(grid, nullptr);
            if (grid)
                grid->SetPropertyValue("0.line width", 5L);
            dialog.EndModal(wxID_OK);
        });
        return dialog.ShowModal();
    });
    Command("EDIT_PROPERTIES");
    EXPECT_EQ(runner.runs, 1);
    EXPECT_EQ(pq->GetDisplayProperties().GetLineWidth(kind), 5);
    // What the user left alone still follows the defaults.
    EXPECT_EQ(pq->GetDisplayProperties().IsSet(DisplayFlag::LineColour), colourSet);
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(LastStepName(), "Set Properties");

    // Cancelled, nothing changes and no step is recorded.
    AnsweringRunner cancelling([](wxDialog& dialog) {
        wxTheApp->CallAfter([&dialog] {
            if (auto* grid = dynamic_cast<wxPropertyGrid*>(dialog.FindWindow("properties")))
                grid->SetPropertyValue("0.line width", 9L);
            dialog.EndModal(wxID_CANCEL);
        });
        return dialog.ShowModal();
    });
    Command("EDIT_PROPERTIES");
    EXPECT_EQ(pq->GetDisplayProperties().GetLineWidth(kind), 5);
    EXPECT_EQ(Steps(), 1u);
}

TEST_F(PropertiesCommandsTest, TheResultSettingsAndThePreferencesAreEditedInTheirGrids)
{
    ktResultSettings settings;
    settings.output = false;
    ktDisplayPropertiesDialog dialog(nullptr, ktDisplayProperties(), DisplayKind::Calculation, DisplayFlag::TextColour,
                                     &settings, ktDisplayPropertiesDialog::kShowResultSettings);
    ShowAndAnswer(
        dialog,
        [](wxDialog& shown) {
            auto* grid = dynamic_cast<wxPropertyGrid*>(shown.FindWindow("properties"));
            ASSERT_NE(grid, nullptr);
            grid->SetPropertyValue("result.output", true);
            grid->SetPropertyValue("result.name", false);
        },
        wxID_OK);
    ASSERT_TRUE(dialog.EditedResultSettings().has_value());
    EXPECT_TRUE(dialog.EditedResultSettings()->ShowInOutput());
    EXPECT_FALSE(dialog.EditedResultSettings()->showName);

    ktSettingsDialog preferences(nullptr, 2);
    ShowAndAnswer(
        preferences,
        [](wxDialog& shown) {
            auto* grid = dynamic_cast<wxPropertyGrid*>(shown.FindWindow("properties"));
            ASSERT_NE(grid, nullptr);
            grid->SetPropertyValue("level", 5L);
        },
        wxID_OK);
    EXPECT_EQ(preferences.GetResultSizeLevel(), 5);
    EXPECT_TRUE(preferences.IsCalculationSettingChanged());
}

TEST_F(PropertiesCommandsTest, TheTextEditorShownForRealGivesWhatWasTypedAsHtml)
{
    for (const int answer : {int(wxID_OK), int(wxID_CANCEL)})
    {
        SCOPED_TRACE(answer == wxID_OK ? "OK" : "Cancel");
        ktTextEditor editor(nullptr, wxID_ANY, wxRealRect(0, 0, 40, 10), wxRect(0, 0, 200, 60), "Edit Text",
                            wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialogBox");
        ASSERT_TRUE(editor.SetContent(wxString(), wxRichTextAttr()));
        ShowAndAnswer(
            editor,
            [](wxDialog& shown) {
                auto* text = dynamic_cast<wxRichTextCtrl*>(shown.FindWindow("text"));
                ASSERT_NE(text, nullptr);
                text->WriteText("Hello <world>");
            },
            answer);
        const wxString html = editor.GetHTML();
        EXPECT_EQ(html.Contains("Hello &lt;world&gt;"), answer == wxID_OK) << html;
        // The controls are taken down after each showing.
        EXPECT_EQ(editor.FindWindow("text"), nullptr);
    }
}

TEST_F(PropertiesCommandsTest, APlotAndATableAskForTheirTitle)
{
    auto plot = std::make_shared<ktPlotData>();
    ktPlotEditDialog plotDialog(document, plot, wxRealRect(), wxDefaultSize, wxID_ANY, "Create Plot", wxDefaultPosition,
                                wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "plotDialog");
    ShowAndAnswer(
        plotDialog,
        [](wxDialog& shown) {
            auto* title = dynamic_cast<wxTextCtrl*>(shown.FindWindow("title"));
            ASSERT_NE(title, nullptr);
            title->SetValue("Heights");
        },
        wxID_OK);
    EXPECT_EQ(plot->properties.title, "Heights");

    auto table = std::make_shared<ktTableData>();
    ktTableEditDialog tableDialog(document, nullptr, table, wxID_ANY, "Create Table", wxDefaultPosition,
                                  wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "EDIT_TABLE_DIALOG");
    ShowAndAnswer(
        tableDialog,
        [](wxDialog& shown) {
            auto* title = dynamic_cast<wxTextCtrl*>(shown.FindWindow("title"));
            ASSERT_NE(title, nullptr);
            title->SetValue("Values");
        },
        wxID_CANCEL);
    EXPECT_EQ(table->properties.title, "");
}

TEST_F(PropertiesCommandsTest, TheSpringDamperActuatorDialogEditsItsValueBlock)
{
    ktSpringDamperActuatorValues values;
    values.SetSpring(algebra_building::Real(1.0), algebra_building::Real(2.0), false);
    values.SetDamper(algebra_building::Real(0.5), false);
    ktSpringDamperActuatorDialog dialog(nullptr, values, "Spring-Damper-Actuator Parameters");
    ShowAndAnswer(
        dialog,
        [](wxDialog& shown) {
            auto* grid = dynamic_cast<wxPropertyGrid*>(shown.FindWindow("values"));
            ASSERT_NE(grid, nullptr);
            grid->SetPropertyValue("spring", true);
            grid->SetPropertyValue("spring constant", wxString("3*2"));
        },
        wxID_OK);
    ktSpringDamperActuatorValues edited;
    dialog.GetValues(edited);
    EXPECT_TRUE(edited.springEnabled);
    EXPECT_FALSE(edited.damperEnabled);
    EXPECT_EQ(dialog.GetEnabledCount(), 1);
    EXPECT_DOUBLE_EQ(edited.springConstant.CachedValue().value, 6.0);
    EXPECT_DOUBLE_EQ(edited.springLength.CachedValue().value, 2.0);
    EXPECT_DOUBLE_EQ(edited.damperCoefficient.CachedValue().value, 0.5);
}
} // namespace file_ktDrawViewPropertiesTest
