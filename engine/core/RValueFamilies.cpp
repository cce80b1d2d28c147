#include "engine/core/RValueFamilies.h"

#include "engine/core/BigInteger.h"
#include "engine/core/Builders.h"
#include "engine/core/NodeOf.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalarComparison.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Printer.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/SubstitutionPass.h"
#include "engine/core/SymScalarFunctional.h"
#include "engine/core/WideString.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Unfinished.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

// Operand handles are normally never empty, but a graph read from a damaged or foreign
// buffer may leave one without a node; the helpers below treat such a handle as a constant
// that does not depend on anything and prints as nothing.
//
// Every step into an operand holds a NestingGuard (a clone holds one per node that copies
// operands), so that a graph nested deeper than the engine allows ends in AlgebraException
// rather than a stack overflow.

namespace
{
// Counts are numbers when sums and products collect, added exactly; collecting around an
// expression adds coefficients that are expressions.
SymScalar AddCounts(const SymScalar& a, const SymScalar& b)
{
    if (a.Node() && b.Node() && a.Node()->IsNumber() && b.Node()->IsNumber())
        return static_cast<RVNumeric*>(a.Node())->Add(b);
    return a + b;
}

void RefreshOperand(const SymScalar& operand)
{
    if (RValue* node = operand.Node())
        node->RefreshIfStale();
}

// The operand node's own cache, which Refresh has brought up to date.
KRReal NodeCache(const SymScalar& operand)
{
    RValue* node = operand.Node();
    return node ? node->CachedValue() : operand.CachedValue();
}

KRReal NodeValue(const SymScalar& operand)
{
    RValue* node = operand.Node();
    return node ? node->NumericValue() : operand.CachedValue();
}

KRReal ValueAt(const SymScalar& operand, const SymScalar& variable, const KRReal& value)
{
    NestingGuard level;
    RValue* node = operand.Node();
    return node ? node->NumericValueAt(variable, value) : operand.CachedValue();
}

// Marks the operand and returns its mark.
Dependence Mark(const SymScalar& operand, const SymScalar& variable)
{
    RValue* node = operand.Node();
    if (!node)
        return Dependence::Independent;
    NestingGuard level;
    node->MarkDependence(variable);
    return node->DependencyMark();
}

// A node that depends on the variable and is met again in the same pass (a shared
// sub-graph) takes the result of its first meeting, and stays shared in the result.
SymScalar SubstituteIn(const SymScalar& operand, const SymScalar& variable, const SymScalar& replacement,
                       IntermediateVariables intermediates)
{
    NestingGuard level;
    RValue* node = operand.Node();
    if (!node)
        return operand;
    SubstitutionPass* pass = node->DependencyMark() == Dependence::Depends
                                 ? SubstitutionPass::For(variable, replacement, intermediates)
                                 : nullptr;
    if (!pass)
        return node->Substitute(variable, replacement, intermediates);
    if (const SymScalar* done = pass->Find(node))
        return *done;
    SymScalar result = node->Substitute(variable, replacement, intermediates);
    pass->Record(node, result);
    return result;
}

SymScalar EvaluatedInRValueFamilies(const SymScalar& operand)
{
    NestingGuard level;
    RValue* node = operand.Node();
    return node ? node->Evaluate() : operand;
}

// A handle on the node's Clone, keeping the value cached in the handle. The families'
// Clone holds the nesting level, once per node rather than once per operand.
SymScalar Cloned(const SymScalar& operand)
{
    RValue* node = operand.Node();
    return node ? SymScalar(node->Clone(), operand.CachedValue()) : operand;
}

SymScalar DeepCloned(const SymScalar& operand)
{
    NestingGuard level;
    RValue* node = operand.Node();
    return node ? SymScalar(node->DeepClone(), operand.CachedValue()) : operand;
}

bool IsConstantOperand(const SymScalar& operand)
{
    NestingGuard level;
    RValue* node = operand.Node();
    return !node || node->IsConstant();
}

void HandOn(SymScalar& operand, SymScalarFunctional& functional)
{
    CheckAlgebraCancel();
    functional.Apply(operand);
}

} // namespace

// =======================================================================================
// UnaryRValue

UnaryRValue::UnaryRValue() : operand_(0) {}

UnaryRValue::UnaryRValue(const SymScalar& operand) : operand_(operand) {}

std::wstring UnaryRValue::NameIn(Syntax syntax) const
{
    return MakePrinter(syntax, 0)->FunctionName(Words());
}

void UnaryRValue::Write(KRWriteFile& file)
{
    RValue::Write(file);
    operand_.Write(file);
}

void UnaryRValue::Read(KRReadFile& file)
{
    RValue::Read(file);
    operand_.Read(file);
}

KRReal UnaryRValue::NumericValue()
{
    return ApplyNumeric(operand_.CachedValue());
}

void UnaryRValue::Refresh()
{
    RefreshOperand(operand_);
    SetCachedValue(ApplyNumeric(NodeCache(operand_)));
}

void UnaryRValue::Print(Printer& printer)
{
    printer.Call(*this);
}

std::wstring UnaryRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    return MathMLApply(MathMLOperator() + operand_.AsMathMLContent(options));
}

std::wstring UnaryRValue::MathMLOperator() const
{
    const std::wstring element = MathMLName();
    return element.empty() ? XmlElement(L"csymbol", FunctionName()) : XmlEmptyElement(element);
}

KRMUIObject UnaryRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a function (no layout factory registered)");
    NestingGuard level;
    return Concatenate(factory.MakeString(NameIn(Syntax::Engine)), ParenthesizedLayout(operand_.NodeToMUI(options)));
}

SymScalar UnaryRValue::Substitute(const SymScalar& variable, const SymScalar& replacement,
                                  IntermediateVariables intermediates)
{
    return SymScalar(Rebuild(SubstituteIn(operand_, variable, replacement, intermediates)));
}

KRReal UnaryRValue::NumericValueAt(const SymScalar& variable, const KRReal& value)
{
    return ApplyNumeric(ValueAt(operand_, variable, value));
}

SymScalar UnaryRValue::EvaluateOperands()
{
    return SymScalar(Rebuild(EvaluatedInRValueFamilies(operand_)));
}

void UnaryRValue::Traverse(SymScalarFunctional& functional)
{
    HandOn(operand_, functional);
}

Order UnaryRValue::CompareOperands(RValue* other, SymScalarComparison& comparison)
{
    auto* theirs = AsFamilyOf<UnaryRValue>(*this, other);
    if (!theirs)
        return Order::Equal;
    return operand_.Compare(theirs->operand_, comparison);
}

SymScalar UnaryRValue::GetOperand1()
{
    return operand_;
}

SymScalar* UnaryRValue::GetOperandRef1()
{
    return &operand_;
}

RValue* UnaryRValue::Clone()
{
    NestingGuard level;
    return Rebuild(Cloned(operand_));
}

RValue* UnaryRValue::DeepClone()
{
    return Rebuild(DeepCloned(operand_));
}

bool UnaryRValue::IsConstant()
{
    return IsConstantOperand(operand_);
}

void UnaryRValue::MarkDependence(const SymScalar& variable)
{
    if (DependencyMark() != Dependence::Unmarked)
        return;
    SetDependencyMark(Mark(operand_, variable));
}

// =======================================================================================
// FixedArityRValue
//
// A braced list evaluates its elements in order, so each step below takes the operands first
// to last; only Refresh goes the other way.

template <std::size_t N, std::size_t... I>
FixedArityRValue<N, std::index_sequence<I...>>::FixedArityRValue()
    : operands_{(static_cast<void>(I), SymScalar(0))...}
{
}

template <std::size_t N, std::size_t... I>
FixedArityRValue<N, std::index_sequence<I...>>::FixedArityRValue(OperandParameter<I>... operands)
    : operands_{operands...}
{
}

template <std::size_t N, std::size_t... I>
void FixedArityRValue<N, std::index_sequence<I...>>::Write(KRWriteFile& file)
{
    RValue::Write(file);
    for (SymScalar& operand : operands_)
        operand.Write(file);
}

template <std::size_t N, std::size_t... I>
void FixedArityRValue<N, std::index_sequence<I...>>::Read(KRReadFile& file)
{
    RValue::Read(file);
    for (SymScalar& operand : operands_)
        operand.Read(file);
}

template <std::size_t N, std::size_t... I>
KRReal FixedArityRValue<N, std::index_sequence<I...>>::NumericValue()
{
    std::array<KRReal, N> values{operands_[I].CachedValue()...};
    return ApplyNumeric(values[I]...);
}

// The operands' own caches are brought up to date last operand first.
template <std::size_t N, std::size_t... I>
void FixedArityRValue<N, std::index_sequence<I...>>::Refresh()
{
    for (std::size_t i = N; i-- > 0;)
        RefreshOperand(operands_[i]);
    std::array<KRReal, N> values{NodeCache(operands_[I])...};
    SetCachedValue(ApplyNumeric(values[I]...));
}

template <std::size_t N, std::size_t... I>
std::wstring FixedArityRValue<N, std::index_sequence<I...>>::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    std::wstring content = MathMLOperator();
    for (SymScalar& operand : operands_)
        content += operand.AsMathMLContent(options);
    return MathMLApply(content);
}

template <std::size_t N, std::size_t... I>
SymScalar FixedArityRValue<N, std::index_sequence<I...>>::Substitute(const SymScalar& variable,
                                                                     const SymScalar& replacement,
                                                                     IntermediateVariables intermediates)
{
    if (DependencyMark() == Dependence::Independent)
        return Self();
    std::array<SymScalar, N> substituted{SubstituteIn(operands_[I], variable, replacement, intermediates)...};
    return SymScalar(Rebuild(substituted[I]...));
}

template <std::size_t N, std::size_t... I>
KRReal FixedArityRValue<N, std::index_sequence<I...>>::NumericValueAt(const SymScalar& variable, const KRReal& value)
{
    std::array<KRReal, N> values{ValueAt(operands_[I], variable, value)...};
    return ApplyNumeric(values[I]...);
}

template <std::size_t N, std::size_t... I>
SymScalar FixedArityRValue<N, std::index_sequence<I...>>::EvaluateOperands()
{
    std::array<SymScalar, N> evaluated{EvaluatedInRValueFamilies(operands_[I])...};
    return SymScalar(Rebuild(evaluated[I]...));
}

template <std::size_t N, std::size_t... I>
void FixedArityRValue<N, std::index_sequence<I...>>::Traverse(SymScalarFunctional& functional)
{
    for (SymScalar& operand : operands_)
        HandOn(operand, functional);
}

// The first operand pair that differs decides.
template <std::size_t N, std::size_t... I>
Order FixedArityRValue<N, std::index_sequence<I...>>::CompareOperands(RValue* other, SymScalarComparison& comparison)
{
    auto* theirs = AsFamilyOf<FixedArityRValue>(*this, other);
    if (!theirs)
        return Order::Equal;
    for (std::size_t i = 0; i < N; ++i)
        if (Order verdict = operands_[i].Compare(theirs->operands_[i], comparison); verdict != Order::Equal)
            return verdict;
    return Order::Equal;
}

template <std::size_t N, std::size_t... I>
SymScalar FixedArityRValue<N, std::index_sequence<I...>>::GetOperand1()
{
    return operands_[0];
}

template <std::size_t N, std::size_t... I>
SymScalar FixedArityRValue<N, std::index_sequence<I...>>::GetOperand2()
{
    return operands_[1];
}

template <std::size_t N, std::size_t... I>
SymScalar FixedArityRValue<N, std::index_sequence<I...>>::GetOperand3()
{
    if constexpr (N >= 3)
        return operands_[2];
    else
        return RValue::GetOperand3();
}

template <std::size_t N, std::size_t... I>
SymScalar FixedArityRValue<N, std::index_sequence<I...>>::GetOperand4()
{
    if constexpr (N >= 4)
        return operands_[3];
    else
        return RValue::GetOperand4();
}

template <std::size_t N, std::size_t... I>
SymScalar* FixedArityRValue<N, std::index_sequence<I...>>::GetOperandRef1()
{
    return &operands_[0];
}

template <std::size_t N, std::size_t... I>
SymScalar* FixedArityRValue<N, std::index_sequence<I...>>::GetOperandRef2()
{
    return &operands_[1];
}

template <std::size_t N, std::size_t... I>
int FixedArityRValue<N, std::index_sequence<I...>>::OperandCount()
{
    return static_cast<int>(N);
}

template <std::size_t N, std::size_t... I>
RValue* FixedArityRValue<N, std::index_sequence<I...>>::Clone()
{
    NestingGuard level;
    std::array<SymScalar, N> copies{Cloned(operands_[I])...};
    return Rebuild(copies[I]...);
}

template <std::size_t N, std::size_t... I>
RValue* FixedArityRValue<N, std::index_sequence<I...>>::DeepClone()
{
    std::array<SymScalar, N> copies{DeepCloned(operands_[I])...};
    return Rebuild(copies[I]...);
}

template <std::size_t N, std::size_t... I>
bool FixedArityRValue<N, std::index_sequence<I...>>::IsConstant()
{
    for (SymScalar& operand : operands_)
        if (!IsConstantOperand(operand))
            return false;
    return true;
}

// Marks every operand (none is skipped) and gives the node's mark: Depends when any operand does.
template <std::size_t N, std::size_t... I>
void FixedArityRValue<N, std::index_sequence<I...>>::MarkDependence(const SymScalar& variable)
{
    if (DependencyMark() != Dependence::Unmarked)
        return;
    Dependence mark = Dependence::Independent;
    for (SymScalar& operand : operands_)
        if (Mark(operand, variable) == Dependence::Depends)
            mark = Dependence::Depends;
    SetDependencyMark(mark);
}

template class FixedArityRValue<2>;
template class FixedArityRValue<3>;
template class FixedArityRValue<4>;

// =======================================================================================
// NaryRValue

NaryRValue::NaryRValue() = default;

NaryRValue::NaryRValue(const SymScalar& first, const SymScalar& second)
{
    operands_.Append(first);
    operands_.Append(second);
}

NaryRValue::NaryRValue(const SymScalarList& operands) : operands_(operands) {}

NaryRValue::NaryRValue(SymScalarList&& operands) : operands_(std::move(operands)) {}

NaryRValue::NaryRValue(const std::wstring& text)
{
    std::size_t start = 0;
    for (;;)
    {
        std::size_t comma = text.find(L',', start);
        std::wstring piece = text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        operands_.Append(SymScalar(new RVReal(KRReal(piece))));
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
}

KRReal NaryRValue::ApplyNumeric(const KRReal&, const KRReal&)
{
    return KRReal(0);
}

SymScalar NaryRValue::CombineNumbers(const SymScalar&, const SymScalar&)
{
    return Self();
}

SymScalar NaryRValue::Repeated(const SymScalar&, const SymScalar&)
{
    return Self();
}

bool NaryRValue::IsNeutral(const SymScalar&)
{
    return false;
}

bool NaryRValue::IsAbsorbing(const SymScalar&)
{
    return false;
}

bool NaryRValue::NumberGoesFirst()
{
    return true;
}

void NaryRValue::Write(KRWriteFile& file)
{
    RValue::Write(file);
    operands_.Write(file);
}

void NaryRValue::Read(KRReadFile& file)
{
    RValue::Read(file);
    operands_.DeleteAll();
    operands_.Read(file);
}

std::wstring NaryRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    std::wstring content = MathMLOperator();
    for (SymScalar& operand : operands_)
        content += operand.AsMathMLContent(options);
    return MathMLApply(content);
}

SymScalar NaryRValue::Substitute(const SymScalar& variable, const SymScalar& replacement,
                                 IntermediateVariables intermediates)
{
    if (DependencyMark() == Dependence::Independent)
        return Self();
    SymScalarList substituted;
    for (SymScalar& operand : operands_)
        substituted.Append(SubstituteIn(operand, variable, replacement, intermediates));
    return SymScalar(Rebuild(substituted));
}

KRReal NaryRValue::NumericValueAt(const SymScalar& variable, const KRReal& value)
{
    KRReal result = NodeValue(NeutralElement());
    for (SymScalar& operand : operands_)
        result = ApplyNumeric(result, ValueAt(operand, variable, value));
    return result;
}

SymScalar NaryRValue::EvaluateOperands()
{
    SymScalarList evaluated;
    // Each evaluated operand becomes the list's handle itself, not a copy of it.
    for (SymScalar& operand : operands_)
        evaluated.KRList::Append(new SymScalar(EvaluatedInRValueFamilies(operand)));
    return SymScalar(RebuildTaking(std::move(evaluated)));
}

SymScalar NaryRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    SymScalarList derivatives;
    for (SymScalar& operand : operands_)
        derivatives.Append(operand.Node() ? operand.Node()->Derivative(variable) : SymScalar(0));
    return SymScalar(Rebuild(derivatives));
}

SymScalar NaryRValue::FormalDerivative(const SymScalar& x)
{
    NestingGuard level;
    SymScalarList derivatives;
    for (SymScalar& operand : operands_)
        derivatives.Append(operand.Node() ? operand.Node()->FormalDerivative(x) : SymScalar(0));
    return SymScalar(Rebuild(derivatives));
}

void NaryRValue::Traverse(SymScalarFunctional& functional)
{
    for (SymScalar& operand : operands_)
        HandOn(operand, functional);
}

Order NaryRValue::CompareOperands(RValue* other, SymScalarComparison& comparison)
{
    auto* theirs = AsFamilyOf<NaryRValue>(*this, other);
    if (!theirs)
        return Order::Equal;
    return CompareOperandLists(comparison, operands_, theirs->operands_);
}

Order NaryRValue::CompareOperandLists(SymScalarComparison& comparison, const SymScalarList& mine,
                                      const SymScalarList& theirs)
{
    // Walked in step through the list nodes: canonical sorting lands here on every
    // comparison of two sums or products.
    auto a = mine.begin();
    auto b = theirs.begin();
    for (; a != mine.end(); ++a, ++b)
    {
        if (b == theirs.end())
            return Order::After;
        if (Order verdict = (*a).Compare(*b, comparison); verdict != Order::Equal)
            return verdict;
    }
    return b != theirs.end() ? Order::Before : Order::Equal;
}

SymScalar NaryRValue::GetOperand1()
{
    return operands_.Count() > 0 ? operands_.CopyAt(0) : SymScalar(0);
}

SymScalar NaryRValue::GetOperand2()
{
    return operands_.Count() > 1 ? operands_.CopyAt(1) : SymScalar(0);
}

SymScalar NaryRValue::GetOperand3()
{
    return operands_.Count() > 2 ? operands_.CopyAt(2) : SymScalar(0);
}

SymScalar NaryRValue::GetOperand4()
{
    return operands_.Count() > 3 ? operands_.CopyAt(3) : SymScalar(0);
}

SymScalar* NaryRValue::GetOperandRef1()
{
    return operands_.Count() > 0 ? &SymScalarList::Element(operands_.Front()) : nullptr;
}

SymScalar* NaryRValue::GetOperandRef2()
{
    return operands_.Count() > 1 ? &SymScalarList::Element(operands_.Second()) : nullptr;
}

SymScalar NaryRValue::GetLastOperand()
{
    return operands_.IsEmpty() ? SymScalar(0) : SymScalarList::Element(operands_.Last());
}

SymScalar* NaryRValue::GetLastOperandRef()
{
    return operands_.IsEmpty() ? nullptr : &SymScalarList::Element(operands_.Last());
}

SymScalar NaryRValue::AllButLastOperand()
{
    int count = operands_.Count();
    if (count < 2)
        return NeutralElement();
    if (count == 2)
        return SymScalarList::Element(operands_.Front());
    SymScalarList rest;
    KRListNode* node = operands_.FirstNode();
    for (int k = 0; k < count - 1; ++k, node = node->next)
        rest.Append(SymScalarList::Element(node->data));
    return SymScalar(Rebuild(rest));
}

int NaryRValue::OperandCount()
{
    return operands_.Count();
}

RValue* NaryRValue::Clone()
{
    NestingGuard level;
    SymScalarList copies;
    for (SymScalar& operand : operands_)
        copies.Append(Cloned(operand));
    return Rebuild(copies);
}

RValue* NaryRValue::DeepClone()
{
    SymScalarList copies(operands_);
    copies.DeepCopyEach();
    return Rebuild(copies);
}

void NaryRValue::SortOperands(SymScalarComparison& comparison)
{
    operands_.Sort(comparison);
}

bool NaryRValue::IsConstant()
{
    for (SymScalar& operand : operands_)
        if (!IsConstantOperand(operand))
            return false;
    return true;
}

void NaryRValue::MarkDependence(const SymScalar& variable)
{
    if (DependencyMark() != Dependence::Unmarked)
        return;
    bool depends = false;
    for (SymScalar& operand : operands_)
        if (Mark(operand, variable) == Dependence::Depends)
            depends = true;
    SetDependencyMark(depends ? Dependence::Depends : Dependence::Independent);
}

// Folding from the first operand rather than the neutral element gives the same value for
// sums and products, and spares a leaf per call.
KRReal NaryRValue::FoldCachedValues()
{
    if (operands_.IsEmpty())
        return NeutralElement().CachedValue();
    bool first = true;
    KRReal result;
    for (SymScalar& operand : operands_)
    {
        result = first ? operand.CachedValue() : ApplyNumeric(result, operand.CachedValue());
        first = false;
    }
    return result;
}

void NaryRValue::RefreshByFolding()
{
    if (operands_.IsEmpty())
    {
        SetCachedValue(NeutralElement().CachedValue());
        return;
    }
    for (SymScalar& operand : operands_)
        RefreshOperand(operand);
    bool first = true;
    KRReal result;
    for (SymScalar& operand : operands_)
    {
        result = first ? NodeCache(operand) : ApplyNumeric(result, NodeCache(operand));
        first = false;
    }
    SetCachedValue(result);
}

void NaryRValue::AppendOperand(const SymScalar& operand)
{
    operands_.Append(operand);
}

void NaryRValue::Flatten()
{
    // One walk from the first element. The next element is fetched before the current one
    // is handled, and the walk stops after the element that was last when it was fetched:
    // operands spliced in after that are not looked at again.
    const int code = TypeCode();
    KRListNode* cur = operands_.FirstNode();
    if (!cur)
        return;
    KRListNode* prev = nullptr;  // cur's predecessor; null while cur is the first element
    bool curIsLast = cur == operands_.LastNode();
    for (;;)
    {
        KRListNode* next = curIsLast ? nullptr : cur->next;
        bool nextIsLast = next && next == operands_.LastNode();

        SymScalar& element = SymScalarList::Element(cur->data);
        RValue* node = element.Node();
        auto* inner = node && node != this && node->TypeCode() == code ? AsFamilyOf<NaryRValue>(*this, node) : nullptr;
        if (inner)
        {
            // Hold the inner node while its element is removed.
            SymScalar keep = element;
            operands_.AppendAll(inner->operands_);
            delete static_cast<SymScalar*>(prev ? operands_.RemoveNext(prev) : operands_.RemoveFirst());
        }
        else
        {
            prev = cur;
        }

        if (!next)
            break;
        cur = next;
        curIsLast = nextIsLast;
    }
}

bool NaryRValue::NumbersAreFolded()
{
    int numbers = 0;
    bool numberInPlace = true;
    const bool numberFirst = NumberGoesFirst();
    int position = 0;
    const int last = operands_.Count() - 1;
    for (SymScalar& operand : operands_)
    {
        if (operand.Node() && operand.Node()->IsNumber())
        {
            ++numbers;
            numberInPlace = numberInPlace && position == (numberFirst ? 0 : last);
        }
        ++position;
    }
    if (numbers == 0)
        return true;
    if (numbers > 1 || !numberInPlace)
        return false;
    // Read in place: the one number is the first or the last operand.
    const SymScalar& number = SymScalarList::Element(numberFirst ? operands_.Front() : operands_.Last());
    return !IsAbsorbing(number) && !IsNeutral(number) && !number.Node()->IsInfinite();
}

SymScalar NaryRValue::FoldNumbers()
{
    if (operands_.Count() <= 1)
        return SymScalar(Rebuild(operands_));

    // 0 + n and 1 * n are n itself for an integer without an error code, so a sum or a
    // product starts from its first such number rather than from a new neutral leaf.
    const bool startFromInteger = TypeCode() == RVType::Sum || TypeCode() == RVType::Product;
    SymScalar accumulated(static_cast<RValue*>(nullptr));
    bool started = false;
    SymScalarList others;
    for (SymScalar& operand : operands_)
    {
        if (operand.Node() && operand.Node()->IsNumber())
        {
            if (!started)
            {
                RVInteger* integer = startFromInteger ? RVInteger::From(operand.Node()) : nullptr;
                accumulated = integer && !integer->IsErrorValue() ? operand : CombineNumbers(NeutralElement(), operand);
                started = true;
            }
            else
            {
                accumulated = CombineNumbers(accumulated, operand);
            }
        }
        else
        {
            others.Append(operand);
        }
    }
    if (!started)
        accumulated = NeutralElement();

    if (IsAbsorbing(accumulated))
        return SymScalar(0);
    if (accumulated.Node() && accumulated.Node()->IsInfinite())
        return accumulated;
    if (others.IsEmpty())
        return accumulated;
    if (!IsNeutral(accumulated))
    {
        if (NumberGoesFirst())
            others.Prepend(new SymScalar(accumulated));
        else
            others.Append(accumulated);
    }
    if (others.Count() == 1)
        return SymScalarList::Element(others.Front());
    return SymScalar(RebuildTaking(std::move(others)));
}

std::wstring NaryRValue::JoinOperands(Syntax syntax, const std::wstring& opening, const std::wstring& separator,
                                      const std::wstring& closing, int argument)
{
    std::unique_ptr<Printer> printer = MakePrinter(syntax, argument);
    printer->Join(operands_, opening, separator, closing);
    return printer->TakeText();
}

std::wstring NaryRValue::JoinOperands(AbstractCodeGenerator& generator, const std::wstring& opening,
                                      const std::wstring& separator, const std::wstring& closing)
{
    CodePrinter printer(generator);
    printer.Join(operands_, opening, separator, closing);
    return printer.TakeText();
}

// ---------------------------------------------------------------------------------------
// Collection of like neighbours and the comparison that skips numbers

SymScalar NaryRValue::CollectAdjacent(TermDecomposer& decomposer, bool& changed)
{
    changed = false;
    if (operands_.IsEmpty())
        return SymScalar(0);

    // Most lists evaluated hold no like neighbours: the list of what is kept is begun only
    // when the first run opens, with the operands passed so far.
    SymScalarList collected;
    bool building = false;
    bool runOpen = false;
    SymScalar count(static_cast<RValue*>(nullptr));
    SymScalar rest(static_cast<RValue*>(nullptr));
    // Integer counts add up as a big integer, made a node once per run: a run of n like terms
    // would otherwise make n - 1 integer nodes on the way. The sum is the one the nodes give;
    // a sum that carries an error becomes its node at once and the nodes take over.
    // Made when the first run opens: most lists have none.
    std::optional<BigInteger> integerCount;
    bool integerPending = false;
    auto settleCount = [&]() {
        if (integerPending)
            count = SymScalar(new RVInteger(*integerCount));
        integerPending = false;
    };
    auto addCount = [&](const SymScalar& more) {
        RVInteger* next = RVInteger::From(more.Node());
        if (next && !next->IsErrorValue())
        {
            if (!integerPending)
                if (RVInteger* current = RVInteger::From(count.Node()); current && !current->IsErrorValue())
                {
                    integerCount = current->Value();
                    integerPending = true;
                }
            if (integerPending)
            {
                *integerCount += next->Value();
                if (integerCount->HasError())
                    settleCount();
                return;
            }
        }
        settleCount();
        count = AddCounts(count, more);
    };
    auto closeRun = [&]() {
        settleCount();
        SymScalar repeated = Repeated(count, rest);
        // The rest comes from a canonical operand. With a number for the count only the new
        // node needs its canonical form; the builder's short-cut may hand back the rest
        // itself, already canonical. A count that is an expression (collecting around x)
        // is a fresh sum of coefficients and is evaluated with the rest.
        SymScalar merged = repeated;
        if (RValue* node = repeated.Node())
        {
            bool numericCount = count.Node() && count.Node()->IsNumber();
            if (!numericCount)
                merged = node->Evaluate();
            else if (node != rest.Node())
                merged = node->EvaluateNode();
        }
        changed = true;
        if (!merged.IsZero())
            collected.Append(merged);
        runOpen = false;
    };

    // The operands are read in place: nothing in the walk changes this node's list.
    KRListIterator walk(operands_);
    const SymScalar* current = &SymScalarList::Element(walk.First());
    for (void* data = walk.Next(); data; data = walk.Next())
    {
        const SymScalar* next = &SymScalarList::Element(data);
        if (decomposer.IsLike(*current, *next))
        {
            if (!building)
            {
                for (const SymScalar& passed : operands_)
                {
                    if (&passed == current)
                        break;
                    collected.Append(passed);
                }
                building = true;
            }
            if (!runOpen)
            {
                count = decomposer.Split(*current, rest);
                runOpen = true;
            }
            addCount(decomposer.Count(*next));
        }
        else if (runOpen)
        {
            closeRun();
        }
        else if (building)
        {
            collected.Append(*current);
        }
        current = next;
    }
    if (runOpen)
        closeRun();
    else if (building)
        collected.Append(*current);

    // Nothing merged: the list is this node's own. The node itself answers, as it did when
    // it was a single operand's list.
    if (!building)
        return operands_.Count() == 1 ? SymScalarList::Element(operands_.Front()) : Self();
    if (collected.IsEmpty())
        return SymScalar(0);
    if (collected.Count() == 1)
        return SymScalarList::Element(collected.Front());
    return SymScalar(RebuildTaking(std::move(collected)));
}

Order NaryRValue::CompareIgnoringNumbers(RValue* other, SymScalarComparison& comparison)
{
    auto* sameKind = other->TypeCode() == TypeCode() ? AsFamilyOf<NaryRValue>(*this, other) : nullptr;
    if (sameKind)
    {
        const SymScalarList& theirs = sameKind->Operands();
        IgnoreNumbersListIterator mine(operands_);
        IgnoreNumbersListIterator others(theirs);
        SymScalar* a = mine.First();
        SymScalar* b = others.First();
        for (; a; a = mine.Next(), b = others.Next())
        {
            if (!b)
                return Order::After;
            Order verdict = a->Compare(*b, comparison);
            if (verdict != Order::Equal)
                return verdict;
        }
        return b ? Order::Before : Order::Equal;
    }
    if (OperandCount() == 2)
    {
        SymScalar second = GetOperand2();
        if (second.Node() && second.Node()->IsNumber())
        {
            SymScalar first = GetOperand1();
            return comparison.Compare(first.Node(), other);
        }
    }
    return comparison.Compare(this, other);
}
