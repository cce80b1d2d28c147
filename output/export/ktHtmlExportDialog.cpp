#include "output/export/ktHtmlExportDialog.h"

#include "document/display/ktUserNotifier.h"
#include "document/model/ktDoc.h"
#include "document/model/ktHtmlSettings.h"
#include "output/export/ktHtmlExpressionPage.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxDialogEx.h"
#include "ui/view/ktAppExportServices.h"
#include "ui/view/ktDrawView.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/advprops.h>

namespace file_ktHtmlExportDialog
{
const char* const kSettingsCategory = "Html Export Settings";
const char* const kFormsCategory = "Expression Output Forms";
const char* const kDirectoryRow = "Output Directory";
const char* const kFileRow = "File Name";
const char* const kTitleRow = "Webpage Title";
const char* const kHeaderRow = "Webpage Header Text";
const char* const kFooterRow = "Webpage Footer Text";

// A row's grid name is its translated label.
wxString RowText(const wxPropertyGrid* grid, const char* label)
{
    const wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(label));
    return row ? row->GetValueAsString() : wxString();
}

int Ask(const wxString& message, const wxString& caption, long style)
{
    wxMessageDialog box(nullptr, message, caption, style);
    return RunModal(box);
}

} // namespace file_ktHtmlExportDialog

ktHtmlExportDialog::ktHtmlExportDialog(wxWindow* parent, ktDrawView& view, ktExportSettings& settings)
    : ktExportDialog(parent, view, settings, wxGetTranslation("Html Export")),
      html_(dynamic_cast<ktHtmlSettings*>(&settings))
{
}

wxString ktHtmlExportDialog::GetDialogTitle() const { return wxGetTranslation("Html Export"); }

wxString ktHtmlExportDialog::GetSettingsKeyPrefix() const { return "HtmlDialog"; }

ktOutputPGProperty* ktHtmlExportDialog::CreateOutputProperty(const wxString& name, const wxString& label, int uiType,
                                                             bool show, bool supported)
{
    return new ktOutputPGProperty(name, label, uiType, show, supported);
}

wxString ktHtmlExportDialog::FormRowName(const wxString& form)
{
    return wxString::Format(wxGetTranslation("Display %s input"), form);
}

void ktHtmlExportDialog::BuildSettingsPage()
{
    namespace here = file_ktHtmlExportDialog;
    if (!html_)
        return;
    // An empty title shows the document's name, which OK stores; Cancel leaves the record.
    const wxString title = html_->title.empty() ? view_->GetDocumentBaseName() : html_->GetTitle();
    grid_->Append(new wxPropertyCategory(wxGetTranslation(here::kSettingsCategory)));
    grid_->Append(new wxDirProperty(wxGetTranslation(here::kDirectoryRow), wxPG_LABEL,
                                    html_->outputFile.GetPath(wxPATH_GET_VOLUME | wxPATH_NO_SEPARATOR)));
    grid_->Append(new wxStringProperty(wxGetTranslation(here::kFileRow), wxPG_LABEL, html_->outputFile.GetFullName()));
    grid_->Append(new wxStringProperty(wxGetTranslation(here::kTitleRow), wxPG_LABEL, title));
    grid_->Append(new wxLongStringProperty(wxGetTranslation(here::kHeaderRow), wxPG_LABEL, html_->GetHeader()));
    grid_->Append(new wxLongStringProperty(wxGetTranslation(here::kFooterRow), wxPG_LABEL, html_->GetFooter()));
}

void ktHtmlExportDialog::BuildOutputFormsPage()
{
    namespace here = file_ktHtmlExportDialog;
    if (!html_)
        return;
    grid_->Append(new wxPropertyCategory(wxGetTranslation(here::kFormsCategory)));
    for (const auto& [form, shown] : html_->outputForms)
        grid_->Append(NewCheckboxBoolProperty(FormRowName(form), wxPG_LABEL, shown));
}

int ktHtmlExportDialog::ShowModal()
{
    LoadRememberedSettings();
    BuildSettingsPage();
    BuildOutputsPage();
    BuildOutputFormsPage();
    const int result = wxDialogEx::ShowModal();
    if (result != wxID_OK)
        return result;
    if (document_ && document_->GetEngine())
        TransferToSettings(false);
    SaveRememberedSettings();
    return result;
}

wxString ktHtmlExportDialog::GetFileName() const
{
    const wxString typed = file_ktHtmlExportDialog::RowText(grid_, file_ktHtmlExportDialog::kFileRow);
    wxFileName file(typed);
    if (!file.GetName().empty() && !file.HasExt() && !typed.EndsWith("."))
        file.SetExt("html");
    return file.GetFullPath();
}

wxString ktHtmlExportDialog::GetOutputDirectory() const
{
    return file_ktHtmlExportDialog::RowText(grid_, file_ktHtmlExportDialog::kDirectoryRow);
}

wxString ktHtmlExportDialog::GetPageTitle() const
{
    return file_ktHtmlExportDialog::RowText(grid_, file_ktHtmlExportDialog::kTitleRow);
}

wxString ktHtmlExportDialog::GetPageHeader() const
{
    return file_ktHtmlExportDialog::RowText(grid_, file_ktHtmlExportDialog::kHeaderRow);
}

wxString ktHtmlExportDialog::GetPageFooter() const
{
    return file_ktHtmlExportDialog::RowText(grid_, file_ktHtmlExportDialog::kFooterRow);
}

wxFileName ktHtmlExportDialog::GetPageFile() const { return wxFileName(GetOutputDirectory(), GetFileName()); }

wxString ktHtmlExportDialog::GetPagePath() const { return GetPageFile().GetFullPath(); }

bool ktHtmlExportDialog::Validate()
{
    namespace here = file_ktHtmlExportDialog;
    const wxString caption = wxGetTranslation("Export Error");
    const wxString fileName = GetFileName();
    // The file name is one name inside the chosen folder: the page's picture folder is named
    // after it and must stay beside it.
    if (fileName.empty() || fileName.Contains("/") || fileName == "." || fileName == "..")
    {
        here::Ask(wxGetTranslation("Please enter a filename for the webpage."), caption, wxOK | wxICON_ERROR);
        return false;
    }
    if (GetOutputDirectory().empty())
    {
        here::Ask(wxGetTranslation("Please choose an output directory for the webpage."), caption, wxOK | wxICON_ERROR);
        return false;
    }
    if (GetPageTitle().empty())
    {
        here::Ask(wxGetTranslation("Please enter a title for the webpage."), caption, wxOK | wxICON_ERROR);
        return false;
    }
    if (wxFileExists(GetPagePath()) &&
        here::Ask(wxString::Format(wxGetTranslation("The file %s already exists.  Do you want to overwrite it?"),
                                   fileName),
                  wxGetTranslation("Export Warning"), wxYES_NO | wxICON_WARNING) != wxID_YES)
        return false;
    if (!html_)
        return true;
    html_->outputFile = GetPageFile();
    html_->title = GetPageTitle();
    html_->header = GetPageHeader();
    html_->footer = GetPageFooter();
    for (auto& [form, shown] : html_->outputForms)
    {
        const wxPGProperty* row = grid_->GetPropertyByName(FormRowName(form));
        shown = row && row->GetValue().GetType() == "bool" && row->GetValue().GetBool();
    }
    return true;
}

bool AskHtmlPageSettings(wxWindow* parent, ktDrawView& view, ktHtmlSettings& settings)
{
    ktHtmlExportDialog dialog(parent, view, settings);
    return RunModal(dialog) == wxID_OK;
}

bool WriteHtmlExpressionPage(ktDrawView& view, const ktHtmlSettings& settings, const wxRect& region)
{
    return ktHtmlExpressionPage(view, settings, region).Write();
}
