// The member of ktDrawView behind the language entries: the chosen language is only stored;
// the program takes it at its next start, by the code it stores here.

#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxLocaleEx.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktViewFrame.h"

#include <wx/config.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include <iterator>

namespace file_ktDrawViewLanguage
{
constexpr int kLanguageEntries = 20;

// The entry's index (0 for "LANGUAGE_01"), or -1 for an identifier of no language entry.
int LanguageIndex(int id)
{
    for (int n = 0; n < kLanguageEntries; ++n)
        if (id == wxXmlResource::GetXRCID(wxString::Format("LANGUAGE_%02d", n + 1)))
            return n;
    return -1;
}

// Stored by the toolkit's canonical name, which the start-up looks up again: the toolkit's
// language numbers change between its versions, and the two-letter code alone would turn a
// regional language ("zh_TW") into another.
bool StoreLanguage(int index)
{
    wxConfigBase* config = GetConfig(false);
    const wxLocaleEx* locale = GetApplicationLocale();
    if (!config || index < 0 || !locale)
        return false;
    config->SetPath("/");
    const auto& table = locale->GetAvailableLanguages();
    if (index >= static_cast<int>(table.size()))
        return false;
    const int language = std::next(table.begin(), index)->second;
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(language);
    const wxString code = info ? info->CanonicalName : wxString();
    return !code.empty() && config->Write("Locale", code) && config->Flush();
}
} // namespace file_ktDrawViewLanguage

void ktDrawView::OnLanguage(wxCommandEvent& event)
{
    const bool stored = file_ktDrawViewLanguage::StoreLanguage(file_ktDrawViewLanguage::LanguageIndex(event.GetId()));
    wxWindow* parent = nullptr;
    if (ktViewFrame* frame = GetMainFrame())
        parent = frame->GetFrameWindow();
    const wxString message = stored
                                 ? wxGetTranslation("Plimsy must be restarted for your changes to take effect.")
                                 : wxGetTranslation("There was an error trying to set your language.");
    wxMessageDialog box(parent, message, wxGetTranslation("Language Settings"), wxOK);
    RunModal(box);
}
