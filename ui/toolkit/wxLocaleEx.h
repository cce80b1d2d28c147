#pragma once

// The program's languages and the menu tidying the main frame needs. A language is installed
// when a folder named by its code (as the toolkit knows it) below the program's "locale"
// folder holds both message catalogs, "wx.mo" (the toolkit's texts) and "VQ.mo" (the
// program's). Folder names are names on disk: one the toolkit does not know as a language
// code is ignored.

#include <wx/intl.h>

#include <map>

class wxMenu;
class wxMenuBar;

class wxLocaleEx : public wxLocale
{
public:
    // Adds English, and every language installed below the folder (the "locale" folder),
    // to the table of available languages.
    void ScanLanguages(const wxString& folder);

    // Language descriptions (the toolkit's English names) to the toolkit's language numbers.
    const std::map<wxString, int>& GetAvailableLanguages() const { return languages_; }

private:
    std::map<wxString, int> languages_;
};

// Whether both catalogs of the language code lie below the locale folder.
bool CatalogsInstalled(const wxString& folder, const wxString& code);

// The toolkit's canonical name of the language, the language alone ("en" for en_GB).
wxString GetLanguageCode(int language);

// Removes separators at the end of the menu and every separator that follows another.
void RemoveExtraSeparators(wxMenu* menu);
void RemoveExtraSeparatorsFromMenuBar(wxMenuBar* bar);
// Deletes the item with the identifier from every menu of the bar that holds it directly; an
// item only in a submenu stays.
void DeleteMenuItem(wxMenuBar* bar, int id);
