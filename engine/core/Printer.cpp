#include "engine/core/Printer.h"

#include "engine/core/NestingDepth.h"
#include "engine/core/BigInteger.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/KRList.h"
#include "engine/core/KRName.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/PrintedTexts.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctional.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Unfinished.h"
#include "engine/core/Variables.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>

namespace
{
// The program languages print reals with 17 significant digits: every double reads back as
// itself.
constexpr int kProgramNumberFormat = 17;

std::wstring Parenthesised(const std::wstring& text)
{
    return L"(" + text + L")";
}

// A negative value in parentheses, as the engine writes signed numbers.
std::wstring RealText(const KRReal& value, int numberFormat)
{
    std::wstring text = value.AsString(numberFormat);
    return value.value < 0.0 ? Parenthesised(text) : std::move(text);
}

// Whether |value| is at most the bound.
bool MagnitudeAtMost(const BigInteger& value, std::int64_t bound)
{
    int used = value.count;
    while (used > 0 && value.limbs[used - 1] == 0)
        --used;
    if (used > 4)
        return false;
    std::uint64_t magnitude = 0;
    for (int i = used - 1; i >= 0; --i)
        magnitude = (magnitude << 16) | value.limbs[i];
    return magnitude <= static_cast<std::uint64_t>(bound);
}

// An integer in a program language's text. Up to 2^53 a double holds it exactly: its digits
// with realSuffix (".0" makes it a real literal, so that no division becomes an integer
// division). Up to the largest value of the language's 64-bit integer type (int64Suffix; null
// when the printer knows none) its digits with that type's suffix, so no digit is lost.
// Beyond, the nearest double with 17 significant digits, or the infinity leaf past the
// doubles. Negatives are in parentheses when parenthesise says so.
void AppendProgramInteger(Printer& printer, const BigInteger& value, bool parenthesise, const wchar_t* realSuffix,
                          const wchar_t* int64Suffix, std::int64_t largestExact = std::int64_t{1} << 53)
{
    std::wstring digits = value.ToString();
    if (value.IsNegative())
        digits.erase(0, 1);
    std::wstring text;
    if (MagnitudeAtMost(value, largestExact))
    {
        text = digits + realSuffix;
    }
    else if (int64Suffix && MagnitudeAtMost(value, std::numeric_limits<std::int64_t>::max()))
    {
        text = digits + int64Suffix;
    }
    else
    {
        std::string narrow(digits.begin(), digits.end());
        double nearest = 0.0;
        auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), nearest);
        if (error == std::errc::result_out_of_range || std::isinf(nearest))
        {
            printer.Constant(RVInfiniteNumber::Words(!value.IsNegative()));
            return;
        }
        text = KRReal(nearest).AsString(kProgramNumberFormat);
    }
    if (value.IsNegative())
        text = parenthesise ? L"(-" + text + L")" : L"-" + text;
    printer.Append(text);
}

// First unit upper-cased; function names are ASCII, so no locale is involved.
std::wstring UpperFirst(std::wstring text)
{
    if (!text.empty() && text[0] >= L'a' && text[0] <= L'z')
        text[0] = static_cast<wchar_t>(text[0] - L'a' + L'A');
    return text;
}

// Claims the flat spellings of every variable reachable from a node, intermediate
// definitions included; each node once, however often the graph shares it.
class ReservingWalk : public SymScalarFunctional
{
public:
    explicit ReservingWalk(CodeIdentifiers& identifiers) : identifiers_(identifiers) {}

    void Apply(SymScalar& handle) override
    {
        RValue* node = handle.Node();
        if (!node || !seen_.insert(node).second)
            return;
        NestingGuard level;
        Visit(handle);
        node->Traverse(*this);
        if (SymScalar* definition = node->IntermediateDefinitionRef())
            Apply(*definition);
        if (SymScalar* variable = node->IntermediateVariableRef())
            Apply(*variable);
    }

    void Visit(SymScalar& handle) override
    {
        if (RVVariable* variable = RVVariable::From(handle.Node()))
            identifiers_.Reserve(variable->Name()->AsC());
    }

private:
    CodeIdentifiers& identifiers_;
    std::unordered_set<RValue*> seen_;
};

// The printer's depth, restored however the printing of a node ends.
class DepthLevel
{
public:
    explicit DepthLevel(int& depth) : depth_(depth) { ++depth_; }
    ~DepthLevel() { --depth_; }
    DepthLevel(const DepthLevel&) = delete;
    DepthLevel& operator=(const DepthLevel&) = delete;

private:
    int& depth_;
};
} // namespace

void ReserveIdentifiers(RValue& root, CodeIdentifiers& identifiers)
{
    ReservingWalk walk(identifiers);
    SymScalar handle = root.Self();
    walk.Apply(handle);
}

// ---------------------------------------------------------------------------------------
// Printer

Printer::Printer(Syntax syntax, int argument, int numberFormat)
    : syntax_(syntax), argument_(argument), numberFormat_(numberFormat)
{
}

Printer::~Printer() = default;

// The recursion of printing passes here, one level per operand. The outermost printer of a
// code expression shares the texts open for the text it appends to, or else opens texts of its
// own for the expression, which hand on to any texts open around them whether everything
// printed could be copied; both are closed however printing ends.
void Printer::Print(RValue& node)
{
    if (depth_ != 0)
    {
        PrintNode(node);
        return;
    }
    root_ = &node;
    rootClaimed_ = false;
    PrintedTexts** shared = SharedTexts();
    PrintedTexts* outer = shared ? *shared : nullptr;
    std::optional<PrintedTexts> own;
    if (shared && !(outer && outer->Serves(*text_)))
        *shared = &own.emplace(*text_);
    printedTexts_ = shared ? *shared : nullptr;
    struct Closing
    {
        Printer& printer;
        PrintedTexts** shared;
        PrintedTexts* outer;
        std::optional<PrintedTexts>& own;
        ~Closing()
        {
            printer.printedTexts_ = nullptr;
            if (!own)
                return;
            if (outer)
                outer->Absorb(*own);
            *shared = outer;
        }
    } closing{*this, shared, outer, own};
    PrintNode(node);
}

void Printer::PrintNode(RValue& node)
{
    PrintedTexts* texts = printedTexts_;
    if (!texts)
    {
        DepthLevel depth(depth_);
        NestingGuard level;
        node.Print(*this);
        return;
    }
    std::wstring& output = *text_;
    const bool serves = texts->Serves(output);
    if (serves)
    {
        const PrintedTexts::Text* printed = texts->Find(&node);
        if (printed && printed->aliasesActive == Identifiers().AliasesActive())
        {
            // Printed again, the node would make this printer claim its names here.
            if (printed->invalidSpelling)
            {
                invalidSpelling_ = true;
                ClaimRootNames();
            }
            output.append(output, printed->offset, printed->length);
            return;
        }
    }
    // The node's frame: what the enclosing node has seen is restored however printing ends,
    // and a node whose printing was cut short counts as one whose text is never copied.
    struct Frame
    {
        Printer& printer;
        PrintedTexts& texts;
        const bool outerInvalid = printer.invalidSpelling_;
        const bool outerCopyable = texts.Open();
        int kind = RVType::None;
        ~Frame()
        {
            texts.Close(outerCopyable, kind);
            printer.invalidSpelling_ = printer.invalidSpelling_ || outerInvalid;
        }
    };
    const std::size_t start = output.size();
    Frame frame{*this, *texts};
    invalidSpelling_ = false;
    {
        DepthLevel depth(depth_);
        NestingGuard level;
        node.Print(*this);
    }
    frame.kind = node.TypeCode();
    if (texts->Copyable(frame.kind) && serves)
        texts->Record(node, start, output.size() - start, invalidSpelling_, Identifiers().AliasesActive());
}

void Printer::Print(const SymScalar& operand)
{
    if (RValue* node = operand.Node())
        Print(*node);
}

void Printer::Join(const SymScalarList& operands, const std::wstring& opening, const std::wstring& separator,
                   const std::wstring& closing)
{
    Append(opening);
    SymScalarListIterator it(operands);
    for (SymScalar* operand = it.First(); operand; operand = it.Next())
    {
        if (operand != operands.Front())
            Append(separator);
        Print(*operand);
    }
    Append(closing);
}

void Printer::Infix(const SymScalar& first, const std::wstring& sign, const SymScalar& second)
{
    Append(L"(");
    Print(first);
    Append(L")" + sign + L"(");
    Print(second);
    Append(L")");
}

void Printer::Prefix(const std::wstring& sign, const SymScalar& operand)
{
    Append(sign + L"(");
    Print(operand);
    Append(L")");
}

void Printer::List(const SymScalarList& elements)
{
    Join(elements, L"{", L",", L"}");
}

void Printer::Constant(const Spellings& words)
{
    Append(Word(words));
}

void Printer::Pi(const Spellings& words)
{
    Constant(words);
}

void Printer::Call(UnaryRValue& node)
{
    Append(CallName(node));
    Append(L"(");
    Print(node.Operand());
    Append(L")");
}

void Printer::EngineText(RValue&, const std::wstring& text)
{
    Append(text);
}

std::wstring Printer::CallName(UnaryRValue& node)
{
    return FunctionName(node.Words());
}

std::wstring Printer::ProgramIdentifier(const std::wstring& spelling)
{
    if (!CodeIdentifiers::IsValid(spelling))
    {
        invalidSpelling_ = true;
        ClaimRootNames();
    }
    return Identifiers().Identifier(spelling);
}

void Printer::ClaimRootNames()
{
    if (rootClaimed_ || !root_)
        return;
    rootClaimed_ = true;
    ReserveIdentifiers(*root_, Identifiers());
}

bool Printer::PrintedAsInfiniteLeaf(const KRReal& value)
{
    if (!value.IsInfinite())
        return false;
    Constant(RVInfiniteNumber::Words(value.kind == KRReal::PlusInfinity));
    return true;
}

CodeIdentifiers& Printer::Identifiers()
{
    if (!identifiers_)
        identifiers_ = std::make_unique<CodeIdentifiers>();
    return *identifiers_;
}

// ---------------------------------------------------------------------------------------
// EnginePrinter

EnginePrinter::EnginePrinter(int numberFormat) : EnginePrinter(Syntax::Engine, numberFormat, numberFormat)
{
}

EnginePrinter::EnginePrinter(Syntax syntax, int argument, int numberFormat) : Printer(syntax, argument, numberFormat)
{
}

void EnginePrinter::Integer(RVInteger& node)
{
    std::wstring digits = node.Value().ToString();
    Append(node.Value().IsNegative() ? Parenthesised(digits) : std::move(digits));
}

void EnginePrinter::Rational(RVRational& node)
{
    const BigRational& value = node.Value();
    std::wstring text = value.numerator.ToString() + L"/" + value.denominator.ToString();
    Append(value.numerator.IsNegative() ? Parenthesised(text) : std::move(text));
}

void EnginePrinter::Real(RVReal& node)
{
    Append(RealText(node.Value(), NumberFormat()));
}

void EnginePrinter::Variable(RVVariable& node)
{
    if (node.IsAssigned())
        Print(*node.AssignedExpression().Node());
    else
        Append(node.Name().AsString());
}

std::wstring EnginePrinter::Word(const Spellings& words) const
{
    return words.engine ? words.engine : L"";
}

std::wstring EnginePrinter::FunctionName(const Spellings& words) const
{
    return words.engine ? words.engine : L"";
}

// ---------------------------------------------------------------------------------------
// JavaPrinter

JavaPrinter::JavaPrinter(int safePow) : EnginePrinter(Syntax::Java, safePow, kProgramNumberFormat) {}

void JavaPrinter::Integer(RVInteger& node)
{
    // A bare literal is an int, so beyond int's range the literal is a long.
    AppendProgramInteger(*this, node.Value(), false, L"", L"L", std::numeric_limits<std::int32_t>::max());
}

void JavaPrinter::Rational(RVRational& node)
{
    Append(node.NumericValue().AsString(NumberFormat()));
}

void JavaPrinter::Real(RVReal& node)
{
    if (!PrintedAsInfiniteLeaf(node.Value()))
        EnginePrinter::Real(node);
}

void JavaPrinter::Variable(RVVariable& node)
{
    Append(ProgramIdentifier(node.Name()->AsJava()));
}

std::wstring JavaPrinter::Word(const Spellings& words) const
{
    return words.java ? words.java : EnginePrinter::Word(words);
}

std::wstring JavaPrinter::FunctionName(const Spellings& words) const
{
    return words.java ? words.java : L"Math." + EnginePrinter::FunctionName(words);
}

// ---------------------------------------------------------------------------------------
// AlgebraPrinter and the computer-algebra systems

AlgebraPrinter::AlgebraPrinter(Syntax syntax, int subscriptForm)
    : EnginePrinter(syntax, subscriptForm, kNumberFormatDefault)
{
}

bool AlgebraPrinter::PrintedAsInfinity(RValue& node)
{
    if (!SpellsInfiniteValues())
        return false;
    KRReal value = node.NumericValue();
    if (value.kind != KRReal::PlusInfinity && value.kind != KRReal::MinusInfinity)
        return false;
    Constant(RVInfiniteNumber::Words(value.kind == KRReal::PlusInfinity));
    return true;
}

void AlgebraPrinter::Integer(RVInteger& node)
{
    if (!PrintedAsInfinity(node))
        EnginePrinter::Integer(node);
}

void AlgebraPrinter::Real(RVReal& node)
{
    if (!PrintedAsInfinity(node))
        EnginePrinter::Real(node);
}

// Inside a generated procedure the procedure's table names the variable (CodeGenerator.h).
void AlgebraPrinter::Variable(RVVariable& node)
{
    std::wstring spelling = VariableName(node.Name());
    if (AlgebraIdentifiers* identifiers = AlgebraIdentifierScope::Current(Target()))
        spelling = identifiers->Identifier(spelling);
    Append(std::move(spelling));
}

void AlgebraPrinter::EngineText(RValue& node, const std::wstring& text)
{
    if (!PrintedAsInfinity(node))
        EnginePrinter::EngineText(node, text);
}

MathematicaPrinter::MathematicaPrinter(int subscriptForm) : AlgebraPrinter(Syntax::Mathematica, subscriptForm) {}

void MathematicaPrinter::Real(RVReal& node)
{
    if (!PrintedAsInfiniteLeaf(node.Value()))
        AlgebraPrinter::Real(node);
}

void MathematicaPrinter::Call(UnaryRValue& node)
{
    Append(CallName(node));
    Append(L"[");
    Print(node.Operand());
    Append(L"]");
}

std::wstring MathematicaPrinter::Word(const Spellings& words) const
{
    return words.mathematica ? words.mathematica : EnginePrinter::Word(words);
}

std::wstring MathematicaPrinter::FunctionName(const Spellings& words) const
{
    return words.mathematica ? words.mathematica : UpperFirst(EnginePrinter::FunctionName(words));
}

std::wstring MathematicaPrinter::VariableName(const KRName& name) const
{
    return name->AsMathematica(SubscriptForm());
}

MaplePrinter::MaplePrinter(int subscriptForm) : AlgebraPrinter(Syntax::Maple, subscriptForm) {}

void MaplePrinter::List(const SymScalarList& elements)
{
    Join(elements, L"[", L",", L"]");
}

std::wstring MaplePrinter::Word(const Spellings& words) const
{
    return words.maple ? words.maple : EnginePrinter::Word(words);
}

std::wstring MaplePrinter::FunctionName(const Spellings& words) const
{
    return words.maple ? words.maple : EnginePrinter::FunctionName(words);
}

std::wstring MaplePrinter::VariableName(const KRName& name) const
{
    return name->AsMaple(SubscriptForm());
}

NSpirePrinter::NSpirePrinter(int subscriptForm) : AlgebraPrinter(Syntax::NSpire, subscriptForm) {}

std::wstring NSpirePrinter::Word(const Spellings& words) const
{
    return words.nspire ? words.nspire : EnginePrinter::Word(words);
}

std::wstring NSpirePrinter::FunctionName(const Spellings& words) const
{
    return words.nspire ? words.nspire : EnginePrinter::FunctionName(words);
}

std::wstring NSpirePrinter::VariableName(const KRName& name) const
{
    return name->AsNSpire(SubscriptForm());
}

MuPADPrinter::MuPADPrinter(int subscriptForm) : AlgebraPrinter(Syntax::MuPAD, subscriptForm) {}

std::wstring MuPADPrinter::Word(const Spellings& words) const
{
    return words.mupad ? words.mupad : EnginePrinter::Word(words);
}

std::wstring MuPADPrinter::FunctionName(const Spellings& words) const
{
    return words.mupad ? words.mupad : EnginePrinter::FunctionName(words);
}

std::wstring MuPADPrinter::VariableName(const KRName& name) const
{
    return name->AsMuPAD(SubscriptForm());
}

DerivePrinter::DerivePrinter(int subscriptForm) : DerivePrinter(Syntax::Derive, subscriptForm) {}

DerivePrinter::DerivePrinter(Syntax syntax, int subscriptForm) : AlgebraPrinter(syntax, subscriptForm) {}

void DerivePrinter::List(const SymScalarList& elements)
{
    Join(elements, L"[", L",", L"]");
}

std::wstring DerivePrinter::Word(const Spellings& words) const
{
    return words.derive ? words.derive : EnginePrinter::Word(words);
}

std::wstring DerivePrinter::FunctionName(const Spellings& words) const
{
    return words.derive ? words.derive : EnginePrinter::FunctionName(words);
}

std::wstring DerivePrinter::VariableName(const KRName& name) const
{
    return name->AsDerive(SubscriptForm());
}

MaximaPrinter::MaximaPrinter(int subscriptForm) : DerivePrinter(Syntax::Maxima, subscriptForm) {}

std::wstring MaximaPrinter::Word(const Spellings& words) const
{
    return words.maxima ? words.maxima : DerivePrinter::Word(words);
}

std::wstring MaximaPrinter::FunctionName(const Spellings& words) const
{
    return words.maxima ? words.maxima : EnginePrinter::FunctionName(words);
}

std::wstring MaximaPrinter::VariableName(const KRName& name) const
{
    return name->AsMaxima(SubscriptForm());
}

// ---------------------------------------------------------------------------------------
// CPrinter and the languages that follow it

CPrinter::CPrinter() : CPrinter(Syntax::C, 0) {}

CPrinter::CPrinter(Syntax syntax, int argument) : EnginePrinter(syntax, argument, kProgramNumberFormat) {}

void CPrinter::Integer(RVInteger& node)
{
    AppendProgramInteger(*this, node.Value(), true, L".0", Int64Suffix());
}

void CPrinter::Rational(RVRational& node)
{
    Append(node.NumericValue().AsString(kProgramNumberFormat));
}

void CPrinter::Real(RVReal& node)
{
    if (!PrintedAsInfiniteLeaf(node.Value()))
        EnginePrinter::Real(node);
}

void CPrinter::Variable(RVVariable& node)
{
    Append(ProgramIdentifier(node.Name()->AsC()));
}

std::wstring CPrinter::Word(const Spellings& words) const
{
    return words.c ? words.c : EnginePrinter::Word(words);
}

std::wstring CPrinter::FunctionName(const Spellings& words) const
{
    return words.c ? words.c : EnginePrinter::FunctionName(words);
}

CSharpPrinter::CSharpPrinter() : CSharpPrinter(Syntax::CSharp, 0) {}

CSharpPrinter::CSharpPrinter(Syntax syntax, int argument) : CPrinter(syntax, argument) {}

std::wstring CSharpPrinter::Word(const Spellings& words) const
{
    return words.csharp ? words.csharp : CPrinter::Word(words);
}

std::wstring CSharpPrinter::FunctionName(const Spellings& words) const
{
    return words.csharp ? words.csharp : L"Math." + UpperFirst(CPrinter::FunctionName(words));
}

VBPrinter::VBPrinter() : VBPrinter(Syntax::VB, 0) {}

VBPrinter::VBPrinter(Syntax syntax, int vba) : CSharpPrinter(syntax, vba) {}

std::wstring VBPrinter::Word(const Spellings& words) const
{
    return words.vb ? words.vb : CSharpPrinter::Word(words);
}

std::wstring VBPrinter::FunctionName(const Spellings& words) const
{
    return words.vb ? words.vb : L"Math." + UpperFirst(CPrinter::FunctionName(words));
}

VBAPrinter::VBAPrinter(int vba) : VBPrinter(Syntax::VBA, vba) {}

std::wstring VBAPrinter::Word(const Spellings& words) const
{
    return words.vba ? words.vba : CPrinter::Word(words);
}

std::wstring VBAPrinter::FunctionName(const Spellings& words) const
{
    return words.vba ? words.vba : UpperFirst(CPrinter::FunctionName(words));
}

LuaPrinter::LuaPrinter() : CPrinter(Syntax::Lua, 0) {}

std::wstring LuaPrinter::Word(const Spellings& words) const
{
    return words.lua ? words.lua : CPrinter::Word(words);
}

std::wstring LuaPrinter::FunctionName(const Spellings& words) const
{
    return words.lua ? words.lua : L"math." + EnginePrinter::FunctionName(words);
}

CodePrinter::CodePrinter(AbstractCodeGenerator& generator) : generator_(generator) {}

void CodePrinter::Real(RVReal& node)
{
    const KRReal& value = node.Value();
    if (!value.IsFinite())
    {
        // A finite kind may carry the C library's infinity or NaN, which "%g" would write as
        // "inf" or "nan".
        KRReal kind = value;
        if (value.kind == KRReal::Finite)
            kind.SetKind(std::isnan(value.value) ? KRReal::Indeterminate
                                                 : value.value > 0 ? KRReal::PlusInfinity : KRReal::MinusInfinity);
        if (std::wstring text = generator_.NonFiniteText(kind); !text.empty())
        {
            Append(std::move(text));
            return;
        }
    }
    if (!PrintedAsInfiniteLeaf(value))
        Append(RealText(value, generator_.realDigits));
}

void CodePrinter::Pi(const Spellings&)
{
    Append(generator_.PiText());
}

void CodePrinter::List(const SymScalarList& elements)
{
    Join(elements, L"(", L",", L")");
}

std::wstring CodePrinter::CallName(UnaryRValue& node)
{
    return generator_.UnaryFunctionName(node);
}

CodeIdentifiers& CodePrinter::Identifiers()
{
    return generator_.Identifiers();
}

PrintedTexts** CodePrinter::SharedTexts()
{
    return &generator_.printedTexts;
}

// ---------------------------------------------------------------------------------------
// Free functions

std::unique_ptr<Printer> MakePrinter(Syntax syntax, int argument)
{
    switch (syntax)
    {
    case Syntax::Engine:
        return std::make_unique<EnginePrinter>(argument);
    case Syntax::Mathematica:
        return std::make_unique<MathematicaPrinter>(argument);
    case Syntax::Java:
        return std::make_unique<JavaPrinter>(argument);
    case Syntax::C:
        return std::make_unique<CPrinter>();
    case Syntax::CSharp:
        return std::make_unique<CSharpPrinter>();
    case Syntax::VB:
        if (argument != 0)
            return std::make_unique<VBAPrinter>(argument);
        return std::make_unique<VBPrinter>();
    case Syntax::VBA:
        return std::make_unique<VBAPrinter>();
    case Syntax::Lua:
        return std::make_unique<LuaPrinter>();
    case Syntax::Maple:
        return std::make_unique<MaplePrinter>(argument);
    case Syntax::MuPAD:
        return std::make_unique<MuPADPrinter>(argument);
    case Syntax::Derive:
        return std::make_unique<DerivePrinter>(argument);
    case Syntax::Maxima:
        return std::make_unique<MaximaPrinter>(argument);
    case Syntax::NSpire:
        return std::make_unique<NSpirePrinter>(argument);
    case Syntax::JavaScript:
    case Syntax::ActionScript:
    case Syntax::Matlab:
    case Syntax::Cpp:
        break;
    }
    Unfinished("a printer for a syntax that only its code generator prints");
}

std::wstring PrintIn(const SymScalar& scalar, Syntax syntax, int argument)
{
    RValue* node = scalar.Node();
    if (!node)
        return std::wstring();
    std::unique_ptr<Printer> printer = MakePrinter(syntax, argument);
    printer->Print(*node);
    return printer->TakeText();
}
