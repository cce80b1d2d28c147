#pragma once

// Page settings in the user's own units. Users who measure in inches get Letter paper by
// default and a page-setup dialog in inches whose margins are kept as exact inch values
// beside the toolkit's whole millimetres (which would otherwise round them); everybody else
// gets A4 and the toolkit's own dialog in millimetres.
//
// The measurement system: the setting "/Settings/Imperial" holding 0 forces metric; any
// other case (missing, another number, unreadable) lets the user's locale decide, through
// its measurement category (LC_MEASUREMENT, LC_ALL or LANG, as the C library reads them).

#include <wx/cmndata.h>

class wxWindow;

bool IsImperialMeasure();

// Four margins in inches.
struct wxInchMargins
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

class wxPageSetupDialogDataEx : public wxPageSetupDialogData
{
public:
    // The toolkit's defaults with Letter paper when IsImperialMeasure, else A4; inch
    // margins 0.
    wxPageSetupDialogDataEx();
    // The base part copied, the inch margins 0.
    explicit wxPageSetupDialogDataEx(const wxPageSetupDialogData& data);
    wxPageSetupDialogDataEx(const wxPageSetupDialogDataEx&) = default;
    wxPageSetupDialogDataEx& operator=(const wxPageSetupDialogDataEx&) = default;

    // The inch margins exactly as the inch dialog returned them.
    const wxInchMargins& GetMinMarginInches() const { return minMarginInches_; }
    const wxInchMargins& GetMarginInches() const { return marginInches_; }
    void SetMinMarginInches(const wxInchMargins& margins) { minMarginInches_ = margins; }
    void SetMarginInches(const wxInchMargins& margins) { marginInches_ = margins; }

    // The paper size in millimetres, width and height swapped for landscape.
    wxSize GetOrientedPaperSize() const;
    // The page inside the margins, in millimetres.
    wxRect GetPrintableRect() const;

private:
    wxInchMargins minMarginInches_;
    wxInchMargins marginInches_;
};

// The page-setup command's dialog: in inches when IsImperialMeasure (a dialog of our own:
// paper, orientation and four margins), else the toolkit's page-setup dialog in millimetres.
class wxPageSetupDialogEx
{
public:
    // The dialog's data start as the defaults and are then copied from data when given.
    wxPageSetupDialogEx(wxWindow* parent, const wxPageSetupDialogDataEx* data);

    // wxID_OK with the data changed, or wxID_CANCEL with the data as they were.
    int ShowModal();
    wxPageSetupDialogDataEx& GetPageSetupDialogData() { return data_; }

private:
    int ShowInInches();
    int ShowInMillimetres();

    wxWindow* parent_;
    wxPageSetupDialogDataEx data_;
};
