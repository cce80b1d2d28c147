#pragma once

// The in-place formula editor: one formula layout with a caret and a selection. A formula
// label owns one to measure and draw its formula; the view's editing modes drive the same
// object from mouse and keyboard. Caret and selection are shown and hidden through the
// current display (MathDisplaySystem), which the renderer sets before it calls any of the
// operations below; the editor never draws them itself.
//
// States: neutral after construction (nothing shown, nothing edits), caret shown, or
// selection shown; never both shown at once. While a selection is shown the caret is its
// anchor. Every edit replaces the root handle with a new tree built around the unchanged
// parts of the old one (MUIEditing.h), so a node that another tree shares never changes.
// After an edit the caller lays out (Layout) and redraws (Draw); DeleteRange measures by
// itself. Screen coordinates of caret and selection are refreshed only by SetCaret,
// SelectTo, Layout and Draw.
//
// Mouse and keyboard reach the editor as screen points, positions and direction codes; a
// position that lies nowhere in the formula, or an index its node does not have, changes
// nothing.

#include "engine/core/FormulaCaret.h"
#include "engine/core/PrintOptions.h"

#include <string>

class SymExpression;

class MUIEditor
{
public:
    // The editor around a layout (a null handle stands for an empty text): the caret before
    // it, an empty selection on it, neither shown.
    explicit MUIEditor(const KRMUIObject& layout);

    const KRMUIObject& Root() const { return root_; }
    const MUIPosition& Caret() const { return caret_; }
    const MUISelection& Selection() const { return selection_; }
    bool CaretShown() const { return caretShown_; }
    bool SelectionShown() const { return selectionShown_; }

    // Display and coordinates. Measure sizes the formula at level 0; Layout also places it
    // with its top-left corner at (x, y) and refreshes the caret and selection coordinates;
    // Draw draws it there and shows caret or selection again.
    void Measure();
    void Layout(int x, int y);
    void Draw(int x, int y);
    void UpdateCaretPoint();
    void UpdateSelectionRect();
    // Each passes the stored coordinates to the display, only while its part is shown.
    void ShowCaret();
    void HideCaret();
    void ShowSelection();
    void HideSelection();

    // Caret and selection.
    //
    // Shows the caret at the position (hiding the old caret, or a shown selection, first);
    // nothing happens when the caret is already shown there.
    void SetCaret(const MUIPosition& position);
    void ClickAt(int x, int y);
    // One step in a direction (MUIDirection); at the edge of the formula nothing happens.
    void MoveCaret(int direction);
    // Selects from the caret (the anchor) to the position; the caret's own position goes
    // back to showing the caret. In the neutral state the selection is stored, not shown.
    void SelectTo(const MUIPosition& position);
    void DragTo(int x, int y);
    // Moves the selection's free end one step: the caret when no selection is shown, else
    // the end away from the caret. A selection widened to a whole structure around the
    // caret keeps as its free end the side the last position lay on, so that it grows and
    // shrinks on that side.
    void ExtendSelection(int direction);
    // The outermost node of a kind (MUIKind) that holds the position; a null handle when
    // none does.
    KRMUIObject FindEnclosing(const MUIPosition& position, int kind) const;

    // Deleting. Each leaves the caret shown where the deleted range began.
    //
    // Removes the range; the formula is measured again (the caller redraws).
    void DeleteRange(const MUISelection& selection);
    void DeleteSelection();
    // Deletes one step in a direction within the caret's node. A step that enters or leaves
    // a structure deletes nothing: it selects the structure, so that the next press deletes
    // it whole.
    void DeleteStep(int direction);
    // The delete keys: MUIDirection::Left deletes backwards, Right forwards. A shown
    // selection is deleted; otherwise one step from a shown caret.
    void Delete(int direction);

    // Inserting. Nothing is inserted while neither caret nor selection is shown.
    //
    // A shown selection is replaced; the caret ends just after the object.
    void Insert(const KRMUIObject& object);
    // Insert, then the caret goes to the position when `place` is set (a part of the object).
    // What was shown (caret or selection) is hidden first, where it was shown; the new
    // formula is laid out where the last Layout or Draw put the old one before the caret is
    // shown in it.
    void InsertAndPlace(const KRMUIObject& object, const MUIPosition& position, bool place);
    // A text; a null pointer counts as an empty text.
    void InsertText(const wchar_t* text);
    // The templates. Their first part is the selected part when a selection is shown, else
    // an empty text; every other part is empty. Without a selection the caret goes to the
    // start of the first part; with one, to the start of the part still to be typed
    // (denominator, exponent, subscript, condition), or after a template that has no such
    // part.
    void InsertFraction();
    void InsertRoot();
    void InsertParentheses();
    void InsertAbs();
    // With `wrap` the first part goes into parentheses as the base.
    void InsertSuperscript(bool wrap);
    void InsertSubscript();
    // A brace around a 2 x 2 array of value and condition cells; with the caret inside a
    // piecewise brace already, that one gains a row instead.
    void InsertPiecewise();
    // The typed forms of the fraction and the scripts: their first part is the selection when
    // one is shown, else the term just before the caret (the letters, digits and points back
    // to an operator, or the structure the caret stands right after), else empty; then as
    // the templates above.
    void WrapDivide();
    void WrapSuperscript(bool wrap);
    void WrapSubscript();

    // Conversion (KRMUIObject::ParseExpression).
    bool ParseExpression(SymExpression& expression, bool evaluate, bool normalise,
                         std::wstring* failure = nullptr) const;
    // The selected part as written, read without tidying; false when no selection is shown
    // or the part does not parse.
    bool SelectionToExpression(SymExpression& expression) const;
    // The selected part as a MathML document: the expression's presentation and content
    // markup when the part parses, else the part's own presentation markup in a "math"
    // element. False when no selection is shown.
    bool SelectionToMathML(std::wstring& text, const ExpressionOutputOptions& settings) const;

private:
    // True when the position is on a node of the formula with an index the node has.
    bool Holds(const MUIPosition& position) const;
    bool Holds(const MUISelection& selection) const;
    // With the caret shown and no selection, selects the term before the caret (see
    // WrapDivide); nothing when there is none.
    void SelectTermBeforeCaret();
    // Either caret or selection is shown.
    bool Active() const { return caretShown_ || selectionShown_; }
    // The first part of a template.
    KRMUIObject FirstPart() const;
    // Measures the formula and places it at the last origin given to Layout or Draw.
    void LayOutAgain();
    // Whether the start of the new selection, made from the caret to the position, is the
    // end that the next ExtendSelection moves.
    bool FreeEndIsStart(const MUIPosition& position);

    KRMUIObject root_;
    MUIPosition caret_;
    MUISelection selection_;
    bool caretShown_ = false;
    bool selectionShown_ = false;
    // Where Layout or Draw last put the formula's top-left corner.
    int originX_ = 0;
    int originY_ = 0;
    bool freeEndIsStart_ = false;
    int caretX_ = 0;
    int caretTop_ = 0;
    int caretBottom_ = 0;
    int selectionX1_ = 0;
    int selectionX2_ = 0;
    int selectionTop_ = 0;
    int selectionBottom_ = 0;
};
