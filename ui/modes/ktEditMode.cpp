#include "ui/modes/ktEditMode.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktUserNotifier.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/algebra/Assumptions.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymScalar.h"
#include "engine/mathlayout/MUIEditor.h"
#include "engine/mathlayout/MathDisplaySystem.h"
#include "engine/parser/AlgebraSyntax.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMath2D.h"
#include "ui/drawing/vnMathLabel.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/CursorTable.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktViewFrame.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/pen.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>


namespace file_ktEditMode
{
using Operation = ktDrawView::EditMode::EditOperation;

// A Return that arrives while another one is being handled (the error box runs its own event
// loop) is passed on: the flag is the whole program's, as a box of one view blocks all views.
bool finishing = false;

// Set for the scope of one Return, cleared however it ends: a commit that throws must not
// leave every later Return swallowed.
class FinishingScope
{
public:
    FinishingScope() { finishing = true; }
    ~FinishingScope() { finishing = false; }
    FinishingScope(const FinishingScope&) = delete;
    FinishingScope& operator=(const FinishingScope&) = delete;
};

void ShowMenu(wxWindow* window, wxMenu& menu, const wxPoint& at)
{
    if (window)
        window->PopupMenu(&menu, at);
}

ktDrawView::EditMode::MenuPopper& Popper()
{
    static ktDrawView::EditMode::MenuPopper popper = &ShowMenu;
    return popper;
}

// The formula commands, in the order they are looked for.
struct OperationCommand
{
    const char* command;
    int kind;
};

constexpr OperationCommand kOperationCommands[] = {
    {"OPERATION_ABS", Operation::Abs},
    {"OPERATION_DIVIDE", Operation::Divide},
    {"OPERATION_MULTIPLY", Operation::Multiply},
    {"OPERATION_PARENTHESES", Operation::Parentheses},
    {"OPERATION_PIECEWISE", Operation::Piecewise},
    {"OPERATION_SQRT", Operation::Sqrt},
    {"OPERATION_SUBSCRIPT", Operation::Subscript},
    {"OPERATION_SUPERSCRIPT", Operation::Superscript},
};

// The expression as the formula editor takes it: trig functions in the program's angle unit,
// a result without the assumptions it was computed under.
SymExpression PrepareInsertedExpression(const SymExpression& expression)
{
    SymExpression prepared(expression);
    if (!prepared.Object())
        return prepared;
    if (GetDefaultAngleMode() == 1)
        prepared.Adopt(prepared.Object()->ToDegreesCopy());
    if (prepared.Object() && prepared.Object()->Kind() == SymKind::Scalar)
    {
        const auto* scalar = static_cast<const SymScalar*>(prepared.Object());
        if (const auto* withAssumptions = dynamic_cast<const RVExpressionWithAssumptions*>(scalar->Node()))
        {
            const SymScalar inner = withAssumptions->Result();
            prepared = SymExpression(inner);
        }
    }
    return prepared;
}

// A printable Unicode scalar value, which the editor can hold as one character: no control
// code, no surrogate half, nothing beyond the code space.
bool IsInsertableCharacter(long code)
{
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    return !control && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}
} // namespace file_ktEditMode

// --- the caret timer ---

void ktDrawView::EditMode::CursorToggle::Notify()
{
    visible = !visible;
    if (mode_)
        mode_->RefreshView();
}

// --- opening and closing ---

void ktDrawView::EditMode::SetMenuPopper(MenuPopper popper)
{
    file_ktEditMode::Popper() = popper ? std::move(popper) : MenuPopper(&file_ktEditMode::ShowMenu);
}

bool ktDrawView::EditMode::IsFinishing()
{
    return file_ktEditMode::finishing;
}

ktDrawView::EditMode::EditMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request, bool newItem)
    : view_(view), request(std::move(request)), newItem(newItem)
{
    if (this->request)
    {
        boxRect = this->request->rect;
        // The centre pixel in integer arithmetic, so that an even size leans to the top-left.
        const wxPoint centre((2 * boxRect.x + boxRect.width - 1) / 2, (2 * boxRect.y + boxRect.height - 1) / 2);
        if (view_ && view_->GetZoom())
            anchor = view_->GetZoom()->ScreenToWorld(centre);
    }
    if (view_)
        view_->FocusCanvas();
}

ktDrawView::EditMode::~EditMode()
{
    // The label before the timer that repaints it, and the bracket last: closing it may read
    // the document back, which repaints the views.
    label.reset();
    if (caretTimer)
        caretTimer->Stop();
    caretTimer.reset();
    editGuard.reset();
}

void ktDrawView::EditMode::BeginBracket(const wxString& name)
{
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!document)
        return;
    editGuard.reset();
    editGuard = std::make_unique<ktDocEditGuard>(document, name);
}

void ktDrawView::EditMode::Accept()
{
    if (editGuard)
        editGuard->unchanged = 0;
}

void ktDrawView::EditMode::Cancel()
{
    if (editGuard)
    {
        editGuard->MarkRollback();
        cancelled = true;
    }
    if (!view_)
        return;
    if (view_->GetMode().get() == this)
        view_->PopMode();
    RefreshView();
}

void ktDrawView::EditMode::LayOutPendingNow()
{
    ktCanvas* canvas = view_ ? view_->GetCanvas() : nullptr;
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    if (!canvas || !zoom || (label && pendingOperations.empty()))
        return;
    // The box is laid out as a paint lays it out, over a context that measures as the canvas's
    // does; the canvas is painted when the toolkit next asks.
    wxBitmap bitmap(1, 1);
    wxMemoryDC memory(bitmap);
    wxGCDCEx target(memory);
    const std::shared_ptr<vnDC> context = canvas->CreateDrawingContext(&target, true, true);
    try
    {
        LayOut(context.get(), zoom, true);
    }
    catch (const std::exception&)
    {
        pendingOperations.clear();
    }
}

void ktDrawView::EditMode::Finish()
{
    // Keys come faster than paints on a busy machine: what was typed before the Return is
    // part of what is committed.
    LayOutPendingNow();
    if (!committed)
    {
        committed = Commit(true);
        if (!committed)
            return;
    }
    if (!view_)
        return;
    if (view_->GetMode().get() == this)
        view_->PopMode();
    RefreshView();
}

bool ktDrawView::EditMode::Commit(bool)
{
    return true;
}

bool ktDrawView::EditMode::ReportInputError()
{
    return NotifyUser(wxGetTranslation("There was a syntax error with your input."), wxGetTranslation("Input Error"),
                      wxOK | wxCANCEL | wxICON_ERROR) == wxOK;
}

bool ktDrawView::EditMode::ReportParseFailure(const std::wstring& failure)
{
    if (failure != kAlgebraNumberTooLargeMessage)
        return ReportInputError();
    return NotifyUser(wxGetTranslation("The number is too large: numbers are at most about 1.8e308."),
                      wxGetTranslation("Input Error"), wxOK | wxCANCEL | wxICON_ERROR) == wxOK;
}

bool ktDrawView::EditMode::ParenthesizeSuperscriptBase()
{
    return true;
}

bool ktDrawView::EditMode::IsCaretVisible() const
{
    return !caretTimer || caretTimer->IsVisible();
}

std::shared_ptr<ktItem> ktDrawView::EditMode::GetItem() const
{
    std::shared_ptr<ktItem> item = request ? request->item.lock() : nullptr;
    // A removal inside an open bracket may keep the item alive until the bracket closes: an
    // item out of the document counts as gone.
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (item && document && document->GetItemSet() && !document->GetItemSet()->GetSharedHandle(item.get()))
        return nullptr;
    return item;
}

MUIEditor* ktDrawView::EditMode::GetEditor() const
{
    return label ? label->GetEditor() : nullptr;
}

// --- the mode's events ---

void ktDrawView::EditMode::OnUndo(wxCommandEvent&)
{
    // Not skipped: the document's own undo would take back the step before the editing.
    Cancel();
}

void ktDrawView::EditMode::OnIdle(wxIdleEvent&) {}

void ktDrawView::EditMode::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
}

void ktDrawView::EditMode::OnKeyUp(wxKeyEvent& event)
{
    event.Skip();
}

void ktDrawView::EditMode::OnChar(wxKeyEvent& event)
{
    using file_ktEditMode::Operation;
    const int code = event.GetKeyCode();
    const bool shift = event.ShiftDown();
    switch (code)
    {
    case WXK_BACK:
        QueueOperation(Operation(Operation::DeleteBackward));
        return;
    case WXK_RETURN:
        if (file_ktEditMode::finishing)
        {
            event.Skip();
            return;
        }
        {
            const file_ktEditMode::FinishingScope scope;
            Finish();
        }
        return;
    case WXK_DELETE:
        QueueOperation(Operation(Operation::DeleteForward));
        return;
    case WXK_LEFT:
        QueueOperation(Operation(shift ? Operation::SelectLeft : Operation::CaretLeft));
        return;
    case WXK_UP:
        QueueOperation(Operation(shift ? Operation::SelectUp : Operation::CaretUp));
        return;
    case WXK_RIGHT:
        QueueOperation(Operation(shift ? Operation::SelectRight : Operation::CaretRight));
        return;
    case WXK_DOWN:
        QueueOperation(Operation(shift ? Operation::SelectDown : Operation::CaretDown));
        return;
    case WXK_CONTROL_A:
        QueueOperation(Operation(Operation::SelectAll));
        return;
    default:
        break;
    }
    // Ctrl with 'A' is the select-all key however the toolkit reports it: as the control code
    // above or as the letter with Ctrl held.
    if (event.ControlDown() && !event.AltDown() && (code == 'A' || code == 'a'))
    {
        QueueOperation(Operation(Operation::SelectAll));
        return;
    }
    // A key with Alt or Ctrl held is a menu mnemonic or an accelerator, never text: passed on,
    // Alt+E opens the Edit menu and its Formula entries while the box is open.
    if (event.AltDown() || event.ControlDown())
    {
        event.Skip();
        return;
    }
    // Control codes (Tab, Ctrl with a letter) print nothing and would only corrupt the text.
    if (code >= 32 && code <= 127)
    {
        QueueOperation(Operation(Operation::InsertChar, code));
        return;
    }
    const long unicode = static_cast<long>(event.GetUnicodeKey());
    if (code == 0 && unicode != 0)
    {
        // A code the editor cannot hold as a character is passed on, like any other key.
        if (file_ktEditMode::IsInsertableCharacter(unicode))
            QueueOperation(Operation(Operation::InsertWideChar, static_cast<int>(unicode)));
        else
            event.Skip();
        return;
    }
    event.Skip();
}

void ktDrawView::EditMode::OnMouseEvent(wxMouseEvent& event)
{
    using file_ktEditMode::Operation;
    const wxPoint at = event.GetPosition();
    if (event.LeftDown())
    {
        if (!boxRect.Contains(at))
        {
            Finish();
            return;
        }
        QueueOperation(Operation(event.ShiftDown() ? Operation::SelectTo : Operation::PlaceCaret, at.x, at.y));
        return;
    }
    if (event.RightDown())
    {
        wxWindow* canvas = view_ ? view_->GetCanvas() : nullptr;
        std::unique_ptr<wxMenu> menu(wxXmlResourceEx::Get()->LoadMenu("CONTEXT_MENU_EDIT_MODE"));
        if (menu)
            file_ktEditMode::Popper()(canvas, *menu, at);
        return;
    }
    if (event.Dragging() && event.LeftIsDown())
        QueueOperation(Operation(Operation::SelectTo, at.x, at.y));
}

void ktDrawView::EditMode::OnOperation(wxCommandEvent& event)
{
    using file_ktEditMode::Operation;
    for (const file_ktEditMode::OperationCommand& command : file_ktEditMode::kOperationCommands)
    {
        if (event.GetId() != wxXmlResource::GetXRCID(command.command))
            continue;
        const int flag = command.kind == Operation::Superscript && ParenthesizeSuperscriptBase() ? 1 : 0;
        QueueOperation(Operation(command.kind, flag));
        return;
    }
}

bool ktDrawView::EditMode::OnDelete(wxCommandEvent&)
{
    return false;
}

bool ktDrawView::EditMode::OnCopy(wxCommandEvent&)
{
    return false;
}

bool ktDrawView::EditMode::OnCut(wxCommandEvent&)
{
    return false;
}

bool ktDrawView::EditMode::OnPaste(wxCommandEvent&)
{
    return false;
}

const wxCursor* ktDrawView::EditMode::GetCursor()
{
    cursor = CursorTable::Get().GetCursor(CursorTable::Edit);
    return &cursor;
}

void ktDrawView::EditMode::CancelConstruction()
{
    Cancel();
    cancelled = true;
}

void ktDrawView::EditMode::OnEnter()
{
    if (!view_)
        return;
    ktZoom* zoom = view_->GetZoom();
    if (const std::shared_ptr<vnDC> measuring = view_->CreateClientDC(false, false); measuring && zoom)
    {
        const bool laidOut = LayOut(measuring.get(), zoom, false);
        const wxSize client = view_->GetCanvasClientSize();
        const wxRect canvas(0, 0, client.x, client.y);
        if (laidOut && !(canvas.Contains(boxRect.GetTopLeft()) && canvas.Contains(boxRect.GetBottomRight())))
        {
            savedOrigin = zoom->GetOriginInView();
            zoom->CentreOn(anchor);
            viewPanned = true;
        }
    }
    SetFrameEditing(1);
}

void ktDrawView::EditMode::OnLeave()
{
    if (!cancelled && !committed)
    {
        // Leaving by another way than Return applies what was typed, silently.
        committed = true;
        Commit(false);
    }
    SetFrameEditing(0);
    if (viewPanned && view_)
    {
        if (ktZoom* zoom = view_->GetZoom())
            zoom->KeepOriginAt(savedOrigin);
        viewPanned = false;
    }
}

void ktDrawView::EditMode::SetFrameEditing(int editing)
{
    if (ktViewFrame* frame = GetMainFrame())
        frame->SetInPlaceEditing(editing);
}

void ktDrawView::EditMode::RefreshView()
{
    if (view_)
        view_->OnUpdate(view_, nullptr);
}

// --- the queue, the layout and the paint ---

void ktDrawView::EditMode::QueueOperation(const EditOperation& operation)
{
    pendingOperations.push_back(operation);
    RefreshView();
}

void ktDrawView::EditMode::DrawOverlay(vnDC* dc, ktZoom* zoom)
{
    // A paint lets nothing out to the event loop: an operation the formula cannot take
    // (a layout grown too large) is dropped with the rest of the queue, and the box stays.
    try
    {
        LayOut(dc, zoom, true);
    }
    catch (const std::exception&)
    {
        pendingOperations.clear();
    }
}

vnMathLabel* ktDrawView::EditMode::CreateLabel(vnMath2D* display, const wxPoint& centre, const vnMathStyle& style)
{
    if (!initialLayout.IsEmpty())
        label = std::make_unique<vnMathLabel>(display, initialLayout, centre, vnMathLabel::kCentred, style);
    else if (!initialContent.IsEmpty())
        label = std::make_unique<vnMathLabel>(display, initialContent, centre, vnMathLabel::kCentred, style);
    // Nothing to show yet is still something to type into.
    if (!label || !label->HasFormula())
        label = std::make_unique<vnMathLabel>(display, KRMUIObject(std::wstring()), centre, vnMathLabel::kCentred,
                                              style);
    return label.get();
}

wxRect ktDrawView::EditMode::CentreLabel(const wxPoint& centre)
{
    const wxRect current = label->GetRect();
    const int size[2] = {current.width, current.height};
    label->Place(size, centre, vnMathLabel::kCentred);
    return label->GetRect();
}

void ktDrawView::EditMode::SelectAll(MUIEditor& editor, const wxRect& labelRect)
{
    editor.ClickAt(labelRect.x + labelRect.width - 1, labelRect.y + labelRect.height - 1);
    editor.DragTo(labelRect.x, labelRect.y);
}

void ktDrawView::EditMode::ApplyPending(MUIEditor& editor)
{
    // Taken first: an operation that throws leaves no half-applied queue behind.
    std::vector<EditOperation> operations;
    operations.swap(pendingOperations);
    for (const EditOperation& operation : operations)
        ApplyOperation(editor, operation);
}

bool ktDrawView::EditMode::LayOut(vnDC* dc, ktZoom* zoom, bool paint)
{
    const std::shared_ptr<ktItem> item = GetItem();
    if (!item || !dc || !zoom)
    {
        if (paint && view_)
            view_->FocusCanvas();
        return false;
    }
    vnMathStyle style = MakeItemMathStyle(*item, zoom);
    // The box always edits the formula, also of a value the drawing shows as a number.
    style.mode = 0;
    vnMath2D display(dc, style);
    display.drawCaret = IsCaretVisible();
    const wxPoint centre = zoom->WorldToScreenPixel(anchor);
    if (!label)
    {
        CreateLabel(&display, centre, style);
        freshLabel = true;
        if (!label)
            return false;
    }
    const ScopedMathDisplay current = label->UseDisplaySystem(&display);
    MUIEditor* editor = label->GetEditor();
    // Measured in this paint's fonts before it is centred: a zoom changes its size.
    if (editor)
        editor->Measure();
    wxRect r = CentreLabel(centre);
    if (paint && editor)
    {
        editor->Layout(r.x, r.y);
        if (freshLabel)
        {
            // Before the queue: the key that opened the editor replaces the old content.
            SelectAll(*editor, r);
            freshLabel = false;
            StartCaretTimer();
        }
        if (!pendingOperations.empty())
        {
            ApplyPending(*editor);
            editor->Measure();
            r = CentreLabel(centre);
            editor->Layout(r.x, r.y);
            editor->ShowCaret();
            editor->ShowSelection();
            if (view_)
                view_->FocusCanvas();
        }
    }
    boxRect = r;
    const int charWidth = dc->GetDC() ? dc->GetCharWidth() : 0;
    const int charHeight = dc->GetDC() ? dc->GetCharHeight() : 0;
    boxRect.x -= charWidth;
    boxRect.width += 2 * charWidth;
    if (extraLine)
    {
        boxRect.y -= charHeight / 2;
        boxRect.height += charHeight;
    }
    boxRect.Inflate(2);
    if (paint)
    {
        wxDC* target = dc->GetDC();
        const wxPen pen = target ? target->GetPen() : wxNullPen;
        const wxBrush brush = target ? target->GetBrush() : wxNullBrush;
        dc->SetPen(*wxBLACK_PEN);
        dc->SetBrush(*wxWHITE_BRUSH);
        dc->DrawRectangle(boxRect, true);
        if (target)
        {
            dc->SetPen(pen);
            dc->SetBrush(brush);
        }
        dc->DrawMathLabel(display, *label, style);
        if (view_)
            view_->FocusCanvas();
    }
    return true;
}

void ktDrawView::EditMode::StartCaretTimer()
{
    if (caretTimer)
        return;
    caretTimer = std::make_unique<CursorToggle>(this);
    caretTimer->Start(CursorToggle::PeriodMilliseconds, wxTIMER_CONTINUOUS);
}

void ktDrawView::EditMode::ApplyOperation(MUIEditor& editor, const EditOperation& operation)
{
    using file_ktEditMode::Operation;
    switch (operation.kind)
    {
    case Operation::CaretLeft:
        editor.MoveCaret(MUIDirection::Left);
        break;
    case Operation::CaretRight:
        editor.MoveCaret(MUIDirection::Right);
        break;
    case Operation::CaretUp:
        editor.MoveCaret(MUIDirection::Up);
        break;
    case Operation::CaretDown:
        editor.MoveCaret(MUIDirection::Down);
        break;
    case Operation::PlaceCaret:
        editor.ClickAt(operation.a, operation.b);
        break;
    case Operation::DeleteBackward:
        editor.Delete(MUIDirection::Left);
        break;
    case Operation::DeleteForward:
        editor.Delete(MUIDirection::Right);
        break;
    case Operation::DeleteSelection:
        editor.DeleteSelection();
        break;
    case Operation::SelectAll:
        if (label)
        {
            // Laid out afresh first: keys queued before this one may have changed its size.
            const wxRect before = label->GetRect();
            editor.Measure();
            const wxRect r = CentreLabel(wxPoint((2 * before.x + before.width - 1) / 2,
                                                 (2 * before.y + before.height - 1) / 2));
            editor.Layout(r.x, r.y);
            SelectAll(editor, r);
        }
        break;
    case Operation::InsertChar:
    {
        const wchar_t text[2] = {static_cast<wchar_t>(operation.a & 0xFF), 0};
        editor.InsertText(text);
        break;
    }
    case Operation::InsertWideChar:
    {
        if (!file_ktEditMode::IsInsertableCharacter(operation.a))
            break;
        const wchar_t text[2] = {static_cast<wchar_t>(operation.a), 0};
        editor.InsertText(text);
        break;
    }
    case Operation::InsertText:
        editor.InsertText(operation.text.c_str());
        break;
    case Operation::InsertExpression:
    {
        const SymExpression prepared = file_ktEditMode::PrepareInsertedExpression(operation.expression);
        if (!prepared.Object())
            break;
        ExpressionOutputOptions options;
        options.withDefinitions = 1;
        options.degrees = 0;
        options.numberFormat = 7;
        options.variableValues = 1;
        editor.Insert(prepared.Object()->ToMUI(options));
        break;
    }
    case Operation::InsertLayout:
        editor.Insert(operation.layout);
        break;
    case Operation::Abs:
        editor.InsertAbs();
        break;
    case Operation::Divide:
        editor.WrapDivide();
        break;
    case Operation::Multiply:
        editor.InsertText(L"\u00B7");
        break;
    case Operation::Parentheses:
        editor.InsertParentheses();
        break;
    case Operation::Piecewise:
        editor.InsertPiecewise();
        break;
    case Operation::Sqrt:
        editor.InsertRoot();
        break;
    case Operation::Subscript:
        editor.WrapSubscript();
        break;
    case Operation::Superscript:
        editor.WrapSuperscript(operation.a != 0);
        break;
    case Operation::SelectLeft:
        editor.ExtendSelection(MUIDirection::Left);
        break;
    case Operation::SelectRight:
        editor.ExtendSelection(MUIDirection::Right);
        break;
    case Operation::SelectUp:
        editor.ExtendSelection(MUIDirection::Up);
        break;
    case Operation::SelectDown:
        editor.ExtendSelection(MUIDirection::Down);
        break;
    case Operation::SelectTo:
        editor.DragTo(operation.a, operation.b);
        break;
    default:
        break;
    }
}
