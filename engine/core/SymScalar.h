#pragma once

#include "engine/core/BlockCache.h"
#include "engine/core/KRReal.h"
#include "engine/core/Order.h"
#include "engine/core/RefCount.h"
#include "engine/core/SymExpression.h"

#include <string>

class KRName;
class RValue;
class SymScalarComparison;
class SymScalarFunctional;
class SymScalarList;
class VariableValues;

// Value-semantics handle on a shared expression node plus the expression's cached
// numeric value. Copying shares the node; the last handle deletes it.
//
// Two caches hold numeric values, and they answer different questions:
// - The node's cache (RValue::CachedValue with its stamp) is the node's value in the current
//   evaluation pass of this thread. It is current exactly when its stamp equals the thread's
//   evaluation counter; RefreshIfStale recomputes it from the operands' node caches, each
//   refreshed first, so a node shared by many parents is computed once per pass. Every
//   evaluation at a point (ValueAt) and every once-per-pass walk advances the counter, which
//   makes every node stale at once.
// - The handle's cached value (CachedValue below) is a snapshot taken when the handle was
//   made: the number itself for a number handle, the node's NumericValue for a handle made
//   on a node, or the value the maker gave. Copies carry it, SetValue and OfferValue replace
//   it, the object-graph form writes and reads it, and ReevaluateReals recomputes it from the
//   node's NumericValue. Nothing else updates it: no stamp guards it, so after a variable
//   changes it may be older than the node's cache. A node's NumericValue reads its operands'
//   handle values (the values as of when the node was built), its Refresh their node caches.
// A handle without a node has only its cached value, and the families read that in place of
// a node cache.
// The most operands an expansion may produce; one more throws AlgebraException, through:
inline constexpr int kMaxExpandedTerms = 20000;
[[noreturn]] void ThrowExpansionTooLarge();

// Makes and removes the inert marks of SymScalar::MakeInert and RemoveInert. The wrapper node
// and the walks that place it stand above the kernel; the engine registers them at start-up
// (StartEngine).
class InertMarker
{
public:
    virtual ~InertMarker() = default;
    // Wraps, in place, the atoms that polynomial work must leave alone, with the tag.
    virtual void MakeInert(SymScalar& scalar, int tag) = 0;
    // Unwraps, in place, the wrappers with that tag; other tags stay.
    virtual void RemoveInert(SymScalar& scalar, int tag) = 0;
};

// Registers the process-wide marker (null unregisters); the caller keeps it alive.
void RegisterInertMarker(InertMarker* marker);

class SymScalar;
// One term of a Taylor polynomial: d := the derivative of f in x; r := (x - x0) * r, x0 a
// real leaf of x's current value; the answer is r times a real leaf of d's current value.
SymScalar TaylorTerm(const SymScalar& f, const SymScalar& x, SymScalar& r, SymScalar& d);

class SymScalar : public SymExpressionObject
{
public:
    // The integer 0.
    SymScalar();
    // An integer leaf.
    SymScalar(int n);
    // A real-number leaf.
    SymScalar(const KRReal& x);
    // A real-number leaf too: without it a double would pick the integer constructor and
    // silently drop its fraction.
    SymScalar(double x);
    // Takes the node (null allowed: a handle without a node); caches its numeric value.
    explicit SymScalar(RValue* node);
    // Takes a non-null node and caches the given value without evaluating.
    SymScalar(RValue* node, const KRReal& value);
    // A variable leaf with that name and value; `flag` is the variable constructor's flag.
    SymScalar(const KRName& name, const KRReal& value, bool flag);
    SymScalar(const std::wstring& name, const KRReal& value, bool flag);

    SymScalar(const SymScalar& other);
    // A moved-from handle has no node (and keeps its cached value): handles pass through
    // lists, vectors and returns by the hundred per parsed text, and a move spares the
    // count's round trip.
    SymScalar(SymScalar&& other) noexcept;
    SymScalar& operator=(const SymScalar& other);
    SymScalar& operator=(SymScalar&& other) noexcept;
    ~SymScalar() override;

    // Every list operand is a heap handle; a thread keeps the freed ones (BlockCache.h). A
    // derived class of another size goes to the allocator.
    static void* operator new(std::size_t size)
    {
        return size == sizeof(SymScalar) ? BlockCache<sizeof(SymScalar)>::Take() : ::operator new(size);
    }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        if (size == sizeof(SymScalar))
            BlockCache<sizeof(SymScalar)>::Give(block);
        else
            ::operator delete(block, size);
    }

    RValue* Node() const { return node_.Get(); }

    // this := this op b, by the builders (Builders.h); each answers true.
    bool operator+=(const SymScalar& b);
    bool operator-=(const SymScalar& b);
    bool operator*=(const SymScalar& b);
    const KRReal& CachedValue() const { return cachedValue_; }
    void SetCachedValue(const KRReal& value) { cachedValue_ = value; }
    // Whether this handle's cached number is above the other's. Only the two doubles count,
    // as KRReal's > reads them: nothing is re-evaluated and the kinds are not consulted, so
    // a step deciding a branch sees exactly the numbers it has already computed.
    bool IsNumericallyGreater(const SymScalar& other) const { return cachedValue_ > other.cachedValue_; }
    void SetValue(const KRReal& value);
    void OfferValue(const KRReal& value);

    // --- SymExpressionObject ---
    // A handle without a node (made from a null node pointer, or read as a null reference)
    // is safe everywhere: texts are empty, predicates false, conversions give copies of
    // the empty handle and the in-place operations do nothing.
    int Kind() const override { return SymKind::Scalar; }
    std::wstring AsString(int numberFormat) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // The text unchanged for an expression without intermediate variables. With them, a
    // "list" element: the text, then for each intermediate variable (inner ones first) an
    // "apply" of "eq" to the variable's and the definition's content markup.
    std::wstring AsMathMLContentList(const std::wstring& text, const MathMLOptions* options) override;
    // The computer-algebra texts: the node's own text with subscript form 1, or, when the
    // expression contains an intermediate variable, a generated program with an empty name.
    std::wstring AsMathematica() override;
    std::wstring AsMaple() override;
    std::wstring AsMuPAD() override;
    std::wstring AsDerive() override;
    std::wstring AsMaxima() override;
    std::wstring AsNSpire() override;
    // Complete functions of the given name returning the expression, from the registered
    // code generators (they fail loudly while none are registered).
    std::wstring AsC(const std::wstring& functionName) override;
    std::wstring AsC() override;
    std::wstring AsJava(const std::wstring& functionName) override;
    std::wstring AsJava() override;
    std::wstring AsCSharp(const std::wstring& functionName) override;
    std::wstring AsLua(const std::wstring& functionName) override;
    // The VBA generator when vba is 1, else the VB one.
    std::wstring AsVB(const std::wstring& functionName, int vba) override;
    std::wstring AsJavaScript(const std::wstring& functionName) override;
    std::wstring AsActionScript(const std::wstring& functionName) override;
    std::wstring AsMatlab(const std::wstring& functionName) override;
    std::wstring AsCpp(const std::wstring& functionName) override;
    // The node evaluated, in a new holder.
    SymExpression EvaluateAsExpression() override;
    // A new real-number leaf of the node's numeric value, in a new holder.
    SymExpression NumericValueAsExpression() override;
    SymScalar AsScalar() override;
    // A new heap handle: with the numeric form asked, in stage 1 only, the approximation of
    // the form code's order fully simplified (in any other stage a copy); otherwise the full
    // stage (full set) or the partial stage of the mode, through the registered
    // FullSimplification (see Simplification.h), which must be registered.
    SymExpressionObject* Simplify(const SimplifyOptions& options) override;
    SymExpressionObject* Clone() const override;
    void MakeUnique() override;
    void Read(KRReadFile& file) override;
    void Write(KRWriteFile& file) override;
    void ZeroIndexes() override;
    // Adds the variables and intermediate variables, in the list's order, without duplicates
    // (intermediate definitions are not entered).
    void VarList(OrderedSymScalarList& list) override;
    // Substitute on a copy, then evaluated, in a new holder.
    SymExpression SubstituteAsExpression(const SymScalar& variable, const SymScalar& replacement,
                                         IntermediateVariables intermediates) override;
    // Recomputes the cached value of every handle in the tree, operands first, definitions
    // of intermediate variables included (each once).
    void ReevaluateReals() override;
    // New heap handles of RadianTrigsToDegreeTrigs and DegreeTrigsToRadianTrigs.
    SymExpressionObject* ToDegreesCopy() override;
    SymExpressionObject* ToRadiansCopy() override;
    // An expression canonically equal to the other: this handle takes the other's node.
    // Otherwise every variable leaf equal to the other (so only when the other is a
    // variable) is replaced in place by a handle on the other's node.
    void ShareWith(const SymScalar& other) override;
    // The formula layout: with the degrees byte set, of the expression with its radian trig
    // functions rewritten to take degrees; with the with-definitions byte set, followed by
    // the intermediate definitions (ToMUIWithDefinitions); otherwise the node's own layout.
    // A handle without a node gives an empty layout.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    // The node's layout with the definitions of its intermediate variables (each once, in
    // the order collected): without any, the node's layout alone; otherwise a one-column
    // array of two rows, the layout above SymScalarList::DefinitionsToMUI of them.
    KRMUIObject ToMUIWithDefinitions(const ExpressionOutputOptions& options);
    // The node's own layout (RValue::ToMUI); an empty layout for a handle without a node.
    KRMUIObject NodeToMUI(const ExpressionOutputOptions& options) const;

    // Replaces the node by an independent deep copy (through the object-graph form); the
    // cached value stays. Without a node nothing happens. A graph that cannot be written or
    // read back (it holds a node that is never serialised, or nests too deep for the form)
    // becomes an error leaf and false is returned: the copy must not share nodes with the
    // source, which may belong to another thread.
    bool DeepCopy();

    // --- queries forwarded to the node ---
    bool IsOne() const;
    bool IsZero() const;
    bool IsEvenRoot() const;
    void AssignZero();
    void ClearZeroAssignment();
    // numerator / denominator, brought together. Without a node: this and 1.
    void SplitFraction(SymScalar& numerator, SymScalar& denominator) const;
    // A power (type code 17) with exponent 1/2 or -1/2 whose base's cached value is negative.
    bool IsRootOfNegative() const;
    // The node's numeric value as text when the node is constant, else the empty text.
    std::wstring AsNumberString(int flags) const;

    // Polls the cancel hook, then lets the node hand its operands to the functional.
    void Traverse(SymScalarFunctional& functional);
    // The comparison's verdict on the two nodes. A handle without a node sorts before every
    // node and equals another handle without one.
    Order Compare(const SymScalar& other, SymScalarComparison& comparison) const;
    // Whether a node of that type code occurs (intermediate definitions are not entered).
    bool ContainsType(int typeCode) const;

    // --- tree walks ---
    // Cancellation of the evaluation throws AlgebraCancel::Exception out of every walk.
    // The variables and intermediate variables not canonically equal to `variable`.
    void VarListExcept(OrderedSymScalarList& list, const SymScalar& variable) const;
    // The atoms of the expression as a polynomial (neither polynomial operators nor numbers).
    void PolyVarList(OrderedSymScalarList& list) const;
    // Those atoms that contain the expression.
    void PolyVarListContaining(OrderedSymScalarList& list, const SymScalar& expression) const;
    // The free (and dimension) variables, inside intermediate definitions too, each node
    // once in the order met; with withIntermediate also the intermediate variables.
    void DeepVarList(SymScalarList& list, bool withIntermediate) const;
    // Every intermediate variable once, each after the ones its definition uses.
    void IntermediateVarList(SymScalarList& list) const;
    // A node of that type code reached through polynomial operators only.
    bool PolyContainsType(int typeCode) const;
    // A node canonically equal to the expression reached through polynomial operators only.
    bool PolyContains(const SymScalar& expression) const;
    // A node canonically equal to the expression; deep searches intermediate definitions too.
    bool Contains(const SymScalar& expression, bool deep) const;
    // The nodes at every occurrence (intermediate definitions not entered); an expression
    // with assumptions counts as its first operand, an either-or node as its smaller branch.
    int NodeCount() const;
    // As NodeCount, except that a product whose last factor is -1 adds nothing.
    int ComputeComplexity() const;
    // The variable replaced by the replacement; sub-expressions that do not depend on the
    // variable stay shared. Intermediate variables that depend on it are rewritten (renamed)
    // or kept as they are, as the caller asks.
    SymScalar Substitute(const SymScalar& variable, const SymScalar& replacement,
                         IntermediateVariables intermediates) const;
    // The derivative with respect to the variable, after EvaluateIV.
    SymScalar Derivative(const SymScalar& variable) const;
    // The node evaluated, then each intermediate definition reached evaluated once in place.
    SymScalar EvaluateIV() const;
    // A unique copy multiplied out through its polynomial structure, then evaluated. Throws
    // AlgebraException when the result would have more than kMaxExpandedTerms operands.
    SymScalar Expand() const;
    // Wraps, in place, the powers that are not polynomial operators, the reals, the absolute
    // values and the indeterminates reached through polynomial operators, so that they keep
    // their shape through polynomial work; returns the fresh tag the wrappers carry (each
    // call takes a new one, so nested passes keep their marks apart). The handle takes a copy
    // made unique first: other expressions sharing its nodes are not marked.
    int MakeInert();
    // Unwraps the wrappers carrying the tag that are reached through polynomial operators,
    // on a copy made unique as above; wrappers with another tag stay.
    void RemoveInert(int tag);
    // A unique copy with numerators and denominators expanded apart, then evaluated.
    SymScalar ExpandNumDen() const;
    // A unique copy with each node's ToRadians (ToDegrees), evaluated.
    // Sines and cosines of sums and integer multiples expanded, on a private copy, evaluated
    // (defined with the expanders, engine/algebra/TrigExpansion.cpp).
    SymScalar TrigExpand() const;
    // Sines and cosines (hyperbolic ones too) of arguments containing the angle written with
    // the tangent of half their argument, on a private copy, evaluated (engine/simplify).
    SymScalar TanHalfAngleSubstitution(const SymScalar& angle) const;
    SymScalar DegreeTrigsToRadianTrigs() const;
    SymScalar RadianTrigsToDegreeTrigs() const;
    // A unique copy, RValue::Normalize, evaluated.
    SymScalar Normalize() const;
    // Replaces, in this expression, every intermediate variable whose definition contains
    // the expression by that definition, and returns the result evaluated.
    SymScalar SubstituteIVContaining(const SymScalar& expression);

    // --- polynomial operations (SymScalarPolynomial.cpp) ---
    // The content of this expression as a polynomial in the variable; this handle becomes
    // the primitive part.
    SymScalar SplitContent(const SymScalar& variable);
    // A sum as its terms' common factor times the expanded cofactor; anything else, or a sum
    // whose terms share nothing but a unit, a copy.
    SymScalar FactorOutCommonFactor() const;
    // The square-free factorisation of a sum in the variable (repeated greatest common
    // divisors with the derivative); anything else a copy.
    SymScalar SquareFreeFactor(const SymScalar& variable) const;
    // A sum over one common denominator (factor false), or its content times its square-free
    // factorisation in its last polynomial variable (factor true); `inner` stops the
    // factoring of the content after one level. Anything but a sum: a copy.
    SymScalar FactorLite(bool factor, bool inner) const;

    // --- approximations and value services (SymScalarApproximation.cpp) ---
    // Order 0: a real leaf of the cached value; 1 and 2: the Taylor polynomial of that order
    // about the current values of the free variables, real coefficients; other orders: a copy.
    SymScalar Approximate(int order) const;
    SymScalar LinearApproximation() const;
    SymScalar QuadraticApproximation() const;
    // Gives the variables the values of the array's entries of the same name; a copy of the
    // expression with its cached values recomputed.
    SymScalar SetVariableValues(const VariableValues& values);
    // tan(a) for sin(a)/cos(a) (tan(-a) for -sin(a)/cos(a)), tan(pi/2 - a) for
    // cos(a)/sin(a); anything else a copy.
    SymScalar SinOverCosToTan() const;
    // Assigns to the node the exact multiple of pi/2 nearest to the cached value (ties go to
    // the lower multiple, a turn and above wrap to 0; a value that is not finite assigns 0).
    void AssignNearestQuarterTurn();

    // A polynomial of exactly that degree in x, x standing nowhere else (x + sin(x) is not).
    bool IsPolynomialOfDegree(const SymScalar& x, int degree) const;
    // A polynomial of degree 1 in x.
    bool IsLinearIn(const SymScalar& x) const;

    // An expression with assumptions gives its result and appends its assumptions to the
    // list; anything else gives a copy of this. Defined with the assumption nodes
    // (engine/algebra/Assumptions.cpp).
    SymScalar SplitAssumptions(SymScalarList& list) const;

    // The value with `variable` set to x (0 when `variable` is not a variable).
    KRReal ValueAt(const SymScalar& variable, const KRReal& x);
    KRReal ValueAtMany(const SymScalar* variables, const KRReal* values, int count);
    // Stores the range in a variable node (type code 8); nothing for any other node.
    void SetRange(const KRReal& lower, const KRReal& upper);

private:
    RefCountHandle<RValue> node_;
    KRReal cachedValue_;
};
