#include "ui/view/ktFileExportSettings.h"

#include "document/model/ktDoc.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/view/ktAppExportServices.h"
#include "ui/view/ktDrawView.h"

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/stdpaths.h>

#include <charconv>
#include <string>
#include <system_error>

bool ktFileExportSettings::Write(ktDrawView& view, const wxRect& region) const
{
    switch (kind)
    {
    case BitmapExport:
        // A file, never the clipboard: the command's dialog offers only file types.
        if (type < ktDrawView::BitmapBmp || type > ktDrawView::BitmapXpm)
            return false;
        return view.ExportBitmap(path, dpi, type, nullptr, region);
    case SvgExport:
        return view.ExportSvg(path, region, kSvgResolution);
    case EpsExport:
        return view.ExportEps(path, region);
    case EmfExport:
        return view.ExportEmf(path, region);
    case AnimationExport:
        return view.ExportAnimation(path, dpi, iterations, framesPerSecond, variable, region);
    case JavaScriptAppExport:
        return view.WriteJavaScriptApp(path, region, true, cssText, scriptText, true);
    case LuaAppExport:
        return view.WriteLuaApp(path, region);
    case WidgetExport:
        return view.WriteWidgetBundle(path, region);
    case HtmlPageExport:
    {
        ktDoc* document = view.GetDoc();
        return document && GetAppExportDialogs().WriteHtmlPage(view, document->htmlSettings, region);
    }
    }
    return false;
}

bool AskExportFilePath(wxWindow* parent, const wxString& title, const wxString& filter, const wxString& directory,
                       wxString& path)
{
    wxFileDialog dialog(parent, title, directory, wxEmptyString, filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    // Some toolkits name their native dialog themselves.
    dialog.SetName("filedlg");
    if (RunModal(dialog) != wxID_OK)
        return false;
    const wxString chosen = dialog.GetPath();
    if (chosen.empty())
        return false;
    path = chosen;
    return true;
}

wxString ChooserFolderFor(const wxString& documentPath)
{
    if (!documentPath.empty())
    {
        const wxString folder = wxFileName(documentPath).GetPath();
        if (!folder.empty() && wxFileName::DirExists(folder))
            return folder;
    }
    return wxStandardPaths::Get().GetDocumentsDir();
}

bool ParseExportInteger(const wxString& text, long& value)
{
    const std::string bytes = text.ToStdString();
    if (bytes.empty())
        return false;
    const char* end = bytes.data() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.data(), end, value, 10);
    return error == std::errc() && stop == end;
}

int ReadExportDpi(const wxComboBox& box, int maxDpi)
{
    long dpi = 0;
    if (!ParseExportInteger(box.GetValue(), dpi))
    {
        // Only the layout's first entry, "Use screen DPI", stands for the screen.
        if (box.GetSelection() != 0)
            return -1;
        dpi = wxGetDisplayPPI().x;
    }
    return dpi >= 1 && dpi <= maxDpi ? static_cast<int>(dpi) : -1;
}
