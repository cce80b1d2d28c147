#include "ui/toolkit/wxLocaleEx.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/menu.h>

void wxLocaleEx::ScanLanguages(const wxString& folder)
{
    if (const wxLanguageInfo* english = wxLocale::FindLanguageInfo("en"))
        languages_[english->Description] = english->Language;
    if (!wxDirExists(folder))
        return;
    wxFileSystem files;
    const wxString pattern = wxFileSystem::FileNameToURL(wxFileName(folder, "*"));
    for (wxString found = files.FindFirst(pattern, wxDIR); !found.empty(); found = files.FindNext())
    {
        const wxString code = wxFileSystem::URLToFileName(found).GetFullName();
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(code);
        // FindLanguageInfo also matches descriptions; only a code names a language folder.
        if (info && (info->CanonicalName == code || info->CanonicalName.BeforeFirst('_') == code) &&
            CatalogsInstalled(folder, code))
            languages_[info->Description] = info->Language;
    }
}

bool CatalogsInstalled(const wxString& folder, const wxString& code)
{
    const wxString language = folder + wxFILE_SEP_PATH + code + wxFILE_SEP_PATH;
    return wxFileExists(language + "wx.mo") && wxFileExists(language + "VQ.mo");
}

wxString GetLanguageCode(int language)
{
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(language);
    if (!info)
        return wxString();
    return info->CanonicalName.length() == 5 ? info->CanonicalName.Left(2) : info->CanonicalName;
}

void RemoveExtraSeparators(wxMenu* menu)
{
    if (!menu)
        return;
    while (menu->GetMenuItemCount() > 0)
    {
        wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
        if (last->GetKind() != wxITEM_SEPARATOR)
            break;
        menu->Destroy(last);
    }
    bool previousSeparator = false;
    for (std::size_t i = 0; i < menu->GetMenuItemCount();)
    {
        wxMenuItem* item = menu->FindItemByPosition(i);
        const bool separator = item->GetKind() == wxITEM_SEPARATOR;
        if (separator && previousSeparator)
        {
            menu->Destroy(item);
            continue;
        }
        previousSeparator = separator;
        ++i;
    }
}

void RemoveExtraSeparatorsFromMenuBar(wxMenuBar* bar)
{
    if (!bar)
        return;
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
        RemoveExtraSeparators(bar->GetMenu(i));
}

void DeleteMenuItem(wxMenuBar* bar, int id)
{
    if (!bar)
        return;
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
    {
        wxMenu* menu = bar->GetMenu(i);
        if (!menu->FindItem(id))
            continue;
        for (wxMenuItem* item : menu->GetMenuItems())
        {
            if (item->GetId() == id)
            {
                menu->Destroy(item);
                break;
            }
        }
    }
}
