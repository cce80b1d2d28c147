#include "engine/algebra/ClosedFormSum.h"

#include "engine/algebra/Functions.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/RangeOperators.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/BigInteger.h"
#include "engine/core/BigRational.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/KRList.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"

#include <cmath>
#include <vector>

namespace
{
SymScalar EvaluatedInClosedFormSum(const SymScalar& s)
{
    return s.Node() ? s.Node()->Evaluate() : s;
}

int TypeOfInClosedFormSum(const SymScalar& s)
{
    return s.Node() ? s.Node()->TypeCode() : -1;
}

// The small integer value of a node, when it is one.
bool SmallIntegerValue(const SymScalar& s, int& value)
{
    RValue* node = s.Node();
    if (!node || node->TypeCode() != RVType::Integer || !node->FitsInSmallInteger())
        return false;
    value = static_cast<int>(node->NumericValue().value);
    return true;
}

KRReal IndeterminateInClosedFormSum()
{
    KRReal value;
    value.SetKind(KRReal::Indeterminate);
    return value;
}

bool CancelRequested()
{
    try
    {
        CheckAlgebraCancel();
    }
    catch (const AlgebraCancel::Exception&)
    {
        return true;
    }
    return false;
}

bool IsSumNodeInClosedFormSum(const SymScalar& s)
{
    return TypeOfInClosedFormSum(s) == RVType::Sum;
}

SymScalar Times(const SymScalar& c, const SymScalar& k, const SymScalar& d)
{
    return c * k + d;
}

// P and Q of the sine and cosine antidifferences, built afresh each time.
SymScalar TrigP(const SymScalar& c, const SymScalar& d)
{
    return ((cos(c) * sin(d) - cos(d) * sin(c)) + sin(d)) / sin(c);
}

SymScalar TrigQ(const SymScalar& c, const SymScalar& d)
{
    return ((cos(c) * sin(d) - sin(d)) - cos(d) * sin(c)) / (cos(c) - SymScalar(1));
}
} // namespace

bool UnevaluatedSumRValue::TranscendentalIndefiniteSumGenerator::HandlesStep(const SymScalar&)
{
    return true;
}

class UnevaluatedSumRValue::ExpIndefiniteSumGenerator : public TranscendentalIndefiniteSumGenerator
{
public:
    SymScalar Antidifference(const SymScalar& c, const SymScalar& d, const SymScalar& k) override
    {
        return (SymScalar(1) / (exp(c) - SymScalar(1))) * exp(Times(c, k, d));
    }
    SymScalar FunctionValue(const SymScalar& u) override { return exp(u); }
};

// The sine and cosine forms divide by sin(c) and by cos(c) - 1, both zero when the step c
// is a multiple of pi.
class TrigSumGenerator : public UnevaluatedSumRValue::TranscendentalIndefiniteSumGenerator
{
public:
    bool HandlesStep(const SymScalar& c) override
    {
        RValue* node = c.Node();
        if (!node)
            return false;
        KRReal value = node->NumericValue();
        if (value.kind != KRReal::Finite)
            return false;
        return std::fabs(std::sin(value.value)) > 1e-12;
    }
};

class UnevaluatedSumRValue::SinIndefiniteSumGenerator : public TrigSumGenerator
{
public:
    SymScalar Antidifference(const SymScalar& c, const SymScalar& d, const SymScalar& k) override
    {
        return -TrigQ(c, d) * cos(c * k) / SymScalar(2) + TrigP(c, d) * sin(c * k) / SymScalar(2);
    }
    SymScalar FunctionValue(const SymScalar& u) override { return sin(u); }
};

class UnevaluatedSumRValue::CosIndefiniteSumGenerator : public TrigSumGenerator
{
public:
    SymScalar Antidifference(const SymScalar& c, const SymScalar& d, const SymScalar& k) override
    {
        return TrigP(c, d) * cos(c * k) / SymScalar(2) + TrigQ(c, d) * sin(c * k) / SymScalar(2);
    }
    SymScalar FunctionValue(const SymScalar& u) override { return cos(u); }
};

class UnevaluatedSumRValue::SinhIndefiniteSumGenerator : public TranscendentalIndefiniteSumGenerator
{
public:
    SymScalar Antidifference(const SymScalar& c, const SymScalar& d, const SymScalar& k) override
    {
        SymScalar ck = c * k;
        return (cosh(ck - SymScalar(2) * c + d) - cosh(ck + d) - cosh(ck - c + d) + cosh(ck + c + d)) /
               (SymScalar(2) * sinh(SymScalar(2) * c) - SymScalar(4) * sinh(c));
    }
    SymScalar FunctionValue(const SymScalar& u) override { return sinh(u); }
};

class UnevaluatedSumRValue::CoshIndefiniteSumGenerator : public TranscendentalIndefiniteSumGenerator
{
public:
    SymScalar Antidifference(const SymScalar& c, const SymScalar& d, const SymScalar& k) override
    {
        SymScalar ck = c * k;
        return (sinh(ck - SymScalar(2) * c + d) - sinh(ck + d) + sinh(ck + c + d) - sinh(ck - c + d)) /
               (SymScalar(2) * sinh(SymScalar(2) * c) - SymScalar(4) * sinh(c));
    }
    SymScalar FunctionValue(const SymScalar& u) override { return cosh(u); }
};

class UnevaluatedSumRValue::PowerIndefiniteSumGenerator : public TranscendentalIndefiniteSumGenerator
{
public:
    explicit PowerIndefiniteSumGenerator(const SymScalar& base) : Base(base) {}
    SymScalar Antidifference(const SymScalar& c, const SymScalar& d, const SymScalar& k) override
    {
        SymScalar step = pow(Base, c);
        return pow(Base, d) * pow(step, k) / (step - SymScalar(1));
    }
    SymScalar FunctionValue(const SymScalar& u) override { return pow(Base, u); }

    SymScalar Base;
};

// ---------------------------------------------------------------------------------------

int UnevaluatedSumRValue::Precedence() const
{
    return 0;
}

void UnevaluatedSumRValue::Print(Printer& printer)
{
    NestingGuard level;
    if (CodePrinter* code = dynamic_cast<CodePrinter*>(&printer))
    {
        printer.Append(code->Generator().SumText(*this));
        return;
    }
    static const RangeOperatorWords words{L"sum", L"=", L"Sum", L"sum"};
    PrintOverRange(printer, *this, words, Summand(), Index(), Lower(), Upper());
}

const Spellings& UnevaluatedSumRValue::Words() const
{
    static const Spellings words{.mathml = L"sum"};
    return words;
}

std::wstring UnevaluatedSumRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    return MarkupOverRange(L"sum", Summand(), Index(), Lower(), Upper(), options);
}

SymScalar UnevaluatedSumRValue::Derivative(const SymScalar& variable)
{
    SymScalar inner = Summand().Node() ? Summand().Node()->Derivative(variable) : SymScalar(0);
    return SymScalar(new UnevaluatedSumRValue(inner, Index(), Lower(), Upper()));
}

bool UnevaluatedSumRValue::CanExpand()
{
    return IsSumNodeInClosedFormSum(Summand());
}

bool UnevaluatedSumRValue::IsExpanded()
{
    RValue* node = Summand().Node();
    if (!node)
        return true;
    switch (node->TypeCode())
    {
    case RVType::Product:
    case RVType::Power:
        return !node->CanExpand();
    case RVType::Sum:
        return false;
    default:
        return true;
    }
}

SymScalar UnevaluatedSumRValue::Expand()
{
    return SumOfSumSummand();
}

KRMUIObject UnevaluatedSumRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a sum (no layout factory registered)");
    NestingGuard level;
    KRMUIObject lower =
        Concatenate(Index().NodeToMUI(options), Concatenate(factory.MakeString(L"="), Lower().NodeToMUI(options)));
    return factory.MakeSummation(Upper().NodeToMUI(options), lower,
                                 ParenthesizedLayout(Summand().NodeToMUI(options)));
}

RValue* UnevaluatedSumRValue::Rebuild(const SymScalar& summand, const SymScalar& index, const SymScalar& lower,
                                      const SymScalar& upper)
{
    return new UnevaluatedSumRValue(summand, index, lower, upper);
}

KRReal UnevaluatedSumRValue::ApplyNumeric(const KRReal&, const KRReal&, const KRReal& lower, const KRReal& upper)
{
    if (lower.kind != KRReal::Finite || upper.kind != KRReal::Finite || std::isnan(lower.value) ||
        std::isnan(upper.value))
    {
        // An empty range is still empty; any other range past a non-finite limit never ends.
        if (upper < lower)
            return KRReal(0);
        return IndeterminateInClosedFormSum();
    }
    double span = upper.value - lower.value;
    if (span + 1e-12 < 0)
        return KRReal(0);
    // Past 2^53 adding 1 no longer moves the running value; past the cap the loop would
    // hold the thread too long.
    if (!(span + 1 <= kMaxNumericTerms) || std::fabs(lower.value) >= 9007199254740992.0)
        return IndeterminateInClosedFormSum();
    NestingGuard level;
    RValue* summand = Summand().Node();
    if (!summand)
        return KRReal(0);
    KRReal result(0);
    KRReal t = lower;
    KRReal last = upper + KRReal(1e-12);
    for (long count = 0; t <= last; ++count)
    {
        if ((count & 1023) == 1023 && CancelRequested())
            return IndeterminateInClosedFormSum();
        result = result + summand->NumericValueAt(Index(), t);
        t = t + KRReal(1);
    }
    return result;
}

SymScalar UnevaluatedSumRValue::EvaluateClosedForm()
{
    NestingGuard level;
    SymScalar length = Upper() - Lower();
    length.MakeUnique();
    length = EvaluatedInClosedFormSum(length);
    int count = 0;
    if (SmallIntegerValue(length, count) && count < 15)
        return ExpandTerms(count + 1);
    const SymScalar& f = Summand();
    const SymScalar& k = Index();
    if (!f.Node())
        return Self();
    if (!f.Contains(k, true))
        return ApplyLimits(f * k);
    switch (f.Node()->TypeCode())
    {
    case RVType::Sum:
        return SumOfSumSummand();
    case RVType::Product:
        return SumOfProductSummand();
    case RVType::Power:
        return SumOfPowerSummand();
    case RVType::Exp:
    {
        ExpIndefiniteSumGenerator g;
        return ApplyGenerator(g);
    }
    case RVType::Sin:
    case RVType::Cos:
    {
        auto* trig = dynamic_cast<TrigonometricRValue*>(f.Node());
        if (!trig || trig->InDegrees())
            return Self();
        SinIndefiniteSumGenerator sine;
        CosIndefiniteSumGenerator cosine;
        if (f.Node()->TypeCode() == RVType::Sin)
            return ApplyGenerator(sine);
        return ApplyGenerator(cosine);
    }
    case RVType::Sinh:
    {
        SinhIndefiniteSumGenerator g;
        return ApplyGenerator(g);
    }
    case RVType::Cosh:
    {
        CoshIndefiniteSumGenerator g;
        return ApplyGenerator(g);
    }
    default:
        if (SameNode(f, k))
            return ApplyLimits(pow(k, SymScalar(2)) / SymScalar(2) - k / SymScalar(2));
        return Self();
    }
}

SymScalar UnevaluatedSumRValue::ExpandTerms(int count)
{
    SymScalar result(0);
    SymScalar j = Lower();
    for (int i = 0; i < count; ++i)
    {
        result = result + Summand().Substitute(Index(), j, IntermediateVariables::Rewrite);
        j = j + SymScalar(1);
    }
    return EvaluatedInClosedFormSum(result);
}

SymScalar UnevaluatedSumRValue::ApplyLimits(const SymScalar& antidifference)
{
    SymScalar atUpper = antidifference.Substitute(Index(), Upper() + SymScalar(1), IntermediateVariables::Rewrite);
    SymScalar atLower = antidifference.Substitute(Index(), Lower(), IntermediateVariables::Rewrite);
    return EvaluatedInClosedFormSum(atUpper - atLower);
}

SymScalar UnevaluatedSumRValue::ApplyGenerator(TranscendentalIndefiniteSumGenerator& generator)
{
    const SymScalar& k = Index();
    RValue* f = Summand().Node();
    SymScalar u = dynamic_cast<PowerIndefiniteSumGenerator*>(&generator) ? f->GetOperand2() : f->GetOperand1();
    if (!u.IsPolynomialOfDegree(k, 1))
        return Self();
    SymScalar c = EvaluatedInClosedFormSum(u.Derivative(k));
    SymScalar d = EvaluatedInClosedFormSum(u.Substitute(k, SymScalar(0), IntermediateVariables::Rewrite));
    if (c.IsZero())
        return ApplyLimits(generator.FunctionValue(d) * k);
    if (!generator.HandlesStep(c))
    {
        // A step of a whole number of turns repeats the first value; any other multiple of
        // pi alternates and has no closed form here (short ranges were written out already).
        KRReal step = c.Node()->NumericValue();
        if (step.kind == KRReal::Finite && std::fabs(std::cos(step.value) - 1.0) < 1e-12)
            return ApplyLimits(generator.FunctionValue(d) * k);
        return Self();
    }
    return ApplyLimits(generator.Antidifference(c, d, k));
}

SymScalar UnevaluatedSumRValue::SumOfSumSummand()
{
    if (!IsSumNodeInClosedFormSum(Summand()))
        return Self();
    auto* sum = static_cast<NaryRValue*>(Summand().Node());
    SymScalar result(0);
    for (const SymScalar& term : sum->Operands())
    {
        auto* piece = new UnevaluatedSumRValue(term, Index(), Lower(), Upper());
        SymScalar held(piece);
        result = result + piece->EvaluateClosedForm();
    }
    return result.Node() ? result.Node()->EvaluateNode() : result;
}

SymScalar UnevaluatedSumRValue::SumOfProductSummand()
{
    const SymScalar& k = Index();
    auto* product = static_cast<NaryRValue*>(Summand().Node());
    SymScalar constant(1);
    SymScalar dependent(1);
    for (const SymScalar& factor : product->Operands())
    {
        if (factor.Contains(k, true))
            dependent = dependent * factor;
        else
            constant = constant * factor;
    }
    if (constant.IsOne())
        return Self();
    auto* rest = new UnevaluatedSumRValue(dependent, k, Lower(), Upper());
    SymScalar held(rest);
    SymScalar total = constant * rest->EvaluateClosedForm();
    return total.Node() ? total.Node()->EvaluateNode() : total;
}

SymScalar UnevaluatedSumRValue::SumOfPowerSummand()
{
    const SymScalar& k = Index();
    RValue* f = Summand().Node();
    SymScalar base = f->GetOperand1();
    SymScalar exponent = f->GetOperand2();
    int n = 0;
    if (exponent.Node() && exponent.Node()->FitsInSmallInteger())
    {
        if (SmallIntegerValue(exponent, n) && n >= 1 && n <= 255 && SameNode(base, k))
            return SumOfIndexPower(n);
        return Self();
    }
    if (exponent.IsPolynomialOfDegree(k, 1) && !base.Contains(k, true))
    {
        PowerIndefiniteSumGenerator generator(base);
        // r^c = 1 (r = -1 with an even step) repeats the first value.
        SymScalar step = EvaluatedInClosedFormSum(pow(base, EvaluatedInClosedFormSum(exponent.Derivative(k))));
        if (step.IsOne())
        {
            SymScalar d = EvaluatedInClosedFormSum(exponent.Substitute(k, SymScalar(0), IntermediateVariables::Rewrite));
            return ApplyLimits(generator.FunctionValue(d) * k);
        }
        return ApplyGenerator(generator);
    }
    return Self();
}

SymScalar UnevaluatedSumRValue::SumOfIndexPower(int n)
{
    return ApplyLimits(IndexPowerAntidifference(n));
}

SymScalar UnevaluatedSumRValue::IndexPowerAntidifference(int n)
{
    int m = n + 1;
    SymScalar quotient = BernoulliPolynomial(m) / SymScalar(m);
    return EvaluatedInClosedFormSum(quotient);
}

namespace
{
BigRational Negated(const BigRational& r)
{
    return BigRational(BigInteger(std::int32_t{0}) - r.numerator, r.denominator);
}

// B_0 .. B_m (B_1 = -1/2) by the recurrence sum_{i<=j} C(j+1, i) B_i = 0: O(m^2) exact
// operations on numbers, where the old alternating double sum of powers of (k + j) gave
// coefficients so large that the value at small k cancelled to nothing. The numbers found so
// far are kept for the thread, with the row of Pascal's triangle the next step needs: every
// power sum asks for all of them again.
struct BernoulliTable
{
    std::vector<BigRational> numbers;
    // Row numbers.size() of Pascal's triangle.
    std::vector<BigInteger> pascal;
};

std::vector<BigRational> BernoulliNumbers(int m)
{
    thread_local BernoulliTable table;
    if (table.numbers.empty())
    {
        table.numbers.emplace_back(1, 1);
        table.pascal = {BigInteger(std::int32_t{1}), BigInteger(std::int32_t{1})};
    }
    // Each step is taken whole or not at all, so a cancelled one leaves the table as it was.
    for (int j = static_cast<int>(table.numbers.size()); j <= m; ++j)
    {
        CheckAlgebraCancel();
        const std::vector<BigInteger>& pascal = table.pascal;
        std::vector<BigInteger> next(pascal.size() + 1, BigInteger(std::int32_t{1}));
        for (std::size_t i = 1; i < pascal.size(); ++i)
            next[i] = pascal[i - 1] + pascal[i];
        BigRational number(0, 1);
        if (!(j > 1 && j % 2 == 1))
        {
            BigRational total(0, 1);
            for (int i = 0; i < j; ++i)
                if (!table.numbers[i].numerator.IsZero())
                    total = total + BigRational(next[i], BigInteger(std::int32_t{1})) * table.numbers[i];
            number = Negated(total) * BigRational(1, j + 1);
        }
        table.numbers.reserve(static_cast<std::size_t>(j) + 1);
        table.pascal = std::move(next);
        table.numbers.push_back(std::move(number));
    }
    return std::vector<BigRational>(table.numbers.begin(), table.numbers.begin() + m + 1);
}
} // namespace

SymScalar UnevaluatedSumRValue::BernoulliPolynomial(int m)
{
    // B_m(k) = sum over j of C(m, j) B_j k^(m - j), built expanded.
    const SymScalar& k = Index();
    const std::vector<BigRational> numbers = BernoulliNumbers(m);
    SymScalarList terms;
    BigInteger binomial(std::int32_t{1});
    for (int j = 0; j <= m; ++j)
    {
        CheckAlgebraCancel();
        if (j > 0)
            binomial = (binomial * BigInteger(std::int32_t{m - j + 1})) / BigInteger(std::int32_t{j});
        if (numbers[j].numerator.IsZero())
            continue;
        BigRational coefficient = BigRational(binomial, BigInteger(std::int32_t{1})) * numbers[j];
        SymScalar c = RVRational::Make(coefficient);
        const int power = m - j;
        if (power == 0)
            terms.Append(c);
        else
            terms.Append(c * (power == 1 ? k : pow(k, SymScalar(power))));
    }
    return EvaluatedInClosedFormSum(SymScalar(new SumRValue(terms)));
}
