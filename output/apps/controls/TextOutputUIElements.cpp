#include "output/apps/controls/TextOutputUIElements.h"

#include "output/apps/model/AppletModel.h"

TextOutputScalarUIElement::TextOutputScalarUIElement(const SymScalar& value, AppletModel* model)
    : OutputScalarUIElement(value), model(model)
{
}

bool TextOutputScalarUIElement::HasDataSet() const
{
    return model && model->simulation;
}

TextOutputVectorUIElement::TextOutputVectorUIElement(const SymVector& value, int numberFormat, AppletModel* model)
    : OutputVectorUIElement(value), model(model)
{
    this->numberFormat = numberFormat;
}

bool TextOutputVectorUIElement::HasDataSet() const
{
    return model && model->simulation;
}
