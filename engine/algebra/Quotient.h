#pragma once

// The layout and content markup of numerator / denominator, for the nodes that show
// themselves as a quotient (a product with a denominator, a power with a negative exponent).

#include "engine/core/FormulaLayout.h"
#include "engine/core/PrintOptions.h"

#include <string>

class RValue;
class SymScalar;

// A fraction of the two layouts.
KRMUIObject QuotientLayout(const SymScalar& numerator, const SymScalar& denominator,
                           const ExpressionOutputOptions& options);
// An apply of "divide" to the two operands' markup.
std::wstring QuotientMarkup(SymScalar& numerator, SymScalar& denominator, const MathMLOptions* options);

// What a product and a power do alike with their numerator and denominator (SplitFraction,
// together flag clear):
// each multiplied out (RValue::Expand), then divided;
SymScalar ExpandedQuotient(RValue& node);
// cancelled against each other, then numerator * denominator^-1 brought to canonical form.
SymScalar CancelledQuotient(RValue& node);
