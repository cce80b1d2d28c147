#pragma once

// What the animation export asks before the user drags its region: the GIF file first (a save
// dialog), then the settings dialog, whose content is the layout "ANIM_EXPORT_DIALOG": the
// file's name and type, the animated variable, the resolution, the frame rate and how often
// the file repeats. The four settings are remembered under "/AnimExport" in the program's
// configuration, and only after a run that ended well.
//
// The configuration file is the user's to edit, so what it holds is shown as it stands and
// the dialog's checks decide: a resolution that is no whole number selects "Use screen DPI"
// (the layout's first DPI entry), and an out-of-range count or rate is refused by Validate
// with its message, as if typed. Every dialog here, the message boxes included, runs through
// RunModal. Main thread only.

#include <wx/dialog.h>
#include <wx/string.h>

class ktDoc;
class wxChoice;
class wxComboBox;
class wxSpinCtrl;
class wxStaticText;

class ktAnimationExportDialog : public wxDialog
{
public:
    // The bounds the checks hold the values to.
    static constexpr int kMaxDpi = 10000;
    static constexpr int kMaxIterations = 65535;

    // Nothing is loaded until Create; the document must outlive the dialog.
    ktAnimationExportDialog(wxWindow* parent, ktDoc& document);

    // Create, then the file dialog, then this dialog, then the checks once more; the settings
    // are saved and true returned only when every step went well.
    bool Run();
    // Loads the layout over the parent, lists the document's variables (the one the
    // container names selected, else the first) and shows the remembered settings; false when
    // the layout or one of its six controls is missing.
    bool Create();
    // The save dialog (also behind the browse button); on OK the path is kept and shown. The
    // dialog's result.
    int ChooseFile();
    // The checks of the resolution, the repetitions and the frame rate, in this order; the
    // first that fails shows its message, puts the focus on its control and answers false.
    bool Validate() override;
    void LoadSettings();
    void SaveSettings();

    // Valid after a successful Run.
    int GetDpi() const;
    int GetNumIterations() const;
    double GetFps() const;
    wxString GetVariableName() const;
    const wxString& GetFileName() const { return fileName_; }

    // The controls, found after Create (null before); tests fill them as a user would.
    wxStaticText* fileNameText = nullptr;
    wxStaticText* typeText = nullptr;
    wxComboBox* dpiCombo = nullptr;
    wxSpinCtrl* iterationsSpin = nullptr;
    wxComboBox* fpsCombo = nullptr;
    wxChoice* variableChoice = nullptr;

private:
    // -1 when the DPI text is no valid resolution.
    int ReadDpi() const;
    // Not above 0 when the text is no number.
    double ReadFps() const;
    void ShowError(const wxString& message, const wxString& caption);

    wxWindow* parent_;
    ktDoc& document_;
    wxString fileName_;
};
