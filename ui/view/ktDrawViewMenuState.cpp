// The members of ktDrawView behind the small document commands (drawing order, recalculation,
// hidden items, markup, freeing, conversions, the too-big switch), the rules that enable the
// file, calculation and result-display entries, and the view's answer to changed variables.

#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktVariableContainer.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/view/ktClipboardServices.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktViewFrame.h"

#include <wx/xrc/xmlres.h>

#include <array>
#include <cstring>

namespace file_ktDrawViewMenuState
{
// The codes of ktDoc::Arrange: not the order of the menu.
enum ArrangeCode
{
    ToFront = 0,
    Forward = 1,
    ToBack = 2,
    Backward = 3,
};

// The result-display entries, told apart by identifier in one shared rule.
enum ResultEntry
{
    UseIntermediate,
    UseAssumptions,
    ShowNameEntry,
    ShowIntermediate,
    ShowInOutputEntry,
    ShowOnDiagram,
    TooBig,
    ResultEntryCount,
};

const char* const kResultEntries[ResultEntryCount] = {
    "CALC_USE_IV",  "CALC_USE_ASSUMPTIONS",       "CALC_SHOW_NAME",          "CALC_SHOW_IV",
    "CALC_SHOW_IN_OUTPUT_WINDOW", "CALC_SHOW_ON_DIAGRAM", "CALC_TOO_BIG_FOR_DIAGRAM",
};

// The identifiers are looked up once: the rule runs for every entry at every idle round.
int ResultEntryOf(int id)
{
    static const auto ids = [] {
        std::array<int, ResultEntryCount> made{};
        for (int n = 0; n < ResultEntryCount; ++n)
            made[n] = wxXmlResource::GetXRCID(kResultEntries[n]);
        return made;
    }();
    for (int n = 0; n < ResultEntryCount; ++n)
        if (ids[n] == id)
            return n;
    return -1;
}

struct EntryState
{
    bool enabled;
    bool checked;
};

EntryState ResultEntryState(int entry, const ktResultSettings& s)
{
    const bool symbolic = s.exact;
    switch (entry)
    {
    case UseIntermediate:
        return {symbolic, symbolic && !s.substitute};
    case UseAssumptions:
        return {symbolic, symbolic && s.assumptions};
    case ShowNameEntry:
        return {s.ShowInDiagram() && !s.ShowInOutput(), s.ShowName()};
    case ShowIntermediate:
        return {symbolic && !s.substitute, symbolic && !s.substitute && s.intermediate};
    case ShowInOutputEntry:
        return {true, s.ShowInOutput()};
    case ShowOnDiagram:
        return {!s.tooBig, s.ShowInDiagram()};
    case TooBig:
        return {symbolic, symbolic && s.tooBig};
    default:
        return {false, false};
    }
}

// The single selected item, or none, of the view's document.
std::shared_ptr<ktItem> SingleSelected(ktDoc& document)
{
    return document.GetSingleSelectedItem().lock();
}
} // namespace file_ktDrawViewMenuState

void ktDrawView::AddMenuStateCommands(std::vector<CommandEntry>& list)
{
    struct Row
    {
        const char* command;
        int events;
        CommandHandler handler;
        UpdateRule update;
    };
    const Row rows[] = {
        {"BRING_TO_FRONT", MenuCommand, &ktDrawView::OnBringToFront, nullptr},
        {"BRING_FORWARD", MenuCommand, &ktDrawView::OnBringForward, nullptr},
        {"SEND_BACKWARD", MenuCommand, &ktDrawView::OnSendBackward, nullptr},
        {"SEND_TO_BACK", MenuCommand, &ktDrawView::OnSendToBack, nullptr},
        {"CALC_GO", MenuCommand | ButtonCommand, &ktDrawView::OnRecalculate, &ktDrawView::OnUpdateRecalculate},
        {"CALC_STOP", 0, nullptr, &ktDrawView::OnUpdateStopCalculation},
        {"VIEW_SHOW", MenuCommand, &ktDrawView::OnShowHiddenItems, &ktDrawView::OnUpdateShowHiddenItems},
        {"VIEW_TOGGLE_MARKUP", MenuCommand, &ktDrawView::OnToggleMarkup, nullptr},
        {"EDIT_UNFREE_CONSTRAINT", MenuCommand, &ktDrawView::OnUnfreeConstraint, nullptr},
        {"EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT", MenuCommand, &ktDrawView::OnConvertMeasurementToConstraint,
         &ktDrawView::OnUpdateConvertCommand},
        {"EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT", MenuCommand, &ktDrawView::OnConvertConstraintToMeasurement,
         &ktDrawView::OnUpdateConvertCommand},
        {"EDIT_CONVERT_SYMBOLIC_TO_REAL", MenuCommand, &ktDrawView::OnConvertValueMode,
         &ktDrawView::OnUpdateConvertCommand},
        {"EDIT_CONVERT_REAL_TO_SYMBOLIC", MenuCommand, &ktDrawView::OnConvertValueMode,
         &ktDrawView::OnUpdateConvertCommand},
        {"FILE_LOAD_FIGURE_FROM_DB", 0, nullptr, &ktDrawView::OnUpdateLoadFigure},
        {"FILE_EXPORT_ANIM", 0, nullptr, &ktDrawView::OnUpdateExportAnimation},
        {"MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC", 0, nullptr, &ktDrawView::OnUpdateDifferentialEquations},
        // The result-display entries: menu check items and the tool bar's check boxes.
        {"CALC_USE_IV", MenuCommand | CheckBoxCommand, &ktDrawView::SetOutputSetting<UseIntermediateSetting>,
         &ktDrawView::OnUpdateResultSetting},
        {"CALC_USE_ASSUMPTIONS", MenuCommand | CheckBoxCommand, &ktDrawView::SetOutputSetting<UseAssumptionsSetting>,
         &ktDrawView::OnUpdateResultSetting},
        {"CALC_SHOW_NAME", MenuCommand | CheckBoxCommand, &ktDrawView::SetOutputSetting<ShowNameSetting>,
         &ktDrawView::OnUpdateResultSetting},
        {"CALC_SHOW_IV", MenuCommand | CheckBoxCommand, &ktDrawView::SetOutputSetting<ShowIntermediateSetting>,
         &ktDrawView::OnUpdateResultSetting},
        {"CALC_SHOW_IN_OUTPUT_WINDOW", MenuCommand | CheckBoxCommand, &ktDrawView::SetOutputSetting<ShowInOutputSetting>,
         &ktDrawView::OnUpdateResultSetting},
        {"CALC_SHOW_ON_DIAGRAM", MenuCommand | CheckBoxCommand, &ktDrawView::SetOutputSetting<ShowOnDiagramSetting>,
         &ktDrawView::OnUpdateResultSetting},
        {"CALC_TOO_BIG_FOR_DIAGRAM", MenuCommand | CheckBoxCommand, &ktDrawView::OnTooBigForDiagram,
         &ktDrawView::OnUpdateResultSetting},
        {"CALC_CLOSE_OUTPUT_TAB", MenuCommand, &ktDrawView::CloseOutputTab, &ktDrawView::OnUpdateCloseOutputTab},
        {"VIEW_OUTPUT", MenuCommand, &ktDrawView::OnViewOutput, &ktDrawView::OnUpdateViewOutput},
    };
    for (const Row& row : rows)
    {
        CommandEntry* existing = nullptr;
        for (CommandEntry& entry : list)
            if (entry.command && std::strcmp(entry.command, row.command) == 0)
                existing = &entry;
        if (existing)
        {
            if (!existing->update)
                existing->update = row.update;
            if (!existing->handler && row.handler)
            {
                existing->handler = row.handler;
                existing->events = row.events;
            }
        }
        else
            list.push_back(CommandEntry{row.command, 0, row.events, row.handler, row.update});
    }
}

void ktDrawView::OnBringToFront(wxCommandEvent&)
{
    if (ktDoc* document = GetDoc())
    {
        document->Arrange(file_ktDrawViewMenuState::ToFront, 1);
        document->UpdateAllViews();
    }
}

void ktDrawView::OnBringForward(wxCommandEvent&)
{
    if (ktDoc* document = GetDoc())
    {
        document->Arrange(file_ktDrawViewMenuState::Forward, 1);
        document->UpdateAllViews();
    }
}

void ktDrawView::OnSendBackward(wxCommandEvent&)
{
    if (ktDoc* document = GetDoc())
    {
        document->Arrange(file_ktDrawViewMenuState::Backward, 1);
        document->UpdateAllViews();
    }
}

void ktDrawView::OnSendToBack(wxCommandEvent&)
{
    if (ktDoc* document = GetDoc())
    {
        document->Arrange(file_ktDrawViewMenuState::ToBack, 1);
        document->UpdateAllViews();
    }
}

void ktDrawView::OnRecalculate(wxCommandEvent&)
{
    if (ktDoc* document = GetDoc())
    {
        document->Recompute(false);
        document->UpdateAllViews();
    }
}

void ktDrawView::OnShowHiddenItems(wxCommandEvent&)
{
    if (ktDoc* document = GetDoc(); document && document->ShowHiddenItems())
        OnUpdate(nullptr, nullptr);
}

void ktDrawView::OnToggleMarkup(wxCommandEvent&)
{
    SetShowMarkup(!ShowMarkup());
    if (ktDoc* document = GetDoc())
        document->UpdateAllViews();
}

void ktDrawView::OnUnfreeConstraint(wxCommandEvent&)
{
    if (ktDoc* document = GetDoc())
        document->PreventConstraintsFromAccelerating();
}

void ktDrawView::OnConvertMeasurementToConstraint(wxCommandEvent&)
{
    if (ktDoc* document = GetDoc())
        document->ConvertMeasurementToConstraint(document->GetSingleSelectedItem());
}

void ktDrawView::OnConvertConstraintToMeasurement(wxCommandEvent&)
{
    if (ktDoc* document = GetDoc())
        document->ConvertConstraintToMeasurement(document->GetSingleSelectedItem());
}

void ktDrawView::OnConvertValueMode(wxCommandEvent&)
{
    // The one edit switches either way: the item's present mode says which.
    if (ktDoc* document = GetDoc())
        document->ConvertMeasurementKeepingAttachments(document->GetSingleSelectedItem());
}

void ktDrawView::OnTooBigForDiagram(wxCommandEvent& event)
{
    if (ktDoc* document = GetDoc())
        document->SetSelectedResultTooBig(event.IsChecked());
}

void ktDrawView::OnUpdateLoadFigure(wxUpdateUIEvent& event)
{
    event.Enable(!IsGraphDocument() && GetFigureLibraryFactory());
}

void ktDrawView::OnUpdateExportAnimation(wxUpdateUIEvent& event)
{
    const ktDoc* document = GetDoc();
    event.Enable(document && document->GetVariableContainer().Count() > 0);
}

void ktDrawView::OnUpdateStopCalculation(wxUpdateUIEvent& event)
{
    event.Enable(ktBackgroundEvaluate::GetRunningCount() > 0);
}

void ktDrawView::OnUpdateRecalculate(wxUpdateUIEvent& event)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    event.Enable(document->GetEditDepth() == 0 && document->CheckSymbolicResults());
}

void ktDrawView::OnUpdateShowHiddenItems(wxUpdateUIEvent& event)
{
    if (ktDoc* document = GetDoc())
        event.Enable(document->CountHiddenItems() > 0);
}

void ktDrawView::OnUpdateDifferentialEquations(wxUpdateUIEvent& event)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    if (IsGraphDocument())
    {
        event.Enable(false);
        return;
    }
    const MechanicsSystem* mechanics = document->GetMechanicsSystem();
    const bool driven = mechanics && (mechanics->HasFreeConstraint() || mechanics->HasPrescribedMotion());
    event.Enable(driven && !document->HasDifferentialEquations());
}

void ktDrawView::OnUpdateResultSetting(wxUpdateUIEvent& event)
{
    namespace state = file_ktDrawViewMenuState;
    event.Enable(false);
    event.Check(false);
    ktDoc* document = GetDoc();
    const int entry = state::ResultEntryOf(event.GetId());
    ktResultSettings settings;
    if (!document || entry < 0 || !document->GetSelectedResultSettings(settings))
        return;
    const state::EntryState shown = state::ResultEntryState(entry, settings);
    event.Enable(shown.enabled);
    event.Check(shown.checked);
}

void ktDrawView::NotifyVariablesChanged()
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    auto* event = new wxCommandEvent(ktEVT_VARIABLES_CHANGED, wxID_ANY);
    event->SetEventObject(document);
    event->SetInt(1);
    wxQueueEvent(this, event);
}

void ktDrawView::OnVariablesChanged(wxCommandEvent& event)
{
    // The panel decides itself whether the document is the frame's current one.
    if (ktViewFrame* frame = GetMainFrame())
        if (const auto* document = dynamic_cast<const ktDoc*>(event.GetEventObject()))
        {
            ktToolPanelUpdate update;
            update.kind = ktToolPanelUpdate::VariablesChanged;
            update.argument = document;
            frame->UpdateToolPanel("wxID_PANEL_VARIABLES_AUI", update);
        }
    if (ktCanvas* canvas = GetCanvas())
        canvas->ForgetAllEnvelopeTraces();
    OnUpdate(nullptr, nullptr);
}
