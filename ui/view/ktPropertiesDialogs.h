#pragma once

// The dialogs the view's properties and preferences commands open: the display properties of
// items or of the view's own records (ktDisplayPropertiesDialog), the properties of a plot
// box and of a table box (ktPlotPropertiesDialog, ktTablePropertiesDialog) and the program's
// preferences (ktSettingsDialog). Each is made with what its command hands it, run through
// RunModal (the dialog seam, ui/toolkit/ModalDialogs.h), and read back by the command after
// OK (wxID_OK, 5100); each edits copies, so a cancelled dialog changes nothing.
//
// What they show is not built in this program yet. Shown for real, each answers as if
// cancelled, as the box editors do (ktBoxEditors.h): a user's command must neither stop the
// program nor change the figure through a dialog nobody saw. Tests answer them through a
// registered modal runner, which edits what they hold as a user would. Main thread only.

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/items/ktVisualOutputData.h"

#include <wx/dialog.h>

#include <memory>
#include <optional>
#include <vector>

class ktDisplayPropertiesDialog : public wxDialog
{
public:
    // Flag 8: the result settings are shown beside the record.
    static constexpr int kShowResultSettings = 8;

    // The first page edits a copy of the record for the kind, offering the mask's
    // properties; the result settings, when given, are edited as a copy too.
    ktDisplayPropertiesDialog(wxWindow* parent, const ktDisplayProperties& record, ktDisplayKind kind,
                              ktPropertyMask mask, const ktResultSettings* settings, int flags);

    int ShowModal() override;

    // A further page over a copy of another record (the view's grids); its index.
    int AddPage(const ktDisplayProperties& record, ktDisplayKind kind, ktPropertyMask mask);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    // The page's record as edited; the first page's for an index out of range.
    ktDisplayProperties& EditedRecord(int page = 0);
    ktDisplayKind GetPageKind(int page) const;
    ktPropertyMask GetPageMask(int page) const;
    int GetFlags() const { return flags_; }
    // The result settings as edited; none when the dialog was given none.
    std::optional<ktResultSettings>& EditedResultSettings() { return settings_; }

private:
    struct Page
    {
        ktDisplayProperties record;
        ktDisplayKind kind;
        ktPropertyMask mask;
    };
    std::vector<Page> pages_;
    std::optional<ktResultSettings> settings_;
    int flags_;
};

class ktPlotPropertiesDialog : public wxDialog
{
public:
    // A copy of the plot data is edited; boxSize is the box's size in the view.
    ktPlotPropertiesDialog(wxWindow* parent, const wxString& title, const ktPlotData& plot, const wxSize& boxSize);

    int ShowModal() override;

    // The plot data as edited.
    const std::shared_ptr<ktPlotData>& GetPlot() const { return plot_; }
    const wxSize& GetBoxSize() const { return boxSize_; }

private:
    std::shared_ptr<ktPlotData> plot_;
    wxSize boxSize_;
};

class ktTablePropertiesDialog : public wxDialog
{
public:
    ktTablePropertiesDialog(wxWindow* parent, const wxString& title, const ktTableData& table, const wxSize& boxSize);

    int ShowModal() override;

    // The table data as edited.
    const std::shared_ptr<ktTableData>& GetTable() const { return table_; }
    const wxSize& GetBoxSize() const { return boxSize_; }

private:
    std::shared_ptr<ktTableData> table_;
    wxSize boxSize_;
};

// The preferences: copies of the application-wide default display records and the
// result-size level, which ApplySettings makes the program's own.
class ktSettingsDialog : public wxDialog
{
public:
    // A level outside 0 to 6 is not taken: the dialog then starts at 0.
    ktSettingsDialog(wxWindow* parent, int resultSizeLevel);

    int ShowModal() override;

    // The copy of the kind's default record; the copy of kind 0 for a kind outside 0 to 36.
    ktDisplayProperties& EditedDefaults(ktDisplayKind kind);
    // Writes the edited default records into the default table (nothing while it does not
    // exist).
    void ApplySettings();

    int GetResultSizeLevel() const { return level_; }
    // Taken only within 0 to 6.
    void SetResultSizeLevel(int level);
    // Whether a setting that changes computed results was changed.
    bool IsCalculationSettingChanged() const { return calculationChanged_; }
    void SetCalculationSettingChanged(bool changed) { calculationChanged_ = changed; }

private:
    std::vector<ktDisplayProperties> defaults_;
    int level_ = 0;
    bool calculationChanged_ = false;
};
