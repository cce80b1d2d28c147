#pragma once

// Texts typed by users or stored in documents, read as expressions: values, plain numbers,
// variable names, and points built from or split into their coordinates. Every text is
// untrusted: a text the algebra parser rejects, or that holds an error, gives false and
// leaves the output untouched (the item texts' policy, TypedTextPolicies::ItemScalar in
// engine/parser/TypedText.h). Numbers are read by the parser's own numerals, never through
// the locale, so a decimal comma in the user's locale changes nothing.

#include "engine/core/KRReal.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"

#include <string>

// The text parsed and evaluated; mode 1 lets unknown names become new functions, mode 0
// rejects them. True when the parse reported no error and gave a scalar.
bool ParseScalarText(const std::wstring& text, SymScalar& value, int mode);
// In mode 1: true only for a plain finite number (an integer, a fraction or a decimal, once
// evaluated, so -2.5 and 1/4 count), whose value goes out.
bool ParseNumberText(const std::wstring& text, KRReal& value);
// In mode 1 and unevaluated, so that only what was typed counts: true only for a single
// variable symbol.
bool ParseVariableNameText(const std::wstring& text, SymScalar& name);
// In mode 0 and evaluated: true only for a numeric constant, numbers and constants such as pi
// joined by operators, with no variable, whose finite value goes out.
bool ParseNumericConstant(const std::wstring& text, KRReal& value);
// A point of the two coordinates; empty unless both hold scalars.
SymExpression MakePointExpression(const SymExpression& x, const SymExpression& y);
// The two coordinates of a vector or a point; false for anything else.
bool SplitPointExpression(const SymExpression& expression, SymScalar& x, SymScalar& y);
