#pragma once

// The families of nodes with operands: one operand, two to four (one class template over the
// count) and any number. A family stores the operands and does, once for all its classes,
// what only walks the operands: serialisation, numeric value and refresh, substitution,
// evaluation of the operands, dependency marks, operand comparison, copying, operand access,
// the tree-walk step and the generic printing shapes. A concrete class (see the recipe in
// RValue.h) adds its type code, numeric function, rebuild step, local algebra and texts.

#include "engine/core/RValue.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Syntax.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

class TermDecomposer;

class UnaryRValue : public RValue
{
public:
    // The operand is the integer 0 until Read replaces it.
    UnaryRValue();
    explicit UnaryRValue(const SymScalar& operand);

    // A new node of the same class on the operand, not evaluated.
    virtual RValue* Rebuild(const SymScalar& operand) = 0;
    virtual KRReal ApplyNumeric(const KRReal& x) = 0;

    // Words() is the function's row of names: the engine's, those that differ in other
    // syntaxes (the printers derive the rest, see Printer.h) and its content-MathML element.
    // The name in a syntax, as the printers spell it; the code generators ask for it.
    std::wstring NameIn(Syntax syntax) const;
    // The same, by the names the code generators know them under.
    std::wstring FunctionName() const { return NameIn(Syntax::Engine); }
    std::wstring MathematicaName() const { return NameIn(Syntax::Mathematica); }
    std::wstring CSharpName() const { return NameIn(Syntax::CSharp); }
    std::wstring VBName(bool vba) const { return NameIn(vba ? Syntax::VBA : Syntax::VB); }
    std::wstring JavaName() const { return NameIn(Syntax::Java); }
    std::wstring LuaName() const { return NameIn(Syntax::Lua); }
    std::wstring CName() const { return NameIn(Syntax::C); }
    std::wstring MapleName() const { return NameIn(Syntax::Maple); }
    std::wstring MuPADName() const { return NameIn(Syntax::MuPAD); }
    std::wstring DeriveName() const { return NameIn(Syntax::Derive); }
    std::wstring MaximaName() const { return NameIn(Syntax::Maxima); }
    std::wstring NSpireName() const { return NameIn(Syntax::NSpire); }

    const SymScalar& Operand() const { return operand_; }

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    KRReal NumericValue() override;
    void Refresh() override;

    // The function's name, then the operand.
    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // Without a content element of its own, a "csymbol" of the function's name.
    std::wstring MathMLOperator() const override;
    // The function's name as text, then the operand's layout in parentheses.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;

    // Always rebuilds, whatever the dependency mark.
    SymScalar Substitute(const SymScalar& variable, const SymScalar& replacement,
                         IntermediateVariables intermediates) override;
    KRReal NumericValueAt(const SymScalar& variable, const KRReal& value) override;
    SymScalar EvaluateOperands() override;
    void Traverse(SymScalarFunctional& functional) override;
    Order CompareOperands(RValue* other, SymScalarComparison& comparison) override;
    SymScalar GetOperand1() override;
    SymScalar* GetOperandRef1() override;
    RValue* Clone() override;
    RValue* DeepClone() override;
    bool IsConstant() override;
    void MarkDependence(const SymScalar& variable) override;

protected:
    SymScalar operand_;
};

// The nodes with two, three or four operands: one class for each count. The second
// parameter only spells the N-operand signatures of Rebuild, ApplyNumeric and the
// constructor; name the class by its count (FixedArityRValue<2>, or BinaryRValue).
template <std::size_t N, class Indices = std::make_index_sequence<N>>
class FixedArityRValue;

template <std::size_t N, std::size_t... I>
class FixedArityRValue<N, std::index_sequence<I...>> : public RValue
{
    static_assert(N >= 2 && N <= 4, "a fixed-arity node has two, three or four operands");

    template <std::size_t>
    using OperandParameter = const SymScalar&;
    template <std::size_t>
    using ValueParameter = const KRReal&;

public:
    // Every operand is the integer 0 until Read replaces it.
    FixedArityRValue();
    FixedArityRValue(OperandParameter<I>... operands);

    virtual RValue* Rebuild(OperandParameter<I>... operands) = 0;
    virtual KRReal ApplyNumeric(ValueParameter<I>... values) = 0;

    const SymScalar& First() const { return operands_[0]; }
    const SymScalar& Second() const { return operands_[1]; }
    const SymScalar& Third() const
        requires(N >= 3)
    {
        return operands_[2];
    }
    const SymScalar& Fourth() const
        requires(N >= 4)
    {
        return operands_[3];
    }

    // second := f(second), on a node its builder still holds alone.
    template <class Functor>
    void TransformSecondOperand(Functor&& functor)
        requires(N == 2)
    {
        operands_[1] = functor(operands_[1]);
    }

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    KRReal NumericValue() override;
    void Refresh() override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    SymScalar Substitute(const SymScalar& variable, const SymScalar& replacement,
                         IntermediateVariables intermediates) override;
    KRReal NumericValueAt(const SymScalar& variable, const KRReal& value) override;
    SymScalar EvaluateOperands() override;
    void Traverse(SymScalarFunctional& functional) override;
    Order CompareOperands(RValue* other, SymScalarComparison& comparison) override;
    // Operands past the count fall back to the base, which repeats the last one.
    SymScalar GetOperand1() override;
    SymScalar GetOperand2() override;
    SymScalar GetOperand3() override;
    SymScalar GetOperand4() override;
    SymScalar* GetOperandRef1() override;
    SymScalar* GetOperandRef2() override;
    int OperandCount() override;
    RValue* Clone() override;
    RValue* DeepClone() override;
    bool IsConstant() override;
    void MarkDependence(const SymScalar& variable) override;

protected:
    std::array<SymScalar, N> operands_;
};

// Built once, in RValueFamilies.cpp.
extern template class FixedArityRValue<2>;
extern template class FixedArityRValue<3>;
extern template class FixedArityRValue<4>;

using BinaryRValue = FixedArityRValue<2>;
using TernaryRValue = FixedArityRValue<3>;
using QuaternaryRValue = FixedArityRValue<4>;

class NaryRValue : public RValue
{
public:
    // No operands.
    NaryRValue();
    NaryRValue(const SymScalar& first, const SymScalar& second);
    // New handles on the list's nodes.
    explicit NaryRValue(const SymScalarList& operands);
    // Takes the list's elements; the other list is left empty.
    explicit NaryRValue(SymScalarList&& operands);
    // One real leaf per comma-separated number of the text, in order.
    explicit NaryRValue(const std::wstring& text);

    // The fold step of the numeric value (family: 0).
    virtual KRReal ApplyNumeric(const KRReal& a, const KRReal& b);
    // A new node of the same class with these operands, not evaluated.
    virtual RValue* Rebuild(const SymScalarList& operands) = 0;
    // Rebuild from a list the caller no longer needs: a family that holds its list as given
    // takes the elements instead of copying them. The list is left valid, perhaps empty.
    virtual RValue* RebuildTaking(SymScalarList&& operands) { return Rebuild(operands); }
    // The exact combination of two numbers (family: this node).
    virtual SymScalar CombineNumbers(const SymScalar& a, const SymScalar& b);
    // The operand taken count times (family: this node).
    virtual SymScalar Repeated(const SymScalar& count, const SymScalar& operand);
    virtual bool IsNeutral(const SymScalar& operand);
    virtual bool IsAbsorbing(const SymScalar& operand);
    virtual bool NumberGoesFirst();
    virtual SymScalar NeutralElement() = 0;

    const SymScalarList& Operands() const { return operands_; }

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    SymScalar Substitute(const SymScalar& variable, const SymScalar& replacement,
                         IntermediateVariables intermediates) override;
    KRReal NumericValueAt(const SymScalar& variable, const KRReal& value) override;
    SymScalar EvaluateOperands() override;
    // Integer 0 when the dependency mark says the variable does not occur; else the sum rule.
    SymScalar Derivative(const SymScalar& variable) override;
    SymScalar FormalDerivative(const SymScalar& x) override;
    void Traverse(SymScalarFunctional& functional) override;
    Order CompareOperands(RValue* other, SymScalarComparison& comparison) override;
    // By position; the integer 0 when the list is shorter.
    SymScalar GetOperand1() override;
    SymScalar GetOperand2() override;
    SymScalar GetOperand3() override;
    SymScalar GetOperand4() override;
    // Null when the list is shorter.
    SymScalar* GetOperandRef1() override;
    SymScalar* GetOperandRef2() override;
    // The integer 0 / null for an empty list.
    SymScalar GetLastOperand() override;
    SymScalar* GetLastOperandRef() override;
    SymScalar AllButLastOperand() override;
    int OperandCount() override;
    RValue* Clone() override;
    RValue* DeepClone() override;
    void SortOperands(SymScalarComparison& comparison) override;
    bool IsConstant() override;
    void MarkDependence(const SymScalar& variable) override;

    void AppendOperand(const SymScalar& operand);
    // Splices the operands of operands of this node's own class into the list, one level.
    void Flatten();
    // Combines the numeric operands into one number and places it.
    SymScalar FoldNumbers();
    // True when FoldNumbers would change nothing: no number, or one number in its place that
    // is neither neutral, absorbing nor infinite (and at least two operands).
    bool NumbersAreFolded();

    // opening + the operands' texts in the syntax, separator between two + closing. A node's
    // Print joins them with Printer::Join.
    std::wstring JoinOperands(Syntax syntax, const std::wstring& opening, const std::wstring& separator,
                              const std::wstring& closing, int argument = kNumberFormatDefault);
    std::wstring JoinOperands(AbstractCodeGenerator& generator, const std::wstring& opening,
                              const std::wstring& separator, const std::wstring& closing);

    // Lexicographic; on equal prefixes the shorter list sorts first.
    static Order CompareOperandLists(SymScalarComparison& comparison, const SymScalarList& mine,
                                     const SymScalarList& theirs);

    // Merges runs of like neighbours (the caller sorts like operands next to each other);
    // changed tells whether a run was merged. When none was, the answer is this node itself
    // (its operand when it has one). Defined with the canonical order.
    SymScalar CollectAdjacent(TermDecomposer& decomposer, bool& changed);
    // As CompareOperands, but numeric operands are skipped: 3·x·y is alike with x·y, and a
    // node of two operands whose second is a number compares by its first (2·x with x).
    Order CompareIgnoringNumbers(RValue* other, SymScalarComparison& comparison);

protected:
    // ApplyNumeric folded over the operands' handle values (the neutral element's value for
    // no operands).
    KRReal FoldCachedValues();
    // Brings the stale operands' node caches up to date, then folds them into this node's
    // cache.
    void RefreshByFolding();

    SymScalarList operands_;
};
