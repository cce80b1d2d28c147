#include "engine/core/FormulaLayout.h"

#include <cstddef>
#include <string>

MUIFactory& RequiredMUIFactory(const char* what)
{
    MUIFactory* factory = GetMUIFactory();
    if (factory == nullptr)
        Unfinished(what);
    return *factory;
}

// ---------------------------------------------------------------------------------------
// KRMUIObject

KRMUIObject::KRMUIObject()
{
    if (MUIFactory* factory = GetMUIFactory())
        *this = factory->MakeString(std::wstring());
}

KRMUIObject::KRMUIObject(const std::wstring& text)
{
    *this = RequiredMUIFactory("the formula layout of a text (no layout factory registered)").MakeString(text);
}

bool KRMUIObject::IsEmpty() const
{
    return Get() == nullptr || Get()->IsEmpty();
}

// ---------------------------------------------------------------------------------------
// MUIObject: the base behaviour, which the layout classes override where they differ.

void MUIObject::Measure(int)
{
}

void MUIObject::Place(int, int, int)
{
}

void MUIObject::Draw(int, int, int)
{
}

bool MUIObject::GetText(std::wstring&) const
{
    return false;
}

std::wstring MUIObject::ToLinearText() const
{
    return std::wstring();
}

std::wstring MUIObject::ToMathML() const
{
    return std::wstring();
}

std::wstring MUIObject::ToTeX() const
{
    return std::wstring();
}

KRMUIObject MUIObject::Parenthesize()
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of parentheses (no layout factory registered)");
    std::wstring text;
    if (GetText(text))
        return factory.MakeString(L"(" + text + L")");
    return factory.MakeParentheses(KRMUIObject(this));
}

// The editing defaults, for nodes that are neither texts nor rows (the layout classes in
// engine/mathlayout override them). They build through the registered factory, so that the
// layouts of another factory join as they always did.

namespace {

MUIFactory& EditingFactory()
{
    return RequiredMUIFactory("the editing of a formula layout (no layout factory registered)");
}

KRMUIObject EmptyText()
{
    return EditingFactory().MakeString(std::wstring());
}

bool IsRow(const KRMUIObject& handle)
{
    return handle.Get() != nullptr && handle->Kind() == MUIKind::Row;
}

} // namespace

KRMUIObject MUIObject::Prefix(int index)
{
    return index > 0 ? KRMUIObject(this) : EmptyText();
}

KRMUIObject MUIObject::Suffix(int index)
{
    return index > 0 ? EmptyText() : KRMUIObject(this);
}

KRMUIObject MUIObject::Append(const KRMUIObject& other)
{
    if (IsRow(other))
        return other->Prepend(KRMUIObject(this));
    return EditingFactory().MakeRow({KRMUIObject(this), other});
}

KRMUIObject MUIObject::Prepend(const KRMUIObject& other)
{
    if (IsRow(other))
        return other->Append(KRMUIObject(this));
    return EditingFactory().MakeRow({other, KRMUIObject(this)});
}

KRMUIObject MUIObject::AppendString(const KRMUIObject& text)
{
    return Append(text);
}

KRMUIObject MUIObject::PrependString(const KRMUIObject& text)
{
    return Prepend(text);
}

// A row holding this node, joined with other by the row's rule: a row's children are spliced
// in after this node, anything else follows it.
KRMUIObject MUIObject::Concatenate(const KRMUIObject& other)
{
    if (other.IsEmpty())
        return KRMUIObject(this);
    std::wstring left;
    std::wstring right;
    if (GetText(left) && other->GetText(right))
        return EditingFactory().MakeString(left + right);
    return Append(other);
}

KRMUIObject ParenthesizedLayout(const KRMUIObject& layout)
{
    if (layout.Get() != nullptr)
        return layout->Parenthesize();
    return RequiredMUIFactory("the formula layout of parentheses (no layout factory registered)").MakeString(L"()");
}

KRMUIObject Concatenate(const KRMUIObject& left, const KRMUIObject& right)
{
    // The empty sides are settled here so that null handles pass without a factory.
    if (left.IsEmpty())
        return right;
    if (right.IsEmpty())
        return left;
    return left->Concatenate(right);
}

// ---------------------------------------------------------------------------------------
// MUICellGrid

namespace {
int NonNegativeInFormulaLayout(int count)
{
    return count < 0 ? 0 : count;
}
} // namespace

MUICellGrid::MUICellGrid(int rows, int columns)
    : rows_(NonNegativeInFormulaLayout(rows)), columns_(NonNegativeInFormulaLayout(columns)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_))
{
}

bool MUICellGrid::Set(int row, int column, const KRMUIObject& layout)
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return false;
    cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)] =
        layout;
    return true;
}

KRMUIObject MUICellGrid::Get(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return KRMUIObject(static_cast<MUIObject*>(nullptr));
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
}
