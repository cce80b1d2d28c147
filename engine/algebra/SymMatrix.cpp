#include "engine/algebra/SymMatrix.h"

#include "engine/core/Builders.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace
{
// The determinant of the minor made of the rows from firstRow on and the columns not in
// `removed`, expanded along its first row; each such minor is computed once per expansion.
class MinorExpansion
{
public:
    explicit MinorExpansion(const SymMatrix& m) : m_(m) {}

    SymScalar Determinant(int firstRow, std::uint64_t removed)
    {
        const int size = m_.Rows() - firstRow;
        std::vector<int> columns;
        for (int c = 0; c < m_.Columns(); ++c)
            if (!(removed >> c & 1))
                columns.push_back(c);
        auto column = [&](int i) { return i < static_cast<int>(columns.size()) ? columns[i] : m_.Columns(); };
        if (size == 1)
            return m_.Get(firstRow, column(0));
        if (size == 2)
        {
            SymScalar first = m_.Get(firstRow, column(0)) * m_.Get(firstRow + 1, column(1));
            SymScalar second = m_.Get(firstRow, column(1)) * m_.Get(firstRow + 1, column(0));
            return first - second;
        }
        auto known = memo_.find(removed);
        if (known != memo_.end())
            return known->second;
        SymScalar sum;
        for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        {
            SymScalar d = Determinant(firstRow + 1, removed | std::uint64_t{1} << columns[i]);
            SymScalar term = m_.Get(firstRow, columns[i]) * d;
            if (i % 2 == 1)
                term = -term;
            sum += term;
        }
        memo_.emplace(removed, sum);
        return sum;
    }

private:
    const SymMatrix& m_;
    // By the removed columns: the rows are the trailing ones, as many as columns remain.
    std::unordered_map<std::uint64_t, SymScalar> memo_;
};

// The expansion through minor views, for matrices too wide for the column sets.
SymScalar PlainDeterminant(const SymMatrix& m)
{
    const int n = m.Rows();
    if (n == 1)
        return m.Get(0, 0);
    if (n == 2)
        return m.Get(0, 0) * m.Get(1, 1) - m.Get(0, 1) * m.Get(1, 0);
    SymScalar sum;
    for (int i = 0; i < m.Columns(); ++i)
    {
        MinorMatrix minor(m, 0, i);
        SymScalar term = m.Get(0, i) * PlainDeterminant(minor);
        if (i % 2 == 1)
            term = -term;
        sum += term;
    }
    return sum;
}
} // namespace

SymMatrix::SymMatrix(int rows, int columns)
{
    SetSize(rows, columns);
}

void SymMatrix::SetSize(int rows, int columns)
{
    rows_ = std::max(rows, 0);
    columns_ = std::max(columns, 0);
}

SymScalar SymMatrix::Get(int row, int column) const
{
    SymScalar value;
    Get(value, row, column);
    return value;
}

SymScalar SymMatrix::Determinant() const
{
    if (rows_ < 1)
        return SymScalar();
    if (columns_ > 64)
        return PlainDeterminant(*this);
    MinorExpansion expansion(*this);
    return expansion.Determinant(0, 0);
}

void SymMatrix::SolveByCramer(const SymMatrix& b, DenseMatrix& x) const
{
    if (x.Rows() != columns_ || x.Columns() != b.Columns())
        x.Resize(columns_, b.Columns());
    for (int i = 0; i < b.Columns(); ++i)
        for (int j = 0; j < columns_; ++j)
            x.Set(j, i, ColumnReplacedMatrix(*this, j, b, i).Determinant());
}

DenseMatrix::DenseMatrix(int rows, int columns)
    : SymMatrix(rows, columns), cells_(static_cast<std::size_t>(Rows()) * static_cast<std::size_t>(Columns()))
{
}

void DenseMatrix::Resize(int rows, int columns)
{
    SetSize(rows, columns);
    cells_.assign(static_cast<std::size_t>(Rows()) * static_cast<std::size_t>(Columns()), SymScalar());
}

void DenseMatrix::Get(SymScalar& value, int row, int column) const
{
    value = Contains(row, column) ? cells_[static_cast<std::size_t>(column + row * Columns())] : SymScalar();
}

void DenseMatrix::Set(int row, int column, const SymScalar& value)
{
    if (Contains(row, column))
        cells_[static_cast<std::size_t>(column + row * Columns())] = value;
}

void DenseMatrix::MultiplyBy(const SymScalar& s)
{
    for (int i = 0; i < Rows(); ++i)
        for (int j = 0; j < Columns(); ++j)
            Set(i, j, s * Get(i, j));
}

MinorMatrix::MinorMatrix(const SymMatrix& base, int row, int column)
    : SymMatrix(base.Rows() - 1, base.Columns() - 1), base_(base), row_(row), column_(column)
{
}

void MinorMatrix::Get(SymScalar& value, int row, int column) const
{
    if (!Contains(row, column))
    {
        value = SymScalar();
        return;
    }
    base_.Get(value, row + (row >= row_ ? 1 : 0), column + (column >= column_ ? 1 : 0));
}

ColumnReplacedMatrix::ColumnReplacedMatrix(const SymMatrix& base, int column, const SymMatrix& source,
                                           int sourceColumn)
    : SymMatrix(base.Rows(), base.Columns()), base_(base), column_(column), source_(source),
      sourceColumn_(sourceColumn)
{
}

void ColumnReplacedMatrix::Get(SymScalar& value, int row, int column) const
{
    if (column == column_)
        source_.Get(value, row, sourceColumn_);
    else
        base_.Get(value, row, column);
}
