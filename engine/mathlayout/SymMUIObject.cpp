#include "engine/mathlayout/SymMUIObject.h"

#include "engine/core/Builders.h"

#include <utility>

namespace {

SymKRMUIObject OrEmpty(const SymKRMUIObject& given)
{
    return given ? given : SymMUIString::MakeEmpty();
}

int NonNegativeInSymMUIObject(int count)
{
    return count < 0 ? 0 : count;
}

} // namespace

SymKRMUIObjectList::~SymKRMUIObjectList()
{
    ReleaseCursor();
    DeleteAll();
}

void SymKRMUIObjectList::Append(const SymKRMUIObject& object)
{
    KRList::Append(new SymKRMUIObject(OrEmpty(object)));
}

void SymKRMUIObjectList::Prepend(const SymKRMUIObject& object)
{
    KRList::Prepend(new SymKRMUIObject(OrEmpty(object)));
}

std::vector<SymKRMUIObject> SymKRMUIObjectList::Elements() const
{
    std::vector<SymKRMUIObject> elements;
    KRListIterator walk(*this);
    for (void* element = walk.First(); element != nullptr; element = walk.Next())
        elements.push_back(*static_cast<SymKRMUIObject*>(element));
    return elements;
}

void SymKRMUIObjectList::DeleteAll()
{
    while (!IsEmpty())
        delete static_cast<SymKRMUIObject*>(RemoveFirst());
}

SymMUIString::SymMUIString(std::wstring text) : text_(std::move(text))
{
}

SymKRMUIObject SymMUIString::MakeEmpty()
{
    return SymKRMUIObject(new SymMUIString());
}

SymMUIUnaryObject::SymMUIUnaryObject(const SymKRMUIObject& child) : child_(OrEmpty(child))
{
}

SymMUIBinaryObject::SymMUIBinaryObject(const SymKRMUIObject& first, const SymKRMUIObject& second)
    : first_(OrEmpty(first)), second_(OrEmpty(second))
{
}

SymMUITernaryObject::SymMUITernaryObject(const SymKRMUIObject& first, const SymKRMUIObject& second,
                                         const SymKRMUIObject& third)
    : first_(OrEmpty(first)), second_(OrEmpty(second)), third_(OrEmpty(third))
{
}

void SymMUILinearObject::Add(const SymKRMUIObject& child)
{
    children_.Append(child);
    positionCountStale_ = true;
}

void SymMUILinearObject::PrependObject(const SymKRMUIObject& child)
{
    children_.Prepend(child);
    positionCountStale_ = true;
}

int SymMUILinearObject::PositionCount()
{
    return positionCountStale_ ? CountPositions() : positionCount_;
}

int SymMUILinearObject::CountPositions()
{
    int count = 1;
    SymKRMUIObjectListIterator walk(children_);
    for (SymMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
        count += child->PositionCount();
    positionCount_ = count;
    positionCountStale_ = false;
    return positionCount_;
}

SymKRMUIObject SymMUILinearObject::CopyRow() const
{
    auto* row = new SymMUILinearObject();
    SymKRMUIObject handle(row);
    for (const SymKRMUIObject& child : children_.Elements())
        row->Add(child);
    return handle;
}

SymKRMUIObject SymMUILinearObject::Append(const SymKRMUIObject& other) const
{
    SymKRMUIObject copy = CopyRow();
    static_cast<SymMUILinearObject*>(copy.Get())->Add(other);
    return copy;
}

SymKRMUIObject SymMUILinearObject::Prepend(const SymKRMUIObject& other) const
{
    SymKRMUIObject copy = CopyRow();
    static_cast<SymMUILinearObject*>(copy.Get())->PrependObject(other);
    return copy;
}

SymMUIArray::SymMUIArray(int rows, int columns) : rows_(NonNegativeInSymMUIObject(rows)), columns_(NonNegativeInSymMUIObject(columns))
{
    const std::size_t count = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_);
    cells_.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        cells_.push_back(SymMUIString::MakeEmpty());
}

SymKRMUIObject SymMUIArray::Cell(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return SymKRMUIObject();
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
}

bool SymMUIArray::SetCell(int row, int column, const SymKRMUIObject& twin)
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return false;
    cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)] =
        OrEmpty(twin);
    return true;
}

SymScalar RightEdge(const SymMUIBox& box)
{
    return box.dx + box.width;
}

SymScalar BottomEdge(const SymMUIBox& box)
{
    return box.dy + box.height;
}

void SymRowAligner::Align(SymMUIBox& first, SymMUIBox& second, SymMUIBox& out) const
{
    second.dx = RightEdge(first) + Spacing();
    out.dx = SymScalar(0);
    out.width = (first.width + second.width) + Spacing();
}

void SymColumnAligner::Align(SymMUIBox& first, SymMUIBox& second, SymMUIBox& out) const
{
    second.dy = BottomEdge(first) + Spacing();
    out.dy = SymScalar(0);
    out.height = (first.height + second.height) + Spacing();
    out.axis = first.height + Spacing() / SymScalar(2);
}

void SymSuperscriptAligner::Align(SymMUIBox& base, SymMUIBox& script, SymMUIBox& out) const
{
    const SymScalar raised = script.height - Spacing();
    script.dy = SymScalar(0);
    base.dy = raised;
    out.dy = SymScalar(0);
    out.height = base.height + raised;
    out.axis = base.axis + raised;
}

void SymSubscriptAligner::Align(SymMUIBox& base, SymMUIBox& script, SymMUIBox& out) const
{
    script.dy = base.height - Spacing();
    base.dy = SymScalar(0);
    out.dy = SymScalar(0);
    out.axis = base.axis;
    out.height = (base.height + script.height) - Spacing();
}
