// The members of ktDrawView that build and show the drawing's context menu, and the view's
// small event handlers: the wheel, the show/hide toggle, the view's check marks and saving.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/display/ktPropertyMask.h"
#include "document/model/ktDoc.h"
#include "document/model/ktSelectionType.h"
#include "ui/toolkit/wxLocaleEx.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktModeFactory.h"

#include <wx/docview.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <cstring>
#include <set>

namespace file_ktDrawViewContextMenu
{
void PopUp(wxWindow* window, wxMenu& menu, const wxPoint& at)
{
    if (window)
        window->PopupMenu(&menu, at);
}

ktDrawView::ContextMenuPopper& Popper()
{
    static ktDrawView::ContextMenuPopper popper = &PopUp;
    return popper;
}

// The wheel delta the toolkit reports for one notch; an event that carries none counts in it.
constexpr int kDefaultWheelDelta = 120;
// However large one event's rotation (the toolkit passes on what the device says), it makes
// no more steps than this; the zoom's own bounds end a run of steps anyway.
constexpr long long kMaxWheelSteps = 16;

// Removes the menu's own entry (or submenu) with the identifier; true when it was there.
bool RemoveEntry(wxMenu& menu, int id)
{
    wxMenuItem* item = menu.FindChildItem(id);
    if (!item)
        return false;
    menu.Destroy(item);
    return true;
}

// The open drawing views of the program's documents, this one among them even when it belongs
// to no document manager.
std::set<ktDrawView*> OpenDrawViews(ktDrawView* self)
{
    std::set<ktDrawView*> views{self};
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        for (wxDocument* document : manager->GetDocumentsVector())
            for (wxView* view : document->GetViewsVector())
                if (auto* drawView = dynamic_cast<ktDrawView*>(view))
                    views.insert(drawView);
    return views;
}
} // namespace file_ktDrawViewContextMenu

void ktDrawView::SetContextMenuPopper(ContextMenuPopper popper)
{
    file_ktDrawViewContextMenu::Popper() = popper ? std::move(popper) : &file_ktDrawViewContextMenu::PopUp;
}

void ktDrawView::AddContextMenuCommands(std::vector<CommandEntry>& list)
{
    const auto add = [&list](const char* command, int stockId, int events, CommandHandler handler,
                             UpdateRule update) {
        MergeCommandEntry(list, CommandEntry{command, stockId, events, handler, update});
    };
    add("VIEW_TOGGLE_SHOW", 0, MenuCommand, &ktDrawView::OnToggleShow, nullptr);
    add("VIEW_PAGE_BOUNDARIES", 0, MenuCommand, &ktDrawView::OnPageBoundaries, &ktDrawView::OnUpdatePageBoundaries);
    // Whether saving is offered is the document manager's to say: no update rules here.
    add(nullptr, wxID_SAVE, MenuCommand, &ktDrawView::OnSave, nullptr);
    add(nullptr, wxID_SAVEAS, MenuCommand, &ktDrawView::OnSaveAs, nullptr);
    add(nullptr, wxID_CLOSE, MenuCommand, &ktDrawView::OnSaveAs, nullptr);
    add(nullptr, wxID_CLOSE_ALL, MenuCommand, &ktDrawView::OnSaveAs, nullptr);
}

// --- the context menu ---

void ktDrawView::OnContextMenu(wxContextMenuEvent& event)
{
    // The frame hands the view its other windows' events too (the notebook's tabs): those
    // are the frame's.
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window || window != canvas_.get())
    {
        event.Skip();
        return;
    }
    // Consumed in every other mode: the frame's notebook menu must not open over the drawing.
    if (GetModeKind() != SelectModeKind)
        return;
    // A mouse's event comes early here, at the press; the release opens the menu, once it is
    // known that the press began no drag.
    wxPoint at = event.GetPosition();
    if (at != wxDefaultPosition)
        return;
    // The keyboard's menu: under the pointer when it is over the window, else at its centre.
    at = wxGetMousePosition();
    if (!window->GetScreenRect().Contains(at))
    {
        const wxSize size = window->GetClientSize();
        at = window->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
    }
    if (!ShowContextMenu(window, window->GetId(), at.x, at.y))
        event.Skip();
}

void ktDrawView::OnRightUp(wxMouseEvent& event)
{
    OnMouse(event);
    ktCanvas* canvas = canvas_;
    if (!canvas || GetModeKind() != SelectModeKind || HasRightDragged())
        return;
    const wxPoint screen = canvas->ClientToScreen(event.GetPosition());
    if (ShowContextMenu(canvas, canvas->GetId(), screen.x, screen.y))
        event.Skip(false);
}

bool ktDrawView::ShowContextMenu(wxWindow* window, int /*windowId*/, int screenX, int screenY)
{
    if (!window || window != canvas_.get() || !GetDoc())
        return false;
    const std::unique_ptr<wxMenu> menu = BuildContextMenu();
    if (!menu)
        return false;
    // The entries' states from the view's own rules, whichever way the toolkit routes the
    // popup's update events: a check item clicked must toggle from what the view shows.
    menu->UpdateUI(this);
    const wxPoint at = window->ScreenToClient(wxPoint(screenX, screenY));
    // A copy: a command run from the menu may replace the popper while it is in use.
    const ContextMenuPopper popper = file_ktDrawViewContextMenu::Popper();
    popper(window, *menu, at);
    return true;
}

std::unique_ptr<wxMenu> ktDrawView::BuildContextMenu()
{
    using file_ktDrawViewContextMenu::RemoveEntry;
    ktDoc* document = GetDoc();
    if (!document)
        return nullptr;
    wxXmlResource* layouts = wxXmlResourceEx::Get();
    // A menu missing from a replaced resource archive is simply not shown: no error box at
    // every right click.
    const wxLogNull quiet;
    if (document->GetSelectionSet().Contains(ktSelectionCode::Nothing))
    {
        std::unique_ptr<wxMenu> menu(layouts ? layouts->LoadMenu("CONTEXT_MENU_SELECTION_NONE_DRAW") : nullptr);
        if (menu)
            menu->SetTitle(GetDocumentTitle());
        return menu;
    }
    std::unique_ptr<wxMenu> menu(layouts ? layouts->LoadMenu("CONTEXT_MENU_SELECTION_DRAW") : nullptr);
    if (!menu)
        return nullptr;
    AddConvertEntries(menu.get());
    const std::vector<std::weak_ptr<ktItem>> selection = document->GetSelectionList();
    if (!selection.empty())
        InsertDisplayPropertiesMenu(*menu, selection);

    bool removed = RemoveEntry(*menu, wxXmlResource::GetXRCID("SEND_TO_MATHEMATICA"));
    const int domain = wxXmlResource::GetXRCID("EDIT_CURVE_DOMAIN");
    if (menu->FindChildItem(domain))
    {
        wxUpdateUIEvent update(domain);
        update.Enable(false);
        OnUpdateCurveDomain(update);
        if (!update.GetEnabled())
            removed = RemoveEntry(*menu, domain) || removed;
    }
    for (const char* submenu : {"CONSTRAIN_MENU", "CONSTRUCT_MENU", "CALCULATE_MENU"})
    {
        const int id = wxXmlResource::GetXRCID(submenu);
        if (menu->FindChildItem(id) && !IsAnySubmenuCommandEnabled(menu.get(), id))
            removed = RemoveEntry(*menu, id) || removed;
    }
    if (removed)
        RemoveExtraSeparators(menu.get());
    return menu;
}

// --- the wheel ---

void ktDrawView::OnMouseWheel(wxMouseEvent& event)
{
    namespace here = file_ktDrawViewContextMenu;
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL)
    {
        const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : here::kDefaultWheelDelta;
        // Smooth scrolling reports fractions of a notch: they add up to whole steps.
        const long long sum = static_cast<long long>(wheelRotation_) + event.GetWheelRotation();
        long long steps = sum / delta;
        wheelRotation_ = static_cast<int>(sum % delta);
        if (steps > here::kMaxWheelSteps)
            steps = here::kMaxWheelSteps;
        if (steps < -here::kMaxWheelSteps)
            steps = -here::kMaxWheelSteps;
        const bool scale = PrefersGeometryMove(event);
        for (long long n = 0; n < std::llabs(steps); ++n)
        {
            if (scale)
                ScaleGeometry(steps > 0);
            else if (steps > 0)
                ZoomIn();
            else
                ZoomOut();
        }
    }
    OnMouse(event);
}

// --- the show/hide tool and the check marks ---

void ktDrawView::OnToggleShow(wxCommandEvent&)
{
    if (!GetDoc())
        return;
    if (GetModeKind() == HideShowKind)
    {
        // The tool over another mode gives that mode back; the tool alone gives the selection,
        // never an empty stack.
        if (modes_.size() > 1)
            PopMode();
        else
            ReturnToSelectMode();
    }
    else if (std::shared_ptr<Mode> mode = GetModeFactory().CreateToolMode(*this, HideShowKind))
        PushMode(std::move(mode));
    else
        return;
    // Hidden items are drawn faded only while the tool is current.
    RefreshCanvas();
}

void ktDrawView::OnPageBoundaries(wxCommandEvent& event)
{
    const bool show = event.IsChecked();
    ktDisplayProperties* defaults = GetDefaultDisplayProperties(DisplayKind::PageBoundary);
    if (defaults)
        defaults->SetVisible(show);
    for (ktDrawView* view : file_ktDrawViewContextMenu::OpenDrawViews(this))
    {
        // A view's background record may hold a visibility of its own (set through its
        // properties dialog), which the paint prefers to the default: it goes, or the command
        // would change neither the drawing nor its check mark. Without the default table the
        // records themselves carry the setting.
        if (defaults)
            view->backgroundRecord_.Unset(DisplayFlag::Visible);
        else
            view->backgroundRecord_.SetVisible(show);
        view->RefreshCanvas();
    }
}

void ktDrawView::OnUpdatePageBoundaries(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(backgroundRecord_.GetVisible(DisplayKind::PageBoundary));
}

// --- saving ---

void ktDrawView::OnSave(wxCommandEvent& event)
{
    // A save that will write takes what was typed into an open editor with it; a save that
    // writes nothing leaves the editor open.
    if (const wxDocument* document = GetDocument();
        document && (document->GetFilename().empty() || document->IsModified()))
        FinishInPlaceEdit();
    event.Skip();
}

void ktDrawView::OnSaveAs(wxCommandEvent& event)
{
    FinishInPlaceEdit();
    event.Skip();
}
