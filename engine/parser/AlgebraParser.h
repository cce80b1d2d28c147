#pragma once

// The reader of the algebra input syntax: text typed into expression items, visibility
// conditions and dialogs, the linear text of an edited formula and stored item texts become
// expressions. The grammar (AlgebraGrammar.y, bison) and the lexer (AlgebraScanner.l, flex)
// are generated at build time; their tables are static, so a parser is cheap to make.
//
// Every text is untrusted. Parse never throws and always answers an expression; a failure is
// an error node holding the error code, and the code, message and character offset of the
// failure stay readable until the next Parse:
// - 5, "SSLex0105e: Invalid token, Line n, Offset k, c": a character that starts no token
//   (carriage return, NUL, an unpaired surrogate, any character outside the syntax);
// - 13, "SSYacc0102e: Parse failed, invalid table": a construct the syntax accepts but the
//   parser rejects (empty argument parentheses, a named function that gives nothing, a prime
//   on something that is no user function, a parenthesised triple, a numeral past its limit);
// - 16, "SSYacc0105e: Error token failed, no valid token": a token the grammar does not allow
//   at its place, the premature end of input, and nesting past kAlgebraNestingLimit or the
//   parse stack's bound (AlgebraSyntax.h).
// Work is linear in the text's length, apart from the conversion of long integer numerals
// (bounded by kBigIntegerMaxDigits) and the evaluation that Parse is asked for.
//
// A parser is used by one thread at a time; two threads parse at once with two parsers.

#include "engine/algebra/UserFunctions.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"

#include <cstddef>
#include <string>

class AlgebraParseContext;

class AlgebraParser
{
public:
    // With unknown names allowed, a call of a name that is not reserved applies a new generic
    // function of that name; without, it is rejected (code 13).
    explicit AlgebraParser(bool unknownNamesAllowed);
    ~AlgebraParser();
    AlgebraParser(const AlgebraParser&) = delete;
    AlgebraParser& operator=(const AlgebraParser&) = delete;

    // The expression the text stands for, evaluated when asked; an error node on failure.
    // A top-level equation whose left side applies a generic function to a variable becomes
    // a function definition (MakeFunctionDefinition). Evaluation that grows too large
    // (AlgebraException: an expansion or gcd past its term limit, nesting too deep) leaves
    // the value as parsed; a cancellation passes.
    SymExpression Parse(const std::wstring& text, bool evaluate);

    // 0 after a successful parse; 5, 13 or 16 after a failure.
    int ErrorCode() const { return errorCode_; }
    // The message of the last failure; empty after a successful parse.
    const std::wstring& ErrorMessage() const { return errorMessage_; }
    // The character offset of the last failure in its text (0 after a success).
    std::size_t ErrorOffset() const { return errorOffset_; }

    bool UnknownNamesAllowed() const { return unknownNamesAllowed_; }

    // The reserved name (or, with unknown names allowed, a generic function) applied to the
    // argument: a list holds the arguments in order, anything else is the single argument.
    // An empty holder when the name does not apply to the argument; a copy of an argument
    // that holds no scalar.
    SymExpression ApplyNamedFunction(const std::wstring& name, const SymExpression& argument);

    // An equation whose left side applies a generic function to a variable defines that
    // function by its right side and becomes a function definition; any other equation comes
    // back unchanged.
    static SymScalar MakeFunctionDefinition(const SymScalar& equation);

    // The placeholder definition of a generic function made for an unknown name.
    static SymFunction MakePlaceholderFunction(const std::wstring& name);

    // The function id of a reserved name; 0 for any other name. Names are case-sensitive.
    static int ReservedFunctionId(const std::wstring& name);

private:
    friend class AlgebraParseContext;

    // ApplyNamedFunction on a scalar argument; false when the name does not apply.
    bool ApplyNamed(const std::wstring& name, const SymScalar& argument, SymScalar& result);

    bool unknownNamesAllowed_;
    int errorCode_ = 0;
    std::wstring errorMessage_;
    std::size_t errorOffset_ = 0;
};

// The reserved names' function ids.
namespace AlgebraFunctionId
{
enum : int
{
    None = 0,
    Cos = 1,
    Sin = 2,
    Tan = 3,
    ArcCos = 4,
    ArcSin = 5,
    ArcTan = 6,
    Sqrt = 7,
    Cosh = 11,
    Sinh = 12,
    Tanh = 13,
    ArcCosh = 14,
    ArcSinh = 15,
    ArcTanh = 16,
    Abs = 17,
    Signum = 18,
    Exp = 19,
    Log = 20,
    Expand = 21,
    GCD = 22,
    Simplify = 23,
    Diff = 24,
    Implicitize = 25,
    Solve = 26,
    Piecewise = 27,
    Integrate = 28,
    Sum = 29,
    Floor = 30,
    Ceil = 31,
    Taylor = 32,
    Interpolate = 33,
};
} // namespace AlgebraFunctionId
