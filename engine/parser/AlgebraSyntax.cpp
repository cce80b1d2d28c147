#include "engine/parser/AlgebraSyntax.h"

#include "AlgebraGrammar.hpp"

int AlgebraSyntaxContext::NextToken()
{
    AlgebraLexeme lexeme = lexer_.Next();
    lastOffset_ = lexeme.offset;
    if (lexeme.token == AlgebraToken::Invalid)
    {
        result_.code = lexer_.ErrorCode();
        result_.message = lexer_.ErrorMessage();
        result_.offset = lexer_.ErrorOffset();
        // The error token ends the parse without a syntax error (the grammar has no recovery).
        return ALGEBRA_GRAMMAR_error;
    }
    return static_cast<int>(lexeme.token);
}

void AlgebraSyntaxContext::SyntaxError()
{
    if (result_.code != 0)
        return;
    result_.code = kAlgebraSyntaxError;
    result_.message = L"SSYacc0105e: Error token failed, no valid token";
    result_.offset = lastOffset_;
}

AlgebraSyntaxResult CheckAlgebraSyntax(const std::wstring& text)
{
    AlgebraSyntaxContext context(text);
    if (algebra_grammar_parse(&context) != 0 && context.Result().code == 0)
        context.SyntaxError();
    return context.Result();
}
