#pragma once

// The web page of a document's measurements and expressions: the picture of the region the
// user dragged, a title, a header and a footer, and a table with a row per result the settings
// show, one cell per chosen form (its text appears under the row when the cell is clicked)
// and a cell that shows the result's formula picture. The page's expand() script and style
// sheet are fixed texts. The pictures and the form icons go into a folder beside the page,
// named after it with "_images"; the icons are copied from the program's own resources
// ("html/" inside the resource archive or folder), never from a path a document names.
//
// The page takes its title, output labels and result names from the document, which may come
// from anyone: the title and the labels are written as text (markup characters escaped), a
// form text is escaped for the script argument it becomes, and a result name becomes a
// picture file name only after CheckedImageName. The header and footer are HTML by design and
// pass as the user typed them (TextToHtml).
//
// Built by the HTML export mode once the user has dragged a region, written once, destroyed.
// The page is UTF-8 without a byte-order mark. Write shows no message of its own; the view's
// bitmap export reports its own failures, the toolkit's log those of the pictures and icons.
// Main thread only.

#include "document/model/ktHtmlSettings.h"

#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <set>

class ktDrawView;
class ktResult;

class ktHtmlExpressionPage
{
public:
    // The region in the view's canvas pixels; the settings are copied.
    ktHtmlExpressionPage(ktDrawView& view, const ktHtmlSettings& settings, const wxRect& region);

    // Builds the page and writes every file; true when the page file was written. Files
    // written before a failure stay.
    bool Write();

    // A form text as the argument of the expand() call inside a single-quoted onclick
    // attribute: "&" first, then backslash, "<", ">", "'", the double quote, line feed and
    // carriage return, so that the script receives exactly the text.
    static wxString EscapeForScript(const wxString& text);
    // A header or footer: the stored line breaks (backslash and "n") become "<br/>", or, in a
    // text that already holds an end tag, are dropped.
    static wxString TextToHtml(const wxString& text);
    // A text from the document as HTML text: "&", "<", ">" and both quotes escaped.
    static wxString EscapeText(const wxString& text);
    // A result name as a picture file's name (without ".png") that no earlier one of the page
    // took: ASCII letters, digits, "-", "_" and "." kept, every other character and a leading
    // dot "_", and "_2", "_3"... after a name already taken. Adds the answer to the taken ones.
    static wxString CheckedImageName(const wxString& resultName, std::set<wxString>& taken);

    // The result's line as the diagram shows it, name included, in black 12-point sans-serif on
    // white with a margin, saved as a PNG file; false when nothing was saved.
    static bool SaveResultPicture(const ktResult& result, const wxString& path);

    // The picture folder, beside the page and named after it with "_images", with a trailing
    // separator; created with its missing parents when it does not exist.
    wxFileName GetImagesFolder();

private:
    void WriteExpressionTable();
    void WriteRow(const wxString& resultName, const ktResult& result, const wxString& label, int row);
    // The result's line as a PNG in the picture folder; the file's name.
    wxString WriteRowImage(const wxString& resultName, const ktResult& result);
    // Copies the form's icon into the picture folder (once per Write) and answers its file
    // name; empty for a form without an icon.
    wxString CopyFormIcon(const wxString& form);
    bool SaveFile();

    ktDrawView& view_;
    ktHtmlSettings settings_;
    wxString page_;
    int x_;
    int y_;
    int width_;
    int height_;
    // The picture folder's own name, as the page's relative paths begin with it.
    wxString imagesName_;
    bool imagesFolderMade_ = false;
    // The picture folder exists: nothing is written into it otherwise.
    bool imagesFolderReady_ = false;
    std::set<wxString> takenImageNames_;
    std::set<wxString> copiedIcons_;
};
