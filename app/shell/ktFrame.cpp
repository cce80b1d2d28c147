#include "app/shell/ktFrame.h"

#include "app/shell/ktApp.h"
#include "app/shell/ktDropTarget.h"
#include "app/shell/ktSocketRequestServer.h"
#include "app/shell/ktToolPanel.h"
#include "app/shell/ktToolPanelVariables.h"
#include "app/shell/ktToolPanels.h"
#include "document/display/ktDisplayDefaults.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/PaneNames.h"
#include "ui/toolkit/WorkspaceLayouts.h"
#include "ui/toolkit/wxAuiNotebookEx.h"
#include "ui/toolkit/wxBitmapFS.h"
#include "ui/toolkit/wxLocaleEx.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/toolkit/wxXmlResourceHandlerEx.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktFramePage.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/html/helpctrl.h>
#include <wx/iconbndl.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/socket.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>

wxDEFINE_EVENT(ktEVT_STATUSBAR_REFRESH, wxCommandEvent);

namespace file_ktFrame
{
const char* const kButtonHandler = "BITMAP_BUTTON_EX_HANDLER";
const char* const kToolbarHandler = "AUI_TOOLBAR_HANDLER";
const char* const kMenuBarLayout = "MAIN_MENUBAR_DRAW";
const char* const kTestMenuLayout = "TEST_MENU";
const char* const kToolbarLayout = "MAIN_TOOLBAR_DRAW";

// The notebook's look: tabs on top that can be split, moved within and between notebooks,
// scroll buttons, a close button on the active tab, middle-click close, no border.
constexpr long kNotebookStyle = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_EXTERNAL_MOVE |
                                wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB |
                                wxAUI_NB_MIDDLE_CLICK_CLOSE | wxNO_BORDER;

// A squeezed panel scrolls in steps of this many pixels and keeps at least this height: the
// drawing tools' three rows whole, about three buttons of a longer panel with a bit of the
// next, so that the user sees there is more.
constexpr int kToolPanelScrollStep = 8;
constexpr int kLeastToolPanelHeight = 112;

// "name - program" for the document in front, with "*" after a name whose document has
// unsaved changes; the program's name alone without a document.
wxString FrameTitle(wxDocManager* manager, const wxString& program)
{
    wxDocument* document = manager ? manager->GetCurrentDocument() : nullptr;
    if (!document)
        return program;
    return document->GetUserReadableName() + (document->IsModified() ? "*" : "") + " - " + program;
}

// The height a panel's buttons need: its layout's least height, else its best height.
int NeededHeight(wxWindow& panel)
{
    if (wxSizer* sizer = panel.GetSizer())
        return sizer->GetMinSize().y;
    return panel.GetBestSize().y;
}

// The tool panels in the order they are docked: layout, pane name, hidden at first, and the
// panel that acts on what the frame tells it (a plain one for the rest).
template <class Panel>
ktToolPanel* MakePanel()
{
    return new Panel;
}
struct PanelRow
{
    const char* layout;
    const char* pane;
    bool hidden;
    ktToolPanel* (*make)();
};
constexpr PanelRow kPanels[] = {
    {"wxID_PANEL_DRAWING_PZ_AUI", PaneNames::Draw, false, &MakePanel<ktToolPanelDrawing>},
    {"wxID_PANEL_CONSTRAINTS_AUI", PaneNames::Constrain, false, &MakePanel<ktToolPanel>},
    {"wxID_PANEL_ANNOTATIONS_AUI", PaneNames::Annotate, false, &MakePanel<ktToolPanelAnnotation>},
    {"wxID_PANEL_CONSTRUCTIONS_AUI", PaneNames::Construct, false, &MakePanel<ktToolPanel>},
    {"wxID_PANEL_CALCULATIONS_AUI_DRAW", PaneNames::Calculate, true, &MakePanel<ktToolPanel>},
    {"wxID_PANEL_SYMBOLS_AUI", PaneNames::Symbols, false, &MakePanel<ktToolPanel>},
    {"wxID_PANEL_ANNOTATION_SYMBOLS_AUI", PaneNames::AnnotationSymbols, false, &MakePanel<ktToolPanel>},
    {"wxID_PANEL_VARIABLES_AUI", PaneNames::Variables, true, &MakePanel<ktToolPanelVariables>},
};

// A stored size: positive and no larger than the screen's, else the screen's.
int StoredExtent(wxConfigBase& config, const char* key, int screen)
{
    long stored = 0;
    if (!config.Read(key, &stored) || stored <= 0)
        return screen;
    return static_cast<int>(std::min<long>(stored, screen));
}
} // namespace file_ktFrame

using namespace file_ktFrame;

wxBEGIN_EVENT_TABLE(ktFrame, wxDocParentFrame)
    EVT_SIZE(ktFrame::OnSize)
    EVT_COMMAND(wxID_ANY, ktEVT_STATUSBAR_REFRESH, ktFrame::OnStatusBarRefresh)
    EVT_SOCKET(ktSocketRequestServer::kListenerId, ktFrame::OnServerSocket)
    EVT_SOCKET(ktSocketRequestServer::kConnectionId, ktFrame::OnConnectionSocket)
wxEND_EVENT_TABLE()

ktFrameGeometry ReadFrameGeometry(const wxSize& screen)
{
    ktFrameGeometry geometry{screen.x, screen.y, true};
    wxConfigBase* config = GetConfig(false);
    if (!config)
        return geometry;
    config->SetPath("/");
    geometry.width = StoredExtent(*config, "Frame.Width", screen.x);
    geometry.height = StoredExtent(*config, "Frame.Height", screen.y);
    bool maximized = true;
    if (config->Read("Frame.FullScreen", &maximized))
        geometry.maximized = maximized;
    return geometry;
}

ktFrame::ktFrame(wxDocManager* manager, wxFrame* parent, const wxString& title, const wxPoint& position,
                 const wxSize& size, long style, bool testMenu)
    : wxDocParentFrame(manager, parent, wxID_ANY, title, position, size, style, "ktFrame"),
      auiManager_(this, wxAUI_MGR_DEFAULT)
{
    Build(testMenu);
}

ktFrame::ktFrame(const wxString& title, const wxSize& size)
    : ktFrame(nullptr, nullptr, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER)
{
}

ktFrame::~ktFrame()
{
    SaveFrameState();
    // Its sockets stop sending events to the frame before the frame goes.
    requestServer_.reset();
    if (GetDocHost() == this)
        RegisterDocHost(nullptr);
    RegisterUserNotifier(nullptr);
    RegisterDisplayInfo(nullptr);
    auiManager_.UnInit();
    if (mainFrame == this)
        mainFrame = nullptr;
}

void ktFrame::Build(bool testMenu)
{
    auiManager_.SetFlags(auiManager_.GetFlags() | wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_VENETIAN_BLINDS_HINT);
    LoadIcon();

    // The two layout handlers of the program's own are switched on only for the part of the
    // frame that needs them: the toolbar's tools, then the panels' buttons.
    wxXmlResourceEx* resource = wxXmlResourceEx::Get();
    if (!resource->FindNamedHandler(kButtonHandler))
        resource->AddNamedHandler(new ktToolPanelButtonXmlHandler, kButtonHandler);
    if (!resource->FindNamedHandler(kToolbarHandler))
        resource->AddNamedHandler(new wxAuiToolbarXmlHandler, kToolbarHandler);
    resource->DisableAllHandlers();
    resource->EnableHandler(kToolbarHandler);
    LoadMainToolbar();
    LoadMenuBar(testMenu);
    CreateStatusLine();

    resource->DisableAllHandlers();
    resource->EnableHandler(kButtonHandler);
    CreateNotebook();
    AddToolPanels();

    auiManager_.Update();
    // The docking manager shares the column evenly when it first lays it out; from then on
    // each panel's share follows the height its buttons need.
    for (const PanelRow& row : kPanels)
    {
        wxAuiPaneInfo& info = auiManager_.GetPane(row.pane);
        if (info.IsOk() && info.window)
            info.dock_proportion = std::max(1, NeededHeight(*info.window));
    }
    auiManager_.Update();
    defaultLayout_ = auiManager_.SavePerspective();
    BindFrameCommands();
    BuildKeyBindingSets();
    // The title names the document in front and marks unsaved changes, whichever command,
    // edit or tab switch made them: it is brought in step whenever the frame is idle.
    Bind(wxEVT_IDLE, [this, program = GetTitle()](wxIdleEvent& event) {
        event.Skip();
        const wxString title = FrameTitle(GetDocumentManager(), program);
        if (title != GetTitle())
            SetTitle(title);
    });

    RegisterDocHost(this);
    RegisterUserNotifier(this);
    RegisterDisplayInfo(this);
    SetDropTarget(new ktDropTarget(GetDocumentManager()));
}

void ktFrame::LoadIcon()
{
    wxIconBundle icons;
    for (const char* name : {"ktApp16.png", "ktApp32.png"})
        if (std::unique_ptr<wxBitmap> picture = LoadResourcePicture(name))
        {
            wxIcon icon;
            icon.CopyFromBitmap(*picture);
            icons.AddIcon(icon);
        }
    if (!icons.IsEmpty())
        SetIcons(icons);
}

void ktFrame::LoadMainToolbar()
{
    wxObject* loaded = nullptr;
    {
        // A replaced archive may lack the toolbar: the frame goes on without it.
        wxLogNull quiet;
        loaded = wxXmlResourceEx::Get()->LoadObject(this, kToolbarLayout, "wxToolBar");
    }
    auto* toolbar = dynamic_cast<wxAuiToolBar*>(loaded);
    if (!toolbar)
    {
        if (auto* window = dynamic_cast<wxWindow*>(loaded))
            window->Destroy();
        return;
    }
    // The docking manager hosts the toolbar, not the frame.
    SetToolBar(nullptr);
    wxAuiPaneInfo pane;
    pane.Name(PaneNames::MainToolbar).Caption(wxGetTranslation(PaneNames::MainToolbar)).ToolbarPane().Top();
    pane.LeftDockable(false).RightDockable(false).Layer(10);
    auiManager_.AddPane(toolbar, pane);
    auiManager_.Update();
}

void ktFrame::LoadMenuBar(bool testMenu)
{
    wxMenuBar* bar = nullptr;
    wxMenu* tests = nullptr;
    {
        // Without the layout the frame goes on without menus, and without the test layout
        // without the test menu.
        wxLogNull quiet;
        bar = wxXmlResourceEx::Get()->LoadMenuBar(this, kMenuBarLayout);
        if (bar && testMenu)
            tests = wxXmlResourceEx::Get()->LoadMenu(kTestMenuLayout);
    }
    if (!bar)
        return;
    if (tests)
        bar->Append(tests, wxGetTranslation("Test"));
    // A replaced archive's menus may end in, or double, separators.
    RemoveExtraSeparatorsFromMenuBar(bar);
    SetMenuBar(bar);
}

void ktFrame::CreateStatusLine()
{
    wxStatusBar* bar =
        CreateStatusBar(5, wxSTB_DEFAULT_STYLE | wxFULL_REPAINT_ON_RESIZE, wxID_ANY, "status_line");
    if (!bar)
        return;
    wxArrayString modes;
    modes.Add(wxGetTranslation("Degrees"));
    modes.Add(wxGetTranslation("Radians"));
    angleChoice_ = new wxChoice(bar, XRCID("ANGLE_MODE_CHANGE"), wxDefaultPosition, wxDefaultSize, modes, 0,
                                wxDefaultValidator, "choice");
    // As small as the toolkit lets a choice be while its texts stay whole (a choice squeezed
    // below its natural size draws wrongly): the status line is no taller than it needs.
    const wxSize natural = angleChoice_->GetBestSize();
    angleChoice_->SetSize(std::max(65, natural.x), std::max(5, natural.y));
    const int widths[5] = {-1, -1, 150, angleChoice_->GetSize().x + 45, 250};
    bar->SetStatusWidths(5, widths);
    bar->SetMinHeight(static_cast<int>(1.4 * angleChoice_->GetSize().y));
    SetStatusText(wxGetTranslation("Ready"), StatusMessage);
    SyncAngleModeChoice();
    PlaceAngleChoice();
}

void ktFrame::CreateNotebook()
{
    notebook_ = new wxAuiNotebookEx(this, XRCID("FRAME_NOTEBOOK"), wxDefaultPosition, wxSize(430, 200), kNotebookStyle);
    notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &ktFrame::OnPageClose, this);
    auiManager_.AddPane(notebook_, wxAuiPaneInfo().Name(PaneNames::FrameNotebook).CenterPane().PaneBorder(true));

    geometryTabIcon_ = LoadResourcePicture("tab_icon_geometry.png");
    graphTabIcon_ = LoadResourcePicture("tab_icon_graph.png");
    // Tab images are picked by index: with one icon missing, the other would stand for the
    // wrong kind of document.
    if (geometryTabIcon_ && graphTabIcon_)
    {
        auto* images = new wxImageList(geometryTabIcon_->GetWidth(), geometryTabIcon_->GetHeight(), true);
        images->Add(*geometryTabIcon_);
        images->Add(*graphTabIcon_);
        notebook_->AssignImageList(images);
    }
}

void ktFrame::AddToolPanels()
{
    for (const PanelRow& row : kPanels)
        AddToolPanel(row.layout, row.pane, wxGetTranslation(row.pane), row.make(), row.hidden);
}

bool ktFrame::AddToolPanel(const wxString& layoutName, const wxString& paneName, const wxString& caption,
                           ktToolPanel* panel, bool hidden)
{
    // A panel not yet created is an ordinary object, deleted as one when its layout is missing.
    std::unique_ptr<ktToolPanel> made(panel ? panel : new ktToolPanel);
    {
        wxLogNull quiet;
        if (!wxXmlResourceEx::Get()->LoadPanel(made.get(), this, layoutName))
            return false;
    }
    ktToolPanel* added = made.release();
    added->SetScrollRate(0, kToolPanelScrollStep);
    // Room for the scroll bar a squeezed panel shows, so that it never covers a button.
    const wxSize best(added->GetBestSize().x, NeededHeight(*added));
    const int width = best.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, added);
    paneWidths_[paneName] = width;
    wxAuiPaneInfo pane;
    pane.Name(paneName).Caption(caption).Right().Resizable(true).PinButton(true).CloseButton(true).Show(!hidden);
    pane.BestSize(width, best.y).MinSize(width, std::min(best.y, kLeastToolPanelHeight));
    // The column's height is shared in proportion to what each panel needs.
    pane.dock_proportion = std::max(1, best.y);
    auiManager_.AddPane(added, pane);
    added->Build();
    return true;
}

ktToolPanel* ktFrame::GetToolPanel(const wxString& layoutName) const
{
    // The panel's window carries its layout's identifier.
    wxWindow* window = FindWindow(wxXmlResource::GetXRCID(layoutName));
    auto* panel = dynamic_cast<ktToolPanel*>(window);
    return panel && panel->GetParent() == this ? panel : nullptr;
}

void ktFrame::PlaceAngleChoice()
{
    wxStatusBar* bar = GetStatusBar();
    if (!bar || !angleChoice_)
        return;
    wxRect field;
    if (bar->GetFieldRect(StatusAngleChoice, field))
        angleChoice_->Move(field.x + 3, field.y + 1);
}

void ktFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();
    PlaceAngleChoice();
    // Once the fields have their new places.
    GetEventHandler()->QueueEvent(new wxCommandEvent(ktEVT_STATUSBAR_REFRESH, -1));
}

void ktFrame::OnStatusBarRefresh(wxCommandEvent&)
{
    PlaceAngleChoice();
    if (wxStatusBar* bar = GetStatusBar())
        bar->Refresh();
}

void ktFrame::OnPageClose(wxAuiNotebookEvent& event)
{
    // A view's page belongs to its view: the notebook must not destroy it under the view.
    // Closing the tab closes the document instead, which asks to save and takes the page.
    wxWindow* page = notebook_ ? notebook_->GetPage(static_cast<size_t>(event.GetSelection())) : nullptr;
    auto* viewPage = dynamic_cast<ktFramePage*>(page);
    if (!viewPage)
    {
        event.Skip();
        return;
    }
    event.Veto();
    ktDrawView* view = viewPage->GetView();
    wxDocument* document = view ? view->GetDocument() : nullptr;
    wxDocManager* manager = GetDocumentManager();
    if (!document || !manager)
        return;
    wxWeakRef<wxDocument> closing(document);
    CallAfter([closing, manager] {
        if (closing)
            manager->CloseDocument(closing.get());
    });
}

// --- the notebook's pages ---

wxWindow* ktFrame::GetNotebook()
{
    return notebook_;
}

wxSize ktFrame::GetNotebookSize()
{
    return notebook_ ? notebook_->GetClientSize() : wxSize(0, 0);
}

bool ktFrame::AddViewPage(wxWindow* page, const wxString& caption, bool select, int image)
{
    return notebook_ && page && notebook_->AddPage(page, caption, select, image);
}

int ktFrame::FindPage(wxWindow* page)
{
    if (!notebook_ || !page)
        return -1;
    const int index = notebook_->GetPageIndex(page);
    return index == wxNOT_FOUND ? -1 : index;
}

bool ktFrame::SelectPage(int index)
{
    if (!notebook_ || index < 0 || index >= static_cast<int>(notebook_->GetPageCount()))
        return false;
    notebook_->SetSelection(static_cast<size_t>(index));
    return true;
}

bool ktFrame::ActivatePage(wxWindow* page)
{
    const int index = FindPage(page);
    return index >= 0 && SelectPage(index);
}

bool ktFrame::SetPageCaption(wxWindow* page, const wxString& caption)
{
    const int index = FindPage(page);
    return index >= 0 && notebook_->SetPageText(static_cast<size_t>(index), caption);
}

bool ktFrame::RemovePage(wxWindow* page)
{
    const int index = FindPage(page);
    return index >= 0 && notebook_->RemovePage(static_cast<size_t>(index));
}

bool ktFrame::SetPageImage(int index, int image)
{
    if (!notebook_ || index < 0)
        return false;
    return notebook_->SetPageImage(static_cast<size_t>(index), image);
}

// --- the status line ---

void ktFrame::SetStatusMessage(const wxString& text)
{
    if (GetStatusBar())
        SetStatusText(text, StatusMessage);
}

void ktFrame::SetModeStatus(const wxString& text)
{
    if (GetStatusBar())
        SetStatusText(text, StatusMode);
}

void ktFrame::SetPositionStatus(const wxString& text)
{
    if (GetStatusBar())
        SetStatusText(text, StatusPosition);
}

void ktFrame::NotifyZoomChanged(double factor)
{
    if (GetStatusBar() && std::isfinite(factor))
        SetStatusText(wxString::Format("%ld%%", std::lround(factor * 100.0)), StatusZoom);
}

int ktFrame::GetAngleMode() const
{
    return GetDefaultAngleMode();
}

void ktFrame::SyncAngleModeChoice(int mode)
{
    if (!angleChoice_)
        return;
    if (mode == 0)
        angleChoice_->SetSelection(1);
    else if (mode == 1)
        angleChoice_->SetSelection(0);
}

// --- tool panels, menus, documents ---

void ktFrame::UpdateToolPanel(const wxString& paneId, const ktToolPanelUpdate& update)
{
    if (ktToolPanel* panel = GetToolPanel(paneId))
        panel->Update(update);
}

wxMenu* ktFrame::GetUndoMenu()
{
    wxMenuBar* bar = GetMenuBar();
    wxMenu* menu = nullptr;
    if (bar)
        bar->FindItem(wxID_UNDO, &menu);
    return menu;
}

wxView* ktFrame::GetCurrentView() const
{
    wxDocManager* manager = GetDocumentManager();
    return manager ? manager->GetCurrentView() : nullptr;
}

wxMenu* ktFrame::GetRecentFilesMenu() const
{
    wxMenuBar* bar = GetMenuBar();
    wxMenu* holder = nullptr;
    wxMenuItem* item = bar ? bar->FindItem(XRCID("RECENT_FILES"), &holder) : nullptr;
    if (!item)
        return nullptr;
    return item->GetSubMenu() ? item->GetSubMenu() : holder;
}

void ktFrame::EnableRecentFiles(bool enable)
{
    if (wxMenu* menu = GetRecentFilesMenu())
        for (wxMenuItem* item : menu->GetMenuItems())
            if (!item->IsSeparator())
                item->Enable(enable);
}

wxMenuItem* ktFrame::FindItemInMenuBar(int menuId) const
{
    if (wxMenuItem* item = wxDocParentFrame::FindItemInMenuBar(menuId))
        return item;
    // Menu events of some platforms carry only the low 16 bits of the identifier.
    const int widened = static_cast<int>(static_cast<unsigned int>(menuId) | 0xFFFF0000u);
    return widened != menuId ? wxDocParentFrame::FindItemInMenuBar(widened) : nullptr;
}

int ktFrame::ShowMessage(const wxString& message, const wxString& caption, long style)
{
    // As the toolkit's message box, but through the dialog seam.
    long shown = style;
    if (!(shown & (wxOK | wxYES_NO)))
        shown |= wxOK;
    wxMessageDialog box(this, message, caption, shown);
    switch (RunModal(box))
    {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_CANCEL:
        return wxCANCEL;
    case wxID_HELP:
        return wxHELP;
    default:
        return wxOK;
    }
}

void ktFrame::BeginBusy()
{
    wxBeginBusyCursor();
}

void ktFrame::EndBusy()
{
    wxEndBusyCursor();
}

int ktFrame::Depth() const
{
    return wxDisplayDepth();
}

void ktFrame::SaveFrameState()
{
    wxConfigBase* config = GetConfig(false);
    if (!config)
        return;
    config->SetPath("/");
    const wxSize size = GetSize();
    int width = size.x;
    int height = size.y;
    bool maximized = IsMaximized();
    if (CheckFrameSize(width, height, maximized, false))
    {
        config->Write("Frame.Width", static_cast<long>(width));
        config->Write("Frame.Height", static_cast<long>(height));
        config->Write("Frame.FullScreen", IsMaximized());
    }
    config->Write("Frame.AngleMode", GetDefaultAngleMode() == 1 ? "DEGREES" : "RADIANS");
    if (notebook_)
    {
        const wxString layout = auiManager_.SavePerspective();
        if (!layout.empty())
            PerspectiveStore().SaveCurrent(layout);
    }
    config->SetPath("/");
}

void ktFrame::SetRequestServer(std::unique_ptr<ktSocketRequestServer> server)
{
    requestServer_ = std::move(server);
}

void ktFrame::OnServerSocket(wxSocketEvent&)
{
    if (requestServer_)
        requestServer_->OnConnection();
}

void ktFrame::OnConnectionSocket(wxSocketEvent& event)
{
    if (requestServer_)
        requestServer_->OnSocketEvent(event);
}
