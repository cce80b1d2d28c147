// The members of ktDrawView that change how the selected result is shown (the output-settings
// commands and closing its output tab) and bring a picked item's result pages forward.

#include "document/evaluation/ktResultSettings.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktOutputWindowFactory.h"

#include <wx/intl.h>

namespace file_ktDrawViewOutputSettings
{
void Change(ktResultSettings& settings, int setting, bool checked)
{
    switch (setting)
    {
    case ktDrawView::UseIntermediateSetting:
        // The entry reads "use intermediate variables": substituting them is its opposite.
        settings.substitute = !checked;
        break;
    case ktDrawView::UseAssumptionsSetting:
        settings.assumptions = checked;
        break;
    case ktDrawView::ShowNameSetting:
        settings.showName = checked;
        break;
    case ktDrawView::ShowIntermediateSetting:
        settings.intermediate = checked;
        break;
    case ktDrawView::ShowInOutputSetting:
        settings.SetShowInOutput(checked);
        break;
    case ktDrawView::ShowOnDiagramSetting:
        settings.diagram = checked;
        break;
    default:
        break;
    }
}

// The bracket records a step only when the selected item took different settings; the
// document refreshes its views itself when something changed.
void Apply(ktDoc& document, const ktResultSettings& before, const ktResultSettings& after, ktDocEditGuard& bracket)
{
    if (after == before)
        return;
    if (document.SetSelectedResultSettings(after))
        bracket.unchanged = 0;
}
} // namespace file_ktDrawViewOutputSettings

template <int Setting>
void ktDrawView::SetOutputSetting(wxCommandEvent& event)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    ktDocEditGuard bracket(document, wxGetTranslation("Change Output Settings"));
    ktResultSettings settings;
    if (!document->GetSelectedResultSettings(settings))
        return;
    const ktResultSettings before = settings;
    file_ktDrawViewOutputSettings::Change(settings, Setting, event.IsChecked());
    file_ktDrawViewOutputSettings::Apply(*document, before, settings, bracket);
}

template void ktDrawView::SetOutputSetting<ktDrawView::UseIntermediateSetting>(wxCommandEvent&);
template void ktDrawView::SetOutputSetting<ktDrawView::UseAssumptionsSetting>(wxCommandEvent&);
template void ktDrawView::SetOutputSetting<ktDrawView::ShowNameSetting>(wxCommandEvent&);
template void ktDrawView::SetOutputSetting<ktDrawView::ShowIntermediateSetting>(wxCommandEvent&);
template void ktDrawView::SetOutputSetting<ktDrawView::ShowInOutputSetting>(wxCommandEvent&);
template void ktDrawView::SetOutputSetting<ktDrawView::ShowOnDiagramSetting>(wxCommandEvent&);

void ktDrawView::CloseOutputTab(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    ktDocEditGuard bracket(document, wxGetTranslation("Change Output Settings"));
    ktResultSettings settings;
    if (!document->GetSelectedResultSettings(settings) || !settings.ShowInOutput())
        return;
    const ktResultSettings before = settings;
    settings.SetShowInOutput(false);
    file_ktDrawViewOutputSettings::Apply(*document, before, settings, bracket);
}

void ktDrawView::OnUpdateCloseOutputTab(wxUpdateUIEvent& event)
{
    ktDoc* document = GetDoc();
    ktResultSettings settings;
    event.Enable(!toolsDisabled_ && document && document->GetSelectedResultSettings(settings) &&
                 settings.ShowInOutput());
}

void ktDrawView::ShowResultPagesOf(const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held || held->GetValueMode() != ktValueMode::Symbolic || !outputWindow_ || !HasOutputWindowFactory())
        return;
    // Each page fronted in turn: the last result's page ends on top.
    const int count = held->GetResultCount();
    for (int index = 0; index < count; ++index)
        GetOutputWindowFactory().SelectResultPage(*outputWindow_, item, index);
}
