#include "engine/algebra/Power.h"

#include "engine/algebra/Functions.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Quotient.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/KRList.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/WideString.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace
{
const Spellings kPowerWords{.mathml = L"power"};

SymScalar EvaluatedInPower(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

bool EqualInPower(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return a.Compare(b, canonical) == Order::Equal;
}

// The operand as an integer leaf that is a number (not an error value), else null.
RVInteger* IntegerOf(const SymScalar& operand)
{
    RVInteger* integer = RVInteger::From(operand.Node());
    return integer && integer->IsNumber() ? integer : nullptr;
}

bool IsEven(RVInteger& integer)
{
    return (integer.Value().LowLimbValue() & 1) == 0;
}

bool IsPositive(RVInteger& integer)
{
    return !integer.Value().IsNegative() && !integer.Value().IsZero();
}

// An integer from 0 to 65535, one 16-bit limb: the exponents an expansion multiplies out.
bool OneLimbNonNegative(const SymScalar& operand, std::uint16_t& value)
{
    RVInteger* integer = IntegerOf(operand);
    if (!integer || integer->Value().IsNegative())
        return false;
    if (integer->Value().Compare(BigInteger(std::int32_t{65536})) != Order::Before)
        return false;
    value = static_cast<std::uint16_t>(integer->Value().LowLimbValue());
    return true;
}

bool KnownNonNegativeInPower(const SymScalar& operand)
{
    return operand.Node() && operand.Node()->IsKnownNonNegative();
}

bool KnownNegativeInPower(const SymScalar& operand)
{
    return operand.Node() && operand.Node()->IsKnownNegative();
}

bool IsSumProductOrPower(const SymScalar& operand)
{
    int code = operand.Node() ? operand.Node()->TypeCode() : 0;
    return code == RVType::Sum || code == RVType::Product || code == RVType::Power;
}

bool DependsOnVariable(const SymScalar& operand)
{
    return operand.Node() && operand.Node()->DependencyMark() == Dependence::Depends;
}

SymScalar DerivativeOfInPower(const SymScalar& operand, const SymScalar& variable)
{
    return operand.Node() ? operand.Node()->Derivative(variable) : SymScalar(0);
}

bool IsPositiveValue(const SymScalar& operand)
{
    return operand.CachedValue() > KRReal(0.0);
}

// A private copy of the product with every factor f replaced by the evaluated f^exponent,
// the copy itself not evaluated again.
SymScalar RaisedFactorByFactor(const SymScalar& product, const SymScalar& exponent)
{
    SymScalar copy = product;
    copy.MakeUnique();
    PowerFunctional raise(exponent);
    copy.Traverse(raise);
    return copy;
}

// The denominator that a negative exponent of this magnitude stands for: the base itself
// for the magnitude 1, else a new power, not evaluated.
SymScalar ReciprocalDenominator(const SymScalar& base, const SymScalar& magnitude)
{
    return magnitude.IsOne() ? base : SymScalar(new PowerRValue(base, magnitude));
}

std::wstring CodeTextInPower(const SymScalar& operand, AbstractCodeGenerator& generator)
{
    return operand.Node() ? operand.Node()->AsCode(generator) : std::wstring();
}

// A generator's power text around its two operands, found by spelling a power of two marks
// (characters of the private-use area, which no operand text holds); empty when the spelling
// does not hold each operand once, base first.
struct PowerCallForm
{
    std::wstring opening;
    std::wstring separator;
    std::wstring closing;
};

std::optional<PowerCallForm> FormOfPowerCall(AbstractCodeGenerator& generator)
{
    constexpr wchar_t kBaseMark = L'\uE000';
    constexpr wchar_t kExponentMark = L'\uE001';
    const std::wstring spelled = generator.PowerCall(std::wstring(1, kBaseMark), std::wstring(1, kExponentMark));
    const std::size_t base = spelled.find(kBaseMark);
    const std::size_t exponent = spelled.find(kExponentMark);
    if (base == std::wstring::npos || exponent == std::wstring::npos || exponent < base ||
        spelled.find(kBaseMark, base + 1) != std::wstring::npos ||
        spelled.find(kExponentMark, exponent + 1) != std::wstring::npos)
        return std::nullopt;
    return PowerCallForm{spelled.substr(0, base), spelled.substr(base + 1, exponent - base - 1),
                         spelled.substr(exponent + 1)};
}

// A power in a generator's spelling. Each operand is printed by a printer of its own, as the
// generator's text of it alone, but straight into the printer's text: built apart, the text of
// a power nested n deep would be copied n times over.
void PrintCodePower(Printer& printer, AbstractCodeGenerator& generator, const SymScalar& base,
                    const SymScalar& exponent)
{
    const std::optional<PowerCallForm> form = FormOfPowerCall(generator);
    if (!form)
    {
        printer.Append(generator.PowerCall(CodeTextInPower(base, generator), CodeTextInPower(exponent, generator)));
        return;
    }
    std::wstring& text = printer.Output();
    text += form->opening;
    if (base.Node())
        base.Node()->AppendCode(generator, text);
    text += form->separator;
    if (exponent.Node())
        exponent.Node()->AppendCode(generator, text);
    text += form->closing;
}

void PrintCall(Printer& printer, const wchar_t* function, const SymScalar& base, const SymScalar& exponent)
{
    printer.Append(function);
    printer.Print(base);
    printer.Append(L",");
    printer.Print(exponent);
    printer.Append(L")");
}

void PrintPower(Printer& printer, const SymScalar& base, const SymScalar& exponent)
{
    // A code printer reports C, so it is recognised first: a generator spells powers its
    // own way.
    if (auto* code = dynamic_cast<CodePrinter*>(&printer))
    {
        PrintCodePower(printer, code->Generator(), base, exponent);
        return;
    }
    switch (printer.Target())
    {
    case Syntax::Java:
        PrintCall(printer, printer.Argument() != 0 ? L"safePow(" : L"Math.pow(", base, exponent);
        return;
    case Syntax::C:
        PrintCall(printer, L"pow(", base, exponent);
        return;
    case Syntax::CSharp:
        PrintCall(printer, L"Math.Pow(", base, exponent);
        return;
    default:
        // Both parentheses always: no operand's precedence is consulted.
        printer.Append(L"(");
        printer.Print(base);
        printer.Append(L")^(");
        printer.Print(exponent);
        printer.Append(L")");
        return;
    }
}
} // namespace

// ---------------------------------------------------------------------------------------
// PowerRValue

void PowerRValue::Print(Printer& printer)
{
    PrintPower(printer, Base(), Exponent());
}

const Spellings& PowerRValue::Words() const
{
    return kPowerWords;
}

std::wstring PowerRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    RValue* exponent = Exponent().Node();
    SymScalar magnitude;
    if (exponent && exponent->SplitSign(magnitude))
    {
        SymScalar one(1);
        SymScalar denominator = ReciprocalDenominator(Base(), magnitude);
        return QuotientMarkup(one, denominator, options);
    }
    if (exponent && exponent->IsOneHalf())
    {
        SymScalar root(new SqrtRValue(Base()));
        return root.AsMathMLContent(options);
    }
    return BinaryRValue::AsMathMLContent(options);
}

SymScalar PowerRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    SymScalar b = Base();
    SymScalar e = Exponent();
    // d(b^e) = b^(e-1) · (b·e'·log b + b'·e); the term of an operand without the variable
    // is left out.
    SymScalar multiplier;
    if (!DependsOnVariable(e))
        multiplier = DerivativeOfInPower(b, variable) * e;
    else if (!DependsOnVariable(b))
        multiplier = b * DerivativeOfInPower(e, variable) * log(b);
    else
        multiplier = b * DerivativeOfInPower(e, variable) * log(b) + DerivativeOfInPower(b, variable) * e;
    return multiplier * pow(b, e - SymScalar(1));
}

SymScalar PowerRValue::FormalDerivative(const SymScalar& x)
{
    if (!IsPolynomialOperator())
        return RValue::FormalDerivative(x);
    NestingGuard level;
    SymScalar inner = Base().Node() ? Base().Node()->FormalDerivative(x) : SymScalar(0);
    return inner * Exponent() * pow(Base(), Exponent() - SymScalar(1));
}

std::int32_t PowerRValue::DegreeIn(const SymScalar& x)
{
    if (!IsPolynomialOperator())
        return RValue::DegreeIn(x);
    NestingGuard level;
    std::int64_t degree = Base().Node() ? Base().Node()->DegreeIn(x) : 0;
    if (degree == 0)
        return 0;
    return CheckedDegree(degree * CheckedDegree(IntegerOf(Exponent())->Value()));
}

SymScalar PowerRValue::EvaluateNode()
{
    // Hold the operands: the results below may outlive this node.
    SymScalar b = Base();
    SymScalar e = Exponent();
    RValue* base = b.Node();
    RValue* exponent = e.Node();
    if (!base || !exponent)
        return Self();
    NestingGuard level;

    // A zero base with an exponent of unknown sign goes on to the rules below, so 0^0 is 0.
    if (base->IsZero())
    {
        // 1/0 has no sign: the limit from either side is an infinity of its own sign. Only an
        // even power approaches zero from above on both sides.
        if (exponent->IsKnownNegative())
        {
            RVInteger* integer = IntegerOf(e);
            if (integer && IsEven(*integer))
                return SymScalar(new RVInfiniteNumber(1));
            return SymScalar(new RVIndeterminate());
        }
        if (exponent->IsKnownNonNegative())
            return SymScalar(0);
    }
    if (base->IsOne() || exponent->IsZero())
        return SymScalar(1);
    if (exponent->IsOne())
        return b;
    if (base->IsNumber() && exponent->IsNumber())
        if (auto* number = dynamic_cast<RVNumeric*>(base))
            return number->Power(e);

    if (ProductRValue* product = ProductRValue::From(base))
    {
        // (x·y)^n = x^n · y^n for every integer n.
        if (IntegerOf(e))
        {
            SymScalar raised = RaisedFactorByFactor(b, e);
            return raised.Node()->EvaluateNode();
        }
        // Otherwise only the factors known non-negative may be taken out.
        SymScalarList nonNegative;
        SymScalarList rest;
        for (SymScalar& factor : product->Operands())
            (KnownNonNegativeInPower(factor) ? nonNegative : rest).Append(factor);
        SymScalar n = EvaluatedInPower(SymScalar(new ProductRValue(nonNegative)));
        SymScalar r = EvaluatedInPower(SymScalar(new ProductRValue(rest)));
        if (n.IsOne())
            return Self();
        if (!r.IsOne() && r.Node() && r.Node()->IsConstant())
            return Self();
        SymScalar result = ProductRValue::From(n.Node()) ? RaisedFactorByFactor(n, e) : pow(n, e);
        if (!r.IsOne())
            result = result * pow(r, e);
        return EvaluatedInPower(result);
    }

    if (PowerRValue* inner = From(base))
    {
        SymScalar c = inner->Base();
        SymScalar d = inner->Exponent();
        if (IntegerOf(e) || KnownNonNegativeInPower(c) || (d.Node() && d.Node()->IsMinusOne()))
            return EvaluatedInPower(pow(c, d * e));
        // (c^d)^e with an even d is |c|^(d·e) whatever the sign of c.
        RVInteger* inner_exponent = IntegerOf(d);
        if (inner_exponent && inner_exponent->FitsInSmallInteger() && IsEven(*inner_exponent))
            return EvaluatedInPower(pow(fabs(c), e * d));
        return Self();
    }

    if (IsKind(base, RVType::Fabs))
    {
        RVInteger* integer = IntegerOf(e);
        if (integer && integer->FitsInSmallInteger() && IsEven(*integer))
            return EvaluatedInPower(pow(base->GetOperand1(), e));
        return Self();
    }
    return Self();
}

bool PowerRValue::IsEvenRoot()
{
    RVRational* rational = RVRational::From(Exponent().Node());
    return rational && rational->IsNumber() && (rational->Value().denominator.LowLimbValue() & 1) == 0;
}

bool PowerRValue::CanExpand()
{
    std::uint16_t n = 0;
    if (!OneLimbNonNegative(Exponent(), n))
        return false;
    int code = Base().Node() ? Base().Node()->TypeCode() : 0;
    return code == RVType::Sum || code == RVType::Product;
}

bool PowerRValue::IsExpanded()
{
    return !CanExpand();
}

SymScalar PowerRValue::SplitNumericExponent(SymScalar& base)
{
    if (Exponent().Node() && Exponent().Node()->IsNumber())
    {
        base = Base();
        return Exponent();
    }
    base = Self();
    return SymScalar(1);
}

SymScalar PowerRValue::NumericExponent()
{
    if (Exponent().Node() && Exponent().Node()->IsNumber())
        return Exponent();
    return SymScalar(1);
}

std::int64_t PowerTermCount(std::int64_t terms, std::int64_t exponent)
{
    if (terms <= 1 || exponent <= 0)
        return 1;
    // C(n + k - 1, j) for j = 1 .. k - 1 (or the same count with n and k - 1 exchanged), each
    // step exact: the product of j consecutive integers divides by j!.
    const std::int64_t k = std::min(terms - 1, exponent);
    const std::int64_t top = terms - 1 + exponent;
    std::int64_t count = 1;
    for (std::int64_t j = 1; j <= k; ++j)
    {
        const std::int64_t factor = top - k + j;
        if (count > kMaxPowerTermCount / factor)
            return kMaxPowerTermCount;
        count = count * factor / j;
    }
    return std::min(count, kMaxPowerTermCount);
}

namespace
{
// A lower bound of the terms of sum^n, known before any multiplication: when a term is a
// variable that no other term holds, the powers 0..n of that variable all stay apart, so
// there are at least n + 1 terms. Otherwise nothing is known (terms such as 2^(1/2) can fold
// together) and the bound is 0.
long AtLeastTermsOfPower(const SymScalar& sum, std::uint16_t n)
{
    auto* terms = SumRValue::From(sum.Node());
    for (SymScalar& term : terms->Operands())
    {
        if (!term.Node() || !term.Node()->IsVariable())
            continue;
        bool alone = true;
        for (SymScalar& other : terms->Operands())
            if (&other != &term && other.Contains(term, true))
                alone = false;
        if (alone)
            return long(n) + 1;
    }
    return 0;
}

// A factor that cannot hide a sum: anything but a sum, a product, or a power of either.
bool IsPlainFactor(RValue* node)
{
    if (!node || SumRValue::From(node) || ProductRValue::From(node))
        return false;
    if (PowerRValue* power = PowerRValue::From(node))
        return !SumRValue::From(power->Base().Node()) && !ProductRValue::From(power->Base().Node());
    return true;
}

// A term whose expansion is itself: a plain factor or a product of plain factors.
bool IsMonomialTerm(RValue* node)
{
    if (ProductRValue* product = ProductRValue::From(node))
    {
        for (const SymScalar& factor : product->Operands())
            if (!IsPlainFactor(factor.Node()))
                return false;
        return true;
    }
    return IsPlainFactor(node);
}

// The variable factors of a term, raised to positive integers or not.
void VariablesOfTerm(const SymScalar& term, std::vector<SymScalar>& variables)
{
    auto take = [&variables](const SymScalar& factor) {
        RValue* node = factor.Node();
        if (node && node->IsVariable())
            variables.push_back(factor);
        else if (PowerRValue* power = PowerRValue::From(node);
                 power && power->IsPolynomialOperator() && power->Base().Node() && power->Base().Node()->IsVariable())
            variables.push_back(power->Base());
    };
    if (ProductRValue* product = ProductRValue::From(term.Node()))
        for (const SymScalar& factor : product->Operands())
            take(factor);
    else
        take(term);
}

// True when every term but at most one holds a variable of its own: the exponent of that
// variable in a product of the terms tells how often the term was taken, so no two products
// of the multinomial expansion can collect and PowerTermCount is exact.
bool TermsStayApart(SumRValue& sum)
{
    int shared = 0;
    std::vector<SymScalar> variables;
    for (const SymScalar& term : sum.Operands())
    {
        variables.clear();
        VariablesOfTerm(term, variables);
        bool own = false;
        for (const SymScalar& v : variables)
        {
            bool alone = true;
            for (const SymScalar& other : sum.Operands())
                if (&other != &term && other.Contains(v, true))
                    alone = false;
            own = own || alone;
            if (own)
                break;
        }
        if (!own && ++shared > 1)
            return false;
    }
    return true;
}
} // namespace

SymScalar PowerRValue::Expand()
{
    std::uint16_t n = 0;
    if (!OneLimbNonNegative(Exponent(), n))
        return Self();
    SymScalar b = Base();
    if (SumRValue* terms = SumRValue::From(b.Node()))
    {
        // Only an unevaluated power can hold the exponent 0; its value is 1, not the sum.
        if (n == 0)
            return SymScalar(1);
        bool monomials = true;
        for (const SymScalar& term : terms->Operands())
            monomials = monomials && IsMonomialTerm(term.Node());
        // Counted before any multiplication: an exact count past the limit refuses at once,
        // and a bound within it needs no check at each step.
        const std::int64_t most = PowerTermCount(terms->OperandCount(), n);
        const bool bounded = monomials && most <= kMaxExpandedTerms;
        if (!bounded && monomials && TermsStayApart(*terms))
            ThrowExpansionTooLarge();
        if (!bounded && AtLeastTermsOfPower(b, n) > kMaxExpandedTerms)
            ThrowExpansionTooLarge();
        SymScalar result = b;
        result.MakeUnique();
        for (int i = 1; i < n && result.Node(); ++i)
        {
            CheckAlgebraCancel();
            SumRValue* sum = SumRValue::From(result.Node());
            result = bounded && sum ? sum->DistributeExpanded(b) : result.Node()->MultiplyExpanded(b);
        }
        return result;
    }
    if (ProductRValue::From(b.Node()))
        return RaisedFactorByFactor(b, Exponent());
    return Self();
}

SymScalar PowerRValue::ExpandNumeratorDenominator()
{
    return ExpandedQuotient(*this);
}

SymScalar PowerRValue::CancelCommonFactor(SymScalar& other, SymScalar& common, int flag)
{
    SymScalar b = Base();
    SymScalar e = Exponent();

    // b^n against other: copies of b are cancelled one at a time while they share a factor
    // with what is left of other. An exponent beyond one limb is left to the base rule: the
    // count of copies would not fit.
    std::uint16_t n = 0;
    if (IsPolynomialOperator() && OneLimbNonNegative(e, n))
    {
        common = SymScalar(1);
        SymScalar result(1);
        for (int used = 0; used < n; ++used)
        {
            CheckAlgebraCancel();
            SymScalar copy = b;
            copy.MakeUnique();
            SymScalar shared;
            SymScalar reduced = copy.Node() ? copy.Node()->CancelCommonFactor(other, shared, flag) : copy;
            if (!shared.Node() || shared.IsOne())
            {
                int left = n - used;
                result = result * (left == 1 ? b : pow(b, SymScalar(left)));
                break;
            }
            result = result * reduced;
            common = common * shared;
        }
        common = EvaluatedInPower(common);
        return EvaluatedInPower(result);
    }

    PowerRValue* power = From(other.Node());
    if ((flag & 0xFF) == 0 && power)
    {
        // Hold the other power's operands: `other` is replaced below.
        SymScalar c = power->Base();
        SymScalar f = power->Exponent();
        bool sameExponent = EqualInPower(e, f);
        bool sameBase = EqualInPower(b, c);
        if (!sameExponent && sameBase && IsPositiveValue(b))
        {
            SymScalar s = EvaluatedInPower(f - e);
            if (IntegerOf(s))
            {
                if (e.CachedValue() < f.CachedValue())
                {
                    common = pow(b, e);
                    other = pow(b, s);
                    return SymScalar(1);
                }
                common = pow(b, f);
                other = SymScalar(1);
                return pow(b, -s);
            }
        }
        else if (sameExponent && !sameBase && c.Node() && !c.IsOne() && !c.Node()->IsMinusOne() &&
                 (IntegerOf(e) || (IsPositiveValue(b) && IsPositiveValue(c))))
        {
            SymScalar shared;
            SymScalar reduced = b.Node() ? b.Node()->CancelCommonFactor(c, shared, 0) : b;
            // 1^e is 1 whatever e is; a power node there would hide that nothing was shared.
            common = !shared.Node() || shared.IsOne() ? SymScalar(1) : pow(shared, e);
            other = pow(c, e);
            return pow(reduced, e);
        }
    }
    return RValue::CancelCommonFactor(other, common, flag);
}

bool PowerRValue::IsPolynomialOperator()
{
    RVInteger* integer = IntegerOf(Exponent());
    return integer && IsPositive(*integer);
}

bool PowerRValue::IsRationalOperator()
{
    return IntegerOf(Exponent()) != nullptr;
}

bool PowerRValue::IsPowerOf(const SymScalar& x)
{
    return IsPolynomialOperator() && EqualInPower(Base(), x);
}

KnownSign PowerRValue::SignHint()
{
    KnownSign base = Base().Node() ? Base().Node()->SignHint() : KnownSign::Unknown;
    if (base == KnownSign::NonNegative)
        return KnownSign::NonNegative;
    if (RVInteger* integer = IntegerOf(Exponent()))
        return IsEven(*integer) ? KnownSign::NonNegative : base;
    return IsEvenRoot() ? KnownSign::NonNegative : KnownSign::Unknown;
}

void PowerRValue::SplitFraction(SymScalar& numerator, SymScalar& denominator, bool together)
{
    NestingGuard level;
    SymScalar b = Base();
    SymScalar e = Exponent();
    SymScalar n = b;
    SymScalar d(1);
    if (b.Node())
        b.Node()->SplitFraction(n, d, together);
    if (KnownNegativeInPower(e))
    {
        SymScalar k = -e;
        numerator = EvaluatedInPower(pow(d, k));
        denominator = EvaluatedInPower(pow(n, k));
        return;
    }
    numerator = EvaluatedInPower(pow(n, e));
    denominator = EvaluatedInPower(pow(d, e));
}

SymScalar PowerRValue::Normalize()
{
    return CancelledQuotient(*this);
}

KRMUIObject PowerRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a power (no layout factory registered)");
    NestingGuard level;
    RValue* exponent = Exponent().Node();
    SymScalar magnitude;
    if (exponent && exponent->SplitSign(magnitude))
        return QuotientLayout(SymScalar(1), ReciprocalDenominator(Base(), magnitude), options);
    if (exponent && exponent->IsOneHalf())
        return factory.MakeSqrt(Base().NodeToMUI(options));
    KRMUIObject base = Base().NodeToMUI(options);
    if (IsSumProductOrPower(Base()))
        base = ParenthesizedLayout(base);
    return factory.MakeSuperscript(base, Exponent().NodeToMUI(options));
}

SymScalar PowerRValue::TrigCombine()
{
    RValue* base = Base().Node();
    RVInteger* exponent = IntegerOf(Exponent());
    auto* trig = base && (SinRValue::From(base) || CosRValue::From(base)) ? static_cast<TrigonometricRValue*>(base)
                                                                       : nullptr;
    if (!trig || !exponent || !exponent->FitsInSmallInteger())
        return Self();
    const int m = exponent->Value().LowLimbValue();
    const int w = m < 0 ? -m : m;
    if (w < 2 || w > 9)
        return Self();
    NestingGuard level;
    // A degree-mode function keeps its mode: its double angle is in degrees too.
    const bool degrees = trig->InDegrees();
    SymScalar twice = cos(SymScalar(2) * trig->Operand(), degrees);
    SymScalar halfAngle = SinRValue::From(base) ? (SymScalar(1) - twice) / SymScalar(2) : (SymScalar(1) + twice) / SymScalar(2);
    SymScalar result = w / 2 == 1 ? halfAngle : pow(halfAngle, SymScalar(w / 2));
    if (w % 2 == 1)
        result *= Base();
    result = result.Expand();
    TrigCombineFunctional walk;
    walk.Apply(result);
    if (m < 0)
        result = pow(result, SymScalar(-1));
    return EvaluatedInPower(result);
}

SymScalar PowerRValue::ExpCombine()
{
    ExpRValue* exponential = ExpRValue::From(Base().Node());
    if (!exponential)
        return Self();
    NestingGuard level;
    return EvaluatedInPower(exp(exponential->Operand() * Exponent()));
}

RValue* PowerRValue::Rebuild(const SymScalar& base, const SymScalar& exponent)
{
    return new PowerRValue(base, exponent);
}

KRReal PowerRValue::ApplyNumeric(const KRReal& base, const KRReal& exponent)
{
    return pow(base, exponent);
}

// ---------------------------------------------------------------------------------------
// SqrtRValue

void SqrtRValue::Print(Printer& printer)
{
    PrintPower(printer, operand_, SymScalar(new RVRational(1, 2)));
}

std::wstring SqrtRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    return MathMLApply(XmlEmptyElement(L"root") + operand_.AsMathMLContent(options));
}

KRMUIObject SqrtRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a square root (no layout factory registered)");
    NestingGuard level;
    return factory.MakeSqrt(operand_.NodeToMUI(options));
}

SymScalar SqrtRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return DerivativeOfInPower(operand_, variable) / (SymScalar(2) * sqrt(operand_));
}

RValue* SqrtRValue::Rebuild(const SymScalar& operand)
{
    return new SqrtRValue(operand);
}

KRReal SqrtRValue::ApplyNumeric(const KRReal& x)
{
    return sqrt(x);
}
