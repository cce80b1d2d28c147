#include "engine/parser/AlgebraSyntax.h"

#include "engine/parser/AlgebraParseContext.h"

#include "AlgebraGrammar.hpp"

AlgebraSyntaxResult CheckAlgebraSyntax(const std::wstring& text)
{
    AlgebraParseContext context(text, nullptr);
    if (algebra_grammar_parse(&context) != 0 && !context.Failed())
        context.SyntaxError();
    return context.Result();
}
