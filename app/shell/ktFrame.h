#pragma once

// The program's main frame: a document-manager frame whose client area the docking manager
// runs. A notebook in the centre holds one page per open drawing view, the main toolbar is
// docked on top, the tool panels on the right, and a five-field status bar with the
// angle-mode choice sits at the bottom. The frame is what the views and the documents know
// of the window above them (ktViewFrame, ktDocHost), shows the document layer's messages
// (ktUserNotifier) and tells it the display's depth (ktDisplayInfo); it registers itself for
// all of them while it lives.
//
// Everything it builds comes from the layouts of the replaceable resource archive: a pane,
// toolbar or icon that does not load is left out and the frame still starts. Main thread only.

#include "document/display/ktDisplayInfo.h"
#include "document/display/ktUserNotifier.h"
#include "document/model/ktDocHost.h"
#include "ui/toolkit/wxAuiManagerEx.h"
#include "ui/view/ktViewFrame.h"

#include <wx/accel.h>
#include <wx/docview.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class ktSocketRequestServer;
class ktToolPanel;
class wxAuiNotebookEx;
class wxAuiNotebookEvent;
class wxBitmap;
class wxChoice;
class wxContextMenuEvent;
class wxMenu;
class wxDialogEx;
class wxHtmlHelpController;
class wxUpdateUIEvent;
class wxSocketEvent;

// Sent by the frame to itself (a command event with id -1): repaints the status bar.
wxDECLARE_EVENT(ktEVT_STATUSBAR_REFRESH, wxCommandEvent);

// The frame's stored window state, as start-up reads it back.
struct ktFrameGeometry
{
    int width = 0;
    int height = 0;
    bool maximized = true;
};

// The stored size and maximised state under "Frame.Width", "Frame.Height" and
// "Frame.FullScreen" at the configuration's root, for a screen of the given size. The
// settings file is the user's: a size that is missing, not a number, not positive or larger
// than the screen gives the screen's; a state that is not a truth value gives maximised.
ktFrameGeometry ReadFrameGeometry(const wxSize& screen);

class ktFrame : public wxDocParentFrame,
                public ktViewFrame,
                public ktDocHost,
                public ktUserNotifier,
                public ktDisplayInfo
{
public:
    // The five status fields.
    enum StatusField
    {
        StatusMessage = 0,
        StatusMode = 1,
        StatusPosition = 2,
        StatusAngleChoice = 3,
        StatusZoom = 4,
    };

    // The manager may be null: a frame without documents (the request server's tests). With
    // testMenu (the command line's test switch) the menu bar ends in the "Test" menu.
    ktFrame(wxDocManager* manager, wxFrame* parent, const wxString& title, const wxPoint& position,
            const wxSize& size, long style = wxDEFAULT_FRAME_STYLE, bool testMenu = false);
    // A frame without document manager, at the default position.
    ktFrame(const wxString& title, const wxSize& size);
    // Saves the window state first; the main frame pointer never outlives the frame.
    ~ktFrame() override;

    // ktViewFrame
    wxWindow* GetFrameWindow() override { return this; }
    wxWindow* GetNotebook() override;
    wxSize GetNotebookSize() override;
    bool AddViewPage(wxWindow* page, const wxString& caption, bool select, int image) override;
    int FindPage(wxWindow* page) override;
    bool SetPageCaption(wxWindow* page, const wxString& caption) override;
    bool RemovePage(wxWindow* page) override;
    void SetModeStatus(const wxString& text) override;
    void SetPositionStatus(const wxString& text) override;
    void UpdateToolPanel(const wxString& paneId, const ktToolPanelUpdate& update) override;
    // Writes the percentage into status field 4.
    void NotifyZoomChanged(double factor) override;
    // Kept for whoever asks; nothing in the frame reads it.
    void SetInPlaceEditing(int editing) override { inPlaceEditing_ = editing; }
    int GetInPlaceEditing() const { return inPlaceEditing_; }

    // ktDocHost
    wxMenu* GetUndoMenu() override;
    void SetNotebookPageImage(int page, int image) override { SetPageImage(page, image); }
    void SelectNotebookPage(int page) override { SelectPage(page); }

    // ktUserNotifier: a message box over the frame.
    int ShowMessage(const wxString& message, const wxString& caption, long style) override;
    // The toolkit's busy cursor, over every window.
    void BeginBusy() override;
    void EndBusy() override;
    // ktDisplayInfo: the toolkit's depth of the frame's display.
    int Depth() const override;

    // False when the index is not below the page count.
    bool SelectPage(int index);
    // FindPage, then SelectPage; false when the window is no page.
    bool ActivatePage(wxWindow* page);
    // The image list's picture at that index; false when either index is not valid.
    bool SetPageImage(int index, int image);
    void SetStatusMessage(const wxString& text);

    // The program's default angle mode: 0 radians, 1 degrees.
    int GetAngleMode() const;
    // "Radians" for 0, "Degrees" for 1; other modes leave the choice as it is.
    void SyncAngleModeChoice(int mode) override;
    void SyncAngleModeChoice() { SyncAngleModeChoice(GetAngleMode()); }

    wxView* GetCurrentView() const;
    // The menu of "RECENT_FILES" (its submenu, or the menu holding it); null when absent.
    wxMenu* GetRecentFilesMenu() const;
    void EnableRecentFiles(bool enable);
    // Nothing locks the frame: kept for the views, which unlock it.
    void SetLocked(bool) {}

    // A negative layout identifier that arrives cut to 16 bits is found too.
    wxMenuItem* FindItemInMenuBar(int menuId) const override;

    // Loads the panel's contents from the layout of that name (a plain tool panel when none
    // is given) and docks it right under the pane name; false, adding nothing, when the
    // layout does not load.
    bool AddToolPanel(const wxString& layoutName, const wxString& paneName, const wxString& caption,
                      ktToolPanel* panel, bool hidden);
    // The panel made from the layout of that name; null when the frame has none.
    ktToolPanel* GetToolPanel(const wxString& layoutName) const;

    // Size, maximised state, angle mode and panel layout into the configuration.
    void SaveFrameState();
    // The panel layout stored at the last exit, if any, with the main toolbar's gripper off and
    // its width, and every panel's natural width, as this frame has them: a layout stored by
    // another version or on another screen would otherwise squeeze them.
    void RestoreToolPanelLayout();

    // The help window's controller, made and given its book on first use; the frame owns it.
    wxHtmlHelpController* GetHelpController() override;
    // The help book: "help.zip" beside the program, or the book of the stored language,
    // "locale/<language>/help.zip", when that file exists.
    static wxString GetHelpBookPath();
    // The About dialog, made and its texts filled on first use, then reused; empty when its
    // layout does not load.
    wxDialogEx* GetAboutDialog();

    // Key bindings for the arrow keys while a formula is edited: three sets, of which set 1
    // binds the arrows, with and without Shift, to the "CURSOR_..." commands. The sets are
    // kept, not installed on any window: the formula editors receive the arrows as characters.
    static constexpr int kKeyBindingSets = 3;
    const std::vector<wxAcceleratorEntry>& GetKeyBindingSet(int index) const;
    int GetActiveKeyBindingSet() const { return activeKeyBindingSet_; }
    // Out-of-range indexes are ignored.
    void SetActiveKeyBindingSet(int index);

    // --- workbooks ---
    // Saves the open documents, in page order, as the workbook at the path; on success the
    // path becomes the manager's workbook, its modified mark is cleared, and the documents
    // that live only in a workbook take their member names inside it and count as
    // unmodified. False, with the reason shown, when it fails; the old archive stays whole.
    bool SaveWorkbook(const wxString& path);
    // Asks where to save the workbook, then saves it there; false when cancelled or failed.
    bool SaveWorkbookAs();
    // When the workbook is modified, asks whether to save it: Yes saves it (under a chosen
    // name when it has none), No goes on. False for Cancel or a save that failed.
    bool AskToSaveWorkbook();
    // Closes every open document without force; false, keeping the rest, when one refuses.
    bool CloseAllDocuments();
    // The open documents in the order of their pages (those without a page last).
    std::vector<wxDocument*> GetDocumentsInPageOrder() const;

    // Where the notebook context menus are shown; by default the frame's own popup. Tests
    // answer the menu instead of entering the popup's loop.
    using PopupRunner = std::function<void(wxMenu& menu, const wxPoint& where)>;
    void SetPopupRunner(PopupRunner runner) { popupRunner_ = std::move(runner); }

    wxAuiManagerEx& GetAuiManager() { return auiManager_; }
    wxAuiNotebookEx* GetFrameNotebook() const { return notebook_; }
    wxChoice* GetAngleChoice() const { return angleChoice_; }
    const wxString& GetDefaultLayout() const { return defaultLayout_; }
    // Each tool panel's natural width, by pane name.
    const std::map<wxString, int>& GetPaneWidths() const { return paneWidths_; }

    // The request server the frame hosts: none unless a starter sets one (the program never
    // does). The server's events must be aimed at this frame; the frame owns it from here on
    // and deletes the previous one.
    void SetRequestServer(std::unique_ptr<ktSocketRequestServer> server);
    ktSocketRequestServer* GetRequestServer() const { return requestServer_.get(); }

private:
    void Build(bool testMenu);
    void LoadIcon();
    void LoadMainToolbar();
    void LoadMenuBar(bool testMenu);
    void CreateStatusLine();
    void CreateNotebook();
    void AddToolPanels();
    void PlaceAngleChoice();

    void OnSize(wxSizeEvent& event);
    void OnStatusBarRefresh(wxCommandEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);
    void BindFrameCommands();
    void BuildKeyBindingSets();
    void OnToolConfigAdd(wxCommandEvent& event);
    void OnToolConfigSet(wxCommandEvent& event);
    void OnToolConfigDelete(wxCommandEvent& event);
    void OnToolConfigDefault(wxCommandEvent& event);
    // After a chosen arrangement: each tool panel tall enough for its own buttons, and the
    // panel column painted afresh (a pane the arrangement hides leaves nothing behind).
    void ApplyToolPanelArrangement();
    void OnUpdateToolConfigChoice(wxUpdateUIEvent& event);
    void OnHelpContents(wxCommandEvent& event);
    void OnHelpIndex(wxCommandEvent& event);
    void OnHelpSearch(wxCommandEvent& event);
    void OnHelpAbout(wxCommandEvent& event);

    // The frame's own commands (ktFrameCommands.cpp).
    void BindDocumentCommands();
    void OnCheckUpdates(wxCommandEvent& event);
    void OnTestRunSuite(wxCommandEvent& event);
    void OnTestCreateCpp(wxCommandEvent& event);
    void OnTestEvaluateExpression(wxCommandEvent& event);
    void OnLoadFigureFromGallery(wxCommandEvent& event);
    void OnUpdateLoadFigureFromGallery(wxUpdateUIEvent& event);
    // Disables the entries of the commands whose machinery is not built.
    void OnUpdateUnbuiltCommand(wxUpdateUIEvent& event);
    void OnUpdateTestCommand(wxUpdateUIEvent& event);
    void OnNewGraph(wxCommandEvent& event);
    void OnOpenWorkspace(wxCommandEvent& event);
    void OnSaveWorkspace(wxCommandEvent& event);
    void OnSaveWorkspaceAs(wxCommandEvent& event);
    void OnCloseWorkspace(wxCommandEvent& event);
    void OnUpdateWorkspaceCommand(wxUpdateUIEvent& event);
    void OnTogglePane(wxCommandEvent& event);
    void OnUpdateTogglePane(wxUpdateUIEvent& event);
    void OnAngleModeChange(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnVariablesChanged(wxCommandEvent& event);
    // The pane a pane-toggling item stands for: its label without mnemonic and accelerator.
    wxString PaneNameOfItem(int id) const;
    // The socket events of the request server, forwarded when there is one.
    void OnServerSocket(wxSocketEvent& event);
    void OnConnectionSocket(wxSocketEvent& event);

    std::map<wxString, int> paneWidths_;
    int inPlaceEditing_ = 0;
    wxAuiManagerEx auiManager_;
    wxString defaultLayout_;
    wxAuiNotebookEx* notebook_ = nullptr;
    std::unique_ptr<wxBitmap> geometryTabIcon_;
    std::unique_ptr<wxBitmap> graphTabIcon_;
    wxChoice* angleChoice_ = nullptr;
    std::unique_ptr<ktSocketRequestServer> requestServer_;
    std::unique_ptr<wxHtmlHelpController> helpController_;
    // A child of the frame, destroyed with it.
    wxDialogEx* aboutDialog_ = nullptr;
    std::vector<wxAcceleratorEntry> keyBindingSets_[kKeyBindingSets];
    PopupRunner popupRunner_;
    int activeKeyBindingSet_ = 0;

    wxDECLARE_EVENT_TABLE();
};
