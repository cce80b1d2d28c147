#pragma once

// The document's own view of one engine variable or one user function: the engine's symbol
// and value with what the user sets and the engine does not know (range, lock, animation,
// display style). Variables are values, held by value in the document's containers
// (ktVariableContainer.h); copies share their value's expression nodes.
//
// Values come from document files and from the variables panel: a value that is not a finite
// number prints as the number printer's text ("infinity", "-infinity", "indeterminate"), and
// a duration that is not positive animates at rate 0.

#include "document/display/ktDisplayProperties.h"
#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"

#include <wx/string.h>

#include <cstdint>

class SymExpression;
class ktDoc;

// How a variable animates (the document's "once", "continuous", "once_pingpong",
// "continuous_pingpong").
namespace ktAnimationMode
{
enum : std::int32_t { Once = 0, Continuous = 1, OncePingPong = 2, ContinuousPingPong = 3 };
}

// The seconds one sweep from minimum to maximum takes, unless the user sets another.
inline constexpr std::int32_t kDefaultAnimationSeconds = 4;

class ktVariable;

class ktBaseVariable
{
public:
    // Default display properties, stale flag clear.
    ktBaseVariable(const KRName& variableName, const SymScalar& variableValue);
    // The base part of a variable: display properties, value, name and stale flag.
    explicit ktBaseVariable(const ktVariable& variable);
    ktBaseVariable(const ktBaseVariable&) = default;
    ktBaseVariable& operator=(const ktBaseVariable&) = default;
    virtual ~ktBaseVariable() = default;

    // The value's cached number in the variable's own number format (display kind 16).
    virtual wxString GetValueText() const;
    // The name as text, as the document file writes it.
    wxString GetName() const { return wxString(name.AsString()); }

    ktDisplayProperties displayProperties;
    SymScalar value;
    KRName name;
    // Set while the container resynchronises; cleared for every entry the engine still has.
    std::int32_t stale = 0;
};

class ktVariable : public ktBaseVariable
{
public:
    // Empty name, value 0, unlocked: what a name without a variable stands for.
    ktVariable();
    // The range [0, 1], widened to [0, 2x] or [2x, 0] for a positive or negative value x;
    // animation once over the default duration.
    ktVariable(const KRName& variableName, const SymScalar& variableValue, bool isLocked);

    // The bounds in the value's number format.
    wxString GetMinimumText() const;
    wxString GetMaximumText() const;
    // "+" when locked, "-" otherwise.
    wxString GetLockedText() const;
    // The change of the value per millisecond of animation; 0 for a duration that is not
    // positive.
    KRReal GetAnimationRate() const;

    KRReal minimum{0.0};
    KRReal maximum{1.0};
    std::int32_t animationMode = ktAnimationMode::Once;
    // Whole seconds.
    std::int32_t animationDuration = kDefaultAnimationSeconds;
    // Held fixed by the engine.
    bool locked = false;

private:
    wxString NumberText(const KRReal& number) const;
};

// A user function of one argument: its value applies a generic function named after the
// variable to the symbol "X".
class ktFunctionVariable : public ktBaseVariable
{
public:
    // Empty name, value 0.
    ktFunctionVariable();
    ktFunctionVariable(const KRName& functionName, const SymScalar& application);

    // The function's definition applied to "X", printed; empty unless the value is a function
    // application.
    wxString GetValueText() const override;
    // An application becomes the value as it is. Any other expression is taken as the body
    // in x (read as "X") of a new function named after the variable, in the engine's terms;
    // without an engine (or without a scalar) nothing changes.
    void SetDefinition(const SymExpression& expression, ktDoc* document);
};

// The symbol "X" that function definitions are written in.
SymScalar FunctionParameter();
// Plus infinity or a finite number above 0 (an indeterminate value is neither sign).
bool IsPositiveNumber(const KRReal& x);
