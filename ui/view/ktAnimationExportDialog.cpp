#include "ui/view/ktAnimationExportDialog.h"

#include "document/model/ktDoc.h"
#include "document/model/ktVariableContainer.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktFileExportSettings.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace file_ktAnimationExportDialog
{
const char* const kFileNameKey = "/AnimExport/FileName";
const char* const kDpiKey = "/AnimExport/DPI";
const char* const kIterationsKey = "/AnimExport/NumIterations";
const char* const kFpsKey = "/AnimExport/FPS";
const char* const kDefaultDpi = "Use screen DPI";
const char* const kDefaultFps = "10";

// The whole text as a finite decimal number, without the process locale.
bool ParseNumber(const wxString& text, double& value)
{
    const std::string bytes = text.ToStdString();
    if (bytes.empty())
        return false;
    const char* end = bytes.data() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.data(), end, value, std::chars_format::general);
    return error == std::errc() && stop == end && std::isfinite(value);
}
} // namespace file_ktAnimationExportDialog

ktAnimationExportDialog::ktAnimationExportDialog(wxWindow* parent, ktDoc& document)
    : parent_(parent), document_(document)
{
}

bool ktAnimationExportDialog::Run()
{
    if (!Create())
        return false;
    // The file comes first: cancelling it shows no settings at all.
    if (ChooseFile() != wxID_OK)
        return false;
    if (RunModal(*this) != wxID_OK)
        return false;
    if (!Validate())
        return false;
    SaveSettings();
    return true;
}

bool ktAnimationExportDialog::Create()
{
    wxXmlResource* resource = wxXmlResourceEx::Get();
    if (!resource || !resource->LoadDialog(this, parent_, "ANIM_EXPORT_DIALOG"))
        return false;
    fileNameText = dynamic_cast<wxStaticText*>(FindWindow(XRCID("ANIM_EXPORT_FILENAME")));
    typeText = dynamic_cast<wxStaticText*>(FindWindow(XRCID("ANIM_EXPORT_TYPE")));
    dpiCombo = dynamic_cast<wxComboBox*>(FindWindow(XRCID("ANIM_EXPORT_DPI")));
    iterationsSpin = dynamic_cast<wxSpinCtrl*>(FindWindow(XRCID("ANIM_EXPORT_NUM_ITERATIONS")));
    fpsCombo = dynamic_cast<wxComboBox*>(FindWindow(XRCID("ANIM_EXPORT_FPS")));
    variableChoice = dynamic_cast<wxChoice*>(FindWindow(XRCID("ANIM_EXPORT_VAR")));
    if (!fileNameText || !typeText || !dpiCombo || !iterationsSpin || !fpsCombo || !variableChoice)
        return false;
    // A long path keeps its folder's start and the file's name in sight.
    fileNameText->SetWindowStyleFlag(fileNameText->GetWindowStyleFlag() | wxST_ELLIPSIZE_MIDDLE);
    if (wxWindow* browse = FindWindow(XRCID("ANIM_EXPORT_BROWSE")))
        browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFile(); });

    const ktVariableContainer variables = document_.GetVariableContainer();
    for (const auto& entry : variables.GetEntries())
        variableChoice->Append(wxString(entry.first));
    if (variableChoice->GetCount() > 0)
    {
        const int named = variableChoice->FindString(wxString(variables.text), true);
        variableChoice->SetSelection(named != wxNOT_FOUND ? named : 0);
    }
    LoadSettings();
    Fit();
    return true;
}

int ktAnimationExportDialog::ChooseFile()
{
    // The remembered file's folder; its name is the user's to give again.
    const wxString directory = fileName_.empty() ? wxString() : wxFileName(fileName_).GetPath();
    wxString chosen;
    if (!AskExportFilePath(this, wxGetTranslation("Export Animation File"), wxGetTranslation("GIF file (*.gif)|*.gif"),
                           directory, chosen))
        return wxID_CANCEL;
    fileName_ = chosen;
    if (fileNameText)
        fileNameText->SetLabel(fileName_);
    if (typeText)
        typeText->SetLabel(wxGetTranslation("Animated GIF"));
    return wxID_OK;
}

int ktAnimationExportDialog::ReadDpi() const
{
    return dpiCombo ? ReadExportDpi(*dpiCombo, kMaxDpi) : -1;
}

double ktAnimationExportDialog::ReadFps() const
{
    double fps = 0;
    if (!fpsCombo || !file_ktAnimationExportDialog::ParseNumber(fpsCombo->GetValue(), fps))
        return 0;
    return fps;
}

void ktAnimationExportDialog::ShowError(const wxString& message, const wxString& caption)
{
    wxMessageDialog box(this, message, caption, wxOK | wxICON_ERROR);
    RunModal(box);
}

bool ktAnimationExportDialog::Validate()
{
    if (!dpiCombo || !iterationsSpin || !fpsCombo)
        return false;
    if (ReadDpi() < 0)
    {
        ShowError(wxString::Format(wxGetTranslation("DPI must be an integer from 1 to %d\n"), kMaxDpi),
                  wxGetTranslation("DPI Error"));
        dpiCombo->SetFocus();
        dpiCombo->SelectAll();
        return false;
    }
    const int iterations = iterationsSpin->GetValue();
    if (iterations < 0 || iterations > kMaxIterations)
    {
        ShowError(wxString::Format(wxGetTranslation("Number of iterations must be an integer from 0 to %d\n"),
                                   kMaxIterations),
                  wxGetTranslation("Iterations Error"));
        iterationsSpin->SetFocus();
        iterationsSpin->SetSelection(-1, -1);
        return false;
    }
    if (!(ReadFps() > 0))
    {
        ShowError(wxGetTranslation("FPS must be a value greater than 0\n"), wxGetTranslation("FPS Error"));
        fpsCombo->SetFocus();
        fpsCombo->SelectAll();
        return false;
    }
    return true;
}

void ktAnimationExportDialog::LoadSettings()
{
    using namespace file_ktAnimationExportDialog;
    wxConfigBase* config = GetConfig(true);
    if (!config || !dpiCombo || !iterationsSpin || !fpsCombo)
        return;
    fileName_ = config->Read(kFileNameKey, wxString());
    const wxString dpi = config->Read(kDpiKey, wxString(kDefaultDpi));
    long number = 0;
    if (ParseExportInteger(dpi, number))
        dpiCombo->SetValue(dpi);
    else if (dpiCombo->GetCount() > 0)
        dpiCombo->SetSelection(0);
    long iterations = 0;
    if (!config->Read(kIterationsKey, &iterations, 0L))
        iterations = 0;
    // The control holds what fits an int; the check says what the file may hold.
    iterationsSpin->SetValue(static_cast<int>(std::clamp<long>(iterations, iterationsSpin->GetMin(),
                                                               iterationsSpin->GetMax())));
    fpsCombo->SetValue(config->Read(kFpsKey, wxString(kDefaultFps)));
}

void ktAnimationExportDialog::SaveSettings()
{
    using namespace file_ktAnimationExportDialog;
    wxConfigBase* config = GetConfig(true);
    if (!config || !dpiCombo || !iterationsSpin || !fpsCombo)
        return;
    config->Write(kFileNameKey, fileName_);
    config->Write(kDpiKey, dpiCombo->GetValue());
    config->Write(kIterationsKey, static_cast<long>(iterationsSpin->GetValue()));
    config->Write(kFpsKey, fpsCombo->GetValue());
    config->Flush();
}

int ktAnimationExportDialog::GetDpi() const
{
    return ReadDpi();
}

int ktAnimationExportDialog::GetNumIterations() const
{
    return iterationsSpin ? iterationsSpin->GetValue() : 0;
}

double ktAnimationExportDialog::GetFps() const
{
    return ReadFps();
}

wxString ktAnimationExportDialog::GetVariableName() const
{
    return variableChoice ? variableChoice->GetStringSelection() : wxString();
}
