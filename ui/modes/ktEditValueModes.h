#pragma once

// The in-place editors of the things a user types into a drawing: a constraint's or an
// input's value, an annotation's formula, an expression, the name of a result and a label's
// text. Each starts from the item's current content, keeps to what its content may hold and
// applies the content through its own document edit as one undo step named after it.
//
// The value editor and the editors built on it keep the document's updates suspended for
// their whole life, so the figure is not solved again at every key; the suspension ends
// before the undo bracket closes, so the recorded step is the solved figure.
//
// The clipboard: the formula editors copy the selection as the program's own expression
// format ("SymExpression"), as MathML text and as a picture, and paste any of these or plain
// text; the label editor copies and pastes plain text. What another program put on the
// clipboard is untrusted: expression bytes must be one whole expression, MathML goes through
// the hardened readers, and anything unreadable is pasted as the text it is.
//
// Main thread only.

#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"
#include "ui/modes/ktEditMode.h"

#include <memory>
#include <string>

class ktDocResolveConstraints;
class ktItem;
class ktModeRegistry;

// The value an editor starts from: the item's value in the program's angle unit; empty for an
// item without one. The index picks one of several values (a velocity's 1, its acceleration's
// 2; a spring's actuator, damper and second spring value 1, 2 and 3).
SymExpression GetEditedItemValue(ktItem& item, int index);
// The formula an annotation shows; empty for an item that shows none.
KRMUIObject GetEditedItemLayout(ktItem& item);

// Whether the text may be a result's name: letters and digits (of the basic Latin alphabet),
// "_", "[" and "]" only. A plain scan, so that a text of any length is checked in one pass.
bool IsValidOutputName(const std::wstring& text);
// Whether the clipboard text holds a MathML element: "<math" followed by a ">" somewhere
// after it.
bool LooksLikeMathML(const std::wstring& text);

class ktDrawView::EditSymbolicMode : public ktDrawView::EditMode
{
public:
    EditSymbolicMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request, bool newItem);
    ~EditSymbolicMode() override;

    int GetKind() override { return SymbolicEditKind; }
    const wxCursor* GetCursor() override;
    bool OnDelete(wxCommandEvent& event) override;
    bool OnCopy(wxCommandEvent& event) override;
    bool OnCut(wxCommandEvent& event) override;
    bool OnPaste(wxCommandEvent& event) override;
    bool Commit(bool report) override;

    // The clipboard halves of copy and paste: the selection as the formula formats (false
    // when there is no editor or nothing to offer); the clipboard's content queued as an
    // insertion (false when nothing was queued).
    bool CopyFormula();
    bool PasteFormula();

protected:
    // Held for the mode's life; released first when the mode goes.
    std::unique_ptr<ktDocResolveConstraints> updateGuard;

private:
    wxCursor symbolicCursor;
};

class ktDrawView::EditAnnotationMode : public ktDrawView::EditSymbolicMode
{
public:
    EditAnnotationMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request, bool newItem);

    int GetKind() override { return AnnotationEditKind; }
    bool Commit(bool report) override;
    bool ParenthesizeSuperscriptBase() override { return false; }

protected:
    KRMUIObject layout;
};

class ktDrawView::EditExpressionMode : public ktDrawView::EditAnnotationMode
{
public:
    EditExpressionMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request, bool newItem);

    int GetKind() override { return ExpressionEditKind; }
    bool Commit(bool report) override;
    bool ParenthesizeSuperscriptBase() override { return true; }
};

class ktDrawView::EditOutputNameMode : public ktDrawView::EditAnnotationMode
{
public:
    EditOutputNameMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request, bool newItem);

    int GetKind() override { return OutputNameEditKind; }
    // Only characters a name may hold are typed; formulas are not inserted at all.
    void ApplyOperation(MUIEditor& editor, const EditOperation& operation) override;
    bool Commit(bool report) override;
    bool ParenthesizeSuperscriptBase() override { return true; }

    // The name the editing started from.
    const std::wstring& GetOriginalName() const { return originalName; }

private:
    std::wstring originalName;
};

class ktDrawView::EditLabelMode : public ktDrawView::EditMode
{
public:
    EditLabelMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request, bool newItem);

    int GetKind() override { return LabelEditKind; }
    // A label stays one line of text: the caret, selection, delete and typing operations only.
    void ApplyOperation(MUIEditor& editor, const EditOperation& operation) override;
    bool OnDelete(wxCommandEvent& event) override;
    bool OnCopy(wxCommandEvent& event) override;
    bool OnCut(wxCommandEvent& event) override;
    bool OnPaste(wxCommandEvent& event) override;
    bool Commit(bool report) override;
};

// Fills the registry's rows of the five editors.
void RegisterEditValueModes(ktModeRegistry& registry);
