#include "ui/rendering/ktInputValidation.h"

#include "document/model/ktTextParsing.h"
#include "engine/core/SymScalar.h"
#include "ui/rendering/Validator.h"

namespace
{
int RunValidators(const SymExpression& expression, std::initializer_list<Validator*> validators, bool interactive)
{
    ValidatorManager manager(expression);
    for (Validator* validator : validators)
        manager.Add(*validator);
    return manager.IsInvalid(interactive);
}

// The whole input through the pair test, then each component through its own fresh list.
template <class PairTest, class ComponentList>
int ValidatePairInput(const SymExpression& expression, bool interactive, ComponentList componentList)
{
    PairTest pair;
    if (const int answer = RunValidators(expression, {&pair}, interactive))
        return answer;
    SymScalar x;
    SymScalar y;
    if (!SplitPointExpression(expression, x, y))
        return 1;
    if (const int answer = componentList(SymExpression(x), interactive))
        return answer;
    return componentList(SymExpression(y), interactive);
}
} // namespace

int ValidateTypedInput(ktCheckedInput input, ktDoc& document, const std::weak_ptr<ktItem>& item,
                       const SymExpression& expression, bool interactive)
{
    IsScalarValidator scalar;
    IsANumberValidator number;
    IsNotEquality notEquation;
    IsPositiveValidator positive;
    ScaleValidator scale;
    PositiveScaleValidator positiveScale;
    ConstraintContentsValidator contents(document);
    switch (input)
    {
    case ktCheckedInput::AngleValue:
        return RunValidators(expression, {&scalar, &number, &scale, &contents, &notEquation}, interactive);
    case ktCheckedInput::LengthValue:
        return RunValidators(expression, {&scalar, &positive, &number, &positiveScale, &contents, &notEquation},
                             interactive);
    case ktCheckedInput::PlainValue:
        return RunValidators(expression, {&scalar, &number, &contents, &notEquation}, interactive);
    case ktCheckedInput::CoordinateConstraint:
        return ValidatePairInput<IsCoordinateValidator>(expression, interactive,
                                                        [&](const SymExpression& part, bool shown) {
                                                            ScaleValidator partScale;
                                                            IsANumberValidator partNumber;
                                                            ConstraintContentsValidator partContents(document);
                                                            IsNotEquality partEquation;
                                                            return RunValidators(part,
                                                                                 {&partScale, &partNumber,
                                                                                  &partContents, &partEquation},
                                                                                 shown);
                                                        });
    case ktCheckedInput::CoordinateAnnotation:
        return ValidatePairInput<IsCoordinateValidator>(expression, interactive,
                                                        [](const SymExpression& part, bool shown) {
                                                            ScaleValidator partScale;
                                                            IsANumberValidator partNumber;
                                                            return RunValidators(part, {&partScale, &partNumber},
                                                                                 shown);
                                                        });
    case ktCheckedInput::VectorCoefficient:
        return ValidatePairInput<IsVectorValidator>(expression, interactive,
                                                    [&](const SymExpression& part, bool shown) {
                                                        IsANumberValidator partNumber;
                                                        ScaleValidator partScale;
                                                        ConstraintContentsValidator partContents(document);
                                                        IsNotEquality partEquation;
                                                        return RunValidators(part,
                                                                             {&partNumber, &partScale, &partContents,
                                                                              &partEquation},
                                                                             shown);
                                                    });
    case ktCheckedInput::FunctionEquation:
    {
        IsVectorValidator vector;
        return RunValidators(expression, {&vector}, interactive);
    }
    case ktCheckedInput::EquationConstraint:
    {
        IsLineEQValidator equation(document, item);
        return RunValidators(expression, {&equation, &contents}, interactive);
    }
    case ktCheckedInput::Count:
    {
        IsPositiveIntegerValidator count(3, 100);
        return RunValidators(expression, {&count, &positive, &number}, interactive);
    }
    }
    // An input no row names is refused rather than applied unchecked.
    return 1;
}

bool AcceptPanelNumber(const std::wstring& text, KRReal& value)
{
    KRReal number;
    if (!ParseNumberText(text, number))
        return false;
    ScaleValidator scale;
    if (RunValidators(SymExpression(SymScalar(number)), {&scale}, false) != 0)
        return false;
    value = number;
    return true;
}
