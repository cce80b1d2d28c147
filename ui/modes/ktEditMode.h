#pragma once

// The shared base of the view's in-place editors: a white box over a value's display that
// holds a two-dimensional formula with a caret and a selection, edited by keys, the mouse and
// the formula commands, and applied to the item as one undoable step.
//
// Input never reaches the formula editor directly. Every key, click and command becomes one
// EditOperation appended to a queue, and the next paint applies the whole queue in arrival
// order, then lays the formula out and draws the box: the editor's pixel positions are valid
// only for the layout of the current paint, and the label that owns the editor exists only
// after the first layout. The first paint selects the whole old content with the caret at its
// end, before it applies what was queued, so that the key that opened the editor replaces the
// old content instead of being lost on an editor without a caret.
//
// The whole editing is one undo bracket, opened by the variant (BeginBracket) with recording
// switched off. Accept switches recording on; Cancel marks the bracket for roll-back; the
// bracket closes when the mode is destroyed, so what it records (one step, a restored
// document, or nothing) follows from how the editing ended. A new item made by the command
// that opened the editor is that command's own step: the typed value is this bracket's, and
// cancelling keeps the item.
//
// The edited item is held weakly. Once it is gone no box is drawn, nothing is applied, and
// the next Return, outside click or mode switch ends the editing. No paint lets an exception
// out. Main thread only; the caret blinks on a toolkit timer of the main thread.

#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/NumericVector.h"
#include "ui/view/ktDrawView.h"

#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

class MUIEditor;
class ktDocEditGuard;
class ktEditRequest;
class ktItem;
class vnMath2D;
class vnMathLabel;
class vnMathStyle;
class wxMenu;
class wxWindow;

class ktDrawView::EditMode : public ktDrawView::Mode
{
public:
    // One editing step, as queued for the next paint. Fields a kind does not use stay 0 or
    // empty.
    struct EditOperation
    {
        enum Kind
        {
            CaretLeft = 1,
            CaretRight = 2,
            CaretUp = 3,
            CaretDown = 4,
            PlaceCaret = 5,
            DeleteBackward = 6,
            DeleteForward = 7,
            DeleteSelection = 8,
            InsertChar = 9,
            InsertWideChar = 10,
            InsertText = 11,
            InsertExpression = 12,
            InsertLayout = 13,
            Abs = 14,
            Divide = 15,
            Multiply = 16,
            Parentheses = 17,
            Piecewise = 18,
            Sqrt = 19,
            Subscript = 20,
            Superscript = 21,
            SelectLeft = 22,
            SelectRight = 23,
            SelectUp = 24,
            SelectDown = 25,
            SelectTo = 26,
            SelectAll = 27,
        };

        explicit EditOperation(int kind = 0, int a = 0, int b = 0) : kind(kind), a(a), b(b) {}

        int kind;
        // The pixel for PlaceCaret and SelectTo; the character code for InsertChar and
        // InsertWideChar; for Superscript, whether the base goes into parentheses.
        int a;
        int b;
        std::wstring text;
        SymExpression expression;
        KRMUIObject layout;
    };

    // Flips the caret's visibility and repaints the view at every tick.
    class CursorToggle : public wxTimer
    {
    public:
        static constexpr int PeriodMilliseconds = 500;

        explicit CursorToggle(EditMode* mode) : mode_(mode) {}
        void Notify() override;
        bool IsVisible() const { return visible; }

    private:
        EditMode* mode_;
        bool visible = true;
    };

    // Pops the menu on the window at the pixel and returns when it closes. The program's
    // shows it; tests record it instead of opening a modal menu.
    using MenuPopper = std::function<void(wxWindow* window, wxMenu& menu, const wxPoint& at)>;
    // An empty popper gives back the program's.
    static void SetMenuPopper(MenuPopper popper);

    // The variants' constructors fill their content and then open the bracket (BeginBracket).
    EditMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request, bool newItem);
    ~EditMode() override;
    EditMode(const EditMode&) = delete;
    EditMode& operator=(const EditMode&) = delete;

    // --- ktDrawView::Mode ---
    bool HasPointerOverlay() override { return false; }
    // Cancels the editing; the document's own undo does not run.
    void OnUndo(wxCommandEvent& event) override;
    void OnIdle(wxIdleEvent& event) override;
    void OnKeyDown(wxKeyEvent& event) override;
    void OnKeyUp(wxKeyEvent& event) override;
    // Return finishes; Backspace, Delete, the arrows (with Shift, selecting) and printable
    // characters are queued; control codes and codes above 127 other than the arrows are
    // passed on. The view's cursor commands arrive here as key events too.
    void OnChar(wxKeyEvent& event) override;
    // A left press outside the box finishes; inside it places the caret (Shift: selects to the
    // pointer), as a drag with the left button does; a right press pops the editing menu.
    void OnMouseEvent(wxMouseEvent& event) override;
    // "OPERATION_ABS", "OPERATION_DIVIDE", ... become their operations; others do nothing.
    void OnOperation(wxCommandEvent& event) override;
    bool OnDelete(wxCommandEvent& event) override;
    bool OnCopy(wxCommandEvent& event) override;
    bool OnCut(wxCommandEvent& event) override;
    bool OnPaste(wxCommandEvent& event) override;
    wxString GetStatusText() override { return wxString(); }
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    const wxCursor* GetCursor() override;
    void OnEnter() override;
    void OnLeave() override;
    void CancelConstruction() override;
    void OnDocumentChanged() override {}

    // --- the variants' operations ---
    // The label centred on the pixel, stored as this mode's: the base lays out the initial
    // layout, else the initial content, with the style (an empty content gives an empty
    // formula to type into).
    virtual vnMathLabel* CreateLabel(vnMath2D* display, const wxPoint& centre, const vnMathStyle& style);
    // Performs one queued operation on the editor.
    virtual void ApplyOperation(MUIEditor& editor, const EditOperation& operation);
    // Applies the edited content to the item; true when the editing is finished. With report,
    // content that does not parse asks the user (ReportInputError): OK keeps editing (false),
    // Cancel ends it unapplied (true). The base applies nothing and answers true.
    virtual bool Commit(bool report);
    // The "Input Error" box; true when the user chose OK.
    virtual bool ReportInputError();
    // The "Input Error" box for content the parser refused with the reason: a number too
    // large to hold is said to be so; any other reason is the syntax error of
    // ReportInputError. True when the user chose OK.
    bool ReportParseFailure(const std::wstring& failure);
    // Whether "OPERATION_SUPERSCRIPT" puts the base in parentheses.
    virtual bool ParenthesizeSuperscriptBase();

    // --- the shared steps ---
    // Closes a bracket already held and opens the editing's own, named by the text, with
    // recording off; nothing without a document.
    void BeginBracket(const wxString& name);
    // The bracket records its step when it closes.
    void Accept();
    // Rolls the document back to where the editing began and ends the mode.
    void Cancel();
    // Commits (asking the user on bad input); ends the mode unless the user goes on editing.
    void Finish();
    // Appends the operation for the next paint and asks for one.
    void QueueOperation(const EditOperation& operation);
    // Lays the box out over the item's display (and, painting, applies the queue and draws
    // it); false, drawing nothing, when the item is gone.
    bool LayOut(vnDC* dc, ktZoom* zoom, bool paint);
    // Starts the caret's blinking, once.
    void StartCaretTimer();

    // --- state ---
    // The item being edited; null once it is gone.
    std::shared_ptr<ktItem> GetItem() const;
    // Null before the first layout.
    MUIEditor* GetEditor() const;
    vnMathLabel* GetLabel() const { return label.get(); }
    const std::shared_ptr<ktEditRequest>& GetRequest() const { return request; }
    ktDrawView* GetView() const { return view_; }
    // The caret's blink phase; shown while no timer runs.
    bool IsCaretVisible() const;
    CursorToggle* GetCaretTimer() const { return caretTimer.get(); }
    const wxRect& GetBoxRect() const { return boxRect; }
    const s_point& GetAnchor() const { return anchor; }
    const std::vector<EditOperation>& GetPendingOperations() const { return pendingOperations; }
    bool IsCommitted() const { return committed; }
    bool IsCancelled() const { return cancelled; }
    bool IsNewItem() const { return newItem; }
    bool HasPannedView() const { return viewPanned; }
    ktDocEditGuard* GetEditGuard() const { return editGuard.get(); }
    // Whether a Return is being handled anywhere in the program now.
    static bool IsFinishing();

protected:
    // The content the base label is made from; the variants fill it before BeginBracket.
    SymExpression initialContent;
    // A formula shown as it is, never parsed; when set it is the label's content instead.
    KRMUIObject initialLayout;
    // The box is one character height taller than the label; the label editor clears it.
    bool extraLine = true;

private:
    // Selects the whole content with the caret at its end, over the label's rectangle.
    void SelectAll(MUIEditor& editor, const wxRect& labelRect);
    void ApplyPending(MUIEditor& editor);
    // Applies the queue now, as the next paint would (making the box first if no paint has
    // come yet); nothing without canvas.
    void LayOutPendingNow();
    // The label's rectangle, centred again on the anchor's pixel.
    wxRect CentreLabel(const wxPoint& centre);
    void SetFrameEditing(int editing);
    // The view's refresh with no hint.
    void RefreshView();

    ktDrawView* view_;
    std::unique_ptr<vnMathLabel> label;
    std::shared_ptr<ktEditRequest> request;
    wxRect boxRect;
    s_point anchor;
    std::unique_ptr<CursorToggle> caretTimer;
    bool committed = false;
    bool cancelled = false;
    bool newItem;
    bool freshLabel = false;
    bool viewPanned = false;
    s_point savedOrigin;
    std::unique_ptr<ktDocEditGuard> editGuard;
    std::vector<EditOperation> pendingOperations;
    wxCursor cursor;
};
