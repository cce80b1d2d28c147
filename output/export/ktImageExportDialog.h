#pragma once

// What the bitmap export asks before the user drags its region: the file first (a save-file
// chooser, before the dialog itself shows; cancelling it ends the export unasked), then the
// dialog of the layout "IMAGE_EXPORT_DIALOG", which shows the chosen file and type and takes
// the resolution. The type follows the chosen file's extension when it is one of the five,
// else the chooser's filter. The resolution and the type are remembered under "/ImageExport"
// in the program's configuration, and only after a confirmed, valid run; the file is not.
//
// The configuration file is the user's to edit: a "DPI" that is no whole number selects the
// screen entry, an "ImageType" outside the five types is type 0, never an index. Every
// chooser and message box runs through RunModal; the dialog itself runs in the toolkit's own
// modal loop. Main thread only.

#include <wx/dialog.h>
#include <wx/string.h>

class wxComboBox;
class wxStaticText;

class ktImageExportDialog : public wxDialog
{
public:
    // The file types, indexed as ktDrawView::BitmapExportType from BitmapBmp to BitmapXpm.
    static constexpr int kTypeCount = 5;
    // The bounds of the resolution, both included.
    static constexpr int kMaxDpi = 10000;

    // Nothing is loaded until CreateFromLayout.
    explicit ktImageExportDialog(wxWindow* parent);

    // The layout, the file chooser, the dialog, then the checks once more; the settings are
    // saved and true returned only when every step went well.
    bool Run();
    // The chosen path with the chosen type's extension (after Validate).
    const wxString& GetFileName() const { return fileName_; }
    int GetImageType() const { return type_; }
    // From 1 to kMaxDpi after a successful run; 0 while the DPI box holds no valid resolution.
    // Not const: the window's own GetDPI (the screen's, as a size) keeps its const form.
    int GetDPI();
    using wxDialog::GetDPI;
    // The DPI check, then the file name's; the first failure shows its message. A valid file
    // name takes the type's extension.
    bool Validate() override;

    // Loads the layout over the parent and shows the remembered settings; false when the
    // layout or one of its three named controls is missing.
    bool CreateFromLayout();
    void LoadSettings();
    void SaveSettings();
    // The save-file chooser at the current name and type, again after a file of an unknown
    // type; true when a file was accepted in this call. A cancelled chooser keeps both.
    bool ChooseFile();
    // False when the DPI box holds no resolution from 1 to kMaxDpi.
    bool ReadDPI(int& dpi) const;

    // "bmp" ... "xpm"; empty for any other index.
    static wxString GetExtension(int type);
    // The type of the extension, whatever its case; -1 when it is none of the five.
    static int GetTypeFromExtension(const wxString& extension);
    // The path with its extension set to the chosen type's.
    wxString ApplyExtension(const wxString& path) const;

    // The controls, found by CreateFromLayout (null before).
    wxStaticText* typeText = nullptr;
    wxStaticText* fileNameText = nullptr;
    wxComboBox* dpiCombo = nullptr;

private:
    void OnBrowse(wxCommandEvent& event);
    void ShowError(const wxString& message, const wxString& caption);
    void ShowType();

    wxWindow* parent_;
    wxString labels_[kTypeCount];
    int type_ = 0;
    wxString fileName_;

    wxDECLARE_EVENT_TABLE();
};

// The bitmap export command's road to the dialog: registers the runner that asks through it
// (the export layer's start-up calls it).
void RegisterImageExportDialog();
