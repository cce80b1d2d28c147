#include "engine/mathlayout/MUIEditor.h"

#include "engine/core/SymExpression.h"
#include "engine/core/WideString.h"
#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUIEditing.h"
#include "engine/mathlayout/MUIParentheses.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISuperscript.h"
#include "engine/mathlayout/MathDisplaySystem.h"

#include <string_view>
#include <utility>

namespace {

// Puts a new node in place of one node of the tree; the nodes above it are rebuilt around it
// (MUIObject::VisitChildren), the rest stays shared.
class ReplaceNodeFunctional : public RecurseFirstMUIFunctional
{
public:
    ReplaceNodeFunctional(const MUIObject* target, KRMUIObject replacement)
        : target_(target), replacement_(std::move(replacement))
    {
    }
    void Apply(KRMUIObject* handle) override
    {
        if (handle->Get() == target_)
            *handle = replacement_;
    }

private:
    const MUIObject* target_;
    KRMUIObject replacement_;
};

// A handle naming `from` names `to` afterwards.
void Rename(KRMUIObject& handle, const KRMUIObject& from, const KRMUIObject& to)
{
    if (handle.Get() == from.Get())
        handle = to;
}

// The content of a bracket node.
const KRMUIObject& ContentOf(const KRMUIObject& bracket)
{
    return static_cast<const MUIParentheses&>(*bracket).Child();
}

} // namespace

MUIEditor::MUIEditor(const KRMUIObject& layout)
    : root_(MUIString::OrEmpty(layout)), caret_(root_, 0), selection_(root_, 0, 0)
{
}

// ---------------------------------------------------------------------------------------
// Display and coordinates

void MUIEditor::Measure()
{
    root_->Measure(0);
}

void MUIEditor::Layout(int x, int y)
{
    originX_ = x;
    originY_ = y;
    root_->Measure(0);
    root_->Place(0, x, y);
    UpdateCaretPoint();
    UpdateSelectionRect();
}

void MUIEditor::Draw(int x, int y)
{
    originX_ = x;
    originY_ = y;
    root_->Draw(0, x, y);
    UpdateCaretPoint();
    UpdateSelectionRect();
    ShowCaret();
    ShowSelection();
}

void MUIEditor::UpdateCaretPoint()
{
    if (caretShown_)
        caret_.ScreenPoint(caretX_, caretTop_, caretBottom_);
}

void MUIEditor::UpdateSelectionRect()
{
    if (selectionShown_)
        selection_.ScreenRect(selectionX1_, selectionTop_, selectionX2_, selectionBottom_);
}

void MUIEditor::ShowCaret()
{
    if (caretShown_)
        RequiredMathDisplay().ShowCaret(caretX_, caretTop_, caretBottom_);
}

void MUIEditor::HideCaret()
{
    if (caretShown_)
        RequiredMathDisplay().HideCaret(caretX_, caretTop_, caretBottom_);
}

void MUIEditor::ShowSelection()
{
    if (selectionShown_)
        RequiredMathDisplay().ShowSelection(selectionX1_, selectionTop_, selectionX2_, selectionBottom_);
}

void MUIEditor::HideSelection()
{
    if (selectionShown_)
        RequiredMathDisplay().HideSelection(selectionX1_, selectionTop_, selectionX2_, selectionBottom_);
}

// ---------------------------------------------------------------------------------------
// Caret and selection

bool MUIEditor::Holds(const MUIPosition& position) const
{
    const MUIObject* node = position.object.Get();
    return node != nullptr && position.index >= 0 && position.index <= node->PositionCount() &&
           root_->Contains(position);
}

bool MUIEditor::Holds(const MUISelection& selection) const
{
    const MUIObject* node = selection.object.Get();
    return node != nullptr && selection.start >= 0 && selection.start <= selection.end &&
           selection.end <= node->PositionCount() && root_->Contains(selection.StartPosition());
}

void MUIEditor::SetCaret(const MUIPosition& position)
{
    if (!Holds(position))
        return;
    if (caretShown_)
    {
        if (caret_ == position)
            return;
        HideCaret();
    }
    else
    {
        HideSelection();
        selectionShown_ = false;
        caretShown_ = true;
    }
    caret_ = position;
    UpdateCaretPoint();
    ShowCaret();
}

void MUIEditor::ClickAt(int x, int y)
{
    SetCaret(root_->HitTest(x, y));
}

void MUIEditor::MoveCaret(int direction)
{
    MUIPosition next = caret_;
    // At the formula's edge the root answers Leave and the caret stays as it is.
    if (root_->Navigate(next, direction, true) != MUINavigation::Moved)
        return;
    SetCaret(next);
}

void MUIEditor::SelectTo(const MUIPosition& position)
{
    if (!Holds(position))
        return;
    // A row index and an index on a text inside the row may name the caret's own place: an
    // empty range is the caret, never an empty selection.
    const MUISelection selection =
        position == caret_ ? MUISelection(caret_.object, caret_.index, caret_.index)
                           : root_->SelectionBetween(caret_, position);
    if (selection.start == selection.end)
    {
        if (!selectionShown_)
            return;
        HideSelection();
        selectionShown_ = false;
        caretShown_ = true;
        UpdateCaretPoint();
        ShowCaret();
        return;
    }
    HideSelection();
    if (caretShown_)
    {
        HideCaret();
        caretShown_ = false;
        selectionShown_ = true;
    }
    selection_ = selection;
    freeEndIsStart_ = FreeEndIsStart(position);
    if (selectionShown_)
    {
        UpdateSelectionRect();
        ShowSelection();
    }
}

void MUIEditor::DragTo(int x, int y)
{
    SelectTo(root_->HitTest(x, y));
}

bool MUIEditor::FreeEndIsStart(const MUIPosition& position)
{
    // The end on the caret's side is the one that reaches only as far as the caret (or the
    // structure around it): from the caret to the other end is the whole selection again.
    const bool fromStart = root_->SelectionBetween(caret_, selection_.StartPosition()) == selection_;
    const bool fromEnd = root_->SelectionBetween(caret_, selection_.EndPosition()) == selection_;
    if (fromStart != fromEnd)
        return fromStart;
    // Only the structure around the caret is selected: the free end is the one the position
    // named, under whatever name; a position inside the structure leaves the end free.
    const MUISelection toStart = root_->SelectionBetween(position, selection_.StartPosition());
    return toStart.object == selection_.object && toStart.start == toStart.end;
}

void MUIEditor::ExtendSelection(int direction)
{
    MUIPosition end = caret_;
    if (selectionShown_)
        end = freeEndIsStart_ ? selection_.StartPosition() : selection_.EndPosition();
    // An end that cannot move leaves the selection as it is.
    if (root_->Navigate(end, direction, true) != MUINavigation::Moved)
        return;
    SelectTo(end);
}

KRMUIObject MUIEditor::FindEnclosing(const MUIPosition& position, int kind) const
{
    CursorInTypeFunctional find(position, kind);
    KRMUIObject root = root_;
    find.Visit(&root);
    return find.Found();
}

// ---------------------------------------------------------------------------------------
// Deleting

void MUIEditor::DeleteRange(const MUISelection& selection)
{
    if (!Holds(selection))
        return;
    root_.DeleteSelection(selection, caret_);
    selectionShown_ = false;
    caretShown_ = true;
    Measure();
}

void MUIEditor::DeleteSelection()
{
    DeleteRange(selection_);
}

void MUIEditor::DeleteStep(int direction)
{
    MUIPosition next = caret_;
    // At the formula's edge there is nothing to delete.
    if (root_->Navigate(next, direction, true) != MUINavigation::Moved)
        return;
    if (next.object.Get() == caret_.object.Get())
        DeleteRange(MUISelection(caret_.object, caret_.index, next.index));
    else
        SelectTo(next);
}

void MUIEditor::Delete(int direction)
{
    if (selectionShown_)
        DeleteSelection();
    else if (caretShown_)
        DeleteStep(direction);
}

// ---------------------------------------------------------------------------------------
// Inserting

void MUIEditor::Insert(const KRMUIObject& object)
{
    if (selectionShown_)
        DeleteSelection();
    if (caretShown_)
        root_.InsertObject(MUIString::OrEmpty(object), caret_);
}

void MUIEditor::LayOutAgain()
{
    root_->Measure(0);
    root_->Place(0, originX_, originY_);
}

void MUIEditor::InsertAndPlace(const KRMUIObject& object, const MUIPosition& position, bool place)
{
    // Nothing is inserted in the neutral state, and a part of an object that was not
    // inserted lies nowhere in the formula.
    if (!Active())
        return;
    // Hidden where they were shown, before the edit moves what the coordinates describe.
    HideSelection();
    HideCaret();
    Insert(object);
    if (place && Holds(position))
        caret_ = position;
    // The new parts have no place on the screen until the formula is laid out again.
    LayOutAgain();
    UpdateCaretPoint();
    ShowCaret();
}

void MUIEditor::InsertText(const wchar_t* text)
{
    Insert(KRMUIObject(new MUIString(text != nullptr ? std::wstring(text) : std::wstring())));
}

KRMUIObject MUIEditor::FirstPart() const
{
    return selectionShown_ ? selection_.Content() : MUIString::MakeEmpty();
}

void MUIEditor::InsertFraction()
{
    const bool selected = selectionShown_;
    const KRMUIObject numerator = FirstPart();
    const KRMUIObject denominator = MUIString::MakeEmpty();
    InsertAndPlace(KRMUIObject(new MUIDivide(numerator, denominator)),
                   MUIPosition(selected ? denominator : numerator, 0), true);
}

void MUIEditor::InsertRoot()
{
    const bool selected = selectionShown_;
    const KRMUIObject radicand = FirstPart();
    InsertAndPlace(KRMUIObject(new MUISqrt(radicand)), MUIPosition(radicand, 0), !selected);
}

void MUIEditor::InsertParentheses()
{
    const bool selected = selectionShown_;
    const KRMUIObject content = FirstPart();
    InsertAndPlace(KRMUIObject(new MUIParentheses(content)), MUIPosition(content, 0), !selected);
}

void MUIEditor::InsertAbs()
{
    const bool selected = selectionShown_;
    const KRMUIObject content = FirstPart();
    InsertAndPlace(KRMUIObject(new MUIAbs(content)), MUIPosition(content, 0), !selected);
}

void MUIEditor::InsertSuperscript(bool wrap)
{
    const bool selected = selectionShown_;
    const KRMUIObject first = FirstPart();
    const KRMUIObject base = wrap ? KRMUIObject(new MUIParentheses(first)) : first;
    const KRMUIObject exponent = MUIString::MakeEmpty();
    InsertAndPlace(KRMUIObject(new MUISuperscript(base, exponent)), MUIPosition(selected ? exponent : first, 0),
                   true);
}

void MUIEditor::InsertSubscript()
{
    const bool selected = selectionShown_;
    const KRMUIObject base = FirstPart();
    const KRMUIObject subscript = MUIString::MakeEmpty();
    InsertAndPlace(KRMUIObject(new MUISubscript(base, subscript)), MUIPosition(selected ? subscript : base, 0),
                   true);
}

void MUIEditor::InsertPiecewise()
{
    if (!Active())
        return;
    const KRMUIObject enclosing = FindEnclosing(caret_, MUIKind::Piecewise);
    if (enclosing.Get() != nullptr)
    {
        // A new brace with a longer array takes the old one's place; the cells stay shared,
        // so a caret or selection inside them stays valid. One on the old brace or its array
        // itself moves over to the new ones.
        const KRMUIObject grown = MUIArray::AddRowToChild(enclosing);
        if (grown.Get() == enclosing.Get())
            return;
        ReplaceNodeFunctional replace(enclosing.Get(), grown);
        replace.Visit(&root_);
        for (KRMUIObject* handle : {&caret_.object, &selection_.object})
        {
            Rename(*handle, enclosing, grown);
            Rename(*handle, ContentOf(enclosing), ContentOf(grown));
        }
        return;
    }
    const bool selected = selectionShown_;
    auto* array = new MUIArray(2, 2);
    const KRMUIObject cells(array);
    array->SetCell(0, 0, FirstPart());
    const KRMUIObject place = array->Cell(0, selected ? 1 : 0);
    InsertAndPlace(KRMUIObject(new MUIPiecewise(cells)), MUIPosition(place, 0), true);
}

namespace {
// Whether a character continues a term: names, numbers and their points; operators, signs
// and separators end it.
bool ContinuesTerm(wchar_t c)
{
    if (c < 128)
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
               c == L'_' || c == L'\'';
    static constexpr wchar_t kOperators[] = L"\u00B7\u00D7\u00F7\u00B1\u2212\u2264\u2265\u2260\u2248\u2192\u21D2";
    return std::wstring_view(kOperators).find(c) == std::wstring_view::npos;
}
// Finds one node in a tree; the handles it is shown stay as they are.
class FindNodeFunctional : public RecurseFirstMUIFunctional
{
public:
    explicit FindNodeFunctional(const MUIObject* target) : target_(target) {}
    void Apply(KRMUIObject* handle) override { found = found || handle->Get() == target_; }
    bool found = false;

private:
    const MUIObject* target_;
};

// Whether the node is one of the parent's own children; the children are shown, not walked.
class ChildFunctional : public MUIFunctional
{
public:
    explicit ChildFunctional(const MUIObject* target) : target_(target) {}
    void Visit(KRMUIObject* handle) override { found = found || handle->Get() == target_; }
    void Apply(KRMUIObject*) override {}
    bool found = false;

private:
    const MUIObject* target_;
};

bool IsChildOf(const KRMUIObject& parent, const MUIObject* node)
{
    ChildFunctional finder(node);
    parent->VisitChildren(finder);
    return finder.found;
}

bool HoldsNode(const KRMUIObject& tree, const MUIObject* node)
{
    KRMUIObject walked = tree;
    FindNodeFunctional finder(node);
    finder.Visit(&walked);
    return finder.found;
}
} // namespace

void MUIEditor::SelectTermBeforeCaret()
{
    if (selectionShown_ || !caretShown_ || !Holds(caret_))
        return;
    if (caret_.object->Kind() == MUIKind::String && caret_.index > 0)
    {
        const std::wstring& text = static_cast<const MUIString&>(*caret_.object).Text();
        int start = caret_.index;
        while (start > 0 && ContinuesTerm(text[static_cast<std::size_t>(start - 1)]))
            --start;
        if (start < caret_.index)
            SelectTo(MUIPosition(caret_.object, start));
        return;
    }
    // At the start of a text or between the parts of a row: the structure just before.
    MUIPosition before = caret_;
    if (root_->Navigate(before, MUIDirection::Left, true) != MUINavigation::Moved ||
        before.object.Get() == caret_.object.Get())
        return;
    const MUISelection structure = root_->SelectionBetween(caret_, before);
    if (structure.start == structure.end)
        return;
    const KRMUIObject content = structure.Content();
    // The step went into a structure that ends where the caret stands: the caret is on that
    // structure's own node (after it) or on the row that holds it. A step that left the
    // structure the caret is in lands on that structure's node before it: the term lies
    // before the caret, never around it.
    const bool entered = before.object.Get() != structure.object.Get() && content.Get() != nullptr &&
                         HoldsNode(content, before.object.Get());
    const bool beside = caret_.object.Get() == structure.object.Get() ||
                        (structure.object->Kind() == MUIKind::Row && IsChildOf(structure.object, caret_.object.Get()));
    if (entered && beside && content->Kind() != MUIKind::String)
        SelectTo(before);
}

void MUIEditor::WrapDivide()
{
    SelectTermBeforeCaret();
    InsertFraction();
}

void MUIEditor::WrapSuperscript(bool wrap)
{
    const bool selected = selectionShown_;
    SelectTermBeforeCaret();
    // A name, a number or a bracket taken as the base reads as the base without brackets.
    if (!selected && selectionShown_)
    {
        const KRMUIObject base = selection_.Content();
        const int kind = base.Get() != nullptr ? base->Kind() : MUIKind::String;
        wrap = wrap && kind != MUIKind::String && kind != MUIKind::Parentheses;
    }
    InsertSuperscript(wrap);
}

void MUIEditor::WrapSubscript()
{
    SelectTermBeforeCaret();
    InsertSubscript();
}

// ---------------------------------------------------------------------------------------
// Conversion

bool MUIEditor::ParseExpression(SymExpression& expression, bool evaluate, bool normalise,
                                std::wstring* failure) const
{
    return root_.ParseExpression(expression, evaluate, normalise, failure);
}

bool MUIEditor::SelectionToExpression(SymExpression& expression) const
{
    if (!selectionShown_)
        return false;
    return selection_.Content().ParseExpression(expression, false, false);
}

bool MUIEditor::SelectionToMathML(std::wstring& text, const ExpressionOutputOptions& settings) const
{
    if (!selectionShown_)
        return false;
    const KRMUIObject part = selection_.Content();
    SymExpression expression;
    if (part.ParseExpression(expression, false, false))
    {
        if (expression.Object() == nullptr)
            return false;
        text = expression.Object()->ToMathML(true, true, settings);
        return true;
    }
    // A part that is no expression on its own (a lone operator, say) still copies as the
    // formula it shows.
    text = XmlElement(L"math", part->ToMathML());
    return true;
}
