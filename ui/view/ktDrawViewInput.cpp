// The members of ktDrawView that route the canvas's keys, mouse and idle time and the undo and
// cursor commands to the current mode, and the hide and delete commands the keys run.

#include "document/display/ktUserNotifier.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/view/ktConflictDialogRunner.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktModeFactory.h"
#include "ui/view/ktOutputWindowFactory.h"
#include "ui/view/ktViewFrame.h"

#include <wx/intl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace file_ktDrawViewInput
{
bool SystemKeyState(wxKeyCode key)
{
    return wxGetKeyState(key);
}

ktDrawView::KeyStateReader keyStateReader = &SystemKeyState;

// The cursor commands and the arrow key each stands for.
struct CursorCommand
{
    const char* command;
    int keyCode;
    bool shift;
};

constexpr CursorCommand kCursorCommands[] = {
    {"CURSOR_DOWN", WXK_DOWN, false},   {"CURSOR_DOWN_SHIFT", WXK_DOWN, true},
    {"CURSOR_LEFT", WXK_LEFT, false},   {"CURSOR_LEFT_SHIFT", WXK_LEFT, true},
    {"CURSOR_RIGHT", WXK_RIGHT, false}, {"CURSOR_RIGHT_SHIFT", WXK_RIGHT, true},
    {"CURSOR_UP", WXK_UP, false},       {"CURSOR_UP_SHIFT", WXK_UP, true},
};

// +1 for a key that makes the figure larger, -1 for one that makes it smaller, 0 for any
// other. On most keyboards '+' is the shifted '=' key, and the key-down event names the key,
// not the character: '=' and the keypad's keys count as plus and minus too.
int ZoomKeyStep(int key)
{
    switch (key)
    {
    case '+':
    case '=':
    case WXK_ADD:
    case WXK_NUMPAD_ADD:
        return 1;
    case '-':
    case WXK_SUBTRACT:
    case WXK_NUMPAD_SUBTRACT:
        return -1;
    default:
        return 0;
    }
}
} // namespace file_ktDrawViewInput

void ktDrawView::BindInputEvents()
{
    Bind(wxEVT_KEY_DOWN, &ktDrawView::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &ktDrawView::OnKeyUp, this);
    Bind(wxEVT_CHAR, &ktDrawView::OnChar, this);
    for (const wxEventType type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK,
          wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK,
          wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        Bind(wxEventTypeTag<wxMouseEvent>(type), &ktDrawView::OnMouse, this);
    // These two reach OnMouse through handlers of their own (ktDrawViewContextMenu.cpp): the
    // release may open the context menu, the wheel zooms.
    Bind(wxEVT_RIGHT_UP, &ktDrawView::OnRightUp, this);
    Bind(wxEVT_MOUSEWHEEL, &ktDrawView::OnMouseWheel, this);
    Bind(wxEVT_CONTEXT_MENU, &ktDrawView::OnContextMenu, this);
    Bind(wxEVT_IDLE, &ktDrawView::OnIdle, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ktDrawView::OnMouseCaptureLost, this);
    // The undo and cursor commands are bound with the other commands, from the table.
}

void ktDrawView::SetKeyStateReader(KeyStateReader reader)
{
    file_ktDrawViewInput::keyStateReader = reader ? reader : &file_ktDrawViewInput::SystemKeyState;
}

bool ktDrawView::PrefersGeometryMove() const
{
    if (file_ktDrawViewInput::keyStateReader(WXK_ALT))
        return true;
    if (file_ktDrawViewInput::keyStateReader(WXK_CONTROL))
        return false;
    return GeometryMoveDefault;
}

bool ktDrawView::PrefersGeometryMove(const wxKeyboardState& keys)
{
    if (keys.AltDown())
        return true;
    if (keys.ControlDown())
        return false;
    return GeometryMoveDefault;
}

void ktDrawView::OnKeyDown(wxKeyEvent& event)
{
    altDown_ = event.AltDown();
    controlDown_ = event.ControlDown();
    shiftDown_ = event.ShiftDown();
    // Ctrl or Alt with '+' or '-' zooms or scales, whatever the mode; the mode never sees it.
    const int key = event.GetKeyCode();
    const int step = file_ktDrawViewInput::ZoomKeyStep(key);
    if ((event.AltDown() || event.ControlDown()) && step != 0)
    {
        const bool larger = step > 0;
        if (PrefersGeometryMove(event))
            ScaleGeometry(larger);
        else if (larger)
            ZoomIn();
        else
            ZoomOut();
        return;
    }
    std::shared_ptr<Mode> mode = GetMode();
    if (key == WXK_ESCAPE)
    {
        if (mode)
            mode->CancelConstruction();
        // From the selection mode itself this gives a fresh one: the kinds match.
        ReturnToSelectMode();
        RefreshCanvas();
        return;
    }
    if (mode)
        mode->OnKeyDown(event);
    else if (key != 0)
        event.Skip();
}

void ktDrawView::OnKeyUp(wxKeyEvent& event)
{
    altDown_ = event.AltDown();
    controlDown_ = event.ControlDown();
    shiftDown_ = event.ShiftDown();
    if (std::shared_ptr<Mode> mode = GetMode())
        mode->OnKeyUp(event);
    else
        event.Skip();
}

void ktDrawView::OnChar(wxKeyEvent& event)
{
    if (std::shared_ptr<Mode> mode = GetMode())
        mode->OnChar(event);
    // Only a key the mode left is the view's.
    if (!event.GetSkipped())
        return;
    const int key = event.GetKeyCode();
    if (key == WXK_BACK && event.ControlDown())
    {
        HideSelection();
        event.Skip(false);
    }
    else if (key == WXK_BACK || key == WXK_DELETE)
    {
        // The delete command's handler, which reads nothing of its event.
        wxCommandEvent command(wxEVT_MENU);
        OnDelete(command);
        event.Skip(false);
    }
}

void ktDrawView::OnCursorCommand(wxCommandEvent& event)
{
    std::shared_ptr<Mode> mode = GetMode();
    if (!mode)
        return;
    for (const file_ktDrawViewInput::CursorCommand& command : file_ktDrawViewInput::kCursorCommands)
    {
        if (event.GetId() != wxXmlResource::GetXRCID(command.command))
            continue;
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = command.keyCode;
        key.SetShiftDown(command.shift);
        key.SetEventObject(canvas_);
        mode->OnChar(key);
        return;
    }
}

void ktDrawView::OnMouse(wxMouseEvent& event)
{
    bool crossed = false;
    if (event.Leaving())
    {
        mouseInside_ = false;
        crossed = true;
    }
    else if (event.Entering())
    {
        mouseInside_ = true;
        crossed = true;
        OnMouseEnter(event);
    }
    else if (!mouseInside_ && event.GetEventType() == wxEVT_MOTION &&
             wxRect(GetCanvasClientSize()).Contains(event.GetPosition()))
    {
        // The toolkit drops the crossings a grab causes: a pointer that came in while a menu
        // or a capture held it is announced by its first motion here, and a mode's crosshair
        // would otherwise wait for it to leave and come back.
        mouseInside_ = true;
        crossed = true;
    }
    if (event.RightDown())
        rightDragged_ = false;

    bool dragMoved = false;
    if (event.RightIsDown() && event.Dragging())
    {
        // One drag mode for the whole gesture, however many motions it takes.
        if (!rightDragPanActive_)
        {
            rightDragPanActive_ = true;
            PushMode(GetModeFactory().CreateDragGridMode(*this, !PrefersGeometryMove(), 0));
        }
    }
    else if (rightDragPanActive_ && (GetModeKind() == DragGeometryKind || GetModeKind() == PanViewKind))
    {
        rightDragPanActive_ = false;
        rightDragged_ = true;
        dragMoved = GetMode()->HasMoved();
        PopMode();
    }

    std::shared_ptr<Mode> mode = GetMode();
    if (mode)
    {
        if (crossed && mode->HasPointerOverlay())
            RefreshCanvas();
        ktDoc* document = GetDoc();
        ktZoom* zoom = GetZoom();
        if ((event.LeftDown() || event.RightDown()) && document && zoom)
            document->SetLastClickPosition(zoom->ScreenToWorld(event.GetPosition()));
        mode->OnMouseEvent(event);
    }
    // Later handlers and the toolkit see the event too, except the release that ended a drag
    // which moved something: no menu opens over what was just dragged.
    if (!(dragMoved && mode && !event.GetSkipped()))
        event.Skip();
}

void ktDrawView::OnMouseEnter(wxMouseEvent& event)
{
    // Once per drag: leaving and coming back with the button still held keeps the one mode.
    if (event.LeftIsDown() && canvas_ && !canvas_->HasCapture() && GetModeKind() != DragFromOutsideKind)
        PushMode(GetModeFactory().CreateDragFromOutsideMode(*this));
}

void ktDrawView::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    if (std::shared_ptr<Mode> mode = GetMode())
        mode->OnCaptureLost();
    if (rightDragPanActive_ && (GetModeKind() == DragGeometryKind || GetModeKind() == PanViewKind))
    {
        rightDragPanActive_ = false;
        rightDragged_ = true;
        PopMode();
    }
    // Handled: the toolkit asks no more of a lost capture.
}

void ktDrawView::OnIdle(wxIdleEvent& event)
{
    // A file just opened was shown before its state was written for undo: written now, while
    // nothing is asked of the program.
    if (ktDoc* document = GetDoc())
        document->WritePendingState();
    if (std::shared_ptr<Mode> mode = GetMode())
    {
        if (ktDoc* document = GetDoc(); document && document->GetConflictReport())
            ShowConstraintConflict(document->TakeConflictReport());
        mode->OnIdle(event);
    }
    if (outputWindow_ && HasOutputWindowFactory())
        GetOutputWindowFactory().UpdateOnIdle(*outputWindow_);
    event.Skip();
}

void ktDrawView::OnUndo(wxCommandEvent& event)
{
    if (std::shared_ptr<Mode> mode = GetMode())
        mode->OnUndo(event);
    else
        event.Skip();
    ClearSelectionAndResetMode();
}

void ktDrawView::OnDelete(wxCommandEvent& event)
{
    std::shared_ptr<Mode> mode = GetMode();
    if (mode && mode->OnDelete(event))
        return;
    ktDoc* document = GetDoc();
    if (!document)
        return;
    document->RemoveSelectedItems();
    if (mode)
        mode->OnDocumentChanged();
}

void ktDrawView::HideSelection()
{
    ktDoc* document = GetDoc();
    if (document && document->SetSelectedItemsHidden(true))
        OnUpdate(nullptr, nullptr);
}

void ktDrawView::ShowConstraintConflict(const std::shared_ptr<ktDocConstraintAddedReport>& conflict)
{
    ktDoc* document = GetDoc();
    if (!document || !conflict)
        return;
    if (!HasConflictDialogRunner())
    {
        // Without the dialog that lets the user choose what to give up, the edit that made
        // the conflict is taken back whole, and the user is told why; the figure stays solvable.
        if (conflict->bracket)
        {
            conflict->bracket->MarkRollback();
            conflict->bracket.reset();
        }
        NotifyUser(wxGetTranslation("The new constraint conflicts with the figure's other constraints, so it was "
                                    "taken back."),
                   wxGetTranslation("Constraint Conflict"), wxOK | wxICON_INFORMATION);
        return;
    }
    ktViewFrame* frame = GetMainFrame();
    // The tools stay off while the conflict is shown, also when the dialog is left by an
    // exception; a conflict shown inside another keeps them off until the outer one closes.
    struct ToolsOff
    {
        ktDrawView& view;
        bool before;
        ~ToolsOff() { view.SetToolsDisabled(before); }
    } restore{*this, toolsDisabled_};
    SetToolsDisabled(true);
    GetConflictDialogRunner().ShowConflict(frame ? frame->GetFrameWindow() : nullptr, *document, conflict);
}
