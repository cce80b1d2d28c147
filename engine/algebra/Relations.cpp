#include "engine/algebra/Relations.h"

#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"

namespace
{
constexpr double kUndecidedBand = 1e-8;

SymScalar DerivativeOfInRelations(const SymScalar& operand, const SymScalar& variable)
{
    return operand.Node() ? operand.Node()->Derivative(variable) : SymScalar(0);
}

Truth TruthOf(const SymScalar& operand)
{
    return operand.Node() ? operand.Node()->TruthValue() : Truth::Undecided;
}

Truth Decided(bool holds)
{
    return holds ? Truth::Yes : Truth::No;
}

KRReal NumericTruth(bool holds)
{
    return KRReal(holds ? 1.0 : 0.0);
}

AbstractCodeGenerator* GeneratorOfInRelations(Printer& printer)
{
    auto* code = dynamic_cast<CodePrinter*>(&printer);
    return code ? &code->Generator() : nullptr;
}

bool SidesCompareEqual(const SymScalar& left, const SymScalar& right)
{
    if (!left.Node() || !right.Node())
        return left.Node() == right.Node();
    return CanonicalComparison().Compare(left.Node(), right.Node()) == Order::Equal;
}

bool BothConstant(const SymScalar& left, const SymScalar& right)
{
    return left.Node() && right.Node() && left.Node()->IsConstant() && right.Node()->IsConstant();
}

// The difference of the two sides' numbers when it lies outside the band in which two
// constants are taken for possibly equal; infinite and indeterminate differences lie outside.
bool OutsideBand(const SymScalar& left, const SymScalar& right, KRReal& difference)
{
    difference = left.CachedValue() - right.CachedValue();
    return !(fabs(difference) < KRReal(kUndecidedBand));
}

// What is known of left - right: exactly zero, negative, non-negative (zero not excluded)
// or nothing.
enum class DifferenceSign
{
    Unknown,
    Zero,
    Negative,
    NonNegative,
};

DifferenceSign SignOfDifference(const SymScalar& left, const SymScalar& right)
{
    SymScalar difference = left - right;
    RValue* node = difference.Node();
    if (!node)
        return DifferenceSign::Unknown;
    // Exactly zero: a number that is merely near zero is left to the band of the constants.
    if (node->IsNumber() && difference.CachedValue() == KRReal(0.0))
        return DifferenceSign::Zero;
    switch (node->SignHint())
    {
    case KnownSign::Negative:
        return DifferenceSign::Negative;
    case KnownSign::NonNegative:
        return DifferenceSign::NonNegative;
    default:
        return DifferenceSign::Unknown;
    }
}

// +1 or -1 for a denominator whose sign is known, 0 otherwise.
int KnownSignOf(const SymScalar& denominator)
{
    RValue* node = denominator.Node();
    if (!node || node->IsZero())
        return 0;
    if (node->IsKnownNegative())
        return -1;
    if (node->IsKnownNonNegative())
        return 1;
    return 0;
}

SymScalar NormalizedSide(const SymScalar& side)
{
    return side.Node() ? side.Node()->Normalize() : side;
}

void SplitSide(const SymScalar& side, SymScalar& numerator, SymScalar& denominator)
{
    if (side.Node())
        side.Node()->SplitFraction(numerator, denominator, false);
    else
    {
        numerator = side;
        denominator = SymScalar(1);
    }
}

KRMUIObject RelationLayout(const SymScalar& left, const std::wstring& symbol, const SymScalar& right,
                           const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a relation (no layout factory registered)");
    NestingGuard level;
    return factory.MakeRow({left.NodeToMUI(options), factory.MakeString(symbol), right.NodeToMUI(options)});
}
} // namespace

// ---------------------------------------------------------------------------------------
// EqualRValue

void EqualRValue::Write(KRWriteFile& file)
{
    BinaryRValue::Write(file);
    file.WriteInt32(marked_ ? 1 : 0);
    file.WriteInt32(normalizable_ ? 1 : 0);
}

void EqualRValue::Read(KRReadFile& file)
{
    BinaryRValue::Read(file);
    marked_ = file.ReadInt32() == 1;
    normalizable_ = file.ReadInt32() == 1;
}

void EqualRValue::Print(Printer& printer)
{
    NestingGuard level;
    std::wstring sign = L"==";
    if (AbstractCodeGenerator* generator = GeneratorOfInRelations(printer))
        sign = generator->EqualityOperator();
    else
    {
        switch (printer.Target())
        {
        case Syntax::Engine:
        case Syntax::VB:
        case Syntax::VBA:
        case Syntax::Maple:
        case Syntax::MuPAD:
        case Syntax::Derive:
        case Syntax::Maxima:
        case Syntax::NSpire:
            sign = L"=";
            break;
        default:
            break;
        }
    }
    printer.Print(First());
    printer.Append(sign);
    printer.Print(Second());
}

const Spellings& EqualRValue::Words() const
{
    static const Spellings words{.mathml = L"eq"};
    return words;
}

KRMUIObject EqualRValue::ToMUI(const ExpressionOutputOptions& options)
{
    return RelationLayout(First(), L"=", Second(), options);
}

SymScalar EqualRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    return SymScalar(Rebuild(DerivativeOfInRelations(First(), variable), DerivativeOfInRelations(Second(), variable)));
}

Truth EqualRValue::TruthValue()
{
    NestingGuard level;
    // A non-negative difference may still be zero, so only a negative one decides.
    switch (SignOfDifference(First(), Second()))
    {
    case DifferenceSign::Zero:
        return Truth::Yes;
    case DifferenceSign::Negative:
        return Truth::No;
    default:
        break;
    }
    if (SidesCompareEqual(First(), Second()))
        return Truth::Yes;
    KRReal difference;
    if (BothConstant(First(), Second()) && OutsideBand(First(), Second(), difference))
        return Truth::No;
    return Truth::Undecided;
}

SymScalar EqualRValue::Normalize()
{
    if (!normalizable_)
        return Self();
    NestingGuard level;
    SymScalar n1, d1, n2, d2;
    SplitSide(NormalizedSide(First()), n1, d1);
    SplitSide(NormalizedSide(Second()), n2, d2);
    SymScalar cleared(new EqualRValue(n1 * d2, n2 * d1, marked_, true));
    return cleared.Node()->EvaluateNode();
}

RValue* EqualRValue::Rebuild(const SymScalar& left, const SymScalar& right)
{
    return new EqualRValue(left, right, marked_, normalizable_);
}

KRReal EqualRValue::ApplyNumeric(const KRReal& left, const KRReal& right)
{
    return NumericTruth(left == right);
}

// ---------------------------------------------------------------------------------------
// InequalityRValue

std::wstring InequalityRValue::RelationSymbol() const
{
    switch (kind_)
    {
    case Less:
        return L"<";
    case LessEqual:
        return L"\u2264";
    case GreaterEqual:
        return L"\u2265";
    case Greater:
        return L">";
    default:
        return L"";
    }
}

std::wstring InequalityRValue::RelationText() const
{
    switch (kind_)
    {
    case Less:
        return L"<";
    case LessEqual:
        return L"<=";
    case GreaterEqual:
        return L">=";
    case Greater:
        return L">";
    default:
        return L"";
    }
}

void InequalityRValue::Write(KRWriteFile& file)
{
    BinaryRValue::Write(file);
    file.WriteInt32(kind_);
}

void InequalityRValue::Read(KRReadFile& file)
{
    BinaryRValue::Read(file);
    kind_ = file.ReadInt32();
}

void InequalityRValue::Print(Printer& printer)
{
    NestingGuard level;
    printer.Print(First());
    printer.Append(printer.Target() == Syntax::Engine ? RelationSymbol() : RelationText());
    printer.Print(Second());
}

const Spellings& InequalityRValue::Words() const
{
    static const Spellings less{.mathml = L"lt"};
    static const Spellings lessEqual{.mathml = L"leq"};
    static const Spellings greaterEqual{.mathml = L"geq"};
    static const Spellings greater{.mathml = L"gt"};
    static const Spellings none{};
    switch (kind_)
    {
    case Less:
        return less;
    case LessEqual:
        return lessEqual;
    case GreaterEqual:
        return greaterEqual;
    case Greater:
        return greater;
    default:
        return none;
    }
}

KRMUIObject InequalityRValue::ToMUI(const ExpressionOutputOptions& options)
{
    return RelationLayout(First(), RelationSymbol(), Second(), options);
}

SymScalar InequalityRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    return SymScalar(Rebuild(DerivativeOfInRelations(First(), variable), DerivativeOfInRelations(Second(), variable)));
}

Truth InequalityRValue::TruthValue()
{
    if (kind_ < Less || kind_ > Greater)
        return Truth::Undecided;
    NestingGuard level;
    bool orEqual = kind_ == LessEqual || kind_ == GreaterEqual;
    bool less = kind_ == Less || kind_ == LessEqual;
    switch (SignOfDifference(First(), Second()))
    {
    case DifferenceSign::Zero:
        return Decided(orEqual);
    case DifferenceSign::Negative:
        return Decided(less);
    case DifferenceSign::NonNegative:
        // left >= right, but they may be equal: only >= and < are decided.
        if (kind_ == GreaterEqual)
            return Truth::Yes;
        if (kind_ == Less)
            return Truth::No;
        break;
    default:
        break;
    }
    if (orEqual && SidesCompareEqual(First(), Second()))
        return Truth::Yes;
    KRReal difference;
    if (BothConstant(First(), Second()) && OutsideBand(First(), Second(), difference))
        return Decided(less ? difference < KRReal(0.0) : KRReal(0.0) < difference);
    return Truth::Undecided;
}

SymScalar InequalityRValue::Normalize()
{
    NestingGuard level;
    SymScalar n1, d1, n2, d2;
    SplitSide(NormalizedSide(First()), n1, d1);
    SplitSide(NormalizedSide(Second()), n2, d2);
    int sign1 = KnownSignOf(d1);
    int sign2 = KnownSignOf(d2);
    // Multiplying by a denominator of unknown sign might turn the relation round unseen.
    if (sign1 == 0 || sign2 == 0)
        return Self();
    std::int32_t kind = kind_;
    if (sign1 * sign2 < 0 && kind >= Less && kind <= Greater)
        kind = Greater - kind;
    SymScalar cleared(new InequalityRValue(n1 * d2, n2 * d1, kind));
    return cleared.Node()->EvaluateNode();
}

RValue* InequalityRValue::Rebuild(const SymScalar& left, const SymScalar& right)
{
    return new InequalityRValue(left, right, kind_);
}

KRReal InequalityRValue::ApplyNumeric(const KRReal& left, const KRReal& right)
{
    // > and >= of KRReal read the doubles only; turned round, the comparisons see the kinds.
    switch (kind_)
    {
    case Less:
        return NumericTruth(left < right);
    case LessEqual:
        return NumericTruth(left <= right);
    case GreaterEqual:
        return NumericTruth(right <= left);
    case Greater:
        return NumericTruth(right < left);
    default:
        return NumericTruth(false);
    }
}

int InequalityKindFromText(const std::wstring& text)
{
    if (text == L"<")
        return InequalityRValue::Less;
    if (text == L">")
        return InequalityRValue::Greater;
    if (text == L"<=" || text == L"\u2264")
        return InequalityRValue::LessEqual;
    if (text == L">=" || text == L"\u2265")
        return InequalityRValue::GreaterEqual;
    return InequalityRValue::Less;
}

// ---------------------------------------------------------------------------------------
// The connectives

namespace
{
std::wstring ConnectiveSign(Printer& printer, bool conjunction)
{
    if (AbstractCodeGenerator* generator = GeneratorOfInRelations(printer))
        return conjunction ? generator->AndOperator() : generator->OrOperator();
    switch (printer.Target())
    {
    case Syntax::Mathematica:
    case Syntax::Java:
    case Syntax::C:
    case Syntax::CSharp:
        return conjunction ? L" && " : L" || ";
    case Syntax::VB:
    case Syntax::VBA:
        return conjunction ? L" And " : L" Or ";
    default:
        return conjunction ? L" and " : L" or ";
    }
}

std::wstring NegationSign(Printer& printer)
{
    if (AbstractCodeGenerator* generator = GeneratorOfInRelations(printer))
        return generator->NotOperator();
    switch (printer.Target())
    {
    case Syntax::Engine:
        return L" not ";
    case Syntax::Mathematica:
        return L"! ";
    case Syntax::Java:
    case Syntax::C:
    case Syntax::CSharp:
        return L"!";
    case Syntax::VB:
    case Syntax::VBA:
        return L"Not ";
    default:
        return L"not ";
    }
}

KRMUIObject ConnectiveLayout(const SymScalar& a, const std::wstring& word, const SymScalar& b,
                             const ExpressionOutputOptions& options)
{
    return RelationLayout(a, word, b, options);
}
} // namespace

void LogicalAndRValue::Print(Printer& printer)
{
    NestingGuard level;
    printer.Infix(First(), ConnectiveSign(printer, true), Second());
}

const Spellings& LogicalAndRValue::Words() const
{
    static const Spellings words{.mathml = L"and"};
    return words;
}

KRMUIObject LogicalAndRValue::ToMUI(const ExpressionOutputOptions& options)
{
    return ConnectiveLayout(First(), L" and ", Second(), options);
}

SymScalar LogicalAndRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    return SymScalar(Rebuild(DerivativeOfInRelations(First(), variable), DerivativeOfInRelations(Second(), variable)));
}

Truth LogicalAndRValue::TruthValue()
{
    NestingGuard level;
    Truth a = TruthOf(First());
    Truth b = TruthOf(Second());
    if (a == Truth::No || b == Truth::No)
        return Truth::No;
    if (a == Truth::Yes && b == Truth::Yes)
        return Truth::Yes;
    return Truth::Undecided;
}

RValue* LogicalAndRValue::Rebuild(const SymScalar& a, const SymScalar& b)
{
    return new LogicalAndRValue(a, b);
}

KRReal LogicalAndRValue::ApplyNumeric(const KRReal& a, const KRReal& b)
{
    return NumericTruth(a == KRReal(1.0) && b == KRReal(1.0));
}

void LogicalOrRValue::Print(Printer& printer)
{
    NestingGuard level;
    printer.Infix(First(), ConnectiveSign(printer, false), Second());
}

const Spellings& LogicalOrRValue::Words() const
{
    static const Spellings words{.mathml = L"or"};
    return words;
}

KRMUIObject LogicalOrRValue::ToMUI(const ExpressionOutputOptions& options)
{
    return ConnectiveLayout(First(), L" or ", Second(), options);
}

SymScalar LogicalOrRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    return SymScalar(Rebuild(DerivativeOfInRelations(First(), variable), DerivativeOfInRelations(Second(), variable)));
}

Truth LogicalOrRValue::TruthValue()
{
    NestingGuard level;
    Truth a = TruthOf(First());
    Truth b = TruthOf(Second());
    if (a == Truth::Yes || b == Truth::Yes)
        return Truth::Yes;
    if (a == Truth::No && b == Truth::No)
        return Truth::No;
    return Truth::Undecided;
}

RValue* LogicalOrRValue::Rebuild(const SymScalar& a, const SymScalar& b)
{
    return new LogicalOrRValue(a, b);
}

KRReal LogicalOrRValue::ApplyNumeric(const KRReal& a, const KRReal& b)
{
    return NumericTruth(a == KRReal(1.0) || b == KRReal(1.0));
}

void LogicalNotRValue::Print(Printer& printer)
{
    NestingGuard level;
    printer.Prefix(NegationSign(printer), operand_);
}

const Spellings& LogicalNotRValue::Words() const
{
    static const Spellings words{.mathml = L"not"};
    return words;
}

KRMUIObject LogicalNotRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a negation (no layout factory registered)");
    NestingGuard level;
    return factory.MakeRow({factory.MakeString(L" not "), operand_.NodeToMUI(options)});
}

SymScalar LogicalNotRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    return SymScalar(Rebuild(DerivativeOfInRelations(operand_, variable)));
}

Truth LogicalNotRValue::TruthValue()
{
    NestingGuard level;
    switch (TruthOf(operand_))
    {
    case Truth::Yes:
        return Truth::No;
    case Truth::No:
        return Truth::Yes;
    default:
        return Truth::Undecided;
    }
}

RValue* LogicalNotRValue::Rebuild(const SymScalar& operand)
{
    return new LogicalNotRValue(operand);
}

KRReal LogicalNotRValue::ApplyNumeric(const KRReal& x)
{
    return NumericTruth(x == KRReal(0.0));
}
