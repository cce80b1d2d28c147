#pragma once

// The outputs that show a measured value: a number for a scalar, a pair for a vector, either
// always shown or behind a show/hide button. The plain outputs keep the model, whose
// simulation flag decides whether they also record their value against time; the
// button-controlled ones never do and keep none.

#include "output/apps/model/UIElement.h"

class AppletModel;

class TextOutputScalarUIElement : public OutputScalarUIElement
{
public:
    explicit TextOutputScalarUIElement(const SymScalar& value, AppletModel* model = nullptr);

    // The value is recorded against the simulation's time.
    bool HasDataSet() const;

    // Not owned; null for the button-controlled class.
    AppletModel* model;
};

class ButtonControlledTextOutputScalarUIElement : public TextOutputScalarUIElement
{
public:
    explicit ButtonControlledTextOutputScalarUIElement(const SymScalar& value) : TextOutputScalarUIElement(value) {}
};

class TextOutputVectorUIElement : public OutputVectorUIElement
{
public:
    TextOutputVectorUIElement(const SymVector& value, int numberFormat, AppletModel* model);

    bool HasDataSet() const;

    AppletModel* model;
};

class ButtonControlledTextOutputVectorUIElement : public TextOutputVectorUIElement
{
public:
    ButtonControlledTextOutputVectorUIElement(const SymVector& value, int numberFormat)
        : TextOutputVectorUIElement(value, numberFormat, nullptr)
    {
    }
};
