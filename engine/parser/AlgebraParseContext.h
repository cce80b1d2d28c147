#pragma once

// What the generated grammar (AlgebraGrammar.y) reads its tokens from and builds its values
// with. One context serves one run of the grammar over one text.
//
// The grammar's semantic values are indices: a token's is the index of its lexeme, a grammar
// symbol's the index of its value in this context. The values live here, not on the parse
// stack, so that bison's stack (which moves its entries as plain bytes) holds only ints, and
// so that an abandoned parse frees everything with the context.
//
// A chain of + (or of *) is gathered and built as one sum (product) when its value is first
// used: built one operator at a time, each step would copy the whole sum so far, and a long
// chain would take time quadratic in its length. The result is the one the builders give.
//
// Every value carries the nesting depth of its piece of text (kAlgebraNestingLimit) and the
// offset where that piece starts, so that a failure found while reducing points at the
// construct that caused it. Without a parser the context only recognises: values carry their
// depth and place but no expression, and no construct is rejected with code 13.

#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/parser/AlgebraLexer.h"
#include "engine/parser/AlgebraSyntax.h"

#include <boost/container/small_vector.hpp>

#include <cstddef>
#include <string>
#include <vector>

class AlgebraParser;

class AlgebraParseContext
{
public:
    // The value index of a failed reduction; the action then aborts the parse.
    static constexpr int kFailed = -1;

    enum class Arithmetic { Add, Subtract, Multiply, Divide, Power };
    enum class Connective { And, Or };

    AlgebraParseContext(const std::wstring& text, AlgebraParser* parser);
    AlgebraParseContext(const AlgebraParseContext&) = delete;
    AlgebraParseContext& operator=(const AlgebraParseContext&) = delete;

    // The next token as the grammar numbers it, its lexeme's index in `value`; the error
    // token after a lexical error.
    int NextToken(int& value);
    // A token the grammar does not allow (or its stack overflowed): code 16 at the last token,
    // unless the parse already failed.
    void SyntaxError();
    const AlgebraSyntaxResult& Result() const { return result_; }
    bool Failed() const { return result_.code != 0; }

    // --- the reductions; each answers the new value's index, or kFailed ---
    int Identifier(int token);
    int Number(int token);
    int Integer(int token);
    int Exponential(int token);
    int Arithmetic(enum Arithmetic operation, int a, int b);
    int Negate(int minus, int a);
    // Production "+ unary": the value unchanged, its text starting at the sign.
    int Positive(int plus, int a);
    int Equation(int a, int b);
    int Inequality(int a, int relation, int b);
    int Chain(int a, int firstRelation, int b, int secondRelation, int c);
    int Connect(Connective connective, int a, int b);
    int Not(int notToken, int a);
    // name(arguments); `arguments` kFailed for name().
    int Call(int name, int arguments);
    // name U+F005 (arguments): the named function "arc" + name.
    int InverseCall(int name, int arguments);
    // U+F008 (arguments): the named function "diff".
    int DiffCall(int diff, int arguments);
    int Root(int sqrt, int a);
    int Subscripted(int name, int subscript);
    // name': the derivative function of the user function named.
    int Primed(int name);
    // primed': the derivative function once more.
    int PrimedAgain(int primed);
    // primed(arguments); `arguments` kFailed for primed().
    int PrimedCall(int primed, int arguments);
    int EmptyList(int open);
    int List(int a);
    int Append(int list, int a);
    int Tuple(int open, int a, int b);
    int Triple(int open, int a, int b, int c);
    // The value of the whole text.
    void Finish(int value);

    // The value Finish was given: a scalar or a vector; empty before.
    SymExpression TakeResult();

private:
    struct Lexeme
    {
        std::size_t offset;
        std::size_t length;
    };
    struct Value
    {
        SymScalar scalar;
        int depth;
        std::size_t offset;
        // The pending chain (chains_) while the value is one, else -1.
        int chain = -1;
    };
    // Typed chains are short: their operands and orders stay in place up to a few.
    struct PendingChain
    {
        enum Arithmetic operation;
        boost::container::small_vector<SymScalar, 4> operands;
    };
    using OperandOrder = boost::container::small_vector<const SymScalar*, 16>;

    std::wstring LexemeText(int token) const;
    std::size_t LexemeOffset(int token) const { return lexemes_[static_cast<std::size_t>(token)].offset; }
    Value& At(int value) { return values_[static_cast<std::size_t>(value)]; }
    // The value's expression, a pending chain built first.
    const SymScalar& ScalarOf(int value);
    // The operator applied along the chain, with the builders' short-cuts and splicing.
    static SymScalar BuildChain(const PendingChain& chain);
    bool Building() const { return parser_ != nullptr; }
    // A new value, or the syntax error when it nests too deep.
    int Push(SymScalar scalar, int depth, std::size_t offset);
    // A new value without an expression (recognising, or before the expression is built).
    int Push(int depth, std::size_t offset);
    int Reject(std::size_t offset);
    // Reject, with the message of a numeral too large to have a value.
    int RejectTooLarge(std::size_t offset);
    // The named function applied to the argument; kFailed (code 13 at `offset`) when it gives
    // nothing.
    int Named(const std::wstring& name, int arguments, std::size_t offset);

    const std::wstring& text_;
    AlgebraParser* parser_;
    AlgebraLexer lexer_;
    std::vector<Lexeme> lexemes_;
    std::vector<Value> values_;
    std::vector<PendingChain> chains_;
    AlgebraSyntaxResult result_;
    std::size_t lastOffset_ = 0;
    SymExpression finished_;
};
