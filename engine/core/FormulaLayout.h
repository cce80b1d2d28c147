#pragma once

// What the expression kernel needs of the formula layout. The layout objects themselves, their
// drawing and measuring, belong to the formula-layout subsystem (engine/mathlayout), which
// derives its classes from MUIObject and registers a factory at start-up. The kernel only
// builds layouts through the registered factory and reads them back through MUIObject's text
// operations.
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

#include <string>
#include <vector>

class MUIObject;

// Counted handle on a layout object; an empty handle stands for an empty layout.
using KRMUIObject = RefCountHandle<MUIObject>;

// A formula layout object, shared through KRMUIObject.
class MUIObject : public RefCountObject
{
public:
    ~MUIObject() override = default;

    // True, with the text, for a plain text object (what MUIFactory::MakeString makes);
    // false for every other layout.
    virtual bool GetText(std::wstring& text) const = 0;

    // The layout as one line of text in the algebra input syntax.
    virtual std::wstring ToLinearText() const = 0;
    // Presentation MathML markup of the layout, without a "math" element around it. Every
    // piece of text is escaped for XML (EscapeXmlText), so a name holding "<" or "&" cannot
    // break the document; characters outside ASCII are left as they are, the document
    // spells them as entities.
    virtual std::wstring ToMathML() const = 0;
    // TeX text of the layout, the characters of its text objects spelled with the TeX
    // converter (TexUnicodeConverter); the document applies ToTexText to the whole.
    virtual std::wstring ToTeX() const = 0;

    // The object in parentheses: a text object gives a new text with the parentheses around
    // its text, any other layout a new parentheses object holding this one.
    virtual KRMUIObject Parenthesize();
};

// The cells of an array layout, rows by columns, filled by assignment; cells never assigned
// stay empty layouts. MUIFactory::MakeArray turns it into the array layout node (MUIArray).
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
    // The cell's layout; empty for a cell never assigned or outside the matrix.
    KRMUIObject Get(int row, int column) const;

private:
    int rows_;
    int columns_;
    std::vector<KRMUIObject> cells_;
};

// Makes the layout objects that the expression layer asks for. Every operation returns a new
// object (count 1 once held); an empty argument handle stands for an empty part.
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
// side yields the other, two text objects merge into one new text, anything else becomes a
// new row holding both.
KRMUIObject Concatenate(const KRMUIObject& left, const KRMUIObject& right);

// Parenthesize, extended to the empty layout, which gives the text "()".
KRMUIObject ParenthesizedLayout(const KRMUIObject& layout);
