%code top {
// The grammar of the algebra input syntax, for bison. A conflict fails the build (%expect 0).
// This is the recognizer: it decides which texts the syntax accepts and where a text fails.
}

%code requires {
#include "engine/parser/AlgebraSyntax.h"
}

%code {
int algebra_grammar_lex(ALGEBRA_GRAMMAR_STYPE* value, AlgebraSyntaxContext* context);
void algebra_grammar_error(AlgebraSyntaxContext* context, const char* message);
// The deepest the parse stack may grow; past it the parse fails as a syntax error.
#define YYMAXDEPTH kAlgebraParseStackLimit
#define YYINITDEPTH 64
}

%define api.pure full
%define api.prefix {algebra_grammar_}
%param {AlgebraSyntaxContext* context}
%expect 0

%token PLUS 258 "+"
%token MINUS 259 "-"
%token TIMES 260 "*"
%token DIVIDE 261 "/"
%token CARET 262 "^"
%token EQUALS 263 "="
%token INEQUALITY 264 "inequality_tok"
%token COMMA 265 ","
%token OPEN_PAREN 266 "("
%token CLOSE_PAREN 267 ")"
%token OPEN_BRACKET 268 "["
%token CLOSE_BRACKET 269 "]"
%token LIST_OPEN 270 "list_open"
%token LIST_CLOSE 271 "list_close"
%token SEMICOLON 272 ";"
%token PRIME 273 "prime"
%token TI_INVERSE 274 "TI_inverse"
%token SQRT 275 "sqrt"
%token EXP 276 "exp"
%token DIFF 277 "diff"
%token IDENT 278 "ident_tok"
%token AND 279 "and"
%token OR 280 "or"
%token NOT 281 "not"
%token NUMBER 282 "number_tok"
%token INTEGER 283 "integer_tok"

%start input

%%

input: statement ;

statement: expression
         | logical
         | tuple
         ;

tuple: "(" expression "," expression ")"
     | "(" expression "," expression "," expression ")"
     ;

logical: disjunction ;

disjunction: conjunction
           | disjunction "or" conjunction
           ;

conjunction: negation
           | conjunction "and" negation
           ;

negation: relation
        | "not" relation
        ;

relation: expression "=" expression
        | expression "inequality_tok" expression
        ;

conjunction: expression "inequality_tok" expression "inequality_tok" expression ;

relation: "(" logical ")" ;

expression: additive ;

additive: multiplicative
        | additive "+" multiplicative
        | additive "-" multiplicative
        ;

multiplicative: unary
              | multiplicative "*" unary
              | multiplicative "/" unary
              ;

unary: power
     | "+" unary
     | "-" unary
     ;

power: postfix
     | postfix "^" power
     ;

postfix: primary
       | "ident_tok" "(" ")"
       | "ident_tok" "(" arguments ")"
       | primed "(" ")"
       | primed "(" arguments ")"
       | "sqrt" "(" expression ")"
       | "ident_tok" "TI_inverse" "(" arguments ")"
       | "diff" "(" arguments ")"
       | "ident_tok" "[" primary "]"
       ;

primary: "ident_tok" ;

primed: primed "prime"
      | "ident_tok" "prime"
      ;

primary: "number_tok"
       | "integer_tok"
       | "(" expression ")"
       | "exp"
       ;

expression: "list_open" "list_close"
          | "list_open" arguments "list_close"
          ;

arguments: expression
         | arguments "," expression
         | logical
         | arguments "," logical
         ;

%%

int algebra_grammar_lex(ALGEBRA_GRAMMAR_STYPE*, AlgebraSyntaxContext* context)
{
    return context->NextToken();
}

void algebra_grammar_error(AlgebraSyntaxContext* context, const char*)
{
    context->SyntaxError();
}
