// The members of ktFrame that answer the commands not about one drawing: the update check,
// the test commands, new graph documents, workbooks, showing and hiding panes, the angle
// mode; and what the frame does about its notebook, its close request and its context menus.

#include "app/shell/ktFrame.h"
#include "app/shell/ktFigureServiceBrowser.h"
#include "app/shell/ktTestCommands.h"
#include "app/shell/ktUpdateChecker.h"
#include "app/shell/ktWorkbookFile.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktUserNotifier.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktWorkspace.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/PaneNames.h"
#include "ui/toolkit/wxAuiNotebookEx.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktFileExportSettings.h"
#include "ui/view/ktFramePage.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace file_ktFrameCommands
{
// The pane-toggling commands; each item's label is the name of its pane.
const char* const kPaneCommands[] = {
    "VIEW_TOOL_PANEL_MAIN",         "VIEW_TOOL_PANEL_DRAWING",         "VIEW_TOOL_PANEL_CONSTRAINTS",
    "VIEW_TOOL_PANEL_ANNOTATIONS",  "VIEW_TOOL_PANEL_CONSTRUCTIONS",   "VIEW_TOOL_PANEL_CALCULATIONS",
    "VIEW_TOOL_PANEL_MECHANICS_INPUT", "VIEW_TOOL_PANEL_MECHANICS_OUTPUT", "VIEW_TOOL_PANEL_OUTPUT",
    "VIEW_TOOL_PANEL_SYMBOLS",      "VIEW_TOOL_PANEL_ANNOTATION_SYMBOLS", "VIEW_TOOL_PANEL_VARIABLES",
};

// The frame's commands whose machinery is not built: the expression tester and the gallery
// import. Their entries are shown disabled.
const char* const kUnbuiltCommands[] = {
    "TEST_EVALUATE_EXPRESSION",
};

const char* const kWorkbookFilter = "Plimsy Workbook Files (*.plb)|*.plb";
const char* const kWorkbookPattern = "*.plb";
const char* const kDocumentPattern = "*.pz";

wxString ApplicationName()
{
    return wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
}

wxDocManagerEx* ManagerEx(wxDocManager* manager)
{
    return dynamic_cast<wxDocManagerEx*>(manager);
}

// The draw view shown in a page of the notebook, if any.
ktDrawView* ViewOfPage(wxWindow* page)
{
    auto* viewPage = dynamic_cast<ktFramePage*>(page);
    return viewPage ? viewPage->GetView() : nullptr;
}

// Whether the window is the notebook or lies inside it (its tab row).
bool IsInside(const wxWindow* window, const wxWindow* notebook)
{
    for (; window; window = window->GetParent())
        if (window == notebook)
            return true;
    return false;
}
} // namespace file_ktFrameCommands

using namespace file_ktFrameCommands;

void ktFrame::BindDocumentCommands()
{
    Bind(wxEVT_MENU, &ktFrame::OnCheckUpdates, this, XRCID("HELP_CHECK_UPDATES"));
    Bind(wxEVT_MENU, &ktFrame::OnTestRunSuite, this, XRCID("TEST_RUN_SUITE"));
    Bind(wxEVT_MENU, &ktFrame::OnTestCreateCpp, this, XRCID("TEST_CREATE_CPP"));
    Bind(wxEVT_MENU, &ktFrame::OnTestEvaluateExpression, this, XRCID("TEST_EVALUATE_EXPRESSION"));
    Bind(wxEVT_MENU, &ktFrame::OnNewGraph, this, XRCID("FILE_NEW_GRAPH"));
    Bind(wxEVT_MENU, &ktFrame::OnOpenWorkspace, this, XRCID("FILE_OPEN_WORKSPACE"));
    Bind(wxEVT_MENU, &ktFrame::OnSaveWorkspace, this, XRCID("FILE_SAVE_WORKSPACE"));
    Bind(wxEVT_MENU, &ktFrame::OnSaveWorkspaceAs, this, XRCID("FILE_SAVE_WORKSPACE_AS"));
    Bind(wxEVT_MENU, &ktFrame::OnCloseWorkspace, this, XRCID("FILE_CLOSE_WORKSPACE"));
    for (const char* id : {"FILE_SAVE_WORKSPACE", "FILE_SAVE_WORKSPACE_AS", "FILE_CLOSE_WORKSPACE"})
        Bind(wxEVT_UPDATE_UI, &ktFrame::OnUpdateWorkspaceCommand, this, XRCID(id));
    Bind(wxEVT_MENU, &ktFrame::OnLoadFigureFromGallery, this, XRCID("FILE_LOAD_FIGURE_FROM_ORBEX"));
    Bind(wxEVT_UPDATE_UI, &ktFrame::OnUpdateLoadFigureFromGallery, this, XRCID("FILE_LOAD_FIGURE_FROM_ORBEX"));
    for (const char* id : {"TEST_RUN_SUITE", "TEST_CREATE_CPP"})
        Bind(wxEVT_UPDATE_UI, &ktFrame::OnUpdateTestCommand, this, XRCID(id));
    for (const char* id : kUnbuiltCommands)
        Bind(wxEVT_UPDATE_UI, &ktFrame::OnUpdateUnbuiltCommand, this, XRCID(id));
    for (const char* id : kPaneCommands)
    {
        Bind(wxEVT_MENU, &ktFrame::OnTogglePane, this, XRCID(id));
        Bind(wxEVT_UPDATE_UI, &ktFrame::OnUpdateTogglePane, this, XRCID(id));
    }
    Bind(wxEVT_CHOICE, &ktFrame::OnAngleModeChange, this, XRCID("ANGLE_MODE_CHANGE"));
    Bind(wxEVT_CLOSE_WINDOW, &ktFrame::OnCloseWindow, this);
    if (notebook_)
        notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &ktFrame::OnPageChanged, this);
    Bind(ktEVT_VARIABLES_CHANGED, &ktFrame::OnVariablesChanged, this);
    Bind(wxEVT_CONTEXT_MENU, &ktFrame::OnContextMenu, this);
}

// --- help and tests ---

void ktFrame::OnCheckUpdates(wxCommandEvent&)
{
    ktUpdateChecker checker;
    if (checker.Check(ktUpdateChecker::kInteractive | ktUpdateChecker::kForce))
        checker.DownloadAndInstall(this);
}

// Without the regression layer registered, the test commands tell the user they are not
// available before asking for any file, and do nothing. The suite's log is its report: the
// user hears only of a suite file that could not be read.
void ktFrame::OnTestRunSuite(wxCommandEvent&)
{
    ktTestCommands* commands = GetTestCommands();
    if (!commands)
    {
        NotifyCommandUnavailable();
        return;
    }
    wxFileDialog chooser(this, wxGetTranslation("Select Test Suite"), wxString(), wxString(), "XML files (*.xml)|*.xml",
                         wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (RunModal(chooser) != wxID_OK || chooser.GetPath().empty())
        return;
    wxString message;
    if (!commands->RunSuite(chooser.GetPath(), message) && !message.empty())
        NotifyUser(message, ApplicationName(), wxOK | wxICON_ERROR);
}

// The test cases are read in path order, so that the same choice always gives the same program.
void ktFrame::OnTestCreateCpp(wxCommandEvent&)
{
    ktTestCommands* commands = GetTestCommands();
    if (!commands)
    {
        NotifyCommandUnavailable();
        return;
    }
    wxFileDialog cases(this, wxGetTranslation("Select Test Files"), wxString(), wxString(), "XML files (*.xml)|*.xml",
                       wxFD_OPEN | wxFD_MULTIPLE, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (RunModal(cases) != wxID_OK)
        return;
    wxArrayString paths;
    cases.GetPaths(paths);
    paths.Sort();
    wxFileDialog output(this, wxGetTranslation("Output File"), wxString(), wxString(), "C++ files (*.cpp)|*.cpp",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (RunModal(output) != wxID_OK || output.GetPath().empty())
        return;
    wxString message;
    if (!commands->WriteCppTests(paths, output.GetPath(), message))
        NotifyUser(message, ApplicationName(), wxOK | wxICON_ERROR);
}

void ktFrame::OnUpdateTestCommand(wxUpdateUIEvent& event)
{
    event.Enable(GetTestCommands() != nullptr);
}

void ktFrame::OnTestEvaluateExpression(wxCommandEvent&)
{
    NotifyCommandUnavailable();
}

void ktFrame::OnLoadFigureFromGallery(wxCommandEvent&)
{
    if (ktFigureServiceBrowser* browser = GetFigureServiceBrowser())
        browser->Run();
    else
        NotifyCommandUnavailable();
}

void ktFrame::OnUpdateLoadFigureFromGallery(wxUpdateUIEvent& event)
{
    event.Enable(GetFigureServiceBrowser() != nullptr);
}

void ktFrame::OnUpdateUnbuiltCommand(wxUpdateUIEvent& event)
{
    event.Enable(false);
}

// --- documents and workbooks ---

void ktFrame::OnNewGraph(wxCommandEvent&)
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager || !manager->CreateDocument(wxString(), wxDOC_NEW))
        return;
    auto* document = dynamic_cast<ktDoc*>(manager->GetCurrentDocument());
    if (!document)
        return;
    document->documentKind = 1;
    if (ktDrawView* view = dynamic_cast<ktDrawView*>(document->GetFirstView()))
    {
        SetPageImage(FindPage(view->GetFramePage()), 1);
        view->ShowGraphPaper();
    }
}

void ktFrame::OnOpenWorkspace(wxCommandEvent&)
{
    wxDocManagerEx* manager = ManagerEx(GetDocumentManager());
    if (!manager)
        return;
    // The open dialog offers workbooks only while it is shown.
    manager->HideTemplate(kDocumentPattern);
    manager->ShowTemplate(kWorkbookPattern);
    wxDocument* opened = manager->CreateDocument(wxString(), 0);
    manager->ShowTemplate(kDocumentPattern);
    manager->HideTemplate(kWorkbookPattern);
    auto* workbook = dynamic_cast<ktWorkspace*>(opened);
    if (workbook && workbook->GetMembers().empty())
    {
        // Every member failed: the documents that were open are gone and nothing took their place.
        NotifyUser(wxString::Format(wxGetTranslation("The workbook \"%s\" opened no documents."),
                                    wxFileName(workbook->GetFilename()).GetFullName()),
                   wxGetTranslation("Open Workbook"), wxOK | wxICON_ERROR);
        return;
    }
    if (!opened)
    {
        manager->OnOpenFileFailure();
        return;
    }
    manager->SetWorkbookPath(opened->GetFilename());
    manager->SetAnyModified(false);
}

std::vector<wxDocument*> ktFrame::GetDocumentsInPageOrder() const
{
    std::vector<wxDocument*> ordered;
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return ordered;
    const wxDocVector all = manager->GetDocumentsVector();
    std::vector<std::pair<int, wxDocument*>> placed;
    for (wxDocument* document : all)
    {
        int page = -1;
        if (ktDrawView* view = dynamic_cast<ktDrawView*>(document->GetFirstView()))
            if (notebook_ && view->GetFramePage())
                page = notebook_->GetPageIndex(view->GetFramePage());
        placed.emplace_back(page < 0 ? static_cast<int>(all.size()) + static_cast<int>(placed.size()) : page,
                            document);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [page, document] : placed)
        ordered.push_back(document);
    return ordered;
}

bool ktFrame::SaveWorkbook(const wxString& path)
{
    wxDocManagerEx* manager = ManagerEx(GetDocumentManager());
    if (!manager || path.empty())
        return false;
    std::vector<ktDoc*> documents;
    for (wxDocument* document : GetDocumentsInPageOrder())
        if (auto* figure = dynamic_cast<ktDoc*>(document))
            documents.push_back(figure);
    wxString message;
    if (!SaveWorkbookFile(documents, path, message))
    {
        NotifyUser(message, ApplicationName(), wxOK | wxICON_ERROR);
        return false;
    }
    // A document that lives only in the workbook (never saved to a file of its own) is now
    // stored in it: it is named inside it and has nothing left to save. A document with a
    // file of its own keeps its name and its modified mark.
    wxFileName book(path);
    book.MakeAbsolute();
    const std::vector<wxString> names = WorkbookEntryNames(documents);
    for (std::size_t index = 0; index < documents.size(); ++index)
    {
        ktDoc* document = documents[index];
        if (document->GetDocumentSaved())
            continue;
        // The title first: the views show it when they hear of the new name.
        document->SetTitle(names[index]);
        document->SetFilename(wxFileName(book.GetFullPath(), names[index]).GetFullPath(), true);
        document->Modify(false);
    }
    manager->SetWorkbookPath(book.GetFullPath());
    manager->SetAnyModified(false);
    return true;
}

bool ktFrame::SaveWorkbookAs()
{
    wxDocManagerEx* manager = ManagerEx(GetDocumentManager());
    if (!manager)
        return false;
    const wxFileName current(manager->GetWorkbookPath());
    // Beside the workbook saved before, else beside the document in front.
    wxString beside = manager->GetWorkbookPath();
    if (beside.empty())
        if (wxDocument* document = manager->GetCurrentDocument())
            beside = document->GetFilename();
    wxFileDialog dialog(this, wxGetTranslation("Save Workbook As"), ChooserFolderFor(beside), current.GetFullName(),
                        wxGetTranslation(kWorkbookFilter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (RunModal(dialog) != wxID_OK)
        return false;
    wxFileName chosen(dialog.GetPath());
    if (chosen.GetFullName().empty())
        return false;
    if (!chosen.HasExt())
        chosen.SetExt("plb");
    return SaveWorkbook(chosen.GetFullPath());
}

void ktFrame::OnSaveWorkspace(wxCommandEvent&)
{
    wxDocManagerEx* manager = ManagerEx(GetDocumentManager());
    if (!manager)
        return;
    if (manager->GetWorkbookPath().empty())
        SaveWorkbookAs();
    else
        SaveWorkbook(manager->GetWorkbookPath());
}

void ktFrame::OnSaveWorkspaceAs(wxCommandEvent&)
{
    SaveWorkbookAs();
}

bool ktFrame::AskToSaveWorkbook()
{
    wxDocManagerEx* manager = ManagerEx(GetDocumentManager());
    if (!manager)
        return true;
    manager->UpdateAnyModified();
    if (!manager->IsAnyModified())
        return true;
    const wxString name = wxFileName(manager->GetWorkbookPath()).GetFullName();
    const wxString question =
        name.empty() ? wxGetTranslation("Do you want to save the workbook?")
                     : wxString::Format(wxGetTranslation("Do you want to save changes to workbook %s?"), name);
    switch (NotifyUser(question, ApplicationName(), wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE))
    {
    case wxYES:
        return manager->GetWorkbookPath().empty() ? SaveWorkbookAs() : SaveWorkbook(manager->GetWorkbookPath());
    case wxNO:
        return true;
    default:
        return false;
    }
}

bool ktFrame::CloseAllDocuments()
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return true;
    for (;;)
    {
        const wxDocVector open = manager->GetDocumentsVector();
        if (open.empty())
            return true;
        wxDocument* document = manager->GetCurrentDocument();
        if (!document || std::find(open.begin(), open.end(), document) == open.end())
            document = open.front();
        if (!manager->CloseDocument(document, false))
            return false;
        // A document that said yes and still stands would be asked for ever.
        if (manager->GetDocumentsVector().size() >= open.size())
            return false;
    }
}

void ktFrame::OnCloseWorkspace(wxCommandEvent&)
{
    wxDocManagerEx* manager = ManagerEx(GetDocumentManager());
    if (!manager || !AskToSaveWorkbook())
        return;
    if (!CloseAllDocuments())
        return;
    manager->SetWorkbookPath(wxString());
    manager->SetAnyModified(false);
}

void ktFrame::OnUpdateWorkspaceCommand(wxUpdateUIEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    event.Enable(manager && !manager->GetDocumentsVector().empty());
}

void ktFrame::OnCloseWindow(wxCloseEvent& event)
{
    wxDocManagerEx* manager = ManagerEx(GetDocumentManager());
    // A workbook the user works in is offered for saving first; its documents then ask only
    // about what the workbook does not hold.
    const bool asked = !manager || manager->GetWorkbookPath().empty() || !event.CanVeto() || AskToSaveWorkbook();
    if (!asked || (!CloseAllDocuments() && event.CanVeto()))
    {
        event.Veto();
        return;
    }
    event.Skip();
}

// --- panes and the angle mode ---

wxString ktFrame::PaneNameOfItem(int id) const
{
    wxMenuBar* bar = GetMenuBar();
    wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    return item ? wxMenuItem::GetLabelText(item->GetItemLabel()) : wxString();
}

void ktFrame::OnTogglePane(wxCommandEvent& event)
{
    const wxString name = PaneNameOfItem(event.GetId());
    if (name.empty())
        return;
    wxAuiPaneInfo& pane = auiManager_.GetPane(name);
    if (!pane.IsOk())
        return;
    pane.Show(event.IsChecked());
    auiManager_.Update();
}

void ktFrame::OnUpdateTogglePane(wxUpdateUIEvent& event)
{
    const wxString name = PaneNameOfItem(event.GetId());
    const wxAuiPaneInfo& pane = auiManager_.GetPane(name);
    event.Check(!name.empty() && pane.IsOk() && pane.IsShown());
    event.Enable(true);
}

void ktFrame::OnAngleModeChange(wxCommandEvent& event)
{
    // The choice lists "Degrees" first.
    SetDefaultAngleMode(event.GetSelection() == 0 ? 1 : 0);
    // Kept at once, not only at exit: the choice outlives an abnormal end of the program.
    if (wxConfigBase* config = GetConfig(false))
    {
        const wxString path = config->GetPath();
        config->SetPath("/");
        config->Write("Frame.AngleMode", GetDefaultAngleMode() == 1 ? "DEGREES" : "RADIANS");
        config->SetPath(path);
    }
    StoreDefaultDisplayProperties();
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return;
    for (wxDocument* document : manager->GetDocumentsVector())
    {
        document->UpdateAllViews();
        if (auto* figure = dynamic_cast<ktDoc*>(document))
            figure->InvalidateExpressions();
    }
}

// --- the notebook ---

void ktFrame::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    wxDocManager* manager = GetDocumentManager();
    const int index = event.GetSelection();
    if (!manager || !notebook_ || index < 0 || static_cast<size_t>(index) >= notebook_->GetPageCount())
        return;
    ktDrawView* view = ViewOfPage(notebook_->GetPage(static_cast<size_t>(index)));
    if (!view)
        return;
    view->Activate(true);
    manager->ActivateView(view, true);
    if (wxDocument* document = manager->GetCurrentDocument())
    {
        wxCommandEvent changed(ktEVT_VARIABLES_CHANGED, wxID_ANY);
        changed.SetEventObject(document);
        changed.SetInt(2);
        view->ProcessEvent(changed);
    }
}

void ktFrame::OnVariablesChanged(wxCommandEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    auto* document = dynamic_cast<ktDoc*>(event.GetEventObject());
    if (!manager || !document || manager->GetCurrentDocument() != document)
        return;
    ktToolPanelUpdate update;
    update.kind = ktToolPanelUpdate::VariablesChanged;
    update.argument = static_cast<const ktDoc*>(document);
    update.reason = event.GetInt();
    UpdateToolPanel("wxID_PANEL_VARIABLES_AUI", update);
}

void ktFrame::OnContextMenu(wxContextMenuEvent& event)
{
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window)
    {
        event.Skip();
        return;
    }
    // The main toolbar has no menu of its own, and the frame's must not show over it.
    if (window == auiManager_.GetPane(PaneNames::MainToolbar).window)
        return;
    wxString layout;
    if (window->GetId() == XRCID("VIEW_OUTPUT_NOTEBOOK"))
        layout = "CONTEXT_MENU_OUTPUT";
    else if (notebook_ && IsInside(window, notebook_))
        layout = "CONTEXT_MENU_NOTEBOOK";
    if (layout.empty() || !notebook_)
    {
        event.Skip();
        return;
    }
    // The tab under the pointer is the one the menu is about.
    const wxPoint where = notebook_->ScreenToClient(event.GetPosition());
    const int tab = notebook_->HitTest(where);
    if (tab != wxNOT_FOUND)
        notebook_->SetSelection(static_cast<size_t>(tab));
    std::unique_ptr<wxMenu> menu(wxXmlResource::Get()->LoadMenu(layout));
    if (!menu)
        return;
    if (layout == "CONTEXT_MENU_NOTEBOOK" && notebook_->GetSelection() != wxNOT_FOUND)
        menu->SetTitle(notebook_->GetPageText(static_cast<size_t>(notebook_->GetSelection())));
    if (popupRunner_)
        popupRunner_(*menu, where);
    else
        notebook_->PopupMenu(menu.get(), where);
}
