// The members of ktFrame that serve the panel arrangements, the help, About and the key
// bindings of formula editing.

#include "app/shell/ProgramVersion.h"
#include "app/shell/ktApp.h"
#include "app/shell/ktFrame.h"
#include "app/shell/ktToolPanel.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/PaneNames.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/WorkspaceLayouts.h"
#include "ui/toolkit/wxDialogEx.h"
#include "ui/toolkit/wxHyperLink.h"

#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/notebook.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/xrc/xmlres.h>

namespace file_ktFrameServices
{
const char* const kHelpBook = "help.zip";
const char* const kAboutLayout = "DIALOG_ABOUT_DRAW_DEMO";
// The best width of the main toolbar: it holds every tool in one row.
constexpr int kMainToolbarWidth = 782;

// The label with its one "%s" replaced by the text. Layouts come from a replaceable archive,
// so a label is never used as a format: "%n" or a second conversion would read arguments that
// are not there.
wxString FillVersionLabel(const wxString& label, const wxString& version)
{
    wxString filled = label;
    filled.Replace("%s", version, false);
    return filled;
}

void FillVersionText(wxDialog& dialog, const char* control, const ktVersion& version)
{
    if (auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow(XRCID(control))))
        text->SetLabel(FillVersionLabel(text->GetLabel(), wxString::FromUTF8(VersionText(version))));
}

// The stored language's two-letter folder name; empty when none is stored or the stored
// value names no language the toolkit knows (the settings file is the user's: only a known
// language's own name ever becomes part of a path).
wxString StoredLanguageFolder()
{
    wxConfigBase* config = GetConfig(false);
    if (!config)
        return wxString();
    config->SetPath("/");
    wxString stored;
    if (!config->Read("Locale", &stored) || stored.empty())
        return wxString();
    const wxLanguageInfo* info = nullptr;
    long number = 0;
    if (stored.ToLong(&number))
        info = wxLocale::GetLanguageInfo(static_cast<int>(number));
    else
        info = wxLocale::FindLanguageInfo(stored);
    if (!info)
        return wxString();
    const wxString name = info->CanonicalName;
    return name.length() == 5 ? name.Left(2) : name;
}

// A choice dialog's place and size, kept where the toolkit's window persistence keeps them
// ("/Persistent_Options/Window/<name>/x, y, w, h"). The toolkit's own persistence object is
// not used: it stores while a dialog on the stack is already being destroyed, and frees its
// handler before the window's destroy event reaches it.
wxString DialogPlacePath(const wxDialog& dialog)
{
    return "/Persistent_Options/Window/" + dialog.GetName() + "/";
}

void RestoreDialogPlace(wxDialog& dialog)
{
    wxConfigBase* config = GetConfig(false);
    long x = 0, y = 0, w = 0, h = 0;
    const wxString path = DialogPlacePath(dialog);
    if (!config || !config->Read(path + "x", &x) || !config->Read(path + "y", &y) || !config->Read(path + "w", &w) ||
        !config->Read(path + "h", &h))
        return;
    // The settings file is the user's: a size that no screen has is not taken.
    if (w <= 0 || h <= 0 || w > 10000 || h > 10000)
        return;
    dialog.SetSize(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
}

void SaveDialogPlace(const wxDialog& dialog)
{
    wxConfigBase* config = GetConfig(false);
    if (!config)
        return;
    const wxRect place = dialog.GetRect();
    const wxString path = DialogPlacePath(dialog);
    config->Write(path + "x", static_cast<long>(place.x));
    config->Write(path + "y", static_cast<long>(place.y));
    config->Write(path + "w", static_cast<long>(place.width));
    config->Write(path + "h", static_cast<long>(place.height));
    config->SetPath("/");
}

// The first notebook below the window, depth first.
wxNotebook* FindNotebook(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (auto* notebook = dynamic_cast<wxNotebook*>(child))
            return notebook;
        if (wxNotebook* below = FindNotebook(*child))
            return below;
    }
    return nullptr;
}

// The help window open on its search page. The controller's own search runs a search, and an
// empty one ends in a message box: the page is chosen on the window's navigation notebook.
void ShowHelpSearchPage(wxHtmlHelpController& help)
{
    help.DisplayContents();
    wxHtmlHelpWindow* window = help.GetHelpWindow();
    wxNotebook* notebook = window ? FindNotebook(*window) : nullptr;
    if (!notebook)
        return;
    const wxString search = wxGetTranslation("Search");
    for (size_t page = 0; page < notebook->GetPageCount(); ++page)
        if (notebook->GetPageText(page) == search)
            notebook->SetSelection(page);
}
} // namespace file_ktFrameServices

using namespace file_ktFrameServices;

void ktFrame::BindFrameCommands()
{
    Bind(wxEVT_MENU, &ktFrame::OnToolConfigAdd, this, XRCID("VIEW_TOOL_CONFIG_ADD"));
    Bind(wxEVT_MENU, &ktFrame::OnToolConfigSet, this, XRCID("VIEW_TOOL_CONFIG_SET"));
    Bind(wxEVT_MENU, &ktFrame::OnToolConfigDelete, this, XRCID("VIEW_TOOL_CONFIG_DELETE"));
    Bind(wxEVT_MENU, &ktFrame::OnToolConfigDefault, this, XRCID("VIEW_TOOL_CONFIG_DEFAULT"));
    Bind(wxEVT_UPDATE_UI, &ktFrame::OnUpdateToolConfigChoice, this, XRCID("VIEW_TOOL_CONFIG_SET"));
    Bind(wxEVT_UPDATE_UI, &ktFrame::OnUpdateToolConfigChoice, this, XRCID("VIEW_TOOL_CONFIG_DELETE"));
    for (int id : {int(wxID_HELP), int(wxID_HELP_CONTENTS), int(wxID_HELP_CONTEXT)})
        Bind(wxEVT_MENU, &ktFrame::OnHelpContents, this, id);
    Bind(wxEVT_MENU, &ktFrame::OnHelpIndex, this, XRCID("HELP_INDEX"));
    Bind(wxEVT_MENU, &ktFrame::OnHelpSearch, this, XRCID("HELP_SEARCH"));
    Bind(wxEVT_MENU, &ktFrame::OnHelpAbout, this, XRCID("HELP_ABOUT"));
    BindDocumentCommands();
}

void ktFrame::RestoreToolPanelLayout()
{
    const wxString layout = PerspectiveStore().LoadCurrent();
    if (layout.empty() || !auiManager_.LoadPerspective(layout, false))
        return;
    wxAuiPaneInfo& toolbar = auiManager_.GetPane(PaneNames::MainToolbar);
    if (toolbar.IsOk())
    {
        toolbar.Gripper(false);
        toolbar.BestSize(kMainToolbarWidth, toolbar.best_size.y);
    }
    for (const auto& [pane, width] : paneWidths_)
    {
        wxAuiPaneInfo& info = auiManager_.GetPane(pane);
        if (info.IsOk())
            info.BestSize(width, info.best_size.y);
    }
    auiManager_.Update();
}

void ktFrame::OnToolConfigAdd(wxCommandEvent&)
{
    wxTextEntryDialog dialog(this, wxGetTranslation("Configuration name"),
                             wxGetTranslation("Save Tool Panel Configuration"), wxString(),
                             wxOK | wxCANCEL | wxCENTRE);
    if (RunModal(dialog) != wxID_OK)
        return;
    // The store refuses a blank name.
    PerspectiveStore().Save(dialog.GetValue(), auiManager_.SavePerspective());
}

void ktFrame::OnToolConfigSet(wxCommandEvent&)
{
    const PerspectiveStore store;
    wxArrayString names;
    store.GetNames(names);
    wxSingleChoiceDialog dialog(this, wxGetTranslation("Select configuration"),
                                wxGetTranslation("Set Tool Panel Configuration"), names, nullptr,
                                wxCHOICEDLG_STYLE);
    dialog.SetName("ToolConfigurationSetDialog");
    RestoreDialogPlace(dialog);
    const int answer = RunModal(dialog);
    SaveDialogPlace(dialog);
    if (answer != wxID_OK)
        return;
    const int chosen = dialog.GetSelection();
    if (chosen < 0 || static_cast<size_t>(chosen) >= names.size() || names[static_cast<size_t>(chosen)].empty())
        return;
    // The docking manager refuses a malformed layout whole and keeps the one it has.
    if (auiManager_.LoadPerspective(store.Load(names[static_cast<size_t>(chosen)]), false))
        ApplyToolPanelArrangement();
}

void ktFrame::OnToolConfigDelete(wxCommandEvent&)
{
    const PerspectiveStore store;
    wxArrayString names;
    store.GetNames(names);
    wxMultiChoiceDialog dialog(this, wxGetTranslation("Select configurations to delete"),
                               wxGetTranslation("Delete Tool Panel Configuration"), names, wxCHOICEDLG_STYLE);
    dialog.SetName("ToolConfigurationDeleteDialog");
    RestoreDialogPlace(dialog);
    const int answer = RunModal(dialog);
    SaveDialogPlace(dialog);
    if (answer != wxID_OK)
        return;
    for (int index : dialog.GetSelections())
        if (index >= 0 && static_cast<size_t>(index) < names.size())
            store.Delete(names[static_cast<size_t>(index)]);
}

void ktFrame::OnToolConfigDefault(wxCommandEvent&)
{
    if (auiManager_.LoadPerspective(defaultLayout_, false))
        ApplyToolPanelArrangement();
}

void ktFrame::ApplyToolPanelArrangement()
{
    // A stored arrangement keeps the heights of panels laid out with other contents: the
    // panel's own buttons decide how tall it needs to be.
    wxAuiPaneInfoArray& panes = auiManager_.GetAllPanes();
    for (size_t index = 0; index < panes.GetCount(); ++index)
    {
        wxAuiPaneInfo& pane = panes[index];
        if (auto* panel = dynamic_cast<ktToolPanel*>(pane.window))
        {
            const int needed = panel->GetBestSize().y;
            if (needed > pane.best_size.y)
                pane.BestSize(pane.best_size.x, needed);
        }
    }
    auiManager_.Update();
    Refresh();
}

void ktFrame::OnUpdateToolConfigChoice(wxUpdateUIEvent& event)
{
    event.Enable(PerspectiveStore().GetCount() > 0);
}

wxString ktFrame::GetHelpBookPath()
{
    const wxString folder = StoredLanguageFolder();
    if (!folder.empty())
    {
        const wxString translated = GetProgramDir() + "locale" + wxFILE_SEP_PATH + folder + wxFILE_SEP_PATH + kHelpBook;
        if (wxFileName::FileExists(translated))
            return translated;
    }
    return GetProgramDir() + kHelpBook;
}

wxHtmlHelpController* ktFrame::GetHelpController()
{
    if (!helpController_)
    {
        helpController_ = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, nullptr);
        // The help window's place, fonts and bookmarks, in the program's own settings.
        if (wxConfigBase* config = GetConfig(false))
            helpController_->UseConfig(config, "/Help");
        helpController_->AddBook(wxFileName(GetHelpBookPath()), false);
    }
    return helpController_.get();
}

void ktFrame::OnHelpContents(wxCommandEvent&)
{
    GetHelpController()->DisplayContents();
}

void ktFrame::OnHelpIndex(wxCommandEvent&)
{
    GetHelpController()->DisplayIndex();
}

void ktFrame::OnHelpSearch(wxCommandEvent&)
{
    ShowHelpSearchPage(*GetHelpController());
}

wxDialogEx* ktFrame::GetAboutDialog()
{
    if (aboutDialog_)
        return aboutDialog_;
    aboutDialog_ = new wxDialogEx;
    bool loaded = false;
    {
        // A replaced archive without the layout still gets its (empty) About box, unannounced.
        wxLogNull quiet;
        loaded = wxXmlResource::Get()->LoadDialog(aboutDialog_, this, kAboutLayout);
    }
    if (!loaded)
    {
        aboutDialog_->Create(this, wxID_ANY, wxGetTranslation("About Plimsy"));
        return aboutDialog_;
    }
    FillVersionText(*aboutDialog_, "DA_BUILD", kProgramVersion);
    FillVersionText(*aboutDialog_, "DA_ENGINE", kEngineVersion);
    wxWindow* build = aboutDialog_->FindWindow(XRCID("DA_BUILD"));
    if (wxSizer* holder = build ? build->GetContainingSizer() : nullptr)
    {
        auto* link = new wxHyperLink(aboutDialog_, wxID_ANY, kWebSiteHost, wxDefaultPosition, wxDefaultSize, 0,
                                     "wxHyperLink");
        link->SetURL(kWebSiteUrl);
        holder->Add(link, 0, 0, 0);
    }
    aboutDialog_->Fit();
    return aboutDialog_;
}

void ktFrame::OnHelpAbout(wxCommandEvent&)
{
    RunModal(*GetAboutDialog());
}

void ktFrame::BuildKeyBindingSets()
{
    struct Binding
    {
        int key;
        const char* plain;
        const char* shifted;
    };
    const Binding arrows[] = {
        {WXK_DOWN, "CURSOR_DOWN", "CURSOR_DOWN_SHIFT"},
        {WXK_LEFT, "CURSOR_LEFT", "CURSOR_LEFT_SHIFT"},
        {WXK_RIGHT, "CURSOR_RIGHT", "CURSOR_RIGHT_SHIFT"},
        {WXK_UP, "CURSOR_UP", "CURSOR_UP_SHIFT"},
    };
    for (auto& set : keyBindingSets_)
        set.clear();
    for (const Binding& binding : arrows)
    {
        keyBindingSets_[1].emplace_back(wxACCEL_NORMAL, binding.key, XRCID(binding.plain));
        keyBindingSets_[1].emplace_back(wxACCEL_SHIFT, binding.key, XRCID(binding.shifted));
    }
}

const std::vector<wxAcceleratorEntry>& ktFrame::GetKeyBindingSet(int index) const
{
    static const std::vector<wxAcceleratorEntry> none;
    return index >= 0 && index < kKeyBindingSets ? keyBindingSets_[index] : none;
}

void ktFrame::SetActiveKeyBindingSet(int index)
{
    if (index >= 0 && index < kKeyBindingSets)
        activeKeyBindingSet_ = index;
}
