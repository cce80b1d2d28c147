#pragma once

// A matrix of cells, rows by columns, stored row by row. The cells of a row share an axis,
// rows stack with the display's row gap, cells sit at the left edge of their column, and the
// array's axis is its first row's.

#include "engine/core/FormulaCaret.h"

#include <string>
#include <vector>

class MUIArray : public MUIObject
{
public:
    // Negative counts are taken as 0. Every cell starts as a new empty text.
    MUIArray(int rows, int columns);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    // The cell's handle; a null handle (which reads as an empty text) outside the array.
    KRMUIObject Cell(int row, int column) const;
    // Stores the layout in the cell (a null handle stores a new empty text); a cell outside
    // the array is refused (false, nothing stored).
    bool SetCell(int row, int column, const KRMUIObject& layout);
    // A new grid of the given size: cells whose row and column fit keep their place, the
    // others are dropped, and new cells are empty texts.
    void Resize(int rows, int columns);
    // The piecewise brace grows by one row of conditions this way: for a bracket node
    // (parentheses, absolute value, piecewise brace) whose content is an array, a new bracket
    // node of the same class around a new array with one more row of empty cells, the old
    // cells shared in their places. Any other node is given back as it is. Neither the node
    // nor its array changes, since another tree may hold them.
    static KRMUIObject AddRowToChild(const KRMUIObject& bracket);
    // A new array with one more row of empty cells, this array's cells shared in their places.
    KRMUIObject WithRowAdded() const;

    int Kind() const override { return MUIKind::Array; }
    // An array without cells has no size.
    void Measure(int level) override;
    void Place(int level, int x, int y) override;
    void Draw(int level, int x, int y) override;

    // One column: the non-empty cell texts joined by ","; a cell whose text has "|" as its
    // second character ends the text before it. More columns: each row "{a,b}" with the
    // non-empty cells, rows joined by ","; a row of empty cells is left out.
    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;

    // The caret moves from cell to cell, row by row; up in the first row and down in the
    // last it stays where it is (NotHere).
    int Navigate(MUIPosition& position, int direction, bool deep) override;
    void LeaveChild(MUIPosition& position, int direction) override;
    bool Contains(const MUIPosition& position) const override;
    MUIPosition HitTest(int x, int y) override;
    MUISelection SelectionBetween(const MUIPosition& p, const MUIPosition& q) override;
    SymKRMUIObject MakeSymbolicTwin() const override;

    // The row and column of the cell that contains the position; false when none does.
    bool FindCell(const MUIPosition& position, int& row, int& column) const;

private:
    std::size_t Index(int row, int column) const;
    std::wstring SingleColumnText() const;
    std::wstring RowsText() const;

    int rows_;
    int columns_;
    std::vector<KRMUIObject> cells_;
};
