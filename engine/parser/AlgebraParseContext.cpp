#include "engine/parser/AlgebraParseContext.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Lists.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/BigInteger.h"
#include "engine/core/CachedCast.h"
#include "engine/core/Builders.h"
#include "engine/core/CharacterSpelling.h"
#include "engine/core/KRList.h"
#include "engine/core/KRName.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymVector.h"
#include "engine/parser/AlgebraParser.h"

#include "AlgebraGrammar.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

namespace
{
// The placeholder argument a primed name is first applied to; the call's arguments replace it.
constexpr const wchar_t* kPlaceholderArgument = L"DUMMY_VAR";

SymScalar NoExpression()
{
    return SymScalar(static_cast<RValue*>(nullptr));
}

// Whether a real numeral's exponent is negative (1e-400 lies too near zero, not too far).
bool NumeralHasNegativeExponent(const std::string& numeral)
{
    const std::size_t letter = numeral.find_first_of("eE");
    return letter != std::string::npos && letter + 1 < numeral.size() && numeral[letter + 1] == '-';
}

// An identifier that is the English name of a Greek letter stands for the letter; pi is the
// constant, never a variable.
bool IsPiName(const std::wstring& name)
{
    return name == L"\u03C0" || name == L"Pi" || name == L"pi";
}

std::wstring GreekLetterOf(const std::wstring& name)
{
    // The names are two to seven ASCII letters; anything else is used as written without a
    // table look-up.
    if (name.size() < 2 || name.size() > 7 ||
        !std::all_of(name.begin(), name.end(), [](wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }))
        return name;
    return DeriveUnicodeConverter().ToUnicode(name);
}

// The function a primed value applies (see AlgebraParseContext::Primed).
SymFunction AppliedFunction(const SymScalar& application)
{
    FunctionApplication* node = FunctionApplication::From(application.Node());
    return node ? node->Function() : SymFunction();
}
} // namespace

AlgebraParseContext::AlgebraParseContext(const std::wstring& text, AlgebraParser* parser)
    : text_(text), parser_(parser), lexer_(text)
{
    lexemes_.reserve(text.size() / 2 + 4);
    values_.reserve(text.size() / 2 + 4);
    // A grown list of chains would copy every operand it holds.
    chains_.reserve(text.size() / 8 + 8);
}

int AlgebraParseContext::NextToken(int& value)
{
    AlgebraLexeme lexeme = lexer_.NextSpan();
    lastOffset_ = lexeme.offset;
    if (lexeme.token == AlgebraToken::Invalid)
    {
        result_.code = lexer_.ErrorCode();
        result_.message = lexer_.ErrorMessage();
        result_.offset = lexer_.ErrorOffset();
        // The error token ends the parse without a syntax error (the grammar has no recovery).
        return ALGEBRA_GRAMMAR_error;
    }
    value = static_cast<int>(lexemes_.size());
    lexemes_.push_back({lexeme.offset, lexeme.length});
    return static_cast<int>(lexeme.token);
}

void AlgebraParseContext::SyntaxError()
{
    if (Failed())
        return;
    result_.code = kAlgebraSyntaxError;
    result_.message = kAlgebraSyntaxErrorMessage;
    result_.offset = lastOffset_;
}

std::wstring AlgebraParseContext::LexemeText(int token) const
{
    const Lexeme& lexeme = lexemes_[static_cast<std::size_t>(token)];
    return text_.substr(lexeme.offset, lexeme.length);
}

int AlgebraParseContext::Push(SymScalar scalar, int depth, std::size_t offset)
{
    if (depth > kAlgebraNestingLimit)
    {
        result_.code = kAlgebraSyntaxError;
        result_.message = kAlgebraSyntaxErrorMessage;
        result_.offset = offset;
        return kFailed;
    }
    values_.push_back({std::move(scalar), depth, offset});
    return static_cast<int>(values_.size() - 1);
}

int AlgebraParseContext::Push(int depth, std::size_t offset)
{
    return Push(NoExpression(), depth, offset);
}

int AlgebraParseContext::Reject(std::size_t offset)
{
    result_.code = kAlgebraRejected;
    result_.message = kAlgebraRejectedMessage;
    result_.offset = offset;
    return kFailed;
}

int AlgebraParseContext::RejectTooLarge(std::size_t offset)
{
    const int failed = Reject(offset);
    result_.message = kAlgebraNumberTooLargeMessage;
    return failed;
}

int AlgebraParseContext::Identifier(int token)
{
    const std::size_t offset = LexemeOffset(token);
    if (!Building())
        return Push(1, offset);
    const std::wstring name = LexemeText(token);
    if (IsPiName(name))
        return Push(Pi(), 1, offset);
    return Push(SymScalar(GreekLetterOf(name), KRReal(0.0), false), 1, offset);
}

int AlgebraParseContext::Number(int token)
{
    const std::size_t offset = LexemeOffset(token);
    if (!Building())
        return Push(1, offset);
    const std::wstring text = LexemeText(token);
    if (text == L"0")
        return Push(SymScalar(0), 1, offset);
    // The lexer gives only ASCII digits, a point, an exponent letter and a sign.
    const std::string ascii(text.begin(), text.end());
    double value = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // A numeral beyond the range of doubles has no value to give; past the largest one the
    // reader is told so. (One too near zero, 1e-400, stays a plain rejection.)
    if (error == std::errc::result_out_of_range && end == ascii.data() + ascii.size() && !NumeralHasNegativeExponent(ascii))
        return RejectTooLarge(offset);
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return Reject(offset);
    return Push(SymScalar(KRReal(value)), 1, offset);
}

int AlgebraParseContext::Integer(int token)
{
    const std::size_t offset = LexemeOffset(token);
    if (!Building())
        return Push(1, offset);
    const Lexeme& lexeme = lexemes_[static_cast<std::size_t>(token)];
    // Nine digits always fit an int; longer numerals go through the exact integers, which
    // refuse, before converting anything, a numeral longer than the longest integer.
    if (lexeme.length <= 9)
    {
        int value = 0;
        for (std::size_t i = 0; i < lexeme.length; ++i)
            value = value * 10 + (text_[lexeme.offset + i] - L'0');
        return Push(SymScalar(value), 1, offset);
    }
    BigInteger value(LexemeText(token));
    if (value.HasError())
        return RejectTooLarge(offset);
    return Push(SymScalar(new RVInteger(value)), 1, offset);
}

int AlgebraParseContext::Exponential(int token)
{
    const std::size_t offset = LexemeOffset(token);
    if (!Building())
        return Push(1, offset);
    return Push(exp(SymScalar(1)), 1, offset);
}

int AlgebraParseContext::Arithmetic(enum Arithmetic operation, int a, int b)
{
    const int da = At(a).depth;
    const int db = At(b).depth;
    const std::size_t offset = At(a).offset;
    int depth = 0;
    switch (operation)
    {
    case Arithmetic::Add:
    case Arithmetic::Multiply: depth = std::max(da, db + 1); break;
    case Arithmetic::Subtract:
    case Arithmetic::Divide: depth = std::max(da + 1, db + 2); break;
    case Arithmetic::Power: depth = std::max(da, db) + 1; break;
    }
    if (!Building())
        return Push(depth, offset);
    if (operation == Arithmetic::Add || operation == Arithmetic::Multiply)
    {
        if (depth > kAlgebraNestingLimit)
            return Push(depth, offset);
        const int held = At(a).chain;
        if (held >= 0 && chains_[static_cast<std::size_t>(held)].operation == operation)
        {
            chains_[static_cast<std::size_t>(held)].operands.push_back(ScalarOf(b));
            At(a).depth = depth;
            return a;
        }
        // Made in place: reading the operands builds their chains but adds none.
        PendingChain& chain = chains_.emplace_back();
        chain.operation = operation;
        chain.operands.push_back(ScalarOf(a));
        chain.operands.push_back(ScalarOf(b));
        const int value = Push(depth, offset);
        At(value).chain = static_cast<int>(chains_.size() - 1);
        return value;
    }
    // Reading b builds its chain but moves no value.
    const SymScalar& x = ScalarOf(a);
    const SymScalar& y = ScalarOf(b);
    switch (operation)
    {
    case Arithmetic::Subtract: return Push(x - y, depth, offset);
    case Arithmetic::Divide: return Push(x / y, depth, offset);
    default: return Push(pow(x, y), depth, offset);
    }
}

const SymScalar& AlgebraParseContext::ScalarOf(int value)
{
    Value& held = At(value);
    if (held.chain >= 0)
    {
        PendingChain& chain = chains_[static_cast<std::size_t>(held.chain)];
        held.scalar = BuildChain(chain);
        chain.operands.clear();
        held.chain = -1;
    }
    return held.scalar;
}

SymScalar AlgebraParseContext::BuildChain(const PendingChain& chain)
{
    // What the builders give for ((o1 op o2) op o3) ...: a zero (for *) or neutral operand
    // is dropped, a single remaining operand is itself, and otherwise one node holds the
    // rest, cached at the values combined in order. The operand order is the builders' too:
    // each step makes a node of (so far, next) and splices nested nodes of the same operator
    // by moving their operands to the end, so the first two operands that are no such node
    // lead, every later one goes in front, and spliced operands follow in the order met.
    const bool sum = chain.operation == Arithmetic::Add;
    const int code = sum ? RVType::Sum : RVType::Product;
    auto spliced = [code](const SymScalar& operand) -> NaryRValue* {
        RValue* node = operand.Node();
        return node && node->TypeCode() == code ? CachedCast<NaryRValue>(node) : nullptr;
    };
    // The final order: `later` reversed, then `leading`, then `moved`. Every operand stays
    // held by the chain (or by a node the chain holds) until the node is made.
    OperandOrder later;
    OperandOrder leading;
    OperandOrder moved;
    const SymScalar* first = nullptr;
    int count = 0;
    KRReal value;
    for (const SymScalar& operand : chain.operands)
    {
        RValue* node = operand.Node();
        if (!sum && node && node->IsZero())
            return SymScalar(0);
        if (node && (sum ? node->IsZero() : node->IsOne()))
            continue;
        value = count == 0 ? operand.CachedValue() : (sum ? value + operand.CachedValue() : value * operand.CachedValue());
        ++count;
        if (count == 1)
        {
            first = &operand;
            continue;
        }
        NaryRValue* inner = spliced(operand);
        if (count == 2)
        {
            NaryRValue* head = spliced(*first);
            if (!head)
                leading.push_back(first);
            if (!inner)
                leading.push_back(&operand);
            if (head)
                for (const SymScalar& element : head->Operands())
                    moved.push_back(&element);
        }
        else if (!inner)
            later.push_back(&operand);
        if (inner)
            for (const SymScalar& element : inner->Operands())
                moved.push_back(&element);
    }
    if (count == 0)
        return chain.operands.back();
    if (count == 1)
        return *first;
    const std::size_t size = later.size() + leading.size() + moved.size();
    auto order = [&](std::size_t i) -> const SymScalar& {
        if (i < later.size())
            return *later[later.size() - 1 - i];
        i -= later.size();
        return i < leading.size() ? *leading[i] : *moved[i - leading.size()];
    };
    ArithmeticNodeMaker& maker = RequiredArithmeticNodeMaker();
    if (size < 2)
    {
        SymScalarList list;
        for (std::size_t i = 0; i < size; ++i)
            list.Append(order(i));
        return SymScalar(sum ? maker.MakeSum(list) : maker.MakeProduct(list), value);
    }
    // The node is made on its first two operands and takes the others in place, without a
    // list to copy.
    NaryRValue* node = sum ? maker.MakeSum(order(0), order(1)) : maker.MakeProduct(order(0), order(1));
    SymScalar made(node, value);
    for (std::size_t i = 2; i < size; ++i)
        node->AppendOperand(order(i));
    return made;
}

int AlgebraParseContext::Negate(int minus, int a)
{
    const std::size_t offset = LexemeOffset(minus);
    const int depth = At(a).depth + 1;
    if (!Building())
        return Push(depth, offset);
    return Push(-ScalarOf(a), depth, offset);
}

int AlgebraParseContext::Positive(int plus, int a)
{
    const std::size_t offset = LexemeOffset(plus);
    if (!Building())
        return Push(At(a).depth, offset);
    SymScalar value = ScalarOf(a);
    return Push(std::move(value), At(a).depth, offset);
}

int AlgebraParseContext::Equation(int a, int b)
{
    const int depth = std::max(At(a).depth, At(b).depth) + 1;
    const std::size_t offset = At(a).offset;
    if (!Building())
        return Push(depth, offset);
    return Push(SymScalar(new EqualRValue(ScalarOf(a), ScalarOf(b), false, true)), depth, offset);
}

int AlgebraParseContext::Inequality(int a, int relation, int b)
{
    const int depth = std::max(At(a).depth, At(b).depth) + 1;
    const std::size_t offset = At(a).offset;
    if (!Building())
        return Push(depth, offset);
    const int kind = InequalityKindFromText(LexemeText(relation));
    return Push(SymScalar(new InequalityRValue(ScalarOf(a), ScalarOf(b), kind)), depth, offset);
}

int AlgebraParseContext::Chain(int a, int firstRelation, int b, int secondRelation, int c)
{
    const int depth = std::max({At(a).depth, At(b).depth, At(c).depth}) + 2;
    const std::size_t offset = At(a).offset;
    if (!Building())
        return Push(depth, offset);
    SymScalar first(new InequalityRValue(ScalarOf(a), ScalarOf(b), InequalityKindFromText(LexemeText(firstRelation))));
    SymScalar second(new InequalityRValue(ScalarOf(b), ScalarOf(c), InequalityKindFromText(LexemeText(secondRelation))));
    return Push(SymScalar(new LogicalAndRValue(first, second)), depth, offset);
}

int AlgebraParseContext::Connect(Connective connective, int a, int b)
{
    const int depth = std::max(At(a).depth, At(b).depth) + 1;
    const std::size_t offset = At(a).offset;
    if (!Building())
        return Push(depth, offset);
    const SymScalar& x = ScalarOf(a);
    const SymScalar& y = ScalarOf(b);
    if (connective == Connective::And)
        return Push(SymScalar(new LogicalAndRValue(x, y)), depth, offset);
    return Push(SymScalar(new LogicalOrRValue(x, y)), depth, offset);
}

int AlgebraParseContext::Not(int notToken, int a)
{
    const int depth = At(a).depth + 1;
    const std::size_t offset = LexemeOffset(notToken);
    if (!Building())
        return Push(depth, offset);
    return Push(SymScalar(new LogicalNotRValue(ScalarOf(a))), depth, offset);
}

int AlgebraParseContext::Named(const std::wstring& name, int arguments, std::size_t offset)
{
    const int depth = At(arguments).depth + 1;
    if (!Building())
        return Push(depth, offset);
    SymScalar result;
    if (!parser_->ApplyNamed(name, ScalarOf(arguments), result))
        return Reject(offset);
    return Push(std::move(result), depth, offset);
}

int AlgebraParseContext::Call(int name, int arguments)
{
    const std::size_t offset = LexemeOffset(name);
    if (arguments == kFailed)
        return Building() ? Reject(offset) : Push(1, offset);
    return Named(LexemeText(name), arguments, offset);
}

int AlgebraParseContext::InverseCall(int name, int arguments)
{
    return Named(L"arc" + LexemeText(name), arguments, LexemeOffset(name));
}

int AlgebraParseContext::DiffCall(int diff, int arguments)
{
    return Named(L"diff", arguments, LexemeOffset(diff));
}

int AlgebraParseContext::Root(int sqrtToken, int a)
{
    const int depth = At(a).depth + 1;
    const std::size_t offset = LexemeOffset(sqrtToken);
    if (!Building())
        return Push(depth, offset);
    return Push(sqrt(ScalarOf(a)), depth, offset);
}

int AlgebraParseContext::Subscripted(int name, int subscript)
{
    const std::size_t offset = LexemeOffset(name);
    if (!Building())
        return Push(1, offset);
    SymScalar subscriptValue = ScalarOf(subscript);
    const std::wstring text = subscriptValue.AsString(kNumberFormatDefault);
    return Push(SymScalar(KRName(LexemeText(name), text), KRReal(0.0), false), 1, offset);
}

int AlgebraParseContext::Primed(int name)
{
    const std::size_t offset = LexemeOffset(name);
    if (!Building())
        return Push(1, offset);
    SymScalar placeholder(std::wstring(kPlaceholderArgument), KRReal(0.0), false);
    SymScalar applied;
    if (!parser_->ApplyNamed(LexemeText(name), placeholder, applied))
        return Reject(offset);
    SymFunction function = AppliedFunction(applied);
    // Only an application of a user function has a derivative function: a reserved name
    // gives another node.
    if (!function)
        return Reject(offset);
    SymFunction derivative(new SymDerivativeFunction(function));
    return Push(SymScalar(new FunctionApplication(derivative, placeholder)), 1, offset);
}

int AlgebraParseContext::PrimedAgain(int primed)
{
    const std::size_t offset = At(primed).offset;
    const int depth = At(primed).depth + 1;
    if (!Building())
        return Push(depth, offset);
    // A primed value's depth is its count of primes.
    if (depth > kAlgebraPrimeLimit)
        return Reject(offset);
    const SymScalar& applied = ScalarOf(primed);
    SymFunction derivative(new SymDerivativeFunction(AppliedFunction(applied)));
    SymScalar argument = static_cast<FunctionApplication*>(applied.Node())->Operand();
    return Push(SymScalar(new FunctionApplication(derivative, argument)), depth, offset);
}

int AlgebraParseContext::PrimedCall(int primed, int arguments)
{
    const std::size_t offset = At(primed).offset;
    if (arguments == kFailed)
        return Building() ? Reject(offset) : Push(At(primed).depth, offset);
    const int depth = std::max(At(primed).depth, At(arguments).depth) + 1;
    if (!Building())
        return Push(depth, offset);
    const SymScalar& list = ScalarOf(arguments);
    ListRValue* elements = ListRValue::From(list.Node());
    SymScalar argument = elements && elements->OperandCount() > 0 ? elements->Operands().CopyAt(0) : list;
    SymFunction function = AppliedFunction(ScalarOf(primed));
    return Push(SymScalar(new FunctionApplication(function, argument)), depth, offset);
}

int AlgebraParseContext::EmptyList(int open)
{
    const std::size_t offset = LexemeOffset(open);
    if (!Building())
        return Push(1, offset);
    return Push(SymScalar(new ListRValue()), 1, offset);
}

int AlgebraParseContext::List(int a)
{
    const int depth = At(a).depth + 1;
    const std::size_t offset = At(a).offset;
    if (!Building())
        return Push(depth, offset);
    auto* list = new ListRValue();
    list->AppendOperand(ScalarOf(a));
    return Push(SymScalar(list), depth, offset);
}

int AlgebraParseContext::Append(int list, int a)
{
    // The list was made by List above and is held by nothing else yet: it grows in place.
    Value& held = At(list);
    held.depth = std::max(held.depth, At(a).depth + 1);
    if (held.depth > kAlgebraNestingLimit)
        return Push(held.depth, At(a).offset);
    if (Building())
        static_cast<ListRValue*>(held.scalar.Node())->AppendOperand(ScalarOf(a));
    return list;
}

int AlgebraParseContext::Tuple(int open, int a, int b)
{
    const int depth = std::max(At(a).depth, At(b).depth) + 1;
    const std::size_t offset = LexemeOffset(open);
    const int value = Push(depth, offset);
    if (value != kFailed && Building())
        finished_.Adopt(new SymVector(ScalarOf(a), ScalarOf(b)));
    return value;
}

int AlgebraParseContext::Triple(int open, int a, int b, int c)
{
    // The syntax accepts a parenthesised triple, but there is no three-component value to
    // give: taking one of the components would silently drop the others.
    (void)a;
    (void)b;
    (void)c;
    const std::size_t offset = LexemeOffset(open);
    return Building() ? Reject(offset) : Push(1, offset);
}

void AlgebraParseContext::Finish(int value)
{
    // A tuple has put its vector in place already.
    if (Building() && finished_.IsEmpty())
        finished_ = SymExpression(ScalarOf(value));
}

SymExpression AlgebraParseContext::TakeResult()
{
    SymExpression result;
    std::swap(result, finished_);
    return result;
}
