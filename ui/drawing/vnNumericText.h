#pragma once

// The number a label shows in place of a formula: a value's cached number as text in a
// number format (digits in the low five bits, fixed notation with 0x20). Nothing is
// evaluated: the number is the one the value already holds.

#include <wx/string.h>

class KRReal;
class SymExpression;
class SymScalar;

// Empty when the number has no text form.
wxString vnNumericText(const KRReal& value, int numberFormat);
wxString vnNumericText(const SymScalar& value, int numberFormat);
// A scalar's number, or "(x,y)" of a vector's or point's coordinates. Empty for a list (it
// has no one number) and for an empty holder.
wxString vnExpressionNumericText(const SymExpression& expression, int numberFormat);
