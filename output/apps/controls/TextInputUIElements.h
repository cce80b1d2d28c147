#pragma once

// The text box of a number variable and the function box, in which the app's user types a
// function of x that the app's formulas call. The function box's scalar is the application of
// the user function to its argument; its names in the generated programs are the function's.

#include "output/apps/model/UIElement.h"

class FunctionApplication;

class TextInputScalarUIElement : public InputScalarUIElement
{
public:
    TextInputScalarUIElement(const SymScalar& scalar, const KRReal& value, int numberFormat);

    // Shown when the app starts.
    KRReal value;
};

class FunctionTextInputScalarUIElement : public TextInputScalarUIElement
{
public:
    // Value 0; the element id "UIF" + GetValueName.
    FunctionTextInputScalarUIElement(const SymScalar& scalar, bool bodyMode, int numberFormat);

    // The user function's name (made an identifier) when the scalar applies one; otherwise
    // the variable's, as for every scalar.
    std::wstring GetValueName() const override;
    // The scalar's node when it applies a user function; else null.
    FunctionApplication* Application() const;

    // Set: the box holds a whole function body (a text area); clear: one expression in x.
    bool bodyMode;

protected:
    // "UIF" + GetValueName.
    std::wstring MakeElementId() const override;
};
