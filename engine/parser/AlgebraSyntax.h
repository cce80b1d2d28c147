#pragma once

// Whether a text is in the algebra input syntax, and where it fails: the generated grammar
// (AlgebraGrammar.y) run over the lexer without building values.

#include "engine/parser/AlgebraLexer.h"

#include <cstddef>
#include <string>

// The error code of a token the grammar does not allow at its place (the end of input, too).
inline constexpr int kAlgebraSyntaxError = 16;
// The parse stack's bound: a text nested deeper fails with the syntax error instead of
// growing the stack without end.
inline constexpr int kAlgebraParseStackLimit = 10000;

struct AlgebraSyntaxResult
{
    // 0 accepted, 5 lexical error, 16 syntax error.
    int code = 0;
    std::wstring message;
    // Characters from the start of the text to the failing token or character.
    std::size_t offset = 0;
};

AlgebraSyntaxResult CheckAlgebraSyntax(const std::wstring& text);

// What the generated parser reads and reports through.
class AlgebraSyntaxContext
{
public:
    explicit AlgebraSyntaxContext(const std::wstring& text) : lexer_(text) {}
    // The next token as the grammar numbers it; the error token after a lexical error.
    int NextToken();
    void SyntaxError();
    AlgebraSyntaxResult& Result() { return result_; }

private:
    AlgebraLexer lexer_;
    AlgebraSyntaxResult result_;
    std::size_t lastOffset_ = 0;
};
