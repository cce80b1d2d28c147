#include "engine/mathlayout/MathMLContentReader.h"

#include "engine/algebra/ATan2.h"
#include "engine/algebra/Assumptions.h"
#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Conditionals.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Functions.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/algebra/Lists.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/SignFunctions.h"
#include "engine/algebra/SimplifyRequests.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/algebra/Sum.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Builders.h"
#include "engine/core/KRName.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Unfinished.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <map>
#include <set>

namespace
{
std::atomic<NamedFunctionApplier> registeredApplier{nullptr};


SymExpression Holder(const SymScalar& scalar)
{
    return SymExpression(scalar);
}

SymScalar Node(RValue* node)
{
    return SymScalar(node);
}

std::wstring WithoutParentheses(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text)
        if (c != L'(' && c != L')')
            out.push_back(c);
    return out;
}

// The whole text as a base-10 integer: leading white space and a sign allowed, nothing after
// the digits. False for anything else. Every integer the engine can hold reads exactly; a
// longer one, which no stored value can be, reads as the error leaf and sets tooLong.
bool ReadInteger(const std::wstring& text, SymScalar& number, bool& tooLong)
{
    std::size_t at = 0;
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-'))
        negative = text[at++] == L'-';
    std::size_t digitsStart = at;
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9')
        ++at;
    std::size_t digits = at - digitsStart;
    if (digits == 0 || at != text.size())
        return false;
    while (digits > 1 && text[digitsStart] == L'0')
    {
        ++digitsStart;
        --digits;
    }
    if (digits > kBigIntegerMaxDigits)
    {
        number = Node(new RVError());
        tooLong = true;
        return true;
    }
    std::wstring canonical = (negative ? L"-" : L"") + text.substr(digitsStart, digits);
    if (digits <= 9)
    {
        number = SymScalar(std::stoi(canonical));
        return true;
    }
    BigInteger value(canonical);
    if (value.HasError())
    {
        number = Node(new RVError());
        tooLong = true;
        return true;
    }
    number = Node(new RVInteger(value));
    return true;
}

// The whole text as a decimal floating-point number (leading white space and a sign
// allowed), read without the process locale.
bool ReadReal(const std::wstring& text, double& value)
{
    std::size_t at = 0;
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    if (at < text.size() && text[at] == L'+')
        ++at;
    std::string narrow;
    for (std::size_t i = at; i < text.size(); ++i)
    {
        if (text[i] > 0x7F)
            return false;
        narrow.push_back(static_cast<char>(text[i]));
    }
    if (narrow.empty())
        return false;
    const char* end = narrow.data() + narrow.size();
    auto [stop, error] = std::from_chars(narrow.data(), end, value);
    return error == std::errc() && stop == end;
}

std::wstring Trimmed(const std::wstring& text)
{
    std::size_t first = 0;
    while (first < text.size() && std::iswspace(text[first]))
        ++first;
    std::size_t last = text.size();
    while (last > first && std::iswspace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

FunctionApplication* ApplicationIn(const SymScalar& scalar)
{
    return dynamic_cast<FunctionApplication*>(scalar.Node());
}

ListRValue* ListIn(const SymScalar& scalar)
{
    return dynamic_cast<ListRValue*>(scalar.Node());
}

// An interpolating function over the list's values applied to the argument, or the integer 0
// when the list is not an even number of at least four values.
SymExpression Interpolation(const SymScalar& list, const SymScalar& argument)
{
    ListRValue* data = ListIn(list);
    if (!data)
        return Holder(SymScalar(0));
    int count = data->Operands().Count();
    if (count < 4 || count % 2 != 0)
        return Holder(SymScalar(0));
    InterpolatingFunctionMaker* maker = GetInterpolatingFunctionMaker();
    if (!maker)
        Unfinished("MathML interpolate: no interpolating function maker is registered");
    SymFunction function(maker->Make(data->Operands()));
    return Holder(Node(new InterpolationFunction(function, argument)));
}

// The scalars an expression is made of: a scalar itself, a vector's or point's coordinates.
std::vector<SymScalar> Components(const SymExpression& holder)
{
    if (SymScalar* scalar = ScalarIn(holder))
        return {*scalar};
    if (auto* vector = dynamic_cast<SymVector*>(holder.Object()))
        return {vector->GetX(), vector->GetY()};
    return {};
}

SymExpression FromComponents(const std::vector<SymScalar>& components)
{
    if (components.empty())
        return SymExpression();
    if (components.size() == 1)
        return Holder(components[0]);
    return SymExpression(SymVector(components[0], components[1]));
}

// Whether the walk from the handle, entering intermediate definitions, meets the node.
class ReachesNodeFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    explicit ReachesNodeFunctional(const RValue* target) : target_(target) {}
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override
    {
        if (handle.Node() == target_)
            found_ = true;
    }
    bool Found() const { return found_; }

private:
    const RValue* target_;
    bool found_ = false;
};

// The names of the variables an expression uses, not entering intermediate definitions.
class VariableNamesFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override
    {
        if (RVVariable* variable = RVVariable::From(handle.Node()))
            names.insert(variable->Name().AsString());
    }
    std::set<std::wstring> names;
};

std::set<std::wstring> VariableNames(const SymScalar& expression)
{
    VariableNamesFunctional search;
    SymScalar root = expression;
    search.Apply(root);
    return search.names;
}

bool Reaches(const SymScalar& from, const RValue* target)
{
    ReachesNodeFunctional search(target);
    SymScalar root = from;
    search.Apply(root);
    return search.Found();
}

} // namespace

// ---------------------------------------------------------------------------------------
// The named-function hook

void RegisterNamedFunctionApplier(NamedFunctionApplier applier)
{
    registeredApplier.store(applier);
}

SymExpression ApplyNamedFunctionForMathML(const std::wstring& name, const SymExpression& argument)
{
    NamedFunctionApplier applier = registeredApplier.load();
    if (!applier)
        Unfinished("MathML function application: the algebra parser's named-function table is not registered");
    return applier(name, argument);
}

// ---------------------------------------------------------------------------------------
// Apply

SymExpression Apply::Build()
{
    return GetOperand(0);
}

SymExpression Apply::GetOperand(int i) const
{
    if (i < 0 || i >= OperandCount())
        return SymExpression();
    return operands_[i];
}

SymScalar Apply::GetScalarOperand(int i) const
{
    if (i < 0 || i >= OperandCount())
        return SymScalar(0);
    if (SymScalar* scalar = ScalarIn(operands_[i]))
        return *scalar;
    return SymScalar(0);
}

std::wstring Apply::OperandText(int i) const
{
    if (i < 0 || i >= OperandCount())
        return std::wstring();
    return operands_[i].AsString(kNumberFormatDefault);
}

#define PLIMSY_UNARY_NODE(Builder, NodeClass) \
    SymExpression Builder::Build() { return Holder(Node(new NodeClass(GetScalarOperand(0)))); }
PLIMSY_UNARY_NODE(ApplyAbs, FabsRValue)
PLIMSY_UNARY_NODE(ApplyArcCos, ACosRValue)
PLIMSY_UNARY_NODE(ApplyArcSin, ASinRValue)
PLIMSY_UNARY_NODE(ApplyArcCosh, ACoshRValue)
PLIMSY_UNARY_NODE(ApplyArcSinh, ASinhRValue)
PLIMSY_UNARY_NODE(ApplyArcTanh, ATanhRValue)
PLIMSY_UNARY_NODE(ApplyCeiling, CeilRValue)
PLIMSY_UNARY_NODE(ApplyCosh, CoshRValue)
PLIMSY_UNARY_NODE(ApplyExp, ExpRValue)
PLIMSY_UNARY_NODE(ApplyFloor, FloorRValue)
PLIMSY_UNARY_NODE(ApplyLn, LogRValue)
PLIMSY_UNARY_NODE(ApplySignum, SignumRValue)
PLIMSY_UNARY_NODE(ApplySinh, SinhRValue)
PLIMSY_UNARY_NODE(ApplyTanh, TanhRValue)
PLIMSY_UNARY_NODE(ApplyNot, LogicalNotRValue)
PLIMSY_UNARY_NODE(ApplyOtherwise, OtherwiseRValue)
PLIMSY_UNARY_NODE(ApplyExpand, ExpandRValue)
PLIMSY_UNARY_NODE(ApplySimplify, SimplifyRValue)
#undef PLIMSY_UNARY_NODE

SymExpression ApplyArcTan::Build()
{
    if (OperandCount() == 2)
        return Holder(Node(new ATan2RValue(GetScalarOperand(0), GetScalarOperand(1))));
    return Holder(Node(new ATanRValue(GetScalarOperand(0))));
}

SymExpression ApplyGcd::Build()
{
    return Holder(Node(new GCDRValue(GetScalarOperand(0), GetScalarOperand(1))));
}

SymExpression ApplySolve::Build()
{
    return Holder(Node(new SolveRValue(GetScalarOperand(0), GetScalarOperand(1), KRReal(SolveRValue::kDefaultStart))));
}

// Radians: the markup carries no angle mode.
SymExpression ApplySin::Build() { return Holder(Node(new SinRValue(GetScalarOperand(0), false))); }
SymExpression ApplyCos::Build() { return Holder(Node(new CosRValue(GetScalarOperand(0), false))); }
SymExpression ApplyTan::Build() { return Holder(Node(new TanRValue(GetScalarOperand(0), false))); }

// A product above the line comes back as the one product the writer gathered it from: its
// factors, then the denominator's reciprocal, not a product nested in another.
SymExpression ApplyDivide::Build()
{
    const SymScalar numerator = GetScalarOperand(0);
    const SymScalar quotient = numerator / GetScalarOperand(1);
    ProductRValue* above = ProductRValue::From(numerator.Node());
    ProductRValue* whole = ProductRValue::From(quotient.Node());
    if (!above || !whole || whole == above || whole->Operands().Count() != 2 ||
        whole->Operands().CopyAt(0).Node() != above)
        return Holder(quotient);
    SymScalarList factors = above->Operands();
    factors.Append(whole->Operands().CopyAt(1));
    return Holder(SymScalar(new ProductRValue(factors), quotient.CachedValue()));
}
SymExpression ApplyPower::Build() { return Holder(pow(GetScalarOperand(0), GetScalarOperand(1))); }

SymExpression ApplyMinus::Build()
{
    if (OperandCount() == 1)
        return Holder(-GetScalarOperand(0));
    return Holder(GetScalarOperand(0) - GetScalarOperand(1));
}

namespace
{
SymScalarList ScalarOperands(const Apply& builder, int first)
{
    SymScalarList list;
    for (int i = first; i < builder.OperandCount(); ++i)
        list.Append(builder.GetScalarOperand(i));
    return list;
}
} // namespace

SymExpression ApplyPlus::Build() { return Holder(Node(new SumRValue(ScalarOperands(*this, 0)))); }
SymExpression ApplyTimes::Build() { return Holder(Node(new ProductRValue(ScalarOperands(*this, 0)))); }

SymExpression ApplyRoot::Build()
{
    if (OperandCount() == 1)
        return Holder(sqrt(GetScalarOperand(0)));
    return Holder(pow(GetScalarOperand(1), SymScalar(1) / GetScalarOperand(0)));
}

SymExpression ApplyAnd::Build()
{
    return Holder(Node(new LogicalAndRValue(GetScalarOperand(0), GetScalarOperand(1))));
}
SymExpression ApplyOr::Build()
{
    return Holder(Node(new LogicalOrRValue(GetScalarOperand(0), GetScalarOperand(1))));
}
SymExpression ApplyLt::Build()
{
    return Holder(Node(new InequalityRValue(GetScalarOperand(0), GetScalarOperand(1), 0)));
}
SymExpression ApplyLe::Build()
{
    return Holder(Node(new InequalityRValue(GetScalarOperand(0), GetScalarOperand(1), 1)));
}
SymExpression ApplyGe::Build()
{
    return Holder(Node(new InequalityRValue(GetScalarOperand(0), GetScalarOperand(1), 2)));
}
SymExpression ApplyGt::Build()
{
    return Holder(Node(new InequalityRValue(GetScalarOperand(0), GetScalarOperand(1), 3)));
}

SymExpression ApplyPiece::Build()
{
    return Holder(Node(new PieceRValue(GetScalarOperand(0), GetScalarOperand(1))));
}
SymExpression ApplyPiecewise::Build() { return Holder(Node(new PiecewiseRValue(ScalarOperands(*this, 0)))); }

SymExpression ApplyBvar::Build() { return Holder(GetScalarOperand(0)); }
SymExpression ApplyLowLimit::Build() { return Holder(GetScalarOperand(0)); }
SymExpression ApplyUpLimit::Build() { return Holder(GetScalarOperand(0)); }

SymExpression ApplyImplicitize::Build()
{
    return Holder(Node(new ImplicitizeRValue(GetScalarOperand(0), GetScalarOperand(1), GetScalarOperand(2))));
}

SymExpression ApplyInt::Build()
{
    if (OperandCount() == 4)
        return Holder(Node(new IntegralRValue(GetScalarOperand(3), GetScalarOperand(0), GetScalarOperand(1),
                                              GetScalarOperand(2))));
    if (OperandCount() == 2)
        return Holder(Node(new IndefiniteIntegralRValue(GetScalarOperand(1), GetScalarOperand(0))));
    return SymExpression();
}

SymExpression ApplySum::Build()
{
    return Holder(Node(new UnevaluatedSumRValue(GetScalarOperand(3), GetScalarOperand(0), GetScalarOperand(1),
                                                GetScalarOperand(2))));
}

SymExpression ApplyVector::Build()
{
    if (OperandCount() == 2)
        return SymExpression(SymVector(GetScalarOperand(0), GetScalarOperand(1)));
    return GetOperand(0);
}

SymExpression ApplyMatrix::Build() { return GetOperand(0); }

SymExpression ApplyMatrixRow::Build()
{
    if (OperandCount() == 2)
        return SymExpression(SymPoint(GetScalarOperand(0), GetScalarOperand(1)));
    return GetOperand(0);
}

SymExpression ApplyMsub::Build()
{
    return Holder(SymScalar(KRName(OperandText(0), OperandText(1)), KRReal(0), false));
}

SymExpression ApplyAnnotation::Build() { return Holder(Node(new ListRValue(OperandText(0)))); }

SymExpression ApplyApply::Build()
{
    if (FunctionApplication* application = ApplicationIn(GetScalarOperand(0)))
        return Holder(Node(new FunctionApplication(application->Function(), GetScalarOperand(1))));
    return Holder(SymScalar(0));
}

SymExpression ApplyInterpolate::Build() { return Interpolation(GetScalarOperand(0), GetScalarOperand(1)); }

namespace
{
// The arguments from operand 1 on, as the named-function table takes them from typed text:
// one argument as itself, several as one list of them. A single list argument is put in a
// list of its own, or the table would take its items for the arguments.
SymExpression Arguments(const Apply& builder)
{
    if (builder.OperandCount() == 2)
    {
        SymExpression only = builder.GetOperand(1);
        SymScalar* scalar = ScalarIn(only);
        if (!scalar || !ListRValue::From(scalar->Node()))
            return only;
    }
    SymScalarList items;
    for (int i = 1; i < builder.OperandCount(); ++i)
        items.Append(builder.GetScalarOperand(i));
    return Holder(Node(new ListRValue(items)));
}

// The named function applied to the builder's arguments; a name the table does not apply
// is refused rather than dropped with its arguments.
SymExpression NamedApplication(Apply& builder, const std::wstring& name)
{
    if (!RVVariable::From(builder.GetScalarOperand(0).Node()))
    {
        builder.Refuse();
        return SymExpression();
    }
    SymExpression result = ApplyNamedFunctionForMathML(name, Arguments(builder));
    if (result.IsEmpty())
        builder.Refuse();
    return result;
}
} // namespace

SymExpression ApplyCi::Build()
{
    std::wstring name = OperandText(0);
    std::wstring lower = name;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(c));
    if (lower == L"subscript" && OperandCount() == 3)
        return Holder(SymScalar(KRName(OperandText(1), OperandText(2)), KRReal(0), false));
    if (OperandCount() >= 2)
        return NamedApplication(*this, name);
    return Holder(GetScalarOperand(0));
}

SymExpression ApplyFn::Build()
{
    if (OperandCount() >= 2 && OperandText(0) != L"interpolate")
        return NamedApplication(*this, OperandText(0));
    if (OperandCount() == 3 && OperandText(0) == L"interpolate")
    {
        if (!ListIn(GetScalarOperand(1)))
            return SymExpression();
        SymExpression result = Interpolation(GetScalarOperand(1), GetScalarOperand(2));
        SymScalar* scalar = ScalarIn(result);
        if (scalar && dynamic_cast<InterpolationFunction*>(scalar->Node()))
            return result;
    }
    return SymExpression();
}

SymExpression ApplyDiff::Build()
{
    SymExpression result;
    SymScalar x(std::wstring(L"DUMMY_VAR"), KRReal(0), false);
    SymScalar function = GetScalarOperand(0);
    if (RVVariable::From(function.Node()))
    {
        result = ApplyNamedFunctionForMathML(OperandText(0), Holder(x));
        SymScalar* applied = ScalarIn(result);
        function = applied ? *applied : SymScalar(0);
    }
    if (FunctionApplication* application = ApplicationIn(function))
    {
        SymFunction derivative(new SymDerivativeFunction(application->Function()));
        result = Holder(Node(new FunctionApplication(derivative, x)));
    }
    // Anything else is no function to take the derivative of.
    if (result.IsEmpty() && OperandCount() > 0)
        Refuse();
    return result;
}

SymExpression ApplyPartialDiff::Build()
{
    if (OperandCount() != 2 && OperandCount() != 3)
        return SymExpression();
    SymScalar variable = GetScalarOperand(0);
    int order = 1;
    SymExpression function = GetOperand(1);
    if (OperandCount() == 3)
    {
        // The order comes from the input: an order the reader would have to nest without bound
        // (or could not even convert) builds nothing.
        const KRReal value = GetScalarOperand(1).CachedValue();
        if (!value.IsFinite() || value.value >= kMaxOrder + 1)
            return SymExpression();
        order = value.value < 1 ? 1 : static_cast<int>(value.value);
        function = GetOperand(2);
    }
    SymExpression result = function;
    SymScalar* functionScalar = ScalarIn(function);
    if (!functionScalar || !ApplicationIn(*functionScalar))
        result = ApplyNamedFunctionForMathML(function.IsEmpty() ? std::wstring() : function.AsString(kNumberFormatDefault),
                                             GetOperand(0));
    SymScalar* resultScalar = ScalarIn(result);
    FunctionApplication* application = resultScalar ? ApplicationIn(*resultScalar) : nullptr;
    if (!application)
        return result;
    SymFunction derivative(new SymDerivativeFunction(application->Function()));
    for (int i = 1; i < order; ++i)
        derivative = SymFunction(new SymDerivativeFunction(derivative));
    return Holder(Node(new FunctionApplication(derivative, variable)));
}

SymExpression ApplyEq::Build()
{
    SymScalar left = GetScalarOperand(0);
    SymScalar right = GetScalarOperand(1);
    RVVariable* variable = RVVariable::From(left.Node());
    if (insideList_ && variable && variable->Name().GetKind() == NameKind::Subscript)
        return Holder(Node(new RVIntermediateVariable(left, right, 0)));

    FunctionApplication* application = ApplicationIn(left);
    if (whole_ && application && application->Function() && application->Function()->Kind() == FunctionKind::Generic &&
        RVVariable::From(application->Operand().Node()))
    {
        SymFunction generic = application->Function();
        SymScalar parameter = application->Operand();
        // A body that reaches the function itself would make it its own definition, and every
        // evaluation of it would recurse without end: Define refuses it, and such an equation
        // stays an equation.
        SymFunction body(new SymFunctionBody(right, parameter));
        if (generic->Define(body))
        {
            return Holder(Node(new FunctionDefinition(Node(new FunctionApplication(generic, parameter)),
                                                      Node(new FunctionApplication(body, parameter)))));
        }
    }
    return Holder(Node(new EqualRValue(left, right, false, true)));
}

SymExpression ApplyList::PlainList(int first) const
{
    SymScalarList items = ScalarOperands(*this, first);
    if (odeList_)
        return Holder(Node(new ODEListRValue(items)));
    return Holder(Node(new ListRValue(items)));
}

SymExpression ApplyList::WithAssumptions() const
{
    SymScalarList assumptions = ScalarOperands(*this, 1);
    std::vector<SymScalar> components = Components(GetOperand(0));
    for (SymScalar& component : components)
        component = Node(new RVExpressionWithAssumptions(component, assumptions));
    return FromComponents(components);
}

SymExpression ApplyList::WithIntermediateVariables() const
{
    // The definitions refer to each other by name; each name becomes its intermediate
    // variable. A link that would close a cycle (a definition that, through others, reaches
    // the one being linked) is refused: no walk over such a graph would end.
    std::vector<SymScalar> intermediates;
    for (int i = 1; i < OperandCount(); ++i)
    {
        SymScalar operand = GetScalarOperand(i);
        if (RVIntermediateVariable::From(operand.Node()))
            intermediates.push_back(operand);
    }
    // Each intermediate variable's name, as a variable to substitute and as a text, and which
    // intermediates carry each name text (in order).
    std::vector<SymScalar> names;
    std::map<std::wstring, std::vector<std::size_t>> byName;
    for (std::size_t j = 0; j < intermediates.size(); ++j)
    {
        const SymScalar& variable = RVIntermediateVariable::From(intermediates[j].Node())->Variable();
        RVVariable* named = RVVariable::From(variable.Node());
        names.push_back(named ? SymScalar(named->Name(), KRReal(0), false) : SymScalar(0));
        if (named)
            byName[named->Name().AsString()].push_back(j);
    }
    // Only a definition that names another intermediate is linked to it; substitutions of
    // different names do not affect each other, so they run name by name.
    for (std::size_t i = 0; i < intermediates.size(); ++i)
    {
        auto* definitionOwner = RVIntermediateVariable::From(intermediates[i].Node());
        for (const std::wstring& text : VariableNames(definitionOwner->Definition()))
        {
            auto carriers = byName.find(text);
            if (carriers == byName.end())
                continue;
            for (std::size_t j : carriers->second)
            {
                if (j == i || intermediates[j].Node() == intermediates[i].Node() ||
                    Reaches(intermediates[j], intermediates[i].Node()))
                    continue;
                definitionOwner->SetDefinition(
                    definitionOwner->Definition().Substitute(names[j], intermediates[j], IntermediateVariables::Keep));
            }
        }
    }
    std::vector<SymScalar> components = Components(GetOperand(0));
    for (SymScalar& component : components)
        for (const std::wstring& text : VariableNames(component))
        {
            auto carriers = byName.find(text);
            if (carriers == byName.end())
                continue;
            for (std::size_t j : carriers->second)
                component = component.Substitute(names[j], intermediates[j], IntermediateVariables::Keep);
        }
    return FromComponents(components);
}

SymExpression ApplyList::Build()
{
    if (OperandCount() < 2)
    {
        // The element form keeps a single item; the apply form's one operand is the operator
        // element's own result.
        if (elementForm_ && OperandCount() == 1)
            return PlainList(0);
        return PlainList(OperandCount());
    }
    SymScalar second = GetScalarOperand(1);
    if (second.ContainsType(RVType::Assumption) || second.ContainsType(RVType::Inequality))
        return WithAssumptions();
    if (RVIntermediateVariable::From(second.Node()))
        return WithIntermediateVariables();
    return PlainList(elementForm_ ? 0 : 1);
}

// ---------------------------------------------------------------------------------------
// SymScalarVisitor

namespace
{
// The tags whose start pushes a builder, and so whose end builds and pops it.
bool PushesBuilder(const std::wstring& tag)
{
    static const std::set<std::wstring> tags = {L"apply",  L"ci",  L"csymbol",   L"list",      L"odelist",   L"matrix",
                                                L"matrixrow", L"msub",   L"vector",    L"bvar",      L"piece",
                                                L"piecewise", L"otherwise", L"lowlimit", L"uplimit", L"annotation"};
    return tags.count(tag) != 0;
}
} // namespace

SymScalarVisitor::SymScalarVisitor()
{
    PushApply(XMLDOMNode());
}

SymScalarVisitor::~SymScalarVisitor() = default;

Apply* SymScalarVisitor::MakeApply(const XMLDOMNode& element) const
{
    if (!element)
        return new Apply;
    const std::wstring tag = element.TagName();
    using Maker = Apply* (*)(const SymScalarVisitor&);
    static const std::map<std::wstring, Maker> makers = {
        {L"abs", [](const SymScalarVisitor&) -> Apply* { return new ApplyAbs; }},
        {L"and", [](const SymScalarVisitor&) -> Apply* { return new ApplyAnd; }},
        {L"annotation", [](const SymScalarVisitor&) -> Apply* { return new ApplyAnnotation; }},
        {L"apply", [](const SymScalarVisitor&) -> Apply* { return new ApplyApply; }},
        {L"arccos", [](const SymScalarVisitor&) -> Apply* { return new ApplyArcCos; }},
        {L"arcsin", [](const SymScalarVisitor&) -> Apply* { return new ApplyArcSin; }},
        {L"arctan", [](const SymScalarVisitor&) -> Apply* { return new ApplyArcTan; }},
        {L"arccosh", [](const SymScalarVisitor&) -> Apply* { return new ApplyArcCosh; }},
        {L"arcsinh", [](const SymScalarVisitor&) -> Apply* { return new ApplyArcSinh; }},
        {L"arctanh", [](const SymScalarVisitor&) -> Apply* { return new ApplyArcTanh; }},
        {L"bvar", [](const SymScalarVisitor&) -> Apply* { return new ApplyBvar; }},
        {L"ceiling", [](const SymScalarVisitor&) -> Apply* { return new ApplyCeiling; }},
        {L"ci", [](const SymScalarVisitor&) -> Apply* { return new ApplyCi; }},
        {L"csymbol", [](const SymScalarVisitor&) -> Apply* { return new ApplyCi; }},
        {L"cos", [](const SymScalarVisitor&) -> Apply* { return new ApplyCos; }},
        {L"cosh", [](const SymScalarVisitor&) -> Apply* { return new ApplyCosh; }},
        {L"divide", [](const SymScalarVisitor&) -> Apply* { return new ApplyDivide; }},
        {L"diff", [](const SymScalarVisitor&) -> Apply* { return new ApplyDiff; }},
        {L"exp", [](const SymScalarVisitor&) -> Apply* { return new ApplyExp; }},
        {L"expand", [](const SymScalarVisitor&) -> Apply* { return new ApplyExpand; }},
        {L"eq", [](const SymScalarVisitor& v) -> Apply* { return new ApplyEq(v.listDepth_ > 0, v.stack_.size() == 1); }},
        {L"floor", [](const SymScalarVisitor&) -> Apply* { return new ApplyFloor; }},
        {L"fn", [](const SymScalarVisitor&) -> Apply* { return new ApplyFn; }},
        {L"gcd", [](const SymScalarVisitor&) -> Apply* { return new ApplyGcd; }},
        {L"geq", [](const SymScalarVisitor&) -> Apply* { return new ApplyGe; }},
        {L"gt", [](const SymScalarVisitor&) -> Apply* { return new ApplyGt; }},
        {L"Implicitize", [](const SymScalarVisitor&) -> Apply* { return new ApplyImplicitize; }},
        {L"implicitize", [](const SymScalarVisitor&) -> Apply* { return new ApplyImplicitize; }},
        {L"int", [](const SymScalarVisitor&) -> Apply* { return new ApplyInt; }},
        {L"interpolate", [](const SymScalarVisitor&) -> Apply* { return new ApplyInterpolate; }},
        {L"leq", [](const SymScalarVisitor&) -> Apply* { return new ApplyLe; }},
        {L"list", [](const SymScalarVisitor&) -> Apply* { return new ApplyList(false); }},
        {L"odelist", [](const SymScalarVisitor&) -> Apply* { return new ApplyList(true); }},
        {L"ln", [](const SymScalarVisitor&) -> Apply* { return new ApplyLn; }},
        {L"log", [](const SymScalarVisitor&) -> Apply* { return new ApplyLn; }},
        {L"lowlimit", [](const SymScalarVisitor&) -> Apply* { return new ApplyLowLimit; }},
        {L"lt", [](const SymScalarVisitor&) -> Apply* { return new ApplyLt; }},
        {L"matrix", [](const SymScalarVisitor&) -> Apply* { return new ApplyMatrix; }},
        {L"matrixrow", [](const SymScalarVisitor&) -> Apply* { return new ApplyMatrixRow; }},
        {L"minus", [](const SymScalarVisitor&) -> Apply* { return new ApplyMinus; }},
        {L"msub", [](const SymScalarVisitor&) -> Apply* { return new ApplyMsub; }},
        {L"not", [](const SymScalarVisitor&) -> Apply* { return new ApplyNot; }},
        {L"or", [](const SymScalarVisitor&) -> Apply* { return new ApplyOr; }},
        {L"otherwise", [](const SymScalarVisitor&) -> Apply* { return new ApplyOtherwise; }},
        {L"partialdiff", [](const SymScalarVisitor&) -> Apply* { return new ApplyPartialDiff; }},
        {L"piece", [](const SymScalarVisitor&) -> Apply* { return new ApplyPiece; }},
        {L"piecewise", [](const SymScalarVisitor&) -> Apply* { return new ApplyPiecewise; }},
        {L"plus", [](const SymScalarVisitor&) -> Apply* { return new ApplyPlus; }},
        {L"power", [](const SymScalarVisitor&) -> Apply* { return new ApplyPower; }},
        {L"root", [](const SymScalarVisitor&) -> Apply* { return new ApplyRoot; }},
        {L"signum", [](const SymScalarVisitor&) -> Apply* { return new ApplySignum; }},
        {L"simplify", [](const SymScalarVisitor&) -> Apply* { return new ApplySimplify; }},
        {L"sin", [](const SymScalarVisitor&) -> Apply* { return new ApplySin; }},
        {L"sinh", [](const SymScalarVisitor&) -> Apply* { return new ApplySinh; }},
        {L"Solve", [](const SymScalarVisitor&) -> Apply* { return new ApplySolve; }},
        {L"sum", [](const SymScalarVisitor&) -> Apply* { return new ApplySum; }},
        {L"tan", [](const SymScalarVisitor&) -> Apply* { return new ApplyTan; }},
        {L"tanh", [](const SymScalarVisitor&) -> Apply* { return new ApplyTanh; }},
        {L"times", [](const SymScalarVisitor&) -> Apply* { return new ApplyTimes; }},
        {L"uplimit", [](const SymScalarVisitor&) -> Apply* { return new ApplyUpLimit; }},
        {L"vector", [](const SymScalarVisitor&) -> Apply* { return new ApplyVector; }},
    };
    auto found = makers.find(tag);
    if (found != makers.end())
        return found->second(*this);
    // An operator the reader does not know would keep only its first operand.
    Apply* unknown = new Apply;
    unknown->Refuse();
    return unknown;
}

void SymScalarVisitor::PushApply(const XMLDOMNode& element)
{
    Apply* builder = MakeApply(element);
    stack_.emplace_back(builder);
    if (element)
        contentStarted_ = true;
    if (dynamic_cast<ApplyList*>(builder))
        ++listDepth_;
}

void SymScalarVisitor::PopApply()
{
    if (stack_.empty())
        return;
    if (dynamic_cast<ApplyList*>(stack_.back().get()))
        --listDepth_;
    stack_.pop_back();
}

void SymScalarVisitor::AddOperand(const SymExpression& operand)
{
    if (!operand.IsEmpty() && !stack_.empty())
        stack_.back()->AddOperand(operand);
}

XMLDOMNode SymScalarVisitor::FirstChildElement(const XMLDOMNode& element)
{
    std::size_t count = element.ChildCount();
    for (std::size_t i = 0; i < count; ++i)
    {
        XMLDOMNode child = element.Child(i);
        if (child.NodeType() == XMLDOMNode::Element)
            return child;
    }
    return XMLDOMNode();
}

bool SymScalarVisitor::GetResult(SymExpression& target)
{
    if (stack_.empty() || refused_)
        return false;
    target = stack_.back()->Build();
    return true;
}

void SymScalarVisitor::AddNumber(const XMLDOMNode& element)
{
    XMLDOMNode first = element.FirstChild();
    if (!first)
        return;
    std::wstring type = L"integer";
    element.Attribute(L"type", type);
    SymScalar number(0);
    std::wstring text = first.Value();
    if (type == L"integer")
    {
        ReadInteger(WithoutParentheses(text), number, tooLong_);
    }
    else if (type == L"real")
    {
        double value = 0;
        if (ReadReal(WithoutParentheses(text), value))
            number = Node(new RVReal(KRReal(value)));
    }
    else if (type == L"rational")
    {
        if (element.ChildCount() == 3)
        {
            SymScalar numerator(0);
            SymScalar denominator(0);
            bool tooLong = false;
            ReadInteger(WithoutParentheses(element.Child(0).Value()), numerator, tooLong);
            ReadInteger(WithoutParentheses(element.Child(2).Value()), denominator, tooLong);
            number = tooLong ? Node(new RVError()) : numerator / denominator;
            tooLong_ = tooLong_ || tooLong;
        }
    }
    else if (type == L"constant")
    {
        if (text == L"\u03C0")
            number = Node(new RVPi());
        else if (text == L"\u221E")
            number = Node(new RVInfiniteNumber(1));
    }
    AddOperand(Holder(number));
}

void SymScalarVisitor::StartElement(const XMLDOMNode& element)
{
    const std::wstring tag = element.TagName();
    if (tag == L"apply")
    {
        XMLDOMNode operatorElement = FirstChildElement(element);
        PushApply(operatorElement);
        return;
    }
    if (tag == L"ci" || tag == L"csymbol")
    {
        PushApply(element);
        XMLDOMNode first = element.FirstChild();
        if (first.NodeType() == XMLDOMNode::Text)
        {
            KRReal value(0);
            std::wstring given;
            if (element.Attribute(L"variable-value", given))
                value = KRReal(given);
            std::wstring name = Trimmed(first.Value());
            if (!name.empty())
                AddOperand(Holder(SymScalar(KRName(name), value, false)));
        }
        return;
    }
    if (tag == L"cn")
    {
        AddNumber(element);
        return;
    }
    if (tag == L"degree")
    {
        SymScalar degree(0);
        XMLDOMNode first = element.FirstChild();
        if (first && ReadInteger(first.Value(), degree, tooLong_))
            AddOperand(Holder(degree));
        return;
    }
    if (tag == L"exponentiale")
    {
        AddOperand(Holder(exp(SymScalar(1))));
        return;
    }
    if (tag == L"imaginaryi")
    {
        AddOperand(Holder(Node(new PowerRValue(SymScalar(-1), Node(new RVRational(1, 2))))));
        return;
    }
    if (tag == L"notanumber")
    {
        AddOperand(Holder(Node(new RVReal(KRReal().SetKind(KRReal::Indeterminate)))));
        return;
    }
    if (tag == L"infinity")
    {
        AddOperand(Holder(Node(new RVInfiniteNumber(1))));
        return;
    }
    if (tag == L"pi")
    {
        AddOperand(Holder(Node(new RVPi())));
        return;
    }
    if (tag == L"mi" || tag == L"mn" || tag == L"mo")
    {
        XMLDOMNode first = element.FirstChild();
        if (contentStarted_ && first)
            AddOperand(Holder(SymScalar(KRName(first.Value()), KRReal(0), false)));
        return;
    }
    if (tag == L"msub")
    {
        PushApply(contentStarted_ ? element : XMLDOMNode());
        return;
    }
    if (PushesBuilder(tag))
    {
        PushApply(element);
        if (tag == L"list" || tag == L"odelist")
            if (auto* list = dynamic_cast<ApplyList*>(stack_.back().get()))
                list->SetElementForm(true);
    }
}

void SymScalarVisitor::EndElement(const XMLDOMNode& element)
{
    const std::wstring tag = element.TagName();
    if (!PushesBuilder(tag))
        return;
    SymExpression result;
    if (!stack_.empty())
    {
        Apply& top = *stack_.back();
        const int most = top.MaxOperands();
        if (most != Apply::kAnyCount && top.OperandCount() > most)
            top.Refuse();
        else
            result = top.Build();
        if (top.Refused())
            refused_ = true;
    }
    std::wstring given;
    if (element.Attribute(L"variable-value", given))
        if (SymScalar* scalar = ScalarIn(result))
            scalar->SetValue(KRReal(given));
    PopApply();
    if (!stack_.empty())
        AddOperand(result);
}
