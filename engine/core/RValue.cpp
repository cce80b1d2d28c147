#include "engine/core/RValue.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/SymScalarComparison.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/BigInteger.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Unfinished.h"
#include "engine/core/TrigExpander.h"
#include "engine/core/WideString.h"

#include <initializer_list>
#include <limits>
#include <ostream>

// ---------------------------------------------------------------------------------------
// The evaluation counter

namespace
{
// One counter per thread. Every numeric evaluation and every once-per-pass walk raises
// it, and evaluation threads run beside the main thread: a shared plain integer would be
// a data race, and an atomic one would let one thread's walk invalidate another's stamps
// mid-pass. Graphs never cross threads (only buffers do), so per-thread stamps are never
// compared across threads. 64 bits: at one increment per nanosecond it would take
// centuries to wrap onto a stamp still held by a node.
thread_local EvaluationStamp evaluationCounter = 0;

// The canonical order's equality, for the base rules that compare this node with an
// expression. A missing node equals nothing.
bool EqualsCanonicallyInRValue(RValue* self, RValue* other)
{
    if (self == other)
        return true;
    if (!other)
        return false;
    CanonicalComparison comparison;
    return comparison.Compare(self, other) == Order::Equal;
}

// The node's whole text by a printer made for it.
std::wstring TextBy(Printer&& printer, RValue& node)
{
    printer.Print(node);
    return printer.TakeText();
}
}

EvaluationStamp CurrentEvaluationStamp()
{
    return evaluationCounter;
}

EvaluationStamp AdvanceEvaluationCounter()
{
    return ++evaluationCounter;
}

// ---------------------------------------------------------------------------------------
// Construction, ownership, cache

// Stale even if the counter never moves before its first evaluation, and never mistaken for a
// node a walk has entered.
RValue::RValue() : stamp_(kNeverStamped)
{
}

RValue::~RValue() = default;

namespace
{
// The calling thread's deletion queue (see RValue::Destroy). Plain pointers and a flag, so
// it needs no destructor of its own at thread exit.
thread_local bool destroyingNodes = false;
thread_local RValue* nodesToDestroy = nullptr;
} // namespace

void RValue::Destroy(RValue* node) noexcept
{
    if (destroyingNodes)
    {
        node->nextToDestroy_ = nodesToDestroy;
        nodesToDestroy = node;
        return;
    }
    destroyingNodes = true;
    delete node;
    while (RValue* next = nodesToDestroy)
    {
        nodesToDestroy = next->nextToDestroy_;
        delete next;
    }
    destroyingNodes = false;
}

void RValue::RefreshIfStale()
{
    EvaluationStamp now = CurrentEvaluationStamp();
    if (stamp_ != now)
    {
        // A node's Refresh refreshes its operands through here.
        NestingGuard level;
        Refresh();
        stamp_ = now;
    }
}

SymScalar RValue::Self()
{
    return SymScalar(this);
}

// ---------------------------------------------------------------------------------------
// Serialisation

void RValue::Write(KRWriteFile& file)
{
    KRSequenceableObject::Write(file);
    file.WriteInt32(TypeCode());
    file.WriteInt32(static_cast<std::int32_t>(signHint_));
}

void RValue::Read(KRReadFile& file)
{
    KRSequenceableObject::Read(file);
    const std::int32_t hint = file.ReadInt32();
    const bool known = hint >= static_cast<std::int32_t>(KnownSign::Unknown) &&
                       hint <= static_cast<std::int32_t>(KnownSign::UnsignedAngle);
    signHint_ = known ? static_cast<KnownSign>(hint) : KnownSign::Unknown;
}

// ---------------------------------------------------------------------------------------
// Identity and numeric value

int RValue::Precedence() const
{
    return 10;
}

KRReal RValue::NumericValue()
{
    return KRReal(0);
}

void RValue::Refresh()
{
    cachedValue_ = NumericValue();
}

void RValue::SetValue(const KRReal&)
{
}

void RValue::OfferValue(const KRReal&)
{
}

// ---------------------------------------------------------------------------------------
// Text

void RValue::Print(Printer& printer)
{
    printer.EngineText(*this, std::wstring());
}

const Spellings& RValue::Words() const
{
    static const Spellings none;
    return none;
}

std::wstring RValue::MathMLName() const
{
    const wchar_t* element = Words().mathml;
    return element ? element : L"";
}

std::wstring RValue::MathMLOperator() const
{
    const Spellings& words = Words();
    if (words.mathml && *words.mathml)
        return XmlEmptyElement(words.mathml);
    return XmlElement(L"csymbol", words.engine ? words.engine : L"");
}

std::wstring RValue::AsString(int numberFormat)
{
    return TextBy(EnginePrinter(numberFormat), *this);
}

std::wstring RValue::AsMathematica(int subscriptForm)
{
    return TextBy(MathematicaPrinter(subscriptForm), *this);
}

std::wstring RValue::AsJava(int safePow)
{
    return TextBy(JavaPrinter(safePow), *this);
}

std::wstring RValue::AsC()
{
    return TextBy(CPrinter(), *this);
}

std::wstring RValue::AsCode(AbstractCodeGenerator& generator)
{
    return TextBy(CodePrinter(generator), *this);
}

void RValue::AppendCode(AbstractCodeGenerator& generator, std::wstring& text)
{
    CodePrinter printer(generator);
    printer.AppendTo(text);
    printer.Print(*this);
}

std::wstring RValue::AsCSharp()
{
    return TextBy(CSharpPrinter(), *this);
}

std::wstring RValue::AsVB(int vba)
{
    if (vba != 0)
        return TextBy(VBAPrinter(vba), *this);
    return TextBy(VBPrinter(), *this);
}

std::wstring RValue::AsMaple(int subscriptForm)
{
    return TextBy(MaplePrinter(subscriptForm), *this);
}

std::wstring RValue::AsMuPAD(int subscriptForm)
{
    return TextBy(MuPADPrinter(subscriptForm), *this);
}

std::wstring RValue::AsDerive(int subscriptForm)
{
    return TextBy(DerivePrinter(subscriptForm), *this);
}

std::wstring RValue::AsMaxima(int subscriptForm)
{
    return TextBy(MaximaPrinter(subscriptForm), *this);
}

std::wstring RValue::AsNSpire(int subscriptForm)
{
    return TextBy(NSpirePrinter(subscriptForm), *this);
}

std::wstring RValue::AsMathMLContent(const MathMLOptions*)
{
    return std::wstring();
}

std::wstring RValue::AsComment()
{
    return L"/*" + AsString(kNumberFormatDefault) + L"*/";
}

std::wstring RValue::AsDefaultText()
{
    return AsString(kNumberFormatDefault);
}

std::wstring RValue::AsComment2()
{
    return L"/*" + AsString(kNumberFormatDefault) + L"*/";
}

// ---------------------------------------------------------------------------------------
// Algebra

SymScalar RValue::Negated()
{
    return SymScalar(RequiredArithmeticNodeMaker().MakeProduct(SymScalar(-1), Self()));
}

SymScalar RValue::Derivative(const SymScalar&)
{
    return SymScalar(0);
}

SymScalar RValue::FormalDerivative(const SymScalar& x)
{
    return SymScalar(EqualsCanonicallyInRValue(this, x.Node()) ? 1 : 0);
}

std::int32_t RValue::DegreeIn(const SymScalar& x)
{
    return EqualsCanonicallyInRValue(this, x.Node()) ? 1 : 0;
}

std::int32_t CheckedDegree(std::int64_t degree)
{
    if (degree > std::numeric_limits<std::int32_t>::max())
        throw AlgebraException("A degree above 2147483647 is beyond what the engine counts.");
    return static_cast<std::int32_t>(degree);
}

std::int32_t CheckedDegree(const BigInteger& exponent)
{
    if (exponent.HasError() || exponent.Compare(BigInteger(std::numeric_limits<std::int32_t>::max())) == Order::After)
        throw AlgebraException("A degree above 2147483647 is beyond what the engine counts.");
    return static_cast<std::int32_t>(exponent.ToKRReal().value);
}

SymScalar RValue::Substitute(const SymScalar&, const SymScalar&, IntermediateVariables)
{
    return Self();
}

KRReal RValue::NumericValueAt(const SymScalar&, const KRReal&)
{
    return NumericValue();
}

SymScalar RValue::EvaluateNode()
{
    return Self();
}

SymScalar RValue::Evaluate()
{
    // Number and variable leaves keep the default EvaluateOperands, whose answer is the leaf
    // itself; only its node is read below, so the leaf evaluates at once, without a handle
    // whose value nothing reads.
    switch (TypeCode())
    {
    case RVType::Integer:
    case RVType::Rational:
    case RVType::Real:
    case RVType::Variable: return EvaluateNode();
    default: break;
    }
    SymScalar operands = EvaluateOperands();
    if (!operands.Node())
        return operands;
    return operands.Node()->EvaluateNode();
}

SymScalar RValue::EvaluateOperands()
{
    return Self();
}

// ---------------------------------------------------------------------------------------
// Predicates

bool RValue::IsMinusOne()
{
    return false;
}

bool RValue::IsOne()
{
    return false;
}

bool RValue::IsZero()
{
    return false;
}

bool RValue::IsOneHalf()
{
    return false;
}

bool RValue::IsMinusOneHalf()
{
    return false;
}

bool RValue::IsEvenRoot()
{
    return false;
}

void RValue::AssignExpression(const SymScalar&)
{
}

void RValue::ClearAssignment()
{
}

void RValue::AssignZero()
{
    AssignExpression(SymScalar(0));
}

void RValue::ClearZeroAssignment()
{
    ClearAssignment();
}

bool RValue::IsAssociative()
{
    return false;
}

bool RValue::CanExpand()
{
    return false;
}

bool RValue::IsExpanded()
{
    return true;
}

Truth RValue::TruthValue()
{
    return Truth::Undecided;
}

bool RValue::IsBoolean()
{
    return false;
}

// ---------------------------------------------------------------------------------------
// Walks and comparison

void RValue::Traverse(SymScalarFunctional&)
{
}

Order RValue::CanonicalCompare(RValue* other)
{
    int mine = TypeCode();
    int theirs = other->TypeCode();
    bool mineIsProductOrPower = mine == RVType::Product || mine == RVType::Power;
    bool theirsIsProductOrPower = theirs == RVType::Product || theirs == RVType::Power;
    if (!mineIsProductOrPower && theirsIsProductOrPower)
        return Reversed(other->CanonicalCompare(this));
    if (mine < theirs)
        return Order::Before;
    if (mine > theirs)
        return Order::After;
    return Order::Equal;
}

Order RValue::CompareWith(RValue* other, SymScalarComparison& comparison)
{
    return comparison.Compare(this, other);
}

Order RValue::CompareOperands(RValue*, SymScalarComparison&)
{
    return Order::Equal;
}

bool RValue::IsNumber()
{
    return false;
}

// ---------------------------------------------------------------------------------------
// Structure

SymScalar RValue::GetOperand1()
{
    return Self();
}

SymScalar RValue::GetOperand2()
{
    return GetOperand1();
}

SymScalar RValue::GetOperand3()
{
    return GetOperand2();
}

SymScalar RValue::GetOperand4()
{
    return GetOperand3();
}

SymScalar* RValue::GetOperandRef1()
{
    return nullptr;
}

SymScalar* RValue::GetOperandRef2()
{
    return GetOperandRef1();
}

SymScalar RValue::GetLastOperand()
{
    return GetOperand2();
}

SymScalar* RValue::GetLastOperandRef()
{
    return GetOperandRef2();
}

SymScalar RValue::AllButLastOperand()
{
    return SymScalar(1);
}

SymScalar RValue::LastFactor()
{
    return Self();
}

int RValue::OperandCount()
{
    return 1;
}

bool RValue::IsAnyVariable()
{
    return false;
}

bool RValue::IsVariable()
{
    return false;
}

SymScalar RValue::NumericCoefficient()
{
    return SymScalar(1);
}

SymScalar RValue::SplitNumericCoefficient(SymScalar& rest)
{
    rest = Self();
    return SymScalar(1);
}

SymScalar RValue::SplitNumericExponent(SymScalar& base)
{
    base = Self();
    return SymScalar(1);
}

SymScalar RValue::NumericExponent()
{
    return SymScalar(1);
}

SymScalar RValue::CollectLikeTerms(bool&)
{
    return Self();
}

SymScalar RValue::MultiplyExpanded(const SymScalar& factor)
{
    // Hold the factor: the sum's own MultiplyExpanded may outlive the caller's handle.
    SymScalar sum = factor;
    if (sum.Node() && sum.Node()->TypeCode() == RVType::Sum)
        return sum.Node()->MultiplyExpanded(Self());
    SymScalar product = Self() * factor;
    if (!product.Node())
        return product;
    SymScalar evaluated = product.Node()->EvaluateNode();
    if (evaluated.Node() && evaluated.Node()->CanExpand())
        return evaluated.Node()->Expand();
    return evaluated;
}

SymScalar RValue::Expand()
{
    return Self();
}

SymScalar RValue::ExpandNumeratorDenominator()
{
    return Expand();
}

SymScalar RValue::Collect(const SymScalar&)
{
    return Self();
}

void RValue::SortOperands(SymScalarComparison&)
{
}

SymScalar RValue::CancelCommonFactor(SymScalar& other, SymScalar& common, int flag)
{
    // Keep the other's node alive while it works: it replaces `other` below.
    SymScalar otherCopy = other;
    RValue* node = otherCopy.Node();
    if (node)
    {
        int code = node->TypeCode();
        // A node of the sum's code that has no cancellation of its own must not hand the work
        // to another sum, which would hand it straight back.
        bool bothSums = code == RVType::Sum && TypeCode() == RVType::Sum;
        if (!bothSums && (code == RVType::Sum || code == RVType::Product ||
                          (code == RVType::Power && node->IsPolynomialOperator())))
        {
            SymScalar mine = Self();
            SymScalar reduced = node->CancelCommonFactor(mine, common, flag);
            other = reduced;
            return mine;
        }
    }
    if (EqualsCanonicallyInRValue(this, node))
    {
        common = Self();
        other = SymScalar(1);
        return SymScalar(1);
    }
    common = SymScalar(1);
    return Self();
}

void RValue::DenominatorLcm(BigInteger& out)
{
    out = BigInteger(1);
}

void RValue::IntegerContent(BigInteger& out)
{
    out = BigInteger(1);
}

void RValue::ScaleIntegers(IntegerFunctor&)
{
}

bool RValue::IsPolynomialOperator()
{
    return false;
}

bool RValue::IsRationalOperator()
{
    return IsPolynomialOperator();
}

bool RValue::IsPowerOf(const SymScalar&)
{
    return false;
}

bool RValue::IsSorted()
{
    return true;
}

void RValue::Sort()
{
}

SymScalar RValue::DoSimplify()
{
    return Self();
}

bool RValue::AsMultipleOfPi(short&, short&)
{
    return false;
}

RValue* RValue::Clone()
{
    return this;
}

RValue* RValue::DeepClone()
{
    return this;
}

// ---------------------------------------------------------------------------------------
// Sign

bool RValue::IsKnownNonNegative()
{
    KnownSign hint = SignHint();
    return hint == KnownSign::NonNegative || hint == KnownSign::UnsignedAngle;
}

bool RValue::IsKnownNegative()
{
    return SignHint() == KnownSign::Negative;
}

bool RValue::IsKnownUnsignedAngle()
{
    return SignHint() == KnownSign::UnsignedAngle;
}

KnownSign RValue::SignHint()
{
    return signHint_;
}

bool RValue::FitsInSmallInteger()
{
    return false;
}

SymScalar RValue::Together()
{
    return Normalize();
}

void RValue::SplitFraction(SymScalar& numerator, SymScalar& denominator, bool)
{
    numerator = Self();
    denominator = SymScalar(1);
}

short RValue::LeadingSign()
{
    return 1;
}

SymScalar RValue::ToRadians()
{
    return Self();
}

SymScalar RValue::ToDegrees()
{
    return Self();
}

SymScalar RValue::Normalize()
{
    return Self();
}

SymScalar RValue::RemovePiMultiples(int& shift, short)
{
    shift = 0;
    return Self();
}

SymScalar RValue::ExpandTrigArgument(TrigExpander& expander)
{
    return expander.Plain(Self());
}

SymScalar RValue::TrigCombine()
{
    return Self();
}

SymScalar RValue::ExpCombine()
{
    return Self();
}

bool RValue::SplitSign(SymScalar& magnitude)
{
    magnitude = Self();
    return false;
}

// ---------------------------------------------------------------------------------------
// Layout and the rest

KRMUIObject RValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory* factory = GetMUIFactory();
    if (!factory)
        Unfinished("the formula layout of an expression (no layout factory registered)");
    return factory->MakeString(AsString(options.numberFormat));
}

bool RValue::IsConstant()
{
    return IsNumber();
}

bool RValue::IsInfinite()
{
    return false;
}

void RValue::MarkDependence(const SymScalar&)
{
    dependencyMark_ = Dependence::Independent;
}

SymScalar* RValue::IntermediateDefinitionRef()
{
    return nullptr;
}

SymScalar* RValue::IntermediateVariableRef()
{
    return nullptr;
}

void RValue::ZeroAttachedIndexes(SymScalarFunctional&)
{
}

// ---------------------------------------------------------------------------------------
// Names of the small protocols

namespace
{
template <class Enum>
std::ostream& PrintNamed(std::ostream& out, Enum value, const char* type, std::initializer_list<const char*> names)
{
    const auto number = static_cast<int>(value);
    if (number >= 0 && number < static_cast<int>(names.size()))
        return out << names.begin()[number];
    return out << type << "(" << number << ")";
}
}

std::ostream& operator<<(std::ostream& out, Dependence mark)
{
    return PrintNamed(out, mark, "Dependence", {"Unmarked", "Depends", "Independent"});
}

std::ostream& operator<<(std::ostream& out, KnownSign hint)
{
    return PrintNamed(out, hint, "KnownSign", {"Unknown", "NonNegative", "Negative", "UnsignedAngle"});
}

std::ostream& operator<<(std::ostream& out, Truth truth)
{
    return PrintNamed(out, truth, "Truth", {"Undecided", "No", "Yes"});
}
