#pragma once

// The walks over intermediate variables: simplifying their definitions, substituting them by
// their definitions by several rules, merging those with equal definitions, and renaming them
// for exported code. (Evaluating each definition once is EvaluateIVFunctional, with the
// kernel's walks; substituting those whose definition contains an expression is
// SubstituteIVContainingFunctional.)
//
// A definition is shared by every expression that uses its intermediate variable, and these
// walks rewrite it in place: every holder sees the rewrite, which the staged simplification
// relies on. Each walk handles an intermediate variable once per run (its handled-list);
// a second run handles them all again.

#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/simplify/Strategies.h"

#include <cstdint>
#include <string>

// Each definition, once, replaced by the strategy's output for it; definitions inside
// definitions first.
class SimplifyIVFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit SimplifyIVFunctional(ExpressionMorpher& strategy) : strategy_(strategy) {}
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;

private:
    ExpressionMorpher& strategy_;
    OrderedSymScalarSet handled_;
};

// Substitutes the intermediate variables of the given set (the very nodes).
class SubstituteIVListFunctional : public SubstituteIVFunctional
{
public:
    explicit SubstituteIVListFunctional(const SymScalarList& variables) : variables_(variables) {}
    bool ShouldSubstitute(RValue* intermediate) override;

private:
    const SymScalarList& variables_;
};

// Substitutes the intermediate variables whose definition has at most `threshold` nodes (a
// variable counts 2, so threshold 1 substitutes numbers only).
class SubstituteSimpleIVFunctional : public SubstituteIVFunctional
{
public:
    explicit SubstituteSimpleIVFunctional(std::int32_t threshold) : threshold_(threshold) {}
    bool ShouldSubstitute(RValue* intermediate) override;

private:
    std::int32_t threshold_;
};

// Substitutes, by level, only the intermediate variables met outside definitions: those
// that a substituted definition uses stay.
class NonRecursiveSubstituteIVFunctional : public SubstituteIVFunctional
{
public:
    bool EntersDefinitions() override { return false; }
};

// Each intermediate variable below the named level replaced by its definition, which is
// simplified by the strategy (once per run, in place) first.
class SimplifyAndSubstituteIVFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit SimplifyAndSubstituteIVFunctional(ExpressionMorpher& strategy) : strategy_(strategy) {}
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;

private:
    ExpressionMorpher& strategy_;
    OrderedSymScalarSet handled_;
};

// Pre-order: each intermediate variable that Selects accepts is replaced by its definition,
// simplified by the strategy (once per run, in place) first, and the walk goes on into the
// substituted definition. A variable not selected is handed, once, to NotSelected. This
// class selects none.
class SelectivelySimplifyAndSubstituteIVFunctional : public RecurseLastSymScalarFunctional
{
public:
    explicit SelectivelySimplifyAndSubstituteIVFunctional(ExpressionMorpher& strategy) : strategy_(strategy) {}
    void Visit(SymScalar& handle) override;
    virtual bool Selects(RValue* intermediate);
    virtual void NotSelected(SymScalar& handle);

protected:
    ExpressionMorpher& strategy_;
    OrderedSymScalarSet handled_;
};

// Simplifies and substitutes the one intermediate variable canonically equal to the given one.
class SimplifyAndSubstituteSpecificIVFunctional : public SelectivelySimplifyAndSubstituteIVFunctional
{
public:
    SimplifyAndSubstituteSpecificIVFunctional(ExpressionMorpher& strategy, const SymScalar& intermediate)
        : SelectivelySimplifyAndSubstituteIVFunctional(strategy), intermediate_(intermediate)
    {
    }
    bool Selects(RValue* intermediate) override;

private:
    SymScalar intermediate_;
};

// Pre-order: each definition that Selects accepts has its outermost intermediate variables
// substituted and is then simplified by the strategy (once per run, in place). This class
// selects none.
class SelectivelySimplifyAndSubstituteIntoIVFunctional : public RecurseLastSymScalarFunctional
{
public:
    explicit SelectivelySimplifyAndSubstituteIntoIVFunctional(ExpressionMorpher& strategy) : strategy_(strategy) {}
    void Visit(SymScalar& handle) override;
    virtual bool Selects(const SymScalar& expression);
    // The expression, when selected, with its outermost intermediate variables substituted
    // (on a unique copy) and simplified by the strategy; otherwise a copy.
    SymScalar SimplifyWithSubstitution(const SymScalar& expression);

protected:
    ExpressionMorpher& strategy_;
    OrderedSymScalarSet handled_;
};

// Selects the expressions that use an intermediate variable and have fewer nodes than the
// threshold: too simple to stay behind a name.
class SubstituteIntoTooSimpleIVFunctional : public SelectivelySimplifyAndSubstituteIntoIVFunctional
{
public:
    SubstituteIntoTooSimpleIVFunctional(ExpressionMorpher& strategy, std::int32_t threshold)
        : SelectivelySimplifyAndSubstituteIntoIVFunctional(strategy), threshold_(threshold)
    {
    }
    bool Selects(const SymScalar& expression) override;

private:
    std::int32_t threshold_;
};

// Finds the intermediate variables whose definition is canonically equal to that of one met
// before: each such later variable takes the earlier one's definition (sharing it) and is
// inserted into the result set. The first of a group is not reported.
class FindIdenticalIVsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit FindIdenticalIVsFunctional(OrderedSymScalarSet& result) : result_(result) {}
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;

private:
    OrderedSymScalarSet& result_;
    SymScalarList handled_;
};

// Renames each intermediate variable once per run for exported code: its new variable is
// named by its current name's text in the syntax followed by the suffix, with value 0.
class AppendToIVNameFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    explicit AppendToIVNameFunctional(std::wstring suffix) : suffix_(std::move(suffix)) {}
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;

protected:
    // The current name's text in the target syntax.
    virtual std::wstring NameText(RValue& intermediate) = 0;

private:
    std::wstring suffix_;
};

// The Java text of the variable symbol.
class AppendToJavaIVNameFunctional : public AppendToIVNameFunctional
{
public:
    using AppendToIVNameFunctional::AppendToIVNameFunctional;

protected:
    std::wstring NameText(RValue& intermediate) override;
};

// The intermediate variable's own Mathematica text.
class AppendToMathematicaIVNameFunctional : public AppendToIVNameFunctional
{
public:
    using AppendToIVNameFunctional::AppendToIVNameFunctional;

protected:
    std::wstring NameText(RValue& intermediate) override;
};

// Substitutes into the definitions that are too simple to stay named (fewer nodes than the
// threshold and using another intermediate variable) and simplifies them with the strategy;
// the expression itself the same way. Threshold 0 selects nothing.
class SubstituteIntoMorpher : public ExpressionMorpher
{
public:
    SubstituteIntoMorpher(ExpressionMorpher& strategy, std::int32_t threshold)
        : strategy_(strategy), threshold_(threshold)
    {
    }
    void Morph(SymScalar& out, const SymScalar& in) override;

private:
    ExpressionMorpher& strategy_;
    std::int32_t threshold_;
};
