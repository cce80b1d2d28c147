#pragma once

// Which validators check each kind of typed input, and in what order: one row per input, run
// through ValidatorManager (Validator.h). The item renderers answer their input validation
// with these, the editors and the variables panel call them before a value is applied.
//
// Answers as the manager's: 0 accepts, 1 rejects (OK pressed, or a silent failure), 2 rejects
// and the user pressed Cancel. Pairs are checked whole first, then component by component,
// x before y; y is checked only when x passed, so the user sees one box at a time.

#include "engine/core/KRReal.h"
#include "engine/core/SymExpression.h"

#include <cstdint>
#include <memory>
#include <string>

class ktDoc;
class ktItem;

enum class ktCheckedInput : std::int32_t
{
    // Scalar, a number, in scale, no output names, no equation.
    AngleValue,
    // As an angle, and known non-negative and from 1e-6 to 1e7: circle radii and distances.
    LengthValue,
    // Scalar, a number, no output names, no equation: directions, point proportions, rotation
    // angles and dilation factors.
    PlainValue,
    CoordinateConstraint,
    CoordinateAnnotation,
    VectorCoefficient,
    FunctionEquation,
    // The equation of an equation constraint (the item is the constraint).
    EquationConstraint,
    // The side count of a regular polygon, the point count of a curve approximation.
    Count,
};

// The item is read only by the equation-constraint row.
int ValidateTypedInput(ktCheckedInput input, ktDoc& document, const std::weak_ptr<ktItem>& item,
                       const SymExpression& expression, bool interactive);

// A number typed into the variables panel: a plain finite number (read without the locale)
// within the scale the figure can hold, checked silently. True with the number in value;
// false leaves value untouched.
bool AcceptPanelNumber(const std::wstring& text, KRReal& value);
