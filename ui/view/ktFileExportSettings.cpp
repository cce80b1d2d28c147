#include "ui/view/ktFileExportSettings.h"

#include "document/model/ktDoc.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/view/ktAppExportServices.h"
#include "ui/view/ktDrawView.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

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
