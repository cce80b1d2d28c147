// The figure browser's behaviour: running it, its pages (categories, searches, a figure's
// detail), going back, the editing commands on the user's own library and the import.

#include "gallery/ui/ktLoadFigureFromDBDialog.h"

#include "document/display/ktUserNotifier.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "gallery/store/ktLocalFigureRepository.h"
#include "gallery/store/ktRemoteFigureRepository.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/view/ktDrawView.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/bmpbuttn.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/wupdlock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{

constexpr long kMessageStyle = wxOK | wxCENTRE;

// What a figure's name may give as a document title or file name: no folder separators and
// no control characters, so that no name from the library or the service reaches a path.
wxString FigureTitleFromName(const wxString& name)
{
    wxString title;
    for (const wxUniChar c : name)
    {
        const wxUint32 code = c.GetValue();
        if (c == '/' || c == '\\' || code < 0x20 || (code >= 0x7f && code < 0xa0))
            continue;
        title += c;
    }
    title.Trim(true).Trim(false);
    while (title.StartsWith("."))
        title.Remove(0, 1);
    return title.empty() ? wxString(_("Figure")) : title;
}

// A folder only this user can enter, made anew under the temporary folder and removed with
// what it holds when it goes.
class FigureScratchFolder
{
public:
    FigureScratchFolder()
    {
        std::string pattern = (wxFileName::GetTempDir() + "/plimsy-figure-XXXXXX").utf8_string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~FigureScratchFolder()
    {
        if (path_.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(path_), ignored);
    }
    FigureScratchFolder(const FigureScratchFolder&) = delete;
    FigureScratchFolder& operator=(const FigureScratchFolder&) = delete;

    bool Made() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Writes the bytes to a file made new at the path (never through a link, readable by the user
// alone); false, leaving no file, when it cannot be written whole.
bool WriteNewFigureFile(const std::string& path, const void* bytes, size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    const char* data = static_cast<const char*>(bytes);
    size_t written = 0;
    while (written < size)
    {
        const ssize_t step = ::write(fd, data + written, size - written);
        if (step <= 0)
            break;
        written += static_cast<size_t>(step);
    }
    const bool closed = ::close(fd) == 0;
    if (written != size || !closed)
    {
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

} // namespace

// ---- points before and after an import

bool PointXLess::operator()(const ktRecordedPoint& a, const ktRecordedPoint& b) const
{
    return a.position.x < b.position.x;
}

void ktPointVisitor::VisitPoint(ktPoint&, const std::weak_ptr<ktItem>& handle)
{
    if (const std::shared_ptr<ktItem> point = handle.lock())
        points.insert(ktRecordedPoint{handle, point->GetPosition()});
}

ktResetLabelLocationVisitor::ktResetLabelLocationVisitor(ktDrawView* view, const ktRecordedPointSet& recorded)
    : view_(view), recorded_(recorded)
{
}

void ktResetLabelLocationVisitor::VisitPoint(ktPoint&, const std::weak_ptr<ktItem>& handle)
{
    const std::shared_ptr<ktItem> point = handle.lock();
    if (!view_ || !point)
        return;
    const s_point position = point->GetPosition();
    if (recorded_.find(ktRecordedPoint{{}, position}) == recorded_.end())
        view_->PlaceNewPointLabel(handle, position);
}

// ---- running

void ktLoadFigureFromDBDialog::EnableOrbexMode()
{
    SetTitle("Import TQ File");
    remoteStore->orbexMode = true;
    localStore->inactive = true;
    topPanel->LayoutRightButtons();
}

bool ktLoadFigureFromDBDialog::Run()
{
    if (!localStore->isOpen)
        return false;
    {
        ktBusyNotice busyCursor;
        if (InServiceMode())
        {
            // Without an address nothing could ever be listed: the user is told so at once.
            ktRepositoryHTTPConnection probe;
            probe.orbexMode = true;
            if (probe.BaseUrl().empty())
            {
                ShowConnectionFailure();
                return false;
            }
        }
        if (localStore->inactive && !s_remoteReachable)
        {
            if (!remoteStore->TestConnection())
            {
                ShowConnectionFailure();
                SetCursor(wxNullCursor);
                return false;
            }
            s_remoteReachable = true;
            topPanel->reconnectButton->Hide();
        }
    }
    ShowSelectAndKeep(0);
    if (!OpenCategory(0, 0))
        return false;
    LayoutPanels();
    isModal = true;
    return RunModal(*this) == wxID_OK;
}

void ktLoadFigureFromDBDialog::EndModalLoop(int code)
{
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}

void ktLoadFigureFromDBDialog::ResetNewPointLabels()
{
    ktDoc* document = view ? view->GetDoc() : nullptr;
    if (!document)
        return;
    ktResetLabelLocationVisitor reset(view, pointsBeforeImport);
    document->VisitItems(reset, false);
}

void ktLoadFigureFromDBDialog::ResetClassState()
{
    s_remoteReachable = true;
    s_instance = nullptr;
}

wxString ktLoadFigureFromDBDialog::GetAppName()
{
    return "Plimsy";
}

bool ktLoadFigureFromDBDialog::OnSearchPage() const
{
    return !history.empty() && history.back().first >= kFirstSearch;
}

void ktLoadFigureFromDBDialog::ShowSelectAndKeep(int show)
{
    bottomPanel->selectKeepButton->Show(show == 1);
}

void ktLoadFigureFromDBDialog::SetMainLabel(const wxString& label)
{
    bottomPanel->mainButton->SetLabel(label);
    bottomPanel->LayoutControls();
}

void ktLoadFigureFromDBDialog::StartNewPage()
{
    if (InServiceMode())
    {
        bottomPanel->gauge->SetValue(0);
        bottomPanel->gauge->Update();
        bottomPanel->gauge->Show();
    }
    SelectPanel(nullptr);
    mainPanel->Scroll(0, 0);
}

void ktLoadFigureFromDBDialog::InvalidatePages()
{
    std::fill(mainPanel->pageValid.begin(), mainPanel->pageValid.end(), false);
}

void ktLoadFigureFromDBDialog::RemoteFigureFailure()
{
    s_remoteReachable = false;
    topPanel->reconnectButton->Show();
    topPanel->LayoutRightButtons();
    localStore->countAllFigures();
    InvalidatePages();
    ShowConnectionFailure();
}

// ---- pages

bool ktLoadFigureFromDBDialog::OpenCategory(int id, int remoteId)
{
    SetMainLabel(_("Select"));
    if (!InServiceMode())
        topPanel->LayoutRightButtons();
    if (busy)
        return false;
    ktBusyNotice busyCursor;
    wxWindowUpdateLocker frozen(mainPanel);

    bool addCrumb = false;
    wxString crumbName;
    if (id == 0)
    {
        {
            wxWindowUpdateLocker frozenBar(topPanel);
            topPanel->crumbs->AddCrumb(_("Home"), TextLink::kCrumbLink, 0, remoteId);
        }
        topPanel->LayoutControls();
    }
    else if (!mainPanel->pages.empty())
    {
        for (RepositoryObjectDisplayPanel* panel : mainPanel->CurrentPage())
        {
            const ktRepositoryCategory* category = panel->GetCategory();
            if (category && ((id != -1 && category->id == id) || (remoteId != -1 && category->remoteId == remoteId)))
            {
                crumbName = category->name;
                addCrumb = true;
            }
        }
    }
    if (id != 0 && !addCrumb && !reloadCrumb_.empty())
    {
        // A page reloaded where the page below no longer shows its category keeps its crumb,
        // so that the trail still holds one crumb per page.
        crumbName = reloadCrumb_;
        addCrumb = true;
    }
    reloadCrumb_.clear();
    StartNewPage();

    ktCategoryList categories;
    if (id != -1)
        localStore->GetSubcategories(categories, id);
    ktCategoryList remote;
    if (remoteId != -1 && s_remoteReachable && !remoteStore->GetSubcategories(remote, remoteId))
    {
        s_remoteReachable = false;
        if (!isModal)
            return false;
        EndModalLoop(wxID_CANCEL);
    }

    // Merged by exact name: a remote category that the library also holds adds its figures to
    // the library's; one it does not hold is copied into the library.
    const size_t localCount = categories.size();
    bool localChanged = false;
    for (std::unique_ptr<ktRepositoryCategory>& category : remote)
    {
        ktRepositoryCategory* match = nullptr;
        for (size_t i = 0; i < localCount && !match; ++i)
            if (categories[i]->name == category->name)
                match = categories[i].get();
        if (match)
        {
            match->remoteId = category->remoteId;
            if (category->numFigures > 0)
                match->numFigures = std::max(match->numFigures, 0) + category->numFigures;
            match->subcategories.insert(match->subcategories.end(), category->subcategories.begin(),
                                        category->subcategories.end());
            continue;
        }
        localStore->addCategoryWithPath(category->fullPath + category->name);
        localChanged = true;
        categories.push_back(std::move(category));
    }
    if (localChanged && id != -1)
    {
        ktCategoryList fresh;
        localStore->GetSubcategories(fresh, id);
        for (std::unique_ptr<ktRepositoryCategory>& category : categories)
        {
            if (category->id != -1)
                continue;
            for (const std::unique_ptr<ktRepositoryCategory>& local : fresh)
            {
                if (local->name == category->name)
                {
                    category->id = local->id;
                    category->categoryId = local->categoryId;
                    break;
                }
            }
        }
    }

    ktFigureList figures;
    if (id != -1)
        localStore->GetFiguresInCategory(figures, id);
    if (remoteId != -1 && s_remoteReachable && !remoteStore->GetFiguresInCategory(figures, remoteId))
    {
        RemoteFigureFailure();
        if (InServiceMode())
        {
            if (!isModal)
                return false;
            EndModalLoop(wxID_CANCEL);
        }
    }

    mainPanel->AddPage(std::move(categories), std::move(figures), true);
    if (addCrumb)
    {
        {
            wxWindowUpdateLocker frozenBar(topPanel);
            topPanel->crumbs->AddCrumb(crumbName, TextLink::kCrumbLink, id, remoteId);
        }
        topPanel->LayoutControls();
    }
    history.emplace_back(id, remoteId);
    mainPanel->LayoutPage();
    mainPanel->LayoutPage();
    return true;
}

void ktLoadFigureFromDBDialog::Search(const wxString& text)
{
    if (busy)
        return;
    ktFigureList results;
    localStore->SearchFigures(results, text);
    remoteStore->SearchFigures(results, text);
    SetMainLabel(_("Select"));
    topPanel->LayoutRightButtons();

    busy = true;
    ktBusyNotice busyCursor;
    wxWindowUpdateLocker frozen(mainPanel);
    StartNewPage();
    if (OnSearchPage())
    {
        if (history.size() >= 2)
            history.pop_back();
        topPanel->crumbs->RemoveLastCrumb();
        mainPanel->PopPage(false);
    }
    mainPanel->AddPage(ktCategoryList(), std::move(results), false);
    {
        wxWindowUpdateLocker frozenBar(topPanel);
        topPanel->crumbs->AddCrumb(text, TextLink::kCrumbLink, searchCounter, searchCounter);
    }
    topPanel->LayoutControls();
    ++searchCounter;
    history.emplace_back(searchCounter, searchCounter);
    mainPanel->LayoutPage();
}

void ktLoadFigureFromDBDialog::OnSearch(wxCommandEvent&)
{
    if (busy)
        return;
    lastSearch = topPanel->searchField->GetValue();
    if (!lastSearch.empty())
        Search(lastSearch);
}

bool ktLoadFigureFromDBDialog::OpenFigure(int id, int remoteId)
{
    if (mode == kCategoryExplorerMode)
    {
        EndModalLoop(wxID_OK);
        return true;
    }
    SetMainLabel(_("Import"));
    topPanel->LayoutRightButtons();
    if (busy)
        return false;
    busy = true;
    ktBusyNotice busyCursor;
    wxWindowUpdateLocker frozen(mainPanel);
    StartNewPage();

    std::unique_ptr<ktRepositoryFigure> figure;
    if (id == -1)
    {
        if (remoteId != -1 && s_remoteReachable && !remoteStore->GetFigureWithId(figure, remoteId))
        {
            figure.reset();
            RemoteFigureFailure();
            if (InServiceMode())
            {
                if (!isModal)
                    return false;
                EndModalLoop(wxID_CANCEL);
            }
        }
    }
    else
        localStore->GetFigureWithId(figure, id);

    bool shown = false;
    if (figure)
    {
        {
            wxWindowUpdateLocker frozenBar(topPanel);
            topPanel->crumbs->AddCrumb(figure->name, TextLink::kInertLink, -1, -1);
        }
        topPanel->LayoutControls();
        history.push_back(history.empty() ? HistoryEntry(0, 0) : history.back());
        shown = mainPanel->ShowFigureDetail(std::move(figure));
    }
    else
    {
        // The page on screen is still the listing: the button opens, it does not import.
        SetMainLabel(_("Select"));
    }
    mainPanel->LayoutPage();
    return shown;
}

bool ktLoadFigureFromDBDialog::GoBack()
{
    if (busy)
        return false;
    busy = true;
    bool result = true;
    {
        wxWindowUpdateLocker frozen(mainPanel);
        SetMainLabel(_("Select"));
        if (!InServiceMode())
            topPanel->LayoutRightButtons();
        MainPanel& main = *mainPanel;
        if (main.pages.size() >= 2 || (!main.pageValid.empty() && !main.pageValid.front()))
        {
            const HistoryEntry left = history.empty() ? HistoryEntry(0, 0) : history.back();
            if (history.size() >= 2)
                history.pop_back();
            topPanel->crumbs->RemoveLastCrumb();
            topPanel->LayoutControls();
            main.Scroll(0, 0);
            SelectPanel(nullptr);
            result = main.PopPage(false);
            if (!main.pageValid.empty() && !main.pageValid.back())
            {
                busy = false;
                ReloadCurrentPage();
                busy = true;
            }
            if (!main.pages.empty())
            {
                for (RepositoryObjectDisplayPanel* panel : main.CurrentPage())
                    if (panel->record->id == left.first && panel->record->remoteId == left.second)
                        SelectPanel(panel);
            }
            if (result)
            {
                main.LayoutPage();
                main.LayoutPage();
            }
        }
    }
    busy = false;
    return result;
}

bool ktLoadFigureFromDBDialog::GoHome()
{
    SetMainLabel(_("Select"));
    if (!InServiceMode())
        topPanel->LayoutRightButtons();
    if (busy)
        return false;
    if (history.size() > 1)
        history.resize(1);
    while (topPanel->crumbs->crumbLinks.size() > 1)
        topPanel->crumbs->RemoveLastCrumb();
    topPanel->LayoutControls();
    mainPanel->Scroll(0, 0);
    SelectPanel(nullptr);
    const bool result = mainPanel->PopToRoot();
    if (!mainPanel->pageValid.empty() && !mainPanel->pageValid.back())
        ReloadCurrentPage();
    mainPanel->LayoutPage();
    mainPanel->LayoutPage();
    return result;
}

bool ktLoadFigureFromDBDialog::ReloadCurrentPage()
{
    wxWindowUpdateLocker frozen(mainPanel);
    SelectPanel(nullptr);
    BreadcrumbDisplay& crumbs = *topPanel->crumbs;
    reloadCrumb_ = crumbs.crumbLinks.empty() ? wxString() : crumbs.crumbLinks.back()->GetLabelText();
    crumbs.RemoveLastCrumb();
    const HistoryEntry entry = history.empty() ? HistoryEntry(0, 0) : history.back();
    // The page is built again with its own entry, so the one it had goes even when it is the
    // only one: the history keeps one entry per page.
    if (!history.empty())
        history.pop_back();
    mainPanel->PopPage(true);
    if (entry.first < kFirstSearch)
        OpenCategory(entry.first, entry.second);
    else
        Search(lastSearch);
    reloadCrumb_.clear();
    return true;
}

void ktLoadFigureFromDBDialog::FollowLink(int kind, int id, int remoteId)
{
    if (busy || kind != TextLink::kCrumbLink || mainPanel->pages.empty())
        return;
    const std::vector<TextLink*>& crumbs = topPanel->crumbs->crumbLinks;
    while (crumbs.size() > 1 && !(crumbs.back()->id == id && crumbs.back()->remoteId == remoteId))
    {
        const size_t before = crumbs.size();
        if (!GoBack() && crumbs.size() == before)
            break;
    }
}

bool ktLoadFigureFromDBDialog::SelectPanel(RepositoryObjectDisplayPanel* panel)
{
    RepositoryObjectDisplayPanel* previous = selectedPanel;
    if (!panel || panel == selectedPanel)
    {
        selectedFigure = nullptr;
        selectedCategory = nullptr;
        selectedPanel = nullptr;
        if (previous)
            previous->Refresh();
        return true;
    }
    if (previous)
        previous->Refresh();
    if (ktRepositoryFigure* figure = panel->GetFigure())
    {
        selectedFigure = figure;
        selectedCategory = nullptr;
    }
    else if (ktRepositoryCategory* category = panel->GetCategory())
    {
        selectedCategory = category;
        selectedFigure = nullptr;
    }
    selectedPanel = panel;
    panel->Refresh();
    return true;
}

// ---- commands

void ktLoadFigureFromDBDialog::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case kBackId: GoBack(); break;
    case kHomeId: GoHome(); break;
    case kMainButtonId: OnMainButton(); break;
    case kAddCategoryId: AddCategory(); break;
    case kDeleteId: DeleteSelection(); break;
    case kCutId: CutSelection(); break;
    case kPasteId: PasteCut(); break;
    case kRenameId: RenameSelection(); break;
    case kReconnectId: Reconnect(); break;
    default: event.Skip(); break;
    }
}

void ktLoadFigureFromDBDialog::OnMainButton()
{
    const bool selectedIsCut = cutPanel && selectedCategory && cutPanel->GetCategory() == selectedCategory;
    if (selectedCategory && !selectedIsCut)
    {
        const int id = selectedCategory->id;
        const int remoteId = selectedCategory->remoteId;
        if (mode == kCategoryExplorerMode)
        {
            history.emplace_back(id, remoteId);
            EndModalLoop(wxID_OK);
        }
        OpenCategory(id, remoteId);
    }
    else if (selectedFigure)
        OpenFigure(selectedFigure->id, selectedFigure->remoteId);
    else if (bottomPanel->mainButton->GetLabel() == _("Import"))
    {
        if (mode == kCategoryExplorerMode)
            EndModalLoop(wxID_OK);
        else
            ImportSelectedFigure();
    }
}

bool ktLoadFigureFromDBDialog::UserOwns(const ktRepositoryObject& record)
{
    return record.id != -1 && record.remoteId == -1;
}

bool ktLoadFigureFromDBDialog::AskName(const wxString& message, const wxString& caption, wxString& name)
{
    wxTextEntryDialog ask(nullptr, message, caption, name, wxOK | wxCANCEL | wxCENTRE);
    if (RunModal(ask) != wxID_OK)
        return false;
    name = ask.GetValue();
    return true;
}

bool ktLoadFigureFromDBDialog::AcceptableCategoryName(const wxString& name, bool refusePercent)
{
    if (refusePercent && name.Contains("%"))
    {
        NotifyUser(_("Please don't use percent signs in your category names"), GetAppName(), kMessageStyle);
        return false;
    }
    if (name.Contains("/"))
    {
        NotifyUser(_("Please don't use slashes in your category names"), GetAppName(), kMessageStyle);
        return false;
    }
    return true;
}

void ktLoadFigureFromDBDialog::AddCategory()
{
    // A search page is no category: what was added there would hang from no reachable parent.
    if (OnSearchPage() || history.empty())
        return;
    wxWindowUpdateLocker frozen(mainPanel);
    const int current = history.back().first;
    for (;;)
    {
        wxString name;
        if (!AskName(_("Enter Name for New Category"), _("Create Category"), name) || name.empty())
            return;
        if (!AcceptableCategoryName(name, true))
            continue;
        if (localStore->countCategoriesNamed(name, current) != 0)
        {
            NotifyUser(_("Sorry, a category of that name already exists"), GetAppName(), kMessageStyle);
            continue;
        }
        localStore->addCategory(name, current);
        ReloadCurrentPage();
        return;
    }
}

void ktLoadFigureFromDBDialog::DeleteSelection()
{
    if (selectedFigure)
    {
        if (!UserOwns(*selectedFigure))
        {
            ShowNotCreatedByUser(true);
            return;
        }
        localStore->deleteFigure(selectedFigure->id);
    }
    else if (selectedCategory)
    {
        if (!UserOwns(*selectedCategory))
        {
            ShowNotCreatedByUser(false);
            return;
        }
        localStore->deleteCategory(selectedCategory->id);
    }
    if (OnSearchPage())
        InvalidatePages();
    ReloadCurrentPage();
}

void ktLoadFigureFromDBDialog::CutSelection()
{
    RepositoryObjectDisplayPanel* previous = cutPanel;
    const ktRepositoryObject* record = selectedFigure ? static_cast<const ktRepositoryObject*>(selectedFigure)
                                                      : selectedCategory;
    if (record)
    {
        if (record->remoteId != -1)
        {
            ShowNotCreatedByUser(selectedFigure != nullptr);
            return;
        }
        if (record->id == -1)
            return;
        if (selectedFigure)
            localStore->cutFigure(record->id);
        else
            localStore->cutCategory(record->id);
        cutPanel = selectedPanel;
    }
    else
    {
        cutPanel = nullptr;
        localStore->cutCategoryId = 0;
        localStore->cutFigureId = 0;
    }
    if (previous)
        previous->Refresh();
    if (cutPanel)
        cutPanel->Refresh();
}

void ktLoadFigureFromDBDialog::PasteCut()
{
    if (localStore->cutCategoryId == 0 && localStore->cutFigureId == 0)
        return;
    // A search page is no category to paste into.
    if (OnSearchPage() || history.empty())
        return;
    wxWindowUpdateLocker frozen(mainPanel);
    const int target = selectedCategory ? selectedCategory->id : history.back().first;
    const int cutCategory = localStore->cutCategoryId;
    // Below itself the category would hang from its own branch, out of reach of home.
    if (cutCategory != 0 && (target == cutCategory || localStore->IsWithinCategory(target, cutCategory)))
        NotifyUser(_("You cannot paste a category inside of itself"), "Message", kMessageStyle);
    else
        localStore->pasteInto(target);
    RepositoryObjectDisplayPanel* previous = cutPanel;
    cutPanel = nullptr;
    if (previous)
        previous->Refresh();
    InvalidatePages();
    ReloadCurrentPage();
}

void ktLoadFigureFromDBDialog::RenameSelection()
{
    ktRepositoryObject* record = selectedFigure ? static_cast<ktRepositoryObject*>(selectedFigure) : selectedCategory;
    if (!record)
        return;
    const bool isFigure = selectedFigure != nullptr;
    if (!UserOwns(*record))
    {
        ShowNotCreatedByUser(isFigure);
        return;
    }
    const int current = history.empty() ? 0 : history.back().first;
    const int id = record->id;
    const int figureCategory = record->categoryId;
    wxString name = record->name;
    bool answered = false;
    while ((answered = AskName(_("Enter New Name"), _("Rename"), name)))
        if (isFigure || AcceptableCategoryName(name, false))
            break;
    if (answered)
    {
        if (isFigure)
        {
            if (localStore->getFigureId(name, figureCategory, true) != 0)
                NotifyUser(_("Sorry, a figure of that name already exists"), GetAppName(), kMessageStyle);
            else
                localStore->renameFigure(id, name);
        }
        else if (localStore->countCategoriesNamed(name, current) != 0)
            NotifyUser(_("Sorry, a category of that name already exists"), GetAppName(), kMessageStyle);
        else
            localStore->renameCategory(id, name);
        ReloadCurrentPage();
    }
    if (OnSearchPage())
        InvalidatePages();
}

void ktLoadFigureFromDBDialog::Reconnect()
{
    s_remoteReachable = remoteStore->TestConnection();
    if (!s_remoteReachable)
    {
        NotifyUser(_("Attempt to connect to remote figure gallery failed"), _("Plimsy"), kMessageStyle);
        return;
    }
    topPanel->reconnectButton->Hide();
    topPanel->LayoutRightButtons();
    const bool detailPage = !mainPanel->pages.empty() && !mainPanel->CurrentPage().empty() &&
                            mainPanel->CurrentPage().front()->GetKind() == RepositoryObjectDisplayPanel::kDetailPanel;
    if (!detailPage)
        ReloadCurrentPage();
}

// ---- import

bool ktLoadFigureFromDBDialog::ImportSelectedFigure()
{
    return InServiceMode() ? ImportIntoNewDocument() : ImportIntoView();
}

bool ktLoadFigureFromDBDialog::ImportIntoView()
{
    ktDoc* document = view ? view->GetDoc() : nullptr;
    if (!document || busy)
        return false;
    busy = true;
    pointsBeforeImport.clear();
    if (mainPanel->pages.empty() || mainPanel->CurrentPage().size() != 1)
        return false;
    RepositoryObjectDisplayPanel& panel = *mainPanel->CurrentPage().front();
    ktRepositoryFigure* figure = panel.GetKind() == RepositoryObjectDisplayPanel::kDetailPanel ? panel.GetFigure()
                                                                                                : nullptr;
    if (!figure)
        return false;
    if (!figure->documentData || figure->documentData->GetSize() == 0)
    {
        // An empty object would leave the view nothing to paste and the user no reason.
        NotifyUser(_("This figure holds no drawing to import."), GetAppName(), kMessageStyle);
        return false;
    }
    if (figure->id == -1)
    {
        document->galleryFigureNumber = figure->remoteId;
        localStore->addFigureToRepository(*figure, false);
    }
    {
        ktClipboardAccess clipboard;
        if (!clipboard)
            return false;
        ktBusyNotice busyCursor;
        auto* composite = new wxDataObjectComposite;
        composite->Add(figure->documentData.release(), false);
        wxTheClipboard->SetData(composite);
    }
    EndModalLoop(wxID_OK);
    fileName = FigureTitleFromName(figure->name) + ".pz";
    ktPointVisitor points;
    document->VisitItems(points, false);
    pointsBeforeImport = std::move(points.points);
    return true;
}

bool ktLoadFigureFromDBDialog::ImportIntoNewDocument()
{
    if (mainPanel->pages.empty() || mainPanel->CurrentPage().empty())
        return false;
    ktRepositoryFigure* figure = mainPanel->CurrentPage().front()->GetFigure();
    if (!figure)
        return false;
    const wxString couldNotOpen = _("The figure could not be opened.");
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!figure->documentData || figure->documentData->GetSize() == 0 || !manager)
    {
        NotifyUser(couldNotOpen, GetAppName(), kMessageStyle);
        return false;
    }
    // The served name is only the title: the file gets a fixed name in a folder of its own.
    const wxString title = FigureTitleFromName(figure->name);
    wxDocument* document = nullptr;
    wxString path;
    {
        FigureScratchFolder folder;
        const std::string file = folder.Path() + "/figure.pz";
        if (folder.Made() && WriteNewFigureFile(file, figure->documentData->GetData(), figure->documentData->GetSize()))
        {
            path = wxString::FromUTF8(file);
            document = manager->CreateDocument(path, wxDOC_SILENT);
        }
    }
    if (wxFileHistory* files = manager->GetFileHistory(); files && !path.empty())
    {
        for (size_t i = files->GetCount(); i-- > 0;)
            if (wxFileName(files->GetHistoryFile(i)).SameAs(wxFileName(path)))
                files->RemoveFileFromHistory(i);
    }
    if (!document)
    {
        NotifyUser(couldNotOpen, GetAppName(), kMessageStyle);
        return false;
    }
    document->SetTitle(title);
    document->SetFilename(title, true);
    document->SetDocumentSaved(false);
    document->Modify(true);
    EndModalLoop(wxID_OK);
    return false;
}

// ---- events

void ktLoadFigureFromDBDialog::OnSize(wxSizeEvent& event)
{
    layoutPending = true;
    event.Skip();
}

void ktLoadFigureFromDBDialog::OnIdle(wxIdleEvent& event)
{
    if (layoutPending)
    {
        Freeze();
        LayoutPanels();
        Thaw();
        layoutPending = false;
    }
    SetCursor(wxNullCursor);
    busy = false;
    event.Skip();
}

void ktLoadFigureFromDBDialog::OnMouseWheel(wxMouseEvent& event)
{
    ScrollByWheel(event.GetWheelRotation(), event.GetWheelDelta());
}

void ktLoadFigureFromDBDialog::ScrollByWheel(int rotation, int delta)
{
    if (delta == 0 || !mainPanel)
        return;
    const int step = static_cast<int>(std::trunc(-(static_cast<double>(rotation) / delta) * kWheelStep));
    int x = 0;
    int y = 0;
    mainPanel->GetViewStart(&x, &y);
    int unitX = 0;
    int unitY = 0;
    mainPanel->GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitY <= 0)
        return;
    const int content = mainPanel->GetVirtualSize().y;
    const int shown = mainPanel->GetClientSize().y;
    const int last = std::max(0, (content - shown + unitY - 1) / unitY);
    const int target = std::clamp(y + step, 0, last);
    if (target != y)
        mainPanel->Scroll(-1, target);
}

// ---- messages

void ktLoadFigureFromDBDialog::ShowConnectionFailure()
{
    if (InServiceMode())
        NotifyUser(_("Either the Orbex is unavailable at this time or your computer is not connected to the "
                     "internet.  Until this is fixed you will not be able to use the Orbex."),
                   GetAppName(), kMessageStyle);
    else
        NotifyUser(_("Either the remote figure gallery is unavailable at this time, or your computer is not "
                     "connected to the internet.  Only figures stored on your local machine will be available for "
                     "the time being."),
                   GetAppName(), kMessageStyle);
}

void ktLoadFigureFromDBDialog::ShowNotCreatedByUser(bool isFigure)
{
    NotifyUser(isFigure ? _("Sorry, you cannot modify figures that you have not created")
                        : _("Sorry, you cannot modify categories that you have not created"),
               GetAppName(), kMessageStyle);
}
