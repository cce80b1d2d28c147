#include "engine/parser/AlgebraTokens.h"

std::wstring AlgebraTokenName(int token)
{
    switch (token)
    {
    case -1: return L"%error";
    case static_cast<int>(AlgebraToken::EndOfInput): return L"eof";
    case static_cast<int>(AlgebraToken::Plus): return L"+";
    case static_cast<int>(AlgebraToken::Minus): return L"-";
    case static_cast<int>(AlgebraToken::Times): return L"*";
    case static_cast<int>(AlgebraToken::Divide): return L"/";
    case static_cast<int>(AlgebraToken::Caret): return L"^";
    case static_cast<int>(AlgebraToken::Equals): return L"=";
    case static_cast<int>(AlgebraToken::Inequality): return L"inequality_tok";
    case static_cast<int>(AlgebraToken::Comma): return L",";
    case static_cast<int>(AlgebraToken::OpenParen): return L"(";
    case static_cast<int>(AlgebraToken::CloseParen): return L")";
    case static_cast<int>(AlgebraToken::OpenBracket): return L"[";
    case static_cast<int>(AlgebraToken::CloseBracket): return L"]";
    case static_cast<int>(AlgebraToken::ListOpen): return L"list_open";
    case static_cast<int>(AlgebraToken::ListClose): return L"list_close";
    case static_cast<int>(AlgebraToken::Semicolon): return L";";
    case static_cast<int>(AlgebraToken::Prime): return L"prime";
    case static_cast<int>(AlgebraToken::Inverse): return L"TI_inverse";
    case static_cast<int>(AlgebraToken::Sqrt): return L"sqrt";
    case static_cast<int>(AlgebraToken::Exp): return L"exp";
    case static_cast<int>(AlgebraToken::Diff): return L"diff";
    case static_cast<int>(AlgebraToken::Identifier): return L"ident_tok";
    case static_cast<int>(AlgebraToken::And): return L"and";
    case static_cast<int>(AlgebraToken::Or): return L"or";
    case static_cast<int>(AlgebraToken::Not): return L"not";
    case static_cast<int>(AlgebraToken::Number): return L"number_tok";
    case static_cast<int>(AlgebraToken::Integer): return L"integer_tok";
    default: return L"SSLexTokenNotFound";
    }
}
