#include "ui/view/ktPropertiesDialogs.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/model/ktDoc.h"

namespace file_ktPropertiesDialogs
{
// The dialogs' controls are not built yet. Shown for real, a dialog answers as if cancelled,
// so that a user's command changes nothing instead of stopping the program.
int NotYetShown()
{
    return wxID_CANCEL;
}
} // namespace file_ktPropertiesDialogs

// --- display properties ---

ktDisplayPropertiesDialog::ktDisplayPropertiesDialog(wxWindow* parent, const ktDisplayProperties& record,
                                                     ktDisplayKind kind, ktPropertyMask mask,
                                                     const ktResultSettings* settings, int flags)
    : wxDialog(parent, wxID_ANY, wxString()), flags_(flags)
{
    pages_.push_back(Page{record, kind, mask});
    if (settings)
        settings_ = *settings;
}

int ktDisplayPropertiesDialog::ShowModal()
{
    return file_ktPropertiesDialogs::NotYetShown();
}

int ktDisplayPropertiesDialog::AddPage(const ktDisplayProperties& record, ktDisplayKind kind, ktPropertyMask mask)
{
    pages_.push_back(Page{record, kind, mask});
    return GetPageCount() - 1;
}

ktDisplayProperties& ktDisplayPropertiesDialog::EditedRecord(int page)
{
    return page >= 0 && page < GetPageCount() ? pages_[page].record : pages_.front().record;
}

ktDisplayKind ktDisplayPropertiesDialog::GetPageKind(int page) const
{
    return page >= 0 && page < GetPageCount() ? pages_[page].kind : pages_.front().kind;
}

ktPropertyMask ktDisplayPropertiesDialog::GetPageMask(int page) const
{
    return page >= 0 && page < GetPageCount() ? pages_[page].mask : pages_.front().mask;
}

// --- plot and table properties ---

ktPlotPropertiesDialog::ktPlotPropertiesDialog(wxWindow* parent, const wxString& title, const ktPlotData& plot,
                                               const wxSize& boxSize)
    : wxDialog(parent, wxID_ANY, title), plot_(std::make_shared<ktPlotData>(plot)), boxSize_(boxSize)
{
}

int ktPlotPropertiesDialog::ShowModal()
{
    return file_ktPropertiesDialogs::NotYetShown();
}

ktTablePropertiesDialog::ktTablePropertiesDialog(wxWindow* parent, const wxString& title, const ktTableData& table,
                                                 const wxSize& boxSize)
    : wxDialog(parent, wxID_ANY, title), table_(std::make_shared<ktTableData>(table)), boxSize_(boxSize)
{
}

int ktTablePropertiesDialog::ShowModal()
{
    return file_ktPropertiesDialogs::NotYetShown();
}

// --- preferences ---

ktSettingsDialog::ktSettingsDialog(wxWindow* parent, int resultSizeLevel)
    : wxDialog(parent, wxID_ANY, wxString()), defaults_(kDisplayKindCount)
{
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
        if (const ktDisplayProperties* record = GetDefaultDisplayProperties(kind))
            defaults_[kind] = *record;
    SetResultSizeLevel(resultSizeLevel);
}

int ktSettingsDialog::ShowModal()
{
    return file_ktPropertiesDialogs::NotYetShown();
}

ktDisplayProperties& ktSettingsDialog::EditedDefaults(ktDisplayKind kind)
{
    return kind >= 0 && kind < kDisplayKindCount ? defaults_[kind] : defaults_.front();
}

void ktSettingsDialog::ApplySettings()
{
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
        if (ktDisplayProperties* record = GetDefaultDisplayProperties(kind))
            *record = defaults_[kind];
}

void ktSettingsDialog::SetResultSizeLevel(int level)
{
    if (level >= ktDiagramWeight::MinLevel && level <= ktDiagramWeight::MaxLevel)
        level_ = level;
}
