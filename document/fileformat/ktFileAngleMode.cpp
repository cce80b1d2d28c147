// Settling a file's angle mode with the program's: the pre-read and the question.

#include "document/fileformat/ktFileAngleMode.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/model/ktDocHost.h"
#include "ui/drawing/vnAngleQuadrant.h"
#include "ui/toolkit/wxXmlResourceEx.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace file_ktFileAngleMode
{
ktAngleModeAsker*& Asker()
{
    static ktAngleModeAsker* asker = nullptr;
    return asker;
}

// The two remembered answers, read on the first question of the run.
struct Remembered
{
    bool loaded = false;
    bool changeToFileMode = false;
    bool dontAskAgain = false;
};

Remembered& Settings()
{
    static Remembered settings;
    return settings;
}

const char* const kChangeKey = "/Settings/ResolveFileAngleModeDialog.DefaultChangeToFileAngleMode";
const char* const kDontAskKey = "/Settings/ResolveFileAngleModeDialog.DontAskAgain";

void LoadSettings()
{
    Remembered& settings = Settings();
    if (settings.loaded)
        return;
    settings.loaded = true;
    settings.changeToFileMode = false;
    settings.dontAskAgain = false;
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        config->Read(kChangeKey, &settings.changeToFileMode, false);
        config->Read(kDontAskKey, &settings.dontAskAgain, false);
    }
}

void SaveSettings()
{
    const Remembered& settings = Settings();
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        config->Write(kChangeKey, settings.changeToFileMode);
        config->Write(kDontAskKey, settings.dontAskAgain);
        config->Flush();
    }
}

// The dialog as the program's asker.
ktAngleModeAnswer AskWithDialog(int fileMode, bool changeToFileChosen)
{
    ktDocIO::ResolveFileAngleModeDialog dialog(fileMode);
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!dialog.LoadLayout(parent, changeToFileChosen))
        return ktAngleModeAnswer();
    return dialog.ShowAndAnswer();
}
} // namespace file_ktFileAngleMode

void RegisterAngleModeAsker(ktAngleModeAsker* asker)
{
    file_ktFileAngleMode::Asker() = asker;
}

// --- the pre-read ---

class ktDocIO::AngleModeXmlParser::Handler : public ktXMLHandler
{
public:
    explicit Handler(AngleModeXmlParser* parser) : parser_(parser) {}

    void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
    {
        if (name == "settings")
        {
            if (attributes["index"] == "16")
                insideDefaultMath_ = true;
            return;
        }
        if (name != "math_properties" || !insideDefaultMath_)
            return;
        parser_->found = false;
        parser_->angleMode = 0;
        const wxString mode = attributes["angle_mode"];
        if (mode == "degrees")
        {
            parser_->angleMode = 1;
            parser_->found = true;
        }
        else if (mode == "radians")
        {
            parser_->angleMode = 0;
            parser_->found = true;
        }
    }

    void EndElement(const wxString& name, wxString) override
    {
        if (name == "settings")
            insideDefaultMath_ = false;
    }

private:
    AngleModeXmlParser* parser_;
    bool insideDefaultMath_ = false;
};

ktDocIO::AngleModeXmlParser::AngleModeXmlParser()
{
    auto handler = std::make_shared<Handler>(this);
    AddHandler("math_properties", handler);
    AddHandler("settings", handler);
}

bool ktDocIO::AngleModeXmlParser::ReadBuffer(const void* bytes, std::size_t count)
{
    found = false;
    angleMode = 0;
    return ParseBuffer(bytes, count);
}

// --- the question ---

ktDocIO::ResolveFileAngleModeDialog::ResolveFileAngleModeDialog(int fileMode) : fileMode_(fileMode) {}

bool ktDocIO::ResolveFileAngleModeDialog::LoadLayout(wxWindow* parent, bool changeToFileChosen)
{
    wxXmlResource* resource = wxXmlResourceEx::Get();
    if (!resource || !resource->LoadDialog(this, parent, "FILE_ANGLE_MODE_DIFFERS_DLG"))
        return false;
    explanation = dynamic_cast<wxStaticText*>(FindWindow(XRCID("CAM_STATIC")));
    keepRadio = dynamic_cast<wxRadioButton*>(FindWindow(XRCID("CAM_KEEP_RADIO")));
    changeRadio = dynamic_cast<wxRadioButton*>(FindWindow(XRCID("CAM_CHANGE_TO_FILE_RADIO")));
    alwaysCheck = dynamic_cast<wxCheckBox*>(FindWindow(XRCID("CAM_ALWAYS_DO_THIS")));
    if (!explanation || !keepRadio || !changeRadio || !alwaysCheck)
        return false;
    const wxString fileName = GetAngleModeName(fileMode_);
    const wxString programName = GetAngleModeName(GetDefaultAngleMode());
    // The layout's labels are formats; a label with other places than the expected ones is
    // shown as it stands rather than formatted with the wrong arguments.
    const auto format = [](wxWindow* control, std::initializer_list<wxString> names) {
        wxString label = control->GetLabel();
        for (const wxString& name : names)
        {
            const int place = label.Find("%s");
            if (place == wxNOT_FOUND)
                break;
            label.replace(static_cast<std::size_t>(place), 2, name);
        }
        control->SetLabel(label);
    };
    format(explanation, {fileName, programName});
    format(keepRadio, {programName});
    format(changeRadio, {fileName});
    if (changeToFileChosen)
        changeRadio->SetValue(true);
    else
        keepRadio->SetValue(true);
    Fit();
    CentreOnParent(wxBOTH);
    return true;
}

ktAngleModeAnswer ktDocIO::ResolveFileAngleModeDialog::ShowAndAnswer()
{
    ktAngleModeAnswer answer;
    if (ShowModal() != wxID_OK)
        return answer;
    answer.confirmed = true;
    answer.changeToFileMode = changeRadio && changeRadio->GetValue();
    answer.alwaysDoThis = alwaysCheck && alwaysCheck->GetValue();
    return answer;
}

bool ktDocIO::ResolveFileAngleModeDialog::Resolve(int fileMode, bool& changeToFileMode)
{
    using namespace file_ktFileAngleMode;
    LoadSettings();
    Remembered& settings = Settings();
    const int programMode = GetDefaultAngleMode();
    if (fileMode == programMode)
        return false;
    changeToFileMode = false;
    bool confirmed = false;
    bool changed = false;
    if (settings.dontAskAgain)
        changeToFileMode = settings.changeToFileMode;
    else
    {
        ktAngleModeAsker* asker = Asker();
        const ktAngleModeAnswer answer =
            asker ? asker->Ask(fileMode, programMode, settings.changeToFileMode)
                  : AskWithDialog(fileMode, settings.changeToFileMode);
        if (answer.confirmed)
        {
            confirmed = true;
            changeToFileMode = answer.changeToFileMode;
            if (changeToFileMode != settings.changeToFileMode)
            {
                settings.changeToFileMode = changeToFileMode;
                changed = true;
            }
            if (answer.alwaysDoThis)
            {
                settings.dontAskAgain = true;
                changed = true;
            }
        }
    }
    if (changeToFileMode)
    {
        SetDefaultAngleMode(fileMode);
        if (ktDocHost* host = GetDocHost())
            host->SyncAngleModeChoice(fileMode);
        settings.changeToFileMode = true;
    }
    if (changed)
        SaveSettings();
    return confirmed;
}

void ktDocIO::ResolveFileAngleModeDialog::ForgetSettings()
{
    file_ktFileAngleMode::Settings() = file_ktFileAngleMode::Remembered();
}
