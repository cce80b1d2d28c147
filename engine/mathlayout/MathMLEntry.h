#pragma once

// The ways in to the MathML readers. Each cleans the text first (CleanMathMLText), parses it
// with the registered XML DOM reader (MathMLDOM.h) and walks the document with its reader.
// Only a text that is not well-formed XML (or that the XML reader refuses as unsafe), or an
// expression holding an integer of more digits than the engine's integers hold, gives false,
// and then the target is left as it was; anything else the readers do not understand
// gives an empty or partial result with true.

#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"

#include <string>

// Content MathML into an expression. An XML declaration is put in front when the text has
// none. With `evaluate`, a result is replaced by its evaluated form; an evaluation that grows
// too large (AlgebraException) leaves the result unevaluated.
bool ParseMathMLExpression(SymExpression& target, const std::wstring& text, bool evaluate);

// Presentation MathML into a formula layout. A document without a "math" element gives an
// empty text object.
bool ParseMathMLPresentation(KRMUIObject& target, const std::wstring& text);
