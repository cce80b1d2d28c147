#pragma once

// What a picture export collects before the user drags its region, and the writer it calls
// once the region is known. The export commands fill one (a file and, for the bitmap and the
// animation, the settings their dialogs asked for) and hand it to the region-picking mode
// that ktModeFactory makes; the mode keeps it until the user has dragged, then calls Write
// with the picked pixel rectangle and pops itself. A mode never needs to know which writer
// an export has: Write is the one place that pairs them.
//
// The save dialog every picture export asks its file with is here too, so that all of them
// go through the dialog seam (RunModal) the same way. Main thread only.

#include <wx/gdicmn.h>
#include <wx/string.h>

class ktDrawView;
class wxComboBox;
class wxWindow;

struct ktFileExportSettings
{
    // The writer the export ends in.
    enum Kind
    {
        BitmapExport,
        SvgExport,
        EpsExport,
        EmfExport,
        AnimationExport,
        // The app exports whose region the user drags: the JavaScript page, the Lua program,
        // the desktop-widget bundle, and the HTML page of expressions (the document's page
        // settings; path unused).
        JavaScriptAppExport,
        LuaAppExport,
        WidgetExport,
        HtmlPageExport,
    };
    // The resolution the SVG export command writes at: one picture pixel per point.
    static constexpr double kSvgResolution = 72.0;

    Kind kind = BitmapExport;
    wxString path;
    // The bitmap and the animation: dots per inch; the bitmap's file type
    // (ktDrawView::BitmapExportType, never the clipboard).
    int dpi = 0;
    int type = 0;
    // The animation: the loop count of the file, its frame rate and the variable it steps.
    int iterations = 0;
    double framesPerSecond = 0;
    wxString variable;
    // The JavaScript page: the style sheet's text and the script text it embeds.
    wxString cssText;
    wxString scriptText;

    // The writer of the kind for the region (canvas pixels; a width of 0 or less stands for
    // the whole canvas); whether it wrote. The writers report their own failures.
    bool Write(ktDrawView& view, const wxRect& region) const;
};

// A save dialog with the overwrite question (window name "filedlg", no default file name)
// through RunModal; false, path untouched, unless it ended with OK and a path.
bool AskExportFilePath(wxWindow* parent, const wxString& title, const wxString& filter, const wxString& directory,
                       wxString& path);

// The picture export dialogs' resolution box, read as the settings file and the user give it:
// its text as a whole ASCII decimal integer (no blank, sign of plus, fraction or exponent,
// without the process locale), else, while its first entry ("Use screen DPI") is selected,
// the screen's horizontal resolution. -1 when neither holds or the number lies outside 1 to
// maxDpi.
int ReadExportDpi(const wxComboBox& box, int maxDpi);
// Whether the whole text is an ASCII decimal integer; its value then.
bool ParseExportInteger(const wxString& text, long& value);

// Where a file chooser for a document opens: the folder of the document's file when it has
// one that exists, else the user's documents folder (never the program's working folder).
wxString ChooserFolderFor(const wxString& documentPath);
