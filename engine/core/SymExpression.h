#pragma once

#include "engine/core/FormulaLayout.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/RefCount.h"
#include "engine/core/Substitution.h"

#include <cstddef>
#include <string>

class KRBufObject;
class KRReadFile;
class KRWriteFile;
class OrderedSymScalarList;
class SymExpression;
class SymScalar;
class SymVector;
class SymVector3D;
struct SimplifyOptions;

// Expression kinds; also the holder record's kind in the object-graph form.
namespace SymKind {
enum : int { Empty = 0, Scalar = 1, Vector = 2, Point = 5 };
}

// Common base of the values an expression can have: a scalar, a vector or a point.
class SymExpressionObject
{
public:
    virtual ~SymExpressionObject() = default;

    virtual int Kind() const = 0;
    // A vector or a point: what a pair of coordinates reads.
    bool IsVector() const { return Kind() == SymKind::Vector || Kind() == SymKind::Point; }
    virtual std::wstring AsString(int numberFormat) = 0;
    virtual std::wstring AsMathMLContent(const MathMLOptions* options) = 0;
    // The base returns the text unchanged.
    virtual std::wstring AsMathMLContentList(const std::wstring& text, const MathMLOptions* options);

    virtual std::wstring AsMathematica() = 0;
    virtual std::wstring AsMaple() = 0;
    virtual std::wstring AsMuPAD() = 0;
    virtual std::wstring AsDerive() = 0;
    virtual std::wstring AsMaxima() = 0;
    virtual std::wstring AsNSpire() = 0;
    virtual std::wstring AsC(const std::wstring& functionName) = 0;
    virtual std::wstring AsC() = 0;
    virtual std::wstring AsJava(const std::wstring& functionName) = 0;
    virtual std::wstring AsJava() = 0;
    virtual std::wstring AsCSharp(const std::wstring& functionName) = 0;
    virtual std::wstring AsLua(const std::wstring& functionName) = 0;
    virtual std::wstring AsVB(const std::wstring& functionName, int vba) = 0;
    virtual std::wstring AsJavaScript(const std::wstring& functionName) = 0;
    virtual std::wstring AsActionScript(const std::wstring& functionName) = 0;
    virtual std::wstring AsMatlab(const std::wstring& functionName) = 0;
    virtual std::wstring AsCpp(const std::wstring& functionName) = 0;

    virtual SymExpression EvaluateAsExpression() = 0;
    // Adds the object's variables to the list. Every kind gives its own answer: the base
    // fails loudly rather than report no variables.
    virtual void VarList(OrderedSymScalarList& list);
    // The variable replaced by the replacement throughout a copy, evaluated, in a new
    // holder; intermediate variables as SymScalar::Substitute treats them. The base fails loudly.
    virtual SymExpression SubstituteAsExpression(const SymScalar& variable, const SymScalar& replacement,
                                                 IntermediateVariables intermediates);
    virtual SymExpression NumericValueAsExpression() = 0;
    // Recomputes the cached numeric values throughout; the base does nothing.
    virtual void ReevaluateReals() {}

    // The base gives the integer 0.
    virtual SymScalar AsScalar();

    // The formula layout of the object.
    virtual KRMUIObject ToMUI(const ExpressionOutputOptions& options) = 0;

    // The formula layout as one line of text in the algebra syntax; empty for an empty
    // layout.
    std::wstring AsLinearText(const ExpressionOutputOptions& options);
    // A MathML document: "math" around the presentation markup of the layout, the content
    // markup completed by AsMathMLContentList, or both in a "semantics" element with the
    // content as annotation; "<math></math>" when neither is asked for.
    std::wstring ToMathML(bool presentation, bool content, const ExpressionOutputOptions& options);
    // The TeX text of the layout, wrapped by `delimiters`: 0 a "math" element, 1 "$...$",
    // 2 "$$...$$", anything else nothing.
    std::wstring ToTeX(const ExpressionOutputOptions& options, int delimiters);
    // A vector or point gives a vector copy of itself; every other kind a vector of two
    // integer zeros. Not virtual: it makes the vector class, which stands above the kernel
    // (engine/geometry), so it is defined there, and the kernel itself never calls it.
    SymVector AsVector();
    // The base gives a 3-D vector of three integer zeros.
    virtual SymVector3D AsVector3D();

    virtual SymExpressionObject* Clone() const = 0;
    virtual void MakeUnique() = 0;
    // New heap objects the caller owns: the object with its radian trig functions rewritten
    // to take degrees, and the reverse. The base gives a copy of the object unchanged (a
    // copy, not the object itself, so that the caller can always delete what it gets).
    virtual SymExpressionObject* ToDegreesCopy();
    virtual SymExpressionObject* ToRadiansCopy();
    // A new heap object the caller owns: the object simplified as the options ask. The base
    // gives a copy.
    virtual SymExpressionObject* Simplify(const SimplifyOptions& options);
    // Lets the object share the nodes of another expression where they are equal (the
    // variable instances of the figure). The base fails loudly.
    virtual void ShareWith(const SymScalar& other);

    virtual void Read(KRReadFile& file) = 0;
    virtual void Write(KRWriteFile& file) = 0;
    // Resets the sequence numbers of everything reachable, before a serialisation pass.
    virtual void ZeroIndexes() {}
};

// Owning holder of one expression object; copies clone it, two holders never share one.
class SymExpression
{
public:
    SymExpression() = default;
    explicit SymExpression(const SymExpressionObject& object);
    SymExpression(const SymExpression& other);
    SymExpression& operator=(const SymExpression& other);
    virtual ~SymExpression();

    void Clear();
    bool IsEmpty() const { return object_ == nullptr; }
    // Holds an object, and that object is a scalar.
    bool IsScalar() const { return object_ != nullptr && object_->Kind() == SymKind::Scalar; }
    SymExpressionObject* Object() const { return object_; }
    // Takes ownership of a heap object (the held one is deleted first).
    void Adopt(SymExpressionObject* object);

    std::wstring AsString(int numberFormat) const;
    // A holder of the held object simplified. An expression grown too large
    // (AlgebraException) gives a copy of this holder; a cancellation passes.
    SymExpression Simplify(const SimplifyOptions& options) const;
    // One pass (0 to 4) of a result's background refinement: Simplify with the stage set to
    // the pass. `flags` byte 0 substitutes every intermediate variable (the full stages)
    // instead of those below the two complexity limits (the partial stages), byte 1
    // simplifies under assumptions, byte 2 approximates to `approximationOrder` instead (only
    // pass 1 changes the expression then). A vector or point refines both coordinates.
    SymExpression Refine(int complexity, int complexityLimit, int flags, int approximationOrder,
                         int pass) const;

    // The object-graph form of this holder. A graph nested deeper than the reader accepts
    // (KRWriteFile::WriteObjectRef) or than the walks allow (NestingDepth.h) throws
    // AlgebraException with the reason; the caller reports it, as SymScalar::DeepCopy does.
    RefCountHandle<KRBufObject> WriteToBuffer() const;
    // Replaces the held object by the one read from the buffer. Buffers come from the
    // clipboard and old documents: on malformed bytes the holder is left empty, false
    // is returned and `error` says why.
    bool ReadFromBuffer(const void* buffer, std::size_t length, std::wstring* error = nullptr);
    // As ReadFromBuffer, and the block must be one whole holder record: a known kind, every
    // declared object read and no byte left over. Stored forms whose length travels apart
    // from the bytes (the hexadecimal form) read through this, so a block that only begins
    // like an expression is refused rather than read as a part of one. These are the readers
    // of outside bytes (the clipboard, the document's stored form), so a graph whose unshared
    // size passes KRReadFile::kMaxUnsharedObjects is refused too.
    bool ReadWholeBuffer(const void* buffer, std::size_t length, std::wstring* error = nullptr);
    // The holder record: the kind, then the object's record (nothing for an empty holder).
    // The object's sequence numbers are reset first, so every pass numbers alike.
    void Write(KRWriteFile& file) const;
    // Empties the holder and reads a holder record into it. A kind other than a scalar,
    // vector or point leaves it empty. On a failed reader the caller must Clear: a scalar
    // may hold what was read before the failure.
    void Read(KRReadFile& file);

private:
    bool ReadBuffer(const void* buffer, std::size_t length, bool whole, std::wstring* error);

    SymExpressionObject* object_ = nullptr;
};

// The holder kinds other than the scalar are made by the classes above the kernel that
// own them (the vector and the point); they register a maker for their kind at start-up.
// Reading a holder of such a kind while no maker is registered stops the program: the
// engine was not started, and an empty holder would lose the value silently.
using ExpressionObjectMaker = SymExpressionObject* (*)();
void RegisterExpressionObjectMaker(int kind, ExpressionObjectMaker maker);

// The scalar the holder holds, or null when it holds another kind or nothing. The pointer
// lives as long as the holder, so a temporary holder is refused: keep the holder in a name.
SymScalar* ScalarIn(const SymExpression& holder);
SymScalar* ScalarIn(const SymExpression&& holder) = delete;

// Holder arithmetic with which the parser builds its results. A combination that is not
// defined gives a copy of the first operand.
// Scalars combine through the builders (Builders.h).
SymExpression NegateExpression(const SymExpression& a);
SymExpression AddExpressions(const SymExpression& a, const SymExpression& b);
SymExpression SubtractExpressions(const SymExpression& a, const SymExpression& b);
SymExpression MultiplyExpressions(const SymExpression& a, const SymExpression& b);
SymExpression DivideExpressions(const SymExpression& a, const SymExpression& b);
SymExpression PowExpression(const SymExpression& a, const SymExpression& b);
// A scalar: a holder of a new list (type code 14) holding it; anything else a copy.
SymExpression MakeListExpression(const SymExpression& a);
// A scalar item is appended in place to the list node (type code 14 or 15) that `list` holds
// as a scalar; the node is shared, so every holder of it sees the longer list. An item that
// holds the list node itself is not appended: the list would contain itself. The result is
// a copy of `list` in every case.
SymExpression AppendToListExpression(const SymExpression& list, const SymExpression& item);
