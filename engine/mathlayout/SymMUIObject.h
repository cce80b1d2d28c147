#pragma once

// The symbolic twins of the formula layout: one class per layout class, with the same bases
// and the same children, whose sizes and offsets are expressions instead of pixels. A program
// writer that emits a stand-alone application hands them to the emitted program, which lays
// the formula out with the fonts it finds when it runs. MUIObject::MakeSymbolicTwin builds
// them; the writers measure them and emit their code.
//
// Everything starts at 0: the count, the level and every expression of every box. A twin
// holds its children through counted handles and never a null child (a child not given is a
// new empty text twin), as the layout classes do. Destroying a twin releases every child
// handle and every expression of its boxes.

#include "engine/core/FormulaLayout.h"
#include "engine/core/KRList.h"
#include "engine/core/RefCount.h"
#include "engine/core/SymScalar.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The geometry of a twin, field for field that of MUIBox, as expressions.
struct SymMUIBox
{
    SymScalar dx;
    SymScalar dy;
    SymScalar x;
    SymScalar y;
    SymScalar height;
    SymScalar width;
    SymScalar axis;
};

// Base of the twins, shared through SymKRMUIObject. The share count is a signed 16-bit word
// that sticks at 32767 holders, after which the twin is never freed (see RefCounted): a leak,
// never a twin freed under its holders.
class SymMUIObject : public RefCounted<SymMUIObject, std::int16_t>
{
public:
    virtual ~SymMUIObject() = default;

    // The kind code of the layout class it twins (MUIKind); 0 for the plain composites.
    virtual int GetKind() const { return MUIKind::None; }
    // The caret positions it offers: 1 unless the class says otherwise.
    virtual int PositionCount() { return 1; }
    // No twin is the empty slot of a formula, so none answers true.
    virtual bool IsEmpty() const { return false; }

    SymMUIBox& Box() { return box_; }
    const SymMUIBox& Box() const { return box_; }
    // The script level at which the twin was last measured.
    int Level() const { return level_; }

protected:
    SymMUIObject() = default;

    int level_ = 0;
    SymMUIBox box_;
};

// Counted handle on a twin; the default handle is null.
class SymKRMUIObject : public RefCountHandle<SymMUIObject>
{
public:
    SymKRMUIObject() = default;
    explicit SymKRMUIObject(SymMUIObject* object) : RefCountHandle<SymMUIObject>(object) {}
};

// The children of a row twin: a KRList of heap-allocated handles, in order, owned by the list.
class SymKRMUIObjectList : public KRList
{
public:
    SymKRMUIObjectList() = default;
    SymKRMUIObjectList(const SymKRMUIObjectList&) = delete;
    SymKRMUIObjectList& operator=(const SymKRMUIObjectList&) = delete;
    ~SymKRMUIObjectList() override;

    // Adds a heap copy of the handle last (first); a null handle adds a new empty text twin.
    void Append(const SymKRMUIObject& object);
    using KRList::Prepend;
    void Prepend(const SymKRMUIObject& object);
    // The handles in order.
    std::vector<SymKRMUIObject> Elements() const;
    // Releases and frees every element.
    void DeleteAll();
};

// A walk over a twin list with a cursor of its own, so that walks may nest and the list's own
// cursor stays free. Yields the twins themselves (null at the end, and for an empty list).
class SymKRMUIObjectListIterator
{
public:
    explicit SymKRMUIObjectListIterator(const SymKRMUIObjectList& list) : walk_(list) {}
    virtual ~SymKRMUIObjectListIterator() = default;

    virtual SymMUIObject* Next() { return Yield(walk_.Next()); }
    virtual SymMUIObject* First() { return Yield(walk_.First()); }

private:
    static SymMUIObject* Yield(void* element)
    {
        return element != nullptr ? static_cast<SymKRMUIObject*>(element)->Get() : nullptr;
    }

    KRListIterator walk_;
};

class SymMUIString : public SymMUIObject
{
public:
    explicit SymMUIString(std::wstring text = std::wstring());

    // A handle on a new empty text twin.
    static SymKRMUIObject MakeEmpty();

    int GetKind() const override { return MUIKind::String; }
    // One position per character.
    int PositionCount() override { return static_cast<int>(text_.size()); }

    const std::wstring& Text() const { return text_; }

private:
    std::wstring text_;
};

class SymMUIUnaryObject : public SymMUIObject
{
public:
    explicit SymMUIUnaryObject(const SymKRMUIObject& child);

    const SymKRMUIObject& Child() const { return child_; }

protected:
    SymKRMUIObject child_;
};

class SymMUISqrt : public SymMUIUnaryObject
{
public:
    using SymMUIUnaryObject::SymMUIUnaryObject;

    int GetKind() const override { return MUIKind::Sqrt; }

    // Where the radicand sits inside the sign.
    SymScalar& ContentDx() { return contentDx_; }
    SymScalar& ContentDy() { return contentDy_; }

private:
    SymScalar contentDx_;
    SymScalar contentDy_;
};

class SymMUIParentheses : public SymMUIUnaryObject
{
public:
    using SymMUIUnaryObject::SymMUIUnaryObject;

    int GetKind() const override { return MUIKind::Parentheses; }

    SymMUIBox& LeftBracket() { return left_; }
    SymMUIBox& RightBracket() { return right_; }

private:
    SymMUIBox left_;
    SymMUIBox right_;
};

class SymMUIAbs : public SymMUIParentheses
{
public:
    using SymMUIParentheses::SymMUIParentheses;

    int GetKind() const override { return MUIKind::Abs; }
};

class SymMUIPiecewise : public SymMUIParentheses
{
public:
    using SymMUIParentheses::SymMUIParentheses;

    int GetKind() const override { return MUIKind::Piecewise; }
};

class SymMUIBinaryObject : public SymMUIObject
{
public:
    SymMUIBinaryObject(const SymKRMUIObject& first, const SymKRMUIObject& second);

    const SymKRMUIObject& First() const { return first_; }
    const SymKRMUIObject& Second() const { return second_; }

protected:
    SymKRMUIObject first_;
    SymKRMUIObject second_;
};

class SymMUIDivide : public SymMUIBinaryObject
{
public:
    // Numerator, denominator.
    using SymMUIBinaryObject::SymMUIBinaryObject;

    int GetKind() const override { return MUIKind::Divide; }
};

class SymMUISuperscript : public SymMUIBinaryObject
{
public:
    // Base, exponent.
    using SymMUIBinaryObject::SymMUIBinaryObject;

    int GetKind() const override { return MUIKind::Superscript; }
};

class SymMUISubscript : public SymMUISuperscript
{
public:
    // Base, subscript.
    using SymMUISuperscript::SymMUISuperscript;

    int GetKind() const override { return MUIKind::Subscript; }
};

class SymMUITernaryObject : public SymMUIObject
{
public:
    SymMUITernaryObject(const SymKRMUIObject& first, const SymKRMUIObject& second, const SymKRMUIObject& third);

    const SymKRMUIObject& First() const { return first_; }
    const SymKRMUIObject& Second() const { return second_; }
    const SymKRMUIObject& Third() const { return third_; }

protected:
    SymKRMUIObject first_;
    SymKRMUIObject second_;
    SymKRMUIObject third_;
};

class SymMUISummation : public SymMUITernaryObject
{
public:
    // Upper limit, lower limit, body.
    using SymMUITernaryObject::SymMUITernaryObject;

    int GetKind() const override { return MUIKind::Summation; }

    SymMUIBox& Sign() { return sign_; }

private:
    SymMUIBox sign_;
};

class SymMUIIntegration : public SymMUISummation
{
public:
    // Upper limit, lower limit, integrand.
    using SymMUISummation::SymMUISummation;

    int GetKind() const override { return MUIKind::Integration; }
};

class SymMUILinearObject : public SymMUIObject
{
public:
    SymMUILinearObject() = default;

    int GetKind() const override { return MUIKind::Row; }
    // 1 + the children's counts, worked out again only after the children changed (a new
    // row answers 0 until it is counted or measured).
    int PositionCount() override;
    // Counts again whether or not the children changed, as a measure of the row does.
    int CountPositions();

    // Adds a child last (first); a null handle adds a new empty text twin.
    void Add(const SymKRMUIObject& child);
    void PrependObject(const SymKRMUIObject& child);
    const SymKRMUIObjectList& Children() const { return children_; }

    // A new row sharing these children in order.
    SymKRMUIObject CopyRow() const;
    // A new row of these children with the other one added last (first); this row keeps its own.
    virtual SymKRMUIObject Append(const SymKRMUIObject& other) const;
    virtual SymKRMUIObject Prepend(const SymKRMUIObject& other) const;

private:
    SymKRMUIObjectList children_;
    int positionCount_ = 0;
    bool positionCountStale_ = false;
};

class SymMUIArray : public SymMUIObject
{
public:
    // Negative counts are taken as 0. Every cell starts as a new empty text twin.
    SymMUIArray(int rows, int columns);

    int GetKind() const override { return MUIKind::Array; }

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    // The cell's handle; a null handle outside the array.
    SymKRMUIObject Cell(int row, int column) const;
    // Stores the twin in the cell (a null handle stores a new empty text twin); a cell
    // outside the array is refused (false, nothing stored).
    bool SetCell(int row, int column, const SymKRMUIObject& twin);

private:
    int rows_;
    int columns_;
    std::vector<SymKRMUIObject> cells_;
};

// x + width and y + height of a box, with the box's offsets (dx, dy) as its corner.
SymScalar RightEdge(const SymMUIBox& box);
SymScalar BottomEdge(const SymMUIBox& box);

// The twins of the aligners, each holding its spacing as an expression: Align puts the second
// box beside (row), under (column), above (superscript) or below (subscript) the first and
// writes the size of the pair into the third box, touching only the fields its direction owns.
// For the scripts the spacing is how far script and base overlap. Pure arithmetic on the
// boxes' expressions: nothing is named or evaluated.
class SymMUIAligner
{
public:
    explicit SymMUIAligner(SymScalar spacing) : spacing_(std::move(spacing)) {}
    virtual ~SymMUIAligner() = default;

    const SymScalar& Spacing() const { return spacing_; }
    virtual void Align(SymMUIBox& first, SymMUIBox& second, SymMUIBox& out) const = 0;

private:
    SymScalar spacing_;
};

class SymRowAligner : public SymMUIAligner
{
public:
    using SymMUIAligner::SymMUIAligner;
    void Align(SymMUIBox& first, SymMUIBox& second, SymMUIBox& out) const override;
};

class SymColumnAligner : public SymMUIAligner
{
public:
    using SymMUIAligner::SymMUIAligner;
    void Align(SymMUIBox& first, SymMUIBox& second, SymMUIBox& out) const override;
};

class SymSuperscriptAligner : public SymMUIAligner
{
public:
    using SymMUIAligner::SymMUIAligner;
    void Align(SymMUIBox& first, SymMUIBox& second, SymMUIBox& out) const override;
};

class SymSubscriptAligner : public SymMUIAligner
{
public:
    using SymMUIAligner::SymMUIAligner;
    void Align(SymMUIBox& first, SymMUIBox& second, SymMUIBox& out) const override;
};
