#pragma once

// What the expression kernel needs of the formula layout. The layout objects themselves, their
// drawing and measuring, belong to the formula-layout subsystem (engine/mathlayout), which
// derives its classes from MUIObject and registers a factory at start-up. The kernel only
// builds layouts through the registered factory and reads them back through MUIObject's text
// operations; measuring, placing and drawing run in engine/mathlayout against the current
// display system there, on the main thread.
//
// How the layout vocabulary maps onto this interface:
//   MUIString       MUIFactory::MakeString       MUIParentheses  MUIFactory::MakeParentheses
//   MUISubscript    MUIFactory::MakeSubscript    MUISuperscript  MUIFactory::MakeSuperscript
//   MUIDivide       MUIFactory::MakeDivide       MUISqrt         MUIFactory::MakeSqrt
//   MUIAbs          MUIFactory::MakeAbs          MUIPiecewise    MUIFactory::MakePiecewise
//   MUISummation    MUIFactory::MakeSummation    MUIIntegration  MUIFactory::MakeIntegration
//   MUIArray        the cells of a MUICellGrid, made into the layout node by MUIFactory::MakeArray
//   rows            MUIFactory::MakeRow
// The juxtaposition (Concatenate) is built here once on top of the factory, and so is the
// default of MUIObject::Parenthesize.

#include "engine/core/RefCount.h"
#include "engine/core/Registration.h"
#include "engine/core/Unfinished.h"

#include <cstdint>
#include <string>
#include <vector>

class MUIObject;
class MUIFunctional;
struct MUIPosition;
struct MUISelection;
class SymKRMUIObject;
class SymExpression;

// The geometry of a layout object in integer pixels, y growing downwards. dx and dy place
// the object's top-left corner relative to its parent's origin (the parent's Measure writes
// them); x and y are the absolute corner, written by Place and Draw; axis is the distance
// from the top to the line on which fraction bars and operator signs sit and along which
// neighbours in a row line up.
struct MUIBox
{
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t axis = 0;
};

// Counted handle on a layout object. A layout is never "nothing": a default handle holds a
// new empty text object (the empty placeholder), made by the registered factory. While no
// factory is registered (the kernel's own tests) the default handle is null, and a null
// handle, wherever it is met, reads as an empty text: IsEmpty says so, Concatenate passes
// over it and the layout classes put an empty text in its place.
class KRMUIObject : public RefCountHandle<MUIObject>
{
public:
    KRMUIObject();
    explicit KRMUIObject(MUIObject* object) : RefCountHandle<MUIObject>(object) {}
    // A new text object showing the text; without a registered factory the program stops,
    // since the text would be lost.
    explicit KRMUIObject(const std::wstring& text);

    // True for a null handle and for an object that is the empty placeholder.
    bool IsEmpty() const;

    // The formula read back as an expression: the layout's linear text, tidied first by
    // NormaliseLinearText when `normalise` is set, parsed by the algebra parser with unknown
    // names allowed and evaluated when `evaluate` is set. True, with the expression stored in
    // `expression`, when the parser accepted the text and its value is no error leaf;
    // otherwise false, and `expression` is left as it was, with the reason in `failure` when
    // one is given. It needs the parser, so it is defined with it above the kernel
    // (engine/mathlayout/LayoutToExpression.cpp); the kernel never calls it.
    bool ParseExpression(SymExpression& expression, bool evaluate, bool normalise,
                         std::wstring* failure = nullptr) const;

    // The editing operations on the held node (a null handle reads as an empty text). None
    // of them changes a node: each result is built from new nodes and from unchanged parts
    // of the old ones, so a node shared with another tree stays as it was.
    //
    // The juxtaposition, this then other (the held node's Concatenate).
    KRMUIObject Concatenate(const KRMUIObject& other) const;
    // Replaces the held node by its juxtaposition with other.
    void Append(const KRMUIObject& other);
    // The part between two caret indices, and the part after the last n positions' start.
    KRMUIObject SubRange(int start, int end) const;
    KRMUIObject LastPart(int n) const;
    // The node without the range start..end; the caret goes to where the range began.
    KRMUIObject DeleteRange(int start, int end, MUIPosition& caret) const;
    // The node with the object put in at a caret index; the caret goes just after the object.
    KRMUIObject InsertAt(int index, const KRMUIObject& object, MUIPosition& caret) const;

    // The edits on the whole tree this handle holds: the node that holds the caret (the
    // selection) is edited with InsertAt (DeleteRange), and every node on the way up to the
    // root is rebuilt around its new child; nodes off that path stay shared and unchanged.
    // The handle is set to the new root, which is also returned. A caret or selection on no
    // node of the tree changes nothing.
    KRMUIObject InsertObject(const KRMUIObject& object, MUIPosition& caret);
    KRMUIObject DeleteSelection(const MUISelection& selection, MUIPosition& caret);
};

// The kind codes of the layout classes (MUIObject::Kind). 12 belongs to no class.
namespace MUIKind {
enum : int
{
    None = 0,
    String = 1,
    Sqrt = 2,
    Divide = 3,
    Superscript = 4,
    Subscript = 5,
    Parentheses = 6,
    Array = 7,
    Row = 8,
    Abs = 9,
    Summation = 10,
    Integration = 11,
    Piecewise = 13,
};
} // namespace MUIKind

// A formula layout object, shared through KRMUIObject. The layout classes themselves live
// in engine/mathlayout; the kernel builds them through the registered MUIFactory.
//
// The share count is a signed 16-bit word: at 32767 holders it sticks and the object is
// never freed (see RefCounted).
class MUIObject : public RefCounted<MUIObject, std::int16_t>
{
public:
    virtual ~MUIObject() = default;

    // The class's kind code (MUIKind); 0 for the plain composites.
    virtual int Kind() const { return MUIKind::None; }

    // The three layout passes, each against the current display system (set by the
    // renderer before it lays out a formula). Measure computes sizes and axis at a script
    // level and the children's offsets; Place and Draw take the parent's origin, store the
    // node's own and hand it down.
    virtual void Measure(int level);
    virtual void Place(int level, int x, int y);
    virtual void Draw(int level, int x, int y);

    // True only for the empty placeholder (an empty text object).
    virtual bool IsEmpty() const { return false; }

    // True, with the text, for a plain text object (what MUIFactory::MakeString makes);
    // false for every other layout.
    virtual bool GetText(std::wstring& text) const;

    // The layout as one line of text in the algebra input syntax.
    virtual std::wstring ToLinearText() const;
    // Presentation MathML markup of the layout, without a "math" element around it. The
    // markup characters "&", "<" and ">" of a text are written as entity references, so a
    // name holding them cannot break the document; characters outside ASCII are left as
    // they are, the document spells them as entities.
    virtual std::wstring ToMathML() const;
    // TeX text of the layout, the characters of its text objects spelled with the TeX
    // converter (TexUnicodeConverter); the document applies ToTexText to the whole.
    virtual std::wstring ToTeX() const;

    // The object in parentheses: a text object gives a new text with the parentheses around
    // its text, any other layout a new parentheses object holding this one.
    virtual KRMUIObject Parenthesize();

    // Cutting and joining, for the editor: the defaults in FormulaLayout.cpp, the classes' own
    // in engine/mathlayout/MUIEditing.cpp. Each gives a handle on a new node or on this one
    // unchanged; no operation changes a node. Indices are caret indices as in the caret model.
    //
    // The part before the index, and the part after it.
    virtual KRMUIObject Prefix(int index);
    virtual KRMUIObject Suffix(int index);
    // This followed by other, and other followed by this, as a row.
    virtual KRMUIObject Append(const KRMUIObject& other);
    virtual KRMUIObject Prepend(const KRMUIObject& other);
    // The same with a text object, which merges with a neighbouring text where there is one.
    virtual KRMUIObject AppendString(const KRMUIObject& text);
    virtual KRMUIObject PrependString(const KRMUIObject& text);
    // The juxtaposition: an empty side gives the other, texts that meet merge, rows splice.
    virtual KRMUIObject Concatenate(const KRMUIObject& other);
    // Hands each child's handle to the walk (engine/mathlayout/MUIEditing.h) in order: the
    // children of a composite, of a row in order, of an array row by row; a text has none.
    // When the walk replaced a child, the result is a new node of the same class holding
    // the new children, so this node never changes; otherwise it is this node. Objects of
    // another factory are not entered.
    KRMUIObject VisitChildren(MUIFunctional& functional);

    // The caret and selection model (engine/core/FormulaCaret.h). They read the origins and
    // sizes that the last Measure and Place stored, so the tree is laid out before any of
    // them is used.
    //
    // Moves the caret one step in a direction (MUIDirection); answers an MUINavigation.
    // With deep false and the caret on a row itself, the row steps over whole children.
    virtual int Navigate(MUIPosition& position, int direction, bool deep);
    // A caret inside a child becomes a caret on this node, before it when moving left and
    // after it otherwise; any other position is left as it is.
    virtual void LeaveChild(MUIPosition& position, int direction);
    // True when the position is on this node or inside one of its children.
    virtual bool Contains(const MUIPosition& position) const;
    // The caret position nearest to a screen point.
    virtual MUIPosition HitTest(int x, int y);
    // The screen x of a caret index on this node, and the node's vertical middle.
    virtual void CaretPoint(int index, int& x, int& middleY) const;
    // The smallest selection that holds both positions.
    virtual MUISelection SelectionBetween(const MUIPosition& p, const MUIPosition& q);
    // How many caret indices the node counts in a row.
    virtual int PositionCount() const;

    // A new symbolic twin (engine/mathlayout/SymMUIObject.h) built from the twins of the
    // children in the same order; every layout class has its own.
    virtual SymKRMUIObject MakeSymbolicTwin() const = 0;

    MUIBox& Box() { return box_; }
    const MUIBox& Box() const { return box_; }
    // The script level at which the object was last placed (0 is the normal size).
    int Level() const { return level_; }

protected:
    MUIObject() = default;

    int level_ = 0;
    MUIBox box_;
};

// The cells of an array layout, rows by columns, filled by assignment; cells never assigned
// stay empty layouts (default handles). MUIFactory::MakeArray turns it into the array layout node (MUIArray).
class MUICellGrid
{
public:
    // Negative counts are taken as 0.
    MUICellGrid(int rows, int columns);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    // Stores the layout in the cell; a cell outside the matrix is refused (false, nothing
    // stored).
    bool Set(int row, int column, const KRMUIObject& layout);
    // The cell's layout: an empty text for a cell never assigned, a null handle (which reads
    // as an empty text) outside the matrix.
    KRMUIObject Get(int row, int column) const;

private:
    int rows_;
    int columns_;
    std::vector<KRMUIObject> cells_;
};

// Makes the layout objects that the expression layer asks for. Every operation returns a new
// object (count 1 once held); a null argument handle stands for an empty text.
class MUIFactory
{
public:
    virtual ~MUIFactory() = default;
    // A text object (MUIString) showing the text as it is.
    virtual KRMUIObject MakeString(const std::wstring& text) = 0;
    // The layouts side by side, in order.
    virtual KRMUIObject MakeRow(const std::vector<KRMUIObject>& items) = 0;
    // Parentheses around the child (MUIParentheses).
    virtual KRMUIObject MakeParentheses(const KRMUIObject& child) = 0;
    // Base with a lowered subscript (MUISubscript).
    virtual KRMUIObject MakeSubscript(const KRMUIObject& base, const KRMUIObject& subscript) = 0;
    // Base with a raised superscript (MUISuperscript).
    virtual KRMUIObject MakeSuperscript(const KRMUIObject& base, const KRMUIObject& superscript) = 0;
    // Numerator over denominator (MUIDivide).
    virtual KRMUIObject MakeDivide(const KRMUIObject& numerator, const KRMUIObject& denominator) = 0;
    // A square-root sign around the child (MUISqrt).
    virtual KRMUIObject MakeSqrt(const KRMUIObject& child) = 0;
    // The child between absolute-value bars (MUIAbs).
    virtual KRMUIObject MakeAbs(const KRMUIObject& child) = 0;
    // The cells laid out as a matrix (MUICellGrid).
    virtual KRMUIObject MakeArray(const MUICellGrid& cells) = 0;
    // The brace of a piecewise expression around its array (MUIPiecewise).
    virtual KRMUIObject MakePiecewise(const KRMUIObject& child) = 0;
    // A large sum sign with its upper part, lower part and body (MUISummation).
    virtual KRMUIObject MakeSummation(const KRMUIObject& upper, const KRMUIObject& lower, const KRMUIObject& body) = 0;
    // The same with the integral sign (MUIIntegration).
    virtual KRMUIObject MakeIntegration(const KRMUIObject& upper, const KRMUIObject& lower, const KRMUIObject& body) = 0;
};

// Registers the process-wide factory (null unregisters); see Registration.
inline void RegisterMUIFactory(MUIFactory* factory)
{
    Registration<MUIFactory>::Set(factory);
}

// The registered factory, or null while none is.
inline MUIFactory* GetMUIFactory()
{
    return Registration<MUIFactory>::Get();
}

// The registered factory. Without one the program stops with a message naming `what`: a
// formula must never be dropped silently.
MUIFactory& RequiredMUIFactory(const char* what);

// The juxtaposition of two layouts, left then right (KRMUIObject::Concatenate): an empty
// side (IsEmpty) yields the other, two text objects merge into one new text, a row takes the
// right side in (merging a text into its last text, splicing a row's children), anything else
// becomes a new row holding both.
KRMUIObject Concatenate(const KRMUIObject& left, const KRMUIObject& right);

// Parenthesize, extended to the null handle, which gives the text "()" as an empty text does.
KRMUIObject ParenthesizedLayout(const KRMUIObject& layout);
