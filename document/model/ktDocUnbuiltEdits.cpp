// The adding edits of ktDoc that the conversions call and the editing layer builds: each
// stops the program rather than pretend to have added an item.

#include "document/model/ktDoc.h"

#include "document/evaluation/ktValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Unfinished.h"

std::weak_ptr<ktItem> ktDoc::AddEquationMeasure(const std::weak_ptr<ktItem>&, ktEquationForm, ktValueMode,
                                                const SymExpression*, const ktResultSettings*, std::int32_t, bool)
{
    Unfinished("ktDoc::AddEquationMeasure");
}

std::weak_ptr<ktItem> ktDoc::AddEquationConstraint(const std::weak_ptr<ktItem>&, ktEquationForm, const ktValue&)
{
    Unfinished("ktDoc::AddEquationConstraint");
}

std::weak_ptr<ktItem> ktDoc::AddDistanceAnnotation(const std::weak_ptr<ktItem>&, const std::weak_ptr<ktItem>&,
                                                   const KRMUIObject&)
{
    Unfinished("ktDoc::AddDistanceAnnotation");
}

std::weak_ptr<ktItem> ktDoc::AddAngleAnnotation(const vnAngleQuadrant&, const std::weak_ptr<ktItem>&,
                                                const std::weak_ptr<ktItem>&, const KRMUIObject&)
{
    Unfinished("ktDoc::AddAngleAnnotation");
}

std::weak_ptr<ktItem> ktDoc::AddCircleRadiusAnnotation(const std::weak_ptr<ktItem>&, const KRMUIObject&)
{
    Unfinished("ktDoc::AddCircleRadiusAnnotation");
}

std::weak_ptr<ktItem> ktDoc::AddCoordinateAnnotation(const std::weak_ptr<ktItem>&, const KRMUIObject&)
{
    Unfinished("ktDoc::AddCoordinateAnnotation");
}

std::weak_ptr<ktItem> ktDoc::AddCoefficientAnnotation(const std::weak_ptr<ktItem>&, const KRMUIObject&)
{
    Unfinished("ktDoc::AddCoefficientAnnotation");
}

std::weak_ptr<ktItem> ktDoc::AddDirectionAnnotation(const std::weak_ptr<ktItem>&, ktDirectionKind, const KRMUIObject&)
{
    Unfinished("ktDoc::AddDirectionAnnotation");
}

SymScalar ktDoc::MakeGenericEquation(ktEquationTargetKind)
{
    Unfinished("ktDoc::MakeGenericEquation");
}
