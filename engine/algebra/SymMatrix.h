#pragma once

// Small matrices of symbolic scalars with an exact determinant and Cramer's rule, with no
// division anywhere: the caller divides by the determinant when it needs to. A minor or a
// matrix with one column replaced is a view of another matrix (not owned, which must outlive
// the view), so expanding a determinant by minors copies no cells.
//
// The determinant expands along row 0 recursively (m00·det M00 − m01·det M01 + ...), 2 × 2
// minors as the product of the diagonal minus the product of the anti-diagonal. The n!
// products of the plain expansion are shared: every minor of the expansion is the trailing
// rows without a set of columns, and each such minor is expanded once and its determinant
// node shared wherever it recurs, so an n × n determinant costs n·2^(n-1) products and the
// expression is a graph of that size. The builders' short-cuts apply (a zero factor gives
// 0, a zero term drops out), so a zero row gives the number 0.
//
// A cell outside the matrix reads as the integer 0. The matrices used are square; the
// determinant of a matrix that is not follows the same expansion over those zero cells.

#include "engine/core/SymScalar.h"

#include <vector>

class DenseMatrix;

class SymMatrix
{
public:
    SymMatrix(int rows, int columns);
    SymMatrix(const SymMatrix&) = delete;
    SymMatrix& operator=(const SymMatrix&) = delete;
    virtual ~SymMatrix() = default;

    // The cell (a copy sharing the node).
    virtual void Get(SymScalar& value, int row, int column) const = 0;
    SymScalar Get(int row, int column) const;
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    SymScalar Determinant() const;
    // For this square matrix A and b with as many rows: x (made A's columns × b's columns
    // when it is not) gets x(j, i) = det of A with column j replaced by b's column i. These are
    // the numerators of Cramer's rule; the solution is x / det A.
    void SolveByCramer(const SymMatrix& b, DenseMatrix& x) const;

protected:
    void SetSize(int rows, int columns);
    bool Contains(int row, int column) const
    {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }

private:
    int rows_ = 0;
    int columns_ = 0;
};

class DenseMatrix : public SymMatrix
{
public:
    // Every cell the integer 0. Negative sizes are taken as 0.
    DenseMatrix(int rows, int columns);

    void Get(SymScalar& value, int row, int column) const override;
    using SymMatrix::Get;
    // rows × columns cells, every one the integer 0.
    void Resize(int rows, int columns);
    // A cell outside the matrix is ignored.
    void Set(int row, int column, const SymScalar& value);
    // Every cell := s × cell, row by row.
    void MultiplyBy(const SymScalar& s);

private:
    std::vector<SymScalar> cells_;
};

// The base without one row and one column.
class MinorMatrix : public SymMatrix
{
public:
    MinorMatrix(const SymMatrix& base, int row, int column);

    void Get(SymScalar& value, int row, int column) const override;
    using SymMatrix::Get;

private:
    const SymMatrix& base_;
    int row_;
    int column_;
};

// The base with its column k taken from the source's column s.
class ColumnReplacedMatrix : public SymMatrix
{
public:
    ColumnReplacedMatrix(const SymMatrix& base, int column, const SymMatrix& source, int sourceColumn);

    void Get(SymScalar& value, int row, int column) const override;
    using SymMatrix::Get;

private:
    const SymMatrix& base_;
    int column_;
    const SymMatrix& source_;
    int sourceColumn_;
};
