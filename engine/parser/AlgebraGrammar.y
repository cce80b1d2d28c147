%code top {
// The grammar of the algebra input syntax, for bison. A conflict fails the build (%expect 0).
// The actions build the values through the context (AlgebraParseContext.h); every value,
// a token's included, is an index into the context, and a failed reduction aborts the parse.
}

%code requires {
#include "engine/parser/AlgebraParseContext.h"
}

%code {
int algebra_grammar_lex(ALGEBRA_GRAMMAR_STYPE* value, AlgebraParseContext* context);
void algebra_grammar_error(AlgebraParseContext* context, const char* message);
// The deepest the parse stack may grow; past it the parse fails as a syntax error.
#define YYMAXDEPTH kAlgebraParseStackLimit
#define YYINITDEPTH 64
// Takes the value of a reduction; a failed one ends the parse.
#define ALGEBRA_VALUE(target, made) do { if (((target) = (made)) == AlgebraParseContext::kFailed) YYABORT; } while (0)
}

%define api.pure full
%define api.value.type {int}
%define api.prefix {algebra_grammar_}
%param {AlgebraParseContext* context}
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

input: statement                    { context->Finish($1); }
     ;

statement: expression
         | logical
         | tuple
         ;

tuple: "(" expression "," expression ")"
                                    { ALGEBRA_VALUE($$, context->Tuple($1, $2, $4)); }
     | "(" expression "," expression "," expression ")"
                                    { ALGEBRA_VALUE($$, context->Triple($1, $2, $4, $6)); }
     ;

logical: disjunction ;

disjunction: conjunction
           | disjunction "or" conjunction
                                    { ALGEBRA_VALUE($$, context->Connect(AlgebraParseContext::Connective::Or, $1, $3)); }
           ;

conjunction: negation
           | conjunction "and" negation
                                    { ALGEBRA_VALUE($$, context->Connect(AlgebraParseContext::Connective::And, $1, $3)); }
           ;

negation: relation
        | "not" relation            { ALGEBRA_VALUE($$, context->Not($1, $2)); }
        ;

relation: expression "=" expression { ALGEBRA_VALUE($$, context->Equation($1, $3)); }
        | expression "inequality_tok" expression
                                    { ALGEBRA_VALUE($$, context->Inequality($1, $2, $3)); }
        ;

conjunction: expression "inequality_tok" expression "inequality_tok" expression
                                    { ALGEBRA_VALUE($$, context->Chain($1, $2, $3, $4, $5)); }
           ;

relation: "(" logical ")"           { $$ = $2; }
        ;

expression: additive ;

additive: multiplicative
        | additive "+" multiplicative
                                    { ALGEBRA_VALUE($$, context->Arithmetic(AlgebraParseContext::Arithmetic::Add, $1, $3)); }
        | additive "-" multiplicative
                                    { ALGEBRA_VALUE($$, context->Arithmetic(AlgebraParseContext::Arithmetic::Subtract, $1, $3)); }
        ;

multiplicative: unary
              | multiplicative "*" unary
                                    { ALGEBRA_VALUE($$, context->Arithmetic(AlgebraParseContext::Arithmetic::Multiply, $1, $3)); }
              | multiplicative "/" unary
                                    { ALGEBRA_VALUE($$, context->Arithmetic(AlgebraParseContext::Arithmetic::Divide, $1, $3)); }
              ;

unary: power
     | "+" unary                    { ALGEBRA_VALUE($$, context->Positive($1, $2)); }
     | "-" unary                    { ALGEBRA_VALUE($$, context->Negate($1, $2)); }
     ;

power: postfix
     | postfix "^" power            { ALGEBRA_VALUE($$, context->Arithmetic(AlgebraParseContext::Arithmetic::Power, $1, $3)); }
     ;

postfix: primary
       | "ident_tok" "(" ")"        { ALGEBRA_VALUE($$, context->Call($1, AlgebraParseContext::kFailed)); }
       | "ident_tok" "(" arguments ")"
                                    { ALGEBRA_VALUE($$, context->Call($1, $3)); }
       | primed "(" ")"             { ALGEBRA_VALUE($$, context->PrimedCall($1, AlgebraParseContext::kFailed)); }
       | primed "(" arguments ")"   { ALGEBRA_VALUE($$, context->PrimedCall($1, $3)); }
       | "sqrt" "(" expression ")"  { ALGEBRA_VALUE($$, context->Root($1, $3)); }
       | "ident_tok" "TI_inverse" "(" arguments ")"
                                    { ALGEBRA_VALUE($$, context->InverseCall($1, $4)); }
       | "diff" "(" arguments ")"   { ALGEBRA_VALUE($$, context->DiffCall($1, $3)); }
       | "ident_tok" "[" primary "]"
                                    { ALGEBRA_VALUE($$, context->Subscripted($1, $3)); }
       ;

primary: "ident_tok"                { ALGEBRA_VALUE($$, context->Identifier($1)); }
       ;

primed: primed "prime"              { ALGEBRA_VALUE($$, context->PrimedAgain($1)); }
      | "ident_tok" "prime"         { ALGEBRA_VALUE($$, context->Primed($1)); }
      ;

primary: "number_tok"               { ALGEBRA_VALUE($$, context->Number($1)); }
       | "integer_tok"              { ALGEBRA_VALUE($$, context->Integer($1)); }
       | "(" expression ")"         { $$ = $2; }
       | "exp"                      { ALGEBRA_VALUE($$, context->Exponential($1)); }
       ;

expression: "list_open" "list_close"
                                    { ALGEBRA_VALUE($$, context->EmptyList($1)); }
          | "list_open" arguments "list_close"
                                    { $$ = $2; }
          ;

arguments: expression               { ALGEBRA_VALUE($$, context->List($1)); }
         | arguments "," expression { ALGEBRA_VALUE($$, context->Append($1, $3)); }
         | logical                  { ALGEBRA_VALUE($$, context->List($1)); }
         | arguments "," logical    { ALGEBRA_VALUE($$, context->Append($1, $3)); }
         ;

%%

int algebra_grammar_lex(ALGEBRA_GRAMMAR_STYPE* value, AlgebraParseContext* context)
{
    return context->NextToken(*value);
}

void algebra_grammar_error(AlgebraParseContext* context, const char*)
{
    context->SyntaxError();
}
