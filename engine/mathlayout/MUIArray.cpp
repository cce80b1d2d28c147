#include "engine/mathlayout/MUIArray.h"

#include "engine/mathlayout/MUIAligner.h"
#include "engine/mathlayout/MUIParentheses.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MathDisplaySystem.h"

#include <algorithm>

namespace {
int NonNegativeInMUIArray(int count)
{
    return count < 0 ? 0 : count;
}

std::vector<KRMUIObject> EmptyCells(int rows, int columns)
{
    std::vector<KRMUIObject> cells;
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        cells.push_back(MUIString::MakeEmpty());
    return cells;
}
} // namespace

MUIArray::MUIArray(int rows, int columns)
    : rows_(NonNegativeInMUIArray(rows)), columns_(NonNegativeInMUIArray(columns)), cells_(EmptyCells(rows_, columns_))
{
}

std::size_t MUIArray::Index(int row, int column) const
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
}

KRMUIObject MUIArray::Cell(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return KRMUIObject(static_cast<MUIObject*>(nullptr));
    return cells_[Index(row, column)];
}

bool MUIArray::SetCell(int row, int column, const KRMUIObject& layout)
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return false;
    cells_[Index(row, column)] = MUIString::OrEmpty(layout);
    return true;
}

void MUIArray::Resize(int rows, int columns)
{
    rows = NonNegativeInMUIArray(rows);
    columns = NonNegativeInMUIArray(columns);
    std::vector<KRMUIObject> cells = EmptyCells(rows, columns);
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(columns, columns_); ++c)
            cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)] =
                cells_[Index(r, c)];
    cells_ = std::move(cells);
    rows_ = rows;
    columns_ = columns;
}

KRMUIObject MUIArray::AddRowToChild(const KRMUIObject& bracket)
{
    if (bracket.Get() == nullptr)
        return bracket;
    const int kind = bracket->Kind();
    if (kind != MUIKind::Parentheses && kind != MUIKind::Abs && kind != MUIKind::Piecewise)
        return bracket;
    const KRMUIObject& content = static_cast<const MUIParentheses&>(*bracket).Child();
    if (content->Kind() != MUIKind::Array)
        return bracket;
    const KRMUIObject held = static_cast<const MUIArray&>(*content).WithRowAdded();
    if (kind == MUIKind::Piecewise)
        return KRMUIObject(new MUIPiecewise(held));
    if (kind == MUIKind::Abs)
        return KRMUIObject(new MUIAbs(held));
    return KRMUIObject(new MUIParentheses(held));
}

KRMUIObject MUIArray::WithRowAdded() const
{
    auto* grown = new MUIArray(rows_ + 1, columns_);
    const KRMUIObject held(grown);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            grown->SetCell(r, c, Cell(r, c));
    return held;
}

void MUIArray::Measure(int level)
{
    box_.dx = 0;
    box_.dy = 0;
    if (rows_ == 0 || columns_ == 0)
    {
        // The stacking below would leave a negative height for no rows.
        box_.width = 0;
        box_.height = 0;
        box_.axis = 0;
        return;
    }
    for (KRMUIObject& cell : cells_)
        cell->Measure(level);
    MathDisplaySystem& display = RequiredMathDisplay();
    const int rowGap = display.ArrayRowGap(level);
    int y = 0;
    for (int r = 0; r < rows_; ++r)
    {
        MUIBox row = cells_[Index(r, 0)]->Box();
        for (int c = 1; c < columns_; ++c)
            AlignAxes(row, cells_[Index(r, c)]->Box(), row);
        int b = cells_[Index(r, 0)]->Box().dy;
        for (int c = 1; c < columns_; ++c)
            b = std::min(b, cells_[Index(r, c)]->Box().dy);
        for (int c = 0; c < columns_; ++c)
            cells_[Index(r, c)]->Box().dy += y - b;
        row.axis -= b;
        row.height -= b;
        y += row.height + rowGap;
        if (r == 0)
            box_.axis = row.axis;
    }
    box_.height = y - rowGap;

    const int columnGap = display.ArrayColumnGap(level);
    auto widest = [this](int column) {
        int width = 0;
        for (int r = 0; r < rows_; ++r)
            width = std::max(width, cells_[Index(r, column)]->Box().width);
        return width;
    };
    int x = widest(0) + columnGap;
    for (int c = 1; c < columns_; ++c)
    {
        for (int r = 0; r < rows_; ++r)
            cells_[Index(r, c)]->Box().dx += x;
        x += widest(c) + columnGap;
    }
    box_.width = x - columnGap;
}

void MUIArray::Place(int level, int x, int y)
{
    box_.x = x + box_.dx;
    box_.y = y + box_.dy;
    level_ = level;
    for (KRMUIObject& cell : cells_)
        cell->Place(level, box_.x, box_.y);
}

void MUIArray::Draw(int level, int x, int y)
{
    const int left = x + box_.dx;
    const int top = y + box_.dy;
    for (KRMUIObject& cell : cells_)
        cell->Draw(level, left, top);
    box_.x = left;
    box_.y = top;
}

std::wstring MUIArray::SingleColumnText() const
{
    std::wstring text;
    bool written = false;
    for (const KRMUIObject& cell : cells_)
    {
        const std::wstring cellText = cell->ToLinearText();
        if (cellText.size() > 1 && cellText[1] == L'|')
            break;
        if (cellText.empty())
            continue;
        // Commas only between written cells: an empty first cell leaves no leading comma.
        if (written)
            text += L",";
        text += cellText;
        written = true;
    }
    return text;
}

std::wstring MUIArray::RowsText() const
{
    std::wstring text;
    bool written = false;
    for (int r = 0; r < rows_; ++r)
    {
        std::wstring row;
        bool any = false;
        for (int c = 0; c < columns_; ++c)
        {
            const std::wstring cellText = cells_[Index(r, c)]->ToLinearText();
            if (cellText.empty())
                continue;
            if (c > 0)
                row += L",";
            row += cellText;
            any = true;
        }
        if (!any)
            continue;
        if (written)
            text += L",";
        text += L"{" + row + L"}";
        written = true;
    }
    return text;
}

std::wstring MUIArray::ToLinearText() const
{
    return columns_ > 1 ? RowsText() : SingleColumnText();
}

std::wstring MUIArray::ToMathML() const
{
    std::wstring markup = L"<mtable>";
    for (int r = 0; r < rows_; ++r)
    {
        markup += L"<mtr>";
        for (int c = 0; c < columns_; ++c)
            markup += L"<mtd>" + cells_[Index(r, c)]->ToMathML() + L"</mtd>";
        markup += L"</mtr>";
    }
    return markup + L"</mtable>";
}

std::wstring MUIArray::ToTeX() const
{
    std::wstring tex = L"\\begin{array}{" + std::wstring(static_cast<std::size_t>(columns_), L'l') + L"}";
    for (int r = 0; r < rows_; ++r)
    {
        if (r > 0)
            tex += L"\\\\";
        for (int c = 0; c < columns_; ++c)
        {
            if (c > 0)
                tex += L" & ";
            tex += cells_[Index(r, c)]->ToTeX();
        }
    }
    return tex + L"\\end{array}";
}
