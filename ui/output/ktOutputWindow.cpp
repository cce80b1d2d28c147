#include "ui/output/ktOutputWindow.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/items/ktItem.h"
#include "engine/core/KRName.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/drawing/vnNumericText.h"
#include "ui/rendering/ktResultImage.h"
#include "ui/view/ktDrawView.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/bitmap.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include <algorithm>

namespace file_ktOutputWindow
{
// Blank space around a page's content, in pixels.
constexpr int kMargin = 8;
// Between the result's line and its number.
constexpr int kLineGap = 6;
// Significant digits of a page's number.
constexpr int kNumberDigits = 10;

bool SameItem(const std::weak_ptr<ktItem>& a, const std::weak_ptr<ktItem>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// What a page shows of a result changes with any of these.
bool SameShown(const ktResult& a, const ktResult& b)
{
    return a.GetValue().GetSerial() == b.GetValue().GetSerial() && a.status == b.status &&
           a.name.AsString() == b.name.AsString() && a.text == b.text && a.settings == b.settings &&
           a.settings.tooBig == b.settings.tooBig;
}

// The flags of the result line on a page: with its name, "shown" meaning shown here.
constexpr int kPageFlags = ktResultFlag::ShowName | ktResultFlag::UseOutputSetting;

vnMathStyle PageStyle(const ktResult& result)
{
    vnMathStyle style;
    style.colour = *wxBLACK;
    style.numberFormat = kNumberDigits;
    style.showIntermediateVariables = result.settings.intermediate;
    return style;
}

wxString NumberLine(const wxString& number)
{
    return number.empty() ? wxString() : wxString(L"\u2248 ") + number;
}
} // namespace file_ktOutputWindow

// --- a result's page ---

ktResultPage::ktResultPage(wxWindow* parent, const std::weak_ptr<ktItem>& item, int index)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE),
      item_(item), index_(index)
{
    SetBackgroundColour(*wxWHITE);
    SetScrollRate(10, 10);
    Bind(wxEVT_PAINT, &ktResultPage::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &ktResultPage::OnLeftDown, this);
}

bool ktResultPage::Shows(const std::weak_ptr<ktItem>& item, int index) const
{
    return index == index_ && file_ktOutputWindow::SameItem(item, item_);
}

bool ktResultPage::SetResult(const ktResult& result)
{
    // The program's angle mode is part of what shows: in degrees the functions of an angle are
    // laid out as functions of degrees.
    const int angleMode = GetDefaultAngleMode();
    if (file_ktOutputWindow::SameShown(result, result_) && angleMode == angleMode_)
        return false;
    result_ = result;
    angleMode_ = angleMode;
    stale_ = true;
    return true;
}

wxString ktResultPage::GetCaption() const
{
    const wxString name = result_.name.AsString();
    if (!name.empty())
        return name;
    const std::shared_ptr<ktItem> held = item_.lock();
    return held ? held->GetTypeName() : wxString();
}

wxString ktResultPage::GetExpressionText() const
{
    if (!result_.text.empty())
        return result_.text;
    const SymExpression expression = result_.GetValue().GetExpression(GetDefaultAngleMode());
    return expression.IsEmpty() ? wxString() : wxString(expression.AsString(file_ktOutputWindow::kNumberDigits));
}

wxString ktResultPage::GetNumberText() const
{
    if (!result_.text.empty())
        return wxString();
    const SymExpression expression = result_.GetValue().GetExpression(GetDefaultAngleMode());
    return expression.IsEmpty() ? wxString() : vnExpressionNumericText(expression, file_ktOutputWindow::kNumberDigits);
}

void ktResultPage::LayOutResult(bool force)
{
    using namespace file_ktOutputWindow;
    if (!stale_ && !force)
        return;
    stale_ = false;
    // Measured as the paint will draw it, on a context of the screen's kind.
    wxBitmap scratch(1, 1);
    wxMemoryDC memory(scratch);
    memory.SetFont(GetFont());
    vnDC dc(&memory);
    vnMathStyle style = PageStyle(result_);
    const wxSize line = ktResultImage().GetResultSize(&dc, result_, style, kPageFlags);
    const wxSize number = memory.GetTextExtent(NumberLine(GetNumberText()));
    SetVirtualSize(std::max(line.x, number.x) + 2 * kMargin, line.y + kLineGap + number.y + 2 * kMargin);
    Refresh();
}

void ktResultPage::OnPaint(wxPaintEvent&)
{
    using namespace file_ktOutputWindow;
    wxPaintDC paint(this);
    DoPrepareDC(paint);
    paint.SetFont(GetFont());
    vnDC dc(&paint);
    const wxSize virtualSize = GetVirtualSize();
    dc.clipRect = wxRect(wxPoint(0, 0), virtualSize);
    vnMathStyle style = PageStyle(result_);
    const wxRect line = ktResultImage().DrawResult(&dc, result_, wxPoint(kMargin, kMargin), style, kPageFlags);
    paint.SetTextForeground(*wxBLACK);
    paint.SetFont(GetFont());
    paint.DrawText(NumberLine(GetNumberText()), kMargin, std::max(line.GetBottom(), kMargin) + kLineGap);
}

void ktResultPage::OnLeftDown(wxMouseEvent& event)
{
    if (auto* window = dynamic_cast<ktOutputWindow*>(GetParent()))
        window->AskForItem(*this);
    event.Skip();
}

// --- the notebook of pages ---

ktOutputWindow::ktOutputWindow(wxWindow* parent, int id, std::shared_ptr<ktDoc::ItemLookup> lookup)
    : wxAuiNotebookEx(parent, id, wxDefaultPosition, wxDefaultSize,
                      wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB),
      lookup_(std::move(lookup))
{
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &ktOutputWindow::OnPageChanged, this);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &ktOutputWindow::OnPageClose, this);
}

ktResultPage* ktOutputWindow::GetResultPage(size_t page) const
{
    return page < GetPageCount() ? dynamic_cast<ktResultPage*>(GetPage(page)) : nullptr;
}

ktResultPage* ktOutputWindow::FindResultPage(const std::weak_ptr<ktItem>& item, int index) const
{
    for (size_t page = 0; page < GetPageCount(); ++page)
        if (ktResultPage* found = GetResultPage(page); found && found->Shows(item, index))
            return found;
    return nullptr;
}

std::vector<ktOutputWindow::ClosedEntry>::iterator ktOutputWindow::FindClosed(const std::weak_ptr<ktItem>& item,
                                                                               int index)
{
    return std::find_if(closed_.begin(), closed_.end(), [&](const ClosedEntry& entry) {
        return entry.index == index && file_ktOutputWindow::SameItem(entry.item, item);
    });
}

void ktOutputWindow::RefreshEntry(const std::weak_ptr<ktItem>& item, int index)
{
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return;
    ktResultPage* page = FindResultPage(item, index);
    ktResult result;
    const bool exists = index >= 0 && index < held->GetResultCount();
    if (exists)
        held->GetDisplayResult(result, index);
    const bool wanted = exists && result.settings.ShowInOutput();
    const auto closed = FindClosed(item, index);
    if (!wanted)
    {
        // Sending the result here again later is a new request: the user's close is forgotten.
        if (closed != closed_.end())
            closed_.erase(closed);
        if (page)
            RemoveResultPage(static_cast<size_t>(GetPageIndex(page)));
        return;
    }
    if (page)
    {
        if (page->SetResult(result))
            SetPageText(static_cast<size_t>(GetPageIndex(page)), page->GetCaption());
        return;
    }
    if (closed != closed_.end())
    {
        if (closed->output == result.settings.output && closed->outputIfTooBig == result.settings.outputIfTooBig &&
            closed->tooBig == result.settings.tooBig)
            return;
        closed_.erase(closed);
    }
    AddResultPage(item, index, result);
}

void ktOutputWindow::AddResultPage(const std::weak_ptr<ktItem>& item, int index, const ktResult& result)
{
    const bool first = GetPageCount() == 0;
    auto* page = new ktResultPage(this, item, index);
    page->SetResult(result);
    changingSelection_ = true;
    AddPage(page, page->GetCaption(), true);
    changingSelection_ = false;
    page->LayOutResult(true);
    if (first && handler_)
        handler_->ShowPane();
}

void ktOutputWindow::RemoveResultPage(size_t page)
{
    if (page >= GetPageCount())
        return;
    changingSelection_ = true;
    DeletePage(page);
    changingSelection_ = false;
    if (GetPageCount() == 0 && handler_)
        handler_->HidePane();
}

void ktOutputWindow::UpdateOnIdle()
{
    // From the last page down, so that a removal leaves the indices still to visit in place.
    for (size_t page = GetPageCount(); page-- > 0;)
    {
        ktResultPage* shown = GetResultPage(page);
        if (shown && shown->GetItem().expired())
            RemoveResultPage(page);
        else if (shown && shown->NeedsLayOut())
            shown->LayOutResult(false);
    }
    std::erase_if(closed_, [](const ClosedEntry& entry) { return entry.item.expired(); });
}

void ktOutputWindow::RelabelItem(const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return;
    for (size_t page = 0; page < GetPageCount(); ++page)
    {
        ktResultPage* shown = GetResultPage(page);
        if (!shown || !file_ktOutputWindow::SameItem(shown->GetItem(), item) || shown->GetIndex() >= held->GetResultCount())
            continue;
        ktResult result;
        held->GetDisplayResult(result, shown->GetIndex());
        shown->SetResult(result);
        SetPageText(page, shown->GetCaption());
    }
}

void ktOutputWindow::SelectResultPage(const std::weak_ptr<ktItem>& item, int index)
{
    ktResultPage* page = FindResultPage(item, index);
    if (!page)
        return;
    changingSelection_ = true;
    SetSelection(static_cast<size_t>(GetPageIndex(page)));
    changingSelection_ = false;
}

void ktOutputWindow::AskForItem(const ktResultPage& page)
{
    const std::shared_ptr<ktItem> held = page.GetItem().lock();
    if (held && !held->IsSelected() && handler_)
        handler_->SelectItem(page.GetItem());
}

void ktOutputWindow::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (changingSelection_ || !handler_)
        return;
    if (ktResultPage* page = GetResultPage(static_cast<size_t>(event.GetSelection())))
        handler_->SelectItem(page->GetItem());
}

void ktOutputWindow::OnPageClose(wxAuiNotebookEvent& event)
{
    // The notebook's own close would delete the page inside its tab control's handler, which
    // removing the last page can destroy; the window closes the page itself once the event
    // is over, through the road that also closes the pane.
    event.Veto();
    if (IsPageLocked())
        return;
    ktResultPage* page = GetResultPage(static_cast<size_t>(event.GetSelection()));
    if (!page)
        return;
    const ktResult& result = page->GetResult();
    closed_.push_back({page->GetItem(), page->GetIndex(), result.settings.output, result.settings.outputIfTooBig,
                       result.settings.tooBig});
    CallAfter([this, closing = wxWeakRef<wxWindow>(page)] {
        if (closing)
            RemoveResultPage(static_cast<size_t>(GetPageIndex(closing.get())));
    });
}

// --- the view's maker ---

wxWindow* ktOutputWindowMaker::CreateOutputWindow(wxWindow* page, int id, std::shared_ptr<ktDoc::ItemLookup> lookup,
                                                  std::shared_ptr<ktDrawView::OutputWindowHandler> handler)
{
    auto* window = new ktOutputWindow(page, id, std::move(lookup));
    window->SetHandler(std::move(handler));
    return window;
}

void ktOutputWindowMaker::UpdateOnIdle(wxWindow& window)
{
    if (auto* output = dynamic_cast<ktOutputWindow*>(&window))
        output->UpdateOnIdle();
}

void ktOutputWindowMaker::RefreshEntry(wxWindow& window, const std::weak_ptr<ktItem>& item, int index)
{
    if (auto* output = dynamic_cast<ktOutputWindow*>(&window))
        output->RefreshEntry(item, index);
}

void ktOutputWindowMaker::RelabelItem(wxWindow& window, const std::weak_ptr<ktItem>& item)
{
    if (auto* output = dynamic_cast<ktOutputWindow*>(&window))
        output->RelabelItem(item);
}

void ktOutputWindowMaker::SelectResultPage(wxWindow& window, const std::weak_ptr<ktItem>& item, int index)
{
    if (auto* output = dynamic_cast<ktOutputWindow*>(&window))
        output->SelectResultPage(item, index);
}

void StartOutputWindows()
{
    static ktOutputWindowMaker maker;
    RegisterOutputWindowFactory(&maker);
}
