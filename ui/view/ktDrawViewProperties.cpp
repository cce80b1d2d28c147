// The members of ktDrawView behind the symbol and formula-operation commands, the display
// properties of the selection (or of the view's background and grids), the details editor of
// a box and the preferences, with the item visitors the last two walk.

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktLine.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHost.h"
#include "ui/rendering/ktBoxEditors.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/view/ktEditDetailsVisitors.h"
#include "ui/view/ktPropertiesDialogs.h"
#include "ui/view/ktSymbolTable.h"

#include <wx/fontenum.h>
#include <wx/intl.h>

#include <cmath>
#include <cstring>

namespace file_ktDrawViewProperties
{
// The display kinds the preferences and the properties command read.
constexpr ktDisplayKind kTextKind = DisplayKind::Text;
constexpr ktDisplayKind kSelectionKind = DisplayKind::Selection;
constexpr ktDisplayKind kLineEquationKind = DisplayKind::Calculation;
constexpr ktDisplayKind kTraceKind = DisplayKind::Trace;
// The show/hide tool's mode.
constexpr int kToggleShowKind = 22;

// A font the preferences may hand to every text: usable, and of a face that is installed. A
// face read back from the settings that is not installed comes back with its size, family
// and weight lost, and would restyle every text in a font nobody chose.
bool IsApplicableFont(const wxFont& font)
{
    if (!font.IsOk())
        return false;
    const wxString face = font.GetFaceName();
    return face.empty() || wxFontEnumerator::IsValidFacename(face);
}

wxSize BoxSize(const ktResizeableBox& box)
{
    return wxSize(static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height)));
}

// What the loop of the properties command learnt.
struct Outcome
{
    bool accepted = false;
    bool refreshResults = false;
};
} // namespace file_ktDrawViewProperties

// --- the visitors ---

void ktDrawView::EditDetailsVisitor::VisitPlotBox(ktPlotBox&, const std::weak_ptr<ktItem>& handle)
{
    found.plotBox = handle;
    ++count;
}

void ktDrawView::EditDetailsVisitor::VisitTableBox(ktTableBox&, const std::weak_ptr<ktItem>& handle)
{
    found.tableBox = handle;
    ++count;
}

void ktDrawView::EditDetailsVisitor::VisitText(ktText&, const std::weak_ptr<ktItem>& handle)
{
    found.textItem = handle;
    ++count;
}

void UpdateTextFontVisitor::VisitText(ktText& item, const std::weak_ptr<ktItem>&)
{
    if (item.text.empty())
        return;
    item.RestyleText(file_ktDrawViewProperties::IsApplicableFont(newFont) ? newFont : wxFont(), newColour);
    ++restyled;
}

void VisitItemRefs(const std::vector<std::weak_ptr<ktItem>>& items, ktItemVisitor& visitor)
{
    for (const std::weak_ptr<ktItem>& reference : items)
        if (const std::shared_ptr<ktItem> item = reference.lock())
            item->Accept(visitor, reference);
}

// --- the command rows ---

void ktDrawView::AddPropertiesCommands(std::vector<CommandEntry>& list)
{
    const auto add = [&list](const char* command, int events, CommandHandler handler, UpdateRule update) {
        MergeCommandEntry(list, CommandEntry{command, 0, events, handler, update});
    };
    for (const char* symbol : ktSymbolTable::GetCommandNames())
        add(symbol, MenuCommand | ButtonCommand, &ktDrawView::OnSymbolCommand, nullptr);
    for (const char* operation : {"OPERATION_ABS", "OPERATION_DIVIDE", "OPERATION_MULTIPLY", "OPERATION_PARENTHESES",
                                  "OPERATION_PIECEWISE", "OPERATION_SQRT", "OPERATION_SUBSCRIPT",
                                  "OPERATION_SUPERSCRIPT"})
        add(operation, MenuCommand | ButtonCommand, &ktDrawView::OnOperationCommand, nullptr);
    add("VIEW_TOGGLE_SHOW", 0, nullptr, &ktDrawView::OnUpdateToggleShow);
    add("EDIT_PROPERTIES", MenuCommand, &ktDrawView::OnSetProperties, &ktDrawView::OnUpdateSetProperties);
    add("EDIT_DETAILS", MenuCommand, &ktDrawView::OnEditDetails, &ktDrawView::OnUpdateEditDetails);
    add("EDIT_SETTINGS", MenuCommand, &ktDrawView::OnPreferences, nullptr);
}

// --- symbols and formula operations ---

void ktDrawView::OnSymbolCommand(wxCommandEvent& event)
{
    const std::shared_ptr<Mode> mode = GetMode();
    if (!mode)
        return;
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 0;
    key.m_uniChar = static_cast<wxChar>(ktSymbolTable::ForView().GetCharacter(event.GetId()));
    key.SetEventObject(canvas_.get());
    mode->OnChar(key);
}

void ktDrawView::OnOperationCommand(wxCommandEvent& event)
{
    if (const std::shared_ptr<Mode> mode = GetMode())
        mode->OnOperation(event);
}

void ktDrawView::OnUpdateToggleShow(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(GetModeKind() == file_ktDrawViewProperties::kToggleShowKind);
}

// --- display properties ---

void ktDrawView::OnUpdateSetProperties(wxUpdateUIEvent& event)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    bool same = true;
    bool first = true;
    ktDisplayKind kind = 0;
    for (const std::weak_ptr<ktItem>& reference : document->GetSelectionList())
    {
        const std::shared_ptr<ktItem> item = reference.lock();
        if (!item)
            continue;
        if (first)
            kind = item->GetDisplayKind();
        else if (item->GetDisplayKind() != kind)
            same = false;
        first = false;
    }
    event.Enable(same);
}

void ktDrawView::OnSetProperties(wxCommandEvent&)
{
    using namespace file_ktDrawViewProperties;
    ktDoc* document = GetDoc();
    if (!document)
        return;
    // Recording stays off until a dialog is confirmed: everything the command changes is one
    // step, and a command cancelled throughout leaves none.
    ktDocEditGuard edit(document, wxGetTranslation("Set Properties"));
    const std::vector<std::weak_ptr<ktItem>> selection = document->GetSelectionList();
    Outcome outcome;
    if (selection.empty())
    {
        ktDisplayPropertiesDialog dialog(canvas_, backgroundRecord_, DisplayKind::Background,
                                         GetDisplayPropertyMask(DisplayKind::Background), nullptr, 0);
        const int major = dialog.AddPage(majorGridRecord_, DisplayKind::MajorGrid,
                                         GetDisplayPropertyMask(DisplayKind::MajorGrid));
        const int minor = dialog.AddPage(minorGridRecord_, DisplayKind::MinorGrid,
                                         GetDisplayPropertyMask(DisplayKind::MinorGrid));
        dialog.Centre();
        if (RunModal(dialog) == wxID_OK)
        {
            backgroundRecord_ = dialog.EditedRecord(0);
            majorGridRecord_ = dialog.EditedRecord(major);
            minorGridRecord_ = dialog.EditedRecord(minor);
            gridBitmapStale_ = true;
            document->Modify(true);
            outcome.accepted = true;
        }
    }
    std::optional<ktDisplayProperties> accepted;
    bool shown = false;
    for (const std::weak_ptr<ktItem>& reference : selection)
    {
        const std::shared_ptr<ktItem> item = reference.lock();
        if (!item)
            continue;
        if (auto* plot = dynamic_cast<ktPlotBox*>(item.get()))
        {
            const std::shared_ptr<ktPlotData> data = plot->GetPlot();
            if (!data)
                continue;
            ktPlotPropertiesDialog dialog(canvas_, wxGetTranslation("Properties of ") + PlotCaption(*data), *data,
                                          BoxSize(*plot));
            if (RunModal(dialog) != wxID_OK)
                continue;
            plot->SetPlot(dialog.GetPlot());
            ktDisplayProperties record = plot->GetDisplayProperties();
            record.SetPlotProperties(dialog.GetPlot()->properties);
            plot->SetDisplayProperties(record);
            document->Modify(true);
            outcome.accepted = true;
            continue;
        }
        if (auto* table = dynamic_cast<ktTableBox*>(item.get()))
        {
            const std::shared_ptr<ktTableData>& data = table->GetVisualOutputData();
            if (!data)
                continue;
            ktTablePropertiesDialog dialog(canvas_, wxGetTranslation("Properties of ") + TableCaption(*data), *data,
                                           BoxSize(*table));
            if (RunModal(dialog) != wxID_OK)
                continue;
            table->SetTableData(dialog.GetTable());
            ktDisplayProperties record = table->GetDisplayProperties();
            record.SetTableProperties(dialog.GetTable()->properties);
            table->SetDisplayProperties(record);
            document->Modify(true);
            outcome.accepted = true;
            continue;
        }
        const ktDisplayProperties old = item->GetDisplayProperties();
        if (!shown)
        {
            shown = true;
            ktPropertyMask added = 0;
            ktPropertyMask permitted = 0;
            item->GetApplicableProperties(added, permitted);
            const ktPropertyMask mask = (GetDisplayPropertyMask(item->GetDisplayKind()) | added) & permitted;
            ktResultSettings settings;
            const bool hasSettings = item->GetResultSettings(settings);
            ktDisplayPropertiesDialog dialog(canvas_, old, item->GetDisplayKind(), mask,
                                             hasSettings ? &settings : nullptr,
                                             hasSettings ? ktDisplayPropertiesDialog::kShowResultSettings : 0);
            dialog.Centre();
            if (RunModal(dialog) != wxID_OK)
                break;
            accepted = dialog.EditedRecord(0);
            outcome.accepted = true;
            // The result settings belong to the one item they were shown for: a name handed
            // to every selected result would clash.
            if (std::optional<ktResultSettings>& edited = dialog.EditedResultSettings(); hasSettings && edited)
            {
                item->SetResultSettings(*edited);
                if (!(edited->name == settings.name))
                    outcome.refreshResults = true;
                if (edited->tooBig != settings.tooBig)
                    document->SetSelectedResultTooBig(edited->tooBig);
            }
        }
        if (!accepted)
            break;
        item->SetDisplayProperties(*accepted);
        item->OnDisplayPropertiesChanged(*accepted);
        // Handing a condition to the engine resolves the figure: only a changed one is handed,
        // so that restyling many items does not resolve the figure once for each.
        const ktDisplayKind kind = item->GetDisplayKind();
        if (old.GetVisibleCondition(kind, 0) != accepted->GetVisibleCondition(kind, 0))
            document->UpdateVisibilityCondition(reference);
        if (dynamic_cast<ktLineAxis*>(item.get()))
            gridBitmapStale_ = true;
        document->Modify(true);
        if (old.GetLineEquationStyle(kLineEquationKind) != accepted->GetLineEquationStyle(kLineEquationKind))
            outcome.refreshResults = true;
        if (dynamic_cast<ktEnvelope*>(item.get()))
        {
            if (old.GetTransparency(kTraceKind) != accepted->GetTransparency(kTraceKind))
                ForgetEnvelopeTrace(reference);
        }
        else if (canvas_)
            canvas_->ForgetTracesOfItem(reference);
    }
    if (!outcome.accepted)
        return;
    edit.unchanged = 0;
    if (outcome.refreshResults)
    {
        document->UpdateSymbolicResults(true);
        document->UpdateRealEquations();
    }
    document->UpdateAllViews();
}

// --- details ---

void ktDrawView::OnUpdateEditDetails(wxUpdateUIEvent& event)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    EditDetailsVisitor visitor;
    const std::vector<std::weak_ptr<ktItem>> selection = document->GetSelectionList();
    if (selection.size() == 1)
        VisitItemRefs(selection, visitor);
    event.Enable(visitor.count == 1);
}

void ktDrawView::OnEditDetails(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    ktZoom* zoom = GetZoom();
    if (!document || !zoom)
        return;
    const std::vector<std::weak_ptr<ktItem>> selection = document->GetSelectionList();
    if (selection.size() != 1)
        return;
    EditDetailsVisitor visitor;
    VisitItemRefs(selection, visitor);
    if (visitor.count == 1)
        OpenDetailsEditor(visitor.found, document, zoom);
}

// --- preferences ---

void ktDrawView::ApplySmartboardSetting()
{
    const std::shared_ptr<Mode> mode = GetMode();
    const ktDisplayProperties* defaults = GetDefaultDisplayProperties(file_ktDrawViewProperties::kSelectionKind);
    if (mode && defaults && GetModeKind() == SelectModeKind)
        mode->SetSmartboard(defaults->GetSmartboard(file_ktDrawViewProperties::kSelectionKind));
}

void ktDrawView::UpdateTextFonts(const wxFont& oldFont, const wxColour& oldColour, const wxFont& newFont,
                                 const wxColour& newColour)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    UpdateTextFontVisitor visitor(oldFont, oldColour, newFont, newColour);
    document->VisitItems(visitor, ktDoc::VisitOrder::Storage);
}

void ktDrawView::OnPreferences(wxCommandEvent&)
{
    using namespace file_ktDrawViewProperties;
    const auto textStyle = [](wxFont& font, wxColour& colour) {
        if (const ktDisplayProperties* text = GetDefaultDisplayProperties(kTextKind))
        {
            font = text->GetTextFont(kTextKind);
            colour = text->GetTextColour(kTextKind);
        }
    };
    wxFont oldFont;
    wxColour oldColour;
    textStyle(oldFont, oldColour);
    ktDoc* document = GetDoc();
    const int level = document ? ktDoc::GetMaxDiagramResultWeightLevel() : 0;
    ktSettingsDialog dialog(canvas_, level);
    dialog.Centre();
    if (RunModal(dialog) != wxID_OK)
        return;
    dialog.ApplySettings();
    // Kept at once, not only at exit.
    StoreDefaultDisplayProperties();
    if (ktDocHost* host = GetDocHost())
        host->SyncAngleModeChoice(GetDefaultAngleMode());
    NotifyVariablesChanged();
    ApplySmartboardSetting();
    if (!document)
        return;
    if (dialog.GetResultSizeLevel() != ktDoc::GetMaxDiagramResultWeightLevel())
        document->SetMaxDiagramResultWeight(dialog.GetResultSizeLevel());
    if (dialog.IsCalculationSettingChanged())
        document->Recompute(true);
    wxFont newFont;
    wxColour newColour;
    textStyle(newFont, newColour);
    UpdateTextFonts(oldFont, oldColour, newFont, newColour);
    SyncAxesHiddenFlag();
    gridBitmapStale_ = true;
    document->UpdateAllViews();
}
