#pragma once

// A row: children side by side, their axes on one line.

#include "engine/mathlayout/KRMUIObjectList.h"

#include "engine/core/FormulaCaret.h"

#include <string>
#include <vector>

class MUILinearObject : public MUIObject
{
public:
    MUILinearObject() = default;
    explicit MUILinearObject(const KRMUIObject& child);
    MUILinearObject(const KRMUIObject& first, const KRMUIObject& second);

    const KRMUIObjectList& Children() const { return children_; }
    // Adds a child last; a null handle adds a new empty text.
    void Add(const KRMUIObject& child);

    int Kind() const override { return MUIKind::Row; }
    // A row without children keeps its sizes (zero when new).
    void Measure(int level) override;
    void Place(int level, int x, int y) override;
    void Draw(int level, int x, int y) override;

    // The children's texts in order, except that an integral followed by a text starting
    // with "d" is written with that text's rest as its variable and the text is not written
    // again ("integrate(f,x,a,b)").
    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;

    // A row counts one position more than its children together; the count is cached and
    // recounted after a child was added and whenever the row is measured.
    int PositionCount() const override;
    void RecountPositions() const;
    // The caret moves through the children; at a child's edge it steps into the next child.
    // With deep false and the caret on the row itself, it steps over whole children.
    int Navigate(MUIPosition& position, int direction, bool deep) override;
    void LeaveChild(MUIPosition& position, int direction) override;
    bool Contains(const MUIPosition& position) const override;
    MUIPosition HitTest(int x, int y) override;
    void CaretPoint(int index, int& x, int& middleY) const override;
    // A selection that reaches into a child selects that child whole.
    MUISelection SelectionBetween(const MUIPosition& p, const MUIPosition& q) override;
    SymKRMUIObject MakeSymbolicTwin() const override;

    // A position on the row moves onto the child that holds its index (an index at or past
    // the children's total goes to the end of the last child); other positions, and every
    // position in a row without children, are left as they are.
    void ToChildPosition(MUIPosition& position) const;
    // A position on the child (which starts at row index `start`) becomes a row index; a
    // deeper position is left as it is.
    void ToRowPosition(MUIPosition& position, const MUIObject* child, int start) const;

    // Editing (engine/mathlayout/MUIEditing.cpp). Every result is a new row, or this one
    // unchanged; the children are shared, never changed.
    //
    // A new row holding the same children.
    KRMUIObject Copy() const;
    // A copy of this row followed by all of the other row's children.
    KRMUIObject AppendRow(const MUILinearObject& other) const;
    // The children joined in order with Concatenate: texts that meet merge and rows inside
    // are spliced in; a result of one child is that child. A row without children is left
    // as it is.
    KRMUIObject Flatten();
    KRMUIObject Prefix(int index) override;
    KRMUIObject Suffix(int index) override;
    KRMUIObject Append(const KRMUIObject& other) override;
    KRMUIObject Prepend(const KRMUIObject& other) override;
    // Typed text is never dropped: a row without children gains the text as its child.
    KRMUIObject AppendString(const KRMUIObject& text) override;
    KRMUIObject PrependString(const KRMUIObject& text) override;
    KRMUIObject Concatenate(const KRMUIObject& other) override;

private:
    // The children in order with the row index each starts at.
    struct Slot
    {
        KRMUIObject child;
        int start;
    };
    std::vector<Slot> Slots() const;

    KRMUIObjectList children_;
    mutable int positionCount_ = 1;
    mutable bool positionsDirty_ = true;
};
