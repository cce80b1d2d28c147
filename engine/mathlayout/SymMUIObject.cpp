#include "engine/mathlayout/SymMUIObject.h"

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
