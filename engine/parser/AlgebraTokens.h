#pragma once

// The tokens of the algebra input syntax. The numbers are this program's own; the names are
// the ones the lexer's token-name operation answers.

#include <string>

enum class AlgebraToken : int
{
    EndOfInput = 0,
    Plus = 258,
    Minus,
    Times,
    Divide,
    Caret,
    Equals,
    Inequality,
    Comma,
    OpenParen,
    CloseParen,
    OpenBracket,
    CloseBracket,
    ListOpen,
    ListClose,
    Semicolon,
    Prime,
    Inverse,
    Sqrt,
    Exp,
    Diff,
    Identifier,
    And,
    Or,
    Not,
    Number,
    Integer,
    // Not a token: the lexer met a character that starts none.
    Invalid,
};

// "+", "inequality_tok", "ident_tok", ...; "eof" for the end of input, "%error" for the
// parser's error token (-1) and "SSLexTokenNotFound" for any other number.
std::wstring AlgebraTokenName(int token);
