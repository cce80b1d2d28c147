#include "ui/toolkit/PageSetup.h"

#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <charconv>
#include <clocale>
#include <langinfo.h>
#include <memory>
#include <locale.h>
#include <string>
#include <vector>

namespace
{
constexpr double kMillimetresPerInch = 25.4;
// The glibc measurement category's first byte: 1 metric, 2 the U.S. system.
constexpr char kUSMeasurement = 2;

// The inch dialog works, as the system dialog it stands for did, in whole thousandths of
// an inch.
struct ThousandthMargins
{
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
};

long ToThousandths(double inches)
{
    return static_cast<long>(inches * 1000);
}

ThousandthMargins ToThousandths(const wxInchMargins& margins)
{
    return {ToThousandths(margins.left), ToThousandths(margins.top), ToThousandths(margins.right),
            ToThousandths(margins.bottom)};
}

wxInchMargins ToInches(const ThousandthMargins& margins)
{
    return {margins.left / 1000.0, margins.top / 1000.0, margins.right / 1000.0, margins.bottom / 1000.0};
}

int ThousandthsToMillimetres(long thousandths)
{
    return static_cast<int>(thousandths / 1000.0 * kMillimetresPerInch);
}

wxInchMargins MillimetresToInches(const wxPoint& topLeft, const wxPoint& bottomRight)
{
    return {topLeft.x / kMillimetresPerInch, topLeft.y / kMillimetresPerInch, bottomRight.x / kMillimetresPerInch,
            bottomRight.y / kMillimetresPerInch};
}

wxString FormatInches(long thousandths)
{
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, thousandths / 1000.0);
    return wxString::FromAscii(text, static_cast<std::size_t>(end - text));
}

// A typed inch value: an ASCII decimal number, read without the process locale.
bool ParseInches(const wxString& typed, double& inches)
{
    const std::string text = wxString(typed).Trim(true).Trim(false).ToStdString();
    if (text.empty())
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), inches);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(inches);
}

// What the inch dialog edits.
struct InchPage
{
    wxPaperSize paper = wxPAPER_LETTER;
    bool landscape = false;
    ThousandthMargins minMargins;
    ThousandthMargins margins;
};

// The page-setup dialog in inches: paper from the toolkit's paper database, orientation and
// four margins. A margin that is not a number, lies below its minimum or leaves no room on
// the page is named in the dialog, which then stays open.
class InchPageSetupDialog : public wxDialog
{
public:
    InchPageSetupDialog(wxWindow* owner, const wxPageSetupDialogData& data, const InchPage& page)
        : wxDialog(owner, wxID_ANY, _("Page Setup")), page_(page)
    {
        auto* top = new wxBoxSizer(wxVERTICAL);

        auto* paperRow = new wxBoxSizer(wxHORIZONTAL);
        paperRow->Add(new wxStaticText(this, wxID_ANY, _("Paper:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        paper_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                              "paper");
        for (std::size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i)
        {
            const wxPrintPaperType* type = wxThePrintPaperDatabase->Item(i);
            paperIds_.push_back(type->GetId());
            paper_->Append(type->GetName());
            if (type->GetId() == page.paper)
                paper_->SetSelection(static_cast<int>(i));
        }
        paper_->Enable(data.GetEnablePaper());
        paperRow->Add(paper_, 1);
        top->Add(paperRow, 0, wxEXPAND | wxALL, 10);

        const wxString orientations[] = {_("Portrait"), _("Landscape")};
        orientation_ = new wxRadioBox(this, wxID_ANY, _("Orientation"), wxDefaultPosition, wxDefaultSize, 2,
                                      orientations, 2, wxRA_SPECIFY_COLS, wxDefaultValidator, "orientation");
        orientation_->SetSelection(page.landscape ? 1 : 0);
        orientation_->Enable(data.GetEnableOrientation());
        top->Add(orientation_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

        auto* marginBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Margins (inches)"));
        auto* grid = new wxFlexGridSizer(4, 5, 10);
        const struct
        {
            wxString label;
            const char* name;
            long value;
        } fields[] = {{_("Left:"), "marginLeft", page.margins.left},
                      {_("Right:"), "marginRight", page.margins.right},
                      {_("Top:"), "marginTop", page.margins.top},
                      {_("Bottom:"), "marginBottom", page.margins.bottom}};
        for (std::size_t i = 0; i < 4; ++i)
        {
            grid->Add(new wxStaticText(marginBox->GetStaticBox(), wxID_ANY, fields[i].label), 0,
                      wxALIGN_CENTER_VERTICAL);
            margins_[i] = new wxTextCtrl(marginBox->GetStaticBox(), wxID_ANY, FormatInches(fields[i].value),
                                         wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, fields[i].name);
            margins_[i]->Enable(data.GetEnableMargins());
            grid->Add(margins_[i], 1, wxEXPAND);
        }
        marginBox->Add(grid, 0, wxEXPAND | wxALL, 5);
        top->Add(marginBox, 0, wxEXPAND | wxALL, 10);

        problem_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "problem");
        problem_->SetForegroundColour(*wxRED);
        top->Add(problem_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

        top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
        SetSizerAndFit(top);
        Bind(wxEVT_BUTTON, &InchPageSetupDialog::OnOK, this, wxID_OK);
    }

    const InchPage& GetPage() const { return page_; }

private:
    void OnOK(wxCommandEvent&)
    {
        wxString problem;
        InchPage page = page_;
        const int selection = paper_->GetSelection();
        if (selection != wxNOT_FOUND)
            page.paper = paperIds_[static_cast<std::size_t>(selection)];
        page.landscape = orientation_->GetSelection() == 1;

        // Left, right, top, bottom, as the fields stand.
        long* targets[] = {&page.margins.left, &page.margins.right, &page.margins.top, &page.margins.bottom};
        const long minimums[] = {page.minMargins.left, page.minMargins.right, page.minMargins.top,
                                 page.minMargins.bottom};
        const wxString names[] = {_("left"), _("right"), _("top"), _("bottom")};
        for (std::size_t i = 0; i < 4 && problem.empty(); ++i)
        {
            double inches = 0;
            if (!ParseInches(margins_[i]->GetValue(), inches) || inches < 0 || inches > 1000)
                problem = wxString::Format(_("The %s margin must be a number of inches, such as 0.75."), names[i]);
            else if (std::lround(inches * 1000) < minimums[i])
                problem = wxString::Format(_("The %s margin must be at least %s inches."), names[i],
                                           FormatInches(minimums[i]));
            else
                *targets[i] = std::lround(inches * 1000);
        }
        if (problem.empty())
        {
            // The paper in thousandths of an inch, oriented, from tenths of a millimetre.
            wxSize size = wxThePrintPaperDatabase->GetSize(page.paper);
            double width = size.x / 10.0 / kMillimetresPerInch * 1000;
            double height = size.y / 10.0 / kMillimetresPerInch * 1000;
            if (page.landscape)
                std::swap(width, height);
            if (page.margins.left + page.margins.right >= width || page.margins.top + page.margins.bottom >= height)
                problem = _("The margins leave no room on the page.");
        }
        problem_->SetLabel(problem);
        if (!problem.empty())
        {
            Layout();
            return;
        }
        page_ = page;
        EndModal(wxID_OK);
    }

    InchPage page_;
    wxChoice* paper_ = nullptr;
    std::vector<wxPaperSize> paperIds_;
    wxRadioBox* orientation_ = nullptr;
    wxTextCtrl* margins_[4] = {};
    wxStaticText* problem_ = nullptr;
};
} // namespace

bool IsImperialMeasure()
{
    long imperial = 1;
    if (wxConfigBase* config = GetConfig(true); config && config->Read("/Settings/Imperial", &imperial) &&
                                                imperial == 0)
        return false;
    // The user's locale as the environment names it, without touching the process's own.
    locale_t user = newlocale(LC_MEASUREMENT_MASK, "", static_cast<locale_t>(nullptr));
    if (!user)
        return false;
    const char* measurement = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, user);
    const bool result = measurement && measurement[0] == kUSMeasurement;
    freelocale(user);
    return result;
}

wxPageSetupDialogDataEx::wxPageSetupDialogDataEx()
{
    SetPaperSize(IsImperialMeasure() ? wxPAPER_LETTER : wxPAPER_A4);
}

wxPageSetupDialogDataEx::wxPageSetupDialogDataEx(const wxPageSetupDialogData& data) : wxPageSetupDialogData(data)
{
}

wxSize wxPageSetupDialogDataEx::GetOrientedPaperSize() const
{
    wxSize size = GetPaperSize();
    if (GetPrintData().GetOrientation() == wxLANDSCAPE)
        return wxSize(size.y, size.x);
    return size;
}

wxRect wxPageSetupDialogDataEx::GetPrintableRect() const
{
    const wxSize paper = GetOrientedPaperSize();
    const wxPoint topLeft = GetMarginTopLeft();
    const wxPoint bottomRight = GetMarginBottomRight();
    return wxRect(topLeft.x, topLeft.y, paper.x - bottomRight.x - topLeft.x, paper.y - bottomRight.y - topLeft.y);
}

wxPageSetupDialogEx::wxPageSetupDialogEx(wxWindow* parent, const wxPageSetupDialogDataEx* data) : parent_(parent)
{
    if (data)
        data_ = *data;
}

int wxPageSetupDialogEx::ShowModal()
{
    return IsImperialMeasure() ? ShowInInches() : ShowInMillimetres();
}

int wxPageSetupDialogEx::ShowInInches()
{
    wxPageSetupDialogDataEx working = data_;
    InchPage page;
    page.paper = working.GetPaperId() == wxPAPER_NONE ? wxPAPER_LETTER : working.GetPaperId();
    page.landscape = working.GetPrintData().GetOrientation() == wxLANDSCAPE;
    page.minMargins = ToThousandths(working.GetMinMarginInches());
    page.margins = ToThousandths(working.GetMarginInches());

    wxWindow* owner = parent_ ? parent_ : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    InchPageSetupDialog dialog(owner, working, page);
    if (RunModal(dialog) != wxID_OK)
        return wxID_CANCEL;
    page = dialog.GetPage();

    // The paper's size comes from the toolkit's database by its id, so A4 stays 210 x 297
    // rather than being truncated on its way through thousandths of an inch.
    working.SetPaperSize(page.paper);
    working.GetPrintData().SetOrientation(page.landscape ? wxLANDSCAPE : wxPORTRAIT);
    working.SetDefaultMinMargins(true);
    working.EnableMargins(true);
    working.EnableOrientation(true);
    working.EnablePaper(true);
    working.EnablePrinter(true);
    working.SetDefaultInfo(false);
    working.EnableHelp(false);
    working.SetMinMarginTopLeft(
        wxPoint(ThousandthsToMillimetres(page.minMargins.left), ThousandthsToMillimetres(page.minMargins.top)));
    working.SetMinMarginBottomRight(
        wxPoint(ThousandthsToMillimetres(page.minMargins.right), ThousandthsToMillimetres(page.minMargins.bottom)));
    working.SetMarginTopLeft(
        wxPoint(ThousandthsToMillimetres(page.margins.left), ThousandthsToMillimetres(page.margins.top)));
    working.SetMarginBottomRight(
        wxPoint(ThousandthsToMillimetres(page.margins.right), ThousandthsToMillimetres(page.margins.bottom)));
    working.SetMinMarginInches(ToInches(page.minMargins));
    working.SetMarginInches(ToInches(page.margins));
    data_ = working;
    return wxID_OK;
}

int wxPageSetupDialogEx::ShowInMillimetres()
{
    // The factory's dialog is the toolkit's own page set-up, and a wxDialog: it runs through
    // the program's dialog seam like every other.
    std::unique_ptr<wxPageSetupDialogBase> dialog(wxPrintFactory::GetFactory()->CreatePageSetupDialog(parent_, &data_));
    if (!dialog)
        return wxID_CANCEL;
    const int result = RunModal(*dialog);
    if (result != wxID_OK)
        return result;
    const wxPageSetupDialogData& chosen = dialog->GetPageSetupDialogData();
    static_cast<wxPageSetupDialogData&>(data_) = chosen;
    data_.SetMinMarginInches(MillimetresToInches(chosen.GetMinMarginTopLeft(), chosen.GetMinMarginBottomRight()));
    data_.SetMarginInches(MillimetresToInches(chosen.GetMarginTopLeft(), chosen.GetMarginBottomRight()));
    return result;
}
