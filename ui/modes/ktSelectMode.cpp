#include "ui/modes/ktSelectMode.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktFunction.h"
#include "document/items/ktItem.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/drawing/vnDC.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktVectorCoefficient.h"
#include "engine/facade/Corvane.h"
#include "ui/modes/SecondarySelectionParentFinder.h"
#include "ui/modes/ktSystemVariableHandler.h"
#include "ui/modes/ktDragModes.h"
#include "ui/modes/RubberBand.h"
#include "ui/modes/ktSelectHandles.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace file_ktSelectMode
{
// The display kind whose record holds the selection's highlight and the smartboard preference.
constexpr ktDisplayKind kSelectionKind = 7;

bool IsArrowKey(int code)
{
    return (code >= WXK_LEFT && code <= WXK_DOWN) || (code >= WXK_NUMPAD_LEFT && code <= WXK_NUMPAD_DOWN);
}

// The pixel way of one nudge of the arrow key.
wxPoint NudgeWay(int code, int step)
{
    switch (code)
    {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return wxPoint(-step, 0);
    case WXK_UP:
    case WXK_NUMPAD_UP: return wxPoint(0, -step);
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return wxPoint(step, 0);
    default: return wxPoint(0, step);
    }
}

// The travel from the press, truncated to whole pixels; far-off positions saturate.
long long Travel(const wxPoint& from, const wxPoint& to)
{
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    return static_cast<long long>(std::min(std::sqrt(dx * dx + dy * dy), 1e18));
}

// The measurements whose results can hold the engine's own variables.
bool IsSystemVariableMeasure(ktItem& item)
{
    return dynamic_cast<ktDistanceMeasure*>(&item) || dynamic_cast<ktCircleRadiusMeasure*>(&item) ||
           dynamic_cast<ktAngleMeasure*>(&item) || dynamic_cast<ktDirectionMeasure*>(&item) ||
           dynamic_cast<ktCoordinateMeasure*>(&item) || dynamic_cast<ktAreaMeasure*>(&item) ||
           dynamic_cast<ktPerimeterMeasure*>(&item) || dynamic_cast<ktVectorCoefficientMeasure*>(&item) ||
           dynamic_cast<ktEquationMeasure*>(&item);
}
} // namespace file_ktSelectMode

void ktDrawView::SelectMode::ItemParentHiglightOffTimer::Notify()
{
    if (ktDoc* document = view_->GetDoc())
        document->ClearHighlight();
}

ktDrawView::SelectMode::SelectMode(ktDrawView* view)
    : view_(view), parentHighlightTimer_(view), systemVariables_(std::make_unique<ktSystemVariableHandler>(view))
{
    smartboard_ = ktDisplayProperties().GetSmartboard(file_ktSelectMode::kSelectionKind);
}

ktDrawView::SelectMode::~SelectMode()
{
    EndNudge();
    parentHighlightTimer_.Stop();
}

wxString ktDrawView::SelectMode::GetStatusText()
{
    return wxGetTranslation("Selecting");
}

std::shared_ptr<ktItemTarget> ktDrawView::SelectMode::Pick(const wxPoint& position) const
{
    return view_->PickTarget(position, PickTolerance, 0);
}

// ---------------------------------------------------------------------------------------
// The mouse

void ktDrawView::SelectMode::OnMouseEvent(wxMouseEvent& event)
{
    // Events that arrive while an editor opens from a double click are its own.
    if (editStarting_)
        return;
    ktDoc* document = view_->GetDoc();
    if (!document)
        return;
    if (OfferToHandles(event))
        return;
    const wxPoint at = event.GetPosition();
    lastMouse_ = at;

    if (event.Dragging() && event.LeftIsDown() && leftPressed_)
    {
        doubleClicked_ = false;
        if (file_ktSelectMode::Travel(marqueeStart_, at) < DragThreshold)
            return;
        dragPending_ = false;
        if (pressedTarget_)
        {
            StartDrag(event);
            return;
        }
        marqueeActive_ = true;
        view_->ShowPointerPosition(at);
        if (at != marqueeEnd_)
        {
            marqueeEnd_ = at;
            UpdateMarqueeFromMouse(at, event);
            view_->OnUpdate(view_, nullptr);
        }
        return;
    }

    view_->ShowPointerPosition(at);
    if (event.LeftDClick())
        OnLeftDoubleClick(document, event);
    else if (event.LeftDown())
        OnLeftDown(event);
    else if (event.LeftUp())
        OnLeftUp(document, event);
}

bool ktDrawView::SelectMode::OfferToHandles(const wxMouseEvent& event)
{
    const bool heldMotion = event.Dragging() && (event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown());
    bool consumed = false;
    // Each handle lives through the call even when what it does drops it.
    if (const std::shared_ptr<LineInfinite> line = lineHandle_; line && !marqueeActive_)
    {
        consumed = line->OnMouse(view_, event);
        if (line->IsOverLine() && heldMotion && !lineEnvelopesHidden_)
        {
            view_->HideEnvelopesDuringDrag(true);
            lineEnvelopesHidden_ = true;
        }
        else if (lineEnvelopesHidden_ && !heldMotion)
        {
            view_->HideEnvelopesDuringDrag(false);
            lineEnvelopesHidden_ = false;
        }
    }
    else if (const std::shared_ptr<Function> function = functionHandle_;
             function && !marqueeActive_ && !doubleClicked_)
    {
        consumed = function->OnMouse(view_, event);
        if (function->IsGrabbed() && heldMotion && !functionEnvelopesHidden_)
        {
            view_->HideEnvelopesDuringDrag(true);
            functionEnvelopesHidden_ = true;
        }
        else if (functionEnvelopesHidden_ && !heldMotion)
        {
            view_->HideEnvelopesDuringDrag(false);
            functionEnvelopesHidden_ = false;
        }
    }
    // A drag a handle took is no drag of this mode's: its release must neither click nor
    // start an item drag where the press was.
    if (consumed && heldMotion)
    {
        dragPending_ = false;
        pressedTarget_.reset();
    }
    return consumed;
}

void ktDrawView::SelectMode::OnIdle(wxIdleEvent& event)
{
    if (const std::shared_ptr<LineInfinite> line = lineHandle_)
        line->OnIdle(view_, &event);
    else if (const std::shared_ptr<Function> function = functionHandle_)
        function->OnIdle(view_, &event);
}

void ktDrawView::SelectMode::OnLeftDoubleClick(ktDoc* document, const wxMouseEvent& event)
{
    dragPending_ = false;
    marqueeActive_ = false;
    doubleClicked_ = true;
    const std::shared_ptr<ktItemTarget> target = Pick(event.GetPosition());
    if (!target || target->item.expired())
        return;
    if (event.ControlDown())
    {
        ClickTarget(target, event);
        return;
    }
    editStarting_ = true;
    const bool opened = EditTarget(document, target);
    editStarting_ = false;
    if (!opened)
    {
        ClickTarget(target, event);
        doubleClicked_ = false;
    }
}

void ktDrawView::SelectMode::OnLeftDown(const wxMouseEvent& event)
{
    // A press the canvas cannot hold the pointer for is no press of this mode.
    if (!view_->CaptureMouse(false))
        return;
    const wxPoint at = event.GetPosition();
    marqueeStart_ = at;
    marqueeEnd_ = at;
    leftPressed_ = true;
    dragPending_ = true;
    marqueeActive_ = false;
    pressedTarget_.reset();
    if (std::shared_ptr<ktItemTarget> target = Pick(at))
    {
        pressedTarget_ = std::move(target);
        pressPoint_ = at;
    }
}

void ktDrawView::SelectMode::OnLeftUp(ktDoc* document, const wxMouseEvent& event)
{
    view_->ReleaseMouse(false);
    doubleClicked_ = false;
    const wxPoint at = event.GetPosition();
    // A quick drag can reach the canvas as its press and its release alone, the toolkit having
    // merged the moves between them away: it is a drag all the same, never a click where the
    // pointer was let go. The drag mode gets the release and moves the way in one step.
    if (dragPending_ && leftPressed_ && pressedTarget_ &&
        file_ktSelectMode::Travel(marqueeStart_, at) >= DragThreshold)
    {
        StartDrag(event);
        return;
    }
    pressedTarget_.reset();
    if (dragPending_)
    {
        dragPending_ = false;
        marqueeActive_ = false;
        if (const std::shared_ptr<ktItemTarget> target = Pick(at); target && !target->item.expired())
        {
            ClickTarget(target, event);
            target->Notify(document);
        }
        else if (!event.ControlDown() && !event.ShiftDown() && !smartboard_)
        {
            document->ClearSelection();
            OnSelectionChanged(document, &at, true);
        }
    }
    else if (marqueeActive_ && leftPressed_)
    {
        marqueeActive_ = false;
        UpdateMarqueeFromMouse(at, event);
        view_->OnUpdate(view_, nullptr);
    }
    leftPressed_ = false;
}

void ktDrawView::SelectMode::StartDrag(const wxMouseEvent& event)
{
    marqueeActive_ = false;
    std::shared_ptr<ktItemTarget> target = std::move(pressedTarget_);
    pressedTarget_.reset();
    // Dragging an item that is not selected selects it first (alone, unless a key adds it).
    if (!target->IsSelected())
        ClickTarget(target, event);
    // The push makes the drag mode current (and leaves this one); it takes the pointer.
    view_->PushMode(std::make_shared<DragMode>(view_, pressPoint_));
    // The drag mode gets this very motion, from the view's queue.
    view_->AddPendingEvent(event);
    leftPressed_ = true;
    dragPending_ = true;
}

void ktDrawView::SelectMode::OnCaptureLost()
{
    // A band cut short keeps what it selected, as at a release.
    if (marqueeActive_ && leftPressed_)
    {
        UpdateMarquee(marqueeEnd_, FinalFlag | (view_->IsControlDown() ? ControlFlag : 0));
        view_->OnUpdate(view_, nullptr);
    }
    ResetGesture();
    pressedTarget_.reset();
}

// ---------------------------------------------------------------------------------------
// Clicks, rubber bands and the selection-changed notice

void ktDrawView::SelectMode::ClickTarget(const std::shared_ptr<ktItemTarget>& target, const wxMouseEvent& event)
{
    ktDoc* document = view_->GetDoc();
    if (!document || !target || target->item.expired())
        return;
    const wxPoint at = event.GetPosition();
    const bool wasSelected = target->IsSelected();
    if (event.ShiftDown())
    {
        target->SetSelected(true);
        SetSelectPoint(target, at);
        if (!wasSelected)
            OnSelectionChanged(document, &at, true);
    }
    else if (event.ControlDown() || smartboard_)
    {
        target->SetSelected(!wasSelected);
        if (!wasSelected)
            SetSelectPoint(target, at);
        OnSelectionChanged(document, &at, true);
    }
    else
    {
        document->ClearSelection();
        target->SetSelected(true);
        SetSelectPoint(target, at);
        OnSelectionChanged(document, &at, true);
    }
    // A picked result shows its pages in the output window.
    if (target->IsSelected())
        view_->ShowResultPagesOf(target->item);
}

void ktDrawView::SelectMode::SetSelectPoint(const std::shared_ptr<ktItemTarget>& target, const wxPoint& position)
{
    ktZoom* zoom = view_->GetZoom();
    const std::shared_ptr<ktItem> item = target ? target->item.lock() : nullptr;
    if (zoom && item)
        item->SetPickPosition(zoom->ScreenToWorld(position));
}

wxRect ktDrawView::SelectMode::GetMarqueeRect() const
{
    const int left = std::min(marqueeStart_.x, marqueeEnd_.x);
    const int top = std::min(marqueeStart_.y, marqueeEnd_.y);
    return wxRect(left, top, std::abs(marqueeEnd_.x - marqueeStart_.x) + 1,
                  std::abs(marqueeEnd_.y - marqueeStart_.y) + 1);
}

void ktDrawView::SelectMode::UpdateMarquee(const wxPoint& position, int flags)
{
    ktDoc* document = view_->GetDoc();
    if (!document)
        return;
    if (!smartboard_)
        document->ClearSelection();
    const wxRect band = GetMarqueeRect();
    view_->SelectItemsInRect(band.x, band.y, band.width, band.height, (flags & ControlFlag) ? 1 : 0);
    document->UpdateAxesSelection(false);
    OnSelectionChanged(document, &position, (flags & FinalFlag) != 0);
}

void ktDrawView::SelectMode::UpdateMarqueeFromMouse(const wxPoint& position, const wxMouseEvent& event)
{
    const int flags = (event.ControlDown() ? ControlFlag : 0) | (event.ShiftDown() ? ShiftFlag : 0) |
                      (event.LeftIsDown() ? 0 : FinalFlag);
    UpdateMarquee(position, flags);
}

void ktDrawView::SelectMode::OnSelectionChanged(ktDoc* document, const wxPoint* clickPoint, bool final)
{
    if (!document)
        return;
    document->ItemsChanged();
    document->ClearHighlight();
    UpdateHandles(document, clickPoint, final);
    std::weak_ptr<ktItem> single;
    if (document->GetSelectedItem(single) && !single.expired())
    {
        SecondarySelectionParentFinder finder(document, single);
        document->VisitItems(finder, ktDoc::VisitOrder::Storage);
        document->SetHighlight(finder.GetItems(), ParentHighlight);
        // A new start replaces a running one: the period counts from this selection.
        parentHighlightTimer_.Start(ParentHighlightMilliseconds, wxTIMER_ONE_SHOT);
    }
    ShowSystemVariables(document);
}

void ktDrawView::SelectMode::ShowSystemVariables(ktDoc* document)
{
    using namespace file_ktSelectMode;
    systemVariables_->Reset();
    Corvane* engine = document ? document->GetEngine() : nullptr;
    if (!engine)
        return;
    for (const std::weak_ptr<ktItem>& handle : document->GetSelectionList())
    {
        const std::shared_ptr<ktItem> item = handle.lock();
        if (!item || !IsSystemVariableMeasure(*item))
            continue;
        ktResult result;
        item->GetResult(result, 0);
        if (result.status != ktResultStatus::Complete)
            continue;
        // A scalar, or a vector whose two coordinates both count: the expression's own
        // variable list covers either.
        systemVariables_->SetExpressionVariables(result.GetValue().GetExpression(0));
        engine->ReportAddedVariables(*systemVariables_);
    }
}

bool ktDrawView::SelectMode::DrawSystemVariables(vnDC* dc, ktZoom* zoom)
{
    systemVariablesShown_ = systemVariables_->Draw(dc, zoom);
    return systemVariablesShown_;
}

void ktDrawView::SelectMode::UpdateHandles(ktDoc* document, const wxPoint* clickPoint, bool final)
{
    std::weak_ptr<ktItem> single;
    const std::shared_ptr<ktItem> item =
        final && document->GetSelectedItem(single) ? single.lock() : std::shared_ptr<ktItem>();
    if (!item)
    {
        lineHandle_.reset();
        functionHandle_.reset();
        return;
    }
    const bool graphDocument = document->documentKind == 1;
    const bool line = dynamic_cast<ktLineInfinite*>(item.get()) || (graphDocument && dynamic_cast<ktLineAxis*>(item.get()));
    const bool function = dynamic_cast<ktFunction*>(item.get()) && !dynamic_cast<ktLocus*>(item.get());
    if (line && clickPoint)
    {
        if (lineHandle_ && lineHandle_->GetItem() != item)
            lineHandle_.reset();
        if (!lineHandle_)
            lineHandle_ = std::make_shared<LineInfinite>(view_, single, *clickPoint);
    }
    else if (function && clickPoint)
    {
        if (functionHandle_ && functionHandle_->GetItem() != item)
            functionHandle_.reset();
        if (!functionHandle_)
            functionHandle_ = std::make_shared<Function>(view_, single, *clickPoint);
    }
    else
    {
        lineHandle_.reset();
        functionHandle_.reset();
    }
}

void ktDrawView::SelectMode::DrawOverlay(vnDC* dc, ktZoom* zoom)
{
    overlayDrawn_ = DrawSystemVariables(dc, zoom);
    if (!dc || !dc->GetDC())
        return;
    if (marqueeActive_ && leftPressed_)
        DrawRubberBand(*dc, GetMarqueeRect());
    if (lineHandle_)
        lineHandle_->Draw(view_, dc, zoom);
    if (functionHandle_)
        functionHandle_->Draw(view_, dc, zoom);
}

// ---------------------------------------------------------------------------------------
// Keys

void ktDrawView::SelectMode::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    ktDoc* document = view_->GetDoc();
    if (file_ktSelectMode::IsArrowKey(code))
    {
        // Arrows are this mode's even when nothing moves.
        if (document)
            Nudge(document, code);
    }
    else
    {
        event.Skip();
    }
    if (marqueeActive_)
        UpdateMarquee(marqueeEnd_, (event.ControlDown() ? ControlFlag : 0) | (event.ShiftDown() ? ShiftFlag : 0));
}

void ktDrawView::SelectMode::OnKeyUp(wxKeyEvent& event)
{
    EndNudge();
    if (marqueeActive_)
        UpdateMarquee(marqueeEnd_, (event.ControlDown() ? ControlFlag : 0) | (event.ShiftDown() ? ShiftFlag : 0));
    event.Skip();
}

void ktDrawView::SelectMode::Nudge(ktDoc* document, int keyCode)
{
    if (document->GetSelectionList().empty())
        return;
    if (!nudgeEdit_)
    {
        nudgeEdit_ = std::make_unique<ktDocEditGuard>(document, wxGetTranslation("Drag Selection"));
        nudgeMoved_ = false;
        // A bracket left open past the key-up would take in every later edit: losing the
        // focus, which takes the key-up elsewhere, closes it too.
        if (wxWindow* canvas = view_->GetCanvas())
        {
            nudgeCanvas_ = canvas;
            canvas->Bind(wxEVT_KILL_FOCUS, &SelectMode::OnCanvasFocusLost, this);
        }
    }
    const int step = view_->IsShiftDown() ? 5 : (view_->IsControlDown() ? 2 : 1);
    ktZoom* zoom = view_->GetZoom();
    if (!zoom)
        return;
    const wxPoint origin(0, 0);
    const wxPoint way = file_ktSelectMode::NudgeWay(keyCode, step);
    document->DragSelection(zoom->ScreenToWorld(origin), zoom->ScreenToWorld(way), zoom->ScreenToView(origin),
                            zoom->ScreenToView(way));
    nudgeMoved_ = true;
    view_->OnUpdate(nullptr, nullptr);
}

void ktDrawView::SelectMode::EndNudge()
{
    if (nudgeCanvas_)
        nudgeCanvas_->Unbind(wxEVT_KILL_FOCUS, &SelectMode::OnCanvasFocusLost, this);
    nudgeCanvas_ = nullptr;
    if (!nudgeEdit_)
        return;
    if (nudgeMoved_)
        nudgeEdit_->unchanged = 0;
    nudgeEdit_.reset();
    nudgeMoved_ = false;
}

void ktDrawView::SelectMode::OnCanvasFocusLost(wxFocusEvent& event)
{
    EndNudge();
    event.Skip();
}

void ktDrawView::SelectMode::OnChar(wxKeyEvent& event)
{
    const wxChar typed = event.GetUnicodeKey();
    ktDoc* document = view_->GetDoc();
    std::weak_ptr<ktItem> single;
    if (event.GetModifiers() != wxMOD_NONE || typed == WXK_NONE || !std::iswprint(static_cast<wint_t>(typed)) ||
        !document || !document->GetSelectedItem(single) || single.expired())
    {
        event.Skip();
        return;
    }
    if (!view_->StartEditOnNewItem(single, &event, false))
    {
        event.Skip();
        return;
    }
    view_->OnUpdate(nullptr, nullptr);
}

bool ktDrawView::SelectMode::EditTarget(ktDoc* document, const std::shared_ptr<ktItemTarget>& target)
{
    // The target works on a copy of the transform: what it computes leaves the view's alone.
    ktZoom transform;
    if (const ktZoom* zoom = view_->GetZoom())
        transform = *zoom;
    InPlaceEditLaunch launch;
    launch.request = target->Activate(document, &transform);
    if (launch.request)
        return view_->BeginInPlaceEdit(launch);
    return target->EditsInPlace() && view_->StartEditOnNewItem(target->item, nullptr, false);
}

// ---------------------------------------------------------------------------------------
// Leaving and document changes

void ktDrawView::SelectMode::ResetGesture()
{
    leftPressed_ = false;
    marqueeActive_ = false;
    dragPending_ = false;
}

void ktDrawView::SelectMode::OnLeave()
{
    parentHighlightTimer_.Stop();
    ResetGesture();
    lineHandle_.reset();
    // The nudges end with the mode: a bracket kept open behind another mode would take in
    // that mode's edits.
    EndNudge();
    systemVariables_->Reset();
    systemVariablesShown_ = false;
    if (ktDoc* document = view_->GetDoc())
        document->ClearHighlight();
}

void ktDrawView::SelectMode::OnDocumentChanged()
{
    ResetGesture();
    lineHandle_.reset();
    if (ktDoc* document = view_->GetDoc())
    {
        document->ClearHighlight();
        OnSelectionChanged(document, nullptr, false);
    }
}
