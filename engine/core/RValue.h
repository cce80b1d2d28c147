#pragma once

#include "engine/core/BlockCache.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/KRReal.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/RefCount.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/Order.h"
#include "engine/core/Substitution.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class BigInteger;
class AbstractCodeGenerator;
class Printer;
class SymScalar;
class SymScalarComparison;
class SymScalarFunctional;
struct Spellings;
class TrigExpander;

// Stamps of the evaluation cache. The counter is per thread (thread_local): an expression
// graph is worked on by one thread at a time and crosses threads only as an object-graph
// buffer, so a thread's stamps never meet another thread's, and background evaluation
// threads never race on it. 64 bits, so it never wraps back onto a stamp still in a node.
// A node's reference count stays 32 bits: it counts handles, not events.
using EvaluationStamp = std::int64_t;
EvaluationStamp CurrentEvaluationStamp();
// The stamp of a node just built: below every value the counter takes, so the node is stale
// in every pass and no walk, whenever it began, takes it as already visited.
inline constexpr EvaluationStamp kNeverStamped = INT64_MIN;
// Raises the calling thread's counter by one and returns the new value.
EvaluationStamp AdvanceEvaluationCounter();

// A node's mark during a pass against one variable (a substitution or a derivative). The
// pass clears every mark first, then marks from the root down; a node already marked is not
// walked again, so a shared sub-tree is marked once.
enum class Dependence : std::int32_t
{
    Unmarked = 0,
    Depends = 1,
    Independent = 2,
};

// What is known of a node's sign. The number is part of the object-graph form.
enum class KnownSign : std::int32_t
{
    Unknown = 0,
    // Positive or zero: the numbers give this for zero too.
    NonNegative = 1,
    Negative = 2,
    // An angle whose sine is non-negative.
    UnsignedAngle = 3,
};

// Whether a condition holds, as far as the node can tell.
enum class Truth : int
{
    Undecided = 0,
    No = 1,
    Yes = 2,
};

// The enumerators' names, so that a failed expectation says which value it saw.
std::ostream& operator<<(std::ostream& out, Dependence mark);
std::ostream& operator<<(std::ostream& out, KnownSign hint);
std::ostream& operator<<(std::ostream& out, Truth truth);

// Rewrites an integer coefficient (see RValue::ScaleIntegers).
class IntegerFunctor
{
public:
    virtual ~IntegerFunctor() = default;
    // Returns true when `value` was replaced by the functor's result.
    virtual bool Apply(BigInteger& value) = 0;
};

// Base of every expression node. Nodes are shared through SymScalar handles, which hold
// the reference counts (a 32-bit count, RefCounted); a node is immutable once shared apart
// from its cache, stamp, dependency mark and a variable's assignment. How the node's
// stamped cache and the handle's cached value relate is written down in SymScalar.h.
//
// A new node class is written in one place, its own .h/.cpp pair:
//     class RVSin : public NodeOf<RVSin, RVType::Sin, UnaryRValue> { /* only what differs */ };
// NodeOf (NodeOf.h) gives it TypeCode(), CreateEmpty (the default-constructed node the
// object-graph reader fills with Read) and the checked cast RVSin::From(node), which is how
// code tests a node's kind. Its code goes in TypeCodes.h, the one list of codes, where a code
// never changes once written. The reader learns the class from one line, Entry<RVSin>(), in
// the table of engine/algebra/RValueFactory.cpp. Nothing else names the class.
class RValue : public KRSequenceableObject, public RefCounted<RValue, std::int32_t>
{
public:
    RValue();
    ~RValue() override;

    // Nodes are made and dropped by the million in an evaluation; a thread keeps the freed
    // blocks of each size (BlockCache.h).
    static void* operator new(std::size_t size) { return SizedBlockCache::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SizedBlockCache::Give(block, size); }

    RValue(const RValue&) = delete;
    RValue& operator=(const RValue&) = delete;

    // --- ownership (AddReference and Release come with the count) ---
    // Release for a pointer that may be null.
    static void ReleaseReference(RValue* node)
    {
        if (node)
            node->Release();
    }
    std::int32_t ReferenceCount() const { return GetRefCount(); }

    // --- cache, stamp and dependency mark ---
    const KRReal& CachedValue() const { return cachedValue_; }
    void SetCachedValue(const KRReal& value) { cachedValue_ = value; }
    EvaluationStamp Stamp() const { return stamp_; }
    void SetStamp(EvaluationStamp stamp) { stamp_ = stamp; }
    bool IsStale() const { return stamp_ != CurrentEvaluationStamp(); }
    // Refreshes the node when its stamp is not the current one, then stamps it.
    void RefreshIfStale();
    Dependence DependencyMark() const { return dependencyMark_; }
    void SetDependencyMark(Dependence mark) { dependencyMark_ = mark; }
    void SetSignHint(KnownSign hint) { signHint_ = hint; }
    // The hint as set, without what a node class works out for itself.
    KnownSign StoredSignHint() const { return signHint_; }

    // --- serialisation ---
    // The type code and the sign hint (int32 each); subclasses append their payload.
    void Write(KRWriteFile& file) override;
    // The sign hint (the factory consumed the type code). A number outside 0..3 from a
    // damaged buffer reads as Unknown.
    void Read(KRReadFile& file) override;
    // Nodes are counted: the reader keeps each one alive until the whole graph is read.
    bool HoldWhileRead() override
    {
        AddReference();
        return true;
    }
    void ReleaseAfterRead() override { Release(); }

    // --- identity and numeric value ---
    // The code of the node's class (TypeCodes.h), 0 for a bare node. Held in the node and
    // read without a call: canonical ordering and every kind test ask it on every step.
    int TypeCode() const { return typeCode_; }
    virtual int Precedence() const;
    virtual KRReal NumericValue();
    virtual void Refresh();
    virtual void SetValue(const KRReal& value);
    virtual void OfferValue(const KRReal& value);

    // --- text in each syntax ---
    // Describes the node to the printer, which spells it in its syntax (Printer.h). The base
    // is a node without text: empty in the engine syntax, and so wherever that stands.
    virtual void Print(Printer& printer);
    // The class's row of words: what a leaf or a function is called in the syntaxes where
    // that differs, and the element of its content MathML (Syntax.h). The base row is empty.
    virtual const Spellings& Words() const;
    // The content-MathML element of the row; empty when the row has none.
    std::wstring MathMLName() const;
    // The operator of the node's "apply" element: the row's empty content element; for a
    // node without one, a "csymbol" holding the node's name as typed, which the reader
    // applies through the named-function table. Never an element without a name.
    virtual std::wstring MathMLOperator() const;
    // The node's text by the printer of each syntax, with that syntax's argument.
    std::wstring AsString(int numberFormat);
    std::wstring AsMathematica(int subscriptForm);
    std::wstring AsJava(int safePow);
    std::wstring AsC();
    std::wstring AsCode(AbstractCodeGenerator& generator);
    // AsCode's text appended to text.
    void AppendCode(AbstractCodeGenerator& generator, std::wstring& text);
    std::wstring AsCSharp();
    // VBA when vba is not 0.
    std::wstring AsVB(int vba);
    std::wstring AsMaple(int subscriptForm);
    std::wstring AsMuPAD(int subscriptForm);
    std::wstring AsDerive(int subscriptForm);
    std::wstring AsMaxima(int subscriptForm);
    std::wstring AsNSpire(int subscriptForm);
    virtual std::wstring AsMathMLContent(const MathMLOptions* options);

    // --- algebra ---
    virtual SymScalar Negated();
    virtual SymScalar Derivative(const SymScalar& variable);
    virtual SymScalar FormalDerivative(const SymScalar& x);
    // The degree in x; a degree above INT32_MAX is refused with AlgebraException.
    virtual std::int32_t DegreeIn(const SymScalar& x);
    virtual SymScalar Substitute(const SymScalar& variable, const SymScalar& replacement,
                                 IntermediateVariables intermediates);
    virtual KRReal NumericValueAt(const SymScalar& variable, const KRReal& value);
    virtual SymScalar EvaluateNode();
    SymScalar Evaluate();
    virtual SymScalar EvaluateOperands();

    // --- predicates ---
    virtual bool IsMinusOne();
    virtual bool IsOne();
    virtual bool IsZero();
    virtual bool IsOneHalf();
    virtual bool IsMinusOneHalf();
    virtual bool IsEvenRoot();
    virtual void AssignExpression(const SymScalar& value);
    virtual void ClearAssignment();
    virtual void AssignZero();
    virtual void ClearZeroAssignment();
    virtual bool IsAssociative();
    virtual bool CanExpand();
    virtual bool IsExpanded();
    virtual Truth TruthValue();
    virtual bool IsBoolean();

    // --- walks and comparison ---
    virtual void Traverse(SymScalarFunctional& functional);
    virtual Order CanonicalCompare(RValue* other);
    virtual Order CompareWith(RValue* other, SymScalarComparison& comparison);
    virtual Order CompareOperands(RValue* other, SymScalarComparison& comparison);
    virtual bool IsNumber();

    // --- structure ---
    virtual SymScalar GetOperand1();
    virtual SymScalar GetOperand2();
    virtual SymScalar GetOperand3();
    virtual SymScalar GetOperand4();
    virtual SymScalar* GetOperandRef1();
    virtual SymScalar* GetOperandRef2();
    virtual SymScalar GetLastOperand();
    virtual SymScalar* GetLastOperandRef();
    virtual SymScalar AllButLastOperand();
    virtual SymScalar LastFactor();
    virtual int OperandCount();
    virtual bool IsAnyVariable();
    virtual bool IsVariable();
    virtual SymScalar NumericCoefficient();
    virtual SymScalar SplitNumericCoefficient(SymScalar& rest);
    virtual SymScalar SplitNumericExponent(SymScalar& base);
    virtual SymScalar NumericExponent();
    virtual SymScalar CollectLikeTerms(bool& changed);
    // This times the factor, expanded; a sum factor distributes over this.
    virtual SymScalar MultiplyExpanded(const SymScalar& factor);
    virtual SymScalar Expand();
    virtual SymScalar ExpandNumeratorDenominator();
    virtual SymScalar Collect(const SymScalar& x);
    virtual void SortOperands(SymScalarComparison& comparison);
    virtual SymScalar CancelCommonFactor(SymScalar& other, SymScalar& common, int flag);
    virtual void DenominatorLcm(BigInteger& out);
    virtual void IntegerContent(BigInteger& out);
    virtual void ScaleIntegers(IntegerFunctor& functor);
    virtual bool IsPolynomialOperator();
    virtual bool IsRationalOperator();
    virtual bool IsPowerOf(const SymScalar& x);
    virtual bool IsSorted();
    virtual void Sort();
    virtual SymScalar DoSimplify();
    virtual bool AsMultipleOfPi(short& numerator, short& denominator);
    // A copy of every operator node with the leaves shared; a leaf returns itself.
    virtual RValue* Clone();
    // As Clone, and variables are copied too.
    virtual RValue* DeepClone();

    // --- sign ---
    virtual bool IsKnownNonNegative();
    virtual bool IsKnownNegative();
    virtual bool IsKnownUnsignedAngle();
    virtual KnownSign SignHint();
    virtual bool FitsInSmallInteger();
    virtual SymScalar Together();
    virtual void SplitFraction(SymScalar& numerator, SymScalar& denominator, bool together);
    virtual short LeadingSign();
    virtual SymScalar ToRadians();
    virtual SymScalar ToDegrees();
    virtual SymScalar Normalize();
    virtual SymScalar RemovePiMultiples(int& shift, short flag);
    // Hands the structure of this node, as the argument of a sine or cosine, to the expander;
    // the base asks for the plain case.
    virtual SymScalar ExpandTrigArgument(TrigExpander& expander);
    virtual SymScalar TrigCombine();
    virtual SymScalar ExpCombine();
    virtual bool SplitSign(SymScalar& magnitude);

    // --- layout and the rest ---
    // The base lays out AsString in the options' number format; it fails loudly while no
    // formula layout is registered.
    virtual KRMUIObject ToMUI(const ExpressionOutputOptions& options);
    virtual bool IsConstant();
    virtual bool IsInfinite();
    virtual void MarkDependence(const SymScalar& variable);
    std::wstring AsComment();
    std::wstring AsDefaultText();
    std::wstring AsComment2();

    // --- hooks of the tree walks ---
    // An intermediate variable (type code 10) answers with the handles of its definition
    // and of its own variable, which walks that enter definitions rewrite in place; every
    // other node answers null.
    virtual SymScalar* IntermediateDefinitionRef();
    virtual SymScalar* IntermediateVariableRef();
    // Nodes that hold expressions outside their operands (a function application's
    // function object) hand them to the sequence-number reset before a serialisation
    // pass. Nothing in the base.
    virtual void ZeroAttachedIndexes(SymScalarFunctional& walk);

    // A handle on this node (shares it; the cached value is the node's numeric value).
    SymScalar Self();

private:
    friend class RefCounted<RValue, std::int32_t>;
    friend class TypeCodeMark;
    // Called by the last holder. A node's destructor releases its operands, so deleting a
    // chain one node inside the other would recurse once per level and overflow the stack on
    // a deep graph. Instead, a node whose last holder lets go while another node of the same
    // thread is being deleted only joins a queue; the outermost call deletes queued nodes in
    // a loop until none is left. Each node is still deleted exactly once, when its count
    // drops, and the stack depth stays constant however deep the graph.
    static void Destroy(RValue* node) noexcept;

    KnownSign signHint_ = KnownSign::Unknown;
    KRReal cachedValue_;
    // A node waiting in the deletion queue has no holder left, so nothing reads its stamp:
    // the queue links through that word instead of allocating.
    union
    {
        EvaluationStamp stamp_;
        RValue* nextToDestroy_;
    };
    Dependence dependencyMark_ = Dependence::Unmarked;
    int typeCode_ = 0;
};

// Gives a node its type code as it is built. NodeOf holds one for every node class; a
// stand-in class of the tests that borrows a code holds its own, declared after whatever
// the code is read from. A mark constructed later (a derived class's) overrides an earlier.
class TypeCodeMark
{
public:
    TypeCodeMark(RValue* node, int code) { node->typeCode_ = code; }
    // A copied node gets its code from its own class's mark, never from the source's.
    TypeCodeMark(const TypeCodeMark&) = delete;
    TypeCodeMark& operator=(const TypeCodeMark&) = delete;
};

// A degree or a polynomial exponent as DegreeIn counts them: refused with AlgebraException
// above INT32_MAX (or when the integer carries an error), so that no degree is ever cut.
std::int32_t CheckedDegree(std::int64_t degree);
std::int32_t CheckedDegree(const BigInteger& exponent);
