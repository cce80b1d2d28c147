#include "engine/algebra/Product.h"

#include "engine/algebra/Functions.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/Quotient.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/KRList.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/TrigExpander.h"

#include <utility>
#include <vector>

namespace
{
const Spellings kProductWords{.mathml = L"times"};

bool IsSumInProduct(const SymScalar& operand)
{
    return SumRValue::From(operand.Node()) != nullptr;
}

SymScalar DerivativeOfInProduct(const SymScalar& operand, const SymScalar& variable)
{
    return operand.Node() ? operand.Node()->Derivative(variable) : SymScalar(0);
}

SymScalar FormalDerivativeOf(const SymScalar& operand, const SymScalar& x)
{
    return operand.Node() ? operand.Node()->FormalDerivative(x) : SymScalar(0);
}

// A factor's layout, in parentheses when it is a sum.
KRMUIObject FactorLayout(const SymScalar& factor, const ExpressionOutputOptions& options)
{
    KRMUIObject layout = factor.NodeToMUI(options);
    return IsSumInProduct(factor) ? ParenthesizedLayout(layout) : layout;
}

// The base and exponent of a root of a whole number: n^(p/q) with n > 1 and 0 < p/q not whole.
bool IntegerRoot(const SymScalar& factor, BigInteger& base, BigRational& exponent)
{
    PowerRValue* power = PowerRValue::From(factor.Node());
    if (!power)
        return false;
    RVInteger* n = RVInteger::From(power->Base().Node());
    RVRational* e = RVRational::From(power->Exponent().Node());
    if (!n || !e || n->Value().HasError() || n->Value().Compare(std::int16_t(1)) != Order::After)
        return false;
    if (e->Value().numerator.IsNegative() || e->Value().numerator.IsZero())
        return false;
    base = n->Value();
    exponent = e->Value();
    return true;
}

// Evaluation keeps a root of a whole number as the roots of its prime factors, which is what
// lets √2·√6 become 2·√3; a reader expects the one root of their product, √39 for √3·√13. The
// roots of one exponent p/q are gathered into one, and a q-th power found in their product
// (where the factors were not evaluated) is taken out in front. The search for such powers
// stops at small divisors: a product of primes from evaluation has none.
SymScalarList GatheredRoots(const SymScalarList& factors)
{
    struct Group
    {
        BigRational exponent;
        BigInteger product;
        int members = 0;
        int first = 0;
    };
    std::vector<Group> groups;
    std::vector<int> groupOf;
    int index = 0;
    for (const SymScalar& factor : factors)
    {
        BigInteger base;
        BigRational exponent;
        int found = -1;
        if (IntegerRoot(factor, base, exponent))
        {
            for (std::size_t g = 0; g < groups.size(); ++g)
                if (groups[g].exponent.Compare(exponent) == Order::Equal)
                    found = static_cast<int>(g);
            if (found < 0)
            {
                groups.push_back(Group{exponent, BigInteger(std::int16_t(1)), 0, index});
                found = static_cast<int>(groups.size()) - 1;
            }
            groups[found].product *= base;
            ++groups[found].members;
        }
        groupOf.push_back(found);
        ++index;
    }
    SymScalarList gathered;
    index = 0;
    for (const SymScalar& factor : factors)
    {
        const int g = groupOf[static_cast<std::size_t>(index)];
        if (g < 0 || groups[static_cast<std::size_t>(g)].members < 2 || groups[static_cast<std::size_t>(g)].product.HasError())
        {
            gathered.Append(factor);
        }
        else if (groups[static_cast<std::size_t>(g)].first == index)
        {
            const Group& group = groups[static_cast<std::size_t>(g)];
            std::uint16_t p = 0;
            std::uint16_t q = 0;
            const bool small = group.exponent.numerator.FitsInSmallInteger() &&
                               group.exponent.denominator.FitsInSmallInteger();
            if (small)
            {
                p = static_cast<std::uint16_t>(group.exponent.numerator.LowLimbValue());
                q = static_cast<std::uint16_t>(group.exponent.denominator.LowLimbValue());
            }
            BigInteger rest = group.product;
            BigInteger outside(std::int16_t(1));
            for (std::int16_t d = 2; small && q > 1 && q <= 8 && d <= 1000; ++d)
            {
                const BigInteger power = BigInteger(d).Pow(q);
                if (power.HasError() || power.Compare(rest) == Order::After)
                    break;
                BigInteger remainder;
                BigInteger quotient = rest.DivMod(power, remainder);
                while (remainder.IsZero())
                {
                    rest = quotient;
                    outside *= BigInteger(d);
                    quotient = rest.DivMod(power, remainder);
                }
            }
            SymScalar root = rest.Compare(std::int16_t(1)) == Order::Equal
                                 ? SymScalar(1)
                                 : SymScalar(RequiredArithmeticNodeMaker().MakePower(
                                       SymScalar(new RVInteger(rest)), SymScalar(new RVRational(group.exponent))));
            // The number after the root, as evaluation orders them, so that it shows first.
            SymScalar coefficient(1);
            if (outside.Compare(std::int16_t(1)) != Order::Equal)
            {
                const BigInteger power = outside.Pow(p);
                if (!power.HasError())
                    coefficient = SymScalar(new RVInteger(power));
                else
                    root = SymScalar(RequiredArithmeticNodeMaker().MakePower(
                        SymScalar(new RVInteger(group.product)), SymScalar(new RVRational(group.exponent))));
            }
            if (!root.IsOne())
                gathered.Append(root);
            if (!coefficient.IsOne())
                gathered.Append(coefficient);
        }
        ++index;
    }
    return gathered;
}
}

KRReal ProductRValue::NumericValue()
{
    return FoldCachedValues();
}

void ProductRValue::Refresh()
{
    RefreshByFolding();
}

void ProductRValue::Print(Printer& printer)
{
    printer.Join(operands_, L"(", L"*", L")");
}

const Spellings& ProductRValue::Words() const
{
    return kProductWords;
}

std::wstring ProductRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    // The factors are gathered as they stand, never multiplied out or evaluated: a writer must
    // not carry out the requests a factor holds (a simplification, a derivative, a greatest
    // common divisor), nor fold a numerator over a zero denominator, nor reorder the factors.
    // A factor raised to a negative number goes below the line with that number's magnitude;
    // every other factor stays above it, in order.
    SymScalarList above;
    SymScalarList below;
    for (SymScalar& factor : operands_)
    {
        RValue* node = factor.Node();
        if (!node)
            continue;
        PowerRValue* power = PowerRValue::From(node);
        RValue* exponent = power ? power->Exponent().Node() : nullptr;
        SymScalar magnitude;
        if (exponent && exponent->SplitSign(magnitude))
            below.Append(magnitude.IsOne() ? power->Base() : SymScalar(new PowerRValue(power->Base(), magnitude)));
        else
            above.Append(factor);
    }
    if (below.Count() == 0)
        return NaryRValue::AsMathMLContent(options);
    const auto gathered = [](SymScalarList& factors) {
        if (factors.Count() == 0)
            return SymScalar(1);
        if (factors.Count() == 1)
            return factors.CopyAt(0);
        return SymScalar(new ProductRValue(factors));
    };
    SymScalar numerator = gathered(above);
    SymScalar denominator = gathered(below);
    return QuotientMarkup(numerator, denominator, options);
}

SymScalar ProductRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    int count = operands_.Count();
    if (count == 0)
        return SymScalar(0);
    NestingGuard level;
    if (count == 1)
        return DerivativeOfInProduct(operands_.CopyAt(0), variable);
    SymScalarList products;
    for (int i = 0; i < count; ++i)
    {
        SymScalarList factors;
        int k = 0;
        SymScalar differentiated;
        for (SymScalar& factor : operands_)
        {
            if (k++ == i)
                differentiated = DerivativeOfInProduct(factor, variable);
            else
                factors.Append(factor);
        }
        factors.Append(differentiated);
        products.Append(SymScalar(Rebuild(factors)));
    }
    return SymScalar(new SumRValue(products));
}

SymScalar ProductRValue::FormalDerivative(const SymScalar& x)
{
    NestingGuard level;
    int count = operands_.Count();
    SymScalarList products;
    for (int i = 0; i < count; ++i)
    {
        SymScalarList factors;
        int k = 0;
        for (SymScalar& factor : operands_)
            factors.Append(k++ == i ? FormalDerivativeOf(factor, x) : factor);
        products.Append(SymScalar(Rebuild(factors)));
    }
    return SymScalar(new SumRValue(products));
}

std::int32_t ProductRValue::DegreeIn(const SymScalar& x)
{
    NestingGuard level;
    std::int32_t degree = 0;
    for (SymScalar& factor : operands_)
        if (factor.Node())
            degree = CheckedDegree(std::int64_t{degree} + factor.Node()->DegreeIn(x));
    return degree;
}

SymScalar ProductRValue::EvaluateNode()
{
    if (IsVariableTimesInteger())
        return Self();
    Flatten();
    if (operands_.Count() == 0)
        return SymScalar(1);
    if (operands_.Count() == 1)
        return operands_.CopyAt(0);
    ReverseCanonicalComparison reverse;
    SortOperands(reverse);
    // A list already folded is this node itself; no copy.
    SymScalar folded = NumbersAreFolded() ? Self() : FoldNumbers();
    RValue* node = folded.Node();
    if (!node)
        return folded;
    // This node's operands were sorted just above by the same order.
    if (node != this && (node->TypeCode() == RVType::Sum || node->TypeCode() == RVType::Product))
        node->Sort();
    bool changed = false;
    SymScalar collected = node->CollectLikeTerms(changed);
    // Nothing collected: the folded product is the answer, not its copy.
    if (!changed)
        return folded;
    ProductRValue* product = From(collected.Node());
    if (!product)
        return collected;
    product->Flatten();
    product->SortOperands(reverse);
    return product->NumbersAreFolded() ? collected : product->FoldNumbers();
}

// A variable and an integer other than 0 and 1 (a merged term of a sum, c*x): the full road
// finds nothing to flatten, sorts the integer last, finds it folded and nothing to collect,
// and hands back this node; so does this short road, without the walks.
bool ProductRValue::IsVariableTimesInteger()
{
    if (operands_.Count() != 2)
        return false;
    KRListNode* first = operands_.FirstNode();
    KRListNode* last = operands_.LastNode();
    RValue* a = SymScalarList::Element(first->data).Node();
    RValue* b = SymScalarList::Element(last->data).Node();
    if (!a || !b)
        return false;
    const bool variableFirst = a->TypeCode() == RVType::Variable;
    RValue* variable = variableFirst ? a : b;
    RValue* number = variableFirst ? b : a;
    if (variable->TypeCode() != RVType::Variable)
        return false;
    // An integer that carries an error, is 0 or is 1 leaves the product; the full road
    // decides those.
    RVInteger* integer = RVInteger::From(number);
    if (!integer || integer->IsErrorValue() || integer->IsZero() || integer->IsOne())
        return false;
    if (!variableFirst)
        std::swap(first->data, last->data);
    return true;
}

bool ProductRValue::CanExpand()
{
    for (SymScalar& factor : operands_)
        if (IsSumInProduct(factor))
            return true;
    return false;
}

bool ProductRValue::IsExpanded()
{
    for (SymScalar& factor : operands_)
    {
        RValue* node = factor.Node();
        if (!node)
            continue;
        if (node->TypeCode() == RVType::Sum)
            return false;
        if (node->TypeCode() == RVType::Power && node->CanExpand())
            return false;
    }
    return true;
}

SymScalar ProductRValue::LastFactor()
{
    return GetLastOperand();
}

SymScalar ProductRValue::NumericCoefficient()
{
    // Read in place: a sum's collection asks every term. An empty product's last operand
    // reads as 0, a number.
    SymScalar* last = GetLastOperandRef();
    if (!last)
        return SymScalar(0);
    return last->Node() && last->Node()->IsNumber() ? *last : SymScalar(1);
}

SymScalar ProductRValue::SplitNumericCoefficient(SymScalar& rest)
{
    SymScalar last = GetLastOperand();
    if (last.Node() && last.Node()->IsNumber())
    {
        rest = AllButLastOperand();
        return last;
    }
    rest = SymScalar(Rebuild(operands_));
    return SymScalar(1);
}

SymScalar ProductRValue::CollectLikeTerms(bool& changed)
{
    NumericPowerDecomposer decomposer;
    return CollectAdjacent(decomposer, changed);
}

SymScalar ProductRValue::Expand()
{
    SymScalarListIterator walk(operands_);
    SymScalar* factor = walk.First();
    if (!factor)
        return SymScalar(1);
    SymScalar result = *factor;
    while ((factor = walk.Next()))
    {
        CheckAlgebraCancel();
        if (result.Node())
            result = result.Node()->MultiplyExpanded(*factor);
    }
    return result;
}

SymScalar ProductRValue::ExpandNumeratorDenominator()
{
    return ExpandedQuotient(*this);
}

SymScalar ProductRValue::Normalize()
{
    return CancelledQuotient(*this);
}

void ProductRValue::DenominatorLcm(BigInteger& out)
{
    SymScalar coefficient = NumericCoefficient();
    out = BigInteger(1);
    if (coefficient.Node())
        coefficient.Node()->DenominatorLcm(out);
}

void ProductRValue::IntegerContent(BigInteger& out)
{
    SymScalar coefficient = NumericCoefficient();
    out = BigInteger(1);
    if (coefficient.Node())
        coefficient.Node()->IntegerContent(out);
}

void ProductRValue::ScaleIntegers(IntegerFunctor& functor)
{
    SymScalar* last = GetLastOperandRef();
    RVInteger* integer = last ? RVInteger::From(last->Node()) : nullptr;
    if (!integer)
    {
        // A product without a number has the coefficient 1; the functor sees it, but there
        // is no factor to put a changed value in. A rational coefficient has no integer.
        if (!NumericCoefficient().Node() || NumericCoefficient().IsOne())
        {
            BigInteger one(std::int16_t(1));
            functor.Apply(one);
        }
        return;
    }
    // Integer leaves are shared between graphs: scale a copy and put a new leaf in.
    BigInteger value = integer->Value();
    if (!functor.Apply(value))
        return;
    *last = SymScalar(new RVInteger(value));
    SetCachedValue(NumericValue());
}

namespace
{
// A * B for A and B each a sine or a cosine. Both in degrees: the result is in degrees;
// otherwise a degree-mode argument is turned into radians first, so the value is kept.
SymScalar ProductToSum(TrigonometricRValue& first, TrigonometricRValue& second)
{
    const bool degrees = first.InDegrees() && second.InDegrees();
    SymScalar a = first.Operand();
    SymScalar b = second.Operand();
    if (!degrees)
    {
        if (first.InDegrees())
            a = DegreesToRadians(a);
        if (second.InDegrees())
            b = DegreesToRadians(b);
    }
    const bool firstSine = SinRValue::From(&first) != nullptr;
    const bool secondSine = SinRValue::From(&second) != nullptr;
    const SymScalar two(2);
    if (firstSine && secondSine)
        return cos(a - b, degrees) / two - cos(a + b, degrees) / two;
    if (firstSine)
        return sin(a + b, degrees) / two + sin(a - b, degrees) / two;
    if (secondSine)
        return sin(b + a, degrees) / two + sin(b - a, degrees) / two;
    return cos(a - b, degrees) / two + cos(a + b, degrees) / two;
}

TrigonometricRValue* SineOrCosine(RValue* node)
{
    return node && (SinRValue::From(node) || CosRValue::From(node)) ? static_cast<TrigonometricRValue*>(node)
                                                                     : nullptr;
}
} // namespace

SymScalar ProductRValue::TrigCombine()
{
    CountTrigsFunctional count;
    Traverse(count);
    if (count.Count() < 2)
        return Self();
    NestingGuard level;
    SymScalar result(1);
    TrigonometricRValue* first = nullptr;
    TrigonometricRValue* second = nullptr;
    for (SymScalar& factor : operands_)
    {
        CheckAlgebraCancel();
        RValue* node = factor.Node();
        if (!node)
            continue;
        if (TrigonometricRValue* trig = second ? nullptr : SineOrCosine(node))
        {
            (first ? second : first) = trig;
            continue;
        }
        result *= first ? node->TrigCombine() : factor;
    }
    // The two factors live as long as this product, which holds them.
    SymScalar rewritten = ProductToSum(*first, *second);
    result *= rewritten.Node() ? rewritten.Node()->Evaluate() : rewritten;
    result = result.Expand();
    TrigCombineFunctional walk;
    walk.Apply(result);
    return result.Node() ? result.Node()->Evaluate() : result;
}

SymScalar ProductRValue::ExpCombine()
{
    CountExpsFunctional count;
    Traverse(count);
    if (count.Count() < 2)
        return Self();
    NestingGuard level;
    SymScalar result(1);
    UnaryRValue* first = nullptr;
    SymScalar firstArgument;
    SymScalar secondArgument;
    bool bothSeen = false;
    for (SymScalar& factor : operands_)
    {
        CheckAlgebraCancel();
        RValue* node = factor.Node();
        if (!node)
            continue;
        bool exponential = node->TypeCode() == RVType::Exp;
        if (exponential && !first)
        {
            first = dynamic_cast<UnaryRValue*>(node);
            if (!first)
                return Self();
            firstArgument = first->Operand();
            continue;
        }
        if (exponential && !bothSeen)
        {
            secondArgument = node->GetOperand1();
            bothSeen = true;
            continue;
        }
        result *= first ? node->ExpCombine() : factor;
    }
    // The exponential is made by the node class of the ones it replaces.
    SymScalar combined(first->Rebuild(firstArgument + secondArgument));
    result *= combined.Node()->Evaluate();
    result = result.Expand();
    ExpCombineFunctional walk;
    walk.Apply(result);
    return result.Node() ? result.Node()->Evaluate() : result;
}

SymScalar ProductRValue::Collect(const SymScalar& x)
{
    CollectComparison comparison(x);
    SortOperands(comparison);
    return Self();
}

SymScalar ProductRValue::CancelCommonFactor(SymScalar& other, SymScalar& common, int flag)
{
    NestingGuard level;
    SymScalar reduced(1);
    SymScalar found(1);
    for (SymScalar& factor : operands_)
    {
        SymScalar copy = factor;
        copy.MakeUnique();
        SymScalar g;
        if (other.Node())
            other = other.Node()->CancelCommonFactor(copy, g, flag);
        else
            g = SymScalar(1);
        reduced *= copy;
        found *= g;
    }
    common = found.Node() ? found.Node()->Evaluate() : found;
    return reduced.Node() ? reduced.Node()->Evaluate() : reduced;
}

bool ProductRValue::IsSorted()
{
    ReverseCanonicalComparison reverse;
    return operands_.IsSorted(reverse);
}

void ProductRValue::Sort()
{
    ReverseCanonicalComparison reverse;
    SortOperands(reverse);
}

bool ProductRValue::AsMultipleOfPi(short& numerator, short& denominator)
{
    if (operands_.Count() != 2 || !RVPi::From(operands_.CopyAt(0).Node()))
        return false;
    SymScalar multiple = operands_.CopyAt(1);
    if (RVInteger* integer = RVInteger::From(multiple.Node()); integer && integer->FitsInSmallInteger())
    {
        int n = integer->Value().LowLimbValue();
        denominator = 1;
        numerator = static_cast<short>(((n % 2) + 2) % 2);
        return true;
    }
    if (RVRational* rational = RVRational::From(multiple.Node()))
    {
        short n = 0;
        short d = 0;
        if (!rational->AsSmallFraction(n, d) || d <= 0)
            return false;
        int period = 2 * d;
        denominator = d;
        numerator = static_cast<short>(((n % period) + period) % period);
        return true;
    }
    return false;
}

KnownSign ProductRValue::SignHint()
{
    int negatives = 0;
    for (SymScalar& factor : operands_)
    {
        KnownSign hint = factor.Node() ? factor.Node()->SignHint() : KnownSign::Unknown;
        if (hint == KnownSign::Unknown)
            return KnownSign::Unknown;
        if (hint == KnownSign::Negative)
            ++negatives;
    }
    return negatives % 2 == 0 ? KnownSign::NonNegative : KnownSign::Negative;
}

void ProductRValue::SplitFraction(SymScalar& numerator, SymScalar& denominator, bool together)
{
    NestingGuard level;
    SymScalar top(1);
    SymScalar bottom(1);
    for (SymScalar& factor : operands_)
    {
        if (!factor.Node())
            continue;
        SymScalar n;
        SymScalar d;
        factor.Node()->SplitFraction(n, d, together);
        top *= n;
        bottom *= d;
    }
    numerator = top.Node() ? top.Node()->Evaluate() : top;
    denominator = bottom.Node() ? bottom.Node()->Evaluate() : bottom;
}

short ProductRValue::LeadingSign()
{
    SymScalar last = GetLastOperand();
    return last.Node() ? last.Node()->LeadingSign() : RValue::LeadingSign();
}

SymScalar ProductRValue::ExpandTrigArgument(TrigExpander& expander)
{
    SymScalar last = GetLastOperand();
    RVInteger* integer = RVInteger::From(last.Node());
    if (!integer || !integer->FitsInSmallInteger())
        return expander.Plain(Self());
    SymScalar rest = AllButLastOperand();
    int n = integer->Value().LowLimbValue();
    if (n < 0)
    {
        rest = -rest;
        n = -n;
    }
    return expander.Multiple(rest, static_cast<short>(n));
}

bool ProductRValue::SplitSign(SymScalar& magnitude)
{
    SymScalar coefficient = NumericCoefficient();
    RValue* number = coefficient.Node();
    if (number && number->IsMinusOne())
    {
        magnitude = AllButLastOperand();
        return true;
    }
    if (number && number->IsKnownNegative())
    {
        SymScalar negated = -Self();
        magnitude = negated.Node() ? negated.Node()->EvaluateNode() : negated;
        return true;
    }
    magnitude = Self();
    return false;
}

KRMUIObject ProductRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a product (no layout factory registered)");
    NestingGuard level;
    SymScalar numerator;
    SymScalar denominator;
    SplitFraction(numerator, denominator, false);
    if (!denominator.IsOne())
        return QuotientLayout(numerator, denominator, options);
    SymScalar magnitude;
    if (SplitSign(magnitude))
        return Concatenate(factory.MakeString(L"-"), FactorLayout(magnitude, options));
    KRMUIObject row;
    bool first = true;
    SymScalarList shown = GatheredRoots(operands_);
    if (shown.Count() == 1)
        return shown.CopyAt(0).NodeToMUI(options);
    for (SymScalar& factor : shown)
    {
        if (first)
        {
            row = FactorLayout(factor, options);
            first = false;
            continue;
        }
        row = Concatenate(Concatenate(FactorLayout(factor, options), factory.MakeString(L"\u00B7")), row);
    }
    return row;
}

RValue* ProductRValue::Rebuild(const SymScalarList& operands)
{
    return new ProductRValue(operands);
}

RValue* ProductRValue::RebuildTaking(SymScalarList&& operands)
{
    return new ProductRValue(std::move(operands));
}

KRReal ProductRValue::ApplyNumeric(const KRReal& a, const KRReal& b)
{
    return a * b;
}

SymScalar ProductRValue::CombineNumbers(const SymScalar& a, const SymScalar& b)
{
    return static_cast<RVNumeric*>(a.Node())->Multiply(b);
}

SymScalar ProductRValue::Repeated(const SymScalar& count, const SymScalar& operand)
{
    return pow(operand, count);
}

bool ProductRValue::IsNeutral(const SymScalar& operand)
{
    return operand.IsOne();
}

bool ProductRValue::IsAbsorbing(const SymScalar& operand)
{
    return operand.IsZero();
}

SymScalar ProductRValue::NeutralElement()
{
    return SymScalar(1);
}

// ---------------------------------------------------------------------------------------
// BinaryProductRValue

// "(" first ")*(" second ")" in every syntax, each operand in the printer's own syntax.
void BinaryProductRValue::Print(Printer& printer)
{
    printer.Infix(First(), L"*", Second());
}

const Spellings& BinaryProductRValue::Words() const
{
    return kProductWords;
}

SymScalar BinaryProductRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return DerivativeOfInProduct(First(), variable) * Second() + First() * DerivativeOfInProduct(Second(), variable);
}

RValue* BinaryProductRValue::Rebuild(const SymScalar& first, const SymScalar& second)
{
    return new BinaryProductRValue(first, second);
}

KRReal BinaryProductRValue::ApplyNumeric(const KRReal& a, const KRReal& b)
{
    return a * b;
}
