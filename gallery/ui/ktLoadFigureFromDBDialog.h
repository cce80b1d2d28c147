#pragma once

// The figure browser: a dialog that shows the figure library or the online figure service one
// page at a time, between a top bar (Back, Home, search, the trail of pages, editing and
// reconnect buttons) and a bottom bar (Cancel, the main button, a progress gauge). Every
// window is placed by its own pixel arithmetic, never by sizers, and every halving is an
// integer division toward zero. The panels reach the dialog only through s_instance, so one
// dialog exists at a time. Main thread only.
//
// Library mode (after construction) lists the local library and ends by putting the chosen
// figure on the clipboard for the view's import; service mode (EnableOrbexMode) lists the
// online figure service and opens the chosen figure as a new document. Category-explorer mode
// ends as soon as a category or a figure is chosen. Every message goes through NotifyUser and
// every modal loop through RunModal, so tests answer them without a loop of their own.

#include "engine/geometry/NumericVector.h"
#include "document/items/ktItemVisitor.h"
#include "gallery/store/ktFigureRepository.h"
#include "ui/view/ktClipboardServices.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class ktDrawView;
class ktLocalFigureRepository;
class ktRemoteFigureRepository;
class wxBitmapButton;
class wxButton;
class wxGauge;
class wxTextCtrl;

// A point of the document as the import found it: where it stood before the paste.
struct ktRecordedPoint
{
    std::weak_ptr<ktItem> item;
    s_point position;
};

// Orders recorded points by the x coordinate of their position (the extended-real less-than),
// so that two points with equal x are one entry.
struct PointXLess
{
    bool operator()(const ktRecordedPoint& a, const ktRecordedPoint& b) const;
};

using ktRecordedPointSet = std::set<ktRecordedPoint, PointXLess>;

// Records every point of a document with its position.
class ktPointVisitor : public ktItemVisitor
{
public:
    void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle) override;

    ktRecordedPointSet points;
};

// Gives every point whose x coordinate matches no recorded point its default label place: the
// points a paste added, while the points that were there keep theirs.
class ktResetLabelLocationVisitor : public ktItemVisitor
{
public:
    ktResetLabelLocationVisitor(ktDrawView* view, const ktRecordedPointSet& recorded);
    void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle) override;

private:
    ktDrawView* view_;
    const ktRecordedPointSet& recorded_;
};

class ktLoadFigureFromDBDialog : public wxDialog
{
public:
    class TextLink;
    class RepositoryObjectDisplayPanel;
    class FigureDisplayPanel;
    class CategoryDisplayPanel;
    class FigureDetailDisplayPanel;
    class MainPanel;
    class TopPanel;
    class BreadcrumbDisplay;
    class BottomPanel;

    // mode: what ends the dialog.
    static constexpr int kImportMode = 0;
    static constexpr int kCategoryExplorerMode = 1;

    // The pictures every dialog of the run shares, loaded at the first construction.
    enum SharedBitmap
    {
        kFolderBitmap,
        kFolderUpBitmap,
        kHomeBitmap,
        kFolderNewBitmap,
        kDeleteBitmap,
        kCutBitmap,
        kPasteBitmap,
        kEditBitmap,
        kRefreshBitmap,
        kSharedBitmapCount
    };

    // The window ids of the bars' controls, which the dialog's event table receives.
    enum CommandId
    {
        kBackId = 1001,
        kHomeId = 1002,
        kMainButtonId = 1003,
        kSelectKeepId = 1004,
        kAddCategoryId = 1005,
        kDeleteId = 1006,
        kCutId = 1007,
        kPasteId = 1008,
        kRenameId = 1009,
        kSearchFieldId = 1010,
        kGoId = 1011,
        kReconnectId = 1012
    };

    // A history entry: (local id, remote id) of the page's category; a search page carries its
    // number, kFirstSearch or more, in both.
    using HistoryEntry = std::pair<int, int>;
    static constexpr int kFirstSearch = 100000;
    // The main panel's vertical scroll step per notch of the wheel, in scroll units.
    static constexpr int kWheelStep = 7;

    // The dialog window with its bars and main panel, their controls created and the right-hand
    // buttons placed; no page yet.
    ktLoadFigureFromDBDialog(ktDrawView* view, int mode, bool localStoreInactive);
    ~ktLoadFigureFromDBDialog() override;
    ktLoadFigureFromDBDialog(const ktLoadFigureFromDBDialog&) = delete;
    ktLoadFigureFromDBDialog& operator=(const ktLoadFigureFromDBDialog&) = delete;

    // Switches a freshly built dialog to the online figure service, before Run.
    void EnableOrbexMode();
    // Shows the home page and runs the dialog modally: true when it ended with OK. False at
    // once when the library could not be opened or the service cannot be reached.
    bool Run();
    // The imported figure's name with ".pz".
    wxString GetFileName() const { return fileName; }
    // After the view pasted the figure: default label places for the points the paste added.
    void ResetNewPointLabels();

    // Lays out the top bar, the bottom bar and the main panel, in this order.
    void LayoutPanels();
    // Whether the online service is listed (the remote store's orbexMode).
    bool InServiceMode() const;

    // A click on a text link: a crumb (kind 2) goes back to its page; other links do nothing.
    void FollowLink(int kind, int id, int remoteId);
    // A click on a panel, or null for a click between panels. Always true.
    bool SelectPanel(RepositoryObjectDisplayPanel* panel);
    // Shows the category's contents, merged from both stores; -1 for a store that lacks it.
    bool OpenCategory(int id, int remoteId);
    // A page of the figures matching the text; it replaces a search page on screen.
    void Search(const wxString& text);
    // Go or Enter in the search field.
    void OnSearch(wxCommandEvent& event);
    // The detail page of one figure.
    bool OpenFigure(int id, int remoteId);
    bool GoBack();
    bool GoHome();
    // Builds the page on screen anew.
    bool ReloadCurrentPage();
    // Library mode: the figure goes on the clipboard and the dialog ends with OK; service mode:
    // the figure opens as a new unsaved document.
    bool ImportSelectedFigure();

    // The bars' buttons.
    void OnCommand(wxCommandEvent& event);
    void OnMainButton();
    void AddCategory();
    void DeleteSelection();
    void CutSelection();
    void PasteCut();
    void RenameSelection();
    void Reconnect();

    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    // The part of OnMouseWheel after the event: the rotation and the delta of one notch.
    void ScrollByWheel(int rotation, int delta);

    void ShowConnectionFailure();
    void ShowNotCreatedByUser(bool isFigure);
    // 1 shows the bottom bar's "Select & Keep" button, anything else hides it.
    void ShowSelectAndKeep(int show);
    // The untranslated product name, the caption of the dialog's messages.
    static wxString GetAppName();
    // Whether the page on screen is a search page.
    bool OnSearchPage() const;
    // Clears the class-wide state a run leaves behind (the service's reachability), for tests.
    static void ResetClassState();

    static const wxBitmap& GetSharedBitmap(SharedBitmap which);
    // The named PNG resource through the virtual file system; an empty bitmap, and no message,
    // when it is missing or does not decode.
    static wxBitmap LoadResourceBitmap(const wxString& name);
    // A picture's size, 0 x 0 for a bitmap that holds no image.
    static wxSize PictureSize(const wxBitmap& picture);
    // Sizes the label to its text in its own font, every line of it. (The toolkit's own best
    // size of a label does not follow a font set on it until the label has been drawn.)
    static void FitLabelToText(wxStaticText& label);

    static ktLoadFigureFromDBDialog* s_instance;
    // Whether the online service answered; kept for the whole run.
    static bool s_remoteReachable;
    // The font of every figure and category name, made with the first such panel of the run.
    static wxFont s_nameFont;

    ktDrawView* view = nullptr;
    int mode = kImportMode;
    int searchCounter = kFirstSearch;
    wxString lastSearch;
    bool isModal = false;
    bool layoutPending = false;
    bool busy = false;
    std::vector<HistoryEntry> history;
    wxString fileName;
    ktRecordedPointSet pointsBeforeImport;
    TopPanel* topPanel = nullptr;
    MainPanel* mainPanel = nullptr;
    BottomPanel* bottomPanel = nullptr;
    std::unique_ptr<ktLocalFigureRepository> localStore;
    std::unique_ptr<ktRemoteFigureRepository> remoteStore;
    // The selection, owned by the panels; at most one of the first two is set.
    ktRepositoryFigure* selectedFigure = nullptr;
    ktRepositoryCategory* selectedCategory = nullptr;
    RepositoryObjectDisplayPanel* selectedPanel = nullptr;
    // The panel of the item last cut; the main panel clears it when it destroys that panel.
    RepositoryObjectDisplayPanel* cutPanel = nullptr;

private:
    void BuildContents(bool localStoreInactive);
    static void LoadSharedBitmaps();
    // Ends the modal loop with the code; before the loop (or under a test's runner) the code is
    // only kept as the return code.
    void EndModalLoop(int code);
    // A remote listing or figure failed: no more remote requests until a reconnect, the local
    // store counts every figure, every page is out of date, and the user is told.
    void RemoteFigureFailure();
    // Clears the valid flag of every page.
    void InvalidatePages();
    void SetMainLabel(const wxString& label);
    // Before a page is built: the gauge reset and shown in service mode, the selection
    // cleared, the main panel scrolled to the top.
    void StartNewPage();
    // Asks for a name with a text-entry dialog (no parent); false when the user cancels.
    static bool AskName(const wxString& message, const wxString& caption, wxString& name);
    // A category name that would break the library's paths or its name search is refused with
    // a message; true when the name may be used.
    static bool AcceptableCategoryName(const wxString& name, bool refusePercent);
    bool ImportIntoNewDocument();
    bool ImportIntoView();
    // Whether the record lives in the local library alone (only then may the user edit it).
    static bool UserOwns(const ktRepositoryObject& record);

    // The crumb of the page a reload rebuilds, for a page whose category the page below no
    // longer shows.
    wxString reloadCrumb_;

    static std::array<wxBitmap, kSharedBitmapCount> s_bitmaps;
    static bool s_bitmapsLoaded;
};

// A clickable text: a page's name label or a crumb of the trail. Its text is shown as it is
// (no mnemonics, no markup).
class ktLoadFigureFromDBDialog::TextLink : public wxStaticText
{
public:
    // kind: what FollowLink does with a press.
    static constexpr int kCrumbLink = 2;
    static constexpr int kInertLink = 3;

    TextLink(wxWindow* parent, int kind, int id, int remoteId, const wxString& text);

    virtual void OnLeftDown(wxMouseEvent& event);
    virtual void OnMouseWheel(wxMouseEvent& event);

    int kind;
    int id;
    int remoteId;
};

// A panel of the main panel showing one record, which it owns.
class ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel : public wxWindow
{
public:
    // GetKind
    static constexpr int kNoPanel = 0;
    static constexpr int kFigurePanel = 1;
    static constexpr int kCategoryPanel = 2;
    static constexpr int kDetailPanel = 3;

    static const wxColour kSelectedFill;
    static const wxColour kCutFill;

    RepositoryObjectDisplayPanel(std::unique_ptr<ktRepositoryObject> record, wxWindow* parent);

    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnKeyDown(wxKeyEvent& event);
    virtual void OnMouseWheel(wxMouseEvent& event);
    virtual void OnMouse(wxMouseEvent& event);
    virtual void Select();
    virtual void LayoutContents();
    virtual int GetKind() const;
    virtual ktRepositoryFigure* GetFigure() const;
    virtual ktRepositoryCategory* GetCategory() const;
    virtual bool IsSelected() const;
    virtual bool IsCut() const;

    std::unique_ptr<ktRepositoryObject> record;
    TextLink* nameLink = nullptr;

protected:
    // The name label of a figure or category panel, in the shared name font.
    void CreateNameLink(const wxString& text);
    // White; the selected fill when selected; the cut fill when cut.
    wxColour FillColour() const;
    // The rounded outline of a selected or cut panel, filled with the colour.
    void DrawHighlight(wxDC& dc, const wxColour& fill) const;
    void SetLabelBackground(const wxColour& colour);
};

class ktLoadFigureFromDBDialog::FigureDisplayPanel : public RepositoryObjectDisplayPanel
{
public:
    static constexpr int kWidth = 250;

    FigureDisplayPanel(std::unique_ptr<ktRepositoryFigure> figure, wxWindow* parent);

    void OnPaint(wxPaintEvent& event) override;
    // What OnPaint draws, on any device context.
    void PaintOn(wxDC& dc);
    void OnMouse(wxMouseEvent& event) override;
    void Select() override;
    void LayoutContents() override;
    int GetKind() const override;
    ktRepositoryFigure* GetFigure() const override;
    bool IsSelected() const override;
};

class ktLoadFigureFromDBDialog::CategoryDisplayPanel : public RepositoryObjectDisplayPanel
{
public:
    static constexpr int kWrapWidth = 250;

    CategoryDisplayPanel(std::unique_ptr<ktRepositoryCategory> category, wxWindow* parent);

    // The category's name, with its figure count when the figures were counted.
    static wxString LabelText(const ktRepositoryCategory& category);

    void OnPaint(wxPaintEvent& event) override;
    // What OnPaint draws, on any device context.
    void PaintOn(wxDC& dc);
    void OnMouse(wxMouseEvent& event) override;
    void Select() override;
    void LayoutContents() override;
    int GetKind() const override;
    ktRepositoryCategory* GetCategory() const override;
    bool IsSelected() const override;
};

// One figure across the main panel: name, header, full picture, footer.
class ktLoadFigureFromDBDialog::FigureDetailDisplayPanel : public FigureDisplayPanel
{
public:
    FigureDetailDisplayPanel(std::unique_ptr<ktRepositoryFigure> figure, wxWindow* parent);

    void OnPaint(wxPaintEvent& event) override;
    // What OnPaint draws, on any device context.
    void PaintOn(wxDC& dc);
    void OnMouse(wxMouseEvent& event) override;
    void Select() override;
    void LayoutContents() override;
    int GetKind() const override;
    bool IsSelected() const override;

    wxStaticText* headerText = nullptr;
    wxStaticText* footerText = nullptr;
};

// The scrolling area between the bars. It keeps a stack of pages; only the top one is shown,
// the ones below stay built and hidden so that going back costs nothing.
class ktLoadFigureFromDBDialog::MainPanel : public wxScrolledWindow
{
public:
    using Page = std::vector<RepositoryObjectDisplayPanel*>;

    static constexpr int kTopBarHeight = 60;
    static constexpr int kBottomBarHeight = 40;
    static constexpr int kMargin = 20;
    static constexpr int kRowGap = 10;

    explicit MainPanel(ktLoadFigureFromDBDialog* dialog);

    virtual void OnPaint(wxPaintEvent& event);
    // What OnPaint draws, on any device context.
    void PaintOn(wxDC& dc);
    virtual void OnKeyDown(wxKeyEvent& event);
    virtual void OnLeftDown(wxMouseEvent& event);
    // Places the main panel between the bars and lays the current page out in rows.
    virtual void LayoutPage();

    // Only while a page exists.
    Page& CurrentPage();
    // False when there is no page.
    bool ShowCurrentPage(bool show);
    // A page of the categories, then the figures, each list sorted by name when asked.
    bool AddPage(ktCategoryList categories, ktFigureList figures, bool sort);
    // False, changing nothing, for no figure.
    bool ShowFigureDetail(std::unique_ptr<ktRepositoryFigure> figure);
    // Without force the last page stays (false).
    bool PopPage(bool force);
    bool PopToRoot();

    std::vector<Page> pages;
    // One entry per page: false once the dialog has declared the page out of date.
    std::vector<bool> pageValid;

private:
    void DestroyPage(Page& page);
    // In service mode the gauge shows the value at once.
    void ShowProgress(int value);

    ktLoadFigureFromDBDialog* dialog_;
};

class ktLoadFigureFromDBDialog::TopPanel : public wxWindow
{
public:
    static constexpr int kHeight = 60;

    explicit TopPanel(ktLoadFigureFromDBDialog* dialog);

    void CreateControls();
    void LayoutControls();
    // The shown buttons of the right end, leftwards from it.
    void LayoutRightButtons();

    wxBitmapButton* backButton = nullptr;
    wxBitmapButton* homeButton = nullptr;
    wxBitmapButton* addCategoryButton = nullptr;
    wxBitmapButton* deleteButton = nullptr;
    wxBitmapButton* cutButton = nullptr;
    wxBitmapButton* pasteButton = nullptr;
    wxBitmapButton* renameButton = nullptr;
    wxBitmapButton* reconnectButton = nullptr;
    wxTextCtrl* searchField = nullptr;
    wxButton* goButton = nullptr;
    BreadcrumbDisplay* crumbs = nullptr;

private:
    wxBitmapButton* CreateBitmapButton(int id, SharedBitmap picture, const wxString& tip);
    // (60 - the Home button's height) / 2.
    int Margin() const;
};

// The trail of pages: one crumb per page, ">" between them; every crumb but the newest is
// underlined and leads back to its page.
class ktLoadFigureFromDBDialog::BreadcrumbDisplay : public wxWindow
{
public:
    static constexpr size_t kLongestText = 13;
    static constexpr size_t kShortenedText = 10;

    explicit BreadcrumbDisplay(wxWindow* topBar);

    virtual void LayoutCrumbs();
    void AddCrumb(const wxString& text, int kind, int id, int remoteId);
    void RemoveLastCrumb();

    std::vector<TextLink*> crumbLinks;
    std::vector<wxStaticText*> separators;
    std::vector<int> crumbKinds;

private:
    static void SetUnderlined(TextLink& crumb, bool underlined);
};

class ktLoadFigureFromDBDialog::BottomPanel : public wxWindow
{
public:
    static constexpr int kHeight = 40;

    explicit BottomPanel(ktLoadFigureFromDBDialog* dialog);

    void CreateControls();
    void LayoutControls();

    wxButton* mainButton = nullptr;
    wxButton* selectKeepButton = nullptr;
    wxButton* cancelButton = nullptr;
    wxGauge* gauge = nullptr;
};
