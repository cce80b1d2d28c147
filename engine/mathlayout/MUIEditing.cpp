// The cutting and joining operations of the layout tree, and the edits on one node.
//
// An edit never changes a node in place: the editor's undo history and the symbolic twins may
// hold the old tree, so every edit builds new nodes from parts of the old ones and shares the
// parts it did not change.

#include "engine/mathlayout/MUIEditing.h"

#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIParentheses.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISummation.h"
#include "engine/mathlayout/MUISuperscript.h"

#include <algorithm>
#include <string>

namespace {

// A handle on a node that some handle already holds.
KRMUIObject Self(MUIObject* node)
{
    return KRMUIObject(node);
}

// The handle's node, or a new empty text in place of a null handle.
KRMUIObject Held(const KRMUIObject& handle)
{
    if (handle.Get() != nullptr)
        return handle;
    return RequiredMUIFactory("the editing of a formula layout (no layout factory registered)").MakeString(std::wstring());
}

bool IsRow(const KRMUIObject& handle)
{
    return handle.Get() != nullptr && handle->Kind() == MUIKind::Row;
}

bool IsString(const KRMUIObject& handle)
{
    return handle.Get() != nullptr && handle->Kind() == MUIKind::String;
}

const MUILinearObject& AsRow(const KRMUIObject& handle)
{
    return static_cast<const MUILinearObject&>(*handle);
}

const std::wstring& TextOf(const KRMUIObject& handle)
{
    return static_cast<const MUIString&>(*handle).Text();
}

// The children of a row with the caret index each starts at.
struct RowSlot
{
    KRMUIObject child;
    int start;
    int count;
};

std::vector<RowSlot> RowSlots(const MUILinearObject& row)
{
    std::vector<RowSlot> slots;
    int start = 0;
    KRMUIObjectListIterator walk(row.Children());
    for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
    {
        const int count = (*child)->PositionCount();
        slots.push_back(RowSlot{*child, start, count});
        start += count;
    }
    return slots;
}

// The caret indices a node takes up once it stands in a row. A row's own count has one more
// (its end), which is not a place inside it: a row that is put into another row, or whose last
// positions are cut, occupies only its children's positions.
int OccupiedPositions(const KRMUIObject& node)
{
    const int count = node->PositionCount();
    return IsRow(node) ? count - 1 : count;
}

std::vector<KRMUIObject> ChildrenOf(const MUILinearObject& row)
{
    std::vector<KRMUIObject> children;
    KRMUIObjectListIterator walk(row.Children());
    for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
        children.push_back(*child);
    return children;
}

KRMUIObject NewRow(const std::vector<KRMUIObject>& children)
{
    auto* row = new MUILinearObject();
    KRMUIObject held(row);
    for (const KRMUIObject& child : children)
        row->Add(child);
    return held;
}

} // namespace

// ---------------------------------------------------------------------------------------
// MUIString

KRMUIObject MUIString::Prefix(int index)
{
    if (index <= 0)
        return MakeEmpty();
    if (index < static_cast<int>(text_.size()))
        return KRMUIObject(new MUIString(text_.substr(0, static_cast<std::size_t>(index))));
    return Self(this);
}

KRMUIObject MUIString::Suffix(int index)
{
    if (index <= 0)
        return Self(this);
    const std::size_t from = std::min(static_cast<std::size_t>(index), text_.size());
    return KRMUIObject(new MUIString(text_.substr(from)));
}

KRMUIObject MUIString::AppendString(const KRMUIObject& text)
{
    if (!IsString(text))
        return MUIObject::AppendString(text);
    return KRMUIObject(new MUIString(text_ + TextOf(text)));
}

KRMUIObject MUIString::PrependString(const KRMUIObject& text)
{
    if (!IsString(text))
        return MUIObject::PrependString(text);
    return KRMUIObject(new MUIString(TextOf(text) + text_));
}

KRMUIObject MUIString::Concatenate(const KRMUIObject& other)
{
    if (IsEmpty())
        return Held(other);
    if (other.IsEmpty())
        return Self(this);
    if (IsString(other))
        return AppendString(other);
    // Into a row the text goes first, merging with a text there, so that texts which meet
    // always become one.
    if (IsRow(other))
        return other->PrependString(Self(this));
    return NewRow({Self(this)})->Concatenate(other);
}

// ---------------------------------------------------------------------------------------
// MUILinearObject

KRMUIObject MUILinearObject::Copy() const
{
    return NewRow(ChildrenOf(*this));
}

KRMUIObject MUILinearObject::AppendRow(const MUILinearObject& other) const
{
    std::vector<KRMUIObject> children = ChildrenOf(*this);
    for (const KRMUIObject& child : ChildrenOf(other))
    {
        // Two texts that meet at the seam become one.
        if (!children.empty() && IsString(children.back()) && IsString(child))
            children.back() = children.back()->AppendString(child);
        else
            children.push_back(child);
    }
    return NewRow(children);
}

KRMUIObject MUILinearObject::Flatten()
{
    if (children_.Count() == 0)
        return Self(this);
    KRMUIObject result = MUIString::MakeEmpty();
    for (const KRMUIObject& child : ChildrenOf(*this))
        result = result.Concatenate(child);
    if (IsRow(result) && AsRow(result).Children().Count() == 1)
        return ChildrenOf(AsRow(result)).front();
    return result;
}

KRMUIObject MUILinearObject::Prefix(int index)
{
    if (index <= 0)
        return MUIString::MakeEmpty();
    if (index >= PositionCount())
        return Self(this);
    KRMUIObject result = MUIString::MakeEmpty();
    for (const RowSlot& slot : RowSlots(*this))
    {
        if (slot.start + slot.count <= index)
        {
            result = result.Concatenate(slot.child);
            continue;
        }
        result = result.Concatenate(slot.child->Prefix(index - slot.start));
        break;
    }
    return result;
}

KRMUIObject MUILinearObject::Suffix(int index)
{
    if (index <= 0)
        return Self(this);
    KRMUIObject result = MUIString::MakeEmpty();
    for (const RowSlot& slot : RowSlots(*this))
    {
        if (slot.start + slot.count <= index)
            continue;
        if (slot.start < index)
            result = result.Concatenate(slot.child->Suffix(index - slot.start));
        else
            result = result.Concatenate(slot.child);
    }
    return result;
}

KRMUIObject MUILinearObject::Append(const KRMUIObject& other)
{
    std::vector<KRMUIObject> children = ChildrenOf(*this);
    children.push_back(Held(other));
    return NewRow(children);
}

KRMUIObject MUILinearObject::Prepend(const KRMUIObject& other)
{
    std::vector<KRMUIObject> children = ChildrenOf(*this);
    children.insert(children.begin(), Held(other));
    return NewRow(children);
}

KRMUIObject MUILinearObject::AppendString(const KRMUIObject& text)
{
    std::vector<KRMUIObject> children = ChildrenOf(*this);
    if (!children.empty() && IsString(children.back()))
        children.back() = children.back()->AppendString(text);
    else
        children.push_back(Held(text));
    return NewRow(children);
}

KRMUIObject MUILinearObject::PrependString(const KRMUIObject& text)
{
    std::vector<KRMUIObject> children = ChildrenOf(*this);
    if (!children.empty() && IsString(children.front()))
        children.front() = children.front()->PrependString(text);
    else
        children.insert(children.begin(), Held(text));
    return NewRow(children);
}

KRMUIObject MUILinearObject::Concatenate(const KRMUIObject& other)
{
    if (other.IsEmpty())
        return Self(this);
    if (IsString(other))
        return AppendString(other);
    if (IsRow(other))
        return AppendRow(AsRow(other));
    return Append(other);
}

// ---------------------------------------------------------------------------------------
// KRMUIObject: the edits on one node.

KRMUIObject KRMUIObject::Concatenate(const KRMUIObject& other) const
{
    return Held(*this)->Concatenate(other);
}

void KRMUIObject::Append(const KRMUIObject& other)
{
    *this = Concatenate(other);
}

KRMUIObject KRMUIObject::SubRange(int start, int end) const
{
    return Held(*this)->Suffix(start)->Prefix(end - start);
}

KRMUIObject KRMUIObject::LastPart(int n) const
{
    const KRMUIObject node = Held(*this);
    return node->Suffix(OccupiedPositions(node) - n);
}

KRMUIObject KRMUIObject::DeleteRange(int start, int end, MUIPosition& caret) const
{
    const KRMUIObject node = Held(*this);
    const int n = node->PositionCount();
    KRMUIObject result;
    if (start != 0)
    {
        result = node->Prefix(start);
        if (end < n)
            result = result.Concatenate(node->Suffix(end));
        caret = MUIPosition(result, start);
        return result;
    }
    result = end == n ? MUIString::MakeEmpty() : node->Suffix(end);
    caret = MUIPosition(result, 0);
    return result;
}

KRMUIObject KRMUIObject::InsertAt(int index, const KRMUIObject& object, MUIPosition& caret) const
{
    const KRMUIObject node = Held(*this);
    const KRMUIObject inserted = Held(object);
    const int n = node->PositionCount();
    const int m = OccupiedPositions(inserted);
    KRMUIObject result;
    if (index == 0)
    {
        result = inserted.Concatenate(node);
        caret = MUIPosition(result, m);
    }
    else if (index == n)
    {
        result = node.Concatenate(inserted);
        caret = MUIPosition(result, n + m);
    }
    else
    {
        result = node->Prefix(index).Concatenate(inserted).Concatenate(node->Suffix(index));
        caret = MUIPosition(result, index + m);
    }
    return result;
}

// ---------------------------------------------------------------------------------------
// The walks.

namespace {

// Each child handed to the walk through a copy of its handle; true when one was replaced.
bool VisitAll(std::vector<KRMUIObject>& children, MUIFunctional& functional)
{
    bool changed = false;
    for (KRMUIObject& child : children)
    {
        const MUIObject* before = child.Get();
        functional.Visit(&child);
        changed = changed || child.Get() != before;
    }
    return changed;
}

template <class Unary>
KRMUIObject VisitUnary(MUIObject* node, MUIFunctional& functional)
{
    std::vector<KRMUIObject> children{static_cast<Unary*>(node)->Child()};
    if (!VisitAll(children, functional))
        return Self(node);
    return KRMUIObject(new Unary(children[0]));
}

template <class Binary>
KRMUIObject VisitBinary(MUIObject* node, MUIFunctional& functional)
{
    auto* binary = static_cast<Binary*>(node);
    std::vector<KRMUIObject> children{binary->First(), binary->Second()};
    if (!VisitAll(children, functional))
        return Self(node);
    return KRMUIObject(new Binary(children[0], children[1]));
}

template <class Ternary>
KRMUIObject VisitTernary(MUIObject* node, MUIFunctional& functional)
{
    auto* ternary = static_cast<Ternary*>(node);
    std::vector<KRMUIObject> children{ternary->First(), ternary->Second(), ternary->Third()};
    if (!VisitAll(children, functional))
        return Self(node);
    return KRMUIObject(new Ternary(children[0], children[1], children[2]));
}

KRMUIObject VisitArray(MUIArray* array, MUIFunctional& functional)
{
    std::vector<KRMUIObject> cells;
    for (int r = 0; r < array->Rows(); ++r)
        for (int c = 0; c < array->Columns(); ++c)
            cells.push_back(array->Cell(r, c));
    if (!VisitAll(cells, functional))
        return Self(array);
    auto* copy = new MUIArray(array->Rows(), array->Columns());
    KRMUIObject held(copy);
    std::size_t i = 0;
    for (int r = 0; r < array->Rows(); ++r)
        for (int c = 0; c < array->Columns(); ++c)
            copy->SetCell(r, c, cells[i++]);
    return held;
}

} // namespace

KRMUIObject MUIObject::VisitChildren(MUIFunctional& functional)
{
    switch (Kind())
    {
    case MUIKind::Sqrt:
        return VisitUnary<MUISqrt>(this, functional);
    case MUIKind::Parentheses:
        return VisitUnary<MUIParentheses>(this, functional);
    case MUIKind::Abs:
        return VisitUnary<MUIAbs>(this, functional);
    case MUIKind::Piecewise:
        return VisitUnary<MUIPiecewise>(this, functional);
    case MUIKind::Divide:
        return VisitBinary<MUIDivide>(this, functional);
    case MUIKind::Superscript:
        return VisitBinary<MUISuperscript>(this, functional);
    case MUIKind::Subscript:
        return VisitBinary<MUISubscript>(this, functional);
    case MUIKind::Summation:
        return VisitTernary<MUISummation>(this, functional);
    case MUIKind::Integration:
        return VisitTernary<MUIIntegration>(this, functional);
    case MUIKind::Array:
        return VisitArray(static_cast<MUIArray*>(this), functional);
    case MUIKind::Row:
    {
        std::vector<KRMUIObject> children = ChildrenOf(static_cast<const MUILinearObject&>(*this));
        if (!VisitAll(children, functional))
            return Self(this);
        return NewRow(children);
    }
    default:
        // A text has no children; a node of another kind is not entered.
        return Self(this);
    }
}

void RecurseFirstMUIFunctional::Visit(KRMUIObject* handle)
{
    if (handle->Get() == nullptr)
        return;
    *handle = (*handle)->VisitChildren(*this);
    Apply(handle);
}

void InsertObjectFunctional::Apply(KRMUIObject* handle)
{
    if (caret_.IsOn(handle->Get()))
        *handle = handle->InsertAt(caret_.index, object_, caret_);
}

void DeleteSelectionFunctional::Apply(KRMUIObject* handle)
{
    if (selection_.object.Get() == handle->Get())
        *handle = handle->DeleteRange(selection_.start, selection_.end, caret_);
}

void FlattenLinearMathObjectsFunctional::Apply(KRMUIObject* handle)
{
    if (IsRow(*handle))
        *handle = static_cast<MUILinearObject&>(**handle).Flatten();
}

void CursorInTypeFunctional::Visit(KRMUIObject* handle)
{
    if (handle->Get() == nullptr || found_.Get() != nullptr)
        return;
    if ((*handle)->Kind() != kind_)
    {
        (*handle)->VisitChildren(*this);
        return;
    }
    if ((*handle)->Contains(position_))
        found_ = *handle;
}

KRMUIObject KRMUIObject::InsertObject(const KRMUIObject& object, MUIPosition& caret)
{
    InsertObjectFunctional insert(caret, object);
    insert.Visit(this);
    return *this;
}

KRMUIObject KRMUIObject::DeleteSelection(const MUISelection& selection, MUIPosition& caret)
{
    // The walk compares against the selection while the caret may be the same object.
    const MUISelection range = selection;
    DeleteSelectionFunctional remove(range, caret);
    remove.Visit(this);
    return *this;
}
