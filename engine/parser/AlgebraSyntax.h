#pragma once

// Whether a text is in the algebra input syntax, and where it fails: the generated grammar
// (AlgebraGrammar.y) run over the lexer without building values. AlgebraParser runs the same
// grammar and builds the expression.

#include "engine/parser/AlgebraLexer.h"

#include <cstddef>
#include <string>

// The error code of a construct the syntax accepts but the parser rejects (an empty argument
// list, a named function that gives nothing, a numeral past its limit).
inline constexpr int kAlgebraRejected = 13;
// The error code of a token the grammar does not allow at its place (the end of input, too).
inline constexpr int kAlgebraSyntaxError = 16;
// The parse stack's bound: a text nested deeper fails with the syntax error instead of
// growing the stack without end.
inline constexpr int kAlgebraParseStackLimit = 10000;
// The deepest nesting a text may have; deeper fails with the syntax error. Every level of
// the syntax tree counts one: an operator, a function application, a list, a relation, a
// connective; a chain of + (or of *) counts as one level, since the builders splice it into
// one sum (product), while - and / nest one level per operator (a - b is a + (-b)).
// Parentheses alone do not nest values (the parse stack bounds them). The expression built
// is at most about twice as deep as this count, which keeps it well inside the depth the
// engine's recursive walks accept (NestingGuard::kMaxNestingDepth, 4000).
inline constexpr int kAlgebraNestingLimit = 1000;

// The most primes on one name (f''(x) has two). Each prime differentiates the function's
// whole definition when the derivative function is made, and the definitions grow with every
// derivative: more primes are rejected (code 13) rather than run for minutes.
inline constexpr int kAlgebraPrimeLimit = 8;

struct AlgebraSyntaxResult
{
    // 0 accepted, 5 lexical error, 16 syntax error.
    int code = 0;
    std::wstring message;
    // Characters from the start of the text to the failing token or character.
    std::size_t offset = 0;
};

AlgebraSyntaxResult CheckAlgebraSyntax(const std::wstring& text);

inline constexpr const wchar_t* kAlgebraRejectedMessage = L"SSYacc0102e: Parse failed, invalid table";
// The rejection's message for a numeral whose value lies beyond the numbers (a real past the
// largest double, an integer past the longest exact one): the text is well formed, and the
// reader is told what is wrong with it.
inline constexpr const wchar_t* kAlgebraNumberTooLargeMessage = L"The number is too large.";
inline constexpr const wchar_t* kAlgebraSyntaxErrorMessage = L"SSYacc0105e: Error token failed, no valid token";
