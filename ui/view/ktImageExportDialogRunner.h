#pragma once

// Where the bitmap export gets the dialog that asks for its file, type and resolution. The
// dialog (ktImageExportDialog) belongs to the export layer above the view, which registers a
// runner at start-up; tests register a double. With none registered, the bitmap export
// command is shown disabled, and reached anyway it tells the user it is not available and
// exports nothing.

#include <wx/string.h>

class wxWindow;

// What the user chose; read only when the runner answered true.
struct ktImageExportChoice
{
    wxString path;
    // Dots per inch: the screen's horizontal pixels per inch for "Use screen DPI".
    int dpi = 0;
    // 0 BMP, 1 JPEG, 2 TIFF, 3 PNG, 4 XPM (ktDrawView::BitmapExportType).
    int type = 0;
};

class ktImageExportDialogRunner
{
public:
    virtual ~ktImageExportDialogRunner() = default;
    // Runs the dialog over the parent; true when the user confirmed it.
    virtual bool Ask(wxWindow* parent, ktImageExportChoice& choice) = 0;
};

// Null unregisters; the caller keeps the runner alive while it is registered.
void RegisterImageExportDialogRunner(ktImageExportDialogRunner* runner);
// The registered runner; with none, one whose Ask tells the user the command is not
// available and answers false.
ktImageExportDialogRunner& GetImageExportDialogRunner();
bool HasImageExportDialogRunner();
