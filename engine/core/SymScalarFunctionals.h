#pragma once

// The walk families of the tree-walking functionals, and the functionals of the expression
// core. A walk skips handles that hold no node. Each step of a family into a node's operands
// holds a NestingGuard (NestingDepth.h): a walk over a graph nested deeper than the bound
// throws AlgebraException and leaves the graph as it was (a rewriting walk keeps the
// rewrites it finished).
//
// An intermediate variable's own Traverse does not hand its definition on: the families
// enter definitions themselves (once per meeting of the node), so that no definition is
// walked twice.

#include "engine/core/RValue.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctional.h"

#include <cstdint>
#include <unordered_set>

class RVVariable;

// Operands first, then the node. Enters an intermediate variable's definition (and, when
// asked, its variable handle) after the node's own operands when EntersDefinitions says so.
class RecurseFirstSymScalarFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
    // False skips the handle entirely.
    virtual bool ShouldDescend(SymScalar& handle);
    // Called instead of a second walk of a node already seen (once-only families).
    virtual void AlreadyVisited(SymScalar& handle);

protected:
    void RecurseFirstStep(SymScalar& handle);
};

// Recurse-first, each node once per walk: the walk takes a fresh evaluation stamp when it is
// made and stamps the nodes it enters, so a shared sub-graph is walked once.
class ConservativeRecurseFirstSymScalarFunctional : public RecurseFirstSymScalarFunctional
{
public:
    ConservativeRecurseFirstSymScalarFunctional();
    void Apply(SymScalar& handle) override;

private:
    // The walk's own stamp. A visit that runs an evaluation or another walk raises the
    // counter; comparing with the stamp taken here keeps such a nested pass from making
    // nodes this walk never entered look visited.
    EvaluationStamp stamp_;
};

// Recurse-first, entering each intermediate variable once: a second meeting of the same
// intermediate-variable node is handed to AlreadyVisited. Other nodes are walked at every
// occurrence.
class OnceIntoEachIVRecurseFirstSymScalarFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;

protected:
    // The intermediate variables entered so far, in the order their walks ended.
    SymScalarList seen_;

private:
    std::unordered_set<RValue*> seenNodes_;
};

// Descends only through polynomial operators (sums, products, powers with a positive
// integer exponent); every node reached is visited after its operands.
class PolyRecurseFirstSymScalarFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
};

// The node before its operands: Visit, then a walk of the operands of whatever the handle
// holds after the visit, so a visit that rewrites a node is followed into the rewrite.
// Intermediate variables are entered (definition, then variable handle) on copies that are
// not stored back: a visit that replaces the root of a definition leaves the definition as
// it was, while rewrites further down land in the shared nodes.
class RecurseLastSymScalarFunctional : public SymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    void Apply(SymScalar& handle) override;
};

// Visits the operands of every non-polynomial node, innermost first, after walking them; a
// node is never visited by its own step, so the root is not visited at all, and the
// operands of sums, products and positive-integer powers are visited only as a whole,
// through the nearest non-polynomial node above them.
class NonPolyRecurseFirstSymScalarFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
};

// Hands each handle it is given to another functional's Visit, without entering it: run
// through a node's Traverse, it visits that node's operands one level deep.
class NonRecursiveHelperFunctional : public SymScalarFunctional
{
public:
    explicit NonRecursiveHelperFunctional(SymScalarFunctional& wrapped) : wrapped_(wrapped) {}
    void Visit(SymScalar& handle) override;

private:
    SymScalarFunctional& wrapped_;
};

// Multiplies each operand it visits by the factor, expanded (factor.MultiplyExpanded(operand)).
// Run through a sum's Traverse, it distributes the factor over the sum's terms.
class DistributeFunctional : public SymScalarFunctional
{
public:
    explicit DistributeFunctional(const SymScalar& factor) : factor_(factor) {}
    void Visit(SymScalar& handle) override;

private:
    SymScalar factor_;
};

// Raises each operand it visits to the exponent, through the power's own evaluation. Run
// through a product's Traverse: (x*y)^n as x^n * y^n.
class PowerFunctional : public SymScalarFunctional
{
public:
    explicit PowerFunctional(const SymScalar& exponent) : exponent_(exponent) {}
    void Visit(SymScalar& handle) override;

private:
    SymScalar exponent_;
};

// A search that stops at the first hit: the node is visited before its operands, and a
// visit that matches sets the found flag.
class OrSymScalarFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
    bool Found() const { return found_; }

protected:
    bool found_ = false;
};

// As the search above, descending only through polynomial operators.
class PolyOrSymScalarFunctional : public OrSymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
};

// A search that visits each node once per walk (by evaluation stamp, like the conservative
// walk) and stops at the first node that Matches.
class RecursiveOrSymScalarFunctional : public SymScalarFunctional
{
public:
    RecursiveOrSymScalarFunctional();
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;
    virtual bool Matches(RValue* node) = 0;
    // Called for the handles met after the hit; nothing by default.
    virtual void AlreadyVisited(SymScalar& handle);
    bool Found() const { return found_; }

protected:
    bool found_ = false;

private:
    EvaluationStamp stamp_;
};

// Replaces intermediate variables by their definitions where ShouldSubstitute says so,
// counting the replacements. Definitions are rewritten before their variable is judged.
class SubstituteIVFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;
    // A later meeting of an intermediate variable is replaced too: the walk enters a shared
    // node once, but every handle on it must lose the variable.
    void AlreadyVisited(SymScalar& handle) override;
    // By default an intermediate variable of a level (kind flag) below kNamedLevel.
    virtual bool ShouldSubstitute(RValue* intermediate);
    // Intermediate variables from this level up keep their names through substitutions.
    static constexpr std::int32_t kNamedLevel = 100;
    std::int32_t Count() const { return count_; }

protected:
    std::int32_t count_ = 0;

private:
    void SubstituteIfWanted(SymScalar& handle);
};

// ---------------------------------------------------------------------------------------
// Variable lists

// Every variable and intermediate variable, in the list's order, without duplicates.
class VarListFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit VarListFunctional(OrderedSymScalarList& list) : list_(list) {}
    void Visit(SymScalar& handle) override;

private:
    OrderedSymScalarList& list_;
};

// The atoms of the expression seen as a polynomial: whatever is neither a polynomial
// operator nor a number.
class PolyVarListFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    explicit PolyVarListFunctional(OrderedSymScalarList& list) : list_(list) {}
    void Visit(SymScalar& handle) override;

protected:
    OrderedSymScalarList& list_;
};

// The polynomial atoms that contain the expression.
class PolyVarListContainingFunctional : public PolyVarListFunctional
{
public:
    PolyVarListContainingFunctional(OrderedSymScalarList& list, const SymScalar& expression)
        : PolyVarListFunctional(list), expression_(expression)
    {
    }
    void Visit(SymScalar& handle) override;

private:
    SymScalar expression_;
};

// Every variable and intermediate variable except those canonically equal to one variable.
class VarListExceptFunctional : public RecurseFirstSymScalarFunctional
{
public:
    VarListExceptFunctional(OrderedSymScalarList& list, const SymScalar& variable)
        : list_(list), variable_(variable)
    {
    }
    void Visit(SymScalar& handle) override;

private:
    OrderedSymScalarList& list_;
    SymScalar variable_;
};

// The free variables (and dimension variables) inside definitions too, each node once, in
// the order met; with withIntermediate also the intermediate variables.
class DeepVarListFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    DeepVarListFunctional(SymScalarList& list, bool withIntermediate)
        : list_(list), withIntermediate_(withIntermediate)
    {
    }
    bool EntersDefinitions() override { return true; }
    bool EntersDefinedVariables() override { return false; }
    void Visit(SymScalar& handle) override;

private:
    SymScalarList& list_;
    bool withIntermediate_;
};

// Every intermediate variable once, each after the ones its definition uses.
class IntermediateVarListNoDupsFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    explicit IntermediateVarListNoDupsFunctional(SymScalarList& list) : list_(list) {}
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;

private:
    SymScalarList& list_;
};

// ---------------------------------------------------------------------------------------
// Searches

// Finds a node of the given type code (outside intermediate definitions).
class ContainsTypeFunctional : public OrSymScalarFunctional
{
public:
    explicit ContainsTypeFunctional(int typeCode) : typeCode_(typeCode) {}
    void Visit(SymScalar& handle) override;

private:
    int typeCode_;
};

// As the previous, through polynomial operators only.
class PolyContainsTypeFunctional : public PolyOrSymScalarFunctional
{
public:
    explicit PolyContainsTypeFunctional(int typeCode) : typeCode_(typeCode) {}
    void Visit(SymScalar& handle) override;

private:
    int typeCode_;
};

// Finds a node canonically equal to the expression (outside intermediate definitions).
class ContainsFunctional : public OrSymScalarFunctional
{
public:
    explicit ContainsFunctional(const SymScalar& expression) : expression_(expression) {}
    void Visit(SymScalar& handle) override;

private:
    SymScalar expression_;
};

class PolyContainsFunctional : public PolyOrSymScalarFunctional
{
public:
    explicit PolyContainsFunctional(const SymScalar& expression) : expression_(expression) {}
    void Visit(SymScalar& handle) override;

private:
    SymScalar expression_;
};

// As ContainsFunctional, inside intermediate definitions too, each node once.
class RecursiveContainsFunctional : public RecursiveOrSymScalarFunctional
{
public:
    explicit RecursiveContainsFunctional(const SymScalar& expression) : expression_(expression) {}
    bool EntersDefinitions() override { return true; }
    bool Matches(RValue* node) override;

private:
    SymScalar expression_;
};

// Finds a variable named like the given one anywhere the expression holds on to: operands,
// the expressions held by variables (assigned or once assigned), and the definitions and
// variable handles of intermediate variables. This is every path along which the
// expression keeps nodes alive, so a miss means that storing the expression in that
// variable makes no reference cycle. Each node is entered once, remembered in a set rather
// than by evaluation stamp: the search changes nothing in the nodes it meets.
class ReachesVariableFunctional : public SymScalarFunctional
{
public:
    explicit ReachesVariableFunctional(RVVariable& variable) : variable_(variable) {}
    // Only so that intermediate variables poll the cancel hook; the search enters their
    // definitions itself.
    bool EntersDefinitions() override { return true; }
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;
    bool Found() const { return found_; }

private:
    RVVariable& variable_;
    std::unordered_set<RValue*> seen_;
    bool found_ = false;
};

// ---------------------------------------------------------------------------------------
// Sizes

// Counts the nodes at every occurrence (intermediate definitions not entered). An
// expression with assumptions counts as its first operand alone, an either-or node as the
// smaller of its two branches.
class NodeCountFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;
    std::int32_t Count() const { return count_; }

protected:
    // The count of a sub-expression, by a new functional of the same kind.
    virtual std::int32_t CountOf(const SymScalar& expression);

    std::int32_t count_ = 0;
};

// As the node count, except that a product whose last factor is -1 adds nothing.
class ComputeComplexityFunctional : public NodeCountFunctional
{
public:
    void Visit(SymScalar& handle) override;

protected:
    std::int32_t CountOf(const SymScalar& expression) override;
};

// Counts sines and cosines. Run on its own (Apply is a plain Visit) it looks at the node it
// is given only, which is what the combination of products and powers needs.
class CountTrigsFunctional : public SymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
    std::int32_t Count() const { return count_; }

private:
    std::int32_t count_ = 0;
};

// Counts exponentials, in the node it is given only.
class CountExpsFunctional : public SymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
    std::int32_t Count() const { return count_; }

private:
    std::int32_t count_ = 0;
};

// Counts the sines and cosines of the whole expression, at every occurrence (intermediate
// definitions not entered).
class RecursiveCountTrigsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
    std::int32_t Count() const { return count_; }

private:
    std::int32_t count_ = 0;
};

// How often each intermediate variable is used, definitions included: one entry per
// variable node (an RVScalarPlusCount, SymScalarList::CountUse), in the order first counted.
// The variable is counted at every meeting, shared or not; a shared node above it is entered
// once, so the handles inside that node count once.
class IVUseCountFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;
    void AlreadyVisited(SymScalar& handle) override { Visit(handle); }
    SymScalarList& Uses() { return uses_; }

private:
    SymScalarList uses_;
};

// ---------------------------------------------------------------------------------------
// Rewrites

class DegreeTrigsToRadianTrigsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// Multiplies out bottom-up through polynomial structure (RValue::Expand at each node).
class ExpandFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// Expands numerators and denominators apart (RValue::ExpandNumeratorDenominator).
class ExpandNumDenFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

class RadianTrigsToDegreeTrigsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// Resets the dependency marks before a pass that marks against a variable.
class ClearDependenciesFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;
};

// As the previous, and forgets the substitution result of every intermediate variable.
class ClearDependenciesAndCorrespondinIVFunctional : public ClearDependenciesFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// Resets the sequence numbers of every node reachable from a scalar, definitions of
// intermediate variables and a function application's function object included.
class ZeroIndexesFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;
};

// Evaluates the definition of each intermediate variable once, inner ones first.
class EvaluateIVFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;

private:
    OrderedSymScalarSet done_;
};

// Recomputes every handle's cached value from its node, operands before the node. A node
// met again (a shared sub-graph) holds the same operand handles it held at its first meeting,
// whose caches are fresh: only the handle that reaches it again is recomputed.
class KRRealReevaluateFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;
    void AlreadyVisited(SymScalar& handle) override { Visit(handle); }

private:
    std::unordered_set<RValue*> entered_;
};

// Makes every variable leaf canonically equal to the expression share its node.
class UseVariableInstanceFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    explicit UseVariableInstanceFunctional(const SymScalar& expression) : expression_(expression) {}
    bool EntersDefinitions() override { return true; }
    bool EntersDefinedVariables() override { return false; }
    void Visit(SymScalar& handle) override;

private:
    SymScalar expression_;
};

// Freezes every free variable but one: each variable leaf not canonically equal to the kept
// variable becomes a real number holding the value its handle has cached, definitions of
// intermediate variables included (the variables that name them stay).
class KRReplaceVariablesExceptFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit KRReplaceVariablesExceptFunctional(const SymScalar& kept) : kept_(kept) {}
    bool EntersDefinitions() override { return true; }
    bool EntersDefinedVariables() override { return false; }
    void Visit(SymScalar& handle) override;

private:
    SymScalar kept_;
};

// Replaces the intermediate variables whose definition contains the expression.
class SubstituteIVContainingFunctional : public SubstituteIVFunctional
{
public:
    explicit SubstituteIVContainingFunctional(const SymScalar& expression) : expression_(expression) {}
    bool ShouldSubstitute(RValue* intermediate) override;

private:
    SymScalar expression_;
};
