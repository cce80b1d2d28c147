#include "output/export/ktImageExportDialog.h"

#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktFileExportSettings.h"
#include "ui/view/ktImageExportDialogRunner.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <iterator>

namespace file_ktImageExportDialog
{
const char* const kDpiKey = "/ImageExport/DPI";
const char* const kTypeKey = "/ImageExport/ImageType";
const char* const kScreenDpi = "Use screen DPI";

struct TypeRow
{
    int type;
    const char* label;
    const char* extension;
};
// In index order: the index is what the dialog reports and stores.
const TypeRow kTypes[] = {
    {ktDrawView::BitmapBmp, "BMP file (*.bmp)", "bmp"},  {ktDrawView::BitmapJpeg, "JPEG file (*.jpg)", "jpg"},
    {ktDrawView::BitmapTiff, "TIFF file (*.tif)", "tif"}, {ktDrawView::BitmapPng, "PNG file (*.png)", "png"},
    {ktDrawView::BitmapXpm, "XPM file (*.xpm)", "xpm"},
};
static_assert(static_cast<int>(std::size(kTypes)) == ktImageExportDialog::kTypeCount);

bool IsType(long type)
{
    return type >= 0 && type < ktImageExportDialog::kTypeCount;
}

// Asks through the dialog; the bitmap export command's runner.
class ImageExportDialogRunner : public ktImageExportDialogRunner
{
public:
    bool Ask(wxWindow* parent, ktImageExportChoice& choice) override
    {
        ktImageExportDialog dialog(parent);
        if (!dialog.Run())
            return false;
        choice.path = dialog.GetFileName();
        choice.dpi = dialog.GetDPI();
        choice.type = dialog.GetImageType();
        return true;
    }
};
} // namespace file_ktImageExportDialog

wxBEGIN_EVENT_TABLE(ktImageExportDialog, wxDialog)
    EVT_BUTTON(XRCID("IMAGE_EXPORT_BROWSE"), ktImageExportDialog::OnBrowse)
wxEND_EVENT_TABLE()

ktImageExportDialog::ktImageExportDialog(wxWindow* parent) : parent_(parent)
{
    for (int type = 0; type < kTypeCount; ++type)
        labels_[type] = wxGetTranslation(file_ktImageExportDialog::kTypes[type].label);
}

bool ktImageExportDialog::Run()
{
    if (!CreateFromLayout())
        return false;
    // The file comes first: cancelling it shows no dialog at all.
    const bool chosen = ChooseFile();
    CentreOnScreen(wxBOTH);
    if (!chosen)
        return false;
    // The file was just chosen: the resolution is what is left to give.
    dpiCombo->SetFocus();
    if (ShowModal() != wxID_OK)
        return false;
    if (!Validate())
        return false;
    SaveSettings();
    return true;
}

bool ktImageExportDialog::CreateFromLayout()
{
    wxXmlResource* resource = wxXmlResourceEx::Get();
    if (!resource || !resource->LoadDialog(this, parent_, "IMAGE_EXPORT_DIALOG"))
        return false;
    typeText = dynamic_cast<wxStaticText*>(FindWindow(XRCID("IMAGE_EXPORT_TYPE")));
    fileNameText = dynamic_cast<wxStaticText*>(FindWindow(XRCID("IMAGE_EXPORT_FILENAME")));
    dpiCombo = dynamic_cast<wxComboBox*>(FindWindow(XRCID("IMAGE_EXPORT_DPI")));
    if (!typeText || !fileNameText || !dpiCombo)
        return false;
    // A long path keeps its folder's start and the file's name in sight.
    fileNameText->SetWindowStyleFlag(fileNameText->GetWindowStyleFlag() | wxST_ELLIPSIZE_MIDDLE);
    LoadSettings();
    return true;
}

void ktImageExportDialog::LoadSettings()
{
    using namespace file_ktImageExportDialog;
    wxString dpi = kScreenDpi;
    long type = 0;
    if (wxConfigBase* config = GetConfig(false))
    {
        dpi = config->Read(kDpiKey, wxString(kScreenDpi));
        if (!config->Read(kTypeKey, &type, 0L))
            type = 0;
    }
    type_ = file_ktImageExportDialog::IsType(type) ? static_cast<int>(type) : 0;
    ShowType();
    if (!dpiCombo)
        return;
    long number = 0;
    if (ParseExportInteger(dpi, number))
        dpiCombo->SetValue(dpi);
    else if (dpiCombo->GetCount() > 0)
        dpiCombo->SetSelection(0);
}

void ktImageExportDialog::SaveSettings()
{
    using namespace file_ktImageExportDialog;
    wxConfigBase* config = GetConfig(false);
    if (!config || !dpiCombo)
        return;
    config->Write(kDpiKey, dpiCombo->GetValue());
    config->Write(kTypeKey, static_cast<long>(type_));
    config->Flush();
}

void ktImageExportDialog::ShowType()
{
    if (typeText)
        typeText->SetLabel(labels_[type_]);
}

bool ktImageExportDialog::ChooseFile()
{
    wxString filter;
    for (int type = 0; type < kTypeCount; ++type)
        filter += (type > 0 ? "|" : "") + labels_[type] + "|*." + GetExtension(type);
    // The name and type the chooser opens at; committed only when a file is accepted, so a
    // chooser cancelled after a refused type keeps the earlier choice.
    wxString name = fileName_;
    int type = type_;
    bool chosen = false;
    for (;;)
    {
        const wxFileName current(name);
        wxFileDialog chooser(this, wxGetTranslation("Export Image File"), current.GetPath(), current.GetFullName(),
                             filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
        // Some toolkits name their native dialog themselves.
        chooser.SetName("filedlg");
        chooser.SetFilterIndex(type);
        if (RunModal(chooser) != wxID_OK || chooser.GetPath().empty())
            break;
        wxFileName path(chooser.GetPath());
        const int filterIndex = chooser.GetFilterIndex();
        const int filterType = file_ktImageExportDialog::IsType(filterIndex) ? filterIndex : type;
        const wxString extension = path.GetExt();
        const int extensionType = GetTypeFromExtension(extension);
        if (extension.empty())
        {
            // The platform's chooser adds no extension of its own: the filter's is taken, as
            // the filter names the type the user asked for.
            path.SetExt(GetExtension(filterType));
            type = filterType;
        }
        else if (extension.IsSameAs(GetExtension(filterType), false))
            type = filterType;
        else if (extensionType >= 0)
            type = extensionType;
        else
        {
            wxMessageDialog box(this, wxString::Format(wxGetTranslation("Invalid file type (*.%s)"), extension),
                                wxGetTranslation("Image Export Error"), wxOK | wxICON_ERROR | wxCENTRE);
            RunModal(box);
            path.ClearExt();
            name = path.GetFullPath();
            type = filterType;
            continue;
        }
        fileName_ = path.GetFullPath();
        type_ = type;
        chosen = true;
        break;
    }
    // A cancelled chooser leaves both labels as they were.
    if (chosen)
    {
        ShowType();
        if (fileNameText)
            fileNameText->SetLabel(fileName_);
    }
    return chosen;
}

void ktImageExportDialog::OnBrowse(wxCommandEvent&)
{
    ChooseFile();
}

bool ktImageExportDialog::ReadDPI(int& dpi) const
{
    if (!dpiCombo)
        return false;
    const int read = ReadExportDpi(*dpiCombo, kMaxDpi);
    if (read < 0)
        return false;
    dpi = read;
    return true;
}

int ktImageExportDialog::GetDPI()
{
    int dpi = 0;
    return ReadDPI(dpi) ? dpi : 0;
}

void ktImageExportDialog::ShowError(const wxString& message, const wxString& caption)
{
    wxMessageDialog box(this, message, caption, wxOK | wxICON_ERROR);
    RunModal(box);
}

bool ktImageExportDialog::Validate()
{
    bool valid = true;
    int dpi = 0;
    if (!ReadDPI(dpi))
    {
        ShowError(wxString::Format(wxGetTranslation("DPI must be an integer from 1 to %i\n"), kMaxDpi),
                  wxGetTranslation("DPI Error"));
        if (dpiCombo)
        {
            dpiCombo->SetFocus();
            dpiCombo->SelectAll();
        }
        valid = false;
    }
    if (fileName_.empty())
    {
        // One message at a time: the DPI's, when both are wrong.
        if (valid)
            ShowError(wxGetTranslation("Please enter the full path of the output file.\n"),
                      wxGetTranslation("FileName Error"));
        valid = false;
    }
    else
        fileName_ = ApplyExtension(fileName_);
    return valid;
}

wxString ktImageExportDialog::GetExtension(int type)
{
    using namespace file_ktImageExportDialog;
    return IsType(type) ? wxString(kTypes[type].extension) : wxString();
}

int ktImageExportDialog::GetTypeFromExtension(const wxString& extension)
{
    for (const auto& row : file_ktImageExportDialog::kTypes)
        if (extension.IsSameAs(row.extension, false))
            return row.type;
    return -1;
}

wxString ktImageExportDialog::ApplyExtension(const wxString& path) const
{
    wxFileName named(path);
    named.SetExt(GetExtension(type_));
    return named.GetFullPath();
}

void RegisterImageExportDialog()
{
    static file_ktImageExportDialog::ImageExportDialogRunner runner;
    RegisterImageExportDialogRunner(&runner);
}
